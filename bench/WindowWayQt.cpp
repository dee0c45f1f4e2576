// The Qt main window for the benchmark, offscreen unless a platform is chosen.
#include <QApplication>
#include <QPushButton>

#include "bench/WindowWay.h"
#include "qt/Form1.h"

namespace norwelt::bench {

namespace {

class AnsweringNo final : public ui::Form1 {
 public:
  using ui::Form1::Form1;

 protected:
  Answer ShowPrompt(const QString&) override { return Answer::No; }
};

}  // namespace

struct WindowToolkit::State {
  // QApplication keeps a reference to argc, so the caller's variable must outlive this object.
  State(int& argc, char** argv) : app(argc, argv) {}
  QApplication app;
};

WindowToolkit::WindowToolkit(int& argc, char** argv) {
  // The platform is read when QApplication is constructed, so it must be set first; that is why
  // state_ is made in the body. A value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  state_ = std::make_unique<State>(argc, argv);
}

WindowToolkit::~WindowToolkit() = default;

struct TimedWindow::State {
  State(PlatformServices services, const std::u16string& reportPath) : form(services, reportPath) {}
  AnsweringNo form;
  QPushButton* button = nullptr;
};

TimedWindow::TimedWindow(PlatformServices services, const std::u16string& reportPath,
                         const std::u16string& routeFolder)
    : state_(std::make_unique<State>(services, reportPath)) {
  SetRouteFolder(state_->form.Run(), routeFolder);
  state_->form.show();
  QCoreApplication::processEvents();
  // The form owns the button. findChild gives null if no button has this name, and ClickRun uses
  // the pointer as it is.
  state_->button = state_->form.findChild<QPushButton*>(QStringLiteral("Butt1"));
}

TimedWindow::~TimedWindow() = default;

// click() emits its signal before it returns, so slots connected directly have finished by then.
void TimedWindow::ClickRun() { state_->button->click(); }

}  // namespace norwelt::bench
