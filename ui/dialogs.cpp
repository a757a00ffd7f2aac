// The real modal boxes and the real pause, none of them waiting in a loop of its own.
#include "ui/dialogs.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QApplication>

#include <algorithm>

namespace tavrel {

namespace {

// The application title, which plain boxes carry, is empty. Qt shows the program's name in
// place of an empty title, so the caption is a zero-width space: nothing to see.
const QString kEmptyCaption = QString(QChar(0x200B));

// The desktop style may put pictures on dialog buttons; the boxes show their captions only.
void PlainButtons(QWidget& box) {
  for (QPushButton* button : box.findChildren<QPushButton*>()) button->setIcon(QIcon());
}

// Shows a box as the game shows them all: over every window of the program, which take no input
// while it stands (the newest box over the others), without a loop of its own. Its text is plain:
// the texts are the game's own and a record file's path, which is shown as it is spelt even when a
// folder's name looks like markup. It goes once closed, after its reply.
void Open(QDialog* box, std::function<void()> finished) {
  if (auto* message = qobject_cast<QMessageBox*>(box)) message->setTextFormat(Qt::PlainText);
  PlainButtons(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  QObject::connect(box, &QDialog::finished, box, [finished = std::move(finished)] { finished(); });
  box->show();
}

}  // namespace

void QtDialogs::ShowMessage(const QString& text, Closed closed) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, kEmptyCaption, text, QMessageBox::Ok, owner_);
  box->button(QMessageBox::Ok)->setText(texts_[TextId::BoxOk]);
  Open(box, std::move(closed));
}

void QtDialogs::AskYesNo(const QString& text, std::function<void(bool yes)> answered) {
  auto* box = new QMessageBox(QMessageBox::Information, texts_[TextId::QuestionCaption], text, QMessageBox::NoButton, owner_);
  QPushButton* yes = box->addButton(texts_[TextId::BoxYes], QMessageBox::YesRole);
  QPushButton* no = box->addButton(texts_[TextId::BoxNo], QMessageBox::NoRole);
  box->setDefaultButton(yes);
  box->setEscapeButton(no);
  Open(box, [box, yes, answered = std::move(answered)] { answered(box->clickedButton() == yes); });
}

namespace {

constexpr int kWrapWidth = 360;  // pixels: about sixty characters of the boxes' font

}  // namespace

void QtDialogs::AskText(const QString& caption, const QString& prompt, const QString& initial,
                        std::function<void(const QString& text)> answered) {
  auto* box = new QInputDialog(owner_);
  box->setInputMode(QInputDialog::TextInput);
  box->setWindowTitle(caption);
  box->setLabelText(prompt);
  box->setTextValue(initial);
  box->setOkButtonText(texts_[TextId::BoxOk]);
  box->setCancelButtonText(texts_[TextId::BoxCancel]);
  if (QLineEdit* entry = box->findChild<QLineEdit*>()) {
    entry->setMaxLength(255);
    entry->selectAll();
  }
  // A long prompt (the deal number box's) wraps within a box of a moderate width rather than
  // stretching it past the main window.
  if (QLabel* label = box->findChild<QLabel*>()) {
    label->setWordWrap(true);
    label->setMinimumWidth(std::min(label->sizeHint().width(), kWrapWidth));
  }
  Open(box, [box, answered = std::move(answered)] {
    answered(box->result() == QDialog::Accepted ? box->textValue() : QString());
  });
}

void QtDialogs::ShowError(const QString& text, Closed closed) {
  auto* box = new QMessageBox(QMessageBox::Critical, kEmptyCaption, text, QMessageBox::Ok, owner_);
  box->button(QMessageBox::Ok)->setText(texts_[TextId::BoxOk]);
  Open(box, std::move(closed));
}

QMessageBox* ShowNotice(QWidget* owner, const QString& text, const QtTexts& texts) {
  auto* box = new QMessageBox(QMessageBox::Warning, kEmptyCaption, text, QMessageBox::Ok, owner);
  box->button(QMessageBox::Ok)->setText(texts[TextId::BoxOk]);
  box->setTextFormat(Qt::PlainText);
  PlainButtons(*box);
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The player's keys stay with the game, which goes on while the notice stands.
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  box->show();
  return box;
}

void QtDialogs::Sleep(int milliseconds, Closed over) {
  // The owner's timer: a pause of a window that has gone never ends.
  QTimer::singleShot(milliseconds, owner_ ? static_cast<QObject*>(owner_) : qApp, std::move(over));
}

}  // namespace tavrel
