// The game's record as it is played: its inputs, its deals and shuffles, how its waits ended;
// and a game started from a record's start.

#include "play/play.h"

namespace tavrel {

void Play::RecordInput(GameEvent::Kind kind) {
  GameEvent e;
  e.kind = kind;
  record_.Add(e);
}

void Play::RecordDealt(GameEvent::Kind kind, const Dealt& dealt) {
  GameEvent e;
  e.kind = kind;
  e.seeds = dealt.seeds;
  e.unproven = !dealt.proven;
  if (!dealt.seeds.empty()) lastSeed_ = dealt.seeds.back();
  record_.Add(e);
}

void Play::StartRecordedGame(const GameStart& start) {
  // A record read names a difficulty of 1 to 3.
  const std::optional<Difficulty> difficulty = DifficultyOf(start.difficulty);
  if (!difficulty) return;
  status_.winnableMark = start.winnableOnly;
  status_.pauseMark = status_.cover = start.paused;
  status_.gaugeColour = start.gaugeColour;
  records_.RecordScore[*difficulty] = start.best;
  if (start.number) random_.BeginGame(start.number->seed);
  Begin(StartNumberedGame(*difficulty, start.number, start.practice, start.today));
}

}  // namespace tavrel
