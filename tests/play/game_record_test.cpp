// Play tests: the game record. Scripted games are recorded and replayed through a fresh game,
// which must show the same step for step; the saved game comes back paused where it was; a save
// that cannot be resumed is set aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "game/pair.h"
#include "play/replay.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

// Everything the window was shown since the recorded game started, in order.
void ExpectSameShown(const Session& original, const ScriptedFrontEnd& replayed) {
  const ScriptedFrontEnd& fe = original.fe;
  // A replay starts from a window of its own: its creation's status is not the game's.
  EXPECT_TRUE(From(fe.statuses, original.statuses) == From(replayed.statuses, original.marked ? 1 : 0)) << "statuses differ";
  EXPECT_EQ(From(fe.announced, original.announced), replayed.announced);
  std::vector<std::string> boxes, replayedBoxes;
  for (const auto& box : From(fe.boxes, original.boxes)) boxes.push_back(box.kind + ": " + box.caption + ": " + box.text);
  for (const auto& box : replayed.boxes) replayedBoxes.push_back(box.kind + ": " + box.caption + ": " + box.text);
  EXPECT_EQ(boxes, replayedBoxes);
  EXPECT_EQ(From(fe.pauses, original.pauses), replayed.pauses);
  EXPECT_EQ(fe.messageRuns - original.messageRuns, replayed.messageRuns);
  const auto changed = From(fe.changed, original.changed);
  EXPECT_EQ(changed.size(), replayed.changed.size());
  EXPECT_TRUE(changed == replayed.changed) << "pictures changed elsewhere";
  EXPECT_EQ(fe.cursor, replayed.cursor);
  EXPECT_EQ(fe.countdown, replayed.countdown);
  EXPECT_EQ(fe.ranking, replayed.ranking);
}

struct ScriptedGame {
  const char* name;
  bool winnableOnly;
  std::function<void(Session&)> play;
};

const ScriptedGame kGames[] = {
    {"EveryLevelsShift", false,
     [](Session& g) {
       g.fe.yesAnswers = {true, true, true, true, true, true, true, true, true, true, true, true};
       g.play.Choose(Command::NEasy);
       for (int level = 1; level <= 9; ++level) g.ClearLevel();
       g.Play(3, 2);
     }},
    {"DeadEndsAnsweredYesAndNo", false,
     [](Session& g) {
       for (int i = 0; i < 20; ++i) g.fe.yesAnswers.push_back(i % 2 == 0);
       g.play.Choose(Command::NNormal);
       for (int i = 0; i < 3; ++i) g.ClearLevel();
     }},
    {"WinnableDealsAndShuffles", true,
     [](Session& g) {
       // Dead ends are answered No; the automatic removal then finds no pair and shuffles until
       // the board is winnable.
       g.play.Choose(Command::NHard);
       for (int pairs = 0; pairs < 2000 && g.play.Record().Text().find("\nuntil") == std::string::npos; ++pairs) {
         if (!g.TakePair()) g.play.Choose(Command::NEliminate);
       }
       EXPECT_NE(g.play.Record().Text().find("\nuntil"), std::string::npos);
       g.Play(4);
     }},
    {"TicksInsideBoxes", false,
     [](Session& g) {
       g.fe.onBox = [&] { g.play.Tick(); };
       g.play.Choose(Command::NEasy);
       g.ClearLevel();
       g.play.Choose(Command::NHelp);
       g.Play(2);
     }},
    {"TimeRunsOutInsideARemovalWithANewRecord", false,
     [](Session& g) {
       g.fe.textAnswers = {"Ann\\n\x01"};
       g.play.Choose(Command::NEasy);
       g.Play(3);
       while (g.play.GaugeValue() > 1) g.play.Tick();
       g.fe.onLetEventsIn = [&] { g.play.Tick(); };
       g.Play(1);
       g.fe.onLetEventsIn = nullptr;
     }},
    {"KeyboardHintsAndTheAutomaticRemoval", false,
     [](Session& g) {
       g.play.Choose(Command::NNormal);
       g.play.MoveCursor(CursorMove::Down);
       for (CursorMove m : {CursorMove::Right, CursorMove::Down, CursorMove::RowEnd, CursorMove::ColumnEnd,
                            CursorMove::Left, CursorMove::Up, CursorMove::RowStart, CursorMove::ColumnStart})
         g.play.MoveCursor(m);
       g.play.PressCursor();
       g.play.CancelSelection();
       g.play.Choose(Command::NHint);
       GameState s = g.play.State();
       int32_t x1, y1, x2, y2;
       ASSERT_TRUE(FindPair(s, x1, y1, x2, y2));
       for (int32_t x = 1; x < x1; ++x) g.play.MoveCursor(CursorMove::Right);
       for (int32_t y = 1; y < y1; ++y) g.play.MoveCursor(CursorMove::Down);
       g.play.PressCursor();
       g.PressCell(x2, y2);
       g.play.Choose(Command::NEliminate);
       g.play.Choose(Command::NEliminate);
       g.play.Tick();
     }},
    {"PauseMinimiseAndTheRankingWindow", false,
     [](Session& g) {
       g.play.Choose(Command::NEasy);
       g.Play(2, 1);
       g.play.Choose(Command::NPause);
       g.PressCell(1, 1);  // under the cover: nothing
       g.play.Choose(Command::NPause);
       g.play.WindowMinimised();
       g.play.Choose(Command::NSequence);
       g.play.Choose(Command::NPause);
       g.Play(2, 1);
     }},
    {"RepliesThatComeLater", false,
     [](Session& g) {
       // The boxes and the link's pause end when the player or the clock ends them, not at once:
       // a tick and input meet the removal's pause, and a tick meets a box.
       g.play.Choose(Command::NEasy);
       g.Play(2);
       g.fe.holdReplies = true;
       ASSERT_TRUE(g.TakePair());
       g.fe.ReplyHeld();  // the waiting events have run
       g.play.Tick();
       g.PressCell(1, 1);
       g.play.Choose(Command::NHelp);
       g.fe.ReplyHeld();  // the pause is over: the press, then the help box
       g.play.Tick();
       g.fe.ReplyHeld();
       g.fe.holdReplies = false;
       g.Play(2, 1);
     }},
    {"ANewGameMidGame", false,
     [](Session& g) {
       g.play.Choose(Command::NEasy);
       g.Play(4, 3);
       g.play.Choose(Command::NPause);
       g.MarkGameStart();
       g.play.Choose(Command::NHard);  // started under the cover, with the yellow bar
       g.play.Choose(Command::NPause);
       g.Play(3, 1);
     }},
};

