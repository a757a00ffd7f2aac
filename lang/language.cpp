// Choosing the language from the player's own list.
#include "lang/language.h"

#include <cctype>

namespace tavrel {

namespace {

// The primary language subtag, lower case: "en" of "en-GB", "en_US.UTF-8" or "EN".
std::string PrimaryLanguage(const std::string& tag) {
  std::string primary;
  for (char c : tag) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return primary;
}

}  // namespace

std::optional<Language> LanguageNamed(const std::string& name) {
  if (name == "zh") return Language::Chinese;
  if (name == "en") return Language::English;
  return std::nullopt;
}

Language PreferredLanguage(const std::vector<std::string>& preferred) {
  if (!preferred.empty() && PrimaryLanguage(preferred.front()) == "en") return Language::English;
  return Language::Chinese;
}

const char* LanguageTag(Language language) { return language == Language::English ? "en" : "zh-CN"; }

}  // namespace tavrel
