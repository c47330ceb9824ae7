// The control links of a device's logic container and the conditions of one link: their
// names and captions, the limits the database gives with their messages, and the condition
// columns that show the trigger, the remote address and the remote module; the trigger picked
// in the logic-source picker, and logic sources dropped onto conditions or below them.

#include "../Base/ControllerActions.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVLogic/Console/CtrlControlLink.h>
#include <QXMQVLogic/Console/CtrlControlLinkCondition.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerControlLink;
using Qvlogic_ns::TEditControllerControlLinkCondition;

// Controllers for links and conditions work on the device of the base fixture, under low limits
// set in its database. They share one recording container and one clipboard, and the tests judge
// them by the data, the messages shown, the undo steps counted and the picker messages the
// application received.
class ControlLinkTest : public TControllerFixture
{
protected:
    // Three is small enough to fill by clicking and still leaves a middle element for the
    // reordering test.
    static constexpr std::uint32_t ConditionLimit = 3;

    ControlLinkTest()
        : Formatter({})
    {
        Owner.Clipboard = &Clipboard;
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        // The limits come from the database's defines, so they are added before a test creates its
        // first controller: 2 links per device and 3 conditions per link.
        AddDefine(*dataSet, u"RESOURCE.MAX_CONTROL_LINKS", 2);
        AddDefine(*dataSet, u"RESOURCE.MAX_CONTROL_LINK_CONDITIONS", ConditionLimit);
    }
    // The body of a destructor runs before members and base are destroyed, so the clipboard lets
    // go of copied objects while the device they came from still exists.
    ~ControlLinkTest() override { Clipboard.Clear(); }

    Bo_ns::IBOBaseVector* Links() { return Device->GetLogic()->GetControlLinks(); }
    /// A link with its condition controller, the link's conditions as context.
    std::unique_ptr<TEditControllerControlLinkCondition> MakeConditionsOfNewLink()
    {
        // The link controller is local and ends when this helper returns. The link itself belongs
        // to the device's data and stays, which is why Link can keep pointing to it.
        auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
        Click(*links, Qxm_ctrls::ecaAdd);
        auto* link = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(0));
        // Stored before the conditions are opened, so that TriggerOf can find them later. If the
        // add produced no link, Link is null and the condition controller gets a null context.
        Link = link;
        return Make<TEditControllerControlLinkCondition>(
            link ? dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()) : nullptr);
    }
    // Gives null when there is no link, no condition at the index, or when "Trigger" holds no
    // logic id. It reads the property anew on each call, so callers see the value after a drop and
    // not an earlier pointer.
    Qvd_ns::ILogicID* TriggerOf(std::uint32_t index)
    {
        auto* condition = Link ? dynamic_cast<Qvd_ns::IControlLinkCondition*>(
                              Link->GetConditions()->AsVector()->GetByIndex(index))
                               : nullptr;
        auto* trigger =
            condition ? condition->AsQVO()->AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(
                u"Trigger")
                      : nullptr;
        return trigger;
    }
    // The value for a missing id has all bits set, so a comparison with an expected system logic
    // id fails in place of dereferencing null.
    std::uint32_t ValueOf(Qvd_ns::ILogicID* id) { return id ? id->GetValue() : 0xFFFFFFFF; }
    /// A logic id of the device's system functions: the one at the offset.
    std::uint32_t SystemLogic(std::uint32_t offset)
    {
        // Offsets count from the first id of the range: offset 2 is the base id plus 2. Tests use
        // it both to build the dropped id and to state the expected trigger.
        auto* logic = dynamic_cast<Qvd_ns::TLogic*>(Device->GetLogic());
        return logic ? logic->GetSystemFctsRange().GetLogicID() + offset : 0;
    }
    /// A drag of the id onto the row (none: -1) at the column, as the view hands it over.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
    DragOnto(TEditControllerControlLinkCondition& conditions,
             Qvd_ns::TLogicID& id,
             std::int32_t row,
             std::int32_t column)
    {
        // The source is added by address, so the id passed in must live as long as the drag is
        // used. The tests keep it in a local declared before the drag.
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), nullptr);
        drag->AddSrcObject(&id);
        // With a negative row no hit object is added, which stands for a drop below the
        // conditions. The column is set in either case, because it also decides which property a
        // new condition takes the id for.
        if (row >= 0)
            drag->AddHitObject(conditions.GetElementObject(nullptr, row), row);
        drag->SetHitColumn(column);
        return drag;
    }
    std::vector<Platform::TMessage> PickersShown() const
    {
        return App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    }

    Qvd_ns::IControlLink* Link = nullptr;
    template <class TController>
    std::unique_ptr<TController> Make(Bo_ns::IBlockObject* context)
    {
        // Edit mode is switched on before the context is set, and the controller is returned ready
        // for clicks. It holds a pointer to Owner, so it must end before the fixture does.
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TController>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(context, true, nullptr);
        return controller;
    }

    // The messages go through the application's formatter.
    TCapturedFormatter Formatter;
    // Declared before Owner, which points to it, so Owner is destroyed first.
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-ControlLinks"};
};

