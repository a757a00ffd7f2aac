// Tests of the record file where it is shared: written by a player who owns neither the file nor
// its folder, and by two copies of the game at once. The writers are this program itself, run
// again as a child with a command (see main), so that they can be another user or run in parallel.
#include "ui/record_file.h"

#include "play/record_text.h"
#include "ui/file_record_store.h"
#include "tests/ui/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tavrel {
namespace {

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

// Two copies of the game, each run with its prefix, each storing rounds records at the same time, one in
// "easy" and one in "hard". Each record has a key of its own, so that an update that one copy
// lost by writing back what it read before the other's write stays missing at the end.
void ExpectTwoCopiesKeepEveryRecord(const QStringList& easyPrefix, const QStringList& hardPrefix, const QString& path,
                                    int easyRounds, int hardRounds) {
  QProcess easy;
  QProcess hard;
  StartChild(easy, easyPrefix, {"--store-rounds", path, "easy", QString::number(easyRounds)});
  StartChild(hard, hardPrefix, {"--store-rounds", path, "hard", QString::number(hardRounds)});
  for (QProcess* child : {&easy, &hard}) {
    const ChildResult result = Finish(*child);
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
  }
  const RecordFile file(path);
  for (const char* section : {"easy", "hard"}) {
    QStringList lost;
    const int rounds = QString(section) == "easy" ? easyRounds : hardRounds;
    for (int round = 1; round <= rounds; ++round) {
      const QString key = QString("round%1").arg(round);
      if (file.ReadInteger(section, key, -1) != round) lost << key;
    }
    EXPECT_TRUE(lost.isEmpty()) << section << " lost " << lost.size() << " of " << rounds
                                << " records: " << lost.join(' ').toStdString();
  }
}

class RecordLockTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath("score.ini"); }
  QTemporaryDir dir_;
};

TEST_F(RecordLockTest, TwoCopiesStoringAtOnceKeepEveryRecord) {
  // They store one record after the other with no pause: a copy that waits is woken when the
  // lock goes, so the other cannot keep it from it.
  ExpectTwoCopiesKeepEveryRecord({}, {}, Path(), 150, 150);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"score.ini"}) << "lock left";
}

// What a watching copy saw of one difficulty's record while others stored records in it.
struct Watched {
  int reads = 0;
  int torn = 0;  // a name beside a score that another store gave
};

Watched ParseWatched(const QString& output) {
  // "reads N torn M"
  const QStringList words = output.split(' ');
  Watched watched;
  if (words.size() == 4 && words[0] == "reads" && words[2] == "torn") {
    watched.reads = words[1].toInt();
    watched.torn = words[3].toInt();
  }
  return watched;
}

// Two copies storing records in "easy" at once and a third in "hard", while a fourth reads the
// easy record again and again: every record it sees, and the one left at the end, is one copy's
// name with the same copy's score (a store of copy "a" gives the name "a N" the score N, copy "b"
// the score 100000 + N), and the hard records are not lost among them.
TEST_F(RecordLockTest, StoresAtOnceLeaveWholeRecords) {
  const int rounds = 300;
  const QString stop = dir_.filePath("stop");
  QProcess watcher, a, b, c;
  StartChild(watcher, {}, {"--watch-record", Path(), "easy", stop});
  StartChild(a, {}, {"--store-records", Path(), "easy", "a", QString::number(rounds)});
  StartChild(b, {}, {"--store-records", Path(), "easy", "b", QString::number(rounds)});
  StartChild(c, {}, {"--store-records", Path(), "hard", "c", QString::number(rounds)});
  for (QProcess* child : {&a, &b, &c}) {
    const ChildResult result = Finish(*child);
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
  }
  WriteBytes(stop, "");
  const ChildResult seen = Finish(watcher);
  const Watched watched = ParseWatched(seen.output);
  std::printf("watched %d reads of the easy record, %d torn\n", watched.reads, watched.torn);
  EXPECT_GT(watched.reads, 0) << seen.output.toStdString();
  EXPECT_EQ(watched.torn, 0);

  const RecordFile file(Path());
  const QString name = file.ReadString("easy", "name", "");
  const int32_t score = file.ReadInteger("easy", "score", -1);
  EXPECT_TRUE((name == QString("a %1").arg(rounds) && score == rounds) ||
              (name == QString("b %1").arg(rounds) && score == 100000 + rounds))
      << name.toStdString() << " " << score;
  EXPECT_EQ(file.ReadString("hard", "name", ""), QString("c %1").arg(rounds));
  EXPECT_EQ(file.ReadInteger("hard", "score", -1), rounds);
}

