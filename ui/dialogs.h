// The seam for modal boxes, the pause after a removal and the clock.
#pragma once

#include <QString>

namespace tavrel {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message with one OK button and the empty caption.
  virtual void ShowMessage(const QString& text) = 0;
  // The information dialog with "&Yes" and "&No"; true for Yes.
  virtual bool AskYesNo(const QString& text) = 0;
  // The single-line input box; the empty text on Cancel, Escape or the close box.
  virtual QString AskText(const QString& caption, const QString& prompt) = 0;
  // The error box of a failure nobody catches: error icon, one OK, the empty caption.
  virtual void ShowError(const QString& text) = 0;
  // Blocks the thread, as the pause that keeps a link on screen does.
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace tavrel
