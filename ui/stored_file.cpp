// The game's files on a Unix disk, read only when they are what they should be and written whole.
#include "ui/stored_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace tavrel {

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace

int OpenStored(const QString& path, int flags) {
  return ::open(Native(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
}

std::string NotAStoredFile(const struct stat& st, qint64 maxSize) {
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device";
  if (S_ISSOCK(st.st_mode)) return "it is a socket";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (st.st_size > maxSize) return "it is larger than " + std::to_string(maxSize) + " bytes";
  return {};
}

std::string WhyNotStored(int fd, qint64 maxSize, struct stat& st) {
  if (fd < 0) return errno == ELOOP ? "it is a link" : "";
  return ::fstat(fd, &st) == 0 ? NotAStoredFile(st, maxSize) : "it cannot be examined";
}

void ReportLeftAlone(const QString& path, const std::string& why) {
  std::fprintf(stderr, "tavrel: %s is left alone: %s\n", path.toLocal8Bit().constData(), why.c_str());
}

bool ReadUpTo(int fd, qint64 limit, QByteArray& data) {
  data.clear();
  char buffer[65536];
  qint64 offset = 0;
  while (offset < limit) {
    const size_t wanted = static_cast<size_t>(std::min<qint64>(sizeof buffer, limit - offset));
    const ssize_t n = ::pread(fd, buffer, wanted, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    data.append(buffer, n);
    offset += n;
  }
  return true;
}

QByteArray ReadStored(const QString& path, qint64 maxSize, std::string& why) {
  why.clear();
  const int fd = OpenStored(path, O_RDONLY);
  struct stat st {};
  why = WhyNotStored(fd, maxSize, st);
  if (fd < 0) return QByteArray();
  QByteArray data;
  if (why.empty() && !ReadUpTo(fd, maxSize + 1, data)) why = "it cannot be read";
  // A file that grew past the bound since fstat is refused as well.
  if (why.empty() && data.size() > maxSize) why = "it is larger than " + std::to_string(maxSize) + " bytes";
  ::close(fd);
  return why.empty() ? data : QByteArray();
}

void SyncFolderOf(const QString& path) {
  const int folder = ::open(Native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  // Some file systems cannot sync a folder (EINVAL); their renames are as safe as they get.
  ::fsync(folder);
  ::close(folder);
}

FileReplacement::FileReplacement(const QString& path) : path_(path), fresh_(Native(path + ".new")) {}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  if (named_ && !committed_) ::unlink(fresh_.constData());
  ::close(fd_);
}

bool FileReplacement::Create(const struct stat* like) {
  // Made for this user alone until it has the old file's owner, group and mode.
  const mode_t mode = like ? 0600 : 0666;
#ifdef O_TMPFILE
  // Without a name until it is whole, where the file system allows it: a writer killed before
  // then leaves nothing behind. It gets its name through /proc, as any user may.
  if (::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::open(Native(QFileInfo(path_).absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  }
#endif
  if (fd_ < 0) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    fd_ = ::open(fresh_.constData(), flags, mode);
    // Left by a writer killed between making it and renaming it (or planted): the one writer
    // allowed now removes it, a link as a link, never what it points to.
    if (fd_ < 0 && errno == EEXIST && ::unlink(fresh_.constData()) == 0) fd_ = ::open(fresh_.constData(), flags, mode);
    if (fd_ < 0) return false;
    named_ = true;
  }
  // A shared record file of group "games" must stay one.
  if (like && (::fchown(fd_, like->st_uid, like->st_gid) != 0 || ::fchmod(fd_, like->st_mode & 07777) != 0)) {
    const int saved = errno;
    if (named_) ::unlink(fresh_.constData());
    ::close(fd_);
    fd_ = -1;
    named_ = false;
    errno = saved;
    return false;
  }
  return true;
}

bool FileReplacement::Write(const QByteArray& data) {
  if (fd_ < 0) return false;
  qint64 written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd_, data.constData() + written, static_cast<size_t>(data.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += n;
  }
  // On the disk before it takes the old file's place: a crash after the rename must not leave
  // an empty file where the old one was. The data and the size are all that is needed: the
  // file's times may wait, which makes a save after each move several times quicker.
  return ::fdatasync(fd_) == 0;
}

bool FileReplacement::Commit() {
  if (fd_ < 0 || !Name()) return false;
  if (::rename(fresh_.constData(), Native(path_).constData()) != 0) return false;
  committed_ = true;
  SyncFolderOf(path_);
  return true;
}

// The new file under its fixed name, for the rename; a file of that name that a writer of
// another version left, or that was planted there, is removed first.
bool FileReplacement::Name() {
  if (named_) return true;
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  const auto link = [&] {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, fresh_.constData(), AT_SYMLINK_FOLLOW) == 0;
  };
  named_ = link() || (errno == EEXIST && ::unlink(fresh_.constData()) == 0 && link());
  return named_;
}

}  // namespace tavrel
