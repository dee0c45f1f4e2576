// The main window: banner, author, route folder, the file being checked at
// each level and the view of the last 25 messages. It is the engine's
// display during a run.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "CheckDisplay.h"
#include "CheckRun.h"
#include "FormRep1.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace norwelt::ui {

class LinkLabel;

class Form1 : public QWidget, public CheckDisplay {
  Q_OBJECT
 public:
  explicit Form1(PlatformServices services, std::u16string reportPath = std::u16string(texts::ReportFileName),
                 QWidget* parent = nullptr);
  ~Form1() override;

  CheckRun& Run() { return run_; }
  bool IsRunning() const { return running_; }
  // The route dialog while it exists.
  FormRep1* RouteDialog() const { return FormRep1_; }

  void ShowStatus(std::u16string_view text) override;
  void ShowField(int n, std::u16string_view text) override;
  void Repaint() override;
  void PumpEvents() override;
  Answer AskYesNoCancel(std::u16string_view text) override;

 signals:
  // A run was ended by closing the window.
  void runAborted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The modal box itself; the benchmark answers in its place.
  virtual Answer ShowPrompt(const QString& text);

 private:
  void CreateControls();
  void StartRun();
  void ShowRouteDialog();
  void TakeRouteFolder(const QString& folder);
  void SetRunning(bool running);
  // Puts the latest status text and file names on screen.
  void Draw();
  void DrawStatus();

  QLabel* Picture1 = nullptr;
  LinkLabel* Label1 = nullptr;
  LinkLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* ButtRepMSTS = nullptr;
  QLineEdit* TextRep1 = nullptr;
  QPushButton* Butt1 = nullptr;
  std::array<QLineEdit*, 6> TextFields{};  // Text1 to Text6
  QPlainTextEdit* TextEtat = nullptr;
  QPointer<FormRep1> FormRep1_;
  QPointer<QWidget> focusBeforeRun_;

  // A run logs far more messages than a screen can show: what the engine
  // hands over waits here and is drawn at most about 60 times a second,
  // and always before a prompt and at the end of a run.
  std::u16string pendingStatus_;
  bool statusPending_ = false;
  // The text to show is the run's own status view, read when it is drawn:
  // a run gives its whole view for every message, and most are never drawn.
  bool statusIsRuns_ = false;
  // The lines the status view holds now.
  std::vector<std::u16string> shownLines_;
  std::array<std::u16string, 6> pendingFields_;
  std::array<bool, 6> fieldPending_{};
  // Milliseconds on clock_: the last drawing, the last processing of
  // events, and the time Repaint read for the message being logged.
  QElapsedTimer clock_;
  qint64 lastDraw_ = std::numeric_limits<qint64>::min() / 2;
  qint64 lastEvents_ = std::numeric_limits<qint64>::min() / 2;
  qint64 now_ = 0;
  bool nowIsFresh_ = false;

  bool running_ = false;
  bool closeRequested_ = false;
  CheckRun run_;
};

}  // namespace norwelt::ui
