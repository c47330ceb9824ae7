/*
 * Loads a small key-function database through the fixture and checks the tree built from it, the
 * filters on its nodes, the lookups by id, index or carrier, the diagnostics and the listener
 * events. The tree is a flat list numbered depth-first, so a node's index is also its place in the
 * walk, and the tests name nodes by these numbers. The expected tree in the first test is
 * therefore the map for the node numbers in the later ones that load the same fixture; a change to
 * the fixture's lists shifts them all. Two tests build databases of their own, for odd member
 * names and for deep nesting. The load state and the heard events outlast a single call, so the
 * order of steps inside the listener tests matters.
 */
#include <Platform/Text/Format.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/TestSupport/KeyFunctionsFixture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Keyfunctions_ns;
using Platform::UString;

/// One line per node: index, kind, parent, caption, the function id and the filter indices.
std::vector<UString> Tree()
{
    std::vector<UString> lines;
    for (std::int32_t index = 0; index < GetKeyFunctionStructInfoCount(); ++index) {
        const TKFStructInfo& node = GetKeyFunctionStructInfo(index);
        // A kind below 0 marks a member that has a place in the tree but no provider to take a
        // caption from, so a dash stands in for it.
        UString line = Platform::Format(u"%d %d %d %s", index, node.Kind, node.ParentIndex,
                                        node.Kind < 0 ? UString(u"-") : node.GetLabel());
        // InfoIndex is a position in the list of function infos, hence the true; with false the
        // same call takes a function id instead.
        if (node.Kind == kfkFunction)
            line += Platform::Format(u" 0x%04x", static_cast<std::uint32_t>(
                                                     GetKeyFunctionInfo(node.InfoIndex, true).ID));
        // These three are indices into the shared filter sets, not type values, and -1 means no
        // filter. "[0 -1 -1]" on Panel Keys points to carrier type set 0, which is {1}; "[-1 -1
        // 1]" on Channel denies part type set 1, which is {21}.
        line += Platform::Format(u" [%d %d %d]", node.CarrierTypeFilter, node.PartTypesAllowed,
                                 node.PartTypesDenied);
        lines.push_back(line);
    }
    return lines;
}

/// A carrier of a logic mode (the carrier type) and a key id base (the part type).
class TFakeCarrier : public Qvd_ns::IKeyCarrier
{
public:
    TFakeCarrier(std::int32_t mode, std::uint32_t base)
        : Mode(mode)
        , Base(base)
    {}
    std::int32_t GetKeyLogicMode() override { return Mode; }
    std::uint32_t GetKeyIDBase() override { return Base; }
    // The texts under test are made from captions in the tree, so an empty key name does no harm
    // here.
    UString GetKeyName(Qvd_ns::IKey& /*key*/, std::int32_t /*layer*/) override { return {}; }

    std::int32_t Mode;
    std::uint32_t Base;
};

/// A filter test on a node: a carrier type (Carrier) or a part type.
struct TFilterCase
{
    const char* What;
    std::int32_t Node;
    // Read as a carrier type or as a part type, depending on the Carrier flag below; the same
    // number means different things in the two cases.
    std::int32_t Value;
    bool Carrier;
    bool Accepted;
};

constexpr std::uint16_t Mute = 0x0101;
constexpr std::uint16_t Solo = 0x0102;
constexpr std::uint16_t Talk = 0x0201;
// No function of the fixture has this id, so a lookup by it gives an info that is not valid.
constexpr std::uint16_t Unknown = 0x7777;

class KeyFunctionsTest : public Testing::KeyFunctionsFixture
{
protected:
    void LoadFixture()
    {
        // The database has to be in place before the load reads it. The false leaves an already
        // loaded configuration as it is, while true would clear and reload it.
        ImportFixture();
        ASSERT_TRUE(LoadKeyFunctionsConfig(false));
    }
};

