// The pot picker frame, the pot link edit and the pot-id property editor, over pots of the
// fixture device "Stage" (number 1) and of a second device "Truck" (number 2).

#include "AudioFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Components/QXMQVControls/Editors/QXMEditPotID.h>
#include <Components/QXMQVControls/PotFrm/QXMPotFrm.h>
#include <Components/QXMQVControls/PotFrm/QXMPotLink.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/Text/CaseMapping.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>
#include <QXMQVLogic/TestSupport/RecordingDataController.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvd_ns::TPotID;
using Qvlogic_ns::TCtrlPotSourceTree;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEdit_PotLink;
using Qxmpotfrm::TQXMPotFrm;
using Qxmpotfrm::TQXMPotLink;

// The group is made and the property is put into it under this one name, so the two calls cannot
// drift apart.
constexpr char16_t PotDefGroup[] = u"GUIDEF";

/// A project object with a pot-id property "Pot" and, for a pot that only shows its value, a
/// "displayonly" flag; it can hold a pot range of its own.
class TPotItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TPotItem")

    explicit TPotItem(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        // The group comes first, because both "Pot" and "displayonly" are added to it by name.
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx pot(u"Pot", Bo_ns::ttyp(u"QV5_POTENTIOMETER", this, nullptr),
                                           Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                           Bo_ns::tpresDefault());
        // Expectations are used here because the fatal gtest assertions cannot be used in a
        // constructor.
        EXPECT_NE(AddProperty(pot, u"Main"), nullptr);
    }
    // Being display-only is a mark on the object that holds the pot range, not on a pot id. An
    // item without the flag, such as Holder, counts as a normal one.
    void MarkDisplayOnly()
    {
        Bo_ns::TQXMPropertyInfoTypesEx flag(u"displayonly", Bo_ns::ttypBool(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(flag, u"Main"), nullptr);
        // A negative result means that the value was not set.
        EXPECT_GE(SetPropValue(u"displayonly", true), 0);
    }
    // Returns the pot id that the property itself holds, so SetValue on it changes the item. The
    // result is null when the property cannot be read or holds another kind of object.
    TPotID* Pot()
    {
        Bo_ns::TQXMPropertyData value;
        return GetPropertyValue(u"Pot", value) ? dynamic_cast<TPotID*>(value.AsObject()) : nullptr;
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The scope has a name so that it spans the property list call; a temporary would end
        // before the list is passed through the filter.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    Platform::UString GetTypeText() const override { return u"PotItem"; }
};

/// A GUI definition holding only an "Options" text.
class TPotDefinition : public Bo_ns::TQXMPropertyManager
{
public:
    // Stands alone, without a parent. The editor fixture passes it to SetDefinition to give the
    // editor its options.
    explicit TPotDefinition(Platform::UStringView options)
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(PotDefGroup, 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Options", Bo_ns::ttypString127(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, PotDefGroup), nullptr);
        EXPECT_GE(SetPropValue(u"Options", Platform::UString(options)), 0);
    }
};

// Sets up two devices and three items in the first one. Item carries the pot property that the
// tests change, while Holder, ShowOnly and TruckHolder each carry a pot range to choose from: a
// normal one, a display-only one and one of the other device.
class PotFixture : public AudioFrmFixture
{
protected:
    PotFixture()
    {
        // The slots match the device numbers that PotValue puts into the top byte, so a value
        // built with 2 leads to Truck.
        Project.Devices[1] = &Device;
        Project.Devices[2] = &Truck;
        // Each device serves as its own allocation provider, and this is set before the pot ranges
        // below are created on them.
        Device.AllocProvider = &Device;
        Truck.AllocProvider = &Truck;
        (void)Device.GetLabelValue()->SetText(u"Stage");
        (void)Truck.GetLabelValue()->SetText(u"Truck");
        // Inserting at the end keeps the order of the calls, so Item is Items[0]. The editor tests
        // depend on it: they select index 0 and read Items[0] again later.
        Item = dynamic_cast<TPotItem*>(Items.Insert(Bo_ns::END));
        Holder = dynamic_cast<TPotItem*>(Items.Insert(Bo_ns::END));
        ShowOnly = dynamic_cast<TPotItem*>(Items.Insert(Bo_ns::END));
        EXPECT_TRUE(Item && Holder && ShowOnly);
        ShowOnly->MarkDisplayOnly();
        // The three ranges are made with the same arguments and differ in their holder alone, so a
        // different text or warning in a test comes from the holder or its device.
        SoftPot = std::make_unique<Qvd_ns::TPotProviderID>(Holder, 6, 1, true, nullptr);
        ShownPot = std::make_unique<Qvd_ns::TPotProviderID>(ShowOnly, 6, 1, true, nullptr);
        TruckPot = std::make_unique<Qvd_ns::TPotProviderID>(&TruckHolder, 6, 1, true, nullptr);
    }
    ~PotFixture() override
    {
        // The ranges go in the reverse order of their making, while the items, TruckHolder and the
        // devices they were built on still exist.
        TruckPot.reset();
        ShownPot.reset();
        SoftPot.reset();
    }

    /// The pot value of the range's first pot in the device.
    static std::uint32_t PotValue(std::uint32_t device, Qvd_ns::TPotProviderID& range)
    {
        // The device number fills the top byte and the encoder address the bits below: device 2
        // with address 0x10 gives 0x02000010. The address must stay below 0x01000000, or it would
        // change the device.
        return (device << 24) | range.GetEncoderAddr();
    }
    /// A pot id of the stage's project, without owner, of the value.
    std::unique_ptr<TPotID> Pot(std::uint32_t value)
    {
        // The casts settle which constructor is meant, since a bare nullptr has no pointer type of
        // its own. Item gives the new id its place in the project.
        auto pot = std::make_unique<TPotID>(static_cast<Bo_ns::IBlockObject*>(Item),
                                            static_cast<Bo_ns::TValueRegister*>(nullptr));
        (void)pot->SetValue(value);
        return pot;
    }
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject> Drag(std::initializer_list<TPotID*> pots)
    {
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), nullptr);
        for (TPotID* pot : pots)
            drag->AddSrcObject(pot->AsEditObject());
        return drag;
    }

    // Declared before TruckHolder, which takes it as its parent. Members are built in this order
    // and destroyed in reverse, so the holder never outlives its device.
    TTestDevice Truck{2, Qvd_ns::IBaseDevice::KindFamily, &Project};
    Qvd_ns::TQVObject TruckHolder{&Truck, 40, false, 0};
    Bo_ns::TBOVector<TPotItem> Items{&Device, 9, u"PotItems", 0};
    TPotItem* Item = nullptr;
    TPotItem* Holder = nullptr;
    TPotItem* ShowOnly = nullptr;
    std::unique_ptr<Qvd_ns::TPotProviderID> SoftPot;
    std::unique_ptr<Qvd_ns::TPotProviderID> ShownPot;
    std::unique_ptr<Qvd_ns::TPotProviderID> TruckPot;
};

