#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Project/QVConfigIntf.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QTreeView;
class QWidget;

namespace Platform {
class TRegistryIniFile;
}  // namespace Platform

namespace Quorvel_ns {

/// The registry key below the current user's root that holds the settings.
constexpr char16_t ConfigRegistryKey[] = u"Software\\QXM\\QXM Quorvel";
/// The log flags of every line the settings write.
constexpr std::uint32_t LogConfig = 0x2002;
/// The most recently used files that are ever kept.
constexpr std::int32_t LRUFilesLimit = 20;

/// The editor's per-user program settings and the saved view state of its windows, trees and
/// splitters. Its values are fixed properties, so the configuration dialog and the main window
/// read and write them by name; the store is the registry key ConfigRegistryKey of the current
/// user. Without a store (the registry file cannot be read) every value stays in memory and
/// every read of the store answers its default. Main thread only.
class TQVConfig : public Bo_ns::TQXMPropertyManager, public Qvd_ns::IQVConfig
{
public:
    /// The window states as stored: normal, minimised, maximised.
    enum TWindowState : std::int32_t
    {
        wsNormal = 0,
        wsMinimized = 1,
        wsMaximized = 2,
    };

    TQVConfig();
    /// With "ResetViews" set, erases the saved window, column and splitter states.
    ~TQVConfig() override;
    TQVConfig(const TQVConfig&) = delete;
    TQVConfig& operator=(const TQVConfig&) = delete;

    /// Whether the registry store could be opened.
    bool HasStore() const { return FStore != nullptr; }

    // IQVConfig
    Bo_ns::TQXMPropertyManager* GetConfigObject() override { return this; }
    std::optional<std::uint32_t> GetItemFilter() const override
    {
        return static_cast<std::uint32_t>(FItemFilter);
    }
    void Load() override;
    void Save() override;
    void AddLRUFile(Platform::UStringView path) override;
    void WriteVersion(std::int32_t version) override;
    std::int32_t ReadVersion() override;
    /// The tree of the handle must be a QTreeView; anything else is left alone.
    void SaveTreeColumns(Platform::Ui::TControlHandle tree, Platform::UStringView name) override;
    void LoadTreeColumns(Platform::Ui::TControlHandle tree, Platform::UStringView name) override;
    const std::vector<Platform::UString>& GetLRUList() const override { return FLRUList; }

    /// Places the form as stored under its object name, else at the given bounds, and keeps
    /// it on the primary screen: a position off the screen becomes 0, a size larger than the
    /// screen the given size at 0. A window also takes the stored window state.
    void LoadFormPlacement(QWidget* form, int width, int height, int left, int top);
    /// Stores the form's bounds while its window state is normal, and always the state.
    void SaveFormPlacement(QWidget* form);
    /// The widget forms of the tree-column operations.
    void SaveTreeColumns(QTreeView* tree, Platform::UStringView name);
    void LoadTreeColumns(QTreeView* tree, Platform::UStringView name);
    /// Stores the bounds of the splitter and of its siblings that share its alignment in the
    /// parent's align layout (the client one excepted), under prefix and object names.
    void SaveSplitter(QWidget* splitter, Platform::UStringView prefix);
    /// Gives them the stored bounds; a control keeps its own when the stored size is not
    /// positive or the position negative.
    void LoadSplitter(QWidget* splitter, Platform::UStringView prefix);

private:
    void AddConfigProperties();
    void OpenStore();
    /// Erases the section of the store; false (logged) when it could not be erased.
    bool EraseSection(Platform::UStringView section);
    /// Saves the store's pending changes to its file now.
    void FlushStore();
    /// The name the tree's columns are stored under; empty when none can be found.
    static Platform::UString TreeColumnsKey(QTreeView* tree, Platform::UStringView name);

    // The fields the properties are bound to, in the order of their properties.
    std::int32_t FBackupLevels = 0;
    std::int32_t FAutoSave = 0;
    std::int32_t FAutoSaveInterval = 5;
    std::int32_t FHideUnlabeled = 0;
    std::int32_t FLRUFileCount = 0;
    std::int32_t FLRUFileList = 1;
    std::int32_t FFollowNavigator = 0;
    std::int32_t FAutoSelectNext = 0;
    std::int32_t FPrintScaleOffset = 0;
    std::int32_t FItemFilter = 3;
    /// Bit 0: "RenderSoftware".
    std::uint32_t FRenderOptions = 0;
    /// Bits 0 to 3: "SearchInName", "SearchInData", "SearchInDoc", "SearchInAllDevs".
    std::uint32_t FSearchFlags = 15;
    std::uint8_t FResetViews = 0;
    std::uint8_t FLRUFilesMax = 0;
    Bo_ns::TBVarString2 FBackupDir;

    std::unique_ptr<Platform::TRegistryIniFile> FStore;
    std::vector<Platform::UString> FLRUList;
};

/// The running application's settings; null without an application or with settings of
/// another kind.
TQVConfig* ApplicationConfig();

}  // namespace Quorvel_ns
