#include "FitTestSupport.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Whole fits of small devices made of the fixture's fit parts: a frame fed by the two
// redundant outputs of a supply, with two slots for cards and a panel port.

namespace {

using FitTesting::TFakeUnit;
using Hwinfo_ns::IHWFitter;
using Hwinfo_ns::THWFitConnect;
using Hwinfo_ns::THWFitPart;
using Hwinfo_ns::THWFitter;

constexpr std::uint32_t RunFrameType = 50;
constexpr std::uint32_t RunSupplyType = 51;
constexpr std::uint32_t RunCardType = 52;
constexpr std::uint32_t RunPanelBoxType = 53;
// The supply's mode bits of its normal mode.
constexpr std::uint32_t SupplyNormalMode = 2;

struct TFitCall
{
    IHWFitter* Fitter;
    std::int32_t Code;
    std::int32_t Value;

    friend bool operator==(const TFitCall&, const TFitCall&) = default;
};

void RecordFitCall(void* data, IHWFitter* fitter, std::int32_t code, std::int32_t value)
{
    static_cast<std::vector<TFitCall>*>(data)->push_back({fitter, code, value});
}

class HWFitterRunTest : public FitTesting::THWFitTest
{
protected:
    HWFitterRunTest()
        : THWFitTest(1u << Hwinfo_ns::hsrcCompiledIn)
        , Fitter(std::make_unique<THWFitter>(nullptr))
    {
        (void)Fitter->SetCallback({&RecordFitCall, &Calls});
    }

    /// A unit of the type added to the fitter; frames lie at the core, others one step away.
    TFakeUnit&
    Unit(std::uint32_t id, std::uint32_t type, const char16_t* name, std::uint32_t distance = 1)
    {
        TFakeUnit& unit = AddUnit(id, type, name);
        unit.Distance = type == RunFrameType ? 0 : distance;
        if (type == RunSupplyType)
            unit.Mode = SupplyNormalMode;
        Fitter->AddPart(&unit);
        return unit;
    }
    void Link(TFakeUnit& a, std::uint32_t portA, TFakeUnit& b, std::uint32_t portB)
    {
        const Hwinfo_ns::THWConfigConnect connect(&a, &b, portA, portB);
        Fitter->AddConnection(&connect);
    }
    /// A frame of the id fed by both outputs of a supply of the id + 1.
    TFakeUnit& FedFrame(std::uint32_t id)
    {
        TFakeUnit& frame = Unit(id, RunFrameType, u"Frame");
        TFakeUnit& supply = Unit(id + 1, RunSupplyType, u"Supply");
        Link(supply, 1, frame, 1);
        Link(supply, 2, frame, 2);
        return frame;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const Hwinfo_ns::TIOUnitFitResult& result : Fitter->GetResults())
            texts.push_back(Platform::UStringToUtf8(Fitter->CreateMessages(result, true)));
        return texts;
    }
    THWFitPart* Part(std::uint32_t id)
    {
        for (std::uint32_t index = 0; index < Fitter->GetParts().Size(); ++index) {
            auto* part = Bo_ns::CachedCast<THWFitPart>(Fitter->GetParts().GetByIndex(index));
            if (part && part->GetID() == id)
                return part;
        }
        return nullptr;
    }
    THWFitConnect* Connection(std::uint32_t id)
    {
        return Bo_ns::CachedCast<THWFitConnect>(Fitter->GetConnections().GetByID(id));
    }

    std::vector<TFitCall> Calls;
    // The fitter goes before the units its parts refer to.
    std::unique_ptr<THWFitter> Fitter;
};

