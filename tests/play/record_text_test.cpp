// The records' text: one value read and changed among bytes it does not own, scores, names.
#include "play/record_text.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// Section and key match without regard to case, so "[EASY]" and " Name " are found as "easy" and
// "name". Added lines take the line end the text already uses, and LF when the text is empty.
TEST(RecordTextTest, AChangeTouchesOnlyItsValueAndReadsBack) {
  struct Case {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    // The whole expected text, compared byte for byte, so a change to a neighbouring line, blank
    // or line end fails the case.
    const char* after;
  };
  const Case cases[] = {
      {"empty text, LF", "", "easy", "name", "[easy]\nname=Ann\n"},
      {"CRLF text, CRLF", "[hard]\r\n", "easy", "name", "[hard]\r\n[easy]\r\nname=Ann\r\n"},
      {"value replaced, blanks kept", "[EASY]\r\n Name =  Bob \r\n", "easy", "name", "[EASY]\r\n Name =  Ann \r\n"},
      {"key added after the section's last key, before its comment",
       "[easy]\nscore=5\n; note\n\n[hard]\nname=x\n", "easy", "name",
       "[easy]\nscore=5\nname=Ann\n; note\n\n[hard]\nname=x\n"},
      {"section appended after a last line without its end", "[hard]\nname=x", "normal", "name",
       "[hard]\nname=x\n[normal]\nname=Ann\n"},
      {"the first of two sections", "[easy]\nname=a\n[easy]\nname=b\n", "easy", "name", "[easy]\nname=Ann\n[easy]\nname=b\n"},
      {"a commented key is no key", "[easy]\n;name=a\n", "easy", "name", "[easy]\nname=Ann\n;name=a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string after = ChangeValue(c.before, c.section, c.key, "Ann");
    EXPECT_EQ(after, c.after);
    // With two [easy] sections this also shows that reading and writing pick the same one: the
    // read gives "Ann" from the first, not "b" from the second.
    EXPECT_EQ(ReadValue(after, c.section, c.key), std::optional<std::string>("Ann"));
  }
  // A value with blanks at its ends is written as a read gives it back, so a second identical
  // change leaves the text alone.
  const std::string once = ChangeValue("[easy]\nname= \f\n", "easy", "name", "\f \fAnn\t");
  // The blank and form feed after "=" were in the text and stay; the blanks around the new value
  // are dropped, so only "Ann" is added.
  EXPECT_EQ(once, "[easy]\nname= \fAnn\n");
  EXPECT_EQ(ChangeValue(once, "easy", "name", "\f \fAnn\t"), once);
  EXPECT_EQ(ReadValue("[easy]\nscore=1\n", "easy", "name"), std::nullopt);
  // The key exists, but under [easy]; a lookup must not cross into another section.
  EXPECT_EQ(ReadValue("[easy]\nname=a\n", "hard", "name"), std::nullopt);
}

// 2147483648 is one above INT32_MAX and 0x80000000 is the same number in hex: both are refused,
// not wrapped to a negative score.
TEST(RecordTextTest, AScoreIsTheWholeTextAndFitsInt32) {
  const struct {
    const char* text;
    bool read;
    int32_t score;
  } cases[] = {
      {"1250", true, 1250},        {"-7", true, -7},           {"+7", true, 7},
      {"$1F", true, 31},           {"0x1f", true, 31},         {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"0x80000000", false, 0},
      {"", false, 0},              {"12a", false, 0},          {" 12", false, 0},
      {"-", false, 0},             {"$", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects 99, so a parse that reports success without storing a score is caught.
    int32_t score = 99;
    EXPECT_EQ(ParseScore(c.text, score), c.read);
    // After a refusal only the result is checked; what the score then holds is left open.
    if (c.read) {
      EXPECT_EQ(score, c.score);
    }
  }
}

TEST(RecordTextTest, ANameIsOneLineOfUtf8WithoutBlanksAtItsEnds) {
  const struct {
    // std::string and not const char*, because one name holds a zero byte that would end a C
    // string after "A".
    std::string name, clean;
  } cases[] = {
      {"Ann", "Ann"},
      {" \tAnn Lee \v", "Ann Lee"},
      {"An\r\nn\n", "Ann"},
      {std::string("A\0nn", 4), "Ann"},
      {"张三", "张三"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},    // an emoji stays whole
      {"a\xFF" "b", "a\uFFFDb"},                   // a byte that is no UTF-8
      {"a\xED\xA0\x80" "b", "a\uFFFD\uFFFD\uFFFDb"},  // an encoded lone surrogate
      {"a\xE5\xBC", "a\uFFFD\uFFFD"},              // a character cut short
      {"\xC0\xAF", "\uFFFD\uFFFD"},                // overlong
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Broken UTF-8 is replaced byte by byte: the two bytes E5 BC of a cut character give two
    // U+FFFD, the three of a surrogate give three.
    EXPECT_EQ(CleanName(c.name), c.clean);
  }
}

}  // namespace
}  // namespace tavrel