// The lock held by another copy longer than the time-out: the write fails as any failed write
// does, soon, and changes nothing.
TEST_F(RecordLockTest, AWriteThatCannotHaveTheLockSoonFails) {
  const QByteArray before = "[easy]\nscore=5\n";
  WriteBytes(Path(), before);
  const int other_copy = ::open(QFile::encodeName(Path()).constData(), O_RDONLY);
  ASSERT_EQ(::flock(other_copy, LOCK_EX | LOCK_NB), 0);

  RecordFile file(Path());
  QElapsedTimer waited;
  waited.start();
  try {
    file.WriteInteger("easy", "score", 750);
    ADD_FAILURE() << "no RecordWriteError";
  } catch (const RecordWriteError& error) {
    EXPECT_EQ(error.what(), "Unable to write to " + Path().toStdString());
  }
  EXPECT_GE(waited.elapsed(), RecordFile::kLockTimeoutMs - 10);
  EXPECT_LT(waited.elapsed(), RecordFile::kLockTimeoutMs + 3000);
  EXPECT_EQ(ReadBytes(Path()), before);

  ::close(other_copy);
  file.WriteInteger("easy", "score", 750);
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nscore=750\n");
}

// A copy that ended while holding the lock (a crash) does not keep the records locked.
TEST_F(RecordLockTest, ALockLeftByAnEndedCopyIsTakenOver) {
  QProcess crashed;
  StartChild(crashed, {}, {"--lock-and-end", Path()});
  const ChildResult result = Finish(crashed);
  ASSERT_EQ(result.output, "locked");

  QElapsedTimer waited;
  waited.start();
  RecordFile(Path()).WriteInteger("easy", "score", 750);
  EXPECT_LT(waited.elapsed(), RecordFile::kLockTimeoutMs);
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nscore=750\n");
}

// Writers racing through the record store: in each round every writer offers the easy record a
// score of its own at the same moment, and a watcher reads the record with its game all along.
// Each game names its writer and score, so a record beside another's game shows.
struct RaceFigures {
  int rounds = 0;
  int lower = 0;   // rounds whose stored score was lower than the best one offered and not failed
  int beside = 0;  // rounds whose stored record stood beside another record's game
  int bare = 0;    // rounds whose stored record stood without a game
  int failed = 0;  // stores that failed
  int watched = 0, watchedBeside = 0;
};

std::string GameOf(const std::string& name, int32_t score) {
  return "writer " + name + " score " + std::to_string(score) + "\n";
}

int RaceRounds() {
  const int rounds = qEnvironmentVariableIntValue("TAVREL_RACE_ROUNDS");
  return rounds > 0 ? rounds : 40;  // the full count, 300 and more, is run by hand
}

std::string ReadLine(QProcess& child) {
  while (!child.canReadLine()) {
    if (!child.waitForReadyRead(30000)) return "<no answer>";
  }
  return child.readLine().trimmed().toStdString();
}

// Each writer runs with its prefix (a command that runs it as another user, or nothing).
RaceFigures Race(const QString& path, const std::vector<QStringList>& prefixes, int rounds) {
  const int writers = static_cast<int>(prefixes.size());
  const QString stop = path + ".stop";
  QProcess watcher;
  StartChild(watcher, {}, {"--watch-stores", path, stop});
  std::vector<std::unique_ptr<QProcess>> children;
  for (int w = 0; w < writers; ++w) {
    children.push_back(std::make_unique<QProcess>());
    StartChild(*children.back(), prefixes[w], {"--race-writer", path, QString("w%1").arg(w)});
  }
  std::mt19937 random(20261218);
  RaceFigures figures;
  const FileRecordStore store(path);
  for (int round = 1; round <= rounds; ++round) {
    // Each round's scores beat every earlier round's, so each round stores anew.
    std::vector<int32_t> scores;
    while (static_cast<int>(scores.size()) < writers) {
      const int32_t score = round * 1000 + static_cast<int32_t>(random() % 999) + 1;
      if (std::find(scores.begin(), scores.end(), score) == scores.end()) scores.push_back(score);
    }
    for (int w = 0; w < writers; ++w) children[w]->write(QByteArray::number(scores[w]) + "\n");
    int32_t best = 0;
    for (int w = 0; w < writers; ++w) {
      const std::string answer = ReadLine(*children[w]);
      EXPECT_TRUE(answer == "stored" || answer == "beaten" || answer == "failed") << "writer " << w << ": " << answer;
      if (answer == "failed") ++figures.failed;
      if (answer != "failed") best = std::max(best, scores[w]);
    }
    const StoredRecord stored = FileRecordStore(path).ReadRecord(1);
    ++figures.rounds;
    if (stored.score < best) ++figures.lower;
    if (stored.game.empty()) ++figures.bare;
    if (!stored.game.empty() && stored.game != GameOf(stored.name, stored.score)) ++figures.beside;
  }
  for (auto& child : children) {
    child->closeWriteChannel();
    const ChildResult result = Finish(*child);
    EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
  }
  WriteBytes(stop, "");
  const ChildResult seen = Finish(watcher);
  const QStringList words = seen.output.split(' ');
  EXPECT_EQ(words.size(), 4) << seen.output.toStdString();
  figures.watched = words.value(1).toInt();
  figures.watchedBeside = words.value(3).toInt();
  return figures;
}

