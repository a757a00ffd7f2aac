// The best name and score of each difficulty, in memory, and their place in the record file.
#include "ui/records.h"

#include "ui/record_file.h"

namespace tavrel {

QString SectionOf(int32_t difficulty) {
  static const char* const kSections[] = {"", "easy", "normal", "hard"};
  return difficulty >= 1 && difficulty <= 3 ? kSections[difficulty] : "";
}

void LoadRecords(const RecordFile& file, Records& records) {
  for (int32_t d = 1; d <= 3; ++d) records.RecordName[d] = file.ReadString(SectionOf(d), "name", "");
  for (int32_t d = 1; d <= 3; ++d) records.RecordScore[d] = file.ReadInteger(SectionOf(d), "score", 0);
}

void WriteRecord(RecordFile& file, const Records& records, int32_t difficulty) {
  file.WriteString(SectionOf(difficulty), "name", records.RecordName[difficulty]);
  file.WriteInteger(SectionOf(difficulty), "score", records.RecordScore[difficulty]);
}

}  // namespace tavrel
