// The main window: its controls, and runs driven through its buttons.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <filesystem>

#include "app/WindowLayout.h"
#include "engine/files/TextCodec.h"
#include "tests/qt/UiTestSupport.h"

using namespace norwelt;
namespace fs = std::filesystem;

// The main window with its prompts answered No in place of the box, noting
// what the window showed at each prompt.
class PromptWatchingWindow : public ui::Form1 {
 public:
  using ui::Form1::Form1;
  // The three lists grow together, one entry a prompt, so index i means the same prompt in each of
  // them.
  QStringList StatusAtPrompt;
  QStringList WagonFieldAtPrompt;
  QStringList ExpectedStatus;

 protected:
  // The view's text and the run's own status lines are read in the same call, so any drawing still
  // owed when the prompt comes up shows as a difference between StatusAtPrompt and ExpectedStatus.
  // Answering No lets the run go on to its next prompt.
  Answer ShowPrompt(const QString&) override {
    StatusAtPrompt << findChild<QPlainTextEdit*>("TextEtat")->toPlainText();
    WagonFieldAtPrompt << findChild<QLineEdit*>("Text6")->text();
    const StatusView& view = Run().Status;
    QStringList lines;
    // The lines are joined by '\n' because toPlainText() puts that between blocks; the two texts
    // can then be compared whole.
    for (int i = 0; i < view.LineCount(); ++i) lines << QString::fromStdU16String(std::u16string(view.Line(i)));
    ExpectedStatus << lines.join('\n');
    return Answer::No;
  }
};

// The main window whose prompt fails as when memory runs out.
class FailingPromptWindow : public ui::Form1 {
 public:
  using ui::Form1::Form1;

 protected:
  // The exception leaves from the middle of a run, at the point where an answer was due, so the
  // run has to be ended by whatever catches it further up.
  Answer ShowPrompt(const QString&) override { throw std::bad_alloc(); }
};

