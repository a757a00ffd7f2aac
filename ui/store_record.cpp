// Taking a new record: the name prompt, memory, the record file and the ranking window.
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/record_file.h"
#include "ui/score_form.h"

namespace tavrel {

void MainWindow::StoreRecord(int32_t d) {
  static const char* const kPrompts[] = {"", "已破简单级纪录,请留尊姓大名", "已破普通级纪录,请留尊姓大名",
                                         "已破困难级纪录,请留尊姓大名"};
  const QString name = dialogs_.AskText("破纪录", kPrompts[d]);
  records_.RecordName[d] = name;
  records_.RecordScore[d] = state_.Score;
  // Easy writes before it shows the ranking window, normal and hard after: the two orders
  // differ only in what a failed write leaves on screen.
  if (d == 1) {
    WriteRecord(scoreFile_, records_, d);
    scoreForm_->ShowOverOwner();
  } else {
    scoreForm_->ShowOverOwner();
    WriteRecord(scoreFile_, records_, d);
  }
}

void MainWindow::NSequenceClick() { scoreForm_->ShowOverOwner(); }

void MainWindow::ReportWriteFailure(const RecordWriteError& error) {
  dialogs_.ShowError(QString::fromUtf8(error.what()) + ".");
}

}  // namespace tavrel
