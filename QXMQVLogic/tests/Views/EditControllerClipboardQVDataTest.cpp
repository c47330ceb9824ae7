/*
 * Drives the view of the project's clipboard, which shows logic, audio and pot ids from three
 * lists as one run of rows. The fixture fills the lists, MakeClipboard builds the view, and the
 * tests then delete, drop, drag, clear or send notifications. The view's Fills member counts how
 * often the rows are rebuilt. Tests store it before an operation and compare the difference
 * afterwards, which shows that an operation on several objects rebuilds once and that some
 * operations do not rebuild at all.
 */
#include "ClipboardFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerClipboardQVData;
using Testing::TCountingClipboard;

// Adds short ways to read the rows and to call the view's handlers directly, without going through
// a window.
class ClipboardViewTest : public Testing::ClipboardFixture
{
protected:
    /// The rows' ids and data words, in order.
    static std::vector<std::pair<std::int32_t, std::int32_t>> Rows(TCountingClipboard& view)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> rows;
        for (const Bo_ns::TListObject& row : *view.GetContextList())
            rows.emplace_back(row.GetID(), row.GetData());
        return rows;
    }
    // The index counts over all three lists. With two logic ids and one audio id in front, index 4
    // is the second pot id.
    static Bo_ns::IQXMEditObject* RowObject(TCountingClipboard& view, std::uint32_t index)
    {
        return (*view.GetContextList())[index].GetEditObject();
    }
    // Passes on two separate answers: the return value tells whether the action did something,
    // handled whether the view took it as its own. Handled starts as false, so a true afterwards
    // can only come from the view. The update flag is dropped, as the tests count rebuilds
    // instead.
    static bool Run(TCountingClipboard& view,
                    TQXMEditControllerAction actionID,
                    TQXMEditCtrlDragObject* params,
                    bool& handled)
    {
        bool update = false;
        handled = false;
        return view.DoOnAction(actionID, params, handled, update);
    }
    // Hands the message straight to the view's handler. The way through the application's window
    // has a test of its own at the end.
    static void Notify(TCountingClipboard& view, Platform::WPARAM code)
    {
        Platform::TMessage message{};
        message.Msg = Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED;
        message.WParam = code;
        view.DoHandleECMsg(message);
    }
};

