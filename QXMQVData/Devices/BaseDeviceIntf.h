#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/IBString.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Manager/HWFittingProviderIntf.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {
class TStream;
class TStringList;
}  // namespace Platform

namespace Bo_ns {
class IBlockObject;
class IHWDevice;
class IItemIDProviding;
class IQXMClass;
class IQXMProperty;
class IItemIDRefBase;
class TItemID;
class TItemIDProvider;
class TObjectsList;
class TQXMPropertyData;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWFitter;
}

namespace Qvd_ns {

class ILogicIDProviding;
class TConsoleNets;
class TDSPFrame;
class TKeyCarrierCollector;
class TQVObjectVec;
class TWizardsConfigHelper;

class IAllocProvider;
class IAudio;
class TDSPModule;
class IAudioID;
class IAudioIDProvider;
class ICloneConfig;
class IEncoderList;
class IFaderEncoder;
class IIOUnit;
class IKeyCarrier;
class ILogic;
class ILogicProviderID;
class IQVObject;
class ITFTScheme;
class IUnitPart;
class IUnitResourceService;
class IVirtualMixer;
class IWizardData;
class TWizardData;
class TAudioID;
class TAudioIDProvider;
class TAudioRangeList;
class TDSPFrame;
class TLogicID;
class TNodePath;

/// The encoder bus names of a device: an id and a text of at most 16 characters each.
using TEncoderBusName = Bo_ns::TIBString<unsigned int, 16>;

/// Ports of a unit, each with what is connected there: the unit's port number, then the
/// device, unit and port at the other end.
using TUnitPortConnections = std::deque<std::pair<std::uint32_t, TUnitItemIdent>>;

/// One step of a unit's way to its console through mount ports: the port of the unit that
/// holds the unit before it, and that holding unit's number.
struct TMountPathElement
{
    std::uint32_t Port = 0;
    std::uint32_t Unit = 0;
};
using TMountPath = std::vector<TMountPathElement>;

/// What hears that a unit of a device is about to go: the unit's number.
using TUnitRemovalNotice = std::function<void(std::uint32_t unit)>;

/// A module of a device that a firmware does not support, with the device model's reason.
struct TUnsupportedModule
{
    Platform::UString Name;
    std::uint32_t Type = 0;
    std::uint32_t ID = 0;
    Platform::UString Reason;
};

/// A device of the project: a console of the family, another maker's device, a clone or a
/// placeholder. Other objects reach a device through this face. Operations whose behaviour
/// belongs to a later part of the device answer neutrally (none, 0, false) until then; the
/// comment before each group names what it is.
class IBaseDevice
{
public:
    /// The kind of a device whose units share phantom power.
    static constexpr std::int32_t KindPhantomPower = 4;
    /// The kind of a device of another maker.
    static constexpr std::int32_t KindThirdParty = 6;
    /// The kind of a device of the console family.
    static constexpr std::int32_t KindFamily = 7;
    /// The kind of a placeholder for a device that is not supported.
    static constexpr std::int32_t KindUnsupported = 11;
    /// The kind of a clone of a device.
    static constexpr std::int32_t KindClone = 12;
    /// The fitting state after a hardware fitting that completed.
    static constexpr std::int32_t FittingDone = 4;
    /// The mixer argument of the mixer-item queries that asks for every mixer.
    static constexpr std::uint8_t AllMixers = 255;
    /// The mixer argument of the unit counts that asks for any mixer.
    static constexpr std::int32_t AnyMixer = -1;
    /// The state mask bits of the port listings: connected ports, free ports.
    static constexpr std::uint32_t ConnectedPorts = 1;
    static constexpr std::uint32_t FreePorts = 2;

    virtual ~IBaseDevice() = default;

