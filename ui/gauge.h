// The countdown gauge: a flat bar on white that clamps its value to 0..100 and owns its bar colour.
#pragma once

#include <QColor>
#include <QProgressBar>

namespace tavrel {

class Gauge : public QProgressBar {
  Q_OBJECT

 public:
  explicit Gauge(QWidget* parent = nullptr);
  // Qt ignores values outside the range; the gauge clamps them instead.
  void SetValue(int value);
  int Value() const { return value(); }
  void SetBarColor(const QColor& color);
  QColor BarColor() const { return barColor_; }

 protected:
  // Painted here, not by the style, which would shade the bar and round its frame.
  void paintEvent(QPaintEvent*) override;

 private:
  QColor barColor_;
};

}  // namespace tavrel
