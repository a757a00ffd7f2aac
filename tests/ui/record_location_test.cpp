// The record file of an installed copy lives among the user's data, any other beside the program.
#include "ui/record_location.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace tavrel {
namespace {

class RecordLocationTest : public ::testing::Test {
 protected:
  QString Make(const QString& relative) {
    const QString path = root_.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
  }
  // The desktop entry as the install puts it in its data folder.
  void PutDesktopEntry(const QString& dataRelative) {
    Make(dataRelative + "/applications");
    QFile file(root_.filePath(dataRelative + "/applications/org.example.Tavrel.desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QTemporaryDir root_;
};

struct Layout {
  const char* name;
  const char* bindir;       // under the prefix
  const char* datadir;      // under the prefix, where the desktop entry lies
  const char* dataFromBin;  // as the install rules of that layout compute it
};

// Copies installed by their own rules, whatever their layout, keep the records among the user's
// data, never in the program's folder (which the player may not write).
TEST_F(RecordLocationTest, InstalledCopiesKeepTheirRecordsAmongTheUsersData) {
  const std::vector<Layout> layouts = {
      {"bin and share", "bin", "share", "../share"},
      {"games and share/games", "games", "share/games", "../share/games"},
      {"games and share", "games", "share", "../share"},
      {"lib/x and share", "lib/x", "share", "../../share"},
      {"program and data in one folder", "opt", "opt", "."},
  };
  const QString data = root_.filePath("home/.local/share");
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    const QString prefix = QString("prefix-%1/").arg(&l - layouts.data());
    const QString exeDir = Make(prefix + l.bindir);
    PutDesktopEntry(prefix + l.datadir);
    EXPECT_TRUE(IsInstalledCopy(exeDir, l.dataFromBin));
    EXPECT_EQ(RecordFilePathFor(exeDir, data, l.dataFromBin), data + "/tavrel/score.ini");
  }
}

TEST_F(RecordLocationTest, AnAbsoluteDataFolderIsTakenAsItIs) {
  const QString exeDir = Make("prefix/games");
  PutDesktopEntry("elsewhere/share");
  EXPECT_TRUE(IsInstalledCopy(exeDir, root_.filePath("elsewhere/share")));
  EXPECT_FALSE(IsInstalledCopy(exeDir, "../share"));
}

TEST_F(RecordLocationTest, OtherCopiesKeepTheirRecordsBesideTheProgram) {
  struct Case {
    const char* name;
    QString folder;
    const char* dataFromBin;
  };
  // An unpacked folder named like an install but with no desktop entry; a build folder; a copy
  // built for games and share/games that finds a desktop entry only where another layout puts it.
  Make("unpacked/share");
  PutDesktopEntry("other/share");
  const std::vector<Case> cases = {
      {"bare bin", Make("unpacked/bin"), "../share"},
      {"build folder", Make("build/bin"), "../share"},
      {"entry of another layout", Make("other/games"), "../share/games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IsInstalledCopy(c.folder, c.dataFromBin));
    EXPECT_EQ(RecordFilePathFor(c.folder, root_.filePath("data"), c.dataFromBin),
              c.folder + "/score.ini");
  }
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
