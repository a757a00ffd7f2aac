// Play tests: the game kept with a record. A new record keeps the game that made it; the ranking
// window marks a record whose game stored its very score and name from the deals of its number,
// and offers a game that stored its score for watching; a hand-edited record loses the mark, and a
// kept game that does not replay proves nothing, stays kept and harms nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "play/record_proof.h"
#include "tests/play/board_pictures.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

// Plays an easy game (a new one, or the one under way) of `pairs` pairs until its time runs out;
// the player types `name` for the new record.
void PlayToARecord(Session& g, int pairs, const std::string& name, bool newGame = true) {
  g.fe.textAnswers = {name};
  if (newGame) g.play.Choose(Command::NEasy);
  g.Play(pairs, 1);
  while (g.play.BoardInput()) g.play.Tick();
}

// What follows the first `start` in the text, to the end of its line.
std::string RestOfLine(const std::string& text, const std::string& start) {
  const size_t at = text.find(start) + start.size();
  return text.substr(at, text.find('\n', at) - at);
}

TEST(RecordGame, ANewRecordKeepsItsGameWhichVerifiesItsScore) {
  Session g;
  PlayToARecord(g, 10, "Ann");
  ASSERT_EQ(g.records.scores[1], 500);
  const std::string kept = g.records.games[1];
  EXPECT_EQ(kept.rfind(std::string(kGameRecordFirstLine) + "\n", 0), 0u);
  EXPECT_EQ(kept, g.play.Record().Text());
  // The window shown at the record already marks it.
  EXPECT_TRUE(g.fe.ranking.Verified[Difficulty::Easy]);
  EXPECT_TRUE(g.fe.ranking.Watchable[Difficulty::Easy]);
  EXPECT_FALSE(g.fe.ranking.Verified[Difficulty::Normal] || g.fe.ranking.Watchable[Difficulty::Normal]);

  // A score changed by hand: the game still plays, but no longer to the score beside it, so it is
  // not this record's game.
  g.records.scores[1] = 550;
  g.play.ReloadRecords();
  EXPECT_EQ(g.fe.ranking.Score[Difficulty::Easy], "550");
  EXPECT_FALSE(g.fe.ranking.Verified[Difficulty::Easy]);
  EXPECT_FALSE(g.fe.ranking.Watchable[Difficulty::Easy]);
  g.records.scores[1] = 500;
  g.play.ReloadRecords();
  EXPECT_TRUE(g.fe.ranking.Verified[Difficulty::Easy]);

  // The reset takes the games with the records.
  g.play.Choose(Command::Reset);
  EXPECT_EQ(g.records.games[1], "");
  EXPECT_FALSE(g.fe.ranking.Verified[Difficulty::Easy] || g.fe.ranking.Watchable[Difficulty::Easy]);
}

TEST(RecordGame, ARecordWhoseGameCannotBeKeptStandsWithoutTheMark) {
  Session g;
  g.records.failGameWrites = true;
  PlayToARecord(g, 10, "Ann");
  EXPECT_EQ(g.records.scores[1], 500);
  EXPECT_FALSE(g.fe.ranking.Verified[Difficulty::Easy]);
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
      {"a game cut off before its record", 1, unfinished, false},
      {"the game of a record from a future version", 1, "tavrel-game 3\n" + game.substr(14), false},
  };
  for (const Row& row : rows) {
    Session g;
    g.records.scores[row.difficulty] = 500;
    g.records.names[row.difficulty] = "Ann";
    g.records.games[row.difficulty] = row.game;
    g.play.Open();  // a start with these records
    g.play.Choose(Command::NSequence);
    EXPECT_TRUE(g.fe.rankingShown) << row.what;
    EXPECT_EQ(g.fe.ranking.Score[*DifficultyOf(row.difficulty)], "500") << row.what;
    EXPECT_FALSE(g.fe.ranking.Verified[*DifficultyOf(row.difficulty)]) << row.what;
    EXPECT_EQ(g.fe.ranking.Watchable[*DifficultyOf(row.difficulty)], row.watchable) << row.what;
    EXPECT_EQ(g.records.games[row.difficulty], row.game) << row.what;
    EXPECT_TRUE(g.fe.boxes.empty()) << row.what;
  }
}

