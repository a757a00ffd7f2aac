// The solver as it was before its board was packed: kept only so that the benchmark can
// set the two side by side in one run. Its search and link index, unchanged but for names.
#include "bench/solver_before.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/board.h"
#include "game/link.h"
#include "game/shift.h"

namespace tavrel {
namespace before {
namespace {

class LinkIndex {
 public:
  void Index(const GameState& s);
  // (x1, y1) and (x2, y2): two different tiles of the same code inside the block.
  bool Links(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

 private:
  // Occupied cells of column x above row y (rows 0..y-1), and of row y left of column x.
  bool ColumnEmpty(int32_t x, int32_t ya, int32_t yb) const;  // rows ya..yb, both included
  bool RowEmpty(int32_t y, int32_t xa, int32_t xb) const;     // columns xa..xb, both included

  int32_t cols_ = 0, rows_ = 0;
  std::array<std::array<int16_t, 33>, 43> columnCount_{}, rowCount_{};  // prefix counts
  // The empty run beside each cell: the furthest column left and right, and row up and down,
  // that a straight segment from the cell reaches through empty cells, the frame included.
  std::array<std::array<int8_t, 32>, 42> left_{}, right_{}, up_{}, down_{};
};

void LinkIndex::Index(const GameState& s) {
  cols_ = s.Cols;
  rows_ = s.Rows;
  const int32_t lastX = cols_ + 1, lastY = rows_ + 1;
  for (int32_t x = 0; x <= lastX; ++x) {
    columnCount_[x][0] = 0;
    int32_t above = -1;  // the nearest occupied row above
    for (int32_t y = 0; y <= lastY; ++y) {
      const bool tile = s.Board[x][y] != 0;
      columnCount_[x][y + 1] = static_cast<int16_t>(columnCount_[x][y] + tile);
      up_[x][y] = static_cast<int8_t>(above + 1);
      if (tile) above = y;
    }
    int32_t below = lastY + 1;
    for (int32_t y = lastY; y >= 0; --y) {
      down_[x][y] = static_cast<int8_t>(below - 1);
      if (s.Board[x][y] != 0) below = y;
    }
  }
  for (int32_t y = 0; y <= lastY; ++y) {
    rowCount_[y][0] = 0;
    int32_t before = -1;
    for (int32_t x = 0; x <= lastX; ++x) {
      const bool tile = s.Board[x][y] != 0;
      rowCount_[y][x + 1] = static_cast<int16_t>(rowCount_[y][x] + tile);
      left_[x][y] = static_cast<int8_t>(before + 1);
      if (tile) before = x;
    }
    int32_t after = lastX + 1;
    for (int32_t x = lastX; x >= 0; --x) {
      right_[x][y] = static_cast<int8_t>(after - 1);
      if (s.Board[x][y] != 0) after = x;
    }
  }
}

bool LinkIndex::ColumnEmpty(int32_t x, int32_t ya, int32_t yb) const {
  if (ya > yb) std::swap(ya, yb);
  return columnCount_[x][yb + 1] == columnCount_[x][ya];
}

bool LinkIndex::RowEmpty(int32_t y, int32_t xa, int32_t xb) const {
  if (xa > xb) std::swap(xa, xb);
  return rowCount_[y][xb + 1] == rowCount_[y][xa];
}

bool LinkIndex::Links(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  // Straight: the cells strictly between are empty (neighbours have none).
  if (x1 == x2) {
    const int32_t lo = std::min(y1, y2), hi = std::max(y1, y2);
    if (hi - lo == 1 || ColumnEmpty(x1, lo + 1, hi - 1)) return true;
  }
  if (y1 == y2) {
    const int32_t lo = std::min(x1, x2), hi = std::max(x1, x2);
    if (hi - lo == 1 || RowEmpty(y1, lo + 1, hi - 1)) return true;
  }
  // One corner: the corner lies in the first tile's run on one line and the second's on the
  // other; a corner on a tile's own line is that tile, never empty.
  if (x1 != x2 && y1 != y2) {
    if (left_[x1][y1] <= x2 && x2 <= right_[x1][y1] && up_[x2][y2] <= y1 && y1 <= down_[x2][y2])
      return true;
    if (up_[x1][y1] <= y2 && y2 <= down_[x1][y1] && left_[x2][y2] <= x1 && x1 <= right_[x2][y2])
      return true;
  }
  // Two corners, middle segment on column k: k in both tiles' row runs, the column clear
  // from row y1 to row y2.
  for (int32_t k = std::max(left_[x1][y1], left_[x2][y2]),
               end = std::min(right_[x1][y1], right_[x2][y2]);
       k <= end; ++k)
    if (k != x1 && k != x2 && ColumnEmpty(k, y1, y2)) return true;
  // Middle segment on row k.
  for (int32_t k = std::max(up_[x1][y1], up_[x2][y2]), end = std::min(down_[x1][y1], down_[x2][y2]);
       k <= end; ++k)
    if (k != y1 && k != y2 && RowEmpty(k, x1, x2)) return true;
  return false;
}


uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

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

class Search {
 public:
  Search(const GameState& s, const SolveLimits& limits)
      : s_(s), limits_(limits), rng_(SplitMix(limits.seed) | 1) {
    cells_ = s_.Cols * s_.Rows;
    keys_.resize(static_cast<size_t>(cells_) * 27);
    for (size_t i = 0; i < keys_.size(); ++i) keys_[i] = SplitMix(i * 0x100000001B3ull + 7);
    for (int32_t x = 1; x <= s_.Cols; ++x)
      for (int32_t y = 1; y <= s_.Rows; ++y) tiles_ += s_.Board[x][y] != 0;
    const size_t depth = static_cast<size_t>(tiles_ / 2 + 1);
    moves_.resize(depth);
    saved_.resize(depth, std::vector<int32_t>(static_cast<size_t>(cells_)));
  }

