// The record file score.ini: a small ini reader and writer that keeps every byte it does not own.
#include "ui/record_file.h"

#include "play/record_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifndef Q_OS_UNIX
#include <QLockFile>
#include <QSaveFile>
#endif
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#ifdef Q_OS_UNIX
#include "ui/stored_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace tavrel {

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

#endif

namespace {

// The record file's text with a section's name and score changed to a new record's.
QByteArray ChangedRecord(const QByteArray& text, const QByteArray& section, const QByteArray& name, int32_t score) {
  std::string changed = ChangeValue(text.toStdString(), section.toStdString(), kNameKey, name.toStdString());
  changed = ChangeValue(std::move(changed), section.toStdString(), kScoreKey, std::to_string(score));
  return QByteArray::fromStdString(changed);
}

#ifdef Q_OS_UNIX

using Clock = std::chrono::steady_clock;

// A text read is reused only when the file had not changed for this long before it was read:
// file times are coarse (a few milliseconds, two seconds on some file systems), so a change
// within the same tick as an earlier one would otherwise go unseen.
constexpr int64_t kSettledNs = int64_t{2} * 1000 * 1000 * 1000;

// Tries for the lock every few milliseconds until the deadline: the wait of a copy that can start
// no thread to wait in.
bool PollForLock(int fd, int operation, Clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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
  if (Clock::now() >= deadline) return false;
  const int waiting = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (waiting < 0) return PollForLock(fd, operation, deadline);
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false, locked = false, abandoned = false;
  };
  auto wait = std::make_shared<Wait>();
  try {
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
  } catch (const std::system_error&) {
    // No thread could start (the system's threads or this copy's memory ran out): the exception
    // would end the game with nothing to catch it, while trying again now and then still serves.
    ::close(waiting);
    return PollForLock(fd, operation, deadline);
  }
  std::unique_lock<std::mutex> hold(wait->mutex);
  if (!wait->done.wait_until(hold, deadline, [&] { return wait->finished; })) wait->abandoned = true;
  return wait->finished && wait->locked;
}

// Whether the open file is still the one at the path: a copy that replaced the file while this
// one waited has left it a lock on a file that is no longer the record file.
bool StillAtPath(int fd, const QString& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The record file opened for writing (made when missing, where the folder allows it) and locked
// for this copy alone, or RecordWriteError when it cannot be opened, is a link or no regular file
// of a sane size (said on standard error), or the lock does not come within the time-out.
LockedFile LockForWriting(const QString& path) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(RecordFile::kLockTimeoutMs);
  for (;;) {
    LockedFile file(OpenStored(path, O_RDWR | O_CREAT));
    struct stat st {};
    const std::string why = WhyNotStored(file.Fd(), RecordFile::kMaxSize, st);
    if (!why.empty()) ReportLeftAlone(path, why);
    if (!why.empty() || file.Fd() < 0) throw RecordWriteError(path);
    if (!WaitForLock(file.Fd(), LOCK_EX, deadline)) throw RecordWriteError(path);
    if (StillAtPath(file.Fd(), path)) return file;
  }
}

// The open file's whole content, or RecordWriteError.
QByteArray ReadOpen(const LockedFile& file, const QString& path) {
  QByteArray data;
  if (!ReadUpTo(file.Fd(), RecordFile::kMaxSize + 1, data) || data.size() > RecordFile::kMaxSize) {
    throw RecordWriteError(path);
  }
  return data;
}

// A new text for the locked record file, on the disk but not yet in the file's place. Where the
// folder takes a new file that keeps the old one's owner and group, a new file written whole and
// synced; it is locked before it takes the old file's place, so that the lock passes with it to
// the new file and no copy can come in before this one lets it go. Elsewhere the text is written
// in place at Commit, the room for it reserved first.
class PendingText {
 public:
  // Throws RecordWriteError, with the old file untouched, when the text cannot reach the disk.
  PendingText(const LockedFile& file, const QString& path, QByteArray data)
      : file_(file), path_(path), data_(std::move(data)), replacement_(path) {
    struct stat old {};
    if (::fstat(file_.Fd(), &old) != 0) throw RecordWriteError(path_);
    if (replacement_.Create(&old)) {
      ::flock(replacement_.Fd(), LOCK_EX | LOCK_NB);
      if (!replacement_.Write(data_)) throw RecordWriteError(path_);
      return;
    }
    // The folder takes no new file, or a new file could not keep the owner and group.
    inPlace_ = true;
    Reserve(old.st_size);
  }

