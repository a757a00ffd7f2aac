// The game's commands in one table: each one's stable name, caption, function key, menu, check
// mark and place on a touch screen's command bar, from which both front ends build their menus
// and keys, and the page its command bar.
#pragma once

#include <array>
#include <vector>
#include <cstdint>
#include <string>
#include <string_view>

#include "lang/text_id.h"
#include "play/status.h"

namespace tavrel {

// What the player can ask for: the menu's commands and the ranking window's reset.
enum class Command { NEasy, NNormal, NHard, NDealNumber, NTodaysDeal, NSequence, NEliminate, NHint, NShuffle, NPause, NHelp, NAbout, NQuit, Reset, NWinnableOnly };

// Where a command is offered: a drop-down menu of the menu bar, the menu bar itself, or neither
// (the ranking window's reset has its own button).
enum class Menu { Game, Function, Bar, None };

// Where a command stands on a touch screen's command bar: a button of its own, in the list that
// the new-game button or the "more" button opens, or not on the bar.
enum class Toolbar { Own, NewGame, More, None };

struct MenuInfo {
  Menu menu;
  const char* name;        // stable: "game", "function"
  TextId caption;
  const char* component;   // the desktop menu's object name: "NGame", "NFunction"
};

struct CommandInfo {
  Command command;
  const char* name;       // stable, for pages, records and settings: "new-easy", "hint", ...
  TextId caption;         // its caption in the catalogue; its name there is the entry's object name
  int32_t functionKey;    // 2 for F2 ... 12 for F12; 0 for none
  Menu menu;
  bool checkable;         // shows a check mark, which the game sets
  const char* separatorBefore;  // a line above it in its menu, by its object name; or nullptr
  Toolbar toolbar;
};

// A button of the command bar that opens a list of commands.
struct ToolbarGroup {
  Toolbar toolbar;
  const char* name;  // stable: "new-game", "more"
  TextId caption;
};

// One button of the command bar: a group's, or a command's own (group null).
struct ToolbarItem {
  const ToolbarGroup* group;
  const CommandInfo* command;
};

// The drop-down menus, in the menu bar's order; the bar's own commands follow them.
const std::array<MenuInfo, 2>& Menus();
// Every command, in menu order: the game menu's, the function menu's, the bar's, then the rest.
const std::vector<CommandInfo>& Commands();
// The command bar, left to right: the new-game group, the commands with a button of their own in
// the table's order, then the "more" group.
std::vector<ToolbarItem> ToolbarItems();
const CommandInfo& InfoOf(Command command);
// The check mark a checkable command shows in this status; false for any other command.
bool CheckMarkOf(const Status& status, Command command);
// The command of that stable name, or nullptr.
const CommandInfo* CommandNamed(std::string_view name);

}  // namespace tavrel
