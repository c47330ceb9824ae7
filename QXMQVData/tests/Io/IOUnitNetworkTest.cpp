/*
 * Checks how a device's recorded cables become a graph of neighbouring units and how paths through
 * that graph are searched. The fixture writes cables straight into the ports of test units,
 * GetUnitNeighbors turns them into a TUnitGraph, and SearchPath and SearchShortestPath then work
 * on that graph alone, so a test that changes cables must build the graph again before it
 * searches. SearchPath collects paths in a list, while SearchShortestPath answers a length counted
 * in units and can keep such lengths in a cache. The last test reads the trace both searches write
 * at different debug levels.
 */
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

// The tests need only that the two keys differ; they are compared as resources of a port's
// interface.
constexpr std::uint32_t AudioKey = 0x1234;
constexpr std::uint32_t OtherKey = 0x5678;

// ToText puts a separator after every unit, the last one too, so the expected texts end in " - ".
std::vector<std::string> PathTexts(const TNodePathes& paths)
{
    std::vector<std::string> texts;
    for (const TNodePath& path : paths)
        texts.push_back(Platform::UStringToUtf8(path.ToText()));
    return texts;
}

// The units of a device, cabled port by port at both ends or at one, through ports that
// carry the audio key, the other key, both or none.
class IOUnitNetworkTest : public Testing::TQXMDataTest
{
protected:
    IOUnitNetworkTest()
    {
        // The device is entered under 66, the same number it is constructed with below.
        Project.Devices[66] = &Device;
        Audio.Resources = {AudioKey};
        Plain.Resources = {OtherKey};
        Both.Resources = {AudioKey, OtherKey};
    }

    // Answers the unit of that id and inserts it on first use, so a test creates units just by
    // naming them in a cable. After the device's units are cleared the same id gives a new unit
    // without the old cables.
    TTestUnit& Unit(std::uint32_t id)
    {
        if (auto* unit = dynamic_cast<TTestUnit*>(Device.GetIOUnit(id)))
            return *unit;
        auto* unit = dynamic_cast<TTestUnit*>(Device.InsertIOUnit(13, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    // The cable as the first unit records it at its port.
    void OneSided(std::uint32_t unit,
                  std::uint32_t port,
                  std::uint32_t other,
                  std::uint32_t otherPort,
                  Hwinfo_ns::IHWInterface* type)
    {
        Unit(unit).Ports[port].Interface = type;
        // The far end is packed into one number, the unit in the upper 16 bits and the port in the
        // lower: unit 2, port 1 becomes 0x00020001.
        Unit(unit).Ports[port].Connected = other << 16 | otherPort;
    }

    // The cable recorded at both of its ends.
    void Cable(std::uint32_t unit,
               std::uint32_t port,
               std::uint32_t other,
               std::uint32_t otherPort,
               Hwinfo_ns::IHWInterface* type,
               Hwinfo_ns::IHWInterface* otherType)
    {
        OneSided(unit, port, other, otherPort, type);
        OneSided(other, otherPort, unit, port, otherType);
    }

    // Unit a's port b, unit b's port a, both carrying the audio key.
    void Link(std::uint32_t a, std::uint32_t b) { Cable(a, b, b, a, &Audio, &Audio); }

    // A null filter leaves the ports' interfaces untested. With a filter, an edge from a unit
    // needs its own port to carry the filter's keys.
    TUnitGraph Neighbours(const TResourceFilter* filter)
    {
        TUnitGraph graph;
        TIOUnitNwCalc::GetUnitNeighbors(Device, graph, filter);
        return graph;
    }
    TUnitGraph AudioNeighbours()
    {
        const TResourceFilter filter{AudioKey};
        return Neighbours(&filter);
    }

    // Members are built in this order and destroyed in reverse: the device is given the project's
    // address, so the project has to be built before it and outlive it.
    Testing::TTestDeviceClasses Classes;
    Testing::TTestProject Project;
    TBaseDevice Device{&Project, 66, 0};
    TTestPortInterface Audio{u"AUDIO", {}};
    TTestPortInterface Plain{u"PLAIN", {}};
    TTestPortInterface Both{u"BOTH", {}};
};

TEST_F(IOUnitNetworkTest, OnlyCablesRecordedAtBothEndsMakeEdges)
{
    // A triangle.
    Link(1, 2);
    Link(1, 3);
    Link(2, 3);
    // Recorded at one end only, or naming a unit the device does not have.
    OneSided(4, 1, 1, 9, &Audio);
    // The helper creates only the unit that records the cable, so 0x99 stays absent from the
    // device.
    OneSided(3, 9, 0x99, 1, &Audio);
    // Both ends recorded, but the far end names another unit.
    Cable(4, 2, 5, 1, &Audio, &Audio);
    // Port 1 of unit 5 now points to port 7 of unit 1, while port 2 of unit 4 still points to unit
    // 5. The two records no longer name each other, so neither direction makes an edge.
    Unit(5).Ports[1].Connected = 1u << 16 | 7;
    // The whole graph is compared, so units 4 and 5 must not appear even with an empty list of
    // neighbours.
    const TUnitGraph triangle{{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}};
    EXPECT_EQ(Neighbours(nullptr), triangle);

    // The graph is added to, not cleared.
    TUnitGraph graph{{7, {8}}};
    TIOUnitNwCalc::GetUnitNeighbors(Device, graph, nullptr);
    TUnitGraph expected = triangle;
    expected[7] = {8};
    EXPECT_EQ(graph, expected);
}

TEST_F(IOUnitNetworkTest, WithoutMutualCablesNothingIsFound)
{
    // The three cables run in a circle, 1 to 2, 2 to 3 and 3 to 1, yet each far port is empty.
    // Following them one way would wrongly give the path 1 - 2 - 3.
    OneSided(1, 2, 2, 1, &Audio);
    OneSided(2, 3, 3, 2, &Audio);
    OneSided(3, 1, 1, 3, &Audio);
    const TUnitGraph graph = Neighbours(nullptr);
    EXPECT_TRUE(graph.empty());

    TNodePathes paths;
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 3, graph, paths), 0u);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 3, graph, nullptr), TIOUnitNwCalc::NoPath);
}