  // Throws RecordWriteError.
  void Commit() {
    if (inPlace_) return WriteInPlace();
    if (!replacement_.Commit()) throw RecordWriteError(path_);
  }

 private:
  // Room for the longer text before anything is overwritten: a full disk fails here, with the
  // old text whole, rather than halfway through it.
  void Reserve(off_t oldSize) {
#ifdef FALLOC_FL_KEEP_SIZE
    if (data_.size() > oldSize && ::fallocate(file_.Fd(), FALLOC_FL_KEEP_SIZE, 0, data_.size()) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
      throw RecordWriteError(path_);
    }
#else
    (void)oldSize;
#endif
  }

  // Not atomic: only for when no new file can take the old one's place; readers wait for the
  // lock this copy holds.
  void WriteInPlace() {
    qint64 written = 0;
    while (written < data_.size()) {
      const ssize_t n = ::pwrite(file_.Fd(), data_.constData() + written, data_.size() - written, written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw RecordWriteError(path_);
      written += n;
    }
    if (::ftruncate(file_.Fd(), data_.size()) != 0 || ::fsync(file_.Fd()) != 0) throw RecordWriteError(path_);
  }

  const LockedFile& file_;
  QString path_;
  QByteArray data_;
  FileReplacement replacement_;
  bool inPlace_ = false;
};

// The old file's owner, group and mode for a new file beside the record file, when it is a
// regular file; none for a new one or one left alone.
bool StatOfRegular(const QString& path, struct stat& st) {
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file beside the record file replaced by the data, or removed for the empty data. Under the
// record file's lock. Throws RecordWriteError.
void ReplaceBeside(const QString& path, const QByteArray& data) {
  if (data.isEmpty()) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
      if (errno == ENOENT) return;
      throw RecordWriteError(path);
    }
    SyncFolderOf(path);
    return;
  }
  struct stat old {};
  FileReplacement replacement(path);
  if (!replacement.Create(StatOfRegular(path, old) ? &old : nullptr) || !replacement.Write(data) ||
      !replacement.Commit()) {
    throw RecordWriteError(path);
  }
}

#else

// Writes a new file beside the old one and renames it over it, so that a crash or a full disk
// leaves the old file whole. Throws RecordWriteError.
void ReplaceFile(const QString& path, const QByteArray& data) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
    throw RecordWriteError(path);
  }
}

QByteArray ReadAll(const QString& path, qint64 maxSize) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray data = file.read(maxSize + 1);
  return data.size() > maxSize ? QByteArray() : data;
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
  const QByteArray data = Text();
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
  PendingText(file, path_, change(ReadOpen(file, path_))).Commit();
#else
  // Elsewhere a lock file beside the record file keeps the writes apart.
  QLockFile lock(path_ + ".lock");
  if (!lock.tryLock(kLockTimeoutMs)) throw RecordWriteError(path_);
  if (QFileInfo::exists(path_) && !QFileInfo(path_).isWritable()) throw RecordWriteError(path_);
  ReplaceFile(path_, change(ReadAll(path_, RecordFile::kMaxSize)));
#endif
}

QString RecordFile::PathBeside(const QString& name) const { return QFileInfo(path_).absoluteDir().filePath(name); }

void RecordFile::WriteBeside(const QString& name, const QByteArray& data) {
  const QString path = PathBeside(name);
  QDir().mkpath(QFileInfo(path_).absolutePath());
#ifdef Q_OS_UNIX
  const LockedFile file = LockForWriting(path_);
  ReplaceBeside(path, data);
#else
  QLockFile lock(path_ + ".lock");
  if (!lock.tryLock(kLockTimeoutMs)) throw RecordWriteError(path_);
  if (data.isEmpty()) {
    if (QFile::exists(path) && !QFile::remove(path)) throw RecordWriteError(path);
  } else {
    ReplaceFile(path, data);
  }
#endif
}

QByteArray RecordFile::ReadBeside(const QString& name, qint64 maxSize) const {
  // Written whole by a rename, so never seen half done: no lock is needed to read it alone.
  return ReadBesideAt(PathBeside(name), maxSize);
}

RecordFile::WithBeside RecordFile::RecordIn(const QByteArray& text, const QString& section) const {
  WithBeside record;
  QByteArray sectionName;
  if (!Encode(section, sectionName)) return record;
  const std::string_view view(text.constData(), text.size());
  if (const auto name = ReadValue(view, sectionName.toStdString(), kNameKey)) {
    record.name = Decode(QByteArray::fromStdString(*name));
  }
  const auto score = ReadValue(view, sectionName.toStdString(), kScoreKey);
  if (!score || !ParseScore(*score, record.score)) record.score = 0;
  return record;
}

