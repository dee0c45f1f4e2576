// The route folder dialog, opened from the main window's route button.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "qt/FormRep1.h"
#include "tests/qt/UiTestSupport.h"

using namespace norwelt;

// Drives the route folder dialog with simulated mouse and key events, starting from the main
// window's route button, and checks what comes back in the window's route field and run. A test
// builds its own Scene, which lays out the folders, moves the process into ROUTES/DEMO and shows
// the window; only then does Open click the button, because the dialog starts at the current
// folder. Entry, Entries and DoubleClick read and work the tree by folder name. PressOk ends the
// choice, and Route reads the result from the main window.
class FormRep1Test : public QObject {
  Q_OBJECT

 private:
  // A folder tree ROUTES/DEMO/{ACTIVITIES,PATHS} under a temporary folder
  // that is the process's current folder while the test runs.
  struct Scene {
    // The initialiser saves the old current folder before the body changes it. The folders must
    // exist before setCurrent, which cannot enter a missing one.
    Scene() : previous(QDir::currentPath()) {
      for (const char* sub : {"ROUTES/DEMO/ACTIVITIES", "ROUTES/DEMO/PATHS", "ROUTES/OTHER"}) {
        std::filesystem::create_directories(temp.Path() / sub);
      }
      routes = QString::fromStdU16String((temp.Path() / "ROUTES").u16string());
      QDir::setCurrent(routes + "/DEMO");
      harness.window.show();
    }
    // This body runs before the members are destroyed, so the process has left the temporary tree
    // by the time TempFolder deletes it. Windows refuses to remove a folder that is some process's
    // current one.
    ~Scene() { QDir::setCurrent(previous); }
    ui::FormRep1* Open() {
      // mouseClick delivers press and release before it returns, so the dialog can be asked for on
      // the next line.
      QTest::mouseClick(harness.window.findChild<QPushButton*>("ButtRepMSTS"), Qt::LeftButton);
      return harness.window.RouteDialog();
    }
    void PressOk(ui::FormRep1* dialog) {
      QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    }
    QString Route() const { return harness.window.findChild<QLineEdit*>("TextRep1")->text(); }
    QString previous;
    test::TempFolder temp;
    QString routes;
    test::WindowHarness harness;
  };

  // Searches below the top level too, because the folders are nested items. It gives null when no
  // name matches exactly, and DoubleClick passes the result on unchecked, so the name must be in
  // the list.
  static QTreeWidgetItem* Entry(ui::FormRep1* dialog, const QString& name) {
    const auto items = dialog->findChild<QTreeWidget*>("Dir1")->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
  }

  // As a user does it: press and release, then the second press that the
  // system reports as a double click, and its release.
  static void DoubleClick(ui::FormRep1* dialog, const QString& name) {
    auto* tree = dialog->findChild<QTreeWidget*>("Dir1");
    // visualItemRect answers in viewport coordinates, hence the events go to the viewport and not
    // to the tree. The point is worked out once, before the first press, so all four events land
    // on one spot even if the list changes between them.
    const QPoint at = tree->visualItemRect(Entry(dialog, name)).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
  }

  static QStringList Entries(ui::FormRep1* dialog) {
    QStringList names;
    // The iterator goes depth first, a parent before its children, which is the order the rows
    // have on screen when expanded.
    for (QTreeWidgetItemIterator it(dialog->findChild<QTreeWidget*>("Dir1")); *it; ++it) names << (*it)->text(0);
    return names;
  }

