// The game as played: owns the one game, its picture, the gauge, the pause and the records,
// and runs every handler of the main window step by step through a front end.
// Its steps live in files named for their concept: play.cpp (input and rest), game_under_way,
// removal, countdown, boxes, picture, cursor, deals_and_shuffles, settings, numbered_games,
// records, recording, resume, watch.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "game/random.h"
#include "game/state.h"
#include "lang/catalogue.h"
#include "play/calendar.h"
#include "play/commands.h"
#include "play/cursor_move.h"
#include "play/deal_number.h"
#include "play/dealing.h"
#include "play/difficulty.h"
#include "play/front_end.h"
#include "play/game_record.h"
#include "play/record_proof.h"
#include "play/record_store.h"
#include "play/saved_games.h"
#include "play/settings.h"
#include "play/task.h"
#include "play/waits.h"
#include "view/canvas.h"

namespace tavrel {

// The best name (UTF-8) and score of each difficulty, in memory.
struct Records {
  ByDifficulty<std::string> RecordName;
  ByDifficulty<int32_t> RecordScore;
};

class Play {
 public:
  static constexpr int32_t kTickMilliseconds = 3000;
  static constexpr int32_t kBoardWidth = 640, kBoardHeight = 550;
  static constexpr uint32_t kGaugeGreen = Status::kGaugeGreen, kGaugeYellow = Status::kGaugeYellow,
                            kGaugeRed = Status::kGaugeRed;

  // Nothing is read or shown yet: the front end runs Open when its window is made. A game
  // played out of sight (a replay whose pictures nobody looks at) has no picture until it is
  // asked to draw one.
  enum class Sight { Shown, OutOfSight };
  Play(FrontEnd& frontEnd, RecordStore& store, RandomSource& random, Sight sight = Sight::Shown);
  Play(const Play&) = delete;
  Play& operator=(const Play&) = delete;

  // The player's input. While a removal is under way it waits, in order, until the removal
  // has finished; the board's presses count only while the board takes them.
  void Choose(Command command);
  // Where the winnable-deals entry is remembered; its state is read from there now.
  void UseSettings(Settings& settings);
  bool WinnableOnly() const { return status_.winnableMark; }
  // Where today's date comes from; the system's clock until told otherwise.
  void UseCalendar(Calendar& calendar) { calendar_ = &calendar; }
  // The language of every text the game shows or says; Chinese until told otherwise.
  void UseLanguage(Language language) { texts_ = Texts(language); }
  const char* Text(TextId id) const { return texts_[id]; }
  void PressBoard(int32_t X, int32_t Y);
  // The keyboard: the cursor moves within the tile block; Space or Enter presses its cell as a
  // mouse press at the cell's centre would; Escape takes a pending selection off, as pressing
  // the selected tile again would. A mouse press on a cell moves the cursor there.
  void MoveCursor(CursorMove move);
  void PressCursor();
  void CancelSelection();
  // The main window has been minimised: time that runs stops under the pause, as the pause
  // command stops it, and stays stopped until the player resumes.
  void WindowMinimised();

  // The game under way is saved here whenever it changes and has come to rest (no box open, no
  // removal under way); a game that is over leaves nothing saved.
  void UseSavedGames(SavedGames& saves) { saves_ = &saves; }
  // Start-up, after Open: a saved game comes back as it was, paused under the cover. A save
  // that cannot be resumed is set aside and the window stays as if none was saved. True when a
  // game came back.
  bool ResumeSavedGame();
  // The game under way as its record; once it is over, the whole of it until the next game starts.
  const GameRecord& Record() const { return record_; }
  // The deal number of the game under way or last played: none before a game, or when the random
  // source has no chain of seeds (a test's).
  std::optional<DealNumber> Number() const { return number_; }
  bool GameUnderWay() const { return record_.Active(); }

  // Replaying a record: the deals come from elsewhere; the game starts from the recorded start;
  // a resumed game's pause, which the record holds as an input.
  void UseDealing(Dealing& dealing) { dealing_ = &dealing; }
  void StartRecordedGame(const GameStart& start);
  // Off, the picture is not drawn, only the game played; on again, it is drawn as it stands.
  void DrawPictures(bool on);
  void PauseResumedGame();

  // The ranking window's Watch: the game kept with the difficulty's record played back in the
  // main window at four times its pace. It takes no input but Escape (CancelSelection), which
  // stops it; a game under way is paused first and comes back as it was, still paused.
  void WatchRecord(Difficulty difficulty);
  bool Watching() const { return watching_; }

  // Start-up: the main window's creation loads the records and shows the window's status; the
  // ranking window's creation (and every show of it) fills its texts from them.
  void Open();
  void FillRanking();
  // The records as the store holds them now, after another copy of the game (another tab of the
  // page) stored some: memory and the ranking window's texts take them, whether it is open or not.
  void ReloadRecords();

