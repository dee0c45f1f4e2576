// Opening the author's web page.
#include "qt/WebPage.h"

#include <QDesktopServices>
#include <QUrl>

namespace norwelt::ui {

void OpenWebPage(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

}  // namespace norwelt::ui