TEST_F(HWFitterRunTest, ACardShortOfPowerAndASlotBehindAPairOfFeeds)
{
    Testing::TMonitorScope monitor;
    TFakeUnit& frame = FedFrame(1);
    TFakeUnit& cardA = Unit(3, RunCardType, u"CardA");
    TFakeUnit& cardB = Unit(4, RunCardType, u"CardB");
    TFakeUnit& cardC = Unit(5, RunCardType, u"CardC");
    Link(cardA, 1, frame, 3);
    Link(cardB, 1, frame, 4);
    // The panel port carries no power and has no slot.
    Link(cardC, 1, frame, 5);

    EXPECT_EQ(Fitter->DoFit(true), IHWFitter::Failed);
    IHWFitter* self = Fitter.get();
    EXPECT_EQ(Calls, (std::vector<TFitCall>{{self, 3, -1}, {self, 4, 3}}));
    const std::vector<std::string> findings = {
        "E000C Module CardC : shortage in Slots (1 slots)",
        "E000C Module Frame : 0.2 W",
        "E000F Connection CardA.Port1 <-> Frame.Port3 does not provide enough Power",
        "E000F Connection CardB.Port1 <-> Frame.Port4 does not provide enough Power",
    };
    const auto errors = [&findings]() {
        std::vector<std::string> calls;
        for (const std::string& text : findings)
            calls.push_back("AddError(" + text + ")");
        return calls;
    };
    const std::string heading = "W0001 The redundancy scenario was computed as the following:";
    const std::string feedA = "Supply.Out A<->Frame.Supply A";
    const std::string feedB = "Supply.Out B<->Frame.Supply B";
    std::vector<std::string> expected = {"BeginTask(Checking hardware definition,0)",
                                         "BeginTask(Redundancy scenario 1/2,1)"};
    for (const std::string& call : errors())
        expected.push_back(call);
    // Scenario 0 switches off the pair's first connection, scenario 1 its second.
    expected.insert(expected.end(),
                    {"AddInfo(" + heading + ")",
                     "AddInfo(W0001 Connection " + feedB + " used instead " + feedA + ")",
                     "EndTask(0)", "BeginTask(Redundancy scenario 2/2,1)"});
    for (const std::string& call : errors())
        expected.push_back(call);
    expected.insert(expected.end(),
                    {"AddInfo(" + heading + ")",
                     "AddInfo(W0001 Connection " + feedA + " used instead " + feedB + ")",
                     "EndTask(0)", "EndTask(0)"});
    EXPECT_EQ(monitor.Monitor.Calls, expected);
    // The last scenario's state stays: its results and its switched-off connection.
    std::vector<std::string> last = findings;
    last.push_back(heading);
    last.push_back("W0001 Connection " + feedA + " used instead " + feedB);
    EXPECT_EQ(Texts(), last);
    EXPECT_FALSE(Connection(1)->IsRedundant());
    EXPECT_TRUE(Connection(2)->IsRedundant());
}

TEST_F(HWFitterRunTest, EnoughPowerFindsNothingInEveryScenario)
{
    Testing::TMonitorScope monitor;
    TFakeUnit& frame = FedFrame(1);
    Link(Unit(3, RunCardType, u"Card"), 1, frame, 3);
    // The card's bus carries less than it needs: only the frame alone fits.
    Fitter = std::make_unique<THWFitter>(nullptr);
    (void)Fitter->SetCallback({&RecordFitCall, &Calls});
    (void)FedFrame(11);

    EXPECT_EQ(Fitter->DoFit(true), IHWFitter::Fitted);
    EXPECT_TRUE(Fitter->GetResults().empty());
    IHWFitter* self = Fitter.get();
    EXPECT_EQ(Calls, (std::vector<TFitCall>{{self, 3, -1}, {self, 4, 4}}));
    EXPECT_EQ(monitor.Monitor.Calls,
              (std::vector<std::string>{"BeginTask(Checking hardware definition,0)",
                                        "BeginTask(Redundancy scenario 1/2,1)", "EndTask(1)",
                                        "BeginTask(Redundancy scenario 2/2,1)", "EndTask(1)",
                                        "EndTask(1)"}));
    EXPECT_TRUE(Fitter->GetFirstMessage().empty());
}

