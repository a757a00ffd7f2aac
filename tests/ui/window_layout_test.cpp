// What only the window shows: its frame, its components in their places and fonts, the menu
// with its captions, access keys and function keys, and the commands those keys reach.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"

namespace tavrel {
namespace {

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
  const Place places[] = {{window.Image(), QRect(0, 0, 640, 550)},
                          {window.Imagepause(), QRect(0, 0, 640, 550)},
                          {window.Gauge1(), QRect(312, 8, 209, 25)},
                          {window.LevelBox(), QRect(8, 8, 300, 33)}};
  for (const Place& place : places) EXPECT_EQ(place.widget->geometry(), place.geometry) << place.widget->objectName().toStdString();
  EXPECT_EQ(window.Scorebox()->pos(), QPoint(552, 8));
  EXPECT_EQ(window.Scorebox()->height(), 24);

  // From the bottom of the stacking order to the top.
  QStringList order;
  for (QObject* child : window.centralWidget()->children()) order << child->objectName();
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
  EXPECT_EQ(captions, (QStringList{"游戏(&G)", "功能(&T)", "帮助(&H)", "关于(&A)", "退出(&X)"}));
  EXPECT_NE(bar->actions()[0]->menu(), nullptr);
  EXPECT_NE(bar->actions()[1]->menu(), nullptr);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(bar->actions()[i]->menu(), nullptr) << i;

  const std::vector<Entry> game = Entries(bar->actions()[0]->menu()->actions());
  const std::vector<Entry> expectedGame = {{"简单", QKeySequence(Qt::Key_F2), false},
                                           {"普通", QKeySequence(Qt::Key_F3), false},
                                           {"困难", QKeySequence(Qt::Key_F4), false},
                                           {"-", QKeySequence(), false},
                                           {"排行榜", QKeySequence(), false}};
  const std::vector<Entry> function = Entries(bar->actions()[1]->menu()->actions());
  const std::vector<Entry> expectedFunction = {{"自动消除一对", QKeySequence(Qt::Key_F6), false},
                                               {"提示", QKeySequence(Qt::Key_F7), false},
                                               {"洗牌", QKeySequence(Qt::Key_F8), false},
                                               {"暂停", QKeySequence(Qt::Key_F9), true}};
  auto same = [](const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].caption != b[i].caption || a[i].key != b[i].key || a[i].checkable != b[i].checkable) return false;
    return true;
  };
  EXPECT_TRUE(same(game, expectedGame));
  EXPECT_TRUE(same(function, expectedFunction));
}

// F2 to F4 and F9 are seen at work in the window's start and pause tests.
TEST_F(WindowTest, TheFunctionKeysReachTheirCommands) {
  StartWith({"ab.", "ab."});
  const Pixels start = Snapshot(Picture());

  Key(Qt::Key_F7);  // the hint marks the a's
  EXPECT_TRUE(CellHatched(Picture(), start, Cell(1, 1)));
  EXPECT_TRUE(CellHatched(Picture(), start, Cell(1, 2)));

  const int seeds = random.Seeds();
  Key(Qt::Key_F8);  // a shuffle draws afresh
  EXPECT_EQ(random.Seeds(), seeds + 1);

  Key(Qt::Key_F6);  // one pair removed for the player, without points
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(dialogs.sleeps, std::vector<int>{200});
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(WindowTest, HelpShowsTheHowToPlayMessageAndQuitClosesTheWindow) {
  Command(window, "NHelp")->trigger();
  EXPECT_EQ(dialogs.Texts(), QStringList{"将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。"});
  EXPECT_EQ(dialogs.boxes[0].kind, "message");

  Command(window, "NQuit")->trigger();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
