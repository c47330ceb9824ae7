// The wizard frame's pages: which pages a wizard mode lists and how a device of another mode
// gets its own, the binding of a shown page to the wizard controller, the rules of the page
// base (element ids, the cue partner and talkback dim rules, link colours), and the system
// settings page on the fixture's wizard device.

#include "../Frames/TestFrames.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Popup/PopupFrm.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/UpDownControl.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/WizardFrms/ConsoleWizFrame.h>
#include <Quorvel/WizardFrms/WizQVHardware.h>
#include <Quorvel/WizardFrms/WizQVMonitoring.h>
#include <Quorvel/WizardFrms/WizQVSysSettings.h>
#include <Quorvel/WizardFrms/WizQVTalkback.h>
#include <Quorvel/WizardFrms/WizTXSwitch.h>
#include <Quorvel/WizardFrms/WizardBase.h>
#include <Quorvel/WizardFrms/WizardFrame.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::TQVWizardBase;
using Quorvel_ns::TWizardFrm;
using Quorvel_ns::TWizQVMonitoringFrm;
using Quorvel_ns::TWizQVSysSettingsFrm;
using Quorvel_ns::TWizTXSwitchFrm;

/// A page with the generic controls the monitoring page has, which records what it writes.
class TTestWizPage : public TQVWizardBase
{
public:
    explicit TTestWizPage(QWidget* owner);

    // The test chooses the prefix that ElementID joins with an underscore to a control's object
    // name. WIZARD_MON and HP1_SOURCE1 give WIZARD_MON_HP1_SOURCE1, and an empty prefix still
    // leaves the underscore, as in _HP1_COND2.
    Platform::UString GetElementPrefix() override { return Prefix; }
    // Records the box before the base class handles it, so an entry appears in Written even when
    // the base has nowhere to write. AnUnboundPageWritesNothing relies on that order. The entry is
    // the object name and the state at the time of the call, for example SPK1_CUETO=1 for a
    // checked box.
    void WriteCheckBox(QCheckBox* box) override
    {
        Written.push_back(box->objectName().toStdString() + (box->isChecked() ? "=1" : "=0"));
        TQVWizardBase::WriteCheckBox(box);
    }
    // The buttons are hooked before the links and boxes are filled. The page goes through this
    // again on a repeated load, so the steps must neither record a write nor add an undo step;
    // LoadingWritesNothing checks both.
    void InitFrame() override
    {
        HookButtons();
        LoadLogicLinks();
        LoadAudioLinks();
        LoadCheckBoxes();
    }
    /// Kept, the boxes stand for the data: a reload leaves them as they are.
    void LoadCheckBoxes() override
    {
        // The fixture's data binds none of these box names, so the base class's reload unchecks
        // boxes that a test has checked by hand. A test that compares states after a call which
        // may reload the page sets KeepStates first.
        if (!KeepStates)
            TQVWizardBase::LoadCheckBoxes();
    }
    QWidget* GetLinkOfButton(QAbstractButton* button) override
    {
        // A test sets LinkOfButton to give Button1 a link without a name table like the one the
        // monitoring page has. While it is null the base class answers, and for this page's button
        // that answer is null, meaning that the button belongs to no link.
        return LinkOfButton ? LinkOfButton : TQVWizardBase::GetLinkOfButton(button);
    }
    // Gives null for a name the constructor did not create. The tests use the result without a
    // check, so a new name has to be added to the list in the constructor first.
    QCheckBox* Box(const char* name) { return findChild<QCheckBox*>(QString::fromLatin1(name)); }
    using TQVWizardBase::FBusy;

    Platform::UString Prefix;
    bool KeepStates = false;
    QWidget* LinkOfButton = nullptr;
    std::vector<std::string> Written;
    Qxmlogicfrm::TQXMLogicLink* Condition = nullptr;
    Qxmaudiofrm::TQXMAudioLink* Source = nullptr;
};

// Names the page class together with the function that creates it. The constructor passes this
// same object to the base class and WizardBaseTest passes it to Make, so it has to stand at
// namespace scope before both uses.
const Qvd_ns::TQVFrameClass FrameClass_TTestWizPage{u"TTestWizPage",
                                                    &Quorvel_ns::CreateFrameOf<TTestWizPage>};

// The object names matter more than the controls, because the page base works out its rules from
// them. HP1_COND2, for instance, has to release HP1_TALK2_DIM1 and HP1_TALK2_DIM2 but not
// HP1_TALK1_DIM1. Renaming a control here changes which rule applies to it. The page is passed to
// each control as its parent, which is how findChild reaches them and why nothing here deletes
// them.
TTestWizPage::TTestWizPage(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TTestWizPage)
{
    for (const char* name : {"SPK1_CUETO", "SPK1_CUESPLIT", "HP1_CUESPLIT", "HP1_TALK1_DIM1",
                             "HP1_TALK2_DIM1", "HP1_TALK2_DIM2"}) {
        auto* box = new QCheckBox(QString::fromLatin1(name), this);
        box->setObjectName(QString::fromLatin1(name));
    }
    Condition = new Qxmlogicfrm::TQXMLogicLink(this);
    Condition->setObjectName(QStringLiteral("HP1_COND2"));
    Source = new Qxmaudiofrm::TQXMAudioLink(this);
    Source->setObjectName(QStringLiteral("HP1_SOURCE1"));
    (new QPushButton(QStringLiteral("..."), this))->setObjectName(QStringLiteral("Button1"));
}

// Base of the fixtures below: a device in wizard mode 4 with its wizard data, and helpers that
// show a wizard frame and reach its pages. Data stays null if the device is not a TBaseDevice.
// Only SetMode checks for that; Wizard and StoreWizard use it directly.
class WizardPagesTest : public Testing::DeviceFrameFixture
{
protected:
    WizardPagesTest()
    {
        // A pointer resting over a shown window can give a control its hover look, which would
        // change the grabbed pictures. The position is meant to lie well outside the frames shown
        // here.
        QCursor::setPos(5000, 5000);
        // Paired with the removal in the destructor. The frames of the derived fixtures are
        // members of those classes, so they are destroyed before this base destructor runs, and
        // the factory is still installed while they are taken down.
        Qxm_ctrls::InstallVisualizerFactory();
        // The I/O page's unit tree lists rows of that class, as the program registers it.
        Qvlogic_ns::RegisterProductControlClasses();
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(Device);
        Data = device ? device->MakeWizardData() : nullptr;
        // Comes after MakeWizardData, because SetMode writes the mode to the wizard data too and
        // skips that half while Data is null.
        SetMode(4);
    }
    ~WizardPagesTest() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    /// The device's mode and its wizard data's.
    void SetMode(std::int32_t mode)
    {
        // The device and its wizard data each have a WizMode property, and both are set so that
        // they agree; the data takes it as an 8-bit value. A frame already shown is not told of
        // the change: the tests disable and enable it, or call InitFrame, to make it follow.
        Store(u"WizMode", mode);
        if (Data)
            (void)Data->AsPropertyManager()->SetPropValue(u"WizMode",
                                                          static_cast<std::uint8_t>(mode));
    }
    // Events are processed after show, so that the layout is done and visibility and geometry can
    // be checked straight away. The caller owns the frame, and a page reached through Active must
    // not be used once that frame has been reset.
    std::unique_ptr<TWizardFrm> ShowWizard()
    {
        auto frame = Make<TWizardFrm>(Quorvel_ns::FrameClass_TWizardFrm);
        frame->resize(760, 560);
        frame->show();
        QApplication::processEvents();
        return frame;
    }
    static std::vector<std::string> Tabs(TWizardFrm& frame)
    {
        std::vector<std::string> tabs;
        for (int index = 0; index < frame.WizardTabs->count(); ++index)
            tabs.push_back(frame.WizardTabs->tabText(index).toStdString());
        return tabs;
    }
    // Returned as the base type because the pages differ by mode and tab. The callers cast it to
    // the page they expect, so a wrong page shows up as null.
    static Quorvel_ns::TBaseFrame* Active(TWizardFrm& frame)
    {
        return frame.GetSubFrameManager()->GetActiveFrame();
    }
    /// The wizard frame on the tab of the system settings page.
    TWizQVSysSettingsFrm* ShowSettings(TWizardFrm& frame)
    {
        // Index 1 is the system settings page both in the full list of modes 4 to 6 and in the
        // shorter list of mode 7, so no search by text is needed. The buses page does move, from
        // index 5 to 4, and is therefore looked up by its text in BusesTest.
        frame.WizardTabs->setCurrentIndex(1);
        QApplication::processEvents();
        return dynamic_cast<TWizQVSysSettingsFrm*>(Active(frame));
    }
    // Reads the stored property directly from the wizard data, past the controller and the
    // editors. A test thus checks what was written and not what a control happens to show.
    std::int32_t Wizard(const char16_t* name)
    {
        return Data->AsPropertyManager()->GetPropValue<std::int32_t>(name, false);
    }
    // Writes past the page and its controller, so a page that is already loaded has to be loaded
    // again to show the value. A negative result counts as a failure. The assertion leaves only
    // this helper and the calling test goes on, which is why the message names the property.
    void StoreWizard(const char16_t* name, std::int32_t value)
    {
        ASSERT_GE(Data->AsPropertyManager()->SetPropValue(name, value), 0)
            << PlatformQt::ToQString(name).toStdString();
    }
    Bo_ns::IQXMPropertyManager* DSPFrame()
    {
        return Device->GetDSPFrame().AsQVO()->AsPropertyManager();
    }

    Qvd_ns::TWizardData* Data = nullptr;
};

// The order counts as much as the texts, since the tests address pages by plain index: 1 is System
// Settings, 4 is the MonitoringTab and 6 the OnAirTab. Moving an entry means changing those
// numbers as well.
const std::vector<std::string> AllPages = {"Hardware",      "System Settings", "I/O Settings",
                                           "Console",       "Monitoring",      "Buses",
                                           "On Air Switch", "Authorisation"};

// Modes 4, 5 and 6 list the eight pages of AllPages. Mode 7 leaves out Console, On Air Switch and
// Authorisation, and mode 2 gives no tab at all. Without a device there is a single Information
// tab. Each case makes a new frame, so this covers the first show only; a change of mode in an
// existing frame is the subject of the next test.
TEST_F(WizardPagesTest, TheWizardModeChoosesThePages)
{
    const struct
    {
        std::int32_t Mode;
        std::vector<std::string> Tabs;
    } cases[] = {{4, AllPages},
                 {5, AllPages},
                 {6, AllPages},
                 {7, {"Hardware", "System Settings", "I/O Settings", "Monitoring", "Buses"}},
                 {2, {}}};
    for (const auto& test : cases) {
        SetMode(test.Mode);
        auto frame = ShowWizard();
        EXPECT_EQ(Tabs(*frame), test.Tabs) << test.Mode;
    }
    SelectDevice(nullptr);
    auto frame = ShowWizard();
    EXPECT_EQ(Tabs(*frame), (std::vector<std::string>{"Information"}));
    EXPECT_NE(dynamic_cast<Quorvel_ns::TWizInfoFrame*>(Active(*frame)), nullptr);
}

// One frame goes from eight pages to five and back, so the pages of the earlier mode must not
// remain in either direction. The chosen tab returns to 0 after a change of mode, because the same
// index can mean another page: 3 is Console in mode 4 and Monitoring in mode 7. Tab strip and
// frame manager must agree on the index.
TEST_F(WizardPagesTest, ADeviceOfAnotherModeGetsItsOwnPagesInEitherOrder)
{
    auto frame = ShowWizard();
    frame->WizardTabs->setCurrentIndex(3);
    QApplication::processEvents();
    // The mode is changed while the frame is disabled, so it is up to EnableFrame to compare the
    // modes and rebuild the tabs.
    frame->DisableFrame();
    SetMode(7);
    frame->EnableFrame();
    EXPECT_EQ(Tabs(*frame).size(), 5u);
    EXPECT_EQ(frame->WizardTabs->currentIndex(), 0);
    EXPECT_EQ(frame->GetSubFrameManager()->GetActiveIndex(), 0);
    frame->DisableFrame();
    SetMode(4);
    frame->EnableFrame();
    EXPECT_EQ(Tabs(*frame), AllPages);
    // The same mode keeps the tab that was chosen.
    frame->WizardTabs->setCurrentIndex(1);
    QApplication::processEvents();
    frame->DisableFrame();
    frame->EnableFrame();
    EXPECT_EQ(frame->WizardTabs->currentIndex(), 1);
    EXPECT_NE(dynamic_cast<TWizQVSysSettingsFrm*>(Active(*frame)), nullptr);
}

// A shown page has the frame's controller and, through it, the device. There are two ways to lose
// them, the owner's detach step and the disabling of the whole frame, and each has to unbind on
// its own. The page object lives on in between, which is why the same pointer can be checked after
// every step.
TEST_F(WizardPagesTest, AShownPageHasTheControllerAndAHiddenOneNone)
{
    auto frame = ShowWizard();
    TWizQVSysSettingsFrm* page = ShowSettings(*frame);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetController(), &frame->GetController());
    EXPECT_EQ(page->GetDevice(), Device);
    EXPECT_TRUE(page->IsInitialized());
    // The owner's detach step unbinds and disables.
    frame->DetachSubFrame(page);
    EXPECT_EQ(page->GetController(), nullptr);
    EXPECT_EQ(page->GetDevice(), nullptr);
    EXPECT_FALSE(page->IsInitialized());
    // Shown again, it is bound again; the manager's own disabling unbinds it as well.
    frame->GetSubFrameManager()->SwitchFrame(1);
    EXPECT_EQ(page->GetController(), &frame->GetController());
    frame->DisableFrame();
    EXPECT_EQ(page->GetController(), nullptr);
}

// The I/O and console pages host a frame of their own, so it is not enough that the page is
// active: the hosted frame must be initialized too. The I/O frame must also run in its wizard mode
// and under a frame name of its own, because the same class is used in the hardware page's popup
// with another mode and another name.
TEST_F(WizardPagesTest, TheHostPagesShowTheirFrames)
{
    auto frame = ShowWizard();
    EXPECT_EQ(frame->PanelHelp->isVisible(), false);
    EXPECT_EQ(frame->GetHintDisplay(), frame->HelperTextEditor);
    frame->WizardTabs->setCurrentIndex(2);
    QApplication::processEvents();
    auto* io = dynamic_cast<Quorvel_ns::TWizQVIOConfigFrm*>(Active(*frame));
    ASSERT_NE(io, nullptr);
    EXPECT_TRUE(io->GetIOConfig().IsInitialized());
    EXPECT_EQ(io->GetIOConfig().GetFrameMode(), Quorvel_ns::TIOConfigFrm::ModeWizard);
    EXPECT_EQ(io->GetIOConfig().GetFrameName(), u"TWizQVIOIOCfg");
    frame->WizardTabs->setCurrentIndex(3);
    QApplication::processEvents();
    auto* console = dynamic_cast<Quorvel_ns::TWizQVConsoleFrm*>(Active(*frame));
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->GetConsole().IsInitialized());
    frame->WizardTabs->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<Quorvel_ns::TWizQVHardwareFrm*>(Active(*frame)), nullptr);
    frame->WizardTabs->setCurrentIndex(6);
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<Quorvel_ns::TWizTXSwitchFrm*>(Active(*frame)), nullptr);
}