class RecordRaceTest : public ::testing::TestWithParam<int> {
 protected:
  QTemporaryDir dir_;
};

TEST_P(RecordRaceTest, TheBestScoreStandsWithItsOwnGame) {
  const int writers = GetParam();
  const RaceFigures figures =
      Race(dir_.filePath("score.ini"), std::vector<QStringList>(static_cast<size_t>(writers)), RaceRounds());
  std::printf(
      "%d writers, %d rounds: %d ended lower, %d beside another game; watched %d reads, %d beside another game\n",
      writers, figures.rounds, figures.lower, figures.beside, figures.watched, figures.watchedBeside);
  EXPECT_EQ(figures.lower, 0);
  EXPECT_EQ(figures.beside, 0);
  EXPECT_EQ(figures.bare, 0);
  EXPECT_EQ(figures.failed, 0);
  EXPECT_GT(figures.watched, 0);
  EXPECT_EQ(figures.watchedBeside, 0);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"score-easy.game", "score.ini", "score.ini.stop"}))
      << "nothing left over";
}

INSTANTIATE_TEST_SUITE_P(Writers, RecordRaceTest, ::testing::Values(2, 4));

// Copies of the game killed while they store records with their games, at any moment, the moment
// between making a new file and renaming it among them: the next store leaves nothing behind.
TEST_F(RecordLockTest, WhatAKilledWriterLeftGoesWithTheNextStore) {
  std::mt19937 random(20261218);
  int littered = 0;
  const int kills = 20;
  for (int kill = 0; kill < kills; ++kill) {
    QProcess writer;
    StartChild(writer, {}, {"--store-forever", Path()});
    ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start";
    ::usleep(static_cast<useconds_t>(1000 + random() % 30000));
    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
    writer.waitForFinished(10000);
    if (QDir(dir_.path()).entryList(QDir::Files).size() > 2) ++littered;

    FileRecordStore store(Path());
    StoredRecord held;
    const int32_t best = store.ReadRecord(1).score + 1;
    EXPECT_EQ(store.StoreIfBetter(1, {"last", best, "the last game\n"}, held), StoreOutcome::Stored);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"score-easy.game", "score.ini"}));
  }
  std::printf("%d of %d kills left a file behind until the next store\n", littered, kills);
}

// A copy of the game stopped (SIGSTOP) while it holds the lock: a start reads the records and
// their games without waiting out the lock for each of them, and reads them right.
TEST_F(RecordLockTest, AStartReadsTheRecordsBesideACopyStoppedWithTheLock) {
  WriteBytes(Path(), "[easy]\nname=Ann\nscore=500\n[normal]\nname=Bo\nscore=700\n[hard]\nname=Cy\nscore=900\n");
  WriteBytes(dir_.filePath("score-hard.game"), "Cy's game\n");
  QProcess stopped;
  StartChild(stopped, {}, {"--lock-and-stop", Path()});
  ASSERT_TRUE(stopped.waitForReadyRead(10000));
  ASSERT_EQ(stopped.readLine().trimmed(), "locked");

  QElapsedTimer waited;
  waited.start();
  FileRecordStore store(Path());
  std::vector<std::string> names;
  std::vector<int32_t> scores;
  for (int32_t d = 1; d <= 3; ++d) names.push_back(store.ReadName(d));
  for (int32_t d = 1; d <= 3; ++d) scores.push_back(store.ReadScore(d));
  const StoredRecord hard = store.ReadRecord(3);
  const qint64 elapsed = waited.elapsed();
  std::printf("the records read in %lld ms beside a stopped copy holding the lock\n", static_cast<long long>(elapsed));
  ::kill(static_cast<pid_t>(stopped.processId()), SIGKILL);
  stopped.waitForFinished(10000);

  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
  EXPECT_EQ(scores, (std::vector<int32_t>{500, 700, 900}));
  EXPECT_EQ(hard.game, "Cy's game\n");
  // Each read waiting as long as a write may wait took 12 s here.
  EXPECT_LT(elapsed, RecordFile::kLockTimeoutMs);
}

