#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/IBString.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace Bo_ns {
extern template class TBVVector<TIBString<unsigned int, 32>>;
}  // namespace Bo_ns

namespace Qxminfo_ns {
class TFunctionProf;
}  // namespace Qxminfo_ns

namespace Qvd_ns {

class TCloneDeviceFinalizer;
class TDocuData;
class TExtraData;
class TGeneralData;
class TGlobalData;
class TQVHistory;
class TQVLogicMonitor;

/// The root of a project tree: the project's identity and stamps, its devices, its
/// project-wide data and the services its objects reach through IQVProject. A new project is
/// a complete empty project with a random ProjectID and a first history entry.
class TQVProject : public TAllocProvider,
                   public Bo_ns::TTreeObject,
                   public Bo_ns::TItemRegister,
                   public Bo_ns::TQXMXMLDefined,
                   public IQVProject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVProject")

    static constexpr std::uint16_t TitleMaxLength = 36;
    static constexpr std::uint16_t ProjectIDMaxLength = 4;
    static constexpr std::uint16_t LastEditorMaxLength = 30;
    static constexpr std::uint16_t UserNoteMaxLength = 4096;
    static constexpr std::uint16_t CompatMaxLength = 127;
    /// The data version from which on "QV5_7_4_COMPAT" is gone and old location names are
    /// converted.
    static constexpr std::uint32_t LocationNamesVersion = 0x07630000;
    /// The filter flags under which neither the history is written nor the editor stamped.
    static constexpr std::uint16_t NoHistoryFlag = 0x0400;
    static constexpr std::uint16_t NoStampFlag = 0x1000;
    /// The question before a ProjectID change that would break AES67 subscriptions.
    static constexpr std::uint32_t AES67QuestionID = QV_MSG_PROJECTID_STREAMS;
    /// The port-signal filter that finds a device's AES67 streams.
    static constexpr std::uint32_t AES67SignalFilter = 0x80000011;

    /// The project manager is kept, not owned; null for a project made without one. The
    /// ProjectID is drawn from the engine.
    TQVProject(Bo_ns::IBlockObject* parent,
               std::uint32_t id,
               IQVProjectManager* projectManager,
               std::mt19937& random);
    /// The same with the program's random engine.
    TQVProject(Bo_ns::IBlockObject* parent, std::uint32_t id, IQVProjectManager* projectManager);
    ~TQVProject() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    using Bo_ns::TBlockObject::GetClassName;
    using Bo_ns::TQXMXMLDefined::GetClassName;
    using TQVObject::GetDevice;
    using TQVObject::Reset;

    // The project object.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    IQVProject* GetProject() const override { return const_cast<TQVProject*>(this); }
    Bo_ns::IUndoManager* GetUndoManager() override { return &FUndoManager; }
    IIOUnit* FindUnit(const TUnitItemIdent& ident) override;
    IIOUnit* FindUnit(const TUnitItemIdent& ident) const override;
    /// Stamps the editor after a read or write that is neither values only nor without
    /// history or stamp.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// Adds the save entry when the project is written with history and stamp.
    void BeforeIO(Bo_ns::TBlockFilter& filter) override;
    /// The "Title" value.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    Platform::UString GetLabel() const override;
    /// The label is the "Title", set with its record of the change.
    bool SetLabel(Platform::UStringView label) override;
    /// "PROJECT" and the ProjectID.
    Platform::UString GetName() const override;
    Platform::UString GetTypeText() const override { return u"PROJECT"; }
    Platform::UString GetConfigPartName(bool qualified = false) const override;

    // The tree: the general data, the global data, then the devices of "BaseDev", the family
    // devices, both placeholder vectors, the other makers' devices and the clones.
    std::int32_t GetTreeChildCount() const override;
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;

    // The XML-defined part.
    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override;
    bool EvaluateCondition(Platform::UStringView text) override;
    Bo_ns::IQXMPropertyManager* GetPropertyManager() override { return this; }
    Bo_ns::TItemRegister* GetItemRegister() override { return this; }

