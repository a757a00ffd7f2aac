// The record file of an installed copy lives among the user's data, any other beside the program.
#include "ui/record_location.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavrel {
namespace {

class RecordLocationTest : public ::testing::Test {
 protected:
  QString Make(const QString& relative) {
    const QString path = root_.filePath(relative);
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
  }
  void Touch(const QString& relative) {
    QFile file(root_.filePath(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QTemporaryDir root_;
};

TEST_F(RecordLocationTest, InstalledCopyKeepsItsRecordsAmongTheUsersData) {
  const QString bin = Make("prefix/bin");
  Make("prefix/share/applications");
  Touch("prefix/share/applications/org.example.Tavrel.desktop");
  const QString data = root_.filePath("home/.local/share");

  EXPECT_TRUE(IsInstalledCopy(bin));
  EXPECT_EQ(RecordFilePathFor(bin, data), data + "/tavrel/score.ini");
}

TEST_F(RecordLocationTest, OtherCopiesKeepTheirRecordsBesideTheProgram) {
  struct Case {
    const char* name;
    QString folder;
  };
  // A build folder, and a folder named bin that no install made.
  const Case cases[] = {{"build folder", Make("build/bin-x")}, {"bare bin", Make("unpacked/bin")}};
  Make("build/share/applications");
  Touch("build/share/applications/org.example.Tavrel.desktop");
  for (const Case& c : cases) {
    EXPECT_FALSE(IsInstalledCopy(c.folder)) << c.name;
    EXPECT_EQ(RecordFilePathFor(c.folder, root_.filePath("data")), c.folder + "/score.ini") << c.name;
  }
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
