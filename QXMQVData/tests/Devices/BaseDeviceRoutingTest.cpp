/*
 * Checks how a device fills the routing tables of its units with paths from the master unit to the
 * units that have audio ranges. The tests link test units port to port, hang ranges on them and
 * call UpdateRoutingTables, or they search the paths themselves and pass them to
 * FilterResourceRoutes. A fitter answers how much of a resource each port carries, which decides
 * the paths that remain. Route entries are read from the units, errors from the progress monitor
 * and the search steps from the log. The database has to be installed globally before names are
 * hashed, and the fixture takes it out again.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/TestSupport/TestAmountFitter.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using Platform::UString;
using Testing::TTestAudioRange;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

constexpr std::uint32_t MasterUnit = 1;

// Hashes the names it is asked in the order it is asked them; its strings are the two route
// messages, and its only constant the master unit's number.
class TRoutingDatabase : public Testing::TNullHWInfoDB
{
public:
    std::uint32_t GetStringHash(Platform::UStringView name) override
    {
        // A new name gets 0x100 plus the number of names known so far, so the first is 0x100 and
        // the second 0x101. A known name keeps its first hash, because try_emplace does not
        // overwrite.
        return Hashes.try_emplace(UString(name), 0x100 + Hashes.size()).first->second;
    }
    Platform::UString GetStringByID(std::uint32_t hash) override
    {
        // Asking for the hash registers the name if needed, so the messages can be found whatever
        // was hashed before.
        if (hash == GetStringHash(u"STR_NOROUTE"))
            return u"No route from %s to %s";
        if (hash == GetStringHash(u"STR_ROUTING_FAIL"))
            return u"Cannot route %s from %s to %s";
        return u"?";
    }
    TResourceValue GetConstByName(Platform::UStringView name) override
    {
        // Other names get a default value, as an unknown constant.
        return name == u"$MASTERUNITID" ? TResourceValue{MasterUnit, TResourceKind::rkDefine}
                                        : TResourceValue{};
    }

    std::map<UString, std::uint32_t> Hashes;
};

// Gives each path as its unit numbers from the master on, such as "1 - 3 - 2 - ".
std::vector<std::string> RouteTexts(const TNodePathes& paths)
{
    std::vector<std::string> texts;
    for (const TNodePath& path : paths)
        texts.push_back(Platform::UStringToUtf8(path.ToText()));
    return texts;
}

// A device whose units the test links port to port over audio-controller links, with the
// amounts of the resources at the ports that the fitter answers.
class BaseDeviceRoutingTest : public Testing::TQXMDataTest
{
protected:
    BaseDeviceRoutingTest()
    {
        // The members are already constructed at this point, so only what follows in the body and
        // the tests sees the database.
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        Project.Devices[66] = &Device;
        Device.Fitter = &Fitter;
        Device.SetLabel(u"Dev");
        // The same name is hashed for the filter in Paths, and the database returns the same hash,
        // so links over this interface pass that filter.
        Link.Resources = {Database.GetStringHash(u"RESOURCE.AUDIO_CONTROLLER")};
    }
    // The database is a member and is destroyed after this body, so the global pointer must be
    // cleared first.
    ~BaseDeviceRoutingTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    // Returns the unit with the id and creates it on first use, labelled "U" and its id. Units
    // therefore enter the device in the order in which a test first mentions them, which the tests
    // on the order rely on. A given label replaces the one the unit has.
    TTestUnit& Unit(std::uint32_t id, const char16_t* label = nullptr)
    {
        auto* unit = dynamic_cast<TTestUnit*>(Device.GetIOUnits().GetByID(id));
        if (!unit) {
            unit = dynamic_cast<TTestUnit*>(Device.InsertIOUnit(13, id, 0, 0));
            EXPECT_NE(unit, nullptr);
            unit->SetLabel(Platform::Format(u"U%d", id));
        }
        if (label)
            unit->SetLabel(label);
        // The test unit's text is "Dev." and its name, as a unit of the device "Dev" gives it.
        unit->Name = unit->GetLabel();
        return *unit;
    }

    // Connects the port of one unit with the port of the other; at both ports the fitter
    // answers the amount for DAout and DAin.
    void Connect(std::uint32_t unit,
                 std::uint32_t port,
                 std::uint32_t other,
                 std::uint32_t otherPort,
                 std::int32_t amount = 64)
    {
        // Runs once for each direction, so both ends know each other. Connect(1, 5, 3, 1) stores 3
        // << 16 | 1 at port 5 of unit 1 and 1 << 16 | 5 at port 1 of unit 3.
        for (const auto& [at, atPort, to, toPort] :
             {std::tuple{unit, port, other, otherPort}, std::tuple{other, otherPort, unit, port}}) {
            Unit(at).Ports[atPort].Interface = &Link;
            Unit(at).Ports[atPort].Connected = to << 16 | toPort;
            Amount(at, atPort, amount);
        }
    }

    // Sets both resources at one port only. An amount of 0 is still an entry; a resource counts as
    // undefined only when its entry is erased.
    void Amount(std::uint32_t unit, std::uint32_t port, std::int32_t amount)
    {
        for (const char16_t* resource : {u"RESOURCE.DAOUT", u"RESOURCE.DAIN"})
            Fitter.Amounts[{unit, port, resource}] =
                TResourceValue{amount, TResourceKind::rkCapacity};
    }

    // A range of the unit: count signals, output or input.
    TTestAudioRange& Range(std::uint32_t unit, std::uint32_t count, bool output)
    {
        // The fixture owns the range, and the unit only gets a pointer to it. All ranges are given
        // the same address arguments apart from the direction.
        Ranges.push_back(std::make_unique<TTestAudioRange>(
            nullptr, TTestAudioRange::Addr(66, 0x100, output, 0), TTestAudioRange::Info(count, 4)));
        Unit(unit).Providers.push_back(Ranges.back().get());
        return *Ranges.back();
    }

    // Finds the paths from the master to the unit over audio-controller links. They are
    // unfiltered, so tests can hand them to FilterResourceRoutes.
    TNodePathes Paths(std::uint32_t to)
    {
        TUnitGraph graph;
        const TResourceFilter filter{Database.GetStringHash(u"RESOURCE.AUDIO_CONTROLLER")};
        TIOUnitNwCalc::GetUnitNeighbors(Device, graph, &filter);
        TNodePathes paths;
        (void)TIOUnitNwCalc::SearchPath(MasterUnit, to, graph, paths);
        return paths;
    }

    std::vector<std::string> Errors() const { return Monitor.Monitor.CallsOf("AddError"); }

    TCapturedFormatter Log{u"-debug:0x2005"};
    Testing::TMonitorScope Monitor;
    TRoutingDatabase Database;
    Testing::TTestAmountFitter Fitter;
    Testing::TTestDeviceClasses Classes;
    Testing::TTestProject Project;
    // The device takes a pointer to the project, which is therefore declared before it.
    Testing::TTestDevice Device{66, TBaseDevice::KindFamily, &Project};
    TTestPortInterface Link{u"LINK", {}};
    std::vector<std::unique_ptr<TTestAudioRange>> Ranges;
};

TEST_F(BaseDeviceRoutingTest, OnlyTheMasterRunsOneStepAndRoutesNothing)
{
    Range(MasterUnit, 8, true);
    Bo_ns::TObjectsList messages;

    // The task has one step per unit, here 1. The master's own range needs no route, but its old
    // routes are cleared all the same.
    EXPECT_TRUE(Device.UpdateRoutingTables(&messages));
    EXPECT_EQ(Unit(MasterUnit).RoutesCleared, 1);
    EXPECT_TRUE(Unit(MasterUnit).Routes.empty());
    EXPECT_EQ(Monitor.Monitor.CallsOf("BeginTask"),
              std::vector<std::string>{"BeginTask(Updating routing tables,1)"});
    // The argument of EndTask is the outcome: 1 for success, 0 after a failure.
    EXPECT_EQ(Monitor.Monitor.CallsOf("EndTask"), std::vector<std::string>{"EndTask(1)"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BaseDeviceRoutingTest, AFailedFittingRoutesNothing)
{
    Connect(1, 1, 2, 1);
    Range(2, 8, true);
    // A stale entry, so that the empty table below shows that the routes are cleared even when the
    // fitting fails.
    Unit(2).Routes.push_back({});
    Device.Fitted = 3;

    EXPECT_FALSE(Device.UpdateRoutingTables(nullptr));
    EXPECT_TRUE(Unit(2).Routes.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "AddError(Hardware definition check failed. Cannot update routing "
                            "tables!)"});
    EXPECT_EQ(Log.LinesWith(u"HW Fitting failed, will not update routing tables!").size(), 1u);
    // The failure is reported before the task begins, so there is no task to end either.
    EXPECT_TRUE(Monitor.Monitor.CallsOf("BeginTask").empty());
}

TEST_F(BaseDeviceRoutingTest, UnitsWithoutRangesAreSkipped)
{
    // Unit 2 has no link at all. Were it searched, it would give a "No route" error.
    Unit(2);
    Connect(1, 1, 3, 1);

    EXPECT_TRUE(Device.UpdateRoutingTables(nullptr));
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Log.LinesWith(u"Search Path Search").empty());
}

// Two paths from the master to unit 2, over unit 3 and over unit 4; the amounts of their
// links decide.
struct TFilterCase
{
    const char* Name;
    std::int32_t OverThree;
    std::int32_t OverFour;
    // The amount asked of the filter, compared with what a path can carry.
    std::int32_t Needed;
    std::vector<std::string> Remaining;
    // Part of the last log line about a dropped path, or null when the case does not check one.
    const char16_t* Leaving;
};

TEST_F(BaseDeviceRoutingTest, FilteringKeepsTheSmallestSufficientAmountPerValue)
{
    // Paths are kept one per amount. 16 and 64 both suffice for 8 and differ, so both stay. 32 and
    // 32 are the same amount, and the later path replaces the earlier one. For a need of 64
    // neither 32 suffices, and nothing is left.
    const std::vector<TFilterCase> cases{
        {"16 and 64 for 8", 16, 64, 8, {"1 - 3 - 2 - ", "1 - 4 - 2 - "}, nullptr},
        {"equal amounts keep the later", 32, 32, 8, {"1 - 4 - 2 - "}, nullptr},
        {"undefined resource",
         0,
         64,
         8,
         {"1 - 4 - 2 - "},
         u"1 - 3 - 2 - : will not transport RESOURCE.DAOUT"},
        {"not enough", 32, 32, 64, {}, u"1 - 4 - 2 - : not enough resource RESOURCE.DAOUT"},
    };
    for (const TFilterCase& test : cases) {
        // The cases share one fixture, so amounts and log lines of the case before must go. The
        // check of the last "Leaving path" line depends on it.
        Fitter.Amounts.clear();
        Log.Clear();
        // The first link of both paths carries 64 in each case, so the second link is what tells
        // them apart.
        Connect(1, 1, 3, 1, 64);
        Connect(3, 2, 2, 1, test.OverThree);
        Connect(1, 2, 4, 1, 64);
        Connect(4, 2, 2, 2, test.OverFour);
        // Connect has entered 0 at both ends. Erasing both entries turns "none" into "not
        // defined", which is logged in other words.
        if (test.OverThree == 0) {
            Fitter.Amounts.erase({3, 2, u"RESOURCE.DAOUT"});
            Fitter.Amounts.erase({2, 1, u"RESOURCE.DAOUT"});
        }
        TNodePathes paths = Paths(2);
        ASSERT_EQ(paths.size(), 2u) << test.Name;

        // The result is the number of paths left, and the dropped ones are removed from the list
        // itself. The name is passed in mixed case, while the fitter's entries and the log have it
        // in upper case.
        EXPECT_EQ(Device.FilterResourceRoutes(paths, u"RESOURCE.DAout", test.Needed),
                  static_cast<std::int32_t>(test.Remaining.size()))
            << test.Name;
        EXPECT_EQ(RouteTexts(paths), test.Remaining) << test.Name;
        if (test.Leaving) {
            const std::vector<UString> lines =
                Log.LinesWith(u"TBaseDevice::FilterResourceRoutes Leaving path");
            ASSERT_FALSE(lines.empty()) << test.Name;
            // When both paths are dropped, the last line is about the second one, over unit 4.
            EXPECT_NE(lines.back().find(test.Leaving), UString::npos) << test.Name;
        }
        EXPECT_EQ(Log.LinesWith(u"Remaining path: ").size(), test.Remaining.size()) << test.Name;
    }
}

TEST_F(BaseDeviceRoutingTest, FilteringFillsInThePortsOfAPath)
{
    Connect(1, 5, 3, 1);
    Connect(3, 2, 2, 7);
    TNodePathes paths = Paths(2);

    // Filtering also writes the ports into the nodes. The search has not been checked for them
    // here, so the ports are read only after this call.
    ASSERT_EQ(Device.FilterResourceRoutes(paths, u"resource.daout", 8), 1);
    const std::vector<TPathNode>& nodes = paths[0].Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    // The master has no port to come in by and the target none to go out by; both are 0. Unit 3
    // between them is entered at its port 1 and left by its port 2.
    EXPECT_EQ(std::tuple(nodes[0].InPort, nodes[0].OutPort), std::tuple(0u, 5u));
    EXPECT_EQ(std::tuple(nodes[1].InPort, nodes[1].OutPort), std::tuple(1u, 2u));
    EXPECT_EQ(std::tuple(nodes[2].InPort, nodes[2].OutPort), std::tuple(7u, 0u));
}

TEST_F(BaseDeviceRoutingTest, RoutesRunFromTheTargetsNeighbourBackToTheMaster)
{
    Connect(1, 1, 2, 1);
    Connect(2, 2, 3, 1);
    TTestAudioRange& out = Range(3, 8, true);
    TTestAudioRange& in = Range(3, 8, false);
    // The next free address of unit 2, so its two routes take 10 and 11.
    Unit(2).NextAddress = 10;

    EXPECT_TRUE(Device.UpdateRoutingTables(nullptr));
    // The lines start at unit 2, the neighbour of target 3, and end at the master. Each range of 8
    // signals gives one route here.
    EXPECT_EQ(
        Log.TailsFrom("ROUTE "),
        (std::vector<std::string>{"ROUTE  : Unit2 P02.A0000 -> P01.A0010, Unit1 P01.A0001, ",
                                  "ROUTE  : Unit2 P02.A0000 -> P01.A0011, Unit1 P01.A0002, "}));
    const std::vector<TTestUnit::TRouteEntry>& passing = Unit(2).Routes;
    ASSERT_EQ(passing.size(), 2u);
    EXPECT_EQ(passing[0].Range, &out);
    EXPECT_EQ(std::tuple(passing[0].InPort, passing[0].OutPort), std::tuple(1u, 2u));
    // An input range runs the other way: its ports are swapped.
    EXPECT_EQ(passing[1].Range, &in);
    EXPECT_EQ(std::tuple(passing[1].InPort, passing[1].OutPort), std::tuple(2u, 1u));
    const std::vector<TTestUnit::TRouteEntry>& master = Unit(1).Routes;
    ASSERT_EQ(master.size(), 2u);
    // The master's entry refers to the address that the same route got at unit 2: 10 for the first
    // range and 11 for the second.
    EXPECT_EQ(std::tuple(master[0].Previous, master[0].OutPort), std::tuple(10u, 1u));
    EXPECT_EQ(std::tuple(master[1].Previous, master[1].OutPort), std::tuple(11u, 1u));
    // The target itself gets no entry, only the units on the way to it.
    EXPECT_TRUE(Unit(3).Routes.empty());
}

TEST_F(BaseDeviceRoutingTest, ARouteIsNamedByThePairOfItsFirstSignal)
{
    Connect(1, 1, 2, 1);
    // Two signals, so the route's name is made of a pair. In the other tests the ranges have no
    // first id, and the name stays empty.
    TTestAudioRange& out = Range(2, 2, true);
    TAudioID first(&Project, TTestAudioRange::Addr(66, 0x100, true, 0));
    out.FirstID = &first;
    (void)Device.Ranges.Append(&out);

    EXPECT_TRUE(Device.UpdateRoutingTables(nullptr));
    // Unit 2 is directly next to the master, so the master is the only unit in the line.
    EXPECT_EQ(Log.TailsFrom("ROUTE "),
              std::vector<std::string>{"ROUTE (unknown) + (unknown) : Unit1 P01.A0001, "});
    (void)Device.Ranges.Erase(&out);
}

TEST_F(BaseDeviceRoutingTest, UnitsOfKindTwelveGetNoEntry)
{
    Connect(1, 1, 2, 1);
    Connect(2, 2, 3, 1);
    Range(3, 8, true);
    Unit(2).Kind = 12;

    EXPECT_TRUE(Device.UpdateRoutingTables(nullptr));
    EXPECT_TRUE(Unit(2).Routes.empty());
    // Compared with the same chain of normal units, the part for unit 2 is missing, while the
    // master still gets its entry.
    EXPECT_EQ(Log.TailsFrom("ROUTE "), std::vector<std::string>{"ROUTE  : Unit1 P01.A0001, "});
}

TEST_F(BaseDeviceRoutingTest, AfterTheFirstFailureUnitsAreStillSearchedAndReported)
{
    // Unit B needs more than its link carries, C has no path, D could be routed.
    Connect(1, 1, 2, 1, 32);
    Unit(2, u"B");
    Range(2, 64, true);
    Unit(3, u"C");
    Range(3, 8, true);
    Connect(1, 2, 4, 1);
    Unit(4, u"D");
    Range(4, 8, false);

    // By label, B comes first and fails, as its link carries 32 of the 64 needed. C and D are
    // still examined, so one run reports both errors.
    EXPECT_FALSE(Device.UpdateRoutingTables(nullptr));
    // The first %s is the name of the range, which is empty here and leaves two spaces after
    // "route".
    EXPECT_EQ(Errors(), (std::vector<std::string>{"AddError(Cannot route  from Dev.U1 to Dev.B)",
                                                  "AddError(No route from Dev.U1 to Dev.C)"}));
    EXPECT_EQ(Log.LinesWith(u"not enough resource RESOURCE.DAOUT").size(), 1u);
    EXPECT_EQ(Log.LinesWith(u"No route from Dev.U1 to Dev.C").size(), 1u);
    // D is searched in spite of the earlier failures, but no entry is written for it, neither at D
    // nor at the master.
    EXPECT_EQ(Log.LinesWith(u"Search Path Search 1 -> 4").size(), 1u);
    EXPECT_TRUE(Unit(4).Routes.empty());
    EXPECT_TRUE(Unit(1).Routes.empty());
    EXPECT_EQ(Monitor.Monitor.CallsOf("EndTask"), std::vector<std::string>{"EndTask(0)"});
}

TEST_F(BaseDeviceRoutingTest, TheUnitsAreRoutedByLabelAndKeepTheirOrder)
{
    // The master is labelled so that it would fall between the others by label, and a changed
    // order of the units would show.
    Unit(1, u"M");
    Connect(1, 1, 2, 1);
    Connect(1, 2, 3, 1);
    Connect(1, 3, 4, 1);
    Unit(2, u"Zeta");
    Unit(3, u"Alpha");
    Unit(4, u"Beta");
    for (const std::uint32_t unit : {2u, 3u, 4u})
        Range(unit, 8, true);

    EXPECT_TRUE(Device.UpdateRoutingTables(nullptr));
    std::vector<std::string> searched;
    for (const std::string& line : Log.TailsFrom("Search Path Search "))
        searched.push_back(line);
    // Alpha is unit 3, Beta unit 4 and Zeta unit 2, hence 3, 4, 2. The master has no ranges and is
    // not searched for.
    EXPECT_EQ(searched,
              (std::vector<std::string>{"Search Path Search 1 -> 3", "Search Path Search 1 -> 4",
                                        "Search Path Search 1 -> 2"}));
    std::vector<std::uint32_t> order;
    for (std::uint32_t index = 0; index < Device.GetIOUnits().Size(); ++index)
        order.push_back(Device.GetIOUnits().GetByIndex(index)->GetID());
    // Left in label order, the units would read 3, 4, 1, 2.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST_F(BaseDeviceRoutingTest, AUnitThatThrowsLeavesTheOrderAsItWas)
{
    Unit(1, u"M");
    Connect(1, 1, 2, 1);
    Connect(1, 2, 3, 1);
    Unit(2, u"Zeta");
    Unit(3, u"Alpha");
    for (const std::uint32_t unit : {2u, 3u})
        Range(unit, 8, true);
    // The exception comes while a route is being entered at the master, in the middle of the work
    // on the units.
    Unit(1).MasterRouteThrows = true;

    EXPECT_THROW((void)Device.UpdateRoutingTables(nullptr), std::runtime_error);
    std::vector<std::uint32_t> order;
    for (std::uint32_t index = 0; index < Device.GetIOUnits().Size(); ++index)
        order.push_back(Device.GetIOUnits().GetByIndex(index)->GetID());
    // The order has to be restored on this way out as well. In label order, Alpha, M and Zeta
    // would read 3, 1, 2.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3}));
}

}  // namespace
