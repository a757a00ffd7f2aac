// The window whose saves do not reach their storage (a full disk): it says so once in a box that
// waits for nobody and to a screen reader, the game going on under the player's keys, and says so
// again only after a save has reached the storage.
#include <QMessageBox>
#include <QPushButton>

#include "play/saved_games.h"
#include "tests/ui/window_fixture.h"
#include "ui/announcer.h"

namespace tavrel {
namespace {

QList<QMessageBox*> Notices(QWidget& window) {
  QList<QMessageBox*> shown;
  for (QMessageBox* box : window.findChildren<QMessageBox*>())
    if (box->isVisible()) shown << box;
  return shown;
}

TEST(SaveNotice, ShownOnceWithoutWaitingWhileTheSavesFail) {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  MemorySavedGames saves;
  MainWindow window({dialogs, random, urls, dir.filePath("score.ini"), nullptr, Language::English, &saves});
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* announcer = window.findChild<Announcer*>("Announcer");
  ASSERT_NE(announcer, nullptr);
  const QString text = "The game could not be saved. It will be tried again at your next move.";

  QTest::keyClick(&window, Qt::Key_F2);

  UntilAtRest(window);
  saves.failWrites = true;
  const int32_t tiles = window.State().TilesLeft;
  QTest::keyClick(&window, Qt::Key_F6);
  UntilAtRest(window);
  QList<QMessageBox*> notices = Notices(window);
  ASSERT_EQ(notices.size(), 1);
  QMessageBox* notice = notices.front();
  EXPECT_EQ(notice->text(), text);
  EXPECT_EQ(announcer->text(), text);
  EXPECT_FALSE(notice->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(dialogs.boxes.empty()) << "no box that waits";
  // The box asks not to take the keys from the game; the offscreen platform activates every
  // window it shows all the same.
  EXPECT_TRUE(notice->testAttribute(Qt::WA_ShowWithoutActivating));
  QApplication::setActiveWindow(&window);

  // The game goes on under it, and it is not shown again.
  QTest::keyClick(&window, Qt::Key_F6);
  UntilAtRest(window);
  QTest::keyClick(&window, Qt::Key_F6);
  UntilAtRest(window);
  EXPECT_EQ(window.State().TilesLeft, tiles - 6);
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_EQ(Notices(window), QList<QMessageBox*>{notice});
  EXPECT_NE(announcer->text(), text);

  // A save that reaches the storage, then a full disk again: one more notice, in the same box while
  // it stands, and said again.
  saves.failWrites = false;
  QTest::keyClick(&window, Qt::Key_F7);
  UntilAtRest(window);
  EXPECT_EQ(*saves.saved, window.Game().Record().Text());
  saves.failWrites = true;
  QTest::keyClick(&window, Qt::Key_F6);
  UntilAtRest(window);
  EXPECT_EQ(announcer->text(), text);
  QTest::keyClick(&window, Qt::Key_F6);
  UntilAtRest(window);
  EXPECT_EQ(Notices(window), QList<QMessageBox*>{notice});

  // Closed, it is gone; the next failure after a save shows it anew.
  notice->button(QMessageBox::Ok)->click();
  QTRY_VERIFY(Notices(window).isEmpty());
  QApplication::setActiveWindow(&window);
  saves.failWrites = false;
  QTest::keyClick(&window, Qt::Key_F7);
  UntilAtRest(window);
  saves.failWrites = true;
  QTest::keyClick(&window, Qt::Key_F6);
  UntilAtRest(window);
  ASSERT_EQ(Notices(window).size(), 1);
  EXPECT_EQ(Notices(window).front()->text(), text);
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