  // The handlers, by their names. Each runs until it needs time or an answer and returns; the
  // front end's reply carries it on.
  void StartGame(Difficulty difficulty);
  // A game from a number the player typed or opened (the page's #deal=): practice; a box when it
  // is not a number.
  void PlayDealNumber(const std::string& typed);
  void PressTileNow(int32_t X, int32_t Y);
  void CompleteLevel();
  void TogglePause();
  // The ranking window, its texts filled from the records whenever it is shown, also when it is
  // already open, so that a record stored meanwhile shows.
  void ShowRanking();
  void Tick();
  void ToggleWinnableOnly();
  // Some step waits for a box, the pause or the about window.
  bool Waiting() const { return waits_.Any(); }

  // What it owns, for the front end to show and for tests to set up and look at.
  GameState& State() { return state_; }
  const GameState& State() const { return state_; }
  const Canvas& Picture() const { return canvas_; }
  Records& RecordsInMemory() { return records_; }
  const RankingTexts& Ranking() const { return ranking_; }
  const Status& CurrentStatus() const { return status_; }
  int32_t GaugeValue() const { return status_.gaugeValue; }
  uint32_t GaugeColour() const { return status_.gaugeColour; }
  // Sets the gauge, clamped to 0..100, as every step that changes it does.
  void SetGaugeValue(int32_t value);
  bool Paused() const { return status_.pauseMark; }
  bool BoardInput() const { return status_.boardInput; }
  bool CountdownRunning() const { return countdownRunning_; }
  bool Removing() const { return removing_ > 0; }
  const Cursor& KeyboardCursor() const { return cursor_; }

  // What a screen reader says of a cell of the tile block: its letter or empty, with its row and
  // column; and its states.
  std::string CellName(int32_t x, int32_t y) const;
  bool CellSelected(int32_t x, int32_t y) const;
  bool CellHinted(int32_t x, int32_t y) const;

