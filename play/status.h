// What the main window shows of the game besides the board: one value, handed to the front end
// whenever any part of it changes.
#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

struct Status {
  static constexpr uint32_t kGaugeGreen = 0x008000, kGaugeYellow = 0xFFFF00, kGaugeRed = 0xFF0000;

  std::string caption;              // the level box: the level and how its tiles move
  bool gaugeShown = false;          // hidden until the first game
  int32_t gaugeValue = 100;         // 0..100
  uint32_t gaugeColour = kGaugeGreen;  // 0xRRGGBB
  bool scoreShown = false;          // hidden until the first game
  std::string scoreText = "0";
  bool cover = false;               // the pause cover over the board
  bool pauseMark = false;           // the check mark of the pause command
  bool winnableMark = false;        // the check mark of the winnable-deals entry
  bool boardInput = true;           // whether the board takes presses (not once the time is up)
  std::string dealNumber;           // the game's deal number ("2-4093817"); empty before a game

  bool operator==(const Status&) const = default;
};

}  // namespace tavrel
