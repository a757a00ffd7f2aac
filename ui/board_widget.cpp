// The board picture on screen: shows the canvas unscaled and reports mouse presses.
#include "ui/board_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavrel {

QList<QRgb> PaletteTable() {
  QList<QRgb> table;
  for (uint32_t rgb : kPaletteRgb) table.append(0xFF000000u | rgb);
  return table;
}

BoardWidget::BoardWidget(const Canvas& canvas, QWidget* parent)
    : QWidget(parent),
      // The writable-buffer constructor: a read-only buffer would make the colour table
      // detach the image into a private copy that never sees the canvas change.
      image_(const_cast<uchar*>(canvas.Data()), canvas.Width(), canvas.Height(), canvas.Width(),
             QImage::Format_Indexed8) {
  image_.setColorTable(PaletteTable());
  setFixedSize(canvas.Width(), canvas.Height());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  // Only the exposed part is converted to 32-bit colour: painting a palette picture directly
  // makes Qt convert all of it, several times slower.
  const QRect area = event->rect() & image_.rect();
  QPainter painter(this);
  painter.drawImage(area.topLeft(), image_.copy(area).convertToFormat(QImage::Format_RGB32));
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit pressed(p.x(), p.y());
}

// The second press of a double click counts as one more press.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace tavrel
