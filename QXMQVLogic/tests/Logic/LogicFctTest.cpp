// The logic function list: the container's limit and the device's logic addresses before an
// add, the caption and columns, the paste rules and the tree destination.

#include "LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerLogicFct;
using Qxm_ctrls::TQXMEditControllerAction;

// Each test builds a real controller over the device's container and reads results back through
// the controller or the container itself, so no expectation rests on a copy held here.
class LogicFctTest : public TLogicFixture
{
protected:
    // Taking the action by value gives IsActionEnabled a variable of its own, so constants such as
    // ecaAdd can be passed and a change made to it stays in this helper.
    static bool Enabled(TEditControllerLogicFct& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    std::uint32_t FctCount() { return Logic().GetLogicFcts()->Size(); }
    // Reads the five cells of one row as UTF-8. The object is looked up once by index, and the
    // image slot is reset for each column and then ignored.
    static std::vector<std::string> Row(TEditControllerLogicFct& controller, std::int32_t index)
    {
        std::vector<std::string> texts;
        Bo_ns::IQXMEditObject* object = controller.GetElementObject(nullptr, index);
        for (std::int32_t column = 0; column < 5; ++column) {
            std::int32_t image = 0;
            texts.push_back(
                Platform::UStringToUtf8(controller.GetElementText(object, column, image)));
        }
        return texts;
    }
};

TEST_F(LogicFctTest, TheContainersLimitIsReadWithTheContext)
{
    auto list = MakeList();
    EXPECT_EQ(list->GetMaxLogicFcts(), 3u);
    EXPECT_EQ(list->GetLogic(), &Logic());
    EXPECT_TRUE(Enabled(*list, Qxm_ctrls::ecaAdd));
    for (int i = 0; i < 3; ++i)
        (void)AddFct({});
    // The functions went straight into the container, past the controller, so the list is
    // refreshed before it is asked again. With 3 of 3 functions present, the add must now be
    // disabled.
    list->UpdateObjectsList();
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaAdd)) << "at the limit";
    // These actions do not depend on the room left: they stay enabled although the container is
    // full.
    for (const TQXMEditControllerAction always : {50, 52, 53, 54})
        EXPECT_TRUE(Enabled(*list, always)) << always;
}

TEST_F(LogicFctTest, AddWithoutAFreeLogicAddressShowsTheMessageAndAddsNothing)
{
    auto list = MakeList();
    // The list gets its context while addresses are still free, so a state remembered from that
    // moment would not lead to the message. The shortage has to be noticed when the add runs.
    ExhaustLogicAddresses();
    Presenter.Expect(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, 1);
    list->AddLogicFct();
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES}));
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"O");
    // The refusal comes before anything is inserted, so neither a function nor an undo step is
    // left behind.
    EXPECT_EQ(FctCount(), 0u);
    EXPECT_EQ(UndoStepCount(), 0u);
}

TEST_F(LogicFctTest, AddAtTheLimitShowsTheLimitMessage)
{
    for (int i = 0; i < 3; ++i)
        (void)AddFct({});
    // The list is made after the container is filled, so it needs no refresh. AddLogicFct is
    // called directly because the action is already disabled at the limit; this reaches the
    // method's own check.
    auto list = MakeList();
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_LOGIC_FUNCTIONS, 1);
    list->AddLogicFct();
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvlogic_ns::QV5_MSG_MAX_LOGIC_FUNCTIONS}));
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Maximum of Logic Functions count reached.");
    EXPECT_EQ(FctCount(), 3u);
}

TEST_F(LogicFctTest, AddMakesOneElementAndTheIdsCountFromOne)
{
    (void)AddFct({});
    auto list = MakeList();
    list->AddLogicFct();
    list->AddLogicFct();
    EXPECT_TRUE(Presenter.Requests().empty());
    ASSERT_EQ(FctCount(), 3u);
    Bo_ns::IBOBaseVector* functions = Logic().GetLogicFcts();
    // AddFct gave the first function id 1, so the two adds must continue with 2 and 3: index 2
    // holds id 3.
    for (std::uint32_t index = 0; index < 3; ++index)
        EXPECT_EQ(functions->GetByIndex(index)->GetID(), index + 1);
    EXPECT_EQ(list->GetElementCount(nullptr, false, true), 3);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // undo text begins with "Add".
    EXPECT_EQ(LastUndoText().rfind("Add", 0), 0u) << LastUndoText();
    // Two adds were made, and one undo takes the count from 3 to 2, so each add is an undo step of
    // its own.
    Undo();
    EXPECT_EQ(FctCount(), 2u);
}

