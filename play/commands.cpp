// The game's commands in one table: each one's stable name, caption, function key, menu and
// check mark, from which both front ends build their menus and keys.
#include "play/commands.h"

namespace tavrel {

const std::array<MenuInfo, 2>& Menus() {
  static const std::array<MenuInfo, 2> menus = {{
      {Menu::Game, "game", TextId::GameMenu, "NGame"},
      {Menu::Function, "function", TextId::FunctionMenu, "NFunction"},
  }};
  return menus;
}

const std::vector<CommandInfo>& Commands() {
  // A new command is one row here and one entry in the catalogue.
  static const std::vector<CommandInfo> commands = {
      {Command::NEasy, "new-easy", TextId::NEasy, 2, Menu::Game, false, nullptr},
      {Command::NNormal, "new-normal", TextId::NNormal, 3, Menu::Game, false, nullptr},
      {Command::NHard, "new-hard", TextId::NHard, 4, Menu::Game, false, nullptr},
      {Command::NDealNumber, "deal-number", TextId::NDealNumber, 0, Menu::Game, false, nullptr},
      {Command::NTodaysDeal, "todays-deal", TextId::NTodaysDeal, 0, Menu::Game, false, nullptr},
      {Command::NWinnableOnly, "winnable-only", TextId::NWinnableOnly, 0, Menu::Game, true, nullptr},
      {Command::NSequence, "ranking", TextId::NSequence, 0, Menu::Game, false, "N3"},
      {Command::NEliminate, "eliminate", TextId::NEliminate, 6, Menu::Function, false, nullptr},
      {Command::NHint, "hint", TextId::NHint, 7, Menu::Function, false, nullptr},
      {Command::NShuffle, "shuffle", TextId::NShuffle, 8, Menu::Function, false, nullptr},
      {Command::NPause, "pause", TextId::NPause, 9, Menu::Function, true, nullptr},
      {Command::NHelp, "help", TextId::NHelp, 0, Menu::Bar, false, nullptr},
      {Command::NAbout, "about", TextId::NAbout, 0, Menu::Bar, false, nullptr},
      {Command::NQuit, "quit", TextId::NQuit, 0, Menu::Bar, false, nullptr},
      {Command::Reset, "reset-records", TextId::RankingReset, 0, Menu::None, false, nullptr},
  };
  return commands;
}

const CommandInfo& InfoOf(Command command) {
  for (const CommandInfo& info : Commands())
    if (info.command == command) return info;
  return Commands().back();  // unreachable: every command has its row (tested)
}

bool CheckMarkOf(const Status& status, Command command) {
  if (command == Command::NPause) return status.pauseMark;
  if (command == Command::NWinnableOnly) return status.winnableMark;
  return false;
}

const CommandInfo* CommandNamed(std::string_view name) {
  for (const CommandInfo& info : Commands())
    if (name == info.name) return &info;
  return nullptr;
}

}  // namespace tavrel
