// A record's game replayed to see what it proves.
#include "play/record_proof.h"

#include <memory>

#include "play/replay.h"

namespace tavrel {

RecordProof ProveRecord(const std::string& game, int32_t difficulty, int32_t score, const TileFaces& faces) {
  RecordProof proof;
  if (game.empty() || score <= 0) return proof;
  auto replay = std::make_unique<Replay>(game, faces, nullptr, Replay::Pictures::None);
  std::string error;
  if (!replay->Run(error) || replay->Game().State().Difficulty != difficulty) return proof;
  proof.watchable = true;
  // The score must be one the game stored itself: a start line can claim any best score.
  proof.verified = replay->StoredScore() == score;
  return proof;
}

}  // namespace tavrel
