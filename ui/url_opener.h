// The seam through which the link labels hand their targets to the desktop.
#pragma once

#include <QUrl>

namespace tavrel {

// Opens a link target with the system's default handler; tests put a scripted one behind it.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the target was handed over.
  virtual bool Open(const QUrl& target) = 0;
};

// The real one: a web browser for a home page, the mail program for a mailto target.
class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& target) override;
};

}  // namespace tavrel
