#pragma once

#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace Testing {

/// Settings that answer the item filter, version and recently used list they are given and
/// store nothing; AddLRUFile puts the path at the top of the list as given.
class TNullQVConfig : public Qvd_ns::IQVConfig
{
public:
    Bo_ns::TQXMPropertyManager* GetConfigObject() override { return ConfigObject; }
    std::optional<std::uint32_t> GetItemFilter() const override { return ItemFilter; }
    void Load() override {}
    void Save() override {}
    void AddLRUFile(Platform::UStringView path) override
    {
        LRUList.insert(LRUList.begin(), Platform::UString(path));
    }
    void WriteVersion(std::int32_t version) override { Version = version; }
    std::int32_t ReadVersion() override { return Version; }
    void SaveTreeColumns(Platform::Ui::TControlHandle, Platform::UStringView) override {}
    void LoadTreeColumns(Platform::Ui::TControlHandle, Platform::UStringView) override {}
    const std::vector<Platform::UString>& GetLRUList() const override { return LRUList; }

    Bo_ns::TQXMPropertyManager* ConfigObject = nullptr;
    std::optional<std::uint32_t> ItemFilter;
    std::int32_t Version = 0;
    std::vector<Platform::UString> LRUList;
};

/// The editor's application with nothing behind it, installed for its lifetime: it answers
/// the parts a test gives it and null for the rest. Tests derive from it for more.
class TNullQV5App : public Qvd_ns::IQxmQV5App
{
public:
    TNullQV5App();
    ~TNullQV5App() override;
    TNullQV5App(const TNullQV5App&) = delete;
    TNullQV5App& operator=(const TNullQV5App&) = delete;

    Qxmutil_ns::IQXMAppService* AsAppService() override { return nullptr; }
    Qvd_ns::IQXMQVAppBase* AsQVBase() override { return QVBase; }
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override { return Clipboard; }
    Qvd_ns::IQVConfig* GetConfig() override { return Config; }
    Qxmcc_ns::IQXMCommunicationClient* GetCommunicationClient() override
    {
        return CommunicationClient;
    }
    Bo_ns::IBlockObject* GetTreeSelection(bool nodeOfSelection) override;
    bool SelectInTree(Bo_ns::IBlockObject* object) override;
    Qvd_ns::IQXMAppNavigate* GetNavigator() override { return Navigator; }
    /// The entry of FrameInfos for the class, else an empty one.
    const Qvd_ns::TQVFrameInfo& GetGUIEditorInfo(const Platform::TGUID& classID) override;
    /// Replaces the entry of FrameInfos for the class, else appends one.
    void RegisterFrameInfo(const Platform::TGUID* classID,
                           const Qvd_ns::TQVFrameInfo& info) override;
    Qvd_ns::IBaseDevice* GetSelectedObjectDevice() override { return SelectedDevice; }
    /// True only for the keys in FittingKeys.
    bool IsDSPUpdateFittingAction(std::uint32_t key, Platform::UStringView propertyName) override;
    Qvd_ns::IQVMainForm* GetMainForm() override { return MainForm; }
    void SetRestoreTreeSelection(bool on) override { RestoreTreeSelection = on; }

    Qvd_ns::IQXMQVAppBase* QVBase = nullptr;
    Bo_ns::IQXMEditClipboard* Clipboard = nullptr;
    Qvd_ns::IQVConfig* Config = nullptr;
    Qvd_ns::IQXMAppNavigate* Navigator = nullptr;
    Qxmcc_ns::IQXMCommunicationClient* CommunicationClient = nullptr;
    Qvd_ns::IBaseDevice* SelectedDevice = nullptr;
    Qvd_ns::IQVMainForm* MainForm = nullptr;
    std::vector<std::uint32_t> FittingKeys;
    bool RestoreTreeSelection = false;
    /// The frame registry, by class id.
    std::vector<std::pair<Platform::TGUID, Qvd_ns::TQVFrameInfo>> FrameInfos;

private:
    Qvd_ns::IQxmQV5App* FPrevious;
};

}  // namespace Testing
