// The pause cover: a label whose picture is decoded when it is first needed. A game resumed
// paused at start-up is covered before its window shows: decoding at the cover's first paint
// lets the window appear as soon as one with nothing saved, and the first frame it shows is the
// cover itself.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <functional>

namespace tavrel {

class CoverLabel : public QLabel {
 public:
  CoverLabel(std::function<QImage()> picture, QWidget* parent);

  bool Decoded() const { return !shown_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Decode();

  std::function<QImage()> picture_;
  // The picture is mostly its background: only the part that differs from its corner is kept
  // as pixels, and the rest is filled. A whole-window pixmap would cost the start a few
  // milliseconds of fresh memory.
  QColor background_;
  QPoint at_;
  QPixmap shown_;
};

}  // namespace tavrel