// The link edit.

using QXMPotLinkTest = PotFixture;

TEST_F(QXMPotLinkTest, ANewLinkShowsNotAssignedReadOnly)
{
    TQXMPotLink link;
    EXPECT_EQ(link.text(), QStringLiteral("(not assigned)"));
    EXPECT_TRUE(link.isReadOnly());
    // Without a pot the link returns the shared default pot and not null. The cast brings both
    // sides to the same interface type for the comparison.
    EXPECT_EQ(link.GetPotID(), static_cast<Qvd_ns::IPotID*>(Qvd_ns::GetDefaultPotID()));
    EXPECT_FALSE(link.GetShowStereo() || link.GetShowOwner() || link.GetShowDisplayOnly());
}

TEST_F(QXMPotLinkTest, DroppingTheAssignedPotAgainStillReportsItAndLeavesNoPendingPot)
{
    TQXMPotLink link;
    TPotID* assigned = Item->Pot();
    ASSERT_NE(assigned, nullptr);
    (void)assigned->SetValue(PotValue(1, *SoftPot));
    link.SetPotID(assigned);
    std::vector<std::uint32_t> reported;
    link.OnIDChange = [&](TQXMPotLink* sender) {
        EXPECT_EQ(sender, &link);
        // The pending pot is a copy that lives only for the handler.
        ASSERT_NE(sender->PendingID(), nullptr);
        EXPECT_NE(sender->PendingID(), static_cast<Qvd_ns::IPotID*>(assigned));
        // The value is recorded and not the pointer, because the pending pot is gone once DragDrop
        // has returned.
        reported.push_back(sender->PendingID()->GetValue());
    };
    // Another object with the same value as the assigned pot. The drop must be reported all the
    // same, so equal values may not be filtered out on this path.
    const auto same = Pot(PotValue(1, *SoftPot));
    const auto drag = Drag({same.get()});
    ASSERT_TRUE(link.DragOver(nullptr, drag.get(), QPoint()));
    link.DragDrop(nullptr, drag.get(), QPoint());
    EXPECT_EQ(reported, (std::vector<std::uint32_t>{PotValue(1, *SoftPot)}));
    EXPECT_EQ(link.PendingID(), nullptr);
    // A drop that was taken empties the drag's source list. A refused one leaves it alone, as the
    // test with two pots checks.
    EXPECT_EQ(drag->GetSrcObjects().Count(), 0u);
    // The assigned pot changes only when the owner sets it.
    EXPECT_EQ(link.GetPotID(), static_cast<Qvd_ns::IPotID*>(assigned));
}

