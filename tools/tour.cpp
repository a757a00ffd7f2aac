// A tour of the game's windows and boxes for checking a translation's layout: starts the game
// in the language that --lang or the locale chooses, opens each menu, box and window in turn
// and saves a screenshot of the whole screen at each, through ImageMagick's import.
//
//   tour [--lang zh|en] <folder>     (under an X server with a window manager, e.g. Xvfb)
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "game/random.h"
#include "tests/game/board_text.h"
#include "ui/board_widget.h"
#include "ui/dialogs.h"
#include "ui/language_choice.h"
#include "ui/main_window.h"
#include "ui/url_opener.h"
#include "view/board_view.h"

namespace tavrel {
namespace {

class Tour {
 public:
  Tour(MainWindow& window, QString folder) : window_(window), folder_(std::move(folder)) {}

  void Shoot(const QString& name) {
    QApplication::processEvents();
    QTest::qWait(300);
    const QString file = QDir(folder_).filePath(QString("%1-%2.png").arg(++shots_, 2, 10, QChar('0')).arg(name));
    QProcess::execute("import", {"-window", "root", file});
    std::printf("%s\n", qPrintable(file));
  }

  // The next box to open is shot, then answered by the given step (closed when none). The boxes
  // open from the event loop, after a removal's pause: the tour looks for one until it shows.
  void ShootNextBox(const QString& name, std::function<void(QWidget*)> answer = nullptr) {
    auto* look = new QTimer;
    look->setInterval(50);
    QObject::connect(look, &QTimer::timeout, [this, look, name, answer, tries = 0]() mutable {
      QWidget* box = QApplication::activeModalWidget();
      if ((!box || !box->isVisible()) && ++tries < 100) return;
      look->stop();
      look->deleteLater();
      Shoot(name);
      if (!box) return;
      if (answer) answer(box);
      else box->close();
    });
    look->start();
  }

  // The game goes on from the event loop (a removal's pause, a box): the loop runs until it rests.
  void UntilAtRest() {
    const Play& game = window_.Game();
    if (!QTest::qWaitFor([&game] { return !game.Removing() && !game.Waiting(); }, 20000))
      std::fprintf(stderr, "the game did not come to rest\n");
  }

  void PressCell(int32_t x, int32_t y) {
    const GameState& s = window_.State();
    QTest::mouseClick(window_.Image(), Qt::LeftButton, {},
                      QPoint(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY));
  }

  void Run() {
    Play& game = window_.Game();
    game.Choose(Command::NEasy);
    Shoot("window");

    QMenuBar* bar = window_.menuBar();
    for (int i = 0; i < 2; ++i) {
      QMenu* menu = bar->actions()[i]->menu();
      menu->popup(window_.mapToGlobal(bar->actionGeometry(bar->actions()[i]).bottomLeft() + bar->pos()));
      Shoot(i == 0 ? "game-menu" : "tools-menu");
      menu->close();
    }

    // The level message, from a board whose last pair is pressed away, at the level with the
    // widest caption.
    window_.State().Level = 4;
    LayBoard({"a.a"});
    ShootNextBox("level-message");
    PressCell(1, 1);
    PressCell(3, 1);
    UntilAtRest();
    Shoot("level-5");

    // The question after a removal that leaves no pair.
    LayBoard({"aab", "c.."});
    ShootNextBox("dead-end-question");
    PressCell(1, 1);
    PressCell(2, 1);
    UntilAtRest();

    ShootNextBox("help");
    game.Choose(Command::NHelp);
    UntilAtRest();

    // The end of the time with a record: the message, then the name prompt.
    window_.State().Score = 1200;
    game.SetGaugeValue(1);
    ShootNextBox("time-up", [this](QWidget* box) {
      box->close();
      ShootNextBox("name-prompt", [](QWidget* prompt) {
        if (auto* entry = prompt->findChild<QLineEdit*>()) entry->setText("Ann Lee");
        QTest::keyClick(prompt, Qt::Key_Return);
      });
    });
    game.Tick();
    UntilAtRest();
    Shoot("ranking");

    // A copy of the game started before that record ends above what it knew, below the record:
    // after the time-up box, the box that says who holds the record.
    game.Choose(Command::NEasy);
    game.RecordsInMemory().RecordScore[Difficulty::Easy] = 0;
    window_.State().Score = 600;
    game.SetGaugeValue(1);
    QTimer::singleShot(400, [this] {
      if (QWidget* timeUp = QApplication::activeModalWidget()) timeUp->close();
      ShootNextBox("record-held");
    });
    game.Tick();
    UntilAtRest();

    ShootNextBox("about");
    game.Choose(Command::NAbout);
    UntilAtRest();
  }

 private:
  // The rows as the board, shown: a pause and a resume repaint it.
  void LayBoard(const std::vector<std::string>& rows) {
    tavrel::LayBoard(window_.State(), rows);
    window_.Game().Choose(Command::NPause);
    window_.Game().Choose(Command::NPause);
  }

  MainWindow& window_;
  QString folder_;
  int shots_ = 0;
};

class NoUrls : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

}  // namespace
}  // namespace tavrel

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QStringList arguments = QApplication::arguments().mid(1);
  const QString folder = arguments.isEmpty() ? QString() : arguments.takeLast();
  const tavrel::LanguageChoice choice = tavrel::ChooseLanguageFromSystem(arguments);
  if (folder.isEmpty() || !choice.error.isEmpty() || !QDir().mkpath(folder)) {
    std::fprintf(stderr, "usage: tour [--lang zh|en] <folder>\n");
    return 2;
  }
  QApplication::setApplicationDisplayName(QString());
  QTemporaryDir records;
  tavrel::QtDialogs dialogs{tavrel::QtTexts(choice.language)};
  tavrel::SeededRandom random(7);
  tavrel::NoUrls urls;
  tavrel::MainWindow window({dialogs, random, urls, records.filePath("score.ini"), nullptr, choice.language});
  dialogs.SetOwner(&window);
  window.show();
  tavrel::Tour tour(window, folder);
  QTimer::singleShot(500, [&] {
    tour.Run();
    QApplication::quit();
  });
  return app.exec();
}
