#include "FitTestSupport.h"

#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Whole fits of invented devices of several shapes, each fitted twice over the same units:
// once as the fitter runs its rounds, stepping only the parts with something new to read, and
// once with every part stepping in every round. Both must report the same. A fitter fitted a
// second time must report what it reported the first time.

namespace {

using FitTesting::TFakeUnit;
using Hwinfo_ns::THWFitter;

constexpr std::uint32_t ShapeFrameType = 120;
constexpr std::uint32_t ShapeHubType = 121;
constexpr std::uint32_t ShapeCardType = 122;
constexpr std::uint32_t ShapePairCardType = 123;
constexpr std::uint32_t ShapeWeakPairCardType = 124;
constexpr std::uint32_t ShapeOldFrameType = 125;
// The frame's ports 1 to 66 make 33 redundant pairs (so that groups 0 and 32 switch by one
// bit); 67 to 72 stand alone.
constexpr std::uint32_t PairedPorts = 66;
constexpr std::uint32_t FramePorts = PairedPorts + 6;
// A weak card's second port carries this much power, less than a card needs.
constexpr std::int32_t WeakCapacity = 1;

// Hub ports.
constexpr std::uint32_t HubUp = 1;
constexpr std::uint32_t HubDown = 2;
constexpr std::uint32_t HubSide = 3;

/// What one fit told: its answer, the progress monitor's calls (every scenario's results as
/// texts), the rounds traced and the results left.
struct TFitRecord
{
    std::int32_t Answer = 0;
    std::vector<std::string> Calls;
    std::vector<std::string> Rounds;
    std::vector<std::string> Results;
    std::size_t Groups = 0;
};

class HWFitterRoundsTest : public FitTesting::THWFitTest,
                           public ::testing::WithParamInterface<std::size_t>
{
public:
    /// A frame that supplies 40 and defines the model 7, a hub that needs 1, a card that needs
    /// 3 and wants a model below 5 ruled out, a card with three ports and one whose second port
    /// carries too little, and a frame of one port that defines the model 3; every other port
    /// carries the power of the capacity and the model.
    void Define(std::int32_t capacity)
    {
        const auto port = [&](Hwinfo_ns::THWFctBlock& block, std::uint32_t id, std::uint32_t group,
                              std::int32_t power) {
            Hwinfo_ns::THWInterface& added =
                AddPort(block, id, u"P" + Platform::Utf8ToUString(std::to_string(id)));
            AddResource(added.GetResourceVector(), u"RESOURCE.POWER", power);
            AddResource(added.GetResourceVector(), u"RESOURCE.MODEL", 1);
            if (group != 0)
                (void)added.SetPropValue(u"Group", group);
        };
        Hwinfo_ns::THWFctBlock& frame = Block(AddPart(ShapeFrameType));
        AddResource(frame.GetResourceVector(), u"RESOURCE.POWER", 40);
        AddResource(frame.GetConsts(), u"RESOURCE.MODEL", 7);
        for (std::uint32_t id = 1; id <= FramePorts; ++id)
            port(frame, id, id <= PairedPorts ? (id + 1) / 2 : 0, capacity);
        Hwinfo_ns::THWFctBlock& hub = Block(AddPart(ShapeHubType));
        AddResource(hub.GetResourceVector(), u"RESOURCE.POWER", -1);
        for (const std::uint32_t id : {HubUp, HubDown, HubSide})
            port(hub, id, 0, capacity);
        for (const std::uint32_t type : {ShapeCardType, ShapePairCardType, ShapeWeakPairCardType}) {
            Hwinfo_ns::THWFctBlock& card = Block(AddPart(type));
            AddResource(card.GetResourceVector(), u"RESOURCE.POWER", -3);
            AddResource(card.GetRules(), u"RESOURCE.OLDMODEL", 1, u"$MODEL LT 5");
            port(card, 1, 0, capacity);
            if (type == ShapeCardType)
                continue;
            port(card, 2, 0, type == ShapeWeakPairCardType ? WeakCapacity : capacity);
            port(card, 3, 0, capacity);
        }
        Hwinfo_ns::THWFctBlock& oldFrame = Block(AddPart(ShapeOldFrameType));
        AddResource(oldFrame.GetResourceVector(), u"RESOURCE.POWER", 40);
        AddResource(oldFrame.GetConsts(), u"RESOURCE.MODEL", 3);
        port(oldFrame, 1, 0, capacity);
    }
    TFakeUnit& Unit(std::uint32_t id, std::uint32_t type, std::uint32_t distance)
    {
        const char16_t* name = type == ShapeFrameType || type == ShapeOldFrameType ? u"Frame"
                               : type == ShapeHubType                              ? u"Hub"
                                                                                   : u"Card";
        TFakeUnit& unit = AddUnit(id, type, name);
        unit.Distance = distance;
        return unit;
    }
    struct TLink
    {
        std::uint32_t A;
        std::uint32_t PortA;
        std::uint32_t B;
        std::uint32_t PortB;
    };
    TFakeUnit* UnitByID(std::uint32_t id)
    {
        for (const auto& unit : Units) {
            if (unit->GetID() == id)
                return unit.get();
        }
        ADD_FAILURE() << "no unit " << id;
        return nullptr;
    }
    /// A fitter over every unit and the links between them.
    std::unique_ptr<THWFitter> Filled(const std::vector<TLink>& links)
    {
        auto fitter = std::make_unique<THWFitter>(nullptr);
        for (const auto& unit : Units)
            fitter->AddPart(unit.get());
        for (const TLink& link : links) {
            const Hwinfo_ns::THWConfigConnect connect(UnitByID(link.A), UnitByID(link.B),
                                                      link.PortA, link.PortB);
            fitter->AddConnection(&connect);
        }
        return fitter;
    }
    static TFitRecord Fit(THWFitter& fitter)
    {
        TFitRecord record;
        TCapturedFormatter log{u"-debug:0x8000005"};
        Testing::TMonitorScope monitor;
        record.Answer = fitter.DoFit(true);
        record.Calls = monitor.Monitor.Calls;
        record.Rounds = log.TailsFrom("Fitting Round");
        for (const Hwinfo_ns::TIOUnitFitResult& result : fitter.GetResults())
            record.Results.push_back(Platform::UStringToUtf8(fitter.CreateMessages(result, true)));
        record.Groups = fitter.GetRedundancyGroups().size();
        return record;
    }
};

struct TShapeCase
{
    const char* Name;
    std::int32_t Capacity;
    // Adds the units to the test and answers the links between them.
    std::function<std::vector<HWFitterRoundsTest::TLink>(HWFitterRoundsTest&)> Build;
};

// Cards on the frame's unpaired ports; two chains of hubs; a tree of hubs; a ring through
// the frame; cards on redundant pairs; a star whose ports carry too little; loose units; and
// pairs that scenarios exchange: many of them, one with a weak port, one with a chain behind,
// one to two hubs, one cabled apart, and pairs whose ports carry too little.
std::vector<TShapeCase> ShapeCases()
{
    using TLinks = std::vector<HWFitterRoundsTest::TLink>;
    const auto star = [](HWFitterRoundsTest& test) {
        (void)test.Unit(1, ShapeFrameType, 0);
        TLinks links;
        for (std::uint32_t id = 2; id <= 7; ++id) {
            (void)test.Unit(id, ShapeCardType, 1);
            links.push_back({id, 1, 1, PairedPorts + id - 1});
        }
        return links;
    };
    const auto redundantStar = [](HWFitterRoundsTest& test) {
        (void)test.Unit(1, ShapeFrameType, 0);
        TLinks links;
        for (std::uint32_t id = 2; id <= 4; ++id) {
            (void)test.Unit(id, ShapePairCardType, 1);
            links.push_back({id, 1, 1, 2 * id - 3});
            links.push_back({id, 2, 1, 2 * id - 2});
        }
        for (std::uint32_t id = 5; id <= 6; ++id) {
            (void)test.Unit(id, ShapeCardType, 1);
            links.push_back({id, 1, 1, PairedPorts + id});
        }
        return links;
    };
    return {
        {"star", 30, star},
        {"two chains", 30,
         [](HWFitterRoundsTest& test) {
             // With two connections the frame pushes no total: the cards' demands travel in
             // one hop a round towards it, against the order of the steps.
             (void)test.Unit(1, ShapeFrameType, 0);
             TLinks links;
             std::uint32_t id = 2;
             for (const std::uint32_t port : {PairedPorts + 1, PairedPorts + 2}) {
                 std::uint32_t previous = 1;
                 std::uint32_t previousPort = port;
                 for (std::uint32_t depth = 1; depth <= 5; ++depth, ++id) {
                     (void)test.Unit(id, depth == 5 ? ShapeCardType : ShapeHubType, depth);
                     links.push_back({previous, previousPort, id, depth == 5 ? 1 : HubUp});
                     previous = id;
                     previousPort = HubDown;
                 }
             }
             return links;
         }},
        {"tree", 30,
         [](HWFitterRoundsTest& test) {
             (void)test.Unit(1, ShapeFrameType, 0);
             for (const std::uint32_t id : {2u, 3u, 4u, 8u})
                 (void)test.Unit(id, ShapeHubType, id == 2 ? 1 : id == 8 ? 3 : 2);
             for (const std::uint32_t id : {5u, 6u, 7u, 9u})
                 (void)test.Unit(id, ShapeCardType, id == 9 ? 4 : 3);
             (void)test.Unit(10, ShapeCardType, 1);
             return TLinks{{1, PairedPorts + 1, 2, HubUp},
                           {1, PairedPorts + 2, 10, 1},
                           {2, HubDown, 3, HubUp},
                           {2, HubSide, 4, HubUp},
                           {3, HubDown, 5, 1},
                           {3, HubSide, 6, 1},
                           {4, HubDown, 7, 1},
                           {4, HubSide, 8, HubUp},
                           {8, HubDown, 9, 1}};
         }},
        {"ring", 30,
         [](HWFitterRoundsTest& test) {
             (void)test.Unit(1, ShapeFrameType, 0);
             (void)test.Unit(2, ShapeHubType, 1);
             (void)test.Unit(3, ShapeHubType, 2);
             (void)test.Unit(4, ShapeHubType, 1);
             (void)test.Unit(5, ShapeCardType, 3);
             return TLinks{{1, PairedPorts + 1, 2, HubUp},
                           {2, HubDown, 3, HubUp},
                           {3, HubDown, 4, HubUp},
                           {4, HubDown, 1, PairedPorts + 2},
                           {3, HubSide, 5, 1}};
         }},
        {"redundant star", 30, redundantStar},
        {"star short of capacity", 2, star},
        {"loose units", 30,
         [](HWFitterRoundsTest& test) {
             (void)test.Unit(1, ShapeFrameType, 0);
             (void)test.Unit(2, ShapeHubType, 1);
             (void)test.Unit(3, ShapeCardType, 1);
             return TLinks{};
         }},
        {"33 pairs", 200,
         [](HWFitterRoundsTest& test) {
             (void)test.Unit(1, ShapeFrameType, 0);
             TLinks links;
             for (std::uint32_t id = 2; id <= 34; ++id) {
                 (void)test.Unit(id, ShapePairCardType, 1);
                 links.push_back({id, 1, 1, 2 * id - 3});
                 links.push_back({id, 2, 1, 2 * id - 2});
             }
             (void)test.Unit(35, ShapeCardType, 1);
             links.push_back({35, 1, 1, PairedPorts + 1});
             return links;
         }},
        {"pair with a weak port", 30,
         [](HWFitterRoundsTest& test) {
             // Whenever the weak port carries the card, its connection is too small.
             (void)test.Unit(1, ShapeFrameType, 0);
             (void)test.Unit(2, ShapeWeakPairCardType, 1);
             (void)test.Unit(3, ShapePairCardType, 1);
             (void)test.Unit(4, ShapePairCardType, 1);
             (void)test.Unit(5, ShapeCardType, 1);
             return TLinks{{2, 1, 1, 1},
                           {2, 2, 1, 2},
                           {3, 1, 1, 3},
                           {3, 2, 1, 4},
                           {4, 1, 1, 5},
                           {4, 2, 1, 6},
                           {5, 1, 1, PairedPorts + 1}};
         }},
        {"chain behind a pair", 30,
         [](HWFitterRoundsTest& test) {
             (void)test.Unit(1, ShapeFrameType, 0);
             (void)test.Unit(2, ShapeHubType, 1);
             (void)test.Unit(3, ShapeHubType, 2);
             (void)test.Unit(4, ShapeHubType, 3);
             (void)test.Unit(5, ShapeCardType, 4);
             (void)test.Unit(6, ShapePairCardType, 1);
             (void)test.Unit(7, ShapePairCardType, 1);
             return TLinks{{1, 1, 2, HubUp},       {1, 2, 2, HubSide}, {2, HubDown, 3, HubUp},
                           {3, HubDown, 4, HubUp}, {4, HubDown, 5, 1}, {6, 1, 1, 3},
                           {6, 2, 1, 4},           {7, 1, 1, 5},       {7, 2, 1, 6}};
         }},
        {"pair to two hubs", 30,
         [](HWFitterRoundsTest& test) {
             // The second pair's members lead to different hubs: the hub left without its
             // cable and its card are cut off from the frame, so their counts of known ids
             // depend on the scenario before.
             (void)test.Unit(1, ShapeFrameType, 0);
             (void)test.Unit(2, ShapeHubType, 1);
             (void)test.Unit(3, ShapeHubType, 1);
             (void)test.Unit(4, ShapeCardType, 2);
             (void)test.Unit(5, ShapeCardType, 2);
             (void)test.Unit(6, ShapePairCardType, 1);
             (void)test.Unit(7, ShapePairCardType, 1);
             return TLinks{{6, 1, 1, 1},     {6, 2, 1, 2},       {1, 3, 2, HubUp},
                           {1, 4, 3, HubUp}, {2, HubDown, 4, 1}, {3, HubDown, 5, 1},
                           {7, 1, 1, 5},     {7, 2, 1, 6}};
         }},
        {"pair cabled apart", 30,
         [](HWFitterRoundsTest& test) {
             // Between the two cables of the first pair the frame lists another card's, and the
             // paired card lists the cable of an old frame that steps first: the model the card
             // reads first is the frame's while its first cable is on, else the old frame's.
             (void)test.Unit(1, ShapeFrameType, 0);
             (void)test.Unit(2, ShapePairCardType, 1);
             (void)test.Unit(3, ShapeCardType, 1);
             (void)test.Unit(4, ShapePairCardType, 1);
             (void)test.Unit(5, ShapePairCardType, 1);
             (void)test.Unit(6, ShapeOldFrameType, 0);
             return TLinks{{2, 1, 1, 1}, {3, 1, 1, PairedPorts + 1},
                           {2, 3, 6, 1}, {2, 2, 1, 2},
                           {4, 1, 1, 3}, {4, 2, 1, 4},
                           {5, 1, 1, 5}, {5, 2, 1, 6}};
         }},
        {"redundant star short of capacity", 2, redundantStar},
    };
}

// The case's units and links, over the database of its capacity.
std::vector<HWFitterRoundsTest::TLink> BuildShape(HWFitterRoundsTest& test, const TShapeCase& shape)
{
    test.Define(shape.Capacity);
    return shape.Build(test);
}

TEST_P(HWFitterRoundsTest, SteppingOnlyPartsWithSomethingNewReportsWhatEveryPartSteppingDoes)
{
    const TShapeCase shape = ShapeCases()[GetParam()];
    const std::vector<TLink> links = BuildShape(*this, shape);
    std::unique_ptr<THWFitter> marked = Filled(links);
    std::unique_ptr<THWFitter> every = Filled(links);
    every->SetEveryPartEachRound(true);
    const TFitRecord expected = Fit(*every);
    const TFitRecord got = Fit(*marked);
    EXPECT_EQ(got.Answer, expected.Answer);
    EXPECT_EQ(got.Calls, expected.Calls);
    EXPECT_EQ(got.Rounds, expected.Rounds);
    EXPECT_EQ(got.Results, expected.Results);
    // Values travel: more than the one round of a fit with nothing to do.
    EXPECT_GE(expected.Rounds.size(), 2u);
}

TEST_P(HWFitterRoundsTest, ASecondFitOfOneFitterReportsWhatTheFirstDid)
{
    std::unique_ptr<THWFitter> fitter = Filled(BuildShape(*this, ShapeCases()[GetParam()]));
    const TFitRecord first = Fit(*fitter);
    const TFitRecord second = Fit(*fitter);
    EXPECT_EQ(second.Answer, first.Answer);
    EXPECT_EQ(second.Calls, first.Calls);
    EXPECT_EQ(second.Rounds, first.Rounds);
    EXPECT_EQ(second.Results, first.Results);
    EXPECT_EQ(second.Groups, first.Groups);
}

INSTANTIATE_TEST_SUITE_P(Fits,
                         HWFitterRoundsTest,
                         ::testing::Range(std::size_t{0}, ShapeCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& shown) {
                             std::string name = ShapeCases()[shown.param].Name;
                             for (char& c : name) {
                                 if (c == ' ')
                                     c = '_';
                             }
                             return name;
                         });

// The shapes tell something: the pairs make scenarios, and the short star's connections are
// too small for their cards.
class HWFitterShapesTest : public HWFitterRoundsTest
{};

TEST_F(HWFitterShapesTest, TheRedundantStarHasThreePairsAndFitsInEveryScenario)
{
    std::unique_ptr<THWFitter> fitter = Filled(BuildShape(*this, ShapeCases()[4]));
    const TFitRecord record = Fit(*fitter);
    EXPECT_EQ(record.Groups, 3u);
    EXPECT_EQ(record.Answer, Hwinfo_ns::IHWFitter::Fitted);
    EXPECT_EQ(std::count(record.Calls.begin(), record.Calls.end(), "EndTask(1)"), 7);
}

TEST_F(HWFitterShapesTest, ScenariosThatRepeatAFittedOneAreNotFittedAgain)
{
    // Scenario 0 starts without known resource ids and scenario 1 from what 0 left, so both
    // are fitted; 2 to 4 are 1 with the members of pairs exchanged; the last is fitted for the
    // state it leaves. Each fit resets all 6 parts.
    std::unique_ptr<THWFitter> fitter = Filled(BuildShape(*this, ShapeCases()[4]));
    TCapturedFormatter log{u"-debug:0x8000005"};
    Testing::TMonitorScope monitor;
    EXPECT_EQ(fitter->DoFit(true), Hwinfo_ns::IHWFitter::Fitted);
    EXPECT_EQ(log.TailsFrom("PartComplexity").size(), 3u * 6u);
}

TEST_F(HWFitterShapesTest, AWeakPortThatCarriesTheCardIsTooSmall)
{
    std::unique_ptr<THWFitter> fitter = Filled(BuildShape(*this, ShapeCases()[8]));
    const TFitRecord record = Fit(*fitter);
    EXPECT_EQ(record.Answer, Hwinfo_ns::IHWFitter::Failed);
    EXPECT_EQ(std::count(record.Calls.begin(), record.Calls.end(), "EndTask(0)"), 4);
    EXPECT_EQ(std::count_if(record.Calls.begin(), record.Calls.end(),
                            [](const std::string& call) {
                                return call.find("does not provide enough") != std::string::npos;
                            }),
              3);
}

TEST_F(HWFitterShapesTest, TheShortStarsConnectionsAreTooSmall)
{
    std::unique_ptr<THWFitter> fitter = Filled(BuildShape(*this, ShapeCases()[5]));
    const TFitRecord record = Fit(*fitter);
    EXPECT_EQ(record.Answer, Hwinfo_ns::IHWFitter::Failed);
    ASSERT_EQ(record.Results.size(), 6u);
    for (const std::string& text : record.Results)
        EXPECT_NE(text.find("does not provide enough"), std::string::npos) << text;
}

}  // namespace
