// Writing and reading the game record's text.
#include "play/game_record.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace tavrel {

namespace {

using Kind = GameEvent::Kind;

// Indexed by the CursorMove value: LineOf writes the entry at that index and ReadEventWords casts
// the index back. The order must follow the enum, or records already written would read back as
// other moves.
constexpr std::array<const char*, 8> kMoveNames{"left", "right", "up", "down", "home", "end", "top", "bottom"};

// Formatting by hand: the page's program carries no printf.
char Hex(unsigned digit) { return "0123456789abcdef"[digit & 0xf]; }

// Keeps a text within its one line of the record: a line feed in it becomes \x0a, and a backslash
// is doubled so that it can't be taken for the start of an escape. Bytes from 0x80 up pass
// unchanged, which leaves UTF-8 readable.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += Hex(byte >> 4);
      out += Hex(byte & 0xf);
    } else {
      out += c;
    }
  }
  return out;
}

// Lower case alone, the form Hex writes; -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Escaped. A backslash must be followed by another backslash or by x and two hex digits;
// otherwise the result is false, and out holds what was read before it.
bool Unescaped(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      // Steps over the second character of the pair; the loop's own step takes the first.
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// The words of a line, seen in place: a record's lines are read without a copy of each.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  // The bound is inclusive, so an empty line gives one empty word and callers may read the first
  // word unchecked. Two spaces in a row or one at the end give an empty word too, which spoils the
  // word counts that the readers test.
  while (start <= line.size()) {
    const size_t space = line.find(' ', start);
    const size_t end = space == std::string::npos ? line.size() : space;
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Plain decimal digits, with a minus sign where allowed, within [lo, hi]: the form the game
// writes, and no other.
bool ReadNumber(std::string_view word, int64_t lo, int64_t hi, int64_t& value) {
  // Skips a minus sign where lo allows one and something follows it. In the other cases the sign
  // stays in place and fails the digit test below.
  size_t i = word.size() > 1 && word[0] == '-' && lo < 0 ? 1 : 0;
  // Ten digits are enough for 4294967295, the largest seed, and ten nines still fit in 64 bits, so
  // the sum below can't overflow before the range is tested.
  if (i == word.size() || word.size() - i > 10) return false;
  // "0" passes and "07" does not: each number has one spelling.
  if (word[i] == '0' && word.size() - i > 1) return false;
  int64_t magnitude = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    magnitude = magnitude * 10 + (word[i] - '0');
  }
  value = word[0] == '-' ? -magnitude : magnitude;
  // "-0" would pass the range as 0, so it is refused by its spelling.
  return value >= lo && value <= hi && !(word == "-0");
}

bool ReadSeed(std::string_view word, uint32_t& seed) {
  int64_t value = 0;
  if (!ReadNumber(word, 0, std::numeric_limits<uint32_t>::max(), value)) return false;
  seed = static_cast<uint32_t>(value);
  return true;
}

// An event without seeds gives the bare name, as for an "until" whose board needed no shuffle;
// with two seeds and no proof the line is "until 5 9 unproven".
std::string SeedsLine(const char* name, const GameEvent& e) {
  std::string line = name;
  for (const uint32_t seed : e.seeds) line += " " + std::to_string(seed);
  if (e.unproven) line += " unproven";
  return line;
}

// The seeds after the event's name, with "unproven" last where it stands.
bool ReadSeeds(const std::vector<std::string_view>& words, GameEvent& e) {
  // Appends to the event's seeds without clearing them, so the event must come in fresh.
  size_t end = words.size();
  if (end > 1 && words[end - 1] == "unproven") {
    e.unproven = true;
    --end;
  }
  for (size_t i = 1; i < end; ++i) {
    uint32_t seed = 0;
    if (!ReadSeed(words[i], seed)) return false;
    e.seeds.push_back(seed);
  }
  return true;
}

// A record's holder after the line's first `words` words: its score, then its name, escaped as a
// name box's text; the name and the space before it left out when it is empty.
bool ReadHolder(std::string_view line, size_t words, Kind kind, GameEvent& e) {
  size_t at = 0;
  // Moves past one space for each word: for "write beaten 120 Ann" and two words, at goes to 6 and
  // then to 13, where the score starts. The caller has counted enough words for each space to be
  // found.
  for (size_t i = 0; i < words; ++i) at = line.find(' ', at) + 1;
  const size_t space = line.find(' ', at);
  int64_t score = 0;
  // With no name after the score, space is npos and the length runs past the line's end; substr
  // cuts it to what is left.
  if (!ReadNumber(line.substr(at, space - at), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), score)) {
    return false;
  }
  e.kind = kind, e.number = static_cast<int32_t>(score);
  if (space == std::string_view::npos) return e.text.clear(), true;
  // A space with nothing after it is refused, since HolderLine leaves out the space along with an
  // empty name.
  return space + 1 < line.size() && Unescaped(line.substr(space + 1), e.text);
}