    // Device number.
    /// The first step of a change of the device number: notes the logic ids of the old
    /// number that find no provider, which keep pointing at the old number.
    virtual void PrepareDeviceIDChange(std::uint8_t oldNumber) = 0;
    /// The second step: the device's audio-id providers and every audio, logic and pot id
    /// of the project that carries the old number take the new one.
    virtual void ChangeDeviceID(std::uint8_t oldNumber, std::uint8_t newNumber) = 0;
    /// Gives a device the project manager has just added its project's "ProjectID"; device
    /// classes with a name give it its default one there too.
    virtual void SetDefaultName() = 0;
    /// Completes a device the project manager has just added; nothing here.
    virtual void SetNewDeviceDefaults() = 0;
    /// The providers of the device's output and input audio ids; null while it has none.
    virtual IAudioIDProvider* GetOutputIDProvider() = 0;
    virtual IAudioIDProvider* GetInputIDProvider() = 0;
    /// Appends the lines that name the device's ids, for the id-names export.
    virtual void ExportIDNames(Platform::TStringList& lines) = 0;
    /// Appends the lines of the device's id lists, for the global-logics export.
    virtual void ExportIDLists(Platform::TStringList& lines) = 0;
    /// The device's encoders by encoder address; null while it has none.
    virtual IEncoderList* GetEncoderList() = 0;
    /// The configuration record of a clone; null for other devices.
    virtual ICloneConfig* GetCloneConfig() = 0;
    /// 11 in vectors 6 and 8, 6 in 10, 7 in 13, 12 in 17, else 0.
    virtual std::int32_t DeviceKind() const = 0;
    /// 0; 2 for network devices.
    virtual std::int32_t GetDeviceClassCode() const = 0;
    /// Writes the device's configuration for a transfer into the stream, the progress told to
    /// the callback (may be empty) with the user data; true when the stream holds it.
    virtual bool GenerateConfig(Platform::TStream& stream,
                                const Bo_ns::TFilterProgressCallback& progress,
                                void* userData) = 0;
    /// The device a transfer checks stand for: a clone's draft (null without one), else the
    /// device itself.
    virtual IBaseDevice* GetTransferDevice() = 0;
    /// Writes the resource container of the transfer (the embedded files of the device's
    /// project) into the stream; true when the stream holds it, also when it holds no file.
    virtual bool GenerateResourceContainer(Platform::TStream& stream) = 0;
    /// The "ContainerVersion" of that container; 0 while the project embeds no files.
    virtual std::uint32_t GetContainerVersion() = 0;
    /// Fills the list "ListUnsptdMods": the modules of the device the firmware (a version
    /// word) does not support; answers their count. None while no unit names a lowest
    /// firmware.
    virtual std::int32_t ListUnsptdMods(std::uint32_t firmware,
                                        std::vector<TUnsupportedModule>& modules) = 0;
    /// The controller types the device's configuration may also be loaded onto, the
    /// controller part's "LoadableTo"; empty without one.
    virtual std::vector<std::int32_t> GetLoadableTo() = 0;
    /// Clears the units' routing tables, fits the hardware and routes every unit's signals to
    /// the master unit; true when every unit got its routes. Messages may be none.
    virtual bool UpdateRoutingTables(Bo_ns::TObjectsList* messages) = 0;
    /// Lets the device id provider pick a new number, then gives the default name.
    virtual void AssignNewDeviceID() = 0;
    /// Life cycle: before the device's vector destroys it.
    virtual void BeforeDelete() = 0;

    // Editing of consoles, mixers and audio ids.
    /// Deletes the console's unit; false when the object is no console or its unit is gone.
    virtual bool DeleteConsoleNet(Bo_ns::IBlockObject* console) = 0;
    /// The key carriers with keys of the key-panel kind of the mixer (AllMixers: of every
    /// mixer): its units, then its virtual mixer, then for AllMixers the TFT views.
    virtual std::int32_t CountMixerItems(std::uint8_t mixer) = 0;
    /// The carrier of the index-th object CountMixerItems counts; null beyond them.
    virtual IKeyCarrier* GetMixerItem(std::int32_t index, std::uint8_t mixer) = 0;
    /// After count ids left the provider's range: the project's references of this device
    /// into the ids that left are cleared, those above move down by count, each holder
    /// recorded as "Renumber AudioID"; answers how many changed.
    virtual std::int32_t RenumberAudioID(IAudioIDProvider& provider, std::uint32_t count) = 0;
    /// Clears every registered reference of the project to the id's signal, recording its
    /// holder as "Remove AudioID"; answers how many were cleared.
    virtual std::int32_t RemoveAudioID(const TAudioID& id) = 0;
    /// Every registered reference to the old id takes the new one, its holder recorded as
    /// "Update AudioID"; answers how many changed.
    virtual std::int32_t UpdateAudioID(const TAudioID& oldID, const TAudioID& newID) = 0;
    /// Appends a mixer whose id is its position ("Add VMixer"); callers keep the number of
    /// mixers below GetMaxMixers.
    virtual IVirtualMixer* AddVirtualMixer() = 0;
    /// The device constant "RESOURCE.MAX_MIXERS".
    virtual std::int32_t GetMaxMixers() = 0;
    /// The mixer of that number; null when there is none.
    virtual IVirtualMixer* GetVirtualMixer(std::uint8_t number) = 0;

