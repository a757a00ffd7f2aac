// The desktop game in the player's language: chosen from the command line or the locale, with
// every English caption fitting where its Chinese one stands.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTextBlock>
#include <cstdio>

#include "tests/ui/window_fixture.h"
#include "ui/about_window.h"
#include "ui/gauge.h"
#include "ui/language_choice.h"
#include "ui/score_form.h"

namespace tavrel {
namespace {

TEST(ChooseLanguage, TheCommandLineOverridesTheSystem) {
  const struct {
    QStringList arguments, system;
    Language expected;
    bool error;
  } cases[] = {
      {{}, {}, Language::Chinese, false},
      {{}, {"C"}, Language::Chinese, false},
      {{}, {"en-US", "en-Latn-US", "en"}, Language::English, false},
      {{}, {"fr-FR", "fr"}, Language::Chinese, false},
      {{"--lang", "en"}, {"zh-CN"}, Language::English, false},
      {{"--lang=zh"}, {"en-GB"}, Language::Chinese, false},
      {{"--lang", "en", "--lang", "zh"}, {}, Language::Chinese, false},  // the last one counts
      {{"--lang", "fr"}, {"en-US"}, Language::English, true},
      {{"--lang=EN"}, {}, Language::Chinese, true},
      {{"--lang"}, {"en-US"}, Language::English, true},
  };
  for (const auto& c : cases) {
    const LanguageChoice choice = ChooseLanguage(c.arguments, c.system);
    const QString trace = c.arguments.join(' ') + " | " + c.system.join(' ');
    EXPECT_EQ(choice.language, c.expected) << qPrintable(trace);
    EXPECT_EQ(!choice.error.isEmpty(), c.error) << qPrintable(trace) << ": " << qPrintable(choice.error);
  }
}

QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (QAction* action : actions) captions << action->text();
  return captions;
}

// Each caption marks one access key, and no two in the list share one.
::testing::AssertionResult UniqueAccessKeys(const QList<QAction*>& actions) {
  QSet<int> keys;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QKeySequence key = QKeySequence::mnemonic(action->text());
    if (key.isEmpty()) return ::testing::AssertionFailure() << qPrintable(action->text()) << " has no access key";
    if (keys.contains(key[0].toCombined()))
      return ::testing::AssertionFailure() << qPrintable(action->text()) << " repeats an access key";
    keys.insert(key[0].toCombined());
  }
  return ::testing::AssertionSuccess();
}

class EnglishWindowTest : public WindowTest {
 protected:
  EnglishWindowTest() : WindowTest(Language::English) {}
};

