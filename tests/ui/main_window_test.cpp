// The main window before the first game, the start of a game by F2, F3 and F4, the countdown
// timer it starts, and the pause that covers the board.
#include <QLabel>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"
#include "ui/score_form.h"

namespace tavrel {
namespace {

// The widget a real click at this point of the board area reaches: the topmost one there.
QWidget* TopmostAt(MainWindow& window, QPoint p) { return window.centralWidget()->childAt(p); }

// A click delivered as the window system delivers it, to whatever widget lies on top there.
void ClickThroughWindow(MainWindow& window, QPoint p) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.centralWidget()->mapTo(&window, p));
}

TEST_F(WindowTest, BeforeTheFirstGameNothingRunsAndPressesChangeNothing) {
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_EQ(window.Timer1().interval(), 3000);
  EXPECT_FALSE(window.Gauge1()->isVisible());
  EXPECT_FALSE(window.Scorebox()->isVisible());
  EXPECT_EQ(window.LevelBox()->text(), "");
  EXPECT_TRUE(window.Image()->isEnabled());

  const Pixels black(640 * 550, kBlack);
  for (QPoint p : {QPoint(0, 0), QPoint(81, 101), QPoint(320, 275), QPoint(639, 549)}) {
    SCOPED_TRACE(testing::Message() << "press at " << p.x() << ", " << p.y());
    PressAt(p);
    EXPECT_EQ(StateFields(S()), StateFields(GameState{}));
    EXPECT_EQ(S().Board, Grid{});
    EXPECT_TRUE(SamePixels(Picture(), black));
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

struct Start {
  Qt::Key key;
  int32_t difficulty, cols, rows, originX, originY, kinds;
};

// Each start follows a game left in the middle of level 5 with a score, a selection and a low
// gauge, so that every value shown comes from the new game.
TEST_F(WindowTest, EachDifficultyStartsAFreshGame) {
  const Start starts[] = {{Qt::Key_F2, 1, 12, 7, 80, 100, 21},
                          {Qt::Key_F3, 2, 13, 8, 60, 80, 26},
                          {Qt::Key_F4, 3, 14, 9, 40, 60, 21},
                          {Qt::Key_F2, 1, 12, 7, 80, 100, 21}};
  for (const Start& start : starts) {
    SCOPED_TRACE(testing::Message() << "difficulty " << start.difficulty);
    S().Level = 5;
    S().Score = 1200;
    S().ClickCount = 1;
    window.Game().SetGaugeValue(30);

    Key(start.key);

    const GameState& s = S();
    EXPECT_EQ(s.Difficulty, start.difficulty);
    EXPECT_EQ(s.Level, 1);
    EXPECT_EQ(s.Cols, start.cols);
    EXPECT_EQ(s.Rows, start.rows);
    EXPECT_EQ(s.OriginX, start.originX);
    EXPECT_EQ(s.OriginY, start.originY);
    EXPECT_EQ(s.CellWidth, 40);
    EXPECT_EQ(s.CellHeight, 50);
    EXPECT_EQ(s.KindCount, start.kinds);
    EXPECT_EQ(s.TilesLeft, start.cols * start.rows);
    EXPECT_EQ(s.TimeBonus, 1);
    EXPECT_EQ(s.LinkDelay, 500);
    EXPECT_EQ(s.Score, 0);
    EXPECT_EQ(s.PairPoints, 50);
    EXPECT_EQ(s.ClickCount, 0);
    EXPECT_EQ(TilesOnBoard(s), s.TilesLeft);

    EXPECT_EQ(window.LevelBox()->text(), "第1关：不变化");
    EXPECT_EQ(window.Scorebox()->text(), "0");
    EXPECT_TRUE(window.Scorebox()->isVisible());
    EXPECT_TRUE(window.Gauge1()->isVisible());
    EXPECT_EQ(window.Gauge1()->Value(), 100);
    EXPECT_TRUE(window.Timer1().isActive());
    EXPECT_TRUE(window.Image()->isEnabled());

    // The picture is the dealt board, and the widget shows it: every tile with its black
    // border and white ground, the margin black.
    EXPECT_TRUE(SamePixels(Picture(), Painted()));
    const QImage shown = window.Image()->grab().toImage();
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y) {
        const QRect cell = Cell(x, y);
        EXPECT_EQ(Picture().Pixel(cell.left(), cell.top()), kBlack) << x << "," << y;
        EXPECT_EQ(Picture().Pixel(cell.left() + 2, cell.top() + 2), kWhite) << x << "," << y;
        EXPECT_EQ(shown.pixel(cell.topLeft()), qRgb(0, 0, 0)) << x << "," << y;
        EXPECT_EQ(shown.pixel(cell.topLeft() + QPoint(2, 2)), qRgb(255, 255, 255)) << x << "," << y;
      }
    EXPECT_EQ(shown.pixel(s.OriginX - 1, s.OriginY - 1), qRgb(0, 0, 0));
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, ANewGameDuringAGameDoesNotRestartTheRunningTimer) {
  Key(Qt::Key_F2);
  ASSERT_TRUE(window.Timer1().isActive());
  QTest::qWait(400);
  const int left = window.Timer1().remainingTime();
  ASSERT_LT(left, 2900);

  Key(Qt::Key_F3);
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_LE(window.Timer1().remainingTime(), left);
}

TEST_F(WindowTest, PauseStopsTheTimerAndTheCoverTakesThePresses) {
  Key(Qt::Key_F2);
  QAction* pause = Command(window, "NPause");
  const QPoint tile = CellCentre(S(), 1, 1);
  ASSERT_EQ(TopmostAt(window, tile), window.Image());

  Key(Qt::Key_F9);
  EXPECT_TRUE(pause->isChecked());
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_TRUE(window.Imagepause()->isVisible());
  EXPECT_TRUE(window.Image()->isEnabled());
  EXPECT_EQ(TopmostAt(window, tile), window.Imagepause());
  // The caption, the gauge and the score lie above the cover.
  EXPECT_EQ(TopmostAt(window, QPoint(20, 20)), window.LevelBox());
  EXPECT_EQ(TopmostAt(window, QPoint(400, 20)), window.Gauge1());
  EXPECT_EQ(TopmostAt(window, QPoint(555, 20)), window.Scorebox());

  const Pixels before = Snapshot(Picture());
  ClickThroughWindow(window, tile);
  QTest::mouseClick(window.Imagepause(), Qt::LeftButton, {}, tile);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), before));

  Key(Qt::Key_F9);
  EXPECT_FALSE(pause->isChecked());
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_FALSE(window.Imagepause()->isVisible());
  EXPECT_EQ(TopmostAt(window, tile), window.Image());
  ClickThroughWindow(window, tile);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_TRUE(CellInverted(Picture(), before, Cell(1, 1)));
}

