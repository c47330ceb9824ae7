#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t CloudLogFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;

// Units carried by two different units are not connected; with carriedByB, a carried A
// connects only to its own carrier when B is carried by none.
bool CarriersAllow(IIOUnit& a, IIOUnit& b, bool carriedByB)
{
    const std::uint32_t carrierA = a.GetHostUnitID();
    const std::uint32_t carrierB = b.GetHostUnitID();
    if (carrierA != 0 && carrierB != 0 && carrierA != carrierB)
        return false;
    return !carriedByB || carrierA == 0 || carrierB != 0 || carrierA == UnitNumberOf(b);
}

// The id schema "FileItem"; the project keeps a provider of its own under the same number.
constexpr std::uint32_t FileItemScheme = 109;

// The first device among the object and its parents.
IBaseDevice* OwningDevice(Bo_ns::IBlockObject* object)
{
    for (Bo_ns::IBlockObject* node = object; node; node = node->GetParent()) {
        if (auto* device = dynamic_cast<IBaseDevice*>(node))
            return device;
    }
    return nullptr;
}

}  // namespace

std::int32_t TBaseDevice::ConnectPartsInterfaces(IIOUnit* a,
                                                 IIOUnit* b,
                                                 Platform::UStringView interfaceName,
                                                 std::uint8_t option)
{
    Bo_ns::TObjectsList interfaces(u"BDConctPartsIFs", this);
    if (!a || !b || !CarriersAllow(*a, *b, true))
        return 0;
    (void)a->ListPortInterfaces(interfaces);
    for (const Bo_ns::TListObject& entry : interfaces) {
        const auto number = static_cast<std::uint32_t>(entry.GetID());
        if ((!interfaceName.empty() && entry.GetCaption() != interfaceName)
            || a->GetConnectedItem(number) != 0)
            continue;
        Hwinfo_ns::IHWInterface* port = a->GetPortInfo(number);
        if (!port)
            continue;
        const std::uint32_t other =
            b->GetCompatibleInterfaces(port->GetTypeName(a->AsPortManager(), b->AsPortManager()));
        if (other != 0)
            return a->ConnectPart(number, *b, other, option);
    }
    return 0;
}

std::int32_t TBaseDevice::ConnectTwoPartsInterfaces(IIOUnit* a,
                                                    IIOUnit* b,
                                                    std::uint32_t interfaceOfB,
                                                    std::uint8_t option)
{
    if (!a || !b)
        return 0;
    Bo_ns::TObjectsList interfaces(u"BDCnct2PartsIFs", this);
    if (!CarriersAllow(*a, *b, false))
        return 0;
    (void)a->ListPortInterfaces(interfaces);
    for (const Bo_ns::TListObject& entry : interfaces) {
        const auto number = static_cast<std::uint32_t>(entry.GetID());
        if (a->GetConnectedItem(number) == 0 && a->CanConnectPart(number, *b, interfaceOfB))
            return a->ConnectPart(number, *b, interfaceOfB, option);
    }
    return 0;
}

IIOUnit* TBaseDevice::InsertIOUnitByName(Platform::UStringView hardwareName,
                                         Platform::UStringView modeName,
                                         Platform::UStringView label)
{
    const std::size_t first = hardwareName.find(u'_');
    const Platform::UStringView prefix =
        hardwareName.substr(0, first == Platform::UStringView::npos ? 0 : first + 1);
    const Platform::UStringView rest = hardwareName.substr(prefix.size());
    const std::size_t last = rest.rfind(u'_');
    const Platform::UString partName =
        Platform::UString(prefix)
        + Platform::UString(last == Platform::UStringView::npos ? rest : rest.substr(0, last));
    std::uint32_t partType = 0;
    std::uint32_t mode = 0;
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB()) {
        const Bo_ns::TResourceValue type = database->GetConstByName(u"$Parttype." + partName);
        if (Bo_ns::IsDefinedResourceValue(type))
            partType = static_cast<std::uint32_t>(type.Value);
        mode = static_cast<std::uint32_t>(database->GetConstID(modeName, hardwareName));
    }
    IIOUnit* unit = InsertIOUnit(partType, 0, mode, 0);
    if (unit && !label.empty()) {
        if (auto* object = dynamic_cast<TQVObject*>(unit->AsQVO()))
            (void)object->SetLabel(label);
    }
    return unit;
}

IIOUnit* TBaseDevice::InsertConnectedIOUnit(IIOUnit* unit,
                                            Platform::UStringView hardwareName,
                                            Platform::UStringView modeName)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const std::int32_t interfaceNumber =
        database ? database->GetConstPort(modeName, hardwareName) : 0;
    IIOUnit* created = InsertIOUnitByName(hardwareName, modeName, u"");
    (void)ConnectTwoPartsInterfaces(created, unit, static_cast<std::uint32_t>(interfaceNumber), 0);
    return created;
}

