// The texts the game shows and says: filling in a format's numbered places.
#include "play/texts.h"

namespace tavrel {

std::string FormatText(const std::string& format, const std::vector<std::string>& arguments) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const size_t close = format.find('}', i);
    if (format[i] == '{' && close != std::string::npos && close == i + 2 && format[i + 1] >= '0' &&
        format[i + 1] <= '9' && static_cast<size_t>(format[i + 1] - '0') < arguments.size()) {
      text += arguments[static_cast<size_t>(format[i + 1] - '0')];
      i = close;
    } else {
      text += format[i];
    }
  }
  return text;
}

}  // namespace tavrel
