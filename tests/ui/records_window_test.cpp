// The records at start-up, the ranking window (its layout, showing and hiding it) and its reset.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <memory>

#include "tests/ui/window_fixture.h"
#include "ui/score_form.h"

namespace tavrel {
namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The sections and keys of an ini file as its lines say them, to see what a write left.
Sections ReadSections(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  Sections sections;
  std::string section;
  for (QByteArray line : file.readAll().split('\n')) {
    line = line.trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      section = line.mid(1, line.size() - 2).toStdString();
      sections[section];
    } else if (const qsizetype eq = line.indexOf('='); eq > 0) {
      sections[section][line.left(eq).trimmed().toStdString()] = line.mid(eq + 1).trimmed().toStdString();
    }
  }
  return sections;
}

// Whether the window's frame is centred over the owner's frame, give or take the pixel that
// halving an odd size loses.
::testing::AssertionResult CentredOver(const QWidget& window, const QWidget& owner) {
  const QRect a = window.frameGeometry(), b = owner.frameGeometry();
  const QPoint offset = (a.topLeft() * 2 + QPoint(a.width(), a.height())) -
                        (b.topLeft() * 2 + QPoint(b.width(), b.height()));
  if (std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "frame " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                       << " over " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height();
}

// The three records as they come from a file: a GBK name, a missing section, a plain name.
const QByteArray kRecordFile =
    "[easy]\r\nname=\xD5\xC5\xC8\xFD\r\nscore=1200\r\n"
    "[hard]\r\nname=Bob\r\nscore=350\r\n";

class RankingTest : public ::testing::Test {
 protected:
  QString Path() const { return dir.filePath("score.ini"); }

  void WriteRecordFile(const QByteArray& bytes) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // The main window on the given record path, shown as the program shows it.
  MainWindow& Open(const QString& path) {
    window = std::make_unique<MainWindow>(Seams{dialogs, random, urls, path});
    window->show();
    return *window;
  }

  ScoreForm& Form() { return *window->ScoreWindow(); }
  QLabel* Label(const char* name) { return Form().findChild<QLabel*>(name); }
  QStringList Texts(std::initializer_list<const char*> names) {
    QStringList texts;
    for (const char* name : names) texts << Label(name)->text();
    return texts;
  }
  QStringList Scores() { return Texts({"Label4", "Label5", "Label6"}); }
  QStringList Names() { return Texts({"Label7", "Label8", "Label9"}); }
  void Click(const char* button) { QTest::mouseClick(Form().findChild<QPushButton*>(button), Qt::LeftButton); }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  std::unique_ptr<MainWindow> window;
};

struct Place {
  const char* name;
  int x, y;
  QString text;
};

TEST_F(RankingTest, AtStartUpTheRecordsAreLoadedAndTheHiddenRankingWindowShowsThem) {
  WriteRecordFile(kRecordFile);
  Open(Path());

  const Records& records = window->Game().RecordsInMemory();
  EXPECT_EQ(records.RecordName[Difficulty::Easy], "张三");
  EXPECT_EQ(records.RecordScore[Difficulty::Easy], 1200);
  EXPECT_EQ(records.RecordName[Difficulty::Normal], "");
  EXPECT_EQ(records.RecordScore[Difficulty::Normal], 0);
  EXPECT_EQ(records.RecordName[Difficulty::Hard], "Bob");
  EXPECT_EQ(records.RecordScore[Difficulty::Hard], 350);

  EXPECT_FALSE(Form().isVisible());
  EXPECT_TRUE(Form().isWindow());
  EXPECT_EQ(Form().windowTitle(), "排行榜");

  // A missing record reads "0" here, without the space that a reset leaves.
  const Place labels[] = {{"Label1", 24, 24, "简单级："}, {"Label4", 96, 24, "1200"}, {"Label7", 168, 24, "张三"},
                          {"Label2", 24, 48, "普通级："}, {"Label5", 96, 48, "0"},    {"Label8", 168, 48, ""},
                          {"Label3", 24, 72, "困难级："}, {"Label6", 96, 72, "350"},  {"Label9", 168, 72, "Bob"}};
  for (const Place& place : labels) {
    SCOPED_TRACE(place.name);
    QLabel* label = Label(place.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), QPoint(place.x, place.y));
    EXPECT_EQ(label->height(), 14);
    EXPECT_EQ(label->text(), place.text);
  }

  struct ButtonPlace {
    const char* name;
    QRect geometry;
    QString caption;
  };
  const ButtonPlace buttons[] = {{"Button1", QRect(24, 96, 89, 25), "重新计分"},
                                 {"Button2", QRect(136, 96, 81, 25), "确定"}};
  for (const ButtonPlace& place : buttons) {
    SCOPED_TRACE(place.name);
    auto* button = Form().findChild<QPushButton*>(place.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), place.geometry);
    EXPECT_EQ(button->text(), place.caption);
  }

  // The tab order: the widgets that Tab reaches, in the order it reaches them.
  QStringList tabOrder;
  for (QWidget* w = Form().nextInFocusChain(); w != &Form(); w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) tabOrder << w->objectName();
  EXPECT_EQ(tabOrder, (QStringList{"Watch1", "Watch2", "Watch3", "Button1", "Button2"}));
}

