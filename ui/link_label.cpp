// The link label: Verdana 11 px underlined, a hand pointer, and a colour that tells whether
// the link has been opened.
#include "ui/link_label.h"

#include <QMouseEvent>
#include <QPalette>

namespace tavrel {

LinkLabel::LinkLabel(const QString& text, const QUrl& target, UrlOpener& opener, QWidget* parent)
    : QLabel(text, parent), target_(target), opener_(opener) {
  QFont font("Verdana");
  font.setPixelSize(11);
  font.setUnderline(true);
  setFont(font);
  setCursor(Qt::PointingHandCursor);
  setAutoFillBackground(false);  // transparent: the window shows through
  setTextFormat(Qt::PlainText);
  SetTextColor(kUnopenedColor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  // Only a link the system actually took counts as opened.
  if (click && opener_.Open(target_)) {
    opened_ = true;
    SetTextColor(kOpenedColor);
  }
}

void LinkLabel::SetTextColor(QRgb color) {
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, QColor(color));
  setPalette(colors);
}

}  // namespace tavrel
