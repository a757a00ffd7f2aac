// The records: loading them, the ranking window's texts and reset, and taking a new record.
#include "play/play.h"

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
  ScoreFormCreate();
  Settle();
}

void Play::ScoreFormCreate() {
  for (int32_t d = 1; d <= 3; ++d) ranking_.Score[d] = std::to_string(records_.RecordScore[d]);
  for (int32_t d = 1; d <= 3; ++d) ranking_.Name[d] = records_.RecordName[d];
  fe_.SetRankingTexts(ranking_);
}

// The window fills its texts from memory whenever it is shown, also when it is already open,
// so that a record stored meanwhile shows.
void Play::ShowScoreForm() {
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
  auto write = [&] { return WriteToStore(d, name, state_.Score); };
  if (d == 1) {
    if (!write()) return ReportWriteFailure();
    ShowScoreForm();
  } else {
    ShowScoreForm();
    if (!write()) return ReportWriteFailure();
  }
}

void Play::Button1Click() {
  bool written = true;
  for (int32_t d = 1; d <= 3 && written; ++d) written = WriteToStore(d, "", 0);
  // A failed write skips the rest: memory and labels keep the old records.
  if (!written) return ReportWriteFailure();
  LoadRecords();
  for (int32_t d = 1; d <= 3; ++d) ranking_.Score[d] = std::to_string(records_.RecordScore[d]) + " ";
  for (int32_t d = 1; d <= 3; ++d) ranking_.Name[d] = records_.RecordName[d];
  fe_.SetRankingTexts(ranking_);
}

}  // namespace tavrel
