// The available DSP functions and the plug-ins of a fader layer: the filter by group and
// device mask, the columns, the owner's events, assigning by button, drop and double click,
// reordering inside the list, the index checks and the undo steps of each action.

#include "DspFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginslayer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Dspfunctions_ns::TDSPFunction;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Qvlogic_ns::TEditControllerDSPPluginsAvail;
using Qvlogic_ns::TEditControllerDSPPluginsLayer;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

// The tests build either list over the fixture's device or layer and compare its rows, the layer's
// plug-in vector and the undo history. Refused and Asked connect them to the assign event: the
// first is set by a test to make the owner say no, the second records what the owner was asked.
class DSPPluginsTest : public DspFixture
{
protected:
    // The filter and the edit mode are in place before the context is set, so the list is first
    // filled with both already known.
    std::unique_ptr<TEditControllerDSPPluginsAvail> MakeAvail(std::int32_t groupFilter)
    {
        auto avail = std::make_unique<TEditControllerDSPPluginsAvail>(nullptr, &ViewInit);
        avail->SetGroupFilter(groupFilter);
        avail->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        avail->SetContext(Device->AsQVO()->AsBO(), true, nullptr);
        return avail;
    }
    // Without canAssign no event is installed, and the controller then keeps the assign action
    // disabled. The layer is held through its id vector, so it has to outlive the controller.
    std::unique_ptr<TEditControllerDSPPluginsLayer> MakeLayer(Qvd_ns::TLayer& layer,
                                                              bool canAssign = true)
    {
        auto controller = std::make_unique<TEditControllerDSPPluginsLayer>(nullptr, &ViewInit);
        if (canAssign)
            controller->SetOnCanAssign([this](const TDSPFunction* function, bool& result) {
                // A null function is logged as -1, so Asked also shows a question that came
                // without a function.
                Asked.push_back(function ? function->FunctionID : -1);
                // The handler just withdraws permission and never grants it; otherwise the value
                // the controller passed in stands. It reads Refused at call time, so a test can
                // change it after the controller is built.
                if (function && function->FunctionID == Refused)
                    result = false;
            });
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(&layer.GetDSPPluginIDs(), true, nullptr);
        return controller;
    }
    static const TDSPFunction* Function(std::int32_t id, std::uint32_t mask)
    {
        // The lookup takes the mask as well as the id, because one id can have different entries
        // for different masks.
        return TDSPFunctionsInfo::GetFunctionPtr(static_cast<std::uint32_t>(id), mask);
    }
    /// A drag of the function, from another view, over the row.
    static void
    DragFunction(TQXMEditCtrlDragObject& drag, const TDSPFunction* function, std::int32_t row)
    {
        // The drag object takes a non-const pointer, hence the cast. No source object is set,
        // which is what makes this a drag from elsewhere; drags from the list's own view call
        // SetSourceObject(View).
        drag.AddSrcObject(const_cast<TDSPFunction*>(function));
        drag.SetHitIndex(row);
    }
    static void SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t row)
    {
        (void)controller.ClearSelection(false);
        ASSERT_TRUE(controller.SelectIndex(row));
    }
    // Loads the layer and then empties the undo history, so a later step count of 1 covers the
    // tested action alone.
    void Fill(Qvd_ns::TLayer& layer, std::initializer_list<std::uint32_t> ids)
    {
        for (const std::uint32_t id : ids)
            ASSERT_NE(layer.AddDSPPlugin(id), nullptr);
        ClearHistory();
    }

    // The controllers get the address of this member and the same View that the drag tests name as
    // source. That match is how a controller tells its own drags from foreign ones.
    const Bo_ns::TQXMEditCtrlBaseInit ViewInit{View};
    std::int32_t Refused = -1;
    std::vector<std::int32_t> Asked;
};

