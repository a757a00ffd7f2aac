// What the game asks of the desktop window: the real boxes, a turn of the event loop, the
// pause, the countdown, and showing what the game tells.
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "ui/about_window.h"
#include "ui/announcer.h"
#include "ui/board_accessible.h"
#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/main_window.h"
#include "ui/score_form.h"
#include "ui/tile_faces.h"

namespace tavrel {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void MainWindow::ShowMessage(const std::string& text, Done closed) { dialogs_.ShowMessage(Text(text), std::move(closed)); }

void MainWindow::AskYesNo(const std::string& text, YesNo answered) { dialogs_.AskYesNo(Text(text), std::move(answered)); }

void MainWindow::AskText(const std::string& caption, const std::string& prompt, const std::string& initial,
                         Typed answered) {
  dialogs_.AskText(Text(caption), Text(prompt), Text(initial),
                   [answered = std::move(answered)](const QString& text) { answered(text.toStdString()); });
}

void MainWindow::ShowError(const std::string& text, Done closed) { dialogs_.ShowError(Text(text), std::move(closed)); }

void MainWindow::LetEventsIn(Done then) {
  // Back to the event loop: everything that waits runs (repaints, ticks, and input, which the
  // game holds back itself until the removal has finished), then the removal goes on.
  QTimer::singleShot(0, this, std::move(then));
}

void MainWindow::Pause(int32_t milliseconds, Done over) { dialogs_.Sleep(milliseconds, std::move(over)); }

void MainWindow::PictureChanged(const PixelRect& r) {
  image_->UpdatePicture(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  NotifyBoardChanged(image_);
}

void MainWindow::CursorChanged(const Cursor& cursor) {
  const PixelRect r = CellBounds(play_.State(), cursor.x, cursor.y);
  image_->SetCursor(cursor.shown, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  NotifyCursor(image_, cursor);
}

void MainWindow::Announce(const std::string& text) { announcer_->Say(Text(text)); }

void MainWindow::Notify(const std::string& text) {
  // One notice at a time (a closed one goes a moment later); a screen reader hears it as it hears
  // what has just happened, since the box, which does not take the focus, is not read by itself.
  if (!notice_ || notice_->isHidden()) notice_ = ShowNotice(this, Text(text), texts_);
  notice_->setText(Text(text));
  announcer_->Say(Text(text));
}

const TileFaces& MainWindow::Faces() {
  if (!faces_) faces_ = LoadTileFaces();
  return *faces_;
}

void MainWindow::StatusChanged(const Status& status) {
  // Only what changed is touched: a label given its own text again would still tell a screen
  // reader that it changed.
  const Status before = shownStatus_.value_or(Status{});
  const bool first = !shownStatus_;
  shownStatus_ = status;
  auto changed = [&](auto field) { return first || before.*field != status.*field; };
  if (changed(&Status::caption)) {
    levelBox_->setText(Text(status.caption));
    levelBox_->setAccessibleDescription(Text(status.caption));
  }
  if (changed(&Status::gaugeShown)) gauge1_->setVisible(status.gaugeShown);
  if (changed(&Status::gaugeValue)) gauge1_->SetValue(status.gaugeValue);
  if (changed(&Status::gaugeColour)) gauge1_->SetBarColor(QColor::fromRgb(status.gaugeColour));
  if (changed(&Status::scoreShown)) scorebox_->setVisible(status.scoreShown);
  if (changed(&Status::scoreText)) {
    scorebox_->setText(Text(status.scoreText));
    scorebox_->setAccessibleDescription(Text(status.scoreText));
  }
  // The width follows the text; the height stays 24. Measured only once it shows: the bold
  // italic face would only slow the start.
  if ((changed(&Status::scoreText) || changed(&Status::scoreShown)) && status.scoreShown) {
    scorebox_->resize(scorebox_->sizeHint().width(), 24);
  }
  if (changed(&Status::cover)) imagepause_->setVisible(status.cover);
  for (const CommandInfo& info : Commands())
    if (info.checkable) actions_[info.command]->setChecked(CheckMarkOf(status, info.command));
  if (changed(&Status::boardInput)) image_->setEnabled(status.boardInput);
}

void MainWindow::StartCountdown() { timer1_.start(); }

void MainWindow::StopCountdown() { timer1_.stop(); }

void MainWindow::SetRankingTexts(const RankingTexts& texts) { scoreForm_->SetTexts(texts); }

void MainWindow::ShowRankingWindow() { scoreForm_->ShowOverOwner(); }

void MainWindow::OpenAboutWindow(Done closed) { tavrel::OpenAboutWindow(this, urls_, texts_, std::move(closed)); }

void MainWindow::CloseMainWindow() { close(); }

}  // namespace tavrel
