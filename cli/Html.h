// The pieces of norwelt-check's page that hold no words of their own: names
// and texts escaped as data, and the page's frame (its head with the style,
// the policy that lets it load nothing from anywhere, and its small script
// for folding and filtering). One UTF-8 file that reads without script,
// prints, and fits a phone's screen.
#pragma once

#include <string>
#include <string_view>

namespace norwelt::cli {

// `text` as HTML text or an attribute's value in double quotes: & < > " '
// escaped; what could steer the line (control characters, bidirectional
// overrides and isolates) as ShownLine shows it; bytes kept from a file
// name as their Windows-1252 characters. UTF-8.
void AppendHtml(std::string& out, std::u16string_view text);
std::string Html(std::u16string_view text);

// The words the frame needs, in the page's language.
struct PageFrameWords {
  std::u16string Language;     // "fr", "en": the page's lang attribute
  std::u16string Title;
  std::u16string Filter;       // the filter box's label
  std::u16string FilterHint;   // its placeholder
  std::u16string UnfoldAll;
  std::u16string FoldAll;
};

// From <!doctype html> to the opening of <main>, with the filter and the
// fold buttons, which the script shows (without script they would do nothing).
void AppendPageStart(std::string& out, const PageFrameWords& words);
// From the closing of <main> to the end, the script included.
void AppendPageEnd(std::string& out);

}  // namespace norwelt::cli