// The name passed in brings its own trailing space.
std::string HolderLine(const char* name, const GameEvent& e) {
  return name + std::to_string(e.number) + (e.text.empty() ? "" : " " + Escaped(e.text));
}

// The pixel range a press may name: the board picture with room to spare.
constexpr int64_t kMaxPixel = 100000;

// Each line is matched by its first word together with its word count, so an extra word or space
// makes it no event. Just the fields of the kind found are set; the others keep what the caller's
// event held, which should be the defaults.
bool ReadEventWords(std::string_view line, GameEvent& e) {
  const std::vector<std::string_view> w = Words(line);
  const std::string_view name = w[0];
  const size_t n = w.size();
  int64_t a = 0, b = 0;
  if (name == "p" && n == 3 && ReadNumber(w[1], -kMaxPixel, kMaxPixel, a) && ReadNumber(w[2], -kMaxPixel, kMaxPixel, b)) {
    e.kind = Kind::Press, e.x = static_cast<int32_t>(a), e.y = static_cast<int32_t>(b);
    return true;
  }
  if (name == "k" && n == 2) {
    if (w[1] == "press") return e.kind = Kind::PressCursor, true;
    if (w[1] == "cancel") return e.kind = Kind::CancelSelection, true;
    for (size_t i = 0; i < kMoveNames.size(); ++i)
      if (w[1] == kMoveNames[i]) return e.kind = Kind::Cursor, e.move = static_cast<CursorMove>(i), true;
    return false;
  }
  if (name == "c" && n == 2) {
    // CommandNamed looks up the same name that LineOf takes from InfoOf, so renaming a command
    // breaks the records that hold it.
    const CommandInfo* info = CommandNamed(w[1]);
    if (!info) return false;
    return e.kind = Kind::Choose, e.command = info->command, true;
  }
  if (n == 1) {
    if (name == "m") return e.kind = Kind::Minimise, true;
    if (name == "t") return e.kind = Kind::Tick, true;
    if (name == "resumed") return e.kind = Kind::Resumed, true;
    if (name == ".") return e.kind = Kind::Processed, true;
    if (name == "ok") return e.kind = Kind::Closed, true;
    if (name == "yes") return e.kind = Kind::Yes, true;
    if (name == "no") return e.kind = Kind::No, true;
  }
  // Both words are checked here, so "write beaten" goes on to the holder's line below.
  if (name == "write" && n == 2 && (w[1] == "ok" || w[1] == "failed")) {
    return e.kind = Kind::Written, e.number = w[1] == "ok" ? 1 : 0, true;
  }
  // The holder's name last: it may hold spaces.
  if (name == "record" && n >= 2) return ReadHolder(line, 1, Kind::RecordRead, e);
  if (name == "write" && n >= 3 && w[1] == "beaten") return ReadHolder(line, 2, Kind::WriteBeaten, e);
  if (name == "today-best" && n == 2 && ReadNumber(w[1], 0, std::numeric_limits<int32_t>::max(), a)) {
    return e.kind = Kind::DayBest, e.number = static_cast<int32_t>(a), true;
  }
  if (name == "b" && n == 2 && ReadNumber(w[1], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), a)) {
    return e.kind = Kind::Best, e.number = static_cast<int32_t>(a), true;
  }
  if (name == "deal" || name == "shuffle") {
    e.kind = name == "deal" ? Kind::Deal : Kind::Shuffle;
    // Exactly one seed: RandomDealing::Deal keeps just the last of its seeds, which alone gives
    // the board.
    if (!ReadSeeds(w, e) || e.seeds.size() != 1) return false;
    // A single shuffle is not tried for a proof, so "unproven" has no place on its line.
    return !(e.kind == Kind::Shuffle && e.unproven);
  }
  // Zero seeds are valid here: the board was tried as it stood before any shuffle.
  if (name == "until") return e.kind = Kind::Until, ReadSeeds(w, e);
  // Tested on the whole line and not on its words, because the typed text may hold spaces. The
  // fifth character must be a space, so that a longer word starting with "name" does not match.
  if (line.compare(0, 4, "name") == 0 && (line.size() == 4 || line[4] == ' ')) {
    e.kind = Kind::Name;
    return Unescaped(line.size() > 5 ? line.substr(5) : std::string_view(), e.text);
  }
  return false;
}

