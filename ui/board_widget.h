// The board picture on screen: shows the canvas in whole device pixels with the keyboard's cursor over it, and
// reports mouse presses and the keys that move and press the cursor.
#pragma once

#include <QImage>
#include <QTransform>
#include <QWidget>

#include "play/play.h"
#include "view/canvas.h"

namespace tavrel {

class BoardWidget : public QWidget {
  Q_OBJECT

 public:
  BoardWidget(const Canvas& canvas, QWidget* parent = nullptr);
  // The picture shown, sharing the canvas pixels.
  const QImage& Picture() const { return image_; }
  // Repaints this rectangle of the picture, given in picture pixels.
  void UpdatePicture(const QRect& area);
  // From picture pixels to the widget's coordinates: each picture pixel becomes a square of
  // the same whole number of device pixels, the picture centred in the widget.
  QTransform PictureTransform() const;
  // The keyboard's cursor: drawn over the cell's pixels while shown, never into the picture.
  void SetCursor(bool shown, const QRect& cell);
  QRect CursorCell() const { return cursorShown_ ? cursorCell_ : QRect(); }
  // The game whose board this shows, for a screen reader to read its cells.
  void SetReader(const Play* game) { reader_ = game; }
  const Play* Reader() const { return reader_; }

 signals:
  void pressed(int x, int y);
  void cursorMoved(tavrel::CursorMove move);
  void cursorPressed();
  void selectionCancelled();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  bool AllBlack(const QRect& area) const;

  QImage image_;  // wraps the canvas pixels without copying them
  const Play* reader_ = nullptr;
  bool cursorShown_ = false;
  QRect cursorCell_;
};

// Draws the keyboard's cursor inside a cell: a white band between two black lines, so that it
// shows on a white tile, a black cell, an inverted tile and a hatched one alike.
void DrawCursorRing(QPainter& painter, const QRect& cell);

// The 16-colour table of the board picture, in palette order.
QList<QRgb> PaletteTable();

}  // namespace tavrel
