// A picture of palette indices with the drawing settings of a raster canvas.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

// The standard 16-colour palette, by index.
enum PaletteIndex : uint8_t {
  kBlack = 0, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kGrey,
  kSilver, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite,
};

class Canvas {
 public:
  Canvas() : Canvas(0, 0) {}
  Canvas(int32_t width, int32_t height);  // all black
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint8_t Pixel(int32_t x, int32_t y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int32_t x, int32_t y, uint8_t index) { pixels_[Index(x, y)] = index; }
  const uint8_t* Data() const { return pixels_.data(); }

 private:
  std::size_t Index(int32_t x, int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int32_t width_, height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace tavrel
