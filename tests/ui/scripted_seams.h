// Scripted stand-ins for the window's seams: boxes that record and answer, a sleep that
// returns at once (or runs a hook), a scripted random source and a recording URL opener.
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

  void ShowMessage(const QString& text) override {
    boxes.push_back({"message", QString(), text});
    if (onBox) onBox();
  }
  bool AskYesNo(const QString& text) override {
    boxes.push_back({"question", "Information", text});
    if (onBox) onBox();
    return NextAnswer(yesAnswers, false);
  }
  QString AskText(const QString& caption, const QString& prompt, const QString& initial) override {
    boxes.push_back({"input", caption, prompt, initial});
    if (onBox) onBox();
    return NextAnswer(textAnswers, QString());
  }
  void ShowError(const QString& text) override {
    boxes.push_back({"error", QString(), text});
    if (onBox) onBox();
  }
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    if (onSleep) onSleep();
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
