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

bool FileRecordStore::WriteRecord(int32_t difficulty, const std::string& name, int32_t score) {
  try {
    file_.WriteRecord(RecordSection(difficulty), QString::fromStdString(name), score);
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

}  // namespace tavrel
