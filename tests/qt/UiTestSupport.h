// Shared pieces of the window tests: a main window over a temporary
// installation, and a way to answer the modal boxes it opens.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "qt/Form1.h"
#include "tests/support/Fixture.h"

namespace norwelt::test {

// A main window, or a window made from it, with French formats, a fixed
// clock and its report in a temporary folder.
template <typename Window = ui::Form1>
class BasicWindowHarness : public WindowServices {
 public:
  BasicWindowHarness() : window(Services(), ReportPath().u16string()) {}
  // Shows the window with the installation's route chosen.
  void OpenOn(const Installation& install) {
    SetRouteFolder(window.Run(), install.RouteFolder());
    window.show();
  }

  Window window;
};

using WindowHarness = BasicWindowHarness<>;

// Answers each message box that opens by clicking the given button in
// turn (NoButton presses Escape instead), recording each box's text.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(std::vector<QMessageBox::StandardButton> answers) : answers_(std::move(answers)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  QStringList Texts;
  std::vector<QString> Titles;

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    Texts << box->text();
    Titles.push_back(box->windowTitle());
    const QMessageBox::StandardButton answer = next_ < answers_.size() ? answers_[next_] : QMessageBox::No;
    ++next_;
    if (answer == QMessageBox::NoButton) {
      QTest::keyClick(box, Qt::Key_Escape);
    } else if (QAbstractButton* button = box->button(answer)) {
      button->click();
    }
  }
  std::vector<QMessageBox::StandardButton> answers_;
  std::size_t next_ = 0;
  QTimer timer_;
};

}  // namespace norwelt::test
