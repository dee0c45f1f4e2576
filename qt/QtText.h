// Conversions between the engine's UTF-16 texts and Qt's strings.
#pragma once

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/files/TextCodec.h"

namespace norwelt::ui {

inline QString FromUtf16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// A text to show: the bytes kept from file names that are not UTF-8 show
// as their Windows-1252 letters.
inline QString ToQString(std::u16string_view text) {
  const bool keptBytes = std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; });
  return keptBytes ? FromUtf16(ShownText(text)) : FromUtf16(text);
}

inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

}  // namespace norwelt::ui
