// Pixel tests of the board drawing: tiles in their cells, marks, link lines, cell mapping.
#include "view/board_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board.h"

namespace tavrel {
namespace {

// Face k: a pattern that differs from face to face and from pixel to pixel, so that a
// wrong face or a face copied one pixel off shows up.
uint8_t FacePixel(int32_t k, int32_t px, int32_t py) {
  // Without the extra term, faces 16 to 26 would repeat faces 0 to 10, because adding 16 changes
  // nothing modulo 16. At (1, 1) face 0 gives 4, while face 16 gives 16 + 1 + 3 + 1 + 1 = 22, so
  // 6.
  return static_cast<uint8_t>((k + px + 3 * py + (k >= 16 ? px * py + 1 : 0)) % 16);
}

TileFaces SyntheticFaces() {
  TileFaces faces;
  for (int32_t k = 0; k < 27; ++k) {
    faces[k] = Canvas(40, 50);
    for (int32_t py = 0; py < 50; ++py)
      for (int32_t px = 0; px < 40; ++px) faces[k].SetPixel(px, py, FacePixel(k, px, py));
  }
  return faces;
}

// Letters as white cells with a black border and a black bar, the empty face all black.
TileFaces PlainFaces() {
  TileFaces faces;
  // Nothing is drawn on face 0, so it relies on a new canvas starting with every pixel at index 0,
  // black.
  faces[0] = Canvas(40, 50);
  for (int32_t k = 1; k < 27; ++k) {
    faces[k] = Canvas(40, 50);
    // Both loops leave out the outermost pixels, which stay black and form the border. The bar is
    // k % 10 - 1 pixels wide: face 5 gets columns 16 to 19, and faces such as 10 or 11 get no bar.
    for (int32_t py = 1; py < 49; ++py)
      for (int32_t px = 1; px < 39; ++px) faces[k].SetPixel(px, py, px > 15 && px < 15 + k % 10 ? kBlack : kWhite);
  }
  return faces;
}

// Takes a copy, so later drawing on the canvas leaves an earlier snapshot unchanged. The bytes run
// row by row without padding, which lets Inverted find a pixel at y * 640 + x.
std::vector<uint8_t> Pixels(const Canvas& c) {
  return std::vector<uint8_t>(c.Data(), c.Data() + c.Width() * c.Height());
}

Canvas FilledCanvas(uint8_t index) {
  Canvas c(640, 550);
  for (int32_t y = 0; y < 550; ++y)
    for (int32_t x = 0; x < 640; ++x) c.SetPixel(x, y, index);
  return c;
}

// A board whose every cell, the frame included, holds some code 0..26.
GameState FullBoard(int32_t difficulty) {
  GameState s;
  // The preset has to come first, since the loops below take their limits from Cols and Rows.
  ApplyPreset(s, difficulty);
  // Neighbouring cells get different codes, 5 apart across and 3 apart down modulo 27, so a
  // swapped or shifted cell is noticed. Cell (4, 3) holds (20 + 9 + 1) % 27 = 3. The frame cells
  // are filled too, so drawing one by mistake would show outside the block.
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y) s.Board[x][y] = (x * 5 + y * 3 + 1) % 27;
  return s;
}

TEST(DrawBoardTest, BlackPictureWithEachFaceInItsCellRectangle) {
  struct Block {
    int32_t difficulty, left, top, right, bottom;
  };
  // Right and bottom are excluded. Divided by the 40 x 50 cell, the blocks hold 12 x 7, 13 x 8 and
  // 14 x 9 tiles.
  const Block blocks[] = {{kEasy, 80, 100, 560, 450}, {kNormal, 60, 80, 580, 480}, {kHard, 40, 60, 600, 510}};
  const TileFaces faces = SyntheticFaces();
  for (const auto& b : blocks) {
    SCOPED_TRACE("difficulty " + std::to_string(b.difficulty));
    const GameState s = FullBoard(b.difficulty);
    // The grey start and the unusual pen and brush settings make the test fail if DrawBoard skips
    // a pixel or draws with whatever settings it finds.
    Canvas canvas = FilledCanvas(kGrey);
    canvas.SetPenMode(PenMode::pmCopy);
    canvas.SetPenColor(kYellow);
    canvas.SetPenWidth(4);
    canvas.SetBrushStyle(BrushStyle::bsDiagCross);
    DrawBoard(canvas, s, faces);
    for (int32_t y = 0; y < 550; ++y)
      for (int32_t x = 0; x < 640; ++x) {
        uint8_t expected = kBlack;
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
          // Cells count from 1 because index 0 is the frame. On the hard board pixel (165, 162) is
          // in column 125 / 40 + 1 = 4 and row 102 / 50 + 1 = 3, at offset (5, 2) within the face.
          const int32_t col = (x - b.left) / 40 + 1, row = (y - b.top) / 50 + 1;
          expected = FacePixel(s.Board[col][row], (x - b.left) % 40, (y - b.top) % 50);
        }
        ASSERT_EQ(canvas.Pixel(x, y), expected) << "at " << x << "," << y;
      }
    EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::bsSolid);
    EXPECT_EQ(canvas.GetPenMode(), PenMode::pmBlack);
  }
}

