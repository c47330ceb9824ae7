// The pages of clone devices: the "Add cloned devices" dialog on the fixture project (the
// range of clones it offers) and the editor frame of a clone device.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneConfigHelper.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>
#include <Quorvel/WizardFrms/CloneDeviceFrame.h>
#include <Quorvel/WizardFrms/CloneStartFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::TCloneDeviceFrm;
using Quorvel_ns::TCloneStartFrm;

class ClonePagesTest : public Testing::DeviceFrameFixture
{
protected:
    /// A device of the project's vector, numbered.
    Qvd_ns::TBaseDevice& Insert(Bo_ns::IBOBaseVector& vector, std::uint32_t number)
    {
        // The new device goes to the end of the vector and stays owned by it; the caller gets a
        // reference. As the function returns a value it cannot use fatal assertions, so a failed
        // cast throws.
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(vector.Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no device");
        (void)device->SetID(number, 0);
        return *device;
    }
    std::uint32_t DeviceCount() { return Project->GetAllDevices()->Size(); }
    /// The editors the database's GUI definitions name, over the fixture's definitions; their
    /// lists offer the project's items, as the program's do.
    void UseDefinedEditors()
    {
        (void)Qxm_ctrls::RegisterGenericEditors();
        // The editors look up their definitions and list items through App, so a test has to call
        // this before it makes the dialog or frame whose editors it examines.
        App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider();
        App.Provider.ItemRegister = Project->GetItemRegister();
    }
    ~ClonePagesTest() override
    {
        // Runs before the base fixture is taken down, so App does not keep pointers into a
        // database and project that are about to go. For tests that did not call UseDefinedEditors
        // it changes nothing.
        App.Provider.XMLDefinitionProvider = nullptr;
        App.Provider.ItemRegister = nullptr;
    }
};

/// The labels and check texts an editor container shows, sorted.
std::vector<std::string> EditorTexts(const QWidget& host)
{
    std::vector<std::string> texts;
    for (const QLabel* label : host.findChildren<QLabel*>()) {
        // A label counts as visible only once its window is shown, so callers show the dialog or
        // frame and process events first.
        if (label->isVisible() && !label->text().isEmpty())
            texts.push_back(label->text().toStdString());
    }
    // Sorting makes the comparison independent of the order in which the editors were created.
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(ClonePagesTest, TheDialogOffersWhatTheProjectTakesWhenItIsMade)
{
    // The fixture allows 16 devices.
    for (std::uint32_t number = 2; DeviceCount() < 15; ++number)
        (void)Insert(*Project->GetNetDevices(), number);
    // The project holds 15 devices at this point, which leaves room for 16 - 15 = 1 clone, and the
    // dialog fixes its range from that. The device inserted further down fills the last place, yet
    // the range must still read 1 to 1.
    TCloneStartFrm dialog(nullptr);
    ASSERT_NE(dialog.GetCloneConfig(), nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Add cloned devices");
    EXPECT_EQ(dialog.size(), QSize(385, 393));
    EXPECT_EQ(dialog.Panel4->height(), 141);
    Bo_ns::TQXMPropertyManager& config = *dialog.GetCloneConfig();
    EXPECT_EQ(config.GetPropValue<std::uint32_t>(u"NumberOfDevices", false), 1u);
    // The property's type carries the range its editor keeps to; a further device does not
    // change it.
    (void)Insert(*Project->GetNetDevices(), 40);
    Bo_ns::IQXMProperty* count = config.FindProperty(u"NumberOfDevices", false);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetInfo().GetType()->GetMinimum(), 1u);
    EXPECT_EQ(count->GetInfo().GetType()->GetMaximum(), 1u);
}

TEST_F(ClonePagesTest, ShowingTheDialogSelectsItsConfiguration)
{
    Qvd_ns::TBaseDevice& draft = Insert(*Project->GetNetDevices(), 7);
    TCloneStartFrm dialog(nullptr);
    ASSERT_NE(dialog.GetCloneConfig(), nullptr);
    (void)dialog.GetCloneConfig()->SetPropValue(u"Draft", draft.AsQVO()->AsBO());
    // Showing is what puts the configuration into the controller's selection; the next line finds
    // it there as the first selected object.
    dialog.show();
    EXPECT_EQ(dialog.GetController().GetFirstSelected(), dialog.GetCloneConfig()->AsEditObject());
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{},
                                             &dialog.GetController());
    // The dialog's values leave it as action parameters. The number of devices was not touched, so
    // its default of 1 must arrive.
    dialog.FillActionParams(params);
    EXPECT_EQ(params.GetParam<std::uint32_t>(u"NumberOfDevices"), 1u);
    dialog.reject();
    EXPECT_EQ(dialog.result(), TCloneStartFrm::ModalResultCancel);
}

TEST_F(ClonePagesTest, ACloneShowsItsDefaultNameAndNumber)
{
    Qvd_ns::TBaseDevice& clone = Insert(*Project->GetCloneDevices(), 64);
    clone.SetDefaultName();
    // The device is selected before the frame is made, because the frame fills its fields from the
    // current selection.
    SelectDevice(&clone);
    auto frame = Make<TCloneDeviceFrm>(Quorvel_ns::FrameClass_TCloneDeviceFrm);
    // The default name is not built from the device number: the clone is numbered 64 and its name
    // still ends in 1.
    EXPECT_EQ(frame->Common.DeviceName->text().toStdString(), "Vedov_1");
    EXPECT_EQ(frame->Common.DeviceNumber->text().toStdString(), "64");
    EXPECT_EQ(frame->GetCaption(),
              Platform::Format(u"%s \"%s\"", clone.DeviceTypeName(), clone.GetInfoText()));
    EXPECT_EQ(frame->DevicePages->currentIndex(), 0);
    EXPECT_EQ(frame->GetController().GetControllerTypeID(), 0x01120056u);
    ASSERT_NE(frame->GetXMLFrame(), nullptr);
    ASSERT_NE(frame->GetXMLFrame()->GetController(), nullptr);
    // The embedded XML frame edits the clone's configuration object and not the clone itself.
    EXPECT_EQ(frame->GetXMLFrame()->GetController()->GetContext(),
              clone.GetCloneConfig()->AsQVO()->AsBO());

    // A selection that is no device leaves the fields as they were.
    Bo_ns::TObjectsList none(u"None", nullptr);
    // With an empty list Refresh must return without clearing the fields.
    frame->Refresh(none);
    EXPECT_EQ(frame->Common.DeviceName->text().toStdString(), "Vedov_1");
}

}  // namespace

