#pragma once

#include <cstdint>
#include <optional>

namespace Qvd_ns {

/// What the project data reads of the program's settings; the shell implements it.
class IQVProgramSettings
{
public:
    virtual ~IQVProgramSettings() = default;

    /// The "ItemFilter" bit mask: bit n set offers the parts of item status n. None while the
    /// settings are not available.
    virtual std::optional<std::uint32_t> GetItemFilter() const = 0;
};

/// Installs the settings the project data reads; null takes them away. Not owned.
void SetQVProgramSettings(IQVProgramSettings* settings);
/// The installed settings; null until the shell installs them.
IQVProgramSettings* GetQVProgramSettings();

}  // namespace Qvd_ns
