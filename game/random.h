// The seam for randomness: deals and shuffles draw from it, tests script it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace tavrel {

struct RandomSource {
  virtual ~RandomSource() = default;
  virtual void Seed() = 0;                           // reseed from the clock
  virtual int32_t Next(int32_t lo, int32_t hi) = 0;  // uniform in [lo, hi]
  // The seed the last Seed() took, from which ClockRandom::SeedWith repeats the same draws. A
  // source that seeds from nothing (a test's script) has none to tell and gives 0.
  virtual uint32_t LastSeed() const { return 0; }
  // A game's own chain of seeds: from here on each Seed() takes the next seed of a fixed chain
  // that starts at the game's first seed, so that the first seed alone repeats every deal and
  // shuffle of the game. The first seed is the one given, or a fresh one from the clock. A
  // source that seeds from nothing (a test's script) has no chain: nothing comes back.
  virtual std::optional<uint32_t> BeginGame(std::optional<uint32_t> /*first*/) { return std::nullopt; }
  // Goes on with a game's chain after this seed, the last it took: a game resumed from its record.
  virtual void ContinueGame(uint32_t /*last*/) {}
};

// The seed after this one in a game's chain: a mixing that is one to one on 32-bit values, so
// that a chain comes back to a seed only after a long round (half of all seeds, on average).
uint32_t NextGameSeed(uint32_t seed);

// The program's generator: a Mersenne twister reseeded at every Seed() from the clock mixed with
// a count of the reseeds, so that two deals within one tick of a coarse clock still differ. Its
// numbers depend on the seed alone, the same on every platform and standard library.
class ClockRandom : public RandomSource {
 public:
  using Clock = std::function<uint64_t()>;
  // The wall clock's nanoseconds (as a clock faked for a test sees it), or another clock.
  explicit ClockRandom(Clock clock = WallNanoseconds);
  void Seed() override;
  int32_t Next(int32_t lo, int32_t hi) override;
  // Starts over from a given seed: the same seed gives the same numbers.
  void SeedWith(uint32_t seed);
  uint32_t LastSeed() const override { return seed_; }
  std::optional<uint32_t> BeginGame(std::optional<uint32_t> first) override;
  void ContinueGame(uint32_t last) override;

  static uint64_t WallNanoseconds();

 private:
  Clock clock_;
  uint64_t reseeds_ = 0;
  uint32_t seed_ = 0;
  std::optional<uint32_t> chain_;  // the seed the next Seed() takes, once a game has begun
  std::mt19937 engine_;
};

// A generator with a fixed seed whose Seed() restarts nothing, so that every run deals the
// same boards: for tests, tools and benchmarks. It counts the reseeds it was asked for.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed = 1) : engine_(seed) {}
  void Seed() override { ++seeds_; }
  int32_t Next(int32_t lo, int32_t hi) override;
  int Seeds() const { return seeds_; }

 private:
  std::mt19937 engine_;
  int seeds_ = 0;
};

}  // namespace tavrel