 private slots:
  void hasItsControlsApartInsideAFixedDialog() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Vindaro"));
    QCOMPARE(dialog->size(), QSize(402, 322));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    const QRect drive = dialog->findChild<QWidget*>("Drive1")->geometry();
    const QRect list = dialog->findChild<QWidget*>("Dir1")->geometry();
    const QRect ok = dialog->findChild<QWidget*>("OKButton")->geometry();
    for (const QRect& place : {drive, list, ok}) QVERIFY(dialog->rect().contains(place));
    QVERIFY(!drive.intersects(list) && !drive.intersects(ok) && !list.intersects(ok));
    QCOMPARE(dialog->findChild<QPushButton*>("OKButton")->text(), QStringLiteral("OK"));
    QVERIFY(dialog->findChild<QComboBox*>("Drive1")->count() >= 1);
  }

  void listsTheChainDownToTheOpenFolderThenItsSubfolders() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    const QStringList names = Entries(dialog);
    QVERIFY(names.size() >= 4);
    // Only the last four names are compared, since the chain above ROUTES depends on where the
    // system keeps temporary folders. OTHER, a sibling of DEMO, would break this sequence if it
    // were listed.
    QCOMPARE(names.mid(names.size() - 4), (QStringList{"ROUTES", "DEMO", "ACTIVITIES", "PATHS"}));
    QTreeWidgetItem* demo = Entry(dialog, "DEMO");
    QCOMPARE(demo->parent(), Entry(dialog, "ROUTES"));
    QCOMPARE(Entry(dialog, "PATHS")->parent(), demo);
  }

  void okAtOnceTakesTheCurrentFolder() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    scene.PressOk(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(scene.Route(), QDir::toNativeSeparators(scene.routes + "/DEMO"));
    // The run must receive the folder as well as the text field, as the check reads its route from
    // there.
    QCOMPARE(scene.harness.window.Run().Layout.RouteFolder, QDir::toNativeSeparators(scene.routes + "/DEMO").toStdU16String());
  }

  void aSingleClickedSubfolderIsTakenOverTheOpenFolder() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    auto* tree = dialog->findChild<QTreeWidget*>("Dir1");
    QTreeWidgetItem* paths = Entry(dialog, "PATHS");
    // One click moves the highlight but leaves DEMO open, so this tells the highlighted folder
    // from the open one.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(paths).center());
    scene.PressOk(dialog);
    QCOMPARE(scene.Route(), QDir::toNativeSeparators(scene.routes + "/DEMO/PATHS"));
  }

  void aDoubleClickOpensTheFolderAndHighlightsIt() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    DoubleClick(dialog, "ROUTES");
    // With ROUTES open the chain ends there and its two subfolders follow; ACTIVITIES and PATHS
    // are gone.
    QCOMPARE(Entries(dialog).mid(Entries(dialog).size() - 3), (QStringList{"ROUTES", "DEMO", "OTHER"}));
    QCOMPARE(dialog->OpenFolder(), scene.routes);
    scene.PressOk(dialog);
    QCOMPARE(scene.Route(), QDir::toNativeSeparators(scene.routes));
  }

  void okHidesAndReopeningKeepsTheLastState() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    DoubleClick(dialog, "ACTIVITIES");
    scene.PressOk(dialog);
    // The same pointer shows that OK hid the dialog and did not destroy it.
    QCOMPARE(scene.Open(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->OpenFolder(), scene.routes + "/DEMO/ACTIVITIES");
    QCOMPARE(dialog->HighlightedFolder(), QDir::toNativeSeparators(scene.routes + "/DEMO/ACTIVITIES"));
  }

  void closedAndReopenedItStartsAtTheCurrentFolderAgain() {
    Scene scene;
    // QPointer turns null when the dialog is deleted, where a plain pointer would dangle.
    QPointer<ui::FormRep1> dialog = scene.Open();
    DoubleClick(dialog, "ROUTES");
    scene.PressOk(dialog);
    scene.Open();
    dialog->close();
    // Deletion may wait for the event loop, so this keeps processing events until the pointer
    // clears or the time runs out.
    QTRY_VERIFY(dialog.isNull());
    ui::FormRep1* fresh = scene.Open();
    QVERIFY(fresh != nullptr);
    QCOMPARE(fresh->OpenFolder(), scene.routes + "/DEMO");
    // The route taken before stays.
    QCOMPARE(scene.Route(), QDir::toNativeSeparators(scene.routes));
  }

  // Return or Space on the focused OK presses it; Return elsewhere does not.
  void okAnswersTheKeyboardWhenItHasTheFocus_data() {
    // Qt Test runs the slot of the same name without _data once per row. Return and Enter are
    // separate key codes, the second being the keypad's.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("Return on OK") << "OKButton" << int{Qt::Key_Return} << true;
    QTest::newRow("Enter on OK") << "OKButton" << int{Qt::Key_Enter} << true;
    QTest::newRow("Space on OK") << "OKButton" << int{Qt::Key_Space} << true;
    QTest::newRow("Return on the drive list") << "Drive1" << int{Qt::Key_Return} << false;
  }

  void okAnswersTheKeyboardWhenItHasTheFocus() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, chosen);
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    // A widget gets the application's focus only in an active window, so the focus check below
    // would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QWidget* control = dialog->findChild<QWidget*>(focus);
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, static_cast<Qt::Key>(key));
    QCOMPARE(dialog->isVisible(), !chosen);
    // In the row that chooses nothing the field is still empty, as no route was set before.
    QCOMPARE(scene.Route(), chosen ? QDir::toNativeSeparators(scene.routes + "/DEMO") : QString());
  }

  // Arrows move the highlight; Return opens the highlighted folder as a
  // double click does.
  void theKeyboardWalksTheDirectoryList() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* tree = dialog->findChild<QTreeWidget*>("Dir1");
    tree->setFocus();
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("DEMO"));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("ACTIVITIES"));
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(dialog->OpenFolder(), scene.routes + "/DEMO/PATHS");
    QVERIFY(dialog->isVisible());
    QTest::keyClick(tree, Qt::Key_Up);
    // One Up from PATHS reaches DEMO because, with PATHS open, its sibling ACTIVITIES is no longer
    // listed.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("DEMO"));
    scene.PressOk(dialog);
    QCOMPARE(scene.Route(), QDir::toNativeSeparators(scene.routes + "/DEMO"));
  }

  // A warning while a run is in progress must not hold the run up.
  void aWarningDuringARunIsNotModal() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    // The route is set on the run directly, because pressing OK would hide the dialog that the
    // test needs open.
    SetRouteFolder(scene.harness.window.Run(), (scene.temp.Path() / "ROUTES" / "DEMO").u16string());
    std::filesystem::remove_all(scene.temp.Path() / "ROUTES" / "DEMO" / "PATHS");
    // Starts as true so that the test fails if the timer's function never runs or stops early.
    bool modalDuringRun = true;
    int warningsDuringRun = 0;
    // The zero timer fires when events are next processed, which is inside the run, since the
    // click on Butt1 returns only after the run ends.
    QTimer::singleShot(0, dialog, [&] {
      QVERIFY(scene.harness.window.IsRunning());
      DoubleClick(dialog, "PATHS");
      modalDuringRun = QApplication::activeModalWidget() != nullptr;
      for (QMessageBox* box : dialog->findChildren<QMessageBox*>()) warningsDuringRun += box->isVisible() ? 1 : 0;
    });
    QTest::mouseClick(scene.harness.window.findChild<QPushButton*>("Butt1"), Qt::LeftButton);
    QVERIFY(!scene.harness.window.IsRunning());
    QVERIFY(!modalDuringRun);
    QCOMPARE(warningsDuringRun, 1);
    // This text closes the report's summary, so finding it shows that the run reached its end
    // despite the warning.
    QVERIFY(test::ReadBytes(scene.harness.ReportPath()).find("Tous ces messages") != std::string::npos);
  }

  void aFolderThatCannotBeListedLeavesTheListAsItWas() {
    Scene scene;
    ui::FormRep1* dialog = scene.Open();
    const QStringList before = Entries(dialog);
    std::filesystem::remove_all(scene.temp.Path() / "ROUTES" / "DEMO" / "PATHS");
    // The answerer must exist before the double click: a modal box holds DoubleClick up until the
    // answerer's timer presses OK.
    test::BoxAnswerer answerer({QMessageBox::Ok});
    DoubleClick(dialog, "PATHS");
    QCOMPARE(answerer.Texts.size(), 1);
    QCOMPARE(Entries(dialog), before);
    QCOMPARE(dialog->OpenFolder(), scene.routes + "/DEMO");
  }
};

QTEST_MAIN(FormRep1Test)
#include "FormRep1Test.moc"
