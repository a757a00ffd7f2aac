// The about window: its version text on every opening, its layout, its links, and the help text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "ui/about_window.h"
#include "lang/catalogue.h"
#include "ui/link_label.h"
#include "play/about.h"

namespace tavrel {
namespace {

// Records every target it is asked to open and answers as told.
class ScriptedOpener : public UrlOpener {
 public:
  explicit ScriptedOpener(bool succeeds) : succeeds_(succeeds) {}
  // The target is recorded before the scripted answer is returned, so a refused opening also
  // leaves its entry in the list.
  bool Open(const QUrl& target) override {
    opened.push_back(target);
    return succeeds_;
  }
  std::vector<QUrl> opened;

 private:
  bool succeeds_;
};

// Finds a part by its object name at any depth below the window. A missing part only marks the
// test as failed and null is returned, so a caller has to check the pointer before using it.
template <typename T>
T* Part(QWidget* window, const char* name) {
  T* part = window->findChild<T*>(name);
  EXPECT_NE(part, nullptr) << name;
  return part;
}

const QStringList kMemo1Lines = {"玩法:", "    将2个相同图片连接，连接线不超过3根",
                                 "    直线，就可以成功消除这2个图片，全", "    部图片消除后，完成。"};
// The spaces count, including the one that ends the third line, because the memo's text is
// compared line by line without trimming.
const QStringList kMemo2Lines = {"How to play:", "      The two same pictures connection,",
                                 "      cable not more than three lines, you ",
                                 "      can successfully remove these two",
                                 "      pictures, all pictures removed, complete."};

// What the test saw while the modal window was running.
struct Seen {
  // Turns null by itself when the widget is destroyed, so the caller can ask whether the window is
  // gone without touching freed memory.
  QPointer<QWidget> window;
  QString label2;
  // This and the flags below start at the values that fail the test, so an inspection that never
  // ran cannot pass for a good one.
  bool placeholderShown = true;
  bool modal = false;
  bool focusOnClose = false;
  bool stayedOpenOnEscape = false;
  QPoint centreOffset;
};

// Opens the window through the about command; a timer looks at it while it stands and closes it
// with "关闭".
Seen OpenAndInspect(QWidget* owner, UrlOpener& opener) {
  Seen seen;
  // Queued before the window exists; it fires once the event loop below runs, when the window
  // already stands.
  QTimer::singleShot(0, [&seen, owner] {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || window->objectName() != "FormAbout") {
      ADD_FAILURE() << "the about window is not the active modal window";
      // A modal window left standing would keep blocking input to the others, so even an
      // unexpected one is closed.
      if (window) window->close();
      return;
    }
    seen.window = window;
    seen.modal = window->isModal();
    auto* label2 = window->findChild<QLabel*>("Label2");
    seen.label2 = label2 ? label2->text() : QString();
    // Cleared only now that there are labels to look at; a single label still holding the
    // placeholder, in either letter case, sets it again.
    seen.placeholderShown = false;
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->text().contains("$V$", Qt::CaseInsensitive)) seen.placeholderShown = true;
    seen.centreOffset = window->geometry().center() - owner->geometry().center();
    auto* button1 = window->findChild<QPushButton*>("Button1");
    // Focus can be judged only in an active window. If activation never comes, both flags below
    // stay false and the test reports it.
    if (QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }) && button1) {
      seen.focusOnClose = QApplication::focusWidget() == button1;
      QTest::keyClick(button1, Qt::Key_Escape);
      seen.stayedOpenOnEscape = window->isVisible();
    }
    if (button1)
      QTest::mouseClick(button1, Qt::LeftButton);
    else
      window->close();
  });
  bool closed = false;
  OpenAboutWindow(owner, opener, QtTexts(), [&closed] { closed = true; });
  // The window stands without a loop of its own: the test's loop runs until it has closed and gone.
  EXPECT_TRUE(QTest::qWaitFor([&closed] { return closed; })) << "the box did not close";
  // A widget given up with deleteLater lives until its DeferredDelete event is delivered.
  // Delivering those events here lets the caller see from the null pointer that the window was
  // destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return seen;
}

