#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Qvd_ns {

class IBaseDevice;

/// One unit on a path: its number, and the ports the path enters and leaves it by, which the
/// searches leave at 0 for the routing to fill in.
struct TPathNode
{
    std::uint32_t Unit = 0;
    std::uint32_t InPort = 0;
    std::uint32_t OutPort = 0;
};

/// A loop-free path through the unit network in walking order, its start included, with the
/// set of its units for the membership test. Paths are copied whole as they grow.
class TNodePath
{
public:
    /// Appends the unit as the last node; a unit already on the path is not added again.
    void AddNode(std::uint32_t unit);
    /// The last node; a node of unit 0 for an empty path.
    TPathNode GetLastNode() const { return FNodes.empty() ? TPathNode{} : FNodes.back(); }
    bool Contains(std::uint32_t unit) const { return FUnits.contains(unit); }
    /// The number of nodes.
    std::uint32_t GetLength() const { return static_cast<std::uint32_t>(FNodes.size()); }
    /// "%d - " per node, in walking order.
    Platform::UString ToText() const;

    std::vector<TPathNode>& Nodes() { return FNodes; }
    const std::vector<TPathNode>& Nodes() const { return FNodes; }

private:
    std::vector<TPathNode> FNodes;
    std::set<std::uint32_t> FUnits;
};

using TNodePathes = std::vector<TNodePath>;
/// Unit number to the numbers of the units its connections lead to, ascending. Only a unit
/// with a neighbour has an entry; an edge is entered from the side whose connections are read.
using TUnitGraph = std::map<std::uint32_t, std::set<std::uint32_t>>;
/// The resource ids every port of an edge must carry.
using TResourceFilter = std::set<std::uint32_t>;
/// Unit number to the fewest nodes of a path found to it from the one start the searches that
/// share the cache use.
using TUnitDistances = std::map<std::uint32_t, std::uint32_t>;

/// The network of a device's units and the searches over it; it keeps nothing between calls.
class TIOUnitNwCalc
{
public:
    /// A path holds at most this many nodes.
    static constexpr std::uint32_t MaxPathNodes = 10;
    /// The shortest length when no path was found.
    static constexpr std::uint32_t NoPath = 255;

    /// Adds an edge for every connection entered at both of its ends, the own port carrying
    /// every resource of the filter when one is given. A port without an interface in the
    /// unit's mode carries no resource. The graph is not cleared first.
    static void
    GetUnitNeighbors(IBaseDevice& device, TUnitGraph& graph, const TResourceFilter* filter);
    /// Appends every loop-free path of at most MaxPathNodes nodes from start to target to the
    /// result, shorter ones first; answers the result's size. Start and target being one unit
    /// make no path.
    static std::uint32_t SearchPath(std::uint32_t start,
                                    std::uint32_t target,
                                    const TUnitGraph& graph,
                                    TNodePathes& result);
    /// The fewest nodes of a path from start to target, or NoPath (or what the cache holds for
    /// the target) when none was found. The cache, when given, takes the shortest length seen
    /// to every unit the search reached.
    static std::uint32_t SearchShortestPath(std::uint32_t start,
                                            std::uint32_t target,
                                            const TUnitGraph& graph,
                                            TUnitDistances* cache);
};

}  // namespace Qvd_ns
