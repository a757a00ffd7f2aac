// The records kept in the browser's local storage: a name and a score per difficulty.
#include "web/local_record_store.h"

#include <cstdint>

#include "web/page_bridge.h"

namespace tavrel {

namespace {

// "tavrel.easy.name" and so on: one key per value, so that a write changes only its own.
std::string Key(int32_t difficulty, const char* what) {
  static const char* const kSections[] = {"", "easy", "normal", "hard"};
  return std::string("tavrel.") + (difficulty >= 1 && difficulty <= 3 ? kSections[difficulty] : "none") + "." + what;
}

}  // namespace

bool ParseScore(const std::string& text, int32_t& score) {
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  if (i == text.size() || text.size() - i > 10) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  score = static_cast<int32_t>(value);
  return true;
}

std::string LocalRecordStore::ReadName(int32_t difficulty) {
  std::string name;
  return page::ReadStorage(Key(difficulty, "name"), name) ? name : std::string();
}

int32_t LocalRecordStore::ReadScore(int32_t difficulty) {
  std::string text;
  int32_t score = 0;
  return page::ReadStorage(Key(difficulty, "score"), text) && ParseScore(text, score) ? score : 0;
}

bool LocalRecordStore::WriteName(int32_t difficulty, const std::string& name) {
  return page::WriteStorage(Key(difficulty, "name"), name);
}

bool LocalRecordStore::WriteScore(int32_t difficulty, int32_t score) {
  return page::WriteStorage(Key(difficulty, "score"), std::to_string(score));
}

bool LocalSettings::ReadWinnableOnly() {
  std::string value;
  return page::ReadStorage("tavrel.settings.winnableOnly", value) && value == "1";
}

// A setting that cannot be stored only lasts for this visit; the game goes on.
void LocalSettings::WriteWinnableOnly(bool on) { page::WriteStorage("tavrel.settings.winnableOnly", on ? "1" : "0"); }

}  // namespace tavrel
