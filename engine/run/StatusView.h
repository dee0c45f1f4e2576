// The rolling view of the run's last 25 messages, which the window's
// status field shows. It lives as long as the run record that holds it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace norwelt {

// The last 25 messages, oldest first. Kept for the life of the process.
// The lines are kept one after the other in one text, CR LF after each, so
// that a new message costs its own length and no more: the oldest line is
// dropped by moving the start of the text past it, and the dropped part is
// let go of only once it outweighs what is kept.
class StatusView {
 public:
  static constexpr int Slots = 25;

  // Adds a line, made of its two parts one after the other, dropping the
  // oldest when all 25 slots are taken.
  void Push(std::u16string_view line, std::u16string_view more = {});
  int LineCount() const { return count_; }
  // Slot i, 0 being the oldest.
  std::u16string_view Line(int i) const;
  // The line pushed last; empty while the view is empty.
  std::u16string_view Newest() const { return count_ == 0 ? std::u16string_view() : Line(count_ - 1); }
  // The lines as the one text the status field shows, CR LF after each.
  std::u16string_view Text() const { return std::u16string_view(text_).substr(start_); }

 private:
  std::u16string text_;
  std::size_t start_ = 0;  // where the oldest line begins in text_
  // Each slot's line in text_, in a ring that begins at the oldest.
  std::array<std::size_t, Slots> offsets_{};
  std::array<std::size_t, Slots> lengths_{};
  int oldest_ = 0;
  int count_ = 0;
};

}  // namespace norwelt