    // IQVProject.
    IBaseDevice* GetDevice(std::uint32_t number) override;
    void AddAfterLoadProc(std::uint32_t key, const TAfterLoadProc& proc) override;
    IAllocProvider* AsAllocProvider() override { return this; }
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    Bo_ns::TItemRegister* AsIR() override { return this; }
    const Bo_ns::TItemRegister* AsIR() const override { return this; }
    Bo_ns::TTreeObject* AsTreeObject() override { return this; }
    IQVProjectManager* GetProjectManager() override { return FProjectManager; }
    using Bo_ns::TItemRegister::GetRegisteredValues;
    Bo_ns::TValueRegister* GetRegisteredValues(std::int32_t kind) override;
    IGlobalData* GetGlobalData() override;
    const IGlobalData* GetGlobalData() const override;
    IExtraData* GetExtraData() override;
    IQVLogicMonitor* GetLogicMonitor() override;
    Bo_ns::IBOBaseVector* GetXMLDataVector() override { return &FKeys; }
    Bo_ns::IBOBaseVector* GetAllDevices() override { return &FAllDevices; }
    Bo_ns::IBOBaseVector* GetBaseDevices() override { return &FBaseDevices; }
    Bo_ns::IBOBaseVector* GetNetDevices() override { return &FNetDevices; }
    Bo_ns::IBOBaseVector* GetCloneDevices() override { return &FCloneDevices; }
    Bo_ns::IBOBaseVector* GetThirdPartyDevices() override { return &FThirdPartyDevices; }
    Bo_ns::IBOBaseVector* GetHistory() override;
    Bo_ns::IBOBaseVector* GetLocationNames() override { return &FLocationNames; }
    IDocuData* GetDocuData() override;
    std::uint32_t GetLoadedFileVersion() const override { return FLoadedFileVersion; }
    /// Recorded as "Add history message" in the open edit operation.
    void AddHistoryMessage(Platform::UStringView text, bool hidden) override;
    void AddAfterLoadProcOnce(std::uint32_t key, const TAfterLoadProc& proc) override;
    /// Nothing while the project is destroyed: its procedures go with it.
    void RemoveAfterLoadProcs(const void* object) override;
    std::uint16_t& GetIOWord() override { return FIOWord; }
    void SetLoadedFileVersion(std::uint32_t version) override { FLoadedFileVersion = version; }
    /// Codes 3, 4, 7 and 8 first drop the clipboard's ids that are no longer valid; then the
    /// message goes to the application's window, unless an open is in progress, the project
    /// has no manager, or the project is being destroyed.
    void NotifyApplication(std::int32_t code, const void* data) override;
    /// The observer the changes go to; none forgets it.
    using TChangeObserver = std::function<void(
        std::int32_t kind, std::uint32_t device, std::int32_t action, std::uintptr_t value)>;
    void SetChangeObserver(TChangeObserver observer) { FChangeObserver = std::move(observer); }
    using Bo_ns::TItemRegister::NotifyChange;
    void NotifyChange(std::int32_t kind,
                      std::uint32_t device,
                      std::int32_t action,
                      std::uintptr_t value) override
    {
        if (FChangeObserver)
            FChangeObserver(kind, device, action, value);
    }
    std::uint32_t GetProjectIDBigEndian() const override;
    std::uint32_t GetProjectID() const override;
    /// "LastEditor" the display name ("(unknown)" without one), "LastChange" now.
    void StampLastEditor() override;
    /// The hidden entry of a save: the edit operations since the last save and the program
    /// and name it was saved with; a save that changes neither reuses the last entry.
    void AddSaveHistory();
    Bo_ns::IObjectTagManager* GetTagManager() override;
    IIDProviderCollection* GetIDProviders() override { return &FIDProviders; }
    ICloneDeviceFinalizer* GetCloneDeviceFinalizer() override;
    /// Collected anew on every call: the lists are short.
    std::uint32_t CollectPotProviders(const TPotFilter& kinds, std::uint32_t device) override;
    IPotProviderID*
    GetPotProvider(const TPotFilter& kinds, std::uint32_t device, std::uint32_t index) override;
    IEncoder*
    GetPotEncoder(const TPotFilter& kinds, std::uint32_t device, std::uint32_t index) override;
    Bo_ns::TObjectsList& ListPotEncoders(const TPotFilter& kinds,
                                         std::uint32_t device,
                                         Bo_ns::TObjectsList& list) override;
    bool RenameStreamNames(Platform::UStringView oldText,
                           Platform::UStringView newText,
                           std::int32_t level) override;

