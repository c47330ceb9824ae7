/*
 * Checks how the effective type of a port follows from what is connected around it.
 * THWInterface::GetTypeName leaves the answer to the rule found under the port's type, and the
 * rule asks the port's own unit, and for some types a second one, for connected types, constants,
 * devices or mode bits. TRuleUnit plays both units with fixed answers, or passes the question on
 * to a real port to form a chain. The rules sit in a table that is filled while a database lives,
 * so the port tests need the fixture's database before they make a port.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>
#include <HWDB/XMLParser/Fitting/InterfaceRules.h>
#include <HWDB/XMLParser/Fitting/PortTypeRules.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

using Hwinfo_ns::IHWInterface;
using Hwinfo_ns::IUnitPortManager;
using Hwinfo_ns::THWInterface;
using Platform::UString;

// TRuleUnit's answer for a name it has no constant for, which keeps a missing constant apart from
// one that is 0.
constexpr std::int32_t NoConst = 0x7FFFFFFF;

// What a unit answers the rules: the types connected at its ports (or the far ports whose
// effective type is asked), its gaps, constants, part type, mode, device and connection
// constant.
struct TUnitAnswers
{
    // A port missing here answers an empty string, meaning nothing is connected. The defaults let
    // a case name just the fields it needs. Designated initialisers must follow the order of
    // declaration, so moving a field would break cases such as {.Type = 38817, .ConnectionConst =
    // 1}.
    std::map<std::uint32_t, UString> At = {};
    bool Gaps = false;
    // Looked up by the exact name, including its case.
    std::map<UString, std::int32_t> Consts = {};
    std::uint32_t Type = 0;
    std::uint32_t Mode = 0;
    std::int32_t Device = 0;
    std::int32_t ConnectionConst = 0;
};

// Plays a unit on either side of a connection. Its answers are fixed, except for ports entered in
// Peers, whose type is worked out anew at each question. The data is public so that a test can
// wire two units to each other once both exist.
class TRuleUnit : public IUnitPortManager
{
public:
    explicit TRuleUnit(TUnitAnswers answers = {})
        : Answers(std::move(answers))
    {}

    UString GetPortLabel(std::uint32_t /*port*/) override { return {}; }
    // Peers go before At. The far port is asked for its effective type with its own unit as
    // manager and no second unit, which runs that port's rule and may lead back here. Peers holds
    // plain pointers, so the ports and units in it must outlive the query.
    UString GetConnectedPortLabel(std::uint32_t port) override
    {
        if (const auto peer = Peers.find(port); peer != Peers.end())
            return peer->second.first->GetTypeName(peer->second.second, nullptr);
        const auto found = Answers.At.find(port);
        return found == Answers.At.end() ? UString() : found->second;
    }
    bool HasGaps() override { return Answers.Gaps; }
    std::int32_t GetConstValue(Platform::UStringView name) override
    {
        const auto found = Answers.Consts.find(UString(name));
        return found == Answers.Consts.end() ? NoConst : found->second;
    }
    std::uint32_t GetTypeID() const override { return Answers.Type; }
    std::uint32_t GetModeBits() const override { return Answers.Mode; }
    std::uint32_t GetModeID() const override { return 0; }
    // Gives the connection constant whatever text is asked, so a case needs just one number for
    // it.
    std::int32_t GetTextValue(Platform::UStringView /*text*/) override
    {
        return Answers.ConnectionConst;
    }
    Bo_ns::IBlockObject* AsBlockObject() override { return nullptr; }
    // Hands back the interface it was given, so no substitution alters the port under test.
    IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) override
    {
        return interfaceInfo;
    }
    // Leads to no further unit; the second unit reaches a rule as the other argument of
    // GetTypeName.
    IUnitPortManager* GetConnectedPortManager(std::uint32_t /*port*/) override { return nullptr; }
    std::uint32_t ListInterfacesOfType(Platform::UStringView /*pattern*/,
                                       Bo_ns::TObjectsList& /*list*/) override
    {
        return 0;
    }
    std::int32_t GetDeviceValue(Platform::UStringView /*name*/) override { return Answers.Device; }

    TUnitAnswers Answers;
    // Ports whose far end is a port definition of another unit, asked for its type.
    std::map<std::uint32_t, std::pair<IHWInterface*, IUnitPortManager*>> Peers;
};

