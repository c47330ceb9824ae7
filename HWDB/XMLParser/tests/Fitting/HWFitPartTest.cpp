/*
 * Exercises a fit part through its life: taking over a unit and its definition, building
 * conditions, evaluating them, answering value requests and reporting broken rules and shortages.
 * The tests first describe part types and units in the shared fixture, then let Reset turn the
 * definition into a list of conditions, and Evaluate makes these known step by step. GetValue
 * reads known conditions together with what connections carry, and Check turns the outcome into
 * result records. The order matters: definitions come before the part takes its unit, and Reset
 * before Evaluate. Derived fixtures run a whole round first, so their tests start from evaluated
 * parts.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using FitTesting::Show;
using Hwinfo_ns::THWFitCondition;
using Hwinfo_ns::THWFitPart;
using Platform::UString;

// Invented ids, used just to tie a unit to its definition: AddPart registers a definition under
// the type and AddUnit names the same type. A unit of a type nobody registered, such as 999, gets
// a part without definition.
constexpr std::uint32_t CardType = 100;
constexpr std::uint32_t SupplyType = 101;
// The category of the card, which is also the key under which the fake fitter's Ranks are looked
// up.
constexpr std::uint32_t CardClass = 2;

// One condition flattened to plain values, so that a whole list can be compared at once and a
// failure prints readable text.
struct TConditionRow
{
    std::string Name;
    // Amount and kind together, as Show writes them, for example "-8 sum" or "4 define".
    std::string Value;
    // The condition's source text, empty where the resource applies without a condition.
    UString Condition;
};

class HWFitPartTest : public FitTesting::THWFitTest
{
protected:
    // Keeps the order of the part's list, so an expectation built on it fixes the sequence in
    // which Reset creates conditions and not just their content.
    std::vector<TConditionRow> Conditions(THWFitPart& part)
    {
        std::vector<TConditionRow> rows;
        for (std::uint32_t i = 0; i < part.GetConditions().Size(); ++i) {
            auto* c = dynamic_cast<THWFitCondition*>(part.GetConditions().GetByIndex(i));
            rows.push_back({Platform::UStringToUtf8(c->GetResourceName()),
                            Show(c->GetConditionValue()), c->GetCondition()});
        }
        return rows;
    }
    // A row becomes name, value and bracketed condition, as in "RESOURCE.NOMIX 1 rule [$SLOTS GT
    // 1]"; unconditional entries end in "[]".
    static std::vector<std::string> Rows(const std::vector<TConditionRow>& rows)
    {
        std::vector<std::string> texts;
        for (const TConditionRow& row : rows)
            texts.push_back(row.Name + " " + row.Value + " ["
                            + Platform::UStringToUtf8(row.Condition) + "]");
        return texts;
    }
};

// Each of the three lists gets one entry in the selected block, so a count of 1 also proves that
// the other block's RESOURCE.OTHER was not mixed in.
TEST_F(HWFitPartTest, AssignTakesTheUnitAndItsDefinition)
{
    Hwinfo_ns::THWPartInfo& card = AddPart(CardType, CardClass);
    Hwinfo_ns::THWFctBlock& block = Block(card);
    AddResource(block.GetResourceVector(), u"RESOURCE.POWER", -5);
    AddResource(block.GetRules(), u"RESOURCE.NOMIX", 1, u"1");
    AddResource(block.GetConsts(), u"RESOURCE.MAXSLOTS", 4);
    // A block that the unit's mode does not select.
    AddResource(Block(card, 1).GetResourceVector(), u"RESOURCE.OTHER", 1);
    // Ranks are keyed by category, not by part type or unit id. The entry has to exist before the
    // part takes the unit below.
    Fitter.Ranks[CardClass] = 1;
    FitTesting::TFakeUnit& unit = AddUnit(3, CardType, u"Card");
    // The distance is expected in three places: the getter, the CORE_DISTANCE property and the
    // "(D=2)" of the long text.
    unit.Distance = 2;
    unit.Host = 9;
    THWFitPart& part = FitPart(unit);

    EXPECT_EQ(part.GetID(), 3u);
    EXPECT_EQ(part.GetHostUnitID(), 9u);
    EXPECT_EQ(part.GetMode(), 1u);
    EXPECT_EQ(part.GetPartInfo(), static_cast<Hwinfo_ns::IHWPartInfo*>(&card));
    EXPECT_EQ(part.GetCoreDistance(), 2);
    EXPECT_EQ(part.GetPropValue<int>(u"CORE_DISTANCE", false), 2);
    EXPECT_EQ(part.GetResourceList().Count(), 1u);
    EXPECT_EQ(part.GetRuleList().Count(), 1u);
    EXPECT_EQ(part.GetConstList().Count(), 1u);
    EXPECT_EQ(part.GetCategoryRank(), 1);
    EXPECT_TRUE(part.IsConfigPart(&unit));
    // A null argument must not match, even though the part does have a unit here.
    EXPECT_FALSE(part.IsConfigPart(nullptr));
    EXPECT_EQ(part.GetConfigPart(), static_cast<Bo_ns::IHWConfigPart*>(&unit));
    EXPECT_EQ(part.GetName(), u"Card");
    // Made of the unit's id, its name and its distance.
    EXPECT_EQ(part.GetLongText(), u"3 Card (D=2)");
    EXPECT_EQ(part.GetActiveFitter(), static_cast<Hwinfo_ns::IHWFitter*>(&Fitter));

    // An unranked category, and a part type without definition.
    FitTesting::TFakeUnit& other = AddUnit(4, 999, u"Other");
    THWFitPart& bare = FitPart(other);
    // -1 stands for "no rank", which keeps it apart from a real rank of 0.
    EXPECT_EQ(bare.GetCategoryRank(), -1);
    EXPECT_EQ(bare.GetPartInfo(), nullptr);
    EXPECT_EQ(bare.GetResourceList().Count(), 0u);
}

// Covers two ways to have no unit: assigned null from the start, and a unit destroyed while the
// part still refers to it. Both must leave every call below harmless.
TEST_F(HWFitPartTest, WithoutALiveUnitThePartKeepsNothing)
{
    AddPart(CardType, CardClass);
    THWFitPart empty(&Fitter);
    empty.Assign(nullptr);
    EXPECT_EQ(empty.GetID(), 0u);
    EXPECT_EQ(empty.GetName(), u"");
    EXPECT_EQ(empty.GetLongText(), u"");
    EXPECT_EQ(empty.GetConfigPart(), nullptr);
    empty.Reset();
    EXPECT_EQ(empty.GetConditions().Size(), 0u);

    THWFitPart part(&Fitter);
    {
        // Lives on the stack of this inner block on purpose, so it is destroyed before the part
        // that was assigned to it.
        FitTesting::TFakeUnit unit(5, CardType, u"Gone");
        part.Assign(&unit);
        EXPECT_EQ(part.GetName(), u"Gone");
    }
    // The unit is gone: the texts are empty, its channels are not asked.
    EXPECT_EQ(part.GetID(), 5u);
    EXPECT_EQ(part.GetName(), u"");
    // The id survives because the part keeps its own copy, while name and long text are asked from
    // the unit each time and so turn empty.
    EXPECT_EQ(part.GetLongText(), u"");
    EXPECT_EQ(part.GetConfigPart(), nullptr);
    part.Reset();
    // Not even the two channel conditions appear. A live unit gets those even without a
    // definition, as the complexity test shows with its type 999.
    EXPECT_EQ(part.GetConditions().Size(), 0u);
    // A live unit answers its object id with flags 0 as a define, for example "3 define"; without
    // one the id is undefined, although GetID still returns 5.
    EXPECT_EQ(Show(part.GetValue(Hwinfo_ns::RESOURCEID_OBJECTID, 0)), "UNDEF none");
}

// Reset goes through resources, then rules, then constants, and adds the channel counts last.
// Entries with the same id and kind merge: -5 and -3 give -8, and the empty condition of the first
// wins over "$SLOTS GT 0".
TEST_F(HWFitPartTest, ResetBuildsTheConditions)
{
    Hwinfo_ns::THWPartInfo& card = AddPart(CardType, CardClass);
    Hwinfo_ns::THWFctBlock& block = Block(card);
    // Listed twice: the values add up, the first condition stays.
    AddResource(block.GetResourceVector(), u"RESOURCE.POWER", -5);
    AddResource(block.GetResourceVector(), u"RESOURCE.POWER", -3, u"$SLOTS GT 0");
    AddResource(block.GetResourceVector(), u"RESOURCE.IGNORED", 4);
    AddResource(block.GetResourceVector(), u"RESOURCE.SLOTS", 2);
    // Another kind under a name taken: left out.
    AddResource(block.GetRules(), u"RESOURCE.POWER", 1, u"1");
    AddResource(block.GetRules(), u"RESOURCE.NOMIX", 1, u"$SLOTS GT 1");
    AddResource(block.GetConsts(), u"RESOURCE.MAXSLOTS", 4);
    // Ignored resources are filtered while Reset builds the list, so this must be set before the
    // call.
    Fitter.Ignored.insert(Id(u"RESOURCE.IGNORED"));
    FitTesting::TFakeUnit& unit = AddUnit(3, CardType, u"Card");
    // Different counts for inputs and outputs, so that swapping the two channel conditions would
    // show.
    unit.Inputs = 2;
    unit.Outputs = 3;
    THWFitPart& part = FitPart(unit);
    (void)Id(u"RESOURCE.DAIN");
    (void)Id(u"RESOURCE.DAOUT");

    part.Reset();
    EXPECT_EQ(Rows(Conditions(part)), (std::vector<std::string>{
                                          "RESOURCE.POWER -8 sum []",
                                          "RESOURCE.SLOTS 2 sum []",
                                          "RESOURCE.NOMIX 1 rule [$SLOTS GT 1]",
                                          "RESOURCE.MAXSLOTS 4 define []",
                                          "RESOURCE.DAIN 2 sum []",
                                          "RESOURCE.DAOUT 3 sum []",
                                      }));
    // A second reset starts again.
    part.Reset();
    // Six again, not twelve: the old conditions are dropped before new ones are built.
    EXPECT_EQ(part.GetConditions().Size(), 6u);
    auto* condition = part.FindCondition(Id(u"RESOURCE.POWER"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetName(), u"Condition Res RESOURCE.POWER");
    // Building a condition does not evaluate it; that is left to Evaluate.
    EXPECT_FALSE(condition->IsEvaluated());
    EXPECT_EQ(condition->GetOwner(), nullptr);
}

// The complexity is one 32-bit number: 0x1000000 for each connection, 10000 for each condition,
// 0x10000000 for each step of CORE_DISTANCE, plus 0xFFFF minus the unit's id. The last term gives
// parts that are otherwise equal different numbers, with the lower id higher.
TEST_F(HWFitPartTest, TheComplexityWrapsAndIsTracedAtLevelFiveForATracedPart)
{
    FitTesting::TFakeUnit& unit = AddUnit(3, 999, u"Card");
    THWFitPart& part = FitPart(unit);
    Connections.push_back(std::make_unique<Hwinfo_ns::THWFitConnect>(&Fitter));
    ASSERT_TRUE(part.AddConnection(Connections.back().get()));
    // Tracing is switched on by unit id, so 3 is the id given to AddUnit above.
    Fitter.Traced.insert(3);
    {
        TCapturedFormatter log{u"-debug:0x8000005"};
        part.Reset();
        // 1 connection, CORE_DISTANCE 0, the 2 channel conditions and the id 3.
        EXPECT_EQ(part.GetConditions().Size(), 2u);
        // Worked out: 16777216 for the connection, 20000 for two conditions and 65532 for the id.
        // The last two make 85532, which is 0x14E1C, so the total is 0x01014E1C.
        EXPECT_EQ(part.GetComplexity(), 0x1000000u + 2u * 10000u + (0xFFFFu - 3u));
        EXPECT_EQ(part.GetComplexity(), 0x01014E1Cu);
        EXPECT_EQ(
            log.TailsFrom("THWFitPart::Reset"),
            std::vector<std::string>{"THWFitPart::Reset PartComplexity Part Card = 01014e1c"});
    }
    // 16 × 0x10000000 runs over 32 bits.
    (void)part.SetPropValue(u"CORE_DISTANCE", 16);
    part.Reset();
    // A distance of 16 adds exactly 2^32, which wraps to nothing, so the number equals the one for
    // distance 0.
    EXPECT_EQ(part.GetComplexity(), 0x01014E1Cu);
    (void)part.SetPropValue(u"CORE_DISTANCE", 17);
    part.Reset();
    // A distance of 17 wraps to one step, 0x10000000, on top of the earlier number. The farther
    // part thus need not have a number that reflects its full distance.
    EXPECT_EQ(part.GetComplexity(), 0x11014E1Cu);
    {
        // The part is still traced here, but the level is one lower, so nothing may be written.
        TCapturedFormatter log{u"-debug:0x8000004"};
        part.Reset();
        EXPECT_TRUE(log.TailsFrom("PartComplexity").empty());
    }
    // The opposite case: the level is high enough again but the part is no longer traced. Both
    // conditions are needed for the line.
    Fitter.Traced.clear();
    {
        TCapturedFormatter log{u"-debug:0x8000005"};
        part.Reset();
        EXPECT_TRUE(log.TailsFrom("PartComplexity").empty());
    }
}

// A card that needs 6 power, joined by one connection to a supply that gives 10. The constructor
// also runs a round, so tests read values that have already travelled across the connection.
class HWFitPartValueTest : public HWFitPartTest
{
protected:
    HWFitPartValueTest()
    {
        Hwinfo_ns::THWFctBlock& card = Block(AddPart(CardType, CardClass));
        AddResource(card.GetResourceVector(), u"RESOURCE.POWER", -6);
        // The condition names a resource nobody defines, so it stays unevaluated after the round
        // and gives the tests an own value that is undefined.
        AddResource(card.GetResourceVector(), u"RESOURCE.HOLD", 1, u"$NOTKNOWN GT 0");
        AddResource(card.GetConsts(), u"RESOURCE.MAXSLOTS", 4);
        Hwinfo_ns::THWInterface& in = AddPort(card, 1, u"In");
        AddResource(in.GetResourceVector(), u"RESOURCE.POWER", 8);
        // Both ports list this id, which lets the value travel. The amount 1 here is not what
        // arrives: the card reads the supply's constant 5.
        AddResource(in.GetResourceVector(), u"RESOURCE.LINKDEF", 1);
        Hwinfo_ns::THWFctBlock& supply = Block(AddPart(SupplyType, 1));
        AddResource(supply.GetResourceVector(), u"RESOURCE.POWER", 10);
        AddResource(supply.GetConsts(), u"RESOURCE.LINKDEF", 5);
        Hwinfo_ns::THWInterface& out = AddPort(supply, 1, u"Out");
        AddResource(out.GetResourceVector(), u"RESOURCE.POWER", 8);
        AddResource(out.GetResourceVector(), u"RESOURCE.LINKDEF", 1);
        CardUnit = &AddUnit(3, CardType, u"Card");
        SupplyUnit = &AddUnit(1, SupplyType, u"Supply");
        (void)CardUnit->SetPropValue(u"LOAD", 7);
        Card = &FitPart(*CardUnit);
        Supply = &FitPart(*SupplyUnit);
        bool initialised = false;
        (void)Connect(CardUnit, 1, SupplyUnit, 1, &initialised);
        EXPECT_TRUE(initialised);
        (void)Round();
    }

    // Plain pointers into what the fixture's helpers created, all filled by the constructor before
    // a test body runs.
    FitTesting::TFakeUnit* CardUnit = nullptr;
    FitTesting::TFakeUnit* SupplyUnit = nullptr;
    THWFitPart* Card = nullptr;
    THWFitPart* Supply = nullptr;
};

// Each row asks one part for one id under one set of flags. The defines of the fitter are added
// only after the table has run, since they would replace the values it expects.
TEST_F(HWFitPartValueTest, ValuesByTheFlagsAndTheSignFilter)
{
    using namespace Hwinfo_ns;
    // Changes only how a missing value is told in this table: "NA none" without it, "UNDEF none"
    // with it. Values that are found stay the same.
    const std::uint32_t fit = FIT_REQUEST;
    // The filter goes by sign. For the supply, 10 of its own and -6 carried from the card give 4
    // unfiltered, -6 with this flag and 10 with the next one.
    const std::uint32_t demands = FIT_DEMANDS_ONLY;
    const std::uint32_t supplies = FIT_SUPPLIES_ONLY;
    // Restricts the answer to the part's own conditions: unit properties such as LOAD and the
    // fitter's defines are then not consulted.
    const std::uint32_t local = FIT_LOCAL_ONLY;
    struct TCase
    {
        const char* What;
        THWFitPart* Part;
        UString Name;
        std::uint32_t Flags;
        const char* Expected;
    };
    const TCase cases[] = {
        {"unknown", Card, u"RESOURCE.UNKNOWN", 0, "NA none"},
        {"unknown, fitting", Card, u"RESOURCE.UNKNOWN", fit, "UNDEF none"},
        {"unknown, local", Card, u"RESOURCE.UNKNOWN", local, "NA none"},
        {"object id", Card, u"OBJECTID", 0, "3 define"},
        {"own undefined condition", Card, u"RESOURCE.HOLD", 0, "UNDEF none"},
        {"own define", Card, u"RESOURCE.MAXSLOTS", 0, "4 define"},
        {"own define, local", Card, u"RESOURCE.MAXSLOTS", local, "4 define"},
        // The card's demand went onto the connection; it reads its own value only.
        {"own sum", Card, u"RESOURCE.POWER", 0, "-6 sum"},
        {"own sum, demands", Card, u"RESOURCE.POWER", demands, "-6 sum"},
        {"own sum, supplies", Card, u"RESOURCE.POWER", supplies, "NA none"},
        {"own sum, supplies, fitting", Card, u"RESOURCE.POWER", supplies | fit, "UNDEF none"},
        // The supply adds what the card carries to it.
        {"sum with carried", Supply, u"RESOURCE.POWER", fit, "4 sum"},
        {"sum, supplies", Supply, u"RESOURCE.POWER", supplies, "10 sum"},
        {"sum, demands", Supply, u"RESOURCE.POWER", demands, "-6 sum"},
        {"carried define", Card, u"RESOURCE.LINKDEF", 0, "5 define"},
        {"carried define, supplies", Card, u"RESOURCE.LINKDEF", supplies, "5 define"},
        {"carried define, demands", Card, u"RESOURCE.LINKDEF", demands, "NA none"},
        {"property", Card, u"LOAD", 0, "7 define"},
        {"property, fitting", Card, u"LOAD", fit, "7 define"},
        {"no property locally", Card, u"LOAD", local, "NA none"},
        {"no property locally, fitting", Card, u"LOAD", local | fit, "UNDEF none"},
    };
    // The label is printed on a mismatch, because all rows share this one assertion.
    for (const TCase& c : cases)
        EXPECT_EQ(Show(c.Part->GetValue(Id(c.Name), c.Flags)), c.Expected) << c.What;

    // A define of the data set hides every own and carried value of its id, unless the
    // request is local.
    Fitter.Defines[Id(u"RESOURCE.POWER")] = TResourceValue{77, TResourceKind::rkDefine};
    Fitter.Defines[Id(u"RESOURCE.LINKDEF")] = TResourceValue{78, TResourceKind::rkDefine};
    EXPECT_EQ(Show(Card->GetValue(Id(u"RESOURCE.POWER"), 0)), "77 define");
    EXPECT_EQ(Show(Supply->GetValue(Id(u"RESOURCE.POWER"), fit)), "77 define");
    // The sign filter does not touch a define of the data set: 78 comes through although only
    // demands are asked for, whereas the carried define of 5 was filtered out above.
    EXPECT_EQ(Show(Card->GetValue(Id(u"RESOURCE.LINKDEF"), demands)), "78 define");
    EXPECT_EQ(Show(Card->GetValue(Id(u"RESOURCE.POWER"), local)), "-6 sum");
    // A define record of another kind is no define.
    Fitter.Defines[Id(u"RESOURCE.POWER")] = TResourceValue{77, TResourceKind::rkSum};
    EXPECT_EQ(Show(Card->GetValue(Id(u"RESOURCE.POWER"), 0)), "-6 sum");
}

// CollectIds tells which ids a part deals with and their kind, with "NA" in place of amounts;
// CollectValues fills in the amounts.
TEST_F(HWFitPartValueTest, CollectedIdsValuesAndConnections)
{
    std::map<std::uint32_t, TResourceValue> ids;
    Supply->CollectIds(ids);
    std::map<std::uint32_t, std::string> shown;
    for (const auto& [id, value] : ids)
        shown[id] = Show(value);
    EXPECT_EQ(shown, (std::map<std::uint32_t, std::string>{
                         {Id(u"RESOURCE.POWER"), "NA sum"},
                         {Id(u"RESOURCE.LINKDEF"), "NA define"},
                         {Hwinfo_ns::RESOURCEID_DAIN, "NA sum"},
                         {Hwinfo_ns::RESOURCEID_DAOUT, "NA sum"},
                     }));
    std::map<std::uint32_t, TResourceValue> values;
    Supply->CollectValues(values);
    // Not the 4 that GetValue returns for the same part when fitting, so the two calls cannot be
    // swapped for each other. For the define below they agree.
    EXPECT_EQ(Show(values[Id(u"RESOURCE.POWER")]), "-2 sum");
    EXPECT_EQ(Show(values[Id(u"RESOURCE.LINKDEF")]), "5 define");

    EXPECT_NE(Card->FindConnection(1), nullptr);
    EXPECT_EQ(Card->FindConnection(2), nullptr);
    // Tells who put a value on the connection: the card its power demand, the supply its LINKDEF.
    // The supply's own 10 power is not placed there.
    EXPECT_TRUE(Card->HasOwnValueOnConnection(Id(u"RESOURCE.POWER")));
    EXPECT_FALSE(Supply->HasOwnValueOnConnection(Id(u"RESOURCE.POWER")));
    EXPECT_TRUE(Supply->HasOwnValueOnConnection(Id(u"RESOURCE.LINKDEF")));
    EXPECT_TRUE(Supply->ProvidesResource(u"RESOURCE.POWER"));
    // The name may carry a leading "$" and be in lower case, as it may be written in a condition.
    EXPECT_TRUE(Supply->ProvidesResource(u"$resource.power"));
    // Needing a resource is not providing it: the card's sum is negative. The supply's LINKDEF
    // fails too, because it is a define and not a sum.
    EXPECT_FALSE(Card->ProvidesResource(u"RESOURCE.POWER"));
    EXPECT_FALSE(Supply->ProvidesResource(u"RESOURCE.LINKDEF"));
    EXPECT_TRUE(Card->ProvidesResource(u"RESOURCE.DAIN"));
    // The same connection is not added twice.
    EXPECT_EQ(Card->GetConnections().Size(), 1u);
    // A refused duplicate is reported by the return value, and the count of 1 above shows that the
    // connection is held once.
    EXPECT_FALSE(Card->AddConnection(Connections[0].get()));
}

// A pass returns the number of conditions that became known, plus 10000000 when the set of known
// ids grew. Callers can repeat it until it returns 0.
TEST_F(HWFitPartTest, EvaluateStepsUntilNothingBecomesKnown)
{
    Hwinfo_ns::THWFctBlock& block = Block(AddPart(CardType, CardClass));
    // The power waits for the slots, which come after it.
    AddResource(block.GetResourceVector(), u"RESOURCE.POWER", -5, u"$SLOTS GT 1");
    AddResource(block.GetResourceVector(), u"RESOURCE.SLOTS", 2);
    FitTesting::TFakeUnit& unit = AddUnit(3, CardType, u"Card");
    THWFitPart& part = FitPart(unit);
    Fitter.Traced.insert(3);
    part.Reset();
    TCapturedFormatter log{u"-debug:0x8000005"};
    // The slots and the two channel counts; the set of known ids grew from 0 to 4.
    EXPECT_EQ(part.Evaluate(), 10000003);
    // Four ids although three conditions are known: the waiting power counts as a known id too.
    // That is why the next pass returns a plain 1 when the power resolves.
    EXPECT_EQ(part.GetKnownIDCount(), 4);
    // Undefined rather than absent while its condition waits; after the next pass 2 GT 1 holds and
    // -5 counts.
    EXPECT_EQ(Show(part.GetValue(Id(u"RESOURCE.POWER"), Hwinfo_ns::FIT_REQUEST)), "UNDEF none");
    EXPECT_EQ(part.Evaluate(), 1);
    EXPECT_EQ(Show(part.GetValue(Id(u"RESOURCE.POWER"), Hwinfo_ns::FIT_REQUEST)), "-5 sum");
    EXPECT_EQ(part.Evaluate(), 0);
    EXPECT_EQ(log.TailsFrom("Evaluating Part"),
              (std::vector<std::string>(3, "Evaluating Part: Card (ID=3)")));
    // The first number repeats what Evaluate returned, including the large addend for grown ids.
    EXPECT_EQ(log.TailsFrom("Done Part"),
              (std::vector<std::string>{
                  "Done Part: Card (10000003 Local, 0 Conn 4 Resources Known)",
                  "Done Part: Card (1 Local, 0 Conn 4 Resources Known)",
                  "Done Part: Card (0 Local, 0 Conn 4 Resources Known)",
              }));
}

// Evaluate answers whether the condition became known by this call, not whether it holds, so a
// result of 0 still returns true the first time and false afterwards.
TEST_F(HWFitPartTest, ConditionsEvaluateOnce)
{
    // Has no unit; its single condition is added by hand, so no Reset is involved.
    THWFitPart part(&Fitter);
    part.AddCondition(Id(u"RESOURCE.ZERO"), TResourceValue{1, TResourceKind::rkSum}, u"0");
    THWFitCondition* condition = part.FindCondition(Id(u"RESOURCE.ZERO"));
    ASSERT_NE(condition, nullptr);
    EXPECT_TRUE(condition->Evaluate(&part));
    EXPECT_EQ(condition->GetResult(), 0);
    // Known, whatever the result: the value counts.
    EXPECT_FALSE(condition->Evaluate(&part));
    EXPECT_EQ(Show(part.GetValue(Id(u"RESOURCE.ZERO"), 0)), "1 sum");
    condition->Reset();
    EXPECT_FALSE(condition->IsEvaluated());

    // With neither resource nor text there is nothing to look up: it evaluates to 1 even without a
    // part.
    THWFitCondition empty(nullptr);
    EXPECT_EQ(Show(empty.GetConditionValue()), "NA none");
    EXPECT_TRUE(empty.Evaluate(nullptr));
    EXPECT_EQ(empty.GetResult(), 1);
}

// Supplies one card with 2 slots and an unmet demand of 6 power, so a shortage is expected in
// every test beside whatever the rules yield.
class HWFitPartCheckTest : public HWFitPartTest
{
protected:
    // Takes rules as name, value and condition, in the order Check will look at them. The card
    // type and unit id 3 are fixed, so a test calls it once. The round has to run before
    // returning, because Check relies on evaluated values.
    THWFitPart&
    Checked(std::initializer_list<std::tuple<const char16_t*, int, const char16_t*>> rules,
            std::uint32_t host = 0)
    {
        Hwinfo_ns::THWFctBlock& block = Block(AddPart(CardType, CardClass));
        AddResource(block.GetResourceVector(), u"RESOURCE.SLOTS", 2);
        AddResource(block.GetResourceVector(), u"RESOURCE.POWER", -6);
        for (const auto& [name, value, condition] : rules)
            AddResource(block.GetRules(), name, value, condition);
        FitTesting::TFakeUnit& unit = AddUnit(3, CardType, u"Card");
        unit.Distance = 2;
        // 0 means no host; results then refer to the unit itself.
        unit.Host = host;
        THWFitPart& part = FitPart(unit);
        (void)Round();
        return part;
    }
};

// A rule is broken when its condition holds. With 2 slots, "GT 2" is false and passes, "GT 1" is
// true and is reported. The third rule would be broken as well but does not appear: the first
// broken rule ends the search, while the shortage is still checked.
TEST_F(HWFitPartCheckTest, AViolatedRuleAndAShortage)
{
    THWFitPart& part = Checked({{u"RESOURCE.FREE", 1, u"$SLOTS GT 2"},
                                {u"RESOURCE.NOMIX", 1, u"$SLOTS GT 1"},
                                {u"RESOURCE.LATER", 1, u"1"}});
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    // Counts both findings, one rule and one shortage.
    EXPECT_EQ(part.Check(false, results), 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Kind, 13);
    EXPECT_EQ(results[0].FirstReference, 3u);
    EXPECT_EQ(results[0].Resource, Id(u"RESOURCE.NOMIX"));
    EXPECT_EQ(results[0].Value, 1);
    EXPECT_EQ(results[0].Ranking, 2);
    EXPECT_EQ(results[1].Kind, 12);
    EXPECT_EQ(results[1].FirstReference, 3u);
    EXPECT_EQ(results[1].Resource, Id(u"RESOURCE.POWER"));
    // For a shortage the value is the negative balance left over; for a broken rule it is the
    // value written in the rule.
    EXPECT_EQ(results[1].Value, -6);
    EXPECT_EQ(results[1].Ranking, 2);
    EXPECT_EQ(results[1].SecondReference, 0u);
    EXPECT_EQ(results[1].Text, u"");
}

// An empty condition counts as true, as it does for resources, which for a rule means that it is
// broken whatever the part looks like.
TEST_F(HWFitPartCheckTest, AnEmptyRuleConditionIsAlwaysReported)
{
    THWFitPart& part = Checked({{u"RESOURCE.ALWAYS", 5, u""}});
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    EXPECT_EQ(part.Check(false, results), 2);
    EXPECT_EQ(results[0].Kind, 13);
    EXPECT_EQ(results[0].Value, 5);
}

// A rule that cannot be evaluated ends the search like a broken one: the following rule "1" would
// be broken but is not reported. The shortage check runs regardless.
TEST_F(HWFitPartCheckTest, AnUnevaluableRuleIsTheLastRuleLookedAt)
{
    // The condition is the format: what has no argument is written as "<?>".
    THWFitPart& part = Checked(
        {{u"RESOURCE.BADRULE", 1, u"$NOTKNOWN GT 0 (%s %s %d)"}, {u"RESOURCE.NOMIX", 1, u"1"}});
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    EXPECT_EQ(part.Check(false, results), 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Kind, 11);
    EXPECT_EQ(results[0].FirstReference, 3u);
    // No resource id is given for this kind; the rule can be recognised by its name in the text.
    EXPECT_EQ(results[0].Resource, 0u);
    EXPECT_EQ(results[0].Ranking, 2);
    // The placeholders in the condition are filled with the part's name and then the rule's name;
    // the third finds nothing left.
    EXPECT_EQ(results[0].Text, u"Bedingung konnte nicht ausgewertet werden: $NOTKNOWN GT 0 (Card "
                               u"RESOURCE.BADRULE <?>)");
    EXPECT_EQ(results[1].Kind, 12);
}

// With true the shortage is still recorded but left out of the returned count, so a return of 0
// does not mean that the results are empty.
TEST_F(HWFitPartCheckTest, AShortageNamesTheHostAndMayBeUncounted)
{
    THWFitPart& part = Checked({}, 9);
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    EXPECT_EQ(part.Check(true, results), 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Kind, 12);
    // The host's id 9 takes the place of the unit's own id 3.
    EXPECT_EQ(results[0].FirstReference, 9u);
    EXPECT_EQ(part.Check(false, results), 1);
    // Check appends to the caller's queue and does not clear it, so the second call adds its
    // shortage to the first one.
    EXPECT_EQ(results.size(), 2u);
}

// The fitter is found through the owner given at construction, either directly or by way of a
// vector that the fitter owns.
TEST_F(HWFitPartTest, TheFitterIsFoundFromThePartAndNeverFollowedOnceDeleted)
{
    THWFitPart part(&Fitter);
    Hwinfo_ns::THWFitConnect connect(&Fitter);
    EXPECT_EQ(part.GetActiveFitter(), static_cast<Hwinfo_ns::IHWFitter*>(&Fitter));
    EXPECT_EQ(connect.GetActiveFitter(), static_cast<Hwinfo_ns::IHWFitter*>(&Fitter));
    // Under a vector of the fitter, as the fitter keeps them.
    Hwinfo_ns::THWDBObjectVector vector(&Hwinfo_ns::ClassID_THWFitPart, &Fitter, 7, u"V", 0);
    THWFitPart inVector(&vector);
    EXPECT_EQ(inVector.GetActiveFitter(), static_cast<Hwinfo_ns::IHWFitter*>(&Fitter));

    // Held separately so that it can be destroyed while the part made on it is still alive.
    auto other = std::make_unique<FitTesting::TFakeFitter>();
    THWFitPart orphan(other.get());
    EXPECT_EQ(orphan.GetActiveFitter(), static_cast<Hwinfo_ns::IHWFitter*>(other.get()));
    other.reset();
    // The part must notice that its owner is gone and answer null, not hand out the old pointer.
    EXPECT_EQ(orphan.GetActiveFitter(), nullptr);
    THWFitPart alone(nullptr);
    EXPECT_EQ(alone.GetActiveFitter(), nullptr);
}

// Ids are hashes of names, so the constants must agree with the hash or lookups by constant would
// miss values that were stored by name.
TEST_F(HWFitPartTest, TheFittingsResourceIdsAreTheirNamesHashes)
{
    EXPECT_EQ(Hwinfo_ns::HashName(u"RESOURCE.DAIN"), Hwinfo_ns::RESOURCEID_DAIN);
    EXPECT_EQ(Hwinfo_ns::HashName(u"RESOURCE.DAOUT"), Hwinfo_ns::RESOURCEID_DAOUT);
    EXPECT_EQ(Hwinfo_ns::HashName(u"OBJECTID"), Hwinfo_ns::RESOURCEID_OBJECTID);
    // Written as literal numbers, these catch a change made to the hash and the constants
    // together, which the comparisons above would let through.
    EXPECT_EQ(Id(u"$resource.dain"), 0x13E33DE9u);
    EXPECT_EQ(Id(u"RESOURCE.DAOUT"), 0x199BAE7Bu);
}

}  // namespace