TEST_F(HWFitterRunTest, AViolatedRuleWithoutGroupsIsOneFitReportedAsErrors)
{
    Testing::TMonitorScope monitor;
    TFakeUnit& frame = Unit(1, RunFrameType, u"Frame");
    TFakeUnit& supply = Unit(2, RunSupplyType, u"Supply");
    Link(supply, 1, frame, 1);
    // Too far from the core for its rule.
    Link(Unit(3, RunPanelBoxType, u"Panels", 4), 1, frame, 5);

    EXPECT_EQ(Fitter->BuildScenarios(), 0u);
    EXPECT_EQ(Fitter->DoFit(true), IHWFitter::Failed);
    EXPECT_EQ(Fitter->GetScenario(), THWFitter::NoScenario);
    const std::vector<std::string> texts = {"E000C Module Frame : shortage in Cooling (2 W)",
                                            "E000D Module Panels : RESOURCE.FITTOOFAR"};
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(monitor.Monitor.Calls,
              (std::vector<std::string>{"BeginTask(Checking hardware definition,0)",
                                        "AddError(" + texts[0] + ")", "AddError(" + texts[1] + ")",
                                        "EndTask(0)"}));
}

TEST_F(HWFitterRunTest, WithoutScenariosEveryPairsSecondConnectionIsOff)
{
    Testing::TMonitorScope monitor;
    (void)FedFrame(1);
    (void)FedFrame(11);
    EXPECT_EQ(Fitter->DoFit(false), IHWFitter::Fitted);
    EXPECT_EQ(Fitter->GetRedundancyGroups().size(), 2u);
    EXPECT_EQ(Fitter->GetScenario(), THWFitter::NoScenario);
    for (const auto& [key, ids] : Fitter->GetRedundancyGroups()) {
        EXPECT_FALSE(Connection(ids[0])->IsRedundant()) << key;
        EXPECT_TRUE(Connection(ids[1])->IsRedundant()) << key;
    }
    EXPECT_EQ(monitor.Monitor.CallsOf("BeginTask"),
              (std::vector<std::string>{"BeginTask(Checking hardware definition,0)"}));
}

TEST_F(HWFitterRunTest, ScenariosVisitTheBitsOfTheirNumbers)
{
    struct TCase
    {
        std::uint32_t Pairs;
        // Per scenario, for each group in key order, whether its first connection is the one
        // switched off ("1") or its second ("2").
        std::vector<std::string> Off;
    };
    const TCase cases[] = {
        {1, {"1", "2"}},
        {2, {"11", "21", "12", "22"}},
        // Six scenarios: 6 and 7, with bits 1 and 2 both set, are not fitted.
        {3, {"111", "211", "121", "221", "112", "212"}},
    };
    for (const TCase& c : cases) {
        Fitter = std::make_unique<THWFitter>(nullptr);
        for (std::uint32_t pair = 0; pair < c.Pairs; ++pair)
            (void)FedFrame(10 * pair + 1);
        TCapturedFormatter log{u"-debug:0x8000005"};
        Testing::TMonitorScope monitor;
        EXPECT_EQ(Fitter->DoFit(true), IHWFitter::Fitted);
        std::vector<std::string> tasks;
        std::vector<std::string> off;
        std::string scenario;
        for (const std::string& line : log.TailsFrom("used instead ")) {
            // The switched-off one is named after "instead": Out A is the first of a pair.
            scenario += line.find("instead Supply.Out A") != std::string::npos ? "1" : "2";
            if (scenario.size() == c.Pairs) {
                off.push_back(scenario);
                scenario.clear();
            }
        }
        EXPECT_EQ(off, c.Off) << c.Pairs;
        for (std::size_t i = 0; i < c.Off.size(); ++i)
            tasks.push_back("BeginTask(Redundancy scenario " + std::to_string(i + 1) + "/"
                            + std::to_string(c.Off.size()) + ",1)");
        std::vector<std::string> begun = monitor.Monitor.CallsOf("BeginTask");
        begun.erase(begun.begin());
        EXPECT_EQ(begun, tasks) << c.Pairs;
        EXPECT_EQ(log.TailsFrom("Several Power scenarios").size(), 1u);
        EXPECT_EQ(log.TailsFrom("Scene").size(), 2 * c.Pairs);
    }
}

