// The command table: every command once, each with a name of its own that the page and stored
// records can rely on.
#include "play/commands.h"

#include <gtest/gtest.h>

#include <set>

#include "lang/catalogue.h"

namespace tavrel {
namespace {

TEST(CommandsTest, EveryCommandHasOneRowAndAUniqueStableName) {
  std::set<int> commands;
  std::set<std::string> names;
  std::set<int32_t> keys;
  for (const CommandInfo& info : Commands()) {
    SCOPED_TRACE(info.name);
    EXPECT_TRUE(commands.insert(static_cast<int>(info.command)).second);
    EXPECT_TRUE(names.insert(info.name).second);
    if (info.functionKey != 0) {
      EXPECT_TRUE(keys.insert(info.functionKey).second);
    }
    EXPECT_EQ(CommandNamed(info.name), &info);
    EXPECT_EQ(&InfoOf(info.command), &info);
  }
  EXPECT_EQ(commands.size(), static_cast<size_t>(Command::NWinnableOnly) + 1);
  EXPECT_EQ(CommandNamed("no-such-command"), nullptr);
}

TEST(CommandsTest, TheMenusHoldTheirEntriesInOrder) {
  auto entries = [](Menu menu) {
    std::vector<std::string> names;
    for (const CommandInfo& info : Commands())
      if (info.menu == menu) names.push_back(TextName(info.caption));
    return names;
  };
  EXPECT_EQ(entries(Menu::Game), (std::vector<std::string>{"NEasy", "NNormal", "NHard", "NDealNumber", "NTodaysDeal", "NWinnableOnly", "NSequence"}));
  EXPECT_EQ(entries(Menu::Function), (std::vector<std::string>{"NEliminate", "NHint", "NShuffle", "NPause"}));
  EXPECT_EQ(entries(Menu::Bar), (std::vector<std::string>{"NHelp", "NAbout", "NQuit"}));
  EXPECT_EQ(InfoOf(Command::NEasy).functionKey, 2);
  EXPECT_EQ(InfoOf(Command::NPause).functionKey, 9);
  EXPECT_TRUE(InfoOf(Command::NPause).checkable);
  EXPECT_TRUE(InfoOf(Command::NWinnableOnly).checkable);
}

}  // namespace
}  // namespace tavrel
