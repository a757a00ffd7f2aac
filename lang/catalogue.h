// The game's texts in the language the player reads. Chinese is the game's own language and
// the source of every translation; the catalogue lang/en.po holds the English.
#pragma once

#include <string>
#include <vector>

#include "lang/text_id.h"

namespace tavrel {

enum class Language { Chinese, English };

// The texts of one language: UTF-8, alive as long as the program.
class Texts {
 public:
  explicit Texts(Language language = Language::Chinese) : language_(language) {}

  const char* operator[](TextId id) const;
  Language TextLanguage() const { return language_; }
  // The text with its places {0}, {1}, ... filled in by the arguments in order.
  std::string Format(TextId id, const std::vector<std::string>& arguments) const;

 private:
  Language language_;
};

// The name the catalogue knows the text by, as its context: "NEasy" for TextId::NEasy.
const char* TextName(TextId id);

// The text with {0}, {1}, ... replaced by the arguments in order.
std::string FormatText(const std::string& format, const std::vector<std::string>& arguments);

}  // namespace tavrel
