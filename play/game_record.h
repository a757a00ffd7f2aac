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

constexpr const char* kGameRecordFirstLine = "tavrel-game 1";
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

// One line after the start. Inputs the game takes; the seeds of what it dealt; and how each call
// that waits for the player (a box, the removal's pause) came back.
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
    // how the waiting calls came back
    Processed,  // the removal's pause, with the events it let in before it
    Closed,     // a message, an error box or the about window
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

  bool IsInput() const { return kind <= Kind::Resumed; }
  bool IsReturn() const { return kind >= Kind::Processed; }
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
  void Add(const GameEvent& event);
  void End() { active_ = false; }
  bool Active() const { return active_; }
  const std::string& Text() const { return text_; }
  // Counts every change, so that a writer knows whether the text is still the one it wrote.
  uint64_t Changes() const { return changes_; }

 private:
  std::string text_;
  bool active_ = false;
  uint64_t changes_ = 0;
};

// A record read back: its start and its events.
struct ParsedRecord {
  GameStart start;
  std::vector<GameEvent> events;
};

// Reads a record written by this version; false with a one-line reason when the text is not one:
// too long, not text, another version, a malformed line or a value out of range.
bool ParseGameRecord(const std::string& text, ParsedRecord& record, std::string& error);

}  // namespace tavrel