TEST(DrawBoardTest, WithNoGameOnlyPaintsBlack) {
  GameState s;  // Cols and Rows still 0
  // Every cell gets a visible face, so a tile drawn despite the zero board size would spoil the
  // black picture.
  for (auto& column : s.Board) column.fill(5);
  Canvas canvas = FilledCanvas(kSilver);
  DrawBoard(canvas, s, SyntheticFaces());
  EXPECT_EQ(Pixels(canvas), Pixels(Canvas(640, 550)));
}

TEST(DrawBoardTest, RemovesEveryMarkAndLine) {
  GameState s = FullBoard(kHard);
  const TileFaces faces = SyntheticFaces();
  Canvas canvas(640, 550);
  DrawBoard(canvas, s, faces);
  const auto clean = Pixels(canvas);
  MarkCell(canvas, s, 2, 3, 1);
  MarkCell(canvas, s, 5, 5, 2);
  MarkCell(canvas, s, 5, 5, 1);
  // The link climbs to frame row 0 and comes down in column 15, the right frame column of the
  // 14-column board, so the repaint must also clear pixels outside the tile block.
  s.LinkKind = 3;
  s.LinkX1 = 2, s.LinkY1 = 0, s.LinkX2 = 15, s.LinkY2 = 0;
  DrawLink(canvas, s, 2, 3, 15, 5);  // leaves a yellow pen 4 wide in copy mode
  // Guards the final comparison, which would prove nothing if the marks and the link had left the
  // picture unchanged.
  ASSERT_NE(Pixels(canvas), clean);
  DrawBoard(canvas, s, faces);
  EXPECT_EQ(Pixels(canvas), clean);
}

class MarkCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = FullBoard(kHard);
    DrawBoard(canvas_, s_, SyntheticFaces());
    clean_ = Pixels(canvas_);
  }
  // The picture after inverting, inside cell (4, 3) at (160, 160), the pixels that pass.
  template <typename Inside>
  std::vector<uint8_t> Inverted(Inside inside) const {
    // Works on palette indices, where inverting p gives 15 - p. Doing it twice restores p, which
    // is why a second identical mark removes the first.
    std::vector<uint8_t> p = clean_;
    for (int32_t y = 160; y < 210; ++y)
      for (int32_t x = 160; x < 200; ++x)
        if (inside(x, y)) p[y * 640 + x] = static_cast<uint8_t>(15 - p[y * 640 + x]);
    return p;
  }
  static bool Whole(int32_t, int32_t) { return true; }
  static bool Hatch(int32_t x, int32_t y) {
    const bool interior = x > 160 && x < 199 && y > 160 && y < 209;
    // The remainder of a negative x - y is still 0 for multiples of 8, so no sign correction is
    // needed. Pixel (161, 161) is on the hatch; (162, 161) is not, with sum 323 and difference 1.
    return interior && ((x + y) % 8 == 0 || (x - y) % 8 == 0);
  }
  GameState s_;
  Canvas canvas_{640, 550};
  // The unmarked picture, taken once in SetUp; expected pictures are derived from it, and the
  // marks must return to it.
  std::vector<uint8_t> clean_;
};

TEST_F(MarkCellTest, SelectionMarkInvertsTheWholeCellAndTogglesOff) {
  MarkCell(canvas_, s_, 4, 3, 1);
  EXPECT_EQ(Pixels(canvas_), Inverted(Whole));
  MarkCell(canvas_, s_, 4, 3, 1);
  EXPECT_EQ(Pixels(canvas_), clean_);
}

TEST_F(MarkCellTest, HintMarkInvertsTheHatchInsideTheOutlineAndTogglesOff) {
  MarkCell(canvas_, s_, 4, 3, 2);
  EXPECT_EQ(Pixels(canvas_), Inverted(Hatch));
  MarkCell(canvas_, s_, 4, 3, 2);
  EXPECT_EQ(Pixels(canvas_), clean_);
}

