#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/Constants.h>

namespace Testing {

/// While it lives the program's constants are those of the INI text.
class TConstantsScope
{
public:
    explicit TConstantsScope(const char* text)
    {
        Qvd_ns::TConstants::Instance().LoadConstantsText(Platform::Utf8ToUString(text));
    }
    ~TConstantsScope() { Qvd_ns::TConstants::Instance().LoadConstants(); }
    TConstantsScope(const TConstantsScope&) = delete;
    TConstantsScope& operator=(const TConstantsScope&) = delete;
};

}  // namespace Testing
