// Play tests: deal numbers. Read as a player types them; a number's chain of seeds deals the same
// boards in every copy of the game (this table runs natively and as WebAssembly); a resumed game
// deals on along its chain as if it had never stopped; the deal number box shows a game's number
// and starts a typed one as practice, whose score is never stored.
#include <gtest/gtest.h>

#include "game/board.h"
#include "play/deal_number.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

TEST(DealNumber, ReadAsTypedAndWrittenBack) {
  struct Case {
    const char* text;
    std::optional<DealNumber> number;
  };
  const Case cases[] = {
      {"2-4093817", DealNumber{2, 4093817}}, {" 1-0\t", DealNumber{1, 0}}, {"3-4294967295", DealNumber{3, 4294967295u}},
      {"", std::nullopt},        {"4-1", std::nullopt},  {"0-1", std::nullopt},  {"2-", std::nullopt},
      {"2-01", std::nullopt},    {"2--1", std::nullopt}, {"2-+1", std::nullopt}, {"2-4294967296", std::nullopt},
      {"2-12a", std::nullopt},   {"21-3", std::nullopt}, {"2 -3", std::nullopt}, {"2-99999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDealNumber(c.text), c.number) << '"' << c.text << '"';
    if (c.number) {
      EXPECT_EQ(ReadDealNumber(DealNumberText(*c.number)), c.number);
    }
  }
  EXPECT_EQ(DealNumberText({2, 4093817}), "2-4093817");
}

// A digest of the block: the same on every platform for the same board.
uint64_t Digest(const GameState& s) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) h = (h ^ static_cast<uint64_t>(s.Board[x][y])) * 1099511628211ull;
  return h;
}

TEST(DealNumber, ANumberDealsTheSameBoardsEverywhere) {
  // The first deal and a shuffle after it, from each number's chain; the digests were taken from a
  // native build, and the WebAssembly build of these tests must give them too.
  struct Row {
    DealNumber number;
    uint64_t deal, shuffled;
  };
  const Row table[] = {
      {{1, 0u}, 0xf3cc758e77520f75ull, 0xc78b41a4c6950e63ull},
      {{2, 4093817u}, 0x0a84d95b45c1bb63ull, 0x78f2794716675797ull},
      {{3, 4294967295u}, 0x8026c82cc5b32b37ull, 0x4cc87c2431bcba73ull},
      {{3, 20261216u}, 0xdf3d4b1dd462bde1ull, 0x646bdaedb05392efull},
  };
  for (const Row& row : table) {
    // Two sources on different clocks: only the number counts.
    ClockRandom a([] { return uint64_t{1}; }), b([] { return uint64_t{987654321}; });
    GameState sa, sb;
    ApplyPreset(sa, row.number.difficulty);
    ApplyPreset(sb, row.number.difficulty);
    EXPECT_EQ(a.BeginGame(row.number.seed), row.number.seed);
    b.BeginGame(row.number.seed);
    DealBoard(sa, a);
    DealBoard(sb, b);
    EXPECT_EQ(sa.Board, sb.Board);
    const uint64_t deal = Digest(sa);
    ShuffleTiles(sa, a);
    EXPECT_EQ(deal, row.deal) << DealNumberText(row.number);
    EXPECT_EQ(Digest(sa), row.shuffled) << DealNumberText(row.number);
  }
}

TEST(DealNumber, AResumedGameDealsOnAlongItsChain) {
  // The same game twice from one number: once played through, once closed after a few pairs and
  // resumed; the next level's board is the same.
  Session whole, first;
  whole.play.Choose(Command::NEasy);
  ASSERT_TRUE(whole.play.Number().has_value());
  // The second copy starts the same number by its record's first lines: a save of the game's start.
  first.saves.saved = whole.play.Record().Text();
  ASSERT_TRUE(first.play.ResumeSavedGame());
  first.play.Choose(Command::NPause);
  EXPECT_EQ(first.play.Number(), whole.play.Number());
  for (Session* g : {&whole, &first}) g->Play(5);
  Session resumed;
  resumed.saves.saved = first.saves.saved;
  ASSERT_TRUE(resumed.play.ResumeSavedGame());
  resumed.play.Choose(Command::NPause);
  for (Session* g : {&whole, &resumed}) g->ClearLevel();
  EXPECT_EQ(resumed.play.State().Level, 2);
  EXPECT_EQ(resumed.play.State().Board, whole.play.State().Board) << "the second level's deal";
  EXPECT_EQ(resumed.play.Number(), whole.play.Number());
}

// Runs the countdown out.
void RunOut(Session& g) {
  while (g.play.BoardInput()) g.play.Tick();
}

// A chain followed seed by seed; a winnable deal passes over at most the boards the winnable rule
// can give up within its bound, and only a deal may pass over any.
TEST(SeedChain, FollowsANumbersSeedsAndPassesOverOnlyBoardsGivenUp) {
  const auto ahead = [](uint32_t seed, uint32_t steps) {
    for (uint32_t i = 0; i < steps; ++i) seed = NextGameSeed(seed);
    return seed;
  };
  struct Row {
    const char* what;
    uint32_t steps;  // the seed taken second, this many steps after the one due
    bool mayPassOver, followed;
  };
  const Row rows[] = {
      {"the next seed", 0, false, true},
      {"a seed passed over without a winnable deal", 1, false, false},
      {"a winnable deal's last board given up", SeedChain::kMostGivenUp, true, true},
      {"beyond what the winnable rule can give up", SeedChain::kMostGivenUp + 1, true, false},
  };
  for (const Row& row : rows) {
    SeedChain chain;
    chain.Begin(DealNumber{2, 4093817u});
    EXPECT_TRUE(chain.Take(4093817u)) << row.what;
    const uint32_t second = ahead(NextGameSeed(4093817u), row.steps);
    EXPECT_EQ(chain.Take(second, row.mayPassOver), row.followed) << row.what;
    // Followed or not for good, from the seed taken.
    EXPECT_EQ(chain.Take(NextGameSeed(second)), row.followed) << row.what;
  }
  SeedChain none;
  none.Begin(std::nullopt);
  EXPECT_FALSE(none.Take(4093817u, true));
}