// The page takes the first mixer of the selected device as the context of its restrictions when it
// is enabled. Each case therefore disables the page, selects a device and enables the page again.
// A device without a mixer has to clear the context, or the page would go on editing the mixer of
// the device before it.
TEST_F(WizardPagesTest, TheAuthorisationPageEditsTheFirstMixerOfTheDevice)
{
    auto page = Make<Quorvel_ns::TWizQVAuthFrm>(Quorvel_ns::FrameClass_TWizQVAuthFrm);
    EXPECT_EQ(page->GetRestrictions().GetRestrictions().GetContext(), Mixer->AsQVO()->AsBO());
    page->DisableFrame();
    // A device without mixer, and no device, give no context.
    Qvd_ns::IBaseDevice& other = AddDevice();
    ASSERT_EQ(other.GetVirtualMixer(0), nullptr);
    SelectDevice(&other);
    page->EnableFrame();
    EXPECT_EQ(page->GetRestrictions().GetRestrictions().GetContext(), nullptr);
    page->DisableFrame();
    SelectDevice(nullptr);
    page->EnableFrame();
    EXPECT_EQ(page->GetRestrictions().GetRestrictions().GetContext(), nullptr);
}

// This fixture adds no TFT view, unlike SysSettingsTest. The indicator tree then has no rows,
// where four appear with a main view, and the scale type box keeps seven entries, where a default
// meter would replace them with its own three.
TEST_F(WizardPagesTest, WithoutTheMainViewTheIndicatorsAndScaleTypesStayAsTheyAre)
{
    auto frame = ShowWizard();
    TWizQVSysSettingsFrm* page = ShowSettings(*frame);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMainView(), nullptr);
    EXPECT_EQ(page->VSTTFTStates->RootNodeCount(), 0u);
    EXPECT_EQ(page->ScaleTypeBox->count(), 7);
    EXPECT_EQ(page->ScaleTypeBox->itemText(0), QStringLiteral("German PPM"));
}

TEST_F(WizardPagesTest, TheTabStripOfModeFour)
{
    auto frame = ShowWizard();
    // The size is fixed and the layout run before the picture is compared, since the width of the
    // frame decides how the tabs are laid out.
    frame->resize(760, 40);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*frame->WizardTabs, "wizard_tabs_mode4");
}

TEST_F(WizardPagesTest, TheInformationPageWithoutDevice)
{
    SelectDevice(nullptr);
    auto frame = ShowWizard();
    frame->resize(600, 160);
    QApplication::processEvents();
    ASSERT_NE(dynamic_cast<Quorvel_ns::TWizInfoFrame*>(Active(*frame)), nullptr);
    Testing::ExpectMatchesGolden(*frame, "wizard_information");
}

// The list holds nine pictures: 0 to 7 follow the order of AllPages and 8 belongs to the
// Information page. A picture goes with its page and not with the tab position, so in mode 7 tab
// 3, Monitoring, shows picture 4, and tab 4, Buses, shows picture 5.
TEST_F(WizardPagesTest, EachTabShowsThePictureOfItsPage)
{
    const auto imageOf = [](TWizardFrm& frame, int index) {
        const auto bitmap =
            std::dynamic_pointer_cast<PlatformQt::TQtBitmap>(frame.ImageList1.Get(index));
        // An entry that is not a Qt bitmap comes back as a null image, which the test rejects
        // before it compares anything.
        return bitmap ? bitmap->Image() : QImage();
    };
    const auto tabImage = [](TWizardFrm& frame, int tab) {
        // QImage treats two images of different pixel formats as unequal even when they look the
        // same, so the icon's image is brought to one fixed format before the comparison.
        return frame.WizardTabs->tabIcon(tab).pixmap(48, 48).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    };
    auto frame = ShowWizard();
    ASSERT_EQ(frame->ImageList1.Count(), 9);
    for (int index = 0; index < frame->ImageList1.Count(); ++index) {
        const QImage image = imageOf(*frame, index);
        ASSERT_FALSE(image.isNull()) << index;
        EXPECT_EQ(image.size(), QSize(48, 48)) << index;
    }
    for (int tab = 0; tab < 8; ++tab)
        EXPECT_EQ(tabImage(*frame, tab), imageOf(*frame, tab)) << tab;
    // Without "Console" the Vazeravire mode's fourth and fifth tabs keep their pages' pictures.
    frame->DisableFrame();
    SetMode(7);
    frame->EnableFrame();
    ASSERT_EQ(Tabs(*frame).size(), 5u);
    EXPECT_EQ(tabImage(*frame, 3), imageOf(*frame, 4));
    EXPECT_EQ(tabImage(*frame, 4), imageOf(*frame, 5));
    SelectDevice(nullptr);
    auto empty = ShowWizard();
    EXPECT_EQ(tabImage(*empty, 0), imageOf(*empty, 8));
}

TEST_F(WizardPagesTest, TheFrameTakesTheMainFormsFontAndFlatTabsOfItsHeight)
{
    Testing::TTestMainForm form;
    QFont font = form.font();
    font.setPointSize(11);
    form.setFont(font);
    // Set before the wizard is made, because the new frame is to take over this form's font. The
    // font size is changed beforehand, so an untouched default font would not pass the check.
    App.MainForm = &form;
    auto frame = ShowWizard();
    EXPECT_EQ(frame->font(), font);
    EXPECT_EQ(frame->WizardTabs->height(), 30);
    EXPECT_FALSE(frame->WizardTabs->drawBase());
    EXPECT_LE(frame->WizardTabs->iconSize().height(), 30);
    // The frame is destroyed first, then the application's pointer is cleared, and only then does
    // the form leave the scope. In another order something could still reach a form that is gone.
    frame.reset();
    App.MainForm = nullptr;
}

TEST_F(WizardPagesTest, TheHiddenHelpPanelHoldsAHelpPictureBesideTheHintText)
{
    auto frame = ShowWizard();
    // isVisibleTo asks whether the panel itself would show along with the frame, so the answer
    // does not depend on whether the frame is on screen at that moment.
    EXPECT_FALSE(frame->PanelHelp->isVisibleTo(frame.get()));
    const QPixmap picture = frame->Image1->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(frame->Image1->size(), QSize(32, 32));
    // The picture is not blank: its middle differs from its corner.
    const QImage image = picture.toImage();
    EXPECT_NE(image.pixel(16, 16), image.pixel(0, 0));
    EXPECT_EQ(frame->Image1->parentWidget(), frame->PanelHelp);
}

// Tests the page base through TTestWizPage. That page is not one of the frame's tabs: it is made
// on its own and bound by hand to the frame's controller. Frame is declared before Page, so the
// page is destroyed first and never outlives the controller it is bound to.
class WizardBaseTest : public WizardPagesTest
{
protected:
    WizardBaseTest()
        : Frame(ShowWizard())
        , Page(Make<TTestWizPage>(FrameClass_TTestWizPage))
    {
        // The controller comes before EnableFrame, since enabling loads the page and the load
        // needs the device that the controller provides.
        Page->SetWizardController(&Frame->GetController());
        Page->EnableFrame();
        // Each test starts with an empty record, whatever the first load did. LoadingWritesNothing
        // loads once more to check that a load records nothing.
        Page->Written.clear();
    }
    // Sends real mouse events, so the connection from the box to the page is tested as well. Tests
    // that only need the rule behind a click call CheckBoxClick directly.
    void Click(const char* name) { QTest::mouseClick(Page->Box(name), Qt::LeftButton); }

    std::unique_ptr<TWizardFrm> Frame;
    std::unique_ptr<TTestWizPage> Page;
};

TEST_F(WizardBaseTest, ElementIdsArePrefixAndComponentName)
{
    Page->Prefix = u"WIZARD_MON";
    EXPECT_EQ(Page->ElementID(*Page->Source), u"WIZARD_MON_HP1_SOURCE1");
    Page->Prefix.clear();
    EXPECT_EQ(Page->ElementID(*Page->Condition), u"_HP1_COND2");
    // The base class places editors in the page itself. A page may choose a part of itself
    // instead, as the hardware page does with its PropertiesContainer.
    EXPECT_EQ(Page->GetEditorHost(), Page.get());
    EXPECT_EQ(Page->GetLinkOfButton(Page->findChild<QPushButton*>()), nullptr);
}

// Loading sets the boxes from the data, and that change must not be taken for a user's edit:
// neither WriteCheckBox nor the undo history may notice it. FBusy is the guard. While it is not
// zero, even a real click on a box is left unwritten.
TEST_F(WizardBaseTest, LoadingWritesNothing)
{
    const std::uint32_t steps = UndoStepCount();
    Page->EnableFrame();
    Page->LoadCheckBoxes();
    EXPECT_TRUE(Page->Written.empty());
    EXPECT_EQ(UndoStepCount(), steps);
    // A click while the page loads is not written either.
    Page->FBusy = 1;
    Click("SPK1_CUETO");
    Page->FBusy = 0;
    EXPECT_TRUE(Page->Written.empty());
}

// Checking one box can turn another off, and the box turned off is written first. With SPK1_CUETO
// checked, checking SPK1_CUESPLIT records SPK1_CUETO=0 and then SPK1_CUESPLIT=1. If the partner is
// already off, only the clicked box is written. The third case shows that a talkback dim switch
// turns off the cue split of the same HP1 group too.
TEST_F(WizardBaseTest, TheCuePartnerIsTurnedOffAndWritten)
{
    const struct
    {
        const char* Checked;
        const char* Clicked;
        std::vector<std::string> Written;
        const char* Unchecked;
    } cases[] = {
        {"SPK1_CUETO", "SPK1_CUESPLIT", {"SPK1_CUETO=0", "SPK1_CUESPLIT=1"}, "SPK1_CUETO"},
        {nullptr, "SPK1_CUESPLIT", {"SPK1_CUESPLIT=1"}, nullptr},
        {"HP1_CUESPLIT", "HP1_TALK1_DIM1", {"HP1_CUESPLIT=0", "HP1_TALK1_DIM1=1"}, "HP1_CUESPLIT"},
    };
    for (const auto& test : cases) {
        // The data has no element for these boxes, so this load unchecks them, and no case starts
        // with boxes left over from the one before. Whatever was recorded up to here is then
        // dropped.
        Page->LoadCheckBoxes();
        Page->Written.clear();
        if (test.Checked)
            Page->Box(test.Checked)->setChecked(true);
        // The data holds no element of the fixture's, so a reload would uncheck the boxes.
        Page->FBusy = 0;
        // setChecked does not emit clicked, so the handler is called by hand afterwards. That is
        // the order of a real click too: the box has its new state before the handler reads it.
        Page->Box(test.Clicked)->setChecked(true);
        Page->CheckBoxClick(Page->Box(test.Clicked));
        EXPECT_EQ(Page->Written, test.Written) << test.Clicked;
        if (test.Unchecked) {
            EXPECT_FALSE(Page->Box(test.Unchecked)->isChecked());
        }
    }
}

// The number in the link's name selects the talkback: HP1_COND2 turns off the two dim boxes of
// talkback 2 and writes them in order, while the box of talkback 1 stays checked and unwritten.
// KeepStates is needed because the states are compared after the call, and a reload would uncheck
// HP1_TALK1_DIM1, for which the data has no element.
TEST_F(WizardBaseTest, AConditionReleasesTheDimSwitchesOfItsTalkback)
{
    Page->KeepStates = true;
    Page->Box("HP1_TALK2_DIM1")->setChecked(true);
    Page->Box("HP1_TALK2_DIM2")->setChecked(true);
    Page->Box("HP1_TALK1_DIM1")->setChecked(true);
    Page->LogicLinkChanged(Page->Condition);
    EXPECT_EQ(Page->Written, (std::vector<std::string>{"HP1_TALK2_DIM1=0", "HP1_TALK2_DIM2=0"}));
    EXPECT_FALSE(Page->Box("HP1_TALK2_DIM1")->isChecked());
    EXPECT_TRUE(Page->Box("HP1_TALK1_DIM1")->isChecked());
}

// The button face colour marks an assigned link and the info background an empty one. This is the
// base rule, which looks at one link alone. The monitoring page narrows it and highlights an empty
// link only when its partner is filled.
TEST_F(WizardBaseTest, LinksShowWhetherTheyAreAssigned)
{
    TQVWizardBase::ColorLink(*Page->Condition, true);
    EXPECT_EQ(Page->Condition->palette().color(QPalette::Base),
              Controls::ToQColor(Platform::Ui::clBtnFace));
    // The fixture's data binds no element, so the changed link shows it empty.
    Page->LogicLinkChanged(Page->Condition);
    EXPECT_EQ(Page->Condition->palette().color(QPalette::Base),
              Controls::ToQColor(Platform::Ui::clInfoBk));
}

