// Play tests: the saved game. It follows the game at rest, comes back paused where it was, leaves
// nothing once the game is over, and a save that cannot be resumed is set aside unharmed.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "play/game_record.h"
#include "play/replay.h"
#include "tests/play/recorded_session.h"

namespace tavrel {
namespace {

TEST(SavedGame, ComesBackPausedWhereItWasAndGoesOn) {
  Session first;
  first.play.Choose(Command::NNormal);
  first.ClearLevel();
  first.Play(5, 2);
  while (first.play.CurrentStatus().gaugeColour == Play::kGaugeGreen) first.play.Tick();
  first.play.Choose(Command::NHint);
  GameState s = first.play.State();
  int32_t x1, y1, x2, y2;
  ASSERT_TRUE(FindPair(s, x1, y1, x2, y2));
  first.PressCell(x1, y1);  // a tile left selected
  ASSERT_TRUE(first.saves.saved.has_value());
  EXPECT_EQ(*first.saves.saved, first.play.Record().Text());

  Session next;
  next.saves.saved = first.saves.saved;
  const size_t statusesBefore = next.fe.statuses.size();
  ASSERT_TRUE(next.play.ResumeSavedGame());
  const Play& was = first.play;
  const Play& is = next.play;
  EXPECT_EQ(is.State().Board, was.State().Board);
  EXPECT_EQ(is.State().Level, was.State().Level);
  EXPECT_EQ(is.State().Score, was.State().Score);
  EXPECT_EQ(is.CellSelected(x1, y1), true);
  EXPECT_EQ(is.CellHinted(x2, y2), was.CellHinted(x2, y2));
  EXPECT_TRUE(std::equal(is.Picture().Data(), is.Picture().Data() + 640 * 550, was.Picture().Data()));
  EXPECT_EQ(is.GaugeValue(), was.GaugeValue());
  EXPECT_EQ(is.GaugeColour(), Play::kGaugeYellow);
  EXPECT_EQ(is.CurrentStatus().caption, was.CurrentStatus().caption);
  EXPECT_EQ(is.CurrentStatus().scoreText, was.CurrentStatus().scoreText);
  // Paused under the cover, its time stopped; the window was told once.
  EXPECT_TRUE(is.Paused());
  EXPECT_TRUE(is.CurrentStatus().cover);
  EXPECT_FALSE(is.CountdownRunning());
  EXPECT_FALSE(next.fe.countdown);
  ASSERT_EQ(next.fe.statuses.size(), statusesBefore + 1);
  EXPECT_TRUE(next.fe.statuses.back() == is.CurrentStatus());
  ASSERT_FALSE(next.fe.changed.empty());
  EXPECT_TRUE(next.fe.changed.back() == (PixelRect{0, 0, 640, 550}));
  EXPECT_TRUE(next.fe.boxes.empty());
  EXPECT_TRUE(next.fe.announced.empty());

  // The pause goes on as the player's: the game continues, and its record, saved again, replays.
  next.play.Choose(Command::NPause);
  EXPECT_TRUE(next.fe.countdown);
  const int32_t tilesLeft = next.play.State().TilesLeft;
  next.PressCell(x2, y2);
  EXPECT_EQ(next.play.State().TilesLeft, tilesLeft - 2) << "the pair selected before the close was removed";
  first.PressCell(x2, y2);
  first.Play(3);
  next.Play(3);
  EXPECT_EQ(next.play.State().Board, first.play.State().Board);
  EXPECT_TRUE(std::equal(is.Picture().Data(), is.Picture().Data() + 640 * 550, was.Picture().Data()))
      << "the resumed game draws on as the one before the close";
  ASSERT_TRUE(next.saves.saved.has_value());
  EXPECT_NE(next.saves.saved->find("\nresumed\nc pause\n"), std::string::npos);
  Replay replay(*next.saves.saved, next.fe.faces);
  std::string error;
  ASSERT_TRUE(replay.Run(error)) << error;
  EXPECT_EQ(replay.Game().State().Board, next.play.State().Board);
}

// The pause a resumed game comes back under is the resume's, not one the player chose: a new game
// started from it is shown at once with its time running. Under a pause the player chose since,
// a new game starts under the cover with its time running.
TEST(SavedGame, ANewGameFromTheResumesPauseIsShownAtOnce) {
  Session first;
  first.play.Choose(Command::NNormal);
  first.Play(2, 1);
  first.play.Choose(Command::NPause);  // paused before the close: the resume's pause all the same
  struct Case {
    const char* what;
    std::vector<Command> before;  // what the player chose after the resume
    Command start;
    bool underTheCover;
  };
  for (const Case& c :
       {Case{"F2", {}, Command::NEasy, false}, Case{"F4", {}, Command::NHard, false},
        Case{"today's deal", {}, Command::NTodaysDeal, false},
        Case{"F9, F9, F2", {Command::NPause, Command::NPause}, Command::NEasy, true},
        Case{"F9, F9, F9, F2", {Command::NPause, Command::NPause, Command::NPause}, Command::NEasy, false}}) {
    Session next;
    next.saves.saved = first.saves.saved;
    ASSERT_TRUE(next.play.ResumeSavedGame()) << c.what;
    for (Command command : c.before) next.play.Choose(command);
    const size_t statuses = next.fe.statuses.size();
    next.play.Choose(c.start);
    EXPECT_EQ(next.fe.pauseMark, c.underTheCover) << c.what;
    EXPECT_EQ(next.fe.cover, c.underTheCover) << c.what;
    EXPECT_TRUE(next.fe.countdown) << c.what;
    EXPECT_EQ(next.fe.statuses.size(), statuses + 1) << c.what << ": the new game shown in one change";
    EXPECT_NE(next.play.Record().Text().find(c.underTheCover ? "\npaused 1\n" : "\npaused 0\n"), std::string::npos)
        << c.what;
    // The time runs either way; F9 goes on, or pauses, as ever.
    next.play.Tick();
    EXPECT_EQ(next.play.GaugeValue(), 99) << c.what;
    next.play.Choose(Command::NPause);
    EXPECT_EQ(next.fe.pauseMark, !c.underTheCover) << c.what;
    EXPECT_TRUE(next.fe.countdown == c.underTheCover) << c.what;
  }
}

TEST(SavedGame, SavedOnlyAtRestAndNeverAfterTheGame) {
  Session g;
  EXPECT_FALSE(g.saves.saved.has_value()) << "nothing before a game";
  g.play.Choose(Command::NEasy);
  ASSERT_TRUE(g.saves.saved.has_value());
  // Inside a removal and inside a box the save stays as it was at the last rest.
  std::string savedInside, recordInside;
  g.fe.onLetEventsIn = [&] { savedInside = *g.saves.saved, recordInside = g.play.Record().Text(); };
  g.Play(1);
  EXPECT_NE(savedInside, recordInside);
  EXPECT_EQ(recordInside.rfind(savedInside, 0), 0u) << "the save is the record up to the press that removes";
  EXPECT_EQ(*g.saves.saved, g.play.Record().Text());
  g.fe.onLetEventsIn = nullptr;

  // A new game replaces it.
  g.play.Choose(Command::NHard);
  EXPECT_NE(g.saves.saved->find("\ndifficulty 3\n"), std::string::npos);
  // The time up leaves nothing to resume; the record of the game stays whole.
  while (g.play.BoardInput()) g.play.Tick();
  EXPECT_FALSE(g.saves.saved.has_value());
  EXPECT_FALSE(g.play.GameUnderWay());
  EXPECT_NE(g.play.Record().Text().find("\ndifficulty 3\n"), std::string::npos);
  const int writes = g.saves.writes;
  g.play.Tick();
  g.play.Choose(Command::NHint);
  EXPECT_EQ(g.saves.writes, writes);
  EXPECT_FALSE(g.play.ResumeSavedGame());
}

// A save that does not reach its storage (a full disk) keeps the one before and is tried again
// at the next move; the player is told once, without a box, until a save reaches it again. The
// notice is no step of play: the game and its record are those of a game whose saves all worked.
TEST(SavedGame, AFailedSaveIsToldOnceAndTriedAgainAtTheNextMove) {
  Session g, twin;
  for (Session* s : {&g, &twin}) s->play.Choose(Command::NEasy), s->Play(1);
  const std::string before = *g.saves.saved;
  g.saves.failWrites = true;
  for (Session* s : {&g, &twin}) s->Play(3), s->play.Choose(Command::NHint);
  EXPECT_EQ(g.fe.notices, std::vector<std::string>{"无法保存游戏进度，下一步时会再试一次。"});
  EXPECT_EQ(*g.saves.saved, before) << "the save made before stays";
  EXPECT_TRUE(g.fe.boxes.empty());

  // The storage has room again: the next move saves the whole game.
  g.saves.failWrites = false;
  for (Session* s : {&g, &twin}) s->play.MoveCursor(CursorMove::Right);
  EXPECT_EQ(*g.saves.saved, g.play.Record().Text());
  // Full again: told again, once.
  g.saves.failWrites = true;
  for (Session* s : {&g, &twin}) s->Play(2);
  EXPECT_EQ(g.fe.notices.size(), 2u);

  EXPECT_EQ(g.play.Record().Text(), twin.play.Record().Text());
  EXPECT_EQ(g.fe.announced, twin.fe.announced);
  EXPECT_EQ(g.fe.statuses.size(), twin.fe.statuses.size());
  EXPECT_TRUE(twin.fe.notices.empty());
}

TEST(SavedGame, NoneSavedStartsAsBefore) {
  Session g;
  const ScriptedFrontEnd before = g.fe;
  EXPECT_FALSE(g.play.ResumeSavedGame());
  EXPECT_EQ(g.fe.statuses.size(), before.statuses.size());
  EXPECT_TRUE(g.fe.changed.empty());
  EXPECT_FALSE(g.play.GameUnderWay());
  EXPECT_TRUE(g.saves.reports.empty());
}

// What changed between the save and the resume, or a write that failed, goes into the record, so
// that the game's record replays whatever happens after the resume.
TEST(SavedGame, ChangesSinceTheSaveAndFailedWritesReplay) {
  Session first;
  first.play.Choose(Command::NEasy);
  first.Play(3, 1);

  // Another copy meanwhile checked winnable deals only, and stored a best score above this game's.
  Session next(true);
  next.records.scores[1] = 100000;
  next.play.Open();
  next.saves.saved = first.saves.saved;
  ASSERT_TRUE(next.play.ResumeSavedGame());
  EXPECT_TRUE(next.play.WinnableOnly());
  EXPECT_NE(next.saves.saved->find("\nb 100000\nc winnable-only\nresumed\n"), std::string::npos);
  // The ranking window's reset fails to write; then the time runs out below the stored best.
  next.records.failWrites = true;
  next.play.Choose(Command::Reset);
  ASSERT_EQ(next.fe.Kinds(), std::vector<std::string>{"error"});
  next.play.Choose(Command::NPause);
  while (next.play.BoardInput()) next.play.Tick();
  EXPECT_EQ(next.fe.Kinds(), (std::vector<std::string>{"error", "message"})) << "no new record to name";
  const std::string text = next.play.Record().Text();
  EXPECT_NE(text.find("\nc reset-records\nwrite failed\n"), std::string::npos);

  Replay replay(text, next.fe.faces);
  std::string error;
  ASSERT_TRUE(replay.Run(error)) << error;
  EXPECT_TRUE(replay.Game().WinnableOnly());
  EXPECT_FALSE(replay.Game().GameUnderWay());
  EXPECT_EQ(replay.Game().State().Score, next.play.State().Score);
}

// A real record of a few pairs, for the bad saves to be made from.
std::string PlayedRecord() {
  Session g;
  g.play.Choose(Command::NEasy);
  g.Play(3, 1);
  return g.play.Record().Text();
}

std::string TimeUpRecord() {
  Session g;
  g.play.Choose(Command::NEasy);
  while (g.play.BoardInput()) g.play.Tick();
  return g.play.Record().Text();
}

struct BadSave {
  const char* name;
  std::string text;
  const char* reason;  // a piece of the one-line report
};

void PrintTo(const BadSave& bad, std::ostream* os) { *os << bad.name; }

class BadSaves : public ::testing::TestWithParam<BadSave> {};

TEST_P(BadSaves, AreSetAsideAndTheGameStartsAsIfNoneWasSaved) {
  Session g;
  g.saves.saved = GetParam().text;
  const size_t statuses = g.fe.statuses.size();
  EXPECT_FALSE(g.play.ResumeSavedGame());
  EXPECT_FALSE(g.saves.saved.has_value());
  EXPECT_EQ(g.saves.bad, GetParam().text) << "kept as it was";
  ASSERT_EQ(g.saves.reports.size(), 1u);
  EXPECT_NE(g.saves.reports[0].find(GetParam().reason), std::string::npos) << g.saves.reports[0];
  EXPECT_EQ(g.saves.reports[0].find('\n'), std::string::npos);
  EXPECT_EQ(g.fe.statuses.size(), statuses);
  EXPECT_TRUE(g.fe.changed.empty());
  EXPECT_TRUE(g.fe.boxes.empty());
  EXPECT_FALSE(g.play.GameUnderWay());
  // And the window plays as ever.
  g.play.Choose(Command::NEasy);
  EXPECT_TRUE(g.play.GameUnderWay());
}

const std::string kPlayed = PlayedRecord();

// The played record with its first line that starts so replaced (or removed, for an empty `by`).
std::string Replaced(std::string text, const std::string& start, const std::string& by) {
  const size_t at = text.find("\n" + start) + 1;
  return text.replace(at, text.find('\n', at) + 1 - at, by.empty() ? "" : by + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSaves,
    ::testing::Values(BadSave{"Empty", "", "empty"},
                      BadSave{"Truncated", kPlayed.substr(0, kPlayed.size() - 3), "cut off"},
                      BadSave{"TruncatedStart", "tavrel-game 1\ndifficulty 1\n", "start"},
                      BadSave{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n", 17), "not text"},
                      BadSave{"FutureVersion", "tavrel-game 3\n" + kPlayed.substr(14), "version 3"},
                      BadSave{"TenMegabytes", kPlayed + std::string(10 << 20, '\n'), "longer than a game writes"},
                      BadSave{"SeedOutOfRange", "tavrel-game 1\ndifficulty 1\nwinnable-only 0\nbest 0\npaused 0\n"
                                                "gauge-colour 008000\ndeal-number none\ndeal 4294967296\n", "line 8"},
                      BadSave{"NoDeal", "tavrel-game 1\ndifficulty 1\nwinnable-only 0\nbest 0\npaused 0\n"
                                        "gauge-colour 008000\ndeal-number none\nt\n", "deals a new board here"},
                      BadSave{"DealsTwice", kPlayed + "deal 5\n", "\"deal 5\" where the game waits"},
                      BadSave{"AnAnswerNoBoxAsked", kPlayed + "yes\n", "\"yes\" where"},
                      BadSave{"ANewGameInside", kPlayed + "c new-hard\n", "never holds"},
                      BadSave{"NotCanonical", "tavrel-game 1\ndifficulty 1\nwinnable-only 0\nbest 0\npaused 0\n"
                                              "gauge-colour 008000\ndeal-number none\ndeal 7\nc pause\nm\n",
                              "does not replay to the same record"},
                      BadSave{"TheGameIsOver", TimeUpRecord(), "over"},
                      // A start of keys: each required once, in its form; the line "events" ends it.
                      BadSave{"MissingKey", Replaced(kPlayed, "best ", ""), "no \"best\""},
                      BadSave{"BadNumber", Replaced(kPlayed, "best ", "best 1e3"), "\"best\" with its value"},
                      BadSave{"RepeatedKey", Replaced(kPlayed, "paused ", "paused 0\npaused 1"), "repeats \"paused\""},
                      BadSave{"NoEventsLine", Replaced(kPlayed, "events", ""), "start is complete"},
                      BadSave{"AWaitsEndLine", Replaced(kPlayed, "t\n", "t\nok"), "is not an event"}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return info.param.name; });

// A start key this game does not know is skipped: a later game may write more of them, in any
// order, and its saves still resume here.
TEST(SavedGame, StartKeysItDoesNotKnowAreSkipped) {
  Session first;
  first.play.Choose(Command::NEasy);
  first.Play(3, 1);
  std::string saved = first.play.Record().Text();
  saved = Replaced(saved, "paused ", "colour-scheme dusk\npaused 0\nhints-left 3 of 5\n-");
  Session next;
  next.saves.saved = saved;
  ASSERT_TRUE(next.play.ResumeSavedGame()) << (next.saves.reports.empty() ? "" : next.saves.reports[0]);
  EXPECT_EQ(next.play.State().Board, first.play.State().Board);
  EXPECT_EQ(next.play.State().Score, first.play.State().Score);
  // Its record goes on as this game writes it: its own keys, not the ones it skipped.
  next.play.Choose(Command::NPause);
  EXPECT_EQ(next.saves.saved->find("colour-scheme"), std::string::npos);
}

// The start of each version, with every value at an end of its range.
const std::string kStartOfVersion1 =
    "tavrel-game 1\ndifficulty 3\nwinnable-only 1\nbest 2147483647\npaused 1\ngauge-colour ff0000\ndeal-number 3-4294967295\n";
const std::string kStartOfVersion2 =
    "tavrel-game 2\ndifficulty 3\nwinnable-only 1\nbest 2147483647\npaused 1\ngauge-colour ff0000\ndeal-number 3-4294967295\n"
    "events\n";

TEST(GameRecordText, EveryLineReadsBackAsWritten) {
  const std::string lines =
      "p 120 -3\nk left\nk right\nk up\nk down\nk home\nk end\nk top\nk bottom\nk press\nk cancel\nc hint\n"
      "c reset-records\nm\nt\nb -2147483648\nresumed\ndeal 4294967295\ndeal 0 unproven\nshuffle 17\nuntil\n"
      "until 1 2 3\nuntil unproven\nuntil 9 unproven\nyes\nno\nwrite ok\nwrite failed\ntoday-best 0\n"
      "record 900 Eve Lee\nrecord -7\nrecord 0  two \\x09spaces\nwrite beaten 2147483647 \\\\\nwrite beaten 5\n"
      "name\nname Ann \\\\ \\x0a\\x7f \xe5\x90\x8d\n";
  // Version 1 has the ends of the waits that answer nothing; version 2 has inputs inside them.
  const struct {
    std::string start, lines;
  } versions[] = {{kStartOfVersion1, lines + ".\nok\n"},
                  {kStartOfVersion2, lines + "t @1\np 3 4 @2147483647\nb 5 @7\nk press @2\nc hint @3\n"}};
  for (const auto& version : versions) {
    SCOPED_TRACE(version.start.substr(0, 13));
    ParsedRecord record;
    std::string error;
    ASSERT_TRUE(ParseGameRecord(version.start + version.lines, record, error)) << error;
    EXPECT_TRUE((record.start == GameStart{3, true, 2147483647, true, 0xff0000, DealNumber{3, 4294967295u}}));
    std::string written;
    for (const GameEvent& e : record.events) written += LineOf(e) + "\n";
    EXPECT_EQ(written, version.lines);
    EXPECT_EQ(record.events[35].text, "Ann \\ \n\x7f \xe5\x90\x8d");
  }
}

TEST(GameRecordText, MalformedLinesAreNamed) {
  const char* both[] = {"p 1", "p 01 2", "p 1 2 3", "p 1 x", "p 100001 0", "k sideways", "c jump", "t ", " t",
                        "T", "b 2147483648", "b -0", "deal", "deal 1 2", "deal -1", "shuffle 1 unproven",
                        "until x", "name \\q", "name \\x4", "ok ok", "", "\r", "record", "record x", "record 05 Eve",
                        "record 5 ", "record 2147483648", "record 5 \\q", "write beaten", "write beaten Eve",
                        "write beaten 5 ", "write okay"};
  // Version 2 has no line for a wait's end, and only an input comes inside one.
  const char* second[] = {".", "ok", "t @0", "t @01", "t @x", "t @", "t @1 @1", "deal 5 @1", "yes @1", "t  @1"};
  for (const auto& [start, lineNumber, extra] :
       {std::tuple{kStartOfVersion1, "line 8 ", std::vector<const char*>{}},
        std::tuple{kStartOfVersion2, "line 9 ", std::vector<const char*>(std::begin(second), std::end(second))}}) {
    std::vector<const char*> lines(std::begin(both), std::end(both));
    lines.insert(lines.end(), extra.begin(), extra.end());
    for (const char* line : lines) {
      ParsedRecord record;
      std::string error;
      EXPECT_FALSE(ParseGameRecord(start + line + "\n", record, error)) << '"' << line << '"';
      EXPECT_EQ(error, std::string(lineNumber) + "is not an event") << '"' << line << '"';
    }
    for (const char* header : {"difficulty 4", "winnable-only 2", "paused yes", "gauge-colour 00800", "deal-number 2-17",
                               "deal-number 1-017", "deal-number 1-", "gauge-colour 00800G", "best 01"}) {
      std::string text = start;
      const std::string name = std::string(header).substr(0, std::string(header).find(' '));
      const size_t at = text.find("\n" + name + " ") + 1;
      text.replace(at, text.find('\n', at) - at, header);
      ParsedRecord record;
      std::string error;
      EXPECT_FALSE(ParseGameRecord(text, record, error)) << header;
      EXPECT_NE(error.find(name == "deal-number" ? "deal" : name), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace tavrel
