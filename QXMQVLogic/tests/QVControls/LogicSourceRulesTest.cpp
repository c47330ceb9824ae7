/*
 * Checks the logic source tree that the rules build from a fake catalog, with no control or real
 * device behind it. A test fills the catalog, sets the options it needs, builds the tree and then
 * compares captions, ids, kinds and visibility of the nodes. The fixture holds the catalog, the
 * rules, the current value and the recorded progress, so all of these must be set up before the
 * build that is to see them. The tree belongs to the test, while the node pointers taken from it
 * are borrowed and end with it.
 */
#include <Platform/Diag/DebugOutput.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVLogic/QVControls/LogicSourceRules.h>
#include <QXMQVLogic/TestSupport/FakeLogicSourceCatalog.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TKeyCarrierKind;
using Qvlogic_ns::TLogicSourceGroup;
using Qvlogic_ns::TLogicSourceRules;
using Qvlogic_ns::TLogicTreeSettings;
using Qvlogic_ns::TLSNode;
namespace Kind = Qvlogic_ns::LogicNodeKind;

// Lets captions be compared with narrow literals, which also gives readable text when an
// expectation fails.
std::string Utf8(const Platform::UString& text)
{
    return Platform::UStringToUtf8(text);
}

// Starts each test with one device, number 1. Whatever a test adds comes on top of it, which is
// why the expected counts include its rows.
class LogicSourceRulesTest : public ::testing::Test
{
protected:
    // Tests go on using this pointer after adding further devices, so the catalog has to keep a
    // device at its address when the list grows.
    LogicSourceRulesTest() { Stage = &Catalog.AddDevice(1, u"Stage"); }

    // Runs Begin and then Build on the same rules object, so one test can build repeatedly with
    // different settings. SetUp is part of the flags in every case; the argument only adds to it.
    // The result is null when the build was cancelled.
    std::unique_ptr<TLSNode> Build(std::uint32_t device = 1, std::uint32_t flags = 0)
    {
        TLogicTreeSettings settings;
        settings.DeviceNumber = device;
        settings.SetupFlags = TLogicTreeSettings::SetUp | flags;
        // The settings get the address of the fixture's member, so a test changes the current
        // value by changing Current before it builds.
        settings.CurrentValue = &Current;
        settings.HideUnlabeled = HideUnlabeled;
        settings.Rebuild = true;
        Rules.Begin(settings);
        // Progress is appended and not cleared here, so a test that checks the reported values
        // should build only once.
        return Rules.Build([this](std::uint32_t percent) { Progress.push_back(percent); },
                           Cancelled);
    }

    // Returns the first direct child with exactly this caption. Captions can repeat: the device
    // level has two "GPIs" rows, and only the first can be reached this way. A null node gives
    // null, so calls can be nested, as in a category below a mixer, without a check in between.
    static TLSNode* Child(TLSNode* node, const char* caption)
    {
        if (!node)
            return nullptr;
        for (const auto& child : node->Children) {
            if (Utf8(child->Data.Caption) == caption)
                return child.get();
        }
        return nullptr;
    }

    // Keeps the order of the children. The visible filter looks at the child's own flag only, not
    // at the node that was passed in. A null node gives an empty list.
    static std::vector<std::string> Captions(const TLSNode* node, bool visibleOnly = false)
    {
        std::vector<std::string> captions;
        if (!node)
            return captions;
        for (const auto& child : node->Children) {
            if (!visibleOnly || child->Visible)
                captions.push_back(Utf8(child->Data.Caption));
        }
        return captions;
    }

    // Lists the ids of the direct children in order, hidden ones included. The node must exist,
    // since unlike Captions this does not accept null.
    static std::vector<std::uint32_t> Values(const TLSNode* node)
    {
        std::vector<std::uint32_t> values;
        for (const auto& child : node->Children)
            values.push_back(child->Data.ID.GetValue());
        return values;
    }

