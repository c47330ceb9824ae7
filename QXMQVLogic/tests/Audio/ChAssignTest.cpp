// The channel assignment controllers: the fader list's texts, when Assign is possible, what
// assigning, switching and unassigning do to channels and plug-in lists, the selection after
// each, the source list's hidden channels and the plug-in admission.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Audio/Ctrlchassignfader.h>
#include <QXMQVLogic/Audio/Ctrlchassignfch.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerChAssFader;
using Qvlogic_ns::TEditControllerChAssFCh;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

// Sets up three faders without channels and three channels without faders, with one controller
// over each list. The two controllers are not connected here: a test passes a channel to Dest
// itself, through SetSourceChannel or a drag.
class ChAssignTest : public TControllerFixture
{
protected:
    ChAssignTest()
    {
        Qvd_ns::IFader* first = Mixer->InsertFaders(3);
        if (!first)
            throw std::runtime_error("no faders");
        // The labels follow the order of insertion, so Channels[0] is A and Channels[2] is C.
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            Qvd_ns::IFaderCh* channel = Mixer->InsertFaderCh(-1);
            if (!channel)
                throw std::runtime_error("no channel");
            (void)channel->AsQVO()->AsEditObject()->SetLabel(name);
            Channels.push_back(channel);
        }
        Dest = std::make_unique<TEditControllerChAssFader>(nullptr, nullptr);
        Dest->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Dest->SetContext(Mixer->GetFaders()->AsBO(), true, nullptr);
        Source = std::make_unique<TEditControllerChAssFCh>(nullptr, nullptr);
        Source->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Source->SetContext(Mixer->GetFaderChannels()->AsBO(), true, nullptr);
    }

    // Goes by the position in Dest's list, counted from 0, and not by the fader's id. After an
    // undo the list has to be refreshed before this is used.
    Qvd_ns::IFader* Fader(std::int32_t index)
    {
        return dynamic_cast<Qvd_ns::IFader*>(Dest->GetElementObject(nullptr, index));
    }
    // Assignments and drags name a channel by its item id provider and not by the channel object.
    static Bo_ns::IItemIDProvider* ProviderOf(Qvd_ns::IFaderCh* channel)
    {
        return channel->AsItemIDProviding()->GetItemIDProvider();
    }
    void SelectFader(std::int32_t index)
    {
        (void)Dest->ClearSelection(false);
        (void)Dest->SelectIndex(index);
        // Called explicitly so that Dest has processed the new selection before a test runs an
        // action on it.
        Dest->DoOnSelectChange();
    }
    /// Assigns the channel to the fader at the index through the Assign action.
    void Assign(std::int32_t fader, Qvd_ns::IFaderCh* channel)
    {
        // ExecuteAssign takes no arguments: the source channel and the selected fader must both be
        // set before it is called.
        Dest->SetSourceChannel(ProviderOf(channel));
        SelectFader(fader);
        Dest->ExecuteAssign();
    }
    Qvd_ns::TLayer* Layer(std::int32_t fader) { return Dest->LayerOf(Fader(fader)); }
    // Lists the plug-ins by id, repeated by their number and not in the order of the layer: one
    // plug-in 5 and two of 4 give {4, 4, 5}. Ids from 8 upwards are not looked for.
    std::vector<std::uint32_t> Plugins(std::int32_t fader)
    {
        std::vector<std::uint32_t> ids;
        Qvd_ns::TLayer* layer = Layer(fader);
        // A fader without a layer gives the same empty result as a layer without plug-ins; a test
        // that has to tell them apart asks Layer.
        if (!layer)
            return ids;
        for (std::uint32_t id = 1; id < 8; ++id)
            for (std::uint32_t n = layer->CountDSPPlugin(id); n > 0; --n)
                ids.push_back(id);
        return ids;
    }
    /// A drop of the fader's item id onto the fader at the index.
    void DropFader(std::int32_t from, std::int32_t onto)
    {
        TQXMEditCtrlDragObject drag({}, nullptr);
        // The dragged id decides what the drop does: a fader's id switches the two faders, a
        // channel's id assigns that channel.
        drag.GetSrcObjects().Add(Bo_ns::TListObject(Fader(from)->GetItemIDProvider(), 0, u"", 0));
        drag.SetHitIndex(onto);
        Dest->DoDragDrop(&drag);
    }

    // The channels belong to the mixer; these are plain pointers for use within a test.
    std::vector<Qvd_ns::IFaderCh*> Channels;
    std::unique_ptr<TEditControllerChAssFader> Dest;
    std::unique_ptr<TEditControllerChAssFCh> Source;
};