// The record and its game are one: the score, the name and the difficulty, and the deals of the
// game's number. A game watchable is this record's game; verified, it is all of it.
TEST(RecordGame, VerifiedOnlyWhenTheRecordAndItsGameAgreeInEverything) {
  Session source;
  PlayToARecord(source, 10, "Ann");
  const std::string game = source.records.games[1];
  ASSERT_NE(game.find("\nname Ann\nwrite ok\n"), std::string::npos);
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = game;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  // The deal number's seed changed: the deal lines, which give the boards, are unchanged.
  const std::string seed = RestOfLine(game, "deal-number 1-");
  const std::string otherNumber =
      replaced("deal-number 1-" + seed, "deal-number 1-" + std::to_string(std::stoul(seed) ^ 1u));
  // Another game of the difficulty that stored another score.
  Session another;
  PlayToARecord(another, 8, "Ann");
  ASSERT_EQ(another.records.scores[1], 400);

  // A game of winnable deals only whose first deal passed over boards it gave up: new games until
  // one is dealt so (about one easy deal in a hundred cannot be won).
  Session winnable(true);
  const auto passedOver = [&] {
    const std::string& text = winnable.play.Record().Text();
    return RestOfLine(text, "deal-number 1-") != RestOfLine(text, "\ndeal ");
  };
  winnable.play.Choose(Command::NEasy);
  for (int tries = 0; tries < 1000 && !passedOver(); ++tries) winnable.play.Choose(Command::NEasy);
  ASSERT_TRUE(passedOver());
  PlayToARecord(winnable, 10, "Ann", false);
  ASSERT_EQ(winnable.records.scores[1], 500);
  const std::string winnableGame = winnable.records.games[1];

  struct Row {
    const char* what;
    std::string name;  // the record's, as stored
    std::string game;
    bool capitals;     // the storage keeps names in capitals
    bool watchable, verified;
  };
  const Row rows[] = {
      {"the record's own game", "Ann", game, false, true, true},
      {"a game of winnable deals only", "Ann", winnableGame, false, true, true},
      {"a name kept in the storage's own form", "ANN", game, true, true, true},
      {"a name forged in the record", "Eve", game, false, true, false},
      {"a name forged inside the game", "Ann", replaced("\nname Ann\n", "\nname Eve\n"), false, true, false},
      {"a deal-number line that is not its deals", "Ann", otherNumber, false, true, false},
      {"a game without a deal number", "Ann", replaced("deal-number 1-" + seed, "deal-number none"), false, true,
       false},
      {"the game of another record beside it", "Ann", another.records.games[1], false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Session g;
    g.records.capitals = row.capitals;
    g.records.scores[1] = 500;
    g.records.names[1] = row.name;
    g.records.games[1] = row.game;
    g.play.Open();
    g.play.Choose(Command::NSequence);
    EXPECT_EQ(g.fe.ranking.Name[Difficulty::Easy], row.name);
    EXPECT_EQ(g.fe.ranking.Watchable[Difficulty::Easy], row.watchable);
    EXPECT_EQ(g.fe.ranking.Verified[Difficulty::Easy], row.verified);
    // Only this record's game is played.
    size_t pauses = g.fe.pauses.size();
    g.play.WatchRecord(Difficulty::Easy);
    EXPECT_EQ(g.fe.pauses.size() > pauses, row.watchable);
  }
}

#ifndef __EMSCRIPTEN__
// A game kept before the storage was read again at a game's end, with "write ok" alone, still
// proves its record.
TEST(RecordGame, AGameKeptByAnEarlierVersionStillVerifies) {
  std::ifstream file(TAVREL_EARLIER_RECORD_GAME);
  ASSERT_TRUE(file) << TAVREL_EARLIER_RECORD_GAME;
  const std::string game((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(game.find("\nrecord "), std::string::npos);
  MemoryRecordStore store;
  const RecordProof proof = ProveRecord(game, 1, 3000, "Ann", TestFaces(), store);
  EXPECT_TRUE(proof.watchable);
  EXPECT_TRUE(proof.verified);
}
#endif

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
  g.play.WatchRecord(Difficulty::Easy);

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
  g.play.WatchRecord(Difficulty::Easy);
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
  g.play.WatchRecord(Difficulty::Easy);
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