// Ports of one invented part in a database of its own, which enters the program's rules.
class PortTypeRulesTest : public FitTesting::THWFitTest
{
protected:
    // Part 900 takes all ports of a test. The call has to be qualified because the member Block
    // hides the base class's function of the same name.
    PortTypeRulesTest()
        : Block(&FitTesting::THWFitTest::Block(AddPart(900)))
    {}

    // A port of the type at the number, with the mapped ports when given (else the
    // neighbours).
    THWInterface& Port(const std::string& type, std::uint32_t number, const std::string& params)
    {
        // Port("CAGEDOWN", 5, "5,3") yields an INTERFACE element with PortID 5, Type CAGEDOWN and
        // params 5,3. With empty params the attribute is left out altogether rather than written
        // empty.
        std::string text = "<INTERFACE PortID='" + std::to_string(number) + "' Type='" + type + "'";
        if (!params.empty())
            text += " params='" + params + "'";
        // The joined string is a temporary that lives to the end of this statement, so its pointer
        // stays valid while Element parses it.
        return *Block->AddInterface(Element((text + "/>").c_str()));
    }

    Hwinfo_ns::THWFctBlock* Block;
};

const std::map<std::uint32_t, UString> Nothing;

// A rule answers the port's own type when none of its conditions holds, and otherwise a variant
// such as TFTUNIPORT7 or $NONE. The first condition that holds decides: with CONSOLEK7JWSLOT2 at
// port 4 and X at port 6 a CONSOLEK7JWPORT answers $NONE, though port 6 alone would give
// CONSOLEK7JWPORT1. A neighbour that itself says $NONE counts as not taken.
TEST_F(PortTypeRulesTest, EachRuleAnswersByItsConditionsInOrder)
{
    // Port 5; its mapped ports are 4 and 6 unless the case names others.
    struct TCase
    {
        const char* What;
        // May be in mixed case: MADICageHost comes back as MADICAGEHOST, which is also the name
        // its rule has in the table.
        const char* Type;
        // For the cage types the list is no pair of neighbours: the first number must be the port
        // itself and the second is a bit of the unit's mode. "5,3" with mode 0x8 finds bit 3 set
        // and answers CAGEINTERNAL, and with 0x4 it keeps the own type. Bit numbers wrap at 32, so
        // 35 tests bit 3 as well. A third number, or a first one other than 5, switches the rule
        // off.
        std::string Params;
        // The interlink rules compare its device with the other unit's. For GA, 1 against 2 keeps
        // the link's type, while 2 against 2 and 0 against 2 answer $NONE; for APC, 3 against 0
        // does so too. Without another unit nothing is compared and even device 0 keeps the type.
        TUnitAnswers Unit;
        // An empty optional means there is no other unit, which differs from a unit with default
        // answers. Plain {} gives the empty optional, so a default unit has to be spelled
        // TUnitAnswers{}.
        std::optional<TUnitAnswers> Other;
        // The place of a neighbour matters as much as its type: TFTTABLESTAND8 gives a
        // TFTADAPTERPORT the answer $NONE at port 6 and TFTADAPTERPORT8 at port 5, while at port 4
        // of a unit with gaps the port keeps its own type.
        const char16_t* Expected;
    };
    // Different mountings on the two sides, qz here and pv there or the reverse, give $NONE. With
    // qz on both sides the rule goes on to its next condition, so X at port 6 gives
    // CONSOLEK7QZPORT2.
    const TUnitAnswers qz{.Consts = {{u"RESOURCE.QZMounted", 1}}};
    const TUnitAnswers pv{.Consts = {{u"RESOURCE.PVMounted", 1}}};
    // Some rows come in pairs to show a direction. RJ45UNITNET answers $NONE for types 38817 and
    // 3854 either way round, but RJ45UNITNETGA does so just when 38815 is on its own side.
    // TFTMOUNTPORTPLUS takes the opposite number from port 4, so TFTMOUNT8 there gives
    // TFTMOUNTPORT7, and the same number from port 5.
    const TCase cases[] = {
        {"JW nothing", "CONSOLEK7JWPORT", "", {}, {}, u"CONSOLEK7JWPORT"},
        {"JW slot first", "CONSOLEK7JWPORT", "", {.At = {{4, u"CONSOLEK7JWSLOT2"}}}, {}, u"$NONE"},
        {"JW slot first, second taken",
         "CONSOLEK7JWPORT",
         "",
         {.At = {{4, u"CONSOLEK7JWSLOT2"}, {6, u"X"}}},
         {},
         u"$NONE"},
        {"JW second taken", "CONSOLEK7JWPORT", "", {.At = {{6, u"X"}}}, {}, u"CONSOLEK7JWPORT1"},
        {"JW second says none",
         "CONSOLEK7JWPORT",
         "",
         {.At = {{6, u"$NONE"}}},
         {},
         u"CONSOLEK7JWPORT"},
        {"JWOB slot first",
         "CONSOLEK7JWOBPORT",
         "",
         {.At = {{4, u"CONSOLEK7JWOBSLOT2"}}},
         {},
         u"$NONE"},
        {"JWOB other slot first",
         "CONSOLEK7JWOBPORT",
         "",
         {.At = {{4, u"CONSOLEK7JWSLOT2"}}},
         {},
         u"CONSOLEK7JWOBPORT"},
        {"JWOB second taken",
         "CONSOLEK7JWOBPORT",
         "",
         {.At = {{6, u"X"}}},
         {},
         u"CONSOLEK7JWOBPORT1"},
        {"JW1 slot first",
         "CONSOLEK7JWPORT1",
         "",
         {.At = {{4, u"CONSOLEK7JWSLOT2"}}},
         {},
         u"$NONE"},
        {"JW1 second taken", "CONSOLEK7JWPORT1", "", {.At = {{6, u"X"}}}, {}, u"CONSOLEK7JWPORT1"},
        {"JWOB1 slot first",
         "CONSOLEK7JWOBPORT1",
         "",
         {.At = {{4, u"CONSOLEK7JWOBSLOT2"}}},
         {},
         u"$NONE"},
        {"JWOB1 nothing", "CONSOLEK7JWOBPORT1", "", {}, {}, u"CONSOLEK7JWOBPORT1"},
        {"adapter stand 8 second",
         "TFTADAPTERPORT",
         "",
         {.At = {{6, u"TFTTABLESTAND8"}}},
         {},
         u"$NONE"},
        {"adapter gaps, stand 8 first",
         "TFTADAPTERPORT",
         "",
         {.At = {{4, u"TFTTABLESTAND8"}}, .Gaps = true},
         {},
         u"TFTADAPTERPORT"},
        {"adapter gaps, stand 8 first, stand 8 own",
         "TFTADAPTERPORT",
         "",
         {.At = {{4, u"TFTTABLESTAND8"}, {5, u"TFTTABLESTAND8"}}, .Gaps = true},
         {},
         u"TFTADAPTERPORT8"},
        {"adapter stand 7 second",
         "TFTADAPTERPORT",
         "",
         {.At = {{6, u"TFTTABLESTAND7"}}},
         {},
         u"TFTADAPTERPORT7"},
        {"adapter stand 7 own",
         "TFTADAPTERPORT",
         "",
         {.At = {{5, u"TFTTABLESTAND7"}}},
         {},
         u"TFTADAPTERPORT7"},
        {"adapter stand 8 own",
         "TFTADAPTERPORT",
         "",
         {.At = {{5, u"TFTTABLESTAND8"}}},
         {},
         u"TFTADAPTERPORT8"},
        {"mount 7 own",
         "TFTMOUNTPORT",
         "",
         {.At = {{5, u"TFTMOUNT7"}, {4, u"TFTMOUNT8"}}},
         {},
         u"TFTMOUNTPORT7"},
        {"mount 7A own", "TFTMOUNTPORT", "", {.At = {{5, u"TFTMOUNT7A"}}}, {}, u"TFTMOUNTPORT7A"},
        {"mount 8 own", "TFTMOUNTPORT", "", {.At = {{5, u"TFTMOUNT8"}}}, {}, u"TFTMOUNTPORT8"},
        {"mount 8 second", "TFTMOUNTPORT", "", {.At = {{6, u"TFTMOUNT8"}}}, {}, u"$NONE"},
        {"mount 7 first", "TFTMOUNTPORT", "", {.At = {{4, u"TFTMOUNT7"}}}, {}, u"TFTMOUNTPORT7"},
        {"mount nothing", "TFTMOUNTPORT", "", {}, {}, u"TFTMOUNTPORT"},
        {"plus 8 first", "TFTMOUNTPORTPLUS", "", {.At = {{4, u"TFTMOUNT8"}}}, {}, u"TFTMOUNTPORT7"},
        {"plus 7 first", "TFTMOUNTPORTPLUS", "", {.At = {{4, u"TFTMOUNT7"}}}, {}, u"TFTMOUNTPORT8"},
        {"plus 7 own", "TFTMOUNTPORTPLUS", "", {.At = {{5, u"TFTMOUNT7"}}}, {}, u"TFTMOUNTPORT7"},
        {"plus 8 own", "TFTMOUNTPORTPLUS", "", {.At = {{5, u"TFTMOUNT8"}}}, {}, u"TFTMOUNTPORT8"},
        {"plus 8 second",
         "TFTMOUNTPORTPLUS",
         "",
         {.At = {{6, u"TFTMOUNT8"}}},
         {},
         u"TFTMOUNTPORTPLUS"},
        {"QZ slot first", "CONSOLEK7QZPORT", "", {.At = {{4, u"CONSOLEK7QZSLOT4"}}}, {}, u"$NONE"},
        {"QZ at the other, PV here", "CONSOLEK7QZPORT", "", pv, qz, u"$NONE"},
        {"PV at the other, QZ here", "CONSOLEK7QZPORT", "", qz, pv, u"$NONE"},
        {"QZ on both, second taken",
         "CONSOLEK7QZPORT",
         "",
         {.At = {{6, u"X"}}, .Consts = qz.Consts},
         qz,
         u"CONSOLEK7QZPORT2"},
        {"QZ mounted, no other unit", "CONSOLEK7QZPORT", "", pv, {}, u"CONSOLEK7QZPORT"},
        {"QZ2 mounted across", "CONSOLEK7QZPORT2", "", qz, pv, u"$NONE"},
        {"QZ2 second taken", "CONSOLEK7QZPORT2", "", {.At = {{6, u"X"}}}, {}, u"CONSOLEK7QZPORT2"},
        {"extension slot with panel",
         "EXTENSIONSLOT6083",
         "",
         {.At = {{5, u"VPANELPORT"}}},
         {},
         u"VPANELSLOT6083"},
        {"extension slot empty", "EXTENSIONSLOT6083", "", {}, {}, u"EXTENSIONSLOT6083"},
        {"net 38817 to 3854",
         "RJ45UNITNET",
         "",
         {.Type = 38817},
         TUnitAnswers{.Type = 3854},
         u"$NONE"},
        {"net 3854 to 38817",
         "RJ45UNITNET",
         "",
         {.Type = 3854},
         TUnitAnswers{.Type = 38817},
         u"$NONE"},
        {"net 38817 to 3886",
         "RJ45UNITNET",
         "",
         {.Type = 38817},
         TUnitAnswers{.Type = 3886},
         u"RJ45UNITNET"},
        {"net connection constant",
         "RJ45UNITNET",
         "",
         {.ConnectionConst = 1},
         TUnitAnswers{},
         u"$NONE"},
        {"net connection constant alone",
         "RJ45UNITNET",
         "",
         {.Type = 38817, .ConnectionConst = 1},
         {},
         u"RJ45UNITNET"},
        {"GA net 38815 to 3854",
         "RJ45UNITNETGA",
         "",
         {.Type = 38815},
         TUnitAnswers{.Type = 3854},
         u"$NONE"},
        {"GA net 38815 to 3886",
         "RJ45UNITNETGA",
         "",
         {.Type = 38815},
         TUnitAnswers{.Type = 3886},
         u"$NONE"},
        {"GA net 3854 to 38815",
         "RJ45UNITNETGA",
         "",
         {.Type = 3854},
         TUnitAnswers{.Type = 38815},
         u"RJ45UNITNETGA"},
        {"GA net alone", "RJ45UNITNETGA", "", {.Type = 38815}, {}, u"RJ45UNITNETGA"},
        {"cage, mode bit set", "CAGEDOWN", "5,3", {.Mode = 0x8}, {}, u"CAGEINTERNAL"},
        {"cage, mode bit clear", "CAGEDOWN", "5,3", {.Mode = 0x4}, {}, u"CAGEDOWN"},
        {"cage, three mapped ports", "CAGEDOWN", "5,3,7", {.Mode = 0x8}, {}, u"CAGEDOWN"},
        {"cage, first is another port", "CAGEDOWN", "4,3", {.Mode = 0x8}, {}, u"CAGEDOWN"},
        {"cage, bit beyond 31", "CAGEDOWN", "5,35", {.Mode = 0x8}, {}, u"CAGEINTERNAL"},
        {"cage host, mode bit set", "MADICageHost", "5,0", {.Mode = 0x1}, {}, u"CAGEINTERNAL"},
        {"cage host, mode bit clear", "MADICageHost", "5,1", {.Mode = 0x1}, {}, u"MADICAGEHOST"},
        {"uni 7", "TFTUNIPORT", "", {.At = {{5, u"TFTMOUNT7"}}}, {}, u"TFTUNIPORT7"},
        {"uni 8", "TFTUNIPORT", "", {.At = {{5, u"TFTMOUNT8"}}}, {}, u"TFTUNIPORT8"},
        {"uni 10", "TFTUNIPORT", "", {.At = {{5, u"TFTMOUNT10"}}}, {}, u"TFTUNIPORT10"},
        {"uni 10 beside", "TFTUNIPORT", "", {.At = {{4, u"TFTMOUNT10"}}}, {}, u"TFTUNIPORT"},
        {"GA link, two devices",
         "GA_INTERLINK",
         "",
         {.Device = 1},
         TUnitAnswers{.Device = 2},
         u"GA_INTERLINK"},
        {"GA link, one device",
         "GA_INTERLINK",
         "",
         {.Device = 2},
         TUnitAnswers{.Device = 2},
         u"$NONE"},
        {"GA link, device 0",
         "GA_INTERLINK",
         "",
         {.Device = 0},
         TUnitAnswers{.Device = 2},
         u"$NONE"},
        {"GA link, no other unit", "GA_INTERLINK", "", {.Device = 0}, {}, u"GA_INTERLINK"},
        {"MADI link, two devices",
         "MADI_INTERLINK",
         "",
         {.Device = 3},
         TUnitAnswers{.Device = 1},
         u"MADI_INTERLINK"},
        {"MADI link, one device",
         "MADI_INTERLINK",
         "",
         {.Device = 1},
         TUnitAnswers{.Device = 1},
         u"$NONE"},
        {"APC link, other device 0", "APC_INTERLINK", "", {.Device = 3}, TUnitAnswers{}, u"$NONE"},
        {"APC link, no other unit", "APC_INTERLINK", "", {.Device = 3}, {}, u"APC_INTERLINK"},
    };
    for (const TCase& c : cases) {
        // All rows use number 5 in the one block, so each asks the very port it has just made and
        // does not look one up by number.
        THWInterface& port = Port(c.Type, 5, c.Params);
        TRuleUnit unit(c.Unit);
        // Stays empty for a row without Other, and GetTypeName then gets a null pointer. Both
        // units live for one row, which covers the query that uses them.
        std::optional<TRuleUnit> other;
        if (c.Other)
            other.emplace(*c.Other);
        EXPECT_EQ(port.GetTypeName(&unit, other ? &*other : nullptr), c.Expected) << c.What;
    }
}

