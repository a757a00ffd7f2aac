// The settings the game remembers across starts: read when the game is given their place, written
// when the player changes one.

#include "play/play.h"

namespace tavrel {

void Play::UseSettings(Settings& settings) {
  settings_ = &settings;
  status_.winnableMark = settings.ReadWinnableOnly();
}

void Play::ToggleWinnableOnly() {
  status_.winnableMark = !status_.winnableMark;
  if (settings_) settings_->WriteWinnableOnly(status_.winnableMark);
  ShowStatus();
}

}  // namespace tavrel
