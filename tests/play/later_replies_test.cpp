// Boxes and pauses that end later, as a window's do: the game goes on from where it waited, in
// the order a box over another box closes, with the countdown running meanwhile.
#include <memory>

#include "tests/play/play_fixture.h"

namespace tavrel {
namespace {

using Kinds = std::vector<std::string>;

class LaterRepliesTest : public PlayTest {
 protected:
  LaterRepliesTest() { fe.holdReplies = true; }
  // Ends the removal's waits: the events let in, then the link's pause.
  void EndTheLinksPause() {
    ASSERT_EQ(fe.HeldKinds(), (Kinds{"events"}));
    fe.ReplyHeld();
    ASSERT_EQ(fe.HeldKinds(), (Kinds{"pause"}));
    fe.ReplyHeld();
  }
};

// Taking the c's leaves "ba" over "ab", a board without a pair.
TEST_F(LaterRepliesTest, TheTimeRunsOutUnderTheDeadEndQuestionWhoseRemovalGoesOnAfterwards) {
  StartWith({"bacc", "ab.."});
  play.RecordsInMemory().RecordScore[Difficulty::Easy] = 5000;  // no new record: no name box
  fe.yesAnswers = {true};
  Press(3, 1);
  Press(4, 1);
  EXPECT_TRUE(play.Removing());
  EXPECT_EQ(S().Score, 0);
  EndTheLinksPause();
  EXPECT_EQ(S().Score, 50);
  ASSERT_EQ(fe.HeldKinds(), (Kinds{"question"}));

  RunOut();
  EXPECT_EQ(fe.HeldKinds(), (Kinds{"question", "message"}));
  EXPECT_FALSE(fe.boardInput);
  // The question's answer comes first, yet nothing goes on while the time-up box stands over it.
  const std::string before = play.Record().Text();
  fe.ReplyHeld(0);
  EXPECT_EQ(play.Record().Text(), before);
  EXPECT_TRUE(play.Removing());
  fe.ReplyHeld();
  EXPECT_TRUE(fe.held.empty());
  EXPECT_FALSE(play.Removing());
  // The time-up box closed (the record has no line for it), then the question said yes: the
  // shuffles follow.
  const std::string after = play.Record().Text().substr(before.size());
  EXPECT_EQ(after.rfind("yes\nshuffle ", 0), 0u) << after;
  EXPECT_FALSE(play.GameUnderWay());
}

// Input during the link's pause waits for its end, F2 and the pause command too; a tick runs.
TEST_F(LaterRepliesTest, InputDuringTheLinksPauseWaitsUntilItIsOver) {
  StartWith({"aa.b.b", "cc...."});
  play.SetGaugeValue(50);
  Press(1, 1);
  Press(2, 1);
  fe.ReplyHeld();  // the events ran; the pause stands
  Press(4, 1);
  play.Choose(Command::NPause);
  play.Choose(Command::NNormal);
  play.Tick();
  EXPECT_EQ(fe.gauge, 49) << "the tick runs during the pause";
  EXPECT_EQ(S().ClickCount, 2);
  EXPECT_FALSE(fe.pauseMark);
  EXPECT_EQ(S().Difficulty, 1);
  ASSERT_EQ(fe.HeldKinds(), (Kinds{"pause"}));

  fe.ReplyHeld();
  // The removal, then the press, the pause and the new game, in the order they came.
  EXPECT_EQ(S().Difficulty, 2);
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(fe.pauseMark);
  EXPECT_EQ(S().ClickCount, 0);
  EXPECT_EQ(S().TilesLeft, 104);
}

// A pause whose time has passed while a box opened by a tick stands goes on once that box closes.
TEST_F(LaterRepliesTest, APauseThatEndsUnderATimeUpBoxGoesOnOnceTheBoxCloses) {
  StartWith({"aa.b.b"});
  Press(1, 1);
  Press(2, 1);
  fe.ReplyHeld();
  RunOut();
  ASSERT_EQ(fe.HeldKinds(), (Kinds{"pause", "message"}));
  fe.ReplyHeld(0);  // the pause's time is up
  EXPECT_EQ(S().Score, 0);
  EXPECT_TRUE(play.Removing());
  fe.ReplyHeld();
  EXPECT_EQ(S().Score, 50);
  EXPECT_FALSE(play.Removing());
  EXPECT_TRUE(fe.held.empty());
  // The record keeps the tick as taken inside the pause, the removal's second wait after the events
  // it let in; the ends of the box and the pause are no lines.
  const std::string text = play.Record().Text();
  EXPECT_EQ(text.substr(text.size() - 6), "\nt @2\n");
}

// A reply that comes twice, or after the game has gone, is ignored.
TEST_F(LaterRepliesTest, ALateOrSecondReplyIsIgnored) {
  StartWith({"aa.b.b"});
  play.Choose(Command::NHelp);
  ASSERT_EQ(fe.HeldKinds(), (Kinds{"message"}));
  const std::function<void()> reply = fe.held.back().reply;
  fe.ReplyHeld();
  const std::string text = play.Record().Text();
  reply();
  EXPECT_EQ(play.Record().Text(), text);
  EXPECT_FALSE(play.Waiting());
  {
    ScriptedFrontEnd other;
    other.holdReplies = true;
    MemoryRecordStore otherRecords;
    SeededRandom otherRandom;
    auto gone = std::make_unique<Play>(other, otherRecords, otherRandom);
    gone->Choose(Command::NHelp);
    ASSERT_EQ(other.held.size(), 1u);
    gone.reset();
    other.ReplyHeld();  // nothing to carry on: a fault here is a use of the game gone
  }
}

}  // namespace
}  // namespace tavrel
