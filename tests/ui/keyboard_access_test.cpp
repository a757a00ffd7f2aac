// The keyboard and a screen reader in the window: a level played with keys alone, the cursor
// drawn over the picture and never into it, and the board read as an accessible table.
#include <QAccessible>
#include <QLabel>

#include "game/pair.h"
#include "tests/ui/window_fixture.h"
#include "ui/announcer.h"
#include "ui/board_accessible.h"
#include "ui/dialog_accessible.h"
#include "ui/score_form.h"
#include "ui/gauge.h"

namespace tavrel {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  void BoardKey(Qt::Key key) {
    QTest::keyClick(window.Image(), key);
    UntilAtRest(window);
  }
  // Moves the cursor to the cell with the arrow keys.
  void GoTo(int32_t x, int32_t y) {
    const Cursor& c = window.Game().KeyboardCursor();
    for (int guard = 0; guard < 60 && (c.x != x || c.y != y); ++guard)
      BoardKey(c.x < x ? Qt::Key_Right : c.x > x ? Qt::Key_Left : c.y < y ? Qt::Key_Down : Qt::Key_Up);
  }
};

TEST_F(KeyboardTest, ALevelIsPlayedWithTheKeysAlone) {
  Key(Qt::Key_F2);
  ASSERT_TRUE(window.Image()->hasFocus()) << "the board has the keyboard";
  BoardKey(Qt::Key_Down);
  int removals = 0;
  while (S().Level == 1 && removals < 60) {
    GameState probe = S();
    int32_t x1, y1, x2, y2;
    if (!FindPair(probe, x1, y1, x2, y2)) {
      Key(Qt::Key_F8);
      continue;
    }
    const int32_t score = S().Score;
    GoTo(x1, y1);
    BoardKey(Qt::Key_Space);
    ASSERT_EQ(S().ClickCount, 1);
    GoTo(x2, y2);
    BoardKey(Qt::Key_Return);
    ASSERT_EQ(S().Score, score + 50) << "removal " << removals;
    ++removals;
  }
  EXPECT_EQ(S().Level, 2);
  EXPECT_EQ(removals, 42);
  EXPECT_EQ(dialogs.Texts().count("恭喜你，过关了！"), 1);
}

TEST_F(KeyboardTest, EscapeTakesTheSelectionOffAndTheCursorIsNeverDrawnIntoThePicture) {
  StartWith({"ab", "ba"});
  const Pixels start = Snapshot(Picture());
  BoardKey(Qt::Key_Right);
  BoardKey(Qt::Key_Right);
  EXPECT_EQ(window.Game().KeyboardCursor(), (Cursor{true, 2, 1}));
  BoardKey(Qt::Key_Enter);
  EXPECT_EQ(S().ClickCount, 1);
  BoardKey(Qt::Key_Escape);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), start));
  EXPECT_EQ(window.Image()->CursorCell(), Cell(2, 1));
}

// The ring shows on every kind of cell: black lines at its edge and inside, a white band
// between; the picture under it stays as the board view drew it.
TEST_F(KeyboardTest, TheCursorShowsOverEveryKindOfCell) {
  StartWith({"ab.", "cd."});
  Press(2, 1);               // (2, 1) selected: inverted
  Key(Qt::Key_F7);           // no pair on this board: a message, no marks
  LayBoard(S(), {"ab.", "cda", "..."});
  Key(Qt::Key_F7);           // the a's of (1, 1) and (3, 2) hatched
  BoardKey(Qt::Key_Up);
  const Pixels picture = Snapshot(Picture());
  struct Kind {
    const char* name;
    int32_t x, y;
  };
  const Kind kinds[] = {{"hatched tile", 1, 1}, {"selected tile", 2, 1}, {"empty cell", 3, 1}, {"white tile", 1, 2}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    GoTo(kind.x, kind.y);
    const QImage shown = window.Image()->grab().toImage();
    const QRect cell = Cell(kind.x, kind.y);
    for (int inset : {1, 4}) EXPECT_EQ(shown.pixel(cell.left() + 10, cell.top() + inset), qRgb(0, 0, 0)) << inset;
    for (int inset : {2, 3}) EXPECT_EQ(shown.pixel(cell.left() + 10, cell.top() + inset), qRgb(255, 255, 255)) << inset;
    EXPECT_TRUE(SamePixels(Picture(), picture));
  }
}