// The rule needs a unit to ask, so without one the port falls back to its own type. PLAIN has no
// rule, so the slot at port 4, which would turn a CONSOLEK7JWPORT into $NONE, has no effect on it.
TEST_F(PortTypeRulesTest, WithoutAUnitThePortAnswersItsOwnType)
{
    THWInterface& port = Port("CONSOLEK7JWPORT", 5, "");
    EXPECT_EQ(port.GetTypeName(nullptr, nullptr), u"CONSOLEK7JWPORT");
    THWInterface& plain = Port("PLAIN", 5, "");
    TRuleUnit unit({.At = {{4, u"CONSOLEK7JWSLOT2"}}});
    EXPECT_EQ(plain.GetTypeName(&unit, nullptr), u"PLAIN");
}

// Enters the classes but makes no database, unlike PortTypeRulesTest, so a test can follow the
// table from empty to filled and back.
class PortTypeRuleTableTest : public HWDBTesting::THWDBTest
{};

TEST_F(PortTypeRuleTableTest, TheTableHoldsTheEighteenRulesWhileADatabaseLives)
{
    // Compared in the order the table is walked, by character code: MADICAGEHOST comes before
    // MADI_INTERLINK because C is lower than the underscore. A new rule has to be entered at its
    // sorted place.
    const char16_t* const names[] = {
        u"APC_INTERLINK",     u"CAGEDOWN",         u"CONSOLEK7JWOBPORT", u"CONSOLEK7JWOBPORT1",
        u"CONSOLEK7JWPORT",   u"CONSOLEK7JWPORT1", u"CONSOLEK7QZPORT",   u"CONSOLEK7QZPORT2",
        u"EXTENSIONSLOT6083", u"GA_INTERLINK",     u"MADICAGEHOST",      u"MADI_INTERLINK",
        u"RJ45UNITNET",       u"RJ45UNITNETGA",    u"TFTADAPTERPORT",    u"TFTMOUNTPORT",
        u"TFTMOUNTPORTPLUS",  u"TFTUNIPORT",
    };
    EXPECT_TRUE(Hwinfo_ns::InterfaceRules().empty());
    // Held by pointer so that reset can end the database's life in the middle of the test.
    auto database = std::make_unique<Hwinfo_ns::THWInfoDBImpl>(0, u"HWInfo.qhi");
    std::vector<UString> listed;
    for (const auto& [name, rule] : Hwinfo_ns::InterfaceRules()) {
        listed.push_back(name);
        // The key must equal the rule's own name, as a port finds its rule by its type.
        EXPECT_EQ(rule->GetName(), name);
    }
    EXPECT_EQ(listed, std::vector<UString>(std::begin(names), std::end(names)));
    // One instance of each rule for the whole run.
    EXPECT_EQ(Hwinfo_ns::PortTypeRules(), Hwinfo_ns::PortTypeRules());
    EXPECT_EQ(Hwinfo_ns::PortTypeRules(), Hwinfo_ns::ProgramInterfaceRules());
    database.reset();
    EXPECT_TRUE(Hwinfo_ns::InterfaceRules().empty());
}

