// The flexible key positions of a TFT view: one row per position of the view's button
// references, numbered from 1, the button each shows, the button chosen in place as one undo
// step, and the buttons the selected positions show.

#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/InplaceEditIntf.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Factory/QVLogicTypes.h>
#include <QXMQVLogic/Keys/CtrlFlexKeyPositions.h>
#include <QXMQVLogic/Keys/FlexKeyPosButtonInfoNode.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerFlexKeyPositions;
using Qvlogic_ns::TFlexKeyPosButtonInfoNode;

// Sets up a view with two buttons and reads the controller through small helpers. Column gives
// what a user would see, ReferencedID what is really stored, so a test can tell a stale list from
// a missing write.
class FlexKeyPositionsTest : public PanelControllerFixture
{
protected:
    FlexKeyPositionsTest()
    {
        // The program registers the node class at its start.
        Qvlogic_ns::RegisterQVLogicTypes();
        View = Device->GetTFTScheme()->AddView();
        for (std::int32_t left : {0, 2}) {
            // Both buttons are two cells wide and lie side by side, {0, 0, 2, 2} and {2, 0, 4, 2},
            // so they do not overlap.
            Qvd_ns::ITFTControl* control = View->AddControl(2, {left, 0, left + 2, 2}, -1);
            // The drop-down knows a button by its text.
            if (control)
                (void)control->AsQVO()->AsEditObject()->SetLabel(left == 0 ? u"Talk" : u"Listen");
            // Pushed even when it is null, and Buttons gets a null in the same place. The two
            // lists therefore stay parallel, and index 0 is the "Talk" button in both; the first
            // test asserts that neither provider is null.
            Controls.push_back(control);
            Buttons.push_back(control && control->AsItemIDProviding()
                                  ? control->AsItemIDProviding()->GetItemIDProvider()
                                  : nullptr);
        }
    }

    std::unique_ptr<TEditControllerFlexKeyPositions> Make(Bo_ns::IBlockObject* context)
    {
        // Lives only until this method returns, so it may serve the constructor but nothing in the
        // controller may rely on its address afterwards.
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerFlexKeyPositions>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The rows are read when the context is set. References and extra properties a test wants
        // to see in the list must be written before calling Make.
        controller->SetContext(context, true, nullptr);
        return controller;
    }
    std::unique_ptr<TEditControllerFlexKeyPositions> Make() { return Make(View->AsQVO()->AsBO()); }
    Bo_ns::IQXMPropertyManager* References()
    {
        auto* refs = dynamic_cast<Qvd_ns::IQVObject*>(View->GetFlexKeyPosButtonRefs());
        return refs ? refs->AsPropertyManager() : nullptr;
    }
    // Reads the stored reference past the controller. Each failure, be it no property, no value or
    // no reference object, gives 0xDEAD, so the test fails on a visible number instead of
    // dereferencing null.
    std::uint32_t ReferencedID(const char16_t* position)
    {
        Bo_ns::IQXMProperty* property = References()->FindProperty(position, false);
        Bo_ns::TQXMPropertyData value;
        if (!property || !property->GetValue(value))
            return 0xDEAD;
        auto* reference = dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
        return reference ? reference->GetID() : 0xDEAD;
    }
    // Walks the rows in list order, so the position in the result is the row index. The image
    // index that GetElementText also fills in is not looked at.
    static std::vector<std::string> Column(TEditControllerFlexKeyPositions& controller,
                                           std::int32_t column)
    {
        std::vector<std::string> texts;
        for (std::int32_t row = 0; row < controller.GetElementCount(nullptr, false, true); ++row) {
            std::int32_t index = 0;
            texts.push_back(Platform::UStringToUtf8(controller.GetElementText(
                controller.GetElementObject(nullptr, row), column, index)));
        }
        return texts;
    }
    // Asks the provider for its text with the reference object as context, the same text the list
    // and the drop-down are expected to show. Comparing with a literal label would tie the tests
    // to the format of that text.
    std::string ButtonText(std::size_t index)
    {
        return Platform::UStringToUtf8(Buttons[index]->GetGenericText(
            dynamic_cast<const Bo_ns::IQXMClass*>(View->GetFlexKeyPosButtonRefs())));
    }

