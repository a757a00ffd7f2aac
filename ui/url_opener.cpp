// Opening link targets through QDesktopServices.
#include "ui/url_opener.h"

#include <QDesktopServices>

namespace tavrel {

bool DesktopUrlOpener::Open(const QUrl& target) { return QDesktopServices::openUrl(target); }

}  // namespace tavrel
