// The seam for randomness: deals and shuffles draw from it, tests script it.
#pragma once

#include <cstdint>
#include <random>

namespace tavrel {

struct RandomSource {
  virtual ~RandomSource() = default;
  virtual void Seed() = 0;                           // reseed from the clock
  virtual int32_t Next(int32_t lo, int32_t hi) = 0;  // uniform in [lo, hi]
};

// The program's generator: a Mersenne twister reseeded from the clock at every Seed().
class ClockRandom : public RandomSource {
 public:
  void Seed() override;
  int32_t Next(int32_t lo, int32_t hi) override;

 private:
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
