// Where the record file lives: beside the program, or among the user's data when installed.
#pragma once

#include <QString>

namespace tavrel {

// The install's data folder seen from the installed program's folder, as this build's install
// rules lay them out: "../share" for bin and share, "../share/games" for games and share/games.
QString InstalledDataFromBin();

// Whether the program in exeDir is an installed copy: the install put its desktop entry in
// <exeDir>/<dataFromBin>/applications. Told by the layout, never by a write.
bool IsInstalledCopy(const QString& exeDir, const QString& dataFromBin = InstalledDataFromBin());

// score.ini beside the program for a copy run from its build or unpacked folder; for an
// installed copy, whose folder is the system's and not the player's, tavrel/score.ini under
// dataHome (the user's data folder, $XDG_DATA_HOME or ~/.local/share).
QString RecordFilePathFor(const QString& exeDir, const QString& dataHome,
                          const QString& dataFromBin = InstalledDataFromBin());

// The record file of the running program. Needs the application object.
QString RecordFilePath();

}  // namespace tavrel