    // The view and its controls belong to the device's scheme; the fixture only keeps pointers to
    // them.
    Qvd_ns::ITFTView* View = nullptr;
    std::vector<Qvd_ns::ITFTControl*> Controls;
    std::vector<Bo_ns::IItemIDProvider*> Buttons;
    // A member, while the controllers are locals of the tests, so the owner outlives each
    // controller made with it.
    TRecordingECContainer Owner{"ECC-FlexKeys"};
};

// Nothing is assigned yet, so the three rows must exist because the view has positions, not
// because buttons refer to them.
TEST_F(FlexKeyPositionsTest, EachPositionOfTheViewIsARowNumberedFromOne)
{
    ASSERT_NE(References(), nullptr);
    ASSERT_EQ(Buttons.size(), 2u);
    ASSERT_NE(Buttons[0], nullptr);
    ASSERT_NE(Buttons[1], nullptr);
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112007Bu);
    EXPECT_TRUE(controller->GetOptions()->Contains(Qxm_ctrls::ecoOwnListObjects));
    EXPECT_FALSE(controller->GetOptions()->Contains(Qxm_ctrls::ecoAutoSelectFirst));
    // The fixture's class has three positions; the spare key is of another group.
    EXPECT_EQ(Column(*controller, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(*controller, 1), (std::vector<std::string>(3, "<NO Button Data>")));
    // There is no column 2. The controller answers with a placeholder text for it, not with an
    // empty one.
    EXPECT_EQ(Column(*controller, 2), (std::vector<std::string>(3, "<NO Column Data>")));
    Bo_ns::IQXMEditObject* first = controller->GetElementObject(nullptr, 0);
    EXPECT_EQ(controller->AsQVObject(first), View->AsQVO()) << "the editors show the view";

    // A device is a valid block object but has no positions, so the context is accepted or dropped
    // with an empty list as the result.
    auto other = Make(Device->AsQVO()->AsBO());
    EXPECT_EQ(other->GetElementCount(nullptr, false, true), 0) << "no view, no positions";
}

