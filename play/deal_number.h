// A game's deal number: its difficulty and the seed its deals start from, as the short text a
// player reads, copies and types ("2-4093817").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavrel {

struct DealNumber {
  int32_t difficulty = 1;  // 1 easy, 2 normal, 3 hard
  uint32_t seed = 0;
  bool operator==(const DealNumber& o) const { return difficulty == o.difficulty && seed == o.seed; }
};

std::string DealNumberText(const DealNumber& number);
// The number a player typed: blanks around it are taken off; nothing when it is not a difficulty
// of 1 to 3, a minus and a seed of 0 to 4294967295 in plain decimal digits.
std::optional<DealNumber> ReadDealNumber(const std::string& text);

}  // namespace tavrel
