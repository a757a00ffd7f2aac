// The records: loading them, the ranking window's texts and reset, and taking a new record.
#include "play/play.h"
#include "play/record_proof.h"

namespace tavrel {

void Play::LoadRecords() {
  for (Difficulty d : kDifficulties) records_.RecordName[d] = store_.ReadName(NumberOf(d));
  for (Difficulty d : kDifficulties) records_.RecordScore[d] = store_.ReadScore(NumberOf(d));
}

void Play::Open() {
  LoadRecords();
  // The window shows its status from the start: the winnable-deals mark may be set already.
  shownStatus_ = status_;
  fe_.StatusChanged(status_);
}

void Play::ReloadRecords() {
  LoadRecords();
  // Whether the game's score makes a new record depends on the best stored now.
  if (const std::optional<Difficulty> d = GameDifficulty()) {
    GameEvent e;
    e.kind = GameEvent::Kind::Best, e.number = records_.RecordScore[*d];
    RecordInput(e);
  }
  ProveRecords();
  FillRanking();
  Settle();
}

void Play::FillRanking() {
  for (Difficulty d : kDifficulties) ranking_.Score[d] = std::to_string(records_.RecordScore[d]);
  for (Difficulty d : kDifficulties) ranking_.Name[d] = records_.RecordName[d];
  for (Difficulty d : kDifficulties) {
    const RecordProof& proof = proven_[d].proof;
    ranking_.Watchable[d] = ProvenCurrent(d) && proof.watchable;
    ranking_.Verified[d] = ProvenCurrent(d) && proof.verified;
  }
  fe_.SetRankingTexts(ranking_);
}

bool Play::ProvenCurrent(Difficulty d) const {
  const Proven& p = proven_[d];
  return p.score == records_.RecordScore[d] && p.name == records_.RecordName[d];
}

// Each record's kept game replayed once, and again only when it or the record changed: the
// window's marks cost nothing at start-up and little at each show.
void Play::ProveRecords() {
  for (Difficulty d : kDifficulties) {
    Proven& p = proven_[d];
    std::string game = store_.ReadGame(NumberOf(d));
    if (ProvenCurrent(d) && p.game == game) continue;
    p.proof = ProveRecord(game, NumberOf(d), records_.RecordScore[d], records_.RecordName[d], fe_.Faces(), store_);
    p.game = std::move(game);
    p.score = records_.RecordScore[d];
    p.name = records_.RecordName[d];
  }
}

void Play::ShowRanking() {
  ProveRecords();
  FillRanking();
  fe_.ShowRankingWindow();
}

namespace {

TextId RecordPrompt(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return TextId::RecordPromptEasy;
    case Difficulty::Normal: return TextId::RecordPromptNormal;
    case Difficulty::Hard: break;
  }
  return TextId::RecordPromptHard;
}

}  // namespace

bool Play::WriteToStore(Difficulty d, const std::string& name, int32_t score) {
  GameEvent e;
  e.kind = GameEvent::Kind::Written;
  e.number = store_.WriteRecord(NumberOf(d), name, score) ? 1 : 0;
  record_.Add(e);
  return e.number == 1;
}

const char* Play::DifficultyName(Difficulty difficulty) const {
  static_assert(static_cast<int>(TextId::DifficultyHard) - static_cast<int>(TextId::DifficultyEasy) == 2,
                "the difficulties' names stand in order");
  return texts_[static_cast<TextId>(static_cast<int>(TextId::DifficultyEasy) + NumberOf(difficulty) - 1)];
}

Task<> Play::ReportWriteFailure() {
  const std::string text = texts_.Format(TextId::WriteFailed, {store_.Place()});
  co_await Error(text);
}

Task<bool> Play::BeatsStoredRecord(Difficulty d) {
  const StoredRecord stored = store_.ReadRecord(NumberOf(d));
  // The record keeps what was read only where it is not the record the game knew, which the
  // record holds already: a record written before the game read again replays as it was.
  if (stored.score != records_.RecordScore[d]) {
    GameEvent e;
    e.kind = GameEvent::Kind::RecordRead, e.number = stored.score, e.text = stored.name;
    record_.Add(e);
  }
  if (state_.Score > stored.score) co_return true;
  co_await KeepRecordThatStands(d, stored);
  co_return false;
}

