#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

constexpr std::uint32_t AudioKey = 0x1234;
constexpr std::uint32_t OtherKey = 0x5678;

std::vector<std::string> PathTexts(const std::vector<TNodePath>& paths)
{
    std::vector<std::string> texts;
    for (const TNodePath& path : paths)
        texts.push_back(Platform::UStringToUtf8(path.GetText()));
    return texts;
}

// The units of a device, linked port by port through ports that carry the audio key or not.
class IOUnitNwCalcTest : public Testing::TQXMDataTest
{
protected:
    IOUnitNwCalcTest()
    {
        Project.Devices[66] = &Device;
        Audio.Resources = {AudioKey};
        Plain.Resources = {OtherKey};
    }

    TTestUnit& Unit(std::uint32_t id)
    {
        if (auto* unit = dynamic_cast<TTestUnit*>(Device.GetIOUnit(id)))
            return *unit;
        auto* unit = dynamic_cast<TTestUnit*>(Device.InsertIOUnit(13, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    // Connects a port of one unit to a port of the other, as the first unit lists it.
    void Connect(std::uint32_t unit,
                 std::uint32_t port,
                 std::uint32_t other,
                 std::uint32_t otherPort,
                 TTestPortInterface& type)
    {
        Unit(unit).Ports[port].Interface = &type;
        Unit(unit).Ports[port].Connected = other << 16 | otherPort;
        if (other != 0x99)
            Unit(other).Ports[otherPort].Interface = &Plain;
    }

    TUnitGraph Neighbours()
    {
        return TIOUnitNwCalc::GetUnitNeighbors(Device.GetIOUnits(), {AudioKey});
    }

    Testing::TTestDeviceClasses Classes;
    Testing::TTestProject Project;
    TBaseDevice Device{&Project, 66, 0};
    TTestPortInterface Audio{u"AUDIO", {}};
    TTestPortInterface Plain{u"PLAIN", {}};
};

TEST_F(IOUnitNwCalcTest, NeighboursAreLinkedByConnectionsThatCarryAKey)
{
    Connect(1, 1, 2, 1, Audio);
    Connect(2, 2, 3, 1, Plain);
    // The key on the far end of the connection links the units too.
    Connect(4, 1, 5, 3, Plain);
    Unit(5).Ports[3].Interface = &Audio;
    // A unit the device does not have is never linked.
    Connect(3, 2, 0x99, 1, Audio);
    Unit(6);

    const TUnitGraph expected{{1, {2}}, {2, {1}}, {3, {}}, {4, {5}}, {5, {4}}, {6, {}}};
    EXPECT_EQ(Neighbours(), expected);
    EXPECT_EQ(TIOUnitNwCalc::GetUnitNeighbors(Device.GetIOUnits(), {}),
              (TUnitGraph{{1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}}));
}

TEST_F(IOUnitNwCalcTest, PathsAreLoopFreeAndShorterThanTenUnits)
{
    // A ring 1-2-4-3-1 with a tail 4-5.
    Connect(1, 1, 2, 1, Audio);
    Connect(1, 2, 3, 1, Audio);
    Connect(2, 2, 4, 1, Audio);
    Connect(3, 2, 4, 2, Audio);
    Connect(4, 3, 5, 1, Audio);
    Unit(6);
    const TUnitGraph graph = Neighbours();

    const std::vector<TNodePath> paths = TIOUnitNwCalc::SearchPaths(1, 5, graph);
    EXPECT_EQ(PathTexts(paths), (std::vector<std::string>{"1 - 2 - 4 - 5 - ", "1 - 3 - 4 - 5 - "}));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].Visited(), (std::set<std::uint32_t>{1, 2, 4, 5}));
    for (const TPathNode& node : paths[0].Nodes())
        EXPECT_EQ(node.InPort + node.OutPort, 0u) << node.Unit;

    EXPECT_TRUE(TIOUnitNwCalc::SearchPaths(1, 6, graph).empty());
    EXPECT_TRUE(TIOUnitNwCalc::SearchPaths(1, 0x99, graph).empty());
    EXPECT_EQ(PathTexts(TIOUnitNwCalc::SearchPaths(2, 2, graph)),
              (std::vector<std::string>{"2 - "}));
}

TEST_F(IOUnitNwCalcTest, AChainReachesNineUnitsAtMost)
{
    for (std::uint32_t unit = 1; unit < 11; ++unit)
        Connect(unit, 2, unit + 1, 1, Audio);
    const TUnitGraph graph = Neighbours();

    EXPECT_EQ(PathTexts(TIOUnitNwCalc::SearchPaths(1, 9, graph)),
              (std::vector<std::string>{"1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - "}));
    EXPECT_TRUE(TIOUnitNwCalc::SearchPaths(1, 10, graph).empty());
    EXPECT_EQ(TIOUnitNwCalc::SearchPaths(10, 2, graph).size(), 1u);
}

TEST_F(IOUnitNwCalcTest, DistancesCountLinksAndAreCachedForTheStartUnit)
{
    Connect(1, 1, 2, 1, Audio);
    Connect(2, 2, 3, 1, Audio);
    Connect(1, 2, 3, 2, Audio);
    Connect(3, 3, 4, 1, Audio);
    Unit(5);
    const TUnitGraph graph = Neighbours();

    TUnitDistances cache;
    EXPECT_EQ(TIOUnitNwCalc::GetDistance(1, 4, graph, cache), 2u);
    EXPECT_EQ(cache, (TUnitDistances{{1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(TIOUnitNwCalc::GetDistance(1, 1, graph, cache), 0u);
    EXPECT_EQ(TIOUnitNwCalc::GetDistance(1, 5, graph, cache), TIOUnitNwCalc::Unreachable);
    EXPECT_EQ(TIOUnitNwCalc::GetDistance(1, 0x99, graph, cache), TIOUnitNwCalc::Unreachable);
    EXPECT_EQ(cache.size(), 6u);

    // What the cache holds is answered without a walk.
    cache[4] = 7;
    EXPECT_EQ(TIOUnitNwCalc::GetDistance(1, 4, graph, cache), 7u);
    TUnitDistances fresh;
    EXPECT_EQ(TIOUnitNwCalc::GetDistance(7, 1, graph, fresh), TIOUnitNwCalc::Unreachable);
}

}  // namespace
