/*
 * Tests one fit connection between two units: the capacity it derives from the resources at both
 * ports, the value it lets across, and what its check reports. Build sets up a fresh pair of
 * units; a test then runs a whole Round, or calls Evaluate and Propagate itself to see single
 * steps, and reads the outcome from the connection. Carried values depend on who asks: an end is
 * not shown what it pushed itself, while a null end sees the value from either side. The later
 * tests cover matching, the upstream end, texts, redundancy and failing initialisation.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using FitTesting::Show;
using Hwinfo_ns::THWConfigConnect;
using Hwinfo_ns::THWFitConnect;
using Hwinfo_ns::THWFitPart;

// A resource as the test tables write it. Its kind is not given because the place decides it: at a
// port it becomes a capacity, among a block's own resources a sum, among the constants a define.
struct TRes
{
    const char16_t* Name;
    std::int32_t Value;
};

/// Two units, Left (id 1, core distance 1) at its interface 1 "Out" and Right (id 2, core
/// distance 2) at its interface 2 "In", joined by one connection.
class HWFitConnectTest : public FitTesting::THWFitTest
{
protected:
    // May be called repeatedly within a test, as the table loop does; each call replaces the
    // units, fit parts and connection, so pointers from an earlier call are no longer valid.
    void Build(const std::vector<TRes>& portA,
               const std::vector<TRes>& portB,
               const std::vector<TRes>& ownA,
               const std::vector<TRes>& ownB,
               const std::vector<TRes>& constsA = {})
    {
        // Fit parts refer to connections and units, so they go first.
        Parts.clear();
        Connections.clear();
        Units.clear();
        // The fitter's table holds plain pointers to the fit parts just destroyed. Its other
        // tables, such as Ignored, are kept across builds.
        Fitter.Parts.clear();
        // The database keeps the parts of earlier builds, so each build takes two new types, 100
        // and 101, then 102 and 103; a reused type could find the resources of an earlier case.
        const std::uint32_t typeA = NextType++;
        const std::uint32_t typeB = NextType++;
        Hwinfo_ns::THWFctBlock& left = Block(AddPart(typeA));
        Hwinfo_ns::THWFctBlock& right = Block(AddPart(typeB));
        // The ports get different numbers, 1 and 2, so that a mix-up of the two ends shows.
        Hwinfo_ns::THWInterface& out = AddPort(left, 1, u"Out");
        Hwinfo_ns::THWInterface& in = AddPort(right, 2, u"In");
        for (const TRes& r : portA)
            AddResource(out.GetResourceVector(), r.Name, r.Value);
        for (const TRes& r : portB)
            AddResource(in.GetResourceVector(), r.Name, r.Value);
        for (const TRes& r : ownA)
            AddResource(left.GetResourceVector(), r.Name, r.Value);
        for (const TRes& r : ownB)
            AddResource(right.GetResourceVector(), r.Name, r.Value);
        for (const TRes& r : constsA)
            AddResource(left.GetConsts(), r.Name, r.Value);
        LeftUnit = &AddUnit(1, typeA, u"Left");
        RightUnit = &AddUnit(2, typeB, u"Right");
        LeftUnit->Distance = 1;
        RightUnit->Distance = 2;
        // Left is made first and therefore steps first in Round, which decides whose value is
        // carried when both ends have one to push.
        Left = &FitPart(*LeftUnit);
        Right = &FitPart(*RightUnit);
        bool initialised = false;
        Connection = &Connect(LeftUnit, 1, RightUnit, 2, &initialised);
        // Checked here because a connection that failed to initialise would otherwise only show up
        // as values missing later.
        EXPECT_TRUE(initialised);
    }

    // The test framework makes a new fixture for each test, so the first Build of a test gets type
    // 100 for Left and 101 for Right.
    std::uint32_t NextType = 100;
    // These five point into the fixture's vectors and own nothing; Build sets them anew.
    FitTesting::TFakeUnit* LeftUnit = nullptr;
    FitTesting::TFakeUnit* RightUnit = nullptr;
    THWFitPart* Left = nullptr;
    THWFitPart* Right = nullptr;
    THWFitConnect* Connection = nullptr;
};

TEST_F(HWFitConnectTest, CapacitiesCarriedValuesAndChecks)
{
    constexpr std::int32_t Empty = Bo_ns::VALUE_EMPTY;
    constexpr std::int32_t NotGiven = Bo_ns::VALUE_NOT_APPLICABLE;
    // Once is enough for the whole table, since Build leaves this set alone.
    Fitter.Ignored.insert(Id(u"RESOURCE.IGNORED"));
    // One row: the resources given to each side, then what the connection must show for Resource
    // after a full round.
    struct TCase
    {
        const char* What;
        std::vector<TRes> PortA, PortB, OwnA, OwnB, ConstsA;
        const char16_t* Resource;
        // Capacity and Carried are texts as Show writes them.
        const char* Capacity;
        const char* Carried;
        // The kinds of the expected reports in order; the number of entries is also the answer
        // expected from Check.
        std::vector<std::int32_t> Kinds;
    };
    // Supplies and demands are treated differently. With ports of 8 and 4 the capacity is 4: a
    // supply of 6 crosses as 4, while a demand of -6 crosses whole and is reported as kind 15. A
    // resource needs two port entries to get a capacity, and both may sit on one side: 5 alone
    // gives none, 5 and 2 give 2. "RESOURCE.*" needs just one. With -4 against 10 the capacity is
    // -4, which stops a supply of 3 but passes a demand of -2. A define of 50 crosses a capacity
    // of 1 unchanged.
    const TCase cases[] = {
        {"both sides: the smaller",
         {{u"RESOURCE.POWER", 8}},
         {{u"RESOURCE.POWER", 4}},
         {},
         {},
         {},
         u"RESOURCE.POWER",
         "4 capacity",
         "UNDEF none",
         {}},
        {"a supply is cut to the capacity",
         {{u"RESOURCE.POWER", 8}},
         {{u"RESOURCE.POWER", 4}},
         {{u"RESOURCE.POWER", 6}},
         {},
         {},
         u"RESOURCE.POWER",
         "4 capacity",
         "4 sum",
         {}},
        {"a demand beyond the capacity",
         {{u"RESOURCE.POWER", 8}},
         {{u"RESOURCE.POWER", 4}},
         {},
         {{u"RESOURCE.POWER", -6}},
         {},
         u"RESOURCE.POWER",
         "4 capacity",
         "-6 sum",
         {15}},
        {"one side only",
         {{u"RESOURCE.LINK", 5}},
         {},
         {{u"RESOURCE.LINK", 3}},
         {},
         {},
         u"RESOURCE.LINK",
         "UNDEF none",
         "UNDEF none",
         {}},
        {"one side twice",
         {{u"RESOURCE.LINK", 5}, {u"RESOURCE.LINK", 2}},
         {},
         {{u"RESOURCE.LINK", 3}},
         {},
         {},
         u"RESOURCE.LINK",
         "2 capacity",
         "2 sum",
         {}},
        {"always carried",
         {{u"RESOURCE.*", 3}},
         {},
         {},
         {},
         {{u"RESOURCE.*", 2}},
         u"RESOURCE.*",
         "3 capacity",
         "2 define",
         {}},
        {"ignored",
         {{u"RESOURCE.IGNORED", 5}},
         {{u"RESOURCE.IGNORED", 5}},
         {},
         {},
         {},
         u"RESOURCE.IGNORED",
         "UNDEF none",
         "UNDEF none",
         {}},
        {"a negative capacity refuses a supply",
         {{u"RESOURCE.HEAT", -4}},
         {{u"RESOURCE.HEAT", 10}},
         {{u"RESOURCE.HEAT", 3}},
         {},
         {},
         u"RESOURCE.HEAT",
         "-4 capacity",
         "UNDEF none",
         {}},
        {"a negative capacity carries a demand",
         {{u"RESOURCE.HEAT", -4}},
         {{u"RESOURCE.HEAT", 10}},
         {},
         {{u"RESOURCE.HEAT", -2}},
         {},
         u"RESOURCE.HEAT",
         "-4 capacity",
         "-2 sum",
         {}},
        {"a define crosses unchanged",
         {{u"RESOURCE.LINKDEF", 1}},
         {{u"RESOURCE.LINKDEF", 1}},
         {},
         {},
         {{u"RESOURCE.LINKDEF", 50}},
         u"RESOURCE.LINKDEF",
         "1 capacity",
         "50 define",
         {}},
        {"an empty capacity carries any amount",
         {{u"RESOURCE.POWER", Empty}},
         {{u"RESOURCE.POWER", 4}},
         {{u"RESOURCE.POWER", 100}},
         {{u"RESOURCE.POWER", -200}},
         {},
         u"RESOURCE.POWER",
         "EMPTY capacity",
         "100 sum",
         {}},
        {"a capacity not given carries nothing",
         {{u"RESOURCE.POWER", NotGiven}},
         {{u"RESOURCE.POWER", 4}},
         {{u"RESOURCE.POWER", 1}},
         {},
         {},
         u"RESOURCE.POWER",
         "NA capacity",
         "UNDEF none",
         {}},
    };
    for (const TCase& c : cases) {
        // Adds the row's name to failure messages, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(c.What);
        Build(c.PortA, c.PortB, c.OwnA, c.OwnB, c.ConstsA);
        (void)Round();
        const std::uint32_t id = Id(c.Resource);
        EXPECT_EQ(Show(Connection->Capacity(id)), c.Capacity);
        // Null asks for the value whichever end pushed it, since the rows push from Left, from
        // Right or from both. In the row with 100 and -200 Left steps first, so its 100 is what
        // stays.
        EXPECT_EQ(Show(Connection->GetCarriedValue(id, nullptr)), c.Carried);
        std::deque<Hwinfo_ns::TIOUnitFitResult> results;
        EXPECT_EQ(Connection->Check(results), static_cast<std::int32_t>(c.Kinds.size()));
        std::vector<std::int32_t> kinds;
        for (const Hwinfo_ns::TIOUnitFitResult& result : results)
            kinds.push_back(result.Kind);
        EXPECT_EQ(kinds, c.Kinds);
    }
}

TEST_F(HWFitConnectTest, AResourceNamedLikeAllIsTakenOverEvenWhenIgnored)
{
    // Filled before Build, because the connection takes over the ports' resources while it is
    // initialised; the list is read below without any round.
    Fitter.Ignored.insert(Id(u"RESOURCE.*"));
    Fitter.Ignored.insert(Id(u"RESOURCE.IGNORED"));
    Build({{u"RESOURCE.*", 3}, {u"RESOURCE.IGNORED", 1}, {u"RESOURCE.POWER", 2}},
          {{u"RESOURCE.IGNORED", 1}, {u"RESOURCE.POWER", 2}}, {}, {});
    std::vector<std::string> own;
    for (std::uint32_t i = 0; i < Connection->GetOwnResources().Size(); ++i) {
        auto* resource =
            dynamic_cast<Hwinfo_ns::THWFitCondition*>(Connection->GetOwnResources().GetByIndex(i));
        own.push_back(Platform::UStringToUtf8(resource->GetResourceName()) + " "
                      + Show(resource->GetConditionValue()));
    }
    // Out's entries come before In's. RESOURCE.POWER is listed once per port, so the merging into
    // one capacity is not done yet at this point. Of the two ignored names only RESOURCE.IGNORED
    // is left out.
    EXPECT_EQ(own, (std::vector<std::string>{"RESOURCE.* 3 capacity", "RESOURCE.POWER 2 capacity",
                                             "RESOURCE.POWER 2 capacity"}));
}

TEST_F(HWFitConnectTest, ATooSmallCapacityReportsBothEndsAndTheTotal)
{
    Build({{u"RESOURCE.POWER", 8}}, {{u"RESOURCE.POWER", 4}}, {}, {{u"RESOURCE.POWER", -6}});
    (void)Round();
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    EXPECT_EQ(Connection->Check(results), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Kind, 15);
    // A reference packs the unit's id above the lower 16 bits and the interface number into them:
    // 1 * 65536 + 1 = 65537 for Left's port, 2 * 65536 + 2 = 131074 for Right's.
    EXPECT_EQ(results[0].FirstReference, 1u * 65536u + 1u);
    EXPECT_EQ(results[0].SecondReference, 2u * 65536u + 2u);
    EXPECT_EQ(results[0].Resource, Id(u"RESOURCE.POWER"));
    // The whole demand is reported, not the 2 by which it exceeds the capacity of 4.
    EXPECT_EQ(results[0].Value, -6);
    // The core distance of the upstream end, here Left's 1.
    EXPECT_EQ(results[0].Ranking, 1);
    // A copy keeps every field.
    const Hwinfo_ns::TIOUnitFitResult copy = results[0];
    EXPECT_EQ(copy.SecondReference, results[0].SecondReference);
    Hwinfo_ns::TIOUnitFitResult empty;
    EXPECT_EQ(empty.Kind, -1);
    EXPECT_EQ(empty.Value, 0);
    empty = copy;
    EXPECT_EQ(empty.SecondReference, 2u * 65536u + 2u);
    // The demand is on the connection: the part that made it reports no shortage.
    results.clear();
    EXPECT_EQ(Right->Check(false, results), 0);
    EXPECT_TRUE(Right->HasOwnValueOnConnection(Id(u"RESOURCE.POWER")));
}

TEST_F(HWFitConnectTest, WhatIsCarriedWithoutCapacityIsReportedForEveryId)
{
    Build({{u"RESOURCE.POWER", 8}}, {{u"RESOURCE.POWER", 4}}, {}, {{u"RESOURCE.POWER", -6}});
    (void)Round();
    // Neither name has a resource at a port, so the connection has no capacity for them. A round
    // would not carry such a value, as the row "one side only" shows, so the test appends it to
    // the carried values directly.
    for (const char16_t* name : {u"RESOURCE.LINK", u"RESOURCE.BUS"}) {
        Hwinfo_ns::THWFitCondition* carried =
            Hwinfo_ns::THWFitCondition::Append(Connection->GetCarriedValues(), Id(name),
                                               TResourceValue{3, TResourceKind::rkSum}, u"", Left);
        // Evaluated by hand, since no further round follows that could do it.
        ASSERT_TRUE(carried->Evaluate(nullptr));
    }
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    // One report for each of the two appended values and one for the demand of -6 beyond the
    // capacity of 4.
    EXPECT_EQ(Connection->Check(results), 3);
    std::vector<std::pair<std::int32_t, std::uint32_t>> found;
    for (const Hwinfo_ns::TIOUnitFitResult& result : results)
        found.emplace_back(result.Kind, result.Resource);
    std::vector<std::pair<std::int32_t, std::uint32_t>> expected{
        {14, Id(u"RESOURCE.LINK")}, {14, Id(u"RESOURCE.BUS")}, {15, Id(u"RESOURCE.POWER")}};
    // Both lists are sorted by resource id, which occurs once per list, so the comparison does not
    // depend on the order in which the check visits the ids.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(found, expected);
    for (const Hwinfo_ns::TIOUnitFitResult& result : results) {
        if (result.Kind == 14) {
            // A report of kind 14 has a plain 1 here, unlike kind 15, which packs unit and
            // interface into 65537 for the same end.
            EXPECT_EQ(result.FirstReference, 1u);
            EXPECT_EQ(result.Ranking, 1);
        }
    }
}

TEST_F(HWFitConnectTest, OnlyTheFirstPushStays)
{
    Build({{u"RESOURCE.POWER", 8}}, {{u"RESOURCE.POWER", 8}}, {}, {});
    // The parts are reset but no round is run, so that the calls below are the only ones that
    // push.
    for (const auto& part : Parts)
        part->Reset();
    // Counts the own resources newly evaluated: one from each port.
    EXPECT_EQ(Connection->Evaluate(Left), 2);
    // The other end finds the own resource evaluated already.
    EXPECT_EQ(Connection->Evaluate(Right), 0);
    const std::uint32_t power = Id(u"RESOURCE.POWER");
    EXPECT_TRUE(Connection->Propagate(power, TResourceValue{3, TResourceKind::rkSum}, Left));
    // The first value stays until a reset. A later push is refused from the other end as well as
    // from the end that made the first one, and whatever its amount or kind.
    EXPECT_FALSE(Connection->Propagate(power, TResourceValue{-2, TResourceKind::rkSum}, Right));
    EXPECT_FALSE(Connection->Propagate(power, TResourceValue{5, TResourceKind::rkSum}, Left));
    EXPECT_FALSE(Connection->Propagate(power, TResourceValue{5, TResourceKind::rkNone}, Left));
    // The 3 came from Left, so Right receives it and Left is told there is nothing. The own and
    // foreign queries below are the same fact seen from each end.
    EXPECT_EQ(Show(Connection->GetCarriedValue(power, Right)), "3 sum");
    EXPECT_EQ(Show(Connection->GetCarriedValue(power, Left)), "UNDEF none");
    EXPECT_TRUE(Connection->HasOwnValue(power, Left));
    EXPECT_FALSE(Connection->HasForeignValue(power, Left));
    EXPECT_TRUE(Connection->HasForeignValue(power, Right));
    EXPECT_FALSE(Connection->HasOwnValue(power, Right));
    std::map<std::uint32_t, TResourceValue> capacities;
    Connection->CollectCapacities(capacities);
    EXPECT_EQ(Show(capacities[power]), "8 capacity");
    std::map<std::uint32_t, TResourceValue> carried;
    // Left made the only push, so nothing is collected for it; the map is still empty when Right
    // collects into it.
    Connection->CollectCarried(carried, Left);
    EXPECT_TRUE(carried.empty());
    Connection->CollectCarried(carried, Right);
    EXPECT_EQ(Show(carried[power]), "3 sum");
    // A reset forgets what was carried and the capacities, and evaluates again.
    Connection->Reset();
    EXPECT_EQ(Show(Connection->GetCarriedValue(power, nullptr)), "UNDEF none");
    EXPECT_EQ(Show(Connection->Capacity(power)), "UNDEF none");
    // The two resources taken over at initialisation survive the reset; only their evaluation is
    // undone, which is why the next Evaluate answers 2 again, for Right just as it did for Left.
    EXPECT_EQ(Connection->GetOwnResources().Size(), 2u);
    EXPECT_EQ(Connection->Evaluate(Right), 2);
}

TEST_F(HWFitConnectTest, MatchesAndSameConnectionStraightAndCrossed)
{
    Build({}, {}, {}, {});
    // The name is made of the two unit ids, first end first.
    EXPECT_EQ(Connection->GetName(), u"1 -> 2");
    const THWConfigConnect straight(LeftUnit, RightUnit, 1, 2);
    // Units and interfaces are swapped together, so this is the same cable named from the other
    // end.
    const THWConfigConnect crossed(RightUnit, LeftUnit, 2, 1);
    const THWConfigConnect otherPort(LeftUnit, RightUnit, 1, 3);
    // Only the units are swapped: it puts Right at interface 1 and Left at 2, which is a different
    // connection.
    const THWConfigConnect halfCrossed(RightUnit, LeftUnit, 1, 2);
    const THWConfigConnect missing(LeftUnit, nullptr, 1, 2);
    EXPECT_TRUE(Connection->Matches(&straight));
    EXPECT_TRUE(Connection->Matches(&crossed));
    EXPECT_FALSE(Connection->Matches(&otherPort));
    EXPECT_FALSE(Connection->Matches(&halfCrossed));
    EXPECT_FALSE(Connection->Matches(&missing));
    EXPECT_FALSE(Connection->Matches(nullptr));

    bool initialised = false;
    THWFitConnect& same = Connect(LeftUnit, 1, RightUnit, 2, &initialised);
    EXPECT_TRUE(initialised);
    THWFitConnect& reverse = Connect(RightUnit, 2, LeftUnit, 1, &initialised);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(Connection->IsSameConnection(&same));
    EXPECT_TRUE(Connection->IsSameConnection(&reverse));
    EXPECT_TRUE(reverse.IsSameConnection(&same));
    // The first end takes a copy while its other end is not known yet; the second end holds
    // the same connection already and refuses it. (The fitter matches a record against its
    // connections before it makes one.)
    EXPECT_EQ(Left->GetConnections().Size(), 2u);
    // The first connection was entered at both ends. "same" starts at Left, which takes it as a
    // second entry, and Right refuses it; "reverse" starts at Right, which takes it, and Left
    // refuses. That leaves two at each end.
    EXPECT_EQ(Right->GetConnections().Size(), 2u);
    EXPECT_FALSE(Left->AddConnection(&reverse));
    // Never initialised, so it has no ends, and it must not count as the same connection in either
    // direction.
    Connections.push_back(std::make_unique<THWFitConnect>(&Fitter));
    THWFitConnect& unset = *Connections.back();
    EXPECT_FALSE(Connection->IsSameConnection(&unset));
    EXPECT_FALSE(unset.IsSameConnection(Connection));
    EXPECT_FALSE(Connection->IsSameConnection(nullptr));
    EXPECT_TRUE(Connection->Connects(Left, 1));
    EXPECT_TRUE(Connection->Connects(Right, 2));
    // The end and the interface must fit together: interface 2 exists on this connection, but at
    // Right.
    EXPECT_FALSE(Connection->Connects(Left, 2));
    EXPECT_FALSE(Connection->Connects(nullptr, 1));
    EXPECT_EQ(Connection->GetEnd(false), static_cast<Hwinfo_ns::IHWFitPart*>(Left));
    EXPECT_EQ(Connection->GetEnd(true), static_cast<Hwinfo_ns::IHWFitPart*>(Right));
}

TEST_F(HWFitConnectTest, TheUpstreamEndIsTheOneNearerTheCore)
{
    Build({}, {}, {}, {});
    EXPECT_EQ(Connection->GetUpstreamEnd(), static_cast<Hwinfo_ns::IHWFitPart*>(Left));
    EXPECT_EQ(Connection->GetRanking(), 1);
    // Changed on the unit after the connection was made: the distance is read at each call, so no
    // new initialisation is needed.
    RightUnit->Distance = 0;
    EXPECT_EQ(Connection->GetUpstreamEnd(), static_cast<Hwinfo_ns::IHWFitPart*>(Right));
    EXPECT_EQ(Connection->GetRanking(), 0);
    RightUnit->Distance = 1;
    // At equal distances, here 1 and 1, the first end is chosen.
    EXPECT_EQ(Connection->GetUpstreamEnd(), static_cast<Hwinfo_ns::IHWFitPart*>(Left));
    // Without ends there is no upstream end, and the ranking and both ids in the name fall back to
    // 0.
    THWFitConnect unset(&Fitter);
    EXPECT_EQ(unset.GetUpstreamEnd(), nullptr);
    EXPECT_EQ(unset.GetRanking(), 0);
    EXPECT_EQ(unset.GetName(), u"0 -> 0");
}

TEST_F(HWFitConnectTest, TextsAndRedundancy)
{
    Build({}, {}, {}, {});
    (void)Connection->SetID(7, 0);
    // The first argument picks the second end, the other one puts the unit's name in front. That
    // name is the full one, as the fake unit's other form would give "short Right".
    EXPECT_EQ(Connection->GetEndText(false, false), u"Out");
    EXPECT_EQ(Connection->GetEndText(true, true), u"Right.In");
    // Has to exist before the switching below, whose messages it collects.
    TCapturedFormatter log{u"-debug:0x8000005"};
    // Not a group member: nothing is switched.
    Connection->SetRedundancyOff(true);
    EXPECT_FALSE(Connection->IsRedundant());
    // Only from here on does SetRedundancyOff have an effect.
    Connection->SetRedundancyGroup(0x10003);
    EXPECT_EQ(Connection->GetRedundancyGroup(), 0x10003);
    Connection->SetRedundancyOff(true);
    EXPECT_TRUE(Connection->IsRedundant());
    // A switched-off connection is no connection of its parts.
    EXPECT_EQ(Left->FindConnection(1), nullptr);
    Connection->SetRedundancyOff(false);
    EXPECT_FALSE(Connection->IsRedundant());
    EXPECT_EQ(Left->FindConnection(1), Connection);
    // Two messages for three calls: the one made before the group was set wrote nothing. The texts
    // show 1 for switched off and 0 for back on.
    EXPECT_EQ(log.TailsFrom("Connection 7"),
              (std::vector<std::string>{"Connection 7 Out <-> In Redundancy: 1",
                                        "Connection 7 Out <-> In Redundancy: 0"}));
}

TEST_F(HWFitConnectTest, InitFailsOnEachSide)
{
    Build({}, {}, {}, {});
    // Type 100 is Left's, so the unit has a definition; what it lacks is a fit part.
    FitTesting::TFakeUnit& unknown = AddUnit(5, 100, u"Unknown");
    // No part of type 999 is in the database. The unit does get a fit part, so that Init finds the
    // end and fails at the definition instead.
    FitTesting::TFakeUnit& bare = AddUnit(6, 999, u"Bare");
    (void)FitPart(bare);
    // EndA and EndB say which ends are set after the failure and so show how far Init came.
    struct TCase
    {
        const char* What;
        FitTesting::TFakeUnit* A;
        std::uint32_t InterfaceA;
        FitTesting::TFakeUnit* B;
        std::uint32_t InterfaceB;
        bool EndA;
        bool EndB;
    };
    // Side A is dealt with completely before side B, and an end is set before its interface is
    // looked up. With interface 9 at A, the first end is set and the second is not; with interface
    // 9 at B, both are.
    const TCase cases[] = {
        {"no configuration part A", nullptr, 1, RightUnit, 2, false, false},
        {"no configuration part B", LeftUnit, 1, nullptr, 2, true, false},
        {"no fit part A", &unknown, 1, RightUnit, 2, false, false},
        {"no fit part B", LeftUnit, 1, &unknown, 2, true, false},
        {"no interface A", LeftUnit, 9, RightUnit, 2, true, false},
        {"no interface B", LeftUnit, 1, RightUnit, 9, true, true},
        {"no definition B", LeftUnit, 1, &bare, 2, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Starts as true, so the expectation below holds only if Init really answered false.
        bool initialised = true;
        THWFitConnect& connect = Connect(c.A, c.InterfaceA, c.B, c.InterfaceB, &initialised);
        EXPECT_FALSE(initialised);
        // Ends can remain set after a failure, so a non-null end does not mean that the connection
        // was initialised; only Init's answer tells.
        EXPECT_EQ(connect.GetEnd(false) != nullptr, c.EndA);
        EXPECT_EQ(connect.GetEnd(true) != nullptr, c.EndB);
    }
}

}  // namespace
