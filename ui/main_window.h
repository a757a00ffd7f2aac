// The main window: the desktop front end of the game as played. It shows the board, the level
// caption, the gauge, the score and the menu, turns the player's input into the game's commands
// and gives the game its boxes, pause, countdown and record file.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <map>
#include <optional>

#include "game/random.h"
#include "play/front_end.h"
#include "play/play.h"
#include "play/settings.h"
#include "ui/cover_label.h"
#include "ui/dialogs.h"
#include "ui/file_record_store.h"
#include "ui/qt_texts.h"
#include "ui/url_opener.h"

class QLabel;
class QAction;

namespace tavrel {

class Announcer;
class BoardWidget;
class Gauge;
class ScoreForm;

// What the window reaches outside itself through: real in the program, scripted in tests.
struct Seams {
  Dialogs& dialogs;
  RandomSource& random;
  UrlOpener& urls;
  QString recordPath;  // the record file
  Settings* settings = nullptr;  // what is remembered across starts; none: kept for this run
  Language language = Language::Chinese;  // of every text the window and the game show
  SavedGames* saves = nullptr;  // where the game under way is kept; none: not kept
};

class MainWindow : public QMainWindow, private FrontEnd {
  Q_OBJECT

 public:
  // Loads the records, then creates the ranking window hidden, which fills its texts from them.
  explicit MainWindow(const Seams& seams, QWidget* parent = nullptr);
  ~MainWindow() override;

  Play& Game() { return play_; }
  GameState& State() { return play_.State(); }
  const Canvas& Picture() const { return play_.Picture(); }
  QTimer& Timer1() { return timer1_; }
  // The components, by the names they carry as object names too.
  BoardWidget* Image() const { return image_; }
  CoverLabel* Imagepause() const { return imagepause_; }
  Gauge* Gauge1() const { return gauge1_; }
  QLabel* LevelBox() const { return levelBox_; }
  QLabel* Scorebox() const { return scorebox_; }
  ScoreForm* ScoreWindow() const { return scoreForm_; }

 private:
  // A minimise reaches the game, which pauses the running time.
  void changeEvent(QEvent* event) override;
  // A close while a record's game is watched stops the watching first, so that the program ends.
  void closeEvent(QCloseEvent* event) override;
  // While a record's game is watched, Escape stops it from whichever window or widget has the
  // keyboard.
  bool eventFilter(QObject* watched, QEvent* event) override;

  void BuildComponents();
  void BuildMenu();
  QAction* AddCommand(QWidget* menu, const CommandInfo& info);

  // The front end's part.
  void ShowMessage(const std::string& text, Done closed) override;
  void AskYesNo(const std::string& text, YesNo answered) override;
  void AskText(const std::string& caption, const std::string& prompt, const std::string& initial,
               Typed answered) override;
  void ShowError(const std::string& text, Done closed) override;
  void LetEventsIn(Done then) override;
  void Pause(int32_t milliseconds, Done over) override;
  void PictureChanged(const PixelRect& area) override;
  void CursorChanged(const Cursor& cursor) override;
  void Announce(const std::string& text) override;
  void Notify(const std::string& text) override;
  const TileFaces& Faces() override;
  void StatusChanged(const Status& status) override;
  void StartCountdown() override;
  void StopCountdown() override;
  void SetRankingTexts(const RankingTexts& texts) override;
  void ShowRankingWindow() override;
  void OpenAboutWindow(Done closed) override;
  void CloseMainWindow() override;

  Dialogs& dialogs_;
  UrlOpener& urls_;
  QtTexts texts_;
  FileRecordStore records_;
  Play play_;
  std::optional<TileFaces> faces_;  // decoded at the first repaint, not at start-up
  QTimer timer1_;
  ScoreForm* scoreForm_ = nullptr;
  BoardWidget* image_ = nullptr;
  CoverLabel* imagepause_ = nullptr;
  Gauge* gauge1_ = nullptr;
  QLabel* levelBox_ = nullptr;
  QLabel* scorebox_ = nullptr;
  Announcer* announcer_ = nullptr;
  QPointer<QMessageBox> notice_;  // the notice on screen, until it is closed
  std::map<Command, QAction*> actions_;  // every command's entry
  std::optional<Status> shownStatus_;   // what the window shows; nothing before the first
  MemorySettings runSettings_;
};

}  // namespace tavrel