TEST(AboutCommand, EveryOpeningShowsTheVersionModallyAndDestroysTheWindowAfter) {
  QWidget owner;
  owner.setGeometry(300, 200, 640, 550);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  ScriptedOpener opener(true);
  // The second round shows that neither the version text nor the clean-up depends on being the
  // first opening.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    const Seen seen = OpenAndInspect(&owner, opener);
    EXPECT_EQ(seen.label2, "(Ver 2.7)");
    EXPECT_FALSE(seen.placeholderShown);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.focusOnClose) << "the focus is not on 关闭";
    EXPECT_TRUE(seen.stayedOpenOnEscape);
    // Leaves room for a pixel of rounding on each axis. For the owner at (300, 200) sized 640 x
    // 550 the centre is (619, 474); a 319 x 261 window placed at (460, 344) has the same centre,
    // an offset of 0.
    EXPECT_LE(seen.centreOffset.manhattanLength(), 2) << "not centred over the owner";
    EXPECT_TRUE(seen.window.isNull()) << "the window outlives its closing";
  }
  EXPECT_TRUE(owner.findChildren<AboutWindow*>().isEmpty());
}

TEST(AboutWindow, StartsFromTheDesignTimeTexts) {
  ScriptedOpener opener(true);
  AboutWindow window(nullptr, opener);
  EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "(Ver $V$)");
  window.ShowVersion("2.7");
  EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "(Ver 2.7)");
}

TEST(AboutWindow, HasAFixedClientAreaAndOnlyTheCloseBox) {
  ScriptedOpener opener(true);
  AboutWindow window(nullptr, opener);
  EXPECT_EQ(window.windowTitle(), "关于");
  EXPECT_EQ(window.size(), QSize(319, 261));
  EXPECT_EQ(window.minimumSize(), QSize(319, 261));
  // With the minimum equal to the maximum, the user cannot resize the window.
  EXPECT_EQ(window.maximumSize(), QSize(319, 261));
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  // The masked value is zero only if none of the three hints is set, so one check covers them all.
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                        Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(window.font().pixelSize(), 12);
}

TEST(AboutWindow, PlacesItsComponents) {
  ScriptedOpener opener(true);
  AboutWindow window(nullptr, opener);
  // Set before measuring, so that Label2 is checked at the width of its real text.
  window.ShowVersion("2.7");
  struct Place {
    const char* name;
    QRect rect;
  };
  const Place fixed[] = {
      {"Image1", {136, 8, 32, 32}},     {"RzURLLabel4", {101, 89, 147, 13}},
      {"Label6", {8, 114, 88, 13}},     {"RzURLLabel1", {100, 113, 119, 13}},
      {"Memo1", {16, 136, 289, 89}},    {"Memo2", {16, 136, 289, 89}},
      {"Button1", {240, 232, 75, 25}},
  };
  for (const Place& p : fixed) {
    QWidget* part = Part<QWidget>(&window, p.name);
    if (part) {
      EXPECT_EQ(part->geometry(), p.rect) << p.name;
    }
  }
  // Sized to their texts: the place is fixed, the width is the text's.
  const Place sized[] = {{"Label1", {72, 50, 0, 0}}, {"Label2", {127, 70, 0, 0}}};
  // Only the top left corner of these rectangles is used; the zero sizes are fillers. The width
  // check catches a text that would be cut off.
  for (const Place& p : sized) {
    auto* label = Part<QLabel>(&window, p.name);
    if (!label) continue;
    EXPECT_EQ(label->pos(), p.rect.topLeft()) << p.name;
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << p.name;
  }
  // Both captions end at x = 96, just left of their links.
  auto* label5 = Part<QLabel>(&window, "Label5");
  ASSERT_NE(label5, nullptr);
  EXPECT_EQ(label5->y(), 90);
  // Position plus width gives the edge just past the label. Label6 reaches the same edge by its
  // fixed place: 8 + 88 = 96.
  EXPECT_EQ(label5->x() + label5->width(), 96);
  EXPECT_EQ(label5->text(), "主页:");
  EXPECT_EQ(Part<QLabel>(&window, "Label6")->text(), "邮箱:");
  EXPECT_EQ(Part<QLabel>(&window, "Label1")->text(), "Tavrel");
  EXPECT_EQ(Part<QPushButton>(&window, "Button1")->text(), "关闭");
}

