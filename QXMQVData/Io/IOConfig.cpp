/*
 * Answers questions about the hardware units of one device: which units qualify for a set of
 * flags, and which signal ports or port signals they offer. The device pointer is taken once at
 * construction, while the unit vector is walked afresh on every query, so no result is cached.
 * Choosing units is decided here against the hardware database; the port and signal queries are
 * forwarded to the units and their counts summed.
 */
#include "IOConfig.h"

#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <functional>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t OverviewLogFlags = 0x2005;

// What a unit is asked for.
constexpr std::uint32_t UnitsWithAudio = 0x1;
constexpr std::uint32_t UnitsWithLogic = 0x2;
constexpr std::uint32_t UnitsWithStreams = 0x10;
constexpr std::uint32_t UnitsShownAlways = 0x4000;
constexpr std::uint32_t UnitsWithInputs = 0x40000000;
constexpr std::uint32_t UnitsWithOutputs = 0x80000000;
constexpr std::uint32_t StreamType = 37;
constexpr std::uint32_t BothDirections = UnitsWithInputs | UnitsWithOutputs;

// A null info reads as 0, which the matchers in ListUnits take for the input direction.
std::uint32_t HWValue(IHWInfo* info, const char16_t* name)
{
    return info ? info->AsPropertyManager()->GetPropValue<std::uint32_t>(name, false) : 0;
}

bool HasID(const TObjectsList& list, std::uint32_t id)
{
    return std::any_of(list.begin(), list.end(), [id](const TListObject& entry) {
        return static_cast<std::uint32_t>(entry.GetID()) == id;
    });
}

// The answer of the unit the ident names, or the sum over all units for unit 0.
std::uint32_t OverUnits(IBaseDevice* device,
                        const TUnitItemIdent& ident,
                        const std::function<std::uint32_t(TIOUnit&)>& ask)
{
    if (!device)
        return 0;
    TQVObjectVec& units = device->GetIOUnits();
    if (ident.Unit != 0) {
        // A unit id the device does not have, or an object there that is no TIOUnit, gives 0
        // without calling ask.
        auto* unit = dynamic_cast<TIOUnit*>(units.GetByID(ident.Unit));
        return unit ? ask(*unit) : 0;
    }
    // With three units answering 2, 0 and 5 the sum is 7; entries of another class are passed
    // over.
    std::uint32_t sum = 0;
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        if (auto* unit = dynamic_cast<TIOUnit*>(units.GetByIndex(index)))
            sum += ask(*unit);
    }
    return sum;
}

}  // namespace

// The base gets the parent before FDevice is initialised, so GetDevice runs on an object that
// already has it. The pointer is not refreshed later, and with a null one the queries return 0.
TIOConfig::TIOConfig(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FDevice(GetDevice())
{
    SetClassID(&ClassID_TIOConfig, TQXMVarParam());
}

TIOConfig::~TIOConfig() = default;

std::unique_ptr<IQXMClass> TIOConfig::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TIOConfig>(parent);
}

Platform::UString TIOConfig::GetCaption(std::int32_t /*level*/) const
{
    return u"I/O Overview";
}

