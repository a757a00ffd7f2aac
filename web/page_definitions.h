// What the page builds itself from, given by the program at start-up so that the page keeps no
// copy of it: the menus and their commands, the keys, the numbers of its events, the board's size,
// the records' storage keys, and the about window's links and layout.
#pragma once

#include <string>

namespace tavrel {

// One JSON object:
//   events:   {"press": 1, "command": 2, "tick": 3, "key": 4, ...}: page_bridge.h's EventKind
//   boardKeys: {"ArrowLeft": 0, ..., " ": 8, "Enter": 8, "Escape": 9}: DOM key names to board keys
//   menus:    [{"name", "caption", "commands": [command, ...]}] in the menu bar's order
//   bar:      [command, ...]: the menu bar's own commands
//   toolbar:  [command or {"name", "caption", "commands": [command, ...]}, ...]: the command bar
//             of a touch screen, left to right, a group's button opening its commands
//   commands: {name: command} for every command, the ones outside any menu too
//   about:    {"homePage", "mailAddress", "layout": {...}}
//   board:    {"width", "height"}: the board picture's size in pixels
//   recordKeyPrefix: "tavrel.record.": how the local storage keys of the records begin
// where a command is {"name", "number", "caption", "key", "checkable", "separatorBefore"}, its
// caption the name of a text and its key "F2" or "". A checkable command's mark comes with the
// status (page_bridge.h's SetStatus), under the command's name.
std::string PageDefinitions();

}  // namespace tavrel
