// The command table: every command once, each with a name of its own that the page and stored
// records can rely on.
#include "play/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lang/catalogue.h"

namespace tavrel {
namespace {

// Each insert's second is false for a value already in the set, so a repeated command, name or key
// fails at the row that repeats it, which the trace names.
TEST(CommandsTest, EveryCommandHasOneRowAndAUniqueStableName) {
  std::set<int> commands;
  std::set<std::string> names;
  std::set<int32_t> keys;
  for (const CommandInfo& info : Commands()) {
    SCOPED_TRACE(info.name);
    EXPECT_TRUE(commands.insert(static_cast<int>(info.command)).second);
    EXPECT_TRUE(names.insert(info.name).second);
    // Zero stands for no function key and may appear in several rows, so only nonzero keys must
    // differ.
    if (info.functionKey != 0) {
      EXPECT_TRUE(keys.insert(info.functionKey).second);
    }
    // Comparing addresses, not contents, shows that both lookups return the table's own row rather
    // than a copy or another row.
    EXPECT_EQ(CommandNamed(info.name), &info);
    EXPECT_EQ(&InfoOf(info.command), &info);
  }
  // This takes NWinnableOnly as the last enumerator, with values running from 0 without gaps; a
  // command added after it must replace it here.
  EXPECT_EQ(commands.size(), static_cast<size_t>(Command::NWinnableOnly) + 1);
  EXPECT_EQ(CommandNamed("no-such-command"), nullptr);
}

TEST(CommandsTest, TheMenusHoldTheirEntriesInOrder) {
  auto entries = [](Menu menu) {
    std::vector<std::string> names;
    for (const CommandInfo& info : Commands())
      if (info.menu == menu) names.push_back(TextName(info.caption));
    // The caption's text name is compared, not its wording, so the lists hold in either language.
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

TEST(CommandsTest, TheCommandBarOffersEveryCommandButQuitAndTheRankingsResetOnce) {
  std::vector<std::string> buttons;
  std::vector<std::string> listed;
  for (const ToolbarItem& item : ToolbarItems()) {
    // Exactly one of the two pointers is set; the assertion stops the test before the code below
    // could dereference a null one.
    ASSERT_NE(item.group == nullptr, item.command == nullptr);
    if (!item.group) {
      buttons.push_back(item.command->name);
      listed.push_back(item.command->name);
      continue;
    }
    buttons.push_back(item.group->name);
    // A group holds no list here: its entries are the rows with its toolbar value, in table order,
    // so new-easy under new-game becomes "new-game:new-easy".
    for (const CommandInfo& info : Commands())
      if (info.toolbar == item.group->toolbar) listed.push_back(item.group->name + std::string(":") + info.name);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"new-game", "todays-deal", "ranking", "eliminate", "hint", "shuffle",
                                               "pause", "more"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"new-game:new-easy", "new-game:new-normal", "new-game:new-hard",
                                              "todays-deal", "ranking", "eliminate", "hint", "shuffle", "pause",
                                              "more:deal-number", "more:winnable-only", "more:help", "more:about"}));
  // With None, neither command matches a group that has another toolbar value.
  EXPECT_EQ(InfoOf(Command::NQuit).toolbar, Toolbar::None);
  EXPECT_EQ(InfoOf(Command::Reset).toolbar, Toolbar::None);
}

}  // namespace
}  // namespace tavrel
