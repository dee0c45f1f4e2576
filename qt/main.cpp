// Starts the program: its name for the desktop, Qt's own translations for
// the user's language, the services of this machine, and the main window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "engine/files/Platform.h"
#include "qt/ApplicationName.h"
#include "qt/Form1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  norwelt::ui::NameApplication();

  // Qt's own texts (Oui, Non, Annuler on a French system).
  QTranslator qtTexts;
  if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  const auto files = norwelt::MakeNativeFileSystem();
  const auto clock = norwelt::MakeSystemClock();
  const auto formats = norwelt::MakeUserFormats();
  norwelt::ui::Form1 window({*files, *clock, *formats});
  window.show();
  return QApplication::exec();
}
