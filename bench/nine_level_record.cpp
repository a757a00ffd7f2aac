// Writes the record of a whole hard game of nine levels to a file: the saved game the start-up
// benchmark resumes (make bench-startup).
// Usage: nine_level_record <file>
#include <cstdio>
#include <fstream>

#include "bench/nine_level_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  tavrel::NineLevelGame game(tavrel::kHard);
  std::ofstream out(argv[1], std::ios::binary);
  out << game.PlayThrough();
  return out ? 0 : 1;
}