// Nodes depth-first with members in list order; a group met again inside one top-level
// subtree has no children, one under both top-level groups is expanded under each, and the
// filters stay on the first node of a function or group.
TEST_F(KeyFunctionsTest, FixtureLoadsTheTreeDepthFirst)
{
    LoadFixture();
    const std::vector<UString> expected = {
        u"0 1 -1 Panel Keys [0 -1 -1]",
        u"1 2 0 Mute 0x0101 [-1 0 -1]",
        u"2 2 0 Solo 0x0102 [-1 0 -1]",
        u"3 1 0 Channel [-1 -1 1]",
        u"4 2 3 Layer 0x0301 [-1 -1 -1]",
        u"5 2 3 Mute 0x0101 [-1 -1 -1]",
        u"6 1 0 Loop A [-1 -1 -1]",
        u"7 1 6 Loop B [-1 -1 -1]",
        u"8 1 7 Loop A [-1 -1 -1]",
        u"9 2 6 User Defined 0x0401 [-1 -1 -1]",
        u"10 1 0 Nothing Yet [-1 -1 -1]",
        u"11 1 -1 Screen Keys [1 -1 -1]",
        u"12 2 11 No Function 0x0000 [-1 -1 -1]",
        u"13 2 11 Talk 0x0201 [-1 -1 -1]",
        u"14 1 11 Channel [-1 -1 -1]",
        u"15 2 14 Layer 0x0301 [-1 -1 -1]",
        u"16 2 14 Mute 0x0101 [-1 -1 -1]",
        u"17 -1 11 - [-1 -1 -1]",
        u"18 2 11 Recall 0x0501 [-1 -1 -1]",
    };
    EXPECT_EQ(Tree(), expected);
    // Node 8 is Loop A met again below Loop B, itself a member of Loop A (node 6). Leaving the
    // repeat childless is what ends the recursion for groups that contain each other.
    EXPECT_TRUE(GetKeyFunctionStructInfo(8).Children.empty());
    EXPECT_EQ(GetKeyFunctionStructInfo(17).Provider, nullptr);
    // Children holds direct members: 8 belongs to node 7, so the list of node 6 goes from 7
    // straight to 9.
    EXPECT_EQ(GetKeyFunctionStructInfo(6).Children, (std::vector<std::uint32_t>{7, 9}));

    // The root stands outside the numbered nodes: its own index is -1, the value its children 0
    // and 11 carry as parent. Its group info does take a place, index 0, so the infos of the other
    // groups start at 1.
    const TKFStructInfo& root = GetKeyFunctionRootStructInfo();
    EXPECT_EQ(root.Kind, kfkGroup);
    EXPECT_EQ(root.InfoIndex, 0);
    EXPECT_EQ(root.OwnIndex, -1);
    EXPECT_EQ(root.Children, (std::vector<std::uint32_t>{0, 11}));
    EXPECT_EQ(root.GetLabel(), u"Key Functions");
    EXPECT_EQ(GetKeyFunctionGroupInfo(0).Name, u"KFTreeRoot");

    // Depth-first numbering makes a subtree one unbroken range, so its last index is enough to
    // bound it: 0 to 10 for Panel Keys, 11 to 18 for Screen Keys. Node 3 is a group too, but not a
    // top-level one, and gets no root info.
    ASSERT_NE(GetKeyFunctionRootInfo(0), nullptr);
    EXPECT_EQ(GetKeyFunctionRootInfo(0)->LastIndex, 10);
    ASSERT_NE(GetKeyFunctionRootInfo(11), nullptr);
    EXPECT_EQ(GetKeyFunctionRootInfo(11)->OwnIndex, 11);
    EXPECT_EQ(GetKeyFunctionRootInfo(11)->LastIndex, 18);
    EXPECT_EQ(GetKeyFunctionRootInfo(3), nullptr);

    // Infos in order of first appearance, one per id, the placements of every occurrence.
    std::vector<std::pair<std::uint16_t, UString>> infos;
    for (std::int32_t index = 0; index < GetKeyFunctionInfoCount(); ++index)
        infos.emplace_back(GetKeyFunctionInfo(index, true).ID,
                           GetKeyFunctionInfo(index, true).Name);
    const std::vector<std::pair<std::uint16_t, UString>> expectedInfos = {
        {0x0101, u"KEYFUNCTION.Mute"},   {0x0102, u"KEYFUNCTION.Solo"},
        {0x0301, u"KEYFUNCTION.Layer"},  {0x0401, u"KEYFUNCTION.UserDefined"},
        {0x0000, u"KEYFUNCTION.NoFct"},  {0x0201, u"KEYFUNCTION.Talk"},
        {0x0501, u"KEYFUNCTION.Recall"},
    };
    EXPECT_EQ(infos, expectedInfos);
    // Looked up by id this time. Mute is listed directly under Panel Keys (1) and through Channel
    // below each top-level group (5 and 16), yet it has a single info.
    EXPECT_EQ(GetKeyFunctionInfo(Mute, false).Placements, (std::set<std::int32_t>{1, 5, 16}));

    // Mute's and Solo's lists name the same part types in another order: one set. Talk's
    // carrier types all fail to evaluate: no filter.
    EXPECT_EQ(GetPartTypeSetCount(), 2);
    EXPECT_EQ(GetPartTypeSet(0), (std::set<std::uint16_t>{11, 21}));
    EXPECT_EQ(GetPartTypeSet(1), (std::set<std::uint16_t>{21}));
    EXPECT_EQ(GetKeyCarrierTypeSetCount(), 2);
    EXPECT_EQ(GetKeyCarrierTypeSet(0), (std::set<std::int32_t>{1}));
    EXPECT_EQ(GetKeyCarrierTypeSet(1), (std::set<std::int32_t>{2}));
    // An index past the two sets gives an empty set instead of failing.
    EXPECT_TRUE(GetKeyCarrierTypeSet(5).empty());
}