// The tests run from audio over logic to the always-shown ids and stop at the first hit, so a unit
// that meets several flags still counts once. UnitsWithAudio or UnitsWithLogic alone selects
// nothing, because the matchers also want a direction or the stream bit: 0x1 finds no unit by its
// signals, 0x40000001 finds those with an input signal.
std::uint32_t TIOConfig::ListUnits(std::uint32_t flags, TObjectsList& list, bool countOnly)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!FDevice || !database)
        return 0;
    // Read once ahead of the loop. Its ids are compared with the unit's hardware type, not with
    // the unit's own id.
    TObjectsList alwaysVisible(u"IOCnfg_AlwsVisbl", nullptr);
    (void)database->GetKeyTerms(u"IO_UNITS_SHOWALWAYS", alwaysVisible, nullptr);
    // A stream signal matches by its type alone, so flags 0x11 accept it in either direction.
    const auto signalMatches = [flags](IHWInfo* signal) {
        const bool output = HWValue(signal, u"IOFlag") != 0;
        return ((flags & UnitsWithInputs) != 0 && !output)
               || ((flags & UnitsWithOutputs) != 0 && output)
               || ((flags & UnitsWithStreams) != 0 && HWValue(signal, u"IOType") == StreamType);
    };
    const auto logicMatches = [flags](IHWInfo* logic) {
        const bool outgoing = HWValue(logic, u"Direction") != 0;
        return ((flags & UnitsWithInputs) != 0 && !outgoing)
               || ((flags & UnitsWithOutputs) != 0 && outgoing);
    };
    const auto anyOf = [](const TObjectsList& items, const auto& matches) {
        return std::any_of(items.begin(), items.end(), [&matches](const TListObject& entry) {
            return matches(entry.GetObject<IHWInfo>());
        });
    };
    std::uint32_t count = 0;
    TQVObjectVec& units = FDevice->GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<TIOUnit*>(units.GetByIndex(index));
        // A unit without a part skips both database tests but can still qualify through the
        // always-shown ids, which need just its type id.
        Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
        if (!unit)
            continue;
        TObjectsList objects(u"IOCnfg_ObjList", nullptr);
        bool matches = false;
        // The database is asked for both directions whatever the caller wants; signalMatches
        // narrows the result afterwards.
        if ((flags & UnitsWithAudio) != 0 && part) {
            (void)database->ListSignals(part, unit->GetModeBits(), objects, BothDirections);
            matches = anyOf(objects, signalMatches);
        }
        if (!matches && (flags & UnitsWithLogic) != 0 && part) {
            // The list may still hold the signals of the audio test, and logicMatches would judge
            // those too if they stayed.
            objects.Clear();
            (void)database->ListLogics(part, unit->GetModeBits(), objects);
            matches = anyOf(objects, logicMatches);
        }
        if (!matches && (flags & UnitsShownAlways) != 0)
            matches = HasID(alwaysVisible, unit->GetTypeID());
        if (!matches)
            continue;
        ++count;
        if (!countOnly)
            list.Add(TListObject(static_cast<IQXMClass*>(unit),
                                 static_cast<std::int32_t>(unit->GetID()), u"", 0));
    }
    return count;
}

std::uint32_t TIOConfig::ListSignalPorts(const TUnitItemIdent& ident,
                                         std::uint32_t flags,
                                         TObjectsList& list,
                                         bool countOnly)
{
    // The lambda refers to the caller's arguments, which works because OverUnits calls it before
    // returning and does not keep it.
    return OverUnits(FDevice, ident,
                     [&](TIOUnit& unit) { return unit.ListSignalPorts(flags, list, countOnly); });
}

std::uint32_t
TIOConfig::ListPortSignals(const TUnitItemIdent& ident, std::uint32_t filter, TObjectsList& list)
{
    // The item is turned into an unsigned 16-bit number for the log line only; the units receive
    // the ident unchanged.
    Qxminfo_ns::LogMessage(
        OverviewLogFlags, u"IOCOnfig::ListPortSignals of Ident=%d.%d, Filter=%08X",
        static_cast<std::int32_t>(ident.Unit),
        static_cast<std::int32_t>(static_cast<std::uint16_t>(ident.Item)), filter);
    return OverUnits(FDevice, ident,
                     [&](TIOUnit& unit) { return unit.ListPortSignals(ident, filter, list); });
}

std::int32_t
TIOConfig::ListObjectsOfKind(std::uint32_t kind, TObjectsList& list, bool /*recursive*/)
{
    // The kind is handed on as the filter without translation, so KindAES67Stream reaches the
    // units as 0x80000011. The recursive argument has no effect.
    return static_cast<std::int32_t>(ListPortSignals(TUnitItemIdent(), kind, list));
}

}  // namespace Qvd_ns