TEST_F(IOUnitNetworkTest, TheFilterIsTestedAtTheOwnPortOnly)
{
    struct TCase
    {
        const char* Name;
        Hwinfo_ns::IHWInterface* Port1;
        Hwinfo_ns::IHWInterface* Port2;
        TResourceFilter Filter;
        // Edges are directed: with the audio key at unit 1 only, 1 has the neighbour 2 but 2 has
        // none.
        TUnitGraph Expected;
    };
    const TUnitGraph both{{1, {2}}, {2, {1}}};
    const std::array cases{
        TCase{"audio at 1 only", &Audio, &Plain, {AudioKey}, {{1, {2}}}},
        TCase{"audio at 2 only", &Plain, &Audio, {AudioKey}, {{2, {1}}}},
        TCase{"every key needed", &Both, &Audio, {AudioKey, OtherKey}, {{1, {2}}}},
        TCase{"the first key missing", &Plain, &Both, {AudioKey, OtherKey}, {{2, {1}}}},
        // A port without an interface in the unit's mode carries nothing.
        TCase{"no interface at 2", &Audio, nullptr, {AudioKey}, {{1, {2}}}},
        TCase{"an empty filter", nullptr, nullptr, {}, both},
    };
    for (const TCase& test : cases) {
        // Each case overwrites the same two ports, so nothing of the case before is left.
        Cable(1, 2, 2, 1, test.Port1, test.Port2);
        EXPECT_EQ(Neighbours(&test.Filter), test.Expected) << test.Name;
        // Without a filter both directions stay, even where a port has no interface at all.
        EXPECT_EQ(Neighbours(nullptr), both) << test.Name;
    }
}

