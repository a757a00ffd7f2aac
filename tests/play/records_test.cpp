// The records: loading them at start-up, the ranking command showing and refreshing its texts,
// and the reset with its trailing spaces and its failure.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

using Texts = ByDifficulty<std::string>;

// The three records as a store holds them: a Chinese name, a missing normal record, a plain name.
void FillStore(MemoryRecordStore& store) {
  store.names = {{1, "张三"}, {3, "Bob"}};
  store.scores = {{1, 1200}, {3, 350}};
}

TEST(RecordsStartUpTest, TheMainWindowLoadsTheRecordsAndTheRankingWindowShowsThemHidden) {
  ScriptedFrontEnd fe;
  MemoryRecordStore store;
  FillStore(store);
  SeededRandom random;
  Play play(fe, store, random);
  EXPECT_EQ(play.RecordsInMemory().RecordScore[Difficulty::Easy], 0) << "nothing is read before the window is made";

  play.Open();
  const Records& records = play.RecordsInMemory();
  EXPECT_EQ(records.RecordName, (Texts{{"张三", "", "Bob"}}));
  EXPECT_EQ(records.RecordScore, (ByDifficulty<int32_t>{{1200, 0, 350}}));

  // A missing record reads "0" here, without the space that a reset leaves.
  play.FillRanking();
  EXPECT_EQ(fe.ranking.Score, (Texts{{"1200", "0", "350"}}));
  EXPECT_EQ(fe.ranking.Name, (Texts{{"张三", "", "Bob"}}));
  EXPECT_EQ(play.Ranking(), fe.ranking);
  EXPECT_FALSE(fe.rankingShown);
  EXPECT_TRUE(fe.boxes.empty());
  EXPECT_TRUE(store.writes.empty());
}

class RecordsTest : public PlayTest {
 protected:
  // The game started on a store that holds three records.
  RecordsTest() {
    FillStore(records);
    play.Open();
    play.FillRanking();
  }
};

TEST_F(RecordsTest, TheRankingCommandShowsTheTextsFromMemoryEveryTime) {
  play.Choose(Command::NSequence);
  EXPECT_TRUE(fe.rankingShown);
  EXPECT_EQ(fe.ranking.Score, (Texts{{"1200", "0", "350"}}));

  // The game starts and its countdown runs while the window stays open.
  play.Choose(Command::NNormal);
  EXPECT_EQ(S().Difficulty, 2);
  EXPECT_TRUE(fe.countdown);

  // Shown again, also while open, it takes the records from memory again, never from the store.
  play.RecordsInMemory().RecordScore[Difficulty::Normal] = 900;
  play.RecordsInMemory().RecordName[Difficulty::Normal] = "李四";
  records.scores[3] = 7;
  play.Choose(Command::NSequence);
  EXPECT_EQ(fe.rankingShows, 2);
  EXPECT_EQ(fe.ranking.Score, (Texts{{"1200", "900", "350"}}));
  EXPECT_EQ(fe.ranking.Name, (Texts{{"张三", "李四", "Bob"}}));

  play.RecordsInMemory().RecordScore[Difficulty::Hard] = 4000;
  play.RecordsInMemory().RecordName[Difficulty::Hard] = "";
  play.Choose(Command::NSequence);
  EXPECT_EQ(fe.ranking.Score, (Texts{{"1200", "900", "4000"}}));
  EXPECT_EQ(fe.ranking.Name, (Texts{{"张三", "李四", ""}}));
  EXPECT_TRUE(fe.boxes.empty());
  EXPECT_TRUE(records.writes.empty());
}

TEST_F(RecordsTest, TheResetEmptiesTheStoreTheMemoryAndTheTexts) {
  play.Choose(Command::NSequence);

  play.Choose(Command::Reset);

  EXPECT_EQ(records.writes, (std::vector<std::string>{"record 1 0 ", "record 2 0 ", "record 3 0 "}));
  EXPECT_EQ(play.RecordsInMemory().RecordName, (Texts{{"", "", ""}}));
  EXPECT_EQ(play.RecordsInMemory().RecordScore, (ByDifficulty<int32_t>{{0, 0, 0}}));
  EXPECT_EQ(fe.ranking.Score, (Texts{{"0 ", "0 ", "0 "}}));
  EXPECT_EQ(fe.ranking.Name, (Texts{{"", "", ""}}));
  EXPECT_EQ(fe.rankingShows, 1);
  EXPECT_TRUE(fe.boxes.empty());

  // Shown anew, the scores are written without the space again.
  play.Choose(Command::NSequence);
  EXPECT_EQ(fe.ranking.Score, (Texts{{"0", "0", "0"}}));
}

// The store may be partly reset; memory and the texts keep the old records.
TEST_F(RecordsTest, AFailedResetShowsTheErrorAndKeepsTheOldRecords) {
  struct Failure {
    const char* what;
    int writesBeforeFailure;
    std::vector<std::string> writes;
  };
  const Failure failures[] = {
      {"the first write fails", 0, {}},
      {"the third record fails", 2, {"record 1 0 ", "record 2 0 "}},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    fe.boxes.clear();
    records.writes.clear();
    records.writesBeforeFailure = failure.writesBeforeFailure;
    play.Choose(Command::NSequence);
    const RankingTexts shown = fe.ranking;

    play.Choose(Command::Reset);

    ASSERT_EQ(fe.boxes.size(), 1u);
    EXPECT_EQ(fe.boxes[0].kind, "error");
    EXPECT_EQ(fe.boxes[0].text, "Unable to write to /home/ann/score.ini.");
    EXPECT_EQ(records.writes, failure.writes);
    EXPECT_EQ(play.RecordsInMemory().RecordName, (Texts{{"张三", "", "Bob"}}));
    EXPECT_EQ(play.RecordsInMemory().RecordScore, (ByDifficulty<int32_t>{{1200, 0, 350}}));
    EXPECT_EQ(fe.ranking, shown);
    EXPECT_EQ(fe.ranking.Score, (Texts{{"1200", "0", "350"}}));
    EXPECT_EQ(fe.ranking.Name, (Texts{{"张三", "", "Bob"}}));
  }
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// The name a new record shows is the name its storage keeps, from the first moment.
TEST_F(PlayTest, ANewRecordShowsItsNameAsTheStorageKeepsIt) {
  records.capitals = true;
  play.Choose(Command::NNormal);
  S().Score = 500;
  fe.textAnswers = {"ann"};
  RunOut();
  EXPECT_EQ(play.RecordsInMemory().RecordName[Difficulty::Normal], "ANN");
  EXPECT_EQ(fe.ranking.Name[Difficulty::Normal], "ANN");
  EXPECT_EQ(records.names[2], "ANN");
}

}  // namespace
}  // namespace tavrel
