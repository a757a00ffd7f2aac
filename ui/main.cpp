// Start-up: the application with an empty title, the language, the main window (which loads
// the records and creates the hidden ranking window), and the event loop.
#include <QApplication>
#include <cstdio>

#include "game/random.h"
#include "ui/board_accessible.h"
#include "ui/dialog_accessible.h"
#include "ui/dialogs.h"
#include "ui/language_choice.h"
#include "ui/main_window.h"
#include "ui/qt_settings.h"
#include "ui/record_location.h"
#include "ui/saved_game_file.h"
#include "ui/tile_faces.h"
#include "ui/url_opener.h"

int main(int argc, char* argv[]) {
  // Qt joins the desktop's accessibility bus only if a screen reader runs when the program
  // starts, and does not notice one started later. Joining whenever the desktop has the bus,
  // as GTK programs do, lets a reader started during a game read it; Qt sends events there
  // only while a reader listens for them.
  if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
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
  tavrel::InstallDialogAccessibility();

  const tavrel::QtTexts texts(choice.language);
  tavrel::QtDialogs dialogs(texts);
  tavrel::ClockRandom random;
  tavrel::DesktopUrlOpener urls;
  tavrel::QtSettings settings;
  // A second copy started while the first runs plays without touching the first one's game.
  tavrel::SavedGameFile saves(tavrel::SavedGamePath());
  tavrel::SavedGames* savedGame = saves.Claim() ? &saves : nullptr;
  tavrel::MainWindow window({dialogs, random, urls, tavrel::RecordFilePath(), &settings, choice.language, savedGame});
  dialogs.SetOwner(&window);
  window.show();
  return app.exec();
}