// A copy of the game that can start no further thread (the system's threads or memory ran out)
// while another copy holds the lock: it still reads the records and waits for the lock to store
// its own, rather than ending on an exception that nothing catches.
TEST_F(RecordLockTest, ACopyThatCanStartNoThreadStillWaitsForTheLock) {
  WriteBytes(Path(), "[easy]\nname=Ann\nscore=500\n");
  // Not passed on to the child, whose copy of it would keep the lock after this one lets it go.
  const int other_copy = ::open(QFile::encodeName(Path()).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(other_copy, LOCK_EX | LOCK_NB), 0);
  QProcess child;
  StartChild(child, {}, {"--store-without-threads", Path()});
  ASSERT_TRUE(child.waitForReadyRead(10000));
  const std::string first = child.readLine().trimmed().toStdString();
  if (first != "no threads") {
    ::close(other_copy);
    Finish(child);
    GTEST_SKIP() << "cannot keep the child from starting threads: " << first;
  }
  // The child reads while the lock is held, then waits to store; the lock goes meanwhile.
  ::usleep(300 * 1000);
  ::close(other_copy);
  const ChildResult result = Finish(child);
  EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
  EXPECT_EQ(result.output.toStdString(), "read Ann 500\nstored");
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nname=Bo\nscore=700\n");
  EXPECT_EQ(ReadBytes(dir_.filePath("score-easy.game")), "Bo's game\n");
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
      GTEST_SKIP() << "cannot run this test program as nobody with setpriv: " << probe.output.toStdString();
    }
  }

  QStringList PlayerPrefix() const {
    return {"setpriv", QString("--reuid=%1").arg(player_uid_), QString("--regid=%1").arg(player_gid_),
            QString("--groups=%1").arg(games_gid_)};
  }

  // An empty record file of group games that the player may write, in a folder of root's that the
  // player may not.
  QString SharedRecordFile() {
    const QString folder = dir_.filePath("shared");
    const QString path = folder + "/score.ini";
    WriteBytes(path, "");
    SetOwner(folder, 0, 0, 0755);
    SetOwner(path, 0, games_gid_, 0664);
    return path;
  }

  ChildResult RunAsPlayer(const QStringList& args) {
    QProcess child;
    StartChild(child, PlayerPrefix(), args);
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
      {"shared file of group games in a folder the player may not write", kRoot, kRoot, 0755, kRoot, games_gid_, 0664,
       false},
      {"the player's own file of group games, 0640, in the player's folder", player_uid_, player_gid_, 0755,
       player_uid_, games_gid_, 0640, true},
      {"another user's file of group games in a folder of group games", kRoot, games_gid_, 0775, kRoot, games_gid_,
       0664, false},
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

// Players sharing a file in a folder they may not write: no lock file can be made there, so
// the file's own lock keeps their writes apart.
TEST_F(AnotherUserTest, TwoPlayersStoringAtOnceInASharedFileKeepEveryRecord) {
  const QString path = SharedRecordFile();
  ExpectTwoCopiesKeepEveryRecord(PlayerPrefix(), PlayerPrefix(), path, 400, 400);  // writes in place are quick
}

// A copy that may replace the file (here root, who may write the folder) and a player's copy that
// can only write it in place keep each other's records.
TEST_F(AnotherUserTest, AReplacingCopyAndOneWritingInPlaceKeepEveryRecord) {
  const QString path = SharedRecordFile();
  // Writes in place are quicker than replacements: the player's copy writes more of them, so that
  // the two run side by side.
  ExpectTwoCopiesKeepEveryRecord({}, PlayerPrefix(), path, 200, 2000);
}

// A copy that may replace the record file and its game (root) racing one that can only write the
// record in place (a player in a folder it may not write): the player's copy cannot remove the
// game the other kept, so it stores nothing while one is kept, and a record it stores stands
// without a game, never beside the other's.
TEST_F(AnotherUserTest, AReplacingCopyAndOneWritingInPlaceNeverLeaveARecordBesideAnotherGame) {
  const QString path = SharedRecordFile();
  const RaceFigures figures = Race(path, {{}, PlayerPrefix()}, RaceRounds());
  std::printf(
      "replacing and in place, %d rounds: %d ended lower, %d beside another game, %d without one, %d stores failed; "
      "watched %d reads, %d beside another game\n",
      figures.rounds, figures.lower, figures.beside, figures.bare, figures.failed, figures.watched,
      figures.watchedBeside);
  EXPECT_EQ(figures.lower, 0);
  EXPECT_EQ(figures.beside, 0);
  EXPECT_EQ(figures.watchedBeside, 0);
}

}  // namespace
}  // namespace tavrel

