// The desktop's choice of language: "--lang zh" or "--lang en" on the command line, else the
// system's languages for the user interface, as Qt reads them from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG.
#pragma once

#include <QString>
#include <QStringList>

#include "lang/catalogue.h"

namespace tavrel {

struct LanguageChoice {
  Language language = Language::Chinese;
  QString error;  // what was wrong with the command line; empty when nothing was
};

// The arguments without the program's name; the system's languages, most preferred first.
LanguageChoice ChooseLanguage(const QStringList& arguments, const QStringList& systemLanguages);
// The same, with the languages the system names now.
LanguageChoice ChooseLanguageFromSystem(const QStringList& arguments);

}  // namespace tavrel
