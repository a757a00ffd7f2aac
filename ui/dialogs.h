// The seam for modal boxes and the pause after a removal: real in the program, scripted in tests.
#pragma once

#include <QString>
#include <functional>

#include "ui/qt_texts.h"

class QMessageBox;
class QWidget;

namespace tavrel {

// Each box is shown and the call returns; the reply comes once it is closed. A box shown while
// another is open stands over it, and only the newest takes input.
class Dialogs {
 public:
  using Closed = std::function<void()>;
  virtual ~Dialogs() = default;
  // A plain message with one OK button and the empty caption.
  virtual void ShowMessage(const QString& text, Closed closed) = 0;
  // The information dialog with "&Yes" and "&No"; true for Yes.
  virtual void AskYesNo(const QString& text, std::function<void(bool yes)> answered) = 0;
  // The single-line input box, at most 255 characters; the empty text on Cancel, Escape or
  // the close box.
  virtual void AskText(const QString& caption, const QString& prompt, const QString& initial,
                       std::function<void(const QString& text)> answered) = 0;
  // The error box of a failure nobody handles: error icon, one OK, the empty caption.
  virtual void ShowError(const QString& text, Closed closed) = 0;
  // Calls back after this long, the window going on meanwhile: the pause that keeps a link on
  // screen.
  virtual void Sleep(int milliseconds, Closed over) = 0;
};

// A notice that waits for nobody: a message box with one OK button over the owner, shown without
// taking the keyboard from it, which goes away when closed. No seam: nothing waits for it.
QMessageBox* ShowNotice(QWidget* owner, const QString& text, const QtTexts& texts);

// The real boxes, owned by the main window.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QtTexts texts = QtTexts(), QWidget* owner = nullptr) : texts_(texts), owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void ShowMessage(const QString& text, Closed closed) override;
  void AskYesNo(const QString& text, std::function<void(bool yes)> answered) override;
  void AskText(const QString& caption, const QString& prompt, const QString& initial,
               std::function<void(const QString& text)> answered) override;
  void ShowError(const QString& text, Closed closed) override;
  void Sleep(int milliseconds, Closed over) override;

 private:
  QtTexts texts_;
  QWidget* owner_;
};

}  // namespace tavrel
