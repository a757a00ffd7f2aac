// The calls from the browser front end into its page script, and the page's events: the one
// place where C++ meets the page's JavaScript.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/status.h"

namespace tavrel::page {

// The language the page's address asks for (its ?lang value, empty without one), and the
// browser's languages, most preferred first.
std::string AskedLanguage();
// The deal number the page's address names after #deal=, as typed; empty when none.
std::string AskedDeal();
std::vector<std::string> BrowserLanguages();
// The page's texts: each by its catalogue name, then the language's tag; the window shows only
// once it has them all, so that no other language is ever seen.
void SetText(const char* name, const char* text);
void ShowWindow(const char* languageTag);
// What the page builds itself from, as JSON (see page_definitions.h): given before its texts.
void Define(const std::string& json);

// What the page hands the game, one event at a time, in the order they came: the page calls the
// program's exported tavrel_event for each (see web/main.cpp) once the program runs. The page
// knows these numbers only from the definitions.
// RecordsChanged: another tab of the same site stored records.
// AskedDeal: the page's address names a deal (#deal=) to open, before any other input.
// Hidden: the page went out of sight (another tab, the screen turned off), as a minimised window.
// Answered: a box was closed, with its answer. Once a game's time is up the page hands it over
// inside a turn of the records' lock, as it does the ranking window's reset: what the answers of
// those boxes carry on (the end of the game, a record's name) reads and stores the records.
// Woken: a timer started with StartTimer has run out.
enum class EventKind : int32_t {
  None = 0, Press = 1, Command = 2, Tick = 3, Key = 4, RecordsChanged = 5, AskedDeal = 6, Watch = 7, Hidden = 8,
  Answered = 9, Woken = 10
};
// The board's keys: 0 to 7 move the cursor as CursorMove counts, 8 presses it, 9 is Escape.
constexpr int32_t kKeyPress = 8, kKeyEscape = 9;
// Press: x, y; Command: the command; Tick: the countdown's run; Key: the key; Answered: the box,
// then its answer; Woken: the timer.
struct Event {
  EventKind kind = EventKind::None;
  int32_t a = 0, b = 0;
};

// The program has started: the page hands it its events from now on, those that came while it
// loaded first.
void Run();
// The page hands over a Woken event with this number once this many milliseconds have passed,
// behind every event that came before then; 0 lets the events already waiting run first.
void StartTimer(int32_t timer, int32_t milliseconds);

// The boxes. Each opens its dialog over any that is open and returns its number at once; the
// answer comes as an Answered event: 0 or 1 (No or Yes, Cancel or OK).
// An input box's entry starts with the initial text.
int32_t OpenBox(const char* kind, const std::string& caption, const std::string& text, const std::string& initial = "");
int32_t OpenAbout(const std::string& versionText);
std::string BoxText(int32_t box);  // the input box's text once it is answered, read once

// The page draws the pixels straight from the program's memory, during the call only.
void PutPicture(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, int32_t height);
// What the window shows besides the board, with the check mark of each checkable command under
// the command's name.
void SetStatus(const Status& status);
// Starts ticking every interval ms with the given run number, or stops (run 0).
void SetCountdown(int32_t run, int32_t interval);
// The ranking window's score and name labels of difficulty 1..3.
// The ranking window's row of difficulty 1..3: its score and name labels, its verified mark and
// its Watch button.
void SetRankingRow(int32_t difficulty, const std::string& score, const std::string& name, bool watchable,
                   bool verified);
void ShowRanking();
void Quit();
// The keyboard's cursor over the cell at this pixel rectangle, or none.
void SetCursor(bool shown, int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);
// The grid a screen reader reads: its size, place and cell size, each cell's name (row by row,
// separated by a newline) and states ('-' none, 's' selected, 'h' hinted, 'b' both).
void SetGrid(int32_t columns, int32_t rows, int32_t left, int32_t top, int32_t cellWidth, int32_t cellHeight,
             const std::string& names, const std::string& states);
void Announce(const std::string& text);
// A notice in the page that waits for nobody, read out as it appears, until the player closes it.
void Notify(const std::string& text);

// The page's local storage: the value, or nothing when it is missing or cannot be read.
bool ReadStorage(const std::string& key, std::string& value);
bool WriteStorage(const std::string& key, const std::string& value);
void RemoveStorage(const std::string& key);
// Whether this page holds the saved game while it lives: 1 when it does, 0 while another tab
// does, -1 while the browser has not answered. Once asked for, the page calls the program's
// exported tavrel_saved_game_claimed when the answer comes.
int32_t SavedGameClaim();
void AskForSavedGameClaim();
// One line in the browser's console, as an error.
void ReportError(const std::string& text);
// The records' turn: the page holds the records' lock (a Web Lock, where the browser has them)
// while the program handles the answer of a box that came once a game's time was up, or the
// ranking window's reset, so that tabs that read and store records take turns: what one reads
// stays as it was until it has stored, and each reads every record stored in a turn before. Made outside a turn, it says so in the console:
// the records are then read or stored without the lock.
class RecordsLock {
 public:
  RecordsLock();
  // Something was stored in this turn: the page lets the lock go once the next holder can see it.
  void Stored();
  RecordsLock(const RecordsLock&) = delete;
  RecordsLock& operator=(const RecordsLock&) = delete;
};

}  // namespace tavrel::page