TEST_F(HWFitterRunTest, TheSceneLinesNameEachGroupsConnections)
{
    (void)FedFrame(1);
    TCapturedFormatter log{u"-debug:0x8000005"};
    EXPECT_EQ(Fitter->BuildScenarios(), 2u);
    EXPECT_EQ(log.TailsFrom("Scene"),
              (std::vector<std::string>{"Scene000 Part 2 Group 1 ConID 00000001",
                                        "Scene001 Part 2 Group 1 ConID 00000002"}));
    // Both connections are members of the group keyed by the supply's id and the group.
    EXPECT_EQ(Connection(1)->GetRedundancyGroup(), (2 << 16) + 1);
    EXPECT_EQ(Connection(2)->GetRedundancyGroup(), (2 << 16) + 1);
}

TEST_F(HWFitterRunTest, ThreeConnectionsInOneGroupAreTooManyAndNoScenario)
{
    TFakeUnit& frame = FedFrame(1);
    TFakeUnit& other = Unit(3, RunFrameType, u"Other");
    Link(*Units[1], 1, other, 1);
    {
        Testing::TMonitorScope monitor;
        EXPECT_EQ(Fitter->DoFit(true), IHWFitter::Failed);
        EXPECT_TRUE(Fitter->GetRedundancyGroups().empty());
        // Reported in the single fit; the supply cannot feed both frames either.
        EXPECT_EQ(
            monitor.Monitor.CallsOf("AddError"),
            (std::vector<std::string>{"AddError(E000A Module Supply : Too much redundancy ports)",
                                      "AddError(E000C Module Frame : 0.2 W)"}));
    }
    // Beside a group that gives scenarios, each scenario starts without it.
    Fitter = std::make_unique<THWFitter>(nullptr);
    Fitter->AddPart(&frame);
    Fitter->AddPart(Units[1].get());
    Fitter->AddPart(&other);
    Link(*Units[1], 1, frame, 1);
    Link(*Units[1], 2, frame, 2);
    Link(*Units[1], 1, other, 1);
    (void)FedFrame(11);
    Testing::TMonitorScope monitor;
    (void)Fitter->DoFit(true);
    EXPECT_EQ(Fitter->GetRedundancyGroups().size(), 1u);
    EXPECT_EQ(monitor.Monitor.CallsOf("BeginTask").size(), 3u);
    for (const std::string& call : monitor.Monitor.CallsOf("AddError"))
        EXPECT_EQ(call.find("Too much"), std::string::npos) << call;
}

TEST_F(HWFitterRunTest, RoundsEndWithTheFirstThatChangesNothing)
{
    {
        // Nothing to fit: one round.
        TCapturedFormatter log{u"-debug:0x8000005"};
        EXPECT_EQ(Fitter->DoFit(false), IHWFitter::Fitted);
        EXPECT_EQ(log.TailsFrom("Fitting Round"),
                  (std::vector<std::string>{"Fitting Round 0 got 0 Updates"}));
    }
    Fitter = std::make_unique<THWFitter>(nullptr);
    (void)FedFrame(11);
    TCapturedFormatter log{u"-debug:0x8000005"};
    EXPECT_EQ(Fitter->DoFit(false), IHWFitter::Fitted);
    const std::vector<std::string> rounds = log.TailsFrom("Fitting Round");
    ASSERT_GE(rounds.size(), 2u);
    EXPECT_EQ(rounds.back(),
              "Fitting Round " + std::to_string(rounds.size() - 1) + " got 0 Updates");
    EXPECT_EQ(rounds.front().find("Fitting Round 0 got 0 "), std::string::npos);
}

