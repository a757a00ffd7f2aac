// Tests of the game's stored files where the disk or the folder works against them: a full disk,
// a FIFO, a device or a planted link in each file's place, and what a killed writer left.
#include "play/game_record.h"
#include "ui/file_record_store.h"
#include "ui/record_file.h"
#include "ui/saved_game_file.h"
#include "tests/ui/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tavrel {
namespace {

QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

const QByteArray kRecords = "; kept\n[easy]\nname=Ann\nscore=500\n[hard]\nname=Cy\nscore=900\n";
const QByteArray kAnnsGame = "the game Ann played for 500\n";
const QByteArray kToday = "[easy]\nbest=20261217 300\n";
const QByteArray kSave = "tavrel-game 1\nthe save\n";

// A folder on a tmpfs of its own of 64 KiB, filled until only `room` bytes are left. Only root
// can mount one.
class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
    folder_ = dir_.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(folder_));
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  }

  QString Path(const char* name) const { return folder_ + "/" + name; }

  // Takes all the room but `room` bytes with a file of its own.
  void FillLeaving(off_t room) {
    const int fd = ::open(QFile::encodeName(Path("filler")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    off_t size = 0;
    while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) size += 4096;
    ASSERT_EQ(::ftruncate(fd, size > room ? size - room : 0), 0);
    ::close(fd);
  }

  QTemporaryDir dir_;
  QString folder_;
  bool mounted_ = false;
};

// On a full disk every write fails as a write, and every file stays as it was: the other
// difficulties' records, the kept game, today's bests and the saved game.
TEST_F(FullDiskTest, AFailedWriteKeepsTheOldFile) {
  WriteBytes(Path("score.ini"), kRecords);
  WriteBytes(Path("score-easy.game"), kAnnsGame);
  WriteBytes(Path("today.ini"), kToday);
  WriteBytes(Path("saved-game.txt"), kSave);
  FileRecordStore store(Path("score.ini"));
  SavedGameFile saves(Path("saved-game.txt"));
  ASSERT_TRUE(saves.Claim());
  FillLeaving(0);

  EXPECT_FALSE(store.WriteRecord(2, "Bo", 700));
  StoredRecord held{"unchanged", 1, ""};
  EXPECT_EQ(store.StoreIfBetter(1, {"Bo", 750, std::string(5000, 'g')}, held), StoreOutcome::Failed);
  EXPECT_EQ(held.name, "unchanged");
  EXPECT_FALSE(store.WriteGame(1, std::string(5000, 'g')));
  EXPECT_FALSE(store.WriteDayBest(1, DayBest{20261218, 400}));
  EXPECT_FALSE(saves.Write(std::string(5000, 's')));

  EXPECT_EQ(ReadBytes(Path("score.ini")), kRecords);
  EXPECT_EQ(ReadBytes(Path("score-easy.game")), kAnnsGame);
  EXPECT_EQ(ReadBytes(Path("today.ini")), kToday);
  EXPECT_EQ(ReadBytes(Path("saved-game.txt")), kSave);
  EXPECT_EQ(FilesIn(folder_), (QStringList{"filler", "saved-game.txt", "saved-game.txt.lock", "score-easy.game",
                                           "score.ini", "today.ini"}))
      << "nothing left over";
}

// Room for the record but not for its game: the record stands without one, the old holder's game
// removed rather than left beside it.
TEST_F(FullDiskTest, ARecordWhoseGameDoesNotFitStandsWithoutOne) {
  WriteBytes(Path("score.ini"), kRecords);
  WriteBytes(Path("score-easy.game"), kAnnsGame);
  FillLeaving(8192);
  FileRecordStore store(Path("score.ini"));
  StoredRecord held;
  EXPECT_EQ(store.StoreIfBetter(1, {"Bo", 750, std::string(40000, 'g')}, held), StoreOutcome::Stored);
  EXPECT_EQ(held.name, "Bo");
  EXPECT_EQ(held.score, 750);
  EXPECT_EQ(held.game, "");
  const StoredRecord stored = store.ReadRecord(1);
  EXPECT_EQ(stored.name, "Bo");
  EXPECT_EQ(stored.score, 750);
  EXPECT_EQ(stored.game, "");
  EXPECT_EQ(store.ReadRecord(3).score, 900) << "the other records stay";
  EXPECT_EQ(FilesIn(folder_), (QStringList{"filler", "score.ini"}));
}

// What stands in a stored file's place instead of the file.
enum class Intruder { Fifo, LinkToDevZero, PlantedLink, TooLarge };

const char* NameOf(Intruder intruder) {
  switch (intruder) {
    case Intruder::Fifo:
      return "a FIFO";
    case Intruder::LinkToDevZero:
      return "a link to /dev/zero";
    case Intruder::PlantedLink:
      return "a link to another file";
    case Intruder::TooLarge:
      return "a file far too large";
  }
  return "";
}

// One stored place: how the game reads it (true when it read nothing, as for a missing file) and
// writes it, and whether a write replaces what stands there (a file written whole by a rename)
// or leaves it alone and fails (a file locked and changed where it is).
struct StoredPlace {
  const char* name;
  std::function<bool(const QString& folder)> readsNothing;
  std::function<bool(const QString& folder)> write;
  bool writeReplaces;
};

