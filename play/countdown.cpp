// The countdown: one gauge point per tick, the bar colour, and the end of the game.
#include <algorithm>

#include "play/play.h"

namespace tavrel {

void Play::Timer1Timer() {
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
    // A practice game says why its score goes nowhere; any other may be a new record.
    const std::string timeUp =
        practice_ ? std::string(texts_[TextId::TimeUp]) + "\n" + texts_[TextId::PracticeTimeUp] : texts_[TextId::TimeUp];
    fe_.Announce(timeUp);
    fe_.ShowMessage(timeUp);
    const int32_t d = state_.Difficulty;
    if (!practice_ && d >= 1 && d <= 3 && state_.Score > records_.RecordScore[d]) StoreRecord(d);
    timeUp_ = true;
  }
  Settle();
}

}  // namespace tavrel
