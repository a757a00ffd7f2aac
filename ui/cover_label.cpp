// The pause cover, decoded at its first paint.
#include "ui/cover_label.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

// The smallest rectangle holding every pixel that differs from the top-left one, read a line at
// a time: an indexed picture by its indices, any other as 32-bit colours.
template <typename Pixel>
QRect PartOffBackground(const QImage& image) {
  const Pixel background = reinterpret_cast<const Pixel*>(image.constScanLine(0))[0];
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const Pixel* line = reinterpret_cast<const Pixel*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] != background) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

CoverLabel::CoverLabel(std::function<QImage()> picture, QWidget* parent)
    : QLabel(parent), picture_(std::move(picture)) {}

void CoverLabel::Decode() {
  if (Decoded()) return;
  QImage image = picture_();
  if (image.isNull()) return;
  if (image.format() != QImage::Format_Indexed8) image = image.convertToFormat(QImage::Format_RGB32);
  background_ = QColor::fromRgb(image.pixel(0, 0));
  const QRect part = image.format() == QImage::Format_Indexed8 ? PartOffBackground<uchar>(image) : PartOffBackground<QRgb>(image);
  at_ = part.topLeft();
  shown_ = part.isEmpty() ? QPixmap(1, 1) : QPixmap::fromImage(image.copy(part).convertToFormat(QImage::Format_RGB32));
  if (part.isEmpty()) shown_.fill(background_);
}

void CoverLabel::paintEvent(QPaintEvent*) {
  Decode();
  QPainter painter(this);
  painter.fillRect(rect(), Decoded() ? background_ : palette().color(QPalette::Window));
  if (Decoded()) painter.drawPixmap(at_, shown_);
}

}  // namespace tavrel
