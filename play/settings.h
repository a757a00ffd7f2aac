// What the game remembers across starts besides the records: a front end keeps it in the
// platform's settings place, never in the record file.
#pragma once

namespace tavrel {

class Settings {
 public:
  virtual ~Settings() = default;
  // Whether new games, new levels and the shuffles after a dead end give winnable boards only.
  virtual bool ReadWinnableOnly() = 0;
  virtual void WriteWinnableOnly(bool on) = 0;
};

// Settings that last as long as the object: tests, and a front end without a settings place.
class MemorySettings : public Settings {
 public:
  explicit MemorySettings(bool winnableOnly = false) : winnableOnly_(winnableOnly) {}
  bool ReadWinnableOnly() override { return winnableOnly_; }
  void WriteWinnableOnly(bool on) override { winnableOnly_ = on; }

 private:
  bool winnableOnly_;
};

}  // namespace tavrel
