// The units a unit's part is made of or needs beside it: sub-units, components and related
// parts, rebuilt after a type or mode change with the user's connections to them kept.

#include "IOUnit.h"
#include "IOUnitPortConnect.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

constexpr std::uint32_t CombinationTrace = 0x2005;

// One entry of a part's list of sub-parts, components or related parts.
struct TCombination
{
    std::uint32_t Number = 0;
    std::uint32_t TypeID = 0;
    std::uint32_t ModeID = 0;
    Platform::UString Label;
    std::uint32_t Unit2 = 0;
    std::uint32_t Port = 0;
    std::uint32_t Port2 = 0;
    std::uint32_t Unit2B = 0;
    std::uint32_t PortB = 0;
    std::uint32_t Port2B = 0;
    std::uint16_t KeyOffset = 0;
    std::uint16_t DisplayOffset = 0;
    std::uint16_t EncoderOffset = 0;
};

std::vector<TCombination> ReadCombinations(const TObjectsList& list)
{
    std::vector<TCombination> combinations;
    for (const TListObject& entry : list) {
        IHWInfo* info = entry.GetObject<IHWInfo>();
        IQXMPropertyManager* values = info ? info->AsPropertyManager() : nullptr;
        if (!values)
            continue;
        const auto number = [values](const char16_t* name) {
            return values->GetPropValue<std::uint32_t>(name, false);
        };
        TCombination combination;
        const IBlockObject* block = info->AsBlockObject();
        combination.Number = block ? block->GetID() : 0;
        combination.TypeID = number(u"TypeID");
        combination.ModeID = number(u"ModeID");
        combination.Label = values->GetPropertyText(u"Label", nullptr, u"");
        combination.Unit2 = number(u"Unit2ID");
        combination.Port = number(u"PortID");
        combination.Port2 = number(u"Port2ID");
        combination.Unit2B = number(u"Unit2IDB");
        combination.PortB = number(u"PortIDB");
        combination.Port2B = number(u"Port2IDB");
        combination.KeyOffset = static_cast<std::uint16_t>(number(u"KeyOffset"));
        combination.DisplayOffset = static_cast<std::uint16_t>(number(u"DisplayOffset"));
        combination.EncoderOffset = static_cast<std::uint16_t>(number(u"EncoderOffset"));
        combinations.push_back(combination);
    }
    return combinations;
}

// The mode of the combination's part: its function blocks and its bit filter; {0, 0} when
// the part has no such mode.
std::pair<std::uint32_t, std::uint32_t> CombinationModeOf(IHWInfoDB& database,
                                                          const TCombination& entry)
{
    IHWPartInfo* part = database.GetPart(entry.TypeID);
    auto* mode =
        part ? dynamic_cast<Hwinfo_ns::THWPartMode*>(database.GetPartMode(part, entry.ModeID))
             : nullptr;
    if (!mode)
        return {0, 0};
    return {mode->GetActiveFctBlockBits(), mode->GetBitFilter()};
}

void EraseUnitID(TBVVector<std::uint32_t>& ids, std::uint32_t id)
{
    for (auto it = ids.begin(); it != ids.end(); ++it) {
        if (*it == id) {
            (void)ids.Delete(it);
            return;
        }
    }
}

}  // namespace

TIOUnit* TIOUnit::FindComponent(std::uint32_t number) const
{
    if (number == 0)
        return const_cast<TIOUnit*>(this);
    IBaseDevice* device = GetDevice();
    if (!device)
        return nullptr;
    const TQVObjectVec& units = device->GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<TIOUnit*>(units.GetByIndex(index));
        // The number is compared whole: one beyond 16 bits names no component.
        if (unit && unit->FPackageID == GetID() && std::uint32_t{unit->FComponentID} == number)
            return unit;
    }
    return nullptr;
}

TIOUnit* TIOUnit::OwnSubUnit(std::uint32_t id) const
{
    TIOUnit* unit = UnitByID(id);
    if (!unit || unit == this)
        return nullptr;
    const bool named =
        unit->FMetaUnitId == GetID() || (unit->FMetaUnitId == 0 && unit->FChildId != 0);
    return named ? unit : nullptr;
}

TIOUnit* TIOUnit::FindChildUnit(std::uint32_t number) const
{
    if (number == 0)
        return const_cast<TIOUnit*>(this);
    for (const std::uint32_t id : FSubunits) {
        TIOUnit* unit = OwnSubUnit(id);
        if (unit && unit->FChildId == number)
            return unit;
    }
    return FindComponent(number);
}

IIOUnit* TIOUnit::FindSubUnit(std::uint32_t number)
{
    return number != 0 ? FindChildUnit(number) : nullptr;
}

