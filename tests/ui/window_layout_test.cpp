// What only the window shows: its frame, its components in their places and fonts, the menu
// with its captions, access keys and function keys, and the commands those keys reach.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QFontInfo>
#include <QImage>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"
#include "ui/qt_settings.h"

namespace tavrel {
namespace {

// Holds the window against literal values: widget properties and geometry, menu actions, and
// pixels grabbed from the menu and the gauge. The fixture gives each WindowTest a new window, and
// its key helper returns only when the game has come to rest, so the state can be read straight
// after a key. The settings test stands apart from the fixture because it needs a settings object
// and two windows in succession over the same folder. A fixed size shows here as equal minimum and
// maximum sizes.
TEST_F(WindowTest, TheWindowHasAFixedClientAreaAndNoMaximiseButton) {
  EXPECT_EQ(window.windowTitle(), "Tavrel");
  EXPECT_EQ(window.centralWidget()->size(), QSize(640, 550));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.font().family(), "Arial");
  EXPECT_EQ(window.font().pixelSize(), 11);
}

TEST_F(WindowTest, TheComponentsStandInTheirPlacesWithTheirFonts) {
  Key(Qt::Key_F2);
  struct Place {
    QWidget* widget;
    QRect geometry;
  };
  // The pause cover has the same rectangle as the board picture, so it can hide all of it.
  const Place places[] = {{window.Image(), QRect(0, 0, 640, 550)},
                          {window.Imagepause(), QRect(0, 0, 640, 550)},
                          {window.Gauge1(), QRect(312, 8, 209, 25)},
                          {window.LevelBox(), QRect(8, 8, 300, 33)}};
  for (const Place& place : places) EXPECT_EQ(place.widget->geometry(), place.geometry) << place.widget->objectName().toStdString();
  // Only the position and height are checked; the width is left open.
  EXPECT_EQ(window.Scorebox()->pos(), QPoint(552, 8));
  EXPECT_EQ(window.Scorebox()->height(), 24);

  // From the bottom of the stacking order to the top; the screen reader's announcer, which
  // nobody sees, lies under them all.
  QStringList order;
  // Qt keeps child widgets in stacking order, the last one on top. The gauge and both labels
  // therefore stay above the pause cover.
  for (QObject* child : window.centralWidget()->children())
    if (child->objectName() != "Announcer") order << child->objectName();
  EXPECT_EQ(order, (QStringList{"Image", "Imagepause", "Gauge1", "LevelBox", "scorebox"}));

  const QFont level = window.LevelBox()->font(), score = window.Scorebox()->font();
  EXPECT_EQ(level.family(), "Arial");
  EXPECT_EQ(level.pixelSize(), 20);
  EXPECT_EQ(score.pixelSize(), 21);
  EXPECT_TRUE(score.bold());
  EXPECT_TRUE(score.italic());
  EXPECT_EQ(window.LevelBox()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(window.Scorebox()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
  EXPECT_EQ(window.Scorebox()->palette().color(QPalette::Window), QColor(0, 0, 0));
}

struct Entry {
  QString caption;
  QKeySequence key;
  bool checkable;
};

std::vector<Entry> Entries(const QList<QAction*>& actions) {
  std::vector<Entry> entries;
  for (QAction* action : actions)
    entries.push_back({action->isSeparator() ? "-" : action->text(), action->shortcut(), action->isCheckable()});
  return entries;
}

TEST_F(WindowTest, TheMenuHoldsTheCommandsWithTheirCaptionsAndKeys) {
  QMenuBar* bar = window.menuBar();
  QStringList captions;
  for (QAction* action : bar->actions()) captions << action->text();
  // The captions are Chinese because that is the fixture's default language. The & marks the
  // access key: G in the first caption.
  EXPECT_EQ(captions, (QStringList{"游戏(&G)", "功能(&T)", "帮助(&H)", "关于(&A)", "退出(&X)"}));
  EXPECT_NE(bar->actions()[0]->menu(), nullptr);
  EXPECT_NE(bar->actions()[1]->menu(), nullptr);
  // These three open no drop-down menu; they are commands themselves.
  for (int i = 2; i < 5; ++i) EXPECT_EQ(bar->actions()[i]->menu(), nullptr) << i;

  const std::vector<Entry> game = Entries(bar->actions()[0]->menu()->actions());
  const std::vector<Entry> expectedGame = {{"简单", QKeySequence(Qt::Key_F2), false},
                                           {"普通", QKeySequence(Qt::Key_F3), false},
                                           {"困难", QKeySequence(Qt::Key_F4), false},
                                           {"牌局编号…", QKeySequence(), false},
                                           {"今日牌局", QKeySequence(), false},
                                           {"只发有解的牌局", QKeySequence(), true},
                                           {"-", QKeySequence(), false},
                                           {"排行榜", QKeySequence(), false}};
  const std::vector<Entry> function = Entries(bar->actions()[1]->menu()->actions());
  const std::vector<Entry> expectedFunction = {{"自动消除一对", QKeySequence(Qt::Key_F6), false},
                                               {"提示", QKeySequence(Qt::Key_F7), false},
                                               {"洗牌", QKeySequence(Qt::Key_F8), false},
                                               {"暂停", QKeySequence(Qt::Key_F9), true}};
  // The sizes are compared first, so the loop can't index past the end of the shorter list.
  auto same = [](const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].caption != b[i].caption || a[i].key != b[i].key || a[i].checkable != b[i].checkable) return false;
    return true;
  };
  EXPECT_TRUE(same(game, expectedGame));
  EXPECT_TRUE(same(function, expectedFunction));
}

TEST_F(WindowTest, TheDropDownMenusAreInArialElevenPixelsLikeTheMenuBar) {
  for (QAction* entry : window.menuBar()->actions()) {
    if (!entry->menu()) continue;
    SCOPED_TRACE(entry->text().toStdString());
    const QFont font = entry->menu()->font();
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pixelSize(), 11);
    // family() gives the name that was asked for, QFontInfo the font found for it. Comparing the
    // two resolved fonts also works on a machine without Arial.
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(window.menuBar()->font()).family());
  }
}

