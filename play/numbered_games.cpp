// Games from deal numbers: the deal number box, a number typed or opened, and today's deal with
// the day's best.

#include "play/play.h"
#include "play/todays_deal.h"

namespace tavrel {

Task<> Play::AskDealNumber() {
  const std::string shown = number_ ? DealNumberText(*number_) : "";
  const std::string prompt =
      number_ ? texts_.Format(TextId::DealNumberPrompt, {shown}) : texts_[TextId::DealNumberPromptNone];
  const std::string typed = (co_await Typed(texts_[TextId::DealNumberCaption], prompt, shown)).text;
  if (typed.empty()) co_return;  // Cancel
  co_await StartTypedNumber(typed);
}

void Play::PlayDealNumber(const std::string& typed) {
  RunInput([this, typed] { return StartTypedNumber(typed); });
}

Task<> Play::StartTypedNumber(std::string typed) {
  const std::optional<DealNumber> number = ReadDealNumber(typed);
  if (!number) {
    // What was typed, as far as a box shows it well: one line, not the whole 255 characters.
    std::string quoted = typed.substr(0, 40);
    for (char& c : quoted)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    // (The text is made before the box: a braced list inside an awaited call trips GCC 12.)
    const std::string text = texts_.Format(TextId::BadDealNumber, {quoted});
    co_await Error(text);
    co_return;
  }
  // The number's chain of seeds, from the seed it names: the same deals as the game it came from.
  const std::optional<uint32_t> first = random_.BeginGame(number->seed);
  // A number read names a difficulty of 1 to 3.
  co_await StartNumberedGame(*DifficultyOf(number->difficulty), first ? std::optional<DealNumber>(*number) : std::nullopt, true);
}

Task<> Play::StartTodaysDeal() {
  const Difficulty d = GameDifficulty().value_or(Difficulty::Easy);
  const int32_t date = calendar_->TodayUtc();
  auto& found = todaysDeals_[d];
  if (found.first != date) found = {date, TodaysDeal(date, d)};
  const std::optional<uint32_t> first = random_.BeginGame(found.second.seed);
  co_await StartNumberedGame(d, first ? std::optional<DealNumber>(found.second) : std::nullopt, false, date);
}

std::string Play::KeepDayBest() {
  // Today's deal is under way: its difficulty is one of the three.
  const Difficulty d = *GameDifficulty();
  // The stored best as the game read it goes into the record: a replay shows the same box.
  const DayBest stored = store_.ReadDayBest(NumberOf(d));
  GameEvent e;
  e.kind = GameEvent::Kind::DayBest;
  e.number = stored.date == today_ ? stored.score : 0;
  record_.Add(e);
  const bool better = state_.Score > e.number;
  // A best that cannot be stored is still this game's best; the box says so all the same.
  if (better) store_.WriteDayBest(NumberOf(d), DayBest{today_, state_.Score});
  return texts_.Format(better ? TextId::TodaysNewBest : TextId::TodaysBest,
                       {DateText(today_), DifficultyName(d), std::to_string(better ? state_.Score : e.number)});
}

}  // namespace tavrel
