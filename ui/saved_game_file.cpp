// The desktop's saved game file.
#include "ui/saved_game_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "play/game_record.h"
#include "ui/record_location.h"
#include "ui/stored_file.h"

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
  const QString lockPath = path_ + ".lock";
  const int fd = OpenStored(lockPath, O_RDWR | O_CREAT);
  if (fd < 0) {
    ReportOnce("cannot open " + lockPath.toStdString() + ": " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  const std::string why = WhyNotStored(fd, kMaxGameRecordSize, st);
  if (!why.empty()) {
    ReportLeftAlone(lockPath, why);
    ::close(fd);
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
  const int fd = OpenStored(path_, O_RDONLY);
  struct stat st {};
  // Any size: one too long to be a record is read only far enough to tell so, and set aside.
  const std::string why = WhyNotStored(fd, std::numeric_limits<off_t>::max(), st);
  if (!why.empty()) ReportLeftAlone(path_, why);
  if (fd < 0) return std::nullopt;
  QByteArray text;
  const bool read = why.empty() && ReadUpTo(fd, static_cast<qint64>(kMaxGameRecordSize) + 1, text);
  ::close(fd);
  if (!read) return std::nullopt;
  return text.toStdString();
}

bool SavedGameFile::Write(const std::string& record) {
  // Another copy's saved game is not this copy's to write: nothing fails.
  if (lockFd_ < 0) return true;
  // A new file, on the disk before it is renamed over the old: a crash or a full disk leaves the
  // old save or the new one, never half of one nor an empty one.
  FileReplacement fresh(path_);
  const bool written = fresh.Create(nullptr) && fresh.Write(QByteArray::fromStdString(record)) && fresh.Commit();
  if (!written) ReportOnce("cannot save the game in " + path_.toStdString() + ": " + std::strerror(errno));
  return written;
}

void SavedGameFile::Clear() {
  if (lockFd_ < 0) return;
  if (::unlink(Native(path_).constData()) == 0) SyncFolderOf(path_);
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