TEST_F(DSPPluginsTest, TheAvailableListFiltersByGroupAndMaskInKeyOrder)
{
    struct TCase
    {
        std::int32_t Filter;
        std::vector<std::string> Rows;
    };
    // The filter is a set of group bits, and a function may belong to several groups: Comp and
    // Limit(*) appear under both named filters. A filter of 0 matches no group and gives an empty
    // list.
    const TCase cases[] = {
        {TEditControllerDSPPluginsAvail::ChannelProcessingGroups,
         {"Gate|10|", "Comp|20|", "Limit(*)|30|", "Wide|7|"}},
        {TEditControllerDSPPluginsAvail::FixedProcessingGroups,
         {"Comp|20|", "Limit(*)|30|", "EQ|40|", "Delay(*)|50|"}},
        {0x01, {"Meter|5|"}},
        {0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filter);
        auto avail = MakeAvail(c.Filter);
        EXPECT_EQ(avail->GetMask(), Mask);
        // Rows joins the requested columns with a bar, so the bar at the end of each row stands
        // before an empty third column.
        EXPECT_EQ(Rows(*avail, 3), std::vector<std::string>(c.Rows.begin(), c.Rows.end()))
            << "a third column is empty";
    }
    auto avail = MakeAvail(TEditControllerDSPPluginsAvail::ChannelProcessingGroups);
    std::int32_t flags = 0;
    Bo_ns::IQXMEditObject* gate = avail->GetElementObject(nullptr, 0);
    // The image belongs to column 0; column 1 answers -1 for none.
    EXPECT_EQ(avail->GetElementImageIndex(gate, 0, flags), Gate + 100);
    EXPECT_EQ(avail->GetElementImageIndex(gate, 1, flags), -1);
    EXPECT_EQ(avail->GetElementTypeName(), u"DSPPlugin");
    EXPECT_EQ(avail->GetControllerTypeID(), 0x0112002Fu);
}

TEST_F(DSPPluginsTest, WithMaskZeroEveryFunctionIsListedButTheLayerKnowsOnlyMaskZeroEntries)
{
    Qvd_ns::IBaseDevice& bare = *BareDevice;
    // Both masks are checked first, since the test means nothing unless this device has mask 0 and
    // the usual one does not.
    ASSERT_EQ(TEditControllerDSPPluginsAvail::PluginMaskOf(&bare), 0u);
    ASSERT_NE(Mask, 0u);
    // Adds a second entry under the id of Gate, so the id alone no longer tells which function is
    // meant.
    AddFunction(Gate, u"Gate0", 0x08, 11, 2, 0, 0);
    auto avail = std::make_unique<TEditControllerDSPPluginsAvail>(nullptr, nullptr);
    avail->SetGroupFilter(TEditControllerDSPPluginsAvail::ChannelProcessingGroups);
    avail->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    avail->SetContext(bare.AsQVO()->AsBO(), true, nullptr);
    // Mask 0 switches the mask filter off here, so both Gate entries are listed, while the group
    // filter still applies.
    EXPECT_EQ(Rows(*avail, 1),
              (std::vector<std::string>{"Gate0", "Gate", "Comp", "Limit(*)", "Wide"}));

    Qvd_ns::IVirtualMixer* mixer = BareMixer;
    Qvd_ns::IFader* fader = mixer->InsertFaders(1);
    ASSERT_NE(fader, nullptr);
    // Layer 0 is given a new fader channel and is then fetched by the same index. The concrete
    // TLayer is needed because the helpers work on its plug-in id vector.
    ASSERT_TRUE(fader->SetLayerFaderCh(0, mixer->InsertFaderCh(-1), nullptr));
    auto* layer = dynamic_cast<Qvd_ns::TLayer*>(fader->GetLayers()->AsVector()->GetByID(0));
    ASSERT_NE(layer, nullptr);
    Fill(*layer, {Gate, Compressor});
    auto controller = MakeLayer(*layer);
    EXPECT_EQ(controller->GetMask(), 0u);
    // The layer list looks for an entry with exactly mask 0. Gate finds Gate0 with its 11 ticks,
    // while Compressor has entries for other masks alone and is shown as unknown with 0.
    EXPECT_EQ(Rows(*controller, 3), (std::vector<std::string>{"1|Gate0|11", "2|(unknown)|0"}));
}