TEST_F(ClipboardViewTest, RowsRunOverTheThreeListsAndRemovalHitsTheRightList)
{
    AddLogic(0x01000011);
    AddLogic(0x01000012);
    AddAudio(0x01000101);
    AddPot(0x0100A001);
    AddPot(0x0100A002);
    AddPot(0x0100A003);
    auto view = MakeClipboard();
    using TRow = std::pair<std::int32_t, std::int32_t>;
    // The first number runs on across the lists from 0 to 5. The second is 1 for the logic ids and
    // 2 for the audio and the pot ids alike, so it does not tell those two kinds apart.
    EXPECT_EQ(Rows(*view), (std::vector<TRow>{{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(view->GetElementTypeName(), u"Clipboard QVData");

    // Row 4 lies behind two logic ids and one audio id, so it stands for index 4 - 2 - 1 = 1 of
    // the pot list, which is 0x0100A002.
    TQXMEditCtrlDragObject* params = DragOf(*view, {RowObject(*view, 4)});
    bool handled = false;
    EXPECT_TRUE(Run(*view, ecaDelete, params, handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(ValuesOf(Clip().GetPotIDs()), (std::vector<std::uint32_t>{0x0100A001, 0x0100A003}));
    // The other two lists keep their sizes, which shows that the row number was not applied to the
    // wrong list.
    EXPECT_EQ(Clip().GetLogicIDs().Size(), 2u);
    EXPECT_EQ(Clip().GetAudioIDs().Size(), 1u);
    EXPECT_EQ(view->GetContextList()->Count(), 5u);
}

TEST_F(ClipboardViewTest, RemovingSeveralRowsLooksEachUpInTheListsAsTheyStand)
{
    for (std::uint32_t value : {0x01000001u, 0x01000002u, 0x01000003u})
        AddLogic(value);
    AddAudio(0x01000101);
    auto view = MakeClipboard();
    // The rows of the first and third logic ids and the audio id: after the first removal
    // the third id sits one place earlier, and the audio id's row position is stale.
    TQXMEditCtrlDragObject* params =
        DragOf(*view, {RowObject(*view, 0), RowObject(*view, 2), RowObject(*view, 3)});
    const int fills = view->Fills;
    bool handled = false;
    EXPECT_TRUE(Run(*view, ecaDelete, params, handled));
    // The list 1, 2, 3 becomes 2, 3 after the first removal. The third id is then found at index
    // 1, not 2, and only the middle one is left.
    EXPECT_EQ(ValuesOf(Clip().GetLogicIDs()), (std::vector<std::uint32_t>{0x01000002}));
    EXPECT_EQ(Clip().GetAudioIDs().Size(), 0u);
    // Three removals share one rebuild. Rebuilding after each of them would replace rows that the
    // drag object still refers to.
    EXPECT_EQ(view->Fills, fills + 1);
}

TEST_F(ClipboardViewTest, TextsAndImagesFollowTheKind)
{
    AddLogic(0x01000011);
    AddAudio(0x01000101);
    AddPot(0x0100A001);
    auto view = MakeClipboard();
    std::int32_t index = 0;
    std::int32_t flags = 0;
    auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(RowObject(*view, 0));
    auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(RowObject(*view, 1));
    auto* pot = dynamic_cast<Qvd_ns::TPotID*>(RowObject(*view, 2));
    // A fatal check, as the casts give null if a row holds another kind of object and the pointers
    // are used below.
    ASSERT_TRUE(logic && audio && pot);
    // Each row holds a copy of its own.
    EXPECT_NE(logic, &Clip().GetLogicIDs()[0]);
    // The expected texts come from the row objects themselves. The test therefore fixes which text
    // function and which flags the view uses for each kind, not the wording.
    EXPECT_EQ(view->GetElementText(logic, 0, index), logic->GetDisplayText(true, false));
    EXPECT_EQ(view->GetElementText(audio, 1, index),
              audio->GetDisplayText(false, true, false, false));
    EXPECT_EQ(view->GetElementText(pot, 0, index), pot->GetText(1, true));
    // The image follows the kind and not the order of the lists: logic ids come first but have
    // image 1, audio ids have image 0.
    EXPECT_EQ(view->GetElementImageIndex(logic, 0, flags), 1);
    EXPECT_EQ(view->GetElementImageIndex(audio, 0, flags), 0);
    EXPECT_EQ(view->GetElementImageIndex(pot, 0, flags), 2);

    // An object of none of the three kinds gets a fixed text and the image index -1 instead of a
    // failure.
    Testing::TGainItem& other = AddItem(u"Other", u"1");
    EXPECT_EQ(view->GetElementText(&other, 0, index), u"Unknown Clipboard data!");
    EXPECT_EQ(view->GetElementImageIndex(&other, 0, flags), -1);
}

TEST_F(ClipboardViewTest, DroppingAnIdHeldAlreadyAddsNothingAndDoesNotRebuild)
{
    AddLogic(0x01000011);
    auto view = MakeClipboard();
    const int fills = view->Fills;
    // Another object with the same value as the stored id. The drop is recognised as a duplicate
    // by value, not by address.
    Qvd_ns::TLogicID held(0x01000011, 0);
    view->OnDragDrop(DragOf(*view, {&held}), 0);
    // Even with the refresh flag set, an id that is held already causes no rebuild. For an object
    // that provides signals the flag does cause one, as a later test shows.
    view->AddClipboardObject(&held, true);
    EXPECT_EQ(Clip().GetLogicIDs().Size(), 1u);
    EXPECT_EQ(view->Fills, fills);

    // A new value goes to the end of its list and costs one rebuild.
    Qvd_ns::TLogicID fresh(0x01000012, 0);
    view->OnDragDrop(DragOf(*view, {&fresh}), 0);
    EXPECT_EQ(ValuesOf(Clip().GetLogicIDs()), (std::vector<std::uint32_t>{0x01000011, 0x01000012}));
    EXPECT_EQ(view->Fills, fills + 1);
}

TEST_F(ClipboardViewTest, LogicProvidersWithEqualIdsAddOneEntryEach)
{
    auto view = MakeClipboard();
    // Two providers at the same offset of the same address word give the same id.
    Testing::TLogicProviding providing(&Device, 0x40, {2, 2, 5});
    const std::uint32_t first = providing.Providers[0]->GetLogicID();
    const std::uint32_t third = providing.Providers[2]->GetLogicID();
    // Confirms the setup before the view is asked: offsets 2 and 2 share one id, while offset 5
    // has its own. Without this the result below would prove nothing about duplicates.
    ASSERT_EQ(first, providing.Providers[1]->GetLogicID());
    ASSERT_NE(first, third);
    view->AddClipboardObject(&providing, true);
    // Three providers leave two entries, in the order of the providers. The audio list stays
    // empty.
    EXPECT_EQ(ValuesOf(Clip().GetLogicIDs()), (std::vector<std::uint32_t>{first, third}));
    EXPECT_EQ(Clip().GetAudioIDs().Size(), 0u);
}

TEST_F(ClipboardViewTest, OnlyInputRangesOfASignalProviderAddTheirFirstId)
{
    auto view = MakeClipboard();
    Testing::TSignalsObject outputs(&Device);
    // The second argument marks an output range, and outputs add nothing to the audio list.
    outputs.AddRange(0x01000201, true);
    outputs.AddRange(0x01000202, true);
    const int fills = view->Fills;
    view->AddClipboardObject(&outputs, true);
    EXPECT_EQ(Clip().GetAudioIDs().Size(), 0u);
    // With refresh the rows are rebuilt even when nothing came.
    EXPECT_EQ(view->Fills, fills + 1);

    Testing::TSignalsObject inputs(&Device);
    // An input, an output and the first input once more: the output is passed over and the
    // repeated id is stored once, so one entry remains.
    inputs.AddRange(0x01000301, false);
    inputs.AddRange(0x01000302, true);
    inputs.AddRange(0x01000301, false);
    view->AddClipboardObject(&inputs, false);
    EXPECT_EQ(ValuesOf(Clip().GetAudioIDs()), (std::vector<std::uint32_t>{0x01000301}));
}

TEST_F(ClipboardViewTest, DragOverDecidesAtTheEntryForExactlyOneSource)
{
    auto view = MakeClipboard();
    Qvd_ns::TLogicID logic(0x01000011, 0);
    Qvd_ns::TAudioID audio(0x01000101, 1);
    Qvd_ns::TPotID pot(0x0100A001);
    // No ranges are added to this object, and it is accepted all the same. The object that
    // provides logic ids is treated differently: without a provider it is refused.
    Testing::TSignalsObject signals(&Device);
    Testing::TLogicProviding providing(&Device, 0x40, {1});
    Testing::TLogicProviding bare(&Device, 0x50, {});
    Bo_ns::TQXMEditObjectDummy dummy(u"Other", 0, 0);
    struct TCase
    {
        std::vector<Bo_ns::IQXMEditObject*> Sources;
        bool Accept;
    };
    // Each kind of id is accepted alone, but two of them together are refused, and so is a drag
    // without a source.
    const TCase cases[] = {
        {{&logic}, true},   {{&audio}, true},        {{&pot}, true},
        {{&signals}, true}, {{&providing}, true},    {{&bare}, false},
        {{&dummy}, false},  {{&logic, &pot}, false}, {{}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sources.size());
        TQXMEditCtrlDragObject* drag = DragOf(*view, c.Sources);
        // The decision falls when the drag enters. The later move is a separate step with its own
        // expectation.
        drag->SetDragState(Platform::Ui::dsDragEnter);
        view->OnDragOver(drag);
        EXPECT_EQ(drag->GetAccept(), c.Accept);
        // Moving on keeps the entry's decision.
        drag->SetDragState(Platform::Ui::dsDragMove);
        // The answer is turned round before the move, so a view that decided again would set it
        // back and be noticed.
        drag->SetAccept(!c.Accept);
        EXPECT_TRUE(view->DoDragOver(drag));
        EXPECT_EQ(drag->GetAccept(), !c.Accept);
    }
}

TEST_F(ClipboardViewTest, ADropOfTwoObjectsAddsBothWithOneRebuild)
{
    auto view = MakeClipboard();
    Qvd_ns::TLogicID logic(0x01000011, 0);
    Qvd_ns::TPotID pot(0x0100A001);
    const int fills = view->Fills;
    TQXMEditCtrlDragObject* drag = DragOf(*view, {&logic, &pot});
    // Puts an object among the hit objects first, so that the count of 0 after the drop shows they
    // were cleared and not merely empty from the start.
    drag->AddHitObject(&logic, 0);
    // Two sources are refused while dragging over the view, but the drop itself does not ask that
    // again and takes both.
    view->DoDragDrop(drag);
    EXPECT_EQ(drag->GetHitObjects().Count(), 0u);
    EXPECT_EQ(Clip().GetLogicIDs().Size(), 1u);
    EXPECT_EQ(Clip().GetPotIDs().Size(), 1u);
    EXPECT_EQ(view->Fills, fills + 1);
    EXPECT_EQ(view->GetContextList()->Count(), 2u);
}

TEST_F(ClipboardViewTest, RemoveAllOfTwentyIdsRebuildsOnce)
{
    // Eight logic, six audio and six pot ids make the twenty rows, so all three lists take part in
    // the clearing.
    for (std::uint32_t n = 0; n < 8; ++n)
        AddLogic(0x01000001 + n);
    for (std::uint32_t n = 0; n < 6; ++n)
        AddAudio(0x01000101 + n);
    for (std::uint32_t n = 0; n < 6; ++n)
        AddPot(0x0100A001 + n);
    auto view = MakeClipboard();
    ASSERT_EQ(view->GetContextList()->Count(), 20u);
    const int fills = view->Fills;
    bool handled = false;
    // Needs no drag object and no selection, as the action concerns everything in the three lists.
    EXPECT_TRUE(Run(*view, TEditControllerClipboardQVData::ClearAction, nullptr, handled));
    EXPECT_TRUE(handled);
    EXPECT_EQ(Clip().GetLogicIDs().Size() + Clip().GetAudioIDs().Size() + Clip().GetPotIDs().Size(),
              0u);
    EXPECT_EQ(view->Fills, fills + 1);
    EXPECT_EQ(view->GetContextList()->Count(), 0u);
}

TEST_F(ClipboardViewTest, WithoutAProjectNothingIsListedAndTheActionsAnswerFalse)
{
    // Must come before the view is made, so that it never gets hold of the clipboard data.
    App.FakeQVBase.ActiveProject = nullptr;
    auto view = MakeClipboard();
    EXPECT_EQ(view->GetClipboardData(), nullptr);
    EXPECT_EQ(view->GetContextList()->Count(), 0u);
    for (const TQXMEditControllerAction action :
         {ecaDelete, TEditControllerClipboardQVData::ClearAction}) {
        bool handled = false;
        // The view still claims both actions as its own by setting handled, but returns false
        // because there is nothing to act on.
        EXPECT_FALSE(Run(*view, action, nullptr, handled));
        EXPECT_TRUE(handled);
    }
}

TEST_F(ClipboardViewTest, ProjectNotificationsActOnlyInEditMode)
{
    AddLogic(0x01000011);
    auto view = MakeClipboard();
    struct TCase
    {
        Platform::WPARAM Code;
        int Rebuilds;
    };
    // Codes 3, 4, 7 and 8 cause one rebuild each, while 0, 1 and 5 leave the rows alone. The list
    // holds the same id throughout, so the code alone decides.
    const TCase cases[] = {{0, 0}, {1, 0}, {3, 1}, {4, 1}, {5, 0}, {7, 1}, {8, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        const int fills = view->Fills;
        Notify(*view, c.Code);
        EXPECT_EQ(view->Fills, fills + c.Rebuilds);
    }
    view->SetEditMode(TQXMControllerMode::cmOff);
    const int fills = view->Fills;
    // Code 3 rebuilt the rows a moment ago in edit mode. With the mode off the same message is
    // ignored.
    Notify(*view, 3);
    EXPECT_EQ(view->Fills, fills);
}

TEST_F(ClipboardViewTest, ActionsAndTheirTexts)
{
    auto view = MakeClipboard();
    // More actions are enabled than are listed: dragging, add and the delete key have no entry in
    // the action list, which holds just the two for removing.
    for (const TQXMEditControllerAction action : {ecaViewDrag, ecaAdd, ecaDelete, ecaDeleteKey,
                                                  TEditControllerClipboardQVData::ClearAction})
        EXPECT_TRUE(view->GetEnabledActions().Contains(action)) << action;
    Platform::Ui::TActionList* actions = view->GetActionList();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->Count(), 2);
    EXPECT_EQ(actions->GetAction(0)->GetName(), u"ECA_DELETE_ITEM");
    EXPECT_EQ(actions->GetAction(0)->GetCaption(), u"Remove");
    EXPECT_EQ(actions->GetAction(1)->GetName(), u"ECA_CLIPBOARD_CLEAR");
    EXPECT_EQ(actions->GetAction(1)->GetCaption(), u"Remove All");
    EXPECT_EQ(actions->GetAction(1)->GetShortCut(), 0);
    EXPECT_EQ(view->GetControllerTypeID(), 0x01120079u);
}

}  // namespace

namespace {

TEST_F(ClipboardViewTest, TheProjectsNotificationComesThroughTheApplication)
{
    AddLogic(0x01000011);
    auto view = MakeClipboard();
    // The message reaches the view through its window, so a view without a handle could not show
    // anything here.
    ASSERT_NE(view->GetWindowHandle(), 0u);
    const int fills = view->Fills;
    (void)Platform::SendMessage(App.GetHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 3, 0);
    // The send returns after the message has been handled, so the count can be read at once.
    EXPECT_EQ(view->Fills, fills + 1);
    // Gone, the view is no receiver any more.
    view.reset();
    (void)Platform::SendMessage(App.GetHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 3, 0);
}

}  // namespace