TEST_F(ControlLinkTest, TheListsNamesAndCaptions)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    EXPECT_EQ(links->GetControllerTypeID(), 0x0112007Fu);
    EXPECT_EQ(links->GetElementTypeName(), u"Control Links");
    // The expected caption is assembled from the device's own type name and info text, so the test
    // does not depend on what the fixture calls its device.
    EXPECT_EQ(links->GetCaption(), Device->DeviceTypeName() + u" \""
                                       + Device->AsQVO()->GetInfoText() + u"\", Control Links");
    const std::vector<std::string> names{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -",
                                         "5 ECA_CUT Cut", "3 ECA_COPY Copy",  "4 ECA_PASTE Paste"};
    // Each entry joins the action's number, its identifier and its caption, in menu order. The
    // condition list is held to the same six entries further down.
    EXPECT_EQ(ActionNames(*links), names);
    EXPECT_EQ(links->GetLimit(), 2u);

    // A null context is a valid state for the controller: its names and actions are still
    // available, and the limit reads 0.
    auto conditions = Make<TEditControllerControlLinkCondition>(nullptr);
    EXPECT_EQ(conditions->GetControllerTypeID(), 0x01120080u);
    EXPECT_EQ(conditions->GetElementTypeName(), u"Control Link Condition");
    EXPECT_EQ(ActionNames(*conditions), names);
    EXPECT_EQ(conditions->GetLimit(), 0u) << "no link, no limit";
}

TEST_F(ControlLinkTest, AddAtTheLimitSaysSoAndAddsNothing)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    Click(*links, Qxm_ctrls::ecaAdd);
    Click(*links, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(Links()->Size(), 2u);
    // The two adds up to the limit must be silent. The expected message is announced after this
    // check and before the third click, which has to find it prepared.
    EXPECT_TRUE(Presenter.Requests().empty());
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_CONTROL_LINKS, 1);
    Click(*links, Qxm_ctrls::ecaAdd);
    EXPECT_EQ(Links()->Size(), 2u);
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Maximum of Control Link definitions reached.");

    auto* link = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(0));
    ASSERT_NE(link, nullptr);
    auto conditions = Make<TEditControllerControlLinkCondition>(
        dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()));
    EXPECT_EQ(conditions->GetLimit(), ConditionLimit);
    // Clicks until the list holds three conditions. The size is read from the link's data and not
    // from the controller, so an add that did nothing would keep the loop running.
    while (link->GetConditions()->AsVector()->Size() < ConditionLimit)
        Click(*conditions, Qxm_ctrls::ecaAdd);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_CONTROL_LINK_CONDITIONS, 1);
    Click(*conditions, Qxm_ctrls::ecaAdd);
    EXPECT_EQ(link->GetConditions()->AsVector()->Size(), ConditionLimit);
    // Requests accumulate over the test, so the message about links stays at index 0 and the one
    // about conditions is at index 1.
    ASSERT_EQ(Presenter.Requests().size(), 2u);
    EXPECT_EQ(Presenter.Requests()[1].Text, u"Maximum of Control Link Conditions reached.");
}

