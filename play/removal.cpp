// The presses on the board and the removals they make: the player's pairs, the pair search's
// automatic removal, hint and dead end.

#include "play/play.h"
#include "game/link.h"
#include "game/pair.h"
#include "game/shift.h"
#include "view/board_view.h"

namespace tavrel {

namespace {

constexpr int32_t kAutomaticDelay = 200;  // the automatic removal's own pause, whatever LinkDelay is

// Marks a removal as under way for its whole extent, so that input arriving meanwhile waits.
class RemovalScope {
 public:
  explicit RemovalScope(int& depth) : depth_(depth) { ++depth_; }
  ~RemovalScope() { --depth_; }
  RemovalScope(const RemovalScope&) = delete;
  RemovalScope& operator=(const RemovalScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

void Play::PressBoard(int32_t X, int32_t Y) {
  RunInput([this, X, Y]() -> Task<> {
    GameEvent e;
    e.kind = GameEvent::Kind::Press, e.x = X, e.y = Y;
    RecordInput(e);
    co_await PressAt(X, Y);
  });
}

Task<> Play::PressAt(int32_t X, int32_t Y) {
  // The cover takes the presses while paused, and the board takes none once the time is up; a
  // press that waited for a removal is judged by the board as it is now.
  if (!status_.boardInput || status_.pauseMark) co_return;
  if (InTileBlock(X, Y)) {
    Cursor moved = cursor_;
    moved.x = X, moved.y = Y;
    PixelToCell(state_, moved.x, moved.y);
    SetCursor(moved);
  }
  co_await PressTile(X, Y);
}

void Play::PressTileNow(int32_t X, int32_t Y) { Begin(PressTile(X, Y)); }

Task<> Play::PressTile(int32_t X, int32_t Y) {
  GameState& s = state_;
  if (!InTileBlock(X, Y)) co_return;
  int32_t x = X, y = Y;
  PixelToCell(s, x, y);
  if (s.Board[x][y] == 0) co_return;

  ++s.ClickCount;
  if (s.ClickCount == 1) {
    MarkSelection(x, y);
    s.FirstX = x;
    s.FirstY = y;
    fe_.PictureChanged(CellBounds(s, x, y));
    co_return;
  }

  // The tile just pressed goes first, the selected one second, for the link and its line.
  if (FindLink(s, x, y, s.FirstX, s.FirstY)) {
    RemovalScope removing(removing_);
    const int32_t code = s.Board[x][y];
    MarkSelection(x, y);
    Link(x, y, s.FirstX, s.FirstY);
    s.Board[x][y] = 0;
    s.Board[s.FirstX][s.FirstY] = 0;
    fe_.PictureChanged(LinkBounds(s, x, y, s.FirstX, s.FirstY));
    co_await EventsRun();
    co_await LinkPause(s.LinkDelay);
    SetGaugeValue(status_.gaugeValue + s.TimeBonus);
    s.Score += s.PairPoints;
    SetScoreText();
    ShiftTiles(s);
    RepaintBoard();
    AnnounceRemoval(code);
    s.TilesLeft -= 2;
    co_await SearchPair(PairSearch::CheckForMove);
    if (!s.HasMove && s.TilesLeft != 0) fe_.Announce(texts_[TextId::DeadEnd]);
    if (!s.HasMove && s.TilesLeft != 0 && (co_await Question(texts_[TextId::ShuffleQuestion])).yes) {
      for (int i = 0; i < 3; ++i) ShuffleBoard();
      co_await ShuffleUntilWinnable();
    }
    if (s.TilesLeft == 0) co_await NextLevel();
  } else {
    MarkSelection(s.FirstX, s.FirstY);
    fe_.PictureChanged(CellBounds(s, s.FirstX, s.FirstY));
  }
  s.ClickCount = 0;
}

Task<> Play::SearchPair(PairSearch mode) {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool found = FindPair(state_, x1, y1, x2, y2);
  switch (mode) {
    case PairSearch::RemovePair:
      if (found) {
        co_await RemoveAutomatically(x1, y1, x2, y2);
      } else {
        co_await Message(texts_[TextId::NoPair]);
        for (int i = 0; i < 3; ++i) ShuffleBoard();
        co_await ShuffleUntilWinnable();
      }
      break;
    case PairSearch::CheckForMove:
      state_.HasMove = found;
      break;
    case PairSearch::ShowHint:
      if (found) {
        MarkHint(x1, y1);
        MarkHint(x2, y2);
        fe_.PictureChanged(CellBounds(state_, x1, y1));
        fe_.PictureChanged(CellBounds(state_, x2, y2));
      } else {
        co_await Message(texts_[TextId::NoPair]);
      }
      break;
  }
}

Task<> Play::RemoveAutomatically(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GameState& s = state_;
  RemovalScope removing(removing_);
  const int32_t code = s.Board[x1][y1];
  MarkHint(x1, y1);
  MarkHint(x2, y2);
  s.Board[x1][y1] = 0;
  s.Board[x2][y2] = 0;
  Link(x1, y1, x2, y2);
  fe_.PictureChanged(LinkBounds(s, x1, y1, x2, y2));
  co_await EventsRun();
  co_await LinkPause(kAutomaticDelay);
  s.TilesLeft -= 2;
  SetGaugeValue(status_.gaugeValue + 1);
  ShiftTiles(s);
  RepaintBoard();
  AnnounceRemoval(code);
  if (s.TilesLeft == 0) co_await NextLevel();
}

}  // namespace tavrel
