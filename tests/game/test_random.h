// Random sources for tests: one that records and scripts every draw, one that repeats a seed.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "game/random.h"

namespace tavrel {

// Records each Seed() and Next(lo, hi) in order and answers Next from a script of values;
// with the script used up it answers lo.
class ScriptedRandom : public RandomSource {
 public:
  struct Call {
    bool seed;
    int32_t lo, hi;
    bool operator==(const Call& o) const { return seed == o.seed && lo == o.lo && hi == o.hi; }
  };
  static Call SeedCall() { return {true, 0, 0}; }
  static Call NextCall(int32_t lo, int32_t hi) { return {false, lo, hi}; }

  explicit ScriptedRandom(std::deque<int32_t> script = {}) : script_(std::move(script)) {}
  void Seed() override { calls.push_back(SeedCall()); }
  int32_t Next(int32_t lo, int32_t hi) override {
    calls.push_back(NextCall(lo, hi));
    if (script_.empty()) return lo;
    int32_t v = script_.front();
    script_.pop_front();
    return v;
  }

  std::vector<Call> calls;

 private:
  std::deque<int32_t> script_;
};

inline std::ostream& operator<<(std::ostream& os, const ScriptedRandom::Call& c) {
  return c.seed ? os << "Seed()" : os << "Next(" << c.lo << ", " << c.hi << ")";
}

}  // namespace tavrel