TEST_F(ControlLinkTest, TheConditionColumnsShowTheirProperties)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    Click(*links, Qxm_ctrls::ecaAdd);
    auto* link = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(0));
    ASSERT_NE(link, nullptr);
    auto conditions = Make<TEditControllerControlLinkCondition>(
        dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()));
    Click(*conditions, Qxm_ctrls::ecaAdd);
    auto* condition =
        dynamic_cast<Bo_ns::IQXMEditObject*>(link->GetConditions()->AsVector()->GetByIndex(0));
    ASSERT_NE(condition, nullptr);
    auto* properties =
        dynamic_cast<Qvd_ns::IControlLinkCondition*>(condition)->AsQVO()->AsPropertyManager();
    std::int32_t index = 0;
    // Column 0 shows the position counted from 1, so the first condition reads "1".
    EXPECT_EQ(conditions->GetElementText(condition, 0, index), u"1");
    struct TColumn
    {
        std::int32_t Column;
        const char16_t* Property;
    };
    for (const TColumn column :
         {TColumn{1, u"Trigger"}, TColumn{2, u"RemoteAddress"}, TColumn{3, u"RemoteModuleID"}}) {
        EXPECT_EQ(TEditControllerControlLinkCondition::GetDropPropertyName(column.Column),
                  column.Property);
        // Column and property are compared through the property's own text, so the check holds
        // whatever default values a new condition has.
        EXPECT_EQ(conditions->GetElementText(condition, column.Column, index),
                  properties->GetPropertyText(column.Property, nullptr, u""))
            << column.Column;
    }
    // Column 4 lies past the last one with a property: both the name and the text are empty.
    EXPECT_TRUE(TEditControllerControlLinkCondition::GetDropPropertyName(4).empty());
    EXPECT_TRUE(conditions->GetElementText(condition, 4, index).empty());
}

TEST_F(ControlLinkTest, AddingAConditionOpensThePickerForItsTrigger)
{
    auto conditions = MakeConditionsOfNewLink();
    ASSERT_NE(Link, nullptr);
    EXPECT_TRUE(PickersShown().empty());
    Click(*conditions, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(Link->GetConditions()->AsVector()->Size(), 1u);
    ASSERT_NE(TriggerOf(0), nullptr) << "the trigger is a logic id";
    // The application records messages, with the parameter object in WParam and the logic id in
    // LParam. Here the object is read back, and LParam must be the very trigger of the new
    // condition, compared by address.
    const auto shown = PickersShown();
    ASSERT_EQ(shown.size(), 1u);
    auto* params = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(shown[0].WParam);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetParamStr(u"DropProperty"), u"Trigger");
    EXPECT_EQ(reinterpret_cast<Qvd_ns::ILogicID*>(shown[0].LParam), TriggerOf(0));
}

TEST_F(ControlLinkTest, OnlyADoubleClickOnTheTriggerCellOpensThePicker)
{
    auto conditions = MakeConditionsOfNewLink();
    Click(*conditions, Qxm_ctrls::ecaAdd);
    // Adding the condition has already opened the picker once, so later counts are measured
    // against this number and not against zero.
    const std::size_t before = PickersShown().size();
    (void)conditions->ClearSelection(true);
    Qxm_ctrls::TQXMEditControllerAction pick =
        TEditControllerControlLinkCondition::PickTriggerAction;
    EXPECT_FALSE(conditions->IsActionEnabled(pick, nullptr)) << "no selection";
    // Even the trigger cell does nothing while no row is selected. The same cell opens the picker
    // at the end of the loop, once index 0 is selected.
    conditions->DoDblClick(1, 1);
    EXPECT_EQ(PickersShown().size(), before);
    ASSERT_TRUE(conditions->SelectIndex(0));
    EXPECT_TRUE(conditions->IsActionEnabled(pick, nullptr));
    struct TCell
    {
        std::int32_t Index;
        std::int32_t Column;
        bool Opens;
    };
    std::size_t expected = before;
    // The condition stays selected throughout, so the cell alone decides. Row 0 is refused
    // although the selected index is 0, while row 1 with column 1 is accepted. The accepted cell
    // comes last, after the refused ones have left the count unchanged.
    for (const TCell cell : {TCell{1, 0, false}, TCell{1, 2, false}, TCell{1, 3, false},
                             TCell{0, 1, false}, TCell{1, 1, true}}) {
        conditions->DoDblClick(cell.Index, cell.Column);
        expected += cell.Opens ? 1 : 0;
        ASSERT_EQ(PickersShown().size(), expected) << cell.Index << " " << cell.Column;
    }
    // The action's object is released after the action, so only its presence is checked.
    const auto shown = PickersShown();
    EXPECT_NE(shown.back().WParam, 0u);
    // Only the address is compared; the trigger is not read through the message.
    EXPECT_EQ(reinterpret_cast<Qvd_ns::ILogicID*>(shown.back().LParam), TriggerOf(0));
}

