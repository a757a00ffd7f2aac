// A picture of palette indices with the drawing settings of a raster canvas.
#include "view/canvas.h"

namespace tavrel {

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kBlack) {}

}  // namespace tavrel