TEST_F(EnglishWindowTest, TheMenusAreEnglishWithOneAccessKeyEach) {
  QMenuBar* bar = window.menuBar();
  EXPECT_EQ(Captions(bar->actions()), (QStringList{"&Game", "&Tools", "&Help", "&About", "E&xit"}));
  QMenu* game = bar->actions()[0]->menu();
  QMenu* tools = bar->actions()[1]->menu();
  ASSERT_TRUE(game && tools);
  EXPECT_EQ(Captions(game->actions()),
            (QStringList{"&Easy", "&Normal", "&Hard", "&Deal Number...", "&Today's Deal", "&Winnable Deals Only", "",
                         "&Best Scores"}));
  EXPECT_EQ(Captions(tools->actions()), (QStringList{"&Remove a Pair", "&Hint", "&Shuffle", "&Pause"}));
  for (QList<QAction*> actions : {bar->actions(), game->actions(), tools->actions()})
    EXPECT_TRUE(UniqueAccessKeys(actions));
  // The function keys are the same in every language.
  EXPECT_EQ(Command(window, "NEasy")->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(Command(window, "NPause")->shortcut(), QKeySequence(Qt::Key_F9));
}

TEST_F(EnglishWindowTest, TheGameSpeaksEnglish) {
  Key(Qt::Key_F2);
  EXPECT_EQ(window.LevelBox()->text(), "Level 1: Tiles Stay Put");
  EXPECT_EQ(window.LevelBox()->accessibleName(), "Level");
  EXPECT_EQ(window.Gauge1()->accessibleName(), "Time left");
  Command(window, "NHelp")->trigger();
  StartWith({"ab", ".."});
  Key(Qt::Key_F7);
  EXPECT_EQ(dialogs.Texts(), (QStringList{"Join two matching tiles with a line of no more than three straight "
                                          "segments to remove them. Remove every tile to finish.",
                                          "No matching pairs left."}));
  EXPECT_EQ(window.ScoreWindow()->windowTitle(), "Best Scores");
}

// The width of a caption as drawn, without its access-key mark.
int TextWidth(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(QString(text).remove('&'));
}

// Every caption of the window, the ranking window and the about window fits its component
// where the component stands: nothing is cut off and nothing runs into its neighbour.
void ExpectCaptionsFit(MainWindow& window, ScriptedDialogs& dialogs, Language language) {
  // The level box, with each level's caption: each completed level brings the next one's.
  QLabel* levelBox = window.LevelBox();
  for (int32_t level = 1; level <= 9; ++level) {
    dialogs.boxes.clear();
    QTest::keyClick(&window, Qt::Key_F2);
    window.State().Level = level;
    LayBoard(window.State(), {"a.a"});
    QTest::mouseClick(window.Image(), Qt::LeftButton, {}, CellCentre(window.State(), 1, 1));
    QTest::mouseClick(window.Image(), Qt::LeftButton, {}, CellCentre(window.State(), 3, 1));
    UntilAtRest(window);
    EXPECT_LE(TextWidth(levelBox, levelBox->text()), levelBox->contentsRect().width()) << qPrintable(levelBox->text());
    EXPECT_LE(levelBox->fontMetrics().height(), levelBox->contentsRect().height());
  }

  // The menu bar: its five captions in one row within the window.
  QMenuBar* bar = window.menuBar();
  const int row = bar->actionGeometry(bar->actions()[0]).top();
  for (QAction* action : bar->actions()) {
    const QRect place = bar->actionGeometry(action);
    EXPECT_EQ(place.top(), row) << qPrintable(action->text()) << " wrapped to another row";
    EXPECT_LE(place.right(), bar->width()) << qPrintable(action->text());
    EXPECT_GE(place.width(), TextWidth(bar, action->text())) << qPrintable(action->text());
  }

  // The ranking window: each row's caption ends before the score beside it, and the buttons
  // hold their captions with a margin.
  ScoreForm* ranking = window.ScoreWindow();
  window.Game().Choose(Command::NSequence);
  ASSERT_TRUE(ranking->isVisible());
  for (int d = 1; d <= 3; ++d) {
    const QLabel* caption = ranking->findChild<QLabel*>(QString("Label%1").arg(d));
    const QLabel* score = ranking->findChild<QLabel*>(QString("Label%1").arg(d + 3));
    ASSERT_TRUE(caption && score);
    EXPECT_LE(caption->x() + TextWidth(caption, caption->text()), score->x() - 4) << qPrintable(caption->text());
  }
  for (const QPushButton* button : ranking->findChildren<QPushButton*>())
    EXPECT_LE(TextWidth(button, button->text()) + 12, button->width()) << qPrintable(button->text());
  ranking->close();

  // The about window: the labels within the window and left of their links, the memo's lines
  // within its page, the close button's caption within the button.
  RecordingUrlOpener opener;
  AboutWindow about(nullptr, opener, QtTexts(language));
  about.ShowVersion("2.7");
  about.show();
  for (const char* name : {"Label5", "Label6"}) {
    const QLabel* label = about.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr);
    const int right = label->alignment() & Qt::AlignRight ? label->geometry().right() + 1 : label->x() + TextWidth(label, label->text());
    const int left = right - TextWidth(label, label->text());
    EXPECT_GE(left, 8) << qPrintable(label->text());
    EXPECT_LE(right, 97) << qPrintable(label->text());
  }
  const QLabel* version = about.findChild<QLabel*>("Label2");
  EXPECT_LE(version->geometry().right(), about.width() - 8);
  const auto* memo = about.findChild<QPlainTextEdit*>("Memo1");
  ASSERT_NE(memo, nullptr);
  const int margin = static_cast<int>(memo->document()->documentMargin());
  const QStringList lines = memo->toPlainText().split('\n');
  for (const QString& line : lines)
    EXPECT_LE(memo->fontMetrics().horizontalAdvance(line), memo->viewport()->width() - 2 * margin) << qPrintable(line);
  EXPECT_LE(lines.size() * memo->fontMetrics().lineSpacing(), memo->viewport()->height() - 2 * margin);
  // Each line is a line: none of them wrapped.
  EXPECT_EQ(memo->document()->lineCount(), lines.size());
  const QPushButton* close = about.findChild<QPushButton*>("Button1");
  EXPECT_LE(TextWidth(close, close->text()) + 12, close->width());
}

