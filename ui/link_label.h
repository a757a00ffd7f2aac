// A label that shows a link and opens its target when clicked.
#pragma once

#include <QColor>
#include <QLabel>
#include <QUrl>

#include "ui/url_opener.h"

namespace tavrel {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  static constexpr QRgb kUnopenedColor = qRgb(60, 60, 120);
  static constexpr QRgb kOpenedColor = qRgb(130, 95, 70);

  LinkLabel(const QString& text, const QUrl& target, UrlOpener& opener, QWidget* parent = nullptr);

  const QUrl& Target() const { return target_; }
  bool Opened() const { return opened_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetTextColor(QRgb color);

  QUrl target_;
  UrlOpener& opener_;
  bool opened_ = false;
  bool pressed_ = false;  // a click is a left press and a left release over the label
};

}  // namespace tavrel
