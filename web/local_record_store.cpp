// The records kept in the browser's local storage: a name and a score per difficulty.
#include "web/local_record_store.h"

#include <cstdint>

#include "play/record_text.h"
#include "web/page_bridge.h"

namespace tavrel {

namespace {

// "tavrel.easy.name" and so on: one key per value, so that a write changes only its own.
std::string Key(int32_t difficulty, const char* what) {
  return std::string("tavrel.") + (difficulty >= 1 && difficulty <= 3 ? RecordSection(difficulty) : "none") + "." + what;
}

}  // namespace

std::string LocalRecordStore::ReadName(int32_t difficulty) {
  std::string name;
  return page::ReadStorage(Key(difficulty, kNameKey), name) ? name : std::string();
}

int32_t LocalRecordStore::ReadScore(int32_t difficulty) {
  std::string text;
  int32_t score = 0;
  return page::ReadStorage(Key(difficulty, kScoreKey), text) && ParseScore(text, score) ? score : 0;
}

bool LocalRecordStore::WriteName(int32_t difficulty, const std::string& name) {
  return page::WriteStorage(Key(difficulty, kNameKey), CleanName(name));
}

std::string LocalRecordStore::StoredName(const std::string& name) const { return CleanName(name); }

bool LocalRecordStore::WriteScore(int32_t difficulty, int32_t score) {
  return page::WriteStorage(Key(difficulty, kScoreKey), std::to_string(score));
}

bool LocalSettings::ReadWinnableOnly() {
  std::string value;
  return page::ReadStorage("tavrel.settings.winnableOnly", value) && value == "1";
}

// A setting that cannot be stored only lasts for this visit; the game goes on.
void LocalSettings::WriteWinnableOnly(bool on) { page::WriteStorage("tavrel.settings.winnableOnly", on ? "1" : "0"); }

}  // namespace tavrel
