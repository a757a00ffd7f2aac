// A picture of palette indices with the drawing settings of a raster canvas.
#include "view/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tavrel {

uint8_t NearestPaletteIndex(uint32_t rgb) {
  auto channel = [](uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
  uint8_t best = 0;
  int bestDistance = -1;
  for (uint8_t i = 0; i < 16; ++i) {
    const int dr = channel(rgb, 16) - channel(kPaletteRgb[i], 16);
    const int dg = channel(rgb, 8) - channel(kPaletteRgb[i], 8);
    const int db = channel(rgb, 0) - channel(kPaletteRgb[i], 0);
    const int distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

namespace {

constexpr uint8_t kBrushColor = kWhite;

uint8_t Apply(PenMode mode, uint8_t pixel, uint8_t color) {
  switch (mode) {
    case PenMode::pmBlack: return kBlack;
    case PenMode::pmNot: return static_cast<uint8_t>(15 - pixel);
    case PenMode::pmXor: return static_cast<uint8_t>(pixel ^ color);
    case PenMode::pmCopy: return color;
  }
  return pixel;
}

// Tile rows are 40 bytes: fixed-size pieces compile to plain moves, where a library call
// per row would cost more than the copy itself. The last piece may overlap the one before.
void CopyRow(uint8_t* to, const uint8_t* from, std::size_t count) {
  if (count < 16) {
    std::memcpy(to, from, count);
    return;
  }
  for (std::size_t i = 0; i + 16 < count; i += 16) std::memcpy(to + i, from + i, 16);
  std::memcpy(to + count - 16, from + count - 16, 16);
}

}  // namespace

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBlack) {}

void Canvas::PaintSpan(int32_t y, int32_t x0, int32_t x1, bool outline) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1) return;
  uint8_t* row = &pixels_[Index(0, y)];
  const uint8_t color = outline ? penColor_ : kBrushColor;
  const std::size_t count = static_cast<std::size_t>(x1 - x0);
  switch (penMode_) {
    case PenMode::pmBlack: std::memset(row + x0, kBlack, count); return;
    case PenMode::pmCopy: std::memset(row + x0, color, count); return;
    default:
      for (int32_t x = x0; x < x1; ++x) row[x] = Apply(penMode_, row[x], color);
  }
}

void Canvas::HatchSpan(int32_t y, int32_t x0, int32_t x1) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1) return;
  uint8_t* row = &pixels_[Index(0, y)];
  // The lines x + y = 0 and x - y = 0 (mod 8), counted from the picture's top-left corner,
  // so that neighbouring cells show one continuous lattice.
  for (int32_t x = x0; x < x1; ++x)
    if (((x + y) & 7) == 0 || ((x - y) & 7) == 0) row[x] = Apply(penMode_, row[x], kBrushColor);
}

void Canvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const int32_t ring = std::max(penWidth_, 1);

  // The black fill of the whole picture is the hot path of every repaint: one memset.
  if (penMode_ == PenMode::pmBlack && brushStyle_ == BrushStyle::bsSolid && left <= 0 &&
      right >= width_) {
    const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    if (y0 < y1)
      std::memset(&pixels_[Index(0, y0)], kBlack,
                  static_cast<std::size_t>(y1 - y0) * static_cast<std::size_t>(width_));
    return;
  }

  for (int32_t y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
    if (y < top + ring || y >= bottom - ring) {
      PaintSpan(y, left, right, true);
      continue;
    }
    const int32_t inner_left = std::min(left + ring, right), inner_right = std::max(right - ring, inner_left);
    PaintSpan(y, left, inner_left, true);
    if (brushStyle_ == BrushStyle::bsSolid)
      PaintSpan(y, inner_left, inner_right, false);
    else
      HatchSpan(y, inner_left, inner_right);
    PaintSpan(y, inner_right, right, true);
  }
}

void Canvas::MoveTo(int32_t x, int32_t y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int32_t x, int32_t y) {
  const int32_t w = std::max(penWidth_, 1);
  const int32_t lo = -(w / 2), hi = (w - 1) / 2;
  const int32_t x0 = penX_, y0 = penY_;
  MoveTo(x, y);

  const int32_t row_first = std::max(std::min(y0, y) + lo, 0);
  const int32_t row_last = std::min(std::max(y0, y) + hi, height_ - 1);
  if (row_first > row_last) return;

  // Gather, row by row, the span that the pen squares along the line cover, then paint
  // each span once: the squares of neighbouring points overlap.
  std::vector<std::pair<int32_t, int32_t>> spans(static_cast<std::size_t>(row_last - row_first + 1),
                                                 {INT32_MAX, INT32_MIN});
  const int32_t dx = std::abs(x - x0), dy = std::abs(y - y0);
  const int32_t sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int32_t px = x0, py = y0, err = dx - dy;
  for (;;) {
    for (int32_t r = std::max(py + lo, row_first); r <= std::min(py + hi, row_last); ++r) {
      auto& span = spans[static_cast<std::size_t>(r - row_first)];
      span.first = std::min(span.first, px + lo);
      span.second = std::max(span.second, px + hi + 1);
    }
    if (px == x && py == y) break;
    const int32_t e2 = 2 * err;
    if (e2 > -dy) { err -= dy; px += sx; }
    if (e2 < dx) { err += dx; py += sy; }
  }
  for (int32_t r = row_first; r <= row_last; ++r) {
    const auto& span = spans[static_cast<std::size_t>(r - row_first)];
    if (span.first < span.second) PaintSpan(r, span.first, span.second, true);
  }
}

void Canvas::CopyRect(int32_t left, int32_t top, const Canvas& source) {
  const int32_t x0 = std::max(left, 0), x1 = std::min(left + source.width_, width_);
  const int32_t y0 = std::max(top, 0), y1 = std::min(top + source.height_, height_);
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t count = static_cast<std::size_t>(x1 - x0);
  // Plain pointers: writes through a uint8_t pointer would otherwise force every member
  // to be read again on each row.
  uint8_t* to = &pixels_[Index(x0, y0)];
  const uint8_t* from = &source.pixels_[source.Index(x0 - left, y0 - top)];
  const std::size_t to_stride = static_cast<std::size_t>(width_);
  const std::size_t from_stride = static_cast<std::size_t>(source.width_);
  for (int32_t rows = y1 - y0; rows > 0; --rows, to += to_stride, from += from_stride) CopyRow(to, from, count);
}

}  // namespace tavrel
