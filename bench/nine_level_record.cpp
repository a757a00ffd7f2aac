// Writes the record of a whole hard game of nine levels to a file, or of its first few pairs: the
// saved games the start-up benchmark resumes (make bench-startup).
// Usage: nine_level_record <file> [pairs]
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "bench/nine_level_game.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <file> [pairs]\n", argv[0]);
    return 2;
  }
  tavrel::NineLevelGame game(tavrel::kHard);
  const long pairs = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;
  for (long i = 0; i < pairs && game.TakePair(); ++i) {
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << (pairs >= 0 ? game.play.Record().Text() : game.PlayThrough());
  return out ? 0 : 1;
}
