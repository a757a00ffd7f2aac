// The page's saved game: the game record in the browser's local storage under a key of its own,
// kept across reloads and updates of the page.
#pragma once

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
  bool reported_ = false;
};

}  // namespace tavrel