TEST_F(KeyFunctionsTest, FixtureDiagnosticsLines)
{
    LoadFixture();
    // The three faults leave different traces in the tree. The empty group keeps its node (10),
    // the name that cannot be resolved gets no node under Panel Keys, and the one without provider
    // keeps its place as node 17 of kind -1.
    EXPECT_EQ(GetKeyFunctionsLoadDiagnostics(),
              u"Got EMPTY KeyFunctions-Group(KEYFUNCTIONGROUP.Empty)\n"
              u"Could not resolve configured KeyFunctionID or GroupID of "
              u"name(KEYFUNCTION.Missing), parent(KEYFUNCTIONGROUP.PANEL)\n"
              u"Got NO IDProvider for KeyFunction or Group name(KEYFUNCTION.Orphan)\n");
}

TEST_F(KeyFunctionsTest, NodeTests)
{
    LoadFixture();
    // Each node is tested alone here, without its parents. Type 0 is refused even where no filter
    // is set, as on node 5. The last case passes because 0x1000B cut to 16 bits is 0x000B, or 11,
    // which is in node 1's allowed set {11, 21}.
    const TFilterCase cases[] = {
        {"carrier type 0 on a node with a filter", 0, 0, true, false},
        {"carrier type 0 on a node without filter", 5, 0, true, false},
        {"carrier type in the set", 0, 1, true, true},
        {"carrier type out of the set", 0, 2, true, false},
        {"any carrier type without filter", 5, 7, true, true},
        {"part type 0 without filter", 5, 0, false, false},
        {"any part type without filter", 5, 4015, false, true},
        {"part type allowed", 1, 11, false, true},
        {"part type not allowed", 1, 10, false, false},
        {"part type denied", 3, 21, false, false},
        {"part type not denied", 3, 11, false, true},
        {"part type by its low 16 bits", 1, 0x1000B, false, true},
    };
    for (const TFilterCase& c : cases) {
        const TKFStructInfo& node = GetKeyFunctionStructInfo(c.Node);
        EXPECT_EQ(c.Carrier ? IsKeyCarrierTypeAccepted(c.Value, node)
                            : IsPartTypeAccepted(c.Value, node),
                  c.Accepted)
            << c.What;
    }
}

TEST_F(KeyFunctionsTest, PathTests)
{
    LoadFixture();
    // Here the filters of the node and of its parents must all accept. Node 5 has none itself, but
    // its path 5, 3, 0 meets Channel, which denies part type 21, and Panel Keys, which takes
    // carrier type 1 alone. Path 16, 14, 11 lets 21 through, as the second Channel carries no
    // filter. Node 19 is one past the last node, 18.
    const TFilterCase cases[] = {
        {"no node", -1, 1, true, false},
        {"the top-level filter holds for its subtree", 5, 1, true, true},
        {"the top-level filter fails below it", 5, 2, true, false},
        {"the other top-level group", 16, 2, true, true},
        {"the nested group denies", 5, 21, false, false},
        {"the nested group passes", 5, 11, false, true},
        {"the repeated group carries no filter", 16, 21, false, true},
        {"a node past the end", 19, 1, true, false},
    };
    for (const TFilterCase& c : cases)
        EXPECT_EQ(c.Carrier ? IsKeyCarrierTypeAcceptedOnPath(c.Node, c.Value)
                            : IsPartTypeAcceptedOnPath(c.Node, c.Value),
                  c.Accepted)
            << c.What;
}

