// Processor time of the player's presses on the hard board, through the window's press handler
// with the pause after a removal at zero: a first press, and a press that removes a pair. The
// time is the whole process's, since Qt converts large images for painting on worker threads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <random>
#include <set>

#include "game/board.h"
#include "game/link.h"
#include "game/pair.h"
#include "bench/dead_end_board.h"
#include "ui/board_widget.h"
#include "ui/main_window.h"

namespace tavrel {
namespace {

// Boxes that answer at once (No to the shuffle question) and a pause that does not wait: it ends
// in the next turn of the event loop, as a real pause ends in a later one, so that the marks and
// the new board are painted in turns of their own, as on screen.
class QuietDialogs : public Dialogs {
 public:
  void ShowMessage(const QString&, Closed closed) override { closed(); }
  void AskYesNo(const QString&, std::function<void(bool)> answered) override { answered(false); }
  void AskText(const QString&, const QString&, const QString&, std::function<void(const QString&)> answered) override {
    answered(QString());
  }
  void ShowError(const QString&, Closed closed) override { closed(); }
  void Sleep(int, Closed over) override { QTimer::singleShot(0, std::move(over)); }
};

class NoUrls : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

// Counts the paint events of the board widget, to show that each iteration really paints.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint;
    return false;
  }
  int64_t count = 0;
};

// A shown and exposed window (so that repaint() really paints, into the offscreen surface)
// running a hard game whose countdown is stopped, so that no tick falls into a measurement.
struct HardGame {
  HardGame() : window({dialogs, random, urls, dir.filePath("score.ini")}) {
    window.show();
    for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window.Game().StartGame(Difficulty::Hard);
    window.Timer1().stop();
    QCoreApplication::processEvents();
    window.Image()->installEventFilter(&paints);
  }
  // Paints per iteration, as a counter beside the times.
  void ReportPaints(benchmark::State& state) {
    state.counters["paints"] = benchmark::Counter(static_cast<double>(paints.count), benchmark::Counter::kAvgIterations);
  }
  QPoint Centre(int32_t x, int32_t y) {
    const GameState& s = window.State();
    return QPoint(s.OriginX + (x - 1) * s.CellWidth + s.CellWidth / 2, s.OriginY + (y - 1) * s.CellHeight + s.CellHeight / 2);
  }

  QTemporaryDir dir;
  QuietDialogs dialogs;
  SeededRandom random{2024};
  NoUrls urls;
  MainWindow window;
  PaintCounter paints;
};

void BM_FirstPress(benchmark::State& state) {
  HardGame game;
  GameState& s = game.window.State();
  const QPoint p = game.Centre(5, 5);
  for (auto _ : state) {
    game.window.Game().PressTileNow(p.x(), p.y());
    game.window.Image()->repaint();
    s.ClickCount = 0;
  }
  game.ReportPaints(state);
}
BENCHMARK(BM_FirstPress)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The widget's repaint alone: the share of a press that goes to putting the picture on screen.
void BM_BoardRepaint(benchmark::State& state) {
  HardGame game;
  for (auto _ : state) game.window.Image()->repaint();
  game.ReportPaints(state);
}
BENCHMARK(BM_BoardRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The two ways of putting the palette picture on a 32-bit surface, side by side: drawing it
// directly, and converting the area first, as the board widget does.
void BM_PaintPaletteDirect(benchmark::State& state) {
  HardGame game;
  const QImage& picture = game.window.Image()->Picture();
  QImage surface(picture.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&surface);
    painter.drawImage(QPoint(0, 0), picture);
  }
}
BENCHMARK(BM_PaintPaletteDirect)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_PaintConvertedArea(benchmark::State& state) {
  HardGame game;
  const QImage& picture = game.window.Image()->Picture();
  QImage surface(picture.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&surface);
    painter.drawImage(QPoint(0, 0), picture.copy(picture.rect()).convertToFormat(QImage::Format_RGB32));
  }
}
BENCHMARK(BM_PaintConvertedArea)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Times the second press of a pair, from the same board every time: the mark, the link, the
// emptied cells, the shift, the repaint, the dead-end scan and the widget's repaint. The widget
// paints twice, as on screen: in the turn of the event loop the removal lets in (the marks and
// the line) and after the pause (the new board).
void MeasureRemoval(benchmark::State& state, HardGame& game, const GameState& start, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2) {
  GameState& s = game.window.State();
  const QPoint second = game.Centre(x2, y2);
  for (auto _ : state) {
    state.PauseTiming();
    s = start;
    s.ClickCount = 1;
    s.FirstX = x1;
    s.FirstY = y1;
    state.ResumeTiming();
    game.window.Game().PressTileNow(second.x(), second.y());
    // The removal goes on from the event loop, once the events waiting have run, and the event
    // loop paints the new board. (A repaint() here would leave the update the removal posted
    // from inside the event loop pending, and the next press would paint the whole board again.)
    while (game.window.Game().Removing()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  game.ReportPaints(state);
  if (s.TilesLeft != start.TilesLeft - 2) state.SkipWithError("the press removed no pair");
}

// The dealt board at the given level: the scan finds the first pair, and the dead-end check
// after the removal stops at the first pair it finds.
void BM_RemovalDealtBoard(benchmark::State& state) {
  HardGame game;
  game.window.State().Level = static_cast<int32_t>(state.range(0));
  const GameState start = game.window.State();
  GameState probe = start;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!FindPair(probe, x1, y1, x2, y2)) {
    state.SkipWithError("the dealt board has no pair");
    return;
  }
  MeasureRemoval(state, game, start, x1, y1, x2, y2);
}
BENCHMARK(BM_RemovalDealtBoard)->Arg(1)->Arg(2)->Arg(5)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The removal whose dead-end check scans the whole board and finds nothing: the worst case.
void BM_RemovalToDeadEnd(benchmark::State& state) {
  HardGame game;
  GameState& s = game.window.State();
  s.Level = 1;
  uint32_t seed = 1;
  while (!LayDeadEndBoard(s, seed, 7, 5))
    if (++seed > 1000) {
      state.SkipWithError("no dead-end board found");
      return;
    }
  const GameState start = s;
  MeasureRemoval(state, game, start, 7, 5, 8, 5);
  if (s.HasMove) state.SkipWithError("the dead-end check found a pair");
}
BENCHMARK(BM_RemovalToDeadEnd)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  // The window needs a platform; without a display the offscreen one does.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