namespace {

TEST_F(ClonePagesTest, TheDialogShowsTheNumberAndTheDraftOfItsConfiguration)
{
    // Needed before the dialog is constructed, since its editors are built from the definitions
    // set up here.
    UseDefinedEditors();
    Qvd_ns::TBaseDevice& draft = Insert(*Project->GetNetDevices(), 7);
    TCloneStartFrm dialog(nullptr);
    ASSERT_NE(dialog.GetCloneConfig(), nullptr);
    (void)dialog.GetCloneConfig()->SetPropValue(u"Draft", draft.AsQVO()->AsBO());
    dialog.show();
    // Lets pending show and layout events run, so that the labels are visible and placed before
    // they are read and the picture is taken.
    QApplication::processEvents();
    QWidget* host = dialog.GetEditors().GetHostControl();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(EditorTexts(*host), (std::vector<std::string>{"Draft:", "Number of clones:"}));
    // Goes through hidden labels too, which EditorTexts leaves out, so a message about a missing
    // definition or item cannot hide in an invisible label.
    for (const QLabel* label : host->findChildren<QLabel*>())
        EXPECT_EQ(label->text().indexOf(QStringLiteral("NOT found")), -1);
    const auto numbers = host->findChildren<QLineEdit*>();
    // An editable combo box would bring a line edit of its own. A count of one therefore also
    // shows that the draft list is not editable and that the field found is the number of clones.
    ASSERT_EQ(numbers.size(), 1);
    EXPECT_EQ(numbers.front()->text().toStdString(), "1");
    const auto combos = host->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 1);
    // The draft is named by the device's item text, not "(None)".
    EXPECT_EQ(combos.front()->currentText().toStdString(), "TestCore");
    Testing::ExpectMatchesGolden(dialog, "clone_start_dialog");
    dialog.reject();
}

TEST_F(ClonePagesTest, TheCloneFrameShowsTheCloneConfiguration)
{
    UseDefinedEditors();
    Qvd_ns::TBaseDevice& clone = Insert(*Project->GetCloneDevices(), 64);
    clone.SetDefaultName();
    SelectDevice(&clone);
    auto frame = Make<TCloneDeviceFrm>(Quorvel_ns::FrameClass_TCloneDeviceFrm);
    // The picture comparison needs a fixed size; without it the layout would decide the
    // dimensions.
    frame->resize(560, 300);
    frame->show();
    QApplication::processEvents();
    ASSERT_NE(frame->GetXMLFrame(), nullptr);
    Qxm_ctrls::TQXMEditorContainer* editors = frame->GetXMLFrame()->GetEditorContainer();
    ASSERT_NE(editors, nullptr);
    ASSERT_NE(editors->GetHostControl(), nullptr);
    // The same kind of editors as in the dialog, but for a clone that already exists there is no
    // number of clones to enter.
    EXPECT_EQ(EditorTexts(*editors->GetHostControl()), (std::vector<std::string>{"Draft:"}));
    EXPECT_EQ(editors->GetHostControl()->findChildren<QComboBox*>().size(), 1);
    Testing::ExpectMatchesGolden(*frame, "clone_device_frame");
}

