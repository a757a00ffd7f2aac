// Input reaching the game through the window's event path: a double click on a tile, and
// presses, keys and ticks that are waiting when a removal lets events run.
#include <QLabel>
#include <QMouseEvent>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"

namespace tavrel {
namespace {

// Counts the double clicks that reach a widget.
class DoubleClickCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::MouseButtonDblClick;
    return false;
  }
  int count = 0;
};

TEST_F(WindowTest, ADoubleClickSelectsAndDeselects) {
  StartWith({"ab"});
  const Pixels start = Snapshot(Picture());
  DoubleClickCounter counter;
  window.Image()->installEventFilter(&counter);

  // Press, release, press, release at one place and time, as the window system sends it.
  const QPoint p = window.Image()->mapTo(&window, CellCentre(S(), 1, 1));
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, p);

  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), start));
}

class WaitingInputTest : public WindowTest {
 protected:
  // A press queued behind whatever is already waiting, as the window system queues them.
  void QueuePress(int32_t x, int32_t y) {
    const QPointF p = CellCentre(S(), x, y);
    QCoreApplication::postEvent(window.Image(), new QMouseEvent(QEvent::MouseButtonPress, p, window.Image()->mapToGlobal(p),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  }
  // A function key queued behind whatever is already waiting, delivered through the shortcuts.
  void QueueKey(Qt::Key key) {
    QMetaObject::invokeMethod(&window, [this, key] { QTest::keyClick(&window, key); }, Qt::QueuedConnection);
  }
};

// The second press of a pair starts a removal; the press and the key queued behind it arrive
// while the removal lets events run, and wait until it has finished.
TEST_F(WaitingInputTest, InputWaitingBehindARemovalRunsAfterIt) {
  StartWith({"aa.b.b", "cc...."});
  Press(1, 1);
  bool paused = false;
  dialogs.onSleep = [&] {
    paused = true;
    EXPECT_TRUE(window.Game().Removing());
    EXPECT_EQ(S().ClickCount, 2);
    EXPECT_EQ(S().FirstX, 1);
    EXPECT_EQ(S().TilesLeft, 6);
    EXPECT_EQ(S().Difficulty, 1);
  };

  QueuePress(2, 1);  // completes the pair of a's
  QueuePress(4, 1);  // selects a b, once the removal is over
  QCoreApplication::processEvents();
  UntilAtRest(window);

  ASSERT_TRUE(paused);
  EXPECT_EQ(S().TilesLeft, 4);
  EXPECT_EQ(S().Score, 50);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 4);
  EXPECT_EQ(S().FirstY, 1);

  // A new game asked for during a removal starts only once it is over, so the removal's
  // reward and count do not land on the new game.
  dialogs.onSleep = [&] { EXPECT_EQ(S().Difficulty, 1); };
  QueuePress(6, 1);
  QueueKey(Qt::Key_F3);
  QCoreApplication::processEvents();
  UntilAtRest(window);
  EXPECT_EQ(S().Difficulty, 2);
  EXPECT_EQ(S().Score, 0);
  EXPECT_EQ(window.Scorebox()->text(), "0");
  EXPECT_EQ(S().TilesLeft, 104);
  EXPECT_EQ(TilesOnBoard(S()), 104);
  EXPECT_TRUE(SamePixels(Picture(), Painted()));
}

// A tick that is due when the removal lets events run ends the game there; the removal then
// finishes, and a press that waited behind it finds a board that takes no more presses.
TEST_F(WaitingInputTest, TheTimeCanRunOutInsideARemoval) {
  StartWith({"aab.b."});
  window.Game().SetGaugeValue(1);
  window.Timer1().setInterval(0);  // due at once
  Press(1, 1);

  QueuePress(2, 1);
  QueuePress(3, 1);
  QCoreApplication::processEvents();
  UntilAtRest(window);

  EXPECT_EQ(dialogs.Texts(), QStringList{"时间到了！"});
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_FALSE(window.Image()->isEnabled());
  EXPECT_EQ(S().Score, 50);
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(window.Gauge1()->Value(), 1);
  EXPECT_EQ(window.Gauge1()->BarColor(), QColor(255, 0, 0));
  EXPECT_EQ(S().ClickCount, 0);
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
