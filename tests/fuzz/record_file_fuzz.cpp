// libFuzzer target for the record file: any bytes as score.ini, then every record read and written.
//
// Input: a mode byte, a name and a score taken by FuzzedDataProvider, and the rest as the file.
// In token mode the bytes 0xF0 to 0xFF of the file part stand for pieces of the ini layout, so that
// sections and keys turn up often; in raw mode every byte is itself.
#include "ui/record_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kSections[] = {"easy", "normal", "hard"};
const char* const kTokens[16] = {"[easy]", "[normal]", "[hard]", "[EASY]", "name", "score",
                                 "=",      "\r\n",     "\n",     " ",      ";",    "$",
                                 "0x",     "-",        "[",      "]"};

[[noreturn]] void Fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "record file fuzz: %s: %s\n", what, detail.toUtf8().constData());
  std::abort();
}

// One directory for the whole run; tmpfs when there is one, since every write syncs the file.
const QString& FilePath() {
  static QTemporaryDir dir(QDir("/dev/shm").exists() ? "/dev/shm/record_file_fuzz-XXXXXX"
                                                     : QDir::tempPath() + "/record_file_fuzz-XXXXXX");
  static const QString path = dir.filePath("score.ini");
  if (!dir.isValid()) Fail("no temporary directory", dir.errorString());
  return path;
}

QByteArray FileBytes(const std::string& input, bool tokens) {
  QByteArray bytes;
  for (const char c : input) {
    const auto byte = static_cast<unsigned char>(c);
    if (tokens && byte >= 0xF0) {
      bytes += kTokens[byte - 0xF0];
    } else {
      bytes += c;
    }
  }
  return bytes;
}

// What a read returns after the name was written: line breaks and NUL gone, every character GBK
// cannot hold as "?" (broken UTF-16 counts as U+FFFD, which GBK cannot hold), the result decoded
// from GBK again, and the blanks at both ends gone as for any ini value.
QString ExpectedName(const QString& name) {
  std::u32string points = name.toStdU32String();
  points.erase(std::remove_if(points.begin(), points.end(),
                              [](char32_t c) { return c == U'\r' || c == U'\n' || c == U'\0'; }),
               points.end());
  QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
  QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
  QString text = decoder.decode(encoder.encode(QString::fromStdU32String(points)));
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
  while (!text.isEmpty() && blank(text.back())) text.chop(1);
  while (!text.isEmpty() && blank(text.front())) text.remove(0, 1);
  return text;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read back", path);
  return file.readAll();
}

void WriteAll(tavrel::RecordFile& file, const QString& name, int32_t score) {
  for (int i = 0; i < 3; ++i) {
    file.WriteString(kSections[i], "name", name);
    const QString read = file.ReadString(kSections[i], "name", "<missing>");
    if (read != ExpectedName(name)) Fail("name read back differs", read);
    file.WriteInteger(kSections[i], "score", score ^ i);
    if (file.ReadInteger(kSections[i], "score", ~(score ^ i)) != (score ^ i)) {
      Fail("score read back differs", kSections[i]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const bool tokens = provider.ConsumeBool();
  const bool utf16 = provider.ConsumeBool();
  const int32_t score = provider.ConsumeIntegral<int32_t>();
  const std::string name_bytes = provider.ConsumeRandomLengthString(64);
  const QString name =
      utf16 ? QString(reinterpret_cast<const QChar*>(name_bytes.data()),
                      static_cast<qsizetype>(name_bytes.size() / 2))
            : QString::fromUtf8(name_bytes.data(), static_cast<qsizetype>(name_bytes.size()));
  const QByteArray before = FileBytes(provider.ConsumeRemainingBytesAsString(), tokens);

  const QString& path = FilePath();
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(before) != before.size()) {
      Fail("cannot write the input", path);
    }
  }

  try {
    tavrel::RecordFile file(path);
    for (const char* section : kSections) {
      file.ReadString(section, "name", "");
      file.ReadInteger(section, "score", 0);
    }

    WriteAll(file, name, score);
    // Later writes must leave the earlier values alone.
    for (int i = 0; i < 3; ++i) {
      if (file.ReadString(kSections[i], "name", "<missing>") != ExpectedName(name) ||
          file.ReadInteger(kSections[i], "score", ~(score ^ i)) != (score ^ i)) {
        Fail("an earlier value changed", kSections[i]);
      }
    }
    const QByteArray after = ReadBytes(path);
    if (after.count('\n') < before.count('\n')) Fail("a line was lost", path);

    // Writing the same values again changes nothing.
    WriteAll(file, name, score);
    if (ReadBytes(path) != after) Fail("a second write of the same values changed the file", path);
  } catch (const tavrel::RecordWriteError& error) {
    Fail("write failed", error.what());
  }
  return 0;
}
