// The board drawing: tiles, selection and hint marks, link lines, and mouse-to-cell mapping.
#pragma once

#include <array>
#include <cstdint>

#include "game/state.h"
#include "view/canvas.h"

namespace tavrel {

// [0] the empty cell, [k] the letter of tile code k (1 = a ... 26 = z); each one cell big.
using TileFaces = std::array<Canvas, 27>;

// Paints the whole picture black, then every cell of the tile block with its face.
// Leaves the canvas with brush style solid and pen mode black. Allocates nothing.
void DrawBoard(Canvas&, const GameState&, const TileFaces&);
// Toggles a mark on cell (x, y): mode 1 the selection mark (every pixel inverted), mode 2
// the hint mark (the diagonal cross-hatch inside the outline inverted).
void MarkCell(Canvas&, const GameState&, int32_t x, int32_t y, int32_t mode);
// Draws the link record as a thick yellow path between the centres of the two tiles,
// given in the order they were given to FindLink, through the corner cells.
void DrawLink(Canvas&, const GameState&, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A rectangle of the picture, right and bottom exclusive: what a screen must repaint.
struct PixelRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
};
// The pixels of cell (x, y): all that MarkCell changes.
PixelRect CellBounds(const GameState&, int32_t x, int32_t y);
// The pixels of both tiles and of the path that DrawLink draws for them from the link record.
PixelRect LinkBounds(const GameState&, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Turns a pixel position strictly inside the tile block into its column and row.
void PixelToCell(const GameState&, int32_t& X, int32_t& Y);

}  // namespace tavrel
