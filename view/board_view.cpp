// The board drawing: tiles, selection and hint marks, link lines, and mouse-to-cell mapping.
#include "view/board_view.h"

#include <algorithm>

namespace tavrel {

namespace {

int32_t CellLeft(const GameState& s, int32_t x) { return s.OriginX + (x - 1) * s.CellWidth; }
int32_t CellTop(const GameState& s, int32_t y) { return s.OriginY + (y - 1) * s.CellHeight; }
int32_t CentreX(const GameState& s, int32_t x) { return x * s.CellWidth - s.CellWidth / 2 + s.OriginX; }
int32_t CentreY(const GameState& s, int32_t y) { return y * s.CellHeight - s.CellHeight / 2 + s.OriginY; }

}  // namespace

void DrawBoard(Canvas& canvas, const GameState& s, const TileFaces& faces) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetPenMode(PenMode::pmBlack);
  // Under pen mode black the outline comes out black too, whatever pen was left behind.
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) {
      const int32_t code = s.Board[x][y];
      // A dealt board holds only 0..26; anything else would read past the faces.
      if (code < 0 || code >= static_cast<int32_t>(faces.size())) continue;
      canvas.CopyRect(CellLeft(s, x), CellTop(s, y), faces[static_cast<std::size_t>(code)]);
    }
}

void MarkCell(Canvas& canvas, const GameState& s, int32_t x, int32_t y, int32_t mode) {
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(1);
  if (mode == 1) {
    canvas.SetPenMode(PenMode::pmNot);
    canvas.SetBrushStyle(BrushStyle::bsSolid);
  } else if (mode == 2) {
    // A black pen leaves the outline as it is; the white brush inverts the hatch lines.
    canvas.SetPenMode(PenMode::pmXor);
    canvas.SetBrushStyle(BrushStyle::bsDiagCross);
  }
  const int32_t left = CellLeft(s, x), top = CellTop(s, y);
  canvas.Rectangle(left, top, left + s.CellWidth, top + s.CellHeight);
}

void DrawLink(Canvas& canvas, const GameState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas.SetPenColor(kYellow);
  canvas.SetPenWidth(4);
  canvas.SetPenMode(PenMode::pmCopy);
  const int32_t p1x = CentreX(s, x1), p1y = CentreY(s, y1);
  const int32_t p2x = CentreX(s, x2), p2y = CentreY(s, y2);
  const int32_t c1x = CentreX(s, s.LinkX1), c1y = CentreY(s, s.LinkY1);
  const int32_t c2x = CentreX(s, s.LinkX2), c2y = CentreY(s, s.LinkY2);
  switch (s.LinkKind) {
    case 1:  // the record holds the two tiles themselves
      canvas.MoveTo(c1x, c1y);
      canvas.LineTo(c2x, c2y);
      break;
    case 2:
      canvas.MoveTo(p1x, p1y);
      canvas.LineTo(c1x, c1y);
      canvas.LineTo(p2x, p2y);
      break;
    case 3:
      canvas.MoveTo(p1x, p1y);
      canvas.LineTo(c1x, c1y);
      canvas.LineTo(c2x, c2y);
      canvas.LineTo(p2x, p2y);
      break;
    default:
      break;
  }
}

PixelRect CellBounds(const GameState& s, int32_t x, int32_t y) {
  return {CellLeft(s, x), CellTop(s, y), CellLeft(s, x) + s.CellWidth, CellTop(s, y) + s.CellHeight};
}

PixelRect LinkBounds(const GameState& s, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  PixelRect r = CellBounds(s, x1, y1);
  auto include = [&r](const PixelRect& more) {
    r = {std::min(r.left, more.left), std::min(r.top, more.top), std::max(r.right, more.right),
         std::max(r.bottom, more.bottom)};
  };
  // A corner's centre with the reach of the 4-pixel pen around it.
  auto corner = [&s](int32_t x, int32_t y) {
    return PixelRect{CentreX(s, x) - 4, CentreY(s, y) - 4, CentreX(s, x) + 4, CentreY(s, y) + 4};
  };
  include(CellBounds(s, x2, y2));
  if (s.LinkKind >= 1) include(corner(s.LinkX1, s.LinkY1));
  if (s.LinkKind == 1 || s.LinkKind == 3) include(corner(s.LinkX2, s.LinkY2));
  return r;
}

void PixelToCell(const GameState& s, int32_t& X, int32_t& Y) {
  // The caller passes only positions inside the block, so truncation is plain flooring.
  X = (X - s.OriginX) / s.CellWidth + 1;
  Y = (Y - s.OriginY) / s.CellHeight + 1;
}

}  // namespace tavrel
