// What the window shows of the game: its status (caption, gauge, score) and its picture with
// the marks and the link line.

#include "play/play.h"
#include "view/board_view.h"

namespace tavrel {

void Play::ShowStatus() {
  if (status_ == shownStatus_) return;
  shownStatus_ = status_;
  fe_.StatusChanged(status_);
}

void Play::SetGaugeValue(int32_t value) {
  status_.gaugeValue = value < 0 ? 0 : value > 100 ? 100 : value;
  ShowStatus();
}

void Play::SetScoreText() {
  status_.scoreText = std::to_string(state_.Score);
  ShowStatus();
}

void Play::Mark(int32_t x, int32_t y, int32_t mode) {
  if (drawing_) MarkCell(canvas_, state_, x, y, mode);
}

void Play::Link(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (drawing_) DrawLink(canvas_, state_, x1, y1, x2, y2);
}

void Play::DrawPictures(bool on) {
  if (on && !drawing_) DrawPictureAtRest();
  drawing_ = on;
}

void Play::DrawPictureAtRest() {
  if (canvas_.Width() == 0) canvas_ = Canvas(kBoardWidth, kBoardHeight);
  // The picture at rest is the board with the marks that stand on it: each mark inverts its
  // cell, so the order they were drawn in does not matter. They are the marks drawn since the
  // last repaint, which are not always the selection's: F6 and F8 paint over the mark of a
  // selection that stays pending, and pressing that tile again then draws its mark.
  DrawBoard(canvas_, state_, fe_.Faces());
  for (int32_t x = 0; x <= 40; ++x)
    for (int32_t y = 0; y <= 30; ++y) {
      const size_t i = static_cast<size_t>(x), j = static_cast<size_t>(y);
      if (marks_.selection[i][j]) MarkCell(canvas_, state_, x, y, 1);
      if (marks_.hint[i][j]) MarkCell(canvas_, state_, x, y, 2);
    }
}

void Play::RepaintBoard() {
  if (drawing_) DrawBoard(canvas_, state_, fe_.Faces());
  marks_ = {};
  fe_.PictureChanged({0, 0, kBoardWidth, kBoardHeight});
}

// The level box: the level's number and the name of how its tiles move.
std::string Play::LevelCaption() const {
  static_assert(static_cast<int>(TextId::LevelRule9) - static_cast<int>(TextId::LevelRule1) == 8,
                "the nine rules' names stand in level order");
  const int32_t level = state_.Level;
  const std::string rule =
      level >= 1 && level <= 9 ? texts_[static_cast<TextId>(static_cast<int>(TextId::LevelRule1) + level - 1)] : "";
  return texts_.Format(TextId::LevelCaption, {std::to_string(level), rule});
}

}  // namespace tavrel
