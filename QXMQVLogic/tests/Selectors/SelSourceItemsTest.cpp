// The items of a selector source list: one limit over all lists (also overfull), insert before
// the selection as one undo step, page-break rows, the picker requests and the drops of audio
// ids on the columns, the drop-hint row and from the picker's Assign.

#include "../Snapshots/SnapshotsFixture.h"
#include "SelectorsFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMQVLogic/Selectors/Ctrlselsourceitems.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerSelSourceItems;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

// Passes null params, so the answer rests on what the controller itself knows, such as its
// selection and the room left under the limit.
bool Enabled(TEditControllerSelSourceItems& controller, TQXMEditControllerAction action)
{
    return controller.IsActionEnabled(action, nullptr);
}

// Gives the id object the item holds for that property. Most checks compare its GetValue(), but
// the picker request checks need its address, because the request carries a pointer to this very
// object.
Qvd_ns::TAudioID* AudioOf(Qvd_ns::TSelSource& item, const char16_t* name)
{
    return item.GetPropValue<Qvd_ns::TAudioID>(name);
}

}  // namespace

// The tests act through a controller from MakeItems(list) and then read the result from the data
// through Items(list) and Item(list, index). A controller that only changed its own view of the
// list would therefore fail.
class SelSourceItemsTest : public TSelectorsFixture
{
protected:
    /// Every adding path of the item list.
    static std::vector<bool> AddingPaths(TEditControllerSelSourceItems& controller)
    {
        // The flags come back in the order add, insert, paste, view drag. The callers compare them
        // with four equal values, so one path that ignores the limit breaks the check.
        std::vector<bool> enabled;
        for (const TQXMEditControllerAction action :
             {Qxm_ctrls::ecaAdd, Qxm_ctrls::ecaInsert, Qxm_ctrls::ecaPaste, Qxm_ctrls::ecaViewDrag})
            enabled.push_back(Enabled(controller, action));
        return enabled;
    }
};

TEST_F(SelSourceItemsTest, TheTextsAndTheColumnsProperties)
{
    (void)AddList(1);
    auto controller = MakeItems(0);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112001Fu);
    EXPECT_EQ(controller->GetCaption(), u"");
    EXPECT_EQ(controller->GetElementTypeName(), u"Selector List Item");
    Qvd_ns::TSelSource& item = Item(0, 0);
    Qvd_ns::TAudioID left = AudioIDOf(4);
    // A definite id goes into the left source, so the text of column 2 has to follow this item's
    // own value. The property setter takes the id through its IQXMClass interface, hence the cast.
    ASSERT_EQ(item.SetPropValue(u"SourceLeft", static_cast<Bo_ns::IQXMClass*>(&left)), 1);
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* object = controller->GetElementObject(nullptr, 0);
    // Column 0 is the position counted from one: row 0 reads "1".
    EXPECT_EQ(controller->GetElementText(object, 0, index), u"1");
    EXPECT_EQ(controller->GetElementText(object, 1, index), item.GetLabel());
    EXPECT_EQ(controller->GetElementText(object, 2, index),
              AudioOf(item, u"SourceLeft")->GetPairText(true, false, false));
    EXPECT_EQ(controller->GetElementText(object, 3, index),
              AudioOf(item, u"SourceRight")->GetPairText(true, false, false));
    // A column past the right source yields an empty text instead of failing.
    EXPECT_EQ(controller->GetElementText(object, 4, index), u"");

    struct TCase
    {
        std::int32_t Column;
        const char16_t* Property;
    };
    // Everything up to column 2 maps to the left source, even -1, the column a drag carries when
    // it hit none. Column 3 alone is the right source, and column 4 has no property and gives
    // null.
    for (const TCase c :
         {TCase{-1, u"SourceLeft"}, TCase{0, u"SourceLeft"}, TCase{1, u"SourceLeft"},
          TCase{2, u"SourceLeft"}, TCase{3, u"SourceRight"}, TCase{4, nullptr}}) {
        SCOPED_TRACE(c.Column);
        const char16_t* property = TEditControllerSelSourceItems::PropertyOfColumn(c.Column);
        // Null becomes an empty string on both sides, since a string must not be built from a null
        // pointer.
        EXPECT_EQ(property ? Platform::UString(property) : Platform::UString(),
                  c.Property ? Platform::UString(c.Property) : Platform::UString());
    }
}

