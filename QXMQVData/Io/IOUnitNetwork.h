#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Qvd_ns {

class TQVObjectVec;

/// One unit on a path: its number, the port the path enters it by and the port it leaves it
/// by (0 until someone fills them in).
struct TPathNode
{
    std::uint32_t Unit = 0;
    std::uint32_t InPort = 0;
    std::uint32_t OutPort = 0;
};

/// A loop-free path through the unit network, from its first unit to its last, with the set
/// of units it visits.
class TNodePath
{
public:
    /// Appends the unit as the path's last node.
    void Append(std::uint32_t unit);
    /// Removes the last node again.
    void DropLast();
    bool Visits(std::uint32_t unit) const { return FVisited.contains(unit); }

    std::vector<TPathNode>& Nodes() { return FNodes; }
    const std::vector<TPathNode>& Nodes() const { return FNodes; }
    const std::set<std::uint32_t>& Visited() const { return FVisited; }
    /// The path as the log lines show it: "%d - " per node.
    Platform::UString GetText() const;

private:
    std::vector<TPathNode> FNodes;
    std::set<std::uint32_t> FVisited;
};

/// Unit number to the numbers of the units it is linked with.
using TUnitGraph = std::map<std::uint32_t, std::set<std::uint32_t>>;
/// Unit number to its distance from the one start unit the cache is kept for.
using TUnitDistances = std::map<std::uint32_t, std::uint32_t>;

/// Searches the network of a device's units.
class TIOUnitNwCalc
{
public:
    /// A path holds fewer units than this.
    static constexpr std::size_t PathUnitLimit = 10;
    static constexpr std::uint32_t Unreachable = 255;

    /// The units linked by a port connection whose port interface, at either end, carries a
    /// resource of the key set (the database's hashes of resource names). A connection to a
    /// unit the vector does not hold links nothing. Every unit of the vector is in the graph,
    /// linked or not.
    static TUnitGraph GetUnitNeighbors(TQVObjectVec& units, const std::set<std::uint32_t>& keys);
    /// Every loop-free path of fewer than PathUnitLimit units from one unit to the other, in
    /// the order a depth-first walk over ascending unit numbers finds them; none when either
    /// unit is not in the graph.
    static std::vector<TNodePath>
    SearchPaths(std::uint32_t from, std::uint32_t to, const TUnitGraph& graph);
    /// The fewest links from one unit to the other, 0 for the unit itself, Unreachable when
    /// no path leads there. The cache belongs to one start unit: a miss walks the whole graph
    /// from it once and keeps every distance found.
    static std::uint32_t GetDistance(std::uint32_t from,
                                     std::uint32_t to,
                                     const TUnitGraph& graph,
                                     TUnitDistances& cache);
};

}  // namespace Qvd_ns
