#pragma once

#include <Platform/Text/UString.h>

#include <QString>

namespace PlatformQt {

// Both hold UTF-16 units, so the conversions copy without transcoding.
inline QString ToQString(Platform::UStringView text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline Platform::UString FromQString(const QString& text)
{
    return Platform::UString(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<std::size_t>(text.size()));
}

}  // namespace PlatformQt
