#pragma once

#include <QString>
#include <string>
#include <string_view>

// Texts cross between the controls and Qt as UTF-8.
namespace toolkit::detail {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

} // namespace toolkit::detail
