// Play tests: the game kept with a record. A new record keeps the game that made it; the ranking
// window marks a record whose game replays to its score, and offers it for watching; a hand-edited
// score loses the mark, and a kept game that does not replay proves nothing, stays kept and harms
// nothing.
#include <gtest/gtest.h>

#include "tests/play/board_pictures.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

// Plays an easy game of `pairs` pairs until its time runs out; the player types `name` for the
// new record.
void PlayToARecord(Session& g, int pairs, const std::string& name) {
  g.fe.textAnswers = {name};
  g.play.Choose(Command::NEasy);
  g.Play(pairs, 1);
  while (g.play.BoardInput()) g.play.Timer1Timer();
}

TEST(RecordGame, ANewRecordKeepsItsGameWhichVerifiesItsScore) {
  Session g;
  PlayToARecord(g, 10, "Ann");
  ASSERT_EQ(g.records.scores[1], 500);
  const std::string kept = g.records.games[1];
  EXPECT_EQ(kept.rfind("tavrel-game 1\n", 0), 0u);
  EXPECT_EQ(kept, g.play.Record().Text());
  // The window shown at the record already marks it.
  EXPECT_TRUE(g.fe.ranking.Verified[1]);
  EXPECT_TRUE(g.fe.ranking.Watchable[1]);
  EXPECT_FALSE(g.fe.ranking.Verified[2] || g.fe.ranking.Watchable[2]);

  // A score changed by hand: the game still plays, but no longer to the score beside it.
  g.records.scores[1] = 550;
  g.play.ReloadRecords();
  EXPECT_EQ(g.fe.ranking.Score[1], "550");
  EXPECT_FALSE(g.fe.ranking.Verified[1]);
  EXPECT_TRUE(g.fe.ranking.Watchable[1]);
  g.records.scores[1] = 500;
  g.play.ReloadRecords();
  EXPECT_TRUE(g.fe.ranking.Verified[1]);

  // The reset takes the games with the records.
  g.play.Choose(Command::Reset);
  EXPECT_EQ(g.records.games[1], "");
  EXPECT_FALSE(g.fe.ranking.Verified[1] || g.fe.ranking.Watchable[1]);
}

TEST(RecordGame, ARecordWhoseGameCannotBeKeptStandsWithoutTheMark) {
  Session g;
  g.records.failGameWrites = true;
  PlayToARecord(g, 10, "Ann");
  EXPECT_EQ(g.records.scores[1], 500);
  EXPECT_FALSE(g.fe.ranking.Verified[1]);
  // No error box: the record itself was stored.
  EXPECT_EQ(g.fe.Kinds(), (std::vector<std::string>{"message", "input"}));
}

TEST(RecordGame, AKeptGameThatProvesNothingIsKeptAndHarmsNothing) {
  Session source;
  PlayToARecord(source, 10, "Ann");
  const std::string game = source.records.games[1];
  std::string unfinished = game.substr(0, game.find("\nt\n", game.size() / 2) + 1);
  std::string otherSeed = game;
  const size_t deal = otherSeed.find("deal ");
  otherSeed.replace(deal, 5, "deal 1");  // the first deal's seed changed: its pairs do not link
  struct Row {
    const char* what;
    int32_t difficulty;
    std::string game;
    bool watchable;
  };
  const Row rows[] = {
      {"none", 1, "", false},
      {"not a game record", 1, "\x01\x02garbage\n", false},
      {"a game whose deal was changed", 1, otherSeed, false},
      {"the game of another difficulty", 2, game, false},
      {"a game cut off before its record", 1, unfinished, true},
      {"the game of a record from a future version", 1, "tavrel-game 2\n" + game.substr(14), false},
  };
  for (const Row& row : rows) {
    Session g;
    g.records.scores[row.difficulty] = 500;
    g.records.names[row.difficulty] = "Ann";
    g.records.games[row.difficulty] = row.game;
    g.play.FormCreate();  // a start with these records
    g.play.Choose(Command::NSequence);
    EXPECT_TRUE(g.fe.rankingShown) << row.what;
    EXPECT_EQ(g.fe.ranking.Score[row.difficulty], "500") << row.what;
    EXPECT_FALSE(g.fe.ranking.Verified[row.difficulty]) << row.what;
    EXPECT_EQ(g.fe.ranking.Watchable[row.difficulty], row.watchable) << row.what;
    EXPECT_EQ(g.records.games[row.difficulty], row.game) << row.what;
    EXPECT_TRUE(g.fe.boxes.empty()) << row.what;
  }
}