TEST_F(WizardBaseTest, AButtonOpensThePickerOfItsLink)
{
    Qxmlogicfrm::TQXMLogicFrame picker;
    // The set of pickers is shared by everything that opens one, while this picker is a local
    // object. The entry has to be cleared again before the test ends, or later code would find a
    // pointer to a picker that no longer exists.
    Quorvel_ns::SourcePickers().Logic = &picker;
    Page->LinkOfButton = Page->Condition;
    QTest::mouseClick(Page->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(picker.DeviceNumber(), Device->AsQVO()->AsBO()->GetID());
    EXPECT_EQ(picker.DestinationObject(), Page->Condition);
    Quorvel_ns::SourcePickers().Logic = nullptr;
    // Without a picker, or for a button of no link, nothing happens.
    QTest::mouseClick(Page->findChild<QPushButton*>(), Qt::LeftButton);
    Page->LinkOfButton = nullptr;
    QTest::mouseClick(Page->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(UndoStepCount(), 0u);
}

// Without a controller the page has no device. CheckBoxClick still runs and reaches WriteCheckBox,
// which is why the box is recorded, but the base class then has nothing to write to and no undo
// step appears.
TEST_F(WizardBaseTest, AnUnboundPageWritesNothing)
{
    Page->SetWizardController(nullptr);
    EXPECT_EQ(Page->GetDevice(), nullptr);
    EXPECT_FALSE(Page->GetEditors().IsActive());
    Page->Box("SPK1_CUETO")->setChecked(true);
    Page->CheckBoxClick(Page->Box("SPK1_CUETO"));
    EXPECT_EQ(Page->Written, (std::vector<std::string>{"SPK1_CUETO=1"}));
    EXPECT_EQ(UndoStepCount(), 0u);
}

// The comma in the initializer of Frame adds the main view before the wizard is shown, since the
// settings page looks for that view when it loads. It relies on the order of declaration: MainView
// and Controls stand before Frame and are already initialized when AddMainView fills them. Moving
// Frame above them would break that.
class SysSettingsTest : public WizardPagesTest
{
protected:
    SysSettingsTest()
        : Frame((AddMainView(), ShowWizard()))
    {}
    /// The main view of the fixture's relation: view 1 with three status elements.
    void AddMainView()
    {
        Qvd_ns::ITFTView* view = Device->GetTFTScheme()->AddView();
        ASSERT_NE(view, nullptr);
        MainView = view;
        // Three elements on purpose: the indicator list has four rows, so the last row finds no
        // element, which AMissingIndicatorControlShowsAQuestionMark needs. The order of insertion
        // is the order of the rows, and the tests use it to match Controls[0] with the first row
        // and Controls[2] with the third.
        for (std::int32_t left : {0, 20, 40}) {
            Qvd_ns::ITFTControl* control =
                view->AddControl(1, Qvd_ns::TTFTRect{left, 0, left + 10, 10}, -1);
            ASSERT_NE(control, nullptr);
            Controls.push_back(control);
        }
    }

    /// The project's default palette with twenty colours; none without one.
    Qvd_ns::IColorPalette* FillPalette()
    {
        Qvd_ns::IColorPalettes* palettes =
            Device->AsQVO()->GetProject()->GetGlobalData()->GetColorPalettes();
        if (!palettes)
            return nullptr;
        palettes->EnsureDefaultPalette();
        Qvd_ns::IColorPalette* palette = palettes->GetDefaultPalette();
        // Colours are added through the palettes object, but the loop watches the size of the
        // default palette, which is the one that has to grow. A failed AddColor ends it with null
        // instead of letting it run on. Twenty entries leave plenty to list beside the five
        // colours that have fixed columns.
        while (palette && palette->GetColors()->Size() < 20) {
            if (!palettes->AddColor())
                return nullptr;
        }
        return palette;
    }

    Qvd_ns::ITFTView* MainView = nullptr;
    std::vector<Qvd_ns::ITFTControl*> Controls;
    // The page is shown on first use and not in the constructor, so a test can set the mode or
    // store wizard values that the first load should find. It returns a reference and so cannot
    // report a wrong page as null; the exception makes the test fail instead.
    TWizQVSysSettingsFrm& Page()
    {
        if (!FPage)
            FPage = ShowSettings(*Frame);
        if (!FPage)
            throw std::runtime_error("no settings page");
        return *FPage;
    }
    // Asks whether the panel would show if the page did. That gives the right answer also for a
    // page which is only made and enabled but never shown, as in the next test.
    static bool Shown(QWidget* panel, TWizQVSysSettingsFrm& page)
    {
        return panel->isVisibleTo(&page);
    }

    std::unique_ptr<TWizardFrm> Frame;

private:
    TWizQVSysSettingsFrm* FPage = nullptr;
};

// Panel1 shows in modes 4 and 5 only. Panels 2, 3 and 4 show in each listed mode except 7, and
// Panel7 shows in mode 7 alone. ExtOptionsPanel stays in all five. The table includes mode 3
// beside the modes whose tabs are tested above, so the layout is checked apart from the list of
// pages.
TEST_F(SysSettingsTest, TheWizardModeLaysThePageOut)
{
    const struct
    {
        std::int32_t Mode;
        bool Pgm;
        bool Options;
        bool Categories;
    } cases[] = {{4, true, true, false},
                 {5, true, true, false},
                 {6, false, true, false},
                 {3, false, true, false},
                 {7, false, false, true}};
    for (const auto& test : cases) {
        SetMode(test.Mode);
        // A separate page for each mode, bound by hand to the controller of the frame already
        // shown. The frame itself keeps the tabs of mode 4, and only the page reads the new mode.
        auto page = Make<TWizQVSysSettingsFrm>(Quorvel_ns::FrameClass_TWizQVSysSettingsFrm);
        page->SetWizardController(&Frame->GetController());
        page->EnableFrame();
        EXPECT_TRUE(Shown(page->ExtOptionsPanel, *page)) << test.Mode;
        EXPECT_EQ(Shown(page->Panel1, *page), test.Pgm) << test.Mode;
        for (QWidget* panel : {page->Panel2, page->Panel3, page->Panel4})
            EXPECT_EQ(Shown(panel, *page), test.Options) << test.Mode;
        EXPECT_EQ(Shown(page->Panel7, *page), test.Categories) << test.Mode;
    }
}

TEST_F(SysSettingsTest, TheSampleRateAndTheProgrammeKeyModeAreWrittenWithUndo)
{
    StoreWizard(u"Sync44kHz", 0);
    TWizQVSysSettingsFrm& page = Page();
    EXPECT_TRUE(page.rb48kHz->isChecked());
    const std::uint32_t steps = UndoStepCount();
    // The two radio buttons stand for one property, 0 for 48 kHz and 1 for 44 kHz. The click
    // changes the state of both buttons but must give exactly one undo step, and one Undo must
    // bring the 0 back.
    QTest::mouseClick(page.rb44kHz, Qt::LeftButton);
    EXPECT_EQ(Wizard(u"Sync44kHz"), 1);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(Wizard(u"Sync44kHz"), 0);
    QTest::mouseClick(page.rbPGMOffAir, Qt::LeftButton);
    EXPECT_EQ(Wizard(u"PGMMode"), 1);
}

TEST_F(SysSettingsTest, LoadingWritesNothing)
{
    // Counted before the page exists, so the check covers three loads: the first show through the
    // tab, a second EnableFrame and a direct LoadValues.
    const std::uint32_t steps = UndoStepCount();
    TWizQVSysSettingsFrm& page = Page();
    page.EnableFrame();
    page.LoadValues();
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(SysSettingsTest, ASyncSourceIsStoredAsSlotAndSource)
{
    TWizQVSysSettingsFrm& page = Page();
    // An entry carries slot and source in one number, slot times 256 plus source: 515 is 2 * 256 +
    // 3. The handler splits it again and stores slot 2 in SyncSlot1 and source 3 in SyncSource1 of
    // the DSP frame.
    page.cbSyncSource->addItem(QStringLiteral("Slot 2 source 3"), 515);
    page.cbSyncSource->setCurrentIndex(page.cbSyncSource->count() - 1);
    // Changing the index from code does not emit activated, so the handler for a user's choice is
    // called by hand.
    page.cbSyncSourceSelect();
    EXPECT_EQ(DSPFrame()->GetPropValue<std::int32_t>(u"SyncSlot1", false), 2);
    EXPECT_EQ(DSPFrame()->GetPropValue<std::int32_t>(u"SyncSource1", false), 3);
    // Written directly, with the modification reported.
    EXPECT_EQ(page.GetPendingObject(), Device->GetDSPFrame().AsQVO()->AsBO());
}

// The sync sources the fixture's core offers are listed by the database's texts.
TEST_F(SysSettingsTest, TheFixturesSyncSourcesHaveTexts)
{
    EXPECT_EQ(Database->Translate(u"SYNC_SRC.INTERNAL"), u"Internal");
    EXPECT_EQ(Database->Translate(u"SYNC_SRC.WORDCLOCK"), u"Word Clock");
}

// The handler gets only the horizontal position, and five pixels keep it inside the column.
// Columns 0 to 4 stand for the colours 1, 2, 4, 15 and 5, so the stored value is a colour number
// and not the column. A click at 3 widths plus 5 stores 15. The cases are ordered so that each one
// changes the value, and the last leaves 4, which a click in column 5 must not touch.
TEST_F(SysSettingsTest, TheFixedScaleColoursAreChosenByTheirColumns)
{
    TWizQVSysSettingsFrm& page = Page();
    const struct
    {
        int Column;
        std::int32_t Color;
    } cases[] = {{1, 2}, {3, 15}, {0, 1}, {4, 5}, {2, 4}};
    for (const auto& test : cases) {
        page.ControlColorsMouseDown(test.Column * TWizQVSysSettingsFrm::ColorColumnWidth + 5);
        EXPECT_EQ(Wizard(u"PPM_ScaleColor"), test.Color) << test.Column;
    }
    // Past the fixed columns the mouse changes nothing.
    page.ControlColorsMouseDown(5 * TWizQVSysSettingsFrm::ColorColumnWidth + 5);
    EXPECT_EQ(Wizard(u"PPM_ScaleColor"), 4);
}

TEST_F(SysSettingsTest, AClickedColourShowsAtOnceAndTheRowIsNotCoveredBySelection)
{
    // Starts without a scale colour, so the swatches found later must come from the click. The
    // click in column 1 stores colour 2.
    StoreWizard(u"PPM_ScaleColor", 0);
    TWizQVSysSettingsFrm& page = Page();
    QWidget* row = page.ControlColors->viewport();
    const int middle = row->height() / 2;
    QTest::mouseClick(row, Qt::LeftButton, {},
                      QPoint(TWizQVSysSettingsFrm::ColorColumnWidth + 5, middle));
    EXPECT_EQ(Wizard(u"PPM_ScaleColor"), 2);
    QApplication::processEvents();
    const QImage image = row->grab().toImage();
    const QRgb highlight = page.ControlColors->palette().color(QPalette::Highlight).rgb();
    // Counts the pixels that have exactly the selection colour. A tree normally fills a selected
    // row with it, and here that would hide the colours the user is choosing from, so not a single
    // one is allowed.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += image.pixel(x, y) == highlight ? 1 : 0;
    EXPECT_EQ(covered, 0);
    // The yellow column's swatch is drawn.
    EXPECT_EQ(QColor(image.pixel(TWizQVSysSettingsFrm::ColorColumnWidth / 2, middle)),
              QColor(Qt::yellow));
}

TEST_F(SysSettingsTest, ALetterInAPeakmeterEditKeepsTheValue)
{
    TWizQVSysSettingsFrm& page = Page();
    StoreWizard(u"PPM_ZeroOffset", 6);
    // The value was stored after the page had been loaded and past its controller, so the edits
    // are filled again before anything is typed.
    page.LoadTFTOptions();
    ASSERT_NE(page.GetMainView(), nullptr);
    page.ZeroOffsetValueEdit->setFocus();
    // End puts the cursor behind the 6. The letter is then refused, leaving text and value as they
    // were, and the digit 1 typed afterwards is appended, which gives 61 and not 16.
    QTest::keyClick(page.ZeroOffsetValueEdit, Qt::Key_End);
    QTest::keyClick(page.ZeroOffsetValueEdit, Qt::Key_A);
    EXPECT_EQ(Wizard(u"PPM_ZeroOffset"), 6);
    EXPECT_EQ(page.ZeroOffsetValueEdit->text(), QStringLiteral("6"));
    QTest::keyClick(page.ZeroOffsetValueEdit, Qt::Key_1);
    EXPECT_EQ(Wizard(u"PPM_ZeroOffset"), 61);
}

TEST_F(SysSettingsTest, TheSpinBoundsComeFromTheOtherList)
{
    TWizQVSysSettingsFrm& page = Page();
    EXPECT_EQ(page.ZeroOffsetUpDown->Min(), 1);
    EXPECT_EQ(page.ZeroOffsetUpDown->Max(), 18);
    EXPECT_EQ(page.RedBarOverUpDown->Min(), 0);
    EXPECT_EQ(page.RedBarOverUpDown->Max(), 12);
}

// The list always has four rows here, but the fixture's view has only three elements. The row
// without one shows a question mark and colour index 0 in place of data, and must not be dropped.
// Three GetNext steps from the first node reach the fourth row.
TEST_F(SysSettingsTest, AMissingIndicatorControlShowsAQuestionMark)
{
    TWizQVSysSettingsFrm& page = Page();
    ASSERT_NE(page.GetMainView(), nullptr);
    ASSERT_EQ(page.VSTTFTStates->RootNodeCount(), 4u);
    Virtualtrees::PVirtualNode last = page.VSTTFTStates->GetFirst();
    for (int row = 0; row < 3; ++row)
        last = page.VSTTFTStates->GetNext(last);
    const Quorvel_ns::TTFTStateNodeData* data = page.StateOf(last);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Caption, u"Status 4");
    EXPECT_EQ(data->ElementText, u"?");
    EXPECT_EQ(data->ColorIndex, 0u);
}

// A line edit made by the test stands for the row's editor, and column 1 is the text column. The
// handler has to update two places: the label of the element and the row's own node data, from
// which the tree is painted. If only the first were set, the row would keep its old text until the
// next load.
TEST_F(SysSettingsTest, AnIndicatorTextIsWrittenToItsElement)
{
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::PVirtualNode first = page.VSTTFTStates->GetFirst();
    ASSERT_NE(first, nullptr);
    QLineEdit edit(QStringLiteral("On Air"));
    page.VSTTFTStatesEditChanged(first, 1, &edit);
    EXPECT_EQ(Controls[0]->AsQVO()->AsEditObject()->GetLabel(), u"On Air");
    EXPECT_EQ(page.StateOf(first)->ElementText, u"On Air");
    // Selecting the row shows its condition and offers the picker.
    page.VSTTFTStates->SetFocusedNode(first);
    page.VSTTFTStatesChange();
    EXPECT_TRUE(page.Button1->isEnabled());
}

TEST_F(SysSettingsTest, AColourChosenForARowIsItsElementsBackColour)
{
    ASSERT_NE(FillPalette(), nullptr);
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::PVirtualNode first = page.VSTTFTStates->GetFirst();
    ASSERT_TRUE(page.VSTTFTStates->EditNode(first, 2));
    auto* editor = page.VSTTFTStates->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_GT(editor->count(), 3);
    // The choice has to differ from the current entry, or the test would pass without anything
    // being written. Entry 3 is taken unless it is already current, in which case entry 2 is. The
    // item data, not the position in the list, is the colour index that element and row must take.
    const int chosen = editor->currentIndex() == 3 ? 2 : 3;
    const std::uint32_t index = editor->itemData(chosen).toUInt();
    // The index is set first and activated is emitted by hand, because Qt emits that signal for a
    // user's choice only.
    editor->setCurrentIndex(chosen);
    emit editor->activated(chosen);
    EXPECT_EQ(Controls[0]->AsQVO()->AsPropertyManager()->GetPropValue<std::uint32_t>(
                  u"BACKCOLOR.__color_idx", false),
              index);
    EXPECT_EQ(page.StateOf(first)->ColorIndex, index);
}

TEST_F(SysSettingsTest, AConditionGivenToARowIsItsElementsLogic)
{
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::PVirtualNode second = page.VSTTFTStates->GetNext(page.VSTTFTStates->GetFirst());
    ASSERT_NE(second, nullptr);
    // One link below the tree serves all the rows and edits the focused one. The focus is moved
    // and the change handler run before the assignment, or the logic would go to another row or to
    // none.
    page.VSTTFTStates->SetFocusedNode(second);
    page.VSTTFTStatesChange();
    Qvd_ns::TLogicID picked(0x01000005u, 0);
    page.StateLogicLink->AssignLogicID(&picked, true);
    EXPECT_EQ(
        Controls[1]->AsQVO()->AsPropertyManager()->GetPropValue<std::uint32_t>(u"logic1", false),
        0x01000005u);
    // The row shows what its element took.
    EXPECT_EQ(page.StateOf(second)->Condition->GetValue(), 0x01000005u);
}

TEST_F(SysSettingsTest, SelectPointsTheLogicPickerAtTheRowsCondition)
{
    Qxmlogicfrm::TQXMLogicFrame picker;
    Quorvel_ns::SourcePickers().Logic = &picker;
    TWizQVSysSettingsFrm& page = Page();
    EXPECT_FALSE(page.Button1->isEnabled());
    page.VSTTFTStates->SetFocusedNode(page.VSTTFTStates->GetFirst());
    page.VSTTFTStatesChange();
    ASSERT_TRUE(page.Button1->isEnabled());
    QTest::mouseClick(page.Button1, Qt::LeftButton);
    EXPECT_EQ(picker.DeviceNumber(), Device->AsQVO()->AsBO()->GetID());
    EXPECT_EQ(picker.DestinationObject(), page.StateLogicLink);
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

// Only column 3, the condition, opens the picker. The first double click hits column 0 and must
// leave the picker without a destination. The second has to move the focus to the row as well,
// because the picker is pointed at the shared StateLogicLink, which stands for whichever row has
// the focus.
TEST_F(SysSettingsTest, ADoubleClickOnAConditionPointsThePickerAtIt)
{
    Qxmlogicfrm::TQXMLogicFrame picker;
    Quorvel_ns::SourcePickers().Logic = &picker;
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::TVirtualStringTree* tree = page.VSTTFTStates;
    Virtualtrees::PVirtualNode first = tree->GetFirst();
    ASSERT_NE(first, nullptr);
    // Elsewhere in the row a double click opens nothing.
    const QPoint onElement = tree->visualRect(tree->IndexOf(first, 0)).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onElement);
    EXPECT_EQ(picker.DestinationObject(), nullptr);
    const QPoint onCondition = tree->visualRect(tree->IndexOf(first, 3)).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, onCondition);
    EXPECT_EQ(tree->FocusedNode(), first);
    EXPECT_EQ(picker.DestinationObject(), page.StateLogicLink);
    EXPECT_EQ(picker.DeviceNumber(), Device->AsQVO()->AsBO()->GetID());
    Quorvel_ns::SourcePickers().Logic = nullptr;
}

// A drop is taken only on the condition column and only with exactly one object. The text column,
// two objects at once and a missing source are refused. An accepted drop selects the row, writes
// the logic to logic1 of its element and leaves the same value in the element, in the row and in
// the shared link.
TEST_F(SysSettingsTest, OneLogicDroppedOnAConditionIsThatRowsLogic)
{
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::TVirtualStringTree* tree = page.VSTTFTStates;
    Virtualtrees::PVirtualNode third = tree->GetNext(tree->GetNext(tree->GetFirst()));
    ASSERT_NE(third, nullptr);
    const QPoint onCondition = tree->visualRect(tree->IndexOf(third, 3)).center();
    const QPoint onText = tree->visualRect(tree->IndexOf(third, 1)).center();
    Qvd_ns::TLogicID dragged(0x01000005u, 0);
    Qvd_ns::TLogicID other(0x01000006u, 0);
    Qxm_ctrls::TQXMEditCtrlDragObject one(PlatformQt::ToControlHandle(nullptr), nullptr);
    one.AddSrcObject(dragged.AsEditObject());
    Qxm_ctrls::TQXMEditCtrlDragObject two(PlatformQt::ToControlHandle(nullptr), nullptr);
    two.AddSrcObject(dragged.AsEditObject());
    two.AddSrcObject(other.AsEditObject());
    // Calls the tree's drag handler directly, without a real drag. accept starts as false, so a
    // handler that simply returns counts as a refusal.
    const auto accepts = [&](QPoint point, Platform::Ui::TDragControlObject* source) {
        std::uint32_t effect = Qt::MoveAction;
        bool accept = false;
        tree->OnDragOver(tree, source, {}, {}, point, {}, effect, accept);
        return accept;
    };
    EXPECT_TRUE(accepts(onCondition, &one));
    EXPECT_FALSE(accepts(onText, &one));
    EXPECT_FALSE(accepts(onCondition, &two));
    EXPECT_FALSE(accepts(onCondition, nullptr));

    // Starts at 0, so the MoveAction expected below can only come from the drop handler.
    std::uint32_t effect = 0;
    tree->OnDragDrop(tree, &one, nullptr, {}, {}, onCondition, effect, {});
    EXPECT_EQ(effect, static_cast<std::uint32_t>(Qt::MoveAction));
    EXPECT_EQ(tree->FocusedNode(), third);
    EXPECT_TRUE(tree->Selected(third));
    EXPECT_EQ(tree->ChangeDelay, 100u);
    EXPECT_EQ(
        Controls[2]->AsQVO()->AsPropertyManager()->GetPropValue<std::uint32_t>(u"logic1", false),
        0x01000005u);
    EXPECT_EQ(page.StateOf(third)->Condition->GetValue(), 0x01000005u);
    EXPECT_EQ(page.StateLogicLink->GetLogicID()->GetValue(), 0x01000005u);
}

// The shared link shows one row's condition at a time, and the tree reports a new selection only
// after its ChangeDelay. Here the link still holds 0x01000005 from the first row when the same id
// is dropped on the third. Assigned at that moment, it could pass for no change and never be
// written. The drop therefore has to bring the third row's empty condition into the link at once,
// drop the pending report and put the delay back to 100.
TEST_F(SysSettingsTest, ALogicDroppedOnARowIsWrittenThoughTheLinkShowedItForTheRowBefore)
{
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::TVirtualStringTree* tree = page.VSTTFTStates;
    ASSERT_EQ(tree->ChangeDelay, 100u);
    Virtualtrees::PVirtualNode first = tree->GetFirst();
    Virtualtrees::PVirtualNode third = tree->GetNext(tree->GetNext(first));
    ASSERT_NE(third, nullptr);
    // The first row is chosen and has the logic about to be dropped as its condition.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->IndexOf(first, 0)).center());
    EXPECT_TRUE(tree->IsChangePending());
    // Runs the event loop until the tree has delivered its delayed report, so that the link stands
    // for the first row before a logic is assigned to it.
    QTRY_VERIFY(!tree->IsChangePending());
    ASSERT_TRUE(tree->Selected(first));
    Qvd_ns::TLogicID dragged(0x01000005u, 0);
    page.StateLogicLink->AssignLogicID(&dragged, true);
    ASSERT_EQ(page.StateOf(first)->Condition->GetValue(), 0x01000005u);
    ASSERT_EQ(page.StateLogicLink->GetLogicID()->GetValue(), 0x01000005u);

    // The third row's own, empty condition is in the link before the drop assigns to it,
    // though a click on the second row is still to be reported.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->IndexOf(tree->GetNext(first), 0)).center());
    ASSERT_TRUE(tree->IsChangePending());
    Qxm_ctrls::TQXMEditCtrlDragObject one(PlatformQt::ToControlHandle(nullptr), nullptr);
    one.AddSrcObject(dragged.AsEditObject());
    std::uint32_t effect = 0;
    tree->OnDragDrop(tree, &one, nullptr, {}, {},
                     tree->visualRect(tree->IndexOf(third, 3)).center(), effect, {});
    EXPECT_FALSE(tree->IsChangePending());
    EXPECT_EQ(tree->ChangeDelay, 100u);
    EXPECT_EQ(
        Controls[2]->AsQVO()->AsPropertyManager()->GetPropValue<std::uint32_t>(u"logic1", false),
        0x01000005u);
    EXPECT_EQ(page.StateOf(third)->Condition->GetValue(), 0x01000005u);
    EXPECT_EQ(page.StateOf(first)->Condition->GetValue(), 0x01000005u);
    // Waits longer than the change delay of 100 milliseconds. If the report for the click on the
    // second row had survived the drop, it would have come by now and replaced the value in the
    // link.
    QTest::qWait(150);
    EXPECT_EQ(page.StateLogicLink->GetLogicID()->GetValue(), 0x01000005u);
}

// The wizard data names the default meter by its id, and the page takes the list of scale types
// from that meter. The index in the box is the value of the meter's scale property: 1 is selected
// at first, and choosing 2 writes 2. The write goes to the meter and not to the wizard data, as
// one undo step that Undo reverts to 1.
TEST_F(SysSettingsTest, TheDefaultMetersScaleTypesAreOfferedAndAChoiceReachesTheMeters)
{
    Qvd_ns::ITFTControl* meter = MainView->AddControl(4, Qvd_ns::TTFTRect{60, 0, 80, 60}, -1);
    ASSERT_NE(meter, nullptr);
    Bo_ns::IQXMPropertyManager* meterProperties = meter->AsQVO()->AsPropertyManager();
    StoreWizard(u"TFT_DefaultPPMControl",
                static_cast<std::int32_t>(meter->AsQVO()->AsBO()->GetID()));
    // The editors' provider lists the project's items, as the program's does.
    App.Provider.ItemRegister =
        dynamic_cast<Bo_ns::TItemRegister*>(Device->AsQVO()->GetProject()->AsIR());
    ASSERT_NE(App.Provider.ItemRegister, nullptr);
    TWizQVSysSettingsFrm& page = Page();
    // The fixture's three types, the meter's own chosen.
    ASSERT_EQ(page.ScaleTypeBox->count(), 3);
    EXPECT_EQ(page.ScaleTypeBox->currentIndex(), 1);
    const std::uint32_t steps = UndoStepCount();
    page.ScaleTypeBox->setCurrentIndex(2);
    emit page.ScaleTypeBox->activated(2);
    EXPECT_EQ(meterProperties->GetPropValue<std::int32_t>(u"scale", false), 2);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(meterProperties->GetPropValue<std::int32_t>(u"scale", false), 1);
    App.Provider.ItemRegister = nullptr;
}

TEST_F(SysSettingsTest, AChoiceInAListMovesTheFocusToThePage)
{
    TWizQVSysSettingsFrm& page = Page();
    // A widget has the keyboard focus only inside the active window, so without this the checks of
    // hasFocus could fail whatever the page does.
    QApplication::setActiveWindow(Frame.get());
    for (QComboBox* box :
         {static_cast<QComboBox*>(page.ScaleTypeBox), static_cast<QComboBox*>(page.cbSyncSource)}) {
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        emit box->activated(box->currentIndex());
        EXPECT_TRUE(page.hasFocus()) << box->objectName().toStdString();
    }
}

TEST_F(SysSettingsTest, TheVazeraviraModeEditsTheProjectsCategories)
{
    // Set before Page is called for the first time, since the page reads the mode when it loads
    // and takes up the project's categories only in mode 7.
    SetMode(7);
    TWizQVSysSettingsFrm& page = Page();
    EXPECT_NE(page.GetCategories().GetCategories(), nullptr);
    EXPECT_TRUE(page.GetCategories().GetNotifyAppOnFocus()) << "a click reports the category";
    EXPECT_EQ(page.VSTCategories->header()->font(), page.font());
    EXPECT_TRUE(
        page.GetCategoryEditors().IsActive()
        == (page.GetCategories().GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit));
    // Disabling has to switch off the editors of the categories too, which are separate from the
    // page's general editors. The indicator tree must hold no rows after it either.
    page.DisableFrame();
    EXPECT_FALSE(page.GetCategoryEditors().IsActive());
    EXPECT_EQ(page.VSTTFTStates->RootNodeCount(), 0u);
}

// The order of the preparation matters. The generic editors and the definition provider must be
// there before the page is shown, because the name editor is built from the database's
// definitions, and the two categories are added first so that the first load lists them.
TEST_F(SysSettingsTest, TheVazeraviraModeListsTheProjectsCategoriesAndEditsTheChosenOnesName)
{
    (void)Qxm_ctrls::RegisterGenericEditors();
    App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider();
    Bo_ns::IBOBaseVector* categories =
        Device->AsQVO()->GetProject()->GetGlobalData()->GetCategories();
    ASSERT_NE(categories, nullptr);
    for (const char16_t* label : {u"Studio", u"Remote"}) {
        auto* category = dynamic_cast<Qvd_ns::TQVObject*>(categories->Insert(Bo_ns::END));
        ASSERT_NE(category, nullptr);
        (void)category->SetID(categories->Size(), 0);
        (void)category->SetLabel(label);
    }
    SetMode(7);
    TWizQVSysSettingsFrm& page = Page();
    Virtualtrees::TVirtualStringTree* tree = page.VSTCategories;
    ASSERT_EQ(tree->RootNodeCount(), 2u);
    Virtualtrees::PVirtualNode second = tree->GetNext(tree->GetFirst());
    EXPECT_EQ(tree->Text(tree->GetFirst(), 1), u"Studio");
    EXPECT_EQ(tree->Text(second, 1), u"Remote");
    ASSERT_TRUE(page.GetCategoryEditors().IsActive());

    // Clearing the selection first leaves exactly one category selected, and the name editor then
    // shows that one's label. Focus and selection are separate states of the tree, so both are
    // set.
    tree->clearSelection();
    tree->SetFocusedNode(second);
    tree->SetSelected(second, true);
    // The tree reports the selection with a delay, and the name editor follows the new category
    // only after that report.
    QTRY_VERIFY(!tree->IsChangePending());
    ASSERT_EQ(page.GetCategories().GetSelectedCount(), 1);
    auto* name = page.Panel9->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisibleTo(&page));
    EXPECT_EQ(name->text(), QStringLiteral("Remote"));
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Outside"));
    // Return ends the edit and writes the name. The tree shows the new text somewhat later, so its
    // check further down retries while the category itself is compared at once.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dynamic_cast<Bo_ns::IQXMEditObject*>(categories->GetByIndex(1))->GetLabel(),
              u"Outside");
    QTRY_COMPARE(tree->Text(second, 1), u"Outside");
    App.Provider.XMLDefinitionProvider = nullptr;
}

