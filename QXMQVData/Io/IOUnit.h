#pragma once

#include <HWDB/XMLParser/Parts/UnitPortManager.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Containers/InterfaceNames.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Io/ChannelFilter.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Bo_ns {
class IBlockObject;
class IDataUpgradeInfo;
class IQXMEditObject;
class IQXMProperty;
class TQXMPropertyData;
class TObjectsList;
struct TResourceValue;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWInterface;
class IHWPartInfo;
class IHWPartMode;
class IHWSignal;
}  // namespace Hwinfo_ns

namespace Qxmutil_ns {
class IQXMSyncObject;
}

namespace Qvd_ns {

class IAudioIDProvider;
class IFaderEncoder;
class IInputLogic;
class IKey;
class IKeyCarrier;
class IQVChannel;
class IQVObject;
class IVirtualMixerVirtualChild;
class TAudioID;
class TAudioIDCreationInfo;
class TIOChannel;
class TIOUnit;
class TKey;
class TLogicID;
class TIOUnitPortConnect;

/// A hardware unit of a device.
class IIOUnit
{
public:
    virtual ~IIOUnit() = default;

    /// The unit's sub-unit number within its parent; 0 for a unit that is no sub-unit.
    virtual std::uint16_t GetChildID() const { return 0; }
    /// The unit's component number within its package; 0 for a unit that is no component.
    virtual std::uint16_t GetComponentID() const { return 0; }
    /// The hardware part of the unit's type; null without one.
    virtual Hwinfo_ns::IHWPartInfo* GetPartInfo() { return nullptr; }
    /// An updating unit is being changed: its fitted resources do not hold.
    virtual bool IsUpdating() const = 0;
    virtual std::uint32_t GetTypeID() const = 0;
    virtual std::uint32_t GetModeID() const = 0;
    virtual std::int32_t GetUnitKind() const = 0;
    /// The collection the unit is presented in; null when it names none.
    virtual Bo_ns::IBlockObject* GetContainer() = 0;
    /// The project-object view, which carries the unit's label.
    virtual IQVObject* AsQVO() = 0;
    /// The unit's name: form 1 the long one, 0 the short one.
    virtual Platform::UString GetConfigPartText(std::int32_t form) = 0;
    /// The name of the unit's interface for the association number: empty for 0, "(unknown
    /// ifc)" for a number the unit has no interface of.
    virtual Platform::UString GetInterfaceText(std::int32_t association) = 0;
    /// Sets the unit's value of that number.
    virtual void SetUnitValue(std::uint32_t number, std::int32_t value) = 0;
    /// Clears the text of the unit's part that a newly added device starts without.
    virtual void ClearPartText() = 0;
    /// Appends its channels of the object kind (0xC0000001: its I/O channels) to the list;
    /// answers how many it appended.
    virtual std::int32_t ListChannelsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list) = 0;
    /// Its device's data upgrade: phase 1 before the device's tree is upgraded, phase 0 after
    /// it, with the same list, in which the unit keeps what it collected for itself between
    /// the two. Nothing until the units upgrade their own data.
    virtual void NotifyDataUpgrade(const Bo_ns::IDataUpgradeInfo& /*info*/,
                                   std::uint32_t /*version*/,
                                   std::int32_t /*phase*/,
                                   Bo_ns::TObjectsList& /*collected*/)
    {}

    // What the device's editing and connection queries ask of a unit. A unit that does not
    // know an answer yet gives the neutral one.
    /// The mixer number of a unit that belongs to no mixer.
    static constexpr std::uint8_t NoMixer = 255;
    /// Makes the unit one of the part type, in mode (the two mode values); false when the
    /// unit cannot take that type.
    virtual bool SetTypeID(std::uint32_t /*partType*/,
                           std::uint32_t /*mode*/,
                           std::uint32_t /*mode1*/,
                           std::uint32_t /*mode2*/)
    {
        return false;
    }
    /// Runs the part's patch records of the patch time whose revision range covers both
    /// revisions. A run before a part change stores connections and channel settings in the
    /// buffers, the run after it restores them by buffer id. Nothing for a unit without
    /// patches.
    virtual void ApplyPatches(Hwinfo_ns::IHWPartInfo* /*part*/,
                              std::uint32_t /*revision*/,
                              std::uint32_t /*upperRevision*/,
                              std::uint16_t /*patchTime*/,
                              Bo_ns::TObjectsList& /*buffers*/)
    {}
    /// The unit's three exclusion states (1 to 3): a unit in one of them takes no part in
    /// connections, and one in state 1 is not counted among the units of its part.
    virtual bool IsExcluded(std::int32_t /*state*/) const { return false; }
    /// The number of the unit whose sub-unit set holds this unit; 0 when none does.
    virtual std::uint32_t GetHostUnitID() const { return 0; }
    /// The number of the unit this one is a component of; 0 when it is none.
    virtual std::uint32_t GetComponentOwnerID() const { return 0; }
    /// The number of the mixer the unit belongs to; NoMixer for none.
    virtual std::uint8_t GetMixerID() const { return NoMixer; }
    /// Assigns the unit to the mixer (NoMixer: to none); false when the unit refuses.
    virtual bool SetMixerID(std::uint8_t /*mixer*/) { return false; }
    /// Whether the unit may be removed from its device on its own.
    virtual bool IsRemovable() const { return true; }
    /// Gives the unit the mute logic of the index; whether it changed. False for a unit
    /// without that mute logic.
    virtual bool SetMuteLogic(std::uint8_t /*index*/, const TLogicID& /*logic*/) { return false; }
    /// The stored mute logic of the index; null for a unit without that mute logic.
    virtual TLogicID* GetMuteLogic(std::uint8_t /*index*/) { return nullptr; }
    /// The unit as the carrier of its keys; null when it carries none.
    virtual IKeyCarrier* AsKeyCarrier() { return nullptr; }
    /// The unit's logic inputs, in their order.
    virtual std::vector<IInputLogic*> GetInputLogics() { return {}; }
    /// Appends one entry per port of the unit's part: the port's interface as object, the
    /// port number as id and the interface's name as caption; answers how many.
    virtual std::uint32_t ListPortInterfaces(Bo_ns::TObjectsList& /*list*/) { return 0; }
    /// The interface of the port; null when the unit has no such port.
    virtual Hwinfo_ns::IHWInterface* GetPortInfo(std::uint32_t /*port*/) { return nullptr; }
    /// The connection state of the port: 0 while nothing is connected there.
    virtual std::int32_t GetPortConnectionState(std::uint32_t /*port*/) const { return 0; }
    /// The unit that really holds the port, the port rewritten to that unit's number; the
    /// unit itself for a port it holds, null when the port is mapped to a unit that does not
    /// exist.
    virtual IIOUnit* ResolveMappedPort(std::uint32_t& /*port*/) { return this; }
    /// What is connected at the port, packed as unit number (high 16 bits) and port (low 16
    /// bits); 0 without a connection.
    virtual std::uint32_t GetConnectedItem(std::uint32_t /*port*/) const { return 0; }
    /// The unit connected at the port; null without one.
    virtual IIOUnit* GetConnectedUnit(std::uint32_t /*port*/) { return nullptr; }
    /// The unit as the hardware database's compatibility tests take it; null without one.
    virtual Hwinfo_ns::IUnitPortManager* AsPortManager() { return nullptr; }

