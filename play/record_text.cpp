// The records' text: sections and keys, one value read or changed in an ini text, the score's
// number and the name's cleaning.
#include "play/record_text.h"

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

using Range = std::pair<size_t, size_t>;  // [first, second) of the text

// The blanks around names and values. None of them can be the second byte of a GBK character,
// so trimming bytes is safe.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

Range Trim(std::string_view text, size_t from, size_t to) {
  while (from < to && IsBlank(text[from])) ++from;
  while (to > from && IsBlank(text[to - 1])) --to;
  return {from, to};
}

// Index of c in text[from, to), or npos.
size_t FindIn(std::string_view text, char c, size_t from, size_t to) {
  const size_t at = text.substr(0, to).find(c, from);
  return at == std::string_view::npos ? std::string_view::npos : at;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: bytes above 0x7F belong to multi-byte characters and must match.
bool SameName(std::string_view text, Range range, std::string_view name) {
  if (range.second - range.first != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (AsciiLower(text[range.first + i]) != AsciiLower(name[i])) return false;
  return true;
}

// Where a key's value is, or where it would go.
struct Spot {
  bool sectionFound = false;
  bool keyFound = false;
  Range value{0, 0};     // the value without its blanks, when the key was found
  size_t insertAt = 0;   // after the section's last key line, when only the section was found
};

// Reads and writes must agree on which line they mean, so both use this one scan: the first
// section of the name, and in it the first line of the key.
Spot Locate(std::string_view text, std::string_view section, std::string_view key) {
  Spot spot;
  bool inside = false;
  const size_t size = text.size();
  for (size_t pos = 0; pos < size;) {
    const size_t newline = FindIn(text, '\n', pos, size);
    const size_t next = newline == std::string_view::npos ? size : newline + 1;
    // The line without its line end; the CR of a CRLF stays put, after any new value.
    size_t end = newline == std::string_view::npos ? size : newline;
    while (end > pos && text[end - 1] == '\r') --end;
    const size_t first = Trim(text, pos, end).first;
    if (first < end && text[first] == '[') {
      const size_t close = FindIn(text, ']', first + 1, end);
      if (close != std::string_view::npos) {
        if (inside) return spot;  // the section ended without the key
        if (SameName(text, Trim(text, first + 1, close), section)) {
          inside = spot.sectionFound = true;
          spot.insertAt = next;
        }
        pos = next;
        continue;
      }
    }
    if (inside && first < end && text[first] != ';' && text[first] != '#') {
      const size_t equals = FindIn(text, '=', first, end);
      if (equals != std::string_view::npos) {
        spot.insertAt = next;
        if (SameName(text, Trim(text, first, equals), key)) {
          spot.keyFound = true;
          spot.value = Trim(text, equals + 1, end);
          return spot;
        }
      }
    }
    pos = next;
  }
  return spot;
}

// The text's own line end, judged by its first line; LF for a text without one.
std::string LineEnd(std::string_view text) {
  const size_t newline = text.find('\n');
  return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

bool ParseDigits(std::string_view text, size_t from, int base, int64_t limit, int64_t& value) {
  if (from >= text.size()) return false;
  value = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = AsciiLower(text[i]);
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    value = value * base + digit;
    if (value > limit) return false;  // checked at every digit, so value never overflows
  }
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The length of the UTF-8 character at text[i], or 0 when the bytes there are not one: a stray
// continuation byte, a cut or overlong sequence, a surrogate, or beyond U+10FFFF.
size_t Utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // a surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

const char* RecordSection(int32_t difficulty) {
  static const char* const kSections[] = {"", "easy", "normal", "hard"};
  return difficulty >= 1 && difficulty <= 3 ? kSections[difficulty] : "";
}

std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key) {
  const Spot spot = Locate(text, section, key);
  if (!spot.keyFound) return std::nullopt;
  return std::string(text.substr(spot.value.first, spot.value.second - spot.value.first));
}

std::string ChangeValue(std::string text, std::string_view section, std::string_view key, std::string_view value) {
  // Written as a read gives it back, without blanks at its ends: the same change made twice
  // then leaves the text as the first made it, whatever blanks the line kept before the value.
  const Range kept = Trim(value, 0, value.size());
  value = value.substr(kept.first, kept.second - kept.first);
  const Spot spot = Locate(text, section, key);
  if (spot.keyFound) {
    text.replace(spot.value.first, spot.value.second - spot.value.first, value);
    return text;
  }
  const std::string eol = LineEnd(text);
  const size_t at = spot.sectionFound ? spot.insertAt : text.size();
  std::string added;
  if (at == text.size() && !text.empty() && text.back() != '\n') added += eol;
  if (!spot.sectionFound) added += '[' + std::string(section) + ']' + eol;
  added += std::string(key) + '=' + std::string(value) + eol;
  text.insert(at, added);
  return text;
}

bool ParseScore(std::string_view text, int32_t& score) {
  constexpr int64_t kMax = INT32_MAX;
  int64_t value = 0;
  if (StartsWith(text, "$")) {
    if (!ParseDigits(text, 1, 16, kMax, value)) return false;
  } else if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
    if (!ParseDigits(text, 2, 16, kMax, value)) return false;
  } else {
    const bool negative = StartsWith(text, "-");
    const size_t from = negative || StartsWith(text, "+") ? 1 : 0;
    if (!ParseDigits(text, from, 10, negative ? kMax + 1 : kMax, value)) return false;
    if (negative) value = -value;
  }
  score = static_cast<int32_t>(value);
  return true;
}

std::string CleanName(std::string_view utf8) {
  std::string clean;
  clean.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (c == '\r' || c == '\n' || c == '\0') {
      ++i;
      continue;
    }
    const size_t length = Utf8Length(utf8, i);
    if (length == 0) {
      clean += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
      ++i;
    } else {
      clean.append(utf8, i, length);
      i += length;
    }
  }
  const Range kept = Trim(clean, 0, clean.size());
  return clean.substr(kept.first, kept.second - kept.first);
}

}  // namespace tavrel