// Runs one list through its states in turn: no events set, then use and activation handlers, then
// a drop handler. The order matters, because the same drag that is allowed at first has to be
// refused later.
TEST_F(DSPPluginsTest, TheOwnerDecidesUseActivationAndDrops)
{
    auto avail = MakeAvail(TEditControllerDSPPluginsAvail::ChannelProcessingGroups);
    const TDSPFunction* comp = Function(Compressor, Mask);
    TQXMEditControllerAction drag = Qxm_ctrls::ecaViewDrag;
    TQXMEditCtrlDragObject empty({}, nullptr);
    EXPECT_FALSE(avail->IsActionEnabled(drag, &empty)) << "nothing dragged";
    TQXMEditCtrlDragObject start({}, nullptr);
    DragFunction(start, comp, -1);
    EXPECT_TRUE(avail->IsActionEnabled(drag, &start)) << "unset events allow every function";
    // Without an activation handler the double click has to pass quietly.
    avail->DoDblClick(1, 0);
    TQXMEditCtrlDragObject ignored({}, nullptr);
    avail->DoDragDrop(&ignored);
    EXPECT_EQ(ignored.GetActionID(), 0) << "a drop without its event does nothing";

    std::vector<std::int32_t> activated;
    avail->SetOnCanUse([](const TDSPFunction* function, bool& result) {
        if (function && function->FunctionID == Compressor)
            result = false;
    });
    avail->SetOnActivate([&](Bo_ns::TListObject* element) {
        activated.push_back(
            TEditControllerDSPPluginsAvail::AsDSPFunction(element->GetEditObject())->FunctionID);
    });
    EXPECT_FALSE(avail->IsActionEnabled(drag, &start));
    // Row 1 is Comp, which the use handler refuses, so its double click must not reach the
    // activation handler. Row 0 is Gate and does, which leaves a single recorded id.
    avail->DoDblClick(1, 0);
    avail->DoDblClick(0, 0);
    EXPECT_EQ(activated, std::vector<std::int32_t>{Gate});

    std::int32_t dropped = 0;
    avail->SetOnDrop([&](TQXMEditCtrlDragObject* object) {
        // Read inside the handler, where the action id is already set and the source objects are
        // already gone.
        dropped = object->GetActionID();
        EXPECT_EQ(object->GetSrcObjects().Count(), 0u);
    });
    TQXMEditCtrlDragObject back({}, nullptr);
    DragFunction(back, comp, 0);
    // Gives the drag a hit object, so the later count of 0 proves that the drop cleared it.
    back.AddHitObject(avail->GetElementObject(nullptr, 0), false, 0, nullptr);
    EXPECT_TRUE(avail->DoDragOver(&back));
    EXPECT_TRUE(back.GetAccept());
    avail->DoDragDrop(&back);
    EXPECT_EQ(dropped, Qxm_ctrls::ecaDelete);
    EXPECT_EQ(back.GetHitObjects().Count(), 0u);

    TQXMEditCtrlDragObject own({}, nullptr);
    own.SetSourceObject(View);
    // The return value says that the drag was dealt with, and GetAccept carries the verdict. A
    // refused drag therefore still returns true.
    EXPECT_TRUE(avail->DoDragOver(&own));
    EXPECT_FALSE(own.GetAccept()) << "a drag from the own view";
}

TEST_F(DSPPluginsTest, AFaderOrARedirectorResolvesToItsDevice)
{
    auto avail = MakeAvail(TEditControllerDSPPluginsAvail::ChannelProcessingGroups);
    struct TCase
    {
        const char* Name;
        Bo_ns::IBlockObject* Shown;
        bool Expected;
    };
    const TCase cases[] = {
        {"a fader", Faders[1]->AsBO(), true},
        {"the faders' redirector", Mixer->GetFaders()->AsBO(), true},
        {"a mixer is neither", Mixer->AsBO(), false},
        {"nothing shown", nullptr, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The controller takes its starting point from the navigator's node, so changing the node
        // is enough to test another case.
        App.FakeNavigator.Node = c.Shown;
        Bo_ns::IBlockObject* context = nullptr;
        EXPECT_EQ(avail->ResolveContext(context, nullptr), c.Expected);
        if (c.Expected) {
            EXPECT_EQ(context, Device->AsQVO()->AsBO());
        }
    }
}

TEST_F(DSPPluginsTest, TheLayerListShowsPositionLabelAndTicks)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    // OtherDSP has no entry under this device's mask. It keeps its position in the list but shows
    // as unknown, with 0 ticks and no image.
    Fill(layer, {Gate, Limiter, OtherDSP});
    auto controller = MakeLayer(layer);
    // The cast brings both pointers to the same interface type before they are compared.
    EXPECT_EQ(controller->GetLayer(), static_cast<Qvd_ns::ILayer*>(&layer));
    EXPECT_EQ(Rows(*controller, 4),
              (std::vector<std::string>{"1|Gate|10|", "2|Limit(*)|30|", "3|(unknown)|0|"}));
    std::int32_t flags = 0;
    EXPECT_EQ(controller->GetElementImageIndex(controller->GetElementObject(nullptr, 1), 0, flags),
              Limiter + 100);
    EXPECT_EQ(controller->GetElementImageIndex(controller->GetElementObject(nullptr, 2), 0, flags),
              -1);
    EXPECT_EQ(controller->GetElementImageIndex(controller->GetElementObject(nullptr, 1), 1, flags),
              -1);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112004Cu);
}

