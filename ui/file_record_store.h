// The records kept in the record file score.ini: one section per difficulty, names in GBK.
#pragma once

#include "play/record_store.h"
#include "ui/record_file.h"

namespace tavrel {

class FileRecordStore : public RecordStore {
 public:
  explicit FileRecordStore(const QString& path) : file_(path) {}
  std::string ReadName(int32_t difficulty) override;
  int32_t ReadScore(int32_t difficulty) override;
  bool WriteRecord(int32_t difficulty, const std::string& name, int32_t score) override;
  std::string Place() const override { return file_.Path().toStdString(); }
  std::string StoredName(const std::string& name) const override {
    return file_.StoredForm(QString::fromStdString(name)).toStdString();
  }

 private:
  RecordFile file_;
};

}  // namespace tavrel
