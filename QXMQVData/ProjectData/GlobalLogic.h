#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class TLogicID;

/// A logic of the project's global data, which every device may send and receive.
class IGlobalLogicBase
{
public:
    virtual ~IGlobalLogicBase() = default;

    virtual std::uint32_t GetNumber() const = 0;
    virtual Platform::UString GetName() const = 0;
    virtual std::uint16_t GetGlobalID() const = 0;
    /// The logic-id property "Source": the device's logic the global logic carries; null
    /// while it has none.
    virtual const TLogicID* GetSource() const { return nullptr; }
};

}  // namespace Qvd_ns
