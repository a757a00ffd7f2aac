// A game on a scripted front end, memory records and a seeded random source, with helpers to
// lay out boards, press cells and compare the board picture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/random.h"
#include "play/play.h"
#include "tests/game/board_text.h"
#include "tests/play/board_pictures.h"
#include "tests/play/scripted_front_end.h"
#include "view/board_view.h"

namespace tavrel {

struct Point {
  int32_t x, y;
};

inline Point CellCentre(const GameState& s, int32_t x, int32_t y) {
  return {x * s.CellWidth - s.CellWidth / 2 + s.OriginX, y * s.CellHeight - s.CellHeight / 2 + s.OriginY};
}

// The pixels that a 4-pixel link line along this row or column may cover.
inline Area RowBand(int32_t y) { return {0, y - 2, 640, y + 2}; }
inline Area ColumnBand(int32_t x) { return {x - 2, 0, x + 2, 550}; }

// A game as a front end starts it: the records loaded, the ranking window's texts filled.
class PlayTest : public ::testing::Test {
 protected:
  PlayTest() : play(fe, records, random) {
    play.Open();
    play.FillRanking();
  }

  GameState& S() { return play.State(); }
  const Canvas& Picture() { return play.Picture(); }
  void PressAt(Point p) { play.PressBoard(p.x, p.y); }
  void Press(int32_t x, int32_t y) { PressAt(CellCentre(S(), x, y)); }
  Area Cell(int32_t x, int32_t y) { return CellArea(S(), x, y); }

  // Starts an easy game and lays the rows over its board, at the given level.
  void StartWith(const Rows& rows, int32_t level = 1) {
    play.Choose(Command::NEasy);
    S().Level = level;
    LayBoard(S(), rows);
  }

  // The last point of the time, then its tick.
  void RunOut() {
    play.SetGaugeValue(1);
    play.Tick();
  }

  // The board picture that the current state paints.
  Pixels Painted() {
    Canvas expected(640, 550);
    DrawBoard(expected, S(), fe.faces);
    return Snapshot(expected);
  }

  ScriptedFrontEnd fe;
  MemoryRecordStore records;
  SeededRandom random;
  Play play;
};

}  // namespace tavrel
