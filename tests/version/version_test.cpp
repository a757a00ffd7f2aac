// The version placeholder is replaced wherever it stands, in either case of its V.
#include "version/version.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(SubstituteVersion, ReplacesEveryPlaceholderInEitherCase) {
  struct Case {
    const char* name;
    std::string text, expected;
  };
  const Case cases[] = {
      {"one placeholder", "(Ver $V$)", "(Ver 2.7)"},
      {"two, one lower-case", "$V$ and $v$", "2.7 and 2.7"},
      {"none", "(Ver 1)", "(Ver 1)"},
      {"incomplete ones stay", "$V $ $$V$V", "$V $ $2.7V"},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SubstituteVersion(c.text, "2.7"), c.expected) << c.name;
}

}  // namespace
}  // namespace tavrel
