// The countdown: the tick and its bar colours, the end of the time, the record it may store, and
// the end of the time arriving inside a removal or after a pause.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "tests/ui/window_fixture.h"
#include "ui/gauge.h"
#include "ui/record_file.h"
#include "ui/score_form.h"

namespace tavrel {
namespace {

const QColor kGreen(0, 128, 0), kYellowBar(255, 255, 0), kRed(255, 0, 0);
const QString kTimeUp = "时间到了！";

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Kinds(const ScriptedDialogs& dialogs) {
  QStringList kinds;
  for (const ScriptedDialogs::Box& box : dialogs.boxes) kinds << box.kind;
  return kinds;
}

class CountdownTest : public WindowTest {
 protected:
  QString RecordPath() { return tempDir.filePath("score.ini"); }
  // The last second of the time, then its tick.
  void RunOut() {
    window.Gauge1()->SetValue(1);
    window.Timer1Timer();
  }
  QString LabelText(const QString& name) { return window.ScoreWindow()->findChild<QLabel*>(name)->text(); }
};

TEST_F(CountdownTest, EachTickTakesAPointAndColoursTheBarByWhatIsLeft) {
  struct Tick {
    int before, after;
    QColor color;
  };
  const Tick ticks[] = {{100, 99, kGreen}, {51, 50, kGreen}, {50, 49, kYellowBar},
                        {12, 11, kYellowBar}, {11, 10, kRed},   {3, 2, kRed}};
  Key(Qt::Key_F2);
  for (const Tick& tick : ticks) {
    SCOPED_TRACE(tick.before);
    window.Gauge1()->SetValue(tick.before);
    // A colour no tick gives, so that each row shows the colour its own tick set.
    window.Gauge1()->SetBarColor(Qt::blue);
    window.Timer1Timer();
    EXPECT_EQ(window.Gauge1()->Value(), tick.after);
    EXPECT_EQ(window.Gauge1()->BarColor(), tick.color);
  }
  EXPECT_TRUE(window.Timer1().isActive());
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(CountdownTest, OnlyTheTickColoursTheBar) {
  Key(Qt::Key_F2);
  window.Gauge1()->SetValue(11);
  window.Timer1Timer();
  ASSERT_EQ(window.Gauge1()->BarColor(), kRed);

  window.Gauge1()->SetValue(11);  // a removal's time bonus
  EXPECT_EQ(window.Gauge1()->BarColor(), kRed);
  window.Timer1Timer();
  EXPECT_EQ(window.Gauge1()->Value(), 10);
  EXPECT_EQ(window.Gauge1()->BarColor(), kRed);

  // A new game refills the gauge but leaves the red until its first tick.
  RunOut();
  Key(Qt::Key_F2);
  EXPECT_EQ(window.Gauge1()->Value(), 100);
  EXPECT_EQ(window.Gauge1()->BarColor(), kRed);
  window.Timer1Timer();
  EXPECT_EQ(window.Gauge1()->Value(), 99);
  EXPECT_EQ(window.Gauge1()->BarColor(), kGreen);
}

struct NewRecord {
  const char* difficulty;
  Qt::Key key;
  int32_t d;
  QString prompt;
  QString name;
  QByteArray nameBytes;  // as the record file holds it
};

class NewRecordTest : public CountdownTest, public ::testing::WithParamInterface<NewRecord> {};

TEST_P(NewRecordTest, TheEndOfTheTimeAsksForTheNameAndStoresTheRecord) {
  const NewRecord& row = GetParam();
  Key(row.key);
  window.RecordsInMemory().RecordName[row.d] = "Old";
  window.RecordsInMemory().RecordScore[row.d] = 700;
  S().Score = 750;
  dialogs.textAnswers = {row.name};
  bool timerRanAtTheMessage = true;
  dialogs.onBox = [&] {
    if (dialogs.boxes.back().text == kTimeUp) timerRanAtTheMessage = window.Timer1().isActive();
  };

  RunOut();

  EXPECT_FALSE(timerRanAtTheMessage) << "the timer still ran while the message was open";
  EXPECT_EQ(window.Gauge1()->Value(), 0);
  EXPECT_EQ(window.Gauge1()->BarColor(), kRed);
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_FALSE(window.Image()->isEnabled());
  ASSERT_EQ(Kinds(dialogs), (QStringList{"message", "input"}));
  EXPECT_EQ(dialogs.boxes[0].text, kTimeUp);
  EXPECT_EQ(dialogs.boxes[1].caption, "破纪录");
  EXPECT_EQ(dialogs.boxes[1].text, row.prompt);

  EXPECT_EQ(window.RecordsInMemory().RecordName[row.d], row.name);
  EXPECT_EQ(window.RecordsInMemory().RecordScore[row.d], 750);
  const QByteArray file = ReadBytes(RecordPath());
  EXPECT_TRUE(file.contains("name=" + row.nameBytes)) << file.toStdString();
  EXPECT_TRUE(file.contains("score=750")) << file.toStdString();
  RecordFile records(RecordPath());
  EXPECT_EQ(records.ReadString(row.difficulty, "name", "?"), row.name);
  EXPECT_EQ(records.ReadInteger(row.difficulty, "score", -1), 750);

  EXPECT_TRUE(window.ScoreWindow()->isVisible());
  EXPECT_EQ(LabelText(QString("Label%1").arg(row.d + 3)), "750");
  EXPECT_EQ(LabelText(QString("Label%1").arg(row.d + 6)), row.name);

  // The board takes no more presses.
  Press(1, 1);
  EXPECT_EQ(S().ClickCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByDifficulty, NewRecordTest,
    ::testing::Values(NewRecord{"easy", Qt::Key_F2, 1, "已破简单级纪录,请留尊姓大名", "张三", "\xD5\xC5\xC8\xFD"},
                      NewRecord{"normal", Qt::Key_F3, 2, "已破普通级纪录,请留尊姓大名", "Ada", "Ada"},
                      NewRecord{"hard", Qt::Key_F4, 3, "已破困难级纪录,请留尊姓大名", "Bob", "Bob"}),
    [](const auto& info) { return std::string(info.param.difficulty); });

TEST_F(CountdownTest, NoRecordWithoutAScoreAboveTheRecord) {
  struct Ending {
    const char* what;
    int32_t record, score;
  };
  const Ending endings[] = {{"equal to the record", 750, 750}, {"below the record", 750, 700},
                            {"0 with no record file", 0, 0}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    Key(Qt::Key_F2);
    window.RecordsInMemory().RecordName[1] = ending.record ? "Old" : "";
    window.RecordsInMemory().RecordScore[1] = ending.record;
    S().Score = ending.score;
    dialogs.boxes.clear();

    RunOut();

    EXPECT_FALSE(window.Timer1().isActive());
    EXPECT_FALSE(window.Image()->isEnabled());
    EXPECT_EQ(dialogs.Texts(), QStringList{kTimeUp});
    EXPECT_EQ(window.RecordsInMemory().RecordScore[1], ending.record);
    EXPECT_FALSE(window.ScoreWindow()->isVisible());
    EXPECT_FALSE(QFile::exists(RecordPath()));
  }
}

TEST_F(CountdownTest, ACancelledPromptStoresTheScoreWithAnEmptyName) {
  Key(Qt::Key_F3);
  window.RecordsInMemory().RecordName[2] = "Old";
  window.RecordsInMemory().RecordScore[2] = 100;
  S().Score = 300;

  RunOut();  // no answer scripted: the prompt is cancelled

  EXPECT_EQ(Kinds(dialogs), (QStringList{"message", "input"}));
  EXPECT_EQ(window.RecordsInMemory().RecordName[2], "");
  EXPECT_EQ(window.RecordsInMemory().RecordScore[2], 300);
  RecordFile records(RecordPath());
  EXPECT_EQ(records.ReadString("normal", "name", "missing"), "");
  EXPECT_EQ(records.ReadInteger("normal", "score", -1), 300);
  EXPECT_EQ(LabelText("Label5"), "300");
  EXPECT_EQ(LabelText("Label8"), "");
}

TEST_F(CountdownTest, TheFirstRecordEverStoredWritesOnlyItsOwnSection) {
  Key(Qt::Key_F4);
  S().Score = 50;
  dialogs.textAnswers = {"Bob"};

  RunOut();

  // Only one section and its two keys, whatever the line layout.
  const QByteArray file = ReadBytes(RecordPath());
  QList<QByteArray> lines;
  for (const QByteArray& line : file.split('\n'))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  EXPECT_EQ(lines, (QList<QByteArray>{"[hard]", "name=Bob", "score=50"}));
}

struct FailedWrite {
  const char* difficulty;
  Qt::Key key;
  int32_t d;
  bool shown;  // whether the ranking window is open when the error shows, and after it
};

class FailedWriteTest : public CountdownTest, public ::testing::WithParamInterface<FailedWrite> {};

// The record file is a directory, which even root cannot write as a file.
TEST_P(FailedWriteTest, AFailedWriteLeavesTheRecordInMemoryAndShowsTheError) {
  const FailedWrite& row = GetParam();
  ASSERT_TRUE(QDir(tempDir.path()).mkdir("score.ini"));
  Key(row.key);
  S().Score = 500;
  dialogs.textAnswers = {"Ada"};
  bool shownAtTheError = !row.shown;
  dialogs.onBox = [&] {
    if (dialogs.boxes.back().kind == "error") shownAtTheError = window.ScoreWindow()->isVisible();
  };

  RunOut();

  ASSERT_EQ(Kinds(dialogs), (QStringList{"message", "input", "error"}));
  EXPECT_EQ(dialogs.boxes[2].text, "Unable to write to " + RecordPath() + ".");
  EXPECT_EQ(shownAtTheError, row.shown);
  EXPECT_EQ(window.ScoreWindow()->isVisible(), row.shown);
  if (row.shown) {
    EXPECT_EQ(LabelText(QString("Label%1").arg(row.d + 3)), "500");
  }
  EXPECT_EQ(window.RecordsInMemory().RecordName[row.d], "Ada");
  EXPECT_EQ(window.RecordsInMemory().RecordScore[row.d], 500);
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_FALSE(window.Image()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, FailedWriteTest,
                         ::testing::Values(FailedWrite{"easy", Qt::Key_F2, 1, false},
                                           FailedWrite{"normal", Qt::Key_F3, 2, true},
                                           FailedWrite{"hard", Qt::Key_F4, 3, true}),
                         [](const auto& info) { return std::string(info.param.difficulty); });

// A resume after the end of the time lets the timer run again; its next tick ends the game once
// more and compares the score with the record as it stands then.
TEST_F(CountdownTest, PauseAndResumeAfterTheEndRepeatTheEndOfTheTime) {
  QAction* pause = Command(window, "NPause");
  Key(Qt::Key_F2);
  S().Score = 750;
  dialogs.textAnswers = {"Ada", "Eve"};
  RunOut();
  ASSERT_EQ(Kinds(dialogs), (QStringList{"message", "input"}));

  pause->trigger();
  pause->trigger();
  EXPECT_TRUE(window.Timer1().isActive());
  dialogs.boxes.clear();
  window.Timer1Timer();
  EXPECT_EQ(window.Gauge1()->Value(), 0);
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_EQ(dialogs.Texts(), QStringList{kTimeUp});  // 750 is the record now

  // After a reset the same score is a record again.
  QTest::mouseClick(window.ScoreWindow()->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  ASSERT_EQ(window.RecordsInMemory().RecordScore[1], 0);
  pause->trigger();
  pause->trigger();
  dialogs.boxes.clear();
  window.Timer1Timer();
  EXPECT_EQ(Kinds(dialogs), (QStringList{"message", "input"}));
  EXPECT_EQ(window.RecordsInMemory().RecordName[1], "Eve");
  EXPECT_EQ(window.RecordsInMemory().RecordScore[1], 750);
  EXPECT_EQ(RecordFile(RecordPath()).ReadString("easy", "name", ""), "Eve");
}

TEST_F(CountdownTest, PauseAndResumeBeforeTheFirstGameEndTheTimeAfterAHundredTicks) {
  QAction* pause = Command(window, "NPause");
  pause->trigger();
  pause->trigger();
  ASSERT_TRUE(window.Timer1().isActive());
  // Were the difficulty not looked at, this score would beat the record 0.
  S().Score = 100;

  for (int tick = 1; tick < 100; ++tick) window.Timer1Timer();
  EXPECT_EQ(window.Gauge1()->Value(), 1);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_TRUE(window.Image()->isEnabled());

  window.Timer1Timer();
  EXPECT_EQ(dialogs.Texts(), QStringList{kTimeUp});
  EXPECT_FALSE(window.Image()->isEnabled());
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_FALSE(QFile::exists(RecordPath()));
}

// A tick during a removal's pause can end the game there; the removal then finishes.
TEST_F(CountdownTest, TheTimeCanRunOutInsideARemoval) {
  StartWith({"aabb"});
  S().Score = 100;
  dialogs.textAnswers = {"Ada"};
  bool ticked = false;
  dialogs.onSleep = [&] {
    ticked = true;
    RunOut();
    EXPECT_EQ(Kinds(dialogs), (QStringList{"message", "input"}));
    EXPECT_EQ(window.RecordsInMemory().RecordScore[1], 100);
    EXPECT_EQ(S().Score, 100);
  };

  Press(1, 1);
  Press(2, 1);

  ASSERT_TRUE(ticked);
  EXPECT_EQ(S().Score, 150);
  EXPECT_EQ(window.Scorebox()->text(), "150");
  EXPECT_EQ(S().Board[1][1], 0);
  EXPECT_EQ(S().Board[2][1], 0);
  EXPECT_EQ(S().TilesLeft, 2);
  EXPECT_EQ(window.Gauge1()->Value(), S().TimeBonus);
  EXPECT_EQ(window.Gauge1()->BarColor(), kRed);
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_FALSE(window.Image()->isEnabled());
  EXPECT_EQ(window.RecordsInMemory().RecordScore[1], 100);
  EXPECT_EQ(Kinds(dialogs), (QStringList{"message", "input"}));
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
