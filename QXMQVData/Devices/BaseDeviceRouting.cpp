/*
 * Rebuilds the signal routing of a device's I/O units after the hardware fitting has succeeded.
 * UpdateRoutingTables clears the old routes, builds a graph of neighbouring units and searches the
 * paths from the master unit to each other unit that provides signals. FilterResourceRoutes then
 * drops the paths that lack capacity for a signal range and writes the port numbers into the path
 * nodes, and SetupRoute uses those ports to enter the range in the units along the chosen path.
 * The units are sorted for the rebuild and put back into their saved order afterwards.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <map>

namespace Qvd_ns {

using Bo_ns::TResourceValue;

namespace {

constexpr std::uint32_t RoutingResultFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
constexpr std::uint32_t RoutingDetailFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr const char16_t* FilterLocation = u"TBaseDevice::FilterResourceRoutes";

// Without a database the hash is 0.
std::uint32_t HashOf(Bo_ns::IHWInfoDB* database, Platform::UStringView name)
{
    return database ? database->GetStringHash(name) : 0;
}

// The database's text of the message key, which the routing uses as a format.
Platform::UString MessageFormat(Bo_ns::IHWInfoDB* database, Platform::UStringView key)
{
    // Without a database the key itself serves as the format, so a message still appears, though
    // without the unit names.
    return database ? database->GetStringByID(database->GetStringHash(key))
                    : Platform::UString(key);
}

// Gives an empty text for a null node or one that is no I/O unit, so messages can be built even if
// the master is missing.
Platform::UString UnitText(Bo_ns::IBlockObject* node)
{
    auto* unit = Bo_ns::CachedCast<IIOUnit>(node);
    return unit ? unit->GetText() : Platform::UString();
}

bool IsCannotCarry(const TResourceValue& amount)
{
    return amount == Hwinfo_ns::IHWFitter::CannotCarry;
}

// The smaller of the two, as far as the kinds let the other's words in.
void Narrow(TResourceValue& amount, const TResourceValue& other)
{
    if (other.Value < amount.Value)
        amount.Assign(other);
}

// A separate copy of the pointers, so that sorting it leaves the unit vector alone until
// ReorderUnits applies the result. It owns nothing.
std::vector<Bo_ns::IBlockObject*> UnitsInOrder(TQVObjectVec& units)
{
    std::vector<Bo_ns::IBlockObject*> order;
    for (std::uint32_t index = 0; index < units.Size(); ++index)
        order.push_back(units.GetByIndex(index));
    return order;
}

// Moves the units into the order, one move per unit out of place.
void ReorderUnits(TQVObjectVec& units, const std::vector<Bo_ns::IBlockObject*>& order)
{
    for (std::uint32_t target = 0; target < order.size(); ++target) {
        // Places before the target are already settled, so the search starts at the target. For
        // units A, B, C and the order C, A, B, the first round moves C from 2 to 0, and the other
        // two then match without a move.
        std::uint32_t source = target;
        while (source < units.Size() && units.GetByIndex(source) != order[target])
            ++source;
        // An entry that is not found, including a null one from a failed id lookup, leaves the
        // units as they are.
        if (source != target && source < units.Size())
            units.Move(source, target, 1);
    }
}

// Puts the units back into the order of the saved list, at the end of the rebuild or on the
// way out of one that broke off. By the saved ids rather than by their positions in the list,
// which would be a search of the list per comparison.
class TSavedUnitOrder
{
public:
    TSavedUnitOrder(TQVObjectVec& units, const Bo_ns::TObjectsList& saved)
        : FUnits(units)
        , FSaved(saved)
    {}
    // A copy would restore the order a second time from its own destructor.
    TSavedUnitOrder(const TSavedUnitOrder&) = delete;
    TSavedUnitOrder& operator=(const TSavedUnitOrder&) = delete;
    ~TSavedUnitOrder()
    {
        if (!FRestored)
            Restore();
    }

    void Restore()
    {
        // Set before the work, so that the destructor doesn't start a second attempt if this one
        // is broken off by an exception.
        FRestored = true;
        std::vector<Bo_ns::IBlockObject*> order;
        // The units are looked up by id, so the ids must not change between saving and restoring.
        for (const Bo_ns::TListObject& entry : FSaved)
            order.push_back(FUnits.GetByID(static_cast<std::uint32_t>(entry.GetID())));
        ReorderUnits(FUnits, order);
    }

private:
    TQVObjectVec& FUnits;
    // Only a reference: the saved list must be declared before this object, so that it is still
    // alive when the destructor runs.
    const Bo_ns::TObjectsList& FSaved;
    bool FRestored = false;
};

}  // namespace

void TBaseDevice::ClearSignalRouting()
{
    // Holds the lock on the unit vector until the method returns, so the loop runs entirely under
    // it.
    const Qxmutil_ns::TBAutoLock lock(&FIOUnits, true, QXM_LOCATION);
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (auto* unit = Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByIndex(index)))
            unit->ClearRouting();
    }
}

bool TBaseDevice::UpdateRoutingTables(Bo_ns::TObjectsList* messages)
{
    // The old routes go first, even before the fitting is checked. After a failed fitting the
    // units are therefore left with their routing cleared, not with the previous routes.
    ClearSignalRouting();
    ResetHWFittingState();
    if (UpdateHWFitting(1) != FittingDone) {
        GetHWFittingMessageText(messages);
        Qxminfo_ns::OPMAddError(u"Hardware definition check failed. Cannot update routing tables!");
        Qxminfo_ns::LogMessage(RoutingResultFlags,
                               u"HW Fitting failed, will not update routing tables!");
        return false;
    }

    bool result = true;
    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"Updating routing tables", static_cast<std::int32_t>(FIOUnits.Size()));

    // The order is saved as ids before the sort below changes the positions.
    Bo_ns::TObjectsList savedOrder(u"IOUnistOrgOrder", this);
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (Bo_ns::IBlockObject* unit = FIOUnits.GetByIndex(index))
            savedOrder.Add(Bo_ns::TListObject(static_cast<std::int32_t>(unit->GetID()), u"", 0));
    }
    TSavedUnitOrder savedUnitOrder(FIOUnits, savedOrder);
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    TUnitGraph graph;
    const TResourceFilter audioController{HashOf(database, u"RESOURCE.AUDIO_CONTROLLER")};
    TIOUnitNwCalc::GetUnitNeighbors(*this, graph, &audioController);
    const std::uint32_t masterNumber = MasterUnitNumberOf(*this);
    Bo_ns::IBlockObject* master = FIOUnits.GetByID(masterNumber);
    const Platform::UString masterText = UnitText(master);

    const Platform::UString noRouteFormat = MessageFormat(database, u"STR_NOROUTE");
    const Platform::UString routingFailFormat = MessageFormat(database, u"STR_ROUTING_FAIL");

    // Sorting changes the order in which the loop below sets up routes. The vector itself is
    // reordered because the loop reads the units by index.
    std::vector<Bo_ns::IBlockObject*> sorted = UnitsInOrder(FIOUnits);
    TBaseDevice::SortIOUnits(sorted);
    ReorderUnits(FIOUnits, sorted);
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        task.Step(1);
        Bo_ns::IBlockObject* node = FIOUnits.GetByIndex(index);
        auto* unit = Bo_ns::CachedCast<IIOUnit>(node);
        // Paths start at the master, so it needs no route to itself.
        if (!unit || node == master)
            continue;
        // A unit without signal providers needs no route, so a missing path to it is no error.
        const std::vector<IAudioIDProvider*> ranges = unit->GetSignalProviders();
        if (ranges.empty())
            continue;
        TNodePathes paths;
        (void)TIOUnitNwCalc::SearchPath(masterNumber, node->GetID(), graph, paths);
        const Platform::UString unitText = UnitText(node);
        if (paths.empty()) {
            const Platform::UString text = Platform::Format(noRouteFormat, masterText, unitText);
            Qxminfo_ns::OPMAddError(text);
            Qxminfo_ns::LogMessage(RoutingResultFlags, u"%s", text);
            result = false;
        }
        // Each range chooses among the paths that passed for the ranges before it.
        for (IAudioIDProvider* range : ranges) {
            // The first failure ends route setup for the later units as well, since result stays
            // false. The outer loop still goes on, so further units without a path are reported
            // too.
            if (!result || !range)
                break;
            const Platform::UStringView resource =
                range->IsOutput() ? u"RESOURCE.DAout" : u"RESOURCE.DAin";
            // Shrinks the path list in place. When nothing is left, the list is empty and the
            // range loop stops at its next check.
            if (FilterResourceRoutes(paths, resource, static_cast<std::int32_t>(range->GetCount()))
                == 0) {
                Qxminfo_ns::OPMAddError(Platform::Format(routingFailFormat, range->GetText(false),
                                                         masterText, unitText));
                result = false;
            } else {
                // The remaining paths are sorted by rising capacity, so the front one is the
                // smallest that still suffices and larger ones are not taken needlessly.
                SetupRoute(paths.front(), *range);
            }
        }
    }
    // Done explicitly so that the order is back before the task is reported as ended; the
    // destructor then has nothing left to do.
    savedUnitOrder.Restore();
    task.End(result);
    return result;
}

// The capacity of a path is that of its weakest interface. Paths that can't carry the resource or
// offer less than needed are dropped, the rest come back in order of rising capacity, and the
// result is their number.
std::int32_t TBaseDevice::FilterResourceRoutes(TNodePathes& paths,
                                               Platform::UStringView resource,
                                               std::int32_t needed)
{
    const Platform::UString name = Platform::UpperCase(resource);
    Hwinfo_ns::IHWFitter* fitter = GetCurrentFitter();
    // Keyed by capacity, so only one path per amount survives, and the last one found wins. With 8
    // needed and paths of 16, 64 and 16, the third path and the one of 64 remain, in that order.
    std::map<std::int32_t, TNodePath> kept;
    // Path texts cost more than the walk over the path: they are made only to be logged.
    const bool detailed = Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug);
    for (TNodePath& path : paths) {
        TResourceValue amount = Hwinfo_ns::IHWFitter::NoLimitYet;
        std::vector<TPathNode>& nodes = path.Nodes();
        for (std::size_t at = 0; at < nodes.size() && !IsCannotCarry(amount); ++at) {
            TPathNode& node = nodes[at];
            auto* unit = Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByID(node.Unit));
            if (!unit) {
                amount = Hwinfo_ns::IHWFitter::CannotCarry;
                break;
            }
            // The port towards the next unit must be set in this round, because the next round
            // reads it as previous.OutPort. SetupRoute relies on both ports as well, so a path has
            // to pass through here first.
            if (at + 1 < nodes.size())
                node.OutPort = unit->GetPortToUnit(nodes[at + 1].Unit);
            if (at == 0)
                continue;
            const TPathNode& previous = nodes[at - 1];
            node.InPort = unit->GetPortToUnit(previous.Unit);
            const TResourceValue out = fitter ? fitter->GetInterfaceCapacity(
                                           static_cast<std::int32_t>(previous.Unit),
                                           static_cast<std::int32_t>(previous.OutPort), name)
                                              : TResourceValue{};
            const TResourceValue in =
                fitter ? fitter->GetInterfaceCapacity(static_cast<std::int32_t>(node.Unit),
                                                      static_cast<std::int32_t>(node.InPort), name)
                       : TResourceValue{};
            // Both ends of the link must carry the resource; a single refusal rules out the whole
            // path and ends the walk.
            if (!Hwinfo_ns::IHWFitter::CanCarry(out) || !Hwinfo_ns::IHWFitter::CanCarry(in)) {
                amount = Hwinfo_ns::IHWFitter::CannotCarry;
            } else {
                Narrow(amount, out);
                Narrow(amount, in);
            }
        }
        if (IsCannotCarry(amount)) {
            if (detailed)
                Qxminfo_ns::LogMessage(RoutingDetailFlags,
                                       u"%S Leaving path %s: will not transport %s", FilterLocation,
                                       path.ToText(), name);
        } else if (amount.Value < needed) {
            if (detailed)
                Qxminfo_ns::LogMessage(RoutingDetailFlags,
                                       u"%S Leaving path %s: not enough resource %s",
                                       FilterLocation, path.ToText(), name);
        } else {
            // The path is moved out, so its entry in the list must not be used again before the
            // list is cleared and refilled below.
            kept.insert_or_assign(amount.Value, std::move(path));
        }
    }
    paths.clear();
    for (auto& [amount, path] : kept) {
        if (detailed)
            Qxminfo_ns::LogMessage(RoutingDetailFlags, u"Remaining path: %s", path.ToText());
        paths.push_back(std::move(path));
    }
    return static_cast<std::int32_t>(paths.size());
}

// Walks the path backwards, from the unit next to the target to the start. The address each unit
// returns is handed to the following one, so the order of the calls matters.
bool TBaseDevice::SetupRoute(const TNodePath& path, IAudioIDProvider& range)
{
    const std::uint32_t masterNumber = MasterUnitNumberOf(*this);
    const bool detailed = Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug);
    Platform::UString text;
    if (detailed) {
        TAudioID* first = range.GetAudioID(0);
        text =
            Platform::Format(u"ROUTE %s : ", first ? first->GetPairText(false, false, true) : u"");
    }
    std::uint32_t address = 0;
    const std::vector<TPathNode>& nodes = path.Nodes();
    // The last node, the target, is left out: with three nodes the loop visits 1 and then 0. A
    // path of fewer than two nodes gives no round at all, and the check also avoids an unsigned
    // underflow.
    for (std::size_t at = nodes.size() < 2 ? 0 : nodes.size() - 1; at-- > 0;) {
        const TPathNode& node = nodes[at];
        auto* unit = Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByID(node.Unit));
        // A skipped unit leaves the address unchanged, so the next unit continues from the one
        // before it.
        if (!unit || unit->GetUnitKind() == 12)
            continue;
        // The master gets just the port towards the path and the address reached so far, as it has
        // no port to a previous unit.
        if (node.Unit == masterNumber) {
            address = unit->AddRoutingAddr(range, address, node.OutPort);
            if (detailed)
                text += Platform::Format(u"Unit%d P%02d.A%04d, ", node.Unit, node.OutPort, address);
            continue;
        }
        const std::uint32_t previous = address;
        // InPort faces the start of the path and OutPort the target. An output range passes them
        // in that order, an input range the other way round.
        address = range.IsOutput() ? unit->AddRouting(range, previous, node.InPort, node.OutPort)
                                   : unit->AddRouting(range, previous, node.OutPort, node.InPort);
        if (detailed)
            text += Platform::Format(u"Unit%d P%02d.A%04d -> P%02d.A%04d, ", node.Unit,
                                     node.OutPort, previous, node.InPort, address);
    }
    if (detailed)
        Qxminfo_ns::LogMessage(RoutingDetailFlags, u"%s", text);
    return true;
}

// With a null list the caller gets only the number of signals. Without an I/O configuration the
// result is 0 and the list stays as it was.
std::int32_t TBaseDevice::ListPortSignals(const TUnitItemIdent& ident,
                                          std::uint32_t filter,
                                          Bo_ns::TObjectsList* list,
                                          bool /*flag*/)
{
    auto* ioConfig = dynamic_cast<IIOConfig*>(FIOConfig.get());
    if (!ioConfig)
        return 0;
    if (list)
        return static_cast<std::int32_t>(ioConfig->ListPortSignals(ident, filter, *list));
    // The listing call needs a list to fill, so counting uses a temporary one.
    Bo_ns::TObjectsList counted(u"BDPortSigCount", nullptr);
    return static_cast<std::int32_t>(ioConfig->ListPortSignals(ident, filter, counted));
}

}  // namespace Qvd_ns
