// On screens of 1.25, 1.5 and 1.75 device pixels per pixel (QT_SCALE_FACTOR, one CTest run for
// each) every cell border of the board is equally wide, nothing is blended, and a press selects
// the tile that is shown under the pointer.
#include <QImage>
#include <cmath>
#include <optional>

#include "tests/ui/window_fixture.h"

namespace tavrel {
namespace {

// The palette index of a colour, if it is one of the palette's.
std::optional<int> PaletteIndex(QRgb rgb) {
  for (int i = 0; i < 16; ++i)
    if ((rgb & 0xFFFFFFu) == kPaletteRgb[static_cast<size_t>(i)]) return i;
  return std::nullopt;
}

bool IsWhite(QRgb rgb) { return (rgb & 0xFFFFFFu) == kPaletteRgb[15]; }

// The lengths of the runs of white and of other pixels along a line of device pixels, leaving
// out the first and last run, which the line's ends may cut.
void Runs(const std::vector<QRgb>& line, std::vector<int>& white, std::vector<int>& other) {
  std::vector<std::pair<bool, int>> runs;
  for (QRgb rgb : line) {
    if (runs.empty() || runs.back().first != IsWhite(rgb)) runs.push_back({IsWhite(rgb), 0});
    ++runs.back().second;
  }
  for (size_t i = 1; i + 1 < runs.size(); ++i) (runs[i].first ? white : other).push_back(runs[i].second);
}

class FractionalScaleTest : public WindowTest {
 protected:
  QImage Shown() { return window.Image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  qreal Ratio() { return window.Image()->devicePixelRatioF(); }

  // The tile block on screen, in device pixels: the bounds of the white tile grounds.
  QRect ShownBlock(const QImage& shown) {
    QRect block;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (IsWhite(shown.pixel(x, y))) block |= QRect(x, y, 1, 1);
    return block;
  }

  // Presses at each logical point and checks that the press selected exactly the tile shown
  // under the pointer: a white ground there is always selected, and then the device pixel
  // under the pointer is inverted. A second press there takes the mark off again.
  void PressAlong(const std::vector<QPoint>& points) {
    const QImage before = Shown();
    for (const QPoint& p : points) {
      const QPoint device(static_cast<int>(std::floor(p.x() * Ratio())), static_cast<int>(std::floor(p.y() * Ratio())));
      const std::optional<int> was = PaletteIndex(before.pixel(device));
      ASSERT_TRUE(was) << "device pixel " << device.x() << ", " << device.y();
      QTest::mouseClick(window.Image(), Qt::LeftButton, {}, p);
      if (*was == 15) {
        EXPECT_EQ(S().ClickCount, 1) << "a tile under the pointer at " << p.x() << ", " << p.y();
      }
      if (S().ClickCount == 0) continue;
      const std::optional<int> now = PaletteIndex(Shown().pixel(device));
      EXPECT_EQ(now, 15 - *was) << "the marked tile is not the one under the pointer at " << p.x() << ", " << p.y();
      QTest::mouseClick(window.Image(), Qt::LeftButton, {}, p);
      ASSERT_EQ(S().ClickCount, 0);
    }
  }
};

TEST_F(FractionalScaleTest, EveryCellBorderIsEquallyWideAndNothingIsBlended) {
  ASSERT_GT(Ratio(), 1.0);
  ASSERT_NE(Ratio(), std::floor(Ratio())) << "run with QT_SCALE_FACTOR 1.25, 1.5 or 1.75";
  Key(Qt::Key_F4);  // the largest block
  const QImage shown = Shown();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      ASSERT_TRUE(PaletteIndex(shown.pixel(x, y))) << "device pixel " << x << ", " << y << " is blended";

  // Just inside the first row and the first column of tiles, above and beside the letters.
  const QRect block = ShownBlock(shown);
  ASSERT_FALSE(block.isEmpty());
  std::vector<QRgb> row, column;
  for (int x = block.left(); x <= block.right(); ++x) row.push_back(shown.pixel(x, block.top() + 1));
  for (int y = block.top(); y <= block.bottom(); ++y) column.push_back(shown.pixel(block.left() + 1, y));
  for (const std::vector<QRgb>* line : {&row, &column}) {
    std::vector<int> grounds, borders;
    Runs(*line, grounds, borders);
    ASSERT_GE(borders.size(), 5u);
    EXPECT_EQ(std::count(borders.begin(), borders.end(), borders[0]), static_cast<long>(borders.size()))
        << "borders " << ::testing::PrintToString(borders);
    EXPECT_EQ(std::count(grounds.begin(), grounds.end(), grounds[0]), static_cast<long>(grounds.size()))
        << "tile grounds " << ::testing::PrintToString(grounds);
  }
}

TEST_F(FractionalScaleTest, APressSelectsTheTileShownUnderThePointer) {
  Key(Qt::Key_F2);
  const QImage shown = Shown();
  const QRect block = ShownBlock(shown);
  ASSERT_FALSE(block.isEmpty());
  // Every logical position within a few device pixels of a border, across the first row and
  // down the first column of tiles.
  const qreal ratio = Ratio();
  const int rowY = static_cast<int>(std::ceil((block.top() + 4) / ratio));
  const int columnX = static_cast<int>(std::ceil((block.left() + 4) / ratio));
  std::vector<QPoint> points;
  auto nearBorder = [&](int x, int y) {
    for (int d = -3; d <= 3; ++d)
      if (IsWhite(shown.pixel(x, y)) != IsWhite(shown.pixel(std::clamp(x + d, 0, shown.width() - 1), y)) ||
          IsWhite(shown.pixel(x, y)) != IsWhite(shown.pixel(x, std::clamp(y + d, 0, shown.height() - 1))))
        return true;
    return false;
  };
  for (int x = 0; x < window.Image()->width(); ++x) {
    const QPoint device(static_cast<int>(x * ratio), static_cast<int>(rowY * ratio));
    if (block.contains(device) && nearBorder(device.x(), device.y())) points.push_back(QPoint(x, rowY));
  }
  for (int y = 0; y < window.Image()->height(); ++y) {
    const QPoint device(static_cast<int>(columnX * ratio), static_cast<int>(y * ratio));
    if (block.contains(device) && nearBorder(device.x(), device.y())) points.push_back(QPoint(columnX, y));
  }
  ASSERT_GE(points.size(), 20u);
  PressAlong(points);
}

}  // namespace
}  // namespace tavrel

// The scale comes from the environment (QT_SCALE_FACTOR), set for each run by CTest.
int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
