#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IQXMClass;

/// An object that resolves constants: part resources, part defines, global constants, then
/// the program constants. Project objects answer it; an identifier no property matches is
/// such a constant.
class IHWConfigPart
{
public:
    virtual ~IHWConfigPart() = default;

    /// The constant of that name for the object; options 0.
    virtual std::int32_t
    GetConst(Platform::UStringView name, IQXMClass* object, std::uint32_t options) = 0;
};

}  // namespace Bo_ns