    // Opening a project.
    /// Inside the progress task "Project check", one step per key; each call in a guarded
    /// scope. Procedures queued during the run under the running or a later key run in the
    /// same pass; the map is empty afterwards.
    void RunAfterLoadProcs() override;
    Platform::UString& GetAfterLoadMessage() override { return FAfterLoadMessage; }
    void ReInitAllAudioIDs() override;
    bool RunConfigVersionUpdates() override;
    /// Only from a version other than 0 below the newest data set's: the database selects
    /// that data set, its change messages become result infos of the extra data, the tree is
    /// upgraded and a hidden history entry says from which version to which.
    void UpdateHWInfoVersion() override;
    std::uint32_t GetPreviousHWInfoVersion() const override { return FPreviousHWInfoVersion; }
    void ClearPreviousHWInfoVersion() override { FPreviousHWInfoVersion = 0; }
    bool IsHWInfoUpdateRunning() const override { return FHWInfoUpdateRunning != 0; }
    std::int32_t CheckMaxLogicSenders() override;

    /// The procedures queued by key, for the opening of a project.
    std::map<std::uint32_t, TAfterLoadProcList>& GetAfterLoadProcs() { return FAfterLoadProcs; }
    Bo_ns::TBVVector<Bo_ns::TIBString<unsigned int, 32>>& GetOldLocationNames()
    {
        return FOldLocationNames;
    }
    TGlobalData& GlobalData() { return *FGlobalData; }

private:
    TChangeObserver FChangeObserver;
    void DeclareProperties();
    void DoIOValues(Bo_ns::TBlockFilter*& filter);
    void DoIOSubObjects(Bo_ns::TBlockFilter*& filter, Qxminfo_ns::TFunctionProf& profile);
    /// Whether a device of the project offers AES67 streams.
    bool ProvidesAES67Streams();
    /// The "ProjectID" callbacks: the question before, the devices after a change.
    static void ProjectIDChanging(std::uintptr_t self,
                                  Bo_ns::IQXMProperty* property,
                                  const Bo_ns::TQXMPropertyData& oldValue,
                                  const Bo_ns::TQXMPropertyData& newValue,
                                  std::int32_t phase);
    static void ProjectIDChanged(std::uintptr_t self,
                                 Bo_ns::IQXMProperty* property,
                                 const Bo_ns::TQXMPropertyData& oldValue,
                                 const Bo_ns::TQXMPropertyData& newValue,
                                 std::int32_t phase);
    /// The conversion of the old location names, queued for data older than 7.99.
    void ConvertOldLocationNames();
    Platform::UString GetText(Platform::UStringView name) const;

    Bo_ns::TUndoManager FUndoManager;
    TGlobalIDProvider FIDProviders;
    std::uint32_t FPreviousHWInfoVersion = 0;
    std::uint32_t FHWInfoUpdateRunning = 0;
    TQVObjectVec FKeys;
    std::array<Bo_ns::TValueRegister, 4> FRegisteredValues;
    TBaseDevices FAllDevices;
    std::uint16_t FIOWord = 0;
    std::uint32_t FLastSaveTime = 0;
    TBaseDevices FBaseDevices;
    TQVObjectVec FThirdPartyDevices;
    TQVObjectVec FFrameDevices;
    TQVObjectVec FRouterDevices;
    TQVObjectVec FStageBoxDevices;
    TQVObjectVec FNetDevices;
    std::unique_ptr<TQVHistory> FHistory;
    TQVObjectVec FLocationNames;
    TQVObjectVec FCloneDevices;
    Bo_ns::TBVVector<Bo_ns::TIBString<unsigned int, 32>> FOldLocationNames;
    std::map<std::uint32_t, TAfterLoadProcList> FAfterLoadProcs;
    TPotProviderIDs FPotProviders;
    Platform::UString FAfterLoadMessage;
    std::uint32_t FLoadedFileVersion = 0;
    IQVProjectManager* FProjectManager;
    std::unique_ptr<TDocuData> FDocuData;
    std::unique_ptr<TQVLogicMonitor> FLogicMonitor;
    std::unique_ptr<TGlobalData> FGlobalData;
    std::unique_ptr<TExtraData> FExtraData;
    std::unique_ptr<TGeneralData> FGeneralData;
    std::unique_ptr<TCloneDeviceFinalizer> FCloneDeviceFinalizer;
    bool FSaveHistory = false;
    bool FDestroying = false;
};

}  // namespace Qvd_ns
