// The records kept in the record file score.ini: one section per difficulty, names in GBK.
#include "ui/file_record_store.h"

#include "play/day_best_text.h"
#include "play/game_record.h"
#include "play/record_text.h"

namespace tavrel {

// Members are initialised in the order the class declares them, so file_ has to stay declared
// ahead of dayBests_, whose path is worked out from it.
FileRecordStore::FileRecordStore(const QString& path) : file_(path), dayBests_(file_.PathBeside("today.ini")) {}

std::string FileRecordStore::ReadName(int32_t difficulty) {
  return file_.ReadString(RecordSection(difficulty), kNameKey, "").toStdString();
}

int32_t FileRecordStore::ReadScore(int32_t difficulty) {
  return file_.ReadInteger(RecordSection(difficulty), kScoreKey, 0);
}

// Turns a RecordWriteError into false, so callers test the result; an exception of another type
// still passes through.
bool FileRecordStore::WriteRecord(int32_t difficulty, const std::string& name, int32_t score) {
  try {
    file_.WriteRecord(RecordSection(difficulty), QString::fromStdString(name), score);
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

namespace {

// Reading and writing a game both take the name from here, so a change to the pattern leaves games
// already stored under the old name unfound.
QString GameFileName(int32_t difficulty) { return QString("score-%1.game").arg(RecordSection(difficulty)); }

}  // namespace

// A difficulty outside 1 to 3 gives the empty string before a file name is built: 0 and 4 never
// reach the disk.
std::string FileRecordStore::ReadGame(int32_t difficulty) {
  if (difficulty < 1 || difficulty > 3) return {};
  return file_.ReadBeside(GameFileName(difficulty), static_cast<qint64>(kMaxGameRecordSize)).toStdString();
}

bool FileRecordStore::WriteGame(int32_t difficulty, const std::string& game) {
  if (difficulty < 1 || difficulty > 3) return false;
  try {
    file_.WriteBeside(GameFileName(difficulty), QByteArray::fromStdString(game));
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

// Name, score and game come from one RecordFile call; reading them by ReadName, ReadScore and
// ReadGame in turn would leave gaps in which another write could fall.
StoredRecord FileRecordStore::ReadRecord(int32_t difficulty) {
  if (difficulty < 1 || difficulty > 3) return {};
  const RecordFile::WithBeside stored = file_.ReadWithBeside(RecordSection(difficulty), GameFileName(difficulty),
                                                             static_cast<qint64>(kMaxGameRecordSize));
  return StoredRecord{stored.name.toStdString(), stored.score, stored.beside.toStdString()};
}

// The comparison is left to RecordFile, and its answer becomes Stored or Beaten. A bad difficulty
// or a write error gives Failed.
StoreOutcome FileRecordStore::StoreIfBetter(int32_t difficulty, const StoredRecord& record, StoredRecord& held) {
  if (difficulty < 1 || difficulty > 3) return StoreOutcome::Failed;
  const RecordFile::WithBeside offered{QString::fromStdString(record.name), record.score,
                                       QByteArray::fromStdString(record.game)};
  RecordFile::WithBeside stands;
  try {
    const bool stored = file_.StoreIfBetter(RecordSection(difficulty), offered, GameFileName(difficulty),
                                            static_cast<qint64>(kMaxGameRecordSize), stands);
    // Filled only once the call has returned, for Stored and Beaten alike; on Failed the caller's
    // held keeps what it had.
    held = StoredRecord{stands.name.toStdString(), stands.score, stands.beside.toStdString()};
    return stored ? StoreOutcome::Stored : StoreOutcome::Beaten;
  } catch (const RecordWriteError&) {
    return StoreOutcome::Failed;
  }
}

// An absent entry reaches ReadDayBestText as empty text, while a difficulty outside 1 to 3 returns
// a default DayBest without reading.
DayBest FileRecordStore::ReadDayBest(int32_t difficulty) {
  if (difficulty < 1 || difficulty > 3) return {};
  return ReadDayBestText(dayBests_.ReadString(RecordSection(difficulty), "best", "").toStdString());
}

bool FileRecordStore::WriteDayBest(int32_t difficulty, const DayBest& best) {
  if (difficulty < 1 || difficulty > 3) return false;
  try {
    // Section and key must match those in ReadDayBest, and DayBestText must write what
    // ReadDayBestText can parse.
    dayBests_.WriteString(RecordSection(difficulty), "best", QString::fromStdString(DayBestText(best)));
    return true;
  } catch (const RecordWriteError&) {
    return false;
  }
}

}  // namespace tavrel
