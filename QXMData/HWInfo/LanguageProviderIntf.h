#pragma once

#include <Platform/Text/UString.h>

namespace Bo_ns {

/// Translations that may fall back to a pattern: the hardware database offers it to the
/// views that show texts built from a name and a number.
class IQXMLanguageProvider
{
public:
    virtual ~IQXMLanguageProvider() = default;
    /// The translation of the text; when there is none and the part occurs in the text, the
    /// translation of the text with the part's first occurrence replaced by "*"; else the
    /// text itself.
    virtual Platform::UString TranslateWithWildcard(Platform::UStringView text,
                                                    Platform::UStringView part) = 0;
};

}  // namespace Bo_ns
