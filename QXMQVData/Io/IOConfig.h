#pragma once

#include <cstdint>

namespace Bo_ns {
class TObjectsList;
}

namespace Qvd_ns {

/// The I/O configuration of a family device. Only what the device asks of it so far.
class IIOConfig
{
public:
    /// The kind of the AES67 streams the device provides.
    static constexpr std::uint32_t KindAES67Stream = 0x80000011;

    virtual ~IIOConfig() = default;

    /// Appends its objects of the kind to the list, with recursive those of its sub-objects
    /// too; answers how many it appended.
    virtual std::int32_t
    ListObjectsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list, bool recursive) = 0;
};

}  // namespace Qvd_ns
