// A hard game at the play layer with a front end that answers at once, and the removals the
// benchmarks time on it: shared by the native benchmarks and their WebAssembly twin.
#pragma once

#include <optional>
#include <string>

#include "bench/dead_end_board.h"
#include "game/board.h"
#include "game/pair.h"
#include "play/play.h"

namespace tavrel {

// Tile faces as plain cells: drawing them costs what drawing the real ones costs.
inline TileFaces PlainFaces() {
  TileFaces faces{};
  for (Canvas& face : faces) face = Canvas(40, 50);
  return faces;
}

class QuietFrontEnd : public FrontEnd {
 public:
  void ShowMessage(const std::string&, Done closed) override { closed(); }
  void AskYesNo(const std::string&, YesNo answered) override { answered(false); }
  void AskText(const std::string&, const std::string&, const std::string&, Typed answered) override { answered({}); }
  void ShowError(const std::string&, Done closed) override { closed(); }
  void LetEventsIn(Done then) override { then(); }
  void Pause(int32_t, Done over) override { over(); }
  void PictureChanged(const PixelRect&) override {}
  void CursorChanged(const Cursor&) override {}
  void Announce(const std::string&) override {}
  void Notify(const std::string&) override {}
  const TileFaces& Faces() override { return faces_; }
  void StatusChanged(const Status&) override {}
  void StartCountdown() override {}
  void StopCountdown() override {}
  void SetRankingTexts(const RankingTexts&) override {}
  void ShowRankingWindow() override {}
  void OpenAboutWindow(Done closed) override { closed(); }
  void CloseMainWindow() override {}

 private:
  TileFaces faces_ = PlainFaces();
};

class NoRecords : public RecordStore {
 public:
  std::string ReadName(int32_t) override { return {}; }
  int32_t ReadScore(int32_t) override { return 0; }
  bool WriteRecord(int32_t, const std::string&, int32_t) override { return true; }
  std::string Place() const override { return {}; }
};

struct HardGame {
  HardGame() : play(fe, records, random) { play.StartGame(Difficulty::Hard); }
  void Centre(int32_t x, int32_t y, int32_t& X, int32_t& Y) {
    const GameState& s = play.State();
    X = s.OriginX + (x - 1) * s.CellWidth + s.CellWidth / 2;
    Y = s.OriginY + (y - 1) * s.CellHeight + s.CellHeight / 2;
  }
  QuietFrontEnd fe;
  NoRecords records;
  SeededRandom random{2024};
  Play play;
};

// A pair's removal: the board before it, the first tile (already pressed) and the second.
struct Removal {
  GameState start;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The first pair the scan finds on the dealt hard board at the given level: the dead-end check
// after it stops at the first pair it finds.
inline std::optional<Removal> DealtBoardRemoval(HardGame& game, int32_t level) {
  game.play.State().Level = level;
  Removal r{game.play.State()};
  GameState probe = r.start;
  if (!FindPair(probe, r.x1, r.y1, r.x2, r.y2)) return std::nullopt;
  return r;
}

// The removal whose dead-end check scans the whole board and finds nothing: the worst case.
inline std::optional<Removal> DeadEndRemoval(HardGame& game) {
  GameState& s = game.play.State();
  s.Level = 1;
  uint32_t seed = 1;
  while (!LayDeadEndBoard(s, seed, 7, 5))
    if (++seed > 1000) return std::nullopt;
  return Removal{s, 7, 5, 8, 5};
}

// The board as it was before the second press, its first tile pressed.
inline void PrepareRemoval(HardGame& game, const Removal& r) {
  GameState& s = game.play.State();
  s = r.start;
  s.ClickCount = 1;
  s.FirstX = r.x1;
  s.FirstY = r.y1;
}

// The second press: the marks, the link, the shift, the repaint and the dead-end scan.
inline void PressSecond(HardGame& game, const Removal& r) {
  int32_t X, Y;
  game.Centre(r.x2, r.y2, X, Y);
  game.play.PressTileNow(X, Y);
}

}  // namespace tavrel
