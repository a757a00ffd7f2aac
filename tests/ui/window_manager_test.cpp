// Under a real window manager: the main window's frame stands where it belongs, and the ranking
// window is the main window's transient that comes up in front, restored, whenever it is shown.
// The program starts its own X server (Xvfb) and window manager (openbox) and skips when it
// cannot. The tests run in a child process: when the X server ends under them (on a busy or
// shared machine a server can be lost), that is told apart from a failing test and the tests
// run once more on a new server.
#include <QMessageBox>
#include <QWindow>

#include "tests/ui/window_fixture.h"
#include "ui/score_form.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavrel {
namespace {

// The display the tests run on, or why there is none.
struct OwnDisplay {
  pid_t server = 0, manager = 0;
  std::string name, failure;
  ::Display* x = nullptr;  // the tests' own connection, for what the window system says
};
OwnDisplay g_display;

// Starts a program with its output discarded; it ends when this process ends.
pid_t Spawn(const std::vector<std::string>& argv, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int devnull = open("/dev/null", O_RDWR);
  dup2(devnull, 1);
  dup2(devnull, 2);
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Whether a window manager has announced itself on the root window.
bool ManagerRunning(::Display* x) {
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &after, &data) == Success &&
                     count == 1;
  if (data) XFree(data);
  return found;
}

bool StartDisplay() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return g_display.failure = "no pipe", false;
  g_display.server = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x900x24",
                            "-nolisten", "tcp"},
                           pipeFds[1]);
  close(pipeFds[1]);
  pollfd ready{pipeFds[0], POLLIN, 0};
  char number[16] = {};
  if (poll(&ready, 1, 5000) != 1 || read(pipeFds[0], number, sizeof number - 1) <= 0) {
    close(pipeFds[0]);
    return g_display.failure = "Xvfb did not start (is the xvfb package installed?)", false;
  }
  close(pipeFds[0]);
  g_display.name = ":" + std::string(number).substr(0, std::string(number).find('\n'));
  setenv("DISPLAY", g_display.name.c_str(), 1);
  g_display.x = XOpenDisplay(g_display.name.c_str());
  if (!g_display.x) return g_display.failure = "cannot open " + g_display.name, false;
  g_display.manager = Spawn({"openbox", "--sm-disable"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ManagerRunning(g_display.x)) {
    if (std::chrono::steady_clock::now() > deadline)
      return g_display.failure = "openbox did not start (is the openbox package installed?)", false;
    usleep(20000);
  }
  // The tests open their own connection in their own process; the window manager keeps the
  // server from resetting meanwhile.
  XCloseDisplay(g_display.x);
  g_display.x = nullptr;
  return true;
}

// How the X server ended, or empty while it runs. A server that is going away closes its
// clients' connections before it ends: it is given the time to end.
std::string ServerEnding(std::chrono::milliseconds grace) {
  const auto deadline = std::chrono::steady_clock::now() + grace;
  int status = 0;
  pid_t ended = 0;
  while (g_display.server > 0 && (ended = waitpid(g_display.server, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    usleep(20000);
  if (g_display.server <= 0 || ended != g_display.server) return {};
  g_display.server = 0;
  return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                             : "exit status " + std::to_string(WEXITSTATUS(status));
}

void StopDisplay() {
  if (g_display.x) XCloseDisplay(g_display.x);
  for (pid_t pid : {g_display.manager, g_display.server})
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  g_display.server = g_display.manager = 0;
  g_display.x = nullptr;
}

// What the window system says about a top-level window of ours.
Window Id(QWidget& widget) { return static_cast<Window>(widget.winId()); }

// The window manager's frame around a client window: its ancestor just below the root.
Window Frame(Window w) {
  ::Display* x = g_display.x;
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, w, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root) return w;
    w = parent;
  }
}

QPoint FramePosition(Window client) {
  Window root;
  int x = 0, y = 0;
  unsigned int width, height, border, depth;
  XGetGeometry(g_display.x, Frame(client), &root, &x, &y, &width, &height, &border, &depth);
  return QPoint(x, y);
}

bool Reparented(Window client) { return Frame(client) != client; }

Window TransientFor(Window client) {
  Window owner = 0;
  return XGetTransientForHint(g_display.x, client, &owner) ? owner : 0;
}

// ICCCM's WM_STATE: 1 normal, 3 iconic; 0 when the window manager has set none.
long WmState(Window client) {
  const Atom wmState = XInternAtom(g_display.x, "WM_STATE", False);
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  long state = 0;
  if (XGetWindowProperty(g_display.x, client, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                         &data) == Success &&
      count >= 1)
    state = reinterpret_cast<long*>(data)[0];
  if (data) XFree(data);
  return state;
}

// Whether the first window's frame is stacked above the second's.
bool StackedAbove(Window upper, Window lower) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  XQueryTree(g_display.x, DefaultRootWindow(g_display.x), &root, &parent, &children, &count);
  const Window a = Frame(upper), b = Frame(lower);
  int ia = -1, ib = -1;
  for (unsigned int i = 0; i < count; ++i) {
    if (children[i] == a) ia = static_cast<int>(i);
    if (children[i] == b) ib = static_cast<int>(i);
  }
  if (children) XFree(children);
  return ia > ib && ib >= 0;
}

