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

uint32_t NextGameSeed(uint32_t seed) {
  // Each step undoes: adding a constant, xor with a shifted copy, and multiplying by an odd number.
  uint32_t x = seed + 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

void ClockRandom::Seed() {
  if (chain_) {
    SeedWith(*chain_);
    chain_ = NextGameSeed(*chain_);
    return;
  }
  SeedWith(static_cast<uint32_t>(SplitMix(clock_() ^ SplitMix(++reseeds_))));
}

std::optional<uint32_t> ClockRandom::BeginGame(std::optional<uint32_t> first) {
  chain_.reset();
  if (!first) {
    Seed();
    first = seed_;
  }
  chain_ = *first;
  return first;
}

void ClockRandom::ContinueGame(uint32_t last) { chain_ = NextGameSeed(last); }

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