TEST_F(QXMPotLinkTest, OnlyOnePotIsTaken)
{
    TQXMPotLink link;
    link.SetPotID(Item->Pot());
    const auto first = Pot(PotValue(1, *SoftPot));
    // Both pots are valid and differ in value, so the refusal can only come from their number. The
    // first one alone is accepted at the end of the test.
    const auto second = Pot(PotValue(1, *ShownPot));
    const auto two = Drag({first.get(), second.get()});
    EXPECT_FALSE(link.DragOver(nullptr, two.get(), QPoint()));
    bool reported = false;
    link.OnIDChange = [&](TQXMPotLink*) { reported = true; };
    link.DragDrop(nullptr, two.get(), QPoint());
    EXPECT_FALSE(reported);
    EXPECT_EQ(two->GetSrcObjects().Count(), 2u);
    const auto one = Drag({first.get()});
    EXPECT_TRUE(link.DragOver(nullptr, one.get(), QPoint()));
}

TEST_F(QXMPotLinkTest, TheTextNamesTheOwnerAndMarksDisplayOnlyPots)
{
    TQXMPotLink link;
    const auto truck = Pot(PotValue(2, *TruckPot));
    link.SetPotID(truck.get());
    // The expected texts are built from the pot's own name, so the test checks only what the link
    // adds to it.
    const QString plain = PlatformQt::ToQString(truck->GetText(0, false));
    EXPECT_EQ(link.text(), plain);
    link.SetShowOwner(true);
    EXPECT_EQ(link.text(), QStringLiteral("Truck.") + plain);
    // TruckPot's holder has no display-only mark, so switching the option on adds nothing to the
    // text.
    link.SetShowDisplayOnly(true);
    EXPECT_EQ(link.text(), QStringLiteral("Truck.") + plain);
    const auto shown = Pot(PotValue(1, *ShownPot));
    // Both options are switched off before the marked pot is set. Its name must appear bare at
    // first, which shows that the suffix needs the mark and the option together.
    link.SetShowOwner(false);
    link.SetShowDisplayOnly(false);
    link.SetPotID(shown.get());
    EXPECT_EQ(link.text(), PlatformQt::ToQString(shown->GetText(0, false)));
    link.SetShowDisplayOnly(true);
    EXPECT_EQ(link.text(),
              PlatformQt::ToQString(shown->GetText(0, false)) + QStringLiteral(" (Display Only)"));
}

// The frame.

class QXMPotFrmTest : public PotFixture
{
protected:
    QXMPotFrmTest()
    {
        // The factory is installed before the frame is built, and the destructor takes the two
        // down in the opposite order.
        Qxm_ctrls::InstallVisualizerFactory();
        PotHost.resize(TQXMPotFrm::FrameWidth, TQXMPotFrm::FrameHeight);
        PotFrame = std::make_unique<TQXMPotFrm>(&PotHost);
    }
    ~QXMPotFrmTest() override
    {
        // Reset by hand, because the member itself would be destroyed only after the factory had
        // been uninstalled.
        PotFrame.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    // For the tests whose outcome depends on visibility. It waits until the window is exposed, so
    // a message sent next finds a shown frame.
    void Show()
    {
        PotHost.show();
        PotFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&PotHost));
    }

    // The host is the frame's Qt parent and would delete a child it still has. The frame is
    // deleted first, which takes it off the host's list, so it is not deleted twice.
    QWidget PotHost;
    std::unique_ptr<TQXMPotFrm> PotFrame;
};

