#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <deque>
#include <functional>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t PathSearchLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;

bool CarriesKey(Hwinfo_ns::IHWInterface* port, const std::set<std::uint32_t>& keys)
{
    if (!port)
        return false;
    for (const std::uint32_t key : keys) {
        if (port->HasResourceID(key))
            return true;
    }
    return false;
}

}  // namespace

void TNodePath::Append(std::uint32_t unit)
{
    FNodes.push_back(TPathNode{unit, 0, 0});
    FVisited.insert(unit);
}

void TNodePath::DropLast()
{
    if (FNodes.empty())
        return;
    FVisited.erase(FNodes.back().Unit);
    FNodes.pop_back();
}

Platform::UString TNodePath::GetText() const
{
    Platform::UString text;
    for (const TPathNode& node : FNodes)
        text += Platform::Format(u"%d - ", node.Unit);
    return text;
}

TUnitGraph TIOUnitNwCalc::GetUnitNeighbors(TQVObjectVec& units, const std::set<std::uint32_t>& keys)
{
    TUnitGraph graph;
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        if (auto* node = units.GetByIndex(index))
            graph.try_emplace(node->GetID());
    }
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        Bo_ns::IBlockObject* node = units.GetByIndex(index);
        auto* unit = Bo_ns::CachedCast<IIOUnit>(node);
        if (!unit)
            continue;
        Bo_ns::TObjectsList ports;
        unit->ListPortInterfaces(ports);
        for (const Bo_ns::TListObject& port : ports) {
            const auto number = static_cast<std::uint32_t>(port.GetID());
            const std::uint32_t connected = unit->GetConnectedItem(number);
            const std::uint32_t target = connected >> 16;
            // A connection to a unit the device does not hold leads nowhere.
            auto* other = Bo_ns::CachedCast<IIOUnit>(units.GetByID(target));
            if (connected == 0 || !other || target == node->GetID())
                continue;
            if (!CarriesKey(unit->GetPortInfo(number), keys)
                && !CarriesKey(other->GetPortInfo(connected & 0xFFFF), keys))
                continue;
            graph[node->GetID()].insert(target);
            graph[target].insert(node->GetID());
        }
    }
    return graph;
}

std::vector<TNodePath>
TIOUnitNwCalc::SearchPaths(std::uint32_t from, std::uint32_t to, const TUnitGraph& graph)
{
    Qxminfo_ns::LogMessage(PathSearchLogFlags, u"Search Path Search %d -> %d", from, to);
    std::vector<TNodePath> paths;
    if (!graph.contains(from) || !graph.contains(to))
        return paths;
    TNodePath path;
    // Depth-first, so that the stack never holds more than a path's length of units.
    const std::function<void(std::uint32_t)> walk = [&](std::uint32_t unit) {
        path.Append(unit);
        if (unit == to) {
            paths.push_back(path);
        } else if (path.Nodes().size() + 1 < PathUnitLimit) {
            for (const std::uint32_t next : graph.at(unit)) {
                const auto links = graph.find(next);
                // A unit linked to nothing but this one ends every path that enters it,
                // unless it is the target: in a star this spares a step per other unit.
                if (links == graph.end() || path.Visits(next)
                    || (next != to && links->second.size() < 2))
                    continue;
                walk(next);
            }
        }
        path.DropLast();
    };
    walk(from);
    return paths;
}

std::uint32_t TIOUnitNwCalc::GetDistance(std::uint32_t from,
                                         std::uint32_t to,
                                         const TUnitGraph& graph,
                                         TUnitDistances& cache)
{
    if (const auto known = cache.find(to); known != cache.end())
        return known->second;
    // The start unit is in the cache once the walk from it has run.
    if (graph.contains(from) && !cache.contains(from)) {
        cache.insert_or_assign(from, 0);
        std::deque<std::uint32_t> pending{from};
        while (!pending.empty()) {
            const std::uint32_t unit = pending.front();
            pending.pop_front();
            const std::uint32_t next = cache.at(unit) + 1;
            const auto links = graph.find(unit);
            if (links == graph.end())
                continue;
            for (const std::uint32_t neighbour : links->second) {
                if (cache.try_emplace(neighbour, next).second)
                    pending.push_back(neighbour);
            }
        }
    }
    return cache.try_emplace(to, Unreachable).first->second;
}

}  // namespace Qvd_ns
