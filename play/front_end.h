// What the game as played needs from the platform around it: a front end implements this.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "play/difficulty.h"
#include "play/status.h"
#include "view/board_view.h"

namespace tavrel {

// The texts of the ranking window's score and name labels, by difficulty; whether the game
// kept with a record replays, so that it can be watched, and replays to the record's score.
struct RankingTexts {
  ByDifficulty<std::string> Score, Name;
  ByDifficulty<bool> Watchable, Verified;
  bool operator==(const RankingTexts& o) const {
    return Score == o.Score && Name == o.Name && Watchable == o.Watchable && Verified == o.Verified;
  }
};

// The keyboard's cursor on the tile block: its cell, 1-based, and whether it is shown (once the
// keyboard has been used in a game).
struct Cursor {
  bool shown = false;
  int32_t x = 1, y = 1;
  bool operator==(const Cursor& o) const { return shown == o.shown && x == o.x && y == o.y; }
};

// Every call comes from the game's one thread. Texts are UTF-8.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // How a front end hands back the end of a wait: once, from the game's thread, at once or later.
  using Done = std::function<void()>;
  using YesNo = std::function<void(bool yes)>;
  using Typed = std::function<void(const std::string& text)>;

  // Modal boxes: each is shown and the call returns at once; the reply comes once the player has
  // closed it. While one is open the countdown keeps ticking (the front end calls
  // Play::Tick), and the board and the menu take no input. A box opened while another
  // is open stands over it and is closed first.
  // A plain message with one OK button and the empty caption.
  virtual void ShowMessage(const std::string& text, Done closed) = 0;
  // The information dialog with "&Yes" (the default) and "&No"; true for Yes.
  virtual void AskYesNo(const std::string& text, YesNo answered) = 0;
  // The single-line input box, at most 255 characters, starting with the initial text (all of
  // it selected, so that it can be copied or typed over), with "OK" and "Cancel"; the empty text
  // on Cancel, Escape or the close box.
  virtual void AskText(const std::string& caption, const std::string& prompt, const std::string& initial,
                       Typed answered) = 0;
  // The error box: error icon, one OK, the empty caption.
  virtual void ShowError(const std::string& text, Done closed) = 0;

  // Lets the events that are waiting run once, then calls back: repaints, countdown ticks, and
  // input, which the game holds back itself until the removal under way has finished.
  virtual void LetEventsIn(Done then) = 0;
  // Calls back after this long, the picture standing as it is meanwhile: the pause that shows
  // a link.
  virtual void Pause(int32_t milliseconds, Done over) = 0;

  // This rectangle of the board picture has changed and should be shown; what a screen reader
  // reads of its cells may have changed with it.
  virtual void PictureChanged(const PixelRect& area) = 0;
  // The keyboard's cursor moved, appeared or went: the front end draws it over the picture,
  // never into it, and gives its cell the focus a screen reader follows.
  virtual void CursorChanged(const Cursor& cursor) = 0;
  // A short message for a screen reader, read out politely: what has just happened.
  virtual void Announce(const std::string& text) = 0;
  // A notice shown without waiting for the player, and read out by a screen reader: the game
  // goes on while it stands. It is no step of play, so no part of the game record.
  virtual void Notify(const std::string& text) = 0;
  // The tile faces the board is drawn with; asked for at the first drawing.
  virtual const TileFaces& Faces() = 0;

  // What the window shows besides the board changed: the level caption, the gauge, the score,
  // the cover, the check marks and whether the board takes presses. Called once per change,
  // with the whole of it.
  virtual void StatusChanged(const Status& status) = 0;

  // The countdown: ticks every Play::kTickMilliseconds from now until stopped. Only called
  // to start it when it is stopped and to stop it when it runs.
  virtual void StartCountdown() = 0;
  virtual void StopCountdown() = 0;

  // The ranking window: its label texts, and showing it without blocking the game.
  virtual void SetRankingTexts(const RankingTexts& texts) = 0;
  virtual void ShowRankingWindow() = 0;
  // The about window, modal, calling back once closed; and the end of the program.
  virtual void OpenAboutWindow(Done closed) = 0;
  virtual void CloseMainWindow() = 0;
};

}  // namespace tavrel
