#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

/// A logic of the project's global data, which every device may send and receive.
class IGlobalLogicBase
{
public:
    virtual ~IGlobalLogicBase() = default;

    virtual std::uint32_t GetNumber() const = 0;
    virtual Platform::UString GetName() const = 0;
    virtual std::uint16_t GetGlobalID() const = 0;
};

}  // namespace Qvd_ns
