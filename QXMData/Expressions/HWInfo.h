#pragma once

#include <cstdint>

namespace Bo_ns {

class IHWInfoDB;

/// An object of the hardware database; an identifier on it is one of its resources.
class IHWInfo
{
public:
    virtual ~IHWInfo() = default;

    /// The global hardware database.
    virtual IHWInfoDB* GetHWInfoDB() = 0;
    /// The object's resource value for the hash of the resource name, 0x7FFFFFFF when the
    /// value is not defined.
    virtual std::int32_t GetResourceValue(std::uint32_t hash) = 0;
};

}  // namespace Bo_ns
