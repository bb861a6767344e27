#pragma once

#include <QString>

#include <string>

namespace sarvolt {

// The service's texts are wide strings; the client works with QString.
inline QString fromWide(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

inline std::wstring toWide(const QString& text)
{
    return text.toStdWString();
}

} // namespace sarvolt
