// The style of the drop-down menus: an unchecked checkable entry looks like any other entry.
#pragma once

#include <QProxyStyle>

namespace tavrel {

class MenuStyle : public QProxyStyle {
 public:
  // Draws a checkable entry that is not checked without the style's empty check box: only the
  // check mark of a checked entry shows that the entry can be checked.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace tavrel
