#include "TestIOUnit.h"

#include "TestChannel.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <stdexcept>
#include <utility>

namespace Testing {

namespace {

template <class TObject>
std::unique_ptr<Bo_ns::IQXMClass> CreateTestObject(Bo_ns::IBlockObject* parent,
                                                   const Bo_ns::TQXMClassID& classID)
{
    auto object = std::make_unique<TObject>(parent);
    object->SetClassID(&classID, Bo_ns::TQXMVarParam());
    return object;
}

std::unique_ptr<Bo_ns::IQXMClass> CreateMixerSnapshot(Bo_ns::IBlockObject* parent,
                                                      Bo_ns::TQXMClassInfo** /*info*/)
{
    auto object = std::make_unique<Qvd_ns::TQVObject>(parent, 0, false, 0);
    object->SetClassID(&Qvd_ns::ClassID_TMixerSnapshot, Bo_ns::TQXMVarParam());
    return object;
}

struct TTestClass
{
    const Bo_ns::TQXMClassID* ClassID;
    const char* Name;
    Bo_ns::TQXMCreateFunction Create;
};

const TTestClass TestClasses[] = {
    {&Qvd_ns::ClassID_TIOUnit, "Testing::TTestUnit", &TTestUnit::Create},
    {&Qvd_ns::ClassID_TVirtualMixer, "Testing::TTestMixer", &TTestMixer::Create},
    {&Qvd_ns::ClassID_TSnapshotPosition, "Testing::TTestSnapshotPos", &TTestSnapshotPos::Create},
    {&Qvd_ns::ClassID_TMixerSnapshotChannel, "Testing::TTestSnapshotChannel",
     &TTestSnapshotChannel::Create},
    {&Qvd_ns::ClassID_TMixerSnapshot, "Testing::TMixerSnapshot", &CreateMixerSnapshot},
};

}  // namespace

TTestPortInterface::TTestPortInterface(Platform::UStringView type,
                                       std::set<Platform::UString> accepts)
    : THWInterface(nullptr)
    , Type(type)
    , Accepts(std::move(accepts))
{}

bool TTestPortInterface::IsCompatible(Hwinfo_ns::IHWInterface* partner,
                                      Hwinfo_ns::IUnitPortManager* /*unit*/,
                                      Hwinfo_ns::IUnitPortManager* /*other*/)
{
    const auto* other = dynamic_cast<const TTestPortInterface*>(partner);
    return other && (Accepts.contains(other->Type) || other->Accepts.contains(Type));
}

std::map<std::uint32_t, TTestUnit::TPartPorts> TTestUnit::PortsOfPartType;
std::map<std::uint32_t, std::int32_t> TTestUnit::ClassOfPartType;

TTestUnit::TTestUnit(Bo_ns::IBlockObject* parent)
    : TTestIOUnit<>(parent, 0, false, 0)
{}

TTestUnit::~TTestUnit()
{
    if (Qvd_ns::TConsoleNets* consoles = LiveConsoles())
        (void)consoles->RemoveConsoleOfUnit(this);
}

Qvd_ns::TConsoleNets* TTestUnit::LiveConsoles() const
{
    // A unit an undo step holds may outlive its device, and one its device destroys goes
    // while the device is half gone: a parent is asked only while it is still a block
    // object. The consoles are the device's first member, so they outlive its units.
    for (Bo_ns::IBlockObject* node = GetParent(); node && Bo_ns::IBlockObject::IsBlockObject(node);
         node = node->GetParent()) {
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return &device->GetConsoles();
    }
    return nullptr;
}

void TTestUnit::AfterUpgradeData(Bo_ns::TBlockFilter& filter)
{
    TTestIOUnit<>::AfterUpgradeData(filter);
    if (Qvd_ns::TConsoleNets* consoles = LiveConsoles())
        consoles->CreateDeviceConsoles(this);
}

void TTestUnit::Reset()
{
    (void)SetMixerID(NoMixer);
    if (Qvd_ns::TConsoleNets* consoles = LiveConsoles())
        consoles->DeleteConsoleOfUnit(this);
    TTestIOUnit<>::Reset();
}

std::unique_ptr<Bo_ns::IQXMClass> TTestUnit::Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
{
    return CreateTestObject<TTestUnit>(parent, Qvd_ns::ClassID_TIOUnit);
}

std::int32_t TTestUnit::ListChannelsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list)
{
    const auto found = Channels.find(kind);
    if (found == Channels.end())
        return 0;
    for (const auto& [id, caption] : found->second)
        list.Add(Bo_ns::TListObject(id, caption, 0));
    return static_cast<std::int32_t>(found->second.size());
}