TEST_F(IOUnitNetworkTest, PathsAreFoundShorterFirstAndLoopFree)
{
    Link(1, 2);
    Link(1, 3);
    Link(2, 3);
    TUnitGraph graph = AudioNeighbours();

    TNodePathes paths;
    // Unit 2 is not the target, so 1 - 2 is kept for extending, while 1 - 3 is complete at once.
    // That is why the direct path comes first although 2 is the first neighbour of 1.
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 3, graph, paths), 2u);
    EXPECT_EQ(PathTexts(paths), (std::vector<std::string>{"1 - 3 - ", "1 - 2 - 3 - "}));
    ASSERT_EQ(paths.size(), 2u);
    // The length counts units, not cables: 1 - 2 - 3 has length 3 over two cables.
    EXPECT_EQ(paths[1].GetLength(), 3u);
    EXPECT_EQ(paths[1].GetLastNode().Unit, 3u);
    EXPECT_TRUE(paths[1].Contains(2));
    EXPECT_FALSE(paths[0].Contains(2));
    // The graph knows units but no ports, so the nodes of a found path have both ports at 0.
    for (const TPathNode& node : paths[1].Nodes())
        EXPECT_EQ(node.InPort + node.OutPort, 0u) << node.Unit;
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 3, graph, nullptr), 2u);

    // The result list is appended to and its whole size answered.
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(2, 1, graph, paths), 4u);
    EXPECT_EQ(PathTexts(paths)[3], "2 - 3 - 1 - ");

    // A ring 1-2-4-3-1 with a tail 4-5 and a unit linked to nothing.
    Device.GetIOUnits().Clear();
    Link(1, 2);
    Link(1, 3);
    Link(2, 4);
    Link(3, 4);
    Link(4, 5);
    Unit(6);
    graph = AudioNeighbours();
    paths.clear();
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 5, graph, paths), 2u);
    // Paths of equal length come in the order of the neighbours, so the way through 2 stands
    // before the way through 3.
    EXPECT_EQ(PathTexts(paths), (std::vector<std::string>{"1 - 2 - 4 - 5 - ", "1 - 3 - 4 - 5 - "}));
    paths.clear();
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 6, graph, paths), 0u);
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 0x99, graph, paths), 0u);
}

TEST_F(IOUnitNetworkTest, APathHoldsTenUnitsAtMost)
{
    // A chain of eleven units, each one's port 2 cabled to port 1 of the next, leaves a single
    // path between two of them.
    for (std::uint32_t unit = 1; unit < 11; ++unit)
        Cable(unit, 2, unit + 1, 1, &Audio, &Audio);
    const TUnitGraph graph = AudioNeighbours();

    TNodePathes paths;
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 10, graph, paths), 1u);
    EXPECT_EQ(PathTexts(paths),
              (std::vector<std::string>{"1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - 10 - "}));
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 10, graph, nullptr), 10u);
    paths.clear();
    // From 1 to 11 the path would need eleven units, so it is not found although the cables are
    // complete. From 11 back to 2 it takes exactly ten and is found.
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(1, 11, graph, paths), 0u);
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 11, graph, nullptr), TIOUnitNwCalc::NoPath);
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(11, 2, graph, paths), 1u);
}

TEST_F(IOUnitNetworkTest, TheCacheKeepsTheShortestLengthsFromOneStart)
{
    Link(1, 2);
    Link(2, 5);
    TUnitGraph graph = AudioNeighbours();

    TUnitDistances cache;
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 5, graph, &cache), 3u);
    // The cache is keyed by the unit reached and holds no start, so it can serve only searches
    // from one start. The start itself gets no entry.
    EXPECT_EQ(cache, (TUnitDistances{{2, 2}, {5, 3}}));

    // A later search for unit 5 starts from length 3: a longer way is not taken, a shorter
    // one is, and the cache takes it.
    Device.GetIOUnits().Clear();
    Link(1, 3);
    Link(3, 4);
    Link(4, 5);
    graph = AudioNeighbours();
    // The new way 1 - 3 - 4 - 5 has length 4, so the cached 3 is answered although the graph no
    // longer has a path of that length. Units 3 and 4 are added on the way, and the entry of unit
    // 2 stays though its cables are gone.
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 5, graph, &cache), 3u);
    EXPECT_EQ(cache, (TUnitDistances{{2, 2}, {3, 2}, {4, 3}, {5, 3}}));
    Link(1, 5);
    graph = AudioNeighbours();
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(1, 5, graph, &cache), 2u);
    EXPECT_EQ(cache[5], 2u);
}

TEST_F(IOUnitNetworkTest, StartAndTargetBeingOneUnitMakeNoPath)
{
    Link(1, 2);
    Link(2, 3);
    Link(1, 3);
    const TUnitGraph graph = AudioNeighbours();

    TNodePathes paths;
    // The ring 2 - 1 - 3 - 2 does not count as a path, nor does the single unit as one of length
    // 1.
    EXPECT_EQ(TIOUnitNwCalc::SearchPath(2, 2, graph, paths), 0u);
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(2, 2, graph, nullptr), TIOUnitNwCalc::NoPath);
    TUnitDistances cache{{2, 4}};
    // A length already cached for the unit is answered as it stands, here 4, and the cache is not
    // changed.
    EXPECT_EQ(TIOUnitNwCalc::SearchShortestPath(2, 2, graph, &cache), 4u);
    EXPECT_EQ(cache, (TUnitDistances{{2, 4}}));
}

