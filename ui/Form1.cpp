// The main window and its part in a run.
#include "Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "Checks.h"
#include "FormRep1.h"
#include "QtLayout.h"
#include "LinkLabel.h"
#include "QtText.h"
#include "WebPage.h"

// The images live in the static library that holds this window.
static void InitResources() { Q_INIT_RESOURCE(norwelt); }

namespace norwelt::ui {
namespace {

template <typename Widget>
Widget* Placed(Widget* widget, std::string_view name) {
  return ui::Placed(widget, app::MainWindow, name);
}

QString CaptionOf(std::string_view name) { return ui::CaptionOf(app::MainWindow, name); }

// "Courier" where it exists, otherwise the system's fixed-pitch font.
QFont StatusFont() {
  QFont font(QStringLiteral("Courier"));
  font.setPointSizeF(9.75);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.75);
  }
  return font;
}

// The places of the controls are fixed; where the system's font is wider
// than the one they were drawn for, a caption is narrowed until it fits
// rather than cut off: a condensed face first, a smaller size last.
void FitCaption(QWidget* widget, const QString& caption, int margin) {
  const int room = widget->width() - margin;
  QFont font = widget->font();
  const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(QString(caption).remove('&')) <= room; };
  for (const int stretch : {QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed}) {
    if (fits()) break;
    font.setStretch(stretch);
  }
  while (!fits() && font.pointSizeF() > 6.0) font.setPointSizeF(font.pointSizeF() - 0.25);
  widget->setFont(font);
}

}  // namespace

Form1::Form1(PlatformServices services, std::u16string reportPath, QWidget* parent)
    : QWidget(parent), run_(*this, services, std::move(reportPath)) {
  clock_.start();
  InitResources();
  setObjectName(NameOf(app::MainWindow.Name));
  setWindowTitle(ToQString(app::MainWindow.Title));
  setWindowIcon(QIcon(QStringLiteral(":/norwelt/icon.png")));
  resize(app::MainWindow.ClientWidth, app::MainWindow.ClientHeight);
  CreateControls();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  FirstFocus(this, app::MainWindow)->setFocus();
}

Form1::~Form1() = default;

void Form1::CreateControls() {
  Picture1 = Placed(new QLabel(this), "Picture1");
  Picture1->setPixmap(QPixmap(QStringLiteral(":/norwelt/banner.png")));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setFocusPolicy(Qt::TabFocus);

  const QString webPage = ToQString(texts::AuthorWebPage);
  Label1 = Placed(new LinkLabel(CaptionOf("Label1"), this), "Label1");
  QFont linkFont(QStringLiteral("MS Sans Serif"));
  linkFont.setPointSizeF(8.25);
  linkFont.setUnderline(true);
  Label1->setFont(linkFont);
  QPalette blue = Label1->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Label1->setPalette(blue);
  Label1->setCursor(Qt::PointingHandCursor);
  connect(Label1, &LinkLabel::clicked, this, [webPage] { OpenWebPage(webPage); });

  QPalette black = palette();
  black.setColor(QPalette::WindowText, QColor(0, 0, 0));
  Label2 = Placed(new LinkLabel(CaptionOf("Label2"), this), "Label2");
  Label2->setPalette(black);
  Label2->setCursor(Qt::PointingHandCursor);
  // The e-mail label opens the web page too.
  connect(Label2, &LinkLabel::clicked, this, [webPage] { OpenWebPage(webPage); });

  Label3 = Placed(new QLabel(CaptionOf("Label3"), this), "Label3");
  Label3->setPalette(black);

  ButtRepMSTS = Placed(new QPushButton(CaptionOf("ButtRepMSTS"), this), "ButtRepMSTS");
  connect(ButtRepMSTS, &QPushButton::clicked, this, &Form1::ShowRouteDialog);

  TextRep1 = Placed(new QLineEdit(this), "TextRep1");
  TextRep1->setReadOnly(true);

  Butt1 = Placed(new QPushButton(CaptionOf("Butt1"), this), "Butt1");
  connect(Butt1, &QPushButton::clicked, this, &Form1::StartRun);

  for (std::size_t i = 0; i < TextFields.size(); ++i) {
    TextFields[i] = Placed(new QLineEdit(this), "Text" + std::to_string(i + 1));
  }

  TextEtat = Placed(new QPlainTextEdit(this), "TextEtat");
  TextEtat->setReadOnly(true);
  TextEtat->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  TextEtat->setFocusPolicy(Qt::StrongFocus);
  TextEtat->setTabChangesFocus(true);
  TextEtat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextEtat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextEtat->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TextEtat->setFont(StatusFont());
  // Edited line by line during a run: no undo history may pile up.
  TextEtat->setUndoRedoEnabled(false);

  for (QLabel* label : {static_cast<QLabel*>(Label1), static_cast<QLabel*>(Label2), Label3}) {
    label->setFocusPolicy(Qt::NoFocus);
    FitCaption(label, label->text(), 0);
  }
  for (QPushButton* button : {ButtRepMSTS, Butt1}) FitCaption(button, button->text(), 8);
  SetFocusOrder(this, app::MainWindow);
}

