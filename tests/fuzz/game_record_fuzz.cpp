// libFuzzer target for the game record: any bytes read as a saved game and replayed through a
// fresh game. Whatever the text, reading and replaying end without a crash, a hang or undefined
// behaviour; a text that replays is one the game writes again byte for byte, and replays the
// same a second time.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "play/game_record.h"
#include "play/replay.h"
#include "view/canvas.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "game record fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

const tavrel::TileFaces& Faces() {
  static const tavrel::TileFaces faces = [] {
    tavrel::TileFaces f{};
    for (auto& face : f) face = tavrel::Canvas(40, 50);
    return f;
  }();
  return faces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tavrel::ParsedRecord parsed;
  std::string parseError;
  const bool parses = tavrel::ParseGameRecord(text, parsed, parseError);

  tavrel::Replay replay(text, Faces());
  std::string error;
  const bool replays = replay.Run(error);
  if (replays && !parses) Fail("replayed a text that does not parse", parseError);
  if (!replays && error.empty()) Fail("refused without a reason", text);
  if (error.find('\n') != std::string::npos) Fail("a reason of more than one line", error);
  if (!replays) return 0;
  if (replay.Game().Record().Text() != text) Fail("replayed to another record", text);

  tavrel::Replay again(text, Faces());
  std::string againError;
  if (!again.Run(againError)) Fail("replayed once, not twice", againError);
  if (again.Game().State().Board != replay.Game().State().Board || again.Game().State().Score != replay.Game().State().Score)
    Fail("two replays ended apart", text);
  return 0;
}
