// The message boxes of the Windows windows' tests, found and answered.
#include "tests/win32/Win32TestSupport.h"

namespace norwelt::test {
namespace {

// A timer procedure gets no pointer of its own, so Tick finds the answerer here. There can be one
// at a time.
BoxAnswerer* current = nullptr;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND OpenBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

BoxAnswerer::BoxAnswerer(std::vector<int> answers, std::function<void(const Box&)> seen)
    : answers_(std::move(answers)), seen_(std::move(seen)) {
  current = this;
  // The timer belongs to no window; its ticks are dispatched by the message box's own modal loop,
  // while the code that opened the box waits.
  timer_ = SetTimer(nullptr, 0, 10, Tick);
}

BoxAnswerer::~BoxAnswerer() {
  KillTimer(nullptr, timer_);
  current = nullptr;
}

void CALLBACK BoxAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (current != nullptr) current->Poll();
}

void BoxAnswerer::Poll() {
  // The callback or the click may run messages and bring another tick, which would record the same
  // box twice.
  if (answering_) return;
  HWND box = OpenBox();
  if (box == nullptr) return;
  answering_ = true;
  // The box's text is its static control 0xFFFF.
  Boxes.push_back({box, TextOf(box), TextOf(GetDlgItem(box, 0xFFFF))});
  if (seen_) seen_(Boxes.back());
  // Boxes already counts this one: the first box reads answers_[0].
  const int answer = Boxes.size() <= answers_.size() ? answers_[Boxes.size() - 1] : IDNO;
  if (HWND button = GetDlgItem(box, answer)) SendMessageW(button, BM_CLICK, 0, 0);
  answering_ = false;
}

}  // namespace norwelt::test
