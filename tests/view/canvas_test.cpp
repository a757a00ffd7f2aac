// Pixel tests of the canvas: pen modes, rectangles, the hatch, thick lines and copies.
#include "view/canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrel {
namespace {

// A busy background, so that a pixel left alone can be told from one painted over.
uint8_t Background(int32_t x, int32_t y) { return static_cast<uint8_t>((x * 3 + y * 5 + 1) % 16); }

Canvas PatternCanvas(int32_t w, int32_t h) {
  Canvas c(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) c.SetPixel(x, y, Background(x, y));
  return c;
}

struct ModeCase {
  std::string name;
  PenMode mode;
  int (*outline)(int p);   // what the pen does to a pixel of the outline
  int (*interior)(int p);  // what the brush does to a pixel of the interior
};

TEST(CanvasTest, RectanglePenModesOnOutlineAndInterior) {
  const ModeCase cases[] = {
      {"black sets black whatever the colours", PenMode::pmBlack, [](int) { return 0; }, [](int) { return 0; }},
      {"not inverts", PenMode::pmNot, [](int p) { return 15 - p; }, [](int p) { return 15 - p; }},
      {"xor uses the red pen outside, the white brush inside", PenMode::pmXor, [](int p) { return p ^ 9; },
       [](int p) { return p ^ 15; }},
      {"copy sets the pen colour, the brush is white", PenMode::pmCopy, [](int) { return 9; },
       [](int) { return 15; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas = PatternCanvas(9, 8);
    canvas.SetPenColor(kRed);
    canvas.SetPenWidth(1);
    canvas.SetPenMode(c.mode);
    canvas.SetBrushStyle(BrushStyle::bsSolid);
    canvas.Rectangle(1, 2, 7, 7);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 9; ++x) {
        const int p = Background(x, y);
        const bool inside = x >= 1 && x < 7 && y >= 2 && y < 7;
        const bool ring = inside && (x == 1 || x == 6 || y == 2 || y == 6);
        const int expected = !inside ? p : ring ? c.outline(p) : c.interior(p);
        EXPECT_EQ(canvas.Pixel(x, y), expected) << "at " << x << "," << y;
      }
  }
}

// pmNot inverts every covered pixel exactly once, so thin and clipped rectangles show
// both the covered area (right and bottom excluded) and any pixel touched twice.
TEST(CanvasTest, NotRectangleInvertsEachCoveredPixelOnceAndClips) {
  struct Rect {
    std::string name;
    int32_t l, t, r, b;   // as passed
    int32_t el, et, er, eb;  // the covered pixels, clipped
  };
  const Rect cases[] = {
      {"one pixel wide", 2, 1, 3, 6, 2, 1, 3, 6},
      {"one pixel high", 1, 3, 7, 4, 1, 3, 7, 4},
      {"two pixels wide", 4, 0, 6, 5, 4, 0, 6, 5},
      {"whole canvas", 0, 0, 8, 7, 0, 0, 8, 7},
      {"past the top-left corner", -3, -2, 3, 4, 0, 0, 3, 4},
      {"past the bottom-right corner", 5, 4, 20, 30, 5, 4, 8, 7},
      {"edges given swapped", 6, 5, 2, 1, 2, 1, 6, 5},
      {"empty", 3, 3, 3, 6, 0, 0, 0, 0},
      {"wholly outside", 10, 10, 12, 12, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas = PatternCanvas(8, 7);
    canvas.SetPenMode(PenMode::pmNot);
    canvas.SetBrushStyle(BrushStyle::bsSolid);
    canvas.Rectangle(c.l, c.t, c.r, c.b);
    for (int32_t y = 0; y < 7; ++y)
      for (int32_t x = 0; x < 8; ++x) {
        const bool covered = x >= c.el && x < c.er && y >= c.et && y < c.eb;
        EXPECT_EQ(canvas.Pixel(x, y), covered ? 15 - Background(x, y) : Background(x, y))
            << "at " << x << "," << y;
      }
  }
}

TEST(CanvasTest, WidePenOutlineLiesInsideTheRectangle) {
  Canvas canvas(10, 10);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(2);
  canvas.SetPenMode(PenMode::pmCopy);
  canvas.Rectangle(1, 1, 9, 9);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      const bool inside = x >= 1 && x < 9 && y >= 1 && y < 9;
      const bool inner = x >= 3 && x < 7 && y >= 3 && y < 7;
      EXPECT_EQ(canvas.Pixel(x, y), !inside ? kBlack : inner ? kWhite : kRed) << "at " << x << "," << y;
    }
}

// The hatch: lines where x + y or x - y is a multiple of 8 in picture coordinates, so the
// rectangle's own corner (3, 2) does not move the lattice; the outline stays as it was.
TEST(CanvasTest, DiagCrossHatchIsAnchoredAtThePictureCornerAndSparesTheOutline) {
  Canvas canvas(26, 22);
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(1);
  canvas.SetPenMode(PenMode::pmXor);
  canvas.SetBrushStyle(BrushStyle::bsDiagCross);
  canvas.Rectangle(3, 2, 23, 21);
  int lattice = 0;
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < 26; ++x) {
      const bool interior = x > 3 && x < 22 && y > 2 && y < 20;
      const int d = ((x - y) % 8 + 8) % 8, s = (x + y) % 8;
      const bool on_line = interior && (d == 0 || s == 0);
      lattice += on_line;
      EXPECT_EQ(canvas.Pixel(x, y), on_line ? kWhite : kBlack) << "at " << x << "," << y;
    }
  EXPECT_GT(lattice, 40);
  // Spot checks of the anchor and the 8-pixel period.
  EXPECT_EQ(canvas.Pixel(8, 8), kWhite);
  EXPECT_EQ(canvas.Pixel(16, 8), kWhite);
  EXPECT_EQ(canvas.Pixel(5, 3), kWhite);   // 5 + 3 = 8
  EXPECT_EQ(canvas.Pixel(13, 3), kWhite);  // 13 + 3 = 16
  EXPECT_EQ(canvas.Pixel(9, 8), kBlack);
  EXPECT_EQ(canvas.Pixel(12, 8), kBlack);
}

// Each rectangle is one stroke of the pen: from (x0, y0) to (x1, y1), both included.
struct Box {
  int32_t x0, y0, x1, y1;
};

void ExpectCovered(const Canvas& canvas, const std::vector<Box>& boxes, uint8_t ink, uint8_t paper) {
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      bool in = false;
      for (const auto& b : boxes) in = in || (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1);
      ASSERT_EQ(canvas.Pixel(x, y), in ? ink : paper) << "at " << x << "," << y;
    }
}

