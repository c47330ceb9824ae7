// The wizard frame's pages: which pages a wizard mode lists and how a device of another mode
// gets its own, the binding of a shown page to the wizard controller, the rules of the page
// base (element ids, the cue partner and talkback dim rules, link colours), and the system
// settings page on the fixture's wizard device.

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/UpDownControl.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/QVControls/LogicSourceCatalogIntf.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/WizardFrms/WizQVSysSettings.h>
#include <Quorvel/WizardFrms/WizardBase.h>
#include <Quorvel/WizardFrms/WizardFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::TQVWizardBase;
using Quorvel_ns::TWizardFrm;
using Quorvel_ns::TWizQVSysSettingsFrm;

/// A page with the generic controls the monitoring page has, which records what it writes.
class TTestWizPage : public TQVWizardBase
{
public:
    explicit TTestWizPage(QWidget* owner);

    Platform::UString GetElementPrefix() override { return Prefix; }
    void WriteCheckBox(QCheckBox* box) override
    {
        Written.push_back(box->objectName().toStdString() + (box->isChecked() ? "=1" : "=0"));
        TQVWizardBase::WriteCheckBox(box);
    }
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
        if (!KeepStates)
            TQVWizardBase::LoadCheckBoxes();
    }
    QWidget* GetLinkOfButton(QAbstractButton* button) override
    {
        return LinkOfButton ? LinkOfButton : TQVWizardBase::GetLinkOfButton(button);
    }
    QCheckBox* Box(const char* name) { return findChild<QCheckBox*>(QString::fromLatin1(name)); }
    using TQVWizardBase::FBusy;

    Platform::UString Prefix;
    bool KeepStates = false;
    QWidget* LinkOfButton = nullptr;
    std::vector<std::string> Written;
    Qxmlogicfrm::TQXMLogicLink* Condition = nullptr;
    Qxmaudiofrm::TQXMAudioLink* Source = nullptr;
};

const Qvd_ns::TQVFrameClass FrameClass_TTestWizPage{u"TTestWizPage",
                                                    &Quorvel_ns::CreateFrameOf<TTestWizPage>};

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

class WizardPagesTest : public Testing::DeviceFrameFixture
{
protected:
    WizardPagesTest()
    {
        QCursor::setPos(5000, 5000);
        Qxm_ctrls::InstallVisualizerFactory();
        // The I/O page's unit tree lists rows of that class, as the program registers it.
        Qvlogic_ns::RegisterProductControlClasses();
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(Device);
        Data = device ? device->MakeWizardData() : nullptr;
        SetMode(4);
    }
    ~WizardPagesTest() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    /// The device's mode and its wizard data's.
    void SetMode(std::int32_t mode)
    {
        Store(u"WizMode", mode);
        if (Data)
            (void)Data->AsPropertyManager()->SetPropValue(u"WizMode",
                                                          static_cast<std::uint8_t>(mode));
    }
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
    static Quorvel_ns::TBaseFrame* Active(TWizardFrm& frame)
    {
        return frame.GetSubFrameManager()->GetActiveFrame();
    }
    /// The wizard frame on the tab of the system settings page.
    TWizQVSysSettingsFrm* ShowSettings(TWizardFrm& frame)
    {
        frame.WizardTabs->setCurrentIndex(1);
        QApplication::processEvents();
        return dynamic_cast<TWizQVSysSettingsFrm*>(Active(frame));
    }
    std::int32_t Wizard(const char16_t* name)
    {
        return Data->AsPropertyManager()->GetPropValue<std::int32_t>(name, false);
    }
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

const std::vector<std::string> AllPages = {"Hardware",      "System Settings", "I/O Settings",
                                           "Console",       "Monitoring",      "Buses",
                                           "On Air Switch", "Authorisation"};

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

TEST_F(WizardPagesTest, ADeviceOfAnotherModeGetsItsOwnPagesInEitherOrder)
{
    auto frame = ShowWizard();
    frame->WizardTabs->setCurrentIndex(3);
    QApplication::processEvents();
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
    // A page not built yet leaves the host empty.
    frame->WizardTabs->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(Active(*frame), nullptr);
}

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
    frame->resize(760, 40);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*frame->WizardTabs, "wizard_tabs_mode4");
}

