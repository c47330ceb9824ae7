#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Qvd_ns {

/// Where the base configurations of the wizard devices come from: each is a whole project
/// file whose device 64 is the configured device the wizard starts from.
class IBaseConfigSource
{
public:
    virtual ~IBaseConfigSource() = default;

    /// The base configuration of the wizard mode; empty when the mode has none.
    virtual std::span<const std::byte> Find(std::int32_t wizardMode) const = 0;
};

/// The resource type of the base configurations.
inline constexpr std::string_view BaseConfigResourceType = "BASECFG";

/// The resource name of the mode's base configuration: "PV" for modes 4 and 5, "ZJ" for 6,
/// "Vazeravire" for 7; empty for any other mode.
std::string_view BaseConfigResourceName(std::int32_t wizardMode);

/// The base configurations the program carries as resources.
class TResourceBaseConfigSource final : public IBaseConfigSource
{
public:
    std::span<const std::byte> Find(std::int32_t wizardMode) const override;
};

}  // namespace Qvd_ns
