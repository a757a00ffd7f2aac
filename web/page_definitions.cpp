// What the page builds itself from, given by the program at start-up.
#include "web/page_definitions.h"

#include <cstdint>
#include <string>

#include "lang/catalogue.h"
#include "play/about.h"
#include "play/commands.h"
#include "play/play.h"
#include "web/local_record_store.h"
#include "web/page_bridge.h"

namespace tavrel {

namespace {

// The text is joined as plain strings: a string stream would bring the library's locales and
// number parsing into the page's program, about a third of its download.

// The names and texts written here are the program's own constants: plain ASCII without quotes
// or backslashes, so they need no escaping.
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string Number(int32_t n) { return std::to_string(n); }

// The caption is the text's catalogue name, not the text: the words reach the page under that name
// through SetText. The number is what a Command event brings back. A functionKey of 5 gives the
// key "F5", and 0 gives an empty key.
std::string CommandObject(const CommandInfo& c) {
  return "{\"name\":" + Quoted(c.name) + ",\"number\":" + Number(static_cast<int32_t>(c.command)) +
         ",\"caption\":" + Quoted(TextName(c.caption)) +
         ",\"key\":" + Quoted(c.functionKey ? "F" + Number(c.functionKey) : "") +
         ",\"checkable\":" + (c.checkable ? "true" : "false") +
         ",\"separatorBefore\":" + (c.separatorBefore ? "true" : "false") + "}";
}

// Keeps the order of the command table; a menu without commands gives an empty list.
std::string CommandList(Menu menu) {
  std::string list;
  for (const CommandInfo& c : Commands()) {
    if (c.menu != menu) continue;
    if (!list.empty()) list += ',';
    list += CommandObject(c);
  }
  return '[' + list + ']';
}

// The command bar: each group with its commands, each other button its command.
std::string ToolbarList() {
  std::string list;
  for (const ToolbarItem& item : ToolbarItems()) {
    if (!list.empty()) list += ',';
    // An item without a group must have its command set, since it is dereferenced here unchecked.
    if (!item.group) {
      list += CommandObject(*item.command);
      continue;
    }
    std::string commands;
    for (const CommandInfo& c : Commands()) {
      // A group does not list its commands itself: they are those in the command table with its
      // toolbar value, in the table's order.
      if (c.toolbar != item.group->toolbar) continue;
      if (!commands.empty()) commands += ',';
      commands += CommandObject(c);
    }
    // A group's object has a commands list and a single button's has none, which tells the two
    // apart in the same list.
    list += "{\"name\":" + Quoted(item.group->name) + ",\"caption\":" + Quoted(TextName(item.group->caption)) +
            ",\"commands\":[" + commands + "]}";
  }
  return '[' + list + ']';
}

std::string Place(const AboutPlace& p) {
  return "{\"left\":" + Number(p.left) + ",\"top\":" + Number(p.top) + ",\"width\":" + Number(p.width) +
         ",\"height\":" + Number(p.height) + "}";
}

std::string AboutObject() {
  // The measures are the defaults that AboutLayout gives its own members; nothing is set here.
  const AboutLayout l;
  return "{\"homePage\":" + Quoted(kHomePage) + ",\"mailAddress\":" + Quoted(kMailAddress) +
         ",\"layout\":{\"width\":" + Number(l.width) + ",\"height\":" + Number(l.height) +
         ",\"icon\":" + Place(l.icon) + ",\"name\":" + Place(l.name) + ",\"version\":" + Place(l.version) +
         ",\"homeLabelRight\":" + Number(l.homeLabelRight) + ",\"homeLabelTop\":" + Number(l.homeLabelTop) +
         ",\"homeLink\":" + Place(l.homeLink) + ",\"mailLabelRight\":" + Number(l.mailLabelRight) +
         ",\"mailLabelTop\":" + Number(l.mailLabelTop) + ",\"mailLink\":" + Place(l.mailLink) +
         ",\"memo\":" + Place(l.memo) + ",\"close\":" + Place(l.close) + "}}";
}

// Maps the names browsers give keys in keyboard events to the codes a Key event carries. Space and
// Enter both give 8, the press; the cursor moves must keep clear of 8 and 9, or a move would be
// taken for a press or Escape.
std::string BoardKeys() {
  using page::kKeyEscape;
  using page::kKeyPress;
  const struct {
    const char* key;
    int32_t code;
  } keys[] = {
      {"ArrowLeft", static_cast<int32_t>(CursorMove::Left)},
      {"ArrowRight", static_cast<int32_t>(CursorMove::Right)},
      {"ArrowUp", static_cast<int32_t>(CursorMove::Up)},
      {"ArrowDown", static_cast<int32_t>(CursorMove::Down)},
      {"Home", static_cast<int32_t>(CursorMove::RowStart)},
      {"End", static_cast<int32_t>(CursorMove::RowEnd)},
      {"PageUp", static_cast<int32_t>(CursorMove::ColumnStart)},
      {"PageDown", static_cast<int32_t>(CursorMove::ColumnEnd)},
      {" ", kKeyPress},
      {"Enter", kKeyPress},
      {"Escape", kKeyEscape},
  };
  std::string object;
  for (const auto& k : keys) {
    if (!object.empty()) object += ',';
    object += Quoted(k.key) + ':' + std::to_string(k.code);
  }
  return '{' + object + '}';
}

}  // namespace

// Builds one JSON object by hand, to be given to page::Define before the texts are sent. The event
// numbers are read from the enum itself, so a renumbered event reaches the page without a change
// here.
std::string PageDefinitions() {
  using page::EventKind;
  auto event = [](EventKind kind) { return Number(static_cast<int32_t>(kind)); };
  std::string o = "{\"events\":{\"press\":" + event(EventKind::Press) + ",\"command\":" + event(EventKind::Command) +
                  ",\"tick\":" + event(EventKind::Tick) + ",\"key\":" + event(EventKind::Key) +
                  ",\"recordsChanged\":" + event(EventKind::RecordsChanged) + ",\"askedDeal\":" + event(EventKind::AskedDeal) + ",\"watch\":" + event(EventKind::Watch) + ",\"hidden\":" + event(EventKind::Hidden) +
                  ",\"answered\":" + event(EventKind::Answered) + ",\"woken\":" + event(EventKind::Woken) +
                  "},\"boardKeys\":" + BoardKeys() +
                  ",\"menus\":[";
  // The other lists test whether their text is still empty to place commas; o already holds text
  // here, so a flag marks the first entry instead.
  bool first = true;
  for (const MenuInfo& m : Menus()) {
    o += (first ? "" : ",");
    o += "{\"name\":" + Quoted(m.name) + ",\"caption\":" + Quoted(TextName(m.caption)) +
         ",\"commands\":" + CommandList(m.menu) + "}";
    first = false;
  }
  o += "],\"bar\":" + CommandList(Menu::Bar) + ",\"toolbar\":" + ToolbarList() + ",\"commands\":{";
  // Set again because the menu loop leaves it false: the commands object would otherwise open with
  // a comma, which JSON.parse refuses.
  first = true;
  for (const CommandInfo& c : Commands()) {
    o += (first ? "" : ",");
    // Keyed by the same name that SetStatus uses for its check marks, so a mark can be matched to
    // its command. Names must differ: of two equal keys JSON.parse keeps the last.
    o += Quoted(c.name) + ':' + CommandObject(c);
    first = false;
  }
  o += "},\"about\":" + AboutObject() + ",\"board\":{\"width\":" + Number(Play::kBoardWidth) +
       ",\"height\":" + Number(Play::kBoardHeight) + "},\"recordKeyPrefix\":" + Quoted(kRecordKeyPrefix) + "}";
  return o;
}

}  // namespace tavrel
