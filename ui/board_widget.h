// The board picture on screen: shows the canvas unscaled and reports mouse presses.
#pragma once

#include <QImage>
#include <QWidget>

#include "view/canvas.h"

namespace tavrel {

class BoardWidget : public QWidget {
  Q_OBJECT

 public:
  BoardWidget(const Canvas& canvas, QWidget* parent = nullptr);
  // The picture shown, sharing the canvas pixels.
  const QImage& Picture() const { return image_; }

 signals:
  void pressed(int x, int y);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  QImage image_;  // wraps the canvas pixels without copying them
};

// The 16-colour table of the board picture, in palette order.
QList<QRgb> PaletteTable();

}  // namespace tavrel
