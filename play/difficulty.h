// The three difficulties of a game, and a table that holds one value for each of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tavrel {

// Each difficulty's value is its number where the game stores or records it (the record file's
// sections, the page's storage keys, the game record, the deal number): 1 to 3.
enum class Difficulty : int32_t { Easy = 1, Normal = 2, Hard = 3 };

inline constexpr std::array<Difficulty, 3> kDifficulties{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

constexpr int32_t NumberOf(Difficulty d) { return static_cast<int32_t>(d); }

// The difficulty a stored or recorded number names; none for a number outside 1 to 3.
constexpr std::optional<Difficulty> DifficultyOf(int32_t number) {
  if (number < 1 || number > 3) return std::nullopt;
  return static_cast<Difficulty>(number);
}

// One value for each difficulty, indexed by it.
template <class T>
struct ByDifficulty {
  std::array<T, 3> values{};
  T& operator[](Difficulty d) { return values[Index(d)]; }
  const T& operator[](Difficulty d) const { return values[Index(d)]; }
  bool operator==(const ByDifficulty&) const = default;

 private:
  static constexpr size_t Index(Difficulty d) { return static_cast<size_t>(NumberOf(d) - 1); }
};

}  // namespace tavrel
