// Start-up: the application with an empty title, the main window (which loads the records
// and creates the hidden ranking window), and the event loop.
#include <QApplication>

#include "game/random.h"
#include "ui/board_accessible.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_settings.h"
#include "ui/record_location.h"
#include "ui/tile_faces.h"
#include "ui/url_opener.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Plain message boxes take the application title as their caption: it is empty.
  QApplication::setApplicationDisplayName(QString());
  QApplication::setWindowIcon(tavrel::ProgramIcon());
  tavrel::InstallBoardAccessibility();

  tavrel::QtDialogs dialogs;
  tavrel::ClockRandom random;
  tavrel::DesktopUrlOpener urls;
  tavrel::QtSettings settings;
  tavrel::MainWindow window({dialogs, random, urls, tavrel::RecordFilePath(), &settings});
  dialogs.SetOwner(&window);
  window.show();
  return app.exec();
}