    // Kinds, views and units.
    virtual Platform::UString DeviceTypeName() const = 0;
    /// True for the kinds 2, 3 and 7.
    virtual bool IsConfigurableDevice() const = 0;
    /// The TFT scheme; null for devices other than family devices.
    virtual ITFTScheme* GetTFTScheme() = 0;
    /// The view of the TFT scheme with the block id; null when there is none.
    virtual Bo_ns::IBlockObject* GetTFTView(std::uint32_t id) = 0;
    /// A new view of the TFT scheme (recorded as "Add TFT View"); null without a scheme.
    virtual Bo_ns::IBlockObject* AddTFTView() = 0;
    virtual bool IsWidescreen() = 0;
    /// Lists the logic ranges of every input logic of every unit, in unit order; the count.
    virtual std::int32_t CollectInputLogicProviders() = 0;
    /// The entry of the last collection; null beyond it.
    virtual ILogicProviderID* GetInputLogicProvider(std::int32_t index) = 0;
    /// The type number the device's unit 1 reports through its hardware part; 0 without
    /// that unit. Its decimal text names the device's section of the program constants.
    virtual std::int32_t GetControllerPartNumber() const = 0;

    // Capabilities: device constants, the core unit's lists and what the project uses.
    virtual bool IsAudioNetworkAllowed() = 0;
    /// Whether a unit's part type is one of the core part's audio network parts.
    virtual bool UsesAudioNetworkParts() = 0;
    virtual std::int32_t GetMaxSuperOutputFunctions() = 0;
    /// Whether the global talkback settings name this device as the matrix device.
    virtual bool IsTalkbackMatrixDevice() = 0;
    virtual bool IsTalkbackMatrixAllowed() = 0;
    virtual bool IsTalkbackAllowed() = 0;
    /// Whether the talkback settings, a mixer or a logic id held here use talkback; the TFT
    /// views' talkback controls count once the views hold controls.
    virtual bool UsesTalkback() = 0;

    // Family members.
    virtual bool RunDSPFitting() = 0;
    virtual Bo_ns::IBlockObject* GetDSPFitter() = 0;
    /// Appends the DSP modules among the device's units, in unit order.
    virtual void GetDSPModules(std::vector<TDSPModule*>& list) = 0;
    /// The audio system; null while it has none.
    virtual IAudio* GetAudio() = 0;
    /// The device's logic container; null while it has none.
    virtual ILogic* GetLogic() = 0;
    virtual Bo_ns::IBlockObject* GetWebConfig() = 0;
    /// The device's virtual mixers.
    virtual TQVObjectVec& GetVirtualMixers() = 0;
    /// The units of network devices; nothing here.
    virtual std::int32_t CollectUnits(Bo_ns::TObjectsList& list) = 0;