// Qt Test calls the private slots as tests, except that a slot ending in _data fills the table for
// the test of the same name. Each test builds its own window and, where it needs one, its own
// installation, so no state passes from one to the next.
class Form1Test : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  static T* Find(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    // QVERIFY returns without a value and cannot be used in a function that returns one. qFatal
    // ends the program instead, so callers use the pointer without checking it.
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }

  // The click is delivered directly and the whole run takes place inside it: when this returns,
  // the report and the fields can be read. Whatever a test wants done during the run must be
  // queued before the call.
  static void ClickRun(ui::Form1& window) { QTest::mouseClick(Find<QPushButton>(window, "Butt1"), Qt::LeftButton); }

 private slots:
  // The row's name is also the object name looked up, so a failure tells which control is wrong.
  // The test compares readOnly for the line edits and the status view only, and text for labels,
  // buttons and line edits; the other values just fill their column.
  void controlsHaveTheirKindsAndTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    const auto row = [](const char* name, const char* kind, const QString& text, bool readOnly) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << text << readOnly;
    };
    row("Picture1", "QLabel", {}, false);
    row("Label1", "QLabel", "http://www.example.org/norwelt/", false);
    row("Label2", "QLabel", "ambrevoix@example.org", false);
    row("Label3", "QLabel", "Ambrevoix", false);
    row("ButtRepMSTS", "QPushButton", QString::fromUtf8("&Itinéraire"), false);
    row("TextRep1", "QLineEdit", {}, true);
    // The '&' marks the shortcut letter and is part of what text() returns, so it belongs in the
    // expected caption.
    row("Butt1", "QPushButton", QString::fromUtf8("Controle &Activités"), false);
    for (const char* field : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) row(field, "QLineEdit", {}, false);
    row("TextEtat", "QPlainTextEdit", {}, true);
  }

  void controlsHaveTheirKindsAndTexts() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    test::WindowHarness harness;
    QWidget* widget = harness.window.findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // inherits() also accepts a subclass, so a control may be of a more special class than the one
    // in the table.
    QVERIFY(widget->inherits(kind.toLatin1()));
    // qobject_cast gives null for a control of another kind, so only the checks that fit this
    // row's control are made.
    if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
      QCOMPARE(field->text(), text);
      QCOMPARE(field->isReadOnly(), readOnly);
    }
    if (auto* view = qobject_cast<QPlainTextEdit*>(widget)) QCOMPARE(view->isReadOnly(), readOnly);
  }

  // The controls stand apart, inside the window, each caption whole, and
  // resizing the window moves none of them.
  void controlsStayApartInsideTheWindowWhateverItsSize() {
    test::WindowHarness harness;
    ui::Form1& window = harness.window;
    window.show();
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Dialogs owned by the window are its children too, and Qt may add helpers without a name;
      // neither has a place in the layout.
      if (!child->objectName().isEmpty() && !child->isWindow()) controls << child;
    }
    // The same 14 as in the table of kinds: the picture, three labels, two buttons, the route's
    // field, Text1 to Text6 and the status view. A new control must be added to both.
    QCOMPARE(controls.size(), 14);
    QList<QRect> places;
    for (QWidget* control : controls) {
      places << control->geometry();
      // Where the windows' table puts it, as the window of every toolkit does.
      const app::Place at = app::MainWindow.Control(control->objectName().toStdString()).At;
      QCOMPARE(places.back(), QRect(at.X, at.Y, at.Width, at.Height));
    }
    for (int i = 0; i < controls.size(); ++i) {
      QVERIFY2(window.rect().contains(places[i]), qPrintable(controls[i]->objectName()));
      // Starting at i + 1 takes each pair once and never compares a control with itself.
      // Rectangles that merely touch do not intersect.
      for (int j = i + 1; j < controls.size(); ++j) {
        QVERIFY2(!places[i].intersects(places[j]),
                 qPrintable(controls[i]->objectName() + " overlaps " + controls[j]->objectName()));
      }
      if (auto* button = qobject_cast<QPushButton*>(controls[i])) {
        // The shortcut mark is not drawn, so it is not measured. text() returns a copy, and
        // removing the mark leaves the button as it was.
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text().remove('&')) <= button->width());
      }
    }
    // One size is larger and one smaller than the 891 by 611 the window opens with, so a layout
    // that stretches or squeezes its controls would be caught either way.
    for (const QSize size : {QSize(1200, 900), QSize(400, 300)}) {
      window.resize(size);
      for (int i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->geometry(), places[i]);
    }
  }

  void windowHasItsCaptionSizeLooksAndFocus() {
    test::WindowHarness harness;
    ui::Form1& window = harness.window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Norwelt - Controle des Activités d'un Itinéraire"));
    QCOMPARE(window.size(), QSize(891, 611));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(Find<QLabel>(window, "Picture1")->pixmap().size(), QSize(468, 70));

    // The two labels that open the web page look like it.
    QVERIFY(Find<QLabel>(window, "Label1")->font().underline());
    QCOMPARE(Find<QLabel>(window, "Label1")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(Find<QLabel>(window, "Label2")->cursor().shape(), Qt::PointingHandCursor);

    auto* status = Find<QPlainTextEdit>(window, "TextEtat");
    QVERIFY(QFontInfo(status->font()).fixedPitch());
    QCOMPARE(status->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(status->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(status->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    window.show();
    // Until the window is active focusWidget() may be null, and the lines below use it without a
    // check.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ButtRepMSTS"));
    QStringList order;
    // The name is noted before Tab is pressed, so the list starts with the control focused at
    // opening. Eleven steps cover the 14 controls less Label1 to Label3. A control that kept Tab
    // for itself would appear twice in a row.
    for (int i = 0; i < 11; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"ButtRepMSTS", "TextRep1", "Butt1", "TextEtat", "Picture1", "Text1", "Text2",
                                 "Text3", "Text4", "Text5", "Text6"}));
    QStringList table;
    // The length is passed along with the pointer, so the name need not end in a NUL.
    for (const app::ControlSpec* c : app::MainWindow.FocusOrder()) table << QString::fromLatin1(c->Name.data(), c->Name.size());
    QCOMPARE(order, table);
  }

  void aRunShowsTheLastFilesAndTheLastMessages() {
    test::Installation install;
    test::WriteMorningRoute(install);
    test::WindowHarness harness;
    harness.OpenOn(install);
    ClickRun(harness.window);

    // Text1 to Text6 show, in this order, the last activity, path, service, consist, engine and
    // wagon the run came to.
    const QStringList expected{"Morning.act", "Main.pat", "Local.srv", "Fret 1.con", "Dash9.eng", "Boxcar1.wag"};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(Find<QLineEdit>(harness.window, ("Text" + std::to_string(i + 1)).c_str())->text(), expected[i]);
    }
    const QString report = QString::fromStdU16String(DecodeWindows1252(test::ReadBytes(harness.ReportPath())));
    QStringList lastLines = report.split(QStringLiteral("\r\n"));
    // The report ends with a line break, so the split leaves an empty string at the end. Kept, it
    // would take one of the 25 places: of 40 messages, mid(15) would then return 24 messages and a
    // blank.
    lastLines.removeLast();
    lastLines = lastLines.mid(lastLines.size() - 25);
    auto* status = Find<QPlainTextEdit>(harness.window, "TextEtat");
    QCOMPARE(status->toPlainText(), lastLines.join('\n'));
    // The newest message is in sight even when 25 lines are more than the view holds.
    QTextCursor newest(status->document()->lastBlock());
    QVERIFY(status->viewport()->rect().contains(status->cursorRect(newest)));
    QVERIFY(Find<QPushButton>(harness.window, "Butt1")->isEnabled());
  }

  // Names may hold what Qt's documents take for a new block or line: the
  // view still shows the last 25 messages, one block each, with those
  // characters as visible signs; the report keeps them as they are.
  void theViewShowsTheLast25MessagesWhateverTheyHold() {
    test::Installation install;
    // U+2029 starts a new block in a Qt document and U+2028 a new line; U+FDD0 is a code point
    // Unicode reserves as no character. The next file adds a carriage return and a line feed.
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/A\u2029B.act", {"\tName ( \"x\u2029y\u2028z\uFDD0\" )"});
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/C\rD\nE.act", {"\tName ( c )"});
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/F.act", {"\tName ( f )"});
    test::WindowHarness harness;
    harness.OpenOn(install);
    ClickRun(harness.window);
    const QTextDocument* document = Find<QPlainTextEdit>(harness.window, "TextEtat")->document();
    const StatusView& view = harness.window.Run().Status;
    QCOMPARE(view.LineCount(), 25);
    // A separator put in unchanged would split its message over two blocks, and the comparison by
    // block number below would go out of step.
    QCOMPARE(document->blockCount(), 25);
    bool sawSigns = false;
    for (int i = 0; i < 25; ++i) {
      const QString shown = document->findBlockByNumber(i).text();
      QCOMPARE(shown, QString::fromStdU16String(ShownLine(view.Line(i))));
      sawSigns = sawSigns || shown.contains(QChar(0x00B6));
    }
    // Without this the loop could pass on 25 messages that hold no special character at all.
    QVERIFY(sawSigns);
    // The report is in Windows-1252, which has no U+2029: the character comes out as '?', while
    // the é of the label is the single byte E9.
    QVERIFY(test::ReadBytes(harness.ReportPath()).find("Nom du fichier de l'activit\xE9 : A?B.act") != std::string::npos);
  }

  void buttonsAreOffDuringARun() {
    test::Installation install;
    test::WriteMorningRoute(install);
    test::WindowHarness harness;
    harness.OpenOn(install);
    // The route dialog is opened first and stays open, because its OK button has to be off during
    // a run as well.
    QTest::mouseClick(Find<QPushButton>(harness.window, "ButtRepMSTS"), Qt::LeftButton);
    QVERIFY(harness.window.RouteDialog() != nullptr);
    auto* ok = harness.window.RouteDialog()->findChild<QPushButton*>("OKButton");
    bool sawRunning = false;
    // A timer of zero fires the next time events are handled, which happens inside the run that
    // ClickRun starts. A QVERIFY that fails here leaves only the lambda, but still marks the test
    // as failed.
    QTimer::singleShot(0, &harness.window, [&] {
      sawRunning = harness.window.IsRunning();
      QVERIFY(!Find<QPushButton>(harness.window, "Butt1")->isEnabled());
      QVERIFY(!Find<QPushButton>(harness.window, "ButtRepMSTS")->isEnabled());
      QVERIFY(!ok->isEnabled());
    });
    ClickRun(harness.window);
    // Had the timer fired outside the run, or not at all, the checks in the lambda would have
    // proved nothing.
    QVERIFY(sawRunning);
    QVERIFY(Find<QPushButton>(harness.window, "Butt1")->isEnabled());
    QVERIFY(Find<QPushButton>(harness.window, "ButtRepMSTS")->isEnabled());
    QVERIFY(ok->isEnabled());
  }

  // A run started from the keyboard leaves the focus on its button, ready
  // for the next one, though the button was disabled while the run lasted.
  void theRunButtonKeepsTheFocusAfterARun() {
    test::Installation install;
    test::WriteMorningRoute(install);
    test::WindowHarness harness;
    harness.OpenOn(install);
    QVERIFY(QTest::qWaitForWindowActive(&harness.window));
    auto* run = Find<QPushButton>(harness.window, "Butt1");
    // Focus is set by hand because the window opens with it on ButtRepMSTS.
    run->setFocus();
    QCOMPARE(QApplication::focusWidget(), run);
    QTest::keyClick(run, Qt::Key_Space);
    // This text is in the report of a run that reached its end, so the key did start one;
    // otherwise the focus would trivially still be on the button.
    QVERIFY(test::ReadBytes(harness.ReportPath()).find("Tous ces messages") != std::string::npos);
    // Qt takes the focus away from a widget that is disabled, so it has to be given back once the
    // button is enabled again.
    QCOMPARE(QApplication::focusWidget(), run);
  }

  void closingDuringARunEndsItAtTheLastMessage() {
    test::Installation install;
    test::WriteMorningRoute(install);
    test::WindowHarness harness;
    harness.OpenOn(install);
    QSignalSpy aborted(&harness.window, &ui::Form1::runAborted);
    // The close is queued before the click and so arrives while the run is handling events.
    QTimer::singleShot(0, &harness.window, [&] { harness.window.close(); });
    ClickRun(harness.window);
    QCOMPARE(aborted.count(), 1);
    const std::string report = test::ReadBytes(harness.ReportPath());
    const StatusView& view = harness.window.Run().Status;
    // The view's last line must also be the last in the report: nothing may be written after the
    // run was ended.
    const std::string last = EncodeWindows1252(view.Line(view.LineCount() - 1)) + "\r\n";
    QVERIFY(report.ends_with(last));
    QVERIFY(report.find("Tous ces messages") == std::string::npos);
  }

  void everyPromptSeesTheExactStateDespiteDeferredDrawing() {
    test::Installation install;
    std::vector<std::string> lines;
    // Every 37th wagon, from W0 to W370, names a folder that is not there: 11 of the 400. The
    // others are found in Cars and raise no prompt, so many messages pass between one prompt and
    // the next.
    for (int i = 0; i < 400; ++i) lines.push_back("\tWagonData ( W" + std::to_string(i) + (i % 37 == 0 ? " Gone )" : " Cars )"));
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/A.act", lines);
    install.MakeFolder("TRAINS/TRAINSET/Cars");
    for (int i = 0; i < 400; ++i) install.WriteSimFile("TRAINS/TRAINSET/Cars/W" + std::to_string(i) + ".wag", {"x"}, "w");
    test::BasicWindowHarness<PromptWatchingWindow> harness;
    harness.OpenOn(install);
    PromptWatchingWindow& window = harness.window;
    ClickRun(window);
    QCOMPARE(window.StatusAtPrompt.size(), 22);  // 11 missing folders, two prompts each
    for (int i = 0; i < window.StatusAtPrompt.size(); ++i) {
      QCOMPARE(window.StatusAtPrompt[i], window.ExpectedStatus[i]);
      // Prompts come in pairs for the same wagon: 0 and 1 show W0, 2 and 3 show W37, and 20 and 21
      // show W370.
      QCOMPARE(window.WagonFieldAtPrompt[i], QStringLiteral("W%1.wag").arg(37 * (i / 2)));
    }
  }

  void anInternalErrorStopsTheRunAndTheWindowGoesOn() {
    test::Installation install;
    // No folder Gone is made, so the run comes to a prompt, and the prompt throws.
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/A.act", {"\tWagonData ( x Gone )"});
    test::BasicWindowHarness<FailingPromptWindow> harness;
    harness.OpenOn(install);
    FailingPromptWindow& window = harness.window;
    QSignalSpy aborted(&window, &ui::Form1::runAborted);
    const QString stopped = QString::fromUtf8("ERREUR : Le contrôle s'est arrêté sur une erreur interne : std::bad_alloc");
    // The second round shows that a failed run leaves the window able to start another, which
    // fails in the same way.
    for (int run = 0; run < 2; ++run) {
      ClickRun(window);
      QVERIFY(window.isVisible());
      QVERIFY(!window.IsRunning());
      QVERIFY(Find<QPushButton>(window, "Butt1")->isEnabled());
      QCOMPARE(Find<QPlainTextEdit>(window, "TextEtat")->document()->lastBlock().text(), stopped);
      const std::string report = test::ReadBytes(harness.ReportPath());
      QVERIFY(report.ends_with(EncodeWindows1252(stopped.toStdU16String()) + "\r\n"));
      QVERIFY(report.find("Tous ces messages") == std::string::npos);
    }
    // runAborted belongs to a run ended by closing the window; an internal error is told by the
    // message alone.
    QCOMPARE(aborted.count(), 0);
  }

  void aPromptAnsweredYesByClickingRenamesTheActivity() {
    test::Installation install;
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/Morning.act", {"\tWagonData ( Boxcar1 US_Boxcars )"});
    // The folder is there but holds no Boxcar1.wag, so the prompt is about the missing file and
    // not about the folder.
    install.MakeFolder("TRAINS/TRAINSET/US_Boxcars");
    test::WindowHarness harness;
    harness.OpenOn(install);
    // The answerer must exist before the click, since the box opens inside the run and would
    // otherwise wait for a user.
    test::BoxAnswerer answerer({QMessageBox::Yes});
    ClickRun(harness.window);
    // Yes to the first prompt settles the activity: the second one, which follows another answer,
    // is not shown.
    QCOMPARE(answerer.Texts.size(), 1);
    QCOMPARE(answerer.Titles[0], QStringLiteral("Vindaro"));
    QCOMPARE(answerer.Texts[0], QString::fromUtf8("Nom du fichier de l'activité : Morning.act\n"
                                                  "Rame libre : \n"
                                                  "Nom du dossier du wagon   : US_Boxcars\n"
                                                  "Nom du fichier du wagon   : Boxcar1.wag\n"
                                                  "ERREUR : Le fichier du wagon n'existe pas.\n"
                                                  "L'activité n'est pas jouable.\n"
                                                  "Voulez vous renommer le fichier de l'activité en : "
                                                  "Morning.act.old\n"));
    QVERIFY(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/Morning.act.old")));
    // The old name must be gone as well, which tells a renaming from a copy.
    QVERIFY(!fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/Morning.act")));
  }

  void escapeAnswersCancelAndStopsTheRun() {
    test::Installation install;
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/A.act", {"\tWagonData ( x Gone )"});
    install.WriteSimFile("ROUTES/DEMO/ACTIVITIES/B.act", {"\tWagonData ( x Gone )"});
    test::WindowHarness harness;
    harness.OpenOn(install);
    // The first answer does not skip A's second prompt; the run stops after it. B has the same
    // missing folder, so going on to it would bring up a third text.
    test::BoxAnswerer answerer({QMessageBox::NoButton, QMessageBox::No});
    ClickRun(harness.window);
    QCOMPARE(answerer.Texts.size(), 2);  // both prompts of A, none of B
    // The tally confirms that B was not even begun, and A.act keeps its name since neither answer
    // was Yes.
    QCOMPARE(harness.window.Run().Tally.Activities, 1u);
    QVERIFY(fs::exists(install.At("ROUTES/DEMO/ACTIVITIES/A.act")));
  }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc file is
// included after it because a class with Q_OBJECT declared in a .cpp file needs its generated code
// in the same unit.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