bool TTestUnit::SetTypeID(std::uint32_t partType,
                          std::uint32_t /*mode*/,
                          std::uint32_t mode1,
                          std::uint32_t /*mode2*/)
{
    if (partType == RefusedPartType)
        return false;
    PartType = partType;
    ModeBits = mode1;
    const auto ports = PortsOfPartType.find(partType);
    if (ports != PortsOfPartType.end()) {
        Ports = ports->second.Ports;
        ConnectableTo = ports->second.ConnectableTo;
    }
    const std::int32_t before = UnitClass;
    if (const auto unitClass = ClassOfPartType.find(partType); unitClass != ClassOfPartType.end())
        UnitClass = unitClass->second;
    if (Qvd_ns::TConsoleNets* consoles = LiveConsoles())
        (void)consoles->OnUnitClassChanged(this, UnitClass, before);
    return true;
}

bool TTestUnit::SetMixerID(std::uint8_t mixer)
{
    MixerID = mixer;
    if (Qvd_ns::TConsoleNets* consoles = LiveConsoles())
        consoles->SetConsoleMixer(this, mixer);
    return true;
}

std::uint32_t TTestUnit::ListPortInterfaces(Bo_ns::TObjectsList& list)
{
    for (const auto& [number, port] : Ports)
        list.Add(Bo_ns::TListObject(port.Interface ? port.Interface->AsHWInfo() : nullptr,
                                    static_cast<std::int32_t>(number), port.Name, 0));
    return static_cast<std::uint32_t>(Ports.size());
}

Hwinfo_ns::IHWInterface* TTestUnit::GetPortInfo(std::uint32_t port)
{
    const auto found = Ports.find(port);
    return found == Ports.end() ? nullptr : found->second.Interface;
}

std::int32_t TTestUnit::GetPortConnectionState(std::uint32_t port) const
{
    const auto found = Ports.find(port);
    return found == Ports.end() ? 0 : found->second.State;
}

Qvd_ns::IIOUnit* TTestUnit::ResolveMappedPort(std::uint32_t& port)
{
    const auto found = Ports.find(port);
    if (found == Ports.end() || !found->second.MappedUnit)
        return this;
    port = found->second.MappedPort;
    return found->second.MappedUnit;
}

std::uint32_t TTestUnit::GetConnectedItem(std::uint32_t port) const
{
    const auto found = Ports.find(port);
    return found == Ports.end() ? 0 : found->second.Connected;
}

void TTestUnit::NotifyHWFitting(std::int32_t code, std::int32_t state)
{
    if (Log)
        Log->push_back(Platform::UStringToUtf8(Name) + " " + std::to_string(code) + " "
                       + std::to_string(state));
}

void TTestUnit::NotifyUnitItemChanged(std::int32_t /*value*/,
                                      const Qvd_ns::TUnitItemIdent& /*first*/,
                                      const Qvd_ns::TUnitItemIdent& /*second*/)
{
    ++ItemChanges;
}

std::uint32_t TTestUnit::GetCompatibleInterfaces(Platform::UStringView interfaceType)
{
    for (const auto& [number, port] : Ports) {
        const auto* type = dynamic_cast<const TTestPortInterface*>(port.Interface);
        if (type && type->Accepts.contains(Platform::UString(interfaceType)))
            return number;
    }
    return 0;
}