    // Snapshot channels and channel setups.
    /// The position of the channel id; a new one is appended when there is none.
    virtual Bo_ns::IBlockObject* GetSnapshotChannelPos(std::uint32_t id) = 0;
    /// True for a position in use; a position not in use is deleted (the answer is then
    /// the deletion's); false without one.
    virtual bool CheckSnapshotChannelPos(std::uint32_t id) = 0;
    /// The labels of the setup's channels, joined by ", ".
    virtual Platform::UString GetChannelSetupText(std::uint8_t setup) = 0;
    /// The global channels whose positions include the setup, in list order; the count.
    virtual std::int32_t BuildChannelSetupList(std::uint8_t setup) = 0;
    /// Tells every snapshot channel the number of virtual mixers.
    virtual void SetMixerCountOnSnapshotChannels() = 0;
    /// Position 1, the channel setups and the mixer snapshots as the device's constants ask.
    virtual void InitSnapshotChannelPositions() = 0;

    // Units.
    /// Appends a unit of the part type in the two modes ("Insert IOUnit"); unit id 0 takes
    /// the lowest free id from 1. Null when no unit could be made or it refused the type.
    virtual IIOUnit* InsertIOUnit(std::uint32_t partType,
                                  std::uint32_t unitID,
                                  std::uint32_t mode1,
                                  std::uint32_t mode2) = 0;
    /// Deletes the unit of that id ("Delete IOUnit"); false when there is none.
    virtual bool DeleteIOUnit(std::uint32_t unitID) = 0;
    /// The units of the part type in the mixer (AnyMixer: in any).
    virtual std::int32_t CountUnitsOfType(std::uint32_t partType, std::int32_t mixer) = 0;
    /// count: the units of the part's type in the mixer that are not excluded (state 1);
    /// answers how many of them have a number within the part's limit.
    virtual std::int32_t
    CountUnitsOfPart(const IUnitPart& part, std::int32_t mixer, std::int32_t& count) = 0;

    /// A unit's re-derivation after a type or mode change runs inside this bracket, which
    /// nests.
    virtual void BeginUnitUpdate() = 0;
    virtual void EndUnitUpdate() = 0;
    /// Whether a unit's re-derivation is running.
    virtual bool IsUnitUpdating() const = 0;
    /// A unit changed what it is or went: what the device derives from its units follows.
    virtual void RefreshUnitData() = 0;
    /// The service of the resources the device's units share; none for a family device.
    virtual IUnitResourceService* GetResourceService() = 0;
    /// The units related to the unit through the resource, appended; their number.
    virtual std::uint32_t
    ListResourceUnits(IIOUnit& unit, Platform::UStringView resource, Bo_ns::TObjectsList& list) = 0;