// The box is enabled if the project has a sender left or if this device already sends. Without the
// second condition a device that holds the last sender could never be switched off again. The
// first expectation is worked out from the project, so it is right whether or not the fixture has
// a sender to spare.
TEST_F(SysSettingsTest, SendingLogicIsOfferedOnlyWhileASenderIsLeft)
{
    TWizQVSysSettingsFrm& page = Page();
    Store(u"SendLogicControl", 0);
    page.LoadValues();
    const bool free = Device->AsQVO()->GetProject()->CheckMaxLogicSenders() > 0;
    EXPECT_EQ(page.cbSendLogic->isEnabled(), free);
    Store(u"SendLogicControl", 1);
    page.LoadValues();
    EXPECT_TRUE(page.cbSendLogic->isEnabled());
    EXPECT_TRUE(page.cbSendLogic->isChecked());
}

// Colour 0 belongs to no column and stands for no scale colour. The row must then be of one plain
// colour, so each pixel is compared with the one in the corner and none may differ.
TEST_F(SysSettingsTest, WithoutAScaleColourTheColourRowPaintsNothing)
{
    StoreWizard(u"PPM_ScaleColor", 0);
    TWizQVSysSettingsFrm& page = Page();
    QApplication::processEvents();
    const QImage image = page.ControlColors->viewport()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QRgb first = image.pixel(0, 0);
    int others = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            others += image.pixel(x, y) != first ? 1 : 0;
    EXPECT_EQ(others, 0);
}

TEST_F(SysSettingsTest, TheOtherScaleColoursLeaveOutTheFixedOnesAndPutPreferredFirst)
{
    Qvd_ns::IColorPalette* palette = FillPalette();
    ASSERT_NE(palette, nullptr);
    Bo_ns::IBOBaseVector* colors = palette->GetColors();
    // The last colour of the palette is made the preferred one on purpose. Ordered by id alone it
    // would come at the end of the list, so finding it at index 0 shows that the flag decides.
    Bo_ns::IBlockObject* preferred = colors->GetByIndex(colors->Size() - 1);
    auto* code = dynamic_cast<Qvd_ns::TColorCode*>(preferred);
    ASSERT_NE(code, nullptr);
    ASSERT_GE(code->AsQVO()->AsPropertyManager()->SetPropValue(u"Preferred", true), 0);
    TWizQVSysSettingsFrm& page = Page();
    const Bo_ns::TObjectsList& list = page.GetScaleColorList();
    ASSERT_GT(list.Count(), 2);
    EXPECT_EQ(list[0].GetID(), static_cast<std::int32_t>(preferred->GetID()));
    for (std::uint32_t index = 0; index < list.Count(); ++index) {
        const std::int32_t id = list[index].GetID();
        EXPECT_TRUE(id != 1 && id != 2 && id != 4 && id != 5 && id != 15) << id;
        // Entry 0 is the preferred colour and stands outside the order by id, so the ascending
        // order is checked from entry 1 on. The first pair compared is 1 and 2.
        if (index > 1) {
            EXPECT_LT(list[index - 1].GetID(), id);
        }
    }
    // The other colours' editor writes the chosen one.
    ASSERT_TRUE(page.ControlColors->EditNode(page.ControlColors->GetFirst(), 5));
    auto* editor = page.ControlColors->findChild<QComboBox*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->count(), static_cast<int>(list.Count()));
    editor->setCurrentIndex(1);
    emit editor->activated(1);
    EXPECT_EQ(Wizard(u"PPM_ScaleColor"), list[1].GetID());
}

TEST_F(SysSettingsTest, ThePageOfTheFixtureWizardDevice)
{
    // Both values are stored before the page is first shown, so the picture shows what an ordinary
    // load makes of them.
    StoreWizard(u"PPM_ScaleColor", 2);
    StoreWizard(u"Sync44kHz", 1);
    TWizQVSysSettingsFrm& page = Page();
    Frame->resize(760, 560);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(page, "wizard_system_settings");
}