// The two numbers have different origins: the 3 is list position 2 plus one, the other is the
// fader's id plus one. A fader with id 7 at this position would read "3 (#F8)".
TEST_F(ChAssignTest, TheFirstColumnCountsListPositionsAndNamesTheFaderNumber)
{
    std::int32_t index = 0;
    const std::uint32_t id = Fader(2)->AsBO()->GetID();
    EXPECT_EQ(Dest->GetElementText(Dest->GetElementObject(nullptr, 2), 0, index),
              Platform::Format(u"3 (#F%u)", id + 1));
    EXPECT_EQ(Dest->GetElementText(Dest->GetElementObject(nullptr, 2), 1, index), u"");
    EXPECT_EQ(Dest->GetElementTypeName(), u"Ch Assignment Dest");
    // The program's built-in limits: the fixture's parts define none.
    EXPECT_EQ(Dest->GetMaxFaders(), 48u);
    EXPECT_EQ(Dest->GetMaxFaderDSPFcts(), 17u);
}

// The layers are filled from the bottom: with layer 0 empty, Assign is disabled for layer 1 and
// becomes possible once layer 0 has its channel.
TEST_F(ChAssignTest, AssigningOntoAHigherLayerNeedsTheFadersFirstLayer)
{
    Dest->SetSourceChannel(ProviderOf(Channels[0]));
    SelectFader(0);
    Dest->SetLayer(1);
    TQXMEditControllerAction assign = TEditControllerChAssFader::AssignAction;
    EXPECT_FALSE(Dest->IsActionEnabled(assign, nullptr)) << "no layer 0 object";
    Dest->SetLayer(0);
    EXPECT_TRUE(Dest->IsActionEnabled(assign, nullptr));
    Dest->ExecuteAssign();
    ASSERT_EQ(Fader(0)->GetLayerFaderCh(0), Channels[0]);
    // Source, selection and layer are all set again after the first assignment, so the check does
    // not depend on what that one left behind.
    Dest->SetSourceChannel(ProviderOf(Channels[1]));
    SelectFader(0);
    Dest->SetLayer(1);
    EXPECT_TRUE(Dest->IsActionEnabled(assign, nullptr));
}

// Plug-ins belong to the channel that had the layer; another channel assigned to the same layer
// must start without them.
TEST_F(ChAssignTest, ReassigningAnOccupiedLayerDropsItsPlugins)
{
    Assign(0, Channels[0]);
    ASSERT_NE(Layer(0), nullptr);
    ASSERT_NE(Layer(0)->AddDSPPlugin(1), nullptr);
    ASSERT_EQ(Plugins(0).size(), 1u);
    Assign(0, Channels[1]);
    EXPECT_EQ(Fader(0)->GetLayerFaderCh(0), Channels[1]);
    EXPECT_TRUE(Plugins(0).empty());
    std::int32_t index = 0;
    EXPECT_EQ(Dest->GetElementText(Dest->GetElementObject(nullptr, 0), 1, index), u"B");
}

// The lists have different lengths and ids, so a swap that moved the channels alone, or merged the
// lists, would be noticed: 4 and 5 go with B to fader 0, and 1 goes with A to fader 1.
TEST_F(ChAssignTest, ASwitchSwapsChannelsAndPluginLists)
{
    Assign(0, Channels[0]);
    Assign(1, Channels[1]);
    ASSERT_NE(Layer(0)->AddDSPPlugin(1), nullptr);
    ASSERT_NE(Layer(1)->AddDSPPlugin(4), nullptr);
    ASSERT_NE(Layer(1)->AddDSPPlugin(5), nullptr);
    DropFader(1, 0);
    EXPECT_EQ(Fader(0)->GetLayerFaderCh(0), Channels[1]);
    EXPECT_EQ(Fader(1)->GetLayerFaderCh(0), Channels[0]);
    EXPECT_EQ(Plugins(0), (std::vector<std::uint32_t>{4, 5}));
    EXPECT_EQ(Plugins(1), (std::vector<std::uint32_t>{1}));
}

