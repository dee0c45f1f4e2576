// Opening the author's web page.
#pragma once

#include <QString>

namespace norwelt::ui {

// In the desktop's default browser; never through a shell.
void OpenWebPage(const QString& address);

}  // namespace norwelt::ui
