// The solver: depth-first search over linkable pairs, each followed by the level's shift.
#include "game/solver.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/board.h"
#include "game/link.h"
#include "game/link_index.h"
#include "game/packed_board.h"
#include "game/shift.h"
#include "game/split_mix.h"

namespace tavrel {

namespace {

// Positions proven lost, by their hash: an open-addressed set that doubles when half full.
class LostSet {
 public:
  LostSet() : slots_(1 << 12, 0) {}
  bool Contains(uint64_t h) const {
    h = h ? h : 1;
    for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == h) return true;
      if (slots_[i] == 0) return false;
    }
  }
  void Insert(uint64_t h) {
    h = h ? h : 1;
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Place(slots_, h);
  }

 private:
  void Place(std::vector<uint64_t>& slots, uint64_t h) {
    for (size_t i = h & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
      if (slots[i] == h) return;
      if (slots[i] == 0) {
        slots[i] = h;
        if (&slots == &slots_) ++count_;
        return;
      }
    }
  }
  void Grow() {
    std::vector<uint64_t> bigger(slots_.size() * 2, 0);
    for (uint64_t h : slots_)
      if (h) Place(bigger, h);
    slots_.swap(bigger);
  }
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

constexpr int64_t kRestartUnit = 256;  // positions in the shortest restart

enum class Outcome { Won, Lost, Cut };

// Whether every line of the block keeps its tiles packed against the side its shift moves
// them to (levels 2, 3, 6, 7), as every board dealt full and shifted since does. A removal of
// two tiles then changes at most their own lines: the shift packs those again and finds
// nothing to move in the others.
bool LinesStayPacked(const GameState& s) {
  auto packed = [&](int32_t lineCount, int32_t lineLength, auto cell) {
    for (int32_t line = 1; line <= lineCount; ++line) {
      bool seenTile = false;
      for (int32_t i = 1; i <= lineLength; ++i) {  // from the side the tiles move away from
        const bool tile = cell(line, i) != 0;
        if (seenTile && !tile) return false;
        seenTile = seenTile || tile;
      }
    }
    return true;
  };
  switch (s.Level) {
    case 2: return packed(s.Cols, s.Rows, [&](int32_t x, int32_t i) { return s.Board[x][i]; });
    case 3: return packed(s.Cols, s.Rows, [&](int32_t x, int32_t i) { return s.Board[x][s.Rows + 1 - i]; });
    case 6: return packed(s.Rows, s.Cols, [&](int32_t y, int32_t i) { return s.Board[s.Cols + 1 - i][y]; });
    case 7: return packed(s.Rows, s.Cols, [&](int32_t y, int32_t i) { return s.Board[i][y]; });
    default: return false;
  }
}

class Search {
 public:
  Search(const GameState& s, const SolveLimits& limits)
      : start_(s), shape_(s), limits_(limits), rng_(SplitMix(limits.seed) | 1),
        linesStayPacked_(LinesStayPacked(s)),
        emptiestRowsFirst_(limits.emptiestRowsFirst && (s.Level == 6 || s.Level == 7)) {
    const int32_t cells = shape_.Cells();
    std::vector<uint8_t> root(static_cast<size_t>(cells), 0);
    for (int32_t x = 1; x <= s.Cols; ++x)
      for (int32_t y = 1; y <= s.Rows; ++y)
        if (s.Board[x][y] != 0) {
          // A packed cell holds a code in one byte; a code outside 1..26 is no tile of the game.
          if (s.Board[x][y] < 1 || s.Board[x][y] > 26) unsupported_ = true;
          root[static_cast<size_t>(shape_.At(x, y))] = static_cast<uint8_t>(s.Board[x][y]);
          ++tiles_;
        }
    cellTile_.resize(static_cast<size_t>(tiles_));
    byCode_.resize(static_cast<size_t>(tiles_));
    const size_t depth = static_cast<size_t>(tiles_ / 2 + 2);
    boards_.assign(depth * static_cast<size_t>(cells), 0);
    std::copy(root.begin(), root.end(), boards_.begin());
    moves_.resize(depth);
    // The position's hash: a key for each cell and code, kept up to date through every move.
    keys_.resize(static_cast<size_t>(cells) * 27);
    for (size_t i = 0; i < keys_.size(); ++i) keys_[i] = SplitMix(i * 0x100000001B3ull + 7);
    for (int32_t i = 0; i < cells; ++i)
      if (root[static_cast<size_t>(i)]) rootHash_ ^= CellKey(i, root[static_cast<size_t>(i)]);
  }