TEST_F(LogicFctTest, TheCaptionNamesTheDeviceAndWithoutAContainerSaysSo)
{
    auto list = MakeList();
    const Platform::UString expected =
        Device->DeviceTypeName() + u" \"" + Device->AsQVO()->GetInfoText() + u"\", Logic Functions";
    EXPECT_EQ(list->GetCaption(), expected);
    EXPECT_NE(list->GetCaption().find(u"TestCore"), Platform::UString::npos) << "the info text";

    // This controller has neither owner nor init record and never gets a context. It must still
    // answer: a placeholder caption, a null destination id and a disabled add.
    TEditControllerLogicFct empty(nullptr, nullptr);
    EXPECT_EQ(empty.GetCaption(), u"<NO Logic Context!>");
    EXPECT_EQ(empty.GetLogicTreeDestID(), nullptr);
    TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
    EXPECT_FALSE(empty.IsActionEnabled(add, nullptr));
}

TEST_F(LogicFctTest, TheColumnsShowPositionLabelConcatenationAndInterlockBus)
{
    Qvd_ns::TLogicFct& plain = AddFct({});
    Qvd_ns::TLogicFct& interlocked = AddFct({});
    (void)plain.AsEditObject()->SetLabel(u"Plain");
    (void)interlocked.AsEditObject()->SetLabel(u"Bus");
    // Only the second function gets these properties; the first keeps its defaults and so shows
    // "OR" and an empty bus. The cast below makes the bus value an unsigned char, where a bare 7
    // would be passed as an int.
    Bo_ns::IQXMPropertyManager& properties = *interlocked.AsPropertyManager();
    (void)properties.SetPropValue(u"And", true);
    (void)properties.SetPropValue(u"InterlockOn", true);
    (void)properties.SetPropValue(u"InterlockBus", static_cast<unsigned char>(7));
    auto list = MakeList();
    EXPECT_EQ(Row(*list, 0), (std::vector<std::string>{"1", "Plain", "OR", "", ""}));
    EXPECT_EQ(Row(*list, 1), (std::vector<std::string>{"2", "Bus", "AND", "7", ""}));
    EXPECT_EQ(list->GetElementTypeName(), u"Logic Function");
}

TEST_F(LogicFctTest, ACutIsNotPastedIntoItsOwnContainerButACopyIs)
{
    (void)AddFct({SystemLogic(1)});
    auto list = MakeList();
    SelectOnly(*list, {0});
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    ASSERT_EQ(Clipboard.GetCount(), 1u);
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaPaste)) << "the cut would delete what it pasted";

    // Row 0 can still be selected after the cut, so cutting leaves the function in the container
    // until a paste. The copy then replaces the cut as the clipboard's operation, and pasting is
    // allowed again.
    SelectOnly(*list, {0});
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*list, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    // The original and its pasted copy make two.
    EXPECT_EQ(FctCount(), 2u);
}

TEST_F(LogicFctTest, OtherObjectsInTheClipboardAreNotPasted)
{
    (void)AddFct({SystemLogic(1)});
    auto list = MakeList();
    Qvd_ns::TLogicID id(SystemLogic(2), 0);
    // A logic id is an object the clipboard can hold, but it is not a logic function, so the list
    // must report no usable content even though the clipboard is not empty.
    Clipboard.AddObject(nullptr, Qxm_ctrls::ecaCopy, &id);
    EXPECT_FALSE(list->HasClipboardContent(nullptr));
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaPaste));
    // Emptied while id still exists: the clipboard belongs to the fixture and outlives this local.
    Clipboard.Clear();
}

