// What the desktop knows the program by. On X11 the class of its windows
// is the application's name (Qt takes WM_CLASS's class from it), which the
// desktop entry gives as StartupWMClass to match the windows to the entry
// and its icon; on Wayland the entry's own name does that.
#pragma once

#include <QGuiApplication>

#include "app/WindowLayout.h"
#include "qt/QtText.h"

namespace norwelt::ui {

inline constexpr const char* DesktopEntryName = "org.example.Norwelt";

inline void NameApplication() {
  QCoreApplication::setApplicationName(ToQString(app::ApplicationTitle));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopEntryName));
}

}  // namespace norwelt::ui
