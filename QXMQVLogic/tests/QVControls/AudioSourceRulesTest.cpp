/*
 * Expands the rules for a tree of audio sources into plain nodes and compares captions, kinds and
 * child counts with what is expected. BuildTree asks the rules for the roots and BuildChildren for
 * the levels below, so the tests see what a tree control would be given without creating one. The
 * rules read a fake catalogue; the fixture puts one device into it, and the tests add mixers,
 * units and sources before they build a tree. The tests at the end call static functions of the
 * rules directly and use no catalogue.
 */
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVLogic/QVControls/AudioSourceRules.h>
#include <QXMQVLogic/TestSupport/FakeAudioSourceCatalog.h>
#include <QXMQVLogic/tests/Base/QVBOBaseFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TASNodeData;
using Qvlogic_ns::TAudioSignalGroup;
using Qvlogic_ns::TAudioSourceRules;

/// The tree the rules describe, built completely as the tree widget would on expanding all.
struct TRuleNode
{
    // Filled by InitNode, and handed back to the rules as the parent when the children of this
    // node are asked for.
    TASNodeData Data;
    // What InitNode returned for this node. It decides whether BuildChildren descends, so a node
    // without it keeps an empty child list.
    bool HasChildren = false;
    std::vector<std::unique_ptr<TRuleNode>> Children;
};

// Recurses depth first. The index is the position of the node among its siblings, not in the whole
// tree: for the second child of the third root the calls carry index 2 at the upper level and 1 at
// the lower one.
void BuildChildren(TAudioSourceRules& rules, TRuleNode& node, std::uint32_t index)
{
    const std::uint32_t count = rules.ChildCount(node.Data, index);
    for (std::uint32_t child = 0; child < count; ++child) {
        auto entry = std::make_unique<TRuleNode>();
        // A non-null parent marks a child here; BuildTree passes null for the roots.
        entry->HasChildren = rules.InitNode(&node.Data, index, child, entry->Data);
        if (entry->HasChildren)
            BuildChildren(rules, *entry, child);
        // The entry is moved last, because the recursion above still writes through it and the
        // pointer is empty after the move.
        node.Children.push_back(std::move(entry));
    }
}

// The tree is a snapshot: a test that changes the catalogue or the rules has to build it again to
// see the effect.
std::vector<std::unique_ptr<TRuleNode>> BuildTree(TAudioSourceRules& rules)
{
    std::vector<std::unique_ptr<TRuleNode>> roots;
    for (std::uint32_t index = 0; index < rules.RootCount(); ++index) {
        auto entry = std::make_unique<TRuleNode>();
        entry->HasChildren = rules.InitNode(nullptr, 0, index, entry->Data);
        if (entry->HasChildren)
            BuildChildren(rules, *entry, index);
        roots.push_back(std::move(entry));
    }
    return roots;
}

// Lists one level and does not descend, so a comparison with it checks the order and the number of
// direct entries together.
std::vector<std::string> Captions(const std::vector<std::unique_ptr<TRuleNode>>& nodes)
{
    std::vector<std::string> captions;
    for (const auto& node : nodes)
        captions.push_back(Platform::UStringToUtf8(node->Data.Caption));
    return captions;
}

// Searches the given level and returns the first match, or null without one. The pointer belongs
// to the tree and is valid as long as that tree lives.
const TRuleNode* Child(const std::vector<std::unique_ptr<TRuleNode>>& nodes, const char* caption)
{
    for (const auto& node : nodes) {
        if (Platform::UStringToUtf8(node->Data.Caption) == caption)
            return node.get();
    }
    return nullptr;
}

class AudioSourceRulesTest : public QVBOBaseFixture
{
protected:
    AudioSourceRulesTest()
    {
        // AllDevicesListTheNoneEntryAndEveryDevice adds a second device before AddMixers goes
        // through this pointer, so the catalogue must keep the address of an entry when it grows.
        auto& entry = Catalog.AddDevice(Device, 1, u"Stage");
        Entry = &entry;
        // The number has to be the one the device was added with; for an unknown number the rules
        // give no roots.
        Rules.SetDeviceNumber(1);
    }

    // Adds to the fixture's own device. Numbers start at 1 in each call, so the mixer at index 0
    // is "Mixer 1" with number 1, and a second call in one test would repeat the numbers.
    void AddMixers(int count)
    {
        for (int index = 0; index < count; ++index) {
            Mixers.push_back(std::make_unique<TTestMixer>(&Device));
            // The catalogue entry gets a raw pointer, while the mixer itself stays owned by
            // Mixers.
            Entry->Mixers.push_back({Mixers.back().get(),
                                     u"Mixer " + Platform::Utf8ToUString(std::to_string(index + 1)),
                                     static_cast<std::uint8_t>(index + 1)});
        }
    }

