// A front end that records what the game shows and answers its boxes from a script, and
// records kept in memory: the game as played, tested without a window.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "play/front_end.h"
#include "play/record_store.h"

namespace tavrel {

// Tile faces that tell every code apart: a black outline, a white ground, and the code as a
// row of black pixels.
inline TileFaces TestFaces() {
  TileFaces faces{};
  for (int32_t code = 0; code <= 26; ++code) {
    Canvas face(40, 50);
    if (code > 0) {
      for (int32_t y = 1; y < 49; ++y)
        for (int32_t x = 1; x < 39; ++x) face.SetPixel(x, y, kWhite);
      for (int32_t i = 0; i < code; ++i) face.SetPixel(6 + i, 25, kBlack);
    }
    faces[static_cast<size_t>(code)] = face;
  }
  return faces;
}

class ScriptedFrontEnd : public FrontEnd {
 public:
  struct Box {
    std::string kind;  // "message", "question", "input", "error"
    std::string caption, text;
    std::string initial = std::string();  // an input box's initial text
  };

  // Each box is answered as soon as it has been shown and `onBox` has run, with the next answer
  // of the script; or later, when replies are held.
  void ShowMessage(const std::string& text, Done closed) override {
    Open({"message", "", text});
    Reply("message", closed);
  }
  void AskYesNo(const std::string& text, YesNo answered) override {
    Open({"question", "Information", text});
    const bool yes = Next(yesAnswers, false);
    Reply("question", [answered, yes] { answered(yes); });
  }
  void AskText(const std::string& caption, const std::string& prompt, const std::string& initial,
               Typed answered) override {
    Open({"input", caption, prompt, initial});
    const std::string text = Next(textAnswers, std::string());
    Reply("input", [answered, text] { answered(text); });
  }
  void ShowError(const std::string& text, Done closed) override {
    Open({"error", "", text});
    Reply("error", closed);
  }

  // The events and the pause are over once their hooks have run; or later, when replies are held.
  void LetEventsIn(Done then) override {
    ++messageRuns;
    if (onLetEventsIn) onLetEventsIn();
    Reply("events", then);
  }
  void Pause(int32_t milliseconds, Done over) override {
    pauses.push_back(milliseconds);
    if (onPause) onPause();
    Reply("pause", over);
  }

  void PictureChanged(const PixelRect& area) override { changed.push_back(area); }
  void CursorChanged(const Cursor& c) override { cursor = c; }
  void Announce(const std::string& text) override { announced.push_back(text); }
  void Notify(const std::string& text) override { notices.push_back(text); }
  const TileFaces& Faces() override { return faces; }

  void StatusChanged(const Status& s) override {
    statuses.push_back(s);
    gaugeShown = s.gaugeShown;
    gauge = s.gaugeValue;
    gaugeColour = s.gaugeColour;
    levelCaption = s.caption;
    scoreShown = s.scoreShown;
    scoreText = s.scoreText;
    cover = s.cover;
    pauseMark = s.pauseMark;
    winnableMark = s.winnableMark;
    boardInput = s.boardInput;
  }
  void StartCountdown() override {
    EXPECT_FALSE(countdown) << "started while running";
    countdown = true;
    ++countdownStarts;
  }
  void StopCountdown() override {
    EXPECT_TRUE(countdown) << "stopped while stopped";
    countdown = false;
  }
  void SetRankingTexts(const RankingTexts& texts) override { ranking = texts; }
  void ShowRankingWindow() override {
    rankingShown = true;
    ++rankingShows;
  }
  void OpenAboutWindow(Done closed) override {
    ++aboutOpened;
    Reply("about", closed);
  }

