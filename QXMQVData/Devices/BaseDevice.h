#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWDeviceIntf.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/IBString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Manager/HWFittingProviderIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace Qvd_ns {

/// The part of a device that every device class shares: its members, its property table,
/// its identity values and the family device's stored form. Its kind follows from the project
/// vector that holds it, and it enters the project's "AllDevices" under its device number for
/// as long as it lives. The family objects (logic, audio, DSP fitter, TFT scheme, I/O and web
/// configuration) exist only for a device of the family list, which makes them when it is
/// constructed; for every other device they are null.
class TBaseDevice : public TAllocProvider,
                    public Bo_ns::TTreeObject,
                    public IBaseDevice,
                    public Bo_ns::IItemIDProviding,
                    public ILogicIDProviding,
                    public Bo_ns::IHWDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TBaseDevice")

    static constexpr std::uint16_t NameMaxLength = 16;
    static constexpr std::size_t EncoderBusNameLength = 16;
    static constexpr std::uint16_t ProjectIDMaxLength = 4;
    /// The child ids of the members that are children of the device.
    static constexpr std::uint32_t BID_DSPFrame = 6;
    static constexpr std::uint32_t BID_Logic = 7;
    static constexpr std::uint32_t BID_Audio = 8;
    static constexpr std::uint32_t BID_DSPChannels = 11;
    static constexpr std::uint32_t BID_VirtualMixers = 12;
    static constexpr std::uint32_t BID_TFTScheme = 15;
    static constexpr std::uint32_t BID_DSPFitter = 16;
    static constexpr std::uint32_t BID_MixerSnapshots = 18;
    static constexpr std::uint32_t BID_MixerSnapshotChannels = 19;
    static constexpr std::uint32_t BID_SnapshotChannelPos = 21;
    static constexpr std::uint32_t BID_VirtualKeyCarriers = 22;
    static constexpr std::uint32_t BID_IOUnits = 23;
    static constexpr std::uint32_t BID_ConsoleNets = 26;
    static constexpr std::uint32_t BID_EncBusNames = 27;
    static constexpr std::uint32_t BID_FaderEncoders = 28;
    static constexpr std::uint32_t BID_IOConfig = 29;
    static constexpr std::uint32_t BID_CloneConfig = 30;
    static constexpr std::uint32_t BID_ThirdPartyUnits = 31;
    static constexpr std::uint32_t BID_WebConfig = 32;
    static constexpr std::uint32_t BID_WizardData = 33;
    /// The device that writes its other-maker units in place of its web configuration.
    static constexpr std::uint32_t ThirdPartyUnitsDeviceID = 218;
    /// What the identity values write in place of "LastChange" under the flags 0x0010,
    /// 0x0400, 0x0800 and 0x1000.
    static constexpr std::uint32_t NoTime = 0xDEADBEEF;

    /// Inside a project the device takes the next free number of "AllDevices" unless it has
    /// one, and enters it.
    TBaseDevice(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t options = 0);
    /// Leaves "AllDevices".
    ~TBaseDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    // Kinds, naming and life cycle.
    /// "ProjectID" from the project and the name "Device_%d"; then the fitting state 0 and
    /// new snapshot positions.
    void SetDefaultName() override;
    /// The tree: the DSP frame, the mixers, the audio system, the logic and the TFT scheme.
    std::int32_t GetTreeChildCount() const override;
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;
    /// By kind; a family device by "WizMode", else by the core range of unit 1's part.
    Platform::UString DeviceTypeName() const override;
    /// The part type of unit 1; 0 without that unit.
    std::int32_t GetControllerPartNumber() const override;
    // The transfer (BaseDeviceTransfer.cpp).
    IBaseDevice* GetTransferDevice() override { return this; }
    bool GenerateResourceContainer(Platform::TStream& stream) override;
    std::uint32_t GetContainerVersion() override;
    std::int32_t ListUnsptdMods(std::uint32_t firmware,
                                std::vector<TUnsupportedModule>& modules) override;
    std::vector<std::int32_t> GetLoadableTo() override;
    /// The device's copy: takes the source's content, then names the copy after its label
    /// with " (copy)", through its edit object.
    Bo_ns::TFilterResult CopyFrom(IQVObject& source,
                                  const Bo_ns::TBlockFilterVersion* version) override;
    /// The wizard logic-id lists of a family device.
    const Bo_ns::TObjectsList& GetHiddenWizardLogicIDs() const;
    const Bo_ns::TObjectsList& GetAllowedTFTKeyLogics() const;
    /// Deletes the units, leaves the block tree and the id space, then deletes the fitter.
    void BeforeDelete() override;
    /// Deletes the units that no other unit holds (the held ones go with their holder) and
    /// drops entries that are no block objects.
    void DelUnits();

    // Encoder bus names, fader encoders and the wizard configuration.
    /// "(not selected)" for 0, the stored name, else "Encoder bus %d".
    Platform::UString GetEncoderBusName(std::uint32_t bus) override;
    /// Records the names in the open edit step first; an empty name deletes the bus's value.
    bool SetEncoderBusName(std::uint32_t bus, Platform::UStringView name) override;
    IFaderEncoder* GetFaderEncoder(std::int32_t id) override;
    /// The three wizard steps, each after a true answer of the one before; the wizard data
    /// takes its earlier state back when one answers false or throws.
    void UpdateWizardConfig() override;
    /// The wizard data and its configuration helper, made on first use.
    TWizardData* MakeWizardData();
    /// The update for the wizard modes above 3.
    void UpdateWizardConfigOnLoad();

    // After loading.
    /// The device's step after it was read: the fitter goes; a family device queues its
    /// wizard update, builds its consoles and validates its units; the mixers, wizard lists,
    /// snapshot positions and fitting state are brought up to date. Answers the extra data's
    /// update of the device's object index.
    std::uint32_t AfterLoad();
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// Corrects the units as read, without undo steps, and reports each correction in the
    /// project's after-load message: console units without a mixer get one and hand it to
    /// the units mounted on them, user-interface units that are mounted nowhere go, and so do
    /// units that belong to no mixer unless their part type may stand alone.
    void ValidateUnits();