TEST(CanvasTest, LinesAreStrokedWithASquarePen) {
  struct LineCase {
    std::string name;
    int32_t width;
    std::vector<std::pair<int32_t, int32_t>> path;
    std::vector<Box> covered;
  };
  const LineCase cases[] = {
      {"width 4 horizontal covers -2..+1 around it, ends included", 4, {{5, 10}, {15, 10}}, {{3, 8, 16, 11}}},
      {"width 4 vertical, drawn upwards", 4, {{7, 20}, {7, 4}}, {{5, 2, 8, 21}}},
      {"width 1 covers the points from end to end", 1, {{2, 3}, {9, 3}}, {{2, 3, 9, 3}}},
      {"width 3 is centred", 3, {{10, 2}, {10, 6}}, {{9, 1, 11, 7}}},
      {"corner of a path is filled square", 4, {{5, 5}, {20, 5}, {20, 20}}, {{3, 3, 21, 6}, {18, 3, 21, 21}}},
      {"path of three segments", 4, {{4, 20}, {4, 6}, {14, 6}, {14, 12}},
       {{2, 4, 5, 21}, {2, 4, 15, 7}, {12, 4, 15, 13}}},
      {"clipped at the picture's edges", 4, {{0, 0}, {29, 0}, {29, 29}}, {{0, 0, 29, 1}, {27, 0, 29, 29}}},
      {"a single point is one pen square", 4, {{12, 12}, {12, 12}}, {{10, 10, 13, 13}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(30, 30);
    canvas.SetPenColor(kYellow);
    canvas.SetPenWidth(c.width);
    canvas.SetPenMode(PenMode::pmCopy);
    canvas.MoveTo(c.path[0].first, c.path[0].second);
    for (std::size_t i = 1; i < c.path.size(); ++i) canvas.LineTo(c.path[i].first, c.path[i].second);
    ExpectCovered(canvas, c.covered, kYellow, kBlack);
  }
}

// Under pmNot a pixel touched twice by one LineTo would come back black: a slanted wide
// line, whose pen squares overlap heavily, must invert exactly what pmCopy paints.
TEST(CanvasTest, OneLineTouchesEachPixelOnce) {
  const std::pair<int32_t, int32_t> ends[][2] = {{{3, 4}, {25, 17}}, {{20, 2}, {6, 27}}, {{2, 2}, {27, 27}}};
  for (const auto& e : ends) {
    Canvas copy(30, 30), inverted(30, 30);
    for (Canvas* c : {&copy, &inverted}) {
      c->SetPenColor(kWhite);
      c->SetPenWidth(4);
      c->SetPenMode(c == &copy ? PenMode::pmCopy : PenMode::pmNot);
      c->MoveTo(e[0].first, e[0].second);
      c->LineTo(e[1].first, e[1].second);
    }
    int white = 0;
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 30; ++x) {
        white += copy.Pixel(x, y) == kWhite;
        ASSERT_EQ(inverted.Pixel(x, y), copy.Pixel(x, y)) << "at " << x << "," << y;
      }
    EXPECT_GT(white, 4 * 20);
  }
}

// Narrow sources and rows longer than the 16-byte pieces of the copy, whole and clipped.
TEST(CanvasTest, CopyRectPutsTheWholeSourceUnchangedAndClips) {
  struct CopyCase {
    int32_t width, height, left, top;
  };
  const CopyCase cases[] = {
      {4, 3, 2, 1},  {4, 3, 0, 0},   {4, 3, -2, -1}, {4, 3, 42, 5}, {4, 3, -4, 0}, {4, 3, 45, 2},
      {37, 2, 0, 0}, {37, 2, 5, 4},  {37, 2, -3, 1}, {37, 2, 20, -1}, {16, 3, 1, 1}, {40, 5, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.left) +
                 "," + std::to_string(c.top));
    Canvas source(c.width, c.height);
    for (int32_t y = 0; y < c.height; ++y)
      for (int32_t x = 0; x < c.width; ++x) source.SetPixel(x, y, static_cast<uint8_t>(1 + (x + 5 * y) % 15));
    Canvas canvas(45, 6);
    canvas.SetPenMode(PenMode::pmNot);  // settings must not matter: copies are plain
    canvas.CopyRect(c.left, c.top, source);
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 45; ++x) {
        const bool in = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
        EXPECT_EQ(canvas.Pixel(x, y), in ? source.Pixel(x - c.left, y - c.top) : uint8_t{kBlack})
            << "at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

TEST(NearestPaletteIndexTest, ExactColoursMapToThemselvesAndOthersToTheNearest) {
  for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(NearestPaletteIndex(0xFF000000u | kPaletteRgb[i]), i);
  EXPECT_EQ(NearestPaletteIndex(0xFAFA0A), kYellow);
  EXPECT_EQ(NearestPaletteIndex(0x7A7A85), kGrey);
  EXPECT_EQ(NearestPaletteIndex(0xC8C4C0), kSilver);
}

}  // namespace
}  // namespace tavrel
