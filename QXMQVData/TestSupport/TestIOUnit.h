#pragma once

// The unit the tests put where a unit is asked for: it answers neutrally, so a test overrides
// only the answers it checks. And the unit and mixer classes that a device's vectors create
// in tests, with the answers the test sets.

#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Qvd_ns {
class TConsoleNets;
}

namespace Testing {

class TTestChannel;

/// A unit that is not busy and has no part, kind 0, no container, no texts and no channels;
/// the values set on it go nowhere. It has no project-object view.
class TNeutralIOUnit : public Qvd_ns::IIOUnit
{
public:
    bool IsUpdating() const override { return false; }
    std::uint32_t GetTypeID() const override { return 0; }
    std::uint32_t GetModeID() const override { return 0; }
    std::int32_t GetUnitKind() const override { return 0; }
    Bo_ns::IBlockObject* GetContainer() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Platform::UString GetConfigPartText(std::int32_t /*form*/) override { return {}; }
    Platform::UString GetInterfaceText(std::int32_t /*association*/) override { return {}; }
    void SetUnitValue(std::uint32_t /*number*/, std::int32_t /*value*/) override {}
    void ClearPartText() override {}
    std::int32_t ListChannelsOfKind(std::uint32_t /*kind*/, Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }
};

/// The neutral unit as a project object of the given class, which is its project-object view
/// and takes the class's constructors.
template <class TObject = Qvd_ns::TQVObject>
class TTestIOUnit : public TObject, public TNeutralIOUnit
{
public:
    using TObject::TObject;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
};

/// A port interface of a type; it accepts the partners whose type it lists, and is accepted
/// by those that list its own.
class TTestPortInterface : public Hwinfo_ns::THWInterface
{
public:
    TTestPortInterface(Platform::UStringView type, std::set<Platform::UString> accepts);

    bool IsCompatible(Hwinfo_ns::IHWInterface* partner,
                      Hwinfo_ns::IUnitPortManager* unit,
                      Hwinfo_ns::IUnitPortManager* other) override;

    Platform::UString Type;
    std::set<Platform::UString> Accepts;

    // The resources the unit network and the routing look for on a port.
    bool HasResourceID(std::uint32_t id) override { return Resources.contains(id); }
    /// The hashes of the resource names the port carries.
    std::set<std::uint32_t> Resources;

    // The type the unit connections ask a unit to match.
    Platform::UString GetTypeName(Hwinfo_ns::IUnitPortManager* /*unit*/,
                                  Hwinfo_ns::IUnitPortManager* /*other*/) override
    {
        return Type;
    }
};

/// A key carrier of a category that holds keys or none.
class TTestKeyCarrier : public Qvd_ns::IKeyCarrier
{
public:
    TTestKeyCarrier(std::int32_t category, bool hasKeys)
        : Category(category)
        , Keys(hasKeys)
    {}
    Platform::UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override
    {
        return {};
    }
    std::int32_t GetKeyLogicMode() override { return Category; }
    bool HasKeys() override { return Keys; }

    std::int32_t Category;
    bool Keys;
};

/// A port of a test unit: its interface and name, its connection state, what is connected
/// there (unit << 16 | port) and the unit and port it is mapped to.
struct TTestPort
{
    Hwinfo_ns::IHWInterface* Interface = nullptr;
    Platform::UString Name;
    std::int32_t State = 0;
    std::uint32_t Connected = 0;
    Qvd_ns::IIOUnit* MappedUnit = nullptr;
    std::uint32_t MappedPort = 0;
};

/// The unit a device's unit vector creates in tests: part type, mode bits, mixer, exclusion
/// states, ports, channels by object kind, key carrier and input logics are what the test
/// sets. Its type setting takes every part type but RefusedPartType. Like a real unit it
/// keeps its device's consoles current: after a read, a type setting and a mixer setting,
/// when the device's vector resets it right before destroying it, and in its destructor.
class TTestUnit : public TTestIOUnit<>
{
public:
    static constexpr std::uint32_t RefusedPartType = 0xDEAD;