protected:
    /// The device classes stamp their class id and element name; the tree flag becomes 1.
    void SetDeviceClass(const Bo_ns::TQXMClassID& classID, const char16_t* elemName);
    /// "ProjectID" from the project and the name of the format filled with the device
    /// number less 63.
    void SetProjectIDAndName(const char16_t* format);
    /// The stored form of the placeholder classes: "Values" with the identity values and
    /// "dummy".
    void DoIOPlaceholderValues(Bo_ns::TBlockFilter*& filter);
    /// A device of kind 7 gets its family members: I/O configuration, logic, audio system,
    /// DSP fitter, TFT scheme, a new key carrier collector and web configuration.
    void CreateFamilyObjects();
    void SetCloneConfig(std::unique_ptr<Bo_ns::IBlockObject> config);
    /// The family device's defaults of a new device: levels, then the wizard logic-id lists,
    /// which the database fills for a wizard-made device.
    void SetFamilyDefaults();
    /// The tree of a hand-made family device: the unit vector, the I/O configuration, the
    /// mixers, the audio system, the logic and the TFT scheme.
    std::int32_t GetFamilyTreeChildCount() const;
    Bo_ns::IBlockObject* GetFamilyTreeChild(std::int32_t index) const;
    /// The tree's children: the leading ones, the mixers, the audio system, the logic and the
    /// TFT scheme.
    Bo_ns::IBlockObject* TreeChildAfter(std::span<Bo_ns::IBlockObject* const> leading,
                                        std::int32_t index) const;