std::uint32_t TIOUnit::CollectUserConnections(const TIOUnit& unit,
                                              TConnectionsByPort* byPort,
                                              TConnectionsByIdent* byIdent,
                                              bool byMappedPort)
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < unit.FConnects.Size(); ++index) {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(unit.FConnects.GetByIndex(index));
        if (!connection || connection->IsAutoConnected())
            continue;
        const std::uint32_t port = connection->GetID();
        const std::uint32_t mapped = connection->GetMappedPort();
        if (byMappedPort && mapped != port) {
            if (byPort)
                (*byPort)[mapped] = connection->GetPeer();
            ++count;
        } else if (!byMappedPort && mapped == port) {
            if (byIdent) {
                const TUnitItemIdent own(0, static_cast<std::uint16_t>(unit.GetID()),
                                         static_cast<std::int16_t>(port));
                (*byIdent)[own.Word()] = connection->GetPeer();
            }
            ++count;
        }
    }
    return count;
}

void TIOUnit::RestoreUserConnections(const TConnectionsByPort& byPort,
                                     const TConnectionsByIdent& byIdent)
{
    for (const auto& [port, peer] : byPort) {
        TIOUnit* far = UnitByID(peer.Unit);
        if (far && GetPortInfo(port))
            (void)far->ConnectPart(static_cast<std::uint16_t>(peer.Item), *this, port, 0);
    }
    for (const auto& [word, peer] : byIdent) {
        TIOUnit* far = UnitByID(peer.Unit);
        if (!far)
            continue;
        const TUnitItemIdent own(word);
        const auto port = static_cast<std::uint32_t>(static_cast<std::uint16_t>(own.Item));
        const auto farPort = static_cast<std::uint32_t>(static_cast<std::uint16_t>(peer.Item));
        // A unit that stayed gets its connections back where they were.
        if (TIOUnit* kept = UnitByID(own.Unit)) {
            (void)far->ConnectPart(farPort, *kept, port, 0);
            continue;
        }
        // A component that went hands its connection to the one that replaces it.
        for (auto it = FComponentUserConnections->begin(); it != FComponentUserConnections->end();
             ++it) {
            const auto oldNumber = static_cast<std::uint32_t>(it->GetID());
            TIOUnit* newComponent = FindComponent(static_cast<std::uint32_t>(it->GetData()));
            if (oldNumber != 0 || !newComponent || newComponent == this)
                continue;
            (void)FComponentUserConnections->Erase(it);
            (void)far->ConnectPart(farPort, *newComponent, port, 0);
            break;
        }
    }
}

