// The tag test and the fixed text operations that cut a value out of a
// tagged line of a simulator file. None of them fails: a line that lacks
// what an operation needs gives the nearest sensible value.
#pragma once

#include <string>
#include <string_view>

namespace norwelt {

// True when the tag occurs anywhere in the line, letter case significant.
bool Contains(std::u16string_view line, std::u16string_view tag);

// Leading and trailing U+0020 removed; tabs stay.
std::u16string_view Trim(std::u16string_view text);

// The text between the first "(" and the first ")" after it that is not
// inside a double-quoted name, untrimmed. Without "(" the text starts the
// line; without such a ")" it runs to the end of the line.
std::u16string_view InnerRaw(std::u16string_view line);
// InnerRaw, trimmed.
std::u16string_view InnerValue(std::u16string_view line);
// Everything after the first "(" (the whole line without one), trimmed.
std::u16string_view TailValue(std::u16string_view line);
// Without its first and last character when it starts with a double quote.
std::u16string_view Unquote(std::u16string_view value);
// The characters before the last space; the value itself without a space.
std::u16string_view CutLastWord(std::u16string_view value);

// A rolling-stock reference: the file stem and the name of its folder.
struct Reference {
  std::u16string_view Stem;
  std::u16string_view Folder;
};
// The stem is the first word, a double-quoted name (without its quotes) or
// the characters up to the first space or tab; the folder is the rest,
// trimmed of spaces and tabs, without its quotes when it starts with one.
Reference SplitReference(std::u16string_view value);

}  // namespace norwelt
