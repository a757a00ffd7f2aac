// What a screen reader is told has just happened: each text a notification of its own, read
// once without taking the focus.
#include "ui/announcer.h"

#include <QPointer>

namespace tavrel {

namespace {

// A reader fetches a notification's text some time after it appeared. One object per text,
// kept for the next few, means a quick second text never replaces the first before it is read.
constexpr size_t kNoticesKept = 8;

// One text said: a notification with the text as its name, standing on the announcer's label.
// It is not among the label's children, so that the tree a player walks holds only the label.
class Notice : public QAccessibleInterface {
 public:
  Notice(QWidget* label, const QString& text) : label_(label), text_(text) {}
  bool isValid() const override { return !label_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return label_ ? QAccessible::queryAccessibleInterface(label_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return parent() ? parent()->rect() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invalid = !isValid();
    return state;
  }

 private:
  QPointer<QWidget> label_;
  QString text_;
};

}  // namespace

Announcer::Announcer(QWidget* parent) : QLabel(parent) {}

Announcer::~Announcer() {
  for (QAccessible::Id id : notices_) QAccessible::deleteAccessibleInterface(id);
}

void Announcer::Say(const QString& text) {
  setText(text);
  auto* notice = new Notice(this, text);
  notices_.push_back(QAccessible::registerAccessibleInterface(notice));
  if (notices_.size() > kNoticesKept) {
    QAccessible::deleteAccessibleInterface(notices_.front());
    notices_.pop_front();
  }
  // The bus turns a notification that appears into a showing state, which readers speak
  // without moving the focus; a changed name or an alert event it does not pass on.
  if (QAccessible::isActive()) {
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
}

QAccessibleInterface* Announcer::LastNotice() const {
  return notices_.empty() ? nullptr : QAccessible::accessibleInterface(notices_.back());
}

}  // namespace tavrel
