// The countdown: one gauge point per tick, the bar colour, and the end of the game.
#include <QLabel>

#include "ui/board_widget.h"
#include "ui/gauge.h"
#include "ui/main_window.h"

namespace tavrel {

void MainWindow::Timer1Timer() {
  gauge1_->SetValue(gauge1_->Value() - 1);
  const int value = gauge1_->Value();
  if (value >= 50) gauge1_->SetBarColor(QColor(0, 128, 0));
  if (value > 10 && value < 50) gauge1_->SetBarColor(QColor(255, 255, 0));
  if (value <= 10) gauge1_->SetBarColor(QColor(255, 0, 0));
  if (value == 0) {
    // The timer stops before the box opens, so no further tick comes while it is open.
    timer1_.stop();
    image_->setEnabled(false);
    dialogs_.ShowMessage("时间到了！");
    const int32_t d = state_.Difficulty;
    if (d >= 1 && d <= 3 && state_.Score > records_.RecordScore[d]) {
      try {
        StoreRecord(d);
      } catch (const RecordWriteError& error) {
        ReportWriteFailure(error);
      }
    }
  }
}

}  // namespace tavrel