TEST_F(RankingTest, TheRankingCommandShowsTheWindowOverTheGameWithoutBlockingIt) {
  WriteRecordFile(kRecordFile);
  Open(Path());
  QPointer<ScoreForm> form = &Form();

  Command(*window, "NSequence")->trigger();

  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowModality(), Qt::NonModal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(form->parentWidget(), window.get());
  EXPECT_TRUE(CentredOver(*form, *window)) << "at the first show";
  EXPECT_EQ(Scores(), (QStringList{"1200", "0", "350"}));

  // The game starts and runs while the window stays open.
  Command(*window, "NNormal")->trigger();
  EXPECT_EQ(window->State().Difficulty, 2);
  EXPECT_TRUE(window->Timer1().isActive());
  EXPECT_TRUE(form->isVisible());

  // Shown again while open, it takes the records from memory again, and stays where the
  // player has put it.
  form->move(form->pos() + QPoint(-120, 70));
  const QPoint placed = form->pos();
  window->Game().RecordsInMemory().RecordScore[Difficulty::Normal] = 900;
  window->Game().RecordsInMemory().RecordName[Difficulty::Normal] = "李四";
  Command(*window, "NSequence")->trigger();
  EXPECT_EQ(Scores(), (QStringList{"1200", "900", "350"}));
  EXPECT_EQ(Names(), (QStringList{"张三", "李四", "Bob"}));
  EXPECT_EQ(form->pos(), placed);

  // OK only hides it; the next show fills it from memory, never from the file.
  Click("Button2");
  ASSERT_FALSE(form.isNull());
  EXPECT_FALSE(form->isVisible());
  window->Game().RecordsInMemory().RecordScore[Difficulty::Hard] = 4000;
  window->Game().RecordsInMemory().RecordName[Difficulty::Hard] = "";
  window->Game().ShowRanking();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(CentredOver(*form, *window)) << "at a later show";
  EXPECT_EQ(Scores(), (QStringList{"1200", "900", "4000"}));
  EXPECT_EQ(Names(), (QStringList{"张三", "李四", ""}));
  EXPECT_TRUE(dialogs.boxes.empty());
}

// A minimised ranking window is still visible to Qt: the ranking command restores it, raised
// over the main window, whether it was minimised alone or with the main window.
TEST_F(RankingTest, TheRankingCommandRestoresAMinimisedRankingWindow) {
  Open(Path());
  window->Game().ShowRanking();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  Form().showMinimized();
  ASSERT_TRUE(Form().isMinimized());

  Command(*window, "NSequence")->trigger();
  EXPECT_TRUE(Form().isVisible());
  EXPECT_FALSE(Form().isMinimized());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form()));
}

// The function keys reach the game's commands from the open ranking window too: right after
// a new record it is the active window, and F2 must still start the next game.
TEST_F(RankingTest, TheFunctionKeysWorkFromTheRankingWindow) {
  Open(Path());
  window->Game().ShowRanking();
  QApplication::setActiveWindow(&Form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));

  QTest::keyClick(&Form(), Qt::Key_F3);
  EXPECT_EQ(window->State().Difficulty, 2);
  QTest::keyClick(&Form(), Qt::Key_F9);
  EXPECT_TRUE(window->Imagepause()->isVisible());
}