StoreOutcome Play::StoreNewRecord(Difficulty d, const std::string& name, StoredRecord& held) {
  // The game kept with the record is the record as it stands once the write has reached the
  // storage: whole to the write's outcome, so that it replays to the very record it made.
  GameEvent e;
  e.kind = GameEvent::Kind::Written, e.number = 1;
  std::string game = record_.Text();
  if (record_.Active()) game += LineOf(e) + "\n";
  const StoreOutcome outcome = store_.StoreIfBetter(NumberOf(d), StoredRecord{name, state_.Score, std::move(game)}, held);
  if (outcome == StoreOutcome::Beaten) {
    e.kind = GameEvent::Kind::WriteBeaten, e.number = held.score, e.text = held.name;
  } else {
    e.number = outcome == StoreOutcome::Stored ? 1 : 0;
  }
  record_.Add(e);
  return outcome;
}

Task<> Play::KeepRecordThatStands(Difficulty d, const StoredRecord& held) {
  records_.RecordName[d] = held.name;
  records_.RecordScore[d] = held.score;
  ProveRecords();
  FillRanking();
  const char* difficulty = DifficultyName(d);
  const std::string score = std::to_string(held.score);
  const std::string text = held.name.empty() ? texts_.Format(TextId::RecordHeldUnnamed, {difficulty, score})
                                             : texts_.Format(TextId::RecordHeld, {difficulty, held.name, score});
  co_await Message(text);
}

Task<> Play::StoreRecord(Difficulty d) {
  // The name as the storage will keep it: what the ranking window shows now is what it will
  // show after a restart.
  const std::string name = store_.StoredName((co_await Typed(texts_[TextId::RecordCaption], texts_[RecordPrompt(d)], "")).text);
  records_.RecordName[d] = name;
  records_.RecordScore[d] = state_.Score;
  // Easy stores before it shows the ranking window, normal and hard after: the two orders differ
  // only in what a failed write leaves on screen. A failed write ends the handler with the error
  // box; what is already done stays. Another copy's better record stored meanwhile stands, and
  // this one is not written.
  StoredRecord held;
  if (d == Difficulty::Easy) {
    const StoreOutcome outcome = StoreNewRecord(d, name, held);
    if (outcome == StoreOutcome::Failed) co_return co_await ReportWriteFailure();
    if (outcome == StoreOutcome::Beaten) co_await KeepRecordThatStands(d, held);
    ShowRanking();
  } else {
    // Shown before the write without replaying the games: the new record's game is not kept yet.
    FillRanking();
    fe_.ShowRankingWindow();
    const StoreOutcome outcome = StoreNewRecord(d, name, held);
    if (outcome == StoreOutcome::Failed) co_return co_await ReportWriteFailure();
    if (outcome == StoreOutcome::Beaten) co_return co_await KeepRecordThatStands(d, held);
    // The open window's marks follow the game just kept.
    ProveRecords();
    FillRanking();
  }
}

Task<> Play::ResetRecords() {
  bool written = true;
  for (size_t i = 0; i < kDifficulties.size() && written; ++i) written = WriteToStore(kDifficulties[i], "", 0);
  // A failed write skips the rest: memory and labels keep the old records.
  if (!written) co_return co_await ReportWriteFailure();
  // The games of the records go with them.
  for (Difficulty d : kDifficulties) store_.WriteGame(NumberOf(d), "");
  LoadRecords();
  for (Difficulty d : kDifficulties) ranking_.Score[d] = std::to_string(records_.RecordScore[d]) + " ";
  for (Difficulty d : kDifficulties) ranking_.Name[d] = records_.RecordName[d];
  ranking_.Watchable = ranking_.Verified = {};
  fe_.SetRankingTexts(ranking_);
}

}  // namespace tavrel
