/*
 * Keeps a hardware unit's type and mode bits and answers from them, through the hardware database,
 * what part, mode, class, description and constants the unit has. Ports, channels, routings and
 * subunits sit in vectors that are members of the unit. On deletion the unit signs off from its
 * device, takes its links, audio and ports down and then tells the project; the destructor makes
 * up for the sign-off if no deletion came first. Edits of mode properties arrive as property
 * events and end in the mode bits, and change messages are held back while an update runs.
 */
#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

constexpr std::uint32_t UnitLogFlags = 0x2005;
constexpr std::uint8_t UnitLabelLength = 16;
constexpr char16_t PartClassFormat[] = u"PartType.%d";

IHWInfoDB* UnitDatabase()
{
    return Hwinfo_ns::GlobalHWInfoDB();
}

// The device while it still is one: a unit that an undo step holds may
// outlive its device.
IBaseDevice* LiveDeviceOf(const TQVObject& unit)
{
    // IsBlockObject is asked before the node is cast or its parent read. The first node that fails
    // the test ends the walk, with the same result as having no device.
    for (IBlockObject* node = unit.GetParent(); node && IBlockObject::IsBlockObject(node);
         node = node->GetParent()) {
        if (auto* device = dynamic_cast<IBaseDevice*>(node))
            return device;
    }
    return nullptr;
}

}  // namespace

TIOUnit::TBOVecWrapACIPots::TBOVecWrapACIPots(TIOUnit& unit)
    : TQVObjectVec(&ClassID_TPot, &unit, ACIID, u"ACI", 0)
    , FUnit(unit)
{}

TIOUnit::TIOUnit(IBlockObject* parent)
    : TKeyCarrier(parent, 0, 0, u"TIOUnit")
    , TSignalProvidingObject(this, {})
    , FComponentUserConnections(std::make_unique<TObjectsList>())
    , FProperties(this, PropertiesID, u"Properties", 0)
    , FEncodersProviderID(this, 0, 0, true, nullptr)
    , FChannels(&ClassID_TIOChannel, this, ChannelsID, u"Channel", 0)
    , FConnects(&ClassID_TIOUnitPortConnect, this, ConnectsID, u"Vector", 0)
    , FRoutings(&ClassID_TIOUnitRouting, this, RoutingsID, u"Routing", 0)
    , FRoutingAddrs(&ClassID_TIOUnitRoutingAddr, this, RoutingAddrsID, u"RoutingAddr", 0)
    , FDisplays(&ClassID_TDisplay, this, DisplaysID, u"Display", 0)
    , FFaderEncoders(&ClassID_TFaderEncoder, this, FaderEncodersID, u"FaderEncoder", 0)
    , FGPIs(&ClassID_TInputLogic, this, GPIsID, u"GPI", 0)
    , FGPOs(&ClassID_TOutputLogic, this, GPOsID, u"GPO", 0)
    , FLabel(this, UnitLabelLength, u"", 0, nullptr)
    , FSubunits(this, SubunitsID, u"Subunit", 0)
    , FComponents(this, ComponentsID, u"Components", 0)
    , FInterfaceNames(this, InterfaceNamesID, u"InterfaceNames", 0)
    , FACI(*this)
{
    SetClassID(&ClassID_TIOUnit, TQXMVarParam());
    SetElemName(u"IOUNIT");
    // This comes last, when the class id, the element name and all members are in place for the
    // properties to refer to.
    AddFixedProperties();
}

TIOUnit::~TIOUnit()
{
    // The walk up the parents replaces GetDevice here, and without a live device nothing is signed
    // off. The console is removed even when BeforeDelete has already told the device about the
    // unit.
    if (IBaseDevice* device = LiveDeviceOf(*this)) {
        // An undo step or a holding unit frees a unit without a deletion first.
        if (!FRemovalNoticed)
            device->NotifyUnitRemoval(GetID());
        (void)device->GetConsoles().RemoveConsoleOfUnit(this);
    }
}

std::unique_ptr<IQXMClass> TIOUnit::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TIOUnit>(parent);
}

TBBaseStringIntf* TIOUnit::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FLabel);
}

