// The program's clock-seeded random source.
#include "game/random.h"

#include "game/split_mix.h"

#include <chrono>
#include <utility>

namespace tavrel {

ClockRandom::ClockRandom(Clock clock) : clock_(std::move(clock)) {}

uint64_t ClockRandom::WallNanoseconds() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void ClockRandom::Seed() { SeedWith(static_cast<uint32_t>(SplitMix(clock_() ^ SplitMix(++reseeds_)))); }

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