    // Declared before Rules, which is constructed with it; members are destroyed in reverse order,
    // so the catalogue outlives the rules.
    TFakeAudioSourceCatalog Catalog;
    TFakeAudioSourceCatalog::TDevice* Entry = nullptr;
    std::vector<std::unique_ptr<TTestMixer>> Mixers;
    TAudioSourceRules Rules{Catalog};
};

// With a single mixer there are no mixer nodes: the 16 roots are the entry for no source and the
// 15 categories.
TEST_F(AudioSourceRulesTest, OneMixerShowsTheFifteenCategoriesAfterTheNoneEntry)
{
    AddMixers(1);
    const auto tree = BuildTree(Rules);
    const std::vector<std::string> expected = {"(not assigned)",   "Inputs",
                                               "Delays",           "Mixing Functions",
                                               "Pre Fader",        "Clean Feeds",
                                               "Selectors",        "Fixed Processing",
                                               "Output Functions", "Super Output Functions",
                                               "Talk Outputs",     "MIDI",
                                               "Master PGM",       "Master AUX",
                                               "VCA Fader",        "5.1 Downmix"};
    EXPECT_EQ(Captions(tree), expected);
    EXPECT_EQ(tree[0]->Data.Kind, 0u);
    EXPECT_FALSE(tree[0]->HasChildren);
    // The kinds in display order, which is not ascending. The loop compares them from tree index 1
    // on, since index 0 holds the entry of kind 0.
    const std::uint32_t kinds[] = {1013, 1025, 1001, 1002, 1003, 1009, 1004, 1005,
                                   1006, 1007, 1010, 1011, 1027, 1012, 1029};
    for (std::size_t index = 0; index < std::size(kinds); ++index)
        EXPECT_EQ(tree[index + 1]->Data.Kind, kinds[index]) << index;
}

// From several mixers on, each gets a root of its own after the categories: 1 + 15 + 3 gives 19
// roots, with the mixers at indexes 16 to 18.
TEST_F(AudioSourceRulesTest, ThreeMixersAddMixerNodesWithFiveFilteredCategories)
{
    AddMixers(3);
    // Added in the kind order 2, 3, 1, so that a list in insertion order would fail below. The
    // last argument ties the bus to a mixer number.
    Catalog.AddSource(*Entry, TAudioSignalGroup::Buses, 2, 0x01000010, u"PGM 1", 1);
    Catalog.AddSource(*Entry, TAudioSignalGroup::Buses, 3, 0x01000011, u"AUX 2", 2);
    Catalog.AddSource(*Entry, TAudioSignalGroup::Buses, 1, 0x01000012, u"PFL 1", 1);
    const auto tree = BuildTree(Rules);
    ASSERT_EQ(tree.size(), 19u);
    EXPECT_EQ(Platform::UStringToUtf8(tree[16]->Data.Caption), "Mixer 1");
    EXPECT_EQ(tree[18]->Data.Kind, 1018u);
    // At device level the mixer-bound categories list nothing with several mixers.
    for (const char* caption :
         {"Mixing Functions", "Pre Fader", "Clean Feeds", "Master PGM", "Master AUX"}) {
        const TRuleNode* category = Child(tree, caption);
        ASSERT_NE(category, nullptr) << caption;
        EXPECT_TRUE(category->Children.empty()) << caption;
    }
    const std::vector<std::string> mixerCategories = {"Mixing Functions", "Pre Fader",
                                                      "Clean Feeds", "Master PGM", "Master AUX"};
    EXPECT_EQ(Captions(tree[16]->Children), mixerCategories);
    // Kind 1 comes before kind 2 inside the bus list, each mixer only with its own buses.
    EXPECT_EQ(Captions(tree[16]->Children[0]->Children),
              (std::vector<std::string>{"PFL 1", "PGM 1"}));
    EXPECT_EQ(Captions(tree[17]->Children[0]->Children), (std::vector<std::string>{"AUX 2"}));
    EXPECT_TRUE(tree[18]->Children[0]->Children.empty());
    // The source node also carries the mixer it belongs to: index 1 is the second mixer, the one
    // with number 2.
    EXPECT_EQ(tree[17]->Children[0]->Children[0]->Data.Mixer, Mixers[1].get());
}

TEST_F(AudioSourceRulesTest, TalkOutputsOnlyUnderTheMatrixDevice)
{
    AddMixers(1);
    Catalog.AddSource(*Entry, TAudioSignalGroup::TalkbackOutputs, 17, 0x01000020, u"Talk 1");
    // The matching number comes last, so the test also shows that the category fills again after
    // it was empty for 0 and 2. The category itself is listed in all three cases.
    for (const std::uint32_t matrix : {0u, 2u, 1u}) {
        Catalog.MatrixDevice = matrix;
        const auto tree = BuildTree(Rules);
        const TRuleNode* talk = Child(tree, "Talk Outputs");
        ASSERT_NE(talk, nullptr);
        EXPECT_EQ(talk->Children.size(), matrix == 1 ? 1u : 0u) << matrix;
    }
}