    explicit TTestUnit(Bo_ns::IBlockObject* parent);
    /// Leaves its console, if its device still lives.
    ~TTestUnit() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    std::uint32_t GetTypeID() const override { return PartType; }
    std::uint32_t GetModeID() const override { return ModeBits; }
    Platform::UString GetConfigPartText(std::int32_t /*form*/) override { return Name; }
    std::int32_t ListChannelsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list) override;
    bool SetTypeID(std::uint32_t partType,
                   std::uint32_t mode,
                   std::uint32_t mode1,
                   std::uint32_t mode2) override;
    bool IsExcluded(std::int32_t state) const override { return Excluded.contains(state); }
    std::uint8_t GetMixerID() const override { return MixerID; }
    /// The console of a console unit takes the mixer too.
    bool SetMixerID(std::uint8_t mixer) override;
    std::int32_t GetUnitClass() const override { return UnitClass; }
    /// The unit's text is its name, as a real unit's is.
    Platform::UString GetInfoText() const override { return Name; }
    /// A console unit read gets its console.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// The device's vector resets a unit right before it destroys it: the unit leaves its
    /// mixer, and a console unit takes its console and the units mounted in it along.
    void Reset() override;
    std::uint16_t GetChildID() const override { return ChildID; }
    Qvd_ns::IKeyCarrier* AsKeyCarrier() override { return Carrier; }
    std::vector<Qvd_ns::IInputLogic*> GetInputLogics() override { return InputLogics; }
    std::uint32_t ListPortInterfaces(Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWInterface* GetPortInfo(std::uint32_t port) override;
    std::int32_t GetPortConnectionState(std::uint32_t port) const override;
    Qvd_ns::IIOUnit* ResolveMappedPort(std::uint32_t& port) override;
    std::uint32_t GetConnectedItem(std::uint32_t port) const override;

    std::uint32_t PartType = 0;
    std::uint32_t ModeBits = 0;
    Platform::UString Name = u"Unit";
    std::uint8_t MixerID = NoMixer;
    std::int32_t UnitClass = 0;
    std::uint16_t ChildID = 0;
    std::set<std::int32_t> Excluded;
    std::map<std::uint32_t, TTestPort> Ports;
    /// The channels of each object kind, as (id, caption).
    std::map<std::uint32_t, std::vector<std::pair<std::int32_t, Platform::UString>>> Channels;
    Qvd_ns::IKeyCarrier* Carrier = nullptr;
    std::vector<Qvd_ns::IInputLogic*> InputLogics;

    // Routing: the kind, the ranges and the routing entries the unit was given.
    /// One routing entry: the range, the address it follows, its ports (the master's in
    /// port is 0) and the address it was given.
    struct TRouteEntry
    {
        Qvd_ns::IAudioIDProvider* Range = nullptr;
        std::uint32_t Previous = 0;
        std::uint32_t InPort = 0;
        std::uint32_t OutPort = 0;
        std::uint32_t Address = 0;
    };
    std::int32_t GetUnitKind() const override { return Kind; }
    void ClearRouting() override;
    std::uint32_t AddRoutingAddr(Qvd_ns::IAudioIDProvider& range,
                                 std::uint32_t previousAddress,
                                 std::uint32_t port) override;
    std::uint32_t AddRouting(Qvd_ns::IAudioIDProvider& range,
                             std::uint32_t previousAddress,
                             std::uint32_t inPort,
                             std::uint32_t outPort) override;
    /// The lowest port whose connection names the unit.
    std::uint32_t GetPortToUnit(std::uint32_t unitNumber) override;
    std::vector<Qvd_ns::IAudioIDProvider*> GetSignalProviders() override { return Providers; }

    std::int32_t Kind = 0;
    std::vector<Qvd_ns::IAudioIDProvider*> Providers;
    std::vector<TRouteEntry> Routes;
    /// The address the next entry is given; each entry counts it up.
    std::uint32_t NextAddress = 1;
    int RoutesCleared = 0;
    /// The master entry throws, as a unit that fails half-way through a rebuild.
    bool MasterRouteThrows = false;
    // The fitting entry and the unit connections: the unit records what it hears into the
    // shared log when one is set ("<name> <code> <state>"), its distance and connections.
    void NotifyHWFitting(std::int32_t code, std::int32_t state) override;
    void NotifyUnitItemChanged(std::int32_t value,
                               const Qvd_ns::TUnitItemIdent& first,
                               const Qvd_ns::TUnitItemIdent& second) override;
    std::uint32_t GetHostUnitID() const override { return HostUnitID; }
    std::vector<std::uint32_t> GetSubUnits() const override { return SubUnits; }
    /// The first port whose interface lists the type among those it accepts.
    std::uint32_t GetCompatibleInterfaces(Platform::UStringView interfaceType) override;
    /// Records the connection, connects the port and answers whether ConnectResult is set.
    bool ConnectPart(std::uint32_t interfaceNumber,
                     Qvd_ns::IIOUnit& other,
                     std::uint32_t otherInterface,
                     std::uint8_t option) override;
    /// Through the ports of ConnectableTo only.
    bool CanConnectPart(std::uint32_t interfaceNumber,
                        Qvd_ns::IIOUnit& other,
                        std::uint32_t otherInterface) override;
    std::int32_t
    CountUnitItems(std::int32_t /*value*/, std::int32_t /*kind*/, std::int32_t /*option*/) override
    {
        return ItemCount;
    }
    Platform::UString GetText() override { return u"Dev." + Name; }
    void SetControllerDistance(std::uint32_t distance) override { Distance = distance; }
    Qxmutil_ns::IQXMSyncObject* GetPortConnectionLock() override { return &ConnectionLock; }

    struct TConnectCall
    {
        std::uint32_t Port;
        std::uint32_t OtherUnit;
        std::uint32_t OtherPort;
        std::uint8_t Option;
        friend bool operator==(const TConnectCall&, const TConnectCall&) = default;
    };
    std::vector<std::string>* Log = nullptr;
    std::int32_t ItemChanges = 0;
    std::uint32_t HostUnitID = 0;
    std::vector<std::uint32_t> SubUnits;
    std::set<std::uint32_t> ConnectableTo;
    std::vector<TConnectCall> ConnectCalls;
    std::int32_t ConnectResult = 1;
    std::int32_t ItemCount = 0;
    std::optional<std::uint32_t> Distance;
    Qxmutil_ns::TQXMSyncObject ConnectionLock;

    // The channels, the mode and the part text the device links and the web configuration
    // ask for. The channels are listed in the order they were added; a stereo one twice
    // when the filter asks for it.
    /// A channel providing the signal at the address of the unit's device.
    TTestChannel&
    AddChannel(std::uint32_t address, bool output, std::int32_t ioType, bool stereo = false);
    std::uint32_t GetFilteredChannelCount(Qvd_ns::TChannelFilter filter) override;
    Qvd_ns::IQVChannel* GetFilteredChannel(std::uint32_t index,
                                           Qvd_ns::TChannelFilter filter) override;
    std::int32_t GetFilteredChannelIndex(const Qvd_ns::IQVChannel* channel,
                                         Qvd_ns::TChannelFilter filter) override;
    /// Records "Set" "Mode" in the project's undo while there is one.
    bool SetModeBits(std::uint32_t number, std::uint32_t mask) override;
    std::uint32_t GetModeBits() const override { return ModeBits; }
    /// The first mode of the part in the database whose function blocks the bits match.
    Hwinfo_ns::IHWPartMode* GetMode() override;
    Platform::UString GetPartDescription() override { return PartDescription; }
    bool SetChannelStereo(Qvd_ns::IQVChannel*& channel, bool stereo) override;

    std::vector<std::unique_ptr<TTestChannel>> IOChannels;
    Platform::UString PartDescription;

    /// What the type setting gives a unit of a part type: a unit the device makes itself
    /// has its ports before anything connects it. Empty unless a test fills it.
    struct TPartPorts
    {
        std::map<std::uint32_t, TTestPort> Ports;
        std::set<std::uint32_t> ConnectableTo;
    };
    static std::map<std::uint32_t, TPartPorts> PortsOfPartType;
    /// The unit class the type setting gives a unit of a part type; a part type not listed
    /// keeps the class the unit has. Empty unless a test fills it.
    static std::map<std::uint32_t, std::int32_t> ClassOfPartType;

private:
    /// The consoles of the unit's device; null without a device or once it is gone.
    Qvd_ns::TConsoleNets* LiveConsoles() const;
};

/// A mixer of the project-object class that answers neutrally: no redirected collections,
/// functions, combined logics or faders; its number is its id.
template <class TObject = Qvd_ns::TQVObject>
class TNeutralMixer : public TObject, public Qvd_ns::IVirtualMixer
{
public:
    using TObject::TObject;