// Fader 2 has no layer at first, so the switch is one-sided: it gains the channel with its
// plug-in, and fader 0 loses its layer object altogether.
TEST_F(ChAssignTest, ASwitchWithAnEmptyLayerMovesTheChannelAndDeletesThisLayer)
{
    Assign(0, Channels[0]);
    ASSERT_NE(Layer(0)->AddDSPPlugin(1), nullptr);
    DropFader(0, 2);
    EXPECT_EQ(Fader(2)->GetLayerFaderCh(0), Channels[0]);
    EXPECT_EQ(Plugins(2), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(Layer(0), nullptr);
}

TEST_F(ChAssignTest, AutoSelectNextAdvancesAfterAssignButNotAfterADrop)
{
    Dest->SetAutoSelectNext(true);
    Assign(0, Channels[0]);
    // The assignment went to fader 0, so the selection has moved on by one, ready for the next
    // channel.
    EXPECT_EQ(Dest->GetSelectedIndex(), 1);
    TQXMEditCtrlDragObject drag({}, nullptr);
    drag.GetSrcObjects().Add(Bo_ns::TListObject(ProviderOf(Channels[1]), 0, u"", 0));
    drag.SetHitIndex(2);
    Dest->DoDragDrop(&drag);
    EXPECT_EQ(Fader(2)->GetLayerFaderCh(0), Channels[1]);
    // The drop leaves the selection on the fader it hit.
    EXPECT_EQ(Dest->GetSelectedIndex(), 2);
    EXPECT_TRUE(Dest->GetAutoSelectNext()) << "restored after the drop";
}

TEST_F(ChAssignTest, AnAssignmentIsOneUndoStepThatUndoTakesBack)
{
    // Removes the steps that the fixture's insertions may have left, so the count below covers the
    // assignment alone.
    if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
        undo->ClearHistory();
    Assign(0, Channels[0]);
    ASSERT_EQ(Fader(0)->GetLayerFaderCh(0), Channels[0]);
    EXPECT_EQ(UndoStepCount(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the text may vary.
    EXPECT_EQ(LastUndoText().rfind("Assign Fader Channel", 0), 0u) << LastUndoText();
    Undo();
    // Fader reads through Dest's list, so the list is brought up to date before the result is
    // checked.
    Dest->UpdateObjectsList();
    EXPECT_EQ(Fader(0)->GetLayerFaderCh(0), nullptr);
}

// Unassigning removes the layer object as well as the channel, so the fader is back in the state
// the fixture gave it.
TEST_F(ChAssignTest, UnassignTakesTheChannelOffTheLayer)
{
    Assign(0, Channels[0]);
    SelectFader(0);
    Dest->ExecuteUnassign();
    EXPECT_EQ(Fader(0)->GetLayerFaderCh(0), nullptr);
    EXPECT_EQ(Layer(0), nullptr);
}

TEST_F(ChAssignTest, TheSourceListHidesAssignedChannelsAndTakesThemBack)
{
    Assign(0, Channels[0]);
    EXPECT_FALSE(Source->IsElementVisible(Channels[0]->AsQVO()->AsEditObject()));
    EXPECT_TRUE(Source->IsElementVisible(Channels[1]->AsQVO()->AsEditObject()));
    TQXMEditCtrlDragObject start({}, nullptr);
    start.AddSrcObject(Channels[0]->AsQVO()->AsEditObject());
    TQXMEditControllerAction drag = 54;
    EXPECT_FALSE(Source->IsActionEnabled(drag, &start)) << "an assigned channel is not dragged";

    bool unassigned = false;
    // The source list does not unassign anything itself: a channel dropped back on it calls this
    // handler, which does the work through Dest. The flag proves that the call came.
    Source->SetOnUnassign([&](Qxm_ctrls::TQXMEditControllerBase*) {
        unassigned = true;
        SelectFader(0);
        Dest->ExecuteUnassign();
    });
    TQXMEditCtrlDragObject back({}, nullptr);
    back.GetSrcObjects().Add(Bo_ns::TListObject(ProviderOf(Channels[0]), 0, u"", 0));
    EXPECT_TRUE(Source->DoDragOver(&back));
    EXPECT_TRUE(back.GetAccept());
    Source->DoDragDrop(&back);
    EXPECT_TRUE(unassigned);
    EXPECT_EQ(Fader(0)->GetLayerFaderCh(0), nullptr);
    // The channel shows again without an explicit refresh of the source list by the test.
    EXPECT_TRUE(Source->IsElementVisible(Channels[0]->AsQVO()->AsEditObject()));
}

TEST_F(ChAssignTest, PluginsAreAdmittedWithinTheLimits)
{
    Assign(0, Channels[0]);
    SelectFader(0);
    struct TCase
    {
        const char* Name;
        std::int32_t Function;
        std::int32_t MaxPerProc;
        bool Expected;
    };
    // The layer holds no plug-ins yet, so the total per fader cannot be the reason for refusal.
    // The first case fails although its maximum is 4, the second because its maximum is 0.
    const TCase cases[] = {
        {"not allowed on faders", 2, 4, false},
        {"at the per-layer maximum", 1, 0, false},
    };
    for (const TCase& c : cases) {
        Dspfunctions_ns::TDSPFunction function;
        function.FunctionID = c.Function;
        function.MaxPerProc = c.MaxPerProc;
        // Starts as true, so a false afterwards must come from AcceptsPlugin.
        bool accepted = true;
        Dest->AcceptsPlugin(function, accepted);
        EXPECT_EQ(accepted, c.Expected) << c.Name;
    }
    const std::uint32_t allowed[] = {1, 4};
    // Fills the layer by taking turns: n = 0 adds plug-in 1, n = 1 adds plug-in 4, and so on. With
    // a maximum of 17 that makes nine of the first and eight of the second.
    for (std::uint32_t n = 0; n < Dest->GetMaxFaderDSPFcts(); ++n)
        ASSERT_NE(Layer(0)->AddDSPPlugin(allowed[n % 2]), nullptr) << n;
    Dspfunctions_ns::TDSPFunction function;
    // The layer has none of this plug-in and its own maximum is 4, so the full layer is what it is
    // refused for.
    function.FunctionID = 5;
    function.MaxPerProc = 4;
    bool accepted = true;
    Dest->AcceptsPlugin(function, accepted);
    EXPECT_FALSE(accepted) << "the layer holds the fader maximum of plug-ins";
}

}  // namespace Testing