namespace {

// Reads the file's record of one section until the stop file is there, each time the name and
// the score from one read of the file, and prints how many records it saw and how many of them
// were torn.
int WatchRecord(const QString& path, const std::string& section, const QString& stop) {
  int reads = 0;
  int torn = 0;
  while (!QFile::exists(stop)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const std::string text = file.readAll().toStdString();
    const auto name = tavrel::ReadValue(text, section, "name");
    const auto score = tavrel::ReadValue(text, section, "score");
    if (!name || !score) continue;
    ++reads;
    const int value = std::stoi(*score);
    const std::string expected = value > 100000 ? "b " + std::to_string(value - 100000) : "a " + std::to_string(value);
    if (*name != expected) ++torn;
  }
  std::printf("reads %d torn %d\n", reads, torn);
  return 0;
}

// Offers the easy record each score read from standard input, with a game that names this
// writer and the score, and answers "stored", "beaten" or "failed" for each.
int RaceWriter(const QString& path, const std::string& name) {
  tavrel::FileRecordStore store(path);
  std::string line;
  while (std::getline(std::cin, line)) {
    const int32_t score = std::stoi(line);
    tavrel::StoredRecord held;
    const tavrel::StoreOutcome outcome =
        store.StoreIfBetter(1, {name, score, "writer " + name + " score " + std::to_string(score) + "\n"}, held);
    std::printf("%s\n", outcome == tavrel::StoreOutcome::Stored   ? "stored"
                        : outcome == tavrel::StoreOutcome::Beaten ? "beaten"
                                                                  : "failed");
    std::fflush(stdout);
  }
  return 0;
}

// Stores ever better easy records with long games until it is killed; says "started" first.
int StoreForever(const QString& path) {
  tavrel::FileRecordStore store(path);
  std::printf("started\n");
  std::fflush(stdout);
  const std::string game(200000, 'g');
  for (int32_t score = store.ReadRecord(1).score + 1;; ++score) {
    tavrel::StoredRecord held;
    store.StoreIfBetter(1, {"forever", score, game}, held);
  }
}

// Reads the easy record with its game until the stop file is there, and prints how many reads
// found a game and how many of those found another record's game.
int WatchStores(const QString& path, const QString& stop) {
  int reads = 0;
  int beside = 0;
  while (!QFile::exists(stop)) {
    const tavrel::StoredRecord record = tavrel::FileRecordStore(path).ReadRecord(1);
    if (record.game.empty()) continue;
    ++reads;
    if (record.game != "writer " + record.name + " score " + std::to_string(record.score) + "\n") ++beside;
  }
  std::printf("reads %d beside %d\n", reads, beside);
  return 0;
}

// Keeps this process from starting any further thread: its address space is capped below what
// a thread's stack takes. False, having said why, where that cannot be done.
bool StartNoThreads() {
  pthread_attr_t attr;
  size_t stack = 0;
  if (::pthread_getattr_default_np(&attr) != 0 || ::pthread_attr_getstacksize(&attr, &stack) != 0) {
    std::printf("no default thread stack size\n");
    return false;
  }
  ::pthread_attr_destroy(&attr);
  QFile status("/proc/self/status");
  long long size_kb = 0;
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmSize:")) size_kb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
  }
  // Room for what the store itself allocates, but not for a stack.
  const rlim_t room = static_cast<rlim_t>(stack / 2);
  const struct rlimit cap {static_cast<rlim_t>(size_kb) * 1024 + room, RLIM_INFINITY};
  if (size_kb == 0 || stack < (size_t{2} << 20) || ::setrlimit(RLIMIT_AS, &cap) != 0) {
    std::printf("cannot cap the address space (stack %zu bytes)\n", stack);
    return false;
  }
  try {
    std::thread([] {}).join();
    std::printf("a thread still starts\n");
    return false;
  } catch (const std::system_error&) {
    std::printf("no threads\n");
    std::fflush(stdout);
    return true;
  }
}

