// Conversions between the engine's UTF-16 texts and Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace norwelt::ui {

inline QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

}  // namespace norwelt::ui
