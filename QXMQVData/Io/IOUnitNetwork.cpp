/*
 * Turns the port connections of a device's units into a graph of unit numbers and searches that
 * graph breadth first. GetUnitNeighbors reads the live units under their locks and has to fill the
 * graph before a search can find anything. The searches see only the graph, so a connection
 * changed later does not show until the graph is built again. Both of them leave the walking to
 * GrowPaths and differ in their visitor, which decides what counts as a result and which paths are
 * worth growing.
 */
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <utility>

namespace Qvd_ns {

namespace {

// Flags for the start, the finds and the end of a search; the lines written per edge and per grown
// path use the detail flags below.
constexpr std::uint32_t NetworkResultFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t NetworkDetailFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;

// The neighbour set is only spelt out for a line that is written.
bool NetworkLinePasses(std::uint32_t flags)
{
    // The ready flag has to be tested first: the formatter pointer is only followed once the
    // acquire load has seen it set.
    return Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)
           && Qxminfo_ns::TQXMInfoFormatter::LinePasses(flags,
                                                        Qxminfo_ns::InfoFormatter->GetMsgFilter());
}

// Path texts cost more than the search step that makes them: the message filter word decides
// whether they are made at all.
bool NetworkPathTexts()
{
    // Each search asks once at its start, so a filter changed while it runs takes effect with the
    // next search.
    return Qxminfo_ns::MsgFilterAbove(Qxminfo_ns::LogLevelDebug - 1);
}

Platform::UString NeighborsText(const std::set<std::uint32_t>& neighbors)
{
    // Units 2 and 5 give "[2-5-]", an empty set gives "[]".
    Platform::UString text = u"[";
    for (const std::uint32_t unit : neighbors)
        text += Platform::Format(u"%d-", unit);
    return text + u"]";
}

// Every resource of the filter, tested in ascending order up to the first one missing. A port
// without an interface carries none.
bool CarriesFilter(Hwinfo_ns::IHWInterface* port, const TResourceFilter& filter)
{
    // An empty filter passes every port, even one without an interface, because the loop body
    // never runs.
    for (const std::uint32_t resource : filter) {
        if (!port || !port->HasResourceID(resource))
            return false;
    }
    return true;
}

// The device's units by number, for the walk that holds the unit vector: the vector's own
// look-up by number goes through every unit, twice per connection here. The first unit of
// a number wins, as in the vector's look-up.
class TUnitsByNumber
{
public:
    // The entries are plain pointers into the vector, so the table may be used only while the
    // caller keeps the units locked. An object that is no IIOUnit is entered with a null unit and
    // is later found as null.
    explicit TUnitsByNumber(TQVObjectVec& units)
    {
        FUnits.reserve(units.Size());
        for (std::uint32_t index = 0; index < units.Size(); ++index) {
            Bo_ns::IBlockObject* node = units.GetByIndex(index);
            if (node)
                FUnits.emplace_back(node->GetID(), Bo_ns::CachedCast<IIOUnit>(node));
        }
        // The sort has to be stable: among equal numbers the entry first in the vector must stay
        // first, since lower_bound in Find lands on it.
        std::stable_sort(FUnits.begin(), FUnits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    /// Null for a number the device does not have, and for 0.
    IIOUnit* Find(std::uint32_t number) const
    {
        const auto found = std::lower_bound(
            FUnits.begin(), FUnits.end(), number,
            [](const auto& entry, std::uint32_t wanted) { return entry.first < wanted; });
        return number != 0 && found != FUnits.end() && found->first == number ? found->second
                                                                              : nullptr;
    }

private:
    std::vector<std::pair<std::uint32_t, IIOUnit*>> FUnits;
};

// Whether the connection at the peer's port names the unit again; a cable entered at one end
// only leads nowhere.
bool LeadsBack(const TUnitsByNumber& units,
               IIOUnit& peer,
               std::uint32_t peerPort,
               const IIOUnit& unit)
{
    // The connection is read from the unit ResolveMappedPort answers, which need not be the peer
    // itself, with the port as that call leaves it. Only the unit in the upper 16 bits is
    // compared, by address; the port in the lower 16 bits is not looked at.
    std::uint32_t port = peerPort;
    IIOUnit* holder = peer.ResolveMappedPort(port);
    const std::uint32_t back = holder ? holder->GetConnectedItem(port) >> 16 : 0;
    return units.Find(back) == &unit;
}

}  // namespace

void TNodePath::AddNode(std::uint32_t unit)
{
    // The set decides and the vector follows, so both hold the same units and the length counts
    // distinct ones.
    if (!FUnits.insert(unit).second)
        return;
    FNodes.push_back(TPathNode{unit, 0, 0});
}

Platform::UString TNodePath::ToText() const
{
    // Nodes 1, 4 and 7 give "1 - 4 - 7 - "; an empty path gives an empty text.
    Platform::UString text;
    for (const TPathNode& node : FNodes)
        text += Platform::Format(u"%d - ", node.Unit);
    return text;
}

void TIOUnitNwCalc::GetUnitNeighbors(IBaseDevice& device,
                                     TUnitGraph& graph,
                                     const TResourceFilter* filter)
{
    // The vector stays locked for the whole walk, which keeps byNumber valid. Each unit's
    // connection lock is taken inside it, so the order is units first, then connections.
    TQVObjectVec& units = device.GetIOUnits();
    const Qxmutil_ns::TBAutoLock unitsLock(&units, true, "TIOUnitNwCalc::GetUnitNeighbors units");
    const TUnitsByNumber byNumber(units);
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        Bo_ns::IBlockObject* node = units.GetByIndex(index);
        auto* unit = Bo_ns::CachedCast<IIOUnit>(node);
        if (!unit)
            continue;
        const std::uint32_t number = node->GetID();
        const Qxmutil_ns::TBAutoLock connectionsLock(unit->GetPortConnectionLock(), true,
                                                     "TIOUnitNwCalc::GetUnitNeighbors connections");
        Bo_ns::TObjectsList ports;
        (void)unit->ListPortInterfaces(ports);
        // The graph entry is made with the first accepted neighbour, so a unit without one adds no
        // empty entry. The pointer stays good because inserting into a std::map does not move its
        // elements.
        std::set<std::uint32_t>* neighbors = nullptr;
        for (const Bo_ns::TListObject& entry : ports) {
            const auto port = static_cast<std::uint32_t>(entry.GetID());
            // The peer's unit is in the upper 16 bits and its port in the lower: 0x00050002 is
            // port 2 of unit 5.
            const std::uint32_t connected = unit->GetConnectedItem(port);
            if (connected == 0)
                continue;
            // Only the own port is tested; the peer's port is tested when the walk comes to the
            // peer. If just unit 1's port carries the filter, the graph gets 1 -> 2 but not 2 ->
            // 1.
            if (filter && !CarriesFilter(unit->GetPortInfo(port), *filter))
                continue;
            IIOUnit* peer = byNumber.Find(connected >> 16);
            if (!peer || !LeadsBack(byNumber, *peer, connected & 0xFFFF, *unit))
                continue;
            if (!neighbors)
                neighbors = &graph[number];
            neighbors->insert(connected >> 16);
            if (NetworkLinePasses(NetworkDetailFlags))
                Qxminfo_ns::LogMessage(NetworkDetailFlags, u"Node %d Neighbors %s", number,
                                       NeighborsText(*neighbors));
        }
    }
}

namespace {

// Grows the paths from start one generation at a time by every neighbour not yet on them;
// the visitor hears each grown path and answers whether it is grown further.
template <class TVisit>
void GrowPaths(
    std::uint32_t start, std::uint32_t target, const TUnitGraph& graph, bool texts, TVisit&& visit)
{
    // All paths of a generation have the same length, one node more than the last, so the visitor
    // hears shorter paths first. The loop ends even if the visitor never refuses, because no path
    // takes a unit twice and the graph is finite.
    TNodePathes generation(1);
    generation.front().AddNode(start);
    while (!generation.empty()) {
        TNodePathes next;
        for (const TNodePath& path : generation) {
            const auto links = graph.find(path.GetLastNode().Unit);
            if (links == graph.end())
                continue;
            for (const std::uint32_t neighbor : links->second) {
                if (path.Contains(neighbor))
                    continue;
                // Each neighbour needs a copy of its own, as the path is grown again for the next
                // one.
                TNodePath grown = path;
                grown.AddNode(neighbor);
                if (!visit(neighbor, grown))
                    continue;
                next.push_back(std::move(grown));
                // The text comes from next.back() because grown has just been moved from.
                Qxminfo_ns::LogMessage(NetworkDetailFlags, u"Add Test Path %03d: %d -> %d = %s",
                                       static_cast<std::uint32_t>(next.size()), start, target,
                                       texts ? next.back().ToText() : Platform::UString());
            }
        }
        generation = std::move(next);
    }
}

}  // namespace

std::uint32_t TIOUnitNwCalc::SearchPath(std::uint32_t start,
                                        std::uint32_t target,
                                        const TUnitGraph& graph,
                                        TNodePathes& result)
{
    Qxminfo_ns::LogMessage(NetworkResultFlags, u"Search Path Search %d -> %d", start, target);
    const bool texts = NetworkPathTexts();
    GrowPaths(start, target, graph, texts, [&](std::uint32_t neighbor, TNodePath& grown) {
        // A path of 9 nodes is still grown and one of 10 is not, so the target can be at most the
        // tenth node. With units 1 to 4 all linked to each other, 1 -> 4 finds five paths, of 2,
        // 3, 3, 4 and 4 nodes.
        if (neighbor != target)
            return grown.GetLength() < MaxPathNodes;
        // The path is moved out here, so the visitor has to answer false: GrowPaths would
        // otherwise store the emptied object.
        result.push_back(std::move(grown));
        Qxminfo_ns::LogMessage(NetworkResultFlags, u"Found Path %03d: %d -> %d = %s",
                               static_cast<std::uint32_t>(result.size()), start, target,
                               texts ? result.back().ToText() : Platform::UString());
        return false;
    });
    Qxminfo_ns::LogMessage(NetworkResultFlags, u"Finished Path Search %d -> %d, Results: %d", start,
                           target, static_cast<std::uint32_t>(result.size()));
    if (texts) {
        for (const TNodePath& path : result)
            Qxminfo_ns::LogMessage(NetworkResultFlags, u"Found Path Variant %s", path.ToText());
    }
    return static_cast<std::uint32_t>(result.size());
}

std::uint32_t TIOUnitNwCalc::SearchShortestPath(std::uint32_t start,
                                                std::uint32_t target,
                                                const TUnitGraph& graph,
                                                TUnitDistances* cache)
{
    // A cached length is the bound from the outset and is returned if nothing shorter turns up.
    // The cache is keyed by target alone, so it fits only searches with the same start over the
    // same graph.
    std::uint32_t best = NoPath;
    if (cache) {
        if (const auto known = cache->find(target); known != cache->end())
            best = known->second;
    }
    Qxminfo_ns::LogMessage(NetworkResultFlags, u"Search Shortest Path Search %d -> %d", start,
                           target);
    const bool texts = NetworkPathTexts();
    if (start != target) {
        GrowPaths(start, target, graph, texts, [&](std::uint32_t neighbor, TNodePath& grown) {
            const std::uint32_t length = grown.GetLength();
            // Every unit reached is recorded, not just the target, so a later search to one of
            // them starts with a bound.
            if (cache) {
                const auto [entry, added] = cache->try_emplace(neighbor, length);
                if (!added && length < entry->second)
                    entry->second = length;
            }
            // A path as long as the best one cannot lead to a shorter one. Once the target is
            // found with 3 nodes, further paths of 3 nodes are dropped.
            if (neighbor != target)
                return length < best && length < MaxPathNodes;
            if (length < best)
                best = length;
            Qxminfo_ns::LogMessage(NetworkResultFlags, u"Found Path %d -> %d = %s", start, target,
                                   texts ? grown.ToText() : Platform::UString());
            return false;
        });
    }
    Qxminfo_ns::LogMessage(NetworkResultFlags,
                           u"Finished Shortest Path Search %d -> %d, Results: %d", start, target,
                           best);
    return best;
}

}  // namespace Qvd_ns
