// Placeholder removed once the rule tests land.
#include "game/link.h"

#include <gtest/gtest.h>

namespace tavrel {
TEST(FindLink, NeighboursLink) {
  GameState s;
  s.Cols = 2;
  s.Rows = 1;
  s.Board[1][1] = s.Board[2][1] = 3;
  EXPECT_TRUE(FindLink(s, 1, 1, 2, 1));
  EXPECT_EQ(s.LinkKind, 1);
}
}  // namespace tavrel
