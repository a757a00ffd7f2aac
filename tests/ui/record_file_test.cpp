// Tests of the record file: reading values, writing one value while keeping every other byte, GBK
// names and failed writes.
#include "ui/record_file.h"
#include "tests/ui/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tavrel {
namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with its own empty
// folder, and score.ini is missing until the test or the code under test writes it.
class RecordFileTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath("score.ini"); }
  // A record file holding these bytes.
  RecordFile With(const QByteArray& bytes) {
    // The path is the same on each call, so a second call in one test also changes what an earlier
    // RecordFile on that path will read.
    WriteBytes(Path(), bytes);
    return RecordFile(Path());
  }

  // Deleted with its contents when the fixture is destroyed, which is why a test that takes away
  // the folder's write permission has to give it back.
  QTemporaryDir dir_;
};

// No case stores -1 either, so an expected kFallback cannot be mistaken for a value read from the
// file.
constexpr int32_t kFallback = -1;  // not 0, so that a read 0 and the fallback differ

struct IntegerCase {
  const char* what;
  QByteArray file;  // empty: no file at all
  const char* section;
  int32_t expected;
};

TEST_F(RecordFileTest, ReadsIntegers) {
  // Two rules run through the table. A value counts as a whole or not at all: 12abc gives the
  // fallback, not 12, and $80000000 is 2147483648, one above the int32 maximum, so it must not
  // wrap to a negative number. $1F is 1 * 16 + 15 = 31. The lookup also stops at the first section
  // of the right name: where the first [hard] has no score, the 2 in the second [hard] is not
  // found and the fallback comes back.
  const std::vector<IntegerCase> cases = {
      {"missing file", "", "easy", kFallback},
      {"missing section", "[easy]\nscore=5\n", "normal", kFallback},
      {"missing key", "[normal]\nname=Ann\n", "normal", kFallback},
      {"plain decimal", "[normal]\nscore=750\n", "normal", 750},
      {"not a number", "[normal]\nscore=abc\n", "normal", kFallback},
      {"digits then letters", "[normal]\nscore=12abc\n", "normal", kFallback},
      {"empty value", "[normal]\nscore=\n", "normal", kFallback},
      {"inner space", "[normal]\nscore=1 2\n", "normal", kFallback},
      {"dollar hexadecimal", "[normal]\nscore=$1F\n", "normal", 31},
      {"0x hexadecimal", "[normal]\nscore=0x10\n", "normal", 16},
      {"0X hexadecimal, lower-case digits", "[normal]\nscore=0Xff\n", "normal", 255},
      {"prefix without digits", "[normal]\nscore=$\n", "normal", kFallback},
      {"negative", "[normal]\nscore=-5\n", "normal", -5},
      {"plus sign", "[normal]\nscore=+7\n", "normal", 7},
      {"sign alone", "[normal]\nscore=-\n", "normal", kFallback},
      {"largest", "[normal]\nscore=2147483647\n", "normal", 2147483647},
      {"smallest", "[normal]\nscore=-2147483648\n", "normal", INT32_MIN},
      {"too large", "[normal]\nscore=2147483648\n", "normal", kFallback},
      {"too small", "[normal]\nscore=-2147483649\n", "normal", kFallback},
      {"far too large", "[normal]\nscore=99999999999999999999999\n", "normal", kFallback},
      {"hexadecimal beyond int32", "[normal]\nscore=$80000000\n", "normal", kFallback},
      {"CRLF line ends", "[easy]\r\nname=Ann\r\nscore=42\r\n[normal]\r\n", "easy", 42},
      {"CRLF, no final line end", "[easy]\r\nscore=43", "easy", 43},
      {"upper-case names", "[EASY]\nSCORE=9\n", "easy", 9},
      {"spaces around names and value", "  [ hard ]  \n\t score\t=  8 \n", "hard", 8},
      {"first of two keys", "[hard]\nscore=1\nscore=2\n", "hard", 1},
      {"first of two sections", "[hard]\nscore=1\n[hard]\nscore=2\n", "hard", 1},
      {"key only in a later duplicate section", "[hard]\nname=a\n[hard]\nscore=2\n", "hard",
       kFallback},
      {"key before any section", "score=3\n[hard]\nname=a\n", "hard", kFallback},
      {"key of the next section", "[hard]\nname=a\n[easy]\nscore=3\n", "hard", kFallback},
      {"commented out", "[hard]\n;score=4\n# score=4\n", "hard", kFallback},
  };
  for (const IntegerCase& c : cases) {
    // The cases share one EXPECT line, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.what);
    // Removes what the case before left behind, so that a case without a file really runs without
    // one wherever it stands in the table.
    QFile::remove(Path());
    if (!c.file.isEmpty()) WriteBytes(Path(), c.file);
    EXPECT_EQ(RecordFile(Path()).ReadInteger(c.section, "score", kFallback), c.expected);
  }
}

