// Writes the version-1 game records kept under tests/play/fixtures/v1, as the game of the day they
// were made wrote them: a saved game in the middle of a level, a saved game just after a dead end's
// shuffle question was answered, and a record's game with the record file that holds its record.
// Each game is played through Play by a scripted player with a clock that deals the same boards
// on every run; the record's game and its record are written by the desktop's own record store.
// Usage: make_v1_records <directory>
#include <cstdio>
#include <fstream>
#include <string>

#include <QString>

#include "game/pair.h"
#include "tests/play/recorded_session.h"
#include "ui/file_record_store.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// A normal game: the first level cleared, some pairs of the second taken with ticks between them,
// the gauge past green, a hint asked for and one tile of its pair left selected.
bool SavedMidLevel(const std::string& dir) {
  tavrel::Session g;
  g.play.Choose(tavrel::Command::NNormal);
  g.ClearLevel();
  g.Play(5, 2);
  while (g.play.CurrentStatus().gaugeColour == tavrel::Play::kGaugeGreen) g.play.Tick();
  g.play.Choose(tavrel::Command::NHint);
  tavrel::GameState s = g.play.State();
  int32_t x1, y1, x2, y2;
  if (!tavrel::FindPair(s, x1, y1, x2, y2)) return false;
  g.PressCell(x1, y1);
  return g.saves.saved && WriteFile(dir + "/saved-game.txt", *g.saves.saved);
}

// An easy game played until a removal leaves no pair and the game asks whether to shuffle: the
// player says Yes; the save is the one made once the game came to rest after the answer.
bool SavedAfterDeadEnd(const std::string& dir) {
  tavrel::Session g;
  g.fe.yesAnswers = {true};
  g.play.Choose(tavrel::Command::NEasy);
  for (int pairs = 0; pairs < 500 && g.play.Record().Text().find("\nyes\n") == std::string::npos; ++pairs) {
    if (!g.TakePair()) return false;
  }
  const std::string text = g.play.Record().Text();
  return text.find("\nyes\n") != std::string::npos && g.saves.saved && *g.saves.saved == text &&
         WriteFile(dir + "/saved-after-dead-end.txt", text);
}

// An easy game whose time runs out with a new record: the player types a name, and the record
// with its game goes to score.ini and score-easy.game in the directory.
bool KeptRecordGame(const std::string& dir) {
  tavrel::FileRecordStore store(QString::fromStdString(dir + "/score.ini"));
  tavrel::ScriptedFrontEnd fe;
  tavrel::MemorySettings settings;
  tavrel::MemorySavedGames saves;
  tavrel::ClockRandom random(tavrel::SteppingClock());
  tavrel::Play play(fe, store, random);
  play.UseSettings(settings);
  play.UseSavedGames(saves);
  play.Open();
  fe.textAnswers = {"Ann"};
  play.Choose(tavrel::Command::NEasy);
  for (int i = 0; i < 6; ++i) {
    play.Tick();
    tavrel::GameState s = play.State();
    int32_t x1, y1, x2, y2;
    if (!tavrel::FindPair(s, x1, y1, x2, y2)) return false;
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}})
      play.PressBoard(x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY);
  }
  while (play.GameUnderWay()) play.Tick();
  return store.ReadScore(1) == play.State().Score && store.ReadName(1) == "Ann" && !store.ReadGame(1).empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  if (!SavedMidLevel(dir)) return std::fprintf(stderr, "the mid-level save failed\n"), 1;
  if (!SavedAfterDeadEnd(dir)) return std::fprintf(stderr, "the dead end's save failed\n"), 1;
  if (!KeptRecordGame(dir)) return std::fprintf(stderr, "the record's game failed\n"), 1;
  return 0;
}
