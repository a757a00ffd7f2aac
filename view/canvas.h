// A picture of palette indices with the drawing settings of a raster canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavrel {

// The standard 16-colour palette, by index.
enum PaletteIndex : uint8_t {
  kBlack = 0, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kGrey,
  kSilver, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite,
};

// The 16 palette colours as 0xRRGGBB, in index order.
constexpr uint32_t kPaletteRgb[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The palette index whose colour is nearest to a 0xRRGGBB colour (any alpha bits ignored).
uint8_t NearestPaletteIndex(uint32_t rgb);

// How a shape changes the pixels it covers.
enum class PenMode {
  pmBlack,  // set to black
  pmNot,    // invert: index i becomes 15 - i
  pmXor,    // XOR with the pen colour (outline, lines) or the brush colour (interior)
  pmCopy,   // set to the pen colour (outline, lines) or the brush colour (interior)
};

// How the interior of a rectangle is filled.
enum class BrushStyle {
  bsSolid,      // every interior pixel
  bsDiagCross,  // only the pixels on two sets of 45-degree lines, 8 pixels apart
};

// Every shape is clipped to the picture. The brush colour is always white.
class Canvas {
 public:
  Canvas() : Canvas(0, 0) {}
  Canvas(int32_t width, int32_t height);  // all black
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint8_t Pixel(int32_t x, int32_t y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int32_t x, int32_t y, uint8_t index) { pixels_[Index(x, y)] = index; }
  // Rows of Width() bytes, top row first, one palette index per byte.
  const uint8_t* Data() const { return pixels_.data(); }

  void SetPenColor(uint8_t index) { penColor_ = index; }
  void SetPenWidth(int32_t width) { penWidth_ = width; }
  void SetPenMode(PenMode mode) { penMode_ = mode; }
  void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
  uint8_t PenColor() const { return penColor_; }
  int32_t PenWidth() const { return penWidth_; }
  PenMode GetPenMode() const { return penMode_; }
  BrushStyle GetBrushStyle() const { return brushStyle_; }

  // Covers exactly [left, right) x [top, bottom). The outline is the outermost ring, as
  // many pixels thick as the pen is wide (at least one), drawn inside the rectangle; the
  // interior is the rest. Each pixel is touched once, so pmNot and pmXor rectangles are
  // their own inverse. Swapped edges are put in order.
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);

  // Lines are stroked with a square pen centred on the line: a pen of width w covers the
  // offsets -(w / 2) .. (w - 1) / 2 around each point, so width 4 covers -2 .. +1. Both
  // end points are included, which gives square, filled corners where the segments of a
  // path meet. Within one LineTo each pixel is touched once; the pen square at a join is
  // shared by the two segments that meet there.
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);

  // Puts the whole of source at (left, top), pixels unchanged.
  void CopyRect(int32_t left, int32_t top, const Canvas& source);

 private:
  std::size_t Index(int32_t x, int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  // Applies the pen (outline) or the brush (interior) to the pixels [x0, x1) of row y.
  void PaintSpan(int32_t y, int32_t x0, int32_t x1, bool outline);
  void HatchSpan(int32_t y, int32_t x0, int32_t x1);

  int32_t width_, height_;
  std::vector<uint8_t> pixels_;
  uint8_t penColor_ = kBlack;
  int32_t penWidth_ = 1;
  PenMode penMode_ = PenMode::pmCopy;
  BrushStyle brushStyle_ = BrushStyle::bsSolid;
  int32_t penX_ = 0, penY_ = 0;
};

}  // namespace tavrel
