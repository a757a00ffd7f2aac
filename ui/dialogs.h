// The seam for modal boxes and the pause after a removal: real in the program, scripted in tests.
#pragma once

#include <QString>

#include "ui/qt_texts.h"

class QMessageBox;
class QWidget;

namespace tavrel {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message with one OK button and the empty caption.
  virtual void ShowMessage(const QString& text) = 0;
  // The information dialog with "&Yes" and "&No"; true for Yes.
  virtual bool AskYesNo(const QString& text) = 0;
  // The single-line input box, at most 255 characters; the empty text on Cancel, Escape or
  // the close box.
  virtual QString AskText(const QString& caption, const QString& prompt, const QString& initial) = 0;
  // The error box of a failure nobody handles: error icon, one OK, the empty caption.
  virtual void ShowError(const QString& text) = 0;
  // Blocks the thread, as the pause that keeps a link on screen does.
  virtual void Sleep(int milliseconds) = 0;
};

// A notice that waits for nobody: a message box with one OK button over the owner, shown without
// taking the keyboard from it, which goes away when closed. No seam: nothing waits for it.
QMessageBox* ShowNotice(QWidget* owner, const QString& text, const QtTexts& texts);

// The real boxes, owned by the main window.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QtTexts texts = QtTexts(), QWidget* owner = nullptr) : texts_(texts), owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void ShowMessage(const QString& text) override;
  bool AskYesNo(const QString& text) override;
  QString AskText(const QString& caption, const QString& prompt, const QString& initial) override;
  void ShowError(const QString& text) override;
  void Sleep(int milliseconds) override;

 private:
  QtTexts texts_;
  QWidget* owner_;
};

}  // namespace tavrel
