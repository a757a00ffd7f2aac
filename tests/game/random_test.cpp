// The program's random source: reseeds that differ within one tick of the clock, and numbers
// that depend on the seed alone.
#include "game/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tavrel {
namespace {

TEST(ClockRandom, ReseedsWithinOneTickOfTheClockDiffer) {
  ClockRandom random([] { return uint64_t{1700000000000}; });  // a clock that never moves
  std::set<uint32_t> seeds;
  for (int i = 0; i < 200; ++i) {
    random.Seed();
    seeds.insert(random.LastSeed());
  }
  EXPECT_EQ(seeds.size(), 200u);
}

TEST(ClockRandom, TheSameSeedGivesTheSameNumbersWithinTheirBounds) {
  ClockRandom a, b;
  a.SeedWith(4093817);
  b.Seed();
  b.SeedWith(4093817);
  std::vector<int32_t> drawn;
  for (int i = 0; i < 1000; ++i) {
    const int32_t lo = -i, hi = i % 7 == 0 ? lo : i * 3;
    const int32_t n = a.Next(lo, hi);
    EXPECT_EQ(n, b.Next(lo, hi));
    EXPECT_GE(n, lo);
    EXPECT_LE(n, hi);
    drawn.push_back(n);
  }
  EXPECT_EQ(a.LastSeed(), 4093817u);
  // The whole int32 range is a range too.
  const int32_t any = a.Next(INT32_MIN, INT32_MAX);
  EXPECT_EQ(any, b.Next(INT32_MIN, INT32_MAX));
}

// The numbers of a seed are fixed by the twister's own output, which the standard fixes, not by a
// library's distribution, which it does not: they are the same on every platform.
TEST(ClockRandom, NumbersAreTheTwistersOwn) {
  ClockRandom random;
  random.SeedWith(5489);
  std::mt19937 reference(5489);
  for (int i = 0; i < 50; ++i) {
    const uint32_t raw = reference();
    // A range of 2 to the 16th divides 2 to the 32nd: no draw is refused, each is the low bits.
    EXPECT_EQ(random.Next(0, 65535), static_cast<int32_t>(raw % 65536));
  }
}

}  // namespace
}  // namespace tavrel