bool TTestUnit::ConnectPart(std::uint32_t interfaceNumber,
                            Qvd_ns::IIOUnit& other,
                            std::uint32_t otherInterface,
                            std::uint8_t option)
{
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(&other);
    const std::uint32_t otherUnit = node ? node->GetID() : 0;
    ConnectCalls.push_back({interfaceNumber, otherUnit, otherInterface, option});
    Ports[interfaceNumber].Connected = otherUnit << 16 | otherInterface;
    return ConnectResult != 0;
}

bool TTestUnit::CanConnectPart(std::uint32_t interfaceNumber,
                               Qvd_ns::IIOUnit& /*other*/,
                               std::uint32_t /*otherInterface*/)
{
    return ConnectableTo.contains(interfaceNumber);
}

TTestMixer::TTestMixer(Bo_ns::IBlockObject* parent)
    : TNeutralMixer(parent, 0, false, 0)
{}

std::unique_ptr<Bo_ns::IQXMClass> TTestMixer::Create(Bo_ns::IBlockObject* parent,
                                                     Bo_ns::TQXMClassInfo** /*info*/)
{
    return CreateTestObject<TTestMixer>(parent, Qvd_ns::ClassID_TVirtualMixer);
}

TTestSnapshotPos::TTestSnapshotPos(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{}

std::unique_ptr<Bo_ns::IQXMClass> TTestSnapshotPos::Create(Bo_ns::IBlockObject* parent,
                                                           Bo_ns::TQXMClassInfo** /*info*/)
{
    return CreateTestObject<TTestSnapshotPos>(parent, Qvd_ns::ClassID_TSnapshotPosition);
}

void TTestSnapshotPos::SetDefaults()
{
    TQVObject::SetDefaults();
    ++Defaults;
}

TTestSnapshotChannel::TTestSnapshotChannel(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{}

std::unique_ptr<Bo_ns::IQXMClass> TTestSnapshotChannel::Create(Bo_ns::IBlockObject* parent,
                                                               Bo_ns::TQXMClassInfo** /*info*/)
{
    return CreateTestObject<TTestSnapshotChannel>(parent, Qvd_ns::ClassID_TMixerSnapshotChannel);
}

TTestDeviceClasses::TTestDeviceClasses()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    for (const TTestClass& test : TestClasses) {
        if (broker.UnregisterClass(test.ClassID))
            FReplaced.push_back(test.ClassID);
        broker.RegisterClass(test.ClassID, test.Create, test.Name);
    }
}

TTestDeviceClasses::~TTestDeviceClasses()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    for (const TTestClass& test : TestClasses)
        (void)broker.UnregisterClass(test.ClassID);
    for (const Qvd_ns::TQVClassRow& row : Qvd_ns::QVClassTable()) {
        for (const Bo_ns::TQXMClassID* replaced : FReplaced) {
            if (row.ClassID == replaced)
                broker.RegisterClass(row.ClassID, row.Create, row.Name, row.ClassFunction);
        }
    }
}

void TTestUnit::ClearRouting()
{
    Routes.clear();
    ++RoutesCleared;
}

std::uint32_t TTestUnit::AddRoutingAddr(Qvd_ns::IAudioIDProvider& range,
                                        std::uint32_t previousAddress,
                                        std::uint32_t port)
{
    if (MasterRouteThrows)
        throw std::runtime_error("the unit refuses the route");
    Routes.push_back({&range, previousAddress, 0, port, NextAddress});
    return NextAddress++;
}

std::uint32_t TTestUnit::AddRouting(Qvd_ns::IAudioIDProvider& range,
                                    std::uint32_t previousAddress,
                                    std::uint32_t inPort,
                                    std::uint32_t outPort)
{
    Routes.push_back({&range, previousAddress, inPort, outPort, NextAddress});
    return NextAddress++;
}

std::uint32_t TTestUnit::GetPortToUnit(std::uint32_t unitNumber)
{
    for (const auto& [number, port] : Ports) {
        if (port.Connected != 0 && port.Connected >> 16 == unitNumber)
            return number;
    }
    return 0;
}

}  // namespace Testing
