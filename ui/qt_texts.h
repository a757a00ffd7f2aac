// The game's texts in the player's language, as Qt strings.
#pragma once

#include <QString>

#include "lang/catalogue.h"

namespace tavrel {

class QtTexts {
 public:
  explicit QtTexts(Language language = Language::Chinese) : texts_(language) {}
  QString operator[](TextId id) const { return QString::fromUtf8(texts_[id]); }

 private:
  Texts texts_;
};

}  // namespace tavrel