    // What the device's routing tables ask of a unit.
    /// Empties both routing tables: the master entries and the pass-through entries.
    virtual void ClearRouting() {}
    /// Enters the range as one the master unit takes in at the port, after the entry at the
    /// previous routing address; answers the new entry's routing address.
    virtual std::uint32_t AddRoutingAddr(IAudioIDProvider& /*range*/,
                                         std::uint32_t /*previousAddress*/,
                                         std::uint32_t /*port*/)
    {
        return 0;
    }
    /// Enters the range as one the unit passes from the in port on to the out port, after the
    /// entry at the previous routing address; answers the new entry's routing address.
    virtual std::uint32_t AddRouting(IAudioIDProvider& /*range*/,
                                     std::uint32_t /*previousAddress*/,
                                     std::uint32_t /*inPort*/,
                                     std::uint32_t /*outPort*/)
    {
        return 0;
    }
    /// The unit's port connected to the unit of that number; 0 when none is.
    virtual std::uint32_t GetPortToUnit(std::uint32_t /*unitNumber*/) { return 0; }
    /// The audio-id ranges of the unit's signal-providing part, in order; none without one.
    virtual std::vector<IAudioIDProvider*> GetSignalProviders() { return {}; }
    // What the device's hardware fitting and unit connections ask of a unit.
    /// Told that a fitting begins (code 3, state 2) or ended (code 4, its result).
    virtual void NotifyHWFitting(std::int32_t /*code*/, std::int32_t /*state*/) {}
    /// Told that a unit item changed, with the value and the two unit items concerned.
    virtual void NotifyUnitItemChanged(std::int32_t /*value*/,
                                       const TUnitItemIdent& /*first*/,
                                       const TUnitItemIdent& /*second*/)
    {}
    /// The numbers of the units this one carries, in order.
    virtual std::vector<std::uint32_t> GetSubUnits() const { return {}; }
    /// The sub-unit (else the component) this unit carries under the number; null for 0 and
    /// for a number it carries none under.
    virtual IIOUnit* FindSubUnit(std::uint32_t /*number*/) { return nullptr; }
    /// Whether the unit's item of the identity accepts the interface-type filter text: always
    /// for an empty filter; otherwise the item's port interface must be of a compatible type.
    bool CheckIdentFilter(const TUnitItemIdent& ident, Platform::UStringView filter);
    /// The place of the pot of the offset among the unit's pots of the kind; 0 when absent.
    virtual std::uint32_t GetEncoderPotPosition(std::uint32_t /*offset*/,
                                                std::uint32_t /*kind*/) const
    {
        return 0;
    }
    /// The number of the unit's interface that is compatible with the interface type; 0
    /// when it has none.
    virtual std::uint32_t GetCompatibleInterfaces(Platform::UStringView /*interfaceType*/)
    {
        return 0;
    }
    /// Connects its interface to the other unit's interface on both sides; whether the
    /// connection is made.
    virtual bool ConnectPart(std::uint32_t /*interfaceNumber*/,
                             IIOUnit& /*other*/,
                             std::uint32_t /*otherInterface*/,
                             std::uint8_t /*option*/)
    {
        return false;
    }
    /// Told that a port connection of the device changed: the port, the new and the old peer.
    virtual void OnPortConnectChanged(std::uint32_t /*port*/,
                                      TUnitItemIdent /*newPeer*/,
                                      TUnitItemIdent /*oldPeer*/)
    {}
    /// Whether its interface may be connected to the other unit's interface.
    virtual bool CanConnectPart(std::uint32_t /*interfaceNumber*/,
                                IIOUnit& /*other*/,
                                std::uint32_t /*otherInterface*/)
    {
        return false;
    }
    /// How many items of the value the unit holds, with the kind and option of the count.
    virtual std::int32_t
    CountUnitItems(std::int32_t /*value*/, std::int32_t /*kind*/, std::int32_t /*option*/)
    {
        return 0;
    }
    /// "<device label>.<unit label>".
    virtual Platform::UString GetText() { return {}; }
    /// The fewest links from the controller unit, as the last fitting found it.
    virtual void SetControllerDistance(std::uint32_t /*distance*/) {}
    /// Guards the unit's port connections; null when nothing needs guarding.
    virtual Qxmutil_ns::IQXMSyncObject* GetPortConnectionLock() { return nullptr; }

    // What the device's consoles and its unit validation ask of a unit.
    /// The unit classes: 1 and 2 the user-interface units (2 a fader unit), 5 a console
    /// unit, 6 a unit that may belong to no mixer, 7 a module.
    static constexpr std::int32_t PanelClass = 1;
    static constexpr std::int32_t FaderClass = 2;
    static constexpr std::int32_t ConsoleClass = 5;
    static constexpr std::int32_t MixerFreeClass = 6;
    static constexpr std::int32_t ModuleClass = 7;
    /// The resource of the interfaces a unit is mounted in a console through.
    static constexpr char16_t MountResource[] = u"RESOURCE.MOUNT";
    /// The class of the unit's part: 1 and 2 user-interface units (2 a fader unit by its
    /// "PFader"), 5 a console unit, 6 a unit that may belong to no mixer, 7 a module a
    /// console lists among its sub-parts; 0 while the unit has no part.
    virtual std::int32_t GetUnitClass() const { return 0; }

    // What the device links and the web configuration ask of a unit.
    /// Members of a channel filter: a stereo channel counts and takes a place twice (with
    /// the unit's own exceptions), the inputs, the outputs, IO type 11 only, IO type 37 too.
    static constexpr std::uint8_t FilterStereoTwice = 1;
    static constexpr std::uint8_t FilterInputs = 2;
    static constexpr std::uint8_t FilterOutputs = 3;
    static constexpr std::uint8_t FilterTypeEleven = 9;
    static constexpr std::uint8_t FilterWithStreams = 10;
    /// How many of its channels the filter admits. The unit keeps the list of the last
    /// filter it was asked for.
    virtual std::uint32_t GetFilteredChannelCount(TChannelFilter /*filter*/) { return 0; }
    /// The channel at the index of the filter's list; null beyond its end.
    virtual IQVChannel* GetFilteredChannel(std::uint32_t /*index*/, TChannelFilter /*filter*/)
    {
        return nullptr;
    }
    /// The first place of the channel in the filter's list; -1 when absent.
    virtual std::int32_t GetFilteredChannelIndex(const IQVChannel* /*channel*/,
                                                 TChannelFilter /*filter*/)
    {
        return -1;
    }
    /// The mode bits become number OR (bits AND NOT mask): records the undo step "Set"
    /// "Mode", applies the mode again and tells the device's consoles of a class change;
    /// whether anything changed.
    virtual bool SetModeBits(std::uint32_t /*number*/, std::uint32_t /*mask*/) { return false; }
    /// The bits of the unit's part mode: the function blocks it switches on.
    virtual std::uint32_t GetModeBits() const { return 0; }
    /// The unit's views and vectors; null for a unit that has none.
    virtual TIOUnit* AsIOUnitObject() { return nullptr; }
    virtual IVirtualMixerVirtualChild* AsVirtualMixerChild() { return nullptr; }
    virtual TDSPModule* AsDSPModule() { return nullptr; }
    virtual ISignalProvidingObject* AsSignalProvider() { return nullptr; }
    virtual IQVObjectVec* GetConnections() { return nullptr; }
    virtual IQVObjectVec* GetGPIs() { return nullptr; }
    virtual IQVObjectVec* GetGPOs() { return nullptr; }
    virtual IQVObjectVec* GetChannels() { return nullptr; }
    virtual Bo_ns::TBVVector<std::uint32_t>* GetSubunits() { return nullptr; }
    virtual Bo_ns::TBVVector<std::uint32_t>* GetPropertyWords() { return nullptr; }
    /// The part's mode for the unit's mode bits; null when the part has none.
    virtual Hwinfo_ns::IHWPartMode* GetMode() { return nullptr; }
    /// The text of the unit's part description.
    virtual Platform::UString GetPartDescription() { return {}; }
    /// Makes the channel stereo or mono; the channel may come back as another object (the
    /// left half of a pair). Whether the unit took the request.
    virtual bool SetChannelStereo(IQVChannel*& /*channel*/, bool /*stereo*/) { return false; }
};

