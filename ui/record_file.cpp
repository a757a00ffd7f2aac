// The record file score.ini: a small ini reader and writer that keeps every byte it does not own.
#include "ui/record_file.h"

#include "play/record_text.h"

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

// The whole file, or nothing when it is missing or cannot be read.
QByteArray ReadAll(const QString& path, bool& readable) {
  QFile file(path);
  readable = file.open(QIODevice::ReadOnly);
  return readable ? file.readAll() : QByteArray();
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

// The name's cleaning is the records' own; a lone surrogate, which is no character, comes out of
// the conversion to UTF-8 as a replacement that GBK cannot hold either, so it is stored as "?".
QString RecordFile::Cleaned(const QString& value) { return QString::fromStdString(CleanName(value.toStdString())); }

RecordFile::RecordFile(QString path, const char* codePage)
    : path_(std::move(path)),
      codePage_(codePage),
      hasConverter_(QStringEncoder(codePage).isValid() && QStringDecoder(codePage).isValid()) {
  if (!hasConverter_) {
    qWarning("This Qt has no %s converter: names beyond ASCII cannot be stored in %s.", codePage,
             qPrintable(QDir::toNativeSeparators(path_)));
  }
}

const QString& RecordFile::Path() const { return path_; }

bool RecordFile::HasConverter() const { return hasConverter_; }

// Each call converts one whole value: a stateless converter never holds bytes back for a next
// call. A character the code page cannot hold comes out as "?" (the encoder reports that as an
// error, which is why its error flag is not looked at). Without a converter only ASCII, which
// GBK holds as it is, can be written; false for anything else.
bool RecordFile::Encode(const QString& text, QByteArray& bytes) const {
  if (hasConverter_) {
    QStringEncoder encoder(codePage_.constData(), QStringConverter::Flag::Stateless);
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
  if (hasConverter_) {
    QStringDecoder decoder(codePage_.constData(), QStringConverter::Flag::Stateless);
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
  QByteArray sectionName;
  QByteArray keyName;
  if (!Encode(section, sectionName) || !Encode(key, keyName)) return QByteArray();
  bool readable = false;
  const QByteArray data = ReadAll(path_, readable);
  const auto value = ReadValue(std::string_view(data.constData(), data.size()), sectionName.toStdString(),
                               keyName.toStdString());
  found = value.has_value();
  return found ? QByteArray::fromStdString(*value) : QByteArray();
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
  return found && ParseScore(raw.toStdString(), value) ? value : fallback;
}

void RecordFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QByteArray bytes;
  if (!Encode(Cleaned(value), bytes)) throw RecordWriteError(path_);
  WriteRaw(section, key, bytes);
}

QString RecordFile::StoredForm(const QString& value) const {
  QByteArray bytes;
  if (!Encode(Cleaned(value), bytes)) return value;
  return Decode(bytes);
}

void RecordFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
  WriteRaw(section, key, QByteArray::number(value));
}

void RecordFile::WriteRaw(const QString& section, const QString& key, const QByteArray& value) {
  QByteArray sectionName;
  QByteArray keyName;
  if (!Encode(section, sectionName) || !Encode(key, keyName)) throw RecordWriteError(path_);
  const auto change = [&](const QByteArray& data) {
    return QByteArray::fromStdString(
        ChangeValue(data.toStdString(), sectionName.toStdString(), keyName.toStdString(), value.toStdString()));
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
