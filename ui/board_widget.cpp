// The board picture on screen: shows the canvas in whole device pixels and reports mouse presses.
#include "ui/board_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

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
  // The board takes the keyboard: the arrows move the cursor, Space and Enter press it.
  setFocusPolicy(Qt::StrongFocus);
}

void DrawCursorRing(QPainter& painter, const QRect& cell) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  const QColor rings[] = {Qt::black, Qt::white, Qt::white, Qt::black};
  for (int i = 0; i < 4; ++i) {
    painter.setPen(QPen(rings[i], 1));
    painter.drawRect(cell.adjusted(i + 1, i + 1, -i - 2, -i - 2));
  }
  painter.restore();
}

void BoardWidget::SetCursor(bool shown, const QRect& cell) {
  if (cursorShown_) UpdatePicture(cursorCell_);
  cursorShown_ = shown;
  cursorCell_ = cell;
  if (cursorShown_) UpdatePicture(cursorCell_);
}

// On a screen of 1.25, 1.5 or 1.75 device pixels per pixel, scaling the picture by that ratio
// would make some picture pixels one device pixel wide and others two, and the cells' borders
// uneven. The picture is scaled by the whole part of the ratio instead (at least 1) and
// centred, with black around it.
QTransform BoardWidget::PictureTransform() const {
  const qreal ratio = devicePixelRatioF();
  const int scale = std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
  const int deviceWidth = static_cast<int>(std::floor(width() * ratio + 1e-6));
  const int deviceHeight = static_cast<int>(std::floor(height() * ratio + 1e-6));
  QTransform transform;
  transform.scale(1 / ratio, 1 / ratio);
  transform.translate((deviceWidth - scale * image_.width()) / 2, (deviceHeight - scale * image_.height()) / 2);
  transform.scale(scale, scale);
  return transform;
}

void BoardWidget::UpdatePicture(const QRect& area) {
  update(PictureTransform().mapRect(QRectF(area)).toAlignedRect());
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QTransform transform = PictureTransform();
  if (!transform.mapRect(QRectF(image_.rect())).contains(QRectF(event->rect()))) painter.fillRect(event->rect(), Qt::black);
  painter.setTransform(transform);
  const QRect area = transform.inverted().mapRect(QRectF(event->rect())).toAlignedRect() & image_.rect();
  if (area.isEmpty()) return;
  if (AllBlack(area)) {
    // The picture before the first game: filled, sooner than converted.
    painter.fillRect(area, Qt::black);
  } else {
    // Only the exposed part is converted to 32-bit colour, read in place: painting a palette
    // picture directly makes Qt convert all of it, several times slower.
    QImage part(const_cast<uchar*>(image_.constScanLine(area.top())) + area.left(), area.width(), area.height(),
                image_.bytesPerLine(), QImage::Format_Indexed8);
    part.setColorTable(image_.colorTable());
    painter.drawImage(area.topLeft(), part.convertToFormat(QImage::Format_RGB32));
  }
  if (cursorShown_ && cursorCell_.intersects(area)) DrawCursorRing(painter, cursorCell_);
}

// Whether every pixel of the area is black (palette index 0); the look stops at the first line
// that is not.
bool BoardWidget::AllBlack(const QRect& area) const {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* line = image_.constScanLine(y) + area.left();
    if (line[0] != 0 || std::memcmp(line, line + 1, static_cast<size_t>(area.width() - 1)) != 0) return false;
  }
  return true;
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left: emit cursorMoved(CursorMove::Left); break;
    case Qt::Key_Right: emit cursorMoved(CursorMove::Right); break;
    case Qt::Key_Up: emit cursorMoved(CursorMove::Up); break;
    case Qt::Key_Down: emit cursorMoved(CursorMove::Down); break;
    case Qt::Key_Home: emit cursorMoved(CursorMove::RowStart); break;
    case Qt::Key_End: emit cursorMoved(CursorMove::RowEnd); break;
    case Qt::Key_PageUp: emit cursorMoved(CursorMove::ColumnStart); break;
    case Qt::Key_PageDown: emit cursorMoved(CursorMove::ColumnEnd); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: emit cursorPressed(); break;
    case Qt::Key_Escape: emit selectionCancelled(); break;
    default: return QWidget::keyPressEvent(event);
  }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  // The picture pixel under the pointer, as it is shown.
  const QPointF p = PictureTransform().inverted().map(event->position());
  const int x = static_cast<int>(std::floor(p.x())), y = static_cast<int>(std::floor(p.y()));
  if (image_.rect().contains(x, y)) emit pressed(x, y);
}

// The second press of a double click counts as one more press.
void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace tavrel