void PrintTo(const ScriptedGame& game, std::ostream* os) { *os << game.name; }

class RecordedGame : public ::testing::TestWithParam<ScriptedGame> {};

TEST_P(RecordedGame, ReplaysStepForStep) {
  Session original(GetParam().winnableOnly);
  GetParam().play(original);
  const std::string text = original.play.Record().Text();
  ASSERT_EQ(text.rfind(kGameRecordFirstLine, 0), 0u);

  ScriptedFrontEnd watched;
  Replay replay(text, original.fe.faces, &watched);
  std::string error;
  ASSERT_TRUE(replay.Run(error)) << error << "\n" << text;
  EXPECT_EQ(replay.Game().State().Board, original.play.State().Board);
  EXPECT_EQ(replay.Game().State().Score, original.play.State().Score);
  EXPECT_EQ(replay.Game().State().Level, original.play.State().Level);
  EXPECT_TRUE(std::equal(replay.Game().Picture().Data(), replay.Game().Picture().Data() + 640 * 550,
                         original.play.Picture().Data()))
      << "the pictures differ";
  EXPECT_TRUE(replay.Game().CurrentStatus() == original.play.CurrentStatus());
  EXPECT_EQ(replay.Game().GameUnderWay(), original.play.GameUnderWay());
  ExpectSameShown(original, watched);

  // Replayed without its pictures on the way, as a resumed game is, it ends on the same picture.
  Replay quick(text, original.fe.faces, nullptr, Replay::Pictures::Last);
  ASSERT_TRUE(quick.Run(error)) << error;
  EXPECT_TRUE(std::equal(quick.Game().Picture().Data(), quick.Game().Picture().Data() + 640 * 550,
                         original.play.Picture().Data()))
      << "the last picture differs";
}

#ifndef __EMSCRIPTEN__
// The examples of docs/game-record.md are records of a real game, in each version.
TEST(GameRecordDocument, ItsExamplesReplay) {
  std::ifstream doc(TAVREL_GAME_RECORD_DOC);
  ASSERT_TRUE(doc) << TAVREL_GAME_RECORD_DOC;
  const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
  // The replay keeps the faces it is given: they outlive it.
  const TileFaces faces = TestFaces();
  for (const auto& [heading, firstLine] : {std::pair{"### Example", kGameRecordFirstLine}, std::pair{"## Version 1", "tavrel-game 1"}}) {
    SCOPED_TRACE(heading);
    const size_t start = text.find("```\n", text.find(std::string("\n") + heading + "\n"));
    const size_t end = text.find("```", start + 4);
    ASSERT_NE(end, std::string::npos);
    const std::string record = text.substr(start + 4, end - start - 4);
    ASSERT_EQ(record.rfind(firstLine, 0), 0u);
    Replay replay(record, faces);
    std::string error;
    EXPECT_TRUE(replay.Run(error)) << error;
    EXPECT_EQ(replay.Game().State().TilesLeft, 7 * 12 - 4);
  }
}
#endif

INSTANTIATE_TEST_SUITE_P(Scripted, RecordedGame, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<ScriptedGame>& info) { return info.param.name; });

}  // namespace
}  // namespace tavrel
