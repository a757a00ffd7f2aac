// The countdown in the window: the timer that drives the tick, the gauge that shows it, and the
// end of a game that stores a record in the record file and shows the ranking window.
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

const QColor kYellowBar(255, 255, 0), kRed(255, 0, 0);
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
    window.Game().SetGaugeValue(1);
    window.Game().Tick();
  }
  Records& InMemory() { return window.Game().RecordsInMemory(); }
  QString LabelText(const QString& name) { return window.ScoreWindow()->findChild<QLabel*>(name)->text(); }
};

// The window's timer drives the tick: a precise 3000 ms timer, sped up here, whose ticks the
// gauge shows with its percentage and bar colour.
TEST_F(CountdownTest, TheTimerTicksTheGaugeDown) {
  EXPECT_EQ(window.Timer1().interval(), 3000);
  EXPECT_EQ(window.Timer1().timerType(), Qt::PreciseTimer);
  Key(Qt::Key_F2);
  window.Game().SetGaugeValue(51);
  window.Timer1().setInterval(5);

  ASSERT_TRUE(QTest::qWaitFor([&] { return window.Gauge1()->Value() <= 49; }, 5000));
  window.Timer1().stop();
  const int shown = window.Gauge1()->Value();
  EXPECT_EQ(shown, window.Game().GaugeValue());
  EXPECT_EQ(window.Gauge1()->text(), QString("%1%").arg(shown));
  EXPECT_EQ(window.Gauge1()->BarColor(), kYellowBar);
  EXPECT_EQ(QColor(window.Gauge1()->grab().toImage().pixel(2, 2)), kYellowBar) << "the bar is painted in its colour";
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
  InMemory().RecordName[*DifficultyOf(row.d)] = "Old";
  InMemory().RecordScore[*DifficultyOf(row.d)] = 700;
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

  EXPECT_EQ(InMemory().RecordName[*DifficultyOf(row.d)], row.name.toStdString());
  EXPECT_EQ(InMemory().RecordScore[*DifficultyOf(row.d)], 750);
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

// What the ranking window shows of a new record's name is what the record file keeps, so that
// it reads the same after a restart: the emoji GBK cannot hold as "?", the blanks trimmed.
TEST_F(CountdownTest, ANewRecordShowsItsNameAsItIsStored) {
  Key(Qt::Key_F2);
  S().Score = 300;
  dialogs.textAnswers = {QString::fromUtf8("  Ann\xF0\x9F\x98\x80 ")};

  RunOut();

  EXPECT_EQ(LabelText("Label7"), "Ann?");
  EXPECT_EQ(InMemory().RecordName[Difficulty::Easy], "Ann?");
  EXPECT_EQ(RecordFile(RecordPath()).ReadString("easy", "name", ""), "Ann?");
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
  EXPECT_EQ(InMemory().RecordName[*DifficultyOf(row.d)], "Ada");
  EXPECT_EQ(InMemory().RecordScore[*DifficultyOf(row.d)], 500);
  EXPECT_FALSE(window.Timer1().isActive());
  EXPECT_FALSE(window.Image()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, FailedWriteTest,
                         ::testing::Values(FailedWrite{"easy", Qt::Key_F2, 1, false},
                                           FailedWrite{"normal", Qt::Key_F3, 2, true},
                                           FailedWrite{"hard", Qt::Key_F4, 3, true}),
                         [](const auto& info) { return std::string(info.param.difficulty); });

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) { return tavrel::RunWindowTests(argc, argv); }
