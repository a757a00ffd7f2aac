// The board widget shows the canvas itself, not a copy taken once.
#include "ui/board_widget.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace tavrel {
namespace {

TEST(BoardWidgetTest, ShowsTheCanvasPixelsAsTheyChange) {
  Canvas canvas(640, 550);
  BoardWidget widget(canvas);
  EXPECT_EQ(widget.Picture().constBits(), canvas.Data());
  canvas.SetPixel(5, 7, kYellow);
  EXPECT_EQ(widget.grab().toImage().pixel(5, 7), qRgb(255, 255, 0));
  EXPECT_EQ(widget.grab().toImage().pixel(6, 7), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