  SolveResult Run() {
    SolveResult result;
    if (unsupported_) return result;  // Unknown: a code of no tile
    if (tiles_ == 0) {
      result.verdict = Verdict::Won;
      return result;
    }
    // Restarts with fresh tie-breaks, their budgets in the Luby sequence: a deal that one
    // order of equally good pairs gets lost in is often won at once in another, and the
    // budgets still grow without bound, so that a lost deal can be proven lost.
    for (int64_t run = 1; !stopped_; ++run) {
      const int64_t budget = kRestartUnit * Luby(run);
      const int64_t left = limits_.nodes - nodes_;
      if (left <= 0) break;
      restartLimit_ = nodes_ + std::min(budget, left);
      line_.clear();
      const Outcome outcome = Dfs(0, tiles_, rootHash_);
      if (outcome == Outcome::Won) {
        // The line is played once more through the rules themselves before it is trusted.
        GameState check = start_;
        if (PlayLine(check, line_)) {
          result.verdict = Verdict::Won;
          result.line = line_;
        }
        break;
      }
      if (outcome == Outcome::Lost) {
        result.verdict = Verdict::Lost;
        break;
      }
    }
    result.nodes = nodes_;
    return result;
  }

 private:
  // The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...: restart budgets that keep most
  // runs short, as suits searches whose cost varies wildly with their first choices.
  static int64_t Luby(int64_t i) {
    for (int64_t k = 1;; ++k) {
      if (i == (int64_t{1} << k) - 1) return int64_t{1} << (k - 1);
      if (i < (int64_t{1} << k) - 1) return Luby(i - (int64_t{1} << (k - 1)) + 1);
    }
  }

  uint32_t Random() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return static_cast<uint32_t>(rng_ >> 32);
  }

  uint64_t CellKey(int32_t cell, uint8_t code) const {
    return keys_[static_cast<size_t>(cell) * 27 + code];
  }

  uint8_t* Board(size_t depth) {
    return boards_.data() + depth * static_cast<size_t>(shape_.Cells());
  }

  struct Candidate {
    PairMove move;
    uint32_t key;  // tiles of its kind left, then, if asked, the tiles in its rows; then at random
  };

  // Whether removing m moves no tile: on a level whose lines stay packed, each of its tiles
  // is the outermost of its line, or the other tile of the pair is and it lies next to it.
  bool NothingShifts(const uint8_t* board, const PairMove& m) const {
    int32_t dx = 0, dy = 0;  // from a tile to the cell beyond it, away from where its line packs
    switch (start_.Level) {
      case 2: dy = -1; break;
      case 3: dy = 1; break;
      case 6: dx = 1; break;
      case 7: dx = -1; break;
      default: return false;
    }
    const int32_t a = shape_.At(m.x1, m.y1), b = shape_.At(m.x2, m.y2);
    const int32_t beyondA = shape_.At(m.x1 + dx, m.y1 + dy), beyondB = shape_.At(m.x2 + dx, m.y2 + dy);
    return (board[beyondA] == 0 || beyondA == b) && (board[beyondB] == 0 || beyondB == a);
  }

