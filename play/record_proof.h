// What the game kept with a record proves: that it is the game of this record, so that it can be
// watched, and that the record is all its own, which makes the record verified.
#pragma once

#include <cstdint>
#include <string>

#include "play/record_store.h"
#include "view/board_view.h"

namespace tavrel {

struct RecordProof {
  bool watchable = false;
  bool verified = false;
};

// The game replayed out of sight, against a difficulty's record as the ranking window shows it.
// Watchable when it is this record's game: a whole game of this difficulty that stored this very
// score itself. Verified when it also stored it under this very name (as `store` keeps names),
// and its deals and shuffles all come from the chain of its deal number. A game that does not
// replay proves nothing.
RecordProof ProveRecord(const std::string& game, int32_t difficulty, int32_t score, const std::string& name,
                        const TileFaces& faces, const RecordStore& store);

}  // namespace tavrel
