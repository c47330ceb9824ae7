/*
 * Pins what the compiled-in test database declares for the frame, supply, card and panel box, and
 * the values a fit makes of them. The first two tests read the database directly: classes, ports,
 * texts and which ports accept each other. The other two put fake units on those parts through the
 * base fixture, create the fit parts and connections, and then run the rounds or a single Reset
 * before reading conditions, capacities and results. The constructor first hands the database's
 * ignored resources and category ranks to the fixture's fitter, as the fitted values depend on
 * them.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The fitting's devices of the compiled-in test database, fitted over fake units.

namespace {

using Bo_ns::TResourceValue;
using FitTesting::Show;
using Hwinfo_ns::THWFitConnect;
using Hwinfo_ns::THWFitPart;
using Platform::UString;

// The type numbers under which the database knows the four parts; GetPart and the fake units take
// the same numbers.
constexpr std::uint32_t FrameType = 50;
constexpr std::uint32_t FitSupplyType = 51;
constexpr std::uint32_t FitCardType = 52;
constexpr std::uint32_t PanelBoxType = 53;

class FitFixtureTest : public FitTesting::THWFitTest
{
protected:
    FitFixtureTest()
        : THWFitTest(1u << Hwinfo_ns::hsrcCompiledIn)
    {
        // The keyword lists names, while the fitter compares ids, so each term is turned into its
        // id. The old bus of the slot is one of them and must not show up among the capacities.
        Bo_ns::TObjectsList ignored;
        (void)Database->GetKeyTerms(u"IGNORE_RESOURCES", ignored, nullptr);
        for (const Bo_ns::TListObject& term : ignored)
            Fitter.Ignored.insert(Id(term.GetCaption()));
        // The ranks of the database's keyword, as the fitter reads them.
        Hwinfo_ns::THWFitter fitter(nullptr);
        // Asks for classes 0 to 9 and keeps those that have a rank; a negative answer means none.
        // For this database the map ends up with class 2 at rank 0 and class 1 at rank 1.
        for (std::int32_t unitClass = 0; unitClass < 10; ++unitClass) {
            if (fitter.GetCategoryRank(unitClass) >= 0)
                Fitter.Ranks[unitClass] = fitter.GetCategoryRank(unitClass);
        }
    }

    std::vector<std::string> ConditionsOf(THWFitPart& part)
    {
        // One row per condition in the order of the part's list, made of name, value with its
        // kind, and the condition in brackets. An unconditional demand of 8 reads
        // "RESOURCE.FITPOWER -8 sum []".
        std::vector<std::string> rows;
        for (std::uint32_t i = 0; i < part.GetConditions().Size(); ++i) {
            auto* c = dynamic_cast<Hwinfo_ns::THWFitCondition*>(part.GetConditions().GetByIndex(i));
            rows.push_back(Platform::UStringToUtf8(c->GetResourceName()) + " "
                           + Show(c->GetConditionValue()) + " ["
                           + Platform::UStringToUtf8(c->GetCondition()) + "]");
        }
        return rows;
    }
    static std::map<std::string, std::string> Capacities(THWFitConnect& connect,
                                                         Bo_ns::IHWInfoDB& database)
    {
        // Keyed by name and not by id, so the expected maps can be written in readable form and do
        // not depend on the order of the ids.
        std::map<std::string, std::string> shown;
        for (const auto& [id, value] : connect.GetCapacities())
            shown[Platform::UStringToUtf8(database.GetStringByHash(id))] = Show(value);
        return shown;
    }
};

TEST_F(FitFixtureTest, TheFitPartsAndTheirInterfaces)
{
    struct TCase
    {
        std::uint32_t Type;
        const char16_t* Name;
        std::uint32_t Class;
        std::uint32_t Mode;
        std::vector<std::uint32_t> Ports;
    };
    // The supply is looked up in mode 2 and the others in mode 1, because a port is found by its
    // number together with the mode. The classes matter for the ranks checked below: card 2 and
    // frame 1 have one, supply 6 and panel box 5 have none.
    const TCase cases[] = {
        {FrameType, u"TestFrame", 1, 1, {1, 2, 3, 4, 5}},
        {FitSupplyType, u"TestSupply", 6, 2, {1, 2}},
        {FitCardType, u"TestCard", 2, 1, {1}},
        {PanelBoxType, u"TestPanelBox", 5, 1, {1}},
    };
    for (const TCase& c : cases) {
        auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(Database->GetPart(c.Type));
        ASSERT_NE(part, nullptr) << c.Type;
        EXPECT_EQ(UString(part->GetPartName()), c.Name);
        EXPECT_EQ(part->GetClass(), c.Class);
        for (const std::uint32_t port : c.Ports)
            EXPECT_NE(part->GetInterface(port, c.Mode), nullptr) << c.Type << " " << port;
    }
    // The supply's outputs are one redundant pair.
    auto* supply = dynamic_cast<Hwinfo_ns::THWPartInfo*>(Database->GetPart(FitSupplyType));
    for (const std::uint32_t port : {1u, 2u}) {
        auto* out = dynamic_cast<Hwinfo_ns::THWInterface*>(supply->GetInterface(port, 2));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetPropValue<unsigned int>(u"Group", false), 1u);
    }
    EXPECT_EQ(Fitter.Ranks, (std::map<std::int32_t, std::int32_t>{{2, 0}, {1, 1}}));
    EXPECT_TRUE(Fitter.Ignored.contains(Id(u"RESOURCE.OLDBUS")));
    // Declared without a value: no define of the data set hides the fitted values.
    EXPECT_EQ(Show(Database->GetConstByName(u"RESOURCE.FITPOWER")), "UNDEF none");
    // Display name and number format are stored as strings of their own, under the resource's name
    // with _NAME or _FORMAT added.
    EXPECT_EQ(Database->GetStringByID(Id(u"RESOURCE.FITPOWER_NAME")), u"Power");
    EXPECT_EQ(Database->GetStringByID(Id(u"RESOURCE.FITPOWER_FORMAT")), u"%.1f W");
}

TEST_F(FitFixtureTest, ThePortsTakeEachOtherByTheirTypes)
{
    struct TCase
    {
        std::uint32_t Type;
        std::uint32_t Port;
        std::uint32_t Mode;
        std::uint32_t OtherType;
        std::uint32_t OtherPort;
        std::uint32_t OtherMode;
        bool Compatible;
    };
    const TCase cases[] = {
        // A supply's output feeds a frame, a card's bus sits in a slot, a box hangs at the panel.
        {FitSupplyType, 1, 2, FrameType, 1, 1, true},
        {FitSupplyType, 2, 2, FrameType, 2, 1, true},
        {FrameType, 3, 1, FitCardType, 1, 1, true},
        {FitCardType, 1, 1, FrameType, 4, 1, true},
        {FrameType, 5, 1, PanelBoxType, 1, 1, true},
        // Nothing else: two of a kind, or ports of other kinds.
        {FitCardType, 1, 1, FitCardType, 1, 1, false},
        {FrameType, 1, 1, FrameType, 2, 1, false},
        {FitSupplyType, 1, 2, FrameType, 3, 1, false},
        {PanelBoxType, 1, 1, FitCardType, 1, 1, false},
    };
    // Compatibility is asked from the first port alone, so the table holds the pair of slot and
    // bus in both directions, once with the frame asking and once with the card.
    for (const TCase& c : cases) {
        Hwinfo_ns::IHWPartInfo* part = Database->GetPart(c.Type);
        Hwinfo_ns::IHWPartInfo* other = Database->GetPart(c.OtherType);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(other, nullptr);
        Hwinfo_ns::IHWInterface* port = part->GetInterface(c.Port, c.Mode);
        Hwinfo_ns::IHWInterface* otherPort = other->GetInterface(c.OtherPort, c.OtherMode);
        ASSERT_NE(port, nullptr) << c.Type << " " << c.Port;
        ASSERT_NE(otherPort, nullptr) << c.OtherType << " " << c.OtherPort;
        EXPECT_EQ(port->IsCompatible(otherPort, nullptr, nullptr), c.Compatible)
            << c.Type << "." << c.Port << " " << c.OtherType << "." << c.OtherPort;
    }
}

TEST_F(FitFixtureTest, PartsAndConnectionsHoldWhatTheDatabaseDeclares)
{
    FitTesting::TFakeUnit& supply = AddUnit(2, FitSupplyType, u"Supply");
    FitTesting::TFakeUnit& frame = AddUnit(1, FrameType, u"Frame");
    FitTesting::TFakeUnit& card = AddUnit(3, FitCardType, u"Card");
    FitTesting::TFakeUnit& box = AddUnit(4, PanelBoxType, u"Box");
    // Mode and distances are set before the fit parts are made from the units, as mode 2 is what
    // gives the supply its two outputs.
    supply.Mode = 2;
    frame.Distance = 1;
    card.Distance = 2;
    box.Distance = 2;
    // Farthest from the core first.
    THWFitPart& cardPart = FitPart(card);
    (void)FitPart(box);
    THWFitPart& framePart = FitPart(frame);
    THWFitPart& supplyPart = FitPart(supply);
    bool initialised = false;
    THWFitConnect& feed = Connect(&supply, 1, &frame, 1, &initialised);
    EXPECT_TRUE(initialised);
    THWFitConnect& slot = Connect(&frame, 3, &card, 1, &initialised);
    EXPECT_TRUE(initialised);
    THWFitConnect& panel = Connect(&frame, 5, &box, 1, &initialised);
    EXPECT_TRUE(initialised);
    // Follows from the classes: the card's class 2 has rank 0, the frame's class 1 has rank 1, and
    // the supply's class has no rank, which reads as -1.
    EXPECT_EQ(cardPart.GetCategoryRank(), 0);
    EXPECT_EQ(framePart.GetCategoryRank(), 1);
    EXPECT_EQ(supplyPart.GetCategoryRank(), -1);

    // The checks below read what the rounds leave behind, so this call has to come first. One
    // round is not enough: the card's link and speed depend on FITMODEL, which reaches it from the
    // frame over the slot.
    EXPECT_GE(Round(), 2);
    // Conditions that do not hold are listed as well. FITNOMIX asks for model 9 and stays in the
    // list although the model turns out to be 7.
    EXPECT_EQ(ConditionsOf(cardPart), (std::vector<std::string>{
                                          "RESOURCE.FITPOWER -8 sum []",
                                          "RESOURCE.FITSLOTS -1 sum []",
                                          "RESOURCE.FITLINK 1 sum [$FITMODEL GT 5]",
                                          "RESOURCE.FITNOMIX 1 rule [$FITMODEL EQ 9]",
                                          "RESOURCE.FITSPEED 2 define [$FITMODEL GT 5]",
                                          "RESOURCE.DAIN 0 sum []",
                                          "RESOURCE.DAOUT 0 sum []",
                                      }));
    EXPECT_EQ(ConditionsOf(supplyPart),
              (std::vector<std::string>{"RESOURCE.FITPOWER 20 sum []", "RESOURCE.DAIN 0 sum []",
                                        "RESOURCE.DAOUT 0 sum []"}));
    EXPECT_EQ(Capacities(feed, *Database),
              (std::map<std::string, std::string>{{"RESOURCE.FITPOWER", "16 capacity"},
                                                  {"RESOURCE.*", "1 capacity"}}));
    // 8 at the slot and 4 at the card's bus; the card's link is its own, the old bus ignored.
    EXPECT_EQ(Capacities(slot, *Database),
              (std::map<std::string, std::string>{{"RESOURCE.FITPOWER", "4 capacity"},
                                                  {"RESOURCE.FITSLOTS", "1 capacity"},
                                                  {"RESOURCE.FITMODEL", "1 capacity"}}));
    EXPECT_EQ(Capacities(panel, *Database),
              (std::map<std::string, std::string>{{"RESOURCE.FITHEAT", "-4 capacity"},
                                                  {"RESOURCE.FITMODEL", "1 capacity"}}));
    // The first argument picks the end: false gives the unit passed first to Connect, here the
    // supply, and true gives the other one, the frame.
    EXPECT_EQ(feed.GetEndText(false, true), u"Supply.Out A");
    EXPECT_EQ(feed.GetEndText(true, true), u"Frame.Supply A");

    // The frame's model reached the card, whose link and speed count now.
    const std::uint32_t fit = Hwinfo_ns::FIT_REQUEST;
    // The model of 7 satisfies GT 5, so the link counts with 1 and the speed is defined as 2.
    EXPECT_EQ(Show(cardPart.GetValue(Id(u"RESOURCE.FITMODEL"), fit)), "7 define");
    EXPECT_EQ(Show(cardPart.GetValue(Id(u"RESOURCE.FITLINK"), fit)), "1 sum");
    EXPECT_EQ(Show(cardPart.GetValue(Id(u"RESOURCE.FITSPEED"), fit)), "2 define");
    EXPECT_EQ(Show(framePart.GetValue(Id(u"RESOURCE.FITPOWER"), fit)), "-10 sum");
    EXPECT_EQ(Show(framePart.GetValue(Id(u"RESOURCE.FITSLOTS"), fit)), "1 sum");
    EXPECT_EQ(Show(supplyPart.GetValue(Id(u"RESOURCE.FITPOWER"), fit)), "10 sum");

    std::vector<std::string> results;
    // A row holds kind, first reference, value and text, separated by blanks; a result without
    // text therefore ends in a blank. The rows are compared in the order in which CheckAll returns
    // them.
    for (const Hwinfo_ns::TIOUnitFitResult& result : CheckAll())
        results.push_back(std::to_string(result.Kind) + " " + std::to_string(result.FirstReference)
                          + " " + std::to_string(result.Value) + " "
                          + Platform::UStringToUtf8(result.Text));
    EXPECT_EQ(results, (std::vector<std::string>{
                           // The panel box's rule asks for a resource nothing gives.
                           "11 4 0 Bedingung konnte nicht ausgewertet werden: $FITUNKNOWN GT 0",
                           // The frame passes the box's cooling demand on to nobody.
                           "12 1 -2 ",
                           // The card needs 8 where its bus carries 4.
                           "15 65539 -8 ",
                       }));
}

TEST_F(FitFixtureTest, TheSuppliesBoostModeHasMorePowerAndNeedsCooling)
{
    FitTesting::TFakeUnit& supply = AddUnit(2, FitSupplyType, u"Supply");
    supply.Mode = 6;
    THWFitPart& part = FitPart(supply);
    // Reset alone fills the list of conditions, so no connection and no round is needed. Against
    // the 20 of mode 2, mode 6 gives a power of 30 and adds a demand of 3 for FITHEAT. The mode
    // has to be set before the fit part is made.
    part.Reset();
    EXPECT_EQ(ConditionsOf(part),
              (std::vector<std::string>{"RESOURCE.FITPOWER 30 sum []", "RESOURCE.FITHEAT -3 sum []",
                                        "RESOURCE.DAIN 0 sum []", "RESOURCE.DAOUT 0 sum []"}));
}

}  // namespace