// The frame is shown in mode 4 by the constructor, but the monitoring page only on the first call
// of Page. A test can so add pots or relations in between and have the first load find them.
// Control calls Page as well and therefore also ends that time.
class MonitoringTest : public WizardPagesTest
{
protected:
    MonitoringTest()
        : Frame(ShowWizard())
    {}
    /// The monitoring page of the wizard's tab.
    TWizQVMonitoringFrm& Page()
    {
        if (!FPage) {
            Frame->WizardTabs->setCurrentIndex(MonitoringTab);
            QApplication::processEvents();
            FPage = dynamic_cast<TWizQVMonitoringFrm*>(Active(*Frame));
        }
        if (!FPage)
            throw std::runtime_error("no monitoring page");
        return *FPage;
    }
    /// A cue-split pot of the device the wizard's term names, at the value.
    void AddCueSplitPot(std::int32_t value)
    {
        // The wizard data does not know the pot itself; it finds it through a relation in the
        // database. The pot gets a Default property, which CUESPLIT_POT_VALUE reads and writes,
        // and an id, and the relation then names it by its path.
        auto* pot = dynamic_cast<Qvd_ns::TPot*>(Device->GetAudio()->AddPot());
        ASSERT_NE(pot, nullptr);
        Bo_ns::TQXMPropertyInfoTypesEx setting(u"Default", Bo_ns::ttypInt32(),
                                               Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                               Bo_ns::tpresDefault());
        (void)pot->AsPropertyManager()->AddProperty(setting, Qvd_ns::TPot::FixedGroupName);
        (void)pot->SetPropValue(u"Default", value);
        (void)pot->SetID(0x42, 0);
        const Platform::UString device = Device->AsQVO()->AsBO()->GetFullUniqueName();
        Platform::UString path = pot->GetFullUniqueName();
        // The relation holds the path below the device, so the device's own name and the one
        // separator after it are cut off. For a device name of 5 characters the first 6 characters
        // go.
        if (!device.empty())
            path.erase(0, device.size() + 1);
        auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        ASSERT_NE(active, nullptr);
        Testing::AddRelation(*active, "WIZARD_POTENTIOMETER_CUESPLIT",
                             Platform::UStringToUtf8(path));
        // Reads the value back through the wizard data, which proves that relation, path and
        // property fit together. Without it a wrong path would show up only later, as a failure of
        // the page.
        ASSERT_EQ(Wizard(u"CUESPLIT_POT_VALUE"), value);
    }
    /// The page's control of that name and class; the links carry no meta object of their own.
    template <class T>
    T* Control(const char* name)
    {
        for (QObject* child : Page().findChildren<QObject*>(QString::fromLatin1(name))) {
            if (auto* control = dynamic_cast<T*>(child))
                return control;
        }
        return nullptr;
    }

    // The index of Monitoring in the full list of pages. It holds for modes 4 to 6; in mode 7,
    // which has no Console page, Monitoring is at index 3.
    static constexpr int MonitoringTab = 4;
    std::unique_ptr<TWizardFrm> Frame;

private:
    TWizQVMonitoringFrm* FPage = nullptr;
};

TEST_F(MonitoringTest, TheModesHideListHidesItsControlsAndSkipsUnknownNames)
{
    SetMode(5);
    // The frame was made in mode 4. InitFrame lets it take up mode 5 before the monitoring page is
    // shown for the first time, so the page loads with that mode's hide list.
    Frame->InitFrame();
    TWizQVMonitoringFrm& page = Page();
    EXPECT_FALSE(Control<QCheckBox>("TBSPK_CUETO")->isVisibleTo(&page));
    EXPECT_TRUE(Control<QCheckBox>("SPK1_CUETO")->isVisibleTo(&page));
    EXPECT_TRUE(Control<QCheckBox>("HP1_CUETO")->isVisibleTo(&page));
}

TEST_F(MonitoringTest, WithoutAHeightConstantTheTalkbackGroupKeepsItsDesignHeight)
{
    TWizQVMonitoringFrm& page = Page();
    EXPECT_EQ(page.PanelMainOptions->height(), 498);
    // The group below the options panel keeps a gap of 10 pixels: the panel's height of 498 plus
    // 10 gives the 508. A changed design height has to be changed in both lines.
    EXPECT_EQ(page.GroupBox3->y(), page.PanelMainOptions->y() + 508);
}

// The edit is filled with setText, and ATypedPotDefaultIsClampedAndWrittenWithUndo shows that a
// text set in this way is normally written. Loading must therefore hold back its own change. The
// page is loaded three times here, by the tab, by EnableFrame and by InitFrame, and none of them
// may add a step.
TEST_F(MonitoringTest, LoadingWritesNothingAndShowsThePotDefault)
{
    AddCueSplitPot(-20);
    const std::uint32_t steps = UndoStepCount();
    TWizQVMonitoringFrm& page = Page();
    page.EnableFrame();
    page.InitFrame();
    EXPECT_EQ(page.EditDefault->text(), QStringLiteral("-20"));
    EXPECT_EQ(UndoStepCount(), steps);
}

// The stored value is kept between -101 and 0: 12 becomes 0 and -150 becomes -101, while -7 is
// taken as it is. Text that is no number counts as 0. Starting from -20 the stored values run 0,
// -101, -7, 0, so each case is a real change and must give exactly one undo step.
TEST_F(MonitoringTest, ATypedPotDefaultIsClampedAndWrittenWithUndo)
{
    AddCueSplitPot(-20);
    TWizQVMonitoringFrm& page = Page();
    const struct
    {
        const char* Typed;
        std::int32_t Written;
    } cases[] = {{"12", 0}, {"-150", -101}, {"-7", -7}, {"abc", 0}};
    for (const auto& test : cases) {
        const std::uint32_t steps = UndoStepCount();
        page.EditDefault->setText(QString::fromLatin1(test.Typed));
        EXPECT_EQ(Wizard(u"CUESPLIT_POT_VALUE"), test.Written) << test.Typed;
        EXPECT_EQ(UndoStepCount(), steps + 1) << test.Typed;
        // The edit keeps what was typed.
        EXPECT_EQ(page.EditDefault->text(), QString::fromLatin1(test.Typed));
    }
}

// A source and a condition with the same group and number form a pair. With HP1_SOURCE1 filled and
// HP1_COND1 empty, only the condition gets the highlight, as it is the half still needed. In
// contrast to the page base, an empty link is not enough: the pair of talkback 2 is empty on both
// sides and stays plain.
TEST_F(MonitoringTest, OnlyTheEmptyHalfOfAHalfFilledPairIsHighlighted)
{
    TWizQVMonitoringFrm& page = Page();
    auto* source = Control<Qxmaudiofrm::TQXMAudioLink>("HP1_SOURCE1");
    auto* condition = Control<Qxmlogicfrm::TQXMLogicLink>("HP1_COND1");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(condition, nullptr);
    Qvd_ns::TAudioID assigned(Device->AsQVO()->GetProject(), 0x01000001);
    source->SetAudioID(&assigned);
    page.UpdateLinkColors();
    EXPECT_EQ(condition->palette().color(QPalette::Base),
              Controls::ToQColor(Platform::Ui::clInfoBk));
    EXPECT_EQ(source->palette().color(QPalette::Base), Controls::ToQColor(Platform::Ui::clBtnFace));
    // The other talkback's pair holds neither half: both stay plain.
    EXPECT_EQ(Control<QLineEdit>("HP1_COND2")->palette().color(QPalette::Base),
              Controls::ToQColor(Platform::Ui::clBtnFace));
    source->SetAudioID(nullptr);
}

TEST_F(MonitoringTest, AnElementLoadedWithASourceOnlyHighlightsItsCondition)
{
    // The element "SPK2_SOURCE1" is the first condition of an output function of the device.
    auto* function = dynamic_cast<Qvd_ns::TOutputFct*>(
        Device->GetAudio()->GetOutputFcts()->AsVector()->Insert(Bo_ns::END));
    ASSERT_NE(function, nullptr);
    (void)function->SetID(7, 0);
    if (function->GetConditions()->Size() == 0)
        (void)function->GetConditions()->Insert(Bo_ns::END);
    auto* condition = dynamic_cast<Qvd_ns::TOFCondition*>(function->GetConditions()->GetByIndex(0));
    ASSERT_NE(condition, nullptr);
    (void)condition->SetID(1, 0);
    (void)condition->SetPropertyValue(Qvd_ns::TOFCondition::Source1Name,
                                      Bo_ns::TQXMPropertyData(0x01000100u));
    const Platform::UString device = Device->AsQVO()->AsBO()->GetFullUniqueName();
    Platform::UString path = condition->GetFullUniqueName();
    if (!device.empty())
        path.erase(0, device.size() + 1);
    auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(active, nullptr);
    // The name of the relation is the element id of the link: the page's prefix and the object
    // name SPK2_SOURCE1. Its value is the path of the condition below the device, followed by a
    // parameter after the comma. It has to be in the database before Page first loads the links.
    Testing::AddRelation(*active, "WIZARD_MON_SPK2_SOURCE1", Platform::UStringToUtf8(path) + ", 1");
    // Checks the relation through the wizard data before the page is involved, so a failure
    // further down points to the page and not to this preparation.
    ASSERT_EQ(Data->GetKeywordAudioID(u"WIZARD_MON_SPK2_SOURCE1"), 0x01000100u);

    (void)Page();
    auto* source = Control<Qxmaudiofrm::TQXMAudioLink>("SPK2_SOURCE1");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->GetAudioID(), nullptr);
    EXPECT_EQ(source->GetAudioID()->GetValue(), 0x01000100u);
    EXPECT_EQ(source->palette().color(QPalette::Base), Controls::ToQColor(Platform::Ui::clBtnFace));
    EXPECT_EQ(Control<QLineEdit>("SPK2_COND1")->palette().color(QPalette::Base),
              Controls::ToQColor(Platform::Ui::clInfoBk));
    EXPECT_EQ(Control<QLineEdit>("SPK2_COND2")->palette().color(QPalette::Base),
              Controls::ToQColor(Platform::Ui::clBtnFace));
}

// The page keeps a table of 31 entries that leads from a button's object name to its link's object
// name. The loop checks that both ends of each entry exist, since a misspelt name would otherwise
// only show as a button that does nothing. As an example, btn_MON2_SPK_DIM_Cond leads to SPK2_DIM.
TEST_F(MonitoringTest, TheButtonsOpenThePickersOfTheirLinks)
{
    TWizQVMonitoringFrm& page = Page();
    EXPECT_EQ(page.GetButtonLinks().size(), 31u);
    for (const auto& [button, link] : page.GetButtonLinks()) {
        auto* found = page.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        ASSERT_NE(page.GetLinkOfButton(found), nullptr) << button.toStdString();
        EXPECT_EQ(page.GetLinkOfButton(found)->objectName(), link);
    }
    Qxmlogicfrm::TQXMLogicFrame picker;
    Quorvel_ns::SourcePickers().Logic = &picker;
    QTest::mouseClick(Control<QPushButton>("btn_MON2_SPK_DIM_Cond"), Qt::LeftButton);
    EXPECT_EQ(picker.DestinationObject(), Control<QLineEdit>("SPK2_DIM"));
    Quorvel_ns::SourcePickers().Logic = nullptr;
    QPushButton other(QStringLiteral("..."));
    // Built like the names in the table but not contained in it. The lookup must give null and not
    // guess a link from the pattern.
    other.setObjectName(QStringLiteral("btn_MON5_TB1_Cond"));
    EXPECT_EQ(page.GetLinkOfButton(&other), nullptr);
}

TEST_F(MonitoringTest, ThePageOfTheFixtureWizardDevice)
{
    TWizQVMonitoringFrm& page = Page();
    Frame->resize(1160, 640);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(page, "wizard_monitoring");
}

// The constructor empties both bus lists, so the row numbers in the tests depend only on what a
// test adds. The frame is not made before the first call of Page, because buses and mode have to
// be in place when the table is loaded.
class BusesTest : public WizardPagesTest
{
protected:
    BusesTest()
    {
        Clear(*Device->GetAudio()->GetPgmBuses());
        Clear(*Device->GetAudio()->GetCleanFeeds());
    }
    // Deletes the first element until none is left. Counting an index upwards would skip elements,
    // since the rest move down after each deletion.
    static void Clear(Qvd_ns::IQVObjectVec& list)
    {
        Bo_ns::TBOBaseVector& vector = *list.AsVector();
        while (vector.Size() > 0)
            vector.DeleteElem(vector.GetByIndex(0));
    }
    std::uint8_t MixerID() { return static_cast<std::uint8_t>(Mixer->AsBO()->GetID()); }
    Qvd_ns::TSumBus& SumBus(std::uint8_t type, std::uint32_t id, const char16_t* label)
    {
        // The helper returns a reference, and a fatal assertion may be used only in functions that
        // return nothing. It therefore throws when no bus was created, and uses the EXPECT macros
        // for the rest.
        auto* bus = dynamic_cast<Qvd_ns::TSumBus*>(
            Device->GetAudio()->GetPgmBuses()->AsVector()->Insert(Bo_ns::END));
        if (!bus)
            throw std::runtime_error("no sum bus");
        (void)bus->SetID(id, 0);
        EXPECT_GE(bus->SetPropValue(u"BusType", static_cast<unsigned int>(type)), 0);
        EXPECT_TRUE(bus->SetMixerID(MixerID()));
        (void)bus->SetLabel(label);
        return *bus;
    }
    Qvd_ns::TCleanFeedBus& CleanFeed(std::uint32_t id)
    {
        auto* bus = dynamic_cast<Qvd_ns::TCleanFeedBus*>(
            Device->GetAudio()->GetCleanFeeds()->AsVector()->Insert(Bo_ns::END));
        if (!bus)
            throw std::runtime_error("no clean feed");
        (void)bus->SetID(id, 0);
        EXPECT_TRUE(bus->SetMixerID(MixerID()));
        (void)bus->SetLabel(Platform::Format(u"N-1 %d", static_cast<int>(id + 1)));
        return *bus;
    }
    /// Four programme and aux buses, a PFL bus and six clean feeds.
    void AddBuses(int sumBuses = 4)
    {
        // There are six labels, so sumBuses must not exceed 6. The first two buses are programme
        // buses and the others aux buses, with ids counted from 1. The PFL bus takes the next id
        // and gets no row: with the default of 4 the page shows four sum bus rows. The ids of the
        // clean feeds start at 0 and their labels at 1, so id 0 is N-1 1.
        const char16_t* labels[] = {u"PGM 1", u"PGM 2", u"AUX 1", u"AUX 2", u"AUX 3", u"AUX 4"};
        for (int index = 0; index < sumBuses; ++index)
            SumBuses.push_back(
                &SumBus(index < 2 ? Qvd_ns::TSumBus::TypeProgram : Qvd_ns::TSumBus::TypeAux,
                        static_cast<std::uint32_t>(index + 1), labels[index]));
        (void)SumBus(Qvd_ns::TSumBus::TypePFL, static_cast<std::uint32_t>(sumBuses + 1), u"PFL");
        for (std::uint32_t index = 0; index < 6; ++index)
            CleanFeeds.push_back(&CleanFeed(index));
    }
    Quorvel_ns::TWizQVTalkbackFrm& Page()
    {
        if (!Frame) {
            Frame = ShowWizard();
            // The tab is found by its text because its index depends on the mode: Buses is at 5 in
            // the full list and at 4 in the list of mode 7.
            const std::vector<std::string> tabs = Tabs(*Frame);
            const auto tab = std::find(tabs.begin(), tabs.end(), "Buses");
            if (tab == tabs.end())
                throw std::runtime_error("no buses tab");
            Frame->WizardTabs->setCurrentIndex(static_cast<int>(tab - tabs.begin()));
            QApplication::processEvents();
            FPage = dynamic_cast<Quorvel_ns::TWizQVTalkbackFrm*>(Active(*Frame));
        }
        if (!FPage)
            throw std::runtime_error("no buses page");
        return *FPage;
    }
    template <class T>
    T* Row(const char* name, int row)
    {
        // The controls of the table are named by their kind and the row counted from 0, so row 3
        // of cbLimiterValue is cbLimiterValue3. With four sum buses, row 4 is the first clean
        // feed.
        const QString wanted = QString::fromLatin1(name) + QString::number(row);
        for (QObject* child : Page().findChildren<QObject*>(wanted)) {
            if (auto* control = dynamic_cast<T*>(child))
                return control;
        }
        return nullptr;
    }
    static Bo_ns::IQXMPropertyManager& Properties(Qvd_ns::TSumBus& bus)
    {
        return *bus.AsQVO()->AsPropertyManager();
    }

