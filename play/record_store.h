// The seam for the records' storage: the record file on the desktop, memory in tests, the
// browser's own storage on the page.
#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

// The best score of today's deal on the day it was made (yyyymmdd); none is date 0.
struct DayBest {
  int32_t date = 0;
  int32_t score = 0;
};

// Difficulty 1 easy, 2 normal, 3 hard. Names are UTF-8.
class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // The stored name, or the empty text when there is none or it cannot be read.
  virtual std::string ReadName(int32_t difficulty) = 0;
  // The stored score, or 0 when there is none or it cannot be read.
  virtual int32_t ReadScore(int32_t difficulty) = 0;
  // Stores a difficulty's name and score together, as one change that reaches the storage at
  // once: another copy of the game reading or writing meanwhile sees either the old record or
  // the new one, never one's name beside the other's score. False when it did not reach it.
  virtual bool WriteRecord(int32_t difficulty, const std::string& name, int32_t score) = 0;
  // The game that made a difficulty's record, as its game record, kept beside the record; the
  // empty text when none is kept. A storage without room for games keeps none.
  virtual std::string ReadGame(int32_t /*difficulty*/) { return {}; }
  // Keeps this game with the difficulty's record, in the place of the one kept before; the empty
  // text removes it. The game writes it once the record is written: a record beside the game
  // of another (after a crash between the two writes) does not replay to its score. False when
  // it did not reach the storage.
  virtual bool WriteGame(int32_t /*difficulty*/, const std::string& /*game*/) { return false; }
  // Today's deal's best score of a difficulty, kept apart from the records: only the last day's.
  virtual DayBest ReadDayBest(int32_t /*difficulty*/) { return {}; }
  virtual bool WriteDayBest(int32_t /*difficulty*/, const DayBest& /*best*/) { return false; }
  // The name as this storage keeps it, and as a later read will give it back: a storage that
  // cannot hold every character says so here, so that the game shows the stored form from the
  // start.
  virtual std::string StoredName(const std::string& name) const { return name; }
  // Where the writes go, as the error box names it: a path, or the name of a storage.
  virtual std::string Place() const = 0;
};

}  // namespace tavrel