// An event of the record's version. Version 2 has no line for the end of a wait that answers
// nothing; an input taken while such waits stood ends with "@" and their count.
bool ReadEvent(std::string_view line, int32_t version, GameEvent& e) {
  // Version 1 wrote a line for the end of each wait, so its inputs carry no count.
  if (version == 1) return ReadEventWords(line, e);
  const size_t at = line.rfind(" @");
  int64_t inside = 0;
  if (at != std::string_view::npos && ReadNumber(line.substr(at + 2), 1, std::numeric_limits<int32_t>::max(), inside)) {
    if (!ReadEventWords(line.substr(0, at), e) || !e.IsInput()) return false;
    return e.inside = static_cast<int32_t>(inside), true;
  }
  // "." and "ok" are well-formed words but belong to version 1, so version 2 refuses them here.
  return ReadEventWords(line, e) && !e.IsPureReturn();
}

// The start's keys, the required ones: the six lines of version 1 in their order.
constexpr std::array<const char*, 6> kStartKeys{"difficulty", "winnable-only", "best", "paused", "gauge-colour",
                                                "deal-number"};

// One start value after its key; false when it is not in the form the game writes. The deal number
// is read last: it must be of the game's difficulty.
bool ReadStartValue(std::string_view key, std::string_view value, GameStart& start) {
  int64_t number = 0;
  if (key == "difficulty") {
    if (!ReadNumber(value, 1, 3, number)) return false;
    return start.difficulty = static_cast<int32_t>(number), true;
  }
  if (key == "winnable-only" || key == "paused" || key == "practice") {
    if (!ReadNumber(value, 0, 1, number)) return false;
    (key == "paused" ? start.paused : key == "practice" ? start.practice : start.winnableOnly) = number == 1;
    return true;
  }
  if (key == "best") {
    if (!ReadNumber(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), number)) return false;
    return start.best = static_cast<int32_t>(number), true;
  }
  if (key == "today") {
    // The 0 that stands for no date can't be read: StartText leaves the line out instead.
    if (!ReadNumber(value, 19700101, 99991231, number)) return false;
    return start.today = static_cast<int32_t>(number), true;
  }
  if (key == "gauge-colour") {
    if (value.size() != 6) return false;
    uint32_t colour = 0;
    for (const char d : value) {
      if (HexDigit(d) < 0) return false;
      // Each digit moves the earlier ones up four bits: "00ff00" gives 0x00ff00.
      colour = colour * 16 + static_cast<uint32_t>(HexDigit(d));
    }
    return start.gaugeColour = colour, true;
  }
  if (key == "deal-number") {
    if (value == "none") return start.number.reset(), true;
    // The number is written out again and compared, so another spelling that ReadDealNumber might
    // accept is still refused.
    start.number = ReadDealNumber(std::string(value));
    // The number's own form.
    return start.number && DealNumberText(*start.number) == value;
  }
  return false;
}

// Version 1: the start's six lines in their order, each with its value. The deal number's line may
// end with "practice", a game started from a typed number, or with "today" and the date of today's
// deal.
bool ReadStartOfVersion1(const std::vector<std::string_view>& lines, GameStart& start, std::string& error) {
  // The record's first line and the six keys make seven lines at least.
  if (lines.size() < kStartKeys.size() + 1) return error = "the record ends before its start is complete", false;
  for (size_t i = 0; i < kStartKeys.size(); ++i) {
    const std::vector<std::string_view> w = Words(lines[i + 1]);
    const bool dealNumber = i == kStartKeys.size() - 1;
    // Two words are the key and its value. A third or fourth word is let through by the next
    // checks on the deal number's line alone.
    bool ok = w[0] == kStartKeys[i] && w.size() >= 2 && ReadStartValue(w[0], w[1], start);
    if (ok && w.size() == 3) ok = dealNumber && w[2] == "practice" && ReadStartValue("practice", "1", start);
    if (ok && w.size() == 4) ok = dealNumber && w[2] == "today" && ReadStartValue("today", w[3], start);
    if (ok) ok = w.size() <= 4;
    // Index 0 is the record's second line, hence the 2 added for a count from 1.
    if (!ok) return error = "line " + std::to_string(i + 2) + " is not \"" + kStartKeys[i] + "\" with its value", false;
  }
  return true;
}

