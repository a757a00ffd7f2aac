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

// A difficulty's record as the storage holds it: the name, the score and the game that made it,
// read as one, so that no record is ever seen beside the game of another.
struct StoredRecord {
  std::string name;
  int32_t score = 0;
  std::string game;
};

// What became of a new record handed to the storage.
enum class StoreOutcome {
  Stored,  // it beat the record stored at that moment and stands in its place, with its game
  Beaten,  // the record stored at that moment was as good or better (another copy's): nothing written
  Failed,  // it did not reach the storage: what was stored stays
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
  // The record and its game as one: another copy storing meanwhile is seen whole or not at all.
  // The default reads them one after the other, for a storage that no other copy writes.
  virtual StoredRecord ReadRecord(int32_t difficulty) {
    return StoredRecord{ReadName(difficulty), ReadScore(difficulty), ReadGame(difficulty)};
  }
  // Stores the record, with its game, only when its score beats the one stored at that moment:
  // the reading, the comparison and the writes are one change under the storage's lock, so that a
  // copy of the game that ends later with a lower score never replaces a better record. A game
  // that cannot be kept leaves the new record without one, the old game removed. `held` is the
  // record that stands afterwards: this one, or the one that beat it (unchanged on Failed).
  // The default, for a storage that no other copy writes, does the steps one after the other.
  virtual StoreOutcome StoreIfBetter(int32_t difficulty, const StoredRecord& record, StoredRecord& held) {
    const StoredRecord stored = ReadRecord(difficulty);
    if (record.score <= stored.score) {
      held = stored;
      return StoreOutcome::Beaten;
    }
    if (!WriteRecord(difficulty, record.name, record.score)) return StoreOutcome::Failed;
    if (!WriteGame(difficulty, record.game)) WriteGame(difficulty, "");
    held = record;
    return StoreOutcome::Stored;
  }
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
