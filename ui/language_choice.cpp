// Reading --lang from the command line, or the language from the system.
#include "ui/language_choice.h"

#include <QLocale>
#include <string>
#include <vector>

#include "lang/language.h"

namespace tavrel {

// Starts from the language preferred by the system, then reads the arguments from left to right,
// so the last accepted --lang decides. Problems come back as text in the choice, and main ends the
// program when that text is not empty.
LanguageChoice ChooseLanguage(const QStringList& arguments, const QStringList& systemLanguages) {
  std::vector<std::string> preferred;
  for (const QString& tag : systemLanguages) preferred.push_back(tag.toStdString());
  LanguageChoice choice{PreferredLanguage(preferred), QString()};

  for (int i = 0; i < arguments.size(); ++i) {
    QString name;
    if (arguments[i] == "--lang") {
      if (i + 1 == arguments.size()) {
        choice.error = "--lang needs a language: zh or en.";
        break;
      }
      // Stepping past the value keeps it from being read as an option: "--lang --lang=en" takes
      // "--lang=en" as the name.
      name = arguments[++i];
    } else if (arguments[i].startsWith("--lang=")) {
      name = arguments[i].mid(7);
    } else {
      continue;
    }
    if (auto asked = LanguageNamed(name.toStdString())) {
      choice.language = *asked;
    } else {
      choice.error = QString("--lang takes zh or en, not \"%1\".").arg(name);
    }
  }
  return choice;
}

LanguageChoice ChooseLanguageFromSystem(const QStringList& arguments) {
  return ChooseLanguage(arguments, QLocale::system().uiLanguages());
}

}  // namespace tavrel
