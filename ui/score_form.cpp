// The ranking window: the best score and name of each difficulty, and the reset.
#include "ui/score_form.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tavrel {

// A dialog-type window, so that the window system knows the main window as its owner
// (WM_TRANSIENT_FOR) and keeps it above that window; it is not modal.
ScoreForm::ScoreForm(const QtTexts& texts, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("ScoreForm");
  setWindowTitle(texts[TextId::RankingTitle]);
  QFont font("Arial");
  font.setPixelSize(11);
  setFont(font);
  // The client area of a window with a sizeable frame, with a column for the Watch buttons on
  // the right; the user may resize it.
  resize(325, 123);

  const TextId rowCaptions[] = {TextId::RankingEasy, TextId::RankingNormal, TextId::RankingHard};
  const TextId difficultyNames[] = {TextId::DifficultyEasy, TextId::DifficultyNormal, TextId::DifficultyHard};
  for (Difficulty d : kDifficulties) {
    const int n = NumberOf(d);  // the row, from the top, and the number in the components' names
    const int y = 24 * n;
    rowLabels_[d] = AddLabel(qPrintable(QString("Label%1").arg(n)), texts[rowCaptions[n - 1]], 24, y);
    scoreLabels_[d] = AddLabel(qPrintable(QString("Label%1").arg(n + 3)), "", 96, y);
    // A record whose kept game replays to its score: a check mark between score and name, which
    // a screen reader reads as the word.
    verified_[d] = AddLabel(qPrintable(QString("Verified%1").arg(n)), QString::fromUtf8("\u2713"), 150, y);
    // Green through the palette: a style sheet would bring its whole engine into the start.
    QPalette green = verified_[d]->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    verified_[d]->setPalette(green);
    verified_[d]->setToolTip(texts[TextId::RankingVerified]);
    verified_[d]->setAccessibleName(texts[TextId::RankingVerified]);
    verified_[d]->hide();
    nameLabels_[d] = AddLabel(qPrintable(QString("Label%1").arg(n + 6)), "", 168, y);
    watch_[d] = new QPushButton(texts[TextId::RankingWatch], this);
    watch_[d]->setObjectName(QString("Watch%1").arg(n));
    watch_[d]->setGeometry(width() - kWatchRight, y - 4, 56, 22);
    watch_[d]->setAccessibleName(QString(texts[TextId::RankingWatchName]).replace("{0}", texts[difficultyNames[n - 1]]));
    watch_[d]->hide();
    // The window makes room for the watched game: it would stand over the board.
    connect(watch_[d], &QPushButton::clicked, this, [this, d] {
      close();
      emit watchClicked(d);
    });
  }

  auto* reset = new QPushButton(texts[TextId::RankingReset], this);
  reset->setObjectName("Button1");
  reset->setGeometry(24, 96, 89, 25);
  connect(reset, &QPushButton::clicked, this, &ScoreForm::resetClicked);
  ok_ = new QPushButton(texts[TextId::RankingOk], this);
  ok_->setObjectName("Button2");
  ok_->setGeometry(136, 96, 81, 25);
  // OK only hides the window: it lives until the program ends.
  connect(ok_, &QPushButton::clicked, this, &QWidget::close);
  setTabOrder(watch_[Difficulty::Hard], reset);
  setTabOrder(reset, ok_);
  setTabOrder(watch_[Difficulty::Easy], watch_[Difficulty::Normal]);
  setTabOrder(watch_[Difficulty::Normal], watch_[Difficulty::Hard]);
  SetUpKeys();
}

// 重新计分 comes first in the tab order, but the window opens with the focus on 确定: one press
// of Space or Enter must not erase every record. The reset takes its own press or click.
void ScoreForm::SetUpKeys() { ok_->setDefault(true); }

void ScoreForm::FocusOk() { ok_->setFocus(Qt::ActiveWindowFocusReason); }

void ScoreForm::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      ok_->click();
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      break;
  }
  QWidget::keyPressEvent(event);
}

