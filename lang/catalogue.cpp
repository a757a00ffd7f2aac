// The table made from the catalogue, and filling in a text's numbered places.
#include "lang/catalogue.h"

namespace tavrel {

namespace {

struct Entry {
  const char* name;
  const char* chinese;
  const char* english;
};

// In the order of TextId.
constexpr Entry kEntries[] = {
#include "lang/catalogue_table.inc"
};
// Only the number of rows is checked: two rows swapped in the table still compile, and each id
// then gives the other's text.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == kTextCount, "one entry for each TextId");

}  // namespace

const char* TextName(TextId id) { return kEntries[static_cast<int>(id)].name; }

const char* Texts::operator[](TextId id) const {
  const Entry& entry = kEntries[static_cast<int>(id)];
  return language_ == Language::English ? entry.english : entry.chinese;
}

std::string Texts::Format(TextId id, const std::vector<std::string>& arguments) const {
  return FormatText((*this)[id], arguments);
}

// One pass over the format, so braces inside an inserted argument are not filled in again. A place
// is a single digit between braces; one with no argument stays as written: "{1}-{0}" with a and b
// gives "b-a", with a alone "{1}-a".
std::string FormatText(const std::string& format, const std::vector<std::string>& arguments) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const size_t close = format.find('}', i);
    if (format[i] == '{' && close != std::string::npos && close == i + 2 && format[i + 1] >= '0' &&
        format[i + 1] <= '9' && static_cast<size_t>(format[i + 1] - '0') < arguments.size()) {
      text += arguments[static_cast<size_t>(format[i + 1] - '0')];
      // The loop's own step then moves past the closing brace.
      i = close;
    } else {
      text += format[i];
    }
  }
  return text;
}

}  // namespace tavrel
