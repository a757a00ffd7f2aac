// The ranking window: the best score and name of each difficulty, and the reset.
#pragma once

#include <QWidget>
#include <array>

#include "ui/records.h"

class QLabel;
class QPushButton;

namespace tavrel {

class Dialogs;
class RecordFile;

class ScoreForm : public QWidget {
  Q_OBJECT

 public:
  ScoreForm(Records& records, RecordFile& file, Dialogs& dialogs, QWidget* owner);
  // Shows the window centred over its owner, its texts filled from memory first.
  void ShowOverOwner();
  void FormCreate();
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent*) override;

 private:
  QLabel* AddLabel(const char* name, const QString& text, int x, int y);
  void SetLabelText(QLabel* label, const QString& text);
  static void FitToText(QLabel* label);

  Records& records_;
  RecordFile& file_;
  Dialogs& dialogs_;
  std::array<QLabel*, 4> scoreLabels_{};  // Label4..Label6 at [1..3]
  std::array<QLabel*, 4> nameLabels_{};   // Label7..Label9 at [1..3]
};

}  // namespace tavrel