    TFakeLogicSourceCatalog Catalog;
    TFakeLogicSourceCatalog::TDevice* Stage = nullptr;
    // Built from Catalog, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    TLogicSourceRules Rules{Catalog};
    Qvd_ns::TLogicID Current{0x01000000, Qvd_ns::TLogicID::FlagInternal};
    bool HideUnlabeled = false;
    std::vector<std::uint32_t> Progress;
    // Stays empty unless a test sets it, and the build then runs to its end.
    TLogicSourceRules::TCancelled Cancelled;
};

TEST_F(LogicSourceRulesTest, ANonFamilyDeviceGivesAnEmptyTree)
{
    // The device is still in the catalog, but with this kind the build gives a root without
    // children instead of null.
    Stage->Kind = 3;
    std::unique_ptr<TLSNode> root = Build();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->Children.empty());
    EXPECT_EQ(Rules.RootCount(), 0u);
}

// Covers how the number of top-level nodes depends on the device, the flags and the catalog. With
// all devices listed, three fixed rows and three devices give 6. For a single device the rows, its
// carriers, its 24 categories and its mixers add up to 29.
TEST_F(LogicSourceRulesTest, RootCounts)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Device;
        std::uint32_t Flags;
        bool Project;
        std::uint32_t Second;
        std::uint32_t Expected;
    };
    Catalog.AddDevice(2, u"Foyer");
    Catalog.AddDevice(3, u"Studio");
    Catalog.AddMixer(*Stage, 1, u"Main");
    Catalog.AddCarrier(*Stage, TKeyCarrierKind::Unit, u"Panel");
    const TCase cases[] = {
        {"all devices", 0, TLogicTreeSettings::AllDevicesListed, true, 0, 6},
        {"all but the second list", 0, TLogicTreeSettings::AllDevicesListed, true, 1, 5},
        {"no project", 0, TLogicTreeSettings::AllDevicesListed, false, 0, 3},
        {"no device", 0, 0, true, 0, 0},
        {"one device: rows, carriers, categories, mixers", 1, 0, true, 0, 3 + 1 + 24 + 1},
    };
    for (const TCase& entry : cases) {
        // Both catalog values are set for every case, so no case inherits them from the one
        // before.
        Catalog.Project = entry.Project;
        Catalog.SecondDevices = entry.Second;
        std::unique_ptr<TLSNode> root = Build(entry.Device, entry.Flags);
        ASSERT_TRUE(root) << entry.Name;
        EXPECT_EQ(root->Children.size(), entry.Expected) << entry.Name;
    }
}

TEST_F(LogicSourceRulesTest, AllDevicesListsTheRootRowsAndEveryDevice)
{
    Catalog.AddDevice(2, u"Foyer");
    std::unique_ptr<TLSNode> root = Build(0, TLogicTreeSettings::AllDevicesListed);
    EXPECT_EQ(Captions(root.get()),
              (std::vector<std::string>{"(none)", "Global Logics", "Global Resources", "Stage",
                                        "Foyer"}));
    // The three fixed rows take indices 0 to 2, so the first device is at 3.
    EXPECT_EQ(root->Children[3]->Data.Kind, Kind::Device);
    EXPECT_EQ(root->Children[4]->Data.Number, 2u);
    // The device node lists the categories of its device.
    EXPECT_EQ(root->Children[3]->Children.size(), 24u);
}