// A unit that is its own master has no prefix. A subunit labelled Mic under the master Rack gives
// Rack.Mic; with an empty label, type 12 and id 3 it gives Rack.12-3. The unqualified name has no
// such fallback and can be empty.
Platform::UString TIOUnit::GetUnitName(bool qualified) const
{
    const Platform::UString& own = FLabel.GetText();
    if (!qualified)
        return own;
    const TIOUnit& master = GetMasterUnit();
    if (&master == this)
        return own;
    const Platform::UString& masterLabel = master.FLabel.GetText();
    if (own.empty())
        return Platform::Format(u"%s.%d-%d", masterLabel, static_cast<std::int32_t>(FTypeID),
                                static_cast<std::int32_t>(GetID()));
    return Platform::Format(u"%s.%s", masterLabel, own);
}

// The order counts: the device is told while the unit still has its type, links and parts, then
// these are taken down, and the project hears of it at the end.
void TIOUnit::BeforeDelete()
{
    if (IBaseDevice* device = GetDevice()) {
        // Keeps the destructor, which runs later, from telling the device a second time.
        FRemovalNoticed = true;
        device->NotifyUnitRemoval(GetID());
    }
    // Type and mode bits are saved before the teardown starts, because RemoveUnrelatedParts and
    // DeinitAudio are given the state the unit had.
    const TPreviousState previous{FTypeID, FModeBits, 0xFFFFFFFF};
    Qxminfo_ns::LogMessage(UnitLogFlags, u"IOUnit::BefDelete  - unit-id(%u) unit-type(%u)", GetID(),
                           FTypeID);
    (void)SetMixerID(IIOUnit::NoMixer);
    RemoveSubUnits();
    RemoveConnects();
    ReleaseDeviceLinks();
    RemoveUnrelatedParts(previous);
    (void)DeinitAudio(previous);
    // Its ports' logic goes with the unit.
    FGPIs.Clear();
    FGPOs.Clear();
    UpdateEncoders(nullptr, false);
    DetachSubUnits();
    // Device and project are fetched only now, after the teardown. Without a device the message
    // carries 0 as the device id; without a project none is sent.
    IBaseDevice* device = GetDevice();
    IQVProject* project = GetProject();
    if (project)
        project->NotifyChange(UnitChangeKind, device ? device->AsQVO()->AsBO()->GetID() : 0,
                              ActionDeleted, GetID());
}

// The device's fitter and fitting state are dropped before the unit's own data is reset. This
// needs the concrete TBaseDevice; with no device, or one of another class, only the base reset
// runs.
void TIOUnit::Reset()
{
    if (auto* device = dynamic_cast<TBaseDevice*>(GetDevice())) {
        device->DelFitter();
        device->ResetHWFittingState();
    }
    TKeyCarrier::Reset();
}

// Type 0 is never looked up and gives null, as does a missing database. The part is fetched on
// every call, so it follows a change of FTypeID at once.
IHWPartInfo* TIOUnit::GetPartInfo()
{
    IHWInfoDB* database = UnitDatabase();
    return database && FTypeID != 0 ? database->GetPart(FTypeID) : nullptr;
}

Platform::UString TIOUnit::GetPartDescription()
{
    IHWPartInfo* part = GetPartInfo();
    if (!part)
        return {};
    // The mode id is an optional argument passed by address; null asks for the description without
    // regard to a mode.
    if (GetMode()) {
        const std::uint32_t modeID = GetModeID();
        return part->GetDescription(&modeID);
    }
    return part->GetDescription(nullptr);
}

// The lookup is repeated here because GetPartInfo is not const. A unit without a part has class 0.
std::int32_t TIOUnit::GetUnitClass() const
{
    IHWInfoDB* database = UnitDatabase();
    IHWPartInfo* part = database && FTypeID != 0 ? database->GetPart(FTypeID) : nullptr;
    return part ? static_cast<std::int32_t>(part->GetClass()) : 0;
}

// The mode is worked out from the current mode bits on every call, so a pointer from an earlier
// call may no longer fit after they change.
Hwinfo_ns::IHWPartMode* TIOUnit::GetMode()
{
    IHWPartInfo* part = GetPartInfo();
    return part ? part->FindModeByFctBlockBits(FModeBits) : nullptr;
}

// The result is 0 if the part, the mode or its block object is missing; callers that must know
// whether there is a mode should ask GetMode.
std::uint32_t TIOUnit::GetModeID() const
{
    Hwinfo_ns::IHWPartMode* mode = const_cast<TIOUnit*>(this)->GetMode();
    const IBlockObject* block = mode ? mode->AsHWInfo()->AsBlockObject() : nullptr;
    return block ? block->GetID() : 0;
}