  // Replies held back, oldest first, as a window's boxes and timers stand until the player or the
  // clock ends them: what each is ("message", "question", "input", "error", "events", "pause",
  // "about"), and the reply.
  struct Held {
    std::string what;
    std::function<void()> reply;
  };
  bool holdReplies = false;
  std::vector<Held> held;
  std::vector<std::string> HeldKinds() const {
    std::vector<std::string> kinds;
    for (const Held& h : held) kinds.push_back(h.what);
    return kinds;
  }
  // Sends the reply held at this place (the newest when none is named), taking it off the list.
  void ReplyHeld(std::optional<size_t> at = std::nullopt) {
    ASSERT_FALSE(held.empty()) << "no reply is held";
    const size_t i = at.value_or(held.size() - 1);
    ASSERT_LT(i, held.size());
    const std::function<void()> reply = held[i].reply;
    held.erase(held.begin() + static_cast<long>(i));
    reply();
  }
  void CloseMainWindow() override { closed = true; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes) texts.push_back(box.text);
    return texts;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Box& box : boxes) kinds.push_back(box.kind);
    return kinds;
  }

  // What was shown, starting as a window starts.
  std::vector<Box> boxes;
  std::vector<int32_t> pauses;
  std::vector<PixelRect> changed;
  Cursor cursor;
  std::vector<std::string> announced;
  std::vector<std::string> notices;
  int messageRuns = 0;
  std::vector<Status> statuses;  // every status handed over, in order
  bool gaugeShown = false, scoreShown = false, cover = false, pauseMark = false, boardInput = true;
  bool winnableMark = false;
  int32_t gauge = 100;
  uint32_t gaugeColour = 0x008000;
  std::string levelCaption, scoreText = "0";
  bool countdown = false;
  int countdownStarts = 0;
  RankingTexts ranking;
  bool rankingShown = false;
  int rankingShows = 0;
  int aboutOpened = 0;
  bool closed = false;
  TileFaces faces = TestFaces();

  // The script.
  std::deque<bool> yesAnswers;            // answers to AskYesNo, in order; No when empty
  std::deque<std::string> textAnswers;    // answers to AskText, in order; empty when none
  std::function<void()> onBox;            // runs while a box is open
  std::function<void()> onLetEventsIn;  // runs while the removal lets the waiting events in
  std::function<void()> onPause;        // runs during the link's pause

 private:
  void Reply(const std::string& what, std::function<void()> reply) {
    if (holdReplies) return held.push_back({what, std::move(reply)});
    reply();
  }
  void Open(const Box& box) {
    boxes.push_back(box);
    if (onBox) onBox();
  }
  template <typename T>
  static T Next(std::deque<T>& answers, T fallback) {
    if (answers.empty()) return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Records in memory, with switches that make every write fail or every write after the first
// few, or play another copy of the game that stores its own record meanwhile, and a log of the
// writes.
class MemoryRecordStore : public RecordStore {
 public:
  // When the other copy stores: as this game reads the record again at its end, or once its name
  // box has been answered, as this game stores.
  enum class Meanwhile { AtTheEnd, WhileTheNameIsAsked };
  struct OtherCopy {
    Meanwhile when;
    int32_t difficulty;
    StoredRecord record;
  };
  std::optional<OtherCopy> otherCopy;  // stores once, then is gone

  StoredRecord ReadRecord(int32_t d) override {
    OtherCopyStores(Meanwhile::AtTheEnd);
    ++recordReads;
    return RecordStore::ReadRecord(d);
  }
  StoreOutcome StoreIfBetter(int32_t d, const StoredRecord& record, StoredRecord& held) override {
    OtherCopyStores(Meanwhile::WhileTheNameIsAsked);
    return RecordStore::StoreIfBetter(d, record, held);
  }

  std::string ReadName(int32_t d) override { return names[d]; }
  int32_t ReadScore(int32_t d) override { return scores[d]; }
  bool WriteRecord(int32_t d, const std::string& name, int32_t score) override {
    if (Fails()) return false;
    writes.push_back("record " + std::to_string(d) + " " + std::to_string(score) + " " + name);
    names[d] = name;
    scores[d] = score;
    return true;
  }
  std::string ReadGame(int32_t d) override { return games[d]; }
  bool WriteGame(int32_t d, const std::string& game) override {
    if (failGameWrites) return false;
    games[d] = game;
    return true;
  }
  DayBest ReadDayBest(int32_t d) override { return dayBests[d]; }
  bool WriteDayBest(int32_t d, const DayBest& best) override {
    dayBests[d] = best;
    return true;
  }
  std::string Place() const override { return "/home/ann/score.ini"; }
  // A storage that keeps names in capitals, to see that the game shows the stored form.
  std::string StoredName(const std::string& name) const override {
    if (!capitals) return name;
    std::string stored = name;
    for (char& c : stored) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return stored;
  }
  bool capitals = false;

  std::map<int32_t, std::string> names;
  std::map<int32_t, int32_t> scores;
  std::map<int32_t, std::string> games;
  std::map<int32_t, DayBest> dayBests;
  std::vector<std::string> writes;
  bool failWrites = false;
  bool failGameWrites = false;
  int writesBeforeFailure = -1;  // writes that succeed before every later one fails; -1: all succeed
  int recordReads = 0;

 private:
  void OtherCopyStores(Meanwhile now) {
    if (!otherCopy || otherCopy->when != now) return;
    const OtherCopy other = *otherCopy;
    otherCopy.reset();
    names[other.difficulty] = other.record.name;
    scores[other.difficulty] = other.record.score;
    games[other.difficulty] = other.record.game;
  }

  bool Fails() {
    if (failWrites || writesBeforeFailure == 0) return true;
    if (writesBeforeFailure > 0) --writesBeforeFailure;
    return false;
  }
};

}  // namespace tavrel