TEST_F(DSPPluginsTest, AssignIsEnabledForAKnownFunctionTheOwnerAccepts)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    struct TCase
    {
        const char* Name;
        bool Event;
        std::uint32_t PluginID;
        std::int32_t Refused;
        bool Expected;
    };
    // The first case meets all conditions, and each further one changes a single input, so a
    // failure points at the condition that broke.
    const TCase cases[] = {
        {"accepted", true, Gate, -1, true},
        {"no event", false, Gate, -1, false},
        {"no entry under the mask", true, OtherDSP, -1, false},
        {"refused", true, Gate, Gate, false},
        {"id 0", true, 0, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto controller = MakeLayer(layer, c.Event);
        Refused = c.Refused;
        controller->SetPluginID(c.PluginID);
        TQXMEditControllerAction assign = TEditControllerDSPPluginsLayer::AssignAction;
        EXPECT_EQ(controller->IsActionEnabled(assign, nullptr), c.Expected);
    }
}

TEST_F(DSPPluginsTest, ANewPluginIDRefreshesTheViewUnlessSwitchedOff)
{
    auto controller = MakeLayer(LayerOf(0));
    // Counts the view updates logged since the last call and empties the log, so each check sees
    // just what happened after the one before. Calls that drop the result serve to clear the log.
    const auto viewUpdates = [this] {
        int count = 0;
        for (const std::string& call : App.Log.Calls)
            count += call.find("UpdateView") != std::string::npos ? 1 : 0;
        App.Log.Calls.clear();
        return count;
    };
    (void)viewUpdates();
    controller->SetPluginID(Gate);
    // More than zero is enough; how many updates one change causes is left open.
    EXPECT_GT(viewUpdates(), 0);
    controller->SetPluginID(Gate);
    EXPECT_EQ(viewUpdates(), 0) << "the same id";
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    (void)viewUpdates();
    controller->SetPluginID(Limiter);
    EXPECT_EQ(viewUpdates(), 0) << "switched off";
    // Switching off suppresses the refresh but not the change: the new id is still stored.
    EXPECT_EQ(controller->GetPluginID(), static_cast<std::uint32_t>(Limiter));
}

TEST_F(DSPPluginsTest, AssignInsertsBeforeTheSelectionOrAppends)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    Fill(layer, {Gate, Compressor});
    auto controller = MakeLayer(layer);
    controller->SetPluginID(Limiter);
    // Row 1 is Compressor, so Limiter goes in at index 1 and pushes it to index 2.
    SelectOnly(*controller, 1);
    controller->AssignPlugin();
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{Gate, Limiter, Compressor}));
    EXPECT_EQ(UndoStepCount(), 1u);
    // rfind with position 0 tests for a prefix, so the undo text may continue after these words.
    EXPECT_EQ(LastUndoText().rfind("Add Ch Processing", 0), 0u) << LastUndoText();
    (void)controller->ClearSelection(false);
    controller->AssignPlugin();
    // With no selection the plug-in goes to the end. Limiter is now there twice, as the layer
    // accepts the same id more than once.
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{Gate, Limiter, Compressor, Limiter}));
    EXPECT_EQ(Rows(*controller, 1).size(), 4u) << "rebuilt";
}

