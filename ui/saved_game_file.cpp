// The desktop's saved game file.
#include "ui/saved_game_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "play/game_record.h"
#include "ui/record_location.h"

namespace tavrel {

namespace {

const char* const kFileName = "saved-game.txt";

QString StateHome() {
  // As the desktop's base directory rules have it: a relative $XDG_STATE_HOME is ignored.
  const QString set = qEnvironmentVariable("XDG_STATE_HOME");
  if (!set.isEmpty() && QDir::isAbsolutePath(set)) return set;
  return QDir::homePath() + "/.local/state";
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

QString SavedGamePathFor(const QString& exeDir, const QString& stateHome, const QString& dataFromBin) {
  if (IsInstalledCopy(exeDir, dataFromBin)) return QDir(stateHome).absoluteFilePath(QString("tavrel/") + kFileName);
  return QDir(exeDir).absoluteFilePath(kFileName);
}

QString SavedGamePath() {
  return SavedGamePathFor(QCoreApplication::applicationDirPath(), StateHome(), InstalledDataFromBin());
}

SavedGameFile::SavedGameFile(const QString& path) : path_(path) {}

SavedGameFile::~SavedGameFile() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SavedGameFile::Claim() {
  if (lockFd_ >= 0) return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  // A lock file of its own, since the saved game itself is replaced by a rename at every save.
  const int fd = ::open(Native(path_ + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportOnce("cannot open " + (path_ + ".lock").toStdString() + ": " + std::strerror(errno));
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

std::optional<std::string> SavedGameFile::Read() {
  if (lockFd_ < 0) return std::nullopt;
  const int fd = ::open(Native(path_).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // A file longer than any record is read only far enough to tell so.
  std::string text;
  char buffer[65536];
  while (text.size() <= kMaxGameRecordSize) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool SavedGameFile::Write(const std::string& record) {
  // Another copy's saved game is not this copy's to write: nothing fails.
  if (lockFd_ < 0) return true;
  // A new file renamed over the old: a crash leaves the old save or the new one, never half of
  // one. No sync to the disk: a save follows every move, and a kill of the program loses nothing
  // the system has not yet written.
  const QByteArray fresh = Native(path_ + ".new");
  const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool written = fd >= 0 && WriteAll(fd, record);
  if (fd >= 0) written = ::close(fd) == 0 && written;
  if (written) written = ::rename(fresh.constData(), Native(path_).constData()) == 0;
  if (!written) {
    ReportOnce("cannot save the game in " + path_.toStdString() + ": " + std::strerror(errno));
    ::unlink(fresh.constData());
  }
  return written;
}

void SavedGameFile::Clear() {
  if (lockFd_ < 0) return;
  ::unlink(Native(path_).constData());
}

void SavedGameFile::SetAside(const std::string& reason) {
  if (lockFd_ < 0) return;
  const QString bad = path_ + ".bad";
  const bool moved = ::rename(Native(path_).constData(), Native(bad).constData()) == 0;
  std::fprintf(stderr, "tavrel: the saved game %s cannot be resumed (%s)%s\n", path_.toLocal8Bit().constData(),
               reason.c_str(), moved ? (", kept as " + bad.toStdString()).c_str() : "");
}

void SavedGameFile::ReportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "tavrel: %s\n", what.c_str());
}

}  // namespace tavrel