TEST_F(KeyboardTest, AScreenReaderReadsTheBoardAsATable) {
  StartWith({"ab.", "ba."});
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window.Image());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->role(), QAccessible::Table);
  EXPECT_EQ(board->text(QAccessible::Name), "棋盘");
  QAccessibleTableInterface* table = board->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 7);
  EXPECT_EQ(table->columnCount(), 12);
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "a，第1行第1列");
  EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "b，第2行第1列");
  EXPECT_EQ(table->cellAt(0, 2)->text(QAccessible::Name), "空，第1行第3列");

  Press(1, 1);
  EXPECT_TRUE(table->cellAt(0, 0)->state().selected);
  EXPECT_EQ(table->selectedCellCount(), 1);
  Press(1, 1);
  EXPECT_FALSE(table->cellAt(0, 0)->state().selected);

  LayBoard(S(), {"ab.", "ba.", "..a"});
  Key(Qt::Key_F7);  // the a's of (1, 1) and (3, 3) are marked
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Description), "提示");
  EXPECT_EQ(table->cellAt(2, 2)->text(QAccessible::Description), "提示");
  EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Description), "");

  // Focus follows the cursor.
  QTest::keyClick(window.Image(), Qt::Key_Down);
  QTest::keyClick(window.Image(), Qt::Key_Down);
  ASSERT_NE(board->focusChild(), nullptr);
  EXPECT_EQ(board->focusChild()->text(QAccessible::Name), "b，第2行第1列");
  EXPECT_TRUE(board->focusChild()->state().focused);

  // A removal is read out, and the cell is empty afterwards. (Without a screen reader on the
  // line the events themselves are not sent; the announcer carries the text either way.)
  Press(1, 1);
  Press(3, 3);
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "空，第1行第1列");
  auto* announcer = window.findChild<Announcer*>("Announcer");
  ASSERT_NE(announcer, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), "消除了一对 a");

  // The caption, the gauge and the score are named, with their values.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.LevelBox())->text(QAccessible::Name), "关卡");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.LevelBox())->text(QAccessible::Description), "第1关：不变化");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.Scorebox())->text(QAccessible::Description), "50");
  QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(window.Gauge1());
  EXPECT_EQ(gauge->text(QAccessible::Name), "剩余时间");
  ASSERT_NE(gauge->valueInterface(), nullptr);
  EXPECT_EQ(gauge->valueInterface()->currentValue().toInt(), window.Game().GaugeValue());

}

// Each text said is a notification of its own that a reader speaks when it appears: a second
// text said at once neither replaces the first nor joins the tree a player walks.
TEST_F(KeyboardTest, EachAnnouncementIsANotificationOfItsOwn) {
  auto* announcer = window.findChild<Announcer*>("Announcer");
  ASSERT_NE(announcer, nullptr);
  StartWith({"ab", "ab"});
  QAccessibleInterface* caption = announcer->LastNotice();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->role(), QAccessible::Notification);
  EXPECT_EQ(caption->text(QAccessible::Name), "第1关：不变化");
  EXPECT_FALSE(caption->state().invisible);

  Press(1, 1);
  Press(1, 2);  // the a's go, and the b's stay joinable: no dead end yet
  Press(2, 1);
  Press(2, 2);  // the last pair: the level's box, then the next level's caption
  QAccessibleInterface* next = announcer->LastNotice();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->text(QAccessible::Name), "第2关：从上到下");
  EXPECT_EQ(caption->text(QAccessible::Name), "第1关：不变化") << "an earlier notice keeps its text";
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(announcer);
  EXPECT_EQ(next->parent(), label);
  EXPECT_EQ(label->childCount(), 0);
  EXPECT_EQ(label->indexOfChild(next), -1);
}

// The ranking window reads as a dialog named by its title, its labels row by row, then its buttons.
TEST_F(KeyboardTest, TheRankingWindowIsADialogReadRowByRow) {
  RankingTexts texts;
  texts.Score = {{"100", "200", "300"}};
  texts.Name = {{"甲", "乙", "丙"}};
  window.ScoreWindow()->SetTexts(texts);
  QAccessibleInterface* ranking = QAccessible::queryAccessibleInterface(window.ScoreWindow());
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->role(), QAccessible::Dialog);
  EXPECT_EQ(ranking->text(QAccessible::Name), "排行榜");
  // What a reader finds in it: the shown children, hidden ones (a mark or a Watch button that a
  // record does not have) left out.
  const auto read = [&] {
    QStringList names;
    for (int i = 0; i < ranking->childCount(); ++i) {
      const auto* widget = qobject_cast<const QWidget*>(ranking->child(i)->object());
      if (widget && widget->isVisibleTo(window.ScoreWindow())) names << ranking->child(i)->text(QAccessible::Name);
    }
    return names;
  };
  EXPECT_EQ(read(), (QStringList{"简单级：", "100", "甲", "普通级：", "200", "乙", "困难级：", "300", "丙", "重新计分", "确定"}));
  // What readers say as the window opens: its labels, a line per difficulty; an empty record
  // leaves no gap.
  EXPECT_EQ(ranking->text(QAccessible::Description), "简单级： 100 甲\n普通级： 200 乙\n困难级： 300 丙");
  // A verified record reads its mark as the word; a record with a game to watch, its button.
  texts.Verified[Difficulty::Easy] = texts.Watchable[Difficulty::Easy] = texts.Watchable[Difficulty::Hard] = true;
  window.ScoreWindow()->SetTexts(texts);
  EXPECT_EQ(read(), (QStringList{"简单级：", "100", "已验证", "甲", "回放简单级纪录", "普通级：", "200", "乙", "困难级：",
                                 "300", "丙", "回放困难级纪录", "重新计分", "确定"}));
  EXPECT_EQ(ranking->text(QAccessible::Description), "简单级： 100 已验证 甲\n普通级： 200 乙\n困难级： 300 丙");
  texts.Verified[Difficulty::Easy] = texts.Watchable[Difficulty::Easy] = texts.Watchable[Difficulty::Hard] = false;
  texts.Score[Difficulty::Normal] = texts.Name[Difficulty::Normal] = "";
  window.ScoreWindow()->SetTexts(texts);
  EXPECT_EQ(ranking->text(QAccessible::Description), "简单级： 100 甲\n普通级：\n困难级： 300 丙");
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  // As the program does, before any window is made.
  tavrel::InstallBoardAccessibility();
  tavrel::InstallDialogAccessibility();
  return tavrel::RunWindowTests(argc, argv);
}
