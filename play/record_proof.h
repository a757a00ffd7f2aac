// What the game kept with a record proves: whether it replays at all, so that it can be watched,
// and whether it replays to the record's very score, which makes the record verified.
#pragma once

#include <cstdint>
#include <string>

#include "view/board_view.h"

namespace tavrel {

struct RecordProof {
  bool watchable = false;
  bool verified = false;
};

// The game replayed out of sight: watchable when it is a whole game of this difficulty, verified
// when it also stored this score itself. A game that does not replay proves nothing.
RecordProof ProveRecord(const std::string& game, int32_t difficulty, int32_t score, const TileFaces& faces);

}  // namespace tavrel
