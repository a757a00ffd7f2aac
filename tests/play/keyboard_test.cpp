// The keyboard's cursor and what a screen reader reads: the cursor's moves and bounds, its press
// that is a mouse press, Escape, and the cells' names, states and the announcements.
#include "game/pair.h"
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

TEST_F(PlayTest, TheCursorAppearsAtTheFirstKeyOfAGameAndStopsAtTheBlocksEdges) {
  play.MoveCursor(CursorMove::Right);
  EXPECT_FALSE(play.KeyboardCursor().shown) << "no game, no block";

  play.Choose(Command::NEasy);  // 12 x 7
  EXPECT_FALSE(fe.cursor.shown);
  play.MoveCursor(CursorMove::Down);
  EXPECT_EQ(fe.cursor, (Cursor{true, 1, 1})) << "the first key shows it where it stands";

  struct Step {
    CursorMove move;
    int32_t x, y;
  };
  const Step steps[] = {{CursorMove::Left, 1, 1},        {CursorMove::Up, 1, 1},       {CursorMove::Right, 2, 1},
                        {CursorMove::Down, 2, 2},        {CursorMove::RowEnd, 12, 2},  {CursorMove::Right, 12, 2},
                        {CursorMove::ColumnEnd, 12, 7},  {CursorMove::Down, 12, 7},    {CursorMove::RowStart, 1, 7},
                        {CursorMove::ColumnStart, 1, 1}};
  for (const Step& step : steps) {
    play.MoveCursor(step.move);
    EXPECT_EQ(fe.cursor, (Cursor{true, step.x, step.y})) << static_cast<int>(step.move);
  }
  EXPECT_TRUE(SamePixels(Picture(), Painted())) << "the cursor is never drawn into the picture";

  play.Choose(Command::NHard);
  EXPECT_EQ(fe.cursor, Cursor{}) << "a new game hides it at the first cell";
}

// Plays the level twice from the same deal, once by mouse presses at the cells' centres and once
// by the cursor alone, and sees the same pictures and states after every press.
TEST(KeyboardPlayTest, AWholeLevelPlayedByTheCursorIsPlayedAsByTheMouse) {
  ScriptedFrontEnd mouseFe, keysFe;
  MemoryRecordStore mouseRecords, keysRecords;
  SeededRandom mouseRandom(7), keysRandom(7);
  Play mouse(mouseFe, mouseRecords, mouseRandom), keys(keysFe, keysRecords, keysRandom);
  mouse.Choose(Command::NEasy);
  keys.Choose(Command::NEasy);
  keys.MoveCursor(CursorMove::Up);

  auto goTo = [&](int32_t x, int32_t y) {
    while (keys.KeyboardCursor().x < x) keys.MoveCursor(CursorMove::Right);
    while (keys.KeyboardCursor().x > x) keys.MoveCursor(CursorMove::Left);
    while (keys.KeyboardCursor().y < y) keys.MoveCursor(CursorMove::Down);
    while (keys.KeyboardCursor().y > y) keys.MoveCursor(CursorMove::Up);
  };
  int removals = 0;
  while (mouse.State().Level == 1 && removals < 100) {
    GameState probe = mouse.State();
    int32_t x1, y1, x2, y2;
    if (!FindPair(probe, x1, y1, x2, y2)) {
      mouse.Choose(Command::NShuffle);
      keys.Choose(Command::NShuffle);
      continue;
    }
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      const Point p = CellCentre(mouse.State(), x, y);
      mouse.PressBoard(p.x, p.y);
      goTo(x, y);
      keys.PressCursor();
      ASSERT_TRUE(SamePixels(keys.Picture(), Snapshot(mouse.Picture()))) << "removal " << removals;
      ASSERT_EQ(StateFields(keys.State()), StateFields(mouse.State()));
      ASSERT_EQ(keys.State().Board, mouse.State().Board);
    }
    ++removals;
  }
  EXPECT_EQ(keys.State().Level, 2);
  EXPECT_EQ(keys.State().Score, 42 * 50);
  EXPECT_EQ(keysFe.Texts(), mouseFe.Texts());
  EXPECT_EQ(keysFe.pauses, mouseFe.pauses);
}

