// The game's files on a Unix disk, read only when they are what they should be and written whole.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <string>

namespace tavrel {

// Opens a stored file without following a link planted in its place (which fails with ELOOP)
// and without waiting on a FIFO or a device; flags as for open(2). -1 with errno on failure.
int OpenStored(const QString& path, int flags);

// Why an open file is not to be read or written as a stored file of at most maxSize bytes:
// the empty text for a regular file within the bound, else a few words ("a FIFO", "a device",
// "larger than 1048576 bytes").
std::string NotAStoredFile(const struct stat& st, qint64 maxSize);

// Why a file just opened with OpenStored (fd, or -1 with errno when the open failed) is not to be
// used as a stored file of at most maxSize bytes: "it is a link" for a link in its place, what
// NotAStoredFile says of an open file (st is then its status); the empty text for a regular file
// within the bound, and for a file that is missing or could not be opened for another reason.
std::string WhyNotStored(int fd, qint64 maxSize, struct stat& st);

// Says on standard error, in one line, that the file is left alone and why.
void ReportLeftAlone(const QString& path, const std::string& why);

// Reads an open file from its start up to limit bytes. False on a read error.
bool ReadUpTo(int fd, qint64 limit, QByteArray& data);

// The file's whole content when it is a regular file of at most maxSize bytes; nothing when it
// is missing. Anything else (a link, a FIFO, a device, a larger file) is left alone and reads
// as missing, with why saying what it is (empty when the file was read or is missing).
QByteArray ReadStored(const QString& path, qint64 maxSize, std::string& why);

// Syncs the folder of the path, so that a rename or a removal in it survives a crash.
void SyncFolderOf(const QString& path);

// A new version of a stored file: written whole beside it, without a name where the file system
// allows it, and renamed over it under the fixed name path + ".new" once it is on the disk, so
// that a crash or a full disk leaves the old file whole. Only one writer at a time may replace a
// file (the caller holds the file's lock or claim): the fixed name lets the next write remove
// what a killed writer left.
class FileReplacement {
 public:
  explicit FileReplacement(const QString& path);
  ~FileReplacement();  // removes the new file when it was not put in place
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the new file, never through a link, and gives it the owner, group and mode of like
  // (the old file's) when given. False, with errno and nothing left, when the folder takes no
  // new file or the file cannot have that owner and group.
  bool Create(const struct stat* like);
  // Writes the data, then syncs it to the disk. False when it did not all reach it (a full
  // disk): the old file is untouched.
  bool Write(const QByteArray& data);
  // The new file's descriptor, open until this object goes (its lock with it).
  int Fd() const { return fd_; }
  // Renames the new file over the old one and syncs the folder. False with errno when the
  // rename fails.
  bool Commit();

 private:
  bool Name();

  QString path_;
  QByteArray fresh_;
  int fd_ = -1;
  bool named_ = false;  // the new file has the fixed name (it was made with it, or given it)
  bool committed_ = false;
};

}  // namespace tavrel
