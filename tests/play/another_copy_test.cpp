// Play tests: another copy of the game stores a record while this one runs. The record is read
// again at the end of the game and stored only when the score still beats it; a record as good or
// better stands, the player is told whose it is, and the game's record keeps what the storage
// said, so that it replays to the same boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/replay.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

using Meanwhile = MemoryRecordStore::Meanwhile;
using Kinds = std::vector<std::string>;

std::vector<std::string> BoxLines(const std::vector<ScriptedFrontEnd::Box>& boxes) {
  std::vector<std::string> lines;
  for (const auto& box : boxes) lines.push_back(box.kind + ": " + box.text);
  return lines;
}

// Plays a game of this score until its time runs out, the player typing "Ann" when asked.
void EndWithScore(Session& g, Command start, int32_t score) {
  g.fe.textAnswers = {"Ann"};
  g.play.Choose(start);
  g.Play(score / 50);
  while (g.play.BoardInput()) g.play.Tick();
  ASSERT_EQ(g.play.State().Score, score);
}

struct Race {
  const char* what;
  Command start;
  int32_t d;
  Meanwhile when;
  StoredRecord other;     // what the other copy stores
  Kinds boxes;            // after the time-up box
  bool stored;            // this game's record stands
  bool shownAtTheBox;     // the ranking window was open when the last box showed
};

TEST(AnotherCopy, StoresMeanwhile) {
  const Race races[] = {
      {"a better record at the end: no name is asked", Command::NEasy, 1, Meanwhile::AtTheEnd, {"Eve", 900, ""},
       {"message: Eve已以900分保持简单级纪录，未能破纪录。"}, false, false},
      {"an equal record at the end is as good", Command::NHard, 3, Meanwhile::AtTheEnd, {"Eve", 500, ""},
       {"message: Eve已以500分保持困难级纪录，未能破纪录。"}, false, false},
      {"a record without a name", Command::NEasy, 1, Meanwhile::AtTheEnd, {"", 900, ""},
       {"message: 已有人以900分保持简单级纪录，未能破纪录。"}, false, false},
      {"a better record while the name is asked: easy tells, then shows the window", Command::NEasy, 1,
       Meanwhile::WhileTheNameIsAsked, {"Eve", 900, ""},
       {"input: 已破简单级纪录,请留尊姓大名", "message: Eve已以900分保持简单级纪录，未能破纪录。"}, false, false},
      {"a better record while the name is asked: normal has shown the window", Command::NNormal, 2,
       Meanwhile::WhileTheNameIsAsked, {"Eve", 900, ""},
       {"input: 已破普通级纪录,请留尊姓大名", "message: Eve已以900分保持普通级纪录，未能破纪录。"}, false, true},
      {"a lower record while the name is asked is replaced", Command::NNormal, 2, Meanwhile::WhileTheNameIsAsked,
       {"Eve", 200, ""}, {"input: 已破普通级纪录,请留尊姓大名"}, true, false},
      {"a lower record at the end is replaced", Command::NEasy, 1, Meanwhile::AtTheEnd, {"Eve", 200, ""},
       {"input: 已破简单级纪录,请留尊姓大名"}, true, false},
  };
  for (const Race& race : races) {
    SCOPED_TRACE(race.what);
    Session g;
    g.records.otherCopy = MemoryRecordStore::OtherCopy{race.when, race.d, race.other};
    bool shownAtTheBox = false;
    g.fe.onBox = [&] { shownAtTheBox = g.fe.rankingShown; };

    EndWithScore(g, race.start, 500);

    Kinds boxes = race.boxes;
    boxes.insert(boxes.begin(), "message: 时间到了！");
    EXPECT_EQ(BoxLines(g.fe.boxes), boxes);
    const StoredRecord stands = race.stored ? StoredRecord{"Ann", 500, ""} : race.other;
    EXPECT_EQ(g.records.names[race.d], stands.name);
    EXPECT_EQ(g.records.scores[race.d], stands.score);
    EXPECT_EQ(g.records.writes.size(), race.stored ? 1u : 0u);
    EXPECT_EQ(g.records.games[race.d].empty(), !race.stored) << "the game beside the record is the record's";
    // Memory and the ranking window take the record that stands.
    EXPECT_EQ(g.play.RecordsInMemory().RecordName[*DifficultyOf(race.d)], stands.name);
    EXPECT_EQ(g.play.RecordsInMemory().RecordScore[*DifficultyOf(race.d)], stands.score);
    EXPECT_EQ(g.fe.ranking.Name[*DifficultyOf(race.d)], stands.name);
    EXPECT_EQ(g.fe.ranking.Score[*DifficultyOf(race.d)], std::to_string(stands.score));
    EXPECT_EQ(shownAtTheBox, race.shownAtTheBox);
    EXPECT_EQ(g.fe.rankingShown, race.when == Meanwhile::WhileTheNameIsAsked || race.stored);

    // The game's record replays to the same boxes, the other copy's record in them.
    ScriptedFrontEnd watched;
    Replay replay(g.play.Record().Text(), g.fe.faces, &watched);
    std::string error;
    ASSERT_TRUE(replay.Run(error)) << error << "\n" << g.play.Record().Text();
    EXPECT_EQ(BoxLines(watched.boxes), BoxLines(g.fe.boxes));
    EXPECT_EQ(replay.Game().RecordsInMemory().RecordScore[*DifficultyOf(race.d)], stands.score);
    EXPECT_EQ(replay.Game().RecordsInMemory().RecordName[*DifficultyOf(race.d)], stands.name);
  }
}

