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

}  // namespace tavrel
