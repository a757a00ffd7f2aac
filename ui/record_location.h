// Where the record file lives: beside the program, or among the user's data when installed.
#pragma once

#include <QString>

namespace tavrel {

// Whether the program in exeDir is an installed copy: it stands in <prefix>/bin and the install
// put its desktop entry in <prefix>/share/applications. Told by the layout, never by a write.
bool IsInstalledCopy(const QString& exeDir);

// score.ini beside the program for a copy run from its build or unpacked folder; for an
// installed copy, whose folder is the system's and not the player's, tavrel/score.ini under
// dataHome (the user's data folder, $XDG_DATA_HOME or ~/.local/share).
QString RecordFilePathFor(const QString& exeDir, const QString& dataHome);

// The record file of the running program. Needs the application object.
QString RecordFilePath();

}  // namespace tavrel
