// The records kept in the record file score.ini: one section per difficulty, names in GBK.
#pragma once

#include "play/record_store.h"
#include "ui/record_file.h"

namespace tavrel {

class FileRecordStore : public RecordStore {
 public:
  explicit FileRecordStore(const QString& path);
  std::string ReadName(int32_t difficulty) override;
  int32_t ReadScore(int32_t difficulty) override;
  bool WriteRecord(int32_t difficulty, const std::string& name, int32_t score) override;
  // The game that made a record, in score-easy.game and so on beside the record file.
  std::string ReadGame(int32_t difficulty) override;
  bool WriteGame(int32_t difficulty, const std::string& game) override;
  // The record and its game read as one, and a new one stored only when it beats the record
  // stored at that moment, under the record file's lock (RecordFile::StoreIfBetter).
  StoredRecord ReadRecord(int32_t difficulty) override;
  StoreOutcome StoreIfBetter(int32_t difficulty, const StoredRecord& record, StoredRecord& held) override;
  // Today's deal's best, in today.ini beside the record file: "best=20261217 1250" per difficulty.
  DayBest ReadDayBest(int32_t difficulty) override;
  bool WriteDayBest(int32_t difficulty, const DayBest& best) override;
  std::string Place() const override { return file_.Path().toStdString(); }
  std::string StoredName(const std::string& name) const override {
    return file_.StoredForm(QString::fromStdString(name)).toStdString();
  }

 private:
  RecordFile file_;
  RecordFile dayBests_;
};

}  // namespace tavrel
