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

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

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
  if (fd < 0) {
    if (errno == ELOOP) why = "it is a link";
    return QByteArray();
  }
  struct stat st {};
  why = ::fstat(fd, &st) == 0 ? NotAStoredFile(st, maxSize) : "it cannot be examined";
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
  if (!committed_) ::unlink(fresh_.constData());
  ::close(fd_);
}

bool FileReplacement::Create(const struct stat* like) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  // Made for this user alone until it has the old file's owner, group and mode.
  const mode_t mode = like ? 0600 : 0666;
  int fd = ::open(fresh_.constData(), flags, mode);
  if (fd < 0 && errno == EEXIST) {
    // Left by a writer killed between making it and renaming it (or planted): the one writer
    // allowed now removes it, a link as a link, never what it points to.
    if (::unlink(fresh_.constData()) == 0) fd = ::open(fresh_.constData(), flags, mode);
  }
  if (fd < 0) return false;
  fd_ = fd;
  // A shared record file of group "games" must stay one.
  if (like && (::fchown(fd_, like->st_uid, like->st_gid) != 0 || ::fchmod(fd_, like->st_mode & 07777) != 0)) {
    const int saved = errno;
    ::unlink(fresh_.constData());
    CloseKeepingErrno(fd_);
    fd_ = -1;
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
  // an empty file where the old one was.
  return ::fsync(fd_) == 0;
}

bool FileReplacement::Commit() {
  if (fd_ < 0 || ::rename(fresh_.constData(), Native(path_).constData()) != 0) return false;
  committed_ = true;
  SyncFolderOf(path_);
  return true;
}

}  // namespace tavrel
