// The about window and the about command that opens it.
#include "ui/about_window.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include "play/about.h"
#include "ui/link_label.h"
#include "ui/tile_faces.h"
#include "version/version.h"

namespace tavrel {

namespace {

// A plain label at its place, sized to its text.
QLabel* MakeLabel(const char* name, const QString& text, int x, int y, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->adjustSize();
  label->move(x, y);
  return label;
}

QRect Rect(const AboutPlace& p) { return QRect(p.left, p.top, p.width, p.height); }

QPlainTextEdit* MakeMemo(const char* name, const QString& text, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setFrameStyle(QFrame::Box | QFrame::Plain);  // the flat border: one plain line
  memo->setLineWidth(1);
  memo->document()->setDocumentMargin(2);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setPlainText(text);
  memo->setGeometry(Rect(AboutLayout().memo));
  return memo;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* owner, UrlOpener& opener, const QtTexts& texts)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("FormAbout");
  setWindowTitle(texts[TextId::AboutTitle]);
  QFont font("Arial");
  font.setPixelSize(12);
  setFont(font);
  const AboutLayout layout;
  setFixedSize(layout.width, layout.height);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(ProgramIcon().pixmap(32, 32));
  Image1->setGeometry(Rect(layout.icon));

  Label1 = new QLabel("Tavrel", this);
  Label1->setObjectName("Label1");
  QFont title("Arial");
  title.setPixelSize(13);
  title.setBold(true);
  Label1->setFont(title);
  QPalette titleColors = Label1->palette();
  titleColors.setColor(QPalette::WindowText, titleColors.color(QPalette::ButtonText));
  Label1->setPalette(titleColors);
  Label1->adjustSize();
  Label1->move(layout.name.left, layout.name.top);

  Label2 = MakeLabel("Label2", texts[TextId::AboutVersion], layout.version.left, layout.version.top, this);

  // Right-aligned and sized to its text: its right edge stays just left of its link, whatever
  // width the font gives the text.
  Label5 = MakeLabel("Label5", texts[TextId::AboutHomePage], 0, layout.homeLabelTop, this);
  Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label5->move(layout.homeLabelRight - Label5->width(), layout.homeLabelTop);

  RzURLLabel4 = new LinkLabel(kHomePage, QUrl(kHomePage), opener, this);
  RzURLLabel4->setObjectName("RzURLLabel4");
  RzURLLabel4->setGeometry(Rect(layout.homeLink));

  Label6 = new QLabel(texts[TextId::AboutMail], this);
  Label6->setObjectName("Label6");
  Label6->setTextFormat(Qt::PlainText);
  Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label6->setGeometry(8, layout.mailLabelTop, layout.mailLabelRight - 8, 13);

  RzURLLabel1 = new LinkLabel(kMailAddress, QUrl(QString("mailto:") + kMailAddress), opener, this);
  RzURLLabel1->setObjectName("RzURLLabel1");
  RzURLLabel1->setGeometry(Rect(layout.mailLink));

  // Both memos lie on the same place; only Memo1, in the player's language, is ever
  // shown; Memo2 keeps its design-time English.
  Memo2 = MakeMemo("Memo2",
                   QStringList{"How to play:", "      The two same pictures connection,",
                    "      cable not more than three lines, you ",
                    "      can successfully remove these two",
                    "      pictures, all pictures removed, complete."}.join(QChar('\n')),
                   this);
  Memo2->hide();
  Memo1 = MakeMemo("Memo1", texts[TextId::AboutHowToPlay], this);

  Button1 = new QPushButton(texts[TextId::AboutClose], this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(Rect(layout.close));
  connect(Button1, &QPushButton::clicked, this, &AboutWindow::CloseWindow);

  setTabOrder(Button1, Memo2);
  setTabOrder(Memo2, Memo1);
  Button1->setFocus();  // first in the tab order, so it has the focus when the window opens
}

void AboutWindow::ShowVersion(const std::string& version) {
  Label2->setText(QString::fromStdString(SubstituteVersion(Label2->text().toStdString(), version)));
  Label2->adjustSize();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AboutWindow::CloseWindow() { close(); }

void OpenAboutWindow(QWidget* owner, UrlOpener& opener, const QtTexts& texts, std::function<void()> closed) {
  // A child of the owner: if the owner goes away while the window stands, the window goes with it.
  auto* window = new AboutWindow(owner, opener, texts);
  window->ShowVersion(kVersion);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::ApplicationModal);
  QObject::connect(window, &QDialog::finished, window, [closed = std::move(closed)] {
    if (closed) closed();
  });
  window->show();
}

}  // namespace tavrel
