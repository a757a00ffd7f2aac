// The best name and score of each difficulty, in memory, and their place in the record file.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace tavrel {

class RecordFile;

// Index 1 easy, 2 normal, 3 hard, as Difficulty; index 0 is unused.
struct Records {
  std::array<QString, 4> RecordName;
  std::array<int32_t, 4> RecordScore{};
};

// The record file's section of difficulty 1, 2 or 3.
QString SectionOf(int32_t difficulty);
// Reads the three names, then the three scores; a missing value reads as empty or 0.
void LoadRecords(const RecordFile& file, Records& records);
// Writes the name and then the score of one difficulty; throws RecordWriteError.
void WriteRecord(RecordFile& file, const Records& records, int32_t difficulty);

}  // namespace tavrel