void TIOUnit::InitCombinations(IHWPartInfo* part, bool components)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IBaseDevice* device = GetDevice();
    // Deleting an old sub-unit disconnects it, and a port that maps to a sub-unit not made
    // yet would build them again from inside this rebuild: the unit would be deleted twice.
    if (!part || !database || !device || IsDefaultUnit() || FRebuildingCombinations)
        return;
    FRebuildingCombinations = true;
    struct TRebuildEnd
    {
        bool& Flag;
        ~TRebuildEnd() { Flag = false; }
    } rebuildEnd{FRebuildingCombinations};
    TBVVector<std::uint32_t>& ids = components ? FComponents : FSubunits;
    RecordUndo(&ids, components ? u"Init Components" : u"Init Sub-Units");
    TObjectsList list(components ? u"IOU_INITCMPS_L" : u"IOU_INTSUBUNTS_L", nullptr);
    if (components)
        (void)database->ListComponents(part, FModeBits, list);
    else
        (void)database->ListSubParts(part, FModeBits, list);
    const std::vector<TCombination> combinations = ReadCombinations(list);
    std::set<std::uint32_t> numbers;
    for (const TCombination& entry : combinations)
        numbers.insert(entry.Number);

    TConnectionsByPort byPort;
    TConnectionsByIdent byIdent;
    const std::vector<std::uint32_t> current(ids.begin(), ids.end());
    for (const std::uint32_t id : current) {
        // A unit that is not ours only took a gone sub-unit's id: it loses no cable and stays.
        TIOUnit* unit = components ? UnitByID(id) : OwnSubUnit(id);
        if (unit && components && unit->FPackageID != GetID())
            unit = nullptr;
        if (unit) {
            (void)CollectUserConnections(*unit, &byPort, nullptr, true);
            (void)CollectUserConnections(*unit, nullptr, &byIdent, false);
        }
        const std::uint32_t number = !unit ? 0 : components ? unit->FComponentID : unit->FChildId;
        if (unit && numbers.contains(number)) {
            unit->RemoveConnects();
            continue;
        }
        if (unit) {
            RecordUndo(&device->GetIOUnits(),
                       components ? u"Delete Component-Unit" : u"Delete Sub-Unit");
            (void)device->DeleteIOUnit(id);
        }
        EraseUnitID(ids, id);
    }

    for (const TCombination& entry : combinations) {
        TIOUnit* target = components ? FindComponent(entry.Number) : FindChildUnit(entry.Number);
        // An entry without a number would re-type the unit itself, from inside its own
        // rebuild.
        if (target == this)
            continue;
        if (target) {
            if (!target->SetTypeID(entry.TypeID, 0, 0, 0)) {
                target->InitComponents(target->GetPartInfo());
                target->InitSubUnits(target->GetPartInfo());
            } else if (!entry.Label.empty()) {
                (void)target->SetLabel(entry.Label);
            }
        } else {
            IIOUnit* made = device->InsertIOUnit(entry.TypeID, 0, 0, 0);
            target = made ? made->AsIOUnitObject() : nullptr;
            if (!target) {
                // Every later step would need the unit; the other entries still go on.
                Qxminfo_ns::LogMessage(CombinationTrace,
                                       u"IOUnit(%u) %s: entry %u of type %u skipped, no unit",
                                       GetID(), components ? u"Init Components" : u"Init Sub-Units",
                                       entry.Number, entry.TypeID);
                continue;
            }
            if (!entry.Label.empty())
                (void)target->SetLabel(entry.Label);
            (void)ids.Insert(END, target->GetID());
        }
        const auto [bits, filter] = CombinationModeOf(*database, entry);
        (void)target->SetModeBits(bits, filter);
        if (components) {
            (void)target->SetPropValue(u"ComponentID", static_cast<unsigned short>(entry.Number));
            (void)target->SetPropValue(u"PackageID", static_cast<unsigned short>(GetID()));
            target->MixerIDByte() = MixerIDByte();
        } else {
            target->FChildId = static_cast<std::uint16_t>(entry.Number);
            (void)target->SetMixerID(GetMixerID());
            target->FMetaUnitId = static_cast<std::uint16_t>(GetID());
            target->FMetaKeyOffset = entry.KeyOffset;
            target->FMetaDisplayOffset = entry.DisplayOffset;
            target->FMetaEncoderOffset = entry.EncoderOffset;
            // Until the mixer assignment picks a sub-unit's fader, it takes the parent's.
            target->FPFader = FPFader;
        }
        const auto find = [this, components](std::uint32_t number) {
            return components ? FindComponent(number) : FindChildUnit(number);
        };
        for (const auto& [port, unit2, port2] :
             {std::tuple{entry.Port, entry.Unit2, entry.Port2},
              std::tuple{entry.PortB, entry.Unit2B, entry.Port2B}}) {
            if (port == 0)
                continue;
            if (TIOUnit* other = find(unit2))
                (void)target->ConnectPart(port, *other, port2, 1);
        }
    }
    RestoreUserConnections(byPort, byIdent);
}

void TIOUnit::InitSubUnits(IHWPartInfo* part)
{
    InitCombinations(part, false);
}

void TIOUnit::InitComponents(IHWPartInfo* part)
{
    InitCombinations(part, true);
}

void TIOUnit::InitRelatedParts(IHWPartInfo* part, const TPreviousState* /*previous*/)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IBaseDevice* device = GetDevice();
    if (!part || !database || !device || IsDefaultUnit())
        return;
    // The previous part's list only matters for the fit of an unchanged type, which takes a
    // candidate by its own port and type as any other.
    TObjectsList list(u"IOU_RELATED_PARTS_LIST", nullptr);
    (void)database->ListRelatedParts(part, FModeBits, list);
    const std::int32_t ownKind = GetUnitKind();
    for (const TCombination& entry : ReadCombinations(list)) {
        if (!database->GetPart(entry.TypeID))
            continue;
        TIOUnit* related = entry.Port2 != 0 ? GetConnectedUnit(entry.Port2) : nullptr;
        if (related) {
            const std::int32_t kind = related->GetUnitKind();
            if ((related->GetTypeID() == entry.TypeID && related->GetModeID() == entry.ModeID)
                || (ownKind == ConsoleClass && (kind == PanelClass || kind == FaderClass))
                || kind == 13)
                continue;
            (void)DisconnectFrom(*related);
            related = nullptr;
        }
        TObjectsList candidates(u"IOU_RELATED_PARTS_COMPATIBLES_LIST", nullptr);
        (void)device->ListCompatibleUnits(entry.Port2, *this, candidates, false);
        for (const TListObject& candidate : candidates) {
            TIOUnit* unit = UnitByID(static_cast<std::uint32_t>(candidate.GetData()) >> 16);
            if (!unit || unit == this || unit->FChildId != 0 || unit->FComponentID != 0
                || unit->IsDefaultUnit())
                continue;
            if (unit->GetTypeID() == entry.TypeID
                && static_cast<std::uint32_t>(candidate.GetID()) == entry.Port) {
                (void)unit->SetTypeID(entry.TypeID, entry.ModeID, 0, 0);
                related = unit;
                break;
            }
        }
        if (!related) {
            IIOUnit* made =
                device->InsertIOUnit(entry.TypeID, 0, CombinationModeOf(*database, entry).first, 0);
            related = made ? made->AsIOUnitObject() : nullptr;
            if (!related) {
                Qxminfo_ns::LogMessage(CombinationTrace,
                                       u"IOUnit(%u) Init Related Parts: entry %u of type %u "
                                       u"skipped, no unit",
                                       GetID(), entry.Number, entry.TypeID);
                continue;
            }
            if (!entry.Label.empty())
                (void)related->SetLabel(entry.Label);
        }
        for (const auto& [port, port2] :
             {std::pair{entry.Port, entry.Port2}, std::pair{entry.PortB, entry.Port2B}}) {
            if (port != 0 && port2 != 0)
                (void)related->ConnectPart(port, *this, port2, 1);
        }
        const std::int32_t kind = related->GetUnitKind();
        if (ownKind == ConsoleClass && (kind == PanelClass || kind == FaderClass)) {
            (void)related->SetMixerID(GetMixerID());
            related->FPFader = FPFader;
        }
    }
}