class WizardBaseTest : public WizardPagesTest
{
protected:
    WizardBaseTest()
        : Frame(ShowWizard())
        , Page(Make<TTestWizPage>(FrameClass_TTestWizPage))
    {
        Page->SetWizardController(&Frame->GetController());
        Page->EnableFrame();
        Page->Written.clear();
    }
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
    EXPECT_EQ(Page->GetEditorHost(), Page.get());
    EXPECT_EQ(Page->GetLinkOfButton(Page->findChild<QPushButton*>()), nullptr);
}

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
        Page->LoadCheckBoxes();
        Page->Written.clear();
        if (test.Checked)
            Page->Box(test.Checked)->setChecked(true);
        // The data holds no element of the fixture's, so a reload would uncheck the boxes.
        Page->FBusy = 0;
        Page->Box(test.Clicked)->setChecked(true);
        Page->CheckBoxClick(Page->Box(test.Clicked));
        EXPECT_EQ(Page->Written, test.Written) << test.Clicked;
        if (test.Unchecked) {
            EXPECT_FALSE(Page->Box(test.Unchecked)->isChecked());
        }
    }
}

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
        while (palette && palette->GetColors()->Size() < 20) {
            if (!palettes->AddColor())
                return nullptr;
        }
        return palette;
    }

    Qvd_ns::ITFTView* MainView = nullptr;
    std::vector<Qvd_ns::ITFTControl*> Controls;
    TWizQVSysSettingsFrm& Page()
    {
        if (!FPage)
            FPage = ShowSettings(*Frame);
        if (!FPage)
            throw std::runtime_error("no settings page");
        return *FPage;
    }
    static bool Shown(QWidget* panel, TWizQVSysSettingsFrm& page)
    {
        return panel->isVisibleTo(&page);
    }

    std::unique_ptr<TWizardFrm> Frame;

private:
    TWizQVSysSettingsFrm* FPage = nullptr;
};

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
    const std::uint32_t steps = UndoStepCount();
    TWizQVSysSettingsFrm& page = Page();
    page.EnableFrame();
    page.LoadValues();
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(SysSettingsTest, ASyncSourceIsStoredAsSlotAndSource)
{
    TWizQVSysSettingsFrm& page = Page();
    page.cbSyncSource->addItem(QStringLiteral("Slot 2 source 3"), 515);
    page.cbSyncSource->setCurrentIndex(page.cbSyncSource->count() - 1);
    page.cbSyncSourceSelect();
    EXPECT_EQ(DSPFrame()->GetPropValue<std::int32_t>(u"SyncSlot1", false), 2);
    EXPECT_EQ(DSPFrame()->GetPropValue<std::int32_t>(u"SyncSource1", false), 3);
    // Written directly, with the modification reported.
    EXPECT_EQ(page.GetPendingObject(), Device->GetDSPFrame().AsQVO()->AsBO());
}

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

TEST_F(SysSettingsTest, ALetterInAPeakmeterEditKeepsTheValue)
{
    TWizQVSysSettingsFrm& page = Page();
    StoreWizard(u"PPM_ZeroOffset", 6);
    page.LoadTFTOptions();
    ASSERT_NE(page.GetMainView(), nullptr);
    page.ZeroOffsetValueEdit->setFocus();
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
    const int chosen = editor->currentIndex() == 3 ? 2 : 3;
    const std::uint32_t index = editor->itemData(chosen).toUInt();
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

TEST_F(SysSettingsTest, TheVazeraviraModeEditsTheProjectsCategories)
{
    SetMode(7);
    TWizQVSysSettingsFrm& page = Page();
    EXPECT_NE(page.GetCategories().GetCategories(), nullptr);
    EXPECT_TRUE(
        page.GetCategoryEditors().IsActive()
        == (page.GetCategories().GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit));
    page.DisableFrame();
    EXPECT_FALSE(page.GetCategoryEditors().IsActive());
    EXPECT_EQ(page.VSTTFTStates->RootNodeCount(), 0u);
}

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
    StoreWizard(u"PPM_ScaleColor", 2);
    StoreWizard(u"Sync44kHz", 1);
    TWizQVSysSettingsFrm& page = Page();
    Frame->resize(760, 560);
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(page, "wizard_system_settings");
}

}  // namespace