    std::vector<Qvd_ns::TSumBus*> SumBuses;
    std::vector<Qvd_ns::TCleanFeedBus*> CleanFeeds;
    std::unique_ptr<TWizardFrm> Frame;

private:
    Quorvel_ns::TWizQVTalkbackFrm* FPage = nullptr;
};

// Rows 0 to 3 hold the sum buses and rows 4 to 9 the clean feeds, hence CleanFeeds[row - 4]. The
// limiter list runs from 20 dB down to -30 dB in steps of 1, which makes 51 entries. An entry
// carries its level as an unsigned byte, so -30 is stored as 256 - 30 = 226.
TEST_F(BusesTest, TheSumBusesComeFirstThenTheCleanFeeds)
{
    AddBuses();
    const std::uint32_t steps = UndoStepCount();
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    EXPECT_EQ(page.GetSumBusRows(), 4u);
    EXPECT_EQ(page.GetCleanFeedRows(), 6u);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Row<QLabel>("BusLabel", row)->text(),
                  PlatformQt::ToQString(SumBuses[row]->GetLabel()));
        EXPECT_EQ(page.GetBusByTag(row), SumBuses[row]);
        EXPECT_EQ(Row<QComboBox>("cbLimiterValue", row)->count(), 51);
    }
    for (int row = 4; row < 10; ++row) {
        EXPECT_EQ(Row<QLabel>("BusLabel", row)->text(),
                  PlatformQt::ToQString(CleanFeeds[row - 4]->GetLabel()));
        EXPECT_EQ(page.GetBusByTag(row), static_cast<Qvd_ns::ISumBus*>(CleanFeeds[row - 4]));
        EXPECT_TRUE(Row<QComboBox>("cbCFSource", row)->isVisibleTo(&page));
        EXPECT_TRUE(Row<QCheckBox>("ckbSelSourceBus", row)->isVisibleTo(&page));
    }
    EXPECT_EQ(Row<QComboBox>("cbLimiterValue", 0)->itemText(0), QStringLiteral("20dB"));
    EXPECT_EQ(Row<QComboBox>("cbLimiterValue", 0)->itemText(50), QStringLiteral("-30dB"));
    EXPECT_EQ(Row<QComboBox>("cbLimiterValue", 0)->itemData(50).toUInt(), 226u);
    // Loading writes nothing.
    EXPECT_EQ(UndoStepCount(), steps);
}

// Six sum buses reach into rows 4 and 5, which have the additional clean feed controls. A sum bus
// has no use for these, so they must be hidden there, while the row itself still belongs to the
// sum bus.
TEST_F(BusesTest, SumBusesInTheCleanFeedRowsShowNoCleanFeedList)
{
    AddBuses(6);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    EXPECT_EQ(page.GetSumBusRows(), 6u);
    for (int row : {4, 5}) {
        EXPECT_EQ(page.GetBusByTag(row), SumBuses[row]);
        EXPECT_FALSE(Row<QComboBox>("cbCFSource", row)->isVisibleTo(&page));
        EXPECT_FALSE(Row<QCheckBox>("ckbSelSourceBus", row)->isVisibleTo(&page));
    }
}

// Both buses hold a threshold of -12, but only the second has its limiter on. The first shows 0dB
// in a disabled list, and that is display only: the stored -12 must survive both the load and the
// switching on. For the second, the entry carries 256 - 12 = 244. A later choice of -3dB has to
// arrive as the signed value -3 again.
TEST_F(BusesTest, AnOffLimiterShows0dBAndADisabledList)
{
    AddBuses();
    ASSERT_GE(Properties(*SumBuses[0]).SetPropValue(u"Threshold", -12), 0);
    ASSERT_GE(Properties(*SumBuses[1]).SetPropValue(u"Threshold", -12), 0);
    ASSERT_GE(Properties(*SumBuses[1]).SetPropValue(u"LimiterOn", 1), 0);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    auto* off = Row<QComboBox>("cbLimiterValue", 0);
    EXPECT_EQ(off->currentText(), QStringLiteral("0dB"));
    EXPECT_FALSE(off->isEnabled());
    auto* on = Row<QComboBox>("cbLimiterValue", 1);
    EXPECT_EQ(on->currentText(), QStringLiteral("-12dB"));
    EXPECT_EQ(on->currentData().toUInt(), 244u);
    EXPECT_TRUE(on->isEnabled());
    // Switching the limiter on enables the list and leaves the threshold.
    QTest::mouseClick(Row<QCheckBox>("ckbEnableLimiter", 0), Qt::LeftButton);
    EXPECT_TRUE(off->isEnabled());
    EXPECT_NE(Properties(*SumBuses[0]).GetPropValue<std::int32_t>(u"LimiterOn", false), 0);
    EXPECT_EQ(Properties(*SumBuses[0]).GetPropValue<std::int32_t>(u"Threshold", false), -12);
    // A chosen threshold is written as its level.
    off->setCurrentIndex(off->findText(QStringLiteral("-3dB")));
    page.cbBusLimiterValueChange(off);
    EXPECT_EQ(Properties(*SumBuses[0]).GetPropValue<std::int32_t>(u"Threshold", false), -3);
}

TEST_F(BusesTest, TheStereoBoxSetsTheBusFormat)
{
    AddBuses();
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    auto* stereo = Row<QCheckBox>("ckbStereo", 2);
    const bool wasStereo = stereo->isChecked();
    QTest::mouseClick(stereo, Qt::LeftButton);
    // Format 1 is stereo. The check compares the bus with the opposite of the state before the
    // click, so it holds whichever format a new bus starts with.
    EXPECT_EQ(SumBuses[2]->GetBusFormat() == 1, !wasStereo);
    // A bus deleted meanwhile is no longer the row's, so its edits go nowhere.
    Bo_ns::TBOBaseVector& buses = *Device->GetAudio()->GetPgmBuses()->AsVector();
    // From here on SumBuses[3] points to a deleted bus and must not be used. The row and its
    // controls are still there, so a click can still arrive and has to find that the row has no
    // bus.
    buses.DeleteElem(SumBuses[3]);
    EXPECT_EQ(page.GetBusByTag(3), nullptr);
    QTest::mouseClick(Row<QCheckBox>("ckbStereo", 3), Qt::LeftButton);
}

TEST_F(BusesTest, TheBusActionsNameTheirBusByItsUIDText)
{
    AddBuses();
    (void)Page();
    std::vector<Platform::UString> named;
    // Collects the bus named in each SetBusMode action. Only the begin state is counted, so later
    // notifications of the same action do not add a second entry, and a notification without
    // parameters is skipped.
    Frame->GetController().SetOnNotifyActionState(
        [&named](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
                 Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
                 Qxm_ctrls::TQXMEditControllerAction actionID) {
            if (params && state == Qxm_ctrls::eatActionBegin
                && actionID == Qvlogic_ns::TEditControllerWizard::SetBusModeAction)
                named.push_back(params->GetParamStr(u"StrBusUID"));
        });
    QTest::mouseClick(Row<QCheckBox>("ckbStereo", 1), Qt::LeftButton);
    // The callback refers to the local vector, so it is taken out before the test goes on and the
    // vector can go out of scope.
    Frame->GetController().SetOnNotifyActionState(nullptr);
    Bo_ns::TUID uid;
    ASSERT_TRUE(SumBuses[1]->GetUID(uid));
    EXPECT_EQ(named, (std::vector<Platform::UString>{uid.ToText()}));
    EXPECT_EQ(named[0].rfind(u"UID_", 0), 0u);
}

TEST_F(BusesTest, AStereoChangeIsOneUndoStep)
{
    AddBuses();
    (void)Page();
    const std::uint8_t format = SumBuses[2]->GetBusFormat();
    const std::uint32_t steps = UndoStepCount();
    QTest::mouseClick(Row<QCheckBox>("ckbStereo", 2), Qt::LeftButton);
    ASSERT_NE(SumBuses[2]->GetBusFormat(), format);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(SumBuses[2]->GetBusFormat(), format);
}

// A clean feed takes its source by the id of the fader channel, here 3, and gives back the channel
// object. The check box writes 2 to SelectorList when checked and 0 when unchecked, so the value
// is more than a plain yes or no.
TEST_F(BusesTest, ACleanFeedIsAddedToTheOutputSelectorAndTakesItsSource)
{
    AddBuses();
    Qvd_ns::IFaderCh* channel = Device->GetAudio()->AddFaderCh(-1);
    ASSERT_NE(channel, nullptr);
    (void)channel->AsQVO()->AsBO()->SetID(3, 0);
    ASSERT_TRUE(CleanFeeds[0]->SetCFSource(3));
    ASSERT_EQ(CleanFeeds[0]->GetCFSource(), channel);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    (void)page;
    // The list holds the current source, selected.
    auto* sources = Row<QComboBox>("cbCFSource", 4);
    ASSERT_GE(sources->currentIndex(), 0);
    EXPECT_FALSE(sources->currentText().isEmpty());

    auto* use = Row<QCheckBox>("ckbSelSourceBus", 4);
    ASSERT_FALSE(use->isChecked());
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(Properties(*CleanFeeds[0]).GetPropValue<std::int32_t>(u"SelectorList", false), 2);
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(Properties(*CleanFeeds[0]).GetPropValue<std::int32_t>(u"SelectorList", false), 0);

    // Choosing the entry again writes the source the entry carries; the bus keeps it.
    const std::uint32_t steps = UndoStepCount();
    // The same entry is chosen again. Whether that counts as an undo step is left open, hence the
    // limit of at most one, but the source must stay the same.
    page.cbCFSourceChange(sources);
    EXPECT_EQ(CleanFeeds[0]->GetCFSource(), channel);
    EXPECT_LE(UndoStepCount(), steps + 1);
}

// The list offers an entry for none, the source in use and the free channels of the bus's own
// mixer. Mic 3 is the current source, Mic 4 is free, and Mic 5 is on the mixer with the next id
// and must be missing, which makes three entries. Choosing Mic 4 has to change the source in one
// undo step and leave that entry selected.
TEST_F(BusesTest, TheCleanFeedListOffersTheMixersFreeChannelsAndWritesTheChosenOne)
{
    AddBuses();
    std::vector<Qvd_ns::TFaderCh*> channels;
    for (std::uint32_t id : {3u, 4u, 5u}) {
        auto* channel = dynamic_cast<Qvd_ns::TFaderCh*>(Device->GetAudio()->AddFaderCh(-1));
        ASSERT_NE(channel, nullptr);
        (void)channel->SetID(id, 0);
        (void)channel->SetLabel(Platform::Format(u"Mic %u", id));
        channels.push_back(channel);
    }
    // Channel 5 belongs to another mixer.
    ASSERT_TRUE(channels[0]->SetMixerID(MixerID()));
    ASSERT_TRUE(channels[1]->SetMixerID(MixerID()));
    ASSERT_TRUE(channels[2]->SetMixerID(static_cast<std::uint8_t>(MixerID() + 1)));
    ASSERT_TRUE(CleanFeeds[0]->SetCFSource(3));
    // The editors' provider lists the project's items, as the program's does.
    App.Provider.ItemRegister =
        dynamic_cast<Bo_ns::TItemRegister*>(Device->AsQVO()->GetProject()->AsIR());
    ASSERT_NE(App.Provider.ItemRegister, nullptr);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    auto* sources = Row<QComboBox>("cbCFSource", 4);
    ASSERT_NE(sources, nullptr);
    QStringList texts;
    for (int index = 0; index < sources->count(); ++index)
        texts << sources->itemText(index);
    const QString current = QStringLiteral("Mic 3");
    const QString free = QStringLiteral("Mic 4");
    const QString other = QStringLiteral("Mic 5");
    // "(None)", the current source and the mixer's free channel; not the other mixer's.
    EXPECT_EQ(texts.size(), 3) << texts.join(u',').toStdString();
    EXPECT_EQ(sources->currentText(), current);
    ASSERT_TRUE(texts.contains(free)) << texts.join(u',').toStdString();
    EXPECT_FALSE(texts.contains(other)) << texts.join(u',').toStdString();

    const std::uint32_t steps = UndoStepCount();
    sources->setCurrentIndex(static_cast<int>(texts.indexOf(free)));
    page.cbCFSourceChange(sources);
    EXPECT_EQ(CleanFeeds[0]->GetCFSource(), channels[1]);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The page is loaded again from the bus: the chosen entry stays selected.
    EXPECT_EQ(Row<QComboBox>("cbCFSource", 4)->currentText(), free);
    App.Provider.ItemRegister = nullptr;
}

TEST_F(BusesTest, UndoingAChosenCleanFeedSourceBringsTheEarlierOneBack)
{
    AddBuses();
    std::vector<Qvd_ns::TFaderCh*> channels;
    for (std::uint32_t id : {3u, 4u}) {
        auto* channel = dynamic_cast<Qvd_ns::TFaderCh*>(Device->GetAudio()->AddFaderCh(-1));
        ASSERT_NE(channel, nullptr);
        (void)channel->SetID(id, 0);
        (void)channel->SetLabel(Platform::Format(u"Mic %u", id));
        ASSERT_TRUE(channel->SetMixerID(MixerID()));
        channels.push_back(channel);
    }
    ASSERT_TRUE(CleanFeeds[0]->SetCFSource(3));
    App.Provider.ItemRegister =
        dynamic_cast<Bo_ns::TItemRegister*>(Device->AsQVO()->GetProject()->AsIR());
    ASSERT_NE(App.Provider.ItemRegister, nullptr);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    // Does what a user's choice does: it looks up row 4's list, selects the entry by its text and
    // calls the handler, which Qt would not do for a change made from code. An assertion in here
    // leaves only the lambda, so the callers check the source afterwards.
    const auto choose = [this, &page](const QString& text) {
        auto* sources = Row<QComboBox>("cbCFSource", 4);
        const int index = sources->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        sources->setCurrentIndex(index);
        page.cbCFSourceChange(sources);
    };

    // Two rounds, because a first undo that restored only part of the state could still look right
    // and would show when the same choice is made and undone again. After the loop the choice is
    // made once more without an undo.
    for (int round = 0; round < 2; ++round) {
        choose(QStringLiteral("Mic 4"));
        ASSERT_EQ(CleanFeeds[0]->GetCFSource(), channels[1]) << round;
        Undo();
        EXPECT_EQ(CleanFeeds[0]->GetCFSource(), channels[0]) << round;
        // Undo changes the bus, and the test loads the table itself before it looks at the list,
        // so that the list is compared with the bus as it is now.
        page.LoadBusTable();
        EXPECT_EQ(Row<QComboBox>("cbCFSource", 4)->currentText(), QStringLiteral("Mic 3")) << round;
    }
    // Chosen again after the undo, the source holds.
    choose(QStringLiteral("Mic 4"));
    EXPECT_EQ(CleanFeeds[0]->GetCFSource(), channels[1]);
    EXPECT_EQ(Row<QComboBox>("cbCFSource", 4)->currentText(), QStringLiteral("Mic 4"));
    App.Provider.ItemRegister = nullptr;
}

