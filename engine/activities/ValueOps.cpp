// Cutting values out of tagged lines.
#include "engine/activities/ValueOps.h"

namespace norwelt {
namespace {

// Cuts names and values out of tagged lines by narrowing views. No characters are copied, so a
// result is valid only as long as the text it was cut from. InnerRaw finds the parentheses,
// passing over quoted names, and InnerValue trims what it gives; the result can then go to Unquote
// for a single name or to SplitReference for a stem and a folder.
constexpr char16_t Quote = u'"';

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Position of the quote that ends the quoted name opened just before
// `from`; inside it a backslash escapes the next character.
std::size_t ClosingQuote(std::u16string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == u'\\') {
      // Steps over the escaped character: in a\"b" the quote at 2 is passed and 4 is returned. A
      // backslash at the very end moves past the text, and the loop ends with npos.
      ++i;
    } else if (text[i] == Quote) {
      return i;
    }
  }
  return std::u16string_view::npos;
}

// The first ")" at or after `from` that is not inside a quoted name.
std::size_t ClosingParenthesis(std::u16string_view line, std::size_t from) {
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == Quote) {
      // Jumps to the closing quote, and the loop's own increment then moves beyond it.
      i = ClosingQuote(line, i + 1);
      if (i == std::u16string_view::npos) return i;
    } else if (line[i] == u')') {
      return i;
    }
  }
  return std::u16string_view::npos;
}

}  // namespace

bool Contains(std::u16string_view line, std::u16string_view tag) {
  return line.find(tag) != std::u16string_view::npos;
}

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

// In Name ( "A (1)" ) the text starts at 6, the parenthesis inside the quotes is passed over and
// the one at 15 ends it. The blanks around the quoted name are still there.
std::u16string_view InnerRaw(std::u16string_view line) {
  const std::size_t open = line.find(u'(');
  const std::size_t start = open == std::u16string_view::npos ? 0 : open + 1;
  std::size_t close = ClosingParenthesis(line, start);
  // An unbalanced quote would hide every ")": fall back to the first one.
  if (close == std::u16string_view::npos) close = line.find(u')', start);
  if (close == std::u16string_view::npos) close = line.size();
  return line.substr(start, close - start);
}

std::u16string_view InnerValue(std::u16string_view line) { return Trim(InnerRaw(line)); }

std::u16string_view TailValue(std::u16string_view line) {
  const std::size_t open = line.find(u'(');
  return Trim(open == std::u16string_view::npos ? line : line.substr(open + 1));
}

std::u16string_view Unquote(std::u16string_view value) {
  if (value.empty() || value.front() != Quote) return value;
  // A lone quote gives an empty view. It is tested first because size() - 2 would wrap around.
  if (value.size() < 2) return {};
  return value.substr(1, value.size() - 2);
}

std::u16string_view CutLastWord(std::u16string_view value) {
  const std::size_t space = value.rfind(u' ');
  return space == std::u16string_view::npos ? value : value.substr(0, space);
}

// For "my car" "Old Stock" the closing quote is at 7, so the stem is my car; the rest, trimmed and
// without its quotes, gives the folder Old Stock.
Reference SplitReference(std::u16string_view value) {
  value = TrimBlanks(value);
  Reference reference;
  std::u16string_view rest;
  if (!value.empty() && value.front() == Quote) {
    const std::size_t close = ClosingQuote(value, 1);
    if (close == std::u16string_view::npos) {
      // Without a closing quote everything after the opening one is the stem, and the folder stays
      // empty.
      reference.Stem = value.substr(1);
    } else {
      reference.Stem = value.substr(1, close - 1);
      rest = value.substr(close + 1);
    }
  } else {
    std::size_t end = 0;
    while (end < value.size() && !IsBlank(value[end])) ++end;
    reference.Stem = value.substr(0, end);
    rest = value.substr(end);
  }
  rest = TrimBlanks(rest);
  if (!rest.empty() && rest.front() == Quote) {
    rest.remove_prefix(1);
    // The closing quote is dropped only when it is there, so a folder written "Old gives Old with
    // no letter lost.
    if (!rest.empty() && rest.back() == Quote) rest.remove_suffix(1);
  }
  reference.Folder = rest;
  return reference;
}

}  // namespace norwelt
