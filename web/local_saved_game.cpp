// The page's saved game in local storage, in pieces.
#include "web/local_saved_game.h"

#include <algorithm>

#include "web/page_bridge.h"

namespace tavrel {

namespace {

// More pieces than a game of nine levels makes many times over: what lies beyond is no save of
// ours and is not read.
constexpr int kMostPieces = 4096;

}  // namespace

bool LocalSavedGame::Ours() {
  if (!ours_) ours_ = page::ClaimSavedGame();
  return *ours_;
}

std::string LocalSavedGame::PieceKey(int piece) {
  return piece == 0 ? std::string(kKey) : std::string(kKey) + "." + std::to_string(piece);
}

std::optional<std::string> LocalSavedGame::ReadPieces() {
  std::string joined, piece;
  int count = 0;
  size_t lastStart = 0;
  while (count < kMostPieces && page::ReadStorage(PieceKey(count), piece)) {
    lastStart = joined.size();
    joined += piece;
    ++count;
  }
  pieces_ = count;
  lastPieceStart_ = lastStart;
  stored_ = joined;
  if (count == 0) return std::nullopt;
  return joined;
}

void LocalSavedGame::RemovePiecesAfterTheFirst() {
  // The pieces this tab knows of, and any a cut-short save of another page left after them.
  int count = std::max(pieces_, 1);
  std::string piece;
  while (count < kMostPieces && page::ReadStorage(PieceKey(count), piece)) ++count;
  for (int i = count - 1; i >= 1; --i) page::RemoveStorage(PieceKey(i));
}

bool LocalSavedGame::StorePiece(int piece, const std::string& text) {
  if (page::WriteStorage(PieceKey(piece), text)) return true;
  // A full or refused storage is said once in the console: the game goes on, only not kept.
  if (!reported_) {
    reported_ = true;
    page::ReportError("tavrel: the browser's storage refused the saved game");
  }
  return false;
}

std::optional<std::string> LocalSavedGame::Read() {
  // With nothing saved there is nothing to take over, and the lock is not waited for.
  std::optional<std::string> record = ReadPieces();
  if (!record || !Ours()) return std::nullopt;
  return record;
}

bool LocalSavedGame::Write(const std::string& record) {
  // Another tab's saved game is not this tab's to write: nothing fails.
  if (!Ours()) return true;
  if (!stored_) ReadPieces();
  const std::string& stored = *stored_;
  if (record == stored) return true;
  const bool addsLines = pieces_ > 0 && record.size() > stored.size() && record.compare(0, stored.size(), stored) == 0;
  if (addsLines) {
    int piece = pieces_ - 1;
    size_t start = lastPieceStart_;
    if (stored.size() - start >= kPieceSize) ++piece, start = stored.size();
    if (!StorePiece(piece, record.substr(start))) return false;  // what is stored stays as it was
    pieces_ = piece + 1;
    lastPieceStart_ = start;
    stored_ = record;
    return true;
  }
  RemovePiecesAfterTheFirst();
  if (!StorePiece(0, record)) {
    Clear();
    return false;
  }
  pieces_ = 1;
  lastPieceStart_ = 0;
  stored_ = record;
  return true;
}

void LocalSavedGame::Clear() {
  if (!Ours()) return;
  RemovePiecesAfterTheFirst();
  page::RemoveStorage(kKey);
  pieces_ = 0;
  lastPieceStart_ = 0;
  stored_ = std::string();
}

void LocalSavedGame::SetAside(const std::string& reason) {
  if (!Ours()) return;
  // Moved only once the copy is kept: a storage too full for it keeps the save where it is, and
  // the next save of a game replaces it.
  const std::optional<std::string> record = ReadPieces();
  const bool kept = record && page::WriteStorage(kBadKey, *record);
  if (kept) Clear();
  page::ReportError("tavrel: the saved game cannot be resumed (" + reason + ")" +
                    (kept ? ", kept as tavrel.game.bad" : ", left in place: no room for a copy"));
}

}  // namespace tavrel