TEST_F(BusesTest, AClosedListGivesTheFocusBackToThePage)
{
    AddBuses();
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    QApplication::setActiveWindow(Frame.get());
    // Row 4 is the first clean feed, the kind of row that has both lists.
    for (const char* name : {"cbLimiterValue", "cbCFSource"}) {
        auto* list = Row<QComboBox>(name, 4);
        ASSERT_NE(list, nullptr) << name;
        // An off limiter's list is disabled and takes no focus.
        list->setEnabled(true);
        list->setFocus();
        ASSERT_TRUE(list->hasFocus()) << name;
        emit list->activated(list->currentIndex());
        EXPECT_TRUE(page.hasFocus()) << name;
    }
}

// In mode 7 the three headings of the output selection and its check box disappear. The choice of
// a source and the box for source list 1 remain in the same row, so the row as a whole must not be
// hidden. The mode is set before Page makes the frame.
TEST_F(BusesTest, TheVazeraviraModeHidesTheOutputSelection)
{
    AddBuses();
    SetMode(7);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    for (QLabel* head : {page.LabelUse, page.LabelOutput, page.LabelSelect})
        EXPECT_FALSE(head->isVisibleTo(&page));
    EXPECT_FALSE(Row<QCheckBox>("ckbSelSourceBus", 4)->isVisibleTo(&page));
    EXPECT_TRUE(Row<QComboBox>("cbCFSource", 4)->isVisibleTo(&page));
    EXPECT_TRUE(Row<QCheckBox>("ckbSelSrcList1Bus", 4)->isVisibleTo(&page));
}

// The stored attenuation is positive and the knob's position is its negative: 101 is shown as
// -101, and a position of -20 is stored as 20. The knob ends at 0. The position -101 reads Off
// instead of a level. The text is passed in with the knob's own wording and is replaced in that
// one case only, so -20 dB comes back unchanged.
TEST_F(BusesTest, TheTalkAttenuationKnobShowsMinusTheValue)
{
    StoreWizard(u"TalkAttenuation", 101);
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    EXPECT_EQ(page.TalkAttenuation->Position(), -101);
    EXPECT_EQ(page.TalkAttenuation->Max(), 0);
    Platform::UString text = u"-101 dB";
    page.TalkAttenuationGetValueStr(text);
    EXPECT_EQ(text, u"Off");
    page.TalkAttenuation->SetPosition(-20);
    page.TalkAttenuationChange();
    EXPECT_EQ(Wizard(u"TalkAttenuation"), 20);
    text = u"-20 dB";
    page.TalkAttenuationGetValueStr(text);
    EXPECT_EQ(text, u"-20 dB");
}

TEST_F(BusesTest, ThePageWithFourRows)
{
    // Two pairs of buses with equal labels and no clean feeds. The table then has four rows, and
    // the panels from row 4 on must be hidden.
    for (std::uint32_t index = 0; index < 4; ++index)
        SumBuses.push_back(
            &SumBus(Qvd_ns::TSumBus::TypeProgram, index + 1, index < 2 ? u"PGM" : u"AUX"));
    (void)SumBus(Qvd_ns::TSumBus::TypePFL, 5, u"PFL");
    Quorvel_ns::TWizQVTalkbackFrm& page = Page();
    // Rows past the buses are not shown.
    EXPECT_TRUE(page.BusPanels[3]->isVisibleTo(&page));
    EXPECT_FALSE(page.BusPanels[4]->isVisibleTo(&page));
    Frame->resize(1000, 420);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(page, "wizard_buses");
}

// The generic editors are registered once for the suite, while the definition provider is set and
// cleared for each test. Frame is a member and is destroyed after the body of the destructor, so
// the provider is already cleared when the page is taken down.
class HardwareTest : public WizardPagesTest
{
protected:
    static void SetUpTestSuite() { (void)Qxm_ctrls::RegisterGenericEditors(); }
    // The editors' frames come from the database, as in the program.
    HardwareTest() { App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider(); }
    ~HardwareTest() override { App.Provider.XMLDefinitionProvider = nullptr; }
    Quorvel_ns::TWizQVHardwareFrm& Page()
    {
        if (!Frame) {
            Frame = ShowWizard();
            Frame->WizardTabs->setCurrentIndex(0);
            QApplication::processEvents();
            FPage = dynamic_cast<Quorvel_ns::TWizQVHardwareFrm*>(Active(*Frame));
        }
        if (!FPage)
            throw std::runtime_error("no hardware page");
        return *FPage;
    }

    std::unique_ptr<TWizardFrm> Frame;

private:
    Quorvel_ns::TWizQVHardwareFrm* FPage = nullptr;
};

TEST_F(HardwareTest, TheWizardModeLaysThePageOut)
{
    const struct
    {
        std::int32_t Mode;
        bool Preview;
        bool Options;
        const char16_t* Frame;
    } cases[] = {{4, true, true, u"WIZARD_QVHARDWARE"},
                 {6, true, false, u"WIZARD_QVHARDWARE"},
                 {7, false, true, u"WIZARD_QVHARDWARE_VAZERAVIRE"}};
    for (const auto& test : cases) {
        SetMode(test.Mode);
        // Page makes a frame only if there is none. The old frame is dropped here, or the page
        // would still have the layout of the mode before.
        Frame.reset();
        Quorvel_ns::TWizQVHardwareFrm& page = Page();
        EXPECT_EQ(page.SubClientPanel->isVisibleTo(&page), test.Preview) << test.Mode;
        EXPECT_EQ(!page.ConsoleOptionPanel->isHidden(), test.Options) << test.Mode;
        EXPECT_EQ(page.GetEditors().GetFrameName(), test.Frame) << test.Mode;
        EXPECT_EQ(page.GetEditorHost(), page.PropertiesContainer);
        Qvd_ns::TWizardsConfigHelper* helper = Device->GetWizardsConfigHelper();
        // Mode 6 shows the first console unit and the other modes the desk unit. The expected unit
        // is taken from the device's helper; with no helper or no such unit the page must show
        // none. In mode 7 the unit is still set although the preview panel is hidden.
        Qvd_ns::IIOUnit* unit = !helper          ? nullptr
                                : test.Mode == 6 ? helper->GetFirstConsoleUnit()
                                                 : helper->GetDeskUnit();
        EXPECT_EQ(page.GetShownUnit(), unit ? unit->AsQVO()->AsBO() : nullptr) << test.Mode;
        Frame.reset();
    }
}

TEST_F(HardwareTest, TheFaderFrameOptionsAreWrittenWithUndo)
{
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    // The fixture's device has no more than four faders: no split.
    ASSERT_LE(Wizard(u"FaderCount"), 4);
    EXPECT_FALSE(page.ckbSplitFaderFrame->isEnabled());
    const std::uint32_t steps = UndoStepCount();
    QTest::mouseClick(page.ckbFlatFaderFrame, Qt::LeftButton);
    EXPECT_EQ(Wizard(u"FaderFrameFlatMode"), 1);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Split stores the fader count's position among the counts.
    page.ckbSplitFaderFrame->setChecked(true);
    // The box is disabled for a device with up to four faders, and a mouse click on it would have
    // no effect. The handler is called directly to check what it stores.
    page.ckbSplitFaderFrameClick();
    EXPECT_EQ(
        Wizard(u"FaderFrameSplitMode"),
        static_cast<std::int32_t>(Qvd_ns::TWizardsConfigHelper::GetWizardFaderCountIndex(*Data)));
    // Loading writes nothing and shows the data.
    const std::uint32_t loaded = UndoStepCount();
    page.InitFrame();
    EXPECT_EQ(UndoStepCount(), loaded);
    EXPECT_TRUE(page.ckbFlatFaderFrame->isChecked());
}

// The editors of the wizard data go into PropertiesContainer and not into the page itself. The
// container is made exactly as high as their content, so it takes no more room than the editors
// need. The frame name is the one for modes other than 7.
TEST_F(HardwareTest, TheEditorsOfTheWizardDataShowInTheTopPanel)
{
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    Qxm_ctrls::TQXMEditorContainer& editors = page.GetEditors();
    EXPECT_TRUE(editors.IsActive());
    EXPECT_EQ(editors.GetHostControl(), page.PropertiesContainer);
    ASSERT_NE(editors.GetCurrentFrame(), nullptr);
    EXPECT_EQ(editors.GetCurrentFrame()->GetFrameName(), u"WIZARD_QVHARDWARE");
    EXPECT_GT(page.PropertiesContainer->height(), 0);
    EXPECT_EQ(page.PropertiesContainer->height(), editors.GetContentHeight());
    EXPECT_NE(page.PropertiesContainer->findChild<QComboBox*>(), nullptr);
    // The page and its flat option are linked by name as configurable controls.
    EXPECT_EQ(page.GetActionLinkName(), u"WizQVSystemFrm");
    auto* flat = dynamic_cast<Qxmconfigctrls::TQXMCheckBox*>(page.ckbFlatFaderFrame);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetActionLinkName(), u"WizConsoleFlat_CKB");
}

// What is stored is the position of the fader count in the list of counts and not the count: 4 is
// at position 0, 8 at 1 and 12 at 2. With four faders a split therefore stores 0, the same value
// as no split, and that is why the box is enabled only above four.
TEST_F(HardwareTest, SplitNeedsMoreThanFourFadersAndStoresTheCountsIndex)
{
    // The fixture's device has neither core nor fader modules, so its helper cannot add or
    // remove faders: the counts are stored as a loaded file would.
    const struct
    {
        std::int32_t Faders;
        bool Enabled;
        std::int32_t Split;
    } cases[] = {{4, false, 0}, {8, true, 1}, {12, true, 2}};
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    for (const auto& test : cases) {
        // The initializing state encloses only the two stores. It is ended before the page is
        // loaded and the box is used, since those steps have to behave as they do for a user. The
        // split mode is reset to 0, so the value checked at the end comes from this case.
        Data->SetInitializing(true);
        StoreWizard(u"FaderCount", test.Faders);
        StoreWizard(u"FaderFrameSplitMode", 0);
        Data->SetInitializing(false);
        page.LoadOptions();
        EXPECT_EQ(page.ckbSplitFaderFrame->isEnabled(), test.Enabled) << test.Faders;
        page.ckbSplitFaderFrame->setChecked(true);
        page.ckbSplitFaderFrameClick();
        EXPECT_EQ(Wizard(u"FaderFrameSplitMode"), test.Split) << test.Faders;
    }
}

// The page hears of changes made elsewhere through the controller's OnWizardObject callback.
// Raising the count to 8 has to enable the split box without a reload by the test. After the page
// is detached the callback must be empty, and lowering the count to 4 no longer reaches the box,
// which stays enabled. A callback left behind could call a page that is gone.
TEST_F(HardwareTest, APropertyChangedThroughTheControllerRefreshesThePage)
{
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    ASSERT_FALSE(page.ckbSplitFaderFrame->isEnabled());
    Data->SetInitializing(true);
    EXPECT_TRUE(
        Qxm_ctrls::ECChangeProperty<std::uint32_t>(&Frame->GetController(), 8u, u"FaderCount"));
    Data->SetInitializing(false);
    EXPECT_EQ(Wizard(u"FaderCount"), 8);
    EXPECT_TRUE(page.ckbSplitFaderFrame->isEnabled());
    // Unbound, the page hears nothing of the controller any more.
    Frame->DetachSubFrame(&page);
    EXPECT_FALSE(Frame->GetController().OnWizardObject);
    Data->SetInitializing(true);
    EXPECT_TRUE(
        Qxm_ctrls::ECChangeProperty<std::uint32_t>(&Frame->GetController(), 4u, u"FaderCount"));
    Data->SetInitializing(false);
    EXPECT_TRUE(page.ckbSplitFaderFrame->isEnabled());
}

// The three parts build on each other and cannot be reordered. First both ports hold a module and
// switching off asks about deleting one. Then switching on asks about moving one. Last, the module
// below is removed and the same switch asks nothing.
TEST_F(HardwareTest, SwitchingThePCTFTViewAsksForTheModuleAtTheTFTPort)
{
    // The stage box part of the fixture's wizard modules.
    constexpr std::int32_t BoxPart = 2495;
    const TCapturedFormatter formatter{};
    (void)Qxminfo_ns::InfoFormatter->RegisterMessages(
        Qvd_ns::QVProjectMessages, static_cast<int>(std::size(Qvd_ns::QVProjectMessages)));
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    Data->SetInitializing(true);
    StoreWizard(u"TFTPort_MultiIOMod_Type", BoxPart);
    StoreWizard(u"MultiIOModule_1_Type", BoxPart);
    Data->SetInitializing(false);
    Qvlogic_ns::TEditControllerWizard& controller = Frame->GetController();
    {
        // Off, with every slot taken: the module at the TFT port would go. No keeps it.
        Testing::TScriptedPresenter presenter;
        // States which message is expected and what answer it gets, so no real dialog has to be
        // closed. Dialogs are enabled only around the one action under test, and disabled again
        // before the checks.
        presenter.Expect(Qvd_ns::QV_MSG_IO_MODULE_DELETE, Platform::Ui::MessageAnswerNo);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        const std::uint32_t steps = UndoStepCount();
        // The answer No has to cancel the whole change: the call reports failure and the undo
        // history gets no step.
        EXPECT_FALSE(Qxm_ctrls::ECChangeProperty<bool>(&controller, false, u"UsePCTTFViewSW"));
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        const std::string text = Platform::UStringToUtf8(presenter.Requests()[0].Text);
        EXPECT_NE(text.find("IO-module will be deleted from Studio box port!"), std::string::npos)
            << text;
        EXPECT_EQ(UndoStepCount(), steps);
    }
    {
        // On, through the page's editor: the module below the TFT port's may move up; the
        // answer is stored.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qvd_ns::QV_MSG_IO_MODULE_MOVE, Platform::Ui::MessageAnswerYes);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        // The first check box in the container is the editor for the PC TFT view. It is clicked
        // here, where the other two parts go through the controller, so the path from an editor of
        // the page to the question is covered as well.
        QCheckBox* editor = page.PropertiesContainer->findChild<QCheckBox*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(editor->isChecked());
        QTest::mouseClick(editor, Qt::LeftButton);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_EQ(presenter.Requests().size(), 1u);
        const std::string text = Platform::UStringToUtf8(presenter.Requests()[0].Text);
        EXPECT_NE(text.find("from Stage box port to Studio box port?"), std::string::npos) << text;
        EXPECT_EQ(Wizard(u"PCTftViewON_AutoMoveIOMode"), 1);
    }
    {
        // Without a module below, nothing is asked.
        Data->SetInitializing(true);
        // Emptying this slot takes away the module that could be moved. The result of the change
        // is ignored below, because only the absence of a question matters here.
        StoreWizard(u"MultiIOModule_1_Type", 0);
        Data->SetInitializing(false);
        Testing::TScriptedPresenter presenter;
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        (void)Qxm_ctrls::ECChangeProperty<bool>(&controller, true, u"UsePCTTFViewSW");
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        EXPECT_TRUE(presenter.Requests().empty());
    }
}

