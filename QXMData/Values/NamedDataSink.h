#pragma once

#include <Platform/Text/UString.h>

namespace Bo_ns {

/// A value that can be told the name of the data it holds, and names it.
class INamedDataSink
{
public:
    virtual ~INamedDataSink() = default;
    virtual void SetDataName(Platform::UStringView name) = 0;
    virtual Platform::UString GetDataName() const = 0;
};

}  // namespace Bo_ns
