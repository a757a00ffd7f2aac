// The difficulties as the game stores them, and the table that holds a value for each.
#include "play/difficulty.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrel {
namespace {

TEST(Difficulty, OnlyOneToThreeNameADifficulty) {
  const std::pair<int32_t, std::optional<Difficulty>> rows[] = {
      {-1, std::nullopt}, {0, std::nullopt}, {1, Difficulty::Easy}, {2, Difficulty::Normal}, {3, Difficulty::Hard}, {4, std::nullopt}};
  for (const auto& [number, difficulty] : rows) {
    EXPECT_EQ(DifficultyOf(number), difficulty) << number;
    if (difficulty) {
      EXPECT_EQ(NumberOf(*difficulty), number);
    }
  }
}

TEST(Difficulty, EachHasItsOwnPlaceInATable) {
  ByDifficulty<std::string> names;
  names[Difficulty::Easy] = "easy";
  names[Difficulty::Normal] = "normal";
  names[Difficulty::Hard] = "hard";
  EXPECT_EQ(names, (ByDifficulty<std::string>{{"easy", "normal", "hard"}}));
}

}  // namespace
}  // namespace tavrel
