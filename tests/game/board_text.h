// Board fixtures written as text: rows of letters a..z (codes 1..26) and '.' for an empty cell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/state.h"

namespace tavrel {

inline int32_t CodeOfLetter(char c) { return c == '.' ? 0 : c - 'a' + 1; }
inline char LetterOfCode(int32_t code) {
  return code == 0 ? '.' : code >= 1 && code <= 26 ? static_cast<char>('a' + code - 1) : '?';
}

// Writes the rows into the tile block from (1, 1); Cols and Rows are left as they are.
inline void PutText(GameState& s, const std::vector<std::string>& rows) {
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      s.Board[x + 1][y + 1] = CodeOfLetter(rows[y][x]);
}

// Empties the tile block and its frame, then writes the rows from cell (1, 1). TilesLeft is set
// to the number of tiles laid.
inline void LayBoard(GameState& s, const std::vector<std::string>& rows) {
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    for (int32_t y = 0; y <= s.Rows + 1; ++y) s.Board[x][y] = 0;
  PutText(s, rows);
  s.TilesLeft = 0;
  for (const std::string& row : rows)
    for (char c : row) s.TilesLeft += c != '.';
}

// A state whose tile block is exactly the given rows (all of one width); the frame is empty.
inline GameState BoardFromText(const std::vector<std::string>& rows) {
  GameState s;
  s.Rows = static_cast<int32_t>(rows.size());
  s.Cols = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
  PutText(s, rows);
  return s;
}

// The tile block as rows of text, for comparisons that print readably when they fail.
inline std::vector<std::string> BlockText(const GameState& s) {
  std::vector<std::string> rows;
  for (int32_t y = 1; y <= s.Rows; ++y) {
    std::string row;
    for (int32_t x = 1; x <= s.Cols; ++x) row += LetterOfCode(s.Board[x][y]);
    rows.push_back(row);
  }
  return rows;
}

// Whether every cell of the frame ring around the tile block is empty.
inline bool FrameEmpty(const GameState& s) {
  for (int32_t x = 0; x <= s.Cols + 1; ++x)
    if (s.Board[x][0] != 0 || s.Board[x][s.Rows + 1] != 0) return false;
  for (int32_t y = 0; y <= s.Rows + 1; ++y)
    if (s.Board[0][y] != 0 || s.Board[s.Cols + 1][y] != 0) return false;
  return true;
}

// Every variable of the state but the grid, in declared order, for "nothing else changed".
inline std::array<int32_t, 23> StateFields(const GameState& s) {
  return {s.Difficulty, s.Level,    s.Cols,     s.Rows,       s.OriginX,  s.OriginY,
          s.CellWidth,  s.CellHeight, s.KindCount, s.TilesLeft, s.TimeBonus, s.LinkDelay,
          s.Score,      s.PairPoints, s.LinkX1,  s.LinkX2,    s.LinkY1,   s.LinkY2,
          s.FirstX,     s.FirstY,   s.ClickCount, s.LinkKind,   s.HasMove ? 1 : 0};
}

inline int32_t TilesOnBoard(const GameState& s) {
  int32_t n = 0;
  for (int32_t x = 1; x <= s.Cols; ++x)
    for (int32_t y = 1; y <= s.Rows; ++y) n += s.Board[x][y] != 0;
  return n;
}

}  // namespace tavrel
