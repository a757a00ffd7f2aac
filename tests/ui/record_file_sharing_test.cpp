// Tests of the record file where it is shared: written by a player who owns neither the file nor
// its folder, and by two copies of the game at once. The writers are this program itself, run
// again as a child with a command (see main), so that they can be another user or run in parallel.
#include "ui/record_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tavrel {
namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

void SetOwner(const QString& path, uid_t uid, gid_t gid, mode_t mode) {
  const QByteArray name = QFile::encodeName(path);
  ASSERT_EQ(::chown(name.constData(), uid, gid), 0) << path.toStdString();
  ASSERT_EQ(::chmod(name.constData(), mode), 0) << path.toStdString();
}

// The child's run: its exit code and what it printed.
struct ChildResult {
  int exit_code;
  QString output;
};

ChildResult Finish(QProcess& child) {
  if (!child.waitForFinished(60000)) child.kill();
  return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
          QString::fromUtf8(child.readAll()).trimmed()};
}

// Runs this program as a child with prefix (a command that runs it as another user, or nothing)
// and the child command args.
void StartChild(QProcess& child, const QStringList& prefix, const QStringList& args) {
  child.setProcessChannelMode(QProcess::MergedChannels);
  QStringList all = prefix;
  all << QCoreApplication::applicationFilePath() << args;
  const QString program = all.takeFirst();
  child.start(program, all);
}

// A player: the user "nobody" in its own group and in the group "games", the usual owner group
// of shared high-score files. Only root can set up files of other users and become one.
class AnotherUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users and become one";
    const passwd* player = getpwnam("nobody");
    const group* games = getgrnam("games");
    if (player == nullptr || games == nullptr) GTEST_SKIP() << "no user nobody or no group games";
    player_uid_ = player->pw_uid;
    player_gid_ = player->pw_gid;
    games_gid_ = games->gr_gid;
    // The player must reach the folders: QTemporaryDir makes its folder for root alone.
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("shared")));
    SetOwner(dir_.path(), 0, 0, 0755);
    const ChildResult probe = RunAsPlayer({"--probe"});
    if (probe.output != "ok") {
      GTEST_SKIP() << "cannot run this test program as nobody with setpriv: "
                   << probe.output.toStdString();
    }
  }

  ChildResult RunAsPlayer(const QStringList& args) {
    QProcess child;
    StartChild(child,
               {"setpriv", QString("--reuid=%1").arg(player_uid_),
                QString("--regid=%1").arg(player_gid_), QString("--groups=%1").arg(games_gid_)},
               args);
    return Finish(child);
  }

  QTemporaryDir dir_;
  uid_t player_uid_ = 0;
  gid_t player_gid_ = 0;
  gid_t games_gid_ = 0;
};

// A write keeps the file's owner, group and mode, replacing the file where the folder and the
// file's ownership allow it and writing it in place where they do not.
TEST_F(AnotherUserTest, WritesKeepOwnerGroupAndMode) {
  const uid_t kRoot = 0;
  struct Case {
    const char* what;
    uid_t folder_uid;
    gid_t folder_gid;
    mode_t folder_mode;
    uid_t file_uid;
    gid_t file_gid;
    mode_t file_mode;
    bool replaced;  // a new file took the old one's place (atomically)
  };
  const std::vector<Case> cases = {
      {"shared file of group games in a folder the player may not write", kRoot, kRoot, 0755,
       kRoot, games_gid_, 0664, false},
      {"the player's own file of group games, 0640, in the player's folder", player_uid_,
       player_gid_, 0755, player_uid_, games_gid_, 0640, true},
      {"another user's file of group games in a folder of group games", kRoot, games_gid_, 0775,
       kRoot, games_gid_, 0664, false},
  };
  const QString folder = dir_.filePath("shared");
  const QString path = folder + "/score.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path);
    WriteBytes(path, "[easy]\nname=Old\nscore=5\n");
    SetOwner(folder, c.folder_uid, c.folder_gid, c.folder_mode);
    SetOwner(path, c.file_uid, c.file_gid, c.file_mode);
    const struct stat before = StatOf(path);

    const ChildResult result = RunAsPlayer({"--write", path, "easy", "score", "750"});
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
    EXPECT_EQ(ReadBytes(path), "[easy]\nname=Old\nscore=750\n");
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, c.file_uid);
    EXPECT_EQ(after.st_gid, c.file_gid);
    EXPECT_EQ(after.st_mode & 07777, c.file_mode);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"score.ini"}) << "nothing left over";
    SetOwner(folder, kRoot, kRoot, 0755);
  }
}

// Writing in place is only for a file that is there and that the player may write.
TEST_F(AnotherUserTest, WritesTheFolderOrTheFileForbidStillFail) {
  const QString folder = dir_.filePath("shared");
  SetOwner(folder, 0, 0, 0755);
  const QString missing = folder + "/score.ini";
  ChildResult result = RunAsPlayer({"--write", missing, "easy", "score", "750"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.output, "Unable to write to " + missing);
  EXPECT_FALSE(QFile::exists(missing));

  const QString other_group = folder + "/other.ini";
  WriteBytes(other_group, "[easy]\nscore=5\n");
  SetOwner(other_group, 0, 0, 0644);
  result = RunAsPlayer({"--write", other_group, "easy", "score", "750"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.output, "Unable to write to " + other_group);
  EXPECT_EQ(ReadBytes(other_group), "[easy]\nscore=5\n");
}

}  // namespace
}  // namespace tavrel

namespace {

// The child commands. Each prints "ok" or the error's text, and exits with 0 or 1.
//   --probe                             only answers
//   --write PATH SECTION KEY VALUE      writes one integer
int RunChild(const QStringList& args) {
  try {
    if (args.value(0) == "--write" && args.size() == 5) {
      tavrel::RecordFile(args[1]).WriteInteger(args[2], args[3], args[4].toInt());
    } else if (args.value(0) != "--probe") {
      std::printf("unknown child command\n");
      return 2;
    }
  } catch (const tavrel::RecordWriteError& error) {
    std::printf("%s\n", error.what());
    return 1;
  }
  std::printf("ok\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (!args.isEmpty() && args[0].startsWith("--") && !args[0].startsWith("--gtest")) {
    return RunChild(args);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
