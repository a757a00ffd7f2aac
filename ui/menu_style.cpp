// The style of the drop-down menus: an unchecked checkable entry looks like any other entry.
#include "ui/menu_style.h"

#include <QStyleOptionMenuItem>

namespace tavrel {

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuItem && item && item->checkType == QStyleOptionMenuItem::NonExclusive && !item->checked) {
    QStyleOptionMenuItem plain(*item);
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    QProxyStyle::drawControl(element, &plain, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace tavrel
