// The countdown gauge: a flat bar on white that clamps its value to 0..100 and owns its bar colour.
#include "ui/gauge.h"

#include <QPainter>
#include <algorithm>

namespace tavrel {

Gauge::Gauge(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setOrientation(Qt::Horizontal);
  setTextVisible(true);
  setFormat("%p%");
  setAlignment(Qt::AlignCenter);
  setValue(100);
  SetBarColor(QColor(0, 128, 0));
}

void Gauge::SetValue(int value) { setValue(std::clamp(value, 0, 100)); }

void Gauge::SetBarColor(const QColor& color) {
  if (color == barColor_) return;
  barColor_ = color;
  update();
}

void Gauge::paintEvent(QPaintEvent*) {
  // A single black border round a white ground; the bar fills the part of the inside that the
  // value is of 100, from the left; the percentage stands black in the middle over both.
  QPainter painter(this);
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(inside, Qt::white);
  painter.fillRect(QRect(inside.topLeft(), QSize(inside.width() * value() / 100, inside.height())), barColor_);
  painter.setPen(Qt::black);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace tavrel
