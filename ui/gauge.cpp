// The countdown gauge: a progress bar that clamps its value to 0..100 and owns its bar colour.
#include "ui/gauge.h"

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
  // White ground and a single border; the percentage stays readable over any bar colour.
  setStyleSheet(QString("QProgressBar { background: white; border: 1px solid black; color: black; }"
                        "QProgressBar::chunk { background: %1; }")
                    .arg(color.name()));
}

}  // namespace tavrel
