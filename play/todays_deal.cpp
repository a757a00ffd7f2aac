// Today's deal, found along a chain of seeds that starts from the date.
#include "play/todays_deal.h"

#include "game/board.h"
#include "game/random.h"
#include "game/solver.h"

namespace tavrel {

DealNumber TodaysDeal(int32_t date, Difficulty difficulty) {
  // The date and the difficulty mixed into a seed: the same date gives each difficulty a chain
  // of its own.
  uint32_t seed = NextGameSeed(static_cast<uint32_t>(date) * 4u + static_cast<uint32_t>(NumberOf(difficulty)));
  ClockRandom random([] { return uint64_t{0}; });
  // Each round deals along the chain as a winnable deal does; a round whose bound runs out
  // unproven goes on from where it stopped. Winnable deals are common: the rounds never run out
  // in practice, but the search is bounded all the same.
  for (int round = 0; round < 16; ++round) {
    random.BeginGame(seed);
    GameState s;
    ApplyPreset(s, NumberOf(difficulty));
    const bool proven = DealWinnable(s, random);
    seed = random.LastSeed();
    if (proven) break;
    seed = NextGameSeed(seed);
  }
  return DealNumber{NumberOf(difficulty), seed};
}

}  // namespace tavrel