TEST_F(QXMPotFrmTest, TheFrameSwitchesItsTreeOnAndBindsTheActions)
{
    ASSERT_NE(PotFrame->Tree(), nullptr);
    // Building the frame is enough to switch the tree to edit mode; neither Setup nor a shown
    // window is needed.
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(PotFrame->size(), QSize(320, 240));
    EXPECT_EQ(PotFrame->Assign->text(), QStringLiteral("Assign"));
    EXPECT_EQ(PotFrame->Close->text(), QStringLiteral("Close"));
    EXPECT_EQ(PotFrame->mnuFollowDestination->text(), QStringLiteral("Auto Select"));
    EXPECT_TRUE(PotFrame->mnuFollowDestination->isChecked());
}

TEST_F(QXMPotFrmTest, SetupNamesTheHostAndReleaseUnbindsOnlyItsSource)
{
    TQXMPotLink link;
    // The link is handed over as a control handle. Setup keeps it as the source to compare in
    // Release, and takes the destination owner from the pot, here Item.
    PotFrame->Setup({PlatformQt::ToControlHandle(&link)}, Item->Pot());
    EXPECT_EQ(PotHost.windowTitle(), PlatformQt::ToQString(PotFrame->Tree()->GetName()));
    EXPECT_EQ(PotFrame->Tree()->GetDestinationOwner(), static_cast<Qvd_ns::IQVObject*>(Item));
    TQXMPotLink other;
    // A release from another control is refused and leaves the binding alone, so one edit cannot
    // unbind a picker that serves another.
    EXPECT_FALSE(PotFrame->Release({nullptr, PlatformQt::ToControlHandle(&other)}));
    EXPECT_EQ(PotFrame->Tree()->GetDestinationOwner(), static_cast<Qvd_ns::IQVObject*>(Item));
    EXPECT_TRUE(PotFrame->Release({nullptr, PlatformQt::ToControlHandle(&link)}));
    EXPECT_EQ(PotFrame->Tree()->GetDestinationOwner(), nullptr);
}

TEST_F(QXMPotFrmTest, DisablingWhileTheTreeSleepsLeavesItAsleep)
{
    PotFrame->SetEnabled(false);
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmOff);
    // SetEnabled acts on the mode of the tree; the widget itself stays enabled in the sense of Qt.
    EXPECT_TRUE(PotFrame->isEnabled());
    PotFrame->SetEnabled(true);
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmEdit);
    PotFrame->Tree()->SetEditMode(TQXMControllerMode::cmHibernate);
    // The mode is read back and kept instead of being compared with a fixed one. The two
    // assertions make sure that it is neither off nor edit, so the last check would notice a
    // switch to off.
    const TQXMControllerMode asleep = PotFrame->Tree()->GetControllerMode();
    ASSERT_NE(asleep, TQXMControllerMode::cmOff);
    ASSERT_NE(asleep, TQXMControllerMode::cmEdit);
    PotFrame->SetEnabled(false);
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), asleep);
}

TEST_F(QXMPotFrmTest, OnlyAContentNotificationOfAShownFrameSwitchesTheTreeOn)
{
    Show();
    PotFrame->SetEnabled(false);
    (void)Platform::SendMessage(PotFrame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 1, 0);
    // A first message parameter of 1 does not count as a content notification and changes nothing;
    // with 0 the tree is switched on.
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmOff);
    (void)Platform::SendMessage(PotFrame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 0, 0);
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmEdit);
    PotFrame->SetEnabled(false);
    // Hiding the host hides the frame in it, and the same kind of message that would wake a shown
    // frame then has no effect.
    PotHost.hide();
    (void)Platform::SendMessage(PotFrame->Handle(), Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 0, 0);
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmOff);
}

TEST_F(QXMPotFrmTest, TheApplicationPassesItsMessagesOnWithoutTheirIdsOpenedAtItsStart)
{
    // The casts give the three ids one type, which the braced list needs for the loop.
    for (std::uint32_t message :
         {static_cast<std::uint32_t>(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT),
          static_cast<std::uint32_t>(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL)})
        EXPECT_TRUE(App.HasMessageDispatching(message)) << message;
    Show();
    PotFrame->SetEnabled(false);
    (void)App.DispatchMsg(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 0, 0);
    EXPECT_EQ(PotFrame->Tree()->GetControllerMode(), TQXMControllerMode::cmEdit);
}