TEST_F(HardwareTest, AUnitAskedForOpensItsIOConfigurationInAPopup)
{
    Qvd_ns::TIOUnit& unit = AddUnit(22);
    Data->SetMADIModule(&unit);
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    bool shown = false;
    // The popup is modal, so the click further down does not return until it is closed. The timer
    // is started before the click and fires inside the popup's own event loop, where it looks at
    // the hosted frame and closes the popup with its only button. The flag shown stays false if
    // the popup never came or held another frame.
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<Popupform::TPopupFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto* io = dynamic_cast<Quorvel_ns::TIOConfigFrm*>(form->HostedControl());
        ASSERT_NE(io, nullptr);
        shown = io->GetFrameName() == u"TWizHWDefIOCfg"
                && io->GetFrameMode() == Quorvel_ns::TIOConfigFrm::ModeOneUnit
                && io->GetItemIdent().GetUnit() == unit.GetID() && io->GetItemDevice() == Device;
        ASSERT_EQ(form->Buttons().size(), 1u);
        form->Buttons()[0]->click();
    });
    // The editors' button asks the controller for the MADI module.
    QPushButton* button = page.PropertiesContainer->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("MADI I/O ..."));
    button->click();
    EXPECT_TRUE(shown);
    // The frame went with the popup.
    const QList<QObject*> children = page.findChildren<QObject*>();
    EXPECT_TRUE(std::none_of(children.begin(), children.end(), [](QObject* child) {
        return dynamic_cast<Quorvel_ns::TIOConfigFrm*>(child) != nullptr;
    }));
}

TEST_F(HardwareTest, ThePreviewDrawsTheDeskOfTheDevice)
{
    // The fixture's PV desks, each drawn as the console it stands for: the new device's, an
    // unsplit one of four faders and the split one of sixteen.
    const struct
    {
        std::uint32_t Part;
        std::int32_t Width;
    } cases[] = {{2497, 1800}, {73004, 1300}, {73810, 2880}};
    for (const auto& test : cases) {
        Qvd_ns::TIOUnit& desk = AddUnit(test.Part);
        // The same page is used for the three desks, since Page keeps its frame. UpdatePreview has
        // to take up the new unit each time, and the drawing bounds follow it: the width changes
        // with the desk, the height stays 800.
        Data->SetDeskUnit(&desk);
        Quorvel_ns::TWizQVHardwareFrm& page = Page();
        page.UpdatePreview();
        EXPECT_EQ(page.GetShownUnit(), desk.AsQVO()->AsBO()) << test.Part;
        EXPECT_EQ(page.Painter->GetShownViewType(), 1u) << test.Part;
        EXPECT_EQ(page.Painter->GetDrawingBounds(), (Controls::TRect{0, 0, test.Width, 800}))
            << test.Part;
        EXPECT_FALSE(page.Painter->GetMainStorage().GetListGroups().empty()) << test.Part;
    }
}

TEST_F(HardwareTest, TheFaderCountsShowAsNumbers)
{
    // The editors' provider lists the project's items, as the program's does.
    App.Provider.ItemRegister =
        dynamic_cast<Bo_ns::TItemRegister*>(Device->AsQVO()->GetProject()->AsIR());
    ASSERT_NE(App.Provider.ItemRegister, nullptr);
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    auto* counts = page.PropertiesContainer->findChild<QComboBox*>();
    ASSERT_NE(counts, nullptr);
    // The list's keys are translated by the database's strings.
    QStringList texts;
    for (int index = 0; index < counts->count(); ++index)
        texts << counts->itemText(index);
    for (const char* count : {"4", "8", "12", "16"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(count))) << texts.join(u',').toStdString();
    // A text containing WIZMODE would be the key of a string, shown because it was not translated.
    EXPECT_FALSE(texts.join(u',').contains(QStringLiteral("WIZMODE")))
        << texts.join(u',').toStdString();
    App.Provider.ItemRegister = nullptr;
}

TEST_F(HardwareTest, ThePageOfTheFixtureWizardDevice)
{
    Data->SetDeskUnit(&AddUnit(2497));
    Quorvel_ns::TWizQVHardwareFrm& page = Page();
    Frame->resize(760, 560);
    QApplication::processEvents();
    // The console preview is drawn by the painter's render thread: its frame is awaited.
    ASSERT_NE(page.Painter, nullptr);
    page.Painter->DoRepaint();
    page.Painter->WaitForFrame();
    Testing::ExpectMatchesGolden(page, "wizard_hardware");
}

}  // namespace

// The constructor shows the wizard on its first tab, and the on air page comes up only with
// ShowOnAir. A test can use the time between to add a relation, register editors or store texts,
// so that the first load of the page finds them.
class TXSwitchTest : public WizardPagesTest
{
protected:
    static constexpr int OnAirTab = 6;

    TXSwitchTest()
        : Frame(ShowWizard())
    {}
    TWizTXSwitchFrm* ShowOnAir()
    {
        Frame->WizardTabs->setCurrentIndex(OnAirTab);
        QApplication::processEvents();
        return dynamic_cast<TWizTXSwitchFrm*>(Active(*Frame));
    }
    /// A logic function of the device whose second input the element "WIZARD_TXS_SOURCE3Cond"
    /// stands for.
    Qvd_ns::TLogicFct* AddCondition3Function()
    {
        Qvd_ns::ILogic* logic = Device->GetLogic();
        auto* function =
            logic ? dynamic_cast<Qvd_ns::TLogicFct*>(logic->GetLogicFcts()->Insert(Bo_ns::END))
                  : nullptr;
        if (!function)
            return nullptr;
        // Two inputs are needed because the relation below ends in 1, which counts from 0 and so
        // means the second input, Sources()[1]. Both start with the value 0, that is without a
        // logic.
        for (int index = 0; index < 2; ++index)
            dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END))->ReInit(0);
        (void)function->SetID(5, 0);
        const std::string path = Platform::UStringToUtf8(function->GetFullUniqueName());
        if (auto* active = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet()))
            Testing::AddRelation(*active, "WIZARD_TXS_SOURCE3Cond", path + ", 1");
        return function;
    }
    template <class T>
    T* Child(TWizTXSwitchFrm& page, const char* name)
    {
        for (QObject* child : page.findChildren<QObject*>(QString::fromLatin1(name))) {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<TWizardFrm> Frame;
};

TEST_F(TXSwitchTest, ThePageHasItsLinksAndButtons)
{
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetElementPrefix(), u"WIZARD_TXS");
    EXPECT_EQ(page->Panel1->height(), 448);
    EXPECT_EQ(page->Image1->size(), QSize(669, 300));
    const struct
    {
        const char* Link;
        bool Logic;
        const char* Hint;
    } links[] = {
        {"SOURCE1L", false, "STR_TXSWITCH_SOURCE1L"}, {"SOURCE1R", false, "STR_TXSWITCH_SOURCE1R"},
        {"SOURCE2L", false, "STR_TXSWITCH_SOURCE2L"}, {"SOURCE2R", false, "STR_TXSWITCH_SOURCE2R"},
        {"SOURCE3L", false, "STR_TXSWITCH_SOURCE3L"}, {"SOURCE3R", false, "STR_TXSWITCH_SOURCE3R"},
        {"SOURCE2Cond", true, "STR_TXSWITCH_COND2"},  {"SOURCE3Cond", true, "STR_TXSWITCH_COND3"},
    };
    for (const auto& row : links) {
        // The two kinds of links are found by their own class and then handled as line edits, so
        // the same checks serve both. A link of the wrong kind gives null and fails.
        QLineEdit* link =
            row.Logic ? static_cast<QLineEdit*>(Child<Qxmlogicfrm::TQXMLogicLink>(*page, row.Link))
                      : static_cast<QLineEdit*>(Child<Qxmaudiofrm::TQXMAudioLink>(*page, row.Link));
        ASSERT_NE(link, nullptr) << row.Link;
        EXPECT_TRUE(link->isReadOnly()) << row.Link;
        EXPECT_EQ(link->toolTip().toStdString(), row.Hint);
        auto* button = Child<QPushButton>(*page, ("btn_" + std::string(row.Link)).c_str());
        ASSERT_NE(button, nullptr) << row.Link;
        EXPECT_EQ(page->GetLinkOfButton(button), link) << row.Link;
    }
    EXPECT_EQ(page->GetLinkOfButton(nullptr), nullptr);
}

// The assigned logic is read back in two ways, from the input of the function and by its keyword
// from the wizard data, so a write to the wrong input would show. The id 0 stands for no
// condition: it is written like any other, and the link goes back to the colour of an empty one.
TEST_F(TXSwitchTest, AConditionIsWrittenToItsElementAndColoursTheLink)
{
    Qvd_ns::TLogicFct* function = AddCondition3Function();
    ASSERT_NE(function, nullptr);
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    auto* link = Child<Qxmlogicfrm::TQXMLogicLink>(*page, "SOURCE3Cond");
    ASSERT_NE(link, nullptr);
    Qvd_ns::TLogicID picked(0x01000007u, 0);
    link->AssignLogicID(&picked, true);
    EXPECT_EQ(function->Sources()[1].GetValue(), 0x01000007u);
    EXPECT_EQ(Data->GetKeywordLogicID(u"WIZARD_TXS_SOURCE3Cond"), 0x01000007u);
    EXPECT_EQ(link->palette().color(QPalette::Base), Controls::ToQColor(Platform::Ui::clBtnFace));
    Qvd_ns::TLogicID none(0u, 0);
    link->AssignLogicID(&none, true);
    EXPECT_EQ(function->Sources()[1].GetValue(), 0u);
    EXPECT_EQ(link->palette().color(QPalette::Base), Controls::ToQColor(Platform::Ui::clInfoBk));
}

TEST_F(TXSwitchTest, LoadingWritesNothing)
{
    const std::uint32_t steps = UndoStepCount();
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    page->InitFrame();
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(TXSwitchTest, AButtonOpensTheAudioPickerForItsLink)
{
    Qxmaudiofrm::TQXMAudioFrm picker;
    Quorvel_ns::SourcePickers().Audio = &picker;
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(Child<QPushButton>(*page, "btn_SOURCE2R"), Qt::LeftButton);
    EXPECT_EQ(picker.DestinationObject(), Child<Qxmaudiofrm::TQXMAudioLink>(*page, "SOURCE2R"));
    Quorvel_ns::SourcePickers().Audio = nullptr;
}

// The page has a controller of its own, apart from the wizard's, and its editors work on whatever
// is selected there. Clearing the selection stands for losing it in use. InitFrame has to select
// the wizard data again, and exactly once, so the count must be 1 and not grow with each update.
TEST_F(TXSwitchTest, EveryUpdateReselectsTheWizardData)
{
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Data, nullptr);
    Bo_ns::IQXMEditObject* wizard = Data->AsQVObject()->AsEditObject();
    EXPECT_EQ(page->GetOwnController().GetFirstSelected(), wizard);
    EXPECT_NE(&page->GetOwnController(), page->GetController());
    (void)page->GetOwnController().ClearSelection(true);
    page->InitFrame();
    EXPECT_EQ(page->GetOwnController().GetFirstSelected(), wizard);
    EXPECT_EQ(page->GetOwnController().GetSelectedCount(), 1u);
}

TEST_F(TXSwitchTest, TheDiagramPage)
{
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    Testing::ExpectMatchesGolden(*page->Panel1, "wizard_onair_switch");
}

TEST_F(TXSwitchTest, TheWizardDatasEditorsShowBelowTheDiagram)
{
    (void)Qxm_ctrls::RegisterGenericEditors();
    App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider();
    ASSERT_NE(Data, nullptr);
    (void)Data->SetPropValue(u"TX_TFTOnAirText", Platform::UString(u"ON AIR"));
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    Qxm_ctrls::TQXMEditorContainer& editors = page->GetSwitchEditors();
    EXPECT_TRUE(editors.IsActive());
    ASSERT_NE(editors.GetCurrentFrame(), nullptr);
    EXPECT_EQ(editors.GetCurrentFrame()->GetFrameName(), u"WIZARD_TX_SWITCH");
    QWidget* host = editors.GetHostControl();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(host->parentWidget(), page->Panel3);
    std::vector<std::string> shown;
    for (const QLabel* label : host->findChildren<QLabel*>())
        shown.push_back(label->text().toStdString());
    for (const QCheckBox* box : host->findChildren<QCheckBox*>())
        shown.push_back(box->text().toStdString());
    // The order in which findChildren returns labels and boxes is of no interest here, so the
    // texts are sorted before they are compared. The second list is treated alike; its empty entry
    // is the off air text, which this test does not set.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Add to source list 1", "Add to source list 2",
                                               "Off air text:", "On air text:"}));
    std::vector<std::string> texts;
    for (const QLineEdit* edit : host->findChildren<QLineEdit*>())
        texts.push_back(edit->text().toStdString());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"", "ON AIR"}));
    EXPECT_GT(editors.GetContentHeight(), 0);
    EXPECT_EQ(page->Panel3->minimumHeight(), editors.GetContentHeight());
    // A page shorter than the diagram and the editors scrolls down to the editors.
    Frame->resize(760, 400);
    QApplication::processEvents();
    // The range of the scroll bar must cover at least the part that does not fit. With a diagram
    // of 448, editors of 60 and a page of 330 pixels that would be 448 + 60 - 330 = 178.
    EXPECT_GE(page->PageScroll->verticalScrollBar()->maximum(),
              page->Panel1->height() + editors.GetContentHeight() - page->height());
    App.Provider.XMLDefinitionProvider = nullptr;
}

namespace {

// Typed into the page's editors, the on-air text goes to the device's wizard data as one
// undo step of the page's own controller.
TEST_F(TXSwitchTest, TheWizardDatasEditorsWriteToTheDevice)
{
    (void)Qxm_ctrls::RegisterGenericEditors();
    App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider();
    ASSERT_NE(Data, nullptr);
    (void)Data->SetPropValue(u"TX_TFTOnAirText", Platform::UString(u"LIVE"));
    (void)Data->SetPropValue(u"TX_TFTOffAirText", Platform::UString(u"IDLE"));
    TWizTXSwitchFrm* page = ShowOnAir();
    ASSERT_NE(page, nullptr);
    // The page's own controller must have the device as its context, since the edits below go
    // through it and are to be undone for that device.
    EXPECT_EQ(page->GetOwnController().GetContext(), Device->AsQVO()->AsBO());
    QWidget* host = page->GetSwitchEditors().GetHostControl();
    ASSERT_NE(host, nullptr);
    QLineEdit* onAir = nullptr;
    // The edit is found by the text it shows, so the on air and off air texts stored above have to
    // differ. Only the on air text is typed over, and the other is checked after each step to show
    // that it is left alone.
    for (QLineEdit* edit : host->findChildren<QLineEdit*>()) {
        if (edit->text() == QStringLiteral("LIVE"))
            onAir = edit;
    }
    ASSERT_NE(onAir, nullptr);
    const std::uint32_t steps = UndoStepCount();
    onAir->setFocus();
    onAir->selectAll();
    QTest::keyClicks(onAir, QStringLiteral("ON AIR"));
    // Return ends the edit. The typed text must count as a single undo step and not as one for
    // each of its six characters.
    QTest::keyClick(onAir, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOnAirText", nullptr, u""), u"ON AIR");
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOffAirText", nullptr, u""), u"IDLE");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOnAirText", nullptr, u""), u"LIVE");
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOffAirText", nullptr, u""), u"IDLE");
    // Nothing refreshes the editors after an undo: the one still showing the edit writes it
    // again, which stands for a redo (the history has none).
    onAir->setFocus();
    onAir->selectAll();
    QTest::keyClicks(onAir, QStringLiteral("ON AIR"));
    QTest::keyClick(onAir, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Data->GetPropertyText(u"TX_TFTOnAirText", nullptr, u""), u"ON AIR");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    App.Provider.XMLDefinitionProvider = nullptr;
}

}  // namespace
