// Play tests: records of version 1, as the game wrote them before version 2 (tests/play/fixtures/v1),
// still resume, replay and verify; taken over, they go on as version 2, which does the same; and a
// version-1 record that does not replay is still told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "game/pair.h"
#include "play/record_proof.h"
#include "play/replay.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

#ifndef __EMSCRIPTEN__
std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(TAVREL_V1_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& line) {
  size_t n = 0;
  for (size_t at = text.find("\n" + line); at != std::string::npos; at = text.find("\n" + line, at + 1)) ++n;
  return n;
}

// What a saved game's text says of the game without replaying it: one deal per level (no
// winnable-only deals here), one pause line per removal, every removal worth the level's points.
struct Implied {
  int32_t difficulty, level, removals;
};

Implied ImpliedBy(const std::string& v1) {
  return {v1[v1.find("\ndifficulty ") + 12] - '0', static_cast<int32_t>(Count(v1, "deal ")),
          static_cast<int32_t>(Count(v1, ".\n"))};
}

// A saved game resumed in a fresh window, with the board, level and score its text implies;
// returns the save it writes once the player goes on (F9), which is of version 2.
std::string ResumesAsItsTextSays(const std::string& saved) {
  Session g;
  g.saves.saved = saved;
  EXPECT_TRUE(g.play.ResumeSavedGame());
  const Implied implied = ImpliedBy(saved);
  EXPECT_EQ(g.play.State().Difficulty, implied.difficulty);
  EXPECT_EQ(g.play.State().Level, implied.level);
  EXPECT_EQ(g.play.State().Score, implied.removals * g.play.State().PairPoints);
  EXPECT_TRUE(g.play.Paused());
  // The board is the one the text replays to, drawn as it was.
  Replay replay(saved, g.fe.faces, nullptr, Replay::Pictures::Last);
  std::string error;
  EXPECT_TRUE(replay.Run(error)) << error;
  EXPECT_EQ(g.play.State().Board, replay.Game().State().Board);
  EXPECT_TRUE(std::equal(g.play.Picture().Data(), g.play.Picture().Data() + 640 * 550, replay.Game().Picture().Data()));
  g.play.Choose(Command::NPause);
  EXPECT_EQ(g.saves.saved->rfind(kGameRecordFirstLine, 0), 0u);
  return g.saves.saved.value_or("");
}

TEST(Version1Records, SavedGamesResumeToWhatTheirTextSaysAndGoOnAsVersion2) {
  for (const char* name : {"saved-game.txt", "saved-after-dead-end.txt"}) {
    SCOPED_TRACE(name);
    const std::string v1 = Fixture(name);
    ASSERT_EQ(v1.rfind("tavrel-game 1\n", 0), 0u);
    const std::string v2 = ResumesAsItsTextSays(v1);
    // The same game as version 2: the wait ends are gone, the rest is the same line for line.
    EXPECT_EQ(v2.find("\n.\n"), std::string::npos);
    EXPECT_EQ(v2.find("\nok\n"), std::string::npos);
    EXPECT_NE(v2.find("\nresumed\nc pause\n"), std::string::npos);
    // Taken over again, the version-2 save comes back to the same game.
    Session again;
    again.saves.saved = v2;
    ASSERT_TRUE(again.play.ResumeSavedGame()) << (again.saves.reports.empty() ? "" : again.saves.reports[0]);
    Session first;
    first.saves.saved = v1;
    ASSERT_TRUE(first.play.ResumeSavedGame());
    EXPECT_EQ(again.play.State().Board, first.play.State().Board);
    EXPECT_EQ(again.play.State().Score, first.play.State().Score);
    EXPECT_EQ(again.play.State().Level, first.play.State().Level);
  }
  // The dead end's save ends with the player's Yes and the shuffles it brought: the board resumed
  // has a pair again.
  Session g;
  g.saves.saved = Fixture("saved-after-dead-end.txt");
  ASSERT_TRUE(g.play.ResumeSavedGame());
  GameState s = g.play.State();
  int32_t x1, y1, x2, y2;
  EXPECT_TRUE(FindPair(s, x1, y1, x2, y2));
}

// The record file's value of a key in the [easy] section.
std::string IniValue(const std::string& ini, const std::string& key) {
  const size_t at = ini.find("\n" + key + "=") + key.size() + 2;
  return ini.substr(at, ini.find('\n', at) - at);
}

TEST(Version1Records, TheKeptRecordGameVerifiesAgainstItsRecordFileAndAsVersion2) {
  const std::string ini = Fixture("score.ini");
  const int32_t score = std::stoi(IniValue(ini, "score"));
  const std::string name = IniValue(ini, "name");
  const std::string v1 = Fixture("score-easy.game");
  MemoryRecordStore store;
  const RecordProof proof = ProveRecord(v1, 1, score, name, TestFaces(), store);
  EXPECT_TRUE(proof.watchable);
  EXPECT_TRUE(proof.verified);
  EXPECT_FALSE(ProveRecord(v1, 1, score + 50, name, TestFaces(), store).watchable) << "another score";

  // Replayed, the game writes itself again as version 2, which verifies the same.
  const TileFaces faces = TestFaces();
  Replay replay(v1, faces, nullptr, Replay::Pictures::None);
  std::string error;
  ASSERT_TRUE(replay.Run(error)) << error;
  const std::string v2 = replay.Game().Record().Text();
  ASSERT_EQ(v2.rfind(kGameRecordFirstLine, 0), 0u);
  const RecordProof again = ProveRecord(v2, 1, score, name, faces, store);
  EXPECT_TRUE(again.watchable);
  EXPECT_TRUE(again.verified);
}

// The record with the second press of its first removal on the first press's tile again: the pair
// no longer links. Version 1 says a removal came there, which the game no longer makes.
std::string UnlinkedPair(std::string text) {
  const size_t first = text.find("\np ");
  const size_t firstEnd = text.find('\n', first + 1);
  const size_t second = text.find("\np ", firstEnd - 1);
  const size_t secondEnd = text.find('\n', second + 1);
  return text.substr(0, second + 1) + text.substr(first + 1, firstEnd - first - 1) + text.substr(secondEnd);
}

TEST(Version1Records, APairThatCannotLinkIsSetAside) {
  Session g;
  g.saves.saved = UnlinkedPair(Fixture("saved-game.txt"));
  EXPECT_FALSE(g.play.ResumeSavedGame());
  ASSERT_EQ(g.saves.reports.size(), 1u);
  EXPECT_NE(g.saves.reports[0].find("\".\" where the game waits for an input"), std::string::npos) << g.saves.reports[0];
}
#endif

}  // namespace
}  // namespace tavrel