TEST_F(QXMPotFrmTest, TheTreeViewListsTheNonePotOfABoundDestination)
{
    // Without a bound destination the view has no rows at all.
    EXPECT_EQ(PotFrame->VST->RootNodeCount(), 0u);
    TQXMPotLink link;
    PotFrame->Setup({PlatformQt::ToControlHandle(&link)}, Item->Pot());
    Show();
    // Every folder is there, but only what the destination can take is shown.
    EXPECT_GT(PotFrame->VST->RootNodeCount(), 1u);
    // The root count above includes rows that are filtered out and VisibleCount does not. Together
    // they tell a hidden folder from a missing one.
    ASSERT_EQ(PotFrame->VST->VisibleCount(), 1u);
    EXPECT_EQ(PotFrame->VST->Text(PotFrame->VST->GetFirstVisible(), 0), u"(None)");
    // The folders are in the order of their names.
    std::vector<Platform::UString> folders;
    // Walks the top level by siblings, so folders that the filter hides are compared as well.
    for (auto node = PotFrame->VST->GetFirst(); node; node = PotFrame->VST->GetNextSibling(node))
        folders.push_back(PotFrame->VST->Text(node, Virtualtrees::NoColumn));
    EXPECT_TRUE(std::is_sorted(folders.begin(), folders.end(),
                               [](const Platform::UString& a, const Platform::UString& b) {
                                   // The order ignores case. The comparison is strict, so two
                                   // folders with equal names next to each other still count as
                                   // sorted.
                                   return Platform::CompareTextIgnoreCase(a, b) < 0;
                               }));
}

TEST_F(QXMPotFrmTest, AProjectChangeSwitchesTheTreeOnOnlyWhenItEndsWithAnActiveProject)
{
    Show();
    PotFrame->SetEnabled(false);
    // Sends one project change code and returns the mode the tree is in afterwards.
    const auto send = [this](Platform::WPARAM code) {
        (void)Platform::SendMessage(PotFrame->Handle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    code, 0);
        return PotFrame->Tree()->GetControllerMode();
    };
    // Code 1 leaves the tree off, and code 2 switches it on.
    EXPECT_EQ(send(1), TQXMControllerMode::cmOff);
    EXPECT_EQ(send(2), TQXMControllerMode::cmEdit);
    PotFrame->SetEnabled(false);
    // The same code 2 that has just switched the tree on must now do nothing, because there is no
    // active project.
    App.FakeQVBase.ActiveProject = nullptr;
    EXPECT_EQ(send(2), TQXMControllerMode::cmOff);
}

TEST_F(QXMPotFrmTest, CloseHidesTheHost)
{
    Show();
    // The button acts on the host window and not just on the frame inside it. The host is hidden,
    // not destroyed, so it can be shown again.
    PotFrame->Close->click();
    EXPECT_FALSE(PotHost.isVisible());
}

// The property editor.

class QXMEditPotIDTest : public PotFixture
{
protected:
    QXMEditPotIDTest()
    {
        // The editors are registered first, because Make() asks for the editor by the name
        // "PotLink".
        Qxm_ctrls::RegisterProductEditors();
        Controller.SetEditMode(TQXMControllerMode::cmEdit);
        // The controller works on the item vector, and the selection of index 0 that follows makes
        // Item the object whose "Pot" the editor shows and writes.
        Controller.SetContext(&Items, true, nullptr);
        (void)Controller.SelectIndex(0);
        EditorHost.resize(500, 80);
    }
    // The editor goes first, before the definition, host widget, GUI frame and controller whose
    // pointers it was given.
    ~QXMEditPotIDTest() override { Editor.reset(); }

