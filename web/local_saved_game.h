// The page's saved game: the game record in the browser's local storage, kept across reloads and
// updates of the page. It is one tab's at a time: a tab that does not hold the saved game's lock
// neither resumes it nor writes, clears or sets aside anything.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "play/saved_games.h"

namespace tavrel {

// The record is stored in pieces of whole lines under "tavrel.game", "tavrel.game.1",
// "tavrel.game.2"…, read back joined in that order. A save that only adds lines, as nearly every
// save does, rewrites the last piece alone: late in a long game a save stores a few hundred bytes,
// not the whole record, and the browser's storage call costs about the bytes it is given. A piece
// past kPieceSize is left as it is and the next lines start a new one.
//
// Every save changes one item, so that whatever a crash cuts off, what is stored is a save that
// was made. Any other change of the record (a new game) removes the pieces after the first, last
// first, and then replaces the first: cut short, it leaves an earlier save of the game it
// replaces; refused by a full storage, it leaves nothing, as a new game would.
class LocalSavedGame : public SavedGames {
 public:
  static constexpr const char* kKey = "tavrel.game";
  static constexpr const char* kBadKey = "tavrel.game.bad";
  static constexpr size_t kPieceSize = 2048;

  std::optional<std::string> Read() override;
  bool Write(const std::string& record) override;
  void Clear() override;
  // Moves the record to tavrel.game.bad and says why in the console.
  void SetAside(const std::string& reason) override;

  // A game is saved and the browser has not said yet whether this tab holds it: the game is
  // resumed once it has (page::AskForSavedGameClaim).
  bool WaitsForClaim();
  // The browser has said whether this tab holds the saved game: a save made meanwhile is stored
  // now, when it does.
  void Claimed();

 private:
  // Whether this tab holds the saved game, asked for the first time it matters: with nothing
  // saved, a page opens without waiting for the browser's answer, which in a new profile comes
  // late; nothing while it has not come.
  std::optional<bool> Ours();
  bool Store(const std::string& record);
  void Remove();
  static std::string PieceKey(int piece);
  // The pieces as stored, joined, noting how many there are and where the last one starts.
  std::optional<std::string> ReadPieces();
  void RemovePiecesAfterTheFirst();
  bool StorePiece(int piece, const std::string& text);

  std::optional<bool> ours_;
  // What a save or a clear made before the browser's answer leaves: the record (nothing for a
  // clear), kept until the answer comes.
  bool waiting_ = false;
  std::optional<std::string> waitingRecord_;
  bool reported_ = false;
  // What is stored, as this tab last read or wrote it; unknown (nullopt) until then.
  std::optional<std::string> stored_;
  int pieces_ = 0;
  size_t lastPieceStart_ = 0;
};

}  // namespace tavrel