// Pins the complete order for a device without carriers or mixers: 3 fixed rows followed by 24
// categories, 27 in all. A new or moved category changes this list and also the counts in the
// other tests.
TEST_F(LogicSourceRulesTest, DeviceCategoriesKeepTheirOrder)
{
    std::unique_ptr<TLSNode> root = Build();
    const std::vector<std::string> captions = Captions(root.get());
    ASSERT_EQ(captions.size(), 27u);
    const std::vector<std::string> expected{"(none)",
                                            "Global Logics",
                                            "Global Resources",
                                            "Channel OFF",
                                            "GPIs",
                                            "GPIs",
                                            "Logic Functions",
                                            "System Functions",
                                            "Mixer Functions",
                                            "Logic Delays",
                                            "Level Detects",
                                            "Correlation Detects",
                                            "Clock Logics",
                                            "Generic for TFT",
                                            "Clean Feeds",
                                            "Fader Starts (Fader)",
                                            "Fader Starts (Channel)",
                                            "PFL (Fader)",
                                            "PFL (Channel)",
                                            "Fader Function (Fader)",
                                            "Fader Function 1 (Channel)",
                                            "Fader Function 2 (Channel)",
                                            "Talkback Sources",
                                            "Talkback Destinations",
                                            "Selector Logics",
                                            "Status Logics",
                                            "Logic Ports"};
    EXPECT_EQ(captions, expected);
    // "Channel OFF" is a source itself, with system logic id 28.
    const TLSNode* channelOff = root->Children[3].get();
    EXPECT_EQ(channelOff->Data.Kind, Kind::ChannelOff);
    EXPECT_EQ(channelOff->Data.ID.GetValue(), 0x01000100u + 28);
    // A category without children is hidden, but this row can be chosen itself and so stays
    // visible without any.
    EXPECT_TRUE(channelOff->Children.empty());
    EXPECT_TRUE(channelOff->Visible);
}