// The port holds on to the rule it found, so each change of type has to replace it; going back to
// PLAIN must leave null and not the old rule.
TEST_F(PortTypeRulesTest, APortLooksItsRuleUpWhenItsTypeIsSetAndWhenItIsRead)
{
    THWInterface& port = Port("PLAIN", 5, "");
    EXPECT_EQ(port.GetRule(), nullptr);
    port.SetType(u"TFTUNIPORT");
    ASSERT_NE(port.GetRule(), nullptr);
    EXPECT_EQ(port.GetRule()->GetName(), u"TFTUNIPORT");
    auto read = HWDBTesting::RoundTrip(port, Hwinfo_ns::ClassID_THWInterface);
    // RoundTrip returns the base type THWInfo, and GetRule is asked of the port class.
    auto* copy = dynamic_cast<THWInterface*>(read.get());
    ASSERT_NE(copy, nullptr);
    // Compares the pointers: with one instance of each rule, the port read back must find the same
    // object and not an equal one.
    EXPECT_EQ(copy->GetRule(), port.GetRule());
    port.SetType(u"PLAIN");
    EXPECT_EQ(port.GetRule(), nullptr);
}

TEST_F(PortTypeRulesTest, RulesAskingEachOtherStopAtTheNestingDepth)
{
    // A mount port and a universal port connected to each other: each asks the other's type.
    THWInterface& mount = Port("TFTMOUNTPORT", 5, "");
    // Its rule looks at port 2 as the mount's looks at port 5, which is why the peers below are
    // entered under these numbers.
    THWInterface& uni = Port("TFTUNIPORT", 2, "");
    TRuleUnit first;
    TRuleUnit second;
    // Closes the circle: the mount asks first about port 5, which asks uni with second, which asks
    // about port 2 and so reaches the mount again.
    first.Peers[5] = {&uni, &second};
    second.Peers[2] = {&mount, &first};
    // Has to exist before the queries, as it collects what they log.
    TCapturedFormatter log{u"-debug:0x2003"};
    // The ninth query answers the mount's own type; the universal rule above it keeps its
    // name, and so on up.
    EXPECT_EQ(mount.GetTypeName(&first, nullptr), u"TFTMOUNTPORT");
    // Mount and uni take turns, so the odd queries, and with them the ninth, fall on the mount at
    // port 5. The query below starts with uni, and the ninth then falls on port 2. Exactly one
    // line is expected for each run.
    EXPECT_EQ(log.TailsFrom("Port type rules"),
              (std::vector<std::string>{"Port type rules nest deeper than 8 levels at port 5"}));
    // Without this the line of the first run would still be in the next comparison.
    log.Clear();
    EXPECT_EQ(uni.GetTypeName(&second, nullptr), u"TFTUNIPORT");
    EXPECT_EQ(log.TailsFrom("Port type rules"),
              (std::vector<std::string>{"Port type rules nest deeper than 8 levels at port 2"}));

    // Within the depth the rules answer as they say.
    TRuleUnit mounted({.At = {{5, u"TFTMOUNT8"}}});
    // Breaks the circle, since mounted answers from At and asks no other port.
    second.Peers[2] = {&mount, &mounted};
    log.Clear();
    // The mount now reports TFTMOUNTPORT8 to uni. That is not one of the TFTMOUNT types the
    // universal rule looks for, so uni keeps its own type, and the chain is short enough to log
    // nothing.
    EXPECT_EQ(uni.GetTypeName(&second, nullptr), u"TFTUNIPORT");
    EXPECT_EQ(mount.GetTypeName(&mounted, nullptr), u"TFTMOUNTPORT8");
    EXPECT_TRUE(log.TailsFrom("Port type rules").empty());
}

}  // namespace
