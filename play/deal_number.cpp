// Deal numbers as text, and the chain of seeds they give.
#include "play/deal_number.h"

#include "game/random.h"
#include "game/solver.h"

namespace tavrel {

std::string DealNumberText(const DealNumber& number) {
  return std::to_string(number.difficulty) + "-" + std::to_string(number.seed);
}

std::optional<DealNumber> ReadDealNumber(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::string word = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (word.size() < 3 || word[0] < '1' || word[0] > '3' || word[1] != '-') return std::nullopt;
  const std::string digits = word.substr(2);
  // Ten digits are the length of 4294967295 and keep the sum below far from overflowing 64 bits. A
  // leading zero is refused, so each seed has one spelling: "2-0" is read, "2-007" is not.
  if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  uint64_t seed = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    seed = seed * 10 + static_cast<uint64_t>(c - '0');
  }
  // Ten digits can still reach 9999999999, so the range is checked before narrowing.
  if (seed > UINT32_MAX) return std::nullopt;
  return DealNumber{word[0] - '0', static_cast<uint32_t>(seed)};
}

// With the default bound, 1000000 / 32 = 31250.
const uint32_t SeedChain::kMostGivenUp =
    static_cast<uint32_t>(WinnableBound{}.nodes / WinnableBound{}.attemptCost);

void SeedChain::Begin(std::optional<DealNumber> number) {
  followed_ = number.has_value();
  if (number) next_ = number->seed;
}

bool SeedChain::Take(uint32_t seed, bool mayPassOver) {
  if (!followed_) return false;
  const uint32_t passes = mayPassOver ? kMostGivenUp : 0;
  uint32_t at = next_;
  // With no passing over allowed, the loop takes no step and only next_ itself matches.
  for (uint32_t passed = 0; at != seed && passed < passes; ++passed) at = NextGameSeed(at);
  followed_ = at == seed;
  // Moves on from the seed actually taken, so boards passed over are not counted again.
  next_ = NextGameSeed(seed);
  return followed_;
}

}  // namespace tavrel
