// Where the record file lives: beside the program, or among the user's data when installed.
#include "ui/record_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavrel {

namespace {

const char* const kDesktopEntry = "org.example.Tavrel.desktop";

}  // namespace

bool IsInstalledCopy(const QString& exeDir) {
  const QDir dir(exeDir);
  if (dir.dirName() != "bin") return false;
  return QFileInfo::exists(dir.absoluteFilePath(QString("../share/applications/") + kDesktopEntry));
}

QString RecordFilePathFor(const QString& exeDir, const QString& dataHome) {
  if (IsInstalledCopy(exeDir)) return QDir(dataHome).absoluteFilePath("tavrel/score.ini");
  return QDir(exeDir).absoluteFilePath("score.ini");
}

QString RecordFilePath() {
  return RecordFilePathFor(QCoreApplication::applicationDirPath(),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

}  // namespace tavrel
