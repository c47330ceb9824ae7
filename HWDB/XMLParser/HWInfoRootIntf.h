#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Expressions/HWInfo.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWDefines;

/// One data set of the hardware database, as the objects below it see it: the holder of the
/// global defines.
class IHWInfoRoot
{
public:
    virtual ~IHWInfoRoot() = default;

    /// The define with that id: its value (state 4) when it has one, else the not-found
    /// record.
    virtual Bo_ns::THWConstValue GetDefineByID(std::uint32_t id) = 0;
    /// Whether a define of the name exists and has a value.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// The collection of the global defines.
    virtual IHWDefines* GetDefines() = 0;
};

}  // namespace Hwinfo_ns
