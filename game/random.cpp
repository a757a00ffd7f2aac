// The program's clock-seeded random source.
#include "game/random.h"

#include <chrono>

namespace tavrel {

void ClockRandom::Seed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

int32_t ClockRandom::Next(int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(engine_);
}

int32_t SeededRandom::Next(int32_t lo, int32_t hi) {
  return std::uniform_int_distribution<int32_t>(lo, hi)(engine_);
}

}  // namespace tavrel