namespace {
constexpr qint64 DrawIntervalMs = 16;
constexpr qint64 EventsIntervalMs = 16;
}  // namespace

void Form1::ShowStatus(std::u16string_view text) {
  const std::u16string_view runs = run_.Status.Text();
  statusIsRuns_ = text.data() == runs.data() && text.size() == runs.size();
  if (!statusIsRuns_) pendingStatus_.assign(text);
  statusPending_ = true;
  if (!running_) Draw();
}

void Form1::ShowField(int n, std::u16string_view text) {
  if (n < 1 || n > static_cast<int>(TextFields.size())) return;
  const auto i = static_cast<std::size_t>(n - 1);
  pendingFields_[i].assign(text);
  fieldPending_[i] = true;
  if (!running_) Draw();
}

// The engine repaints, writes the report line and pumps events for each
// message, a few microseconds apart: one reading of the clock serves both.
void Form1::Repaint() {
  now_ = clock_.elapsed();
  nowIsFresh_ = true;
  if (now_ - lastDraw_ >= DrawIntervalMs) Draw();
}

void Form1::PumpEvents() {
  const qint64 now = nowIsFresh_ ? now_ : clock_.elapsed();
  nowIsFresh_ = false;
  // Often enough for the buttons to answer at once, seldom enough not to
  // slow the run down.
  if (now - lastEvents_ >= EventsIntervalMs) {
    QCoreApplication::processEvents();
    lastEvents_ = clock_.elapsed();
  }
  if (closeRequested_) throw RunAborted{};
}

void Form1::Draw() {
  lastDraw_ = nowIsFresh_ ? now_ : clock_.elapsed();
  if (statusPending_) {
    statusPending_ = false;
    DrawStatus();
  }
  for (std::size_t i = 0; i < TextFields.size(); ++i) {
    if (!fieldPending_[i]) continue;
    fieldPending_[i] = false;
    TextFields[i]->setText(ToQString(pendingFields_[i]));
  }
  // Painted by the event loop, once for all that changed.
}