TEST_F(SelSourceItemsTest, InsertPutsTheNewItemBeforeTheSelectedOneAsOneUndoStep)
{
    (void)AddList(3);
    auto controller = MakeItems(0);
    // With index 2 of three selected, the new item must take index 2 and push the selected one to
    // index 3. Its pointer is kept to prove that the object moved and was not replaced.
    SelectOnly(*controller, {2});
    Bo_ns::IBlockObject* third = Items(0).GetByIndex(2);
    const std::uint32_t steps = UndoStepCount();
    controller->InsertItem();
    ASSERT_EQ(Items(0).Size(), 4u);
    EXPECT_EQ(Items(0).GetByIndex(3), third);
    Qvd_ns::TSelSource& inserted = Item(0, 2);
    // Inserting also asks the application to show the audio sources for the new item's left
    // source. The id is cast to IAudioID before it becomes a number, because with several base
    // classes the interface pointer can differ from the object's address.
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].LParam, reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::IAudioID*>(
                                   AudioOf(inserted, u"SourceLeft"))));
    // The insertion and whatever it sets on the new item share one step, so the single Undo below
    // brings the size from 4 back to 3.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Insert Selector List Item");
    Undo();
    EXPECT_EQ(Items(0).Size(), 3u);
}

TEST_F(SelSourceItemsTest, WithNothingSelectedInsertIsOffAndAddAppends)
{
    (void)AddList(2);
    // Cleared explicitly, so the result does not depend on what a new controller has selected.
    auto controller = MakeItems(0);
    (void)controller->ClearSelection(false);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaInsert));
    Bo_ns::IBlockObject* last = Items(0).GetByIndex(1);
    controller->AddItem();
    ASSERT_EQ(Items(0).Size(), 3u);
    // The former last item stays at index 1, which leaves index 2 for the new one: it was
    // appended, not put in front.
    EXPECT_EQ(Items(0).GetByIndex(1), last);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).size(), 1u)
        << "the new item's left source is picked at once";
}

TEST_F(SelSourceItemsTest, APageBreakRowIsDoubleHeightWithItsTextsInTheLowerHalf)
{
    (void)AddList(2);
    // Only the second item gets the page break; the first keeps the normal height of 18 to compare
    // with.
    ASSERT_EQ(Item(0, 1).SetPropValue(u"Pagebreak", true), 1);
    auto controller = MakeItems(0);
    EXPECT_EQ(controller->GetElementRowHeight(&Item(0, 0)), 18);
    EXPECT_EQ(controller->GetElementRowHeight(&Item(0, 1)), 36);

    TRecordingCellCanvas canvas;
    // The rectangle is 36 high, like a page-break row. Its lower half starts at 100 + 18 = 118,
    // and the text is expected one pixel below that, at 119, while x stays at the left edge 10.
    const Platform::Ui::TRect rect{10, 100, 90, 136};
    bool defaultDraw = true;
    controller->DrawElementText(&Item(0, 1), &canvas, 2, u"L", rect, defaultDraw);
    EXPECT_FALSE(defaultDraw);
    // The calls are compared in order, so the brush must be clear while the text is drawn and
    // solid again afterwards. Leaving it clear would affect whatever is painted next on the same
    // canvas.
    EXPECT_EQ(canvas.Calls, (std::vector<std::string>{
                                "BrushStyle(clear)",
                                "TextRect(10,100,90,136) 10,119 \"L\" font=000000",
                                "BrushStyle(solid)",
                            }));
    // Set back to true because the call above turned it off; otherwise nobody could tell that the
    // controller leaves the flag alone for column 0.
    defaultDraw = true;
    controller->DrawElementText(&Item(0, 1), &canvas, 0, u"2", rect, defaultDraw);
    EXPECT_TRUE(defaultDraw) << "the number column is the view's";
}