TEST_F(EnglishWindowTest, EveryCaptionFitsItsComponent) { ExpectCaptionsFit(window, dialogs, Language::English); }

// The same measure holds for the Chinese captions, which stand where the game has always put them.
TEST_F(WindowTest, EveryChineseCaptionFitsItsComponent) { ExpectCaptionsFit(window, dialogs, Language::Chinese); }

// A record typed under one language is stored as the game has always stored it, and shows
// under the other.
TEST(RecordsAcrossLanguages, AreStoredAlikeAndShowInEither) {
  QTemporaryDir dir;
  const QString path = dir.filePath("score.ini");
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  {
    MainWindow english({dialogs, random, urls, path, nullptr, Language::English});
    dialogs.textAnswers = {"张三"};
    english.Game().Choose(Command::NNormal);
    english.State().Score = 1200;
    english.Game().SetGaugeValue(1);
    english.Game().Tick();
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("[normal]\nname=\xD5\xC5\xC8\xFD\nscore=1200\n"));

  MainWindow chinese({dialogs, random, urls, path, nullptr, Language::Chinese});
  EXPECT_EQ(chinese.ScoreWindow()->findChild<QLabel*>("Label8")->text(), "张三");
  EXPECT_EQ(chinese.ScoreWindow()->findChild<QLabel*>("Label5")->text(), "1200");
}

// What a freshly started game shows, printed by this program started again with --print-start
// under the given environment.
QStringList StartedUnder(const QStringList& environment, const QStringList& arguments) {
  QProcess child;
  QProcessEnvironment env;
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("PATH", qEnvironmentVariable("PATH"));
  for (const QString& pair : environment) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), QStringList{"--print-start"} + arguments);
  EXPECT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(StartUnderALocale, TheLocaleOrTheCommandLineChoosesTheLanguage) {
  const QStringList english = {"&Game", "&Easy", "Level 1: Tiles Stay Put",
                               "Join two matching tiles with a line of no more than three straight segments to "
                               "remove them. Remove every tile to finish."};
  const QStringList chinese = {"游戏(&G)", "简单", "第1关：不变化",
                               "将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。"};
  const struct {
    QStringList environment, arguments;
    const QStringList& expected;
  } cases[] = {
      {{"LANG=en_US.UTF-8"}, {}, english},
      {{"LANG=zh_CN.UTF-8"}, {}, chinese},
      {{}, {}, chinese},
      {{"LANG=C"}, {}, chinese},
      {{"LANG=fr_FR.UTF-8"}, {}, chinese},
      {{"LANG=zh_CN.UTF-8", "LC_ALL=en_GB.UTF-8"}, {}, english},
      {{"LANG=zh_CN.UTF-8", "LC_MESSAGES=en_US.UTF-8"}, {}, english},
      {{"LANG=fr_FR.UTF-8", "LANGUAGE=fr:en"}, {}, chinese},
      {{"LANG=zh_CN.UTF-8", "LANGUAGE=en:zh"}, {}, english},
      {{"LANG=zh_CN.UTF-8"}, {"--lang", "en"}, english},
      {{"LANG=en_US.UTF-8"}, {"--lang=zh"}, chinese},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartedUnder(c.environment, c.arguments), c.expected)
        << qPrintable(c.environment.join(' ') + " " + c.arguments.join(' '));
}

TEST(StartUnderALocale, TheProgramRefusesAnUnknownLanguage) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(env);
  program.start(TAVREL_PROGRAM, {"--lang", "fr"});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 2);
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(errors.contains("tavrel: --lang takes zh or en, not \"fr\".\n")) << errors.toStdString();
}

// The child's side of StartedUnder: the main window as the program makes it, F2, then help.
int PrintStart(const QStringList& arguments) {
  const LanguageChoice choice = ChooseLanguageFromSystem(arguments);
  if (!choice.error.isEmpty()) return 3;
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  MainWindow window({dialogs, random, urls, dir.filePath("score.ini"), nullptr, choice.language});
  window.Game().Choose(Command::NEasy);
  window.Game().Choose(Command::NHelp);
  const QStringList lines = {window.menuBar()->actions()[0]->text(), Command(window, "NEasy")->text(),
                             window.LevelBox()->text(), dialogs.Texts().value(0)};
  std::printf("%s\n", lines.join('\n').toUtf8().constData());
  return 0;
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--print-start") {
    QApplication app(argc, argv);
    return tavrel::PrintStart(QApplication::arguments().mid(2));
  }
  return tavrel::RunWindowTests(argc, argv);
}
