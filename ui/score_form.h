// The ranking window: the best score and name of each difficulty, and the reset.
#pragma once

#include <QWidget>
#include <array>

#include "play/front_end.h"
#include "ui/qt_texts.h"

class QLabel;

namespace tavrel {

class ScoreForm : public QWidget {
  Q_OBJECT

 public:
  ScoreForm(const QtTexts& texts, QWidget* owner);
  // The score and name labels' texts, as the game fills them.
  void SetTexts(const RankingTexts& texts);
  // Shows the window without blocking its owner; a hidden one comes back centred over it.
  void ShowOverOwner();

 signals:
  void resetClicked();  // 重新计分

 protected:
  void showEvent(QShowEvent*) override;

 private:
  QLabel* AddLabel(const char* name, const QString& text, int x, int y);
  void SetLabelText(QLabel* label, const QString& text);
  static void FitToText(QLabel* label);
  void DescribeForReaders();

  std::array<QLabel*, 4> rowLabels_{};    // Label1..Label3 at [1..3]
  std::array<QLabel*, 4> scoreLabels_{};  // Label4..Label6 at [1..3]
  std::array<QLabel*, 4> nameLabels_{};   // Label7..Label9 at [1..3]
};

}  // namespace tavrel