TEST_F(KeyFunctionsTest, FunctionsAllowedAtTheirFirstPlacement)
{
    LoadFixture();
    const TKFInfo& mute = GetKeyFunctionInfo(Mute, false);
    EXPECT_TRUE(IsKeyFunctionAllowedForPartType(mute, 11));
    EXPECT_FALSE(IsKeyFunctionAllowedForPartType(mute, 10));
    // Carrier type 2 passes although Panel Keys above the first placement takes just 1: this check
    // looks at node 1 itself, which has no carrier filter, and not at the path.
    EXPECT_TRUE(IsKeyFunctionAllowedForCarrierType(mute, 2));
    EXPECT_FALSE(IsKeyFunctionAllowedForCarrierType(mute, 0));
    // A failed lookup still returns a reference, to an info marked as not valid, which both checks
    // refuse.
    const TKFInfo& invalid = GetKeyFunctionInfo(Unknown, false);
    EXPECT_FALSE(IsValidKeyFunctionInfo(invalid));
    EXPECT_FALSE(IsKeyFunctionAllowedForPartType(invalid, 11));
    EXPECT_FALSE(IsKeyFunctionAllowedForCarrierType(invalid, 1));
}

TEST_F(KeyFunctionsTest, Texts)
{
    LoadFixture();
    // The first number selects the top-level group, the second is tested against part type filters
    // on the way. Panel gets through at placement 1. Fader fails at 1 and 5, whose top-level group
    // wants carrier type 1, and passes at 16, so Channel is named. No top-level group takes type
    // 3, so the third gets the bare caption.
    TFakeCarrier panel(1, 11);
    TFakeCarrier fader(2, 21);
    TFakeCarrier none(3, 11);
    struct TCase
    {
        const char* What;
        std::uint16_t ID;
        Qvd_ns::IKeyCarrier* Carrier;
        bool WithGroup;
        UString Text;
    };
    const TCase cases[] = {
        {"unknown id", Unknown, &panel, true, u"!!! Unknown KeyFunctionID(0x7777)  !!!"},
        {"without group", Mute, &panel, false, u"Mute"},
        {"without carrier", Mute, nullptr, true, u"Mute"},
        {"the group of the first placement on the path", Mute, &panel, true, u"Panel Keys->Mute"},
        {"a later placement for another carrier", Mute, &fader, true, u"Channel->Mute"},
        {"no placement on the carrier's path", Mute, &none, true, u"Mute"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GetKeyFunctionText(c.ID, c.Carrier, c.WithGroup), c.Text) << c.What;

    struct TInfoCase
    {
        std::int32_t Kind;
        std::int32_t Index;
        UString Text;
    };
    // Function infos run from 0 to 6. Group infos do too, as the root takes index 0 and Screen
    // Keys, the last group met, comes out at 6; thus 7 is the first bad index for both kinds.
    const TInfoCase infoCases[] = {
        {kfkFunction, 0, u"Mute"},
        {kfkFunction, 7, u"!!! Unknown KeyFunction Index !!!"},
        {kfkFunction, -1, u"!!! Unknown KeyFunction Index !!!"},
        {kfkGroup, 0, u"Key Functions"},
        {kfkGroup, 6, u"Screen Keys"},
        {kfkGroup, 7, u"!!! Unknown KeyFunction Group Index !!!"},
        {kfkGroup, -1, u"!!! Unknown KeyFunction Group Index !!!"},
        {0, 0, u"!!! Invalid KeyFunction Info Type !!!"},
        {-1, 0, u"!!! Invalid KeyFunction Info Type !!!"},
    };
    for (const TInfoCase& c : infoCases)
        EXPECT_EQ(GetKeyFunctionInfoText(c.Kind, c.Index), c.Text) << c.Kind << " " << c.Index;

    // A copy, so the loaded tree stays untouched whatever SetLabel does. The caption belongs to
    // the database, and a node refuses to have it changed.
    TKFStructInfo node = GetKeyFunctionStructInfo(1);
    EXPECT_FALSE(node.SetLabel(u"Other"));
    EXPECT_EQ(node.GetLabel(), u"Mute");
    EXPECT_EQ(node.GetName(), u"Mute");
}

TEST_F(KeyFunctionsTest, CarrierTypePositionAndRoots)
{
    LoadFixture();
    // The type comes from the path of a function's single placement: Solo sits under Panel Keys
    // with {1}, Talk under Screen Keys with {2}. With several placements, as for Mute, there is no
    // one answer and the result is 0, the same as for an unknown id.
    EXPECT_EQ(GetKeyFunctionCarrierType(Solo), 1);
    EXPECT_EQ(GetKeyFunctionCarrierType(Talk), 2);
    EXPECT_EQ(GetKeyFunctionCarrierType(Mute), 0) << "three placements";
    EXPECT_EQ(GetKeyFunctionCarrierType(Unknown), 0);

    struct TCase
    {
        std::int32_t Top;
        std::uint16_t ID;
        std::int32_t Position;
    };
    // The first column must be a top-level node. Node 3 gives -1 although Mute is right below it
    // as node 5. Within 0 the first placement wins, so 1 is returned and not 5.
    const TCase cases[] = {{0, Mute, 1},     {11, Mute, 16}, {3, Mute, -1}, {11, Solo, -1},
                           {0, Unknown, -1}, {-1, Mute, -1}, {99, Mute, -1}};
    for (const TCase& c : cases)
        EXPECT_EQ(GetKeyFunctionPosition(c.Top, c.ID), c.Position) << c.Top << " " << c.ID;

    struct TRootCase
    {
        std::int32_t CarrierType;
        std::int32_t PartType;
        std::int32_t Node;
    };
    // Part type 4015 still finds node 11, which has no part type filter. Carrier type 3 is in
    // neither group's set, and a 0 on either side is refused as in the node tests.
    const TRootCase roots[] = {{1, 11, 0},  {2, 11, 11}, {2, 4015, 11},
                               {3, 11, -1}, {0, 11, -1}, {1, 0, -1}};
    for (const TRootCase& c : roots) {
        // Preset to a real node, so that the failing cases prove the call resets the pointer to
        // null instead of leaving it alone.
        const TKFStructInfo* found = &GetKeyFunctionStructInfo(0);
        const bool ok = FindKeyFunctionRoot(c.CarrierType, c.PartType, found);
        EXPECT_EQ(ok, c.Node >= 0) << c.CarrierType << " " << c.PartType;
        EXPECT_EQ(found ? found->OwnIndex : -1, c.Node) << c.CarrierType << " " << c.PartType;
    }

    // Nodes run from 0 to 18. Indices on both sides of that range give a node marked as not valid,
    // which callers have to test for.
    EXPECT_FALSE(IsValidKeyFunctionStructInfo(GetKeyFunctionStructInfo(-1)));
    EXPECT_FALSE(IsValidKeyFunctionStructInfo(GetKeyFunctionStructInfo(19)));
    EXPECT_TRUE(IsValidKeyFunctionStructInfo(GetKeyFunctionStructInfo(18)));
    EXPECT_FALSE(IsValidKeyFunctionInfo(GetKeyFunctionInfo(7, true)));
}

TEST_F(KeyFunctionsTest, PrefixesAndValueTypes)
{
    // The two key function prefixes are matched whatever their case and map to fixed type names;
    // another name is just put in upper case. These calls need no loaded configuration.
    EXPECT_EQ(KeyFunctionValueTypeName(u"KeyFunctionGroup"), u"QV5_KEY_FUNCTION_GROUP");
    EXPECT_EQ(KeyFunctionValueTypeName(u"keyfunction"), u"QV5_KEY_FUNCTION");
    EXPECT_EQ(KeyFunctionValueTypeName(u"PartType"), u"PARTTYPE");
    EXPECT_TRUE(IsKeyFunctionPrefix(u"KEYFUNCTION"));
    EXPECT_TRUE(IsKeyFunctionPrefix(u"keyFunctionGroup"));
    // The whole word has to match, so a longer name that begins with a known prefix is refused.
    EXPECT_FALSE(IsKeyFunctionPrefix(u"KEYFUNCTIONS"));
    EXPECT_FALSE(IsKeyFunctionPrefix(u""));
}

// A database of the test's own: members under the root, with a foreign prefix, of another
// value type, and not evaluating.
TEST_F(KeyFunctionsTest, MembersOfAnOwnDatabase)
{
    DefineItemIDType(u"TEST_ITEMS", Items);
    // The KEYFUNCTION.FOO constant lets the member Foo.Bar evaluate once the default prefix is in
    // front of it. It is missing from KeyFctsAll, though, so the load reports a missing provider
    // and not an unresolved name.
    std::string body = R"(<CONSTANTS>
    <DEFINE type="KEYFUNCTION" Name="Play" Value="0x0010"/>
    <DEFINE type="KeyFctsAll" Name="Play" Value="0x0010"/>
    <DEFINE type="KEYFUNCTIONGROUP" Name="Top" Value="1"/>
    <DEFINE type="KeyFunctionGroupsAll" Name="Top" Value="1"/>
    <DEFINE type="KEYFUNCTION.FOO" Name="Bar" Value="0x0011"/>
    <DEFINE type="TEST_ITEMS" Name="A" Value="1"/>
    <DEFINE type="TESTLIST" Name="A" Value="1"/>
  </CONSTANTS>
  <RELATION key="KFTreeRoot" terms="KEYFUNCTION.Play, KEYFUNCTIONGROUP.Top, Stray, TEST_ITEMS.A"/>
  <XMLCLASS classname="KeyFunctionGroupsAll.Top">
    <SUBBLOCK ID="1" name="Values">
      <PROPERTY name="Functions" type="QV5_XMLSTRING" Value="Foo.Bar, KEYFUNCTION.Play"/>
    </SUBBLOCK>
  </XMLCLASS>)";
    ImportDatabase(body);
    // TEST_ITEMS.A needs a provider of its own here; the load is to find one and reject it for its
    // type.
    Lists->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    ASSERT_TRUE(LoadKeyFunctionsConfig(false));
    // Without captions in this database the nodes show the qualified name in upper case. Stray
    // leaves no node, while Foo.Bar (2) and TEST_ITEMS.A (4) keep their places with kind -1.
    const std::vector<UString> expected = {
        u"0 2 -1 KEYFUNCTION.PLAY 0x0010 [-1 -1 -1]",
        u"1 1 -1 KEYFUNCTIONGROUP.TOP [-1 -1 -1]",
        u"2 -1 1 - [-1 -1 -1]",
        u"3 2 1 KEYFUNCTION.PLAY 0x0010 [-1 -1 -1]",
        u"4 -1 -1 - [-1 -1 -1]",
    };
    EXPECT_EQ(Tree(), expected);
    // An unqualified name under the root has no default prefix to evaluate with; a foreign
    // prefix gets the default one in front; a function under the root has no group to name.
    EXPECT_EQ(GetKeyFunctionsLoadDiagnostics(),
              u"Got NO IDProvider for KeyFunction or Group name(KEYFUNCTION.Foo.Bar)\n"
              u"Could not resolve configured KeyFunctionID or GroupID of name(STRAY), "
              u"parent(KFTreeRoot)\n"
              u"Got UNEXPECTED IDProvider-Type(200) for KeyFunction or Group "
              u"name(TEST_ITEMS.A)\n");
    TFakeCarrier panel(1, 11);
    EXPECT_EQ(GetKeyFunctionText(0x0010, &panel, true), u"KEYFUNCTION.PLAY");
    // The search stays inside the subtree of node 1, so the placement of Play at node 0 is not
    // returned.
    EXPECT_EQ(GetKeyFunctionPosition(1, 0x0010), 3);
}

