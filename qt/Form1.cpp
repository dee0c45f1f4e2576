// The main window and its part in a run.
#include "qt/Form1.h"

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
#include <QWindow>

#include "app/WorkArea.h"
#include "engine/activities/Checks.h"
#include "qt/FormRep1.h"
#include "qt/LinkLabel.h"
#include "qt/QtLayout.h"
#include "qt/QtText.h"
#include "qt/WebPage.h"

// The images live in the static library that holds this window.
static void InitResources() { Q_INIT_RESOURCE(norwelt); }

namespace norwelt::ui {
namespace {

template <typename Widget>
Widget* Placed(Widget* widget, std::string_view name) {
  return ui::Placed(widget, app::MainWindow, name);
}

QString CaptionOf(std::string_view name) { return ui::CaptionOf(app::MainWindow, name); }

// The control's own font and colour from the table. A fixed-pitch face that
// the system lacks gives way to the system's fixed-pitch font, at the same size.
void ApplyLook(QWidget* widget, std::string_view name) {
  const app::TextLook* look = app::MainWindow.LookOf(name);
  if (look == nullptr) return;
  if (!look->Face.empty()) {
    QFont font(ToQString(look->Face));
    font.setPointSizeF(look->Points);
    if (look->Underline) font.setUnderline(true);
    if (look->FixedPitch) {
      font.setStyleHint(QFont::TypeWriter);
      font.setFixedPitch(true);
      if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(look->Points);
      }
    }
    widget->setFont(font);
  }
  if (look->Colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(look->Colour->Red, look->Colour->Green, look->Colour->Blue));
    widget->setPalette(palette);
  }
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
    : QWidget(parent), presenter_(*this, services, std::move(reportPath), [this] { return clock_.elapsed(); }) {
  clock_.start();
  InitResources();
  setObjectName(NameOf(app::MainWindow.Name));
  setWindowTitle(ToQString(app::MainWindow.Title));
  setWindowIcon(QIcon(QStringLiteral(":/norwelt/icon.png")));
  resize(app::MainWindow.ClientWidth, app::MainWindow.ClientHeight);
  CreateControls();
  PlaceInWorkArea();
  FirstFocus(this, app::MainWindow)->setFocus();
}

void Form1::PlaceInWorkArea() {
  // Made now, the window tells its frame where the window system knows it
  // before the window shows; an X11 window manager adds its own only then.
  create();
  const QScreen* shownOn = screen();
  if (shownOn == nullptr) return;
  const QRect work = shownOn->availableGeometry();
  const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  const app::ScreenRect client =
      app::PlaceInWorkArea(app::MainWindow.ClientWidth, app::MainWindow.ClientHeight,
                           {frame.left(), frame.top(), frame.right(), frame.bottom()},
                           {work.x(), work.y(), work.width(), work.height()});
  // Smaller than the table where it must be: the controls keep their places,
  // and the window can be made larger again.
  setGeometry(client.X, client.Y, client.Width, client.Height);
}

Form1::~Form1() = default;

void Form1::CreateControls() {
  Picture1 = Placed(new QLabel(this), "Picture1");
  Picture1->setPixmap(QPixmap(QStringLiteral(":/norwelt/banner.png")));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setFocusPolicy(Qt::TabFocus);

  const QString webPage = ToQString(texts::AuthorWebPage);
  Label1 = Placed(new LinkLabel(CaptionOf("Label1"), this), "Label1");
  ApplyLook(Label1, "Label1");
  Label1->setCursor(Qt::PointingHandCursor);
  connect(Label1, &LinkLabel::clicked, this, [webPage] { OpenWebPage(webPage); });

  Label2 = Placed(new LinkLabel(CaptionOf("Label2"), this), "Label2");
  ApplyLook(Label2, "Label2");
  Label2->setCursor(Qt::PointingHandCursor);
  // The e-mail label opens the web page too.
  connect(Label2, &LinkLabel::clicked, this, [webPage] { OpenWebPage(webPage); });

  Label3 = Placed(new QLabel(CaptionOf("Label3"), this), "Label3");
  ApplyLook(Label3, "Label3");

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
  ApplyLook(TextEtat, "TextEtat");
  // Edited line by line during a run: no undo history may pile up.
  TextEtat->setUndoRedoEnabled(false);

  for (QLabel* label : {static_cast<QLabel*>(Label1), static_cast<QLabel*>(Label2), Label3}) {
    label->setFocusPolicy(Qt::NoFocus);
    FitCaption(label, label->text(), 0);
  }
  for (QPushButton* button : {ButtRepMSTS, Butt1}) FitCaption(button, button->text(), 8);
  SetFocusOrder(this, app::MainWindow);
}

void Form1::DrawField(Field field, std::u16string_view text) {
  const std::size_t i = FieldIndex(field);
  if (i < TextFields.size()) TextFields[i]->setText(ToQString(text));
  // Painted by the event loop, once for all that changed.
}

void Form1::ProcessEvents() { QCoreApplication::processEvents(); }

void Form1::DrawStatus(const std::vector<std::u16string>& lines) {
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
  shownLines_ = lines;
  // The view shows no scroll bar: when 25 lines do not fit, the newest stay in sight.
  QScrollBar* scroll = TextEtat->verticalScrollBar();
  scroll->setValue(scroll->maximum());
}

Answer Form1::Prompt(std::u16string_view text) {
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
  // During a run, the run ends at its next message; see StartRun.
  if (presenter_.RequestClose()) QCoreApplication::quit();
}

void Form1::StartRun() {
  if (presenter_.StartRun() == app::RunPresenter::Outcome::Closed) {
    emit runAborted();
    QCoreApplication::quit();
  }
}

void Form1::SetChoiceEnabled(bool enabled) {
  // Disabling the focused button hands the focus on; it comes back after the run.
  if (!enabled) focusBeforeRun_ = focusWidget();
  Butt1->setEnabled(enabled);
  ButtRepMSTS->setEnabled(enabled);
  if (FormRep1_) FormRep1_->SetChoiceEnabled(enabled);
  if (enabled && focusBeforeRun_ && (focusBeforeRun_ == Butt1 || focusBeforeRun_ == ButtRepMSTS)) {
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
  SetRouteFolder(presenter_.Run(), ToU16(folder));
}

}  // namespace norwelt::ui
