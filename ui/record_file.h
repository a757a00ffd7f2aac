// The record file score.ini: a small ini reader and writer that keeps every byte it does not own.
#pragma once

#include <QString>

#include <sys/stat.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavrel {

// A write that did not reach the file. The text is "Unable to write to <path>", without a full
// stop: the error box adds it.
class RecordWriteError : public std::runtime_error {
 public:
  explicit RecordWriteError(const QString& path);
};

// Reads and writes single values of an ini file. Every read looks at the file as it is now;
// its text, once read, is reused while the file stays the same file of the same size and times
// and was last changed well before it was read, so that start-up reads it once.
//
// The text's layout, and how a write changes it, are the records' own (play/record_text.h); this
// class adds the file, its lock and the code page.
//
// Text values are stored in the GBK code page. Section and key names are the caller's own
// constants: they must not hold '[', ']', '=' or line breaks.
//
// Qt converts GBK only when it was built with a converter for it (ICU). Without one, ASCII is
// still read and written as it is (GBK holds it unchanged), other characters read as replacement
// characters, and a write of text with any other character fails with RecordWriteError rather
// than storing an empty or wrong name.
//
// Every write reads the file, changes it and writes it back under the record file's own lock
// (flock), whichever way it then writes: by a new file, written whole and synced to the disk,
// that replaces the old one, or, where no new file can take the old one's place, in place. So
// copies of the game that write at once, however each of them writes, lose nothing, and a full
// disk leaves the old file as it was. The lock goes with the copy that holds it, also when it
// crashes. Waiting copies sleep until the lock is let go, and one that waits longer than
// kLockTimeoutMs fails with RecordWriteError. Reads take the same lock shared, so that they never
// see half a write in place; a read that cannot have it within kReadLockMs (a copy that holds it
// was stopped) reads without it, and does not wait again while the file stays as it was.
//
// The record file and the files beside it are read only when they are regular files of a sane
// size, never through a link and never waiting on a FIFO; anything else is left alone, said once
// on standard error, and reads as missing. A write never follows a link in the file's place.
class LockedFile;

class RecordFile {
 public:
  static constexpr int kLockTimeoutMs = 2000;
  static constexpr int kReadLockMs = 100;
  // The largest record file read or written: far beyond any the game writes.
  static constexpr qint64 kMaxSize = qint64{1} << 20;

  // A section's name and score, and the file beside the record file that goes with them.
  struct WithBeside {
    QString name;
    int32_t score = 0;
    QByteArray beside;
  };

  explicit RecordFile(QString path);  // reads nothing, never fails
  // The same with another code page in the place of GBK: tests name one that Qt lacks to stand
  // for a Qt without the GBK converter.
  RecordFile(QString path, const char* codePage);

  const QString& Path() const;

  // Whether this Qt converts the code page; checked once, when the object is made.
  bool HasConverter() const;

  // The value, or the fallback when the file, the section or the key is missing. Bytes that are
  // not valid GBK decode to replacement characters.
  QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
  // A decimal value with an optional sign, or a hexadecimal one after "$", "0x" or "0X"; the
  // fallback for anything else, and for a number outside the int32 range.
  int32_t ReadInteger(const QString& section, const QString& key, int32_t fallback) const;

  // CR, LF and NUL are dropped from the value, so that a name can never add lines, keys or
  // sections; a character GBK cannot hold is written as "?". Spaces and tabs at either end are
  // dropped too, since a read could not return them. Throws RecordWriteError, also for a value
  // beyond ASCII when there is no converter.
  void WriteString(const QString& section, const QString& key, const QString& value);
  // The text that WriteString would store for this value, as ReadString would give it back: CR,
  // LF and NUL dropped, blanks at the ends trimmed, "?" for what GBK cannot hold. The value
  // itself where it cannot be encoded at all (a write of it fails).
  QString StoredForm(const QString& value) const;
  // Writes the value in decimal. Throws RecordWriteError.
  void WriteInteger(const QString& section, const QString& key, int32_t value);
  // Writes a name and a score into one section as one change: a reader sees both or neither.
  // The name as WriteString writes it. Throws RecordWriteError.
  void WriteRecord(const QString& section, const QString& name, int32_t score);

  // A file of the records' own beside the record file (the game that made a record), by its name
  // in the record file's folder. Written whole or not at all, and removed for the empty data,
  // under the record file's lock: another copy of the game writing records meanwhile waits.
  // Throws RecordWriteError.
  void WriteBeside(const QString& name, const QByteArray& data);
  // Its content, or nothing when it is missing, cannot be read, is no regular file or is longer
  // than maxSize.
  QByteArray ReadBeside(const QString& name, qint64 maxSize) const;
  // A section's name and score (the empty text and 0 when missing) with the file beside (of at
  // most maxSize bytes), read as one under the record file's lock: a copy storing meanwhile is
  // seen whole or not at all. Without the lock in time, the file beside is read before and after
  // the record and kept only when it stayed the same (stores remove the old one before the
  // record changes and write the new one after).
  WithBeside ReadWithBeside(const QString& section, const QString& besideName, qint64 maxSize) const;
  // Stores record.name and record.score in the section, and record.beside as the file beside,
  // only when the score beats the one stored at that moment: the reading, the comparison and
  // the writes are one change under the record file's lock. The old file beside is removed
  // before the record changes, and a new one that cannot be written leaves the record without
  // one. True when stored; held is then the record as stored, and otherwise the one that beat
  // it. Throws RecordWriteError, with held untouched, when nothing could be stored.
  bool StoreIfBetter(const QString& section, const WithBeside& record, const QString& besideName, qint64 maxSize,
                     WithBeside& held);
  // The path of a file of that name in the record file's folder.
  QString PathBeside(const QString& name) const;

 private:
  bool Encode(const QString& text, QByteArray& bytes) const;
  QString Decode(const QByteArray& bytes) const;
  static QString Cleaned(const QString& value);
  QByteArray ReadRaw(const QString& section, const QString& key, bool& found) const;
  void WriteRaw(const QString& section, const std::vector<std::pair<QString, QByteArray>>& values);
  // The section's name and score in the text.
  WithBeside RecordIn(const QByteArray& text, const QString& section) const;
  // The whole record file, or nothing when it is missing or left alone.
  QByteArray Text() const;
  QByteArray TextOf(int fd, const struct stat& st) const;
  bool OpenForReading(LockedFile& file, struct stat& st) const;
  bool LockForReading(int fd, const struct stat& st) const;
  QByteArray ReadBesideAt(const QString& path, qint64 maxSize) const;
  // Says once per file and reason that a file is left alone.
  void ReportOnce(const QString& path, const std::string& why) const;

  // Which file, of which size and times: a text read is reused only while this stays the same.
  struct FileKey {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{}, ctime{};
    bool operator==(const FileKey& other) const;
  };
  static FileKey KeyOf(const struct stat& st);

  QString path_;
  QByteArray codePage_;
  bool hasConverter_;
  mutable bool cached_ = false;
  mutable FileKey cachedKey_;
  mutable QByteArray cachedText_;
  mutable bool lockMissed_ = false;
  mutable FileKey lockMissedKey_;
  mutable std::set<std::string> reported_;
};

}  // namespace tavrel