TEST_F(SelSourceItemsTest, AnAudioIDDroppedOnAColumnSetsThatColumnsSource)
{
    (void)AddList(2);
    auto controller = MakeItems(0);
    Qvd_ns::TAudioID dropped = AudioIDOf(6);
    struct TCase
    {
        std::int32_t Column;
        const char16_t* Property;
        const char16_t* Untouched;
    };
    for (const TCase c :
         {TCase{3, u"SourceRight", u"SourceLeft"}, TCase{1, u"SourceLeft", u"SourceRight"}}) {
        SCOPED_TRACE(c.Column);
        // Each case starts with two new items, so a source set by the column 3 case cannot make
        // the column 1 case pass.
        Items(0).Clear();
        (void)Items(0).Insert(Bo_ns::END);
        (void)Items(0).Insert(Bo_ns::END);
        // The vector was changed directly, not through the controller. Its object list has to be
        // refreshed before GetElementObject below is asked for row 1.
        controller->UpdateObjectsList();
        const std::uint32_t before = AudioOf(Item(0, 1), c.Untouched)->GetValue();
        // The drag is filled by hand with what a view would supply: the dragged id, the row object
        // with its index, and the column, which decides between the two sources.
        TQXMEditCtrlDragObject drag({}, nullptr);
        drag.AddSrcObject(&dropped);
        drag.AddHitObject(controller->GetElementObject(nullptr, 1), 1);
        drag.SetHitIndex(1);
        drag.SetHitColumn(c.Column);
        ASSERT_TRUE(controller->DoDragOver(&drag));
        EXPECT_TRUE(drag.GetAccept());
        controller->DoDragDrop(&drag);
        EXPECT_EQ(AudioOf(Item(0, 1), c.Property)->GetValue(), dropped.GetValue());
        // For column 3 the left source must keep its value; the column 1 case makes no such check
        // on the right source.
        if (c.Column == 3) {
            EXPECT_EQ(AudioOf(Item(0, 1), c.Untouched)->GetValue(), before);
        }
        // A drop on an existing row changes that row's source and adds no item.
        EXPECT_EQ(Items(0).Size(), 2u);
    }
}

TEST_F(SelSourceItemsTest, ADropBelowTheLastRowAddsAnItemWithThatLeftSource)
{
    (void)AddList(1);
    auto controller = MakeItems(0);
    Qvd_ns::TAudioID dropped = AudioIDOf(8);
    TQXMEditCtrlDragObject drag({}, nullptr);
    drag.AddSrcObject(&dropped);
    // No hit object and -1 for row and column describe a drop under the last row. As column -1
    // maps to the left source, the id lands there in the appended item.
    drag.SetHitIndex(-1);
    drag.SetHitColumn(-1);
    (void)controller->DoDragOver(&drag);
    controller->DoDragDrop(&drag);
    ASSERT_EQ(Items(0).Size(), 2u);
    EXPECT_EQ(AudioOf(Item(0, 1), u"SourceLeft")->GetValue(), dropped.GetValue());
}

TEST_F(SelSourceItemsTest, ADropOfAnythingButOneAudioIDChangesNothing)
{
    (void)AddList(1);
    auto controller = MakeItems(0);
    const std::uint32_t before = AudioOf(Item(0, 0), u"SourceLeft")->GetValue();
    // The row and column below would accept an audio id, so the kind of the dragged id is the only
    // reason left for a refusal.
    Qvd_ns::TLogicID logic(0u, 0u);
    TQXMEditCtrlDragObject drag({}, nullptr);
    drag.AddSrcObject(&logic);
    drag.AddHitObject(controller->GetElementObject(nullptr, 0), 0);
    drag.SetHitIndex(0);
    drag.SetHitColumn(2);
    // Drag over still returns true here; the refusal shows only in GetAccept(), so the two must
    // not be taken for the same answer.
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_FALSE(drag.GetAccept());
    // The drop is carried out in spite of the refusal, to show that it leaves the item alone even
    // if a caller ignores GetAccept().
    controller->DoDragDrop(&drag);
    EXPECT_EQ(Items(0).Size(), 1u);
    EXPECT_EQ(AudioOf(Item(0, 0), u"SourceLeft")->GetValue(), before);
}