TEST_F(DSPPluginsTest, ADroppedFunctionGoesAheadOfTheRowItFallsOn)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    Fill(layer, {Gate, Compressor});
    auto controller = MakeLayer(layer);
    // Set to a different function than the one dragged, so the result shows that the drop uses the
    // dragged function and leaves the stored id alone.
    controller->SetPluginID(Gate);
    TQXMEditCtrlDragObject drag({}, nullptr);
    DragFunction(drag, Function(Limiter, Mask), 1);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    controller->DoDragDrop(&drag);
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{Gate, Limiter, Compressor}));
    EXPECT_EQ(controller->GetPluginID(), static_cast<std::uint32_t>(Gate)) << "untouched";
    EXPECT_EQ(Asked.back(), Limiter) << "the owner was asked about the dropped function";

    Refused = Compressor;
    TQXMEditCtrlDragObject refused({}, nullptr);
    DragFunction(refused, Function(Compressor, Mask), 0);
    // Dropped without a DoDragOver before it, so the drop has to ask the owner itself and cannot
    // rely on an earlier verdict.
    controller->DoDragDrop(&refused);
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{Gate, Limiter, Compressor}));

    TQXMEditCtrlDragObject other({}, nullptr);
    // The device's edit object is a valid source object but no DSP function, and the drag does not
    // come from the own view either.
    other.AddSrcObject(Device->AsQVO()->AsEditObject());
    EXPECT_TRUE(controller->DoDragOver(&other));
    EXPECT_FALSE(other.GetAccept()) << "neither a function nor an own row";
}

TEST_F(DSPPluginsTest, DraggingAPluginWithinTheListMovesItInOneStep)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    Fill(layer, {Gate, Compressor, Limiter});
    auto controller = MakeLayer(layer);
    // A drag inside the list carries no source objects; the selected row is the one that moves.
    SelectOnly(*controller, 0);
    TQXMEditCtrlDragObject drag({}, nullptr);
    drag.SetSourceObject(View);
    // The hit row is the index the plug-in ends up at. Taking Gate out leaves Compressor and
    // Limiter, and putting it back at index 2 makes it the last.
    drag.SetHitIndex(2);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    controller->DoDragDrop(&drag);
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{Compressor, Limiter, Gate}));
    // Taking out and putting back count as one step, so a single undo restores the old order.
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_EQ(LastUndoText().rfind("Change Ch Processing Order", 0), 0u) << LastUndoText();
    EXPECT_EQ(controller->GetSelectedCount(), 0u);
    EXPECT_EQ(Rows(*controller, 2), (std::vector<std::string>{"1|Comp", "2|Limit(*)", "3|Gate"}));
}

TEST_F(DSPPluginsTest, ADoubleClickRemovesTheSelectedPlugin)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    Fill(layer, {Gate, Compressor, Limiter});
    auto controller = MakeLayer(layer);
    (void)controller->ClearSelection(false);
    // The row passed in is valid, yet nothing is removed: the selection decides what goes, not the
    // row that was clicked.
    controller->DoDblClick(1, 0);
    EXPECT_EQ(Plugins(layer).size(), 3u) << "nothing selected";
    SelectOnly(*controller, 1);
    controller->DoDblClick(1, 0);
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{Gate, Limiter}));
    EXPECT_EQ(LastUndoText().rfind("Remove Ch Processing", 0), 0u) << LastUndoText();
    EXPECT_EQ(controller->GetSelectedCount(), 0u);
}

