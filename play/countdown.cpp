// The countdown: one gauge point per tick, the bar colour, and the end of the game.

#include <algorithm>

#include "play/play.h"

namespace tavrel {

void Play::Tick() {
  waits_.Start(TickStep(), [this] { Settle(); });
}

Task<> Play::TickStep() {
  RecordInput(GameEvent::Kind::Tick);
  // The value and its colour reach the window together.
  const int32_t value = std::max(status_.gaugeValue - 1, 0);
  status_.gaugeValue = value;
  if (value >= 50) status_.gaugeColour = kGaugeGreen;
  if (value > 10 && value < 50) status_.gaugeColour = kGaugeYellow;
  if (value <= 10) status_.gaugeColour = kGaugeRed;
  ShowStatus();
  if (value == 0) {
    // The countdown stops before the box opens, so no further tick comes while it is open.
    StopCountdown();
    status_.boardInput = false;
    ShowStatus();
    // A practice game says why its score goes nowhere, today's deal what the day's best is; any
    // other game may be a new record.
    std::string timeUp = texts_[TextId::TimeUp];
    if (practice_) timeUp += std::string("\n") + texts_[TextId::PracticeTimeUp];
    if (today_) timeUp += "\n" + KeepDayBest();
    fe_.Announce(timeUp);
    co_await Message(timeUp);
    const std::optional<Difficulty> d = GameDifficulty();
    // A score that beats the record the game knew asks for a name only when it also beats the
    // record stored now: another copy of the game may have stored a better one meanwhile.
    if (!practice_ && !today_ && d && state_.Score > records_.RecordScore[*d] && co_await BeatsStoredRecord(*d)) {
      co_await StoreRecord(*d);
    }
    timeUp_ = true;
  }
}

void Play::StartCountdown() {
  // A running countdown is not restarted: its ticks go on at their old pace.
  if (countdownRunning_) return;
  countdownRunning_ = true;
  fe_.StartCountdown();
}

void Play::StopCountdown() {
  if (!countdownRunning_) return;
  countdownRunning_ = false;
  fe_.StopCountdown();
}

}  // namespace tavrel