TEST_F(SelSourceItemsTest, TheLimitCountsTheItemsOfEveryList)
{
    const TConstantsScope constants("[Default]\r\nMAX_SEL_SOURCES_OVERALL=10\r\n");
    struct TCase
    {
        const char* Name;
        std::uint32_t First;
        std::uint32_t Second;
        // Signed, because an overfull system goes below zero: 10 - (6 + 6) = -2. An unsigned value
        // would wrap round and look like plenty of room.
        std::int64_t Capacity;
    };
    const TCase cases[] = {
        {"room left", 6, 3, 1},
        {"full: 6 and 4", 6, 4, 0},
        {"overfull from an older file", 6, 6, -2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The lists of the previous case must go, as their items would count against the limit
        // too.
        Lists().Clear();
        (void)AddList(c.First);
        (void)AddList(c.Second);
        auto first = MakeItems(0);
        auto second = MakeItems(1);
        // Insert needs a selected item and paste needs something copied. With both in place for
        // each controller, the free capacity alone decides whether the four paths are on.
        SelectOnly(*first, {0});
        ASSERT_TRUE(first->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
        SelectOnly(*second, {0});
        const bool room = c.Capacity > 0;
        // Both controllers must report the same number although their lists may differ in length:
        // with 6 and 3 items each says 1, not 4 and 7.
        for (TEditControllerSelSourceItems* controller : {first.get(), second.get()}) {
            EXPECT_EQ(controller->GetFreeCapacity(), c.Capacity);
            EXPECT_EQ(AddingPaths(*controller), std::vector<bool>(4, room));
        }
        EXPECT_EQ(Items(0).Size() + Items(1).Size(), c.First + c.Second) << "nothing removed";
        EXPECT_TRUE(Presenter.Requests().empty());
    }
}

TEST_F(SelSourceItemsTest, AnOverfullAudioSystemReadBackKeepsItsItemsAndOnlyStopsAdding)
{
    // Written under a larger limit, as an older file was, and read back under today's.
    (void)AddList(6);
    (void)AddList(6);
    // The stream methods are called on the object class, which the audio interface has to be cast
    // to.
    auto* audio = dynamic_cast<Qvd_ns::TQVObject*>(Device->GetAudio());
    ASSERT_NE(audio, nullptr);
    Platform::TMemoryStream stream;
    ASSERT_EQ(audio->SaveToStream(stream, nullptr), Bo_ns::frOk);
    // Emptied and checked first, so the 12 items found later can only have come from the stream.
    Lists().Clear();
    ASSERT_EQ(Lists().Size(), 0u);
    // The smaller limit starts only here, after the 12 items were added and saved, and stays in
    // force while they are loaded.
    const TConstantsScope constants("[Default]\r\nMAX_SEL_SOURCES_OVERALL=10\r\n");
    // Writing left the position at the end of the stream, so it goes back to the start for
    // reading.
    stream.SetPosition(0);
    ASSERT_TRUE(Bo_ns::IsFilterSuccess(audio->LoadFromStream(stream, nullptr)));
    ASSERT_EQ(Lists().Size(), 2u);
    ASSERT_EQ(Items(0).Size() + Items(1).Size(), 12u);
    for (const std::uint32_t list : {0u, 1u}) {
        SCOPED_TRACE(list);
        auto controller = MakeItems(list);
        SelectOnly(*controller, {0});
        EXPECT_EQ(controller->GetFreeCapacity(), -2);
        EXPECT_EQ(AddingPaths(*controller), std::vector<bool>(4, false));
        // The action itself refuses, beyond being reported as off, which covers callers that do
        // not ask IsActionEnabled first.
        EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaInsert, nullptr));
    }
    EXPECT_EQ(Items(0).Size() + Items(1).Size(), 12u) << "nothing removed, nothing added";
    EXPECT_TRUE(Presenter.Requests().empty());
}

