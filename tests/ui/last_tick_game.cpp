// Writes a saved game one tick from its end: an easy game in which a number of pairs were taken
// (50 points each) and the gauge has run down to its last point. Two copies of the game that
// resume such saves and go on at the same moment end at the same moment: the race of two real
// copies storing records (two_copies_race.sh).
// Usage: last_tick_game <file> <pairs> [clock start]
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/nine_level_game.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <file> <pairs> [clock start]\n", argv[0]);
    return 2;
  }
  const long pairs = std::strtol(argv[2], nullptr, 10);
  const uint64_t clock = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1000;
  tavrel::NineLevelGame game(tavrel::kEasy, clock);
  for (long i = 0; i < pairs; ++i) {
    if (!game.TakePair()) return 1;
  }
  while (game.play.GaugeValue() > 1) game.play.Tick();
  std::ofstream out(argv[1], std::ios::binary);
  out << game.play.Record().Text();
  return out && game.play.GameUnderWay() && game.play.State().Score == 50 * pairs ? 0 : 1;
}