TEST_F(AudioSourceRulesTest, AllDevicesListTheNoneEntryAndEveryDevice)
{
    TTestDevice other{2, Qvd_ns::IBaseDevice::KindThirdParty, &Project};
    auto& entry = Catalog.AddDevice(other, 2, u"Outside");
    // The kind is set on the catalogue entry as well as on the device object.
    entry.Kind = Qvd_ns::IBaseDevice::KindThirdParty;
    // The mixer goes to "Stage", the fixture's device, not to the device added above.
    AddMixers(1);
    Rules.SetAllDevices(true);
    const auto tree = BuildTree(Rules);
    EXPECT_EQ(Captions(tree), (std::vector<std::string>{"(not assigned)", "Stage", "Outside"}));
    EXPECT_EQ(tree[1]->Data.Kind, 1017u);
    // One less than the 16 roots of the single device view: the entry for no source stands at the
    // top and is not repeated below a device.
    EXPECT_EQ(tree[1]->Children.size(), 15u);
    EXPECT_EQ(tree[1]->Children[0]->Data.Device, &Device);
    // Not a device of the family: no categories.
    EXPECT_TRUE(tree[2]->Children.empty());
}

TEST_F(AudioSourceRulesTest, NoDeviceOrAnUnknownNumberGiveAnEmptyTree)
{
    // 0 stands for no device, and 9 is a number that was never added to the catalogue.
    for (const std::uint32_t number : {0u, 9u}) {
        Rules.SetDeviceNumber(number);
        EXPECT_EQ(Rules.RootCount(), 0u) << number;
    }
}

// The unit has two channels but three children. 0x01400100 has bit 22 set, so its format is 1 and
// it gives a left entry with the same ID and a right one with the ID plus 1, 0x01400101.
// 0x01000102 has format 0 and gives one entry without a side suffix.
TEST_F(AudioSourceRulesTest, AStereoUnitChannelListsBothSides)
{
    AddMixers(1);
    TFakeAudioSourceCatalog::TUnit unit(u"Stage Box");
    // Format 1 (a stereo pair) in bits 22-23.
    Catalog.AddChannel(unit, 0x01400100, u"Line 1", true);
    Catalog.AddChannel(unit, 0x01000102, u"Mic 2", false);
    // push_back copies the unit, so its channels have to be added before this line.
    Entry->Units.push_back(unit);
    const auto tree = BuildTree(Rules);
    const TRuleNode* inputs = Child(tree, "Inputs");
    ASSERT_NE(inputs, nullptr);
    ASSERT_EQ(inputs->Children.size(), 1u);
    const TRuleNode& box = *inputs->Children[0];
    EXPECT_EQ(Platform::UStringToUtf8(box.Data.Caption), "Stage Box");
    EXPECT_EQ(box.Data.Kind, 1026u);
    ASSERT_EQ(box.Children.size(), 3u);
    EXPECT_EQ(Captions(box.Children), (std::vector<std::string>{"Line 1 L", "Line 1 R", "Mic 2"}));
    EXPECT_EQ(box.Children[0]->Data.ID.GetValue(), 0x01400100u);
    EXPECT_EQ(box.Children[1]->Data.ID.GetValue(), 0x01400101u);
    EXPECT_EQ(box.Children[0]->Data.Kind, 63u);
    EXPECT_TRUE(box.Children[0]->Data.Labelled);
    EXPECT_FALSE(box.Children[2]->Data.Labelled);
}

TEST_F(AudioSourceRulesTest, InputsOfADeviceOutsideTheFamilyListNoUnits)
{
    AddMixers(1);
    Entry->Units.emplace_back(u"Stage Box");
    // Changing the catalogue entry is enough to empty the category, although the unit is still in
    // it.
    Entry->Kind = Qvd_ns::IBaseDevice::KindThirdParty;
    const auto tree = BuildTree(Rules);
    EXPECT_TRUE(Child(tree, "Inputs")->Children.empty());
}

TEST_F(AudioSourceRulesTest, SourcesTakeKindAndListNameOfTheirID)
{
    AddMixers(1);
    Catalog.AddSource(*Entry, TAudioSignalGroup::FixedProcessing, 13, 0x01000030, u"Delay A");
    // Same kind as the source above but with an empty name, which makes the node unlabelled
    // without removing it from the list.
    Catalog.AddSource(*Entry, TAudioSignalGroup::FixedProcessing, 13, 0x01000031, u"");
    const auto tree = BuildTree(Rules);
    const TRuleNode* fixed = Child(tree, "Fixed Processing");
    ASSERT_EQ(fixed->Children.size(), 2u);
    EXPECT_EQ(fixed->Children[0]->Data.Kind, 13u);
    EXPECT_TRUE(fixed->Children[0]->Data.Labelled);
    EXPECT_FALSE(fixed->Children[1]->Data.Labelled);
    EXPECT_EQ(fixed->Children[0]->Data.Device, &Device);
}

