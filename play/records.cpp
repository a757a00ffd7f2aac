// The records: loading them, the ranking window's texts and reset, and taking a new record.
#include "play/play.h"
#include "play/record_proof.h"

namespace tavrel {

void Play::LoadRecords() {
  for (int32_t d = 1; d <= 3; ++d) records_.RecordName[d] = store_.ReadName(d);
  for (int32_t d = 1; d <= 3; ++d) records_.RecordScore[d] = store_.ReadScore(d);
}

void Play::FormCreate() {
  LoadRecords();
  // The window shows its status from the start: the winnable-deals mark may be set already.
  shownStatus_ = status_;
  fe_.StatusChanged(status_);
}

void Play::ReloadRecords() {
  LoadRecords();
  // Whether the game's score makes a new record depends on the best stored now.
  const int32_t d = state_.Difficulty;
  if (d >= 1 && d <= 3) {
    GameEvent e;
    e.kind = GameEvent::Kind::Best, e.number = records_.RecordScore[d];
    RecordInput(e);
  }
  ProveRecords();
  ScoreFormCreate();
  Settle();
}

void Play::ScoreFormCreate() {
  for (int32_t d = 1; d <= 3; ++d) ranking_.Score[d] = std::to_string(records_.RecordScore[d]);
  for (int32_t d = 1; d <= 3; ++d) ranking_.Name[d] = records_.RecordName[d];
  for (int32_t d = 1; d <= 3; ++d) {
    const Proven& p = proven_[static_cast<size_t>(d)];
    const bool current = p.score == records_.RecordScore[d];
    ranking_.Watchable[d] = current && p.proof.watchable;
    ranking_.Verified[d] = current && p.proof.verified;
  }
  fe_.SetRankingTexts(ranking_);
}

// Each record's kept game replayed once, and again only when it or the record changed: the
// window's marks cost nothing at start-up and little at each show.
void Play::ProveRecords() {
  for (int32_t d = 1; d <= 3; ++d) {
    Proven& p = proven_[static_cast<size_t>(d)];
    std::string game = store_.ReadGame(d);
    if (p.score == records_.RecordScore[d] && p.game == game) continue;
    p.proof = ProveRecord(game, d, records_.RecordScore[d], fe_.Faces());
    p.game = std::move(game);
    p.score = records_.RecordScore[d];
  }
}

// The window fills its texts from memory whenever it is shown, also when it is already open,
// so that a record stored meanwhile shows.
void Play::ShowScoreForm() {
  ProveRecords();
  ScoreFormCreate();
  fe_.ShowRankingWindow();
}

void Play::NSequenceClick() { ShowScoreForm(); }

namespace {

TextId RecordPrompt(int32_t difficulty) {
  return difficulty == 1 ? TextId::RecordPromptEasy : difficulty == 2 ? TextId::RecordPromptNormal : TextId::RecordPromptHard;
}

}  // namespace

bool Play::WriteToStore(int32_t d, const std::string& name, int32_t score) {
  GameEvent e;
  e.kind = GameEvent::Kind::Written;
  e.number = store_.WriteRecord(d, name, score) ? 1 : 0;
  record_.Add(e);
  return e.number == 1;
}

void Play::ReportWriteFailure() { fe_.ShowError(texts_.Format(TextId::WriteFailed, {store_.Place()})); }

void Play::StoreRecord(int32_t d) {
  // The name as the storage will keep it: what the ranking window shows now is what it will
  // show after a restart.
  const std::string name = store_.StoredName(fe_.AskText(texts_[TextId::RecordCaption], texts_[RecordPrompt(d)], ""));
  records_.RecordName[d] = name;
  records_.RecordScore[d] = state_.Score;
  // Easy writes before it shows the ranking window, normal and hard after: the two orders
  // differ only in what a failed write leaves on screen. A failed write ends the handler with
  // the error box; what is already done stays.
  auto write = [&] {
    if (!WriteToStore(d, name, state_.Score)) return false;
    // The game that made the record is kept with it, whole to its write: it can be watched, and
    // it proves the score. A record whose game could not be kept stands without the proof.
    store_.WriteGame(d, record_.Text());
    return true;
  };
  if (d == 1) {
    if (!write()) return ReportWriteFailure();
    ShowScoreForm();
  } else {
    // Shown before the write without replaying the games: the new record's game is not kept yet.
    ScoreFormCreate();
    fe_.ShowRankingWindow();
    if (!write()) return ReportWriteFailure();
    // The open window's marks follow the game just kept.
    ProveRecords();
    ScoreFormCreate();
  }
}

void Play::Button1Click() {
  bool written = true;
  for (int32_t d = 1; d <= 3 && written; ++d) written = WriteToStore(d, "", 0);
  // A failed write skips the rest: memory and labels keep the old records.
  if (!written) return ReportWriteFailure();
  // The games of the records go with them.
  for (int32_t d = 1; d <= 3; ++d) store_.WriteGame(d, "");
  LoadRecords();
  for (int32_t d = 1; d <= 3; ++d) ranking_.Score[d] = std::to_string(records_.RecordScore[d]) + " ";
  for (int32_t d = 1; d <= 3; ++d) ranking_.Name[d] = records_.RecordName[d];
  ranking_.Watchable = ranking_.Verified = {};
  fe_.SetRankingTexts(ranking_);
}

}  // namespace tavrel