#ifdef Q_OS_UNIX

bool RecordFile::FileKey::operator==(const FileKey& other) const {
  return dev == other.dev && ino == other.ino && size == other.size && mtime.tv_sec == other.mtime.tv_sec &&
         mtime.tv_nsec == other.mtime.tv_nsec && ctime.tv_sec == other.ctime.tv_sec &&
         ctime.tv_nsec == other.ctime.tv_nsec;
}

RecordFile::FileKey RecordFile::KeyOf(const struct stat& st) {
  return FileKey{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

void RecordFile::ReportOnce(const QString& path, const std::string& why) const {
  if (reported_.insert(path.toStdString() + ": " + why).second) ReportLeftAlone(path, why);
}

QByteArray RecordFile::ReadBesideAt(const QString& path, qint64 maxSize) const {
  std::string why;
  const QByteArray data = ReadStored(path, maxSize, why);
  if (!why.empty()) ReportOnce(path, why);
  return data;
}

// The record file open for reading when it is there and a regular file of a sane size.
bool RecordFile::OpenForReading(LockedFile& file, struct stat& st) const {
  file = LockedFile(OpenStored(path_, O_RDONLY));
  const std::string why = WhyNotStored(file.Fd(), kMaxSize, st);
  if (!why.empty()) ReportOnce(path_, why);
  return file.Fd() >= 0 && why.empty();
}

// The shared lock within kReadLockMs; at once or not at all while the file stays as it was when
// it last could not be had, so that a copy stopped with the lock delays a start once at most.
bool RecordFile::LockForReading(int fd, const struct stat& st) const {
  const FileKey key = KeyOf(st);
  const int waitMs = lockMissed_ && lockMissedKey_ == key ? 0 : kReadLockMs;
  if (WaitForLock(fd, LOCK_SH, Clock::now() + std::chrono::milliseconds(waitMs))) return true;
  lockMissed_ = true;
  lockMissedKey_ = key;
  return false;
}

// The open record file's text: the one read before while the file is the same, or read now.
QByteArray RecordFile::TextOf(int fd, const struct stat& st) const {
  const FileKey key = KeyOf(st);
  if (cached_ && cachedKey_ == key) return cachedText_;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  QByteArray text;
  if (!ReadUpTo(fd, RecordFile::kMaxSize + 1, text)) return QByteArray();
  if (text.size() > RecordFile::kMaxSize) {
    ReportOnce(path_, "it is larger than " + std::to_string(RecordFile::kMaxSize) + " bytes");
    return QByteArray();
  }
  struct stat after {};
  const auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
  const bool settled = ns(now) - std::max(ns(st.st_mtim), ns(st.st_ctim)) >= kSettledNs;
  cached_ = settled && ::fstat(fd, &after) == 0 && KeyOf(after) == key;
  if (cached_) {
    cachedKey_ = key;
    cachedText_ = text;
  }
  return text;
}

QByteArray RecordFile::Text() const {
  for (;;) {
    LockedFile file;
    struct stat st {};
    if (!OpenForReading(file, st)) return QByteArray();
    const bool locked = LockForReading(file.Fd(), st);
    // Replaced while this copy waited: the new file is the record file.
    if (locked && !StillAtPath(file.Fd(), path_)) continue;
    return TextOf(file.Fd(), st);
  }
}

RecordFile::WithBeside RecordFile::ReadWithBeside(const QString& section, const QString& besideName,
                                                  qint64 maxSize) const {
  const QString besidePath = PathBeside(besideName);
  for (;;) {
    LockedFile file;
    struct stat st {};
    if (!OpenForReading(file, st)) return {};
    const bool locked = LockForReading(file.Fd(), st);
    if (locked && !StillAtPath(file.Fd(), path_)) continue;
    if (!locked) break;
    WithBeside record = RecordIn(TextOf(file.Fd(), st), section);
    record.beside = ReadBesideAt(besidePath, maxSize);
    return record;
  }
  // Without the lock the file beside is read before the record file is opened anew and after
  // it is read: a store that came in between may have changed the record, and its file is then
  // not taken for this record's.
  const QByteArray before = ReadBesideAt(besidePath, maxSize);
  LockedFile file;
  struct stat st {};
  if (!OpenForReading(file, st)) return {};
  WithBeside record = RecordIn(TextOf(file.Fd(), st), section);
  record.beside = ReadBesideAt(besidePath, maxSize);
  if (record.beside != before) record.beside.clear();
  return record;
}

bool RecordFile::StoreIfBetter(const QString& section, const WithBeside& record, const QString& besideName,
                               qint64 maxSize, WithBeside& held) {
  QByteArray sectionName, nameBytes;
  if (!Encode(section, sectionName) || !Encode(Cleaned(record.name), nameBytes)) throw RecordWriteError(path_);
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QString besidePath = PathBeside(besideName);

  const LockedFile file = LockForWriting(path_);
  const QByteArray text = ReadOpen(file, path_);
  WithBeside stored = RecordIn(text, section);
  if (record.score <= stored.score) {
    stored.beside = ReadBesideAt(besidePath, maxSize);
    held = stored;
    return false;
  }

  // Both on the disk before anything changes: a full disk fails the record here, with the old
  // record and its file whole, and fails the file beside alone, leaving the record without one.
  PendingText newRecord(file, path_, ChangedRecord(text, sectionName, nameBytes, record.score));
  std::optional<FileReplacement> newBeside;
  if (!record.beside.isEmpty()) {
    struct stat old {};
    newBeside.emplace(besidePath);
    if (!newBeside->Create(StatOfRegular(besidePath, old) ? &old : nullptr) || !newBeside->Write(record.beside)) {
      newBeside.reset();
    }
  }
  // The old record's file goes first: whatever happens from here on (a crash, a reader without
  // the lock) leaves a record without a file beside, never beside another record's. Where it
  // cannot go (a folder the player may not write), nothing is stored.
  if (::unlink(QFile::encodeName(besidePath).constData()) == 0) {
    SyncFolderOf(besidePath);
  } else if (errno != ENOENT) {
    throw RecordWriteError(path_);
  }
  newRecord.Commit();
  const bool kept = newBeside && newBeside->Commit();
  held = WithBeside{Decode(nameBytes), record.score, kept ? record.beside : QByteArray()};
  return true;
}

#else

bool RecordFile::FileKey::operator==(const FileKey&) const { return false; }
RecordFile::FileKey RecordFile::KeyOf(const struct stat&) { return {}; }
void RecordFile::ReportOnce(const QString&, const std::string&) const {}
bool RecordFile::LockForReading(int, const struct stat&) const { return true; }
QByteArray RecordFile::TextOf(int, const struct stat&) const { return Text(); }

QByteArray RecordFile::ReadBesideAt(const QString& path, qint64 maxSize) const { return ReadAll(path, maxSize); }

QByteArray RecordFile::Text() const { return ReadAll(path_, RecordFile::kMaxSize); }

RecordFile::WithBeside RecordFile::ReadWithBeside(const QString& section, const QString& besideName,
                                                  qint64 maxSize) const {
  QLockFile lock(path_ + ".lock");
  lock.tryLock(kReadLockMs);
  WithBeside record = RecordIn(Text(), section);
  record.beside = ReadBesideAt(PathBeside(besideName), maxSize);
  return record;
}

bool RecordFile::StoreIfBetter(const QString& section, const WithBeside& record, const QString& besideName,
                               qint64 maxSize, WithBeside& held) {
  QByteArray sectionName, nameBytes;
  if (!Encode(section, sectionName) || !Encode(Cleaned(record.name), nameBytes)) throw RecordWriteError(path_);
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const QString besidePath = PathBeside(besideName);
  QLockFile lock(path_ + ".lock");
  if (!lock.tryLock(kLockTimeoutMs)) throw RecordWriteError(path_);
  const QByteArray text = ReadAll(path_, RecordFile::kMaxSize);
  WithBeside stored = RecordIn(text, section);
  if (record.score <= stored.score) {
    stored.beside = ReadAll(besidePath, maxSize);
    held = stored;
    return false;
  }
  if (QFile::exists(besidePath) && !QFile::remove(besidePath)) throw RecordWriteError(path_);
  ReplaceFile(path_, ChangedRecord(text, sectionName, nameBytes, record.score));
  bool kept = !record.beside.isEmpty();
  try {
    if (kept) ReplaceFile(besidePath, record.beside);
  } catch (const RecordWriteError&) {
    kept = false;
  }
  held = WithBeside{Decode(nameBytes), record.score, kept ? record.beside : QByteArray()};
  return true;
}

#endif

}  // namespace tavrel