TEST(WatchRecord, PlaysTheKeptGameToItsLastPictureAndGivesTheGameUnderWayBack) {
  Session g;
  PlayToARecord(g, 10, "Ann");
  const Pixels original = Snapshot(g.play.Picture());
  // A new game under way, with a selected tile whose mark a shuffle covered.
  g.play.Choose(Command::NNormal);
  g.Play(3);
  GameState s = g.play.State();
  int32_t x1, y1, x2, y2;
  ASSERT_TRUE(FindPair(s, x1, y1, x2, y2));
  g.PressCell(x1, y1);
  g.play.Choose(Command::NShuffle);
  const GameState before = g.play.State();
  const Pixels pictureBefore = Snapshot(g.play.Picture());
  const std::string recordBefore = g.play.Record().Text();
  const auto writesBefore = g.records.writes;

  // What the window shows at each of the watching's waits; input meanwhile is ignored.
  std::vector<Pixels> seen;
  int waits = 0, tilesAtStart = 0;
  g.fe.onPause = [&] {
    seen.push_back(Snapshot(g.play.Picture()));
    if (waits++ == 0) tilesAtStart = g.play.State().TilesLeft;
    g.play.Choose(Command::NShuffle);
    g.PressCell(1, 1);
  };
  const size_t announced = g.fe.announced.size(), statuses = g.fe.statuses.size();
  g.play.WatchRecord(1);

  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(tilesAtStart, 84) << "the watched game starts from its first easy board";
  EXPECT_TRUE(seen.back() == original) << "the watching ends on the original's last picture";
  // Four times the pace: the record's ticks are a quarter of three seconds each.
  int32_t waited = 0;
  for (int32_t ms : g.fe.pauses) waited += ms;
  int ticks = 0;
  for (size_t at = 0; (at = g.records.games[1].find("\nt\n", at)) != std::string::npos; ++at) ++ticks;
  EXPECT_GE(waited, ticks * Play::kTickMilliseconds / 4);
  EXPECT_LT(waited, ticks * Play::kTickMilliseconds / 4 + 20000);
  // The watched game's status was shown as watched, its removals read out.
  bool watchedCaption = false, timeUpShown = false;
  for (size_t i = statuses; i < g.fe.statuses.size(); ++i) {
    watchedCaption |= g.fe.statuses[i].caption.rfind("回放：第1关", 0) == 0;
    timeUpShown |= g.fe.statuses[i].caption == "回放：时间到了！";  // a box's first line, no box
  }
  EXPECT_TRUE(watchedCaption);
  EXPECT_TRUE(timeUpShown);
  const std::vector<std::string> said = From(g.fe.announced, announced);
  EXPECT_EQ(said.front(), "回放纪录，按 Esc 停止。");
  EXPECT_EQ(said.back(), "回放结束。");

  // The game under way is back, paused, its picture and status as they were.
  EXPECT_FALSE(g.play.Watching());
  EXPECT_EQ(g.play.State().Board, before.Board);
  EXPECT_EQ(g.play.State().Score, before.Score);
  EXPECT_TRUE(SamePixels(g.play.Picture(), pictureBefore));
  EXPECT_TRUE(g.fe.pauseMark && g.fe.cover);
  EXPECT_EQ(g.fe.levelCaption, g.play.CurrentStatus().caption);
  EXPECT_FALSE(g.fe.countdown);
  // Its record took the pause and nothing else; no record was written.
  EXPECT_EQ(g.play.Record().Text(), recordBefore + "m\n");
  EXPECT_EQ(g.saves.saved, g.play.Record().Text());
  EXPECT_EQ(g.records.writes, writesBefore);
  EXPECT_EQ(g.records.scores[1], 500);
}

TEST(WatchRecord, EscapeStopsIt) {
  Session g;
  PlayToARecord(g, 10, "Ann");
  const Pixels last = Snapshot(g.play.Picture());
  int waits = 0;
  g.fe.onPause = [&] {
    if (++waits == 40) g.play.CancelSelection();
  };
  g.play.WatchRecord(1);
  EXPECT_LT(waits, 45) << "the watching went on after Escape";
  EXPECT_FALSE(g.play.Watching());
  // No game was under way: the window shows the finished game's board again, not paused.
  EXPECT_TRUE(SamePixels(g.play.Picture(), last));
  EXPECT_FALSE(g.fe.pauseMark);

  // Escape in the middle of a watched removal, over a game under way with a tile selected.
  g.play.Choose(Command::NEasy);
  g.Play(2);
  g.PressCell(1, 1);
  const Pixels selected = Snapshot(g.play.Picture());
  const std::string recordBefore = g.play.Record().Text();
  waits = 0;
  g.fe.onPause = [&] {
    // The link's pause of the watched game's third removal.
    if (++waits > 100 && g.fe.pauses.back() == g.play.State().LinkDelay / 4) g.play.CancelSelection();
  };
  g.fe.pauses.clear();
  g.play.WatchRecord(1);
  EXPECT_GT(waits, 100) << "the watching stopped before Escape";
  EXPECT_FALSE(g.play.Watching());
  EXPECT_TRUE(SamePixels(g.play.Picture(), selected));
  EXPECT_TRUE(g.fe.pauseMark && g.fe.cover);
  EXPECT_EQ(g.play.Record().Text(), recordBefore + "m\n");
  // Escape after the watching takes the selection off, as it always did.
  g.play.Choose(Command::NPause);
  g.play.CancelSelection();
  EXPECT_EQ(g.play.State().ClickCount, 0);
}

}  // namespace
}  // namespace tavrel
