// SplitMix64's step: a 64-bit value whose every bit reaches every bit of the result, for seeds
// and hashes.
#pragma once

#include <cstdint>

namespace tavrel {

inline uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace tavrel
