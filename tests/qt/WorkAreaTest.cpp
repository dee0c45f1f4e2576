// The main window's first size and place on a 1600x1200 screen at 192 dpi
// (screen-192dpi.json), where the window as the table gives it is wider
// and taller than the screen.
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/WindowLayout.h"
#include "tests/qt/UiTestSupport.h"

using namespace norwelt;

class WorkAreaTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowStartsCentredInsideTheWorkArea() {
    test::WindowHarness harness;
    ui::Form1& window = harness.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QScreen* screen = window.screen();
    const QRect work = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QVERIFY2(frame != window.geometry(), "the test's screen gives windows a frame");
    QVERIFY(work.contains(frame));

    // As large as fits, which is less than the table asks.
    const QSize asked(app::MainWindow.ClientWidth, app::MainWindow.ClientHeight);
    const QSize room = work.size() - (frame.size() - window.size());
    QVERIFY(room.width() < asked.width() && room.height() < asked.height());
    QCOMPARE(window.size(), room);
    QVERIFY(qAbs(frame.center().x() - work.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - work.center().y()) <= 1);

    // Smaller, the window keeps its controls where the table puts them, and
    // can be made larger again.
    for (const app::ControlSpec& c : app::MainWindow.Controls) {
      const QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(c.Name.data(), c.Name.size()));
      QVERIFY(control != nullptr);
      QCOMPARE(control->geometry(), QRect(c.At.X, c.At.Y, c.At.Width, c.At.Height));
    }
    window.resize(asked);
    QCOMPARE(window.size(), asked);
  }
};

QTEST_MAIN(WorkAreaTest)
#include "WorkAreaTest.moc"
