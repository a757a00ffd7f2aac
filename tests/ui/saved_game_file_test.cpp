// The desktop's saved game file: where it lives, one running copy at a time, a save replaced
// whole, and a bad save renamed aside, never deleted.
#include "ui/saved_game_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "play/game_record.h"

namespace tavrel {
namespace {

std::string Contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<none>";
  return file.readAll().toStdString();
}

TEST(SavedGameFile, LivesBesideAnUnpackedCopyAndInTheStateFolderOfAnInstalledOne) {
  QTemporaryDir root;
  const QString bin = root.filePath("usr/games");
  QDir().mkpath(bin);
  EXPECT_EQ(SavedGamePathFor(bin, "/home/ann/.local/state", "../share/games"), bin + "/saved-game.txt");
  QDir().mkpath(root.filePath("usr/share/games/applications"));
  // From usr/games, "../share/games" leads to usr/share/games. The entry stays empty, so its
  // presence is enough to switch the answer.
  QFile entry(root.filePath("usr/share/games/applications/org.example.Tavrel.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  entry.close();
  EXPECT_EQ(SavedGamePathFor(bin, "/home/ann/.local/state", "../share/games"),
            "/home/ann/.local/state/tavrel/saved-game.txt");
}

TEST(SavedGameFile, OneCopyAtATimeWritesWholeClearsAndSetsAside) {
  QTemporaryDir dir;
  const QString path = dir.filePath("state/tavrel/saved-game.txt");
  // Two objects on one path play two running copies, so the claim must hold even within one
  // process.
  SavedGameFile first(path), second(path);
  EXPECT_FALSE(first.Read().has_value()) << "nothing before a claim";
  ASSERT_TRUE(first.Claim()) << "the folder is made as needed";
  EXPECT_FALSE(second.Claim()) << "the game is the first copy's while it runs";
  EXPECT_FALSE(first.Read().has_value()) << "nothing saved yet";

  first.Write("tavrel-game 1\nfirst\n");
  first.Write("tavrel-game 1\nsecond\n");
  EXPECT_EQ(first.Read(), std::optional<std::string>("tavrel-game 1\nsecond\n"));
  EXPECT_FALSE(QFile::exists(path + ".new")) << "the new file was renamed over the old";
  second.Write("from the second copy\n");
  second.Clear();
  EXPECT_EQ(Contents(path), "tavrel-game 1\nsecond\n") << "a copy without the claim touches nothing";

  first.SetAside("line 9: a reason");
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(Contents(path + ".bad"), "tavrel-game 1\nsecond\n");
  EXPECT_FALSE(first.Read().has_value());

  // The claim outlasts SetAside, so no second Claim is needed here.
  first.Write("again\n");
  first.Clear();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(Contents(path + ".bad"), "tavrel-game 1\nsecond\n") << "the bad save stays";
}

TEST(SavedGameFile, AHugeFileIsReadOnlyFarEnoughToTellItIsNoRecord) {
  QTemporaryDir dir;
  const QString path = dir.filePath("saved-game.txt");
  {
    // The inner scope closes the file, flushing all 10485760 bytes before the read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(10 << 20, 't'));
  }
  SavedGameFile saves(path);
  ASSERT_TRUE(saves.Claim());
  const std::optional<std::string> text = saves.Read();
  ASSERT_TRUE(text.has_value());
  EXPECT_GT(text->size(), kMaxGameRecordSize);
  // At most 65536 bytes past the limit may be read.
  EXPECT_LT(text->size(), kMaxGameRecordSize + 65536 + 1);
  ParsedRecord record;
  std::string error;
  EXPECT_FALSE(ParseGameRecord(*text, record, error));
}

}  // namespace
}  // namespace tavrel

// No application object is made, as nothing here needs an event loop.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
