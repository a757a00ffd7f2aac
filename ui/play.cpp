// Playing: starting a game, pausing, the player's presses, removals, hints and shuffles.
#include <QCoreApplication>
#include <QLabel>

#include "game/board.h"
#include "game/link.h"
#include "game/pair.h"
#include "game/shift.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/main_window.h"
#include "ui/tile_faces.h"

namespace tavrel {

namespace {

// Runs the moves of a game on the shared state_ and shows them through canvas_ and the board
// widget. A first press selects a tile; a second one that links removes the pair, shifts the tiles
// and either looks for a further move or completes the level. Automatic removals take a shorter
// path to the same shift and level end. removalDepth_ stays above zero during both kinds of
// removal, and RunWhenIdle queues commands until it is back at zero.
QRect ToRect(const PixelRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

const QString kNoPair = "没有可提示的方块";
constexpr int32_t kAutomaticDelay = 200;  // the automatic removal's own pause, whatever LinkDelay is

// Marks a removal as under way for its whole extent, so that input arriving meanwhile waits.
class RemovalScope {
 public:
  // A count, unlike a flag, stays right when scopes nest: an inner one ending takes 2 back to 1,
  // still under way.
  explicit RemovalScope(int& depth) : depth_(depth) { ++depth_; }
  ~RemovalScope() { --depth_; }
  RemovalScope(const RemovalScope&) = delete;
  RemovalScope& operator=(const RemovalScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

void MainWindow::RunWhenIdle(std::function<void()> command) {
  if (removalDepth_ > 0) {
    waiting_.push_back(std::move(command));
    return;
  }
  command();
  while (removalDepth_ == 0 && !waiting_.empty()) {
    // Taken off the queue before it runs, since the command may come back into RunWhenIdle and
    // would otherwise be found there again.
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    next();
  }
}

const TileFaces& MainWindow::Faces() {
  if (!faces_) faces_ = LoadTileFaces();
  return *faces_;
}

void MainWindow::RepaintBoard() {
  DrawBoard(canvas_, state_, Faces());
  image_->update();
}

void MainWindow::ProcessMessagesOnce() {
  // Repaints and timer ticks run now; user input waits until the removal has finished.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::StartGame(int32_t difficulty) {
  ApplyPreset(state_, difficulty);
  levelBox_->setText(QString::fromStdString(LevelCaption(state_)));
  // Drops a half-made selection, whose FirstX and FirstY belong to the previous deal.
  state_.ClickCount = 0;
  image_->setEnabled(true);
  // A running timer is not restarted: its ticks go on at their old pace.
  if (!timer1_.isActive()) timer1_.start();
  gauge1_->show();
  scorebox_->show();
  SetScoreText();
  gauge1_->SetValue(100);
  DealBoard(state_, random_);
  RepaintBoard();
}

void MainWindow::NPauseClick() {
  if (nPause_->isChecked()) {
    timer1_.stop();
    if (imagepause_->pixmap().isNull()) imagepause_->setPixmap(QPixmap::fromImage(PauseCoverImage()));
    imagepause_->show();
  } else {
    if (!timer1_.isActive()) timer1_.start();
    imagepause_->hide();
  }
}

void MainWindow::NQuitClick() { close(); }

void MainWindow::ShuffleBoard() {
  ShuffleTiles(state_, random_);
  RepaintBoard();
}

void MainWindow::ImageMouseDown(int32_t X, int32_t Y) {
  GameState& s = state_;
  // Strict on all four sides: the first pixel column and row of the block are outside.
  if (!(s.OriginX < X && X < s.OriginX + s.Cols * s.CellWidth && s.OriginY < Y &&
        Y < s.OriginY + s.Rows * s.CellHeight))
    return;
  int32_t x = X, y = Y;
  PixelToCell(s, x, y);
  // An empty cell returns before the count goes up, so a tile already selected stays selected.
  if (s.Board[x][y] == 0) return;

  ++s.ClickCount;
  if (s.ClickCount == 1) {
    MarkCell(canvas_, s, x, y, 1);
    s.FirstX = x;
    s.FirstY = y;
    image_->update(ToRect(CellBounds(s, x, y)));
    return;
  }

  // The tile just pressed goes first, the selected one second, for the link and its line.
  if (FindLink(s, x, y, s.FirstX, s.FirstY)) {
    // Lasts to the end of this block, so the shuffle question and the next level's deal are also
    // over before a waiting command runs.
    RemovalScope removing(removalDepth_);
    MarkCell(canvas_, s, x, y, 1);
    DrawLink(canvas_, s, x, y, s.FirstX, s.FirstY);
    s.Board[x][y] = 0;
    s.Board[s.FirstX][s.FirstY] = 0;
    image_->update(ToRect(LinkBounds(s, x, y, s.FirstX, s.FirstY)));
    // update() only requests a repaint; this lets it happen, so that the line is on screen before
    // the wait.
    ProcessMessagesOnce();
    dialogs_.Sleep(s.LinkDelay);
    // SetValue clamps, so time above 100 is lost: 98 with a bonus of 5 gives 100.
    gauge1_->SetValue(gauge1_->Value() + s.TimeBonus);
    s.Score += s.PairPoints;
    SetScoreText();
    ShiftTiles(s);
    RepaintBoard();
    s.TilesLeft -= 2;
    // Searched after the shift, because moved tiles change which pairs can link.
    SearchPair(2);
    // A cleared board has no pair either; the TilesLeft test keeps the question from appearing
    // there.
    if (!s.HasMove && s.TilesLeft != 0 && dialogs_.AskYesNo("没有可提示的方块，是否洗牌？")) {
      for (int i = 0; i < 3; ++i) ShuffleBoard();
    }
    if (s.TilesLeft == 0) CompleteLevel();
  } else {
    MarkCell(canvas_, s, s.FirstX, s.FirstY, 1);
    image_->update(ToRect(CellBounds(s, s.FirstX, s.FirstY)));
  }
  s.ClickCount = 0;
}

void MainWindow::CompleteLevel() {
  GameState& s = state_;
  gauge1_->SetValue(100);
  if (s.Level == 9) {
    s.Level = 1;
    dialogs_.ShowMessage("你太厉害了！");
  } else {
    ++s.Level;
    dialogs_.ShowMessage("恭喜你，过关了！");
  }
  // Counts down by 2 for each pair and must reach exactly 0, so the product has to be even: 10 by
  // 7 gives 70, or 35 pairs.
  s.TilesLeft = s.Cols * s.Rows;
  levelBox_->setText(QString::fromStdString(LevelCaption(s)));
  DealBoard(s, random_);
  RepaintBoard();
}

// Mode 1 removes the pair found, or shuffles three times when there is none; mode 2 only records
// in HasMove whether one exists; mode 3 marks it as a hint and leaves the board's tiles alone.
void MainWindow::SearchPair(int32_t mode) {
  if (mode < 1 || mode > 3) return;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool found = FindPair(state_, x1, y1, x2, y2);
  switch (mode) {
    case 1:
      if (found) {
        RemoveAutomatically(x1, y1, x2, y2);
      } else {
        dialogs_.ShowMessage(kNoPair);
        for (int i = 0; i < 3; ++i) ShuffleBoard();
      }
      break;
    case 2:
      state_.HasMove = found;
      break;
    case 3:
      if (found) {
        MarkCell(canvas_, state_, x1, y1, 2);
        MarkCell(canvas_, state_, x2, y2, 2);
        image_->update(ToRect(CellBounds(state_, x1, y1)));
        image_->update(ToRect(CellBounds(state_, x2, y2)));
      } else {
        dialogs_.ShowMessage(kNoPair);
      }
      break;
  }
}

// Unlike a pressed pair, this one leaves Score as it is and adds a fixed 1 to the gauge instead of
// TimeBonus.
void MainWindow::RemoveAutomatically(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GameState& s = state_;
  RemovalScope removing(removalDepth_);
  MarkCell(canvas_, s, x1, y1, 2);
  MarkCell(canvas_, s, x2, y2, 2);
  s.Board[x1][y1] = 0;
  s.Board[x2][y2] = 0;
  DrawLink(canvas_, s, x1, y1, x2, y2);
  image_->update(ToRect(LinkBounds(s, x1, y1, x2, y2)));
  ProcessMessagesOnce();
  dialogs_.Sleep(kAutomaticDelay);
  s.TilesLeft -= 2;
  gauge1_->SetValue(gauge1_->Value() + 1);
  ShiftTiles(s);
  RepaintBoard();
  if (s.TilesLeft == 0) CompleteLevel();
}

}  // namespace tavrel