/// A unit's part as a count of units asks it: its type and the highest unit number it
/// allows.
class IUnitPart
{
public:
    virtual ~IUnitPart() = default;

    virtual std::uint32_t GetPartTypeID() const = 0;
    virtual std::uint32_t GetUnitNumberLimit() const = 0;
};

/// The pots a unit carries as items of its hardware part, by their encoder addresses.
class IUnitPots
{
public:
    virtual ~IUnitPots() = default;

    /// The property "FixLabel" of the part's item at the encoder address: the pot's printed
    /// label; empty when there is no such item.
    virtual Platform::UString GetPotFixLabel(std::uint16_t encoderAddress) = 0;
    /// Where the unit's pots take their signal from.
    virtual Platform::UString GetPotSourceText() = 0;
};

/// One hardware unit of a device: an instance of a part of the hardware database, in the
/// mode its mode bits select. Its label takes the place of the object label.
class TIOUnit : public TKeyCarrier,
                public TSignalProvidingObject,
                public TDSPModule,
                public Hwinfo_ns::IUnitPortManager,
                public IIOUnit
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOUnit")

    // The child ids of the unit's vectors.
    static constexpr std::uint32_t ChannelsID = 4;
    static constexpr std::uint32_t SubunitsID = 5;
    static constexpr std::uint32_t ConnectsID = 6;
    static constexpr std::uint32_t RoutingsID = 7;
    static constexpr std::uint32_t RoutingAddrsID = 8;
    static constexpr std::uint32_t DisplaysID = 9;
    static constexpr std::uint32_t FaderEncodersID = 10;
    static constexpr std::uint32_t GPIsID = 11;
    static constexpr std::uint32_t GPOsID = 12;
    static constexpr std::uint32_t InterfaceNamesID = 13;
    static constexpr std::uint32_t PropertiesID = 14;
    static constexpr std::uint32_t ComponentsID = 15;
    static constexpr std::uint32_t ACIID = 16;
    // The "PFader" values that are no fader strip.
    static constexpr std::uint8_t NoOwnFader = 254;
    static constexpr std::uint8_t MasterMode = 255;
    /// Files older than this get a default label for a unit without one after loading.
    static constexpr std::uint32_t DefaultLabelVersion = 0x08000901;
    /// What a constant lookup answers for a constant the part does not define.
    static constexpr std::int32_t ConstNotDefined = 0x7FFFFFFA;
    /// The change kind of the unit notices and their actions.
    static constexpr std::int32_t UnitChangeKind = 23;
    static constexpr std::int32_t ActionChanged = 1;
    static constexpr std::int32_t ActionDeleted = 2;

    /// The unit's ACI pots as a vector. It holds no elements of its own and is not stored;
    /// its answers come from the unit's pots.
    class TBOVecWrapACIPots : public TQVObjectVec
    {
    public:
        explicit TBOVecWrapACIPots(TIOUnit& unit);
        void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
        std::uint32_t Size() const override;
        /// The object of the index-th ACI pot in the unit's pot order; null beyond them.
        Bo_ns::IBlockObject* GetByIndex(std::uint32_t index) const override;
        /// The object of the unit's ACI pot of the number.
        Bo_ns::IBlockObject* GetByID(std::uint32_t id) const override;
        Bo_ns::IBlockObject* CreateElement() override { return nullptr; }

    private:
        TIOUnit& FUnit;
    };

    explicit TIOUnit(Bo_ns::IBlockObject* parent);
    ~TIOUnit() override;
    TIOUnit(const TIOUnit&) = delete;
    TIOUnit& operator=(const TIOUnit&) = delete;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    IIOUnit* GetIOUnit() const override { return const_cast<TIOUnit*>(this); }
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// The label; qualified, a sub-unit's or component's name follows its master's label.
    Platform::UString GetUnitName(bool qualified) const override;
    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }

    /// The steps before the unit leaves its device.
    void BeforeDelete();
    /// Run by the vector right before it destroys the unit, also when an undo step or the
    /// unit's own deletion takes it: the device's fitter, which holds the part views of the
    /// units it fitted, and its result go first.
    void Reset() override;
    TIOUnit* AsIOUnitObject() override { return this; }
    /// A sub-unit or component goes with the unit that holds it, a mixer's default unit with
    /// its mixer.
    bool IsRemovable() const override { return IsStandalone() && !IsDefaultUnit(); }
    IKeyCarrier* AsKeyCarrier() override { return this; }
    const IKeyCarrier* AsKeyCarrier() const { return this; }
    /// The unit as a part of the hardware fitting: itself, as its block object.
    Bo_ns::IBlockObject* AsHWConfigPart() { return this; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    const IVirtualMixerVirtualChild* AsVirtualMixerChild() const { return this; }
    TDSPModule* AsDSPModule() override { return this; }
    ISignalProvidingObject* AsSignalProvider() override { return this; }

    // The unit as a module of the device's DSP fitting.
    /// The unit's id.
    std::uint32_t GetBlockID() const override;
    /// The DSPs the unit carries; none until its part's DSP figures are read.
    std::int32_t GetDSPCount() const override;
    /// The channels the unit's DSPs take together; none until its part's figures are read.
    TDSPModuleChannels GetDSPChannelLimits() const override;
    /// Leaves the DSP's capacity as it is until the part's figures are read.
    void FillDSPResources(IDSP& dsp) override;
    /// The part's limit of the index (in counter order) for the DSP number; 0 when the part
    /// does not define it.
    std::int32_t GetDSPLimit(std::int32_t limit, std::int32_t dsp) const;

    // The unit as the hardware fitting's configuration part (its name and interface texts
    // are the unit's own, below).
    /// The sizes of the unit's audio-id ranges of the direction, added up; the two input
    /// module types carry 32 inputs and no outputs.
    std::int32_t GetAudioChannelCount(bool outputs) override;
    std::uint32_t GetCoreDistance() const override { return FCoreDistance; }
    /// The unit's parent (GetParentUnitID).
    std::uint32_t GetHostUnitID() const override { return GetParentUnitID(); }
    /// Kept as the unit's core distance for the fitting.
    void SetControllerDistance(std::uint32_t distance) override { FCoreDistance = distance; }
    /// A new type: the part's default mode bits, or those of the given mode id or the given
    /// bits where they differ from the default; the XML class follows the type. False when
    /// the database has no part of the type.
    bool SetTypeID(std::uint32_t partType,
                   std::uint32_t mode,
                   std::uint32_t mode1,
                   std::uint32_t mode2) override;
    /// The updating flag.
    bool IsUpdating() const override;
    /// The bits become number OR (bits AND NOT mask), within the part's valid bits; false
    /// when number is the current value.
    bool SetModeBits(std::uint32_t number, std::uint32_t mask) override;
    /// Each covered record of the patch time, in the part's order, with every outcome a
    /// trace line; a missing connection, channel, buffer entry or target unit makes its
    /// record do nothing. Connection entries of the buffers carry the far end as data
    /// (unit << 16 | port), settings entries own a TChannelSettings.
    void ApplyPatches(Hwinfo_ns::IHWPartInfo* part,
                      std::uint32_t revision,
                      std::uint32_t upperRevision,
                      std::uint16_t patchTime,
                      Bo_ns::TObjectsList& buffers) override;
    std::uint32_t GetTypeID() const override { return FTypeID; }
    std::uint32_t GetModeBits() const override { return FModeBits; }
    std::uint32_t GetModeID() const override;
    Hwinfo_ns::IHWPartMode* GetMode() override;
    std::uint16_t GetChildID() const override { return FChildId; }
    std::uint16_t GetComponentID() const override { return FComponentID; }
    Hwinfo_ns::IHWPartInfo* GetPartInfo() override;
    /// The part's description of the unit's current mode: the mode's own text where its
    /// function blocks give one, else the part's; empty without a part.
    Platform::UString GetPartDescription() override;
    /// The class of the unit's part; 0 without one.
    std::int32_t GetUnitClass() const override;
    Hwinfo_ns::IUnitPortManager* AsPortManager() override { return this; }
    const Hwinfo_ns::IUnitPortManager* AsPortManager() const { return this; }
    IQVObjectVec* GetConnections() override { return &FConnects; }
    IQVObjectVec* GetGPIs() override { return &FGPIs; }
    IQVObjectVec* GetGPOs() override { return &FGPOs; }
    IQVObjectVec* GetChannels() override { return &FChannels; }
    Bo_ns::TBVVector<std::uint32_t>* GetSubunits() override { return &FSubunits; }
    Bo_ns::TBVVector<std::uint32_t>* GetPropertyWords() override { return &FProperties; }
    /// Tells the project's observers that the unit changed; silent while updating.
    void NotifyUnitChanged(std::uintptr_t value);
    /// A written property whose script holds "MODEBITSCHANGE" sets its field of the mode
    /// bits to the new value; anything else is not the unit's script, and the framework runs
    /// it.
    bool OnModeBitsChange(Bo_ns::IQXMProperty* property,
                          std::int32_t kind,
                          Platform::UStringView text,
                          const Bo_ns::TQXMPropertyData& oldValue,
                          const Bo_ns::TQXMPropertyData& newValue);
    bool OnPropertyEvent(Bo_ns::IQXMProperty* property,
                         std::int32_t event,
                         Platform::UStringView text,
                         const Bo_ns::TQXMPropertyData& oldValue,
                         const Bo_ns::TQXMPropertyData& newValue) override;
    /// The unit's properties come from the database class of its part type.
    void UpdateXMLClass();
    /// A unit without a label takes its part's name, followed by "-<number>" when the device
    /// has more than one unit of the type.
    void UpdateDefaultLabel();

    std::uint8_t GetMixerID() const override { return TVirtualMixerVirtualChild::GetMixerID(); }
    /// Leaves the old mixer (faders, default unit), joins the new one with its sub-units and
    /// components, takes its faders there and tells the console nets; false when the mixer
    /// is the current one.
    bool SetMixerID(std::uint8_t mixer) override;
    /// "MixerID" becomes 255 without leaving or joining anything; the console nets are told.
    void ResetMixerID();
    std::vector<IAudioIDProvider*> GetSignalProviders() override;

    // Fader mode: "PFader" 0 to 253 the fader strip the unit starts at, 254 no fader of its
    // own, 255 master mode.
    /// Master mode needs a free logic range for the part's keys; without one the change is
    /// refused with a message. Whether the change may go ahead.
    bool OnPFaderChanging(std::uint8_t oldValue, std::uint8_t newValue);
    void OnPFaderChanged(std::uint8_t oldValue, std::uint8_t newValue);
    /// Every component takes the access group.
    void OnAccessGroupChanged(const Bo_ns::TQXMPropertyData& value);
    /// The strip a sub-unit of the child number starts at for the unit's value.
    std::uint32_t GetSubUnitPFader(std::uint32_t child, std::uint32_t value);
    /// A unit without a fader of its own takes "PFader" from the unit it follows; whether it
    /// did.
    bool UpdatePFaderAssociations();
    /// The keys' logic range follows the fader mode.
    void UpdateKeysProvider();
    /// "Display" follows the fader mode ("Init Displays").
    void InitDisplays(Hwinfo_ns::IHWPartInfo* part);
    /// A TFT unit takes the first view group no other TFT unit of its device has; any other
    /// unit, or a TFT unit that finds none free, group 0.
    void AssignTFTGroup(Hwinfo_ns::IHWPartInfo* part);
    /// False for no unit and for a sub-unit of a control strip.
    static bool CanHaveFaderAssigned(const TIOUnit* unit);
    std::uint8_t GetPFader() const { return FPFader; }
    std::uint16_t GetMaxLevels() const { return FMaxLevels; }
    std::uint16_t GetMetaUnitId() const { return FMetaUnitId; }

    // Relatives and the unit's part.
    /// The unit whose "Subunit" list holds this one; 0 and null for none.
    std::uint32_t GetParentUnitID() const;
    TIOUnit* GetParentUnit() const;
    /// The unit whose "Components" list holds this one; 0 and null for none.
    std::uint32_t GetComponentOwnerID() const override;
    TIOUnit* GetComponentOwner() const;
    /// The parent, else the component owner, else the unit itself.
    const TIOUnit& GetMasterUnit() const;
    /// Neither a sub-unit nor a component.
    bool IsStandalone() const { return FChildId == 0 && FComponentID == 0; }
    /// 0 for a sub-unit, which its parent counts; else 1 and the unit's children.
    std::uint32_t CountObjects() const;
    /// The port's definition in the unit's mode; null without one.
    Hwinfo_ns::IHWInterface* GetPortInfo(std::uint32_t port) override;
    IIOUnit* FindSubUnit(std::uint32_t number) override;
    /// The value the hardware fitting keeps with the unit.
    std::uint32_t GetHWConfigValue() const { return FHWConfigValue; }
    void SetHWConfigValue(std::uint32_t value) { FHWConfigValue = value; }
    /// What the unit asks of the audio network in the direction (0 inputs): the two input
    /// module types offer 32 inputs, every other unit needs its audio ids (negative).
    std::int32_t GetAudioDemand(std::uint32_t direction);

    // Texts.
    /// "Module".
    Platform::UString GetTypeText() const override;
    Platform::UString GetLabelOrDefault() const { return GetUnitName(false); }
    Platform::UString GetInfoText() const override { return GetUnitName(false); }
    /// The unit itself: kind 1 with its device's number and its own.
    std::uint64_t GetUnitItemIdent() const override;
    /// "Type, LocationID"; a default unit adds nothing and answers false.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// The strips a fader module takes in its mixer ("#F5..12", "OB" without own fader), "#C"
    /// for a master module, "(no mixer)" outside a mixer; empty for a default unit.
    Platform::UString GetMixerText();
    /// The label and the mixer text; empty for a default unit.
    Platform::UString GetNameText();

    // Taking part in the project and the mixer.
    /// The project's device links forget the unit.
    void ReleaseDeviceLinks();
    /// Takes over another unit's keys, channels, logic ports, displays, fader encoders,
    /// interface names and properties; false for anything but a unit.
    bool AssignFrom(const Bo_ns::IQXMEditObject& source);
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        (void)AssignFrom(source);
    }
    /// A fader module that takes no fader yet (254) gets its strips' faders in its mixer.
    void RegisterFaders();
    /// A fader module gives its faders back (and takes 254).
    void UnregisterFaders();
    /// The mixer deletes the default unit this unit shares, unless another still does.
    void ReleaseDefaultUnit();

    // Roles: a fader module shares the keys, displays and fader encoders it has not made its
    // own with its mixer's default unit of its type, which holds those of one strip.
    /// A fader module (kind 1) that is no default unit.
    bool HasDefaultUnit() const;
    /// For a fader module its mixer's default unit of its type (null outside a mixer); for
    /// every other kind the unit itself.
    TIOUnit* GetDefaultUnit();

    // Keys. All but GetKeyCount and HasKey need the unit to be in a mixer.
    /// A default unit's key of the strip position; else the own key, or the default unit's.
    TKey* GetKey(std::uint32_t number);
    /// The own key at the position; null at or beyond the part's number of keys.
    TKey* GetKeyByIndex(std::uint32_t index);
    std::int32_t GetKeyCount() override;
    bool HasKey(const IKey* key) const;
    /// The key of the number, made where it belongs: in the default unit unless forced.
    TKey* InsertUnitKey(std::uint32_t number, bool force);
    /// Only a blank key (no label, "NoFct", no authorisation groups) that is not an
    /// independent key of a fader module.
    bool CanDeleteUnitKey(const IKey* key);
    /// Deletes the key from the list that holds it when it may go; the reference is then
    /// null. Always 0.
    std::int32_t DeleteUnitKey(IKey*& key);
    /// An own copy of the default unit's key of the number.
    bool InsertIndependentUnitKey(std::uint32_t number);
    bool DeleteIndependentUnitKey(std::uint32_t number);
    /// Whether the key of the number may take the function; function 0 always may.
    bool IsKeyFunctionAllowed(std::uint32_t number, std::uint16_t functionID);
    /// The keys of the part's key numbers (GetKey), by key id; their number.
    std::uint32_t ListKeys(std::vector<TKey*>& keys);
    IKey* GetKeyByNumber(std::uint32_t number) override;
    IKey* GetKeyAt(std::int32_t index) override;
    IKey* InsertKey(std::uint32_t number, bool force) override;
    bool CanDeleteKey(const IKey* key) override { return CanDeleteUnitKey(key); }
    /// DeleteUnitKey; false.
    bool DeleteKey(IKey*& key) override;
    /// Whether the key is one of a fader module's own copies of its default unit's keys.
    bool IsIndependentKey(const IKey* key) override { return HasDefaultUnit() && HasKey(key); }
    std::int32_t GetIndependentKeyCount() override { return HasDefaultUnit() ? GetKeyCount() : 0; }
    /// DeleteIndependentUnitKey of the key's number, for one of the unit's independent keys;
    /// on success the caller's pointer is set to null.
    bool DeleteIndependentKey(IKey*& key) override;
    bool CanKeyTakeFunction(std::uint32_t number, std::uint16_t functionID) override
    {
        return IsKeyFunctionAllowed(number, functionID);
    }

    // Fader encoders and displays.
    bool HasFaderEncoder(std::uint32_t number) const;
    /// A default unit's strip encoder among the device's fader encoders of its bus; else the
    /// own encoder, or the default unit's.
    IFaderEncoder* GetFaderEncoder(std::uint32_t number);
    bool InsertIndependentFaderEncoder(std::uint32_t number);
    bool DeleteIndependentFaderEncoder(std::uint32_t number);
    // What the unit offers at its ports.
    /// The part's interfaces (0x400), else its hardware channels (0x1, one per association)
    /// and logics (0x2, by the direction bits 30 and 31) with an association, each
    /// association once; 0x1000 keeps only the configurable interface types. Appends unless
    /// count-only; the number found.
    std::uint32_t ListSignalPorts(std::uint32_t flags, Bo_ns::TObjectsList& list, bool countOnly);
    /// The channels (0x1), GPIs and GPOs (0x2), error inputs (0x8) and logic ports (0x20) of
    /// the ident's port, every port for port 0; the direction bits 30 and 31 select inputs
    /// and outputs, 0x8000 only what is in use, 0x10 only stream channels. The number
    /// appended.
    std::uint32_t
    ListPortSignals(const TUnitItemIdent& ident, std::uint32_t filter, Bo_ns::TObjectsList& list);
    /// The channel of the port counted as the index among those of the IO types.
    IQVChannel* GetPortChannel(const TUnitItemIdent& ident,
                               std::uint32_t index,
                               const std::vector<std::uint32_t>& ioTypes);
    std::uint32_t GetFilteredChannelCount(TChannelFilter filter) override;
    IQVChannel* GetFilteredChannel(std::uint32_t index, TChannelFilter filter) override;
    std::int32_t GetFilteredChannelIndex(const IQVChannel* channel, TChannelFilter filter) override;
    /// The channel's place in "Channel"; -1 for none of the unit's.
    std::int32_t GetChannelIndex(const IQVChannel* channel) const;
    /// The first channel whose first audio id has the provider of the id and the address.
    IQVChannel* FindChannelByAudioID(std::uint32_t providerID, std::uint32_t address);

    // Levels, channel groups and GPO sources.
    /// The channel's level scale by its IO type, at the headroom; "(unknown)" for none.
    Platform::UString GetLevelText(TIOChannel* channel, std::int32_t headroom);
    /// Whether two channels of the IO types, over all ports, have unequal "Headroom".
    bool HasMixedHeadroom(const std::vector<std::uint32_t>& ioTypes);
    /// "SRC" of every channel of the group; whether any changed.
    bool SetSRCChannelGroup(std::uint32_t group, bool on);
    /// 0 when no channel of the group converts (or it has none), 1 when all do, 2 otherwise.
    std::int32_t GetSRCChannelGroupState(std::uint32_t group);
    /// "AudioGroup" of every channel of the group; whether any changed.
    bool SetAudioGroup(std::uint32_t group, std::uint8_t value);
    /// The logic id of the GPO's "Source"; 0 beyond the GPOs. Two modules answer for their
    /// first GPO with a part's.
    std::uint32_t GetGPOSource(std::uint32_t index);
    /// The write's result; 0 where there is no such GPO.
    std::int32_t SetGPOSource(std::uint32_t index, std::uint32_t logicID);
    /// A unit mutes by its GPOs: mute logic n is the logic that drives GPO n, kept in that
    /// port's "Source" and so saved, loaded and undone with it.
    bool SetMuteLogic(std::uint8_t index, const TLogicID& logic) override;
    TLogicID* GetMuteLogic(std::uint8_t index) override;

    /// On a device of the phantom-power kind: the unit's own share of the phantom power
    /// and those of the first supplier and the first consumer related to it; whether both
    /// were found.
    bool GetPhantomPowerInfo(Bo_ns::TResourceValue& supplier,
                             Bo_ns::TResourceValue& own,
                             Bo_ns::TResourceValue& consumer);

    // The routing entries the device records after the fitting.
    void ClearRouting() override;
    /// A block of the signal's channels passing from the in port to the out port; the
    /// address it starts at on the port it is counted on.
    std::uint32_t AddRouting(IAudioIDProvider& signal,
                             std::uint32_t address,
                             std::uint32_t inPort,
                             std::uint32_t outPort) override;
    /// On the master unit, the signal's channels at the address of the port; the address.
    std::uint32_t
    AddRoutingAddr(IAudioIDProvider& signal, std::uint32_t address, std::uint32_t port) override;
    /// The channels routed on the port in the direction.
    std::uint32_t GetRoutingOffset(std::uint32_t port, bool output);
    /// Whether the unit's id is the device's "$MASTERUNITID".
    bool IsMasterUnit();

    // Encoder pots: one per encoder definition of the part while the unit is in master
    // mode, addressed within the unit's pot range.
    /// The pot count follows "PFader": the part's encoders in master mode, unchanged at 254,
    /// none otherwise. keepLabels leaves the labels of existing pots' encoders as they are.
    void UpdateEncoders(Hwinfo_ns::IHWPartInfo* part, bool keepLabels);
    /// The pot of the part's encoder definition of the index, of its type and label.
    void UpdateEncoder(Hwinfo_ns::IHWPartInfo* part, std::uint32_t index, bool keepLabels);
    /// Releases and destroys the pot of the index; a sub-unit keeps its pots.
    void DeleteEncoderPot(std::uint32_t index);
    TPotProviderID* GetEncoderPot(std::uint32_t index) const;
    /// The object of the pot's encoder in the device; null without pot or encoder.
    Bo_ns::IBlockObject* GetEncoderPotObject(std::uint32_t index) const;
    /// The place of the pot of the index among the unit's pots of the kind; 0 when absent.
    std::uint32_t GetEncoderPotPosition(std::uint32_t index, std::uint32_t kind) const override;
    std::uint32_t GetPotIndex(std::uint32_t encoderID) const;
    std::uint32_t CountPotsOfKind(std::uint32_t kind) const;
    /// The index-th pot of the kind in pot order; null beyond them.
    TPotProviderID* GetPotOfKind(std::uint32_t index, std::uint32_t kind) const;
    void ReleaseEncoderPots();
    void RebuildEncoderPots();
    void FixEncoders() override { ReleaseEncoderPots(); }
    void FixEncoderLinks() override { RebuildEncoderPots(); }

    /// Whether the display is one of the unit's own.
    bool HasDisplay(const Bo_ns::IBlockObject* display) const;
    /// A default unit's display of the strip position; else the own display, or the default
    /// unit's.
    Bo_ns::IBlockObject* GetDisplay(std::uint32_t number);
    /// An own copy of the default unit's display takes its place.
    bool MakeDisplayIndependent(Bo_ns::IBlockObject*& display, std::uint32_t number);
    /// The own display goes; the default unit's display of its number takes its place.
    bool MakeDisplayDefault(Bo_ns::IBlockObject*& display);

    // The unit's kind, texts and values as the device asks them.
    std::int32_t GetUnitKind() const override;
    Bo_ns::IBlockObject* GetContainer() override { return GetParent(); }
    Platform::UString GetConfigPartText(std::int32_t form) override
    {
        return GetUnitName(form == 1);
    }
    Platform::UString GetInterfaceText(std::int32_t association) override;
    void SetUnitValue(std::uint32_t /*number*/, std::int32_t /*value*/) override {}
    void ClearPartText() override {}
    std::int32_t ListChannelsOfKind(std::uint32_t /*kind*/, Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }

    // The unit's ports as the database's definitions ask them.
    /// The port's name as its definition gives it; empty without a definition.
    Platform::UString GetPortLabel(std::uint32_t port) override;
    /// The label of the far unit's port that leads back here; empty for a default unit.
    Platform::UString GetConnectedPortLabel(std::uint32_t port) override;
    bool HasGaps() override;
    std::int32_t GetConstValue(Platform::UStringView name) override;
    std::int32_t GetTextValue(Platform::UStringView /*text*/) override { return 0; }
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    /// For a sub-unit or component: the interface its owner assigned to the port (the owner's
    /// map under port + number * 65536); the given one without an entry.
    Hwinfo_ns::IHWInterface* SubstituteInterface(Hwinfo_ns::IHWInterface* interfaceInfo) override;
    Hwinfo_ns::IUnitPortManager* GetConnectedPortManager(std::uint32_t port) override;
    std::uint32_t ListInterfacesOfType(Platform::UStringView pattern,
                                       Bo_ns::TObjectsList& list) override;
    std::int32_t GetDeviceValue(Platform::UStringView name) override;

    // Ports, interfaces and connections. Ports and unit ids are numbers; 0 names none.
    /// The part's interfaces in the unit's mode: the port as id; their number.
    std::uint32_t ListPortInterfaces(Bo_ns::TObjectsList& list) override;
    /// The unit that really holds the port (a sub-unit or component it is mapped to), the
    /// port rewritten; null when the mapping names a unit that does not exist.
    TIOUnit* ResolveMappedPort(std::uint32_t& port) override;
    /// From a port of this sub-unit or component to its owner's port: the owner with the
    /// port rewritten; the unit itself, port unchanged, when no owner's port maps here.
    TIOUnit* GetMappedPort(std::uint32_t& port);
    /// The connection of this unit's own list at the port, without mapping.
    TIOUnitPortConnect* GetPortConnect(std::uint32_t port) const;
    /// The far unit of the port's connection, after the port's mapping.
    TIOUnit* GetConnectedUnit(std::uint32_t port) override;
    /// The far unit and its port, the far port resolved through the far unit's mapping.
    TIOUnit* GetConnectedPort(std::uint32_t port, std::uint32_t& farPort);
    /// This unit's port that leads to the unit (or to a unit whose parent it is); 0 for none.
    std::uint32_t GetPortOf(const TIOUnit& unit);
    std::uint32_t GetPortToUnit(std::uint32_t unitNumber) override;
    std::int32_t GetPortConnectionState(std::uint32_t port) const override;
    std::uint32_t GetConnectedItem(std::uint32_t port) const override;
    Qxmutil_ns::IQXMSyncObject* GetPortConnectionLock() override;
    /// Connects both ends ("Connect Part"), then the automatic follow-ups; a failure leaves
    /// no half-made connection.
    bool ConnectPart(std::uint32_t port,
                     IIOUnit& farUnit,
                     std::uint32_t farPort,
                     std::uint8_t autoConnected) override;
    /// Disconnects both ends ("Disconnect Port") and the automatic follow-ups of the port.
    bool DisconnectPort(std::uint32_t port);
    bool DisconnectFrom(const TIOUnit& unit);
    /// Connects the first related port of the port that finds a free compatible port at the
    /// far unit, marked as made automatically.
    bool DoAutoConnect(std::uint32_t port, TIOUnit& farUnit);
    /// The first port the database relates to the port for automatic connection; 0 for none.
    std::uint32_t GetAutoConnectPorts(std::uint32_t port);
    bool IsInterfaceCompatible(std::uint32_t port, TIOUnit& farUnit, std::uint32_t farPort);
    /// Whether the port's definition carries the mount resource.
    bool IsMountPort(std::uint32_t port);
    bool CanConnectPart(std::uint32_t port, IIOUnit& farUnit, std::uint32_t farPort) override;
    /// The first free port of this unit whose interface accepts the far unit's port.
    std::uint32_t GetCompatibleInterfaces(const TUnitItemIdent& farPort);
    /// The first free port whose interface accepts the type name.
    std::uint32_t GetCompatibleInterfaces(Platform::UStringView interfaceType) override;
    std::uint32_t CountCompatibleInterfaces(Hwinfo_ns::IHWInterface* definition);
    /// Whether a part of the type has an interface (of the name, unless empty) that the
    /// port's interface accepts.
    bool
    GetInterfaceComponent(std::uint32_t port, std::uint32_t partType, Platform::UStringView name);
    /// The far end of the unit's first "MXNetSlot*" interface.
    bool GetMXNetSlotConnection(TIOUnit*& unit, std::uint32_t& port);
    /// The user's label of the port's interface ("Set interface label"); the default name
    /// or an empty text removes it. Whether anything changed.
    bool SetInterfaceLabel(std::uint32_t port, Platform::UStringView text);
    void OnPortConnecting() {}
    /// The connection event that the concentrator rule answers.
    static constexpr std::int32_t ConnectionMadeEvent = 4;
    /// The module type that may be cascaded behind a concentrator, and the part constant
    /// that says it is.
    static constexpr std::uint32_t ConcentratorCascadeType = 9214;
    static constexpr char16_t ConcentratorCascadeConst[] = u"RESOURCE.CONCENTRATOR_CASCADE";
    static constexpr std::uint32_t ConcentratorLogFlags = 0x2004;
    /// After a connection was made, a unit of the concentrator-cascading module type whose
    /// part says so switches the converters of channel group 0 on, once.
    void OnConnectionChanged(std::int32_t kind);
    /// One entry per connected port: the far unit, the port as id, its label, its type.
    std::uint32_t ListConnectedUnits(Bo_ns::TObjectsList& list);

    // Interface upkeep after a type or mode change and after loading.
    /// Map and state properties anew; connections the interfaces no longer accept go.
    void InitInterfaces();
    void BuildInterfaceMap(const Bo_ns::TObjectsList& interfaces);
    /// One read-only "IF_STATE_<port>" per interface in the group "IF_STATES".
    void InitInterfaceStates(const Bo_ns::TObjectsList& interfaces);
    void RedoAutoConnections();
    /// Removes every connection at both ends ("Remove Connects").
    void RemoveConnects();
    void SetConnectionMappedPort(std::uint32_t port, std::uint32_t value);

    // Sub-units, components and related parts.
    /// What a unit was before a type or mode change.
    struct TPreviousState
    {
        std::uint32_t TypeID = 0;
        std::uint32_t ModeBits = 0;
        std::uint32_t Mask = 0;
    };
    /// The far ends of the user's connections, by the owner's port they were made to.
    using TConnectionsByPort = std::map<std::uint32_t, TUnitItemIdent>;
    /// The far ends of the user's connections, by the unit and port that held them (the
    /// word of a unit-item ident).
    using TConnectionsByIdent = std::map<std::uint32_t, TUnitItemIdent>;
    /// A mixer's default unit (ids 0xFF00 to 0xFFFF) has no sub-units, components or related
    /// parts.
    bool IsDefaultUnit() const { return GetID() >= 0xFF00 && GetID() <= 0xFFFF; }
    void InitSubUnits(Hwinfo_ns::IHWPartInfo* part);
    void InitComponents(Hwinfo_ns::IHWPartInfo* part);
    void InitRelatedParts(Hwinfo_ns::IHWPartInfo* part, const TPreviousState* previous);
    void RemoveUnrelatedParts(const TPreviousState& previous);
    /// The sub-unit with the ChildId, else the component with the ComponentID; the unit
    /// itself for 0; null when there is none.
    TIOUnit* FindChildUnit(std::uint32_t number) const;
    /// The unit of the device whose PackageID is this unit and whose ComponentID is the
    /// number; the unit itself for 0.
    TIOUnit* FindComponent(std::uint32_t number) const;
    /// The unit of the id when it is one of this unit's sub-units: it names this unit as its
    /// meta unit, or, read from a file without one, has a child number. A list may still hold
    /// the id of a sub-unit that went, and a unit added later may have taken that id.
    TIOUnit* OwnSubUnit(std::uint32_t id) const;
    /// Deletes every sub-unit from the device and empties "Subunit".
    void RemoveSubUnits();
    /// The sub-units that name this unit as their meta unit forget it.
    void DetachSubUnits();
    /// The console net that holds the unit; the mounting interfaces are appended to the list
    /// when one is given.
    Bo_ns::IBlockObject* UpdateSubunitMounting(Bo_ns::TObjectsList* list);
    /// Remembers the far ends of the unit's connections not made automatically: with
    /// byMappedPort those made to an owner's port, else those made to the unit's own port.
    /// Answers how many; with no maps given it only counts.
    static std::uint32_t CollectUserConnections(const TIOUnit& unit,
                                                TConnectionsByPort* byPort,
                                                TConnectionsByIdent* byIdent,
                                                bool byMappedPort);
    void RestoreUserConnections(const TConnectionsByPort& byPort,
                                const TConnectionsByIdent& byIdent);

    // Audio channels and logic ports from the part.
    /// The channel ids of outputs carry this bit above their address.
    static constexpr std::uint32_t OutputChannelBit = 0x8000;
    /// Where a channel's id and routings wait while the channels of a signal are numbered
    /// anew.
    static constexpr std::uint32_t RenumberingOffset = 0x10000;
    /// The entry of the label store that keeps the user's logic port labels over a database
    /// update.
    static constexpr char16_t LogicLabelsEntry[] = u"IOLOGICS";
    /// The label store's entries are ordered by id, then data word, then caption.
    struct TLabelStoreOrder
    {
        bool operator()(const Bo_ns::TListObject& a, const Bo_ns::TListObject& b) const;
    };
    using TLabelStore = std::map<Platform::UString, std::set<Bo_ns::TListObject, TLabelStoreOrder>>;

    /// "Channel" follows the part's audio signals in the unit's mode: channels without a
    /// definition go, every signal's channels are made, renumbered or kept
    /// (InitSignalChannels), and the channels end sorted by id. Nothing without a database.
    void InitAudio(Hwinfo_ns::IHWPartInfo* part, const TPreviousState& previous);
    /// The channels of one signal: one per hardware channel, with the id (range base +
    /// offset, OutputChannelBit for outputs); the right half of a pair has none of its own.
    /// An existing channel of the id keeps its settings unless the exchange's re-init list
    /// names it or its I/O type changed.
    void InitSignalChannels(Hwinfo_ns::IHWSignal* signal,
                            std::uint32_t signalID,
                            const TPreviousState& previous);
    /// Splits a pair into two mono channels or joins two mono channels into a pair; the
    /// channel comes back as the left one. True also when the channel already has the
    /// format; false for a channel that is no pair or mono channel of this unit, one
    /// without a right neighbour to join, or a pair whose right signal lies beyond the
    /// unit's range.
    bool SetChannelStereo(IQVChannel*& channel, bool stereo) override;
    /// A mono channel right after left ("Insert right channel (mono)") at left's address +
    /// 1, with left's label and settings; the users of the audio id go to it.
    TIOChannel* InsertRightChannel(TIOChannel& left, const TAudioID& audioID);
    /// Deletes the channel at the position of "Channel" ("Delete channel"), after its audio
    /// id left the selector source lists.
    void DeleteChannel(std::uint32_t position);
    /// The unit's range with the index (its signal's id), made and registered with the
    /// device when missing, set from the range record; an existing range keeps its place,
    /// which the record and base then hold.
    IAudioIDProvider*
    InitAudioProviderID(TAudioIDCreationInfo& range, std::uint32_t index, std::uint32_t& base);
    /// Empties "Channel" and the unit's ranges ("Deinit Audio"); true.
    bool DeinitAudio(const TPreviousState& previous);
    /// The CRC-32 of the text that names the part's signals in the unit's mode.
    std::uint32_t GetSignalChecksum();
    /// "GPI" and "GPO" follow the part's logic items in the unit's mode, labelled from the
    /// definitions, the labels an exchange keeps and those the label store saved.
    void InitLogic(Hwinfo_ns::IHWPartInfo* part, const TPreviousState& previous);
    /// Before a database update from the old to the new version: the labels of the logic
    /// ports that differ from the old definitions go to the label store.
    void SaveChangedLogicLabels(std::uint32_t oldVersion, std::uint32_t newVersion);
    /// What a read unit builds from its part: the XML-defined properties, the interface map
    /// and states, the signal checksum.
    void AfterLoading();
    /// The unit's steps of a database update from one version to another; false for a
    /// sub-unit or a unit without part.
    bool UpgradeHWVersion(std::uint32_t from, std::uint32_t to);
    /// One result info per change message of the unit's active function blocks between the
    /// versions (above lower, at most upper) for the kind.
    void ReportChangeMessages(std::uint32_t upper, std::uint32_t lower, std::int32_t kind);
    /// Counts those messages and, with a list, appends each as (unit id, text, data word).
    std::uint32_t ListChangeMessages(std::uint32_t upper,
                                     std::uint32_t lower,
                                     std::int32_t kind,
                                     Bo_ns::TObjectsList* list);
    /// "MaxLevelIn" and "MaxLevelOut" from the part's constants where it defines them.
    void InitMaxLevels();
    const TLabelStore& GetLabelStore() const { return FLabelStore; }

    /// A read unit builds what its part gives (AfterLoading).
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// A database update (UpgradeHWVersion).
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