TEST_F(HWFitterRunTest, AFitThatDoesNotSettleStopsAtTheRoundLimit)
{
    TFakeUnit& frame = FedFrame(1);
    Link(Unit(3, RunCardType, u"Card"), 1, frame, 3);
    Part(3)->SetExtraChanges(1);
    TCapturedFormatter log{u"-debug:0x8000004"};
    EXPECT_EQ(Fitter->DoFit(false), IHWFitter::Failed);
    ASSERT_EQ(Fitter->GetResults().size(), 1u);
    const Hwinfo_ns::TIOUnitFitResult& result = Fitter->GetResults().front();
    EXPECT_EQ(result.Kind, 10);
    EXPECT_EQ(result.FirstReference, 3u);
    const std::vector<std::string> notices = log.TailsFrom("Fitting did not settle after ");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ("E000A Module Card : " + notices[0], Texts()[0]);
    // Conditions, own resources, connections times distinct ids, parts and 2: more rounds
    // than a fit of three parts needs, and far fewer than no limit.
    const int limit =
        std::stoi(notices[0].substr(std::string("Fitting did not settle after ").size()));
    EXPECT_GT(limit, 10);
    EXPECT_LT(limit, 200);
}

TEST_F(HWFitterRunTest, TheChecksStopOnceMoreThan100ResultsAreHeld)
{
    // Each card alone has a rule it cannot evaluate and a shortage: two results. The limit is
    // looked at before each check, so the 51st card's check takes the list to 102.
    for (std::uint32_t id = 1; id <= 150; ++id)
        (void)Unit(id, RunCardType, u"Card");
    EXPECT_EQ(Fitter->DoFit(false), IHWFitter::Failed);
    EXPECT_EQ(Fitter->GetResults().size(), 102u);
}

TEST_F(HWFitterRunTest, TheResultListHasEachPartOnceWithItsFirstResult)
{
    TFakeUnit& frame = FedFrame(1);
    Link(Unit(3, RunCardType, u"CardA"), 1, frame, 3);
    (void)Unit(4, RunCardType, u"CardB", 2);
    (void)Unit(5, RunCardType, u"CardC");
    EXPECT_EQ(Fitter->DoFit(false), IHWFitter::Failed);

    Bo_ns::TObjectsList list;
    list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(&frame), 0, u"kept", 0));
    Fitter->GetResultList(list);
    std::vector<std::string> shown;
    for (const Bo_ns::TListObject& entry : list)
        shown.push_back(std::to_string(entry.GetID()) + " "
                        + Platform::UStringToUtf8(entry.GetCaption()) + " "
                        + std::to_string(entry.GetData()));
    // Highest ranking (core distance) first, then the higher kind: each loose card has a
    // shortage (12) and an unevaluable rule (11) and is listed with its shortage; the
    // connection's result names no part and is listed under none.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "0 kept 0",
                         "12 E000C Module CardB : shortage in Slots (1 slots) -1",
                         "12 E000C Module CardC : shortage in Slots (1 slots) -1",
                         "15 E000F Connection CardA.Port1 <-> Frame.Port3 does not provide "
                         "enough Power -8",
                     }));
    EXPECT_EQ(list[1].GetObject<Bo_ns::IHWInfo>(), static_cast<Bo_ns::IHWInfo*>(Part(4)));
    EXPECT_EQ(list[3].GetObject<Bo_ns::IHWInfo>(), nullptr);
    EXPECT_EQ(Platform::UStringToUtf8(Fitter->GetFirstMessage()),
              "Module CardB : shortage in Slots (1 slots)");
}

TEST_F(HWFitterRunTest, DestroyingAFilledFitterLeavesNothingBehind)
{
    TFakeUnit& frame = FedFrame(1);
    Link(Unit(3, RunCardType, u"Card"), 1, frame, 3);
    EXPECT_EQ(Fitter->DoFit(true), IHWFitter::Failed);
    Fitter.reset();
    // The units stay; nothing refers to them any more.
    EXPECT_EQ(Units.size(), 3u);
}

}  // namespace
