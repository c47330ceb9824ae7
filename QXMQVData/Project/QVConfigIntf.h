#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <optional>

namespace Bo_ns {
class TQXMPropertyManager;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The program settings and saved view states as the project data and the controllers read
/// them; the shell implements it and hands it out through the application.
class IQVConfig
{
public:
    virtual ~IQVConfig() = default;

    /// The settings as named properties ("AutoSelectNext", "ItemFilter", …); null while there
    /// are none.
    virtual Bo_ns::TQXMPropertyManager* GetConfigObject() = 0;
    /// The "ItemFilter" bit mask: bit n set offers the parts of item status n. None while the
    /// settings are not available.
    virtual std::optional<std::uint32_t> GetItemFilter() const = 0;
    /// Stores the tree's column widths under the name (empty: the name of the tree's frame)
    /// while its header is shown.
    virtual void SaveTreeColumns(Platform::Ui::TControlHandle tree, Platform::UStringView name) = 0;
    /// Gives the tree the column widths stored under the name.
    virtual void LoadTreeColumns(Platform::Ui::TControlHandle tree, Platform::UStringView name) = 0;
};

}  // namespace Qvd_ns