// With a single mixer there is no need to tell mixers apart, so the fader and mixer categories are
// filled directly below the device.
TEST_F(LogicSourceRulesTest, OneMixerKeepsFaderAndMixerCategoriesAtDeviceLevel)
{
    auto& mixer = Catalog.AddMixer(*Stage, 1, u"Main");
    Catalog.AddObject(mixer.Groups[TLogicSourceGroup::Faders], u"Fader 1", 0x01000400, true);
    auto& carrier = Catalog.AddCarrier(*Stage, TKeyCarrierKind::Unit, u"Desk", 1);
    carrier.Keys.push_back({0, 7, 0, u"Mic", {}, false, 0x01000500});
    std::unique_ptr<TLSNode> root = Build();
    EXPECT_EQ(Values(Child(root.get(), "Fader Starts (Fader)")),
              (std::vector<std::uint32_t>{0x01000400}));
    EXPECT_EQ(Child(root.get(), "Mixer Functions")->Children.size(), 18u);
    // The leading space belongs to the caption of a unit carrier and has to be part of the search
    // text.
    EXPECT_EQ(Child(root.get(), " Desk")->Children.size(), 1u);
    TLSNode* main = Child(root.get(), "Main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->Data.Kind, Kind::Mixer);
    // The mixer node still gets its children, the carrier first and nine more after it, but none
    // of them is visible, because the same content is offered one level up.
    EXPECT_EQ(Captions(main, true), (std::vector<std::string>{}));
    EXPECT_EQ(Captions(main).front(), " Desk");
    EXPECT_EQ(main->Children.size(), 1u + 9u);
}

// From the second mixer on, the device-level categories stay in the tree as empty, hidden nodes,
// and their content appears below the mixer it belongs to. Fixed positions at the device level are
// thus kept.
TEST_F(LogicSourceRulesTest, TwoMixersMoveTheCategoriesBelowEachMixer)
{
    auto& first = Catalog.AddMixer(*Stage, 1, u"Main");
    auto& second = Catalog.AddMixer(*Stage, 2, u"Sub");
    Catalog.AddObject(first.Groups[TLogicSourceGroup::Faders], u"Fader 1", 0x01000400, true);
    Catalog.AddObject(second.Groups[TLogicSourceGroup::Faders], u"Fader 9", 0x01000480, true);
    std::unique_ptr<TLSNode> root = Build();
    for (const char* category :
         {"Fader Starts (Fader)", "Mixer Functions", "Clean Feeds", "PFL (Channel)"}) {
        const TLSNode* node = Child(root.get(), category);
        ASSERT_TRUE(node) << category;
        EXPECT_TRUE(node->Children.empty()) << category;
        EXPECT_FALSE(node->Visible) << category;
    }
    EXPECT_EQ(Values(Child(Child(root.get(), "Main"), "Fader Starts (Fader)")),
              (std::vector<std::uint32_t>{0x01000400}));
    // A fader's PFL entry uses the id after its start entry: "Fader 9" begins at 0x01000480, so
    // its PFL id is 0x01000481.
    EXPECT_EQ(Values(Child(Child(root.get(), "Sub"), "PFL (Fader)")),
              (std::vector<std::uint32_t>{0x01000481}));
    EXPECT_EQ(Child(Child(root.get(), "Sub"), "Mixer Functions")->Children.size(), 18u);
    // The ids of the mixer functions are shifted per mixer: the second one starts 0x40 above
    // 0x01000200, at 0x01000240.
    EXPECT_EQ(Child(Child(root.get(), "Sub"), "Mixer Functions")->Children[0]->Data.ID.GetValue(),
              0x01000200u + 0x40);
}

// The outer order is the id within a bus, the inner order is the bus. Three buses at 0x600, 0x610
// and 0x620 with four ids each give 0x600, 0x610, 0x620, then 0x601, 0x611, 0x621, and so on, 12
// entries in all.
TEST_F(LogicSourceRulesTest, CleanFeedsListEveryIdOfEveryBusInTurn)
{
    Catalog.AddMixer(*Stage, 1, u"Main");
    auto& buses = Stage->Groups[TLogicSourceGroup::CleanFeeds];
    for (std::uint32_t bus = 0; bus < 3; ++bus)
        Catalog.AddObject(buses, u"CF", 0x01000600 + 0x10 * bus, true);
    std::unique_ptr<TLSNode> root = Build();
    EXPECT_EQ(Values(Child(root.get(), "Clean Feeds")),
              (std::vector<std::uint32_t>{0x01000600, 0x01000610, 0x01000620, 0x01000601,
                                          0x01000611, 0x01000621, 0x01000602, 0x01000612,
                                          0x01000622, 0x01000603, 0x01000613, 0x01000623}));
}

TEST_F(LogicSourceRulesTest, AFaderWithoutLayerIsListedWithTheUnassignedId)
{
    auto& mixer = Catalog.AddMixer(*Stage, 1, u"Main");
    // The empty id list leaves nothing to take a start id from. The fader must still get its row,
    // with the value 0, and not be dropped.
    mixer.Groups[TLogicSourceGroup::Faders].push_back({nullptr, u"Bare", false, {}});
    std::unique_ptr<TLSNode> root = Build();
    const TLSNode* starts = Child(root.get(), "Fader Starts (Fader)");
    ASSERT_EQ(starts->Children.size(), 1u);
    EXPECT_EQ(starts->Children[0]->Data.ID.GetValue(), 0u);
    EXPECT_TRUE(starts->Children[0]->Data.Labelled);
    EXPECT_EQ(starts->Children[0]->Data.Kind, Kind::FaderStart);
}

// Both devices have a talkback member, but only the device whose number the catalog names as the
// talkback device lists it. One member serves both categories: its first id, 0x02000700, is the
// destination and the next, 0x02000701, the source.
TEST_F(LogicSourceRulesTest, TalkbackRowsOnlyUnderTheTalkbackSystemsDevice)
{
    Catalog.AddDevice(2, u"Foyer");
    Catalog.AddObject(Stage->Groups[TLogicSourceGroup::TalkbackMembers], u"TB", 0x01000700, true);
    Catalog.AddObject(Catalog.Devices[1].Groups[TLogicSourceGroup::TalkbackMembers], u"TB",
                      0x02000700, true);
    Catalog.TalkbackDeviceNumber = 2;
    // The temporary tree lives until the end of the full expression, so the child pointer is still
    // valid when its children are checked.
    EXPECT_TRUE(Child(Build(1).get(), "Talkback Sources")->Children.empty());
    std::unique_ptr<TLSNode> foyer = Build(2);
    EXPECT_EQ(Values(Child(foyer.get(), "Talkback Sources")),
              (std::vector<std::uint32_t>{0x02000701}));
    EXPECT_EQ(Values(Child(foyer.get(), "Talkback Destinations")),
              (std::vector<std::uint32_t>{0x02000700}));
    EXPECT_EQ(Child(foyer.get(), "Talkback Sources")->Children[0]->Data.Kind, Kind::TalkbackSource);
}

TEST_F(LogicSourceRulesTest, SystemFunctionsAndGenericIdsInTheirOrder)
{
    std::unique_ptr<TLSNode> root = Build();
    std::vector<std::uint32_t> expected;
    // The order is not numeric: 17 to 24 come between 3 and 4, and 25 to 27 close the list.
    // Sorting the ids would break the expected order of the rows.
    for (std::uint32_t id : {0, 1, 2, 3, 17, 18, 19, 20, 21, 22, 23, 24, 4, 5, 25, 26, 27})
        expected.push_back(0x01000100 + id);
    EXPECT_EQ(Values(Child(root.get(), "System Functions")), expected);
    expected.clear();
    // These seven ids have a category of their own and therefore do not appear among the system
    // functions above.
    for (std::uint32_t id = 10; id <= 16; ++id)
        expected.push_back(0x01000100 + id);
    EXPECT_EQ(Values(Child(root.get(), "Generic for TFT")), expected);
    EXPECT_EQ(Child(root.get(), "System Functions")->Children[0]->Data.Kind, Kind::SystemFunction);
}

// A resource becomes a node with "GR " before its name, and each subscriber becomes a child that
// carries the subscriber's own name and id.
TEST_F(LogicSourceRulesTest, GlobalResourcesListTheirSubscribers)
{
    Qvlogic_ns::TLogicResource studio;
    studio.Name = u"Studio";
    studio.Subscribers.push_back({nullptr, u"Desk A", false, {0x00000810}});
    studio.Subscribers.push_back({nullptr, u"Desk B", false, {0x00000811}});
    Catalog.Resources.push_back(studio);
    std::unique_ptr<TLSNode> root = Build();
    TLSNode* resource = Child(Child(root.get(), "Global Resources"), "GR Studio");
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->Data.Kind, Kind::GlobalResource);
    EXPECT_EQ(Captions(resource), (std::vector<std::string>{"Desk A", "Desk B"}));
    EXPECT_EQ(Values(resource), (std::vector<std::uint32_t>{0x810, 0x811}));
    EXPECT_TRUE(resource->Visible);
}

