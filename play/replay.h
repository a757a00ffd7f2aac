// Playing a game record back: a fresh game takes the record's inputs in their order, its boxes
// are answered as the player answered them and its deals come from the recorded seeds, so that it
// shows every picture, status, box and announcement the original showed, step for step.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/deal_number.h"
#include "play/dealing.h"
#include "play/front_end.h"
#include "play/game_record.h"
#include "play/play.h"
#include "play/settings.h"

namespace tavrel {

class Replay : private FrontEnd, private Dealing {
 public:
  // Watching: asked before each line is taken, it calls back once the watching has waited as long
  // as it takes for it, at once or later; false stops the replay there.
  class Pacer {
   public:
    virtual ~Pacer() = default;
    virtual void BeforeLine(const ParsedRecord& record, size_t index, std::function<void(bool go)> then) = 0;
  };

  // Every picture on the way, the last one only (a tenth of the time), or none: the game resumed
  // out of sight, whose picture the resuming game draws in its own.
  enum class Pictures { Every, Last, None };
  // The observer, when there is one, is shown everything the game shows, as a window would be;
  // its boxes' answers are not asked for, the record gives them.
  Replay(std::string text, const TileFaces& faces, FrontEnd* observer = nullptr, Pictures pictures = Pictures::Every,
         Pacer* pacer = nullptr);
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;
  ~Replay() { *alive_ = false; }

  // Plays the whole record; false with a one-line reason when the text is not a record, or its
  // game does not take its inputs as written (a removal where the record has none, a box the
  // record does not answer, a deal out of place), or does not record itself the same again.
  bool Run(std::string& error);
  // Plays the record at the pacer's pace: returns when the pacer waits, and goes on when it calls
  // back; `finished` runs once the replay is over, with Run's outcome.
  void Start(std::function<void(bool replayed, const std::string& error)> finished);
  // The game after the run.
  Play& Game() { return play_; }
  // The last record the game stored with a write that reached the storage, if any (its game left
  // empty).
  const std::optional<StoredRecord>& Stored() const { return records_.stored; }
  // Whether every deal and shuffle took its seed from the chain of the record's deal number, in
  // turn: a winnable deal may pass over the deals it tried and gave up. False for a record
  // without a number.
  bool FollowsItsNumber() const { return chain_.Followed(); }

 private:
  // The front end the replayed game sees.
  void ShowMessage(const std::string& text, Done closed) override;
  void AskYesNo(const std::string& text, YesNo answered) override;
  void AskText(const std::string& caption, const std::string& prompt, const std::string& initial,
               Typed answered) override;
  void ShowError(const std::string& text, Done closed) override;
  void LetEventsIn(Done then) override;
  void Pause(int32_t milliseconds, Done over) override;
  void PictureChanged(const PixelRect& area) override;
  void CursorChanged(const Cursor& cursor) override;
  void Announce(const std::string& text) override;
  void Notify(const std::string& text) override;
  const TileFaces& Faces() override { return faces_; }
  void StatusChanged(const Status& status) override;
  void StartCountdown() override;
  void StopCountdown() override;
  void SetRankingTexts(const RankingTexts& texts) override;
  void ShowRankingWindow() override;
  void OpenAboutWindow(Done closed) override;
  void CloseMainWindow() override;

  // The deals, from the record's seeds.
  Dealt Deal(GameState& s, bool winnableOnly) override;
  Dealt Shuffle(GameState& s) override;
  Dealt ShuffleUntilWinnable(GameState& s) override;