TEST_F(DSPPluginsTest, IndicesFromParametersAreCheckedAgainstTheVector)
{
    Qvd_ns::TLayer& layer = LayerOf(0);
    Fill(layer, {Gate, Compressor});
    auto controller = MakeLayer(layer);
    struct TCase
    {
        const char* Name;
        TQXMEditControllerAction Action;
        std::int32_t Index;
        std::int32_t IndexTo;
        bool Result;
        std::vector<std::uint32_t> Expected;
    };
    // The cases share one layer and build on each other, so their order matters: the first adds
    // Limiter and the later ones expect it. Actions 100, 101 and 102 insert, remove and move. An
    // index past the end appends on insert but fails on remove and as the start of a move, while a
    // target of -1 moves Gate from 0 to the end.
    const TCase cases[] = {
        {"insert beyond the end appends", 100, 9, 0, true, {Gate, Compressor, Limiter}},
        {"remove beyond the end", 101, 3, 0, false, {Gate, Compressor, Limiter}},
        {"move from beyond the end", 102, 5, 0, false, {Gate, Compressor, Limiter}},
        {"move below the rows goes last", 102, 0, -1, true, {Compressor, Limiter, Gate}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQXMEditCtrlDragObject* params = controller->CreateActionParams(c.Action, {}, false, true);
        ASSERT_NE(params, nullptr);
        (void)params->SetParam<std::int32_t>(c.Action == 102 ? u"IndexFrom" : u"Index", c.Index);
        (void)params->SetParam<std::int32_t>(u"IndexTo", c.IndexTo);
        (void)params->SetParam<std::uint32_t>(u"PluginID", Limiter);
        bool handled = false;
        bool updateView = false;
        // The result tells whether the vector was changed, and handled tells whether the action
        // belongs to this controller. A bad index gives false for the first and true for the
        // second.
        EXPECT_EQ(controller->DoOnAction(c.Action, params, handled, updateView), c.Result);
        EXPECT_TRUE(handled);
        EXPECT_EQ(Plugins(layer), c.Expected);
        params->Reset();
    }
    bool handled = false;
    bool updateView = false;
    EXPECT_FALSE(controller->DoOnAction(100, nullptr, handled, updateView));
    EXPECT_TRUE(handled) << "handled without parameters too";
}

TEST_F(DSPPluginsTest, UndoRestoresTheVectorAfterEveryLayerAction)
{
    const std::vector<std::uint32_t> before{Gate, Compressor, Limiter};
    struct TCase
    {
        const char* Name;
        std::function<void(TEditControllerDSPPluginsLayer&)> Act;
    };
    // Each action has to change the vector visibly. Assigning gives Gate, Gate, Compressor,
    // Limiter, unassigning drops Limiter, and sorting moves Limiter to the front.
    const TCase cases[] = {
        {"assign",
         [](TEditControllerDSPPluginsLayer& c) {
             SelectOnly(c, 0);
             c.AssignPlugin();
         }},
        {"unassign",
         [](TEditControllerDSPPluginsLayer& c) {
             SelectOnly(c, 2);
             c.UnassignPlugin();
         }},
        {"sort",
         [this](TEditControllerDSPPluginsLayer& c) {
             SelectOnly(c, 2);
             TQXMEditCtrlDragObject drag({}, nullptr);
             drag.SetSourceObject(View);
             drag.SetHitIndex(0);
             c.DoDragDrop(&drag);
         }},
    };
    Qvd_ns::TLayer& layer = LayerOf(0);
    // Filled once for all cases, since the undo at the end of each one has to bring this state
    // back for the next.
    Fill(layer, {Gate, Compressor, Limiter});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto controller = MakeLayer(layer);
        controller->SetPluginID(Gate);
        c.Act(*controller);
        // Stops the test if the action did nothing, because the comparison after the undo would
        // then pass without proving anything.
        ASSERT_NE(Plugins(layer), before);
        EXPECT_EQ(UndoStepCount(), 1u);
        Undo();
        EXPECT_EQ(Plugins(layer), before);
        // Empties the history so that the next case starts counting from zero again.
        ClearHistory();
    }
}

// The main window refreshes its fitting display after these actions, keyed by the low half
// of the controller id times 65536 plus the action id; the keys are contracts with it.
TEST_F(DSPPluginsTest, TheFittingRelevantActionsAreKeyedOnTheControllerIds)
{
    // The mask keeps the low half of the id, 0x004C, which the multiplication moves into the upper
    // half of the key. Action 100 is 0x64 and fills the lower half, giving 0x004C0064.
    EXPECT_EQ((Qvlogic_ns::ECID_EditControllerDSPPluginsLayer & 0xFFFF) * 65536u
                  + TEditControllerDSPPluginsLayer::AssignAction,
              0x004C0064u);
    EXPECT_EQ((Qvlogic_ns::ECID_EditControllerDSPPluginsLayer & 0xFFFF) * 65536u
                  + TEditControllerDSPPluginsLayer::UnassignAction,
              0x004C0065u);
    // This key uses the id of another controller, with low half 0x002E, and the general delete
    // action, whose value is 7.
    EXPECT_EQ((Qvlogic_ns::ECID_EditControllerFixedProcFct & 0xFFFF) * 65536u
                  + Qxm_ctrls::ecaDelete,
              0x002E0007u);
}

}  // namespace Testing
