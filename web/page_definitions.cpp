// What the page builds itself from, given by the program at start-up.
#include "web/page_definitions.h"

#include <cstdint>
#include <sstream>

#include "lang/catalogue.h"
#include "play/about.h"
#include "play/commands.h"
#include "play/play.h"
#include "web/page_bridge.h"

namespace tavrel {

namespace {

// The names and texts written here are the program's own constants: plain ASCII without quotes
// or backslashes, so they need no escaping.
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string CommandObject(const CommandInfo& c) {
  std::ostringstream o;
  o << "{\"name\":" << Quoted(c.name) << ",\"number\":" << static_cast<int32_t>(c.command)
    << ",\"caption\":" << Quoted(TextName(c.caption))
    << ",\"key\":" << Quoted(c.functionKey ? "F" + std::to_string(c.functionKey) : "")
    << ",\"checkable\":" << (c.checkable ? "true" : "false")
    << ",\"separatorBefore\":" << (c.separatorBefore ? "true" : "false") << "}";
  return o.str();
}

std::string CommandList(Menu menu) {
  std::string list;
  for (const CommandInfo& c : Commands()) {
    if (c.menu != menu) continue;
    if (!list.empty()) list += ',';
    list += CommandObject(c);
  }
  return '[' + list + ']';
}

std::string Place(const AboutPlace& p) {
  std::ostringstream o;
  o << "{\"left\":" << p.left << ",\"top\":" << p.top << ",\"width\":" << p.width << ",\"height\":" << p.height
    << "}";
  return o.str();
}

std::string AboutObject() {
  const AboutLayout l;
  std::ostringstream o;
  o << "{\"homePage\":" << Quoted(kHomePage) << ",\"mailAddress\":" << Quoted(kMailAddress)
    << ",\"layout\":{\"width\":" << l.width << ",\"height\":" << l.height << ",\"icon\":" << Place(l.icon)
    << ",\"name\":" << Place(l.name) << ",\"version\":" << Place(l.version)
    << ",\"homeLabelRight\":" << l.homeLabelRight << ",\"homeLabelTop\":" << l.homeLabelTop
    << ",\"homeLink\":" << Place(l.homeLink) << ",\"mailLabelRight\":" << l.mailLabelRight
    << ",\"mailLabelTop\":" << l.mailLabelTop << ",\"mailLink\":" << Place(l.mailLink)
    << ",\"memo\":" << Place(l.memo) << ",\"close\":" << Place(l.close) << "}}";
  return o.str();
}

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

std::string PageDefinitions() {
  using page::EventKind;
  std::ostringstream o;
  o << "{\"events\":{\"press\":" << static_cast<int32_t>(EventKind::Press)
    << ",\"command\":" << static_cast<int32_t>(EventKind::Command)
    << ",\"tick\":" << static_cast<int32_t>(EventKind::Tick) << ",\"key\":" << static_cast<int32_t>(EventKind::Key)
    << ",\"recordsChanged\":" << static_cast<int32_t>(EventKind::RecordsChanged)
    << "},\"boardKeys\":" << BoardKeys() << ",\"menus\":[";
  bool first = true;
  for (const MenuInfo& m : Menus()) {
    o << (first ? "" : ",") << "{\"name\":" << Quoted(m.name) << ",\"caption\":" << Quoted(TextName(m.caption))
      << ",\"commands\":" << CommandList(m.menu) << "}";
    first = false;
  }
  o << "],\"bar\":" << CommandList(Menu::Bar) << ",\"commands\":{";
  first = true;
  for (const CommandInfo& c : Commands()) {
    o << (first ? "" : ",") << Quoted(c.name) << ':' << CommandObject(c);
    first = false;
  }
  o << "},\"about\":" << AboutObject() << "}";
  return o.str();
}

}  // namespace tavrel
