#pragma once

#include <cstdint>

namespace Bo_ns {
class IHWConfigPart;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// One port connection as the fitter is given it: the configuration parts of its two sides
/// and the interface number on each. A plain record, copied by value.
class THWConfigConnect
{
public:
    THWConfigConnect(Bo_ns::IHWConfigPart* partA,
                     Bo_ns::IHWConfigPart* partB,
                     std::uint32_t interfaceA,
                     std::uint32_t interfaceB);
    THWConfigConnect(const THWConfigConnect&) = default;
    THWConfigConnect& operator=(const THWConfigConnect&) = default;
    virtual ~THWConfigConnect() = default;

    /// The interface number of side 0 (A) or 1 (B); 0 for any other side.
    virtual std::uint32_t GetInterface(std::int32_t side) const;
    /// The configuration part of side 0 (A) or 1 (B); null for any other side.
    virtual Bo_ns::IHWConfigPart* GetConfigPart(std::int32_t side) const;

private:
    Bo_ns::IHWConfigPart* FPartA = nullptr;
    Bo_ns::IHWConfigPart* FPartB = nullptr;
    std::uint32_t FInterfaceA = 0;
    std::uint32_t FInterfaceB = 0;
};

}  // namespace Hwinfo_ns