// A copy that can start no thread reads the easy record and then stores a better one.
int StoreWithoutThreads(const QString& path) {
  tavrel::FileRecordStore store(path);
  if (!StartNoThreads()) return 3;
  const tavrel::StoredRecord read = store.ReadRecord(1);
  std::printf("read %s %d\n", read.name.c_str(), read.score);
  tavrel::StoredRecord held;
  const tavrel::StoreOutcome outcome = store.StoreIfBetter(1, {"Bo", 700, "Bo's game\n"}, held);
  std::printf(outcome == tavrel::StoreOutcome::Stored ? "stored\n" : outcome == tavrel::StoreOutcome::Beaten ? "beaten\n" : "failed\n");
  return 0;
}

// The child commands. Each prints "ok" or the error's text, and exits with 0 or 1.
//   --probe                             only answers
//   --write PATH SECTION KEY VALUE      writes one integer
//   --store-rounds PATH SECTION COUNT   writes roundN=N for N = 1 .. COUNT
//   --store-records PATH SECTION A|B COUNT  stores COUNT records of one copy, one after the other
//   --watch-record PATH SECTION STOP    counts the torn records it reads until STOP exists
//   --lock-and-end PATH                 takes the record file's lock and ends without letting go
//   --lock-and-stop PATH                takes the record file's lock and stops itself (SIGSTOP)
//   --race-writer PATH NAME             offers the scores read from standard input (see RaceWriter)
//   --watch-stores PATH STOP            counts records read beside another's game until STOP exists
//   --store-forever PATH                stores ever better records with long games until killed
//   --store-without-threads PATH        reads and stores the easy record unable to start a thread
int RunChild(const QStringList& args) {
  if (args.value(0) == "--store-without-threads" && args.size() == 2) return StoreWithoutThreads(args[1]);
  if (args.value(0) == "--race-writer" && args.size() == 3) return RaceWriter(args[1], args[2].toStdString());
  if (args.value(0) == "--watch-stores" && args.size() == 3) return WatchStores(args[1], args[2]);
  if (args.value(0) == "--store-forever" && args.size() == 2) return StoreForever(args[1]);
  try {
    if (args.value(0) == "--write" && args.size() == 5) {
      tavrel::RecordFile(args[1]).WriteInteger(args[2], args[3], args[4].toInt());
    } else if (args.value(0) == "--store-rounds" && args.size() == 4) {
      tavrel::RecordFile file(args[1]);
      for (int round = 1; round <= args[3].toInt(); ++round) {
        file.WriteInteger(args[2], QString("round%1").arg(round), round);
      }
    } else if (args.value(0) == "--store-records" && args.size() == 5) {
      // As the game stores a record: the name and the score of one difficulty.
      tavrel::FileRecordStore store(args[1]);
      const int32_t difficulty = args[2] == "easy" ? 1 : args[2] == "normal" ? 2 : 3;
      const int offset = args[3] == "b" ? 100000 : 0;
      for (int round = 1; round <= args[4].toInt(); ++round) {
        if (!store.WriteRecord(difficulty, QString("%1 %2").arg(args[3]).arg(round).toStdString(), offset + round)) {
          throw tavrel::RecordWriteError(args[1]);
        }
      }
    } else if (args.value(0) == "--watch-record" && args.size() == 4) {
      return WatchRecord(args[1], args[2].toStdString(), args[3]);
    } else if (args.value(0) == "--lock-and-end" && args.size() == 2) {
      const int fd = ::open(QFile::encodeName(args[1]).constData(), O_RDWR | O_CREAT, 0644);
      std::printf(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "locked\n" : "not locked\n");
      std::fflush(stdout);
      ::kill(::getpid(), SIGKILL);  // a crash while holding the lock
    } else if (args.value(0) == "--lock-and-stop" && args.size() == 2) {
      const int fd = ::open(QFile::encodeName(args[1]).constData(), O_RDWR | O_CREAT, 0644);
      std::printf(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "locked\n" : "not locked\n");
      std::fflush(stdout);
      ::raise(SIGSTOP);  // a copy stopped while it holds the lock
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
