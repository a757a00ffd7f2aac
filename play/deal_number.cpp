// Deal numbers as text.
#include "play/deal_number.h"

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
  if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  uint64_t seed = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    seed = seed * 10 + static_cast<uint64_t>(c - '0');
  }
  if (seed > UINT32_MAX) return std::nullopt;
  return DealNumber{word[0] - '0', static_cast<uint32_t>(seed)};
}

}  // namespace tavrel
