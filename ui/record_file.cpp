// The record file score.ini: a small ini reader and writer that keeps every byte it does not own.
#include "ui/record_file.h"

#include "play/record_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifndef Q_OS_UNIX
#include <QLockFile>
#endif
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <chrono>
#include <string>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#endif

namespace tavrel {
namespace {

using Clock = std::chrono::steady_clock;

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
  if (existed &&
      (::fchown(file.handle(), old.st_uid, old.st_gid) != 0 || ::fchmod(file.handle(), old.st_mode & 07777) != 0)) {
    file.cancelWriting();  // the new file is removed when file goes
    return false;
  }
#endif
  if (file.write(data) != data.size() || !file.commit()) throw RecordWriteError(path);
  return true;
}

#ifdef Q_OS_UNIX

// The record file, open and locked; the lock goes when it is closed.
class LockedFile {
 public:
  LockedFile() = default;
  explicit LockedFile(int fd) : fd_(fd) {}
  LockedFile(LockedFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  LockedFile& operator=(LockedFile&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Waits until the deadline for the lock (LOCK_EX or LOCK_SH) on the open file. The waiting copy
// sleeps in the kernel, which wakes it as soon as the lock is let go: trying again every few
// milliseconds instead let a copy that wrote often take the lock back each time before another
// looked. The kernel's wait has no time-out, so it runs in a thread of its own on a second
// descriptor of the same open file (whose lock is this file's lock); a wait given up on lets the
// lock go as soon as it gets it. A file system without such locks is used without one rather than
// not at all.
bool WaitForLock(int fd, int operation, Clock::time_point deadline) {
  if (::flock(fd, operation | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK && errno != EINTR) return true;
  const int waiting = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (waiting < 0) return false;
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false, locked = false, abandoned = false;
  };
  auto wait = std::make_shared<Wait>();
  std::thread([wait, waiting, operation] {
    int result;
    do {
      result = ::flock(waiting, operation);
    } while (result != 0 && errno == EINTR);
    std::lock_guard<std::mutex> hold(wait->mutex);
    wait->finished = true;
    wait->locked = result == 0;
    if (wait->abandoned && wait->locked) ::flock(waiting, LOCK_UN);
    ::close(waiting);
    wait->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> hold(wait->mutex);
  if (!wait->done.wait_until(hold, deadline, [&] { return wait->finished; })) wait->abandoned = true;
  return wait->finished && wait->locked;
}

// Whether the open file is still the one at the path: a copy that replaced the file while this
// one waited has left it a lock on a file that is no longer the record file.
bool StillAtPath(int fd, const QString& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The record file opened for writing (made when missing, where the folder allows it) and locked
// for this copy alone, or RecordWriteError when it cannot be opened or the lock does not come
// within the time-out.
LockedFile LockForWriting(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(RecordFile::kLockTimeoutMs);
  for (;;) {
    LockedFile file(::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (file.Fd() < 0 || !WaitForLock(file.Fd(), LOCK_EX, deadline)) throw RecordWriteError(path);
    if (StillAtPath(file.Fd(), path)) return file;
  }
}

// The whole file, or nothing when it is missing or cannot be read. Under the shared lock when it
// comes in time, so that a write in place is never read half done.
QByteArray ReadAll(const QString& path) {
  LockedFile file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
  if (file.Fd() < 0) return QByteArray();
  WaitForLock(file.Fd(), LOCK_SH, Clock::now() + std::chrono::milliseconds(RecordFile::kLockTimeoutMs));
  QFile reader;
  if (!reader.open(file.Fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return QByteArray();
  return reader.readAll();
}

// The open file's whole content, or RecordWriteError.
QByteArray ReadOpen(const LockedFile& file, const QString& path) {
  QFile reader;
  if (!reader.open(file.Fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) throw RecordWriteError(path);
  const QByteArray data = reader.readAll();
  if (reader.error() != QFileDevice::NoError) throw RecordWriteError(path);
  return data;
}

// Writes over the open file, which keeps its owner, group and mode. Not atomic: only for when no
// new file can take the old one's place; readers wait for the lock this copy holds.
void WriteInPlace(const LockedFile& file, const QString& path, const QByteArray& data) {
  qint64 written = 0;
  while (written < data.size()) {
    const ssize_t n = ::pwrite(file.Fd(), data.constData() + written, data.size() - written, written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw RecordWriteError(path);
    written += n;
  }
  if (::ftruncate(file.Fd(), data.size()) != 0 || ::fsync(file.Fd()) != 0) throw RecordWriteError(path);
}

#else

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif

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
  const QByteArray data = ReadAll(path_);
  const auto value =
      ReadValue(std::string_view(data.constData(), data.size()), sectionName.toStdString(), keyName.toStdString());
  found = value.has_value();
  return found ? QByteArray::fromStdString(*value) : QByteArray();
}

QString RecordFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
  bool found = false;
  const QByteArray raw = ReadRaw(section, key, found);
  return found ? Decode(raw) : fallback;
}

int32_t RecordFile::ReadInteger(const QString& section, const QString& key, int32_t fallback) const {
  bool found = false;
  const QByteArray raw = ReadRaw(section, key, found);
  int32_t value = 0;
  return found && ParseScore(raw.toStdString(), value) ? value : fallback;
}

void RecordFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QByteArray bytes;
  if (!Encode(Cleaned(value), bytes)) throw RecordWriteError(path_);
  WriteRaw(section, {{key, bytes}});
}

QString RecordFile::StoredForm(const QString& value) const {
  QByteArray bytes;
  if (!Encode(Cleaned(value), bytes)) return value;
  return Decode(bytes);
}

void RecordFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
  WriteRaw(section, {{key, QByteArray::number(value)}});
}

void RecordFile::WriteRecord(const QString& section, const QString& name, int32_t score) {
  QByteArray bytes;
  if (!Encode(Cleaned(name), bytes)) throw RecordWriteError(path_);
  WriteRaw(section, {{kNameKey, bytes}, {kScoreKey, QByteArray::number(score)}});
}

void RecordFile::WriteRaw(const QString& section, const std::vector<std::pair<QString, QByteArray>>& values) {
  QByteArray sectionName;
  if (!Encode(section, sectionName)) throw RecordWriteError(path_);
  std::vector<std::pair<std::string, std::string>> changes;
  for (const auto& [key, value] : values) {
    QByteArray keyName;
    if (!Encode(key, keyName)) throw RecordWriteError(path_);
    changes.emplace_back(keyName.toStdString(), value.toStdString());
  }
  const auto change = [&](const QByteArray& data) {
    std::string text = data.toStdString();
    for (const auto& [key, value] : changes) text = ChangeValue(std::move(text), sectionName.toStdString(), key, value);
    return QByteArray::fromStdString(text);
  };

  // The folder of a record file kept among the user's data may not exist yet.
  QDir().mkpath(QFileInfo(path_).absolutePath());

#ifdef Q_OS_UNIX
  // Each write reads the whole file and writes it all back: without the lock, two copies of the
  // game storing records at the same moment would lose one of them. The lock is held until the
  // new text has replaced the file or been written over it.
  const LockedFile file = LockForWriting(path_);
  const QByteArray data = change(ReadOpen(file, path_));
  if (ReplaceFile(path_, data)) return;
  // The folder takes no new file, or a new file could not keep the owner and group.
  WriteInPlace(file, path_, data);
#else
  // Elsewhere a lock file beside the record file keeps the writes apart.
  QLockFile lock(path_ + ".lock");
  if (!lock.tryLock(kLockTimeoutMs)) throw RecordWriteError(path_);
  if (QFileInfo::exists(path_) && !QFileInfo(path_).isWritable()) throw RecordWriteError(path_);
  if (!ReplaceFile(path_, change(ReadAll(path_)))) throw RecordWriteError(path_);
#endif
}

QString RecordFile::PathBeside(const QString& name) const { return QFileInfo(path_).absoluteDir().filePath(name); }

void RecordFile::WriteBeside(const QString& name, const QByteArray& data) {
  const QString path = PathBeside(name);
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const auto write = [&] {
    if (data.isEmpty()) {
      if (QFile::exists(path) && !QFile::remove(path)) throw RecordWriteError(path);
    } else if (!ReplaceFile(path, data)) {
      throw RecordWriteError(path);
    }
  };
#ifdef Q_OS_UNIX
  const LockedFile file = LockForWriting(path_);
  write();
#else
  QLockFile lock(path_ + ".lock");
  if (!lock.tryLock(kLockTimeoutMs)) throw RecordWriteError(path_);
  write();
#endif
}

QByteArray RecordFile::ReadBeside(const QString& name, qint64 maxSize) const {
  QFile file(PathBeside(name));
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  // Written whole by a rename, so never seen half done: no lock is needed to read it.
  const QByteArray data = file.read(maxSize + 1);
  return data.size() > maxSize ? QByteArray() : data;
}

}  // namespace tavrel
