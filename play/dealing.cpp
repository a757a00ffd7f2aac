// Deals and shuffles that name their seeds, and the same again from a seed.
#include "play/dealing.h"

#include "game/board.h"
#include "game/solver.h"

namespace tavrel {

namespace {

// Passes every draw on and keeps the seed of every reseed.
class SeedLog : public RandomSource {
 public:
  explicit SeedLog(RandomSource& source) : source_(source) {}
  void Seed() override {
    source_.Seed();
    seeds.push_back(source_.LastSeed());
  }
  int32_t Next(int32_t lo, int32_t hi) override { return source_.Next(lo, hi); }
  uint32_t LastSeed() const override { return source_.LastSeed(); }

  std::vector<uint32_t> seeds;

 private:
  RandomSource& source_;
};

// Draws as the program's generator does from one given seed, whatever Seed() is asked.
class OneSeed : public RandomSource {
 public:
  explicit OneSeed(uint32_t seed) : seed_(seed) {}
  void Seed() override { engine_.SeedWith(seed_); }
  int32_t Next(int32_t lo, int32_t hi) override { return engine_.Next(lo, hi); }

 private:
  uint32_t seed_;
  ClockRandom engine_{[] { return uint64_t{0}; }};
};

}  // namespace

Dealt RandomDealing::Deal(GameState& s, bool winnableOnly) {
  SeedLog log(random_);
  Dealt dealt;
  if (winnableOnly) {
    dealt.proven = DealWinnable(s, log);
  } else {
    DealBoard(s, log);
  }
  // Every deal starts from the cleared board: the last seed alone gives the board left.
  if (!log.seeds.empty()) dealt.seeds.push_back(log.seeds.back());
  return dealt;
}

Dealt RandomDealing::Shuffle(GameState& s) {
  SeedLog log(random_);
  ShuffleTiles(s, log);
  return {log.seeds, true};
}

Dealt RandomDealing::ShuffleUntilWinnable(GameState& s) {
  SeedLog log(random_);
  const bool proven = ShuffleWinnable(s, log);
  // Each shuffle starts from the one before: the board left needs every seed.
  return {log.seeds, proven};
}

void DealWithSeed(GameState& s, uint32_t seed) {
  OneSeed random(seed);
  DealBoard(s, random);
}

void ShuffleWithSeed(GameState& s, uint32_t seed) {
  OneSeed random(seed);
  ShuffleTiles(s, random);
}

}  // namespace tavrel