std::vector<StoredPlace> Places() {
  return {
      {"score.ini",
       [](const QString& folder) {
         FileRecordStore store(folder + "/score.ini");
         return store.ReadScore(1) == 0 && store.ReadName(1).empty() && store.ReadRecord(1).score == 0;
       },
       [](const QString& folder) {
         StoredRecord held;
         return FileRecordStore(folder + "/score.ini").StoreIfBetter(1, {"Bo", 750, "Bo's game\n"}, held) ==
                StoreOutcome::Stored;
       },
       false},
      {"score-easy.game",
       [](const QString& folder) {
         FileRecordStore store(folder + "/score.ini");
         return store.ReadGame(1).empty() && store.ReadRecord(1).game.empty();
       },
       [](const QString& folder) {
         StoredRecord held;
         return FileRecordStore(folder + "/score.ini").StoreIfBetter(1, {"Bo", 750, "Bo's game\n"}, held) ==
                    StoreOutcome::Stored &&
                held.game == "Bo's game\n";
       },
       true},
      {"today.ini",
       [](const QString& folder) { return FileRecordStore(folder + "/score.ini").ReadDayBest(1).date == 0; },
       [](const QString& folder) {
         return FileRecordStore(folder + "/score.ini").WriteDayBest(1, {20261218, 400});
       },
       false},
      {"saved-game.txt",
       [](const QString& folder) {
         SavedGameFile saves(folder + "/saved-game.txt");
         return saves.Claim() && !saves.Read().has_value();
       },
       [](const QString& folder) {
         SavedGameFile saves(folder + "/saved-game.txt");
         return saves.Claim() && saves.Write("tavrel-game 1\nnew\n");
       },
       true},
  };
}

// A FIFO, a device or a planted link in a stored file's place is read as no file, at once and
// with one line on standard error; a write never goes through it: the file it points to stays
// untouched.
TEST(StoredFiles, WhatIsNoRegularFileOfASaneSizeIsLeftAlone) {
  for (const StoredPlace& place : Places()) {
    for (const Intruder intruder : {Intruder::Fifo, Intruder::LinkToDevZero, Intruder::PlantedLink}) {
      SCOPED_TRACE(std::string(place.name) + " is " + NameOf(intruder));
      QTemporaryDir dir;
      const QString folder = dir.filePath("data");
      ASSERT_TRUE(QDir().mkpath(folder));
      const QString victim = dir.filePath("victim.txt");
      WriteBytes(victim, "[easy]\nname=Victim\nscore=1\n");
      const QByteArray path = QFile::encodeName(folder + "/" + place.name);
      int made = -1;
      if (intruder == Intruder::Fifo) made = ::mkfifo(path.constData(), 0644);
      if (intruder == Intruder::LinkToDevZero) made = ::symlink("/dev/zero", path.constData());
      if (intruder == Intruder::PlantedLink) made = ::symlink(QFile::encodeName(victim).constData(), path.constData());
      ASSERT_EQ(made, 0);

      testing::internal::CaptureStderr();
      EXPECT_TRUE(place.readsNothing(folder));
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find(std::string(place.name) + " is left alone: it is a"), std::string::npos) << said;

      EXPECT_EQ(place.write(folder), place.writeReplaces);
      struct stat after {};
      ASSERT_EQ(::lstat(path.constData(), &after), 0);
      if (place.writeReplaces) {
        EXPECT_TRUE(S_ISREG(after.st_mode)) << "replaced by the file written";
      } else {
        EXPECT_EQ(S_ISFIFO(after.st_mode), intruder == Intruder::Fifo);
        EXPECT_EQ(S_ISLNK(after.st_mode), intruder != Intruder::Fifo);
      }
      EXPECT_EQ(ReadBytes(victim), "[easy]\nname=Victim\nscore=1\n");
    }
  }
}

// A file larger than any the game writes is read as no file, and not written over.
TEST(StoredFiles, AFileFarTooLargeIsLeftAlone) {
  QTemporaryDir dir;
  const QByteArray large = "[easy]\nname=Ann\nscore=500\n" + QByteArray(2 << 20, ';');
  for (const char* name : {"score.ini", "today.ini", "score-easy.game"}) WriteBytes(dir.filePath(name), large);
  FileRecordStore store(dir.filePath("score.ini"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(store.ReadScore(1), 0);
  EXPECT_EQ(store.ReadGame(1), "");
  EXPECT_EQ(store.ReadDayBest(1).date, 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("score.ini is left alone: it is larger than"), std::string::npos) << said;
  EXPECT_FALSE(store.WriteRecord(1, "Bo", 750));
  EXPECT_FALSE(store.WriteDayBest(1, {20261218, 400}));
  for (const char* name : {"score.ini", "today.ini"}) EXPECT_EQ(ReadBytes(dir.filePath(name)), large) << name;
}

// A writer killed between making its new file and renaming it leaves the new file; the next
// write of that file removes it (a link left there as a link), whatever it held.
TEST(StoredFiles, WhatAKilledWriterLeftGoesWithTheNextWrite) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("data");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString victim = dir.filePath("victim.txt");
  WriteBytes(victim, "victim\n");
  WriteBytes(folder + "/score.ini.new", "[easy]\nname=Half");
  WriteBytes(folder + "/score-easy.game.new", "half a game");
  WriteBytes(folder + "/today.ini.new", "");
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(folder + "/saved-game.txt.new")), 0);

  FileRecordStore store(folder + "/score.ini");
  StoredRecord held;
  EXPECT_EQ(store.StoreIfBetter(1, {"Bo", 750, "Bo's game\n"}, held), StoreOutcome::Stored);
  EXPECT_TRUE(store.WriteDayBest(1, {20261218, 400}));
  SavedGameFile saves(folder + "/saved-game.txt");
  ASSERT_TRUE(saves.Claim());
  EXPECT_TRUE(saves.Write("tavrel-game 1\nnew\n"));

  EXPECT_EQ(FilesIn(folder),
            (QStringList{"saved-game.txt", "saved-game.txt.lock", "score-easy.game", "score.ini", "today.ini"}));
  EXPECT_EQ(store.ReadRecord(1).game, "Bo's game\n");
  EXPECT_EQ(ReadBytes(victim), "victim\n");
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