TEST_F(FlexKeyPositionsTest, AnEntryWithoutReferenceIsNotListed)
{
    Bo_ns::TQXMPropertyInfoTypesEx info(u"FlexKeyNote", Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    ASSERT_NE(References()->AddProperty(info, u"Positions"), nullptr);
    // Makes sure the extra property really is the fourth entry, at index 3, of the group. If it
    // had landed in another group, the three rows below would prove nothing about skipping it.
    ASSERT_NE(References()->GetPropertyAt(3, 1), nullptr);
    auto controller = Make();
    EXPECT_EQ(Column(*controller, 0), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(FlexKeyPositionsTest, APositionShowsItsButtonAndTheSelectionCollectsThem)
{
    // Positions count from 1 and rows from 0, so FlexKey2 is row 1. It is written as a plain ID
    // value, and the controller made next has to resolve it to the button.
    ASSERT_GE(References()->SetPropValue(u"FlexKey2", Buttons[1]->GetIDValue()), 0);
    auto controller = Make();
    EXPECT_EQ(Column(*controller, 1),
              (std::vector<std::string>{"<NO Button Data>", ButtonText(1), "<NO Button Data>"}));
    Bo_ns::TObjectsList collected(u"TFTElemFlx_SelObjs", nullptr);
    EXPECT_EQ(controller->CollectReferencedButtons(collected), 0) << "nothing selected";
    // Row 0 has no button and row 1 has one. With both selected the result is 1, so an empty
    // position adds neither a count nor a null object.
    ASSERT_TRUE(controller->SelectIndex(0));
    ASSERT_TRUE(controller->SelectIndex(1));
    EXPECT_EQ(controller->CollectReferencedButtons(collected), 1);
    ASSERT_EQ(collected.Count(), 1u);
    EXPECT_EQ(collected[0].GetEditObject(),
              static_cast<Bo_ns::IQXMEditObject*>(Controls[1]->AsQVO()->AsEditObject()));
    // The collected entry carries the button's ID as well as its edit object, so a receiver can
    // use either to find the button.
    EXPECT_EQ(static_cast<std::uint32_t>(collected[0].GetID()), Buttons[1]->GetIDValue());
}

TEST_F(FlexKeyPositionsTest, OnlyTheButtonColumnIsEditedInPlace)
{
    auto controller = Make();
    Bo_ns::IQXMEditObject* row = controller->GetElementObject(nullptr, 0);
    for (const std::int32_t column : {0, 1, 2}) {
        // Starts as true because the controller answers by changing the flag. With false as the
        // start value, columns 0 and 2 would pass even if the call did nothing.
        bool allowed = true;
        controller->AllowEdit(Platform::Ui::TControlHandle(), row, column, allowed);
        EXPECT_EQ(allowed, column == 1) << column;
        // A new description for each column, so that the drop-down of column 1 cannot remain set
        // when column 2 is checked.
        Qxm_ctrls::TInplaceEditorDesc editor;
        controller->CreateEditor(Platform::Ui::TControlHandle(), row, column, editor);
        EXPECT_EQ(editor.Kind == Qxm_ctrls::TInplaceEditorDesc::TKind::ekDropDown, column == 1)
            << column;
    }
}

TEST_F(FlexKeyPositionsTest, ChoosingAButtonWritesTheReferenceInOneUndoStep)
{
    auto controller = Make();
    Bo_ns::IQXMEditObject* row = controller->GetElementObject(nullptr, 0);
    Qxm_ctrls::TInplaceEditorDesc editor;
    // The editor is created before the edit is reported, as in a real in-place edit. EditChanged
    // receives just a text, so that text has to be one of the items offered here for a button to
    // be found.
    controller->CreateEditor(Platform::Ui::TControlHandle(), row, 1, editor);
    std::vector<std::string> items;
    for (const Qxm_ctrls::TInplaceEditorDesc::TItem& item : editor.Items)
        items.push_back(Platform::UStringToUtf8(item.Text));
    ASSERT_NE(std::find(items.begin(), items.end(), ButtonText(0)), items.end())
        << "the view's buttons are offered";

    const std::uint32_t steps = UndoStepCount();
    // A text that matches no item must be ignored completely; an undo step that changes nothing
    // would already fail the count.
    controller->EditChanged(Platform::Ui::TControlHandle(), row, 1, u"(no such button)");
    EXPECT_EQ(UndoStepCount(), steps) << "no chosen item, no change";
    // The tree view holds the GUI lock while an in-place edit runs.
    controller->LockGUI();
    controller->EditChanged(Platform::Ui::TControlHandle(), row, 1,
                            Platform::Utf8ToUString(ButtonText(0)));
    // Released before the list is read. The write has to succeed under the lock, while the rebuilt
    // rows are checked only once the lock is gone.
    controller->UnlockGUI();
    EXPECT_EQ(ReferencedID(u"FlexKey1"), Buttons[0]->GetIDValue());
    // Exactly one step more than before both edits: the rejected text added none, and the
    // reference was not split over several steps.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(Column(*controller, 1),
              (std::vector<std::string>{ButtonText(0), "<NO Button Data>", "<NO Button Data>"}))
        << "the list is rebuilt";
}

TEST_F(FlexKeyPositionsTest, TheContextIsTheViewTheOtherControllerShows)
{
    auto controller = Make(nullptr);
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_FALSE(controller->GetContextFromECSelect(nullptr, context));
    TRemoteController remote;
    Bo_ns::IBlockObject* unchanged = Device->AsQVO()->AsBO();
    // Preset to a value that is neither null nor the view. If the call wrote null for a remote
    // without a context, the comparison would show it.
    context = unchanged;
    EXPECT_TRUE(controller->GetContextFromECSelect(&remote, context));
    EXPECT_EQ(context, unchanged) << "a remote without context changes nothing";
    remote.Show(View->AsQVO()->AsBO(), {});
    EXPECT_TRUE(controller->GetContextFromECSelect(&remote, context));
    EXPECT_EQ(context, View->AsQVO()->AsBO());
    // A remote showing something other than a view is refused, unlike the remote without a context
    // above, which is accepted and leaves the context alone.
    remote.Show(Device->AsQVO()->AsBO(), {});
    EXPECT_FALSE(controller->GetContextFromECSelect(&remote, context));
}

// Uses plain TEST, since the node needs no device or view. Two default nodes must compare as the
// same, also after an assignment, so that an unassigned position can be recognised as unchanged.
TEST(FlexKeyPosButtonInfoNodeTest, CaptionsAndSameness)
{
    const TFlexKeyPosButtonInfoNode empty;
    EXPECT_EQ(empty.GetLabel(), u"<NO Prop.Data>");
    EXPECT_EQ(empty.GetReference(), nullptr);
    TFlexKeyPosButtonInfoNode other;
    EXPECT_TRUE(other.Assign(empty));
    EXPECT_TRUE(other.IsSame(&empty)) << "both stand for no entry";
}

}  // namespace Testing
