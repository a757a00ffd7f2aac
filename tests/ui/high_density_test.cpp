// On a screen scaled by 2 the board is drawn with whole pixels and presses land on their cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "tests/ui/window_fixture.h"
#include "view/canvas.h"

namespace tavrel {
namespace {

using HighDensityTest = WindowTest;

TEST_F(HighDensityTest, BoardIsDrawnCrispAtTwiceTheSize) {
  ASSERT_DOUBLE_EQ(window.Image()->devicePixelRatioF(), 2.0);
  Key(Qt::Key_F4);
  const QImage shown = window.Image()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(1280, 1100));
  // Every picture pixel becomes a 2 x 2 block of exactly its palette colour: no blur.
  const Canvas& picture = Picture();
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const QRgb expected = 0xFF000000u | kPaletteRgb[picture.Pixel(x, y)];
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          ASSERT_EQ(shown.pixel(2 * x + dx, 2 * y + dy), expected) << "picture pixel (" << x << ", " << y << ")";
    }
}

TEST_F(HighDensityTest, PressesLandOnTheirCells) {
  StartWith({"ab", "ba"});
  // The last pixel of cell (1, 1) and the first of cell (2, 2), in the board's own pixels.
  PressAt(QPoint(S().OriginX + 39, S().OriginY + 49));
  EXPECT_EQ(S().ClickCount, 1);
  EXPECT_EQ(S().FirstX, 1);
  EXPECT_EQ(S().FirstY, 1);
  PressAt(QPoint(S().OriginX + 40, S().OriginY + 50));
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_EQ(S().Board[2][2], 1) << "a refused pair leaves both tiles";
  EXPECT_EQ(S().Board[1][1], 1);
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