// The left end of an entry, where a check mark or a check box would stand, as shown, inside
// the menu's frame.
QImage CheckColumn(QMenu& menu, QAction* entry) {
  const QRect row = menu.actionGeometry(entry);
  return menu.grab().toImage().copy(QRect(row.left() + 2, row.top() + 1, 18, row.height() - 2));
}

TEST_F(WindowTest, TheUncheckedPauseShowsNoEmptyCheckBoxAndTheCheckedOneItsMark) {
  QMenu* function = window.menuBar()->actions()[1]->menu();
  QAction* pause = Command(window, "NPause");
  QAction* shuffle = Command(window, "NShuffle");
  // popup() returns at once, where exec() would block the test until the menu closed.
  function->popup(window.mapToGlobal(QPoint(60, 20)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(function));
  // Images of different sizes are never equal, so with unequal rows the later EXPECT_NE would pass
  // without any mark being drawn.
  ASSERT_EQ(function->actionGeometry(pause).height(), function->actionGeometry(shuffle).height());
  // The shuffle entry is not checkable, so its column serves as the picture of an empty one.
  EXPECT_EQ(CheckColumn(*function, pause), CheckColumn(*function, shuffle)) << "the unchecked pause looks like 洗牌";

  Key(Qt::Key_F2);
  pause->trigger();
  ASSERT_TRUE(pause->isChecked());
  // update() only schedules a repaint; the short wait runs the event loop so that it can happen.
  function->update();
  QTest::qWait(10);
  EXPECT_NE(CheckColumn(*function, pause), CheckColumn(*function, shuffle)) << "the checked pause shows its mark";
  function->close();
}

// A flat bar: a one-pixel black border, inside it the bar in exactly its colour from the left
// for the value's share of the width, white after it, and the percentage in black in the middle.
TEST_F(WindowTest, TheGaugeIsAFlatBarInItsColourOnWhite) {
  Key(Qt::Key_F2);
  Gauge* gauge = window.Gauge1();
  // The colours are set by the test itself, so this covers the painting and not which colour the
  // game picks for a value. 0 and 100 give the empty and the full bar.
  const struct {
    int value;
    QColor colour;
  } cases[] = {{100, QColor(0, 128, 0)}, {50, QColor(0, 128, 0)}, {30, QColor(255, 255, 0)}, {7, QColor(255, 0, 0)}, {0, QColor(255, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    gauge->SetValue(c.value);
    gauge->SetBarColor(c.colour);
    const QImage shown = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(209, 25));
    for (int x = 0; x < 209; ++x) {
      ASSERT_EQ(QColor(shown.pixel(x, 0)), QColor(Qt::black)) << x;
      ASSERT_EQ(QColor(shown.pixel(x, 24)), QColor(Qt::black)) << x;
    }
    for (int y = 0; y < 25; ++y) {
      ASSERT_EQ(QColor(shown.pixel(0, y)), QColor(Qt::black)) << y;
      ASSERT_EQ(QColor(shown.pixel(208, y)), QColor(Qt::black)) << y;
    }
    // The inside is 209 - 2 = 207 pixels wide and the share is rounded down. For 30 that is 6210 /
    // 100 = 62, so columns 1 to 62 are coloured and 63 to 207 white; for 7 it is 14.
    const int bar = 207 * c.value / 100;
    // Rows near the top and bottom edges, clear of the digits in the middle.
    for (int y : {1, 3, 23})
      for (int x = 1; x < 208; ++x)
        ASSERT_EQ(QColor(shown.pixel(x, y)), x - 1 < bar ? c.colour : QColor(Qt::white)) << x << ", " << y;
    // The limit of 64 separates the text from the bar behind it: qGray of the green is 128 * 16 /
    // 32 = 64, just not counted, and red and yellow are lighter still.
    int dark = 0;
    for (int y = 6; y < 19; ++y)
      for (int x = 70; x < 140; ++x) dark += qGray(shown.pixel(x, y)) < 64;
    EXPECT_GE(dark, 5) << "the percentage in black";
    // arg() replaces %1 and leaves the second percent sign, so 50 gives "50%".
    EXPECT_EQ(gauge->text(), QString("%1%").arg(c.value));
  }
}

// F2 to F4 and F9 are seen at work in the window's start and pause tests.
TEST_F(WindowTest, TheFunctionKeysReachTheirCommands) {
  // Four tiles: the a's in column 1 and the b's in column 2, each pair one above the other.
  // Removing one pair leaves the 2 tiles expected below.
  StartWith({"ab.", "ab."});
  const Pixels start = Snapshot(Picture());

  Key(Qt::Key_F7);  // the hint marks the a's
  EXPECT_TRUE(CellHatched(Picture(), start, Cell(1, 1)));
  EXPECT_TRUE(CellHatched(Picture(), start, Cell(1, 2)));

  // Compared as a difference, because starting the game may have drawn seeds already.
  const int seeds = random.Seeds();
  Key(Qt::Key_F8);  // a shuffle draws afresh
  EXPECT_EQ(random.Seeds(), seeds + 1);

  Key(Qt::Key_F6);  // one pair removed for the player, without points
  EXPECT_EQ(S().TilesLeft, 2);
  // The list covers the whole test, so the hint and the shuffle must not have slept either.
  EXPECT_EQ(dialogs.sleeps, std::vector<int>{200});
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, HelpShowsTheHowToPlayMessageAndQuitClosesTheWindow) {
  Command(window, "NHelp")->trigger();
  EXPECT_EQ(dialogs.Texts(), QStringList{"将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。"});
  EXPECT_EQ(dialogs.boxes[0].kind, "message");

  Command(window, "NQuit")->trigger();
  // Closing only hides the window here; the object is a member of the fixture and goes with it.
  EXPECT_FALSE(window.isVisible());
}

// The winnable-deals entry is off at first, checks itself when chosen, and is remembered in
// the settings file (not the record file) by the next window.
TEST(WinnableEntryTest, IsRememberedInTheSettings) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  // Kept apart from score.ini, so that the last check can tell which of the two files was written.
  QtSettings settings(dir.filePath("Tavrel.ini"));
  {
    MainWindow window({dialogs, random, urls, dir.filePath("score.ini"), &settings});
    QAction* entry = Command(window, "NWinnableOnly");
    // Command() reports a missing action but still returns null, so the test has to stop before
    // using it.
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    // The check mark and the game's own flag are separate states, so both are checked, here and in
    // the second window.
    EXPECT_TRUE(window.Game().WinnableOnly());
  }
  QtSettings again(dir.filePath("Tavrel.ini"));
  // Opened after the first window is gone and with a settings object of its own, so the choice
  // can't come from the first window's state.
  MainWindow window({dialogs, random, urls, dir.filePath("score.ini"), &again});
  EXPECT_TRUE(Command(window, "NWinnableOnly")->isChecked());
  EXPECT_TRUE(window.Game().WinnableOnly());
  // Neither opening the windows nor choosing the entry may create a record file.
  EXPECT_FALSE(QFile::exists(dir.filePath("score.ini")));
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
