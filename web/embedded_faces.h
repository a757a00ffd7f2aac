// The tile faces the page's program carries: each picture's colour table and palette indices.
#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

struct EmbeddedFace {
  int32_t width, height;
  const uint32_t* palette;  // 0xRRGGBB
  int32_t paletteSize;
  const uint8_t* pixels;  // one index into palette per pixel, row by row
};

// [0] the empty cell, [k] the letter of code k.
extern const std::array<EmbeddedFace, 27> kEmbeddedFaces;

}  // namespace tavrel
