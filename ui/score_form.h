// The ranking window: the best score and name of each difficulty, and the reset.
#pragma once

#include <QWidget>
#include <array>

#include "play/front_end.h"
#include "ui/qt_texts.h"

class QLabel;
class QPushButton;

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
  void watchClicked(Difficulty difficulty);  // 回放 of a record

 protected:
  void showEvent(QShowEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  QLabel* AddLabel(const char* name, const QString& text, int x, int y);
  void SetLabelText(QLabel* label, const QString& text);
  static void FitToText(QLabel* label);
  void DescribeForReaders();
  // The keys: 确定 has the focus when the window opens, Enter and Escape close it.
  void SetUpKeys();
  void FocusOk();
  // A name too long for the window ends in an ellipsis; the whole name is its tooltip and its
  // accessible name.
  void ShowName(Difficulty difficulty);

  static constexpr int kWatchRight = 24 + 56;  // the Watch buttons' column, from the right edge

  QPushButton* ok_ = nullptr;
  ByDifficulty<QPushButton*> watch_;  // 回放, shown for a record with a game to watch
  ByDifficulty<QLabel*> verified_;    // the verified mark
  ByDifficulty<bool> verifiedShown_;
  ByDifficulty<QString> names_;  // the whole names

  ByDifficulty<QLabel*> rowLabels_;    // Label1..Label3
  ByDifficulty<QLabel*> scoreLabels_;  // Label4..Label6
  ByDifficulty<QLabel*> nameLabels_;   // Label7..Label9
};

}  // namespace tavrel