bool TIOUnit::IsUpdating() const
{
    return FUpdating != 0;
}

// Type 1205 gives the class name PartType.1205, so this has to run again after FTypeID changes.
void TIOUnit::UpdateXMLClass()
{
    (void)SetClassName(Platform::Format(PartClassFormat, static_cast<std::int32_t>(FTypeID)));
}

void TIOUnit::NotifyUnitChanged(std::uintptr_t value)
{
    // A message that comes during an update is dropped, not queued for later.
    if (FUpdating != 0)
        return;
    IQVProject* project = GetProject();
    if (!project)
        return;
    IBaseDevice* device = GetDevice();
    project->NotifyChange(UnitChangeKind, device ? device->AsQVO()->AsBO()->GetID() : 0,
                          ActionChanged, value);
}

// Acts only after a change, only for a property whose event text contains MODEBITSCHANGE, and only
// if it has a storage descriptor. The new value is moved to its place in the mode word and passed
// with the field's mask: value 3 at shift 4 becomes 0x30. True means that the event was handled.
bool TIOUnit::OnModeBitsChange(IQXMProperty* property,
                               std::int32_t kind,
                               Platform::UStringView text,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& newValue)
{
    if (kind != xpeAfterChange || text.find(u"MODEBITSCHANGE") == Platform::UStringView::npos
        || !property)
        return false;
    const tstor* storage = property->GetInfo().GetStorage();
    if (!storage)
        return false;
    // A field outside the word has no mask either, so it sets nothing.
    const auto value = static_cast<std::uint32_t>(newValue.AsInt());
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined in C++, so the
    // range is tested before the shift.
    const bool inWord = storage->Shift >= 0 && storage->Shift < 32;
    (void)SetModeBits(inWord ? value << storage->Shift : 0, storage->Mask);
    return true;
}

bool TIOUnit::OnPropertyEvent(IQXMProperty* property,
                              std::int32_t event,
                              Platform::UStringView text,
                              const TQXMPropertyData& oldValue,
                              const TQXMPropertyData& newValue)
{
    return OnModeBitsChange(property, event, text, oldValue, newValue);
}

std::int32_t TIOUnit::GetUnitKind() const
{
    IHWPartInfo* part = const_cast<TIOUnit*>(this)->GetPartInfo();
    if (!part)
        return 0;
    // The database class does not settle panel against fader; FPFader does. A panel part with
    // FPFader 255 reports FaderClass, and a fader part with any other value reports PanelClass.
    // GetUnitClass returns the class as the database has it.
    const auto kind = static_cast<std::int32_t>(part->GetClass());
    if (kind == PanelClass || kind == FaderClass)
        return FPFader == 255 ? FaderClass : PanelClass;
    return kind;
}

std::vector<IAudioIDProvider*> TIOUnit::GetSignalProviders()
{
    // A provider's position in the result is its index; null entries would not be filtered out.
    std::vector<IAudioIDProvider*> providers;
    for (std::uint32_t index = 0; index < GetProviderCount(); ++index)
        providers.push_back(GetProvider(index));
    return providers;
}

// ConstNotDefined stands for a missing database, a missing part and a resource that is no define.
// Callers have to compare with it before they use the number.
std::int32_t TIOUnit::GetPartConst(Platform::UStringView name) const
{
    IHWInfoDB* database = UnitDatabase();
    IHWPartInfo* part = const_cast<TIOUnit*>(this)->GetPartInfo();
    if (!database || !part)
        return ConstNotDefined;
    const TResourceValue value = database->GetPartValue(FTypeID, FModeBits, name);
    return value.Kind == TResourceKind::rkDefine ? value.Value : ConstNotDefined;
}

bool TIOUnit::HasGaps()
{
    // The marker is ruled out first, so a part that does not define the constant counts as having
    // no gaps, the same as one that defines it as 0.
    const std::int32_t value = GetPartConst(u"RESOURCE.HASGAPS");
    return value != ConstNotDefined && value != 0;
}

std::int32_t TIOUnit::GetConstValue(Platform::UStringView name)
{
    return GetConst(name, this, 0);
}

}  // namespace Qvd_ns
