// The game's commands in one table: each one's stable name, caption, function key, menu, check
// mark and place on the command bar, from which both front ends build their menus and keys.
#include "play/commands.h"

namespace tavrel {

const std::array<MenuInfo, 2>& Menus() {
  static const std::array<MenuInfo, 2> menus = {{
      {Menu::Game, "game", TextId::GameMenu, "NGame"},
      {Menu::Function, "function", TextId::FunctionMenu, "NFunction"},
  }};
  return menus;
}

// The table is built on the first call and never changed after it, so the row pointers that
// ToolbarItems and CommandNamed give out stay valid while the program runs.
const std::vector<CommandInfo>& Commands() {
  // A new command is one row here and one entry in the catalogue.
  static const std::vector<CommandInfo> commands = {
      {Command::NEasy, "new-easy", TextId::NEasy, 2, Menu::Game, false, nullptr, Toolbar::NewGame},
      {Command::NNormal, "new-normal", TextId::NNormal, 3, Menu::Game, false, nullptr, Toolbar::NewGame},
      {Command::NHard, "new-hard", TextId::NHard, 4, Menu::Game, false, nullptr, Toolbar::NewGame},
      {Command::NDealNumber, "deal-number", TextId::NDealNumber, 0, Menu::Game, false, nullptr, Toolbar::More},
      {Command::NTodaysDeal, "todays-deal", TextId::NTodaysDeal, 0, Menu::Game, false, nullptr, Toolbar::Own},
      {Command::NWinnableOnly, "winnable-only", TextId::NWinnableOnly, 0, Menu::Game, true, nullptr, Toolbar::More},
      {Command::NSequence, "ranking", TextId::NSequence, 0, Menu::Game, false, "N3", Toolbar::Own},
      {Command::NEliminate, "eliminate", TextId::NEliminate, 6, Menu::Function, false, nullptr, Toolbar::Own},
      {Command::NHint, "hint", TextId::NHint, 7, Menu::Function, false, nullptr, Toolbar::Own},
      {Command::NShuffle, "shuffle", TextId::NShuffle, 8, Menu::Function, false, nullptr, Toolbar::Own},
      {Command::NPause, "pause", TextId::NPause, 9, Menu::Function, true, nullptr, Toolbar::Own},
      {Command::NHelp, "help", TextId::NHelp, 0, Menu::Bar, false, nullptr, Toolbar::More},
      {Command::NAbout, "about", TextId::NAbout, 0, Menu::Bar, false, nullptr, Toolbar::More},
      {Command::NQuit, "quit", TextId::NQuit, 0, Menu::Bar, false, nullptr, Toolbar::None},
      {Command::Reset, "reset-records", TextId::RankingReset, 0, Menu::None, false, nullptr, Toolbar::None},
  };
  return commands;
}

// Each item has exactly one of its two pointers set, and a caller tells a group from a command by
// which one is null. With the present table that makes eight items: six commands between the two
// groups.
std::vector<ToolbarItem> ToolbarItems() {
  // Static, since the items returned keep the addresses of both groups after this call ends.
  static const ToolbarGroup newGame{Toolbar::NewGame, "new-game", TextId::ToolbarNewGame};
  static const ToolbarGroup more{Toolbar::More, "more", TextId::ToolbarMore};
  std::vector<ToolbarItem> items{{&newGame, nullptr}};
  // By reference, so that the address stored is that of the table's row and not of a copy that
  // ends with the loop.
  for (const CommandInfo& info : Commands())
    if (info.toolbar == Toolbar::Own) items.push_back({nullptr, &info});
  items.push_back({&more, nullptr});
  return items;
}

// Searches by the command field, because a command's enum value is not its row: NWinnableOnly is
// last in the enum but sixth in the table.
const CommandInfo& InfoOf(Command command) {
  for (const CommandInfo& info : Commands())
    if (info.command == command) return info;
  return Commands().back();  // unreachable: every command has its row (tested)
}

// The two commands named here are the rows marked checkable in the table. Another checkable row
// needs its own line here, or its mark stays false.
bool CheckMarkOf(const Status& status, Command command) {
  if (command == Command::NPause) return status.pauseMark;
  if (command == Command::NWinnableOnly) return status.winnableMark;
  return false;
}

// Compares the characters, exactly and with case: "hint" finds its row, "Hint" and an empty name
// give nullptr.
const CommandInfo* CommandNamed(std::string_view name) {
  for (const CommandInfo& info : Commands())
    if (name == info.name) return &info;
  return nullptr;
}

}  // namespace tavrel
