// A record's game replayed to see what it proves.
#include "play/record_proof.h"

#include <memory>

#include "play/replay.h"

namespace tavrel {

RecordProof ProveRecord(const std::string& game, int32_t difficulty, int32_t score, const std::string& name,
                        const TileFaces& faces, const RecordStore& store) {
  RecordProof proof;
  if (game.empty() || score <= 0) return proof;
  auto replay = std::make_unique<Replay>(game, faces, nullptr, Replay::Pictures::None);
  std::string error;
  if (!replay->Run(error) || replay->Game().State().Difficulty != difficulty) return proof;
  // The score must be one the game stored itself: a start line can claim any best score.
  const std::optional<StoredRecord>& stored = replay->Stored();
  if (!stored || stored->score != score) return proof;
  proof.watchable = true;
  // The name as it was typed into the game, in the form the storage keeps it; the deals as the
  // number gives them, so that the number repeats the very boards the record was made on.
  proof.verified = store.StoredName(stored->name) == name && replay->FollowsItsNumber();
  return proof;
}

}  // namespace tavrel