    // Capabilities of resources and logics.
    virtual bool IsResourceAllowed() = 0;
    virtual std::int32_t GetMaxGlobalResources() = 0;
    /// Whether a logic id held here or a global resource it masters uses global resources;
    /// the TFT views' resource requests count once the views hold controls.
    virtual bool UsesGlobalResources() = 0;
    /// The number of global logics the device may receive, or with send, send.
    virtual std::uint32_t GetMaxGlobalLogics(bool send) const = 0;
    /// With send the highest id of the global logics whose source is on this device, else
    /// the highest address of the global logics its logic ids refer to; 0 for none.
    virtual std::uint32_t GetHighestGlobalLogicNumber(bool send) = 0;
    /// Whether the device exchanges logics with others; with checkSend its
    /// "SendLogicControl" must be 1 too.
    virtual bool IsLogicExchangeAllowed(bool checkSend) const = 0;
    /// Whether an id of the project refers into this device from another (incoming) or
    /// from this device into another; the id clipboard's ids take no part.
    virtual bool HasCrossDeviceReferences(bool incoming) = 0;
    virtual bool IsBusTypeAllowed(std::int32_t busType) = 0;
    virtual bool IsBusFormatAllowed(std::int32_t format, std::int32_t busType) = 0;
    /// The list becomes the processing the device's core allows; the count.
    virtual std::int32_t ListFixedProcessing(Bo_ns::TObjectsList& list) = 0;
    virtual std::int32_t ListFaderProcessing(Bo_ns::TObjectsList& list) = 0;
    virtual std::int32_t CountGlobalLabels() = 0;
    /// False when the logic id is one of the hidden wizard logic ids.
    virtual bool IsWizardLogicVisible(std::uint32_t logicID) const = 0;
    /// False only when the allowed TFT-key logic ids are given and do not hold the value.
    virtual bool IsAllowedTFTKeyLogic(std::uint32_t value) const = 0;
    /// Brings a wizard-made configuration in line with the device's wizard data.
    virtual void UpdateWizardConfig() = 0;
    /// Whether a free port of the unit (of its interfaces, those named, or those given) can
    /// take an interface of the target unit's part, or of the part type without a target.
    virtual bool IsConnectable(IIOUnit* unit,
                               IIOUnit* target,
                               std::uint32_t partType,
                               Platform::UStringView name,
                               const Bo_ns::TObjectsList* interfaces) = 0;
    /// The form with a target unit, whose part type it takes.
    virtual bool IsConnectable(IIOUnit* unit,
                               IIOUnit& target,
                               Platform::UStringView name,
                               const Bo_ns::TObjectsList* interfaces) = 0;
    /// Appends the unit's ports (mask bit 1 connected ones, bit 2 free ones) whose interface
    /// has the name (any for an empty one): the port as id, what is connected there
    /// (unit << 16 | port, 0 for nothing) as data; the count.
    virtual std::int32_t ListUnitPortInterfaces(IIOUnit& unit,
                                                std::uint32_t mask,
                                                Platform::UStringView name,
                                                Bo_ns::TObjectsList& list) = 0;
    /// The connected ports only.
    virtual std::int32_t ListUnitPortInterfaces(IIOUnit& unit,
                                                Platform::UStringView name,
                                                Bo_ns::TObjectsList& list) = 0;
    /// Appends the unit's ports that the mask admits (bit 1 connected ones, bit 2 free ones),
    /// whose interface has the name (any for an empty one) and carries the resource (any for
    /// an empty one), each with the device, unit and port connected there (0 for nothing);
    /// the count. Without a database no interface carries a resource.
    virtual std::int32_t ListUnitPortConnections(IIOUnit& unit,
                                                 std::uint32_t mask,
                                                 Platform::UStringView name,
                                                 Platform::UStringView resource,
                                                 TUnitPortConnections& connections) = 0;
    /// The owner's notice that a unit of the device is about to go, on the main thread before
    /// anything of it changes, with the unit's number; an empty notice forgets the owner's.
    virtual void SetUnitRemovalNotice(const void* owner, TUnitRemovalNotice notice) = 0;
    /// Tells every notice that the unit is about to go: a unit's deletion, and a unit an undo
    /// step or its holder frees, tell it.
    virtual void NotifyUnitRemoval(std::uint32_t unit) = 0;
    /// The way from the unit to the nearest console unit (class 5) through ports whose
    /// interfaces carry the resource, appended from the unit outwards, the last element naming
    /// the console; the number appended. 0 for a console unit and a unit mounted in none.
    virtual std::uint32_t
    FindMountPath(IIOUnit& unit, Platform::UStringView resource, TMountPath& path) = 0;
    /// Appends the units mounted below the unit of that number through ports whose interfaces
    /// carry the resource, with recursive also those mounted in them, each after the unit it
    /// hangs at: the unit as object, its number as id, the port of the unit it hangs at as
    /// data. Never a console unit, a carrier of consoles (kind 11), a unit listed already or
    /// one on the unit's own way up. The number appended.
    virtual std::uint32_t ListMountedUnits(std::uint32_t unitNumber,
                                           Bo_ns::TObjectsList& list,
                                           Platform::UStringView resource,
                                           bool recursive) = 0;
    /// The list becomes the free ports of other units that fit the port (unit << 16 | port);
    /// with checkFirst a port already connected answers its state instead.
    virtual std::int32_t ListCompatibleUnitsOfInterface(std::uint32_t packedPort,
                                                        std::uint32_t unused,
                                                        Bo_ns::TObjectsList& list,
                                                        bool checkFirst,
                                                        bool useUnit) = 0;
    /// Appends the free ports of the other units that fit the unit's port: the unit as
    /// object, unit << 16 | port as data, "<unit name>.<interface>" as caption; the count.
    virtual std::int32_t ListCompatibleUnits(std::uint32_t port,
                                             IIOUnit& unit,
                                             Bo_ns::TObjectsList& list,
                                             bool useUnit) = 0;
    /// The same for the base interfaces the part type's resource of the interface name
    /// lists, over every unit but the excluded one.
    virtual std::int32_t ListCompatibleUnits(std::uint32_t partType,
                                             Platform::UStringView interfaceName,
                                             const IIOUnit* excluded,
                                             Bo_ns::TObjectsList& list) = 0;
    /// The callback that hears the device's fittings; answers whether it was another one.
    virtual bool SetHWFittingCallback(THWFittingProgress callback) = 0;

