// The records' text: the sections and keys of the record file, reading and changing one value
// of an ini text while keeping every byte it does not own, the score's number and the name's
// cleaning. Toolkit-free, shared by the desktop's record file and the page's storage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// "easy", "normal", "hard" for difficulty 1 to 3; the empty text for any other.
const char* RecordSection(int32_t difficulty);
constexpr const char* kNameKey = "name";
constexpr const char* kScoreKey = "score";

// The layout read: "[name]" opens a section, "key=value" is a value; section and key names are
// compared without regard to ASCII case, and the spaces and tabs around names and values are not
// part of them. Lines starting with ';' or '#' are comments. CRLF and LF line ends are both read.
// When a section or a key occurs more than once, the first occurrence is the one read and
// written. Bytes above 0x7F are never folded or trimmed, so a value may be in any code page that
// keeps ASCII as it is (GBK, UTF-8).

// The value's bytes, or nothing when the section or the key is missing.
std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key's value set. Only the bytes of the value change (the spaces around '='
// stay as they were). A missing key is added after the last key line of its section (so before
// any blank or comment lines that end the section); a missing section is appended at the end.
// New lines use the text's own line end: CRLF when its first line ends in CRLF, otherwise LF.
// The caller's section, key and value hold no '[', ']', '=' (section and key) or line breaks.
std::string ChangeValue(std::string text, std::string_view section, std::string_view key, std::string_view value);

// A score: decimal with an optional sign, or hexadecimal after "$", "0x" or "0X"; the whole text
// must be the number, and it must fit in an int32 (hexadecimal above 0x7FFFFFFF does not).
bool ParseScore(std::string_view text, int32_t& score);

// A name as it can be stored and read back: CR, LF and NUL dropped, so that a name can never add
// lines, keys or sections or cut the text short; bytes that are not UTF-8 each become U+FFFD
// (a storage that cannot hold it, such as GBK, stores "?");
// spaces and tabs at either end dropped, since a read could not return them.
std::string CleanName(std::string_view utf8);

}  // namespace tavrel
