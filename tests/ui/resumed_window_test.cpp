// The window given a saved game at its creation: once its event loop runs, it shows the game
// where it was, paused under the cover, which stays black until the window has shown and then
// shows its picture.
#include <QLabel>

#include "ui/tile_faces.h"

#include "tests/play/recorded_session.h"
#include "tests/ui/window_fixture.h"

namespace tavrel {
namespace {

TEST(ResumedWindow, ShowsTheGamePausedUnderACoverThatIsBlackUntilTheWindowShows) {
  Session played;
  played.play.Choose(Command::NNormal);
  played.Play(4, 2);
  ASSERT_TRUE(played.saves.saved.has_value());

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  MemorySavedGames saves;
  saves.saved = played.saves.saved;
  MainWindow window({dialogs, random, urls, dir.filePath("score.ini"), nullptr, Language::Chinese, &saves});
  EXPECT_FALSE(window.Game().Paused()) << "resumed only once the window is on its way";
  QCoreApplication::processEvents();
  EXPECT_EQ(window.State().Board, played.play.State().Board);
  EXPECT_EQ(window.Scorebox()->text().toStdString(), played.play.CurrentStatus().scoreText);
  EXPECT_EQ(window.LevelBox()->text().toStdString(), played.play.CurrentStatus().caption);
  EXPECT_TRUE(window.Game().Paused());
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_TRUE(window.Imagepause()->isVisibleTo(&window));
  EXPECT_FALSE(window.Imagepause()->Decoded()) << "not decoded before the window shows";
  EXPECT_TRUE(window.Imagepause()->autoFillBackground());
  EXPECT_EQ(window.Imagepause()->palette().color(QPalette::Window), QColor(Qt::black));

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(window.Imagepause()->Decoded());
  EXPECT_EQ(window.Imagepause()->grab().toImage().convertToFormat(QImage::Format_RGB32),
            PauseCoverImage().convertToFormat(QImage::Format_RGB32));
  QTest::keyClick(&window, Qt::Key_F9);
  EXPECT_FALSE(window.Imagepause()->isVisible());
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_NE(saves.saved->find("\nresumed\nc pause\n"), std::string::npos);
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
