// What the desktop game remembers across starts besides the records, in the desktop's usual
// settings place (on Linux ~/.config/Tavrel/Tavrel.ini), never in the record file.
#pragma once

#include <QSettings>

#include "play/settings.h"

namespace tavrel {

class QtSettings : public Settings {
 public:
  QtSettings() : settings_(QSettings::IniFormat, QSettings::UserScope, "Tavrel", "Tavrel") {}
  explicit QtSettings(const QString& path) : settings_(path, QSettings::IniFormat) {}
  bool ReadWinnableOnly() override { return settings_.value("winnableOnly", false).toBool(); }
  void WriteWinnableOnly(bool on) override {
    settings_.setValue("winnableOnly", on);
    settings_.sync();
  }

 private:
  QSettings settings_;
};

}  // namespace tavrel
