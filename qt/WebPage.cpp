// Opening the author's web page on each platform.
#include "WebPage.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace norwelt::ui {

void OpenWebPage(const QString& address) {
#ifdef Q_OS_WIN
  QProcess process;
  process.setProgram(QStringLiteral("explorer.exe"));
  process.setArguments({address});
  process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
    arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    arguments->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
  });
  process.startDetached();
#else
  QDesktopServices::openUrl(QUrl(address));
#endif
}

}  // namespace norwelt::ui
