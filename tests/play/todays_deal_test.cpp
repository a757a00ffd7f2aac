// Play tests: today's deal. The date in UTC; each date and difficulty gives one deal number, the
// same natively and in WebAssembly (this table runs as both), whose first board is proven
// winnable; the day's best is kept apart from the records and shown when the time is up.
#include <gtest/gtest.h>

#include "game/board.h"
#include "game/solver.h"
#include "play/calendar.h"
#include "play/day_best_text.h"
#include "play/replay.h"
#include "play/todays_deal.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

TEST(Calendar, DaysSince1970AsDates) {
  const std::pair<int64_t, int32_t> days[] = {
      {0, 19700101}, {-1, 19691231}, {11016, 20000229}, {20804, 20261217}, {47541, 21000301},
  };
  for (const auto& [day, date] : days) EXPECT_EQ(DateOfDay(day), date) << day;
  EXPECT_EQ(DateText(20261217), "2026-12-17");
  EXPECT_EQ(DateText(20000229), "2000-02-29");
}

TEST(TodaysDeal, EachDateAndDifficultyHasOneProvenWinnableNumberEverywhere) {
  // Found natively; the WebAssembly build of these tests must find the same.
  struct Row {
    int32_t date, difficulty;
    uint32_t seed;
  };
  const Row table[] = {
      {20261217, 1, 763471145u}, {20261217, 2, 1737064803u}, {20261217, 3, 247576406u},
      {20270101, 1, 3608672606u}, {20270101, 2, 1780497237u}, {20270101, 3, 1968855286u},
      {20280229, 1, 336999403u}, {20280229, 2, 3630740680u}, {20280229, 3, 1295309934u},
  };
  for (const Row& row : table) {
    const DealNumber number = TodaysDeal(row.date, *DifficultyOf(row.difficulty));
    EXPECT_EQ(number.difficulty, row.difficulty);
    EXPECT_EQ(number.seed, row.seed) << row.date << " " << row.difficulty;
    // The game of that number deals the proven board first.
    ClockRandom random([] { return uint64_t{5}; });
    random.BeginGame(number.seed);
    GameState s;
    ApplyPreset(s, row.difficulty);
    DealBoard(s, random);
    EXPECT_EQ(SolveBoard(s, SolveLimits{WinnableBound{}.nodesPerAttempt, {}, 1}).verdict, Verdict::Won);
  }
  // Another day, another deal.
  EXPECT_NE(TodaysDeal(20261217, Difficulty::Normal).seed, TodaysDeal(20261218, Difficulty::Normal).seed);
}

TEST(TodaysDeal, TheStoredBestIsReadOnlyWhenWhole) {
  const std::pair<const char*, int32_t> rows[] = {
      {"20261217 1250", 1250}, {"", 0}, {"20261217", 0}, {"20261217 -5", 0}, {"1 50", 0}, {"x 50", 0}, {"20261217 50 7", 0},
  };
  for (const auto& [text, score] : rows) {
    const DayBest best = ReadDayBestText(text);
    EXPECT_EQ(best.score, score) << text;
    EXPECT_EQ(best.date, score ? 20261217 : 0) << text;
  }
  EXPECT_EQ(DayBestText({20261217, 1250}), "20261217 1250");
}

class FixedCalendar : public Calendar {
 public:
  int32_t TodayUtc() override { return date; }
  int32_t date = 20261217;
};

// Today's deal of the difficulty last played, to its time's end with `pairs` pairs taken.
void PlayTodaysDeal(Session& g, int pairs) {
  g.play.Choose(Command::NTodaysDeal);
  g.Play(pairs, 1);
  while (g.play.BoardInput()) g.play.Tick();
}

TEST(TodaysDeal, KeepsTheDaysBestApartFromTheRecords) {
  Session g;
  FixedCalendar calendar;
  g.play.UseCalendar(calendar);
  g.play.Choose(Command::NNormal);  // the difficulty the player chose
  g.play.Choose(Command::NTodaysDeal);
  EXPECT_EQ(g.play.Number(), TodaysDeal(20261217, Difficulty::Normal));
  EXPECT_EQ(g.fe.statuses.back().dealNumber, DealNumberText(TodaysDeal(20261217, Difficulty::Normal)));
  const GameState first = g.play.State();

  const auto timeUpBox = [&] { return g.fe.boxes.back().text; };
  g.fe.boxes.clear();
  PlayTodaysDeal(g, 4);
  EXPECT_EQ(timeUpBox(), "时间到了！\n今日牌局（2026-12-17，普通级）的新最佳成绩：200！今日牌局不记入排行榜。");
  EXPECT_EQ(g.records.writes, std::vector<std::string>{}) << "today's deal stores no record";
  EXPECT_EQ(g.records.dayBests[2].date, 20261217);
  EXPECT_EQ(g.records.dayBests[2].score, 200);
  const std::string record = g.play.Record().Text();
  EXPECT_NE(record.find("deal-number " + DealNumberText(TodaysDeal(20261217, Difficulty::Normal)) + "\ntoday 20261217\n"), std::string::npos);

  // The same deal again the same day: the same first board; a lower score leaves the best.
  PlayTodaysDeal(g, 2);
  EXPECT_EQ(timeUpBox(), "时间到了！\n今日牌局（2026-12-17，普通级）的最佳成绩：200。今日牌局不记入排行榜。");
  EXPECT_EQ(g.records.dayBests[2].score, 200);

  // The next day's deal starts afresh.
  calendar.date = 20261218;
  PlayTodaysDeal(g, 1);
  EXPECT_EQ(timeUpBox(), "时间到了！\n今日牌局（2026-12-18，普通级）的新最佳成绩：50！今日牌局不记入排行榜。");
  EXPECT_EQ(g.records.dayBests[2].date, 20261218);

  // The first game replays to the same boxes, its day's best taken from its record.
  ScriptedFrontEnd observer;
  Replay replay(record, g.fe.faces, &observer);
  std::string error;
  ASSERT_TRUE(replay.Run(error)) << error;
  EXPECT_EQ(observer.boxes.back().text, "时间到了！\n今日牌局（2026-12-17，普通级）的新最佳成绩：200！今日牌局不记入排行榜。");
  Session other;
  other.play.UseCalendar(calendar);
  calendar.date = 20261217;
  other.play.Choose(Command::NNormal);
  other.play.Choose(Command::NTodaysDeal);
  EXPECT_EQ(other.play.State().Board, first.Board) << "every copy deals the same board";
}

}  // namespace
}  // namespace tavrel
