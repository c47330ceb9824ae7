#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Bo_ns {
class TQXMPropertyManager;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The program settings and saved view states as the project data and the controllers read
/// them; the shell implements it and hands it out through the application. Every operation
/// that needs the store does nothing, or answers its default, while the store is not
/// available.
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
    /// Reads every setting from the store; the recently used list is read anew, never added to.
    virtual void Load() = 0;
    /// Writes every setting to the store.
    virtual void Save() = 0;
    /// Puts the project path at the top of the recently used list (an entry that differs only
    /// in letter case moves there), keeps at most "LRUFileCount" entries, then saves.
    virtual void AddLRUFile(Platform::UStringView path) = 0;
    /// Stores the version of the program that last wrote the settings.
    virtual void WriteVersion(std::int32_t version) = 0;
    /// The stored version; 0 when none is stored.
    virtual std::int32_t ReadVersion() = 0;
    /// Stores the tree's column widths under the name (empty: the name of the tree's frame)
    /// while its header is shown.
    virtual void SaveTreeColumns(Platform::Ui::TControlHandle tree, Platform::UStringView name) = 0;
    /// Gives the tree the column widths stored under the name.
    virtual void LoadTreeColumns(Platform::Ui::TControlHandle tree, Platform::UStringView name) = 0;
    /// The recently used project paths, the most recent first.
    virtual const std::vector<Platform::UString>& GetLRUList() const = 0;
};

}  // namespace Qvd_ns
