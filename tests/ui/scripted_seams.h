// Scripted stand-ins for the window's seams: boxes that record and answer, a pause that
// is over at once (or once a hook has run), a scripted random source and a recording URL opener.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <random>

#include "game/random.h"
#include "ui/dialogs.h"
#include "ui/url_opener.h"

namespace tavrel {

class ScriptedDialogs : public Dialogs {
 public:
  struct Box {
    QString kind;  // "message", "question", "input", "error"
    QString caption, text;
    QString initial = QString();  // an input box's initial text
  };

  // Each box is answered as soon as it has been shown and `onBox` has run.
  void ShowMessage(const QString& text, Closed closed) override {
    boxes.push_back({"message", QString(), text});
    if (onBox) onBox();
    closed();
  }
  void AskYesNo(const QString& text, std::function<void(bool)> answered) override {
    boxes.push_back({"question", "Information", text});
    if (onBox) onBox();
    answered(NextAnswer(yesAnswers, false));
  }
  void AskText(const QString& caption, const QString& prompt, const QString& initial,
               std::function<void(const QString&)> answered) override {
    boxes.push_back({"input", caption, prompt, initial});
    if (onBox) onBox();
    answered(NextAnswer(textAnswers, QString()));
  }
  void ShowError(const QString& text, Closed closed) override {
    boxes.push_back({"error", QString(), text});
    if (onBox) onBox();
    closed();
  }
  void Sleep(int milliseconds, Closed over) override {
    sleeps.push_back(milliseconds);
    if (onSleep) onSleep();
    over();
  }

  QStringList Texts() const {
    QStringList texts;
    for (const Box& box : boxes) texts << box.text;
    return texts;
  }

  std::vector<Box> boxes;
  std::vector<int> sleeps;
  std::deque<bool> yesAnswers;      // answers to AskYesNo, in order; No when empty
  std::deque<QString> textAnswers;  // answers to AskText, in order; empty when none
  std::function<void()> onBox;      // runs while a box is "open"
  std::function<void()> onSleep;    // runs during the pause

 private:
  template <typename T>
  static T NextAnswer(std::deque<T>& answers, T fallback) {
    if (answers.empty()) return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& target) override {
    opened.push_back(target);
    return succeed;
  }
  std::vector<QUrl> opened;
  bool succeed = true;
};

}  // namespace tavrel
