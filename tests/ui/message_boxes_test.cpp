// The real modal boxes, end to end: the dead-end question and a level message opened by the
// player's presses, looked at and answered with a click as the player would.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "tests/ui/window_fixture.h"

namespace tavrel {
namespace {

struct SeenBox {
  bool opened = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  Qt::TextFormat format = Qt::AutoText;
};

// Watches for the next modal message box (the removal's own turn of the event loop comes first,
// so a single zero timer would fire too early), records it and clicks the button with this text.
// Before answering, `meanwhile` runs with the box open.
void AnswerNextBox(SeenBox& seen, const QString& answer, std::function<void(QMessageBox&)> meanwhile = {}) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, &seen, answer, meanwhile] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    seen.opened = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.format = box->textFormat();
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << button->text();
      if (button->text() == answer) chosen = button;
    }
    seen.buttons.sort();
    if (meanwhile) meanwhile(*box);
    if (chosen) {
      QTest::mouseClick(chosen, Qt::LeftButton);
    } else {
      ADD_FAILURE() << "no button " << answer.toStdString();
      box->reject();
    }
  });
  poll->start();
}

class RealBoxesTest : public ::testing::Test {
 protected:
  RealBoxesTest() : window({dialogs, random, urls, tempDir.filePath("score.ini")}) { dialogs.SetOwner(&window); }

  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void Press(int32_t x, int32_t y) {
    QTest::mouseClick(window.Image(), Qt::LeftButton, {}, CellCentre(window.State(), x, y));
    UntilAtRest(window);
  }

  QTemporaryDir tempDir;
  QtDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  MainWindow window;
};

// Taking the c's leaves "ba" over "ab", a board without a pair.
TEST_F(RealBoxesTest, TheDeadEndQuestionIsAnInformationBoxWithYesAndNo) {
  for (const char* answer : {"&Yes", "&No"}) {
    SCOPED_TRACE(answer);
    QTest::keyClick(&window, Qt::Key_F2);
    LayBoard(window.State(), {"bacc", "ab.."});
    const int seeds = random.Seeds();

    SeenBox seen;
    AnswerNextBox(seen, answer);
    Press(3, 1);
    Press(4, 1);

    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Information");
    EXPECT_EQ(seen.text, "没有可提示的方块，是否洗牌？");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, (QStringList{"&No", "&Yes"}));
    EXPECT_EQ(random.Seeds(), seeds + (QString(answer) == "&Yes" ? 3 : 0));
    EXPECT_EQ(window.State().TilesLeft, 4);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(RealBoxesTest, TheLevelMessageIsAPlainBoxWithoutACaption) {
  QTest::keyClick(&window, Qt::Key_F2);
  LayBoard(window.State(), {"aa"});

  SeenBox seen;
  // The game's function keys wait while the box is up.
  AnswerNextBox(seen, "OK", [](QMessageBox& box) {
    QTest::keyClick(&box, Qt::Key_F4);
    QTest::keyClick(&box, Qt::Key_F9);
  });
  Press(1, 1);
  Press(2, 1);

  ASSERT_TRUE(seen.opened);
  // Qt shows the program's name in place of an empty title, so the caption may hold only
  // invisible zero-width spaces.
  EXPECT_EQ(seen.title.remove(QChar(0x200B)), "");
  EXPECT_EQ(seen.text, "恭喜你，过关了！");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  EXPECT_EQ(window.State().Level, 2);
  EXPECT_EQ(window.State().TilesLeft, 84);
  EXPECT_EQ(window.State().Difficulty, 1);
  EXPECT_FALSE(window.Imagepause()->isVisible());
}

// A record file in a folder whose name looks like markup: the error names it as it is spelt.
TEST_F(RealBoxesTest, TheErrorBoxShowsThePathAsItIsSpelt) {
  const QString text = "Unable to write to /home/<b>ann</b>/score.ini.";
  SeenBox seen;
  AnswerNextBox(seen, "OK");
  bool closed = false;
  dialogs.ShowError(text, [&closed] { closed = true; });
  EXPECT_TRUE(QTest::qWaitFor([&closed] { return closed; })) << "the box did not close";

  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.text, text);
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
