// Which language the player reads: the one asked for on the command line or in the page's
// address, else English for a player whose first language is English, else Chinese.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lang/catalogue.h"

namespace tavrel {

// "zh" or "en", as the player may ask for one; nothing for any other name.
std::optional<Language> LanguageNamed(const std::string& name);

// The player's languages, most preferred first, as the system or the browser lists them:
// tags such as "en-GB" or "zh-Hans-CN", or locale names such as "en_US.UTF-8". English when the
// first is English; Chinese for any other, and when there is none ("C" or an empty list).
Language PreferredLanguage(const std::vector<std::string>& preferred);

// The language's tag for a document or a screen reader: "zh-CN" or "en".
const char* LanguageTag(Language language);

}  // namespace tavrel
