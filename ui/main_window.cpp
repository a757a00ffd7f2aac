// The main window: its components in their stacking order, the menu, and what the game asks
// of its front end.
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QWindowStateChangeEvent>

#include "ui/about_window.h"
#include "ui/announcer.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/menu_style.h"
#include "ui/score_form.h"
#include "ui/tile_faces.h"

namespace tavrel {

namespace {

QFont ArialPixels(int pixels) {
  QFont font("Arial");
  font.setPixelSize(pixels);
  return font;
}

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

}  // namespace

MainWindow::MainWindow(const Seams& seams, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(seams.dialogs),
      urls_(seams.urls),
      texts_(seams.language),
      records_(seams.recordPath),
      play_(*this, records_, seams.random) {
  play_.UseLanguage(seams.language);
  play_.UseSettings(seams.settings ? *seams.settings : runSettings_);
  setObjectName("MainForm");
  setWindowTitle("Tavrel");
  // A fixed frame with a minimise button and a close box, but no maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ArialPixels(11));
  BuildComponents();
  BuildMenu();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The frame's top-left corner stands at (300, 138). Before the first show only the window
  // manager knows the frame, and Qt asks it to place the frame there only while no resize
  // follows the move: the layout fixes the size now, so that none comes at the show.
  layout()->activate();
  move(300, 138);

  timer1_.setObjectName("Timer1");
  timer1_.setInterval(Play::kTickMilliseconds);
  // A coarse timer may fire 5 % early or late; the countdown's 300 s should not drift.
  timer1_.setTimerType(Qt::PreciseTimer);
  connect(&timer1_, &QTimer::timeout, this, [this] { play_.Tick(); });

  play_.Open();
  scoreForm_ = new ScoreForm(texts_, this);
  connect(scoreForm_, &ScoreForm::resetClicked, this, [this] { play_.Choose(Command::Reset); });
  connect(scoreForm_, &ScoreForm::watchClicked, this, [this](Difficulty d) {
    activateWindow();
    // Taken off again at the first event after the watching has ended.
    qApp->installEventFilter(this);
    play_.WatchRecord(d);
  });
  play_.FillRanking();
  // The game under way when the program last ended comes back, paused, once the window is on
  // its way to the screen: the window appears as soon as one with nothing saved, and the game
  // fills it before it is first painted.
  if (seams.saves) {
    play_.UseSavedGames(*seams.saves);
    QTimer::singleShot(0, this, [this] { play_.ResumeSavedGame(); });
  }
}

MainWindow::~MainWindow() {
  // The board widget shows the game's canvas without a copy, and the ranking window's reset
  // reaches the game: both go while the members they reach still live, before QWidget's own
  // destructor deletes the children, long after the members are gone.
  delete scoreForm_;
  scoreForm_ = nullptr;
  delete image_;
  image_ = nullptr;
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) play_.WindowMinimised();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (play_.Watching()) play_.CancelSelection();
  QMainWindow::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!play_.Watching()) {
    qApp->removeEventFilter(this);
    return QMainWindow::eventFilter(watched, event);
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      play_.Watching()) {
    play_.CancelSelection();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::BuildComponents() {
  auto* client = new QWidget(this);
  client->setFixedSize(Play::kBoardWidth, Play::kBoardHeight);
  setCentralWidget(client);

  // Created from the bottom of the stacking order to the top: later siblings are drawn
  // over earlier ones and take the presses where they overlap.
  image_ = new BoardWidget(play_.Picture(), client);
  image_->setObjectName("Image");
  connect(image_, &BoardWidget::pressed, this, [this](int x, int y) { play_.PressBoard(x, y); });
  connect(image_, &BoardWidget::cursorMoved, this, [this](CursorMove move) { play_.MoveCursor(move); });
  connect(image_, &BoardWidget::cursorPressed, this, [this] { play_.PressCursor(); });
  connect(image_, &BoardWidget::selectionCancelled, this, [this] { play_.CancelSelection(); });
  image_->setAccessibleName(texts_[TextId::BoardName]);
  image_->SetReader(&play_);

  imagepause_ = new CoverLabel(PauseCoverImage, client);
  imagepause_->setObjectName("Imagepause");
  imagepause_->setAccessibleName(texts_[TextId::PauseCover]);
  imagepause_->setGeometry(0, 0, Play::kBoardWidth, Play::kBoardHeight);
  // Black until its picture is in: the board never shows through a cover.
  QPalette black = imagepause_->palette();
  black.setColor(QPalette::Window, Qt::black);
  imagepause_->setPalette(black);
  imagepause_->setAutoFillBackground(true);
  imagepause_->hide();  // its picture is decoded at the first pause, not at start-up

  gauge1_ = new Gauge(client);
  gauge1_->setObjectName("Gauge1");
  gauge1_->setGeometry(312, 8, 209, 25);
  gauge1_->hide();
  gauge1_->setAccessibleName(texts_[TextId::GaugeName]);

  levelBox_ = new QLabel(client);
  levelBox_->setObjectName("LevelBox");
  levelBox_->setGeometry(8, 8, 300, 33);
  levelBox_->setFont(ArialPixels(20));
  // Its text starts at the top of the box, level with the score beside it.
  levelBox_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  levelBox_->setAccessibleName(texts_[TextId::LevelName]);
  SetTextColor(levelBox_, QColor(255, 255, 0));

  scorebox_ = new QLabel("0", client);
  scorebox_->setObjectName("scorebox");
  QFont scoreFont = ArialPixels(21);
  scoreFont.setBold(true);
  scoreFont.setItalic(true);
  scorebox_->setFont(scoreFont);
  SetTextColor(scorebox_, QColor(255, 255, 0));
  QPalette ground = scorebox_->palette();
  ground.setColor(QPalette::Window, Qt::black);
  scorebox_->setPalette(ground);
  scorebox_->setAutoFillBackground(true);
  scorebox_->move(552, 8);
  // Hidden until a game starts, which sizes it to its text; measuring the bold italic face
  // now would only slow the start.
  scorebox_->hide();
  scorebox_->setAccessibleName(texts_[TextId::ScoreName]);

  // What a screen reader is told has just happened: a label nobody sees, under the board.
  announcer_ = new Announcer(client);
  announcer_->setObjectName("Announcer");
  announcer_->setGeometry(0, 0, 1, 1);
  announcer_->lower();
}

QAction* MainWindow::AddCommand(QWidget* menu, const CommandInfo& info) {
  auto* action = new QAction(texts_[info.caption], this);
  // The entry's object name is its text's name in the catalogue: NEasy, NPause, ...
  action->setObjectName(TextName(info.caption));
  if (info.functionKey != 0) {
    action->setShortcut(QKeySequence(Qt::Key_F1 + info.functionKey - 1));
    // The keys work from the game's other open windows too, as long as no modal box is up.
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  const Command command = info.command;
  if (info.checkable) {
    action->setCheckable(true);
    // Qt toggles the mark as the entry is chosen; the game sets it when the choice is taken,
    // which may be later (after a removal) or never.
    connect(action, &QAction::triggered, this,
            [this, action, command] { action->setChecked(CheckMarkOf(shownStatus_.value_or(Status{}), command)); },
            Qt::DirectConnection);
  }
  connect(action, &QAction::triggered, this, [this, command] { play_.Choose(command); });
  menu->addAction(action);
  actions_[command] = action;
  return action;
}

void MainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  for (const MenuInfo& info : Menus()) {
    QMenu* menu = bar->addMenu(texts_[info.caption]);
    menu->setObjectName(info.component);
    for (const CommandInfo& command : Commands()) {
      if (command.menu != info.menu) continue;
      if (command.separatorBefore) menu->addSeparator()->setObjectName(command.separatorBefore);
      AddCommand(menu, command);
    }
    // The drop-down menus are windows of their own, which take no font from the main window:
    // they are given its font, and a style without the empty check box of the unchecked pause.
    menu->setFont(font());
    auto* style = new MenuStyle;
    style->setParent(menu);
    menu->setStyle(style);
  }
  for (const CommandInfo& command : Commands())
    if (command.menu == Menu::Bar) AddCommand(bar, command);
}

}  // namespace tavrel