private:
    void AddFixedProperties();
    void ClearItemReferences();
    void DoIOValues(Bo_ns::TBlockFilter& filter);
    void DoIOProperty(Bo_ns::TBlockFilter& filter, const char16_t* name);
    void DoIOChildren(Bo_ns::TBlockFilter*& filter);
    /// A part constant; ConstNotDefined when the part does not define it.
    std::int32_t GetPartConst(Platform::UStringView name) const;
    /// The filtered list stands while the filter and the channels do.
    void UpdateFilteredChannels(TChannelFilter filter);
    bool SetChannelGroupValue(std::uint32_t group, const char16_t* name, std::uint8_t value);
    /// The unit whose GPO answers for the GPO of the index, the index changed to its own; null
    /// when none does.
    TIOUnit* GPOSourceHolder(std::uint32_t& index);
    /// The GPO that answers for the GPO of the index; null when there is none.
    TQVObject* GPOSourcePort(std::uint32_t index);
    TQVObject* GetMixerObject();
    /// The unit of the device whose list (sub-units or components) holds this unit; a list of
    /// sub-units counts only where this unit is its own sub-unit (OwnSubUnit).
    TIOUnit* FindHolder(bool subunits) const;
    /// The own key of the number.
    TKey* OwnKey(std::uint32_t number) const;
    /// The default unit whose controls a fader module shares; null for other units and
    /// outside a mixer.
    TIOUnit* SharedDefaultUnit();
    /// The part's count of the controls divided by its strips; 0 without strips.
    std::uint32_t PerStrip(std::uint32_t (Hwinfo_ns::IHWPartInfo::*count)() const);
    /// Whether an output channel announces an AES67 stream.
    bool ProvidesStreams();
    void CopyPropertiesFrom(TIOUnit& source, bool withPFader);
    static void LabelChanging(std::uintptr_t self,
                              Bo_ns::IQXMProperty* property,
                              const Bo_ns::TQXMPropertyData& oldValue,
                              const Bo_ns::TQXMPropertyData& newValue,
                              std::int32_t phase);
    static void LabelChanged(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    static void MaxLevelInChanged(std::uintptr_t self,
                                  Bo_ns::IQXMProperty* property,
                                  const Bo_ns::TQXMPropertyData& oldValue,
                                  const Bo_ns::TQXMPropertyData& newValue,
                                  std::int32_t phase);
    static void PFaderChanging(std::uintptr_t self,
                               Bo_ns::IQXMProperty* property,
                               const Bo_ns::TQXMPropertyData& oldValue,
                               const Bo_ns::TQXMPropertyData& newValue,
                               std::int32_t phase);
    static void PFaderChanged(std::uintptr_t self,
                              Bo_ns::IQXMProperty* property,
                              const Bo_ns::TQXMPropertyData& oldValue,
                              const Bo_ns::TQXMPropertyData& newValue,
                              std::int32_t phase);
    static void AccessGroupChanged(std::uintptr_t self,
                                   Bo_ns::IQXMProperty* property,
                                   const Bo_ns::TQXMPropertyData& oldValue,
                                   const Bo_ns::TQXMPropertyData& newValue,
                                   std::int32_t phase);
    static bool ReadComputed(std::uintptr_t self,
                             Bo_ns::TQXMPropertyData& value,
                             const Bo_ns::TQXMVarParam& params);
    static bool WriteComputed(std::uintptr_t self,
                              Bo_ns::TQXMPropertyData& value,
                              const Bo_ns::TQXMVarParam& params);
    static bool ReadInterfaceState(std::uintptr_t self,
                                   Bo_ns::TQXMPropertyData& value,
                                   const Bo_ns::TQXMVarParam& params);
    /// The unit of the device with that id; null when it is none or no unit of this kind.
    TIOUnit* UnitByID(std::uint32_t id) const;
    /// The owner whose "Subunit" or "Components" holds this unit; null for none.
    TIOUnit* GetOwnerUnit() const;
    void RecordUndo(Bo_ns::IBlockObject* object, Platform::UStringView text);
    /// The re-derivation after the type or the mode bits changed; false when the device
    /// lacks the addresses the new part needs (the unit is put back) or there is no part.
    bool ApplyTypeChange(const TPreviousState& previous);
    /// Whether the device's allocator has room for the logic and encoder addresses the new
    /// part and mode need beyond the previous ones; the last shortage is shown.
    bool CheckAddressResources(const TPreviousState& previous);
    /// Interface names and audio channels stay only for a previous type the new part lists
    /// as compatible; true.
    bool CheckCompatibleChannels(const TPreviousState& previous);
    /// The properties the part's constants give, except those the exchange keeps.
    void InitPropertiesFromPart(const TPreviousState& previous);
    /// What the exchange lost, told to the user; a core controller without core redundancy
    /// switches the device's redundancy off.
    void AfterTypeChange(const TPreviousState& previous);
    void InitPropertyWords(Hwinfo_ns::IHWPartInfo* part);
    void MaskModeBits(Hwinfo_ns::IHWPartInfo* part);
    /// The revision patches and exchanges are run for: the hardware data the project uses.
    std::uint32_t ProjectRevision() const;
    /// The project's location item of the value, when the project has one.
    void AssignLocation(std::uint32_t value);
    /// A part type that hands mode changes over a device link passes its mode word to the
    /// unit at the link's other end.
    void SwitchDeviceLinkMode(const TPreviousState& previous);
    /// The sub-part or component combinations of the part for the mode bits.
    void InitCombinations(Hwinfo_ns::IHWPartInfo* part, bool components);

    std::unique_ptr<Bo_ns::TObjectsList> FComponentUserConnections;
    Bo_ns::TBVVector<std::uint32_t> FProperties;
    TPotProviderID FEncodersProviderID;
    /// The encoder pots, each a view of one address of FEncodersProviderID: they go first.
    std::vector<std::unique_ptr<TPotProviderID>> FEncoderPots;
    TQVObjectVec FChannels;
    TQVObjectVec FConnects;
    TQVObjectVec FRoutings;
    TQVObjectVec FRoutingAddrs;
    TQVObjectVec FDisplays;
    TQVObjectVec FFaderEncoders;
    TQVObjectVec FGPIs;
    TQVObjectVec FGPOs;
    Bo_ns::TBVarString2 FLabel;
    Bo_ns::TBVarString<1> FLocation;
    Bo_ns::TBVVector<std::uint32_t> FSubunits;
    Bo_ns::TBVVector<std::uint32_t> FComponents;
    Bo_ns::TInterfaceNames FInterfaceNames;
    TChannelFilter FChannelFilter;
    std::vector<IQVChannel*> FFilteredChannels;
    std::map<std::uint32_t, Hwinfo_ns::IHWInterface*> FInterfaceMap;
    std::uint32_t FTypeID = 0;
    std::uint32_t FModeBits = 0;
    std::uint8_t FChannelsChanged = 1;
    std::uint16_t FChildId = 0;
    // Its device heard of its going already, from its deletion.
    bool FRemovalNoticed = false;
    // Its sub-units or components are being built again.
    bool FRebuildingCombinations = false;
    std::uint16_t FComponentID = 0;
    std::uint16_t FDefaultUnitId = 0;
    std::uint16_t FMetaKeyOffset = 0;
    std::uint16_t FMetaDisplayOffset = 0;
    std::uint16_t FMetaEncoderOffset = 0;
    std::uint16_t FMetaUnitId = 0;
    std::uint16_t FPackageID = 0;
    std::uint8_t FPFader = 0;
    std::uint16_t FMaxLevels = 0;
    std::uint8_t FOptions = 0;
    std::uint8_t FUpdating = 0;
    std::uint32_t FHWConfigValue = 0;
    std::uint32_t FCoreDistance = 0;
    std::uint32_t FSignalChecksum = 0;
    TBOVecWrapACIPots FACI;
    TLabelStore FLabelStore;
};

}  // namespace Qvd_ns
