// The desktop entry matches the program's windows: its StartupWMClass is
// the class Qt gives them on X11, the application's name, and its file
// name is the one the program gives for Wayland.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>

#include "qt/ApplicationName.h"

class DesktopEntryTest : public QObject {
  Q_OBJECT

 private slots:
  void matchesTheProgramsWindows() {
    norwelt::ui::NameApplication();
    QFile entry(QStringLiteral(NORWELT_DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList classes;
    QStringList programs;
    while (!entry.atEnd()) {
      const QString line = QString::fromUtf8(entry.readLine()).trimmed();
      if (line.startsWith(QStringLiteral("StartupWMClass="))) classes << line.section('=', 1);
      if (line.startsWith(QStringLiteral("Exec="))) programs << line.section('=', 1);
    }
    QCOMPARE(classes, QStringList{QCoreApplication::applicationName()});
    QCOMPARE(programs, QStringList{QStringLiteral("norwelt")});
    QCOMPARE(QFileInfo(entry.fileName()).completeBaseName(), QGuiApplication::desktopFileName());
  }
};

QTEST_MAIN(DesktopEntryTest)
#include "DesktopEntryTest.moc"
