// The game record: one game as a short text of its start, the seeds of its deals and shuffles and
// every input in the order the game took it, from which the game replays exactly.
// docs/game-record.md describes the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "play/commands.h"
#include "play/cursor_move.h"
#include "play/deal_number.h"
#include "play/status.h"

namespace tavrel {

// The version the game writes; it reads version 1 too.
constexpr int32_t kGameRecordVersion = 2;
constexpr const char* kGameRecordFirstLine = "tavrel-game 2";
// Far beyond a whole game of nine levels (about 10 KB); a longer text is not read.
constexpr size_t kMaxGameRecordSize = size_t{1} << 20;

// What a game starts from besides its difficulty: the state it takes over from before it.
struct GameStart {
  int32_t difficulty = 1;
  bool winnableOnly = false;
  int32_t best = 0;      // the difficulty's stored best score, which a new record must beat
  bool paused = false;   // started under the pause's cover
  uint32_t gaugeColour = Status::kGaugeGreen;  // the bar keeps its colour until the first tick
  // The game's deal number, whose chain of seeds gives its deals; none when its random source
  // has no chain (a test's).
  std::optional<DealNumber> number;
  // Started from a typed number: its score is shown but never stored.
  bool practice = false;
  // Today's deal of this date (yyyymmdd), or 0: its score goes to the day's best, not the records.
  int32_t today = 0;
  bool operator==(const GameStart& o) const {
    return difficulty == o.difficulty && winnableOnly == o.winnableOnly && best == o.best && paused == o.paused &&
           gaugeColour == o.gaugeColour && number == o.number && practice == o.practice && today == o.today;
  }
};

// One line after the start. Inputs the game takes; the seeds of what it dealt; the player's answers
// and what the storage gave. Version 1 also held how each wait that answers nothing ended (a
// message closed, the removal's pause over).
struct GameEvent {
  enum class Kind {
    // inputs
    Press,      // a press on the board: x, y in pixels
    Cursor,     // a cursor key: move
    PressCursor,
    CancelSelection,
    Choose,     // command
    Minimise,
    Tick,
    Best,       // the stored records changed: the difficulty's best score is now `number`
    Resumed,    // the game came back from its save: paused
    // what the game dealt
    Deal,       // seeds holds the deal's seed; unproven when a winnable deal was not proven
    Shuffle,    // one shuffle's seed
    Until,      // the shuffles of a winnable shuffle, in order (maybe none); unproven as Deal
    // how the waits that answer nothing ended: lines of version 1 only; the game still hands them
    // to its record, which counts them instead (see `inside`)
    Processed,  // the removal's pause, with the events it let in before it
    Closed,     // a message, an error box or the about window
    // the player's answers and what the storage gave
    Yes,
    No,
    Name,       // the input box, with its text (empty for Cancel)
    Written,    // a write of the records: number 1 when it reached the storage, 0 when it failed
    DayBest,    // the day's best score of today's deal, as read from the storage: number
    // The difficulty's record read again at the end of the game, where it was not the one the
    // game knew: its score `number`, held by `text`
    RecordRead,
    // A new record's write found one as good or better stored meanwhile, score `number` held by
    // `text`: nothing was written
    WriteBeaten,
  };
  Kind kind = Kind::Tick;
  int32_t x = 0, y = 0;
  CursorMove move = CursorMove::Left;
  Command command = Command::NHelp;
  int32_t number = 0;
  std::vector<uint32_t> seeds;
  bool unproven = false;
  std::string text;
  // An input taken while waits that answer nothing stood (boxes, the removal's pause): the newest of
  // them, counted in the order the game opened them from its start, 1 the first; 0 for none.
  // Version 2 writes no line for their ends: this says where the input came among them.
  int32_t inside = 0;

  bool IsInput() const { return kind <= Kind::Resumed; }
  bool IsReturn() const { return kind >= Kind::Processed; }
  // A wait that answers nothing ended: a line of version 1 only.
  bool IsPureReturn() const { return kind == Kind::Processed || kind == Kind::Closed; }
};

// Whether a game's record holds this command as an input: not the commands that start a game
// (a new game, today's deal), which begin a record of their own, nor the end of the program.
bool RecordHolds(Command command);

// The text of one event, without its line end.
std::string LineOf(const GameEvent& event);

// The record as the game writes it while it goes: nothing until a game starts, then its start and
// a line per event, until the game is over.
class GameRecord {
 public:
  void Begin(const GameStart& start);
  // An event as the game takes it. The end of a wait that answers nothing is no line: an input
  // written while such waits stand names the newest.
  void Add(const GameEvent& event);
  // A wait that answers nothing opened: a box, the removal's events let in or its pause.
  void WaitOpened() { standing_.push_back(++opened_); }
  void End() { active_ = false; }
  bool Active() const { return active_; }
  const std::string& Text() const { return text_; }
  // Counts every change, so that a writer knows whether the text is still the one it wrote.
  uint64_t Changes() const { return changes_; }

 private:
  std::string text_;
  bool active_ = false;
  uint64_t changes_ = 0;
  // The waits that answer nothing opened since the game started, and those of them still standing,
  // the newest last: they end newest first.
  int32_t opened_ = 0;
  std::vector<int32_t> standing_;
};

// A record read back: its start and its events.
struct ParsedRecord {
  int32_t version = kGameRecordVersion;
  size_t startLines = 0;  // the lines before the first event
  GameStart start;
  std::vector<GameEvent> events;
};

// Reads a record of version 1 or 2; false with a one-line reason when the text is not one: too
// long, not text, another version, a start without a required key, a malformed line or a value out
// of range. A start key this game does not know is skipped.
bool ParseGameRecord(const std::string& text, ParsedRecord& record, std::string& error);

}  // namespace tavrel
