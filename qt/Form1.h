// The main window: banner, author, route folder, the file being checked at
// each level and the view of the last 25 messages. It is the engine's
// display during a run.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "app/RunPresenter.h"
#include "engine/run/CheckRun.h"
#include "qt/FormRep1.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace norwelt::ui {

class LinkLabel;

class Form1 : public QWidget, public app::RunSurface {
  Q_OBJECT
 public:
  explicit Form1(PlatformServices services, std::u16string reportPath = std::u16string(texts::ReportFileName),
                 QWidget* parent = nullptr);
  ~Form1() override;

  CheckRun& Run() { return presenter_.Run(); }
  bool IsRunning() const { return presenter_.IsRunning(); }
  // The route dialog while it exists.
  FormRep1* RouteDialog() const { return FormRep1_; }

  void DrawStatus(const std::vector<std::u16string>& lines) override;
  void DrawField(Field field, std::u16string_view text) override;
  void ProcessEvents() override;
  Answer Prompt(std::u16string_view text) override;
  void SetChoiceEnabled(bool enabled) override;

 signals:
  // A run was ended by closing the window.
  void runAborted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The modal box itself; the benchmark answers in its place.
  virtual Answer ShowPrompt(const QString& text);

 private:
  void CreateControls();
  // Its first size and place: centred in its screen's work area, and inside it.
  void PlaceInWorkArea();
  void StartRun();
  void ShowRouteDialog();
  void TakeRouteFolder(const QString& folder);

  QLabel* Picture1 = nullptr;
  LinkLabel* Label1 = nullptr;
  LinkLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* ButtRepMSTS = nullptr;
  QLineEdit* TextRep1 = nullptr;
  QPushButton* Butt1 = nullptr;
  std::array<QLineEdit*, FieldCount> TextFields{};  // Text1 to Text6
  QPlainTextEdit* TextEtat = nullptr;
  QPointer<FormRep1> FormRep1_;
  QPointer<QWidget> focusBeforeRun_;

  // The lines the status view holds now.
  std::vector<std::u16string> shownLines_;
  QElapsedTimer clock_;
  app::RunPresenter presenter_;
};

}  // namespace norwelt::ui
