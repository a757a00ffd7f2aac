// The player's presses on the board: which positions count, selecting and deselecting a tile,
// refused pairs, and the hint shown over a pending selection.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

TEST_F(PlayTest, PressingTheSelectedTileAgainDeselectsIt) {
  StartWith({"ab", "c."});
  const Pixels start = Snapshot(Picture());

  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 1);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(CellInverted(Picture(), start, Cell(1, 1)));
  EXPECT_TRUE(UnchangedOutside(Picture(), start, {Cell(1, 1)}));

  // The margin and an empty cell leave the selection as it is.
  const Pixels selected = Snapshot(Picture());
  PressAt({S().OriginX - 10, S().OriginY + 10});
  Press(2, 2);
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 1);
  EXPECT_EQ(S().FirstY, 1);
  EXPECT_TRUE(SamePixels(Picture(), selected));

  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_TRUE(SamePixels(Picture(), start));
  EXPECT_EQ(BoardText(S(), 2, 2), (Rows{"ab", "c."}));
  EXPECT_TRUE(fe.pauses.empty());
}

}  // namespace
}  // namespace tavrel
