// Choosing the language from the player's list of languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/language.h"

namespace tavrel {
namespace {

TEST(PreferredLanguage, EnglishOnlyWhenTheFirstLanguageIsEnglish) {
  const struct {
    std::vector<std::string> preferred;
    Language expected;
  } cases[] = {
      {{}, Language::Chinese},
      {{"C"}, Language::Chinese},
      {{"en-US", "en"}, Language::English},
      {{"en_GB.UTF-8"}, Language::English},
      {{"EN"}, Language::English},
      {{"zh-CN", "zh-Hans-CN", "zh"}, Language::Chinese},
      {{"zh-TW", "en-US"}, Language::Chinese},
      {{"fr-FR", "fr"}, Language::Chinese},
      // A player whose first language is another reads Chinese, English further down or not.
      {{"fr", "en-Latn-US"}, Language::Chinese},
      {{"en-GB", "zh-CN"}, Language::English},
      // Not English, though they start like it.
      {{"eng"}, Language::Chinese},
      {{"e"}, Language::Chinese},
  };
  for (const auto& c : cases) {
    std::string list;
    for (const auto& tag : c.preferred) list += tag + " ";
    EXPECT_EQ(PreferredLanguage(c.preferred), c.expected) << "[" << list << "]";
  }
}

TEST(LanguageNamed, KnowsOnlyItsTwoNames) {
  EXPECT_EQ(LanguageNamed("zh"), Language::Chinese);
  EXPECT_EQ(LanguageNamed("en"), Language::English);
  for (const char* name : {"", "EN", "en-US", "fr", "english"}) EXPECT_FALSE(LanguageNamed(name)) << name;
  EXPECT_STREQ(LanguageTag(Language::Chinese), "zh-CN");
  EXPECT_STREQ(LanguageTag(Language::English), "en");
}

}  // namespace
}  // namespace tavrel
