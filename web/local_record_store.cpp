// The records kept in the browser's local storage: a name and a score per difficulty.
#include "web/local_record_store.h"

#include <cstdint>
#include <optional>

#include "play/day_best_text.h"
#include "play/record_text.h"
#include "web/page_bridge.h"

namespace tavrel {

namespace {

const char* Section(int32_t difficulty) { return difficulty >= 1 && difficulty <= 3 ? RecordSection(difficulty) : "none"; }

// "tavrel.record.easy" and so on: the record's section of the record file's text, name and score.
std::string RecordKey(int32_t difficulty) { return std::string(kRecordKeyPrefix) + Section(difficulty); }

// "tavrel.record.easy.game": the game that made the record.
std::string GameKey(int32_t difficulty) { return RecordKey(difficulty) + ".game"; }

// "tavrel.today.easy": the best score of today's deal.
std::string DayBestKey(int32_t difficulty) { return std::string("tavrel.today.") + Section(difficulty); }

// "tavrel.easy.name" and "tavrel.easy.score": where earlier versions kept each value on its own.
// Read while no record item is there, removed when one is stored.
std::string OldKey(int32_t difficulty, const char* what) {
  return std::string("tavrel.") + Section(difficulty) + "." + what;
}

// The value from the difficulty's record item, or from its old key where there is no item yet.
std::optional<std::string> ReadRecordValue(int32_t difficulty, const char* key) {
  std::string value;
  if (page::ReadStorage(RecordKey(difficulty), value)) return ReadValue(value, Section(difficulty), key);
  if (page::ReadStorage(OldKey(difficulty, key), value)) return value;
  return std::nullopt;
}

}  // namespace

std::string LocalRecordStore::ReadName(int32_t difficulty) {
  // Whatever another program left there, the name shows without harm.
  return CleanName(ReadRecordValue(difficulty, kNameKey).value_or(""));
}

int32_t LocalRecordStore::ReadScore(int32_t difficulty) {
  const auto text = ReadRecordValue(difficulty, kScoreKey);
  int32_t score = 0;
  return text && ParseScore(*text, score) ? score : 0;
}

bool LocalRecordStore::WriteRecord(int32_t difficulty, const std::string& name, int32_t score) {
  page::RecordsLock lock;
  lock.Stored();
  return PutRecord(difficulty, name, score);
}

std::string LocalRecordStore::ReadGame(int32_t difficulty) {
  std::string game;
  if (difficulty < 1 || difficulty > 3 || !page::ReadStorage(GameKey(difficulty), game)) return {};
  return game;
}

bool LocalRecordStore::WriteGame(int32_t difficulty, const std::string& game) {
  page::RecordsLock lock;
  lock.Stored();
  return PutGame(difficulty, game);
}

StoredRecord LocalRecordStore::ReadRecord(int32_t difficulty) {
  // Another tab stores the record and then its game, both under the lock.
  const page::RecordsLock lock;
  return StoredRecord{ReadName(difficulty), ReadScore(difficulty), ReadGame(difficulty)};
}

StoreOutcome LocalRecordStore::StoreIfBetter(int32_t difficulty, const StoredRecord& record, StoredRecord& held) {
  // Read, compared and written in one turn of the lock: no other tab stores in between.
  page::RecordsLock lock;
  const StoredRecord stored{ReadName(difficulty), ReadScore(difficulty), ReadGame(difficulty)};
  if (record.score <= stored.score) {
    held = stored;
    return StoreOutcome::Beaten;
  }
  lock.Stored();
  if (!PutRecord(difficulty, record.name, record.score)) return StoreOutcome::Failed;
  // A game that cannot be kept leaves the record without one, never beside the game before it.
  if (!PutGame(difficulty, record.game)) PutGame(difficulty, "");
  held = record;
  return StoreOutcome::Stored;
}

bool LocalRecordStore::PutRecord(int32_t difficulty, const std::string& name, int32_t score) {
  const char* section = Section(difficulty);
  const std::string text =
      ChangeValue(ChangeValue("", section, kNameKey, CleanName(name)), section, kScoreKey, std::to_string(score));
  if (!page::WriteStorage(RecordKey(difficulty), text)) return false;
  // The keys of earlier versions are read only while there is no record item.
  page::RemoveStorage(OldKey(difficulty, kNameKey));
  page::RemoveStorage(OldKey(difficulty, kScoreKey));
  return true;
}

bool LocalRecordStore::PutGame(int32_t difficulty, const std::string& game) {
  if (difficulty < 1 || difficulty > 3) return false;
  if (game.empty()) {
    page::RemoveStorage(GameKey(difficulty));
    return true;
  }
  return page::WriteStorage(GameKey(difficulty), game);
}

DayBest LocalRecordStore::ReadDayBest(int32_t difficulty) {
  std::string text;
  if (difficulty < 1 || difficulty > 3 || !page::ReadStorage(DayBestKey(difficulty), text)) return {};
  return ReadDayBestText(text);
}

bool LocalRecordStore::WriteDayBest(int32_t difficulty, const DayBest& best) {
  if (difficulty < 1 || difficulty > 3) return false;
  return page::WriteStorage(DayBestKey(difficulty), DayBestText(best));
}

std::string LocalRecordStore::StoredName(const std::string& name) const { return CleanName(name); }

bool LocalSettings::ReadWinnableOnly() {
  std::string value;
  return page::ReadStorage("tavrel.settings.winnableOnly", value) && value == "1";
}

// A setting that cannot be stored only lasts for this visit; the game goes on.
void LocalSettings::WriteWinnableOnly(bool on) { page::WriteStorage("tavrel.settings.winnableOnly", on ? "1" : "0"); }

}  // namespace tavrel