TEST(AboutWindow, ShowsOnlyTheChineseMemoWithItsExactLines) {
  ScriptedOpener opener(true);
  AboutWindow window(nullptr, opener);
  // Children of a hidden window are never visible, so without this the check on the first memo
  // would fail and the one on the second would prove nothing.
  window.show();
  auto* memo1 = Part<QPlainTextEdit>(&window, "Memo1");
  auto* memo2 = Part<QPlainTextEdit>(&window, "Memo2");
  ASSERT_TRUE(memo1 && memo2);
  EXPECT_EQ(memo1->toPlainText().split('\n'), kMemo1Lines);
  EXPECT_EQ(memo2->toPlainText().split('\n'), kMemo2Lines);
  EXPECT_TRUE(memo1->isVisible());
  EXPECT_FALSE(memo2->isVisible());
  EXPECT_TRUE(memo1->isReadOnly());
  EXPECT_TRUE(memo2->isReadOnly());
}

TEST(LinkLabel, AClickOpensTheTargetAndOnlyASuccessChangesTheColour) {
  struct Case {
    const char* label;
    bool succeeds;
    const char* text;
    QUrl target;
    QRgb colourAfter;
  };
  const Case cases[] = {
      {"RzURLLabel4", true, kHomePage, QUrl(kHomePage), LinkLabel::kOpenedColor},
      {"RzURLLabel4", false, kHomePage, QUrl(kHomePage), LinkLabel::kUnopenedColor},
      {"RzURLLabel1", true, kMailAddress, QUrl("mailto:tavrel@example.org"), LinkLabel::kOpenedColor},
      {"RzURLLabel1", false, kMailAddress, QUrl("mailto:tavrel@example.org"),
       LinkLabel::kUnopenedColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + (c.succeeds ? " succeeding" : " failing"));
    // A new opener and window for each case, so the link starts unopened and the list of targets
    // starts empty.
    ScriptedOpener opener(c.succeeds);
    AboutWindow window(nullptr, opener);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* link = Part<LinkLabel>(&window, c.label);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), c.text);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->palette().color(QPalette::WindowText).rgb(), LinkLabel::kUnopenedColor);

    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_TRUE(opener.opened.empty()) << "a right click opened the link";

    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 1u);
    // For the mail link the target differs from the text shown: the address gains the mailto:
    // scheme.
    EXPECT_EQ(opener.opened[0], c.target);
    EXPECT_EQ(link->palette().color(QPalette::WindowText).rgb(), c.colourAfter);
    EXPECT_EQ(link->Opened(), c.succeeds);
  }
}

// The underline is drawn in the link's colour, so the picture shows whether it was opened.
TEST(LinkLabel, DrawsItsUnderlineInItsCurrentColour) {
  ScriptedOpener opener(true);
  AboutWindow window(nullptr, opener);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* link = Part<LinkLabel>(&window, "RzURLLabel4");
  ASSERT_NE(link, nullptr);
  // Takes a new picture on each call, so it sees the link as painted at that moment. The mask
  // drops the alpha byte, and only exact matches count, which leaves out the blended edges of
  // smoothed letters.
  const auto countPixels = [&](QRgb colour) {
    const QImage picture = window.grab(link->geometry()).toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if ((picture.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++count;
    return count;
  };
  EXPECT_GT(countPixels(LinkLabel::kUnopenedColor), 20);
  EXPECT_EQ(countPixels(LinkLabel::kOpenedColor), 0);
  QTest::mouseClick(link, Qt::LeftButton);
  // Zero is reached only if the text and its underline are both repainted; a leftover of the old
  // colour would be counted.
  EXPECT_EQ(countPixels(LinkLabel::kUnopenedColor), 0);
  EXPECT_GT(countPixels(LinkLabel::kOpenedColor), 20);
}

TEST(HelpText, IsTheHowToPlayTextOfTheAboutWindowOnOneLine) {
  const QString help = QString::fromUtf8(Texts()[TextId::Help]);
  EXPECT_EQ(help, "将2个相同图片连接，连接线不超过3根直线，就可以成功消除这2个图片，全部图片消除后，完成。");
  QString joined;
  // Starts at 1 to skip the heading. Trimming removes the indent, and the pieces join without a
  // space because the memo breaks its lines in the middle of a sentence.
  for (int i = 1; i < kMemo1Lines.size(); ++i) joined += kMemo1Lines[i].trimmed();
  EXPECT_EQ(help, joined);
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  // Has to come before the QApplication, which picks its platform plugin when constructed. A value
  // already set in the environment is kept, so the tests can also be run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets need a living QApplication, so it is created before the tests run and outlives them
  // all.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