// A name is shown as it was typed, markup and all: it is never read as rich text.
TEST_F(RankingTest, NamesThatLookLikeMarkupShowAsTyped) {
  WriteRecordFile("[easy]\nname=<b>Bob</b>\nscore=10\n[hard]\nname=<img src=x>\nscore=5\n");
  Open(Path());
  window->Game().ShowRanking();
  for (const char* name : {"Label7", "Label9"}) {
    SCOPED_TRACE(name);
    QLabel* label = Label(name);
    EXPECT_GE(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
  }
}

// The window opens with the focus on 确定: Enter, Escape and Space there close it and leave the
// records alone; 重新计分 takes its own press.
TEST_F(RankingTest, TheKeysCloseTheWindowAndOnlyTheirOwnPressResets) {
  WriteRecordFile(kRecordFile);
  Open(Path());
  auto pressOnFocus = [&](Qt::Key key) {
    window->Game().ShowRanking();
    QApplication::setActiveWindow(&Form());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus ? focus->objectName() : QString(), "Button2");
    QTest::keyClick(focus ? focus : &Form(), key);
  };
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    pressOnFocus(key);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(window->Game().RecordsInMemory().RecordScore[Difficulty::Easy], 1200);
  }
  EXPECT_EQ(ReadSections(Path())["easy"]["score"], "1200");

  pressOnFocus(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget()->objectName(), "Button1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);  // Enter still means 确定
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(window->Game().RecordsInMemory().RecordScore[Difficulty::Easy], 1200);

  pressOnFocus(Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(window->Game().RecordsInMemory().RecordScore[Difficulty::Easy], 0);
}

// A name of any length stays inside the window, cut with an ellipsis, whole in its tooltip and
// accessible name; a short one is shown whole. Widening the window shows more of it.
TEST_F(RankingTest, LongNamesEndInAnEllipsisInsideTheWindow) {
  const QByteArray longName(255, 'W');
  WriteRecordFile("[easy]\nname=" + longName + "\nscore=10\n[hard]\nname=Bob\nscore=5\n");
  Open(Path());
  window->Game().ShowRanking();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));

  QLabel* cut = Label("Label7");
  auto shownWidth = [&] { return QFontMetrics(cut->font()).horizontalAdvance(cut->text()); };
  EXPECT_TRUE(cut->text().endsWith(QChar(0x2026))) << cut->text().toStdString();
  EXPECT_LE(cut->geometry().right(), Form().width());
  EXPECT_LE(cut->x() + shownWidth(), Form().width());
  EXPECT_EQ(cut->toolTip(), QString(longName));
  EXPECT_EQ(cut->accessibleName(), QString(longName));
  EXPECT_EQ(Label("Label9")->text(), "Bob");
  EXPECT_EQ(Label("Label9")->accessibleName(), "Bob");

  const int narrow = cut->text().size();
  Form().resize(Form().width() + 200, Form().height());
  EXPECT_GT(cut->text().size(), narrow);
  EXPECT_LE(cut->x() + shownWidth(), Form().width());
}

TEST_F(RankingTest, TheResetEmptiesTheFileTheMemoryAndTheLabels) {
  WriteRecordFile(kRecordFile);
  Open(Path());
  window->Game().ShowRanking();

  Click("Button1");

  const std::map<std::string, std::string> reset = {{"name", ""}, {"score", "0"}};
  EXPECT_EQ(ReadSections(Path()), (Sections{{"easy", reset}, {"normal", reset}, {"hard", reset}}));
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(window->Game().RecordsInMemory().RecordName[*DifficultyOf(d)], "") << d;
    EXPECT_EQ(window->Game().RecordsInMemory().RecordScore[*DifficultyOf(d)], 0) << d;
  }
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Scores(), (QStringList{"0 ", "0 ", "0 "}));
  EXPECT_EQ(Names(), (QStringList{"", "", ""}));
  EXPECT_TRUE(dialogs.boxes.empty());

  // Shown anew, the scores are written without the space again.
  Click("Button2");
  window->Game().ShowRanking();
  EXPECT_EQ(Scores(), (QStringList{"0", "0", "0"}));
}

// Both fail for root too, which ignores the permission bits.
TEST_F(RankingTest, AFailedResetShowsTheErrorAndKeepsTheOldRecords) {
  struct Breakage {
    const char* what;
    QString path;
    std::function<void()> make;
  };
  const Breakage breakages[] = {
      {"the record file is a directory", dir.filePath("score.ini"), [&] { QDir(dir.path()).mkdir("score.ini"); }},
      {"its directory is a regular file", dir.filePath("plain/score.ini"),
       [&] {
         QFile plain(dir.filePath("plain"));
         ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
       }},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.what);
    breakage.make();
    dialogs.boxes.clear();
    Open(breakage.path);
    Records& records = window->Game().RecordsInMemory();
    records.RecordName = {{"张三", "", "Bob"}};
    records.RecordScore = {{1200, 0, 350}};
    window->Game().ShowRanking();

    Click("Button1");

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "error");
    EXPECT_EQ(dialogs.boxes[0].text, "Unable to write to " + breakage.path + ".");
    EXPECT_EQ(records.RecordName, (ByDifficulty<std::string>{{"张三", "", "Bob"}}));
    EXPECT_EQ(records.RecordScore, (ByDifficulty<int32_t>{{1200, 0, 350}}));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Scores(), (QStringList{"1200", "0", "350"}));
    EXPECT_EQ(Names(), (QStringList{"张三", "", "Bob"}));
  }
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