    Bo_ns::IBlockObject* AsBO() override { return this; }
};

/// The mixer a device's mixer vector creates in tests.
class TTestMixer : public TNeutralMixer<>
{
public:
    explicit TTestMixer(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return Carrier; }
    std::uint32_t GetTalkbackMemberID() const override { return TalkbackMemberID; }
    void RecalcFaderModules(Qvd_ns::IIOUnit* leaveOut) override
    {
        FaderModuleRecalcs.push_back(leaveOut);
    }

    Qvd_ns::IKeyCarrier* Carrier = nullptr;
    std::uint32_t TalkbackMemberID = 0;
    /// The unit each recalculation of the fader modules left out, in order.
    std::vector<Qvd_ns::IIOUnit*> FaderModuleRecalcs;
};

/// A snapshot channel position: in use and the setups that include it as the test sets.
class TTestSnapshotPos : public Qvd_ns::TQVObject, public Qvd_ns::ISnapshotChannelPos
{
public:
    explicit TTestSnapshotPos(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    bool IsInUse() const override { return InUse; }
    bool IncludesSetup(std::uint8_t setup) const override { return Setups.contains(setup); }
    void SetDefaults() override;

    bool InUse = false;
    std::set<std::uint8_t> Setups;
    /// How often the position took its defaults.
    int Defaults = 0;
};

/// A snapshot channel that keeps the mixer count it was told last.
class TTestSnapshotChannel : public Qvd_ns::TQVObject, public Qvd_ns::IMixerSnapshotChannel
{
public:
    explicit TTestSnapshotChannel(Bo_ns::IBlockObject* parent);

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Bo_ns::TBVVector<std::uint16_t>& GetMixersChannelID() override { return Entries; }
    void SetMixerCount(std::uint32_t count) override { MixerCount = count; }
    void ClearFaderChannel(std::uint16_t /*channelID*/) override {}
    bool IsTakenByOther(std::uint16_t /*channelID*/) const override { return false; }
    void AssignFaderChannel(std::uint16_t /*channelID*/, std::uint8_t /*mixer*/) override {}

    Bo_ns::TBVVector<std::uint16_t> Entries{this, 2, u"MixerSnapshotChannel", 0};

    std::uint32_t MixerCount = 0;
};

/// While it lives, the class broker creates the test classes above for the unit, mixer,
/// snapshot channel and snapshot position class ids, and plain project objects for the mixer
/// snapshots; what was registered before is registered again at its end.
class TTestDeviceClasses
{
public:
    TTestDeviceClasses();
    ~TTestDeviceClasses();
    TTestDeviceClasses(const TTestDeviceClasses&) = delete;
    TTestDeviceClasses& operator=(const TTestDeviceClasses&) = delete;

private:
    std::vector<const Bo_ns::TQXMClassID*> FReplaced;
};

}  // namespace Testing