// Asks the window manager to activate a window, as a task bar does when the player picks it:
// a minimised window is restored.
void ActivateFromTaskBar(Window client) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = XInternAtom(g_display.x, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // from a pager or task bar
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(g_display.x, DefaultRootWindow(g_display.x), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XFlush(g_display.x);
}

// Lets both sides run until the condition holds or five seconds have passed.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 250; ++i) {
    XSync(g_display.x, False);
    if (condition()) return true;
    QTest::qWait(20);
  }
  XSync(g_display.x, False);
  return condition();
}

class WindowManagerTest : public ::testing::Test {
 protected:
  WindowManagerTest() : window({dialogs, random, urls, tempDir.filePath("score.ini")}) {}

  void SetUp() override {
    if (!g_display.failure.empty()) GTEST_SKIP() << g_display.failure;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(Eventually([&] { return Reparented(Id(window)) && WmState(Id(window)) == NormalState; }));
  }

  // A new easy record of 500 points, stored at the end of the time.
  void BreakARecord() {
    window.Game().Choose(Command::NEasy);
    window.State().Score = 500;
    dialogs.textAnswers = {"Ann"};
    window.Game().SetGaugeValue(1);
    window.Game().Tick();
    ASSERT_EQ(window.Game().RecordsInMemory().RecordScore[Difficulty::Easy], 500);
  }

  ScoreForm& Form() { return *window.ScoreWindow(); }

  QTemporaryDir tempDir;
  ScriptedDialogs dialogs;
  SeededRandom random;
  RecordingUrlOpener urls;
  MainWindow window;
};

TEST_F(WindowManagerTest, TheFrameStandsAtItsPlace) {
  EXPECT_TRUE(Eventually([&] { return FramePosition(Id(window)) == QPoint(300, 138); }))
      << "the frame is at (" << FramePosition(Id(window)).x() << ", " << FramePosition(Id(window)).y() << ")";
}

TEST_F(WindowManagerTest, ANewRecordShowsTheRankingWindowInFrontAsTheMainWindowsTransient) {
  BreakARecord();
  ASSERT_TRUE(Form().isVisible());
  EXPECT_EQ(TransientFor(Id(Form())), Id(window));
  EXPECT_TRUE(Eventually([&] { return WmState(Id(Form())) == NormalState && StackedAbove(Id(Form()), Id(window)); }));
}

// The time can run out while a box of the game is open, as the countdown ticks under it.
TEST_F(WindowManagerTest, ARecordStoredWhileAnotherBoxIsOpenShowsTheRankingWindowInFront) {
  QMessageBox box(QMessageBox::NoIcon, QString(), "第2关完成", QMessageBox::Ok, &window);
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ASSERT_TRUE(Eventually([&] { return Reparented(Id(box)) && StackedAbove(Id(box), Id(window)); }));

  BreakARecord();
  EXPECT_TRUE(Eventually([&] { return WmState(Id(Form())) == NormalState && StackedAbove(Id(Form()), Id(window)); }));
  box.close();
}

TEST_F(WindowManagerTest, TheRankingCommandBringsAMinimisedRankingWindowBack) {
  window.Game().Choose(Command::NSequence);
  ASSERT_TRUE(Eventually([&] { return Reparented(Id(Form())) && WmState(Id(Form())) == NormalState; }));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));

  Form().showMinimized();
  ASSERT_TRUE(Eventually([&] { return WmState(Id(Form())) == IconicState; }));
  // A window manager may minimise the main window with its transient; the player then brings
  // the main window back from the task bar first.
  if (WmState(Id(window)) == IconicState) {
    ActivateFromTaskBar(Id(window));
    ASSERT_TRUE(Eventually([&] { return WmState(Id(window)) == NormalState; }));
  }

  window.Game().Choose(Command::NSequence);
  EXPECT_TRUE(Eventually([&] { return WmState(Id(Form())) == NormalState && StackedAbove(Id(Form()), Id(window)); }))
      << "WM_STATE " << WmState(Id(Form()));
  EXPECT_FALSE(Form().isMinimized());
}

}  // namespace
}  // namespace tavrel

namespace {

int RunTests(int argc, char** argv) {
  tavrel::OwnDisplay& display = tavrel::g_display;
  if (display.failure.empty() && !(display.x = XOpenDisplay(display.name.c_str())))
    display.failure = "cannot open " + display.name;
  qputenv("QT_QPA_PLATFORM", display.failure.empty() ? "xcb" : "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The tests in a child process; its exit status, or 128 and the signal that ended it.
int RunTestsInChild(int argc, char** argv) {
  const pid_t tests = fork();
  if (tests == 0) {
    const int status = RunTests(argc, argv);
    std::fflush(nullptr);  // _exit leaves buffers unwritten
    _exit(status);
  }
  int status = 0;
  waitpid(tests, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  for (int run = 1;; ++run) {
    if (!tavrel::StartDisplay()) {
      tavrel::StopDisplay();
      return RunTests(argc, argv);  // they skip, saying why
    }
    const int status = RunTestsInChild(argc, argv);
    const std::string ending = tavrel::ServerEnding(std::chrono::milliseconds(status == 0 ? 0 : 2000));
    tavrel::StopDisplay();
    if (ending.empty() || run == 2) {
      if (!ending.empty()) std::fprintf(stderr, "the tests' X server ended under them again (%s)\n", ending.c_str());
      return status;
    }
    std::fprintf(stderr, "the tests' X server ended under them (%s): once more on a new one\n", ending.c_str());
  }
}
