// The records kept in the record file score.ini: one section per difficulty, names in GBK.
#include "ui/file_record_store.h"

namespace tavrel {

namespace {

QString SectionOf(int32_t difficulty) {
  static const char* const kSections[] = {"", "easy", "normal", "hard"};
  return difficulty >= 1 && difficulty <= 3 ? kSections[difficulty] : "";
}

}  // namespace

std::string FileRecordStore::ReadName(int32_t difficulty) {
  return file_.ReadString(SectionOf(difficulty), "name", "").toStdString();
}

int32_t FileRecordStore::ReadScore(int32_t difficulty) {
  return file_.ReadInteger(SectionOf(difficulty), "score", 0);
}

bool FileRecordStore::WriteName(int32_t difficulty, const std::string& name) {
  try {
    file_.WriteString(SectionOf(difficulty), "name", QString::fromStdString(name));
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

bool FileRecordStore::WriteScore(int32_t difficulty, int32_t score) {
  try {
    file_.WriteInteger(SectionOf(difficulty), "score", score);
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

}  // namespace tavrel