// Version 2: a key and its value a line, in any order, until the line "events". A key this game
// does not know is skipped: a later game's start may hold more.
bool ReadStartOfVersion2(const std::vector<std::string_view>& lines, GameStart& start, std::string& error) {
  static const std::array<const char*, 2> optional{"practice", "today"};
  std::vector<std::string_view> seen;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t space = line.find(' ');
    // Without a space the whole line is the key, so a known key lacking its value is still
    // reported by name.
    const std::string_view key = line.substr(0, space);
    const auto known = [&](const auto& keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    // Unknown keys leave before the check for repeats, so they may occur more than once.
    if (!known(kStartKeys) && !known(optional)) continue;
    const std::string where = "line " + std::to_string(i + 1);
    // A repeat is refused, or the later value would silently replace the earlier one.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return error = where + " repeats \"" + std::string(key) + "\"", false;
    seen.push_back(key);
    if (space == std::string_view::npos || !ReadStartValue(key, line.substr(space + 1), start)) {
      return error = where + " is not \"" + std::string(key) + "\" with its value", false;
    }
  }
  // The two optional keys are not asked for: without their lines, GameStart's defaults stand, no
  // practice and no date.
  for (const char* key : kStartKeys) {
    if (std::find(seen.begin(), seen.end(), key) == seen.end()) return error = std::string("the start has no \"") + key + "\"", false;
  }
  return true;
}

std::string StartText(const GameStart& s) {
  std::string colour;
  // Takes the colour's low 24 bits, highest digit first; Hex masks each shifted value to four
  // bits.
  for (int shift = 20; shift >= 0; shift -= 4) colour += Hex(s.gaugeColour >> shift);
  return std::string(kGameRecordFirstLine) + "\ndifficulty " + std::to_string(s.difficulty) + "\nwinnable-only " +
         (s.winnableOnly ? "1" : "0") + "\nbest " + std::to_string(s.best) + "\npaused " + (s.paused ? "1" : "0") +
         "\ngauge-colour " + colour + "\ndeal-number " + (s.number ? DealNumberText(*s.number) : "none") +
         (s.practice ? "\npractice 1" : "") + (s.today ? "\ntoday " + std::to_string(s.today) : "") + "\nevents\n";
}

}  // namespace

// A list of exceptions: a command added to the game is held unless it is named here.
bool RecordHolds(Command command) {
  return command != Command::NEasy && command != Command::NNormal && command != Command::NHard &&
         command != Command::NTodaysDeal && command != Command::NQuit;
}

std::string LineOf(const GameEvent& e) {
  if (e.IsInput() && e.inside > 0) {
    // Writes the event once more with the count cleared, so the second call goes to the switch,
    // and then adds the count: a press inside the second wait gives "p 10 20 @2".
    GameEvent bare = e;
    bare.inside = 0;
    return LineOf(bare) + " @" + std::to_string(e.inside);
  }
  // A kind added here needs its counterpart in ReadEventWords, or the record written can't be read
  // back.
  switch (e.kind) {
    case Kind::Press: return "p " + std::to_string(e.x) + " " + std::to_string(e.y);
    case Kind::Cursor: return std::string("k ") + kMoveNames[static_cast<size_t>(e.move)];
    case Kind::PressCursor: return "k press";
    case Kind::CancelSelection: return "k cancel";
    case Kind::Choose: return std::string("c ") + InfoOf(e.command).name;
    case Kind::Minimise: return "m";
    case Kind::Tick: return "t";
    case Kind::Best: return "b " + std::to_string(e.number);
    case Kind::Resumed: return "resumed";
    case Kind::Deal: return SeedsLine("deal", e);
    case Kind::Shuffle: return SeedsLine("shuffle", e);
    case Kind::Until: return SeedsLine("until", e);
    case Kind::Processed: return ".";
    case Kind::Closed: return "ok";
    case Kind::Yes: return "yes";
    case Kind::No: return "no";
    case Kind::Name: return e.text.empty() ? "name" : "name " + Escaped(e.text);
    case Kind::Written: return e.number ? "write ok" : "write failed";
    case Kind::DayBest: return "today-best " + std::to_string(e.number);
    case Kind::RecordRead: return HolderLine("record ", e);
    case Kind::WriteBeaten: return HolderLine("write beaten ", e);
  }
  return "";
}