TEST_F(KeyFunctionsTest, GroupsNestedDeeperThanTheLimitAreNotExpanded)
{
    std::string body = "<CONSTANTS>\n";
    std::string classes;
    // Has to exceed the limit of 64 levels, or the chain would be expanded to its end and no line
    // reported.
    constexpr int Chain = 70;
    for (int level = 1; level <= Chain; ++level) {
        const std::string n = std::to_string(level);
        body += "<DEFINE type=\"KEYFUNCTIONGROUP\" Name=\"G" + n + "\" Value=\"" + n + "\"/>\n";
        body += "<DEFINE type=\"KeyFunctionGroupsAll\" Name=\"G" + n + "\" Value=\"" + n + "\"/>\n";
        // The last group points back to G1, which closes the chain into a loop. The depth limit
        // stops the walk at G65, before that repeat is reached.
        const std::string next = level < Chain ? "KEYFUNCTIONGROUP.G" + std::to_string(level + 1)
                                               : std::string("KEYFUNCTIONGROUP.G1");
        classes += "<XMLCLASS classname=\"KeyFunctionGroupsAll.G" + n
                   + "\"><SUBBLOCK ID=\"1\" name=\"Values\"><PROPERTY name=\"Functions\" "
                     "type=\"QV5_XMLSTRING\" Value=\""
                   + next + "\"/></SUBBLOCK></XMLCLASS>\n";
    }
    body +=
        "</CONSTANTS>\n<RELATION key=\"KFTreeRoot\" terms=\"KEYFUNCTIONGROUP.G1\"/>\n" + classes;
    ImportDatabase(body);
    ASSERT_TRUE(LoadKeyFunctionsConfig(false));
    // Depth 1 is the top-level group G1; G64 is the deepest expanded, its member G65 stays.
    EXPECT_EQ(GetKeyFunctionStructInfoCount(), 65);
    EXPECT_EQ(GetKeyFunctionsLoadDiagnostics(),
              u"KeyFunctions-Group(KEYFUNCTIONGROUP.G65) is nested deeper than 64 levels\n");
    // With one member per group, level n gets index n - 1, so node 64 is G65: present, but without
    // children.
    EXPECT_TRUE(GetKeyFunctionStructInfo(64).Children.empty());
    EXPECT_EQ(GetKeyFunctionRootInfo(0)->LastIndex, 64);
}