  // Reads the record and starts its game.
  bool Begin(std::string& error);
  // Takes the lines, each once the pacer lets it, until the record ends, fails or the pacer waits.
  void Advance();
  void TakeLine(const GameEvent& event);
  // The checks once every line is taken; false with the reason.
  bool Finish(std::string& error);
  // Hands the game an input.
  void Deliver(const GameEvent& event);
  // What the game waits for: the line that ends it must be of this kind (or the other, for a
  // question), and hands it its answer.
  struct Awaited {
    GameEvent::Kind kind, other;
    bool pure;  // it answers nothing: version 2 has no line for its end
    int32_t ordinal;  // of the waits that answer nothing, in the order the game opened them
    const char* what;
    std::function<void(const GameEvent&)> answer;
  };
  void Await(GameEvent::Kind kind, GameEvent::Kind other, const char* what, std::function<void(const GameEvent&)> answer);
  // The next line must be of this kind: a dealing's, or a write's outcome.
  GameEvent NextOf(GameEvent::Kind kind, const char* what);
  // The next line when it is of this kind, taken; none otherwise, and nothing taken.
  std::optional<GameEvent> NextIf(GameEvent::Kind kind);
  void Fail(const std::string& reason);
  size_t LineNumber() const { return next_ + record_.startLines; }  // of the event taken last
  // Version 2: the next line, with the ends of the waits that answer nothing that come before it.
  void TakeLineOfVersion2();
  // Ends the newest waits while they answer nothing, but for the one of this ordinal.
  void EndPureWaitsOver(int32_t ordinal);
  void EndNewestWait();
  // Whether the game's record of itself, written as version 2, is the record it replayed.
  bool SameAsVersion1() const;
  bool SameAsVersion2() const;

  // The records the replayed game sees: the best score its record names, kept in memory; each
  // read and write gives what the record says it gave.
  class Records : public RecordStore {
   public:
    std::string ReadName(int32_t) override { return ""; }
    int32_t ReadScore(int32_t d) override { return d == difficulty ? best : 0; }
    bool WriteRecord(int32_t d, const std::string& name, int32_t score) override {
      const bool written = replay->NextOf(GameEvent::Kind::Written, "writes the records").number == 1;
      if (written && d == difficulty) best = score, stored = StoredRecord{name, score, ""};
      return written;
    }
    // The record read again at the end of the game: the record's line where it has one, and
    // where it has none the record the game knew (a record written before the game read again).
    StoredRecord ReadRecord(int32_t d) override {
      if (const auto read = replay->NextIf(GameEvent::Kind::RecordRead)) {
        best = read->number;
        return StoredRecord{read->text, read->number, ""};
      }
      const tavrel::Records& known = replay->play_.RecordsInMemory();
      const Difficulty difficulty = *DifficultyOf(d);  // the game asks only of its own three
      return StoredRecord{known.RecordName[difficulty], known.RecordScore[difficulty], ""};
    }
    StoreOutcome StoreIfBetter(int32_t d, const StoredRecord& record, StoredRecord& held) override {
      if (const auto beaten = replay->NextIf(GameEvent::Kind::WriteBeaten)) {
        held = StoredRecord{beaten->text, beaten->number, ""};
        best = beaten->number;
        return StoreOutcome::Beaten;
      }
      if (!WriteRecord(d, record.name, record.score)) return StoreOutcome::Failed;
      if (d == difficulty) game = record.game;
      held = record;
      return StoreOutcome::Stored;
    }
    // Today's deal's best as the game read it, from the record.
    DayBest ReadDayBest(int32_t) override {
      return DayBest{today, replay->NextOf(GameEvent::Kind::DayBest, "reads the day's best").number};
    }
    bool WriteDayBest(int32_t, const DayBest&) override { return true; }
    // The game kept with the record the replayed game stored, which it replays to mark the record
    // in the ranking window, as the original did: only where the ranking window is shown to an
    // observer. Out of sight (a proof, a resume) the kept game is not replayed again, which also
    // keeps a proof from replaying itself.
    std::string ReadGame(int32_t d) override { return d == difficulty && replay->observer_ ? game : ""; }
    std::string Place() const override { return "replay"; }
    Replay* replay = nullptr;
    int32_t difficulty = 0, best = 0, today = 0;
    std::optional<StoredRecord> stored;
    std::string game;
  };

  std::string text_;
  const TileFaces& faces_;
  FrontEnd* observer_;
  Pictures pictures_;
  Pacer* pacer_;
  ParsedRecord record_;
  size_t next_ = 0;
  bool failed_ = false;
  std::string error_;
  std::vector<Awaited> awaited_;  // the newest last, as boxes stand over one another
  int32_t opened_ = 0;            // the waits that answer nothing the game opened
  enum class Pace { Ask, Waiting, Go };
  Pace pace_ = Pace::Ask;
  bool advancing_ = false, over_ = false;
  std::function<void(bool, const std::string&)> finished_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Records records_;
  SeedChain chain_;
  MemorySettings settings_;
  ClockRandom unused_;  // every deal comes from the record
  Play play_;
};

}  // namespace tavrel