    // Hardware fitting.
    /// 0 none, 2 while fitting, 3 failed, 4 fitted.
    virtual std::int32_t GetHWFittingState() const = 0;
    /// A state of 3 or 4 goes back to 0, so that the next fitting request runs again.
    virtual void ResetHWFittingState() = 0;
    /// The fitter of the device, which the hardware database creates as "HWFtr_" and the
    /// label when the device has none or its fitter is gone; null without a database.
    virtual Hwinfo_ns::IHWFitter* GetCurrentFitter() = 0;
    /// The hardware fitting with its option: a state other than 0 is answered as it is,
    /// without a new run; otherwise the state the run ends in.
    virtual std::int32_t DoUpdateHWFitting(std::uint8_t option) = 0;

    // Fitting entry, unit connections and unit queries.
    /// The fitting request was deferred because fittings are suspended.
    static constexpr std::int32_t FittingDeferred = 5;
    /// Nests; answers the new suspension count.
    virtual std::int32_t SuspendHWFitting() = 0;
    /// The last resume runs the fittings requested meanwhile as one, with option 0.
    virtual std::int32_t ResumeHWFitting() = 0;
    virtual std::int32_t UpdateHWFitting(std::uint8_t option) = 0;
    /// Tells the callback, then every unit in order, that a fitting begins (3) or ended (4).
    virtual void
    NotifyHWFitting(Hwinfo_ns::IHWFitter* fitter, std::int32_t code, std::int32_t state) = 0;
    /// The current fitter's messages into the list (emptied first; may be none), each added
    /// to the progress task as information.
    virtual void GetHWFittingMessageText(Bo_ns::TObjectsList* messages) = 0;
    /// Resets the fitting state and tells every unit.
    virtual void NotifyUnitItemChanged(std::int32_t value,
                                       const TUnitItemIdent& first,
                                       const TUnitItemIdent& second) = 0;
    /// A port connection of the unit changed: resets the fitting state, then tells every
    /// unit the port, the new and the old peer.
    virtual void OnPortConnectChanged(IIOUnit* unit,
                                      std::uint32_t port,
                                      TUnitItemIdent newPeer,
                                      TUnitItemIdent oldPeer) = 0;
    /// Connects a free interface of A of the name (any when empty) to a compatible one of B;
    /// the connection's result, 0 when none was made.
    virtual std::int32_t ConnectPartsInterfaces(IIOUnit* a,
                                                IIOUnit* b,
                                                Platform::UStringView interfaceName,
                                                std::uint8_t option) = 0;
    /// The same with the given interface of B.
    virtual std::int32_t ConnectTwoPartsInterfaces(IIOUnit* a,
                                                   IIOUnit* b,
                                                   std::uint32_t interfaceOfB,
                                                   std::uint8_t option) = 0;
    /// Collects the units the resource reaches from the centre into the list; its count, 0
    /// when nothing was added.
    virtual std::int32_t BuildResourceCloud(std::uint32_t centre,
                                            Bo_ns::TObjectsList& cloud,
                                            Platform::UStringView resource,
                                            bool fitted) = 0;
    /// The units' item counts of the value, summed.
    virtual std::int32_t SumUnitItems(std::int32_t value, std::int32_t option) = 0;
    /// Whether an object of the device refers to an embedded resource file; the project's
    /// own file provider does not count.
    virtual bool UsesFileItems() = 0;

