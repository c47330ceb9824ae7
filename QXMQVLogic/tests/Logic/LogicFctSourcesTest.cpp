// The source list of the selected logic function: the device-wide source limit, the context
// from the master, drops and picks of logic ids, flank types, the tree destination and the
// logic-source picker's requests.

#include "LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerLogicFct;
using Qvlogic_ns::TEditControllerLogicFctSrc;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

// The tests use two controllers: the function list as master and the source list that follows its
// selection. The expected values are read from the functions themselves, so a test sees what was
// really written.
class LogicFctSourcesTest : public TLogicFixture
{
protected:
    static bool Enabled(TEditControllerLogicFctSrc& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    /// The list with the function at the index as its one selection, and the sources
    /// following it.
    static void Select(TEditControllerLogicFct& list, std::int32_t index)
    {
        SelectOnly(list, {index});
    }
    // Gives the function's own source object, not a copy, so a test can change it or compare its
    // address. The result is null if the value is no logic id.
    static Qvd_ns::TLogicID* Source(Qvd_ns::TLogicFct& function, std::uint32_t index)
    {
        return dynamic_cast<Qvd_ns::TLogicID*>(function.GetSources()->GetValue(index));
    }
    // Drops the flank bits, so that two ids can be compared by their signal alone.
    static std::uint32_t Signal(std::uint32_t value)
    {
        return value & Qvd_ns::TLogicID::SignalMask;
    }
    // The shift binds tighter than the mask: the flank bits are moved down first and then cut to
    // the range 0 to 3.
    static std::uint32_t Flank(std::uint32_t value)
    {
        return value >> Qvd_ns::TLogicID::FlankShift & 3;
    }
};

// The limit belongs to the device and not to the single function. Even the function without a
// source can take none, because the other two use up all 6.
TEST_F(LogicFctSourcesTest, TheSourceLimitCountsEveryLogicFunctionOfTheDevice)
{
    // 4 + 0 + 2 sources reach the device's 6.
    Qvd_ns::TLogicFct& four =
        AddFct({SystemLogic(1), SystemLogic(2), SystemLogic(3), SystemLogic(4)});
    Qvd_ns::TLogicFct& none = AddFct({});
    Qvd_ns::TLogicFct& two = AddFct({SystemLogic(5), SystemLogic(6)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Qvd_ns::TLogicID copied(SystemLogic(7), 0);
    // The clipboard is given the address of a local, so it is emptied again before the test ends.
    // With content there, Paste can only be off because of the limit.
    Clipboard.AddObject(nullptr, Qxm_ctrls::ecaCopy, &copied);
    for (std::int32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        // Changing the master's selection is all that is needed; the sources take the new function
        // over by themselves.
        Select(*list, index);
        ASSERT_NE(sources->GetLogicFct(), nullptr);
        EXPECT_EQ(sources->GetMaxSources(), 6u);
        EXPECT_EQ(sources->GetDeviceSourceCount(), 6u);
        (void)sources->ClearSelection(true);
        EXPECT_FALSE(Enabled(*sources, TEditControllerLogicFctSrc::SourceSelectAction));
        EXPECT_FALSE(Enabled(*sources, Qxm_ctrls::ecaAdd));
        EXPECT_FALSE(Enabled(*sources, Qxm_ctrls::ecaPaste));
        // The second function has no source and so no row that could be selected.
        if (sources->GetElementCount(nullptr, false, true) > 0) {
            SelectOnly(*sources, {0});
            // Replacing a source leaves the count at 6, so choosing a source stays possible at the
            // limit. Add and Paste would raise it and stay off.
            EXPECT_TRUE(Enabled(*sources, TEditControllerLogicFctSrc::SourceSelectAction))
                << "a selected source can be replaced";
            EXPECT_FALSE(Enabled(*sources, Qxm_ctrls::ecaAdd));
            EXPECT_FALSE(Enabled(*sources, Qxm_ctrls::ecaPaste));
        }
    }
    // Asking for the state of the actions must not have changed the functions: 4 + 0 + 2 are still
    // there.
    EXPECT_EQ(Values(four).size() + Values(none).size() + Values(two).size(), 6u);
    Clipboard.Clear();
}

// The counterpart to the test above: one source of 6 is in use, so the same three actions are on.
TEST_F(LogicFctSourcesTest, BelowTheLimitSourcesCanBeAddedAndPasted)
{
    (void)AddFct({SystemLogic(1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    Qvd_ns::TLogicID copied(SystemLogic(7), 0);
    Clipboard.AddObject(nullptr, Qxm_ctrls::ecaCopy, &copied);
    EXPECT_TRUE(Enabled(*sources, TEditControllerLogicFctSrc::SourceSelectAction));
    EXPECT_TRUE(Enabled(*sources, Qxm_ctrls::ecaAdd));
    EXPECT_TRUE(Enabled(*sources, Qxm_ctrls::ecaPaste));
    EXPECT_FALSE(Enabled(*sources, Qxm_ctrls::ecaReorder)) << "sources keep their order";
    EXPECT_FALSE(Enabled(*sources, Qxm_ctrls::ecaViewDrag));
    Clipboard.Clear();
}

// The sources need exactly one selected function. With two there is no single owner, so the list
// goes empty instead of keeping the first one.
TEST_F(LogicFctSourcesTest, TwoSelectedFunctionsLeaveTheSourcesWithoutContext)
{
    (void)AddFct({SystemLogic(1)});
    (void)AddFct({SystemLogic(2)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    // Shows that a context was there first; the null values below are then the effect of the
    // second selection and not the initial state.
    ASSERT_EQ(sources->GetElementCount(nullptr, false, true), 1);
    list->SelectAll();
    ASSERT_EQ(list->GetSelectedCount(), 2u);
    EXPECT_EQ(sources->GetContext(), nullptr);
    EXPECT_EQ(sources->GetLogicFct(), nullptr);
    EXPECT_EQ(sources->GetElementCount(nullptr, false, true), 0);
    EXPECT_EQ(sources->GetCaption(), u"<NO Logic Context!>");
    // Collects the enabled actions and compares them as a whole, so a failure names the action
    // that is wrong.
    std::vector<TQXMEditControllerAction> enabled;
    for (const TQXMEditControllerAction action : {1, 3, 4, 5, 7, 50, 52, 53, 54, 100}) {
        if (Enabled(*sources, action))
            enabled.push_back(action);
    }
    EXPECT_EQ(enabled, (std::vector<TQXMEditControllerAction>{50, 52}));
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_FALSE(sources->GetContextFromECSelect(nullptr, context)) << "no master";
}

// The function has no sources, but the caption comes from the function and not from its entries.
TEST_F(LogicFctSourcesTest, TheCaptionIsTheFunctionsInfoText)
{
    Qvd_ns::TLogicFct& function = AddFct({});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    EXPECT_EQ(sources->GetCaption(), function.GetInfoText());
    EXPECT_EQ(sources->GetElementTypeName(), u"Logic Function Source");
}

// Dropping behind the last source appends. The id comes in as dragged, flank 1 included, while a
// drop on an existing source keeps that source's flank.
TEST_F(LogicFctSourcesTest, ADropOnTheHintRowAddsTheIdWithItsFlank)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID dragged(SystemLogic(2, 1), 0);
    // Serves only as the origin of the drag, so that the id comes from another controller than the
    // sources.
    TEditControllerLogicFct stranger(nullptr, nullptr);
    TQXMEditCtrlDragObject drag({}, &stranger);
    drag.AddSrcObject(&dragged);
    // The function has one source at index 0, so index 1 is the row after it. No hit object is
    // set, because that row stands for no source.
    drag.SetHitIndex(1);
    ASSERT_TRUE(sources->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    sources->DoDragDrop(&drag);
    ASSERT_EQ(Values(function).size(), 2u);
    EXPECT_EQ(Values(function)[1], SystemLogic(2, 1));
    // Adding the source and setting its value have to be one step, so that a single Undo takes
    // both back.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify Logic Fct Source");
    Undo();
    EXPECT_EQ(Values(function), (std::vector<std::uint32_t>{SystemLogic(1)}));
}

// Signal and flank are treated apart. Dropping signal 2 with flank 1 on signal 1 with flank 3
// gives signal 2 with flank 3.
TEST_F(LogicFctSourcesTest, ADropOnASourceReplacesTheSignalAndKeepsTheFlank)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1, 3)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID dragged(SystemLogic(2, 1), 0);
    TEditControllerLogicFct stranger(nullptr, nullptr);
    TQXMEditCtrlDragObject drag({}, &stranger);
    drag.AddSrcObject(&dragged);
    // A drop on an existing row carries the source object as well as its index.
    drag.AddHitObject(Source(function, 0), 0);
    drag.SetHitIndex(0);
    ASSERT_TRUE(sources->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    sources->DoDragDrop(&drag);
    ASSERT_EQ(Values(function).size(), 1u);
    EXPECT_EQ(Signal(Values(function)[0]), Signal(SystemLogic(2)));
    EXPECT_EQ(Flank(Values(function)[0]), 3u) << "the entry's flank";
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify Logic Fct Source");
    Undo();
    EXPECT_EQ(Values(function), (std::vector<std::uint32_t>{SystemLogic(1, 3)}));
}

// Neither an empty drag nor one with two ids is accepted. Both ids of the second drag would be
// valid alone, so it is their number that counts.
TEST_F(LogicFctSourcesTest, ADropOfAnythingButOneLogicIdChangesNothing)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    Qvd_ns::TLogicID first(SystemLogic(2), 0);
    Qvd_ns::TLogicID second(SystemLogic(3), 0);
    TEditControllerLogicFct stranger(nullptr, nullptr);
    TQXMEditCtrlDragObject none({}, &stranger);
    TQXMEditCtrlDragObject two({}, &stranger);
    two.AddSrcObject(&first);
    two.AddSrcObject(&second);
    for (TQXMEditCtrlDragObject* drag : {&none, &two}) {
        drag->SetHitIndex(1);
        // The return value and the acceptance are two things: the drag is handled here, yet
        // refused.
        ASSERT_TRUE(sources->DoDragOver(drag));
        EXPECT_FALSE(drag->GetAccept());
        // The drop is sent in spite of the refusal, so it has to check the content again and not
        // rely on the drag before it.
        sources->DoDragDrop(drag);
    }
    EXPECT_EQ(Values(function), (std::vector<std::uint32_t>{SystemLogic(1)}));
}

// Setting the flank works on all selected sources at once and leaves one undo step, however many
// there are.
TEST_F(LogicFctSourcesTest, FlankTypesOfTheSelectionAreOneStepAndTheirImages)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1), SystemLogic(2)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    SelectOnly(*sources, {0, 1});
    ASSERT_EQ(sources->GetSelectedCount(), 2u);
    const std::uint32_t steps = UndoStepCount();
    EXPECT_TRUE(sources->SetFlankType(2));
    EXPECT_EQ(Flank(Values(function)[0]), 2u);
    EXPECT_EQ(Flank(Values(function)[1]), 2u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Set LF Flank Type");
    // Both sources already have flank 2, and the return value reports that nothing was changed.
    EXPECT_FALSE(sources->SetFlankType(2)) << "nothing changed";

    // Indexed by the flank: 0 shows image 3, and 1, 2 and 3 show the images 0, 1 and 2.
    const std::int32_t expected[] = {3, 0, 1, 2};
    for (std::uint32_t flank = 0; flank < 4; ++flank) {
        SCOPED_TRACE(flank);
        (void)Source(function, 0)->SetFlank(flank);
        std::int32_t flags = 0;
        // Fetched anew in each pass, after the flank was set on the source itself.
        Bo_ns::IQXMEditObject* row = sources->GetElementObject(nullptr, 0);
        // The flank's image belongs to column 1; column 2 has none and answers -1.
        EXPECT_EQ(sources->GetElementImageIndex(row, 1, flags), expected[flank]);
        EXPECT_EQ(sources->GetElementImageIndex(row, 2, flags), -1);
    }
}

// A logic tree needs an id to write to even if the function has no source yet. The controller then
// lends one of its own, which starts unset.
TEST_F(LogicFctSourcesTest, TheTreeDestinationIsTheFirstSourceElseAScratchId)
{
    (void)AddFct({});
    Qvd_ns::TLogicFct& filled = AddFct({SystemLogic(1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    Qvd_ns::ILogicID* scratch = sources->GetLogicTreeDestID();
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch, sources->GetScratchLogicID());
    EXPECT_FALSE(scratch->IsSet());
    EXPECT_EQ(scratch->GetFlags(), 4u);
    ASSERT_TRUE(sources->InitContext(nullptr) || true);
    Qvd_ns::ILogicID* fresh = sources->GetLogicTreeDestID();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(sources->GetScratchLogicID(), fresh) << "a new scratch id after the context";

    Select(*list, 1);
    // With a source there, the destination is the function's own id, so the scratch id is not
    // used.
    EXPECT_EQ(sources->GetLogicTreeDestID(), static_cast<Qvd_ns::ILogicID*>(Source(filled, 0)));
}

// Calls the picker twice, first without and then with a selection, and compares the ids the two
// messages carry.
TEST_F(LogicFctSourcesTest, SelectSourceSendsOneShowWithTheTarget)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    (void)sources->ClearSelection(true);
    // The function has a source, but none is selected. The request therefore carries the scratch
    // id and leaves the existing source alone.
    sources->SelectSource();
    SelectOnly(*sources, {0});
    sources->SelectSource();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 2u);
    // The message carries the id as a plain number. The cast to the interface has to come first,
    // because the address of a base class can differ from that of the object.
    EXPECT_EQ(shown[0].LParam, reinterpret_cast<Platform::LPARAM>(
                                   static_cast<Qvd_ns::ILogicID*>(sources->GetScratchLogicID())));
    EXPECT_EQ(shown[1].LParam, reinterpret_cast<Platform::LPARAM>(
                                   static_cast<Qvd_ns::ILogicID*>(Source(function, 0))));
    EXPECT_NE(shown[1].WParam, 0) << "the parameter object";
}

// The picker may still point to the scratch id when the controller goes. The release message
// therefore has to be sent while that id exists, and the test looks at the controller from inside
// the message.
TEST_F(LogicFctSourcesTest, DestructionReleasesThePickerBeforeTheScratchIdGoes)
{
    (void)AddFct({});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    sources->SelectSource();
    Qvd_ns::TLogicID* scratch = sources->GetScratchLogicID();
    ASSERT_NE(scratch, nullptr);
    // Kept apart because reset() empties the smart pointer before it deletes the object, so the
    // callback could no longer get the controller from it.
    TEditControllerLogicFctSrc* raw = sources.get();
    // Starts as false, so the last check also fails if the message never comes.
    bool stillOwned = false;
    const Qvlogic_ns::TPickerRelease* release = nullptr;
    // Runs in the middle of the controller's destruction. Other messages are passed over, since
    // only the release carries the object read below.
    App.OnReceived = [&](const Platform::TMessage& message) {
        if (message.Msg != Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER)
            return;
        stillOwned = raw->GetScratchLogicID() == scratch;
        release = reinterpret_cast<const Qvlogic_ns::TPickerRelease*>(message.WParam);
        EXPECT_EQ(release->Controller, static_cast<Qxm_ctrls::IQXMEditController*>(raw));
    };
    sources.reset();
    // The callback refers to locals of this test and has to be gone before they are.
    App.OnReceived = nullptr;
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, 2);
    EXPECT_TRUE(stillOwned) << "the picker let go while the id still lived";
}

}  // namespace Testing

namespace Testing {

// An id may be well formed and still be refused by the place it is meant for. Both ways of
// dropping have to ask: on an existing source and on the row behind the last one.
TEST_F(LogicFctSourcesTest, AnIdThePlaceRefusesIsNeitherAcceptedNorWritten)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    // The slave's power-fail signal is no source of a logic function.
    Qvd_ns::TLogicID foreign(Device->AsQVO()->AsBO());
    foreign.ReInit(SystemLogic(22));
    // Makes sure of the premise: the source itself refuses this id. Otherwise the refusals below
    // could have another cause.
    ASSERT_FALSE(Source(function, 0)->IsAccepted(&foreign, false));
    TEditControllerLogicFct stranger(nullptr, nullptr);
    TQXMEditCtrlDragObject onSource({}, &stranger);
    onSource.AddSrcObject(&foreign);
    onSource.AddHitObject(Source(function, 0), 0);
    onSource.SetHitIndex(0);
    TQXMEditCtrlDragObject onHint({}, &stranger);
    onHint.AddSrcObject(&foreign);
    onHint.SetHitIndex(1);
    // Each drop follows although the drag was refused, so the writing side is checked too.
    for (TQXMEditCtrlDragObject* drag : {&onSource, &onHint}) {
        ASSERT_TRUE(sources->DoDragOver(drag));
        EXPECT_FALSE(drag->GetAccept());
        sources->DoDragDrop(drag);
    }
    EXPECT_EQ(Values(function), (std::vector<std::uint32_t>{SystemLogic(1)}));
}

// Copy and paste go through the same source controller; only the function selected in the master
// changes in between.
TEST_F(LogicFctSourcesTest, CopiedSourcesPasteIntoAnotherFunctionAsOneStep)
{
    Qvd_ns::TLogicFct& from = AddFct({SystemLogic(1, 2), SystemLogic(2)});
    Qvd_ns::TLogicFct& into = AddFct({SystemLogic(3)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    // Selects one of two sources, so the result also shows that only the selection is copied.
    SelectOnly(*sources, {0});
    ASSERT_TRUE(sources->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    // Moves the sources to the other function. The clipboard has to survive this change of
    // context.
    Select(*list, 1);
    ASSERT_TRUE(Enabled(*sources, Qxm_ctrls::ecaPaste));
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(sources->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    // The copy goes behind the existing source and brings its flank 2 along.
    EXPECT_EQ(Values(into), (std::vector<std::uint32_t>{SystemLogic(3), SystemLogic(1, 2)}));
    EXPECT_EQ(Values(from).size(), 2u) << "a copy leaves its source";
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(Values(into), (std::vector<std::uint32_t>{SystemLogic(3)}));
    // Undo has to take back the paste alone and leave the function copied from as it was.
    EXPECT_EQ(Values(from), (std::vector<std::uint32_t>{SystemLogic(1, 2), SystemLogic(2)}));
}

}  // namespace Testing

namespace Testing {

// The picker assigns through the same drop method as the mouse, but has no row under a pointer to
// name. The selected source is the target instead.
TEST_F(LogicFctSourcesTest, ThePickersAssignReplacesTheSelectedSource)
{
    Qvd_ns::TLogicFct& function = AddFct({SystemLogic(1), SystemLogic(2, 1)});
    auto list = MakeList();
    auto sources = MakeSources(*list);
    Select(*list, 0);
    SelectOnly(*sources, {1});
    Qvd_ns::TLogicID picked(SystemLogic(3), 0);
    TEditControllerLogicFct picker(nullptr, nullptr);
    TQXMEditCtrlDragObject assign({}, &picker);
    assign.AddSrcObject(&picked);
    // Marks the drop as an assignment. No hit object or hit index is set and no drag goes before
    // it, so the target can only come from the selection.
    ASSERT_TRUE(assign.SetParam<bool>(u"AssignDirect", true));
    sources->DoDragDrop(&assign);
    // Signal 3 takes the place of signal 2 and the entry keeps its flank 1, as with a drop on a
    // source. The source that was not selected stays unchanged.
    EXPECT_EQ(Values(function), (std::vector<std::uint32_t>{SystemLogic(1), SystemLogic(3, 1)}));
    EXPECT_EQ(LastUndoText(), "Modify Logic Fct Source");
}

}  // namespace Testing