void Form1::DrawStatus() {
  // The run's own lines, whatever characters they hold; a text from anyone
  // else is cut at its line ends.
  std::vector<std::u16string> lines;
  if (statusIsRuns_) {
    const StatusView& view = run_.Status;
    for (int i = 0; i < view.LineCount(); ++i) lines.emplace_back(view.Line(i));
  } else {
    const std::u16string_view text = pendingStatus_;
    for (std::size_t start = 0, end; start < text.size(); start = end + 2) {
      end = text.find(u"\r\n", start);
      if (end == std::u16string_view::npos) end = text.size();
      lines.emplace_back(text.substr(start, end - start));
    }
  }
  // The view rolls: usually the new text is the old one without its first
  // lines and with some lines more. Only those change in the document.
  std::size_t dropped = 0;
  while (dropped < shownLines_.size() &&
         !(shownLines_.size() - dropped <= lines.size() &&
           std::equal(shownLines_.begin() + static_cast<std::ptrdiff_t>(dropped), shownLines_.end(), lines.begin()))) {
    ++dropped;
  }
  QString added;
  for (std::size_t i = shownLines_.size() - dropped; i < lines.size(); ++i) {
    if (i > shownLines_.size() - dropped) added += QLatin1Char('\n');
    // One block a line: nothing in a line may start another.
    added += FromUtf16(ShownLine(lines[i]));
  }
  // One block a line. The lines that go and those that come change in one
  // edit, through a cursor: setPlainText would also reformat and lay out
  // the whole document once more.
  QTextDocument* document = TextEtat->document();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  const std::size_t kept = shownLines_.size() - dropped;
  if (kept == 0) {
    cursor.select(QTextCursor::Document);
    cursor.insertText(added);
  } else {
    if (dropped > 0) {
      cursor.setPosition(document->findBlockByNumber(static_cast<int>(dropped)).position(), QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    }
    if (kept < lines.size()) {
      cursor.movePosition(QTextCursor::End);
      cursor.insertBlock();
      cursor.insertText(added);
    }
  }
  cursor.endEditBlock();
  shownLines_ = std::move(lines);
  // The view shows no scroll bar: when 25 lines do not fit, the newest stay in sight.
  QScrollBar* scroll = TextEtat->verticalScrollBar();
  scroll->setValue(scroll->maximum());
}

Answer Form1::AskYesNoCancel(std::u16string_view text) {
  // The user decides on what the window shows: it must be the exact state.
  Draw();
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return ShowPrompt(shown);
}

Answer Form1::ShowPrompt(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(app::ApplicationTitle), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      // Escape and the close control answer Cancel too.
      return Answer::Cancel;
  }
}

void Form1::closeEvent(QCloseEvent* event) {
  event->accept();
  if (running_) {
    // The run notices at its next message and unwinds; see StartRun.
    closeRequested_ = true;
    return;
  }
  QCoreApplication::quit();
}

void Form1::StartRun() {
  if (running_) return;
  SetRunning(true);
  try {
    CheckActivities(run_);
    Draw();
  } catch (const RunAborted&) {
    SetRunning(false);
    Draw();
    emit runAborted();
    QCoreApplication::quit();
    return;
  } catch (const std::exception& error) {
    // A fault of the program, such as memory running out: the run stops,
    // says so, and the window stays for the next one.
    LogInternalError(run_, error.what());
    Draw();
  }
  SetRunning(false);
}

void Form1::SetRunning(bool running) {
  running_ = running;
  // Disabling the focused button hands the focus on; it comes back after the run.
  if (running) focusBeforeRun_ = focusWidget();
  Butt1->setEnabled(!running);
  ButtRepMSTS->setEnabled(!running);
  if (FormRep1_) FormRep1_->SetChoiceEnabled(!running);
  if (!running && focusBeforeRun_ && (focusBeforeRun_ == Butt1 || focusBeforeRun_ == ButtRepMSTS)) {
    focusBeforeRun_->setFocus();
  }
}

void Form1::ShowRouteDialog() {
  if (!FormRep1_) {
    FormRep1_ = new FormRep1(this);
    connect(FormRep1_, &FormRep1::folderChosen, this, &Form1::TakeRouteFolder);
  }
  FormRep1_->show();
  FormRep1_->raise();
  FormRep1_->activateWindow();
}

void Form1::TakeRouteFolder(const QString& folder) {
  show();
  raise();
  activateWindow();
  TextRep1->setText(folder);
  SetRouteFolder(run_, ToU16(folder));
}

}  // namespace norwelt::ui
