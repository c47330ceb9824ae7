#pragma once

// What the converters of older data ask of the filter and of the object that owns a value.

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace Bo_ns {
class IBlockObject;
class TBlockFilter;
}  // namespace Bo_ns

namespace Qvd_ns {

// The data versions the converters compare with (bit 0x40 is ignored on both sides).
constexpr std::uint32_t DataVersion7_99_0_0 = 0x07630000;
constexpr std::uint32_t DataVersion7_99_1_0 = 0x07630100;
constexpr std::uint32_t DataVersionAutomixGroups = 0x08000042;

/// Whether the filter reads data whose version is below the given one; false while it does
/// anything else, for a filter without a data version and without a filter.
bool ReadsDataBelow(const Bo_ns::TBlockFilter* filter, std::uint32_t version);

/// Whether the owner is of the interface T.
template <class T>
bool IsA(const Bo_ns::IBlockObject* owner)
{
    return dynamic_cast<const T*>(owner) != nullptr;
}

/// The "FunctionID" of an owner that is a key; none for any other owner.
std::optional<std::uint32_t> KeyFunctionOf(const Bo_ns::IBlockObject* owner);
/// Whether the owner is a key whose carrier edits its keys as those of a fader.
bool IsKeyOnFader(const Bo_ns::IBlockObject* owner);
/// Whether the owner is a TFT control of one of the element types; of any type for none.
bool IsTFTControl(const Bo_ns::IBlockObject* owner,
                  std::initializer_list<std::uint32_t> types = {});
/// The number of the device the owner belongs to; none when it is no project object or
/// belongs to no device.
std::optional<std::uint32_t> DeviceNumberOf(const Bo_ns::IBlockObject* owner);

}  // namespace Qvd_ns