/// The texts of a combo box's list, in its order.
std::vector<std::string> ItemTexts(const QComboBox& combo)
{
    std::vector<std::string> texts;
    for (int index = 0; index < combo.count(); ++index)
        texts.push_back(combo.itemText(index).toStdString());
    return texts;
}

/// Picks the entry of the combo box as a user does, by its text.
void Choose(QComboBox& combo, const char* text)
{
    const int index = combo.findText(QString::fromUtf8(text));
    // A fatal assertion leaves only this helper, not the calling test, which goes on with the old
    // choice and reports further failures.
    ASSERT_GE(index, 0) << text;
    combo.setCurrentIndex(index);
    // QComboBox emits activated for user actions and not for setCurrentIndex, so the signal is
    // sent by hand for editors that listen to it.
    Q_EMIT combo.activated(index);
}

TEST_F(ClonePagesTest, TheDialogOffersTheProjectsDevicesAsDraftsAndTakesTheChosenOne)
{
    UseDefinedEditors();
    Qvd_ns::TBaseDevice& stage = Insert(*Project->GetNetDevices(), 7);
    (void)stage.SetLabel(u"Stage");
    TCloneStartFrm dialog(nullptr);
    ASSERT_NE(dialog.GetCloneConfig(), nullptr);
    (void)dialog.GetCloneConfig()->SetPropValue(u"Draft", Device->AsQVO()->AsBO()->GetID());
    dialog.show();
    QApplication::processEvents();
    const auto combos = dialog.GetEditors().GetHostControl()->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 1);
    QComboBox& drafts = *combos.front();
    // The list starts with the entry for no draft, followed by the fixture's device and the
    // inserted one under the label it was given.
    EXPECT_EQ(ItemTexts(drafts), (std::vector<std::string>{"(None)", "TestCore", "Stage"}));
    EXPECT_EQ(drafts.currentText().toStdString(), "TestCore");

    Choose(drafts, "Stage");
    // The choice reaches the configuration at once, without the dialog being accepted. It is kept
    // as the item's ID, and Stage was inserted with number 7.
    EXPECT_EQ(dialog.GetCloneConfig()->GetItemIDValue(u"Draft"), 7u);
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{},
                                             &dialog.GetController());
    dialog.FillActionParams(params);
    // The action parameters carry the new draft as the same number, so the action sees the choice
    // and not the draft set at the start.
    EXPECT_EQ(params.GetParam<std::uint32_t>(u"Draft"), 7u);
    dialog.reject();
}

TEST_F(ClonePagesTest, TheCloneFrameShowsTheDraftOfTheCloneAndKeepsAnotherChosen)
{
    UseDefinedEditors();
    Qvd_ns::TBaseDevice& stage = Insert(*Project->GetNetDevices(), 7);
    (void)stage.SetLabel(u"Stage");
    Qvd_ns::TBaseDevice& clone = Insert(*Project->GetCloneDevices(), 64);
    clone.SetDefaultName();
    // The frame and this pointer work on the same configuration object, so what the combo box
    // writes can be read here directly.
    auto* config = dynamic_cast<Qvd_ns::TCloneDeviceConfig*>(clone.GetCloneConfig());
    ASSERT_NE(config, nullptr);
    // As the project manager names the draft of a new clone.
    ASSERT_GE(config->SetPropValue(u"Draft", Device->AsQVO()->AsBO()->GetID()), 0);
    SelectDevice(&clone);
    auto frame = Make<TCloneDeviceFrm>(Quorvel_ns::FrameClass_TCloneDeviceFrm);
    frame->show();
    QApplication::processEvents();
    QWidget* host = frame->GetXMLFrame()->GetEditorContainer()->GetHostControl();
    ASSERT_NE(host, nullptr);
    const auto combos = host->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 1);
    QComboBox& drafts = *combos.front();
    EXPECT_EQ(drafts.currentText().toStdString(), "TestCore");
    // The clone itself, number 64, is a device of the project too but is not offered as a draft.
    EXPECT_EQ(ItemTexts(drafts), (std::vector<std::string>{"(None)", "TestCore", "Stage"}));

    Choose(drafts, "Stage");
    // The stored ID has to resolve to the very device object. The cast gives both sides the same
    // interface pointer type for the comparison.
    EXPECT_EQ(config->GetDraft(), static_cast<Qvd_ns::IBaseDevice*>(&stage));
    // The clone opened again shows the draft it kept.
    frame.reset();
    // The clone is still the selected device, so the new frame reads the draft from the clone's
    // configuration and has no state of the first frame to fall back on.
    auto again = Make<TCloneDeviceFrm>(Quorvel_ns::FrameClass_TCloneDeviceFrm);
    again->show();
    QApplication::processEvents();
    const auto shown =
        again->GetXMLFrame()->GetEditorContainer()->GetHostControl()->findChildren<QComboBox*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->currentText().toStdString(), "Stage");
}

}  // namespace