TEST_F(RecordFileTest, ReadsStrings) {
  // Differs from the empty string, so that a key with an empty value, which reads as "", can be
  // told from a missing key. ReadInteger makes no such difference: it gives the fallback for both.
  const QString fallback = "<fallback>";
  EXPECT_EQ(RecordFile(Path()).ReadString("easy", "name", fallback), fallback);
  EXPECT_EQ(With("[easy]\nname=Ann\n").ReadString("easy", "score", fallback), fallback);
  EXPECT_EQ(With("[easy]\nname=  Ann Lee \t\n").ReadString("easy", "name", fallback), "Ann Lee");
  EXPECT_EQ(With("[easy]\nname=\n").ReadString("easy", "name", fallback), "");
  // The line is split at its first equals sign; later ones belong to the value.
  EXPECT_EQ(With("[easy]\nname=a=b\n").ReadString("easy", "name", fallback), "a=b");
  EXPECT_EQ(With("[Easy]\r\nName=Ann\r\n").ReadString("EASY", "NAME", fallback), "Ann");
}

// Reads open the file every time: a change made by someone else is seen at the next read.
TEST_F(RecordFileTest, EveryReadSeesTheFileAsItIsNow) {
  // This one object is kept through the whole test while the file changes behind it: through a
  // second RecordFile, by raw bytes and by removal. A value cached in the reader would show up at
  // the next check.
  const RecordFile reader = With("[easy]\nscore=1\n");
  EXPECT_EQ(reader.ReadInteger("easy", "score", kFallback), 1);
  RecordFile(Path()).WriteInteger("easy", "score", 2);
  EXPECT_EQ(reader.ReadInteger("easy", "score", kFallback), 2);
  WriteBytes(Path(), "[easy]\nscore=3\n");
  EXPECT_EQ(reader.ReadInteger("easy", "score", kFallback), 3);
  QFile::remove(Path());
  EXPECT_EQ(reader.ReadInteger("easy", "score", kFallback), kFallback);
}

TEST_F(RecordFileTest, WriteChangesOnlyItsValue) {
  // Built with decoys: the same key under [Options] and [normal], a second [easy] at the end,
  // names in other cases, CRLF line ends and blanks around the value. A write that rebuilt the
  // file from parsed values would lose some of this.
  const QByteArray before =
      "; best results\r\n"
      "[Options]\r\n"
      "score=1\r\n"
      "sound = on\r\n"
      "\r\n"
      "[EASY]\r\n"
      "Name = Ann\r\n"
      "score = 5   \r\n"
      "; keep me\r\n"
      "[normal]\r\n"
      "score=9\r\n"
      "[easy]\r\n"
      "score=6\r\n";
  RecordFile file = With(before);
  file.WriteInteger("easy", "score", 750);
  QByteArray expected = before;
  // QByteArray::replace changes all matches, so the pattern includes the blanks around the equals
  // sign: score=1, score=9 and score=6 do not match. The three blanks after the 5 must still
  // follow the 750.
  expected.replace("score = 5   ", "score = 750   ");
  EXPECT_EQ(ReadBytes(Path()), expected);

  // The key is asked for as "name" but stands in the file as "Name"; the write has to find it and
  // leave its spelling alone.
  file.WriteString("easy", "name", "Bob");
  expected.replace("Name = Ann", "Name = Bob");
  EXPECT_EQ(ReadBytes(Path()), expected);
  EXPECT_EQ(file.ReadString("easy", "name", ""), "Bob");
  EXPECT_EQ(file.ReadInteger("easy", "score", kFallback), 750);
}

// One write of the key "name": the whole file before it, the value given and the whole file after
// it. The section is fixed by the test that runs the table.
struct LineCase {
  const char* what;
  QByteArray before;
  const char* value;
  QByteArray after;
};

