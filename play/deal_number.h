// A game's deal number: its difficulty and the seed its deals start from, as the short text a
// player reads, copies and types ("2-4093817"); and the chain of seeds that a number gives.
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

// Follows a game's deals and shuffles along the chain of seeds of its number: each takes the next
// seed of the chain, and a deal of winnable boards only takes the seed of the board it kept after
// those it tried and gave up on.
class SeedChain {
 public:
  // At most this many boards given up before the one kept: each board tried costs the winnable
  // rule's search at least its fixed cost, out of the positions it may spend in all.
  static const uint32_t kMostGivenUp;

  // From the number's first seed; no number, no chain to follow.
  void Begin(std::optional<DealNumber> number);
  // The next seed the game took: one step along the chain, or, passing over boards given up, up to
  // kMostGivenUp steps more. False, and false for good, when it is not on the chain there.
  bool Take(uint32_t seed, bool mayPassOver = false);
  bool Followed() const { return followed_; }

 private:
  uint32_t next_ = 0;
  bool followed_ = false;
};

}  // namespace tavrel
