// The record file score.ini: a small ini reader and writer that keeps every byte it does not own.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace tavrel {

// A write that did not reach the file. The text is "Unable to write to <path>", without a full
// stop: the error box adds it.
class RecordWriteError : public std::runtime_error {
 public:
  explicit RecordWriteError(const QString& path);
};

// Reads and writes single values of an ini file. Nothing is cached: every read opens the file,
// every write replaces it at once, so reads always see the last write.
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
// A write runs its read, change and write under a lock file beside the record file (the record
// file's name with ".lock" added), so that copies of the game writing at once lose nothing; in a
// folder that takes no lock file, under a lock on the record file itself. A write that waits
// longer than kLockTimeoutMs for the lock fails with RecordWriteError.
class RecordFile {
 public:
  static constexpr int kLockTimeoutMs = 2000;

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

 private:
  bool Encode(const QString& text, QByteArray& bytes) const;
  QString Decode(const QByteArray& bytes) const;
  static QString Cleaned(const QString& value);
  QByteArray ReadRaw(const QString& section, const QString& key, bool& found) const;
  void WriteRaw(const QString& section, const QString& key, const QByteArray& value);

  QString path_;
  QByteArray codePage_;
  bool hasConverter_;
};

}  // namespace tavrel
