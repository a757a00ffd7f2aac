// The main window: the board, the level caption, the gauge, the score, the menu and the
// handlers that play the game.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <deque>
#include <optional>
#include <functional>

#include "game/random.h"
#include "game/state.h"
#include "ui/dialogs.h"
#include "ui/record_file.h"
#include "ui/records.h"
#include "ui/url_opener.h"
#include "view/board_view.h"
#include "view/canvas.h"

class QLabel;
class QAction;

namespace tavrel {

class BoardWidget;
class Gauge;
class ScoreForm;

// What the window reaches outside itself through: real in the program, scripted in tests.
struct Seams {
  Dialogs& dialogs;
  RandomSource& random;
  UrlOpener& urls;
  QString recordPath;  // the record file
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Loads the records, then creates the ranking window hidden, which fills its texts from them.
  explicit MainWindow(const Seams& seams, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The operations the menu and the board run.
  void StartGame(int32_t difficulty);
  void ImageMouseDown(int32_t X, int32_t Y);
  void CompleteLevel();
  void SearchPair(int32_t mode);
  void ShuffleBoard();
  void NPauseClick();
  void NQuitClick();
  void NSequenceClick();
  void NHelpClick();
  void NAboutClick();
  void Timer1Timer();
  void StoreRecord(int32_t difficulty);

  GameState& State() { return state_; }
  const Canvas& Picture() const { return canvas_; }
  QTimer& Timer1() { return timer1_; }
  // The components, by the names they carry as object names too.
  BoardWidget* Image() const { return image_; }
  QLabel* Imagepause() const { return imagepause_; }
  Gauge* Gauge1() const { return gauge1_; }
  QLabel* LevelBox() const { return levelBox_; }
  QLabel* Scorebox() const { return scorebox_; }
  ScoreForm* ScoreWindow() const { return scoreForm_; }
  Records& RecordsInMemory() { return records_; }

 private:
  void BuildComponents();
  void BuildMenu();
  QAction* AddCommand(QWidget* menu, const char* name, const QString& caption, int key,
                      std::function<void()> command);
  void RunWhenIdle(std::function<void()> command);
  void SetScoreText();
  void RepaintBoard();
  const TileFaces& Faces();
  void RemoveAutomatically(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void ProcessMessagesOnce();
  void ReportWriteFailure(const RecordWriteError& error);

  Dialogs& dialogs_;
  RandomSource& random_;
  UrlOpener& urls_;
  RecordFile scoreFile_;
  Records records_;
  ScoreForm* scoreForm_ = nullptr;
  GameState state_;
  Canvas canvas_;
  std::optional<TileFaces> faces_;  // decoded at the first repaint, not at start-up
  QTimer timer1_;
  BoardWidget* image_ = nullptr;
  QLabel* imagepause_ = nullptr;
  Gauge* gauge1_ = nullptr;
  QLabel* levelBox_ = nullptr;
  QLabel* scorebox_ = nullptr;
  QAction* nPause_ = nullptr;

  // Input that arrives while a removal runs waits here until the removal has finished,
  // so that ClickCount and TilesLeft are consistent whenever a command starts.
  int removalDepth_ = 0;
  std::deque<std::function<void()>> waiting_;
};

}  // namespace tavrel
