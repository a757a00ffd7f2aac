// The front end as the game sees it while it records: every call passes on to the real one, and
// how each call that waits for the player came back goes into the game record.
#pragma once

#include "play/front_end.h"
#include "play/game_record.h"

namespace tavrel {

class RecordingFrontEnd : public FrontEnd {
 public:
  RecordingFrontEnd(FrontEnd& inner, GameRecord& record) : inner_(inner), record_(record) {}

  // Calls that wait for the player are under way: the game is inside a box, the about window or
  // the message processing, and no save may be taken.
  bool Waiting() const { return waiting_ > 0; }
  // The real front end, for what the game shows that is no part of its record (a watched game).
  FrontEnd& Inner() { return inner_; }

  void ShowMessage(const std::string& text) override {
    Wait([&] { inner_.ShowMessage(text); });
    Returned(GameEvent::Kind::Closed);
  }
  bool AskYesNo(const std::string& text) override {
    bool yes = false;
    Wait([&] { yes = inner_.AskYesNo(text); });
    Returned(yes ? GameEvent::Kind::Yes : GameEvent::Kind::No);
    return yes;
  }
  std::string AskText(const std::string& caption, const std::string& prompt, const std::string& initial) override {
    std::string text;
    Wait([&] { text = inner_.AskText(caption, prompt, initial); });
    GameEvent e;
    e.kind = GameEvent::Kind::Name;
    e.text = text;
    record_.Add(e);
    return text;
  }
  void ShowError(const std::string& text) override {
    Wait([&] { inner_.ShowError(text); });
    Returned(GameEvent::Kind::Closed);
  }
  void ProcessMessages() override {
    Wait([&] { inner_.ProcessMessages(); });
    Returned(GameEvent::Kind::Processed);
  }
  void OpenAboutWindow() override {
    Wait([&] { inner_.OpenAboutWindow(); });
    Returned(GameEvent::Kind::Closed);
  }

  void Pause(int32_t milliseconds) override { inner_.Pause(milliseconds); }
  void PictureChanged(const PixelRect& area) override { inner_.PictureChanged(area); }
  void CursorChanged(const Cursor& cursor) override { inner_.CursorChanged(cursor); }
  void Announce(const std::string& text) override { inner_.Announce(text); }
  void Notify(const std::string& text) override { inner_.Notify(text); }
  const TileFaces& Faces() override { return inner_.Faces(); }
  void StatusChanged(const Status& status) override { inner_.StatusChanged(status); }
  void StartCountdown() override { inner_.StartCountdown(); }
  void StopCountdown() override { inner_.StopCountdown(); }
  void SetRankingTexts(const RankingTexts& texts) override { inner_.SetRankingTexts(texts); }
  void ShowRankingWindow() override { inner_.ShowRankingWindow(); }
  void CloseMainWindow() override { inner_.CloseMainWindow(); }

 private:
  template <typename Call>
  void Wait(Call call) {
    ++waiting_;
    call();
    --waiting_;
  }
  void Returned(GameEvent::Kind kind) {
    GameEvent e;
    e.kind = kind;
    record_.Add(e);
  }

  FrontEnd& inner_;
  GameRecord& record_;
  int waiting_ = 0;
};

}  // namespace tavrel
