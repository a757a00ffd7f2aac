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

std::optional<bool> LocalSavedGame::Ours() {
  if (!ours_) {
    const int32_t claim = page::SavedGameClaim();
    if (claim >= 0) ours_ = claim == 1;
  }
  return ours_;
}

bool LocalSavedGame::WaitsForClaim() {
  if (Ours()) return false;
  return ReadPieces().has_value();
}

void LocalSavedGame::Claimed() {
  const std::optional<bool> ours = Ours();
  if (!waiting_ || !ours) return;
  waiting_ = false;
  // A refused save is said in the console; the game's next save tries again and reports it.
  if (*ours && waitingRecord_) Store(*waitingRecord_);
  if (*ours && !waitingRecord_) Remove();
  waitingRecord_.reset();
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
  if (!record || !Ours().value_or(false)) return std::nullopt;
  return record;
}

bool LocalSavedGame::Write(const std::string& record) {
  const std::optional<bool> ours = Ours();
  if (!ours) {
    // The first save after a fresh start comes before the browser's answer in a new profile:
    // kept until then, the last one standing.
    if (!waiting_) page::AskForSavedGameClaim();
    waiting_ = true;
    waitingRecord_ = record;
    return true;
  }
  // Another tab's saved game is not this tab's to write: nothing fails.
  if (!*ours) return true;
  return Store(record);
}

bool LocalSavedGame::Store(const std::string& record) {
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
  const std::optional<bool> ours = Ours();
  if (!ours) {
    if (!waiting_) page::AskForSavedGameClaim();
    waiting_ = true;
    waitingRecord_.reset();
    return;
  }
  if (*ours) Remove();
}

void LocalSavedGame::Remove() {
  RemovePiecesAfterTheFirst();
  page::RemoveStorage(kKey);
  pieces_ = 0;
  lastPieceStart_ = 0;
  stored_ = std::string();
}

void LocalSavedGame::SetAside(const std::string& reason) {
  // Only a record read as this tab's is set aside: the tab held it when it read it.
  if (!Ours().value_or(false)) return;
  // Moved only once the copy is kept: a storage too full for it keeps the save where it is, and
  // the next save of a game replaces it.
  const std::optional<std::string> record = ReadPieces();
  const bool kept = record && page::WriteStorage(kBadKey, *record);
  if (kept) Clear();
  page::ReportError("tavrel: the saved game cannot be resumed (" + reason + ")" +
                    (kept ? ", kept as tavrel.game.bad" : ", left in place: no room for a copy"));
}

}  // namespace tavrel
