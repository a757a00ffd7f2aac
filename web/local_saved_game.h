// The page's saved game: the game record in the browser's local storage under a key of its own,
// kept across reloads and updates of the page. It is one tab's at a time: a tab that does not hold
// the saved game's lock neither resumes it nor writes, clears or sets aside anything.
#pragma once

#include <optional>
#include <string>

#include "play/saved_games.h"

namespace tavrel {

class LocalSavedGame : public SavedGames {
 public:
  static constexpr const char* kKey = "tavrel.game";
  static constexpr const char* kBadKey = "tavrel.game.bad";

  std::optional<std::string> Read() override;
  void Write(const std::string& record) override;
  void Clear() override;
  // Moves the record to tavrel.game.bad and says why in the console.
  void SetAside(const std::string& reason) override;

 private:
  // Whether this tab holds the saved game, asked for the first time it matters: with nothing
  // saved, a page opens without waiting for the browser's answer, which in a new profile comes
  // late, and the first save waits for it after the first board has been painted.
  bool Ours();

  std::optional<bool> ours_;
  bool reported_ = false;
};

}  // namespace tavrel