    // Builds an editor for Item's "Pot" with the given options and activates it. A second call
    // replaces the editor, so references from the first call must not be used any more.
    TQXMEdit_PotLink& Make(Platform::UStringView options)
    {
        Editor.reset(dynamic_cast<TQXMEdit_PotLink*>(Qxm_ctrls::CreateEditorByName(
            u"PotLink", &GUIFrame, &EditorHost, &Controller, u"Pot")));
        EXPECT_NE(Editor, nullptr);
        Editor->SetLabelText(u"Pot");
        // The definition is replaced only after reset() has deleted the previous editor, so no
        // living editor is left with a pointer to a deleted definition.
        Definition = std::make_unique<TPotDefinition>(options);
        Editor->SetDefinition(Definition.get());
        EXPECT_TRUE(Editor->SetActive(true));
        Editor->EndUpdate();
        return *Editor;
    }
    std::int32_t Height() const { return Editor->GetRect().Bottom - Editor->GetRect().Top; }

    TRecordingDataController Controller;
    // The order of these members counts: GUIFrame takes the address of Container, and the editor,
    // declared last, is given the ones above it.
    Qxm_ctrls::TQXMEditorContainer Container{0, &Host, nullptr, &App.Provider};
    Qxm_ctrls::TQXMEditorGUIFrame GUIFrame{&Container, u"PotIDTest"};
    QWidget EditorHost;
    std::unique_ptr<TPotDefinition> Definition;
    std::unique_ptr<TQXMEdit_PotLink> Editor;
};

TEST_F(QXMEditPotIDTest, WithoutOptionsNoStereoNamesAndNeverTheWarning)
{
    (void)Item->Pot()->SetValue(PotValue(1, *ShownPot));
    auto& editor = Make(u"");
    ASSERT_NE(editor.GetLink(), nullptr);
    EXPECT_FALSE(editor.GetShowStereo());
    EXPECT_FALSE(editor.GetShowReadOnly());
    EXPECT_FALSE(editor.GetLink()->GetShowStereo());
    // The editor's window is not shown, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the label would appear once its panel does.
    EXPECT_FALSE(editor.GetWarning()->isVisibleTo(editor.GetPanel()));
    EXPECT_EQ(editor.GetLink()->text(), PlatformQt::ToQString(Item->Pot()->GetText(0, false)));
}

TEST_F(QXMEditPotIDTest, ADisplayOnlyPotShowsTheWarningOnlyWithShowReadOnly)
{
    (void)Item->Pot()->SetValue(PotValue(1, *ShownPot));
    // An option is written as a dollar sign, the name, a colon and the value. ShowReadOnly is
    // missing here, so the display-only pot gives no warning.
    auto& plain = Make(u"$ShowStereo:1");
    EXPECT_TRUE(plain.GetShowStereo());
    EXPECT_TRUE(plain.GetLink()->GetShowStereo());
    EXPECT_FALSE(plain.GetWarning()->isVisibleTo(plain.GetPanel()));
    // Taken now, because the next Make() deletes this editor.
    const std::int32_t without = Height();

    auto& warned = Make(u"$ShowReadOnly:1");
    QLabel* warning = warned.GetWarning();
    ASSERT_TRUE(warning->isVisibleTo(warned.GetPanel()));
    EXPECT_EQ(warning->text(), QStringLiteral("The selected potentiometer is Display-Only!"));
    EXPECT_EQ(warning->x(), 150);
    // The label starts 5 pixels below the link: with the link's last row at 20, the first free row
    // is 21 and the label begins at 26.
    EXPECT_EQ(warning->y(), warned.GetLink()->geometry().bottom() + 1 + 5);
    // The editor grows by the label's lower edge in the panel, not by its height alone: a label
    // from 26 with a height of 13 ends at row 38 and adds 39.
    EXPECT_EQ(Height(), without + warning->geometry().bottom() + 1);

    // A pot that is not display-only shows no warning, whatever the options.
    (void)Item->Pot()->SetValue(PotValue(1, *SoftPot));
    // The pot was changed directly and not through the editor, so Update() makes it read the value
    // again.
    warned.Update();
    EXPECT_FALSE(warning->isVisibleTo(warned.GetPanel()));
}

TEST_F(QXMEditPotIDTest, APotOfAnotherDeviceIsNamedWithItsOwner)
{
    (void)Item->Pot()->SetValue(PotValue(2, *TruckPot));
    auto& editor = Make(u"");
    // The options are empty: the editor switches the owner name on by itself when the pot belongs
    // to another device, and off again for a pot of Stage.
    EXPECT_TRUE(editor.GetLink()->GetShowOwner());
    EXPECT_EQ(editor.GetLink()->text(),
              QStringLiteral("Truck.") + PlatformQt::ToQString(Item->Pot()->GetText(0, false)));
    (void)Item->Pot()->SetValue(PotValue(1, *SoftPot));
    editor.Update();
    EXPECT_FALSE(editor.GetLink()->GetShowOwner());
}