TEST_F(ControlLinkTest, TheConditionListLetsThePickersGoWhenItEnds)
{
    {
        // The inner block ends the condition controller before the messages are counted, since its
        // end is what the test is about. No condition is added, so no picker was opened by an add.
        auto conditions = MakeConditionsOfNewLink();
    }
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER).size(), 3u);
}

TEST_F(ControlLinkTest, ALogicSourceDroppedOnTheTriggerCellSetsItInOneStep)
{
    auto conditions = MakeConditionsOfNewLink();
    Click(*conditions, Qxm_ctrls::ecaAdd);
    ASSERT_NE(TriggerOf(0), nullptr);
    Qvd_ns::TLogicID picked(SystemLogic(2), 0);
    const auto drag = DragOnto(*conditions, picked, 0, 1);
    // Dragging over comes first because it writes the answer into the drag object: whether the
    // drop is accepted, and the property it would go to. The drop then uses the same object.
    ASSERT_TRUE(conditions->DoDragOver(drag.get()));
    EXPECT_TRUE(drag->GetAccept());
    EXPECT_EQ(drag->GetParamStr(u"DropProperty"), u"Trigger");
    // Counted after the add and the drag-over, so the difference of one belongs to the drop alone.
    const std::uint32_t steps = UndoStepCount();
    conditions->DoDragDrop(drag.get());
    EXPECT_EQ(ValueOf(TriggerOf(0)), SystemLogic(2));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(conditions->GetSelectedIndex(), 0) << "the target became the selection";
}

TEST_F(ControlLinkTest, ADropOnAColumnWithoutALogicIdIsRefused)
{
    auto conditions = MakeConditionsOfNewLink();
    Click(*conditions, Qxm_ctrls::ecaAdd);
    auto* condition = dynamic_cast<Qvd_ns::IControlLinkCondition*>(
        Link->GetConditions()->AsVector()->GetByIndex(0));
    ASSERT_NE(condition, nullptr);
    Qvd_ns::TLogicID picked(SystemLogic(2), 0);
    // A selected hit below the limit takes any drop as a new condition: not what is asked here.
    (void)conditions->ClearSelection(true);
    for (const std::int32_t column : {0, 2, 3}) {
        const auto drag = DragOnto(*conditions, picked, 0, column);
        ASSERT_TRUE(conditions->DoDragOver(drag.get()));
        const Platform::UString property =
            TEditControllerControlLinkCondition::GetDropPropertyName(column);
        // The expectation is taken from the condition itself: a column accepts the drop exactly
        // when its property holds a logic id. Column 0 has no property name, and the empty check
        // keeps it from being looked up.
        const bool logicID =
            !property.empty()
            && condition->AsQVO()->AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(property);
        EXPECT_EQ(drag->GetAccept(), logicID) << column;
    }
}

