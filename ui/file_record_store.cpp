// The records kept in the record file score.ini: one section per difficulty, names in GBK.
#include "ui/file_record_store.h"

#include "play/record_text.h"

namespace tavrel {

std::string FileRecordStore::ReadName(int32_t difficulty) {
  return file_.ReadString(RecordSection(difficulty), kNameKey, "").toStdString();
}

int32_t FileRecordStore::ReadScore(int32_t difficulty) {
  return file_.ReadInteger(RecordSection(difficulty), kScoreKey, 0);
}

bool FileRecordStore::WriteName(int32_t difficulty, const std::string& name) {
  try {
    file_.WriteString(RecordSection(difficulty), kNameKey, QString::fromStdString(name));
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

bool FileRecordStore::WriteScore(int32_t difficulty, int32_t score) {
  try {
    file_.WriteInteger(RecordSection(difficulty), kScoreKey, score);
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

}  // namespace tavrel