TEST_F(QXMEditPotIDTest, TheButtonShowsThePickerAndTheDestructorReleasesIt)
{
    auto& editor = Make(u"");
    editor.GetSelectButton()->click();
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    // Pins the numbers of the two messages, so that renumbering them does not go unnoticed.
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW, 1140u);
    EXPECT_EQ(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SELECT, 1139u);
    // The message carries bare addresses. The casts matter, because the address of a base part can
    // differ from that of the whole object: the sender passes the link as a QObject and the pot as
    // an IPotID, and a receiver must read them back as just these types.
    EXPECT_EQ(shown[0].WParam,
              reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(editor.GetLink())));
    EXPECT_EQ(shown[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::IPotID*>(Item->Pot())));
    // Destroyed inside the test, so that the message sent by the destructor can be checked.
    // Exactly one is expected over the whole test, so the click must not send one.
    Editor.reset();
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].LParam, 3);
}

TEST_F(QXMEditPotIDTest, APotAssignedFromThePotFrameIsOneUndoableChange)
{
    (void)Item->Pot()->SetValue(PotValue(1, *SoftPot));
    auto& editor = Make(u"");
    QWidget pickerHost;
    TQXMPotFrm frame(&pickerHost);
    // Binds the frame to the link inside the editor, so an assignment in the tree reaches the
    // property by way of that link and its editor.
    frame.Setup({PlatformQt::ToControlHandle(editor.GetLink())}, Item->Pot());
    TCtrlPotSourceTree* tree = frame.Tree();
    ASSERT_NE(tree, nullptr);
    // The fixture's project offers the "(None)" pot: assigning it clears the property.
    auto* none = tree->GetElementObject(nullptr, 0);
    ASSERT_NE(none, nullptr);
    ASSERT_EQ(none->GetLabel(), u"(None)");
    // The element must be visible and its action enabled before DoAssign() is called, so a failure
    // further down is not due to the choice of the pot.
    ASSERT_TRUE(tree->IsElementVisible(none));
    (void)tree->SelectIndex(0);
    ASSERT_EQ(tree->GetSelectedCount(), 1u);
    Qxm_ctrls::TQXMEditControllerAction assign = TCtrlPotSourceTree::AssignAction;
    ASSERT_TRUE(tree->IsActionEnabled(assign, nullptr));
    tree->DoAssign();
    // A single entry: the whole assignment is one write to the property.
    EXPECT_EQ(Controller.Written(), (std::vector<std::string>{"Pot"}));
    // The item is looked up in the vector again here and after the undo, so the checks hold even
    // if another object has taken its place.
    auto* item = dynamic_cast<TPotItem*>(Items[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Pot()->GetValue(), 0u);
    // A single undo must bring back the old pot. If the assignment were recorded in several steps,
    // one call might stop halfway.
    Project.Undo.Undo();
    auto* restored = dynamic_cast<TPotItem*>(Items[0]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Pot()->GetValue(), PotValue(1, *SoftPot));
}

TEST_F(QXMEditPotIDTest, GoldenEditorWithTheWarning)
{
    (void)Item->Pot()->SetValue(PotValue(1, *ShownPot));
    auto& editor = Make(u"$ShowReadOnly:1");
    Qxm_ctrls::TQXMPanel* panel = editor.GetPanel();
    const Qxm_ctrls::TQXMEditorRect& rect = editor.GetRect();
    // The host is sized from the editor's rectangle, which already includes the warning line, with
    // 10 pixels added to the width. The panel then fills it from the corner, so the picture holds
    // the whole editor.
    EditorHost.resize(rect.Right - rect.Left + 10, rect.Bottom - rect.Top);
    panel->setGeometry(0, 0, EditorHost.width(), EditorHost.height());
    EditorHost.show();
    // The picture is taken only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    ExpectMatchesGolden(EditorHost, "pot_link_editor_warning");
}

}  // namespace
}  // namespace Testing