TEST_F(MarkCellTest, BothMarksComeOffOneAtATimeInEitherOrder) {
  for (const int32_t first_off : {1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(first_off) + " taken off first");
    MarkCell(canvas_, s_, 4, 3, 1);
    MarkCell(canvas_, s_, 4, 3, 2);
    MarkCell(canvas_, s_, 4, 3, first_off);
    EXPECT_EQ(Pixels(canvas_), first_off == 1 ? Inverted(Hatch) : Inverted(Whole));
    // 3 - first_off names the other mode: 2 after 1, and 1 after 2.
    MarkCell(canvas_, s_, 4, 3, 3 - first_off);
    EXPECT_EQ(Pixels(canvas_), clean_);
  }
}

// A removal leaves the link's yellow pen, 4 wide, on the canvas; the marks drawn after
// the next repaint must still be thin black ones.
TEST_F(MarkCellTest, MarksAfterALinkUseTheirOwnPen) {
  for (const int32_t mode : {1, 2}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    s_.LinkKind = 1;
    s_.LinkX1 = 2, s_.LinkY1 = 3, s_.LinkX2 = 6, s_.LinkY2 = 3;
    DrawLink(canvas_, s_, 2, 3, 6, 3);
    DrawBoard(canvas_, s_, SyntheticFaces());
    ASSERT_EQ(Pixels(canvas_), clean_);
    MarkCell(canvas_, s_, 4, 3, mode);
    EXPECT_EQ(Pixels(canvas_), mode == 1 ? Inverted(Whole) : Inverted(Hatch));
    // The canvas is shared by both passes, so the mark is toggled off before the next mode starts.
    MarkCell(canvas_, s_, 4, 3, mode);
  }
}

TEST(MarkCellOnEmptyTest, SelectionMarkTurnsAnEmptyCellWhite) {
  GameState s;
  ApplyPreset(s, kNormal);
  // Codes run from 1 to 26 and never reach 0, so the cell cleared below is the only empty one.
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) s.Board[x][y] = 1 + (x + y) % 26;
  s.Board[3][5] = 0;
  Canvas canvas(640, 550);
  const TileFaces faces = PlainFaces();
  DrawBoard(canvas, s, faces);
  // The empty cell (140, 280) .. (180, 330) looks like the background until marked.
  for (int32_t y = 280; y < 330; ++y)
    for (int32_t x = 140; x < 180; ++x) ASSERT_EQ(canvas.Pixel(x, y), kBlack);
  MarkCell(canvas, s, 3, 5, 1);
  for (int32_t y = 280; y < 330; ++y)
    for (int32_t x = 140; x < 180; ++x) ASSERT_EQ(canvas.Pixel(x, y), kWhite) << "at " << x << "," << y;
  // One probe just beyond each side of the cell shows that the inversion stops at its edges.
  EXPECT_NE(canvas.Pixel(139, 300), kWhite);  // the neighbouring tile's black border
  EXPECT_NE(canvas.Pixel(180, 300), kWhite);
  EXPECT_NE(canvas.Pixel(160, 279), kWhite);
  EXPECT_NE(canvas.Pixel(160, 330), kWhite);
}