 private:
  // Runs the input's step now, or once the removal under way has finished; the input waiting
  // next follows when it has finished.
  void RunInput(std::function<Task<>()> command);
  void Start(std::function<Task<>()> command);
  void InputFinished();
  // Starts a step that is no input: it runs beside the input's steps, as a tick does in a box.
  void Begin(Task<> step);
  // The steps that wait on the front end, each ended by its reply; what the game record keeps of
  // each ending goes into it. The window's pause, for a watched game, keeps nothing.
  Waits::Wait Message(const std::string& text);
  Waits::Wait Error(const std::string& text);
  Waits::Wait Question(const std::string& text);
  Waits::Wait Typed(const std::string& caption, const std::string& prompt, const std::string& initial);
  Waits::Wait EventsRun();
  Waits::Wait LinkPause(int32_t milliseconds);
  Waits::Wait AboutWindow();
  Waits::Wait WindowPause(FrontEnd& window, int32_t milliseconds);
  Waits::Wait AnswerlessWait(std::function<void(FrontEnd::Done)> open, GameEvent::Kind ending);
  // The handlers' steps.
  Task<> NewGame(Difficulty difficulty);
  Task<> PressTile(int32_t X, int32_t Y);
  Task<> NextLevel();
  // What the pair search does with the pair it finds: removes it (or, with none, shuffles), tells
  // whether a move is left, or marks it as a hint.
  enum class PairSearch { RemovePair, CheckForMove, ShowHint };
  Task<> SearchPair(PairSearch mode);
  void ShuffleBoard();
  Task<> ShowHelp();
  Task<> TickStep();
  Task<> StoreRecord(Difficulty difficulty);
  Task<> ResetRecords();  // the ranking window's reset
  Task<> RunCommand(Command command);
  // An input as the record keeps it, once the game takes it.
  void RecordInput(GameEvent::Kind kind);
  void RecordInput(const GameEvent& event) { record_.Add(event); }
  void RecordDealt(GameEvent::Kind kind, const Dealt& dealt);
  // At rest, with no box open and no removal under way: the save follows the record, and a game
  // whose time ran out ends its record.
  void Settle();
  // Starts a game of this difficulty whose deals come from this number's chain of seeds.
  Task<> StartNumberedGame(Difficulty difficulty, std::optional<DealNumber> number, bool practice = false,
                           int32_t today = 0);
  // The board as it stands with the marks that show on it, drawn whole into the picture.
  void DrawPictureAtRest();
  // The deal number box: shows this game's number and starts the deal of one typed, as practice.
  Task<> AskDealNumber();
  Task<> StartTypedNumber(std::string typed);
  // Today's deal of the difficulty last played (easy before the first game).
  Task<> StartTodaysDeal();
  // The time-up box's line for today's deal: the day's best, which this score may have beaten.
  std::string KeepDayBest();
  // Shows a watched game in this game's window: the front end that the replayed game sees.
  class Watcher;
  Task<> Watch(std::string game);
  // Takes over a replayed game's board, picture, cursor, status and record.
  void Adopt(const Play& replayed);
  // A press on the board, and a press at a cell's centre, once the input may run.
  Task<> PressAt(int32_t X, int32_t Y);
  Task<> PressCell(int32_t x, int32_t y);
  void StartCountdown();
  void StopCountdown();
  // The running time stops under the pause's mark and cover, as the pause would stop it; the
  // record holds it as "m". Nothing without running time.
  void StopTimeUnderThePause();
  // Hands the status to the front end when it differs from what the front end shows.
  void ShowStatus();
  void SetScoreText();
  void RepaintBoard();
  // The marks and the link line on the picture, when it is drawn.
  void Mark(int32_t x, int32_t y, int32_t mode);
  void Link(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  Task<> Deal();
  Task<> ShuffleUntilWinnable();
  Task<> TellUnproven();
  Task<> RemoveAutomatically(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void SetCursor(const Cursor& cursor);
  void MarkHint(int32_t x, int32_t y);
  void MarkSelection(int32_t x, int32_t y);
  void AnnounceRemoval(int32_t code);
  bool InTileBlock(int32_t X, int32_t Y) const;
  Task<> ReportWriteFailure();
  // A write of the records, whose outcome the record keeps: a replay's storage gives it back.
  bool WriteToStore(Difficulty difficulty, const std::string& name, int32_t score);
  // The end of a game whose score beats the record the game knew: the record as stored now, which
  // another copy of the game may have bettered meanwhile, read again; true when the score still
  // beats it. What the storage gave goes into the record.
  Task<bool> BeatsStoredRecord(Difficulty difficulty);
  // The new record, with this game, handed to the storage, which keeps it only when it beats the
  // record stored at that moment; the outcome, and the record that then stands, go into the record.
  StoreOutcome StoreNewRecord(Difficulty difficulty, const std::string& name, StoredRecord& held);
  // A better record than this game's stands: memory and the ranking window take it, and the
  // player is told who holds it.
  Task<> KeepRecordThatStands(Difficulty difficulty, const StoredRecord& held);
  // The records from the store into memory: the records' part of the main window's creation.
  void LoadRecords();
  // What the game kept with each record proves, replayed when it or the record changed.
  void ProveRecords();
  std::string LevelCaption() const;
  // "简单级" and so on.
  const char* DifficultyName(Difficulty difficulty) const;
  // The difficulty of the game under way or last played; none before the first game.
  std::optional<Difficulty> GameDifficulty() const { return DifficultyOf(state_.Difficulty); }

  GameRecord record_;
  FrontEnd& fe_;
  RecordStore& store_;
  RandomSource& random_;
  RandomDealing randomDealing_;
  Dealing* dealing_ = &randomDealing_;
  SavedGames* saves_ = nullptr;
  uint64_t savedChanges_ = 0;  // the record's count of changes when it was last saved
  // The player has been told that a save failed, and none has reached the storage since.
  bool saveFailureTold_ = false;
  bool timeUp_ = false;        // the record ends once the game comes to rest
  bool practice_ = false;      // started from a typed number: no record is stored
  int32_t today_ = 0;          // today's deal of this date: its score goes to the day's best
  SystemCalendar systemCalendar_;
  Calendar* calendar_ = &systemCalendar_;
  // Today's deal as last found, by difficulty: finding it takes the solver a moment.
  ByDifficulty<std::pair<int32_t, DealNumber>> todaysDeals_;
  bool drawing_ = true;
  bool watching_ = false;    // a record's game is being watched: input waits for nothing, Escape stops it
  bool watchStop_ = false;
  Watcher* watcher_ = nullptr;  // while a record's game is watched
  // Escape while watching: the watching stops at once.
  void StopWatching();
  std::optional<DealNumber> number_;
  uint32_t lastSeed_ = 0;  // the last seed the game's deals and shuffles took
  GameState state_;
  Canvas canvas_;
  Records records_;
  // Each difficulty's kept game as last replayed, with the record it was replayed against.
  struct Proven {
    std::string game;
    int32_t score = -1;
    std::string name;
    RecordProof proof;
  };
  // Whether the difficulty's kept game was last replayed against the record in memory.
  bool ProvenCurrent(Difficulty difficulty) const;
  ByDifficulty<Proven> proven_;
  RankingTexts ranking_;
  Texts texts_;
  // The pause is its command's check mark, the winnable-deals choice its entry's.
  Status status_;
  Status shownStatus_;  // what the front end was last handed
  bool countdownRunning_ = false;
  // The pause stands because the game came back from its save, not because the player chose it
  // in this window: a new game started from it does not keep it.
  bool pausedByResume_ = false;
  Settings* settings_ = nullptr;
  Cursor cursor_;
  // The cells that show a mark: marks are pixels only, so the game keeps track of them, for a
  // screen reader and for the picture drawn again as it was (a resumed game's). The next repaint
  // takes them all off, the mark of a selection that stays pending too.
  struct Marks {
    std::array<std::array<bool, 31>, 41> hint{}, selection{};
  };
  Marks marks_;

  // Above zero while a removal runs: between its emptying of two cells and its last step the
  // game is not consistent, so input that arrives meanwhile waits here.
  int removing_ = 0;
  std::deque<std::function<Task<>()>> waiting_;

  // Last, so that the steps still waiting go first when the game goes: what they hold refers to
  // the rest.
  Waits waits_;

};

}  // namespace tavrel
