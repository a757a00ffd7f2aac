// Today's deal's best as stored.
#include "play/day_best_text.h"

#include "play/record_text.h"

namespace tavrel {

std::string DayBestText(const DayBest& best) { return std::to_string(best.date) + " " + std::to_string(best.score); }

DayBest ReadDayBestText(const std::string& text) {
  const size_t blank = text.find(' ');
  DayBest best;
  int32_t date = 0, score = 0;
  // The missing blank is tested first, so the text is split only where there is one: "20261217
  // 1250" gives 20261217 and 1250.
  if (blank == std::string::npos || !ParseScore(text.substr(0, blank), date) || !ParseScore(text.substr(blank + 1), score))
    return {};
  if (date < 19700101 || date > 99991231 || score < 0) return {};
  // Filled in only once both numbers have passed.
  best.date = date, best.score = score;
  return best;
}

}  // namespace tavrel
