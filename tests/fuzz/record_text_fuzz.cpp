// libFuzzer target for the records' text: any bytes as the text, then a value changed and read
// back, and a name cleaned.
//
// Input: a name taken by FuzzedDataProvider, a section and key chosen from the record file's,
// and the rest as the text.
#include "play/record_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "record text fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool ValidUtf8WithoutBreaks(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n' || c == '\0') return false;
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string name = provider.ConsumeRandomLengthString(64);
  const int32_t difficulty = provider.ConsumeIntegralInRange<int32_t>(1, 3);
  const char* key = provider.ConsumeBool() ? tavrel::kNameKey : tavrel::kScoreKey;
  const std::string text = provider.ConsumeRemainingBytesAsString();
  const char* section = tavrel::RecordSection(difficulty);

  int32_t score = 0;
  tavrel::ParseScore(text, score);

  const std::string clean = tavrel::CleanName(name);
  if (!ValidUtf8WithoutBreaks(clean)) Fail("a cleaned name is not one line of UTF-8", clean);
  if (tavrel::CleanName(clean) != clean) Fail("cleaning a clean name changed it", clean);

  const std::string changed = tavrel::ChangeValue(text, section, key, clean);
  const auto read = tavrel::ReadValue(changed, section, key);
  if (!read || *read != clean) Fail("the value read back differs", read ? *read : "<missing>");
  // The other difficulties' values stay as they were.
  for (int32_t d = 1; d <= 3; ++d) {
    if (d == difficulty) continue;
    if (tavrel::ReadValue(text, tavrel::RecordSection(d), key) !=
        tavrel::ReadValue(changed, tavrel::RecordSection(d), key)) {
      Fail("another section's value changed", tavrel::RecordSection(d));
    }
  }
  if (tavrel::ChangeValue(changed, section, key, clean) != changed) Fail("a second change of the same value changed the text", changed);
  return 0;
}
