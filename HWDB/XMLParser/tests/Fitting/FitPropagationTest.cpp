#include "FitTestSupport.h"

#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small invented devices fitted as the fitter's rounds do: every part steps until a step over
// all parts changes nothing.

namespace {

using Bo_ns::TResourceValue;
using FitTesting::Show;
using Hwinfo_ns::THWFitPart;

constexpr std::uint32_t ChainSupplyType = 100;
constexpr std::uint32_t ChainCardType = 101;
constexpr std::uint32_t ChainHubType = 102;

class FitPropagationTest : public FitTesting::THWFitTest
{
protected:
    /// A supply of the amount with two ports "A" (1) and "B" (2), a card of the demand with
    /// its port "Bus" (1), a hub of the demand with its ports "Up" (1), "Down" (2) and
    /// "Side" (3); every port carries the capacity.
    void Define(std::int32_t supply, std::int32_t card, std::int32_t hub, std::int32_t capacity)
    {
        const auto port = [&](Hwinfo_ns::THWFctBlock& block, std::uint32_t id,
                              const char16_t* name) {
            AddResource(AddPort(block, id, name).GetResourceVector(), u"RESOURCE.POWER", capacity);
        };
        Hwinfo_ns::THWFctBlock& s = Block(AddPart(ChainSupplyType));
        AddResource(s.GetResourceVector(), u"RESOURCE.POWER", supply);
        port(s, 1, u"A");
        port(s, 2, u"B");
        Hwinfo_ns::THWFctBlock& c = Block(AddPart(ChainCardType));
        AddResource(c.GetResourceVector(), u"RESOURCE.POWER", card);
        port(c, 1, u"Bus");
        Hwinfo_ns::THWFctBlock& h = Block(AddPart(ChainHubType));
        AddResource(h.GetResourceVector(), u"RESOURCE.POWER", hub);
        port(h, 1, u"Up");
        port(h, 2, u"Down");
        port(h, 3, u"Side");
    }
    FitTesting::TFakeUnit&
    Unit(std::uint32_t id, std::uint32_t type, const char16_t* name, std::uint32_t distance)
    {
        FitTesting::TFakeUnit& unit = AddUnit(id, type, name);
        unit.Distance = distance;
        return unit;
    }
    std::string Power(THWFitPart& part)
    {
        return Show(part.GetValue(Id(u"RESOURCE.POWER"), Hwinfo_ns::FIT_REQUEST));
    }
    std::vector<std::string> Results()
    {
        std::vector<std::string> texts;
        for (const Hwinfo_ns::TIOUnitFitResult& result : CheckAll())
            texts.push_back(std::to_string(result.Kind) + " "
                            + std::to_string(result.FirstReference) + " "
                            + std::to_string(result.Value));
        return texts;
    }
};

TEST_F(FitPropagationTest, ACardShortOfPowerBehindASupply)
{
    Define(3, -6, 0, 8);
    FitTesting::TFakeUnit& supply = Unit(1, ChainSupplyType, u"Supply", 0);
    FitTesting::TFakeUnit& card = Unit(2, ChainCardType, u"Card", 1);
    // The unit farthest from the core steps first.
    THWFitPart& cardPart = FitPart(card);
    THWFitPart& supplyPart = FitPart(supply);
    (void)Connect(&supply, 1, &card, 1);
    EXPECT_GE(Round(), 2);
    EXPECT_EQ(Power(cardPart), "-6 sum");
    // The card's demand reached the supply, which is short by 3.
    EXPECT_EQ(Power(supplyPart), "-3 sum");
    EXPECT_EQ(Results(), (std::vector<std::string>{"12 1 -3"}));
}

TEST_F(FitPropagationTest, TheSameWithEnoughPower)
{
    Define(10, -6, 0, 8);
    FitTesting::TFakeUnit& supply = Unit(1, ChainSupplyType, u"Supply", 0);
    FitTesting::TFakeUnit& card = Unit(2, ChainCardType, u"Card", 1);
    THWFitPart& cardPart = FitPart(card);
    THWFitPart& supplyPart = FitPart(supply);
    (void)Connect(&supply, 1, &card, 1);
    (void)Round();
    EXPECT_EQ(Power(cardPart), "-6 sum");
    EXPECT_EQ(Power(supplyPart), "4 sum");
    EXPECT_TRUE(Results().empty());
}

TEST_F(FitPropagationTest, ASumWithTwoOpenConnectionsWaitsForOneSide)
{
    Define(10, -6, -1, 8);
    FitTesting::TFakeUnit& supply = Unit(1, ChainSupplyType, u"Supply", 0);
    FitTesting::TFakeUnit& hub = Unit(2, ChainHubType, u"Hub", 1);
    FitTesting::TFakeUnit& card = Unit(3, ChainCardType, u"Card", 2);
    // The hub steps first: both of its connections are open, so it pushes nothing.
    THWFitPart& hubPart = FitPart(hub);
    THWFitPart& cardPart = FitPart(card);
    THWFitPart& supplyPart = FitPart(supply);
    Hwinfo_ns::THWFitConnect& up = Connect(&supply, 1, &hub, 1);
    Hwinfo_ns::THWFitConnect& down = Connect(&hub, 2, &card, 1);
    for (const auto& connect : Connections)
        connect->Reset();
    for (const auto& part : Parts)
        part->Reset();
    (void)hubPart.Evaluate();
    EXPECT_EQ(Show(up.GetCarriedValue(Id(u"RESOURCE.POWER"), nullptr)), "UNDEF none");
    EXPECT_EQ(Show(down.GetCarriedValue(Id(u"RESOURCE.POWER"), nullptr)), "UNDEF none");
    (void)cardPart.Evaluate();
    EXPECT_EQ(Show(down.GetCarriedValue(Id(u"RESOURCE.POWER"), nullptr)), "-6 sum");
    // Now one side is known: the hub passes its total on to the other.
    (void)hubPart.Evaluate();
    EXPECT_EQ(Show(up.GetCarriedValue(Id(u"RESOURCE.POWER"), nullptr)), "-7 sum");
    (void)supplyPart.Evaluate();
    EXPECT_EQ(Power(supplyPart), "3 sum");
    EXPECT_TRUE(Results().empty());
}

TEST_F(FitPropagationTest, AChainOfThreeUnitsReachesTheSupplyLast)
{
    Define(10, -2, -3, 8);
    FitTesting::TFakeUnit& supply = Unit(1, ChainSupplyType, u"Supply", 0);
    FitTesting::TFakeUnit& hub = Unit(2, ChainHubType, u"Hub", 1);
    FitTesting::TFakeUnit& card = Unit(3, ChainCardType, u"Card", 2);
    // Farthest from the core first, as the fitter orders them.
    THWFitPart& cardPart = FitPart(card);
    THWFitPart& hubPart = FitPart(hub);
    THWFitPart& supplyPart = FitPart(supply);
    Hwinfo_ns::THWFitConnect& up = Connect(&supply, 1, &hub, 1);
    Hwinfo_ns::THWFitConnect& down = Connect(&hub, 2, &card, 1);
    EXPECT_GE(Round(), 2);
    EXPECT_EQ(Show(down.GetCarriedValue(Id(u"RESOURCE.POWER"), nullptr)), "-2 sum");
    EXPECT_EQ(Show(up.GetCarriedValue(Id(u"RESOURCE.POWER"), nullptr)), "-5 sum");
    EXPECT_EQ(Power(cardPart), "-2 sum");
    EXPECT_EQ(Power(hubPart), "-5 sum");
    EXPECT_EQ(Power(supplyPart), "5 sum");
    EXPECT_TRUE(Results().empty());
    // The ids known at the supply: its own and the two channel counts.
    EXPECT_EQ(supplyPart.GetKnownIDCount(), 3);
    // A second round gives the same.
    (void)Round();
    EXPECT_EQ(Power(supplyPart), "5 sum");
}

TEST_F(FitPropagationTest, TheKnownIdsGrowWithWhatConnectionsCarry)
{
    Hwinfo_ns::THWFctBlock& s = Block(AddPart(ChainSupplyType));
    AddResource(s.GetConsts(), u"RESOURCE.MODEL", 7);
    AddResource(AddPort(s, 1, u"A").GetResourceVector(), u"RESOURCE.MODEL", 1);
    Hwinfo_ns::THWFctBlock& c = Block(AddPart(ChainCardType));
    AddResource(AddPort(c, 1, u"Bus").GetResourceVector(), u"RESOURCE.MODEL", 1);
    FitTesting::TFakeUnit& supply = Unit(1, ChainSupplyType, u"Supply", 0);
    FitTesting::TFakeUnit& card = Unit(2, ChainCardType, u"Card", 1);
    THWFitPart& cardPart = FitPart(card);
    (void)FitPart(supply);
    (void)Connect(&supply, 1, &card, 1);
    (void)Round();
    // The two channel counts and the model the supply's define carried over.
    EXPECT_EQ(cardPart.GetKnownIDCount(), 3);
    EXPECT_EQ(Show(cardPart.GetValue(Id(u"RESOURCE.MODEL"), 0)), "7 define");
}

}  // namespace