TEST(AudioSourceCollectTest, FormatsGiveTheirChannelCounts)
{
    struct TCase
    {
        std::uint32_t Format;
        std::uint32_t OwnCount;
        std::uint32_t Expected;
    };
    // Formats 0, 1 and 2 mean 1, 2 and 6 channels whatever the own count says; format 3 takes the
    // own count, 0 included.
    const TCase cases[] = {{0, 9, 1}, {1, 9, 2}, {2, 9, 6}, {3, 9, 9}, {3, 0, 0}};
    for (const TCase& c : cases)
        EXPECT_EQ(TAudioSourceRules::ChannelsOfFormat(c.Format, c.OwnCount), c.Expected)
            << c.Format;
}

TEST(AudioSourceCollectTest, OutputsOtherKindsAndOtherMixersAreSkipped)
{
    Qvd_ns::TAudioID id{std::uint32_t{0x01000040}, Qvd_ns::TAudioID::FlagInternal};
    TTestAudioRange stereo(nullptr, TTestAudioRange::Addr(1, 0x40, false, 1),
                           TTestAudioRange::Info(2, 8));
    TTestAudioRange output(nullptr, TTestAudioRange::Addr(1, 0x50, true, 0),
                           TTestAudioRange::Info(1, 8));
    TTestAudioRange other(nullptr, TTestAudioRange::Addr(1, 0x60, false, 0),
                          TTestAudioRange::Info(1, 7));
    // The ranges share one ID, so they differ in their address and info alone. They keep a pointer
    // to it, which is why it is declared before them.
    for (TTestAudioRange* range : {&stereo, &output, &other})
        range->FirstID = &id;
    const std::vector<Qvlogic_ns::TAudioSignalObject> objects = {
        {{&stereo, &output, &other}, 1}, {{&stereo}, 2}, {{&stereo}, -1}};
    TASNodeData node;
    // Only the stereo range is an input of kind 8, and it gives 2 sources per object. Mixer 1
    // matches the first object and the one with -1, which belongs to no particular mixer: 4. The
    // value 255 takes all three objects: 6. The last call appends instead of starting over, so
    // mixer 2 adds its own 2 and the 2 of -1 to the 6: 10.
    EXPECT_EQ(TAudioSourceRules::CollectSources(objects, 8, node, 1, false), 4u);
    EXPECT_EQ(TAudioSourceRules::CollectSources(objects, 8, node, 255, false), 6u);
    EXPECT_EQ(TAudioSourceRules::CollectSources(objects, 8, node, 2, true), 10u);
}

TEST(AudioSourceVisibilityTest, ShownByPassChildrenAndLabel)
{
    struct TCase
    {
        std::uint32_t Kind;
        bool Labelled;
        bool Passes;
        bool AnyChild;
        bool HideUnlabeled;
        bool Expected;
    };
    // Kind 0 stays visible. A source of kind 13 must pass, and needs a label once unlabelled ones
    // are hidden. A category such as 1004 depends on a visible child, and the device 1017 with
    // such a child is shown even without a label.
    const TCase cases[] = {
        {0, true, true, false, true, true},      {13, true, true, false, false, true},
        {13, false, true, false, true, false},   {13, false, false, false, false, false},
        {1004, true, true, false, false, false}, {1004, true, true, true, true, true},
        {1017, false, true, true, true, true},   {63, false, true, false, false, true},
    };
    for (const TCase& c : cases) {
        TASNodeData node;
        node.Kind = c.Kind;
        node.Labelled = c.Labelled;
        EXPECT_EQ(TAudioSourceRules::IsShown(node, c.Passes, c.AnyChild, c.HideUnlabeled),
                  c.Expected)
            << c.Kind << " " << c.Labelled << c.Passes << c.AnyChild << c.HideUnlabeled;
    }
}

TEST(AudioSourceVisibilityTest, ThePhaseBitDoesNotMakeAnotherSource)
{
    // The two values differ in bit 16 alone, which the comparison ignores; a difference in the low
    // bits, 6 against 5, makes another source.
    EXPECT_TRUE(TAudioSourceRules::SameSource(0x01010005, 0x01000005));
    EXPECT_FALSE(TAudioSourceRules::SameSource(0x01000006, 0x01000005));
}

}  // namespace
}  // namespace Testing