  // Every linkable pair, those of the kinds with the fewest tiles left first. A kind down to
  // two linkable tiles whose removal moves no other tile (every such pair on level 1, where
  // nothing moves) is taken at once, alone: a line that wins without taking it first still
  // wins with it taken first, since its boards are then the same but for two more empty
  // cells, which block no link, and every other tile moves as it did.
  void Generate(const uint8_t* board, std::vector<Candidate>& out) {
    out.clear();
    links_.Clear(shape_.cols, shape_.rows);
    // The tiles grouped by code in board order, through a count of each code.
    int32_t count[28] = {};
    int32_t n = 0;
    int32_t rowTiles[31] = {};  // counted only for emptiestRowsFirst_
    for (int32_t x = 1; x <= shape_.cols; ++x) {
      const uint8_t* column = board + shape_.At(x, 0);
      // The column's tiles as bits first, without a branch for each cell.
      uint32_t tiles = 0;
      for (int32_t y = 1; y <= shape_.rows; ++y) tiles |= static_cast<uint32_t>(column[y] != 0) << y;
      for (; tiles != 0; tiles &= tiles - 1) {
        const int32_t y = __builtin_ctz(tiles);
        links_.Occupy(x, y);
        ++count[column[y] + 1];
        cellTile_[static_cast<size_t>(n++)] = {x, y, column[y]};
        if (emptiestRowsFirst_) ++rowTiles[y];
      }
    }
    for (int32_t code = 1; code <= 27; ++code) count[code] += count[code - 1];
    int32_t next[27];
    std::copy(count, count + 27, next);
    // A tile with a tile on each side reaches no cell but its own: it links only with a tile of
    // its code next to it, and its runs need not be worked out.
    const int32_t stride = shape_.stride;
    for (int32_t i = 0; i < n; ++i) {
      const CellTile& t = cellTile_[static_cast<size_t>(i)];
      const uint8_t* c = board + shape_.At(t.x, t.y);
      LinkIndex::Reach& r = byCode_[static_cast<size_t>(next[t.code]++)];
      if (c[-1] && c[1] && c[-stride] && c[stride]) {
        r = {t.x, t.y, 0, 0};
      } else {
        r = links_.ReachOf(t.x, t.y);
      }
    }
    for (int32_t code = 1; code <= 26; ++code) {
      const LinkIndex::Reach* p = byCode_.data() + count[code];
      const int32_t tiles = count[code + 1] - count[code];
      const uint32_t key = static_cast<uint32_t>(tiles) << 24;
      for (int32_t i = 0; i < tiles; ++i)
        for (int32_t j = i + 1; j < tiles; ++j) {
          const bool links = p[i].rowRun == 0 || p[j].rowRun == 0
                                 ? std::abs(p[i].x - p[j].x) + std::abs(p[i].y - p[j].y) == 1
                                 : links_.Links(p[i], p[j]);
          if (!links) continue;
          const PairMove move{p[i].x, p[i].y, p[j].x, p[j].y};
          if (tiles == 2 && (start_.Level == 1 || (linesStayPacked_ && NothingShifts(board, move)))) {
            out.assign(1, {move, 0});
            return;
          }
          if (emptiestRowsFirst_) {
            const auto inRows = static_cast<uint32_t>(rowTiles[move.y1] + rowTiles[move.y2]);
            out.push_back({move, key | inRows << 16 | (Random() & 0xFFFF)});
          } else {
            out.push_back({move, key | (Random() & 0xFFFFFF)});
          }
        }
    }
    // Stable, so that equal keys keep the order of generation whatever the standard library:
    // every platform then searches alike, and a game replays the same deals everywhere. An
    // insertion sort, since the pairs are a few dozen at most and a merge sort's buffer would
    // be taken and given back at every position.
    for (size_t i = 1; i < out.size(); ++i) {
      const Candidate c = out[i];
      size_t j = i;
      for (; j > 0 && out[j - 1].key > c.key; --j) out[j] = out[j - 1];
      out[j] = c;
    }
  }

  // The child of `board` after removing m and shifting, written into `child`; returns its hash.
  uint64_t Child(const uint8_t* board, uint8_t* child, const PairMove& m, uint64_t h) {
    std::copy(board, board + shape_.Cells(), child);
    const int32_t a = shape_.At(m.x1, m.y1), b = shape_.At(m.x2, m.y2);
    h ^= CellKey(a, child[a]) ^ CellKey(b, child[b]);
    child[a] = child[b] = 0;
    auto moved = [&](int32_t from, int32_t to) {
      h ^= CellKey(from, child[to]) ^ CellKey(to, child[to]);
    };
    if (linesStayPacked_) {
      PackedCloseUp(child, shape_, start_.Level, a, b, moved);
    } else {
      PackedShift(child, shape_, start_.Level, moved);
    }
    return h;
  }