// KeyCaption writes the text to its second argument and returns whether the key counts as
// labelled. A soft name replaces the "Key n" part, but only a label of its own, added after a
// colon, or the "?" flag makes the key labelled. So "Soft 2" alone is unlabelled and "Soft 2: Go"
// is labelled. Number 40 in the first case comes out as "VKey 1".
TEST_F(LogicSourceRulesTest, KeyCaptions)
{
    struct TCase
    {
        Qvlogic_ns::TLogicKey Key;
        const char* Caption;
        bool Labelled;
    };
    const TCase cases[] = {
        {{11, 40, 0, u"", u"", false, 1}, "VKey 1", false},
        {{0, 7, 3, u"Mic", u"", false, 1}, "Key 7: Mic", true},
        {{5, 3, 2, u"", u"", true, 1}, "Key 3?", true},
        {{5, 3, 2, u"", u"", false, 1}, "Key 3", false},
        {{8, 9, 1, u"", u"Soft 2", false, 1}, "Soft 2", false},
        {{8, 9, 1, u"Go", u"Soft 2", false, 1}, "Soft 2: Go", true},
    };
    for (const TCase& entry : cases) {
        Platform::UString caption;
        EXPECT_EQ(TLogicSourceRules::KeyCaption(entry.Key, caption), entry.Labelled)
            << entry.Caption;
        EXPECT_EQ(Utf8(caption), entry.Caption);
    }
}

