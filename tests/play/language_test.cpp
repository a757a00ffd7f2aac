// The game in English: the same play, every text it shows and says from the English catalogue.
#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

class EnglishTest : public PlayTest {
 protected:
  EnglishTest() { play.UseLanguage(Language::English); }
};

TEST_F(EnglishTest, CaptionsEveryLevel) {
  const char* const captions[] = {"Level 1: Tiles Stay Put",    "Level 2: Top to Bottom",
                                  "Level 3: Bottom to Top",     "Level 4: Split Up and Down",
                                  "Level 5: Split Left and Right", "Level 6: Right to Left",
                                  "Level 7: Left to Right",     "Level 8: Close In Vertically",
                                  "Level 9: Close In Horizontally"};
  play.Choose(Command::NEasy);
  EXPECT_EQ(fe.levelCaption, captions[0]);
  EXPECT_EQ(fe.announced.back(), captions[0]);
  // Each completed level brings the next one's caption, and the ninth leads back to the first.
  for (int32_t level = 1; level <= 9; ++level) {
    SCOPED_TRACE(level);
    fe.boxes.clear();
    StartWith({"a.a"}, level);
    Press(1, 1);
    Press(3, 1);
    EXPECT_EQ(fe.levelCaption, captions[level % 9]);
    EXPECT_EQ(fe.Texts(), std::vector<std::string>{level == 9 ? "Amazing! You cleared every level!"
                                                               : "Congratulations, level cleared!"});
  }
}

TEST_F(EnglishTest, BoxesAndHelp) {
  play.Choose(Command::NHelp);
  StartWith({"ab", ".."});
  play.Choose(Command::NHint);
  EXPECT_EQ(fe.Texts(), (std::vector<std::string>{"Join two matching tiles with a line of no more than three "
                                                  "straight segments to remove them. Remove every tile to finish.",
                                                  "No matching pairs left."}));

  // The dead end after a removal: said, then asked.
  fe.boxes.clear();
  StartWith({"aab", "c.."});
  Press(1, 1);
  Press(2, 1);
  EXPECT_EQ(fe.announced.back(), "No pairs left to remove");
  EXPECT_EQ(fe.Texts(), std::vector<std::string>{"No matching pairs left. Shuffle the tiles?"});
}

TEST_F(EnglishTest, TheRecordPromptAndAFailedWrite) {
  fe.textAnswers = {"Ann"};
  records.failWrites = true;
  StartWith({"ab", "ba"});
  S().Score = 500;
  RunOut();
  ASSERT_EQ(fe.Kinds(), (std::vector<std::string>{"message", "input", "error"}));
  EXPECT_EQ(fe.boxes[0].text, "Time's up!");
  EXPECT_EQ(fe.boxes[1].caption, "New Record");
  EXPECT_EQ(fe.boxes[1].text, "New Easy record! Please enter your name:");
  EXPECT_EQ(fe.boxes[2].text, "Unable to write to /home/ann/score.ini.");
  // The name is kept as typed, whatever the language: the records do not depend on it.
  EXPECT_EQ(play.RecordsInMemory().RecordName[Difficulty::Easy], "Ann");
}

TEST_F(EnglishTest, WhatAScreenReaderSays) {
  StartWith({"a.b", ".ab"});
  EXPECT_EQ(play.CellName(1, 1), "a, row 1, column 1");
  EXPECT_EQ(play.CellName(2, 1), "empty, row 1, column 2");
  Press(1, 1);
  Press(2, 2);
  EXPECT_EQ(fe.announced.back(), "Removed a pair of a");
}

}  // namespace
}  // namespace tavrel