std::int32_t TBaseDevice::BuildResourceCloud(std::uint32_t centre,
                                             Bo_ns::TObjectsList& cloud,
                                             Platform::UStringView resource,
                                             bool fitted)
{
    const Platform::UString name = Platform::UpperCase(resource);
    if (!fitted && UpdateHWFitting(0) != FittingDone)
        return 0;
    if (cloud.ContainsId(static_cast<std::int32_t>(centre)))
        return 0;
    Hwinfo_ns::IHWFitter* fitter = GetCurrentFitter();
    if (!fitter)
        return 0;
    const Bo_ns::TResourceKind kind =
        fitter->GetPartValue(static_cast<std::int32_t>(centre), name, 0).Kind;
    if (kind != Bo_ns::TResourceKind::rkDefine && kind != Bo_ns::TResourceKind::rkSum)
        return 0;
    if (IIOUnit* unit = GetIOUnit(centre)) {
        cloud.Add(Bo_ns::TListObject(dynamic_cast<Bo_ns::IBlockObject*>(unit),
                                     static_cast<std::int32_t>(centre), unit->GetText(), 0));
        Bo_ns::TObjectsList ports;
        (void)unit->ListPortInterfaces(ports);
        for (const Bo_ns::TListObject& port : ports) {
            const auto number = static_cast<std::uint32_t>(port.GetID());
            const std::uint32_t connected = unit->GetConnectedItem(number);
            const std::uint32_t other = connected >> 16;
            if (connected == 0 || !GetIOUnit(other))
                continue;
            if (Hwinfo_ns::IHWFitter::CanCarry(fitter->GetInterfaceCapacity(
                    static_cast<std::int32_t>(centre), static_cast<std::int32_t>(number), name))
                && Hwinfo_ns::IHWFitter::CanCarry(fitter->GetInterfaceCapacity(
                    static_cast<std::int32_t>(other), static_cast<std::int32_t>(connected & 0xFFFF),
                    name)))
                (void)BuildResourceCloud(other, cloud, name, true);
        }
        for (const std::uint32_t carried : unit->GetSubUnits())
            (void)BuildResourceCloud(carried, cloud, name, true);
    }
    if (!cloud.Empty() && cloud[0].GetID() == static_cast<std::int32_t>(centre))
        Qxminfo_ns::LogMessage(CloudLogFlags, u"Resource Cloud: Center= %d, Cloud =%s", centre,
                               cloud.GetText(u", "));
    return static_cast<std::int32_t>(cloud.Count());
}

bool TBaseDevice::IsWidescreen()
{
    if (FWidescreen == NotComputed) {
        FWidescreen = 0;
        for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
            auto* part = dynamic_cast<Bo_ns::IHWConfigPart*>(FIOUnits.GetByIndex(index));
            if (part && part->GetConst(u"RESOURCE.WIDESCREEN", nullptr, 0) == 1) {
                FWidescreen = 1;
                break;
            }
        }
    }
    return FWidescreen == 1;
}

std::int32_t TBaseDevice::SumUnitItems(std::int32_t value, std::int32_t option)
{
    std::int32_t sum = 0;
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (auto* unit = dynamic_cast<IIOUnit*>(FIOUnits.GetByIndex(index)))
            sum += unit->CountUnitItems(value, 3, option);
    }
    return sum;
}

bool TBaseDevice::UsesFileItems()
{
    IQVProject* project = GetProject();
    Bo_ns::IItemRegister* itemRegister = project ? project->AsIR() : nullptr;
    const Bo_ns::TObjectIDSchema* schema = GetIDScheme(FileItemScheme);
    if (!itemRegister || !schema)
        return false;
    IIDProviderCollection* own = project->GetIDProviders();
    const Bo_ns::IItemIDProvider* projectFiles =
        own ? own->GetProviderForScheme(FileItemScheme) : nullptr;
    Bo_ns::TObjectsList providers(u"BDUsesResLO", nullptr);
    (void)itemRegister->ListProviders(schema, &providers);
    const Bo_ns::TItemIDRefTest heldHere = [this](const Bo_ns::IItemIDRefBase& reference) {
        const Bo_ns::IRegisteredValue* value = reference.GetRegisteredValue();
        return value && OwningDevice(value->GetOwner()) == static_cast<IBaseDevice*>(this);
    };
    for (const Bo_ns::TListObject& entry : providers) {
        auto* provider = dynamic_cast<Bo_ns::IItemIDProvider*>(entry.GetObject<Bo_ns::IQXMClass>());
        if (!provider || provider == projectFiles)
            continue;
        Bo_ns::TValueRegister values;
        provider->CollectReferences(values, heldHere);
        if (!values.empty())
            return true;
    }
    return false;
}

void ListDeviceIOUnits(IBaseDevice* device, Bo_ns::TObjectsList& list)
{
    if (!device)
        return;
    TQVObjectVec& units = device->GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        Bo_ns::IBlockObject* node = units.GetByIndex(index);
        auto* unit = dynamic_cast<IIOUnit*>(node);
        if (!unit)
            continue;
        IQVObject* object = unit->AsQVO();
        auto* labelled = dynamic_cast<TQVObject*>(object);
        list.Add(Bo_ns::TListObject(
            object ? static_cast<Bo_ns::IQXMEditObject*>(object->AsEditObject()) : nullptr,
            static_cast<std::int32_t>(node->GetID()),
            labelled ? labelled->GetLabel() : Platform::UString(),
            static_cast<std::int32_t>(unit->GetTypeID())));
    }
}

}  // namespace Qvd_ns