TEST(DealNumberBox, ShowsTheGamesNumberAndStartsATypedOneAsPractice) {
  Session original;
  original.play.Choose(Command::NNormal);
  const std::optional<DealNumber> number = original.play.Number();
  ASSERT_TRUE(number.has_value());

  Session friendly;
  friendly.play.Choose(Command::NEasy);
  const std::string own = DealNumberText(*friendly.play.Number());
  friendly.fe.textAnswers.push_back(" " + DealNumberText(*number) + " ");
  friendly.play.Choose(Command::NDealNumber);
  const ScriptedFrontEnd::Box& box = friendly.fe.boxes.back();
  EXPECT_EQ(box.kind, "input");
  EXPECT_EQ(box.caption, "牌局编号");
  EXPECT_EQ(box.text, "这一局的编号是 " + own + "，可以复制下来。输入一个编号，练习那一局（不记入排行榜）：");
  EXPECT_EQ(box.initial, own) << "the number stands in the entry, ready to copy";

  // The typed number's game: the same board, level and number as the one it came from.
  EXPECT_EQ(friendly.play.Number(), number);
  EXPECT_EQ(friendly.play.State().Difficulty, 2);
  EXPECT_EQ(friendly.play.State().Board, original.play.State().Board);
  EXPECT_NE(friendly.play.Record().Text().find("\ndeal-number " + DealNumberText(*number) + "\npractice 1\n"),
            std::string::npos);
  for (Session* g : {&original, &friendly}) g->ClearLevel();
  EXPECT_EQ(friendly.play.State().Board, original.play.State().Board) << "the second level's deal too";

  // Its score shows, but a practice game stores no record, and the time-up box says so; a game
  // resumed from its save is still practice.
  Session resumed;
  resumed.saves.saved = friendly.saves.saved;
  ASSERT_TRUE(resumed.play.ResumeSavedGame());
  resumed.play.Choose(Command::NPause);
  for (Session* g : {&friendly, &resumed}) {
    ASSERT_GT(g->play.State().Score, 0);
    EXPECT_EQ(g->play.CurrentStatus().scoreText, std::to_string(g->play.State().Score));
    const size_t boxesBefore = g->fe.boxes.size();
    RunOut(*g);
    ASSERT_EQ(g->fe.boxes.size(), boxesBefore + 1) << "no name is asked for";
    EXPECT_EQ(g->fe.boxes.back().text, "时间到了！\n这是按编号开始的练习局，成绩不记入排行榜。");
    EXPECT_EQ(g->fe.announced.back(), g->fe.boxes.back().text);
    EXPECT_TRUE(g->records.writes.empty());
  }
  // A game started as usual after it stores its record again.
  friendly.play.Choose(Command::NEasy);
  friendly.Play(2);
  friendly.fe.textAnswers.push_back("Ann");
  RunOut(friendly);
  EXPECT_EQ(friendly.fe.boxes.back().caption, "破纪录");
  EXPECT_EQ(friendly.records.writes.size(), 1u);
}

TEST(DealNumberBox, ANumberItCannotReadGetsABoxAndStartsNothing) {
  struct Case {
    std::string typed, shown;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"4-1", "4-1"},
      {"2-99999999999", "2-99999999999"},
      {"2-4093817x", "2-4093817x"},
      {std::string(255, '7'), std::string(40, '7')},  // a box shows one short line of it
      {"1-2\n3", "1-2 3"},
  };
  for (const Case& c : cases) {
    Session g;
    g.play.Choose(Command::NHard);
    g.Play(1);
    const GameState before = g.play.State();
    const std::optional<DealNumber> number = g.play.Number();
    g.fe.textAnswers.push_back(c.typed);
    g.play.Choose(Command::NDealNumber);
    ASSERT_EQ(g.fe.boxes.back().kind, "error") << c.typed;
    EXPECT_EQ(g.fe.boxes.back().text, "“" + c.shown + "”不是牌局编号。编号是难度 1、2 或 3，一个减号，再一个 0 到 4294967295 的数，例如 2-4093817。");
    EXPECT_EQ(g.play.State().Board, before.Board);
    EXPECT_EQ(g.play.State().Score, before.Score);
    EXPECT_EQ(g.play.Number(), number);
  }
  // Cancel, before any game: the box without a number, and nothing after it.
  Session g;
  g.play.Choose(Command::NDealNumber);
  EXPECT_EQ(g.fe.boxes.back().text, "输入一个编号，练习那一局（不记入排行榜）：");
  EXPECT_EQ(g.fe.boxes.back().initial, "");
  EXPECT_EQ(g.fe.boxes.size(), 1u);
  EXPECT_FALSE(g.play.Number().has_value());
}

}  // namespace
}  // namespace tavrel
