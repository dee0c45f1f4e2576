// The status view's ring of lines in one text.
#include "engine/run/StatusView.h"

namespace norwelt {
namespace {

// Dropped lines are let go of once they pass this many characters and what is kept.
constexpr std::size_t DroppedTextKept = 16384;

}  // namespace

void StatusView::Push(std::u16string_view line, std::u16string_view more) {
  int slot = 0;
  if (count_ < Slots) {
    slot = (oldest_ + count_) % Slots;
    ++count_;
  } else {
    slot = oldest_;
    start_ += lengths_[static_cast<std::size_t>(slot)] + 2;
    oldest_ = (oldest_ + 1) % Slots;
  }
  const std::size_t kept = text_.size() - start_;
  if (start_ > DroppedTextKept && start_ > kept) {
    text_.erase(0, start_);
    for (std::size_t& offset : offsets_) offset = offset >= start_ ? offset - start_ : 0;
    start_ = 0;
  }
  offsets_[static_cast<std::size_t>(slot)] = text_.size();
  lengths_[static_cast<std::size_t>(slot)] = line.size() + more.size();
  text_.append(line);
  text_.append(more);
  text_.append(u"\r\n");
}

std::u16string_view StatusView::Line(int i) const {
  const auto slot = static_cast<std::size_t>((oldest_ + i) % Slots);
  return std::u16string_view(text_).substr(offsets_[slot], lengths_[slot]);
}

}  // namespace norwelt
