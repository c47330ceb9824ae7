// The single-device controller: its one element, the name edited in place with host-name
// characters, and the logic-source picker it opens for the device's logic property.

#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/FakeLabelField.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Devices/Ctrldevice.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/RecordingLogicPicker.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvlogic_ns::TEditControllerDevice;

// Each test builds its own controller over the fixture's device. The picker and the state of the
// name field are members of the fixture rather than of the controller, so a test can type into the
// field or read the recorded picker calls from outside.
class DeviceControllerTest : public SnapshotsFixture
{
protected:
    // The record decides what the controller knows about a picker, and the context decides its
    // list. A null context is allowed and gives the empty case. Edit mode is set before the
    // context, so the list is first filled in a controller that may already edit.
    std::unique_ptr<TEditControllerDevice> MakeDevice(const Bo_ns::TQXMEditCtrlBaseInit* init,
                                                      Bo_ns::IBlockObject* context)
    {
        auto controller = std::make_unique<TEditControllerDevice>(&Owner, init);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->SetContext(context, true, nullptr);
        return controller;
    }
    Bo_ns::IBlockObject* DeviceBlock() { return Device->AsQVO()->AsBO(); }
    UString DeviceName()
    {
        // Reads the stored property itself, not the label, so a rename can be checked in both
        // places. A missing text reads as empty.
        return Device->AsQVO()->AsPropertyManager()->GetPropertyText(u"Name", nullptr, u"");
    }
    /// Binds a fake name field and selects the device.
    void BindField(TEditControllerDevice& controller)
    {
        // The provider takes ownership of the fake field, while the text and the key handling stay
        // reachable through Field. The address of FieldControl only serves as a distinct handle
        // that is not null.
        controller.GetLabelEditProvider()->SetControl(
            std::make_unique<TFakeLabelField>(Field, Platform::Ui::TControlHandle{&FieldControl}));
        // The ASSERT_ macros need a function that returns void, and on failure they leave this
        // helper only, not the test that called it.
        ASSERT_EQ(Rows(controller), 1);
        // The single row may already be selected once the context is set, so it is selected here
        // only when nothing is.
        if (controller.GetSelectedCount() == 0) {
            ASSERT_TRUE(controller.SelectIndex(0));
        }
        ASSERT_EQ(controller.GetSelectedCount(), 1u);
    }

    // The two integers exist for their addresses, which make two handles that cannot be equal.
    int FieldControl = 0;
    int LinkControl = 0;
    TLabelFieldState Field;
    TRecordingLogicPicker Picker;
    // The record points to Picker and LinkControl, so the tests compare addresses. The property
    // name does two jobs: it becomes the action's name, and it finds the logic value handed to the
    // picker.
    const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic LogicInit{
        Platform::Ui::TControlHandle{}, &Picker, Platform::Ui::TControlHandle{&LinkControl},
        u"DUVU2OffLogicID"};
};

TEST_F(DeviceControllerTest, WithoutAContextTheListIsEmptyAndTheActionStaysEnabled)
{
    auto controller = MakeDevice(&LogicInit, nullptr);
    EXPECT_EQ(controller->GetDevice(), nullptr);
    EXPECT_EQ(Rows(*controller), 0);
    EXPECT_TRUE(Enabled(*controller, TEditControllerDevice::SelectLogicAction));
    // The action is enabled even without a device, so the method itself has to cope with the
    // missing one. The empty call list shows that it neither sets the picker up nor shows it.
    controller->SelectLogicSource();
    EXPECT_TRUE(Picker.Calls.empty());
    EXPECT_EQ(controller->GetElementTypeName(), u"Device");
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120056u);
}

TEST_F(DeviceControllerTest, TheDeviceIsTheOneElementUnderItsBlockID)
{
    auto controller = MakeDevice(&LogicInit, DeviceBlock());
    ASSERT_EQ(Rows(*controller), 1);
    Bo_ns::TObjectsList& list = *controller->GetContextList();
    EXPECT_EQ(list[0].GetEditObject(), Device->AsQVO()->AsEditObject());
    // The block's number is unsigned and the row's is signed, hence the cast.
    EXPECT_EQ(list[0].GetID(), static_cast<std::int32_t>(DeviceBlock()->GetID()));
}

