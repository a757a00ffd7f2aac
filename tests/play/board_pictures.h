// Board fixtures written as rows of letters, and checks of the board picture's pixels: shared
// by the play tests and the window tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state.h"
#include "tests/game/board_text.h"
#include "view/canvas.h"

namespace tavrel {

using Rows = std::vector<std::string>;
// The pixels of a picture, row by row, for before-and-after comparisons.
using Pixels = std::vector<uint8_t>;

inline Pixels Snapshot(const Canvas& canvas) {
  return Pixels(canvas.Data(), canvas.Data() + static_cast<size_t>(canvas.Width()) * canvas.Height());
}

// A rectangle of pixels, right and bottom exclusive; an empty one contains nothing.
struct Area {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
};

inline Area CellArea(const GameState& s, int32_t x, int32_t y) {
  const int32_t left = s.OriginX + (x - 1) * s.CellWidth, top = s.OriginY + (y - 1) * s.CellHeight;
  return {left, top, left + s.CellWidth, top + s.CellHeight};
}

// The first rows of the tile block as text, cut to the given width.
inline Rows BoardText(const GameState& s, int32_t rows, int32_t cols) {
  Rows text;
  for (int32_t y = 1; y <= rows; ++y) {
    std::string row;
    for (int32_t x = 1; x <= cols; ++x) row += LetterOfCode(s.Board[x][y]);
    text.push_back(row);
  }
  return text;
}

// Which cells of the tile block hold a tile: what a shuffle must keep.
inline std::vector<bool> Occupied(const GameState& s) {
  std::vector<bool> occupied;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) occupied.push_back(s.Board[x][y] != 0);
  return occupied;
}

// The number of tiles of each code, 0..26.
inline std::vector<int> CodeCounts(const GameState& s) {
  std::vector<int> counts(27, 0);
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) ++counts[static_cast<size_t>(s.Board[x][y])];
  return counts;
}

// Whether two pictures are equal, naming the first pixel that differs.
inline ::testing::AssertionResult SamePixels(const Canvas& canvas, const Pixels& expected) {
  const Pixels actual = Snapshot(canvas);
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i])
      return ::testing::AssertionFailure()
             << "pixel (" << i % static_cast<size_t>(canvas.Width()) << ", " << i / static_cast<size_t>(canvas.Width())
             << ") is " << int(actual[i]) << ", expected " << int(expected[i]);
  return ::testing::AssertionSuccess();
}

// Every pixel of the cell is the inverse (15 - i) of what it was: the selection mark. Pixels
// in `ignore` (a line drawn over the mark) are not looked at.
inline ::testing::AssertionResult CellInverted(const Canvas& canvas, const Pixels& before, const Area& cell,
                                               const Area& ignore = {}) {
  for (int32_t y = cell.top; y < cell.bottom; ++y)
    for (int32_t x = cell.left; x < cell.right; ++x) {
      if (ignore.Contains(x, y)) continue;
      const int was = before[static_cast<size_t>(y * canvas.Width() + x)];
      if (canvas.Pixel(x, y) != 15 - was)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(canvas.Pixel(x, y))
                                             << ", was " << was;
    }
  return ::testing::AssertionSuccess();
}

// The hint mark: the outline as it was, and inside it a lattice of inverted pixels, about a
// quarter of them, with every other pixel as it was. Pixels in `ignore` are not looked at.
inline ::testing::AssertionResult CellHatched(const Canvas& canvas, const Pixels& before, const Area& cell,
                                              const Area& ignore = {}) {
  int inverted = 0, interior = 0;
  for (int32_t y = cell.top; y < cell.bottom; ++y)
    for (int32_t x = cell.left; x < cell.right; ++x) {
      if (ignore.Contains(x, y)) continue;
      const int was = before[static_cast<size_t>(y * canvas.Width() + x)];
      const int now = canvas.Pixel(x, y);
      const bool outline = x == cell.left || x == cell.right - 1 || y == cell.top || y == cell.bottom - 1;
      if (outline && now != was)
        return ::testing::AssertionFailure() << "outline pixel (" << x << ", " << y << ") changed";
      if (now != was && now != 15 - was)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is neither kept nor inverted";
      interior += !outline;
      inverted += now != was;
    }
  if (inverted * 8 < interior || inverted * 8 > interior * 3)
    return ::testing::AssertionFailure() << inverted << " of " << interior << " interior pixels inverted";
  return ::testing::AssertionSuccess();
}

// Pixels outside the given cells are as they were.
inline ::testing::AssertionResult UnchangedOutside(const Canvas& canvas, const Pixels& before,
                                                   const std::vector<Area>& cells) {
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      bool inside = false;
      for (const Area& cell : cells) inside = inside || cell.Contains(x, y);
      if (!inside && canvas.Pixel(x, y) != before[static_cast<size_t>(y * canvas.Width() + x)])
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed";
    }
  return ::testing::AssertionSuccess();
}

}  // namespace tavrel
