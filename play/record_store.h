// The seam for the records' storage: the record file on the desktop, memory in tests, the
// browser's own storage on the page.
#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

// Difficulty 1 easy, 2 normal, 3 hard. Names are UTF-8.
class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // The stored name, or the empty text when there is none or it cannot be read.
  virtual std::string ReadName(int32_t difficulty) = 0;
  // The stored score, or 0 when there is none or it cannot be read.
  virtual int32_t ReadScore(int32_t difficulty) = 0;
  // Each write reaches the storage at once; false when it did not.
  virtual bool WriteName(int32_t difficulty, const std::string& name) = 0;
  virtual bool WriteScore(int32_t difficulty, int32_t score) = 0;
  // The name as this storage keeps it, and as a later read will give it back: a storage that
  // cannot hold every character says so here, so that the game shows the stored form from the
  // start.
  virtual std::string StoredName(const std::string& name) const { return name; }
  // Where the writes go, as the error box names it: a path, or the name of a storage.
  virtual std::string Place() const = 0;
};

}  // namespace tavrel
