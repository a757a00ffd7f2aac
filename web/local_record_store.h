// The records kept in the browser's local storage: one item per difficulty holding its name and
// score together, and one with the game that made it; the tabs of the site read and store them
// under the records' lock, so that each stores a record only when it beats the one stored then,
// and no tab sees a record beside another's game.
#pragma once

#include "lang/catalogue.h"
#include "play/record_store.h"
#include "play/settings.h"

namespace tavrel {

// The start of every record's items ("tavrel.record.easy", "tavrel.record.easy.game"), by which
// the page knows that another tab stored a record.
inline constexpr char kRecordKeyPrefix[] = "tavrel.record.";

class LocalRecordStore : public RecordStore {
 public:
  explicit LocalRecordStore(Language language = Language::Chinese) : texts_(language) {}
  std::string ReadName(int32_t difficulty) override;
  int32_t ReadScore(int32_t difficulty) override;
  bool WriteRecord(int32_t difficulty, const std::string& name, int32_t score) override;
  // The game that made a record, in tavrel.record.easy.game and so on.
  std::string ReadGame(int32_t difficulty) override;
  bool WriteGame(int32_t difficulty, const std::string& game) override;
  StoredRecord ReadRecord(int32_t difficulty) override;
  StoreOutcome StoreIfBetter(int32_t difficulty, const StoredRecord& record, StoredRecord& held) override;
  // Today's deal's best, in tavrel.today.easy and so on: "20261217 1250".
  DayBest ReadDayBest(int32_t difficulty) override;
  bool WriteDayBest(int32_t difficulty, const DayBest& best) override;
  std::string Place() const override { return texts_[TextId::BrowserStorage]; }
  // Cleaned as the record file cleans it: the same name shows the same on both.
  std::string StoredName(const std::string& name) const override;

 private:
  // The steps, for a caller that holds the records' lock.
  bool PutRecord(int32_t difficulty, const std::string& name, int32_t score);
  bool PutGame(int32_t difficulty, const std::string& game);

  Texts texts_;
};

// What the page remembers across visits besides the records, under a key of its own.
class LocalSettings : public Settings {
 public:
  bool ReadWinnableOnly() override;
  void WriteWinnableOnly(bool on) override;
};

}  // namespace tavrel