TEST_F(LogicFctTest, OnlyDragsOfTheListItselfAreAccepted)
{
    auto list = MakeList();
    // Never given a context; it serves only as a drag source different from the list.
    TEditControllerLogicFct other(nullptr, nullptr);
    Qxm_ctrls::TQXMEditCtrlDragObject own({}, list.get());
    Qxm_ctrls::TQXMEditCtrlDragObject foreign({}, &other);
    // DoDragOver returns true for both drags, so its result says nothing about acceptance. The
    // verdict is what it leaves in the drag object, read by GetAccept.
    ASSERT_TRUE(list->DoDragOver(&own));
    EXPECT_TRUE(own.GetAccept());
    ASSERT_TRUE(list->DoDragOver(&foreign));
    EXPECT_FALSE(foreign.GetAccept());
}

TEST_F(LogicFctTest, TheTreeDestinationIsAnEmptyIdOfTheContainersDevice)
{
    auto list = MakeList();
    auto* dest = static_cast<Qvlogic_ns::IQXMLogicTreeDest*>(
        list->GetInterface(Qvlogic_ns::IQXMLogicTreeDest::InterfaceID));
    // The cast on the right yields the address of the interface base, which can differ from the
    // controller's own address, so both sides have to be compared as this interface.
    ASSERT_EQ(dest, static_cast<Qvlogic_ns::IQXMLogicTreeDest*>(list.get()));
    Qvd_ns::ILogicID* id = dest->GetLogicTreeDestID();
    ASSERT_NE(id, nullptr);
    // Asking twice must give the same object, so a caller may compare or keep the pointer while
    // the context stays.
    EXPECT_EQ(id, dest->GetLogicTreeDestID()) << "kept until the context changes";
    EXPECT_FALSE(id->IsSet());
    EXPECT_EQ(id->GetFlags(), 4u);
    EXPECT_EQ(id->GetOwnerDevice(), Device);
}

}  // namespace Testing

namespace Testing {

namespace {

// Turns each action into one line of tag, name and caption, with " ^" added when it has a
// shortcut. An action with tag 5 and a shortcut becomes "5 ECA_CUT Cut ^". Comparing whole vectors
// also checks the order and that no action is extra.
std::vector<std::string> ActionRows(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    std::vector<std::string> rows;
    Platform::Ui::TActionList* actions = controller.GetActionList();
    // A controller without an action list yields no rows, since the null check ends the loop at
    // once.
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        rows.push_back(std::to_string(action->GetTag()) + " "
                       + Platform::UStringToUtf8(action->GetName()) + " "
                       + Platform::UStringToUtf8(action->GetCaption())
                       + (action->GetShortCut() != 0 ? " ^" : ""));
    }
    return rows;
}

}  // namespace

TEST_F(LogicFctTest, BothControllersNameTheirActions)
{
    auto list = MakeList();
    auto sources = MakeSources(*list);
    EXPECT_EQ(
        ActionRows(*list),
        (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -",
                                  "5 ECA_CUT Cut ^", "3 ECA_COPY Copy ^", "4 ECA_PASTE Paste ^"}));
    // The tags for remove, cut, copy and paste are the same in both lists, so only the names tell
    // them apart. Tag 100 appears in the source list alone.
    EXPECT_EQ(ActionRows(*sources),
              (std::vector<std::string>{"100 ECA_SOURCESELECT Add/Edit...", "7 ECA_SRCDEL Remove",
                                        "0 ECA_SRCDUMMMY -", "5 ECA_SRCCUT Cut ^",
                                        "3 ECA_SRCCOPY Copy ^", "4 ECA_SRCPASTE Paste ^"}));
    EXPECT_EQ(list->GetControllerTypeID(), 0x0112001Au);
    EXPECT_EQ(sources->GetControllerTypeID(), 0x0112001Bu);
}

// The main window refreshes its fitting display after these actions, keyed by the low half
// of the controller id times 65536 plus the action id.
TEST_F(LogicFctTest, TheFittingRelevantActionsAreKeyedOnTheListsIds)
{
    // 0x002D0001 is made of 0x2D from the controller id and action 1; 0x0027003A is made of 0x27
    // and action 58, which is 0x3A.
    EXPECT_EQ((Qvlogic_ns::ECID_EditControllerFixedProc & 0xFFFF) * 65536u + 1, 0x002D0001u);
    EXPECT_EQ((Qvlogic_ns::ECID_EditControllerLevelDetect & 0xFFFF) * 65536u + 58, 0x0027003Au);
}

}  // namespace Testing