TEST_F(SelSourceItemsTest, TheSourceActionsSendThePickerRequestWithTheItemsSource)
{
    (void)AddList(2);
    auto controller = MakeItems(0);
    // The second row is selected, so a request that used the first item's source would be noticed.
    SelectOnly(*controller, {1});
    struct TCase
    {
        TQXMEditControllerAction Action;
        const char16_t* Property;
    };
    // The recorded messages pile up over the whole test. The running total shows that each step
    // sends exactly one, and back() is then the newest.
    std::size_t sent = 0;
    for (const TCase c : {TCase{101, u"SourceLeft"}, TCase{102, u"SourceRight"}}) {
        SCOPED_TRACE(c.Action);
        // The request carries the address of these params in WParam, and DropProperty in them
        // names the side to fill. They are released only after the checks, since the recorded
        // message still points to them.
        TQXMEditCtrlDragObject* params = controller->CreateActionParams(c.Action, {}, true, false);
        ASSERT_NE(params, nullptr);
        EXPECT_TRUE(controller->PerformAction(c.Action, params));
        const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
        ASSERT_EQ(shown.size(), ++sent);
        EXPECT_EQ(shown.back().WParam, reinterpret_cast<Platform::WPARAM>(params));
        EXPECT_EQ(shown.back().LParam,
                  reinterpret_cast<Platform::LPARAM>(
                      static_cast<Qvd_ns::IAudioID*>(AudioOf(Item(0, 1), c.Property))));
        EXPECT_EQ(params->GetParamStr(u"DropProperty"), c.Property);
        (void)controller->ReleaseActionParams(params);
    }
    // A double click on a source column takes the same way to the picker as the actions, one
    // request per click.
    controller->DoDblClick(1, 3);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).size(), ++sent);
    (void)controller->ClearSelection(false);
    // The click names a row, but the request depends on the selection, so without one the total
    // stays as it was.
    controller->DoDblClick(1, 2);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).size(), sent)
        << "nothing selected, nothing shown";
}

TEST_F(SelSourceItemsTest, ThePickersAssignSetsTheSelectedItemsRightSource)
{
    (void)AddList(2);
    auto controller = MakeItems(0);
    SelectOnly(*controller, {1});
    Qvd_ns::TAudioID picked = AudioIDOf(10);
    TQXMEditCtrlDragObject drag({}, nullptr);
    drag.AddSrcObject(&picked);
    // These params replace a hit row: the property names the side and AssignDirect sends the id to
    // the selected item. Without them, index -1 means the space below the rows, where a drop
    // appends an item; here the size must stay 2.
    ASSERT_TRUE(drag.SetParam(u"DropProperty", Platform::UString(u"SourceRight")));
    ASSERT_TRUE(drag.SetParam<bool>(u"AssignDirect", true));
    drag.SetHitIndex(-1);
    ASSERT_TRUE(controller->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    controller->DoDragDrop(&drag);
    EXPECT_EQ(AudioOf(Item(0, 1), u"SourceRight")->GetValue(), picked.GetValue());
    EXPECT_EQ(Items(0).Size(), 2u);
}

TEST_F(SelSourceItemsTest, DestructionReleasesTheAudioPicker)
{
    (void)AddList(0);
    {
        // The inner block ends the controller's life before the messages are read again. None may
        // be there while it lives, so the one found afterwards comes from its destruction.
        auto controller = MakeItems(0);
        EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER).empty());
    }
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, 1);
}

}  // namespace Testing
