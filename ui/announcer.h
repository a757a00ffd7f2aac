// What a screen reader is told has just happened: each text a notification of its own, read
// once without taking the focus.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <deque>

namespace tavrel {

// A label nobody sees that holds the last text; every text said also becomes a short-lived
// notification object that appears, which is what screen readers on the desktop bus read out.
class Announcer : public QLabel {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);
  ~Announcer() override;
  // Tells a screen reader this text, if one is listening.
  void Say(const QString& text);
  // The notification of the last text said, while it lives; none before the first.
  QAccessibleInterface* LastNotice() const;

 private:
  std::deque<QAccessible::Id> notices_;  // the newest last
};

}  // namespace tavrel
