// The record file score.ini: a small ini reader and writer that keeps every byte it does not own.
#include "ui/record_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>
#include <functional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace tavrel {
namespace {

// Line breaks and NUL would let a name start a new line (and so a key or a section) or cut the
// file short for other readers. A lone surrogate is no character: it becomes "?" like any other
// character GBK cannot hold (the encoder would silently drop one at the end of the text).
QString CleanValue(const QString& value) {
  QString clean;
  clean.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == u'\r' || c == u'\n' || c == u'\0') continue;
    if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
      clean.append(c);
      clean.append(value[++i]);
    } else if (c.isSurrogate()) {
      clean.append(u'?');
    } else {
      clean.append(c);
    }
  }
  return clean;
}

// The blanks around names and values. None of them can be the second byte of a GBK character,
// so trimming bytes is safe.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Index of c in data[from, to), or -1.
qsizetype FindIn(const QByteArray& data, char c, qsizetype from, qsizetype to) {
  const char* begin = data.constData() + from;
  const char* end = data.constData() + to;
  const char* hit = std::find(begin, end, c);
  return hit == end ? -1 : hit - data.constData();
}

// The range [from, to) of data without its blanks at either end.
std::pair<qsizetype, qsizetype> Trim(const QByteArray& data, qsizetype from, qsizetype to) {
  while (from < to && IsBlank(data[from])) ++from;
  while (to > from && IsBlank(data[to - 1])) --to;
  return {from, to};
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold: bytes above 0x7F belong to GBK characters and must match exactly.
bool SameName(const QByteArray& data, std::pair<qsizetype, qsizetype> range,
              const QByteArray& name) {
  if (range.second - range.first != name.size()) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (AsciiLower(data[range.first + i]) != AsciiLower(name[i])) return false;
  }
  return true;
}

// Where a key's value is, or where it would go.
struct Spot {
  bool section_found = false;
  bool key_found = false;
  qsizetype value_begin = 0;  // the value without its blanks, when the key was found
  qsizetype value_end = 0;
  qsizetype insert_at = 0;  // after the section's last key line, when only the section was found
};

// Reads and writes must agree on which line they mean, so both use this one scan: the first
// section of the name, and in it the first line of the key.
Spot Locate(const QByteArray& data, const QByteArray& section, const QByteArray& key) {
  Spot spot;
  bool inside = false;
  const qsizetype size = data.size();
  qsizetype pos = 0;
  while (pos < size) {
    const qsizetype newline = FindIn(data, '\n', pos, size);
    const qsizetype next = newline < 0 ? size : newline + 1;
    // The line without its line end; the CR of a CRLF stays put, after any new value.
    qsizetype end = newline < 0 ? size : newline;
    while (end > pos && data[end - 1] == '\r') --end;
    const qsizetype first = Trim(data, pos, end).first;
    if (first < end && data[first] == '[') {
      const qsizetype close = FindIn(data, ']', first + 1, end);
      if (close >= 0) {
        if (inside) return spot;  // the section ended without the key
        if (SameName(data, Trim(data, first + 1, close), section)) {
          inside = spot.section_found = true;
          spot.insert_at = next;
        }
        pos = next;
        continue;
      }
    }
    if (inside && first < end && data[first] != ';' && data[first] != '#') {
      const qsizetype equals = FindIn(data, '=', first, end);
      if (equals >= 0) {
        spot.insert_at = next;
        if (SameName(data, Trim(data, first, equals), key)) {
          spot.key_found = true;
          std::tie(spot.value_begin, spot.value_end) = Trim(data, equals + 1, end);
          return spot;
        }
      }
    }
    pos = next;
  }
  return spot;
}