void GameRecord::Begin(const GameStart& start) {
  text_ = StartText(start);
  // Waits are counted from 1 again for each game, and those still standing from before are
  // forgotten.
  opened_ = 0;
  standing_.clear();
  active_ = true;
  // The count runs on from game to game, so a writer comparing it can't mistake a new game's text
  // for the one it wrote.
  ++changes_;
}

void GameRecord::Add(const GameEvent& event) {
  // Comes before the test for an active record, so waits are still taken off after End.
  if (event.IsPureReturn()) {
    // The list may be empty: a wait opened before Begin can end after Begin has cleared it.
    if (!standing_.empty()) standing_.pop_back();
    return;
  }
  if (!active_) return;
  // With waits 1 and 2 standing, an input is written with "@2"; after one of them ends, with "@1";
  // after both, plain. A wait opened next is number 3. Answers and deals get no count.
  if (event.IsInput() && !standing_.empty()) {
    GameEvent inside = event;
    inside.inside = standing_.back();
    text_ += LineOf(inside);
  } else {
    text_ += LineOf(event);
  }
  text_ += '\n';
  ++changes_;
}

// Reads the first line for the version, then the start by that version's rules, then one event a
// line. On false, record may be partly filled and error holds the reason; on success error is left
// as it was.
bool ParseGameRecord(const std::string& text, ParsedRecord& record, std::string& error) {
  record = ParsedRecord{};
  // Must come first: back() below needs a text that is not empty.
  if (text.empty()) return error = "the record is empty", false;
  if (text.size() > kMaxGameRecordSize) return error = "the record is longer than a game writes", false;
  if (text.find('\0') != std::string::npos) return error = "the record is not text", false;
  // nextLine relies on this: as long as at is within the text, a line end follows. Without one, at
  // would wrap round to 0 and the reading would begin again.
  if (text.back() != '\n') return error = "the record's last line is cut off", false;
  // The start's lines, then the events, one line at a time.
  size_t at = 0;
  auto nextLine = [&] {
    const size_t end = text.find('\n', at);
    const std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    return line;
  };
  std::vector<std::string_view> startLines{nextLine()};
  const std::vector<std::string_view> first = Words(startLines[0]);
  if (first.size() != 2 || first[0] != "tavrel-game") return error = "the text is not a game record", false;
  if (first[1] == "1" || first[1] == "2") {
    record.version = first[1] == "1" ? 1 : 2;
  } else {
    // The version as far as it is a version: the line is the file's, whatever it holds.
    std::string version(first[1].substr(0, 12));
    // Anything but printable ASCII becomes a question mark, byte by byte, so the reason stays one
    // plain line.
    for (char& c : version)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return error = "the record is of version " + version + ", not one this game reads", false;
  }
  if (record.version == 1) {
    while (startLines.size() < kStartKeys.size() + 1 && at < text.size()) startLines.push_back(nextLine());
    if (!ReadStartOfVersion1(startLines, record.start, error)) return false;
  } else {
    while (at < text.size() && startLines.back() != "events") startLines.push_back(nextLine());
    if (startLines.size() < 2 || startLines.back() != "events") return error = "the record ends before its start is complete", false;
    // The closing "events" is no key, so it is taken off before the keys are read; startLines
    // below counts it again.
    startLines.pop_back();
    if (!ReadStartOfVersion2(startLines, record.start, error)) return false;
  }
  // Compared once the whole start is read, because version 2 may give the two keys in either
  // order.
  if (record.start.number && record.start.number->difficulty != record.start.difficulty) {
    return error = "the deal number is not of the game's difficulty", false;
  }
  // Each line left is one event with its line end, so the count of line ends is the count of
  // events.
  record.events.reserve(static_cast<size_t>(std::count(text.begin() + static_cast<long>(at), text.end(), '\n')));
  record.startLines = startLines.size() + (record.version == 1 ? 0 : 1);
  for (size_t number = record.startLines + 1; at < text.size(); ++number) {
    GameEvent event;
    if (!ReadEvent(nextLine(), record.version, event)) return error = "line " + std::to_string(number) + " is not an event", false;
    record.events.push_back(std::move(event));
  }
  return true;
}

}  // namespace tavrel
