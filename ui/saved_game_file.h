// The desktop's saved game: the game record in a file of its own beside the record file's
// folder rule, replaced whole at every save, and claimed by one running copy at a time.
#pragma once

#include <QString>

#include "play/saved_games.h"

namespace tavrel {

// saved-game.txt beside the program for a copy run from its build or unpacked folder; for an
// installed copy, tavrel/saved-game.txt under stateHome (the user's state folder,
// $XDG_STATE_HOME or ~/.local/state).
QString SavedGamePathFor(const QString& exeDir, const QString& stateHome, const QString& dataFromBin);
// The saved game of the running program. Needs the application object.
QString SavedGamePath();

class SavedGameFile : public SavedGames {
 public:
  explicit SavedGameFile(const QString& path);
  ~SavedGameFile() override;
  SavedGameFile(const SavedGameFile&) = delete;
  SavedGameFile& operator=(const SavedGameFile&) = delete;

  // Takes the saved game for this copy for as long as it runs. False while another copy holds
  // it: then this copy neither resumes nor saves, and the other's game stays the other's.
  bool Claim();

  std::optional<std::string> Read() override;
  bool Write(const std::string& record) override;
  void Clear() override;
  // Renames the file to saved-game.txt.bad (over an older one) and says why on standard error.
  void SetAside(const std::string& reason) override;

  const QString& Path() const { return path_; }

 private:
  void ReportOnce(const std::string& what);

  QString path_;
  int lockFd_ = -1;
  bool reported_ = false;
};

}  // namespace tavrel
