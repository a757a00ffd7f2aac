// What the game asks of the desktop window: the real boxes, the message processing, the
// pause, the countdown, and showing what the game tells.
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>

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

void MainWindow::ShowMessage(const std::string& text) { dialogs_.ShowMessage(Text(text)); }

bool MainWindow::AskYesNo(const std::string& text) { return dialogs_.AskYesNo(Text(text)); }

std::string MainWindow::AskText(const std::string& caption, const std::string& prompt) {
  return dialogs_.AskText(Text(caption), Text(prompt)).toStdString();
}

void MainWindow::ShowError(const std::string& text) { dialogs_.ShowError(Text(text)); }

void MainWindow::ProcessMessages() {
  // Everything that waits runs: repaints, ticks, and input, which the game holds back itself
  // until the removal has finished.
  QCoreApplication::processEvents();
}

void MainWindow::Pause(int32_t milliseconds) { dialogs_.Sleep(milliseconds); }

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

const TileFaces& MainWindow::Faces() {
  if (!faces_) faces_ = LoadTileFaces();
  return *faces_;
}

void MainWindow::ShowGauge() { gauge1_->show(); }

void MainWindow::SetGaugeValue(int32_t value) { gauge1_->SetValue(value); }

void MainWindow::SetGaugeColour(uint32_t rgb) { gauge1_->SetBarColor(QColor::fromRgb(rgb)); }

void MainWindow::SetLevelCaption(const std::string& text) {
  levelBox_->setText(Text(text));
  levelBox_->setAccessibleDescription(Text(text));
}

void MainWindow::ShowScore() { scorebox_->show(); }

void MainWindow::SetScoreText(const std::string& text) {
  scorebox_->setText(Text(text));
  scorebox_->setAccessibleDescription(Text(text));
  // The width follows the text; the height stays 24.
  scorebox_->resize(scorebox_->sizeHint().width(), 24);
}

void MainWindow::SetCover(bool shown) {
  // The cover's picture is decoded at the first pause, not at start-up.
  if (shown && imagepause_->pixmap().isNull()) imagepause_->setPixmap(QPixmap::fromImage(PauseCoverImage()));
  imagepause_->setVisible(shown);
}

void MainWindow::SetPauseMark(bool checked) { nPause_->setChecked(checked); }

void MainWindow::SetWinnableMark(bool checked) { nWinnableOnly_->setChecked(checked); }

void MainWindow::SetBoardInput(bool enabled) { image_->setEnabled(enabled); }

void MainWindow::StartCountdown() { timer1_.start(); }

void MainWindow::StopCountdown() { timer1_.stop(); }

void MainWindow::SetRankingTexts(const RankingTexts& texts) { scoreForm_->SetTexts(texts); }

void MainWindow::ShowRankingWindow() { scoreForm_->ShowOverOwner(); }

void MainWindow::OpenAboutWindow() { tavrel::OpenAboutWindow(this, urls_, texts_); }

void MainWindow::CloseMainWindow() { close(); }

}  // namespace tavrel
