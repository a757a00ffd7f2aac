// The program's clock-seeded random source.
#include "game/random.h"

#include <chrono>
#include <utility>

namespace tavrel {

namespace {

// SplitMix64's finaliser: every bit of the clock and of the count reaches every bit of the seed.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

ClockRandom::ClockRandom(Clock clock) : clock_(std::move(clock)) {}

uint64_t ClockRandom::SteadyNanoseconds() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void ClockRandom::Seed() { SeedWith(static_cast<uint32_t>(Mix(clock_() ^ Mix(++reseeds_)))); }

void ClockRandom::SeedWith(uint32_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

// The standard's distributions differ between libraries; this one is the same everywhere: whole
// 32-bit draws, those beyond the last whole multiple of the range drawn again, so that no
// number of the range comes up more often.
int32_t ClockRandom::Next(int32_t lo, int32_t hi) {
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % range;
  uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int32_t>(lo + static_cast<int64_t>(draw % range));
}

int32_t SeededRandom::Next(int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(engine_);
}

}  // namespace tavrel
