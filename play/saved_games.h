// The seam for the saved game: the game under way kept as its record, so that it survives a
// close, a crash or a reload. A file on the desktop, the browser's storage on the page, memory in
// tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class SavedGames {
 public:
  virtual ~SavedGames() = default;
  // The saved record as stored, whatever it holds; nothing when no game is saved.
  virtual std::optional<std::string> Read() = 0;
  // Replaces the saved record with this one, whole or not at all. False when it could not (a full
  // disk or storage): the save made before stays.
  virtual bool Write(const std::string& record) = 0;
  // Leaves nothing to resume.
  virtual void Clear() = 0;
  // The saved record cannot be resumed: kept apart as a bad save (never deleted, never read again
  // as the game's) and reported in one line with the reason.
  virtual void SetAside(const std::string& reason) = 0;
};

// A save that lasts as long as the object: tests, and a front end with nowhere to keep one.
class MemorySavedGames : public SavedGames {
 public:
  std::optional<std::string> Read() override { return saved; }
  bool Write(const std::string& record) override {
    if (failWrites) return false;
    saved = record;
    ++writes;
    return true;
  }
  void Clear() override { saved.reset(); }
  void SetAside(const std::string& reason) override {
    bad = saved;
    saved.reset();
    reports.push_back(reason);
  }

  std::optional<std::string> saved, bad;
  std::vector<std::string> reports;
  int writes = 0;
  bool failWrites = false;
};

}  // namespace tavrel
