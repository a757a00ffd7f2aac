// Play tests: deal numbers. Read as a player types them; a number's chain of seeds deals the same
// boards in every copy of the game (this table runs natively and as WebAssembly); a resumed game
// deals on along its chain as if it had never stopped.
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

}  // namespace
}  // namespace tavrel