// What the storage said is in the record as the lines the documentation names, and only where
// the game did not know it already.
TEST(AnotherCopy, TheRecordKeepsWhatTheStorageSaid) {
  struct Row {
    const char* what;
    std::optional<MemoryRecordStore::OtherCopy> other;
    const char* tail;  // the record's last lines
  };
  const Row rows[] = {
      {"one copy: the lines a record always had", std::nullopt, "\nt\nname Ann\nwrite ok\n"},
      {"a better record at the end", MemoryRecordStore::OtherCopy{Meanwhile::AtTheEnd, 1, {"Eve Lee", 900, ""}},
       "\nt\nrecord 900 Eve Lee\n"},
      {"a lower record at the end", MemoryRecordStore::OtherCopy{Meanwhile::AtTheEnd, 1, {"", 200, ""}},
       "\nt\nrecord 200\nname Ann\nwrite ok\n"},
      {"a better record while the name is asked",
       MemoryRecordStore::OtherCopy{Meanwhile::WhileTheNameIsAsked, 1, {"Eve\\", 900, ""}},
       "\nt\nname Ann\nwrite beaten 900 Eve\\\\\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Session g;
    g.records.otherCopy = row.other;
    EndWithScore(g, Command::NEasy, 500);
    const std::string& text = g.play.Record().Text();
    const std::string tail = row.tail;
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  }
}

// A score that does not beat the record the game knew asks the storage nothing: with one copy of
// the game, its end is what it always was.
TEST(AnotherCopy, AScoreBelowTheKnownRecordReadsNothing) {
  Session g;
  g.records.scores[1] = 900;
  g.records.names[1] = "Eve";
  g.play.Open();
  EndWithScore(g, Command::NEasy, 900);
  EXPECT_EQ(BoxLines(g.fe.boxes), (Kinds{"message: 时间到了！"}));
  EXPECT_EQ(g.records.recordReads, 0);
}

// The holder's box in English, as every text of the game has its translation.
TEST(AnotherCopy, TheHoldersBoxInEnglish) {
  for (const StoredRecord& other : {StoredRecord{"Eve", 900, ""}, StoredRecord{"", 900, ""}}) {
    Session g;
    g.play.UseLanguage(Language::English);
    g.records.otherCopy = MemoryRecordStore::OtherCopy{Meanwhile::AtTheEnd, 2, other};
    EndWithScore(g, Command::NNormal, 500);
    ASSERT_EQ(g.fe.boxes.size(), 2u);
    EXPECT_EQ(g.fe.boxes[1].text, other.name.empty() ? "Someone holds the Normal record with 900 points: no new record."
                                                     : "Eve holds the Normal record with 900 points: no new record.");
  }
}

}  // namespace
}  // namespace tavrel