  SolveResult Run() {
    SolveResult result;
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
      const Outcome outcome = Dfs(0, tiles_);
      if (outcome == Outcome::Won) {
        result.verdict = Verdict::Won;
        result.line = line_;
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

  uint64_t Hash() const {
    uint64_t h = 0;
    size_t i = 0;
    for (int32_t x = 1; x <= s_.Cols; ++x)
      for (int32_t y = 1; y <= s_.Rows; ++y, ++i)
        if (s_.Board[x][y] != 0) h ^= keys_[i * 27 + static_cast<size_t>(s_.Board[x][y])];
    return h;
  }

  void Save(std::vector<int32_t>& to) const {
    size_t i = 0;
    for (int32_t x = 1; x <= s_.Cols; ++x)
      for (int32_t y = 1; y <= s_.Rows; ++y) to[i++] = s_.Board[x][y];
  }
  void Restore(const std::vector<int32_t>& from) {
    size_t i = 0;
    for (int32_t x = 1; x <= s_.Cols; ++x)
      for (int32_t y = 1; y <= s_.Rows; ++y) s_.Board[x][y] = from[i++];
  }

  struct Candidate {
    PairMove move;
    uint32_t key;  // tiles of its kind left, then a random tie-break
  };

  // Every linkable pair, those of the kinds with the fewest tiles left first. On level 1
  // tiles never move and a removal only empties cells, so a kind down to two linkable
  // tiles can be taken at once: no line is lost by taking it first.
  void Generate(std::vector<Candidate>& out) {
    out.clear();
    links_.Index(s_);
    for (auto& p : byCode_) p.clear();
    for (int32_t x = 1; x <= s_.Cols; ++x)
      for (int32_t y = 1; y <= s_.Rows; ++y) {
        const int32_t code = s_.Board[x][y];
        if (code > 0 && code <= 26) byCode_[static_cast<size_t>(code)].push_back({x, y});
      }
    for (size_t code = 1; code <= 26; ++code) {
      const auto& p = byCode_[code];
      const uint32_t count = static_cast<uint32_t>(p.size());
      for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j) {
          // The index rules out at once what cannot link; FindLink has the last word.
          if (!links_.Links(p[i].first, p[i].second, p[j].first, p[j].second) ||
              !FindLink(s_, p[i].first, p[i].second, p[j].first, p[j].second))
            continue;
          const PairMove move{p[i].first, p[i].second, p[j].first, p[j].second};
          if (s_.Level == 1 && count == 2) {
            out.assign(1, {move, 0});
            return;
          }
          out.push_back({move, (count << 24) | (Random() & 0xFFFFFF)});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
  }

  Outcome Dfs(size_t depth, int32_t tiles) {
    if (tiles == 0) return Outcome::Won;
    if (nodes_ >= restartLimit_) return Outcome::Cut;
    ++nodes_;
    if ((nodes_ & 255) == 0 && limits_.keepGoing && !limits_.keepGoing()) {
      stopped_ = true;
      restartLimit_ = 0;
      return Outcome::Cut;
    }
    const uint64_t h = Hash();
    if (lost_.Contains(h)) return Outcome::Lost;

    std::vector<Candidate>& moves = moves_[depth];
    Generate(moves);
    std::vector<int32_t>& saved = saved_[depth];
    Save(saved);
    bool cut = false;
    for (const Candidate& c : moves) {
      const PairMove& m = c.move;
      s_.Board[m.x1][m.y1] = 0;
      s_.Board[m.x2][m.y2] = 0;
      ShiftTiles(s_);
      line_.push_back(m);
      const Outcome outcome = Dfs(depth + 1, tiles - 2);
      if (outcome == Outcome::Won) return outcome;
      line_.pop_back();
      Restore(saved);
      if (outcome == Outcome::Cut) {
        cut = true;
        if (nodes_ >= restartLimit_) break;
      }
    }
    if (cut) return Outcome::Cut;
    lost_.Insert(h);
    return Outcome::Lost;
  }

  GameState s_;  // the working copy: FindLink writes its record here, never into the caller's
  const SolveLimits& limits_;
  uint64_t rng_;
  int32_t cells_ = 0, tiles_ = 0;
  int64_t nodes_ = 0, restartLimit_ = 0;
  bool stopped_ = false;
  std::vector<uint64_t> keys_;
  LostSet lost_;
  LinkIndex links_;
  std::vector<PairMove> line_;
  std::vector<std::vector<Candidate>> moves_;
  std::vector<std::vector<int32_t>> saved_;
  std::vector<std::pair<int32_t, int32_t>> byCode_[27];
};

}  // namespace

SolveResult SolveBoard(const GameState& s, const SolveLimits& limits) {
  return Search(s, limits).Run();
}

}  // namespace before
}  // namespace tavrel