// Carriers follow the three fixed rows in the order they were added. The kind decides the caption:
// a unit gets a leading space, a view keeps its name, and the unnamed collector is shown as
// "Virtual Keys".
TEST_F(LogicSourceRulesTest, CarrierNodesByKind)
{
    Catalog.AddMixer(*Stage, 1, u"Main");
    Catalog.AddCarrier(*Stage, TKeyCarrierKind::Unit, u"Desk", 1);
    Catalog.AddCarrier(*Stage, TKeyCarrierKind::TftView, u"View 1", 1);
    Catalog.AddCarrier(*Stage, TKeyCarrierKind::Collector, u"", 1);
    std::unique_ptr<TLSNode> root = Build();
    // Guards the fixed indices below; a shorter tree ends the test here instead of reading past
    // the children.
    ASSERT_GE(root->Children.size(), 6u);
    EXPECT_EQ(Utf8(root->Children[3]->Data.Caption), " Desk");
    EXPECT_EQ(root->Children[3]->Data.Kind, Kind::Unit);
    EXPECT_EQ(Utf8(root->Children[4]->Data.Caption), "View 1");
    EXPECT_EQ(root->Children[4]->Data.Kind, Kind::TftView);
    EXPECT_EQ(Utf8(root->Children[5]->Data.Caption), "Virtual Keys");
    EXPECT_EQ(root->Children[5]->Data.Kind, Kind::DeviceVirtualKeys);
}

TEST_F(LogicSourceRulesTest, ProgressIsReportedOnlyWhenItChanges)
{
    // 200 top-level nodes give each percent twice.
    for (std::uint32_t index = 0; index < 173; ++index)
        Catalog.AddCarrier(*Stage, TKeyCarrierKind::Unit, u"Unit");
    ASSERT_TRUE(Build());
    ASSERT_EQ(Rules.RootCount(), 200u);
    // The 173 carriers and the 27 rows of an empty device make 200 nodes. Two neighbouring nodes
    // share a percent value and only the first reports it, which leaves 100 reports from 0 to 99.
    // A final 100 is not reported.
    ASSERT_EQ(Progress.size(), 100u);
    for (std::uint32_t percent = 0; percent < 100; ++percent)
        EXPECT_EQ(Progress[percent], percent);
}

// The callback first answers true on its 41st call. The count must then stay at 41, which shows
// that the build does not ask again or carry on, and the result is null, not a partial tree.
TEST_F(LogicSourceRulesTest, ACancelledBuildStopsAtTheNextChild)
{
    Catalog.AddObject(Stage->Groups[TLogicSourceGroup::LogicFunctions], u"LF", 0x01000900, true);
    int checks = 0;
    Cancelled = [&checks] { return ++checks > 40; };
    EXPECT_FALSE(Build());
    EXPECT_EQ(checks, 41);
}

// Visibility works upwards: a refused source is hidden, and a category without a visible child is
// hidden with it. The nodes themselves stay in the tree, so they can still be found and checked
// here.
TEST_F(LogicSourceRulesTest, RefusedSourcesAndEmptyCategoriesAreHidden)
{
    Catalog.AddObject(Stage->Groups[TLogicSourceGroup::LogicFunctions], u"LF1", 0x01000900, true);
    Catalog.AddObject(Stage->Groups[TLogicSourceGroup::LogicDelays], u"LD1", 0x01000a00, true);
    Catalog.Refused = {0x01000a00};
    std::unique_ptr<TLSNode> root = Build();
    EXPECT_TRUE(Child(root.get(), "Logic Functions")->Visible);
    EXPECT_FALSE(Child(root.get(), "Logic Delays")->Visible);
    EXPECT_FALSE(Child(root.get(), "Logic Delays")->Children[0]->Visible);
    EXPECT_FALSE(Child(root.get(), "Clock Logics")->Visible);
}