// The lines from the first of the search's texts on.
std::vector<std::string> NetworkLines(const TCapturedFormatter& trace)
{
    static constexpr std::array<std::string_view, 6> Starts{
        "Node ", "Search ", "Found ", "Add Test ", "Finished ", "Search Shortest"};
    std::vector<std::string> lines;
    for (const Platform::UString& line : trace.Lines()) {
        const std::string text = Platform::UStringToUtf8(line);
        std::size_t first = std::string::npos;
        // The earliest match counts, and npos, being the largest value, loses to any match. In
        // "Finished Path Search 1 -> 3" the text "Search " matches at 14 but "Finished " at 0, so
        // the line stays whole.
        for (const std::string_view start : Starts)
            first = std::min(first, text.find(start));
        if (first != std::string::npos)
            lines.push_back(text.substr(first));
    }
    return lines;
}

TEST_F(IOUnitNetworkTest, TheSearchesTraceTheirSteps)
{
    Link(1, 2);
    Link(1, 3);
    Link(2, 3);
    // Filled in the first block and used again by the later ones, which therefore trace searches
    // only and no neighbours.
    TUnitGraph graph;
    {
        const TCapturedFormatter trace{u"-debug:0x2006"};
        const TResourceFilter filter{AudioKey};
        TIOUnitNwCalc::GetUnitNeighbors(Device, graph, &filter);
        TNodePathes paths;
        (void)TIOUnitNwCalc::SearchPath(1, 3, graph, paths);
        (void)TIOUnitNwCalc::SearchShortestPath(1, 3, graph, nullptr);
        // A neighbour line is written after each neighbour added, so every unit appears twice with
        // a growing list. The shortest search also reports 1 - 2 - 3 after it has found 1 - 3.
        EXPECT_EQ(NetworkLines(trace), (std::vector<std::string>{
                                           "Node 1 Neighbors [2-]",
                                           "Node 1 Neighbors [2-3-]",
                                           "Node 2 Neighbors [1-]",
                                           "Node 2 Neighbors [1-3-]",
                                           "Node 3 Neighbors [1-]",
                                           "Node 3 Neighbors [1-2-]",
                                           "Search Path Search 1 -> 3",
                                           "Add Test Path 001: 1 -> 3 = 1 - 2 - ",
                                           "Found Path 001: 1 -> 3 = 1 - 3 - ",
                                           "Found Path 002: 1 -> 3 = 1 - 2 - 3 - ",
                                           "Finished Path Search 1 -> 3, Results: 2",
                                           "Found Path Variant 1 - 3 - ",
                                           "Found Path Variant 1 - 2 - 3 - ",
                                           "Search Shortest Path Search 1 -> 3",
                                           "Add Test Path 001: 1 -> 3 = 1 - 2 - ",
                                           "Found Path 1 -> 3 = 1 - 3 - ",
                                           "Found Path 1 -> 3 = 1 - 2 - 3 - ",
                                           "Finished Shortest Path Search 1 -> 3, Results: 2",
                                       }));
    }
    {
        // Level 5 leaves out the steps.
        const TCapturedFormatter trace{u"-debug:0x2005"};
        (void)TIOUnitNwCalc::SearchShortestPath(1, 3, graph, nullptr);
        EXPECT_EQ(NetworkLines(trace), (std::vector<std::string>{
                                           "Search Shortest Path Search 1 -> 3",
                                           "Found Path 1 -> 3 = 1 - 3 - ",
                                           "Found Path 1 -> 3 = 1 - 2 - 3 - ",
                                           "Finished Shortest Path Search 1 -> 3, Results: 2",
                                       }));
    }
    {
        // Below level 5 nothing of the searches is written.
        const TCapturedFormatter trace{u"-debug:0x2004"};
        TNodePathes paths;
        (void)TIOUnitNwCalc::SearchPath(1, 3, graph, paths);
        (void)TIOUnitNwCalc::SearchShortestPath(1, 3, graph, nullptr);
        EXPECT_TRUE(NetworkLines(trace).empty());
    }
}

}  // namespace