  Outcome Dfs(size_t depth, int32_t tiles, uint64_t h) {
    if (tiles == 0) return Outcome::Won;
    if (nodes_ >= restartLimit_) return Outcome::Cut;
    ++nodes_;
    if ((nodes_ & 255) == 0 && limits_.keepGoing && !limits_.keepGoing()) {
      stopped_ = true;
      restartLimit_ = 0;
      return Outcome::Cut;
    }
    if (lost_.Contains(h)) return Outcome::Lost;

    const uint8_t* board = Board(depth);
    uint8_t* child = Board(depth + 1);
    std::vector<Candidate>& moves = moves_[depth];
    Generate(board, moves);
    bool cut = false;
    for (const Candidate& c : moves) {
      line_.push_back(c.move);
      const Outcome outcome = Dfs(depth + 1, tiles - 2, Child(board, child, c.move, h));
      if (outcome == Outcome::Won) return outcome;
      line_.pop_back();
      if (outcome == Outcome::Cut) {
        cut = true;
        if (nodes_ >= restartLimit_) break;
      }
    }
    if (cut) return Outcome::Cut;
    lost_.Insert(h);
    return Outcome::Lost;
  }

  const GameState& start_;
  const PackedShape shape_;
  const SolveLimits& limits_;
  uint64_t rng_;
  const bool linesStayPacked_;
  const bool emptiestRowsFirst_;
  bool unsupported_ = false;
  std::vector<uint8_t> boards_;  // one packed board for each depth, the root first
  int32_t tiles_ = 0;
  int64_t nodes_ = 0, restartLimit_ = 0;
  bool stopped_ = false;
  uint64_t rootHash_ = 0;
  std::vector<uint64_t> keys_;
  LostSet lost_;
  LinkIndex links_;
  std::vector<PairMove> line_;
  std::vector<std::vector<Candidate>> moves_;
  struct CellTile {
    int32_t x, y;
    uint8_t code;
  };
  std::vector<CellTile> cellTile_;        // the tiles of the position in board order
  std::vector<LinkIndex::Reach> byCode_;  // the same, grouped by code
};

}  // namespace

SolveResult SolveBoard(const GameState& s, const SolveLimits& limits) {
  return Search(s, limits).Run();
}

bool PlayLine(GameState& s, const std::vector<PairMove>& line) {
  for (const PairMove& m : line) {
    if (s.Board[m.x1][m.y1] == 0 || !FindLink(s, m.x1, m.y1, m.x2, m.y2)) return false;
    s.Board[m.x1][m.y1] = 0;
    s.Board[m.x2][m.y2] = 0;
    s.TilesLeft -= 2;
    ShiftTiles(s);
  }
  return true;
}

namespace {

// Tries the board, then changes it with `next` and tries again, until the solver proves it
// winnable or the bound is used up; the board is always tried after its last change.
template <typename Next>
bool TryUntilWinnable(GameState& s, const WinnableBound& bound, bool tryFirst, Next next) {
  int64_t left = bound.nodes;
  if (!tryFirst) next();
  while (true) {
    SolveLimits limits;
    limits.nodes = std::min(bound.nodesPerAttempt, left);
    const SolveResult r = SolveBoard(s, limits);
    if (r.verdict == Verdict::Won) return true;
    left -= r.nodes + bound.attemptCost;
    if (left <= 0) return false;
    next();
  }
}

}  // namespace

bool DealWinnable(GameState& s, RandomSource& random, const WinnableBound& bound) {
  return TryUntilWinnable(s, bound, false, [&] { DealBoard(s, random); });
}

bool ShuffleWinnable(GameState& s, RandomSource& random, const WinnableBound& bound) {
  return TryUntilWinnable(s, bound, true, [&] { ShuffleTiles(s, random); });
}

}  // namespace tavrel
