// The page's saved game in local storage.
#include "web/local_saved_game.h"


#include "web/page_bridge.h"

namespace tavrel {

bool LocalSavedGame::Ours() {
  if (!ours_) ours_ = page::ClaimSavedGame();
  return *ours_;
}

std::optional<std::string> LocalSavedGame::Read() {
  std::string value;
  if (!page::ReadStorage(kKey, value) || !Ours()) return std::nullopt;
  return value;
}

void LocalSavedGame::Write(const std::string& record) {
  if (!Ours()) return;
  // A storage item is replaced whole. A full or refused storage is said once in the console: the
  // game goes on, only not kept.
  if (!page::WriteStorage(kKey, record) && !reported_) {
    reported_ = true;
    page::ReportError("tavrel: the browser's storage refused the saved game");
  }
}

void LocalSavedGame::Clear() {
  if (Ours()) page::RemoveStorage(kKey);
}

void LocalSavedGame::SetAside(const std::string& reason) {
  if (!Ours()) return;
  // Moved only once the copy is kept: a storage too full for it keeps the save where it is, and
  // the next save of a game replaces it.
  std::string value;
  const bool kept = page::ReadStorage(kKey, value) && page::WriteStorage(kBadKey, value);
  if (kept) page::RemoveStorage(kKey);
  page::ReportError("tavrel: the saved game cannot be resumed (" + reason + ")" +
                    (kept ? ", kept as tavrel.game.bad" : ", left in place: no room for a copy"));
}

}  // namespace tavrel