void TIOUnit::RemoveUnrelatedParts(const TPreviousState& previous)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IBaseDevice* device = GetDevice();
    IHWPartInfo* part = GetPartInfo();
    IHWPartInfo* previousPart = database ? database->GetPart(previous.TypeID) : nullptr;
    if (!part || !previousPart || !device || IsDefaultUnit())
        return;
    TObjectsList current(u"IOU_RMSRLTPTS_NPTS", nullptr);
    (void)database->ListRelatedParts(part, FModeBits, current);
    TObjectsList before(u"IOU_RMSRLTPTS_OPTS", nullptr);
    if (previous.ModeBits != 0)
        (void)database->ListRelatedParts(previousPart, previous.ModeBits, before);
    std::set<std::uint32_t> currentTypes;
    for (const TCombination& entry : ReadCombinations(current))
        currentTypes.insert(entry.TypeID);
    std::set<std::uint32_t> goneTypes;
    for (const TCombination& entry : ReadCombinations(before)) {
        if (!currentTypes.contains(entry.TypeID))
            goneTypes.insert(entry.TypeID);
    }
    std::set<std::uint32_t> doomed;
    for (std::uint32_t index = 0; index < FConnects.Size(); ++index) {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(FConnects.GetByIndex(index));
        TIOUnit* far = connection ? UnitByID(connection->GetPeerUnit()) : nullptr;
        if (far && goneTypes.contains(far->GetTypeID()))
            doomed.insert(far->GetID());
    }
    for (const std::uint32_t id : doomed)
        (void)device->DeleteIOUnit(id);
}

void TIOUnit::RemoveSubUnits()
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return;
    RecordUndo(&FSubunits, u"Remove Unit Sub-Units");
    RecordUndo(&device->GetIOUnits(), u"Remove Sub-Unit");
    const std::vector<std::uint32_t> ids(FSubunits.begin(), FSubunits.end());
    for (const std::uint32_t id : ids) {
        if (OwnSubUnit(id))
            (void)device->DeleteIOUnit(id);
    }
    FSubunits.Clear();
}

void TIOUnit::DetachSubUnits()
{
    for (const std::uint32_t id : FSubunits) {
        TIOUnit* unit = UnitByID(id);
        if (unit && unit->FMetaUnitId == GetID())
            unit->FMetaUnitId = 0;
    }
}

IBlockObject* TIOUnit::UpdateSubunitMounting(TObjectsList* list)
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return nullptr;
    TConsoleNets& consoles = device->GetConsoles();
    if (IConsoleNet* net = consoles.FindByUnit(this))
        return dynamic_cast<IBlockObject*>(net);
    if (GetUnitKind() != 11)
        return nullptr;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IHWPartInfo* part = GetPartInfo();
    if (!database || !part)
        return nullptr;
    TObjectsList mounts(u"DSKUNIT_MNTIFS", nullptr);
    (void)database->ListInterfaces(part, FModeBits, MountResource, mounts, nullptr);
    IBlockObject* found = nullptr;
    for (const TListObject& entry : mounts) {
        TIOUnit* console = GetConnectedUnit(static_cast<std::uint32_t>(entry.GetID()));
        if (!console || console->GetUnitKind() != ConsoleClass)
            continue;
        IBlockObject* net = dynamic_cast<IBlockObject*>(consoles.FindByUnit(console));
        if (!net)
            continue;
        if (!found)
            found = net;
        if (!list)
            break;
        list->Add(TListObject(entry.GetID(), entry.GetCaption(), entry.GetID()));
    }
    return found;
}

}  // namespace Qvd_ns