TEST_F(WindowTest, ANewGameWhilePausedRunsUnderTheCover) {
  Key(Qt::Key_F2);
  Key(Qt::Key_F9);
  S().Score = 300;

  Key(Qt::Key_F4);
  EXPECT_EQ(S().Difficulty, 3);
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(Command(window, "NPause")->isChecked());
  EXPECT_TRUE(window.Imagepause()->isVisible());
  EXPECT_TRUE(window.Timer1().isActive());

  // One F9 clears the mark and uncovers the board, and the countdown goes on.
  Key(Qt::Key_F9);
  EXPECT_FALSE(Command(window, "NPause")->isChecked());
  EXPECT_FALSE(window.Imagepause()->isVisible());
  EXPECT_TRUE(window.Timer1().isActive());
}

// The window system's minimise, as the window hears of it, pauses as F9 does; restoring leaves
// the pause on until the player resumes.
TEST_F(WindowTest, MinimisingPausesTheRunningGameUntilThePlayerResumes) {
  Key(Qt::Key_F2);
  window.Game().SetGaugeValue(70);
  QAction* pause = Command(window, "NPause");

  window.setWindowState(window.windowState() | Qt::WindowMinimized);
  EXPECT_TRUE(pause->isChecked());
  EXPECT_TRUE(window.Imagepause()->isVisibleTo(&window));
  EXPECT_FALSE(window.Timer1().isActive());

  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.showNormal();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(pause->isChecked());
  EXPECT_TRUE(window.Imagepause()->isVisible());
  EXPECT_FALSE(window.Timer1().isActive());

  Key(Qt::Key_F9);
  EXPECT_FALSE(pause->isChecked());
  EXPECT_FALSE(window.Imagepause()->isVisible());
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_EQ(window.Gauge1()->Value(), 70);
}

// The board widget wraps the game's canvas and the ranking window reaches the game: both are
// gone before the first member of the window (its timer, declared after the game) is destroyed.
TEST(MainWindowLifetime, TheRankingWindowAndTheBoardGoBeforeTheMembersTheyReach) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  auto* window = new MainWindow({dialogs, random, urls, dir.filePath("score.ini")});
  window->show();
  QStringList destroyed;
  const std::vector<QObject*> watched = {window->ScoreWindow(), window->Image(), &window->Timer1()};
  for (QObject* object : watched)
    QObject::connect(object, &QObject::destroyed, [&destroyed, name = object->objectName()] { destroyed << name; });
  delete window;
  EXPECT_EQ(destroyed.join(' ').toStdString(), "ScoreForm Image Timer1");
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
