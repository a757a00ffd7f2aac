// The browser front end: shows what the game tells in the page, turns the page's events into
// the game's commands and ticks, and gives the game its boxes, pause and countdown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "play/front_end.h"
#include "play/play.h"
#include "web/page_bridge.h"

namespace tavrel {

class WebFrontEnd : public FrontEnd {
 public:
  void Attach(Play& play) { play_ = &play; }
  // Makes the faces the board is drawn with from the pictures the program carries.
  void LoadFaces();
  // The page hands over its events from now on, those that came meanwhile first.
  void Run();
  // One event of the page: the game's input, a tick, a box answered, a timer run out.
  void Handle(const page::Event& e);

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

 private:
  // Keeps what the box's answer carries on, until the page says it was answered.
  void AwaitBox(int32_t box, std::function<void(int32_t answer)> answered);
  // Calls back once the page's timer has run out, the events that came before it handled first.
  void AwaitTimer(int32_t milliseconds, Done over);
  // Tells the page the names and states of the board's cells, for its screen-reader grid.
  void DescribeBoard();
  // Narrows r to the pixels of the picture that differ from what the page shows; false when none.
  bool ShrinkToChanges(const Canvas& picture, PixelRect& r);
  // Puts r of the picture into the page's canvas, and notes it as shown.
  void SendPixels(const Canvas& picture, const PixelRect& r);

  Play* play_ = nullptr;
  TileFaces faces_{};
  // What the page's canvas shows, in palette indices: rows of shownWidth_ bytes.
  std::vector<uint8_t> shown_;
  int32_t shownWidth_ = 0;
  std::unique_ptr<uint32_t[]> rgba_;  // the part being sent, in the page's colours, a pixel a word
  size_t rgbaSize_ = 0;               // how many pixels rgba_ holds
  std::string gridNames_, gridStates_;  // what the page's grid was last told
  int32_t countdownRuns_ = 0;  // how many times the countdown was started
  int32_t countdownRun_ = 0;   // the run that is ticking, 0 while stopped
  // The boxes open and the timers running, each with what its end carries on.
  std::map<int32_t, std::function<void(int32_t answer)>> boxes_;
  std::map<int32_t, Done> timers_;
  int32_t timersStarted_ = 0;
  bool quit_ = false;
};

}  // namespace tavrel