// The file's own line end, judged by its first line; LF for a file without one.
QByteArray LineEnd(const QByteArray& data) {
  const qsizetype newline = data.indexOf('\n');
  return newline > 0 && data[newline - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

// The whole file, or nothing when it is missing or cannot be read.
QByteArray ReadAll(const QString& path, bool& readable) {
  QFile file(path);
  readable = file.open(QIODevice::ReadOnly);
  return readable ? file.readAll() : QByteArray();
}

bool ParseDigits(const QByteArray& text, qsizetype from, int base, int64_t limit, int64_t& value) {
  if (from >= text.size()) return false;
  value = 0;
  for (qsizetype i = from; i < text.size(); ++i) {
    const char c = AsciiLower(text[i]);
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return false;
    }
    value = value * base + digit;
    if (value > limit) return false;  // checked at every digit, so value never overflows
  }
  return true;
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x"; the whole text must be the
// number, and it must fit in an int32 (hexadecimal values above 0x7FFFFFFF do not).
bool ParseInt32(const QByteArray& text, int32_t& result) {
  constexpr int64_t kMax = INT32_MAX;
  int64_t value = 0;
  if (text.startsWith('$')) {
    if (!ParseDigits(text, 1, 16, kMax, value)) return false;
  } else if (text.startsWith("0x") || text.startsWith("0X")) {
    if (!ParseDigits(text, 2, 16, kMax, value)) return false;
  } else {
    const bool negative = text.startsWith('-');
    const qsizetype from = negative || text.startsWith('+') ? 1 : 0;
    if (!ParseDigits(text, from, 10, negative ? kMax + 1 : kMax, value)) return false;
    if (negative) value = -value;
  }
  result = static_cast<int32_t>(value);
  return true;
}

// The file with the value of the key set, the key or its section added when missing.
QByteArray ChangeValue(QByteArray data, const QByteArray& section_name, const QByteArray& key_name,
                       const QByteArray& value) {
  const Spot spot = Locate(data, section_name, key_name);
  if (spot.key_found) {
    data.replace(spot.value_begin, spot.value_end - spot.value_begin, value);
  } else {
    const QByteArray eol = LineEnd(data);
    const qsizetype at = spot.section_found ? spot.insert_at : data.size();
    QByteArray added;
    if (at == data.size() && !data.isEmpty() && !data.endsWith('\n')) added += eol;
    if (!spot.section_found) added += '[' + section_name + ']' + eol;
    added += key_name + '=' + value + eol;
    data.insert(at, added);
  }
  return data;
}

// Writes a new file beside the old one and renames it over it, so that a crash or a full disk
// leaves the old file whole. The new file gets the old one's owner, group and mode: a shared
// record file of group "games" must stay one. False, with nothing changed, when the new file
// cannot be made (a folder the player may not write) or cannot be given the old owner and group
// (a file of a group the player is not in, or of another user); the caller then writes in place.
// Throws when the write itself fails.
bool ReplaceFile(const QString& path, const QByteArray& data) {
#ifdef Q_OS_UNIX
  struct stat old {};
  const bool existed = ::stat(QFile::encodeName(path).constData(), &old) == 0;
#endif
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
#ifdef Q_OS_UNIX
  if (existed && (::fchown(file.handle(), old.st_uid, old.st_gid) != 0 ||
                  ::fchmod(file.handle(), old.st_mode & 07777) != 0)) {
    file.cancelWriting();  // the new file is removed when file goes
    return false;
  }
#endif
  if (file.write(data) != data.size() || !file.commit()) throw RecordWriteError(path);
  return true;
}

// Waits up to the lock time-out for the lock file. QLockFile's own wait sleeps 100 ms and more
// between tries; a write holds the lock for about a millisecond, so trying again every 10 ms
// keeps the wait (and the frozen window) short. A lock file left by a copy that ended without
// letting go is taken over by tryLock itself.
bool TakeLock(QLockFile& lock) {
  QElapsedTimer waited;
  waited.start();
  while (!lock.tryLock(0)) {
    if (lock.error() != QLockFile::LockFailedError) return false;
    if (waited.hasExpired(RecordFile::kLockTimeoutMs)) return false;
    QThread::msleep(10);
  }
  return true;
}

#ifdef Q_OS_UNIX
// Waits up to the lock time-out for the open file's own lock (flock), which other copies writing
// in place take too; it goes when the file is closed. A file system without such locks writes
// without one rather than not at all.
bool LockOpenFile(int fd) {
  QElapsedTimer waited;
  waited.start();
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return true;
    if (waited.hasExpired(RecordFile::kLockTimeoutMs)) return false;
    QThread::msleep(10);
  }
  return true;
}
#endif

// Writes over the existing file, which keeps its owner, group and mode: read, changed by change
// and written back under the file's own lock. Not atomic: only for when no new file can take the
// old one's place.
void WriteInPlace(const QString& path,
                  const std::function<QByteArray(const QByteArray&)>& change) {
  QFile file(path);
  // ExistingOnly: where no new file can be made, none is made here either.
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) throw RecordWriteError(path);
#ifdef Q_OS_UNIX
  if (!LockOpenFile(file.handle())) throw RecordWriteError(path);
#endif
  const QByteArray old = file.readAll();
  if (file.error() != QFileDevice::NoError) throw RecordWriteError(path);
  const QByteArray data = change(old);
  if (!file.seek(0) || file.write(data) != data.size() || !file.flush() ||
      !file.resize(data.size())) {
    throw RecordWriteError(path);
  }
}

}  // namespace

RecordWriteError::RecordWriteError(const QString& path)
    : std::runtime_error("Unable to write to " + QDir::toNativeSeparators(path).toStdString()) {}

RecordFile::RecordFile(QString path) : RecordFile(std::move(path), "GBK") {}

RecordFile::RecordFile(QString path, const char* codePage)
    : path_(std::move(path)),
      code_page_(codePage),
      has_converter_(QStringEncoder(codePage).isValid() && QStringDecoder(codePage).isValid()) {
  if (!has_converter_) {
    qWarning("This Qt has no %s converter: names beyond ASCII cannot be stored in %s.", codePage,
             qPrintable(QDir::toNativeSeparators(path_)));
  }
}