    // Encoder bus names and wizard settings.
    virtual bool SetEncoderBusName(std::uint32_t id, Platform::UStringView text) = 0;
    virtual Platform::UString GetEncoderBusName(std::uint32_t id) = 0;
    /// The fader encoder of the id, made on first use; none for 0.
    virtual IFaderEncoder* GetFaderEncoder(std::int32_t id) = 0;
    /// The "WizType" bits of the options.
    virtual std::uint8_t GetWizType() const = 0;
    /// Answers false when the value is unchanged.
    virtual bool SetWizType(std::uint8_t type) = 0;
    virtual bool IsWizTypeOne() const = 0;
    virtual IWizardData* GetWizardData() = 0;

    // Accessors.
    /// The unit of that number; null when there is none.
    virtual IIOUnit* GetIOUnit(std::uint32_t number) = 0;
    virtual TQVObjectVec& GetIOUnits() = 0;
    virtual TQVObjectVec& GetThirdPartyUnits() = 0;
    virtual TQVObjectVec& GetSnapshotChannels() = 0;
    virtual TDSPFrame& GetDSPFrame() = 0;
    virtual TConsoleNets& GetConsoles() = 0;
    virtual TQVObjectVec& GetVirtualKeyCarriers() = 0;
    virtual TKeyCarrierCollector* GetKeyCarrierCollector() = 0;
    virtual TQVObjectVec& GetMixerSnapshots() = 0;
    virtual TQVObjectVec& GetSnapshotChannelPositions() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IHWDevice* AsHWDevice() = 0;
    /// The I/O configuration; null while the device has none.
    virtual Bo_ns::IBlockObject* GetIOConfig() = 0;
    /// The configuration object of the wizard data; null until the wizard data is made.
    virtual TWizardsConfigHelper* GetWizardsConfigHelper() = 0;
    /// The device as the provider of its ids; null while it has none.
    virtual IAllocProvider* AsAllocProvider() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
    virtual void SetWizardsConfigVersion(std::uint32_t version) = 0;

    // Levels, units and logic ids.
    /// Sets the channel's "Headroom" by the level of its I/O type; false when nothing
    /// changed or the type takes no level.
    virtual bool ApplyLevelToChannel(Bo_ns::IQXMClass& channel, IIOUnit& unit) = 0;
    /// Whether the device's property "WizType" is 1.
    virtual bool IsWizTypeOneProperty() const = 0;
    /// Finds registered logics that give the same logic id and writes the report
    /// "LOGIC_DEDUPLICATE_<label>.txt" beside the project file; with fix the later ones get
    /// fresh addresses. True when a report was written (its name then in reportPath); an
    /// exception of the walk passes on after the report of what was found.
    virtual bool DeduplicateLogicIDs(bool fix, Platform::UString& reportPath) = 0;
    /// Moves allocated logic ranges: in general mode every range down to close the gaps,
    /// otherwise only those beyond the capacity. The number of moves tried, 0 when nothing
    /// needed one, -1 when a range could not be moved at its second try.
    virtual std::int32_t CompressLogicIDs(bool general) = 0;
    /// False when another device of the project carries the text as its label, compared
    /// exactly, code unit by code unit.
    virtual bool IsLabelUnique(Platform::UStringView text) const = 0;
    /// The device's provider ranges that have a kind, which its audio ids search.
    virtual TAudioRangeList& GetAudioIDProviders() = 0;

    // Kept until the parts they serve are specified otherwise.
    /// The unit collection that presents units of kind 4 (which 0), or the one for units
    /// that name no container of their own (which 1).
    virtual Bo_ns::IBlockObject* GetUnitCollection(int which) = 0;
    /// The device's link test (argument 0 or 1), consulted when signals cross devices.
    virtual bool TestLink(std::int32_t argument) const = 0;
    /// True for a plain device.
    virtual bool DeviceQuery() const = 0;
    /// The part of the device that owns its ids.
    virtual IQVObject* GetIDOwner() = 0;
    /// The port signals of the device's I/O configuration that match the filter, over all
    /// units when the ident names unit 0, into the list when one is given; their number.
    virtual std::int32_t ListPortSignals(const TUnitItemIdent& ident,
                                         std::uint32_t filter,
                                         Bo_ns::TObjectsList* list,
                                         bool flag) = 0;
};

}  // namespace Qvd_ns