TEST_F(DeviceControllerTest, TheRecordNamesTheActionAndItsPicker)
{
    auto controller = MakeDevice(&LogicInit, DeviceBlock());
    EXPECT_EQ(controller->GetLogicFrame(), &Picker);
    EXPECT_EQ(controller->GetProtoLogicLink(), Platform::Ui::TControlHandle{&LinkControl});
    Platform::Ui::TActionList* actions = controller->GetActionList();
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->Count(), 1);
    EXPECT_EQ(actions->GetAction(0)->GetTag(), 100);
    EXPECT_EQ(actions->GetAction(0)->GetName(), u"DUVU2OffLogicID");
    EXPECT_EQ(actions->GetAction(0)->GetCaption(), u"Select...");

    // A plain base record brings neither picker nor property name. The action list keeps its one
    // entry, now with an empty name, and running it reaches no picker.
    const Bo_ns::TQXMEditCtrlBaseInit plain;
    auto other = MakeDevice(&plain, DeviceBlock());
    EXPECT_EQ(other->GetLogicFrame(), nullptr);
    EXPECT_TRUE(other->GetLogicPropertyName().empty());
    ASSERT_EQ(other->GetActionList()->Count(), 1);
    EXPECT_EQ(other->GetActionList()->GetAction(0)->GetName(), u"");
    other->SelectLogicSource();
    EXPECT_TRUE(Picker.Calls.empty());
}

TEST_F(DeviceControllerTest, TheActionSetsThePickerUpForTheDeviceAndTheLinkEdit)
{
    auto controller = MakeDevice(&LogicInit, DeviceBlock());
    controller->SelectLogicSource();
    // The vector compares the order as well: the picker is set up first and shown afterwards.
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{"SetupFor(1,0)", "ShowHostForm"}));
    EXPECT_EQ(Picker.Destination.Control, Platform::Ui::TControlHandle{&LinkControl});
    EXPECT_EQ(Picker.Destination.DragObject, nullptr);
    // Both sides of the later comparison are pointers, so the picker must have been given the
    // device's own value object and not an equal copy.
    Qvd_ns::ILogicID* stored =
        Device->AsQVO()->AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(u"DUVU2OffLogicID");
    EXPECT_EQ(Picker.CurrentValue, stored);
}

TEST_F(DeviceControllerTest, ACommittedEditWritesTheNameInOneRenameStep)
{
    auto controller = MakeDevice(&LogicInit, DeviceBlock());
    // Compares addresses: the provider must use the shared host-name filter itself.
    EXPECT_EQ(controller->GetLabelEditProvider()->GetCharFilter(), &Bo_ns::CharFilterHostName());
    BindField(*controller);
    Field.Enter();
    // Clearing the field first means that the result holds the six typed characters and nothing of
    // the old name.
    Field.Text.clear();
    for (const char16_t key : std::u16string_view(u"Desk-1"))
        EXPECT_EQ(Field.KeyPress(key), key);
    // Leaving the field ends the edit; the name, the label and the undo text are read after that.
    Field.Exit();
    // A device shows its "Name" as its label, so both read the new text; the step is the
    // rename's.
    EXPECT_EQ(DeviceName(), u"Desk-1");
    EXPECT_EQ(Device->AsQVO()->AsEditObject()->GetLabel(), u"Desk-1");
    EXPECT_EQ(LastUndoText(), "Rename Device");
}

TEST_F(DeviceControllerTest, TypedCharactersOutsideHostNamesAreRefusedPastedOnesReplaced)
{
    auto controller = MakeDevice(&LogicInit, DeviceBlock());
    BindField(*controller);
    Field.Enter();
    Field.Text.clear();
    // A refused key comes back as the null character and an accepted one as itself, so after both
    // presses the text is "x" alone.
    EXPECT_EQ(Field.KeyPress(u'\u00E9'), u'\0');
    EXPECT_EQ(Field.KeyPress(u'x'), u'x');
    EXPECT_EQ(Field.Text, u"x");
    // Setting the text directly goes past KeyPress, as a paste does. The filter then works on the
    // whole text and replaces instead of refusing: the space in "a b" becomes an underscore,
    // giving "a_b".
    Field.Text = u"a b";
    Field.Exit();
    EXPECT_EQ(DeviceName(), u"a_b");
}

TEST_F(DeviceControllerTest, ObjectsThatAreNoDeviceAreRenamedToNothingButAnswerTrue)
{
    auto controller = MakeDevice(&LogicInit, DeviceBlock());
    const UString before = DeviceName();
    // True here does not mean that something was renamed. A mixer and a null element both get it,
    // and the device keeps its name.
    EXPECT_TRUE(controller->SetElementLabel(Mixer->AsQVO()->AsEditObject(), u"Other", nullptr));
    EXPECT_TRUE(controller->SetElementLabel(nullptr, u"Other", nullptr));
    EXPECT_EQ(DeviceName(), before);
}

}  // namespace Testing
