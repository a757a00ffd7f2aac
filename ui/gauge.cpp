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
  // A white ground with the bar in its colour; the percentage stays black over both. The
  // palette, not a style sheet: style sheets cost start-up time and memory.
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::Highlight, color);
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::black);
  colours.setColor(QPalette::HighlightedText, Qt::black);
  setPalette(colours);
}

}  // namespace tavrel
