// The keyboard's cursor on the tile block, and what a screen reader reads of the board.
#include "play/play.h"

namespace tavrel {

namespace {

std::string Letter(int32_t code) { return code >= 1 && code <= 26 ? std::string(1, static_cast<char>('a' + code - 1)) : ""; }

}  // namespace

void Play::SetCursor(const Cursor& cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  fe_.CursorChanged(cursor_);
}

bool Play::InTileBlock(int32_t X, int32_t Y) const {
  const GameState& s = state_;
  // Strict on all four sides: the first pixel column and row of the block are outside.
  return s.OriginX < X && X < s.OriginX + s.Cols * s.CellWidth && s.OriginY < Y && Y < s.OriginY + s.Rows * s.CellHeight;
}

void Play::MoveCursor(CursorMove move) {
  RunInput([this, move]() -> Task<> {
    GameEvent e;
    e.kind = GameEvent::Kind::Cursor, e.move = move;
    RecordInput(e);
    const GameState& s = state_;
    if (s.Cols == 0 || s.Rows == 0) co_return;  // no game yet: no block to move on
    Cursor next = cursor_;
    // The first key of a game shows the cursor where it stands, without moving it.
    if (next.shown) {
      switch (move) {
        case CursorMove::Left: next.x = std::max(1, next.x - 1); break;
        case CursorMove::Right: next.x = std::min(s.Cols, next.x + 1); break;
        case CursorMove::Up: next.y = std::max(1, next.y - 1); break;
        case CursorMove::Down: next.y = std::min(s.Rows, next.y + 1); break;
        case CursorMove::RowStart: next.x = 1; break;
        case CursorMove::RowEnd: next.x = s.Cols; break;
        case CursorMove::ColumnStart: next.y = 1; break;
        case CursorMove::ColumnEnd: next.y = s.Rows; break;
      }
    }
    next.shown = true;
    SetCursor(next);
  });
}

Task<> Play::PressCell(int32_t x, int32_t y) {
  const GameState& s = state_;
  // The centre of the cell, which the board's press handler maps back to the same cell.
  co_await PressAt(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY);
}

void Play::PressCursor() {
  RunInput([this]() -> Task<> {
    RecordInput(GameEvent::Kind::PressCursor);
    if (cursor_.shown) co_await PressCell(cursor_.x, cursor_.y);
  });
}

void Play::CancelSelection() {
  // While a record's game is watched, Escape stops the watching and nothing else.
  if (watching_) return StopWatching();
  RunInput([this]() -> Task<> {
    RecordInput(GameEvent::Kind::CancelSelection);
    if (state_.ClickCount == 1) co_await PressCell(state_.FirstX, state_.FirstY);
  });
}

std::string Play::CellName(int32_t x, int32_t y) const {
  const int32_t code = x >= 0 && x <= 40 && y >= 0 && y <= 30 ? state_.Board[x][y] : 0;
  return texts_.Format(TextId::CellName, {code ? Letter(code) : texts_[TextId::EmptyCell], std::to_string(y), std::to_string(x)});
}

bool Play::CellSelected(int32_t x, int32_t y) const {
  return state_.ClickCount == 1 && state_.FirstX == x && state_.FirstY == y;
}

bool Play::CellHinted(int32_t x, int32_t y) const {
  return x >= 0 && x <= 40 && y >= 0 && y <= 30 && marks_.hint[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// Drawing a mark twice takes it off, on screen and here alike.
void Play::MarkHint(int32_t x, int32_t y) {
  Mark(x, y, 2);
  bool& shown = marks_.hint[static_cast<size_t>(x)][static_cast<size_t>(y)];
  shown = !shown;
}

void Play::MarkSelection(int32_t x, int32_t y) {
  Mark(x, y, 1);
  bool& shown = marks_.selection[static_cast<size_t>(x)][static_cast<size_t>(y)];
  shown = !shown;
}

void Play::AnnounceRemoval(int32_t code) { fe_.Announce(texts_.Format(TextId::Removed, {Letter(code)})); }

}  // namespace tavrel
