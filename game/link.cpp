// The link finder: may two tiles be joined by at most three straight segments?
#include "game/link.h"

#include <algorithm>

namespace tavrel {

namespace {

// The end test shared by both segment tests: mode 1 wants one empty end, mode 2 both.
bool EndsClear(int32_t endA, int32_t endB, int32_t mode) {
  if (mode == 2) return endA == 0 && endB == 0;
  return endA == 0 || endB == 0;
}

bool RecordStraight(GameState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  s.LinkKind = 1;
  s.LinkX1 = x1;
  s.LinkY1 = y1;
  s.LinkX2 = x2;
  s.LinkY2 = y2;
  return true;
}

bool RecordOneCorner(GameState& s, int32_t cx, int32_t cy) {
  s.LinkKind = 2;
  s.LinkX1 = cx;
  s.LinkY1 = cy;
  return true;
}

bool RecordTwoCorners(GameState& s, int32_t cx1, int32_t cy1, int32_t cx2, int32_t cy2) {
  s.LinkKind = 3;
  s.LinkX1 = cx1;
  s.LinkY1 = cy1;
  s.LinkX2 = cx2;
  s.LinkY2 = cy2;
  return true;
}

bool ColumnBetweenEmpty(const GameState& s, int32_t x, int32_t ya, int32_t yb) {
  for (int32_t y = std::min(ya, yb) + 1; y < std::max(ya, yb); ++y)
    if (s.Board[x][y] != 0) return false;
  return true;
}

bool RowBetweenEmpty(const GameState& s, int32_t y, int32_t xa, int32_t xb) {
  for (int32_t x = std::min(xa, xb) + 1; x < std::max(xa, xb); ++x)
    if (s.Board[x][y] != 0) return false;
  return true;
}

// Middle segment on column k: along row y1 to k, down column k, along row y2 back.
bool ViaColumn(const GameState& s, int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return RowClear(s, k, x1, y1, 1) && ColumnClear(s, y1, y2, k, 2) && RowClear(s, k, x2, y2, 1);
}

// Middle segment on row k: along column x1 to k, across row k, along column x2 back.
bool ViaRow(const GameState& s, int32_t k, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return ColumnClear(s, y1, k, x1, 1) && RowClear(s, x1, x2, k, 2) && ColumnClear(s, k, y2, x2, 1);
}

}  // namespace

bool RowClear(const GameState& s, int32_t xa, int32_t xb, int32_t y, int32_t mode) {
  if (xa == xb) return s.Board[xa][y] == 0;
  return RowBetweenEmpty(s, y, xa, xb) && EndsClear(s.Board[xa][y], s.Board[xb][y], mode);
}

bool ColumnClear(const GameState& s, int32_t ya, int32_t yb, int32_t x, int32_t mode) {
  if (ya == yb) return s.Board[x][ya] == 0;
  return ColumnBetweenEmpty(s, x, ya, yb) && EndsClear(s.Board[x][ya], s.Board[x][yb], mode);
}

bool FindLink(GameState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  s.LinkX1 = s.LinkY1 = s.LinkX2 = s.LinkY2 = 0;  // LinkKind stays as it was
  if (s.Board[x1][y1] != s.Board[x2][y2]) return false;
  if (x1 == x2 && y1 == y2) return false;

  if (x1 == x2 && ColumnBetweenEmpty(s, x1, y1, y2)) return RecordStraight(s, x1, y1, x2, y2);
  if (y1 == y2 && RowBetweenEmpty(s, y1, x1, x2)) return RecordStraight(s, x1, y1, x2, y2);

  // Of the two one-corner paths, the one bending at (x2, y1) wins a tie.
  if (RowClear(s, x1, x2, y1, 1) && ColumnClear(s, y1, y2, x2, 1)) return RecordOneCorner(s, x2, y1);
  if (RowClear(s, x1, x2, y2, 1) && ColumnClear(s, y1, y2, x1, 1)) return RecordOneCorner(s, x1, y2);

  // Columns from the second tile's down to the left frame come before any to its right,
  // even when a nearer column on the right would give a shorter path.
  for (int32_t k = x2; k >= 0; --k)
    if (ViaColumn(s, k, x1, y1, x2, y2)) return RecordTwoCorners(s, k, y1, k, y2);
  for (int32_t k = x2; k <= s.Cols + 1; ++k)
    if (ViaColumn(s, k, x1, y1, x2, y2)) return RecordTwoCorners(s, k, y1, k, y2);
  // Rows start from the first tile's row, not the second's.
  for (int32_t k = y1; k >= 0; --k)
    if (ViaRow(s, k, x1, y1, x2, y2)) return RecordTwoCorners(s, x1, k, x2, k);
  for (int32_t k = y1; k <= s.Rows + 1; ++k)
    if (ViaRow(s, k, x1, y1, x2, y2)) return RecordTwoCorners(s, x1, k, x2, k);
  return false;
}

}  // namespace tavrel
