// Start-up: the application with an empty title, the language, the main window (which loads
// the records and creates the hidden ranking window), and the event loop.
#include <QApplication>
#include <cstdio>

#include "game/random.h"
#include "ui/board_accessible.h"
#include "ui/dialogs.h"
#include "ui/language_choice.h"
#include "ui/main_window.h"
#include "ui/qt_settings.h"
#include "ui/record_location.h"
#include "ui/tile_faces.h"
#include "ui/url_opener.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const tavrel::LanguageChoice choice = tavrel::ChooseLanguageFromSystem(QApplication::arguments().mid(1));
  if (!choice.error.isEmpty()) {
    std::fprintf(stderr, "tavrel: %s\n", qPrintable(choice.error));
    return 2;
  }
  // Plain message boxes take the application title as their caption: it is empty.
  QApplication::setApplicationDisplayName(QString());
  QApplication::setWindowIcon(tavrel::ProgramIcon());
  tavrel::InstallBoardAccessibility();

  const tavrel::QtTexts texts(choice.language);
  tavrel::QtDialogs dialogs(texts);
  tavrel::ClockRandom random;
  tavrel::DesktopUrlOpener urls;
  tavrel::QtSettings settings;
  tavrel::MainWindow window({dialogs, random, urls, tavrel::RecordFilePath(), &settings, choice.language});
  dialogs.SetOwner(&window);
  window.show();
  return app.exec();
}
