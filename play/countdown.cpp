// The countdown: one gauge point per tick, the bar colour, and the end of the game.
#include "play/play.h"

namespace tavrel {

void Play::Timer1Timer() {
  SetGaugeValue(gauge_ - 1);
  const int32_t value = gauge_;
  if (value >= 50) SetGaugeColour(kGaugeGreen);
  if (value > 10 && value < 50) SetGaugeColour(kGaugeYellow);
  if (value <= 10) SetGaugeColour(kGaugeRed);
  if (value == 0) {
    // The countdown stops before the box opens, so no further tick comes while it is open.
    StopCountdown();
    boardInput_ = false;
    fe_.SetBoardInput(false);
    fe_.Announce(texts_[TextId::TimeUp]);
    fe_.ShowMessage(texts_[TextId::TimeUp]);
    const int32_t d = state_.Difficulty;
    if (d >= 1 && d <= 3 && state_.Score > records_.RecordScore[d]) StoreRecord(d);
  }
}

}  // namespace tavrel