public:
    // The project object.
    /// The identity values in "Values": "Name", "ProjectID", then "LastChange" or "NO_TIME".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "AllDevices" follows the new number too, as only the owning vector hears of it.
    bool SetID(std::uint32_t id, int mode) override;
    /// The name member: the device's label is its name.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// The name, or the default label while it is empty.
    Platform::UString GetLabel() const override;
    /// Records the device in the open undo step ("Set", "Label", the text), then sets the name.
    bool SetLabel(Platform::UStringView label) override;
    /// "Device <index in the vector + 1> <name>".
    Platform::UString GetInfoText() const override;
    Platform::UString GetTypeText() const override { return u"Device"; }
    std::int32_t GetOwnItemCount() const override { return 0; }
    /// The units hear of the upgrade before and after the device's tree is upgraded; then
    /// the mixers refresh. Always true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

    // The device number.
    void PrepareDeviceIDChange(std::uint8_t oldNumber) override;
    void ChangeDeviceID(std::uint8_t oldNumber, std::uint8_t newNumber) override;
    void SetNewDeviceDefaults() override {}
    IAudioIDProvider* GetOutputIDProvider() override;
    IAudioIDProvider* GetInputIDProvider() override;
    // The id lists: the logic, audio and pot ids, and the extended form the channels of
    // each mixer; the device's "Name" heads every section.
    void ExportIDNames(Platform::TStringList& lines) override;
    void ExportIDLists(Platform::TStringList& lines) override;
    /// The pots of the audio system; none without one.
    IEncoderList* GetEncoderList() override;
    ICloneConfig* GetCloneConfig() override { return FCloneConfigView; }
    std::int32_t DeviceKind() const override;
    std::int32_t GetDeviceClassCode() const override { return 0; }
    // The configuration stream.
    bool GenerateConfig(Platform::TStream& stream,
                        const Bo_ns::TFilterProgressCallback& progress,
                        void* userData) override;
    /// Labels the project, fits the DSP processing and the routing tables, then writes the
    /// project's global data as "QG6" and the device under its export kind's magic. A failed
    /// DSP fitting leaves the stream as given; any later failure leaves it empty.
    virtual bool PrepareDeviceConfig(Platform::TStream& stream,
                                     const Bo_ns::TFilterProgressCallback& progress,
                                     void* userData);
    bool UpdateRoutingTables(Bo_ns::TObjectsList* messages) override;
    // Routing tables.
    /// Empties both routing tables of every unit, under the unit vector's lock.
    void ClearSignalRouting();
    /// Keeps the paths whose links carry at least needed signals of the resource, one per
    /// amount (the later of equal ones), the smallest sufficient amount first, and fills in
    /// their ports; answers how many remain.
    std::int32_t FilterResourceRoutes(std::vector<TNodePath>& paths,
                                      Platform::UStringView resource,
                                      std::int32_t needed);
    /// Enters the range's routes into the units of the path from the master unit on; true.
    bool SetupRoute(const TNodePath& path, IAudioIDProvider& range);
    void AssignNewDeviceID() override;

    // Editing of consoles, mixers and audio ids.
    bool DeleteConsoleNet(Bo_ns::IBlockObject* console) override;
    std::int32_t CountMixerItems(std::uint8_t mixer) override;
    IKeyCarrier* GetMixerItem(std::int32_t index, std::uint8_t mixer) override;
    std::int32_t RenumberAudioID(IAudioIDProvider& provider, std::uint32_t count) override;
    /// A reference matches in device, address and direction when it knows its range or has
    /// a name of its own, else only by its whole value.
    std::int32_t RemoveAudioID(const TAudioID& id) override;
    /// Plain ids match with the same sub-channel, typed ones with an overlapping range; a
    /// typed reference on sub-channel 1 stays there.
    std::int32_t UpdateAudioID(const TAudioID& oldID, const TAudioID& newID) override;
    IVirtualMixer* AddVirtualMixer() override;
    std::int32_t GetMaxMixers() override;
    IVirtualMixer* GetVirtualMixer(std::uint8_t number) override;

    // Kinds, views and units.
    bool IsConfigurableDevice() const override { return false; }
    ITFTScheme* GetTFTScheme() override;
    Bo_ns::IBlockObject* GetTFTView(std::uint32_t id) override;
    Bo_ns::IBlockObject* AddTFTView() override;
    /// Found once: whether a unit has the constant "RESOURCE.WIDESCREEN" of 1.
    bool IsWidescreen() override;
    std::int32_t CollectInputLogicProviders() override;
    ILogicProviderID* GetInputLogicProvider(std::int32_t index) override;

    // Capabilities.
    bool IsAudioNetworkAllowed() override;
    bool UsesAudioNetworkParts() override;
    std::int32_t GetMaxSuperOutputFunctions() override;
    bool IsTalkbackMatrixDevice() override;
    bool IsTalkbackMatrixAllowed() override;
    bool IsTalkbackAllowed() override;
    bool UsesTalkback() override;

    // Family members.
    /// Runs the DSP fitting of the device class.
    bool RunDSPFitting() override { return DoDSPFitting(); }
    Bo_ns::IBlockObject* GetDSPFitter() override { return FDSPFitter.get(); }
    /// Only the family device has DSP modules.
    void GetDSPModules(std::vector<TDSPModule*>& /*list*/) override {}
    IAudio* GetAudio() override;
    ILogic* GetLogic() override;
    Bo_ns::IBlockObject* GetWebConfig() override { return FWebConfig.get(); }
    TQVObjectVec& GetVirtualMixers() override { return FVirtualMixers; }
    std::int32_t CollectUnits(Bo_ns::TObjectsList& /*list*/) override { return 0; }

    // Snapshot channels and channel setups.
    Bo_ns::IBlockObject* GetSnapshotChannelPos(std::uint32_t id) override;
    bool CheckSnapshotChannelPos(std::uint32_t id) override;
    Platform::UString GetChannelSetupText(std::uint8_t setup) override;
    std::int32_t BuildChannelSetupList(std::uint8_t setup) override;
    void SetMixerCountOnSnapshotChannels() override;
    /// A clone only empties its mixer snapshots and tells the snapshot channels the mixers.
    void InitSnapshotChannelPositions() override;

    // Units.
    IIOUnit* InsertIOUnit(std::uint32_t partType,
                          std::uint32_t unitID,
                          std::uint32_t mode1,
                          std::uint32_t mode2) override;
    bool DeleteIOUnit(std::uint32_t unitID) override;
    std::int32_t CountUnitsOfType(std::uint32_t partType, std::int32_t mixer) override;
    std::int32_t
    CountUnitsOfPart(const IUnitPart& part, std::int32_t mixer, std::int32_t& count) override;
    /// The order of the routing tables: by label, case-sensitive; a pointer that is no live
    /// block object is logged and orders nowhere.
    static bool SortIOUnits(const Bo_ns::IBlockObject* first, const Bo_ns::IBlockObject* second);
    /// Sorts the units stably into the order of the comparison above.
    static void SortIOUnits(std::vector<Bo_ns::IBlockObject*>& units);
    /// The order of the ids' positions in the list; ids it does not hold come last.
    static bool SortByIDList(const Bo_ns::TObjectsList& ids,
                             const Bo_ns::IBlockObject* first,
                             const Bo_ns::IBlockObject* second);

    // Capabilities of resources and logics.
    void BeginUnitUpdate() override { ++FUnitUpdates; }
    void EndUnitUpdate() override
    {
        if (FUnitUpdates > 0)
            --FUnitUpdates;
    }
    bool IsUnitUpdating() const override { return FUnitUpdates > 0; }
    /// A family device keeps nothing derived from its units between queries.
    void RefreshUnitData() override {}
    /// A family device's units share no resource through a service.
    IUnitResourceService* GetResourceService() override { return nullptr; }
    /// The units cabled to the unit's connected ports whose interface carries the resource,
    /// each once: the unit as object, its number as id, the unit's own port as data.
    std::uint32_t ListResourceUnits(IIOUnit& unit,
                                    Platform::UStringView resource,
                                    Bo_ns::TObjectsList& list) override;
    bool IsResourceAllowed() override;
    std::int32_t GetMaxGlobalResources() override;
    bool UsesGlobalResources() override;
    std::uint32_t GetMaxGlobalLogics(bool send) const override;
    std::uint32_t GetHighestGlobalLogicNumber(bool send) override;
    bool IsLogicExchangeAllowed(bool checkSend) const override;
    /// Every logic, audio and pot id of the project's register: its holding device is the
    /// first device above its owner, its target the device of the number it carries.
    bool HasCrossDeviceReferences(bool incoming) override;
    bool IsBusTypeAllowed(std::int32_t busType) override;
    bool IsBusFormatAllowed(std::int32_t format, std::int32_t busType) override;
    std::int32_t ListFixedProcessing(Bo_ns::TObjectsList& list) override;
    std::int32_t ListFaderProcessing(Bo_ns::TObjectsList& list) override;
    std::int32_t CountGlobalLabels() override;
    bool IsWizardLogicVisible(std::uint32_t /*logicID*/) const override { return true; }
    bool IsAllowedTFTKeyLogic(std::uint32_t /*value*/) const override { return true; }
    bool IsConnectable(IIOUnit* unit,
                       IIOUnit* target,
                       std::uint32_t partType,
                       Platform::UStringView name,
                       const Bo_ns::TObjectsList* interfaces) override;
    bool IsConnectable(IIOUnit* unit,
                       IIOUnit& target,
                       Platform::UStringView name,
                       const Bo_ns::TObjectsList* interfaces) override;
    std::int32_t ListUnitPortInterfaces(IIOUnit& unit,
                                        std::uint32_t mask,
                                        Platform::UStringView name,
                                        Bo_ns::TObjectsList& list) override;
    std::int32_t ListUnitPortInterfaces(IIOUnit& unit,
                                        Platform::UStringView name,
                                        Bo_ns::TObjectsList& list) override;
    void SetUnitRemovalNotice(const void* owner, TUnitRemovalNotice notice) override;
    void NotifyUnitRemoval(std::uint32_t unit) override;
    std::uint32_t
    FindMountPath(IIOUnit& unit, Platform::UStringView resource, TMountPath& path) override;
    std::uint32_t ListMountedUnits(std::uint32_t unitNumber,
                                   Bo_ns::TObjectsList& list,
                                   Platform::UStringView resource,
                                   bool recursive) override;
    std::int32_t ListUnitPortConnections(IIOUnit& unit,
                                         std::uint32_t mask,
                                         Platform::UStringView name,
                                         Platform::UStringView resource,
                                         TUnitPortConnections& connections) override;
    /// A packed port that names no unit of the device lists nothing and answers 0.
    std::int32_t ListCompatibleUnitsOfInterface(std::uint32_t packedPort,
                                                std::uint32_t unused,
                                                Bo_ns::TObjectsList& list,
                                                bool checkFirst,
                                                bool useUnit) override;
    std::int32_t ListCompatibleUnits(std::uint32_t port,
                                     IIOUnit& unit,
                                     Bo_ns::TObjectsList& list,
                                     bool useUnit) override;
    std::int32_t ListCompatibleUnits(std::uint32_t partType,
                                     Platform::UStringView interfaceName,
                                     const IIOUnit* excluded,
                                     Bo_ns::TObjectsList& list) override;
    bool SetHWFittingCallback(THWFittingProgress callback) override;
    THWFittingProgress GetHWFittingCallback() const { return FFittingProgress; }

    // Hardware fitting.
    std::int32_t GetHWFittingState() const override { return FHWFittingState; }
    void ResetHWFittingState() override;
    Hwinfo_ns::IHWFitter* GetCurrentFitter() override;
    /// Deletes the device's fitter in the hardware database; the device keeps naming it, so
    /// the next request finds it gone and creates another.
    void DelFitter();
    /// The id the device names its fitter by; none before its first fitter.
    const std::optional<std::uint32_t>& GetFitterReference() const { return FFitterID; }
    /// Until the device classes fit their own units, the run is the current fitter's; a
    /// device without one keeps its state.
    std::int32_t DoUpdateHWFitting(std::uint8_t option) override;

    // Fitting entry, unit connections and unit queries.
    std::int32_t SuspendHWFitting() override;
    std::int32_t ResumeHWFitting() override;
    std::int32_t GetHWFittingSuspendCount() const { return FHWFittingSuspendCount; }
    std::int32_t GetDeferredHWFittingCount() const { return FDeferredHWFittingCount; }
    std::int32_t UpdateHWFitting(std::uint8_t option) override;
    /// The fitter the device names; null when it names none that exists (none is made).
    Hwinfo_ns::IHWFitter* FindFitter();
    void
    NotifyHWFitting(Hwinfo_ns::IHWFitter* fitter, std::int32_t code, std::int32_t state) override;
    void GetHWFittingMessageText(Bo_ns::TObjectsList* messages) override;
    void NotifyUnitItemChanged(std::int32_t value,
                               const TUnitItemIdent& first,
                               const TUnitItemIdent& second) override;
    void OnPortConnectChanged(IIOUnit* unit,
                              std::uint32_t port,
                              TUnitItemIdent newPeer,
                              TUnitItemIdent oldPeer) override;
    std::int32_t ConnectPartsInterfaces(IIOUnit* a,
                                        IIOUnit* b,
                                        Platform::UStringView interfaceName,
                                        std::uint8_t option) override;
    std::int32_t ConnectTwoPartsInterfaces(IIOUnit* a,
                                           IIOUnit* b,
                                           std::uint32_t interfaceOfB,
                                           std::uint8_t option) override;
    /// A unit of the part the hardware name names ("<prefix>_<part>[_<variant>]"), in the
    /// mode of that name, with the label unless it is empty.
    virtual IIOUnit* InsertIOUnitByName(Platform::UStringView hardwareName,
                                        Platform::UStringView modeName,
                                        Platform::UStringView label);
    /// The same, connected to the unit through the interface the database names for it.
    virtual IIOUnit* InsertConnectedIOUnit(IIOUnit* unit,
                                           Platform::UStringView hardwareName,
                                           Platform::UStringView modeName);
    std::int32_t BuildResourceCloud(std::uint32_t centre,
                                    Bo_ns::TObjectsList& cloud,
                                    Platform::UStringView resource,
                                    bool fitted) override;
    std::int32_t SumUnitItems(std::int32_t value, std::int32_t option) override;
    bool UsesFileItems() override;

    // Encoder bus names and wizard settings.
    std::uint8_t GetWizType() const override;
    bool SetWizType(std::uint8_t type) override;
    bool IsWizTypeOne() const override { return GetWizType() == 1; }
    IWizardData* GetWizardData() override { return FWizardData.get(); }

    // Accessors.
    using TQVObject::GetIOUnit;
    IIOUnit* GetIOUnit(std::uint32_t number) override;
    TQVObjectVec& GetIOUnits() override { return FIOUnits; }
    TQVObjectVec& GetThirdPartyUnits() override { return FThirdPartyUnits; }
    /// Whether the device's stored form keeps its other-maker units; what another device holds
    /// there is lost at the next save.
    bool StoresThirdPartyUnits() const { return GetID() == ThirdPartyUnitsDeviceID; }
    TQVObjectVec& GetSnapshotChannels() override { return FSnapshotChannels; }
    TDSPFrame& GetDSPFrame() override { return *FDSPFrame; }
    TConsoleNets& GetConsoles() override { return FConsoles; }
    TQVObjectVec& GetVirtualKeyCarriers() override { return FVirtualKeyCarriers; }
    TKeyCarrierCollector* GetKeyCarrierCollector() override { return FKeyCarrierCollector.get(); }
    TQVObjectVec& GetMixerSnapshots() override { return FMixerSnapshots; }
    TQVObjectVec& GetSnapshotChannelPositions() override { return FSnapshotChannelPositions; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IHWDevice* AsHWDevice() override { return this; }
    Bo_ns::IBlockObject* GetIOConfig() override { return FIOConfig.get(); }
    /// The I/O overview's port signals; a null list only counts them.
    std::int32_t ListPortSignals(const TUnitItemIdent& ident,
                                 std::uint32_t filter,
                                 Bo_ns::TObjectsList* list,
                                 bool flag) override;
    TWizardsConfigHelper* GetWizardsConfigHelper() override { return FWizardsConfigHelper.get(); }
    IAllocProvider* AsAllocProvider() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    void SetWizardsConfigVersion(std::uint32_t version) override
    {
        FWizardsConfigVersion = version;
    }
    /// The device id provider.
    Bo_ns::IItemIDProvider* GetItemIDProvider() override;
    /// The provider of the device number, through which the clone finalizer renumbers.
    Bo_ns::TItemIDProvider& GetDeviceIDProvider() { return *FDeviceIDProvider; }

    // Levels, units and logic ids.
    bool ApplyLevelToChannel(Bo_ns::IQXMClass& channel, IIOUnit& unit) override;
    bool IsWizTypeOneProperty() const override;
    bool IsLabelUnique(Platform::UStringView text) const override;
    TAudioRangeList& GetAudioIDProviders() override { return FAudioRanges; }
    /// The DSP fitting of the device class; none here.
    virtual bool DoDSPFitting() { return false; }

    // Kept until the parts they serve are specified otherwise.
    Bo_ns::IBlockObject* GetUnitCollection(int /*which*/) override { return nullptr; }
    bool TestLink(std::int32_t /*argument*/) const override { return false; }
    bool DeviceQuery() const override { return true; }
    IQVObject* GetIDOwner() override { return this; }

    // The logic address space.
    bool DeduplicateLogicIDs(bool fix, Platform::UString& reportPath) override;
    std::int32_t CompressLogicIDs(bool general) override;
    /// The logic container's answers; 0 and none without one.
    std::int32_t GetLogicProviderCount(bool flag) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

    // Typed property lookups: null when there is no such property or it holds another type.
    TLogicID* GetLogicIDProperty(Platform::UStringView name);
    Bo_ns::IItemIDRefBase* GetItemIDRefProperty(Platform::UStringView name);
    IAudioID* GetAudioIDProperty(Platform::UStringView name);

    // The option words, for the stored form and the tests of their bit properties.
    std::uint8_t GetOptionsValue() const { return FOptions; }
    std::uint8_t GetLoadSetupOptionsValue() const { return FLoadSetupOptions; }
    std::uint32_t GetOptions2Value() const { return FOptions2; }
    std::uint32_t GetWizardsConfigVersion() const { return FWizardsConfigVersion; }
    Bo_ns::TBVVector<TEncoderBusName>& GetEncoderBusNames() { return FEncoderBusNames; }

protected:
    /// The device classes give a family device its family objects.
    void SetIOConfig(std::unique_ptr<Bo_ns::IBlockObject> config);
    void SetLogic(std::unique_ptr<Bo_ns::IBlockObject> logic);
    void SetAudio(std::unique_ptr<Bo_ns::IBlockObject> audio);
    /// The family device's stored form: the identity values and its own values in "Values",
    /// then its sub-objects; a read queues the two after-load repairs.
    void DoIOFamilyDevice(Bo_ns::TBlockFilter*& filter);

private:
    /// The bits of the option word that hold the wizard mode.
    static constexpr std::uint8_t WizardModeBits = 0x07;
    /// Turns the characters a device name refuses into "_"; whether it changed the text.
    static bool FilterName(Platform::UString& text);
    /// Before "Name" changes: refused characters become "_", a label another device has is
    /// refused, and a rename that would change announced AES67 streams is asked first.
    static void NameChanging(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    /// After a reference level changed: the matching channels take their new headroom.
    static void LevelChanged(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    /// The after-load repairs of a family device.
    void ApplyLevelToUnits(bool digital);
    void ApplyLevelToLevelDetectors(std::int8_t level);
    void CorrectLogicBases();
    void RemoveInvalidOutputRoutings();
    void AddFixedProperties();
    /// The hidden and the allowed wizard logic ids, from the database for a wizard type.
    void RebuildWizardLogicIDLists();
    // The unit validation's steps.
    void FollowConsoleMixer(IIOUnit& console);
    /// Whether a port of the unit connects it to a mount; true without a database.
    bool IsMountedUnit(IIOUnit& unit);
    void DeleteValidatedUnits(Bo_ns::TObjectsList& deletions,
                              Platform::UString& message,
                              const char16_t* line);
    void DoIOIdentityValues(Bo_ns::TBlockFilter& filter);
    void DoIOFamilyValues(Bo_ns::TBlockFilter& filter);
    void DoIOFamilySubObjects(Bo_ns::TBlockFilter& filter);
    /// The dialog of a write that saves a wizard configuration: the version counts up for the
    /// wizard modes 4 to 7.
    void ShowWizardConfigSave();
    void StreamProperty(Bo_ns::TBlockFilter& filter, Platform::UStringView name);
    // The editing and capability queries' own walks.
    void WalkMixerItems(std::uint8_t mixer, const std::function<bool(IKeyCarrier&)>& visit);
    std::int32_t ListCoreProcessing(Platform::UStringView name, Bo_ns::TObjectsList& list);

    // Before the units, so that it outlives them; emptied when the device's own end begins.
    std::vector<std::pair<const void*, TUnitRemovalNotice>> FUnitRemovalNotices;
    // First, so that it goes last: units leave it while the other members are destroyed.
    TConsoleNets FConsoles;
    // The list outlives the providers, which leave it when they go.
    TAudioRangeList FAudioRanges;
    std::unique_ptr<TAudioIDProvider> FInputIDProvider;
    std::unique_ptr<TAudioIDProvider> FOutputIDProvider;
    std::uint8_t FDummy = 0;
    Bo_ns::TBVarString2 FName;
    Bo_ns::TBVarString2 FProjectID;
    std::uint32_t FLogicCtrlType = 0;
    Bo_ns::TBVVector<TEncoderBusName> FEncoderBusNames;
    std::uint8_t FLoadSetupOptions = 0;
    std::uint8_t FOptions = 0;
    std::uint32_t FOptions2 = 0;
    std::unique_ptr<TLogicID> FPrepWithFaderLogic;
    std::unique_ptr<TLogicID> FDUVU2OffLogic;
    std::unique_ptr<TLogicID> FMasterALogic;
    std::unique_ptr<TLogicID> FMasterBLogic;
    std::unique_ptr<TDSPFrame> FDSPFrame;
    Bo_ns::TBVVector<Bo_ns::THexWord> FDSPChannels;
    TQVObjectVec FVirtualMixers;
    TQVObjectVec FMixerSnapshots;
    TQVObjectVec FSnapshotChannels;
    TQVObjectVec FSnapshotChannelPositions;
    TQVObjectVec FVirtualKeyCarriers;
    TQVObjectVec FIOUnits;
    TQVObjectVec FThirdPartyUnits;
    TQVObjectVec FFaderEncoders;
    std::uint32_t FWizardsConfigVersion = 0;
    // Follows the version in the stored form; kept as read.
    std::uint32_t FWizardsConfigVersion2 = 0;
    THWFittingProgress FFittingProgress;
    std::unique_ptr<Bo_ns::TItemIDProvider> FDeviceIDProvider;
    std::map<std::uint8_t, std::unique_ptr<Bo_ns::TObjectsList>> FChannelSetupLists;
    std::deque<ILogicProviderID*> FInputLogicProviders;
    std::unique_ptr<TWizardData> FWizardData;
    Qxmutil_ns::TQXMSyncObject FFitterLock;
    std::int32_t FHWFittingSuspendCount = 0;
    std::int32_t FHWFittingState = 0;
    std::int32_t FDeferredHWFittingCount = 0;
    std::unique_ptr<Bo_ns::TObjectsList> FHiddenWizardLogicIDs;
    std::unique_ptr<Bo_ns::TObjectsList> FAllowedTFTKeyLogics;
    std::unique_ptr<Bo_ns::IBlockObject> FCloneConfig;
    ICloneConfig* FCloneConfigView = nullptr;
    std::unique_ptr<Bo_ns::IBlockObject> FLogic;
    std::unique_ptr<Bo_ns::IBlockObject> FAudio;
    std::unique_ptr<Bo_ns::IBlockObject> FDSPFitter;
    std::unique_ptr<Bo_ns::IBlockObject> FTFTScheme;
    std::unique_ptr<TKeyCarrierCollector> FKeyCarrierCollector;
    std::unique_ptr<Bo_ns::IBlockObject> FIOConfig;
    std::uint32_t FUnitUpdates = 0;
    std::unique_ptr<TWizardsConfigHelper> FWizardsConfigHelper;
    // Exists only between the two steps of a device-number change.
    std::unique_ptr<std::set<TLogicID*>> FTemporaryLogicIDs;
    std::unique_ptr<Bo_ns::IBlockObject> FWebConfig;
    // The id of the device's fitter in the hardware database's fitter vector.
    std::optional<std::uint32_t> FFitterID;
    // The fitter the device names, under the fitter lock; when it is gone, the result it
    // stood for goes too.
    Bo_ns::IBlockObject* NamedFitter(Bo_ns::IHWInfoDB* database);
    // Whether a unit is wide screen; NotComputed until it is asked.
    static constexpr std::int32_t NotComputed = 0x7FFFFFFA;
    std::int32_t FWidescreen = NotComputed;
};

/// One entry per unit of the device, in order: the unit's edit object, number, label and
/// hardware part number; nothing without a device.
void ListDeviceIOUnits(IBaseDevice* device, Bo_ns::TObjectsList& list);

/// A vector of the project's devices: "AllDevices", which owns none of them, and "BaseDev".
class TBaseDevices : public TQVObjectVec
{
public:
    using TQVObjectVec::TQVObjectVec;

    bool IsBaseDeviceVector() const override { return true; }
};

}  // namespace Qvd_ns