TEST_F(LogicSourceRulesTest, HideUnlabeledKeepsLabelledSourcesOnly)
{
    auto& group = Stage->Groups[TLogicSourceGroup::LogicFunctions];
    Catalog.AddObject(group, u"Named", 0x01000900, true);
    Catalog.AddObject(group, u"Plain", 0x01000910, false);
    HideUnlabeled = true;
    std::unique_ptr<TLSNode> root = Build();
    const TLSNode* functions = Child(root.get(), "Logic Functions");
    // The unlabelled source is filtered by its visible flag. The ".0" is added to the object's
    // name for the id it stands for.
    EXPECT_EQ(Captions(functions, true), (std::vector<std::string>{"Named.0"}));
    EXPECT_TRUE(functions->Visible);
}

// Two categories offer the same id, yet the disagreement about it may be traced only once, since
// the second lookup is answered from the cache.
TEST_F(LogicSourceRulesTest, EqualPatternsAreMatchedOnceAndAMismatchIsTracedOnce)
{
    auto& group = Stage->Groups[TLogicSourceGroup::LogicFunctions];
    Catalog.AddObject(group, u"Odd %s", 0x01000900, true);
    // A second category lists the same ids: their patterns come from the cache.
    Catalog.AddObject(Stage->Groups[TLogicSourceGroup::SelectorLogics], u"Odd %s", 0x01000900,
                      true);
    Catalog.Disagreeing = {0x01000900};
    Current.ReInit(0x01000001);
    // Has to exist before the build, or the trace lines would be missed.
    Platform::TDebugOutputCapture capture;
    ASSERT_TRUE(Build());
    std::vector<Platform::UString> lines;
    for (const Platform::UString& line : capture.Lines()) {
        if (line.find(u"accept check mismatch") != Platform::UString::npos)
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1u);
    // The "%s" in the name must come out unchanged, which shows that a caption is never taken as a
    // format string.
    EXPECT_EQ(Utf8(lines[0]), "Logic Odd %s.0 (01000900) accept check mismatch (old: 0 new: 1)");
    const std::uint32_t matches = Catalog.MatchCount.load();
    ASSERT_TRUE(Build());
    // MatchCount runs on over both builds, so double the value means that the second build matched
    // everything anew and reused nothing from the first. The cache in turn holds one entry per
    // match of a single build.
    EXPECT_EQ(Catalog.MatchCount.load(), 2 * matches);
    EXPECT_EQ(Rules.CacheSize(), matches);
}

// The wanted id differs from the listed one in its flank bits only and must still lead to "LF.0".
TEST_F(LogicSourceRulesTest, FocusIgnoresTheFlankAndSkipsHiddenNodes)
{
    auto& group = Stage->Groups[TLogicSourceGroup::LogicFunctions];
    Catalog.AddObject(group, u"LF", 0x01000900, true);
    std::unique_ptr<TLSNode> root = Build();
    const std::uint32_t pulsed = 0x01000900 | (2u << Qvd_ns::TLogicID::FlankShift);
    TLSNode* found = TLogicSourceRules::FindFocus(*root, pulsed);
    ASSERT_TRUE(found);
    EXPECT_EQ(Utf8(found->Data.Caption), "LF.0");
    // Only the category is hidden here, the source keeps its own flag. The search must therefore
    // skip everything below a hidden node, and not just test the node it finds.
    Child(root.get(), "Logic Functions")->Visible = false;
    EXPECT_EQ(TLogicSourceRules::FindFocus(*root, pulsed), nullptr);
}

}  // namespace
}  // namespace Testing