QLabel* ScoreForm::AddLabel(const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  // Names are the player's own text: shown as typed, never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->move(x, y);
  label->setFixedHeight(14);
  return label;
}

// Labels take the width of their text whenever the window is seen. Measuring them only
// then keeps text layout, and the Chinese font it needs, out of the program's start-up.
void ScoreForm::SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  if (isVisible()) FitToText(label);
}

void ScoreForm::FitToText(QLabel* label) { label->resize(label->sizeHint().width(), 14); }

void ScoreForm::SetTexts(const RankingTexts& texts) {
  for (Difficulty d : kDifficulties) SetLabelText(scoreLabels_[d], QString::fromStdString(texts.Score[d]));
  for (Difficulty d : kDifficulties) {
    // The mark and the button first: the name's room depends on the button.
    verifiedShown_[d] = texts.Verified[d];
    verified_[d]->setVisible(texts.Verified[d]);
    watch_[d]->setVisible(texts.Watchable[d]);
    names_[d] = QString::fromStdString(texts.Name[d]);
    if (isVisible()) {
      ShowName(d);
    } else {
      // Measured only when seen, as the other labels.
      nameLabels_[d]->setText(names_[d]);
      nameLabels_[d]->setAccessibleName(names_[d]);
    }
  }
  DescribeForReaders();
}

// Screen readers read a dialog's own labels as it opens only when each is a phrase of a few
// words; a score or a name is one. The window's description holds the labels' texts instead, a
// line per difficulty in the order they stand, which readers say after the window's title; the
// names whole, as their labels' accessible names are.
void ScoreForm::DescribeForReaders() {
  QStringList rows;
  for (Difficulty d : kDifficulties) {
    QStringList row{rowLabels_[d]->text(), scoreLabels_[d]->text(),
                    verifiedShown_[d] ? verified_[d]->accessibleName() : QString(), names_[d]};
    row.removeAll(QString());
    rows << row.join(' ');
  }
  setAccessibleDescription(rows.join('\n'));
}

void ScoreForm::ShowName(Difficulty d) {
  QLabel* label = nameLabels_[d];
  // The label ends where the window's right margin begins (the same 24 pixels as on the left), or
  // before the row's Watch button.
  const int end = watch_[d]->isVisibleTo(this) ? watch_[d]->x() - 8 : width() - 24;
  const int room = std::max(0, end - label->x());
  const QString shown = QFontMetrics(label->font()).elidedText(names_[d], Qt::ElideRight, room);
  label->setText(shown);
  label->setToolTip(shown == names_[d] ? QString() : names_[d]);
  label->setAccessibleName(names_[d]);
  label->resize(std::min(label->sizeHint().width(), room), 14);
}

void ScoreForm::showEvent(QShowEvent* event) {
  for (QLabel* label : findChildren<QLabel*>()) FitToText(label);
  for (Difficulty d : kDifficulties) ShowName(d);
  FocusOk();
  QWidget::showEvent(event);
}

void ScoreForm::resizeEvent(QResizeEvent* event) {
  // The Watch buttons keep to the right edge.
  for (Difficulty d : kDifficulties) watch_[d]->move(width() - kWatchRight, watch_[d]->y());
  for (Difficulty d : kDifficulties) ShowName(d);
  QWidget::resizeEvent(event);
}

void ScoreForm::ShowOverOwner() {
  // An open window stays where the player has put it; only a hidden one comes back centred.
  QWidget* owner = parentWidget();
  if (owner && !isVisible()) {
    // Before its first show the window system has not told this window its frame yet; the
    // owner's frame, drawn by the same window manager, stands in for it.
    auto marginsOf = [](const QWidget* w) {
      const QRect frame = w->frameGeometry(), inner = w->geometry();
      return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                      frame.bottom() - inner.bottom());
    };
    const QMargins own = marginsOf(this);
    const QMargins frame = own.isNull() ? marginsOf(owner) : own;
    const QSize outer = size().grownBy(frame);
    move(owner->frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
  }
  // A minimised window is visible to Qt, so show() alone would leave it minimised.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

}  // namespace tavrel