TEST_F(RecordFileTest, WriteReplacesTheValueBesideItsEqualsSign) {
  // The new value takes the exact place of the old trimmed one, and the blanks on both sides stay.
  // In the emptied case " Ann " loses its three letters and keeps one blank from each side, hence
  // two blanks after the equals sign. Where the value was blank from the start, the new one goes
  // after the blanks, just before the line end.
  const std::vector<LineCase> cases = {
      {"no spaces", "[easy]\nname=Ann\n", "Bob", "[easy]\nname=Bob\n"},
      {"empty value", "[easy]\nname=\n", "Bob", "[easy]\nname=Bob\n"},
      {"empty value, spaces kept", "[easy]\nname =  \r\n", "Bob", "[easy]\nname =  Bob\r\n"},
      {"emptied", "[easy]\nname = Ann \n", "", "[easy]\nname =  \n"},
      {"only the part after the first =", "[easy]\nname=a=b\n", "c", "[easy]\nname=c\n"},
      {"first of two keys", "[easy]\nname=a\nname=b\n", "c", "[easy]\nname=c\nname=b\n"},
      {"first of two sections", "[easy]\nname=a\n[easy]\nname=b", "c",
       "[easy]\nname=c\n[easy]\nname=b"},
      {"last line without line end", "[easy]\nname=a", "b", "[easy]\nname=b"},
      {"blanks around the new value dropped, as a read would", "[easy]\nname = a\n", " \tb \v",
       "[easy]\nname = b\n"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    With(c.before).WriteString("easy", "name", c.value);
    EXPECT_EQ(ReadBytes(Path()), c.after);
  }
}

TEST_F(RecordFileTest, WriteAddsMissingKeysAndSections) {
  // A new key goes below the last key of its section, or directly below the header if there is
  // none, so comments leading up to the next section stay with that section. New lines end as the
  // file's lines do, with a plain \n where the file has no line end to follow. A last line without
  // an end gets one first: "[hard]\r\nscore=1" becomes "[hard]\r\nscore=1\r\nname=Ann\r\n".
  const std::vector<LineCase> cases = {
      {"key after the section's last key, before its blank and comment lines",
       "[hard]\nscore=1\n\n; next\n[easy]\nscore=2\n", "Ann",
       "[hard]\nscore=1\nname=Ann\n\n; next\n[easy]\nscore=2\n"},
      {"key right after a header with no keys", "[hard]\n; none yet\n", "Ann",
       "[hard]\nname=Ann\n; none yet\n"},
      {"key in a CRLF file without final line end", "[hard]\r\nscore=1", "Ann",
       "[hard]\r\nscore=1\r\nname=Ann\r\n"},
      {"key after a header without line end", "[hard]", "Ann", "[hard]\nname=Ann\n"},
      {"section at the end", "[easy]\nname=a\n\n", "Ann", "[easy]\nname=a\n\n[hard]\nname=Ann\n"},
      {"section in a CRLF file", "[easy]\r\nname=a\r\n", "Ann",
       "[easy]\r\nname=a\r\n[hard]\r\nname=Ann\r\n"},
      {"section after a last line without line end", "; comment", "Ann",
       "; comment\n[hard]\nname=Ann\n"},
      {"empty file", "", "Ann", "[hard]\nname=Ann\n"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    With(c.before).WriteString("hard", "name", c.value);
    EXPECT_EQ(ReadBytes(Path()), c.after);
  }
}

TEST_F(RecordFileTest, FirstRecordEverCreatesTheFileWithOneSection) {
  RecordFile file(Path());
  file.WriteString("hard", "name", "Ann");
  // The second write must find the section that the first one made and add its key there, not
  // start another [hard].
  file.WriteInteger("hard", "score", 750);
  EXPECT_EQ(ReadBytes(Path()), "[hard]\nname=Ann\nscore=750\n");
}

// A new file replaces the old one on every write; it must keep the old file's permissions.
TEST_F(RecordFileTest, WriteKeepsThePermissions) {
  RecordFile file = With("[easy]\nscore=1\n");
  // Mode 0640, which differs from the common defaults 0644 and 0600, so a replacement file left
  // with such a default would be noticed.
  const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                           QFileDevice::WriteUser | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(Path(), permissions));
  file.WriteInteger("easy", "score", 2);
  // The "User" flags say what the running user may do; only the file's own bits are compared.
  const auto user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  EXPECT_EQ(QFile::permissions(Path()) & ~user, permissions & ~user);
}

TEST_F(RecordFileTest, NamesAreGbk) {
  // "张三" in GBK.
  RecordFile file = With("[easy]\nname=\xD5\xC5\xC8\xFD\n");
  // Two bytes make one character here: D5 C5 is the first and C8 FD the second.
  EXPECT_EQ(file.ReadString("easy", "name", ""), QString::fromUtf8("张三"));

  file.WriteString("easy", "name", QString::fromUtf8("李四"));
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nname=\xC0\xEE\xCB\xC4\n");
  EXPECT_EQ(file.ReadString("easy", "name", ""), QString::fromUtf8("李四"));
}

TEST_F(RecordFileTest, CharactersGbkCannotHoldAreWrittenAsQuestionMarks) {
  // The name's literal is split before B and C because both are hexadecimal digits and would
  // otherwise be read as part of the \x80 escape. Three question marks are expected, one for each
  // character, so the emoji must not give two for its two UTF-16 units.
  RecordFile file(Path());
  // A Hangul syllable, an emoji (one character, two UTF-16 units) and a lone surrogate.
  QString name = QString::fromUtf8("A\xEA\xB0\x80" "B\xF0\x9F\x98\x80" "C");
  // Appended by itself because valid UTF-8 cannot carry a lone surrogate.
  name.append(QChar(0xD800));
  file.WriteString("easy", "name", name);
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nname=A?B?C?\n");
}

TEST_F(RecordFileTest, InvalidGbkDecodesWithoutHarm) {
  // A lead byte without its second byte, a second byte out of range, a lone 0xFF.
  RecordFile file = With(
      "[easy]\nname=a\x81\n"
      "score=5\n"
      "[normal]\nname=b\x81\x7F" "c\xFF\n");
  // What the broken bytes decode to is left open; the checks ask just for the readable letters
  // around them. The score matters more: the lone lead byte stands right before a line end, and if
  // it took that as its second byte, the score line would be lost.
  const QString easy = file.ReadString("easy", "name", "");
  EXPECT_TRUE(easy.startsWith('a')) << easy.toStdString();
  EXPECT_EQ(file.ReadInteger("easy", "score", kFallback), 5);
  const QString normal = file.ReadString("normal", "name", "");
  EXPECT_TRUE(normal.startsWith('b') && normal.contains('c')) << normal.toStdString();
}

// A typed or pasted name can never add lines, keys or sections.
TEST_F(RecordFileTest, LineBreaksAndNulAreDroppedFromNames) {
  RecordFile file = With("[easy]\nscore=5\n");
  // The text holds a NUL, so its length is passed along; without it fromUtf8 would stop there and
  // lose the "!". The 1 taken off sizeof is the literal's own terminator.
  const char typed[] = "Ann\r\n[hard]\nscore=999\0!";
  file.WriteString("easy", "name", QString::fromUtf8(typed, sizeof typed - 1));
  // Without its line breaks the text is one long value. The brackets and the second equals sign
  // stay, harmless inside a value, and the read of [hard] below finds no such section.
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nscore=5\nname=Ann[hard]score=999!\n");
  EXPECT_EQ(file.ReadString("easy", "name", ""), "Ann[hard]score=999!");
  EXPECT_EQ(file.ReadInteger("hard", "score", kFallback), kFallback);
}

// A Qt built without the GBK converter, stood for by a code page that no Qt converts: ASCII still
// goes through, a name beyond it fails as a failed write does instead of being stored empty.
TEST_F(RecordFileTest, WithoutTheConverterOnlyAsciiIsStored) {
  // Checked first, since the comparison with a file lacking its converter means something only if
  // the normal one has it.
  ASSERT_TRUE(RecordFile(Path()).HasConverter()) << "this Qt has no GBK converter";
  const QByteArray before = "[easy]\nname=\xD5\xC5\xC8\xFD\nscore=5\n";  // "张三" in GBK
  WriteBytes(Path(), before);
  RecordFile file(Path(), "x-no-such-code-page");
  EXPECT_FALSE(file.HasConverter());

  // Without a converter each byte beyond ASCII reads as one replacement character: the name is D5
  // C5 C8 FD, hence four.
  EXPECT_EQ(file.ReadString("easy", "name", ""), QString(4, QChar::ReplacementCharacter));
  EXPECT_EQ(file.ReadInteger("easy", "score", kFallback), 5);

  EXPECT_THROW(file.WriteString("easy", "name", QString::fromUtf8("李四")), RecordWriteError);
  // The failed write must leave the old name in place, byte for byte.
  EXPECT_EQ(ReadBytes(Path()), before);

  // Both values are ASCII and can be stored. The old name's bytes cannot be decoded here, yet they
  // must pass through the rewrite unchanged.
  file.WriteInteger("easy", "score", 7);
  file.WriteString("hard", "name", "Ann Lee");
  EXPECT_EQ(ReadBytes(Path()),
            "[easy]\nname=\xD5\xC5\xC8\xFD\nscore=7\n[hard]\nname=Ann Lee\n");
}

// Expects both kinds of write to fail on a path that cannot be written. The checks are non-fatal,
// so the calling test goes on and can still look at the files or restore permissions.
void ExpectWriteError(RecordFile& file) {
  const std::string expected = "Unable to write to " + QDir::toNativeSeparators(file.Path()).toStdString();
  try {
    file.WriteString("easy", "name", "Ann");
    // Reached only if the write returned without throwing.
    ADD_FAILURE() << "no RecordWriteError for the name";
  } catch (const RecordWriteError& error) {
    EXPECT_EQ(error.what(), expected);
  }
  EXPECT_THROW(file.WriteInteger("easy", "score", 750), RecordWriteError);
}

// A record file among the user's data may be the first thing in its folder.
TEST_F(RecordFileTest, WriteCreatesAMissingFolder) {
  RecordFile in_missing_directory(dir_.filePath("missing/deeper/score.ini"));
  in_missing_directory.WriteInteger("hard", "score", 750);
  EXPECT_EQ(ReadBytes(in_missing_directory.Path()), "[hard]\nscore=750\n");
}

// These fail for every user, root included.
TEST_F(RecordFileTest, WriteFailsWhereNoFileCanBe) {
  // A regular file stands where the record's folder would have to be, so creating the missing
  // folder cannot help as it does in the test above.
  WriteBytes(dir_.filePath("plain"), "x");
  RecordFile under_a_file(dir_.filePath("plain/score.ini"));
  ExpectWriteError(under_a_file);
  EXPECT_EQ(ReadBytes(dir_.filePath("plain")), "x");

  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  // Here the record path itself is a folder; reading it must quietly give the fallback, although
  // writing to it throws.
  RecordFile a_directory(dir_.filePath("folder"));
  ExpectWriteError(a_directory);
  EXPECT_EQ(a_directory.ReadInteger("easy", "score", kFallback), kFallback);
}

// Root ignores permissions, so these only mean something for other users.
TEST_F(RecordFileTest, WriteFailsOnAReadOnlyFile) {
  // The effective user is the one the system checks file access against.
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  const QByteArray before = "[easy]\nname=Old\nscore=5\n";
  RecordFile file = With(before);
  // Only the file is read-only. Its folder still allows new files, so putting a new file in its
  // place would be possible; the write must refuse all the same and leave the old bytes.
  ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
  ExpectWriteError(file);
  EXPECT_EQ(ReadBytes(Path()), before);
}

// No new file can be made in a read-only directory, but a file that is there and writable is
// written in place. (For root the same runs as another user in record_file_sharing_test.)
TEST_F(RecordFileTest, WriteInAReadOnlyDirectory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  // The file has to be made before the folder loses its write permission.
  RecordFile file = With("[easy]\nname=Old\nscore=5\n");
  RecordFile new_file(dir_.filePath("new.ini"));
  const auto writable = QFile::permissions(dir_.path());
  // The execute bits stay because without them the files inside could not be reached at all; only
  // making and removing entries is barred.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                     QFileDevice::ReadUser | QFileDevice::ExeUser));
  file.WriteInteger("easy", "score", 750);
  ExpectWriteError(new_file);
  QFile::setPermissions(dir_.path(), writable);  // so that the directory can be removed
  // The name is still Old: the failing writes above went to new.ini, and this file got just the
  // score.
  EXPECT_EQ(ReadBytes(Path()), "[easy]\nname=Old\nscore=750\n");
  EXPECT_FALSE(QFile::exists(new_file.Path()));
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
  // Constructed before the tests and alive until they end. The record file needs no window, so the
  // core application is enough.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // The result is nonzero if a test failed, and returning it is how the caller of the program
  // learns of that.
  return RUN_ALL_TESTS();
}