// On the hard board the centre of column c is 40c + 20 and of row r is 50r + 35.
TEST(DrawLinkTest, YellowPathThroughTheCentresByKind) {
  struct Segment {
    int32_t xa, ya, xb, yb;
  };
  struct LinkCase {
    std::string name;
    int32_t kind, lx1, ly1, lx2, ly2;
    int32_t x1, y1, x2, y2;
    std::vector<Segment> path;
  };
  // Kind 1 uses only the recorded points, hence the dummy 9s as arguments. Kind 2 bends at the
  // first recorded point: cells (2, 2) and (5, 6) meet at (5, 2), whose centre is (220, 135). Kind
  // 3 runs from the first cell through both recorded points to the second cell.
  const LinkCase cases[] = {
      {"straight joins the record's two cells, not the arguments", 1, 2, 3, 6, 3, 9, 9, 9, 9,
       {{100, 185, 260, 185}}},
      {"one corner", 2, 5, 2, 0, 0, 2, 2, 5, 6, {{100, 135, 220, 135}, {220, 135, 220, 335}}},
      {"two corners through the frame row above", 3, 3, 0, 7, 0, 3, 2, 7, 4,
       {{140, 135, 140, 35}, {140, 35, 300, 35}, {300, 35, 300, 235}}},
      {"two corners through the frame column to the right", 3, 15, 2, 15, 8, 12, 2, 13, 8,
       {{500, 135, 620, 135}, {620, 135, 620, 435}, {620, 435, 540, 435}}},
      {"two corners through the frame column to the left", 3, 0, 9, 0, 1, 4, 9, 1, 1,
       {{180, 485, 20, 485}, {20, 485, 20, 85}, {20, 85, 60, 85}}},
      {"no link kind draws nothing", 0, 2, 3, 6, 3, 2, 3, 6, 3, {}},
      {"an unknown link kind draws nothing", 4, 2, 3, 6, 3, 2, 3, 6, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s;
    ApplyPreset(s, kHard);
    s.LinkKind = c.kind;
    s.LinkX1 = c.lx1, s.LinkY1 = c.ly1, s.LinkX2 = c.lx2, s.LinkY2 = c.ly2;
    Canvas canvas(640, 550);
    DrawLink(canvas, s, c.x1, c.y1, c.x2, c.y2);
    // The pen is 4 pixels wide and covers -2..+1 around each point of a segment.
    for (int32_t y = 0; y < 550; ++y)
      for (int32_t x = 0; x < 640; ++x) {
        bool on = false;
        // Min and max are needed because some segments run leftwards or upwards. A line from x =
        // 100 to 260 covers 98 to 261, ends included.
        for (const auto& g : c.path)
          on = on || (x >= std::min(g.xa, g.xb) - 2 && x <= std::max(g.xa, g.xb) + 1 &&
                      y >= std::min(g.ya, g.yb) - 2 && y <= std::max(g.ya, g.yb) + 1);
        ASSERT_EQ(canvas.Pixel(x, y), on ? kYellow : kBlack) << "at " << x << "," << y;
      }
    // What a screen repaints for the link holds every pixel drawn and both tiles' cells.
    const PixelRect area = LinkBounds(s, c.x1, c.y1, c.x2, c.y2);
    auto inside = [&area](int32_t x, int32_t y) {
      return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
    };
    for (int32_t y = 0; y < 550; ++y)
      for (int32_t x = 0; x < 640; ++x)
        if (canvas.Pixel(x, y) != kBlack) {
          ASSERT_TRUE(inside(x, y)) << "drawn outside at " << x << "," << y;
        }
    // The bounds exclude right and bottom, so the last pixel of a cell is at right - 1, bottom -
    // 1. Two opposite corners are enough, as the area is itself a rectangle. This must hold even
    // for kinds that draw nothing.
    const PixelRect first = CellBounds(s, c.x1, c.y1), second = CellBounds(s, c.x2, c.y2);
    EXPECT_TRUE(inside(first.left, first.top) && inside(first.right - 1, first.bottom - 1));
    EXPECT_TRUE(inside(second.left, second.top) && inside(second.right - 1, second.bottom - 1));
  }
}

TEST(DrawLinkTest, CoversTilesAndMarks) {
  GameState s = FullBoard(kHard);
  Canvas canvas(640, 550);
  DrawBoard(canvas, s, SyntheticFaces());
  MarkCell(canvas, s, 2, 3, 1);
  MarkCell(canvas, s, 2, 3, 2);
  s.LinkKind = 1;
  s.LinkX1 = 2, s.LinkY1 = 3, s.LinkX2 = 6, s.LinkY2 = 3;
  DrawLink(canvas, s, 2, 3, 6, 3);
  // The centre line is y = 185, so the pen covers rows 183 to 186. Plain yellow here means the
  // link overwrites the inverted pixels instead of combining with them.
  for (int32_t y = 183; y <= 186; ++y)
    for (int32_t x = 98; x <= 261; ++x) ASSERT_EQ(canvas.Pixel(x, y), kYellow) << "at " << x << "," << y;
}

TEST(PixelToCellTest, EdgesOfTheBlock) {
  struct Probe {
    int32_t difficulty, X, Y, col, row;
  };
  // The probes sit on both sides of cell borders: on the easy board (119, 149) is the last pixel
  // of cell (1, 1) and (120, 150) the first of (2, 2).
  const Probe probes[] = {
      {kEasy, 81, 101, 1, 1},   {kEasy, 80, 100, 1, 1},   {kEasy, 119, 149, 1, 1},
      {kEasy, 120, 150, 2, 2},  {kEasy, 559, 449, 12, 7},
      {kNormal, 61, 81, 1, 1},  {kNormal, 100, 130, 2, 2}, {kNormal, 579, 479, 13, 8},
      {kHard, 41, 61, 1, 1},    {kHard, 80, 110, 2, 2},   {kHard, 79, 109, 1, 1},
      {kHard, 599, 509, 14, 9}, {kHard, 560, 460, 14, 9},
  };
  for (const auto& p : probes) {
    GameState s;
    ApplyPreset(s, p.difficulty);
    // PixelToCell replaces the pixel position with the cell in the same two variables, so copies
    // are passed and the probe keeps its values for the failure message.
    int32_t X = p.X, Y = p.Y;
    PixelToCell(s, X, Y);
    EXPECT_EQ(X, p.col) << "difficulty " << p.difficulty << " at " << p.X << "," << p.Y;
    EXPECT_EQ(Y, p.row) << "difficulty " << p.difficulty << " at " << p.X << "," << p.Y;
  }
}

}  // namespace
}  // namespace tavrel
