// The version text of the about window: the placeholder "$V$" and its substitution.
#include "version/version.h"

namespace tavrel {

namespace {

bool PlaceholderAt(const std::string& text, std::size_t i) {
  return i + 2 < text.size() && text[i] == '$' && (text[i + 1] == 'V' || text[i + 1] == 'v') &&
         text[i + 2] == '$';
}

}  // namespace

std::string SubstituteVersion(const std::string& text, const std::string& version) {
  std::string result;
  result.reserve(text.size() + version.size());
  for (std::size_t i = 0; i < text.size();) {
    if (PlaceholderAt(text, i)) {
      result += version;
      i += 3;
    } else {
      result += text[i++];
    }
  }
  return result;
}

}  // namespace tavrel