TEST_F(KeyFunctionsTest, Listener)
{
    ImportFixture();
    // A reference to the fixture's list, which goes on growing; it is cleared before a step so
    // that the step's own events can be compared alone.
    std::vector<std::int32_t>& heard = Heard();
    int user = 0;
    int other = 0;
    // A listener is identified by function and user pointer together, so the address of user or
    // other is enough to make a new one. With nothing loaded yet, installing reports just the
    // installation.
    EXPECT_TRUE(SetKeyFunctionsConfigListener(Record, &user));
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kfcInstalled}));
    EXPECT_FALSE(SetKeyFunctionsConfigListener(Record, &user));
    EXPECT_EQ(heard.size(), 1u) << "the same pair calls nothing";

    heard.clear();
    ASSERT_TRUE(LoadKeyFunctionsConfig(false));
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kfcLoadBegins, kfcLoadFinished}));
    heard.clear();
    ASSERT_TRUE(LoadKeyFunctionsConfig(false));
    EXPECT_TRUE(heard.empty()) << "loaded already";
    ASSERT_TRUE(LoadKeyFunctionsConfig(true));
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kfcClearBegins, kfcClearFinished, kfcLoadBegins,
                                                kfcLoadFinished}));

    // Replacing tells the old listener 7, the new one 6 and, loaded, 2.
    heard.clear();
    EXPECT_TRUE(SetKeyFunctionsConfigListener(Record, &other));
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kfcRemoved, kfcInstalled, kfcLoadFinished}));
    heard.clear();
    EXPECT_TRUE(SetKeyFunctionsConfigListener(nullptr, nullptr));
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kfcRemoved}));
    heard.clear();
    ClearKeyFunctionsConfig();
    EXPECT_TRUE(heard.empty()) << "no listener";

    // The configuration was cleared a moment ago, so this installation brings no load event and
    // the next clear has nothing to report.
    EXPECT_TRUE(SetKeyFunctionsConfigListener(Record, &user));
    heard.clear();
    ClearKeyFunctionsConfig();
    EXPECT_TRUE(heard.empty()) << "not loaded";
    EXPECT_FALSE(IsKeyFunctionsConfigLoaded());
    EXPECT_FALSE(IsValidKeyFunctionInfo(GetKeyFunctionInfo(Mute, false)));
    EXPECT_FALSE(IsKeyFunctionsConfigLoaded()) << "the info by id does not load";
    EXPECT_EQ(GetKeyFunctionText(Mute, nullptr, false), u"Mute") << "the text loads";
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kfcLoadBegins, kfcLoadFinished}));
}

TEST_F(KeyFunctionsTest, NoActiveProjectLoadsNothing)
{
    ImportFixture();
    // Set after the import, so the database is there and the missing project is the one reason for
    // the load to fail.
    SetKeyFunctionsProjectSource([]() -> Qvd_ns::IQVProject* { return nullptr; });
    ASSERT_TRUE(SetKeyFunctionsConfigListener(Record, nullptr));
    // Drops the event of the installation, so the empty list below shows that a load without
    // project does not even announce its beginning.
    Heard().clear();
    EXPECT_FALSE(LoadKeyFunctionsConfig(false));
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(IsKeyFunctionsConfigLoaded());
    EXPECT_EQ(GetKeyFunctionStructInfoCount(), 0);
}

}  // namespace