const QString& RecordFile::Path() const { return path_; }

bool RecordFile::HasConverter() const { return has_converter_; }

// Each call converts one whole value: a stateless converter never holds bytes back for a next
// call. A character the code page cannot hold comes out as "?" (the encoder reports that as an
// error, which is why its error flag is not looked at). Without a converter only ASCII, which
// GBK holds as it is, can be written; false for anything else.
bool RecordFile::Encode(const QString& text, QByteArray& bytes) const {
  if (has_converter_) {
    QStringEncoder encoder(code_page_.constData(), QStringConverter::Flag::Stateless);
    bytes = encoder.encode(text);
    return true;
  }
  for (const QChar c : text) {
    if (c.unicode() > 0x7F) return false;
  }
  bytes = text.toLatin1();
  return true;
}

// Without a converter ASCII is read as it is and every other byte as a replacement character.
QString RecordFile::Decode(const QByteArray& bytes) const {
  if (has_converter_) {
    QStringDecoder decoder(code_page_.constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
  }
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const bool ascii = static_cast<unsigned char>(c) <= 0x7F;
    text.append(ascii ? QChar(QLatin1Char(c)) : QChar(QChar::ReplacementCharacter));
  }
  return text;
}

QByteArray RecordFile::ReadRaw(const QString& section, const QString& key, bool& found) const {
  found = false;
  QByteArray section_name;
  QByteArray key_name;
  if (!Encode(section, section_name) || !Encode(key, key_name)) return QByteArray();
  bool readable = false;
  const QByteArray data = ReadAll(path_, readable);
  const Spot spot = Locate(data, section_name, key_name);
  found = spot.key_found;
  return found ? data.mid(spot.value_begin, spot.value_end - spot.value_begin) : QByteArray();
}

QString RecordFile::ReadString(const QString& section, const QString& key,
                               const QString& fallback) const {
  bool found = false;
  const QByteArray raw = ReadRaw(section, key, found);
  return found ? Decode(raw) : fallback;
}

int32_t RecordFile::ReadInteger(const QString& section, const QString& key,
                                int32_t fallback) const {
  bool found = false;
  const QByteArray raw = ReadRaw(section, key, found);
  int32_t value = 0;
  return found && ParseInt32(raw, value) ? value : fallback;
}

void RecordFile::WriteString(const QString& section, const QString& key, const QString& value) {
  // Blanks at either end are not part of a value when it is read, so they are not written either:
  // kept, they would pile up beside the '=' with every write of the same name.
  QByteArray bytes;
  if (!Encode(CleanValue(value), bytes)) throw RecordWriteError(path_);
  const auto [from, to] = Trim(bytes, 0, bytes.size());
  WriteRaw(section, key, bytes.mid(from, to - from));
}

QString RecordFile::StoredForm(const QString& value) const {
  QByteArray bytes;
  if (!Encode(CleanValue(value), bytes)) return value;
  const auto [from, to] = Trim(bytes, 0, bytes.size());
  return Decode(bytes.mid(from, to - from));
}

void RecordFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
  WriteRaw(section, key, QByteArray::number(value));
}

void RecordFile::WriteRaw(const QString& section, const QString& key, const QByteArray& value) {
  QByteArray section_name;
  QByteArray key_name;
  if (!Encode(section, section_name) || !Encode(key, key_name)) throw RecordWriteError(path_);
  const auto change = [&](const QByteArray& data) {
    return ChangeValue(data, section_name, key_name, value);
  };

  // The folder of a record file kept among the user's data may not exist yet.
  QDir().mkpath(QFileInfo(path_).absolutePath());

  // Each write reads the whole file, changes one value and writes it all back: two copies of the
  // game storing records at the same moment would lose one of them. So that runs under a lock
  // file beside the record file; a copy that cannot have it soon gives up with the error box
  // rather than hang.
  QLockFile lock(path_ + ".lock");
  if (TakeLock(lock)) {
    // Looked at only now: the copy that held the lock may have made the file meanwhile.
    const QFileInfo info(path_);
    QByteArray data;
    if (info.exists()) {
      // A read-only file must fail as writing into it would, even though the replacement only
      // needs a writable directory (QSaveFile refuses it as well; this does not rely on that).
      // A file we cannot read we cannot keep either.
      bool readable = false;
      if (!info.isWritable()) throw RecordWriteError(path_);
      data = ReadAll(path_, readable);
      if (!readable) throw RecordWriteError(path_);
    }
    if (ReplaceFile(path_, change(data))) return;
  } else if (lock.error() != QLockFile::PermissionError) {
    throw RecordWriteError(path_);  // another copy holds it, or the lock file is broken
  }
  // The folder takes no lock file and no new file, or a new file could not keep the owner and
  // group: the file is written in place, under a lock on the file itself.
  WriteInPlace(path_, change);
}

}  // namespace tavrel
