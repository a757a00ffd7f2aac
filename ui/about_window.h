// The about window: title, version, the maker's links and a short how-to-play text.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "ui/qt_texts.h"
#include "ui/url_opener.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavrel {

class LinkLabel;

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  // Built with its design-time texts: Label2 still holds the placeholder "$V$".
  AboutWindow(QWidget* owner, UrlOpener& opener, const QtTexts& texts = QtTexts());

  // Passes Label2's text through SubstituteVersion with the given version.
  void ShowVersion(const std::string& version);

 protected:
  // Escape does not close it: only the close box and the close button do.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CloseWindow();

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label5;
  LinkLabel* RzURLLabel4;
  QLabel* Label6;
  LinkLabel* RzURLLabel1;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo1;
  QPushButton* Button1;
};

// The about command: makes the window, shows the version in it and shows it modally over the
// owner; once it is closed, `closed` runs and the window goes.
void OpenAboutWindow(QWidget* owner, UrlOpener& opener, const QtTexts& texts, std::function<void()> closed = nullptr);

}  // namespace tavrel
