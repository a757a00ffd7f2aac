// The game's own windows that a screen reader should take as dialogs: the ranking window.
#include "ui/dialog_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tavrel {

namespace {

// A plain widget window is a "filler" on the bus, which readers pass over; as a dialog its
// title is read when it opens, and then its labels in their order.
QAccessibleInterface* DialogFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("tavrel::ScoreForm") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
  return nullptr;
}

}  // namespace

void InstallDialogAccessibility() { QAccessible::installFactory(DialogFactory); }

}  // namespace tavrel