TEST_F(PlayTest, EscapeTakesThePendingSelectionOffAndAPressMovesTheCursor) {
  StartWith({"ab", "ba"});
  const Pixels start = Snapshot(Picture());
  play.CancelSelection();
  EXPECT_TRUE(SamePixels(Picture(), start)) << "nothing selected, nothing to take off";

  Press(2, 2);
  EXPECT_EQ(fe.cursor, (Cursor{false, 2, 2})) << "moved, still hidden for a mouse player";
  EXPECT_TRUE(play.CellSelected(2, 2));
  play.CancelSelection();
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), start));
  EXPECT_FALSE(play.CellSelected(2, 2));

  // A press outside the block leaves the cursor where it is.
  PressAt({5, 5});
  EXPECT_EQ(fe.cursor, (Cursor{false, 2, 2}));
}

// Level 2 moves tiles down: the b under the cursor falls away, the cursor stays on its cell.
TEST_F(PlayTest, TheCursorStaysOnItsCellWhenTheTilesShift) {
  StartWith({".....", ".....", ".....", ".....", ".....", "b....", "aa..b"}, 2);
  play.MoveCursor(CursorMove::Down);
  for (int i = 0; i < 5; ++i) play.MoveCursor(CursorMove::Down);
  ASSERT_EQ(fe.cursor, (Cursor{true, 1, 6}));
  Press(1, 7);
  Press(2, 7);
  EXPECT_EQ(S().Board[1][7], 2) << "the b fell";
  EXPECT_EQ(fe.cursor, (Cursor{true, 2, 7})) << "the press moved it; the shift did not";
  EXPECT_EQ(play.CellName(1, 6), "空，第6行第1列");
  EXPECT_EQ(play.CellName(1, 7), "b，第7行第1列");
}

TEST_F(PlayTest, CellsAreNamedAndTheirSelectedAndHintedStatesFollowThePlay) {
  StartWith({"a.a", "b.c", "b.."});
  EXPECT_EQ(play.CellName(1, 1), "a，第1行第1列");
  EXPECT_EQ(play.CellName(2, 1), "空，第1行第2列");
  EXPECT_EQ(play.CellName(3, 2), "c，第2行第3列");

  Press(3, 2);
  EXPECT_TRUE(play.CellSelected(3, 2));
  play.Choose(Command::NHint);  // the a of (1, 1) comes first, with its partner along row 1
  EXPECT_TRUE(play.CellHinted(1, 1));
  EXPECT_TRUE(play.CellHinted(3, 1));
  EXPECT_FALSE(play.CellHinted(1, 2));
  play.Choose(Command::NHint);  // the same marks again take them off
  EXPECT_FALSE(play.CellHinted(1, 1));
  play.Choose(Command::NHint);
  play.Choose(Command::NShuffle);  // a repaint takes every mark off
  EXPECT_FALSE(play.CellHinted(1, 1));
  EXPECT_FALSE(play.CellHinted(3, 1));
  EXPECT_TRUE(play.CellSelected(3, 2)) << "the selection is still pending";
}

TEST_F(PlayTest, RemovalsANewLevelADeadEndAndTheEndOfTheTimeAreAnnounced) {
  play.Choose(Command::NEasy);
  EXPECT_EQ(fe.announced, std::vector<std::string>{"第1关：不变化"});

  LayBoard(S(), {"bacc", "ab.."});
  fe.announced.clear();
  Press(3, 1);
  Press(4, 1);
  EXPECT_EQ(fe.announced, (std::vector<std::string>{"消除了一对 c", "没有可以消除的一对了"}));

  LayBoard(S(), {"d..d"});
  fe.announced.clear();
  play.Choose(Command::NEliminate);
  EXPECT_EQ(fe.announced, (std::vector<std::string>{"消除了一对 d", "第2关：从上到下"}));

  fe.announced.clear();
  play.SetGaugeValue(1);
  play.Tick();
  EXPECT_EQ(fe.announced, std::vector<std::string>{"时间到了！"});
}

// Keys that arrive during a removal wait for it, as every other input does.
TEST_F(PlayTest, KeysDuringARemovalWaitForIt) {
  StartWith({"aa.b.b"});
  play.MoveCursor(CursorMove::Right);
  fe.onPause = [&] {
    play.MoveCursor(CursorMove::RowEnd);
    play.PressCursor();
    EXPECT_EQ(fe.cursor, (Cursor{true, 2, 1}));
  };
  Press(1, 1);
  Press(2, 1);
  fe.onPause = nullptr;
  EXPECT_EQ(fe.cursor, (Cursor{true, 12, 1}));
  EXPECT_EQ(S().ClickCount, 0) << "the waiting press landed on an empty cell at the row's end";
  EXPECT_EQ(S().TilesLeft, 2);
}

}  // namespace
}  // namespace tavrel