TEST_F(ControlLinkTest, AnAddCarryingOneLogicSourceOnTheTriggerColumnTakesIt)
{
    auto conditions = MakeConditionsOfNewLink();
    Qvd_ns::TLogicID picked(SystemLogic(3), 0);
    // Row -1 adds no hit object, and column 1 names the trigger as the target for the carried id.
    const auto drag = DragOnto(*conditions, picked, -1, 1);
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(conditions->PerformAction(Qxm_ctrls::ecaAdd, drag.get()));
    ASSERT_EQ(Link->GetConditions()->AsVector()->Size(), 1u);
    EXPECT_EQ(ValueOf(TriggerOf(0)), SystemLogic(3));
    // Creating the condition and setting its trigger must form one undo step, so that a single
    // undo takes back both.
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(ControlLinkTest, AtTheLimitAddAndPasteAreDisabledEvenWithALinkOnTheClipboard)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    Click(*links, Qxm_ctrls::ecaAdd);
    (void)links->ClearSelection(true);
    ASSERT_TRUE(links->SelectIndex(0));
    ASSERT_TRUE(links->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    Qxm_ctrls::TQXMEditControllerAction paste = Qxm_ctrls::ecaPaste;
    Qxm_ctrls::TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
    // With one link of two allowed, paste is enabled. This proves that the clipboard content is
    // usable, so the refusal after the second add can be put down to the limit.
    EXPECT_TRUE(links->IsActionEnabled(paste, nullptr)) << "below the limit";
    Click(*links, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(Links()->Size(), 2u);
    EXPECT_FALSE(links->IsActionEnabled(add, nullptr));
    EXPECT_FALSE(links->IsActionEnabled(paste, nullptr));
}

TEST_F(ControlLinkTest, DraggingAConditionWithinItsListReordersTheConditions)
{
    auto conditions = MakeConditionsOfNewLink();
    while (Link->GetConditions()->AsVector()->Size() < ConditionLimit)
        Click(*conditions, Qxm_ctrls::ecaAdd);
    Bo_ns::TBOBaseVector* vector = Link->GetConditions()->AsVector();
    // Captures the vector's elements as addresses in their current order. New conditions may look
    // alike, so identity is what shows that one of them moved.
    const auto order = [vector] {
        std::vector<Bo_ns::IBlockObject*> elements;
        for (std::uint32_t index = 0; index < vector->Size(); ++index)
            elements.push_back(vector->GetByIndex(index));
        return elements;
    };
    const std::vector<Bo_ns::IBlockObject*> before = order();
    (void)conditions->ClearSelection(true);
    ASSERT_TRUE(conditions->SelectIndex(0));
    // The drag object comes from the controller itself, built from its selection, unlike the
    // hand-made ones of DragOnto. One selected row gives one source object.
    Qxm_ctrls::TQXMEditCtrlDragObject* drag =
        conditions->GetDragObject({}, Qxm_ctrls::ecaViewDrag, true, true);
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(drag->GetSrcObjects().Count(), 1u);
    // Source index 0 is dropped on index 2, the last of three. The order A, B, C must end with A;
    // the test leaves the places of B and C open.
    drag->SetHitIndex(2);
    drag->ElementInfo().Index = 0;
    ASSERT_TRUE(conditions->DoDragOver(drag));
    EXPECT_TRUE(drag->GetAccept());
    conditions->DoDragDrop(drag);
    const std::vector<Bo_ns::IBlockObject*> after = order();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_EQ(after.back(), before.front()) << "the dragged condition went to the end";
}

namespace {

/// The condition list with one more row that holds no condition, as an action row of the view
/// would.
class TConditionsWithForeignRow : public TEditControllerControlLinkCondition
{
public:
    using TEditControllerControlLinkCondition::TEditControllerControlLinkCondition;

    // The base class fills the list first, so the foreign row comes after what it added.
    // Overriding this step means the row returns with every rebuild of the list.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override
    {
        TEditControllerControlLinkCondition::FillElementList(list, parent, level);
        if (list && Foreign)
            list->Add(Bo_ns::TListObject(Foreign));
    }

    // Null means no extra row. It is still null while Make sets the context, so setting it later
    // takes effect at the next UpdateObjectsList.
    Bo_ns::IQXMEditObject* Foreign = nullptr;
};

}  // namespace

TEST_F(ControlLinkTest, ASelectedForeignRowShowsItsOwnTextInColumnOne)
{
    auto links = Make<TEditControllerControlLink>(dynamic_cast<Bo_ns::IBlockObject*>(Links()));
    Click(*links, Qxm_ctrls::ecaAdd);
    // The second link serves as the foreign element: it is a real edit object with a label of its
    // own, but no condition.
    Click(*links, Qxm_ctrls::ecaAdd);
    auto* link = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(0));
    auto* other = dynamic_cast<Qvd_ns::IControlLink*>(Links()->GetByIndex(1));
    ASSERT_NE(link, nullptr);
    ASSERT_NE(other, nullptr);
    Bo_ns::IQXMEditObject* foreign = other->AsQVO()->AsEditObject();
    ASSERT_TRUE(foreign->SetLabel(u"Studio B"));
    auto conditions =
        Make<TConditionsWithForeignRow>(dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()));
    conditions->Foreign = foreign;
    conditions->UpdateObjectsList();
    // The row is looked up by element because its index depends on what the base class put in the
    // list; a negative result means it is not listed.
    const std::int32_t row = conditions->IndexOfElement(foreign);
    ASSERT_GE(row, 0);
    std::int32_t index = 0;
    (void)conditions->ClearSelection(true);
    EXPECT_TRUE(conditions->GetElementText(foreign, 1, index).empty()) << "unselected";
    ASSERT_TRUE(conditions->SelectIndex(row));
    EXPECT_EQ(conditions->GetElementText(foreign, 1, index), u"Studio B");
    // The row is still selected here, so column 1 is shown to be the exception and not the effect
    // of the selection on the whole row.
    for (const std::int32_t column : {0, 2, 3})
        EXPECT_TRUE(conditions->GetElementText(foreign, column, index).empty()) << column;
}

}  // namespace Testing
