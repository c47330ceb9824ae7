/*
 * Drives a real main window through its public calls, its menu actions and window messages, and
 * compares what a user would see: menus, captions, tool pages and the frame in the editor area.
 * Tests that need a project call Start first and then put recording frames into the registry,
 * because the start fills that registry with the program's own frames. The derived fixtures add
 * devices with wizard data, a counting pane on a tool page, and access to the panes that follow
 * the active project. Expected texts are literals, so a changed caption or menu order has to be
 * changed here too.
 */
#include "MainWindowFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <Platform/Loop/MessageWindow.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/DocuData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Device/HWDefFrm.h>
#include <Quorvel/Main/FrameRegistry.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Panes/ClipBoardFrm.h>
#include <Quorvel/Panes/HistoryFrm.h>
#include <Quorvel/Panes/NavigatorFrm.h>
#include <Quorvel/Panes/ProjectFrm.h>
#include <Quorvel/Panes/SearchFrm.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Quorvel/Printing/ProjStatsForm.h>
#include <Quorvel/Viewers/ValidationForm.h>
#include <Quorvel/WizardFrms/ConsoleWizFrame.h>
#include <Quorvel/WizardFrms/WizardFrame.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Testing::FrameClass_TShownFrm;
using Testing::MainFrameLog;

// Gathers the short ways to the window's registry, menus, log and settings. The helpers that go
// through the application are used after Start.
class MainWindowTest : public Testing::TMainWindowTest
{
protected:
    /// The project's class shows the test frame.
    void RegisterProjectFrame(const Qvd_ns::TQVFrameClass& frameClass = FrameClass_TShownFrm)
    {
        // The later entry for a class replaces the earlier one. Called after Start, it therefore
        // displaces the program's own project frame, and a second call displaces the frame of the
        // first.
        Form->GetQV5App()->RegisterFrameInfo(&Qvd_ns::ClassID_TQVProject, {&frameClass, u""});
    }

    QStringList MenuTitles() const
    {
        QStringList titles;
        // Hidden menus are listed as well, since the bar's actions are taken without asking
        // whether they are visible.
        for (QAction* entry : Form->menuBar()->actions())
            titles << entry->text();
        return titles;
    }

    QStringList ItemsOf(const char16_t* title) const
    {
        QStringList items;
        // Separators turn into "-", so a comparison covers the grouping of the entries as well as
        // their order. The title has to be that of an existing menu, mnemonic sign included,
        // because the found menu is used directly.
        for (QAction* entry : Form->FindMenu(title)->actions())
            items << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        return items;
    }

    bool Logged(Platform::UStringView text) const { return !Log.LinesWith(text).empty(); }

    // Only stores the value. The tests call OnOptionsChanged afterwards, which carries it to the
    // timer, the search boxes, the render service and the list of recent files.
    void SetSetting(Platform::UStringView name, int value)
    {
        (void)Form->GetQV5App()->GetConfig()->GetConfigObject()->SetPropertyValue(
            name, Bo_ns::TQXMPropertyData(value));
    }
};

// The menus exist once the window is constructed, so this test does without Start. The "&" in the
// texts marks the mnemonic letter and is part of the comparison.
TEST_F(MainWindowTest, TheWindowCarriesItsMenusInOrder)
{
    EXPECT_EQ(MenuTitles(), (QStringList{"&Project", "Edit", "&View", "T&ransfer", "&Options",
                                         "&Expert Tools", "&Help"}));
    // The menu keeps its place in the bar while hidden, which is why "Edit" still appears in the
    // list of titles above.
    EXPECT_FALSE(Form->FindMenu(u"Edit")->menuAction()->isVisible());
    EXPECT_EQ(ItemsOf(u"&Project"),
              (QStringList{"&New", "-", "&Open ...", "&Save", "Save &as ...",
                           "Save Copy of Project File as ...", "Export AudioIDs/LogicsIDs ...", "-",
                           "Import", "Export", "-", "History ...", "-", "&Print ...", "-", "E&xit",
                           "-"}));
    EXPECT_EQ(ItemsOf(u"&View"),
              (QStringList{"&Maintenance Window", "-", "Logic Sources", "Audio Sources",
                           "Potentiometer/Encoder Sources", "Key Functions", "-", "Watches",
                           "Global Logic Monitor", "-", "Fitting Report",
                           "Available Audio/Logic IDs", "Project as XML Tree"}));
    EXPECT_EQ(ItemsOf(u"&Expert Tools"),
              (QStringList{"Temporary disable WizardMode for Device", "Export as new &ZJConfig",
                           "Export as new &PVConfig", "Export as new Vazeravire Wizard",
                           "Compress Logic Space", "-", "Project Statistics", "Test coverage", "-",
                           "&Open Project XML ...", "DebugView",
                           "Create device internal network view (Requires graphViz DOT tool)", "-",
                           "Clear image cache HWDB", "-", "Starte Tests"}));
}

TEST_F(MainWindowTest, ActionsCarryTheirShortcutsAndWaitingHandlersAreDisabled)
{
    struct TCase
    {
        const char16_t* Name;
        Platform::Ui::TShortCut ShortCut;
        bool Enabled;
    };
    // A shortcut is a key code with its modifiers combined into it, and 0 stands for an action
    // without one. The code 0x77 of ShowKeyFunctions is the same key that its menu item further
    // down carries as Qt::Key_F8.
    const std::vector<TCase> cases = {
        {u"FileOpen", Platform::Ui::scCtrl | 'O', true},
        {u"FileSave", Platform::Ui::scCtrl | 'S', true},
        {u"ActnSearch", Platform::Ui::scCtrl | 'F', true},
        {u"ShowLogicSources", 0x74, true},
        {u"ShowAudioSources", 0x75, true},
        {u"ViewMaintenance", 0x76, true},
        {u"ShowKeyFunctions", 0x77, true},
        {u"OptionsConfiguration", 0, true},
        {u"Action1", 0, true},
        {u"ActnHWDBClearImgCache", 0, true},
        {u"DebugView", 0, true},
    };
    for (const TCase& row : cases) {
        Platform::Ui::TAction* action = Form->FindAction(row.Name);
        // Stops the test here when an action is missing, because the next checks use the pointer.
        // The name is printed since the loop would otherwise not tell which row failed.
        ASSERT_NE(action, nullptr) << Platform::UStringToUtf8(row.Name);
        EXPECT_EQ(action->GetShortCut(), row.ShortCut) << Platform::UStringToUtf8(row.Name);
        EXPECT_EQ(action->GetEnabled(), row.Enabled) << Platform::UStringToUtf8(row.Name);
    }
    // The items with captions of their own carry the keys too.
    for (QAction* item : Form->FindMenu(u"&View")->actions()) {
        if (item->text() == QStringLiteral("Key Functions")) {
            EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F8));
        }
        if (item->text() == QStringLiteral("Potentiometer/Encoder Sources")) {
            EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F9));
        }
    }
    EXPECT_EQ(Form->FindAction(u"TransferLoadToDevice")->GetHint(),
              Platform::UString(u"Save Device Configuration in Device"));
}

// Other tests depend on the page order checked here: they fetch the navigator from page 0, the
// search from page 1 and the documentation from page 2, and they place the counting pane on page
// 3.
TEST_F(MainWindowTest, TheLayoutHoldsItsPanelsAndPages)
{
    for (const char16_t* name :
         {u"PanelMain", u"PanelLeft", u"PanelTree", u"PanelResources", u"PanelRightBase", u"Panel1",
          u"PanelRight", u"Panel2", u"pnFrameTools", u"DockSplitter", u"DockPanel", u"Panel3"})
        EXPECT_NE(Form->GetPanel(name), nullptr) << Platform::UStringToUtf8(name);
    QTabWidget* pages = Form->GetToolPages();
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Navigator"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Search"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Documentation"));
    EXPECT_EQ(pages->tabText(3), QStringLiteral("Messages"));
    // "Messages" is the page in front, so a test that wants it to hear a deactivation has only to
    // switch to another page.
    EXPECT_EQ(pages->currentIndex(), 3);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("NO EDIT"));
    EXPECT_EQ(Form->GetToolBar()->objectName(), QStringLiteral("ToolBar"));
}

TEST_F(MainWindowTest, TheUtilitiesBarIsDarkEnoughForItsWhiteCaption)
{
    QWidget* bar = Form->GetPanel(u"DockSplitter");
    ASSERT_NE(bar, nullptr);
    // The test does not show the window, so the bar is given a size of its own before it is drawn
    // into the image; the sampled pixel has to lie inside it.
    bar->resize(300, 15);
    const QImage image = bar->grab().toImage();
    // The caption starts 4 pixels in; the pixel before it is the bar's own colour.
    const QColor background = image.pixelColor(1, 1);
    // Turns an 8-bit sRGB channel into linear light from 0 to 1: a straight line near black, a
    // power curve above it. The weights below then add up to 1, so white has a luminance of 1 and
    // gives the 1.05 in the contrast formula. A grey of 118 in all channels comes to about 0.181
    // and a contrast of 4.54, which passes; a grey of 119 comes to about 4.48 and fails.
    const auto linear = [](double channel) {
        channel /= 255.0;
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.red()) + 0.7152 * linear(background.green())
                             + 0.0722 * linear(background.blue());
    // White text needs a contrast of at least 4.5 : 1 to be read at this size.
    EXPECT_GE(1.05 / (luminance + 0.05), 4.5) << background.name().toStdString();
}

// Start is what fills the registry: a lookup by class id gives both the caption and the frame
// class of a row.
TEST_F(MainWindowTest, TheStartRegistersTheFramesAndHidesTheExpertParts)
{
    Start();
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetGUIEditorInfo(Qvd_ns::ClassID_TIOUnit).Caption,
              Platform::UString(u"Hardware"));
    EXPECT_EQ(app->GetGUIEditorInfo(Qvd_ns::ClassID_TIOUnit).FrameClass,
              &Quorvel_ns::FrameClass_THWDefFrm);
    EXPECT_EQ(app->GetGUIEditorInfo(Qvd_ns::ClassID_TQVProject).FrameClass,
              &Quorvel_ns::FrameClass_TProjectFrm);
    // The menu is in the bar from construction on, and the start only hides it. The same goes for
    // actions, which can still be found by name while they are invisible.
    EXPECT_FALSE(Form->FindMenu(u"&Expert Tools")->menuAction()->isVisible());
    EXPECT_FALSE(Form->FindAction(u"FileImportQV4")->GetVisible());
    EXPECT_FALSE(Form->FindAction(u"FileExportDoubleLogics")->GetVisible());
    EXPECT_NE(Form->GetSaveFilter(), nullptr);
    // Nothing has been saved yet, so the result of a save has to be in its initial state.
    EXPECT_EQ(Form->GetSaveResult().SubBlocks, 0U);
    EXPECT_TRUE(Logged(u"Screen size: "));
    EXPECT_TRUE(Logged(u"(prim.), Rect = ("));
}

TEST_F(MainWindowTest, TheProjectShowsItsFrameWithItsCaptionOnce)
{
    Start();
    RegisterProjectFrame();
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    Quorvel_ns::TBaseFrame* frame = Form->GetActiveFrame();
    ASSERT_NE(frame, nullptr);
    // The frame classes are compared by address. Each is a single constant, so the same address
    // means the same class.
    EXPECT_EQ(&frame->GetFrameClass(), &FrameClass_TShownFrm);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("Project \"Fixture\""));
    EXPECT_EQ(dynamic_cast<Testing::TShownFrm*>(frame)->Selected, ProjectRoot());
    const QString name = frame->objectName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Frame")));
    // The same class again: the same frame.
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    EXPECT_EQ(Form->GetActiveFrame(), frame);
    EXPECT_EQ(Form->GetActiveFrame()->objectName(), name);
    // Freed, the next frame has the next number.
    Form->FreeViews(false);
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    // Cuts off the five letters of "Frame" and counts on from the number that is left: after
    // "Frame3" the next frame has to be "Frame4". This shows that a new frame was built and not
    // the old one brought back.
    EXPECT_EQ(Form->GetActiveFrame()->objectName(),
              QStringLiteral("Frame%1").arg(name.mid(5).toUInt() + 1));
}

TEST_F(MainWindowTest, AnObjectOfAnUnregisteredClassShowsItsNearestRegisteredParentsFrame)
{
    Start();
    RegisterProjectFrame();
    Bo_ns::IBlockObject* root = ProjectRoot();
    ASSERT_NE(root, nullptr);
    // Any object below the project whose own class shows no frame.
    Bo_ns::IBlockObject* child = nullptr;
    for (Bo_ns::IBlockObject* candidate : *root->GetChildMap()) {
        // Empties the editor area before each candidate. Otherwise a frame left over from the
        // previous child could be taken for the one this child was given.
        Form->ShowFrame(nullptr, nullptr);
        if (candidate && Form->ShowFrame(candidate) && Form->GetActiveFrame()
            && &Form->GetActiveFrame()->GetFrameClass() == &FrameClass_TShownFrm) {
            // The first child that ends up with the project's frame is enough; the assertion after
            // the loop fails if there was none.
            child = candidate;
            break;
        }
    }
    ASSERT_NE(child, nullptr);
    // The parent lends only its frame class. The frame itself has to be given the child, not the
    // project.
    EXPECT_EQ(dynamic_cast<Testing::TShownFrm*>(Form->GetActiveFrame())->Selected, child);
}

// Separates two cases: a class without a row falls back to its parents, while a class with a row
// but no frame class does not. The numbers 15 and 25 are positions in FrameRegistryRows, so a row
// inserted ahead of them shifts both.
TEST_F(MainWindowTest, AnObjectWhoseFrameIsNotBuiltShowsNoFrameRatherThanItsParents)
{
    Start();
    RegisterProjectFrame();
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    ASSERT_NE(Form->GetActiveFrame(), nullptr);
    // The device links get a row of the registry whose frame comes later.
    Qvd_ns::IGlobalData* global = Form->GetQV5App()->GetActiveProject()->GetGlobalData();
    ASSERT_NE(global, nullptr);
    auto* object = dynamic_cast<Bo_ns::IBlockObject*>(global->GetDeviceLinks());
    ASSERT_NE(object, nullptr);
    // Both rows of the links, the vector's and its elements'.
    for (const std::size_t row : {15U, 25U})
        Form->GetQV5App()->RegisterFrameInfo(&Quorvel_ns::FrameRegistryRows()[row].ClassID,
                                             {nullptr, u""});
    // The call still answers true, as the switch to an empty area succeeded. If the search had
    // gone on to the parents, the project's frame would be active here.
    ASSERT_TRUE(Form->ShowFrame(object));
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QString());
}

// Checks that two entrances lead to the same display. Both take the object from the tree's
// selection, so that selection is made and asserted before either of them is tried.
TEST_F(MainWindowTest, TheTreesSelectionShowsItsFrame)
{
    Start();
    RegisterProjectFrame();
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    ASSERT_NE(app->GetNavigator(), nullptr);
    // The tree shows the object on its selection message, not by the navigation's answer.
    (void)app->SelectInTree(ProjectRoot());
    ASSERT_EQ(app->GetTreeSelection(false), ProjectRoot());
    // Through the tree's navigation message and through the application's selection call.
    const std::vector<std::function<void()>> ways = {
        [&] {
            (void)Platform::SendMessage(Form->GetMessageHandle(),
                                        Qvd_ns::QXM_WM_QVMAIN_SHOW_NAVIGATED, 0, 0);
        },
        [&] { Form->ShowSelectedObject(0); }};
    for (std::size_t way = 0; way < ways.size(); ++way) {
        // Without this the frame shown by the first way would still be there, and the second way
        // would pass without doing anything.
        Form->ShowFrame(nullptr, nullptr);
        ASSERT_EQ(Form->GetActiveFrame(), nullptr);
        ways[way]();
        ASSERT_NE(Form->GetActiveFrame(), nullptr) << way;
        EXPECT_EQ(dynamic_cast<Testing::TShownFrm*>(Form->GetActiveFrame())->Selected,
                  ProjectRoot())
            << way;
    }
}

// Adds devices to the project so that the choice of frame by wizard type and mode can be tested.
class DeviceFrameTest : public MainWindowTest
{
protected:
    /// A family device of the project, its wizard data's type set.
    Qvd_ns::IBaseDevice* AddDevice(int wizType, int wizMode)
    {
        Qvd_ns::IBaseDevice* device = Form->GetQV5App()->GetProjManager()->AddDevice(7);
        // A failed creation is passed on as null, and the calling test stops at its own assertion.
        if (!device)
            return nullptr;
        // A family device has no wizard data until the wizard needs it.
        if (auto* made = dynamic_cast<Qvd_ns::TBaseDevice*>(device); made && wizType != 0)
            (void)made->MakeWizardData();
        // With a wizType of 0 no data was made above, so this may be null; the device is then
        // returned without type and mode, which is the case of a device without wizard.
        Qvd_ns::IWizardData* wizard = device->GetWizardData();
        Qvd_ns::IQVObject* data = wizard ? wizard->AsQVObject() : nullptr;
        if (data) {
            (void)data->AsPropertyManager()->SetPropertyValue(u"WizType",
                                                              Bo_ns::TQXMPropertyData(wizType));
            (void)data->AsPropertyManager()->SetPropertyValue(u"WizMode",
                                                              Bo_ns::TQXMPropertyData(wizMode));
        }
        return device;
    }
};

TEST_F(DeviceFrameTest, TheLogicContainerShowsNoFrameAndNamesItsDevice)
{
    Start();
    RegisterProjectFrame();
    Qvd_ns::IBaseDevice* device = AddDevice(0, 0);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->GetLogic(), nullptr);
    Bo_ns::IBlockObject* logic = device->GetLogic()->AsQVO()->AsBO();
    // The label has to be set before the frame is shown, because the topic text puts it in front
    // of the container's own name.
    ASSERT_TRUE(device->AsQVO()->AsEditObject()->SetLabel(u"Studio_B"));
    ASSERT_TRUE(Form->ShowFrame(logic));
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("Studio_B \"Logic\", Logic System"));
}

// The two special frames are given different test classes, so the class of the active frame tells
// which of them the window picked.
TEST_F(DeviceFrameTest, AFamilyDeviceWithoutWizardShowsTheDeviceFrameAndTheDockArea)
{
    Start();
    Form->SetSpecialFrameClass(Quorvel_ns::TSpecialFrame::DeviceFrm, &FrameClass_TShownFrm);
    Form->SetSpecialFrameClass(Quorvel_ns::TSpecialFrame::DummyDeviceFrm,
                               &Testing::FrameClass_TOtherFrm);
    Qvd_ns::IBaseDevice* device = AddDevice(0, 0);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(Form->ShowFrame(device->AsQVO()->AsBO()));
    ASSERT_NE(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(&Form->GetActiveFrame()->GetFrameClass(), &FrameClass_TShownFrm);
    EXPECT_FALSE(Form->GetPanel(u"DockPanel")->isHidden());
    EXPECT_FALSE(Form->GetPanel(u"DockSplitter")->isHidden());
}

TEST_F(DeviceFrameTest, AWizardDeviceShowsTheFrameOfItsModeAndTheDockAreaByItsType)
{
    Start();
    Form->SetSpecialFrameClass(Quorvel_ns::TSpecialFrame::WizardFrm, &FrameClass_TShownFrm);
    Form->SetSpecialFrameClass(Quorvel_ns::TSpecialFrame::DummyDeviceFrm,
                               &Testing::FrameClass_TOtherFrm);
    // This frame throws when it is built. If the window picked the device frame for a wizard
    // device, no frame would be active and the assertion in the loop would fail.
    Form->SetSpecialFrameClass(Quorvel_ns::TSpecialFrame::DeviceFrm,
                               &Testing::FrameClass_TBrokenFrm);
    struct TCase
    {
        int WizType;
        int WizMode;
        const Qvd_ns::TQVFrameClass* Frame;
        bool DockShown;
    };
    // The mode picks the frame and the type decides about the dock area, independently of each
    // other. Mode 3 leads to the dummy frame, modes 4 and 5 to the wizard frame; type 1 hides the
    // dock area and type 2 shows it. The row {2, 3} therefore expects TOtherFrm with the dock area
    // visible.
    const TCase cases[] = {
        {1, 3, &Testing::FrameClass_TOtherFrm, false},
        {1, 4, &FrameClass_TShownFrm, false},
        {2, 3, &Testing::FrameClass_TOtherFrm, true},
        {2, 5, &FrameClass_TShownFrm, true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "WizType " << test.WizType << ", WizMode " << test.WizMode);
        Qvd_ns::IBaseDevice* device = AddDevice(test.WizType, test.WizMode);
        ASSERT_NE(device, nullptr);
        ASSERT_NE(device->GetWizardData(), nullptr);
        ASSERT_TRUE(Form->ShowFrame(device->AsQVO()->AsBO()));
        ASSERT_NE(Form->GetActiveFrame(), nullptr);
        EXPECT_EQ(&Form->GetActiveFrame()->GetFrameClass(), test.Frame);
        // TOtherFrm is derived from TShownFrm, so the cast fits both frames the table expects.
        EXPECT_EQ(dynamic_cast<Testing::TShownFrm*>(Form->GetActiveFrame())->Selected,
                  device->AsQVO()->AsBO());
        EXPECT_EQ(!Form->GetPanel(u"DockPanel")->isHidden(), test.DockShown);
        EXPECT_EQ(!Form->GetPanel(u"DockSplitter")->isHidden(), test.DockShown);
    }
}

// The wizard frame of the program itself: a device of wizard mode 4 gets its console and
// authorisation pages, the console page holding the console editor.
TEST_F(DeviceFrameTest, AWizardDeviceOpensTheWizardFrameWithItsConsolePage)
{
    Start();
    Qvd_ns::IBaseDevice* device = AddDevice(1, 4);
    ASSERT_NE(device, nullptr);
    // AddDevice has set the mode on the wizard data. Here the device's own property of the same
    // name is set too, with the value passed as a byte; a result of 0 or more counts as success.
    ASSERT_GE(device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", std::uint8_t{4}), 0);
    Bo_ns::IBlockObject* object = device->AsQVO()->AsBO();
    auto* tree =
        dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(Form->GetQV5App()->GetTreeController());
    ASSERT_NE(tree, nullptr);
    // The device was added after the start, so the tree is rebuilt before the device is selected
    // in it.
    tree->RebuildKeepSelection();
    ASSERT_TRUE(tree->SetSelectedBO(object));
    ASSERT_TRUE(Form->ShowFrame(object));
    auto* wizard = dynamic_cast<Quorvel_ns::TWizardFrm*>(Form->GetActiveFrame());
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->WizardTabs->count(), 8);
    EXPECT_EQ(wizard->WizardTabs->tabText(3), QStringLiteral("Console"));
    wizard->WizardTabs->setCurrentIndex(3);
    QApplication::processEvents();
    // The page is asked for only after the tab has been switched and the pending events have run;
    // the cast also proves that the active sub frame is the console page.
    auto* page =
        dynamic_cast<Quorvel_ns::TWizQVConsoleFrm*>(wizard->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetConsole().IsInitialized());
    EXPECT_EQ(page->GetConsole().GetSelectedDevice(), device);
}

// Calls the window's handler directly, with no controller named, and finds the navigator by its
// type below the first tool page.
TEST_F(DeviceFrameTest, AControllersFocusReportCentresTheNavigator)
{
    Start();
    Qvd_ns::IBaseDevice* device = AddDevice(0, 0);
    ASSERT_NE(device, nullptr);
    auto* navigator = Form->GetToolPages()->widget(0)->findChild<Quorvel_ns::TNavigatorFrm*>();
    ASSERT_NE(navigator, nullptr);
    Bo_ns::IBlockObject* object = device->AsQVO()->AsBO();
    EXPECT_TRUE(Form->OnSelectionChanged(nullptr, object, 0));
    EXPECT_EQ(navigator->GetCenter(), object);
}

TEST_F(MainWindowTest, AnImportedDeviceOfTheOlderSystemShowsOnlyItsTopic)
{
    Start();
    RegisterProjectFrame();
    // Shows a frame first, so the null check further down proves that the old frame was taken away
    // and not that none was ever there.
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    Qvd_ns::TBaseDevice imported(nullptr, 77);
    ASSERT_TRUE(Form->ShowFrame(&imported));
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(Form->GetTopicLabel()->text(),
              QStringLiteral("Imported object, use Quorvel 4 to edit this."));
}

TEST_F(MainWindowTest, AFrameThatRefusesToBeLeftKeepsTheDisplay)
{
    Start();
    RegisterProjectFrame();
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    Quorvel_ns::TBaseFrame* frame = Form->GetActiveFrame();
    // The window asks the active frame before it changes the display, and the refusal makes
    // ShowFrame answer false. The switch is static and stays on through the teardown of this
    // window, until the next fixture's constructor clears it.
    Testing::TShownFrm::Refuse() = true;
    EXPECT_FALSE(Form->ShowFrame(nullptr));
    EXPECT_EQ(Form->GetActiveFrame(), frame);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("Project \"Fixture\""));
}

TEST_F(MainWindowTest, AFrameThatCannotBeBuiltLeavesTheEditorAreaEmpty)
{
    Start();
    RegisterProjectFrame(Testing::FrameClass_TBrokenFrm);
    {
        // The presenter lives only in this block. It expects exactly the one message and supplies
        // its answer, which is why the dialogs may be switched on inside the block and are
        // switched off again before it ends.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(Qvlogic_ns::QV5_MSG_USER_VIEW_CHANGE_FAILED, 1);
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
        // True although no frame results. A refusal by the old frame gives false, whereas a failed
        // construction still ends the switch, with an empty area.
        EXPECT_TRUE(Form->ShowFrame(ProjectRoot()));
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
        ASSERT_EQ(presenter.Requests().size(), 1U);
        EXPECT_EQ(presenter.Requests()[0].Id, Qvlogic_ns::QV5_MSG_USER_VIEW_CHANGE_FAILED);
        const std::string text = Platform::UStringToUtf8(presenter.Requests()[0].Text);
        // The message has to name the place, the frame class and the text of the exception, which
        // here comes from CreateBrokenFrame.
        EXPECT_NE(text.find("TQVMainForm::ShowFrame"), std::string::npos) << text;
        EXPECT_NE(text.find("ViewClass:TBrokenFrm"), std::string::npos) << text;
        EXPECT_NE(text.find("the view cannot be built"), std::string::npos) << text;
    }
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    // The window goes on showing frames.
    RegisterProjectFrame();
    EXPECT_TRUE(Form->ShowFrame(ProjectRoot()));
    EXPECT_NE(Form->GetActiveFrame(), nullptr);
}

TEST_F(MainWindowTest, SwitchingFramesDisablesTheOldOneAndEnablesTheNew)
{
    Start();
    RegisterProjectFrame();
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    // Drops the entries of the first display, so that the comparison covers the switch alone.
    MainFrameLog().clear();
    // The old frame has to be left before the new one is initialised. No object is passed, and
    // accordingly no SelectObject entry is expected in the log.
    Form->ShowFrame(&Testing::FrameClass_TOtherFrm, nullptr);
    EXPECT_EQ(MainFrameLog(),
              (std::vector<std::string>{"TShownFrm.ExitFrame", "TOtherFrm.InitFrame"}));
    EXPECT_EQ(Form->GetActiveFrame()->parentWidget(), Form->GetPanel(u"PanelRight"));
    Form->ShowFrame(nullptr, nullptr);
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
}

TEST_F(MainWindowTest, AProjectChangeFreesTheFramesAndEndsWithTheProjectsName)
{
    Start();
    RegisterProjectFrame();
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    // The name is remembered and not the address: the frame is about to be freed, and a new one
    // might be placed at the same address, while the number in the name moves on.
    const QString shownBefore = Form->GetActiveFrame()->objectName();
    // Through the application, as the project manager announces it.
    const Platform::HWND application = Form->GetQV5App()->GetHandle();
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 1, 0);
    // The value 1 begins the change and takes the frame and its topic away; the value 3 below ends
    // it and brings them back.
    EXPECT_EQ(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QString());
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 3, 0);
    const Platform::UString name = Form->GetQV5App()->GetProjManager()->GetProjectName();
    EXPECT_EQ(Form->windowTitle(),
              QStringLiteral("QXM Quorvel 8 - ") + PlatformQt::ToQString(name));
    // The tree takes the new project and reports its selection: its frame is a new one.
    ASSERT_EQ(Form->GetQV5App()->GetTreeSelection(false), ProjectRoot());
    ASSERT_NE(Form->GetActiveFrame(), nullptr);
    EXPECT_EQ(dynamic_cast<Testing::TShownFrm*>(Form->GetActiveFrame())->Selected, ProjectRoot());
    EXPECT_NE(Form->GetActiveFrame()->objectName(), shownBefore);
}

TEST_F(MainWindowTest, TheStatusShowsAModifiedProject)
{
    Start();
    Form->UpdateStatus();
    EXPECT_EQ(Form->GetStatusText(0), QString());
    Form->GetQV5App()->GetProjManager()->SetModified();
    // Refreshes by window message where the start of the test called UpdateStatus directly, so the
    // handler of that message is covered as well.
    Platform::SendMessage(Form->GetMessageHandle(), Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS, 0, 1);
    EXPECT_EQ(Form->GetStatusText(0), QStringLiteral("Project modified"));
}

TEST_F(MainWindowTest, TheAutoSaveTimerFollowsTheSettings)
{
    Start();
    SetSetting(u"AutoSave", 1);
    SetSetting(u"AutoSaveInterval", 2);
    Form->OnOptionsChanged(nullptr);
    EXPECT_TRUE(Form->GetAutoSaveTimer()->isActive());
    // The setting is in minutes and the timer in milliseconds: 2 * 60 * 1000 = 120000.
    EXPECT_EQ(Form->GetAutoSaveTimer()->interval(), 120000);
    SetSetting(u"AutoSave", 0);
    Form->OnOptionsChanged(nullptr);
    EXPECT_FALSE(Form->GetAutoSaveTimer()->isActive());
}

TEST_F(MainWindowTest, TheRenderSettingReachesTheTFTService)
{
    Start();
    QObject dialog;
    // On comes before off, so the second round proves that the option is taken back and not merely
    // that it was never set.
    for (const int software : {1, 0}) {
        SetSetting(u"RenderSoftware", software);
        Form->OnOptionsChanged(&dialog);
        // Each round that gets this far hands the service back at its end with ReleaseService,
        // under the same class id.
        Qxmutil_ns::IQXMAppService* service =
            Form->GetQV5App()->GetService(Qxmsvc_ogl::ClassID_TQXMServiceOpenGL, true);
        auto* render = dynamic_cast<Qxmsvc_ogl::IQXMServiceOpenGL*>(service);
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->GetOptions(Qxmsvc_ogl::OGL_OPTION_SOFTWARE),
                  software ? Qxmsvc_ogl::OGL_OPTION_SOFTWARE : 0u)
            << software;
        (void)Form->GetQV5App()->ReleaseService(service, Qxmsvc_ogl::ClassID_TQXMServiceOpenGL);
    }
}

TEST_F(MainWindowTest, TheStatusShowsANewerDataSet)
{
    Start();
    Bo_ns::IHWInfoDB* database = Form->GetQV5App()->GetHWInfoDB();
    ASSERT_NE(database, nullptr);
    // With a single data set the newest is the active one, and the second status field stays
    // empty.
    Form->UpdateStatus();
    EXPECT_EQ(Form->GetStatusText(1), QString());
    Hwinfo_ns::IHWInfoRoot* added = database->AddDataSet();
    ASSERT_NE(added, nullptr);
    // A data set's id is its version: the added one is a later revision of the active one.
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(added->AsHWInfo());
    ASSERT_NE(block, nullptr);
    (void)block->SetID(database->GetActiveDataSetID() + 1, 0);
    // Secures the premise of the test. With an active id of 5 the added set gets 6; the newest id
    // then differs from the active one, and that difference is what the status reports.
    ASSERT_NE(database->GetNewestDataSet(), database->GetActiveDataSetID());
    Form->UpdateStatus();
    EXPECT_EQ(Form->GetStatusText(1), QStringLiteral("Updated hardware info available"));
}

// Puts a pane with a settable count on a tool page, to follow the way from a controller's element
// count to the text on the tab.
class ToolTabTest : public MainWindowTest
{
protected:
    /// A counting pane on the "Messages" page, then the counts registered.
    Testing::TCountingPane* PlacePane()
    {
        // The counts are taken off the tabs while the page's content is exchanged and registered
        // again at the end, so the window deals with the new pane from the beginning. A test that
        // wants the pane to stay out sets Counts() to false before it calls PlacePane.
        Form->RegisterToolTabs(false);
        QWidget* page = Form->GetToolPages()->widget(3);
        // The page's own pane steps aside (the window still frees it), so that the counting
        // pane is the page's first.
        for (QObject* child : page->children()) {
            if (auto* frame = dynamic_cast<Quorvel_ns::TBaseFrame*>(child))
                frame->setParent(nullptr);
        }
        auto* pane =
            dynamic_cast<Testing::TCountingPane*>(Testing::FrameClass_TCountingPane.Create(page));
        pane->setParent(page);
        Form->RegisterToolTabs(true);
        return pane;
    }
};

TEST_F(ToolTabTest, TheTabShowsThePanesCountUpToNinetyNine)
{
    Start();
    Testing::TCountingPane* pane = PlacePane();
    struct TCase
    {
        int Count;
        const char* Caption;
    };
    // The largest number written out is 99. From 100 on the caption shows the infinity sign
    // instead, while 0 is still shown as a number.
    for (const TCase& row :
         {TCase{99, "Messages (99)"}, TCase{100, "Messages (\u221E)"}, TCase{0, "Messages (0)"}}) {
        pane->Controller->Count = row.Count;
        // Reports changed data to the window, which then has to renew the caption: the pane
        // answers the query with its controller, and the controller returns Count.
        Platform::SendMessage(Form->GetMessageHandle(), Qxm_ctrls::QXM_WM_EC_DATA_CHANGED, 0, 0);
        EXPECT_EQ(Form->GetToolPages()->tabText(3), QString::fromUtf8(row.Caption));
    }
    EXPECT_EQ(Form->GetToolPages()->tabToolTip(3), QStringLiteral("Counted elements"));
    // Ending the registration has to restore the plain caption, without the number in brackets.
    Form->RegisterToolTabs(false);
    EXPECT_EQ(Form->GetToolPages()->tabText(3), QStringLiteral("Messages"));
}

TEST_F(ToolTabTest, APaneThatTakesNoPartKeepsItsCaptionAndHearsThePageChanges)
{
    Start();
    Testing::TCountingPane::Counts() = false;
    Testing::TCountingPane* pane = PlacePane();
    pane->Controller->Count = 5;
    Platform::SendMessage(Form->GetMessageHandle(), Qxm_ctrls::QXM_WM_EC_DATA_CHANGED, 0, 0);
    // The controller would report 5, but the pane has answered that it takes no part, so no number
    // may appear.
    EXPECT_EQ(Form->GetToolPages()->tabText(3), QStringLiteral("Messages"));
    // Drops what the pane heard during its registration, so that only the two page changes below
    // are compared.
    pane->Heard.clear();
    Form->GetToolPages()->setCurrentIndex(0);
    Form->GetToolPages()->setCurrentIndex(3);
    EXPECT_EQ(pane->Heard, (std::vector<Platform::UINT>{Qvd_ns::QXM_WM_QVMAIN_PANE_DEACTIVATED,
                                                        Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED}));
}

TEST_F(MainWindowTest, TheCoverageWindowIsMadeOnceAndFollowsTheActiveProject)
{
    Start();
    ASSERT_TRUE(Form->FindAction(u"Action1")->Execute());
    Quorvel_ns::TValidationForm* window = Form->GetValidationForm();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetController().GetProject(), Form->GetQV5App()->GetActiveProject());
    // The second run has to find the existing window; the comparison by address would fail if
    // another one were made.
    ASSERT_TRUE(Form->FindAction(u"Action1")->Execute());
    EXPECT_EQ(Form->GetValidationForm(), window);
    // Takes the project away by hand, so the refresh below has to fetch the active one by itself
    // for the last comparison to hold.
    window->SetProject(nullptr);
    EXPECT_EQ(window->GetController().GetProject(), nullptr);
    window->RefreshClick();
    EXPECT_EQ(window->GetController().GetProject(), Form->GetQV5App()->GetActiveProject());
    window->GetDetailButton()->click();
    EXPECT_TRUE(window->GetController().GetShowDetails());
}

TEST_F(MainWindowTest, TheStatisticsWindowIsMadeOnceWithATableOfTheActiveProject)
{
    Start();
    Platform::Ui::TAction* action = Form->FindAction(u"ActnStats");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->GetEnabled());
    ASSERT_TRUE(action->Execute());
    // The window is reached through the registry of tool windows, by its class name, and the cast
    // confirms its type.
    auto* window =
        dynamic_cast<Quorvel_ns::TTickStatsFrm*>(Quorvel_ns::FindToolWindow(u"TTickStatsFrm"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetProject(), Form->GetQV5App()->GetActiveProject());
    // The button only hides the window. The next run of the action has to show the same object
    // again, which the lookup below confirms.
    window->Button1Click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(action->Execute());
    EXPECT_EQ(Quorvel_ns::FindToolWindow(u"TTickStatsFrm"), window);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, TheConfigurationActionOpensTheDialogAndAppliesItsSettings)
{
    Start();
    // The setting starts as off, so the single click on the check box in the dialog switches it
    // on.
    SetSetting(u"AutoSave", 0);
    Form->OnOptionsChanged(nullptr);
    ASSERT_FALSE(Form->GetAutoSaveTimer()->isActive());
    bool shown = false;
    // Has to be armed before the action runs: Execute does not return until the modal dialog is
    // closed, so the code that operates the dialog runs from the dialog's own event loop. If no
    // modal dialog is open, the callback leaves shown at false and the test fails there.
    QTimer::singleShot(0, Form.get(), [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = dialog->windowTitle() == QStringLiteral("Quorvel Configuration");
        dialog->findChild<QCheckBox*>(QStringLiteral("AutoSave"))->click();
        // Closes the dialog as confirmed, which lets Execute return and the settings take effect.
        dialog->accept();
    });
    ASSERT_TRUE(Form->FindAction(u"OptionsConfiguration")->Execute());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Form->GetAutoSaveTimer()->isActive());
}

TEST_F(MainWindowTest, TheWindowWithTheProjectLooksAsBefore)
{
    Start();
    RegisterProjectFrame();
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    Form->show();
    Form->setGeometry(0, 0, 1100, 750);
    Testing::WaitForFrame(*Form);
    const QImage image = Testing::GrabImage(*Form);
    // The size is checked before scaling. The reduction to 550 by 375 ignores the aspect ratio, so
    // a window of another shape would be squeezed into the same size and its wrong size would no
    // longer be visible.
    ASSERT_EQ(image.size(), QSize(1100, 750));
    Testing::ExpectMatchesGolden(
        image.scaled(550, 375, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "main_window");
}

}  // namespace

namespace {

// Finds the panes by their type below the panel or page that holds them, so the tests can read
// directly which project each controller works on.
class ProjectChangeTest : public MainWindowTest
{
protected:
    template <class TPane>
    TPane* Pane(const char16_t* panel) const
    {
        // The panel has to exist; a pane that is not on it gives null, which the tests assert
        // where they use the pointer.
        return Form->GetPanel(panel)->findChild<TPane*>();
    }
    Quorvel_ns::TSearchFrm* Search() const
    {
        return Form->GetToolPages()->widget(1)->findChild<Quorvel_ns::TSearchFrm*>();
    }
    Quorvel_ns::TTagEditFrm* Documentation() const
    {
        return Form->GetToolPages()->widget(2)->findChild<Quorvel_ns::TTagEditFrm*>();
    }
    Qvd_ns::IQVProjectManager* Manager() const { return Form->GetQV5App()->GetProjManager(); }
    /// The tag groups of the active project's documentation data.
    Bo_ns::IBlockObject* TagGroups() const
    {
        // Usable only while a project is active, since the project is used without a check. After
        // a close the tests compare with nullptr instead.
        Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
        return project->GetDocuData()->GetTagManager()->GetGroups()->GetBlockObject();
    }
    /// The process-wide history window, shown, so its controller takes a project.
    Quorvel_ns::THistoryFrm* ShowHistoryWindow()
    {
        // Made without a parent and entered in the registry of tool windows under its class name.
        // Called before the project change under test, so the window is already open when the new
        // project arrives.
        auto* history = new Quorvel_ns::THistoryFrm(nullptr);
        Quorvel_ns::SetToolWindow(u"THistoryFrm", history);
        history->show();
        return history;
    }
    static Bo_ns::IBlockObject* HistoryContext(Quorvel_ns::THistoryFrm& history)
    {
        return history.GetController().GetContext();
    }
};

TEST_F(ProjectChangeTest, AnOpenedProjectReachesThePanesAndItsCloseTakesItAway)
{
    Start();
    Quorvel_ns::THistoryFrm* history = ShowHistoryWindow();
    auto* clipboard = Pane<Quorvel_ns::TClipBoardFrm>(u"Panel3");
    ASSERT_NE(clipboard, nullptr);
    ASSERT_NE(clipboard->GetController(), nullptr);
    ASSERT_TRUE(Manager()->NewProject(0));
    Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
    ASSERT_NE(project, nullptr);
    // The clipboard pane shows the project by its mode, not by a context: cmEdit while one is open
    // and cmOff without one.
    EXPECT_EQ(clipboard->GetController()->GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(HistoryContext(*history), dynamic_cast<Bo_ns::IBlockObject*>(project->GetHistory()));
    EXPECT_EQ(Search()->GetController()->GetContext(), ProjectRoot());
    EXPECT_EQ(Documentation()->GetController().GetContext(), TagGroups());
    // The tree's own selection of the new root is no selection for the documentation pane.
    EXPECT_TRUE(Documentation()->GetController().GetTaggedObjects().empty());

    Manager()->CloseProject();
    // The close has to have taken effect before the panes are read, as they are expected to have
    // lost a project that is really gone.
    ASSERT_EQ(Form->GetQV5App()->GetActiveProject(), nullptr);
    EXPECT_EQ(clipboard->GetController()->GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmOff);
    EXPECT_EQ(HistoryContext(*history), nullptr);
    EXPECT_EQ(Search()->GetController()->GetContext(), nullptr);
    EXPECT_EQ(Documentation()->GetController().GetContext(), nullptr);
}

TEST_F(ProjectChangeTest, TheBeginTakesThePanesOffTheProjectThatGoes)
{
    Start();
    Quorvel_ns::THistoryFrm* history = ShowHistoryWindow();
    ASSERT_TRUE(Manager()->NewProject(0));
    // Makes sure the window had a project at first; otherwise the null check after the message
    // would prove nothing.
    ASSERT_NE(HistoryContext(*history), nullptr);
    const Platform::HWND application = Form->GetQV5App()->GetHandle();
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 1, 0);
    EXPECT_EQ(HistoryContext(*history), nullptr);
    EXPECT_EQ(Search()->GetController()->GetContext(), nullptr);
    EXPECT_EQ(Documentation()->GetController().GetContext(), nullptr);
    EXPECT_EQ(Pane<Quorvel_ns::TClipBoardFrm>(u"Panel3")->GetController()->GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmOff);
    // A frame shown inside the change leaves the panes without a project.
    RegisterProjectFrame();
    (void)Form->ShowFrame(ProjectRoot());
    // Outside a change ShowFrame gives the panes the active project again. Between the begin and
    // the end it must not, or they would pick up the project that is just being taken away.
    EXPECT_EQ(Search()->GetController()->GetContext(), nullptr);
    EXPECT_EQ(Documentation()->GetController().GetContext(), nullptr);
    (void)Platform::SendMessage(application, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, 3, 0);
    // The end message alone has to restore the contexts; nothing in the test sets them.
    EXPECT_EQ(Search()->GetController()->GetContext(), ProjectRoot());
    EXPECT_NE(HistoryContext(*history), nullptr);
}

TEST_F(ProjectChangeTest, TheFrameSwitchGivesThePanesTheActiveProject)
{
    Start();
    RegisterProjectFrame();
    // Both panes are emptied by hand, so a context found afterwards can only come from the frame
    // switch.
    Search()->SetContext(nullptr);
    Documentation()->GetController().SetContext(nullptr, true, nullptr);
    ASSERT_TRUE(Form->ShowFrame(ProjectRoot()));
    EXPECT_EQ(Search()->GetController()->GetContext(), ProjectRoot());
    EXPECT_EQ(Documentation()->GetController().GetContext(), TagGroups());
    // Without a frame class too.
    Search()->SetContext(nullptr);
    // The panes are served even when the switch leaves the editor area empty, not just when a
    // frame is built.
    Form->ShowFrame(nullptr, nullptr);
    EXPECT_EQ(Search()->GetController()->GetContext(), ProjectRoot());
}

TEST_F(ProjectChangeTest, TheToolWindowsOfTheChangesAreClosedWhenTheyExist)
{
    Start();
    struct TRow
    {
        const char16_t* ClassName;
        bool ClosedBefore;
        bool ClosedAfter;
    };
    // The second column tells whether the window is hidden after the Deinit call, the third
    // whether it is hidden after the Init call. TFittingForm is closed by the first only,
    // TQXMLogicSources by the second only, and TLogicIDsViewFrm stays open through both.
    const TRow rows[] = {
        {u"TQXMAudioSources", true, true},   {u"TQXMPotSourceFrm", true, true},
        {u"TFittingForm", true, false},      {u"TQXMLogicSources", false, true},
        {u"TLogicIDsViewFrm", false, false},
    };
    for (const TRow& row : rows) {
        auto* window = new QWidget();
        Quorvel_ns::SetToolWindow(row.ClassName, window);
        window->show();
        Form->DeinitNoneControllerGUIControls();
        EXPECT_EQ(window->isHidden(), row.ClosedBefore)
            << PlatformQt::ToQString(row.ClassName).toStdString();
        // Shown again, because the first call may have hidden it; the next check then sees the
        // effect of the Init call alone.
        window->show();
        Form->InitNoneControllerGUIControls();
        EXPECT_EQ(window->isHidden(), row.ClosedAfter)
            << PlatformQt::ToQString(row.ClassName).toStdString();
    }
    // With none of them the changes run as before.
    Quorvel_ns::FreeToolWindows();
    Form->DeinitNoneControllerGUIControls();
    Form->InitNoneControllerGUIControls();
}

TEST_F(ProjectChangeTest, TheOptionsReachTheSearchBoxesAndTheRecentFiles)
{
    Start();
    Quorvel_ns::TSearchFrm* search = Search();
    for (const bool on : {true, false}) {
        SetSetting(u"SearchInName", on ? 1 : 0);
        // This setting is stored the other way round from its box. With on = true it becomes 0 and
        // SearchInName 1, and both boxes are checked; with on = false it becomes 1 and
        // SearchInName 0, and both are cleared.
        SetSetting(u"SearchInAllDevs", on ? 0 : 1);
        Form->OnOptionsChanged(nullptr);
        EXPECT_EQ(search->CheckBox1->isChecked(), on);
        EXPECT_EQ(search->CheckBox4->isChecked(), on);
        // Each box is tied to an option one lower than its number: CheckBox1 to option 0 and
        // CheckBox4 to option 3.
        EXPECT_EQ(search->GetController()->GetSearchOption(0), on);
        EXPECT_EQ(search->GetController()->GetSearchOption(3), on);
    }
    Qvd_ns::IQVConfig* config = Form->GetQV5App()->GetConfig();
    SetSetting(u"LRUFileList", 1);
    SetSetting(u"LRUFileCount", 4);
    config->AddLRUFile(u"/projects/recent.qp8");
    // The list has to hold an entry, because its front element is read further down.
    ASSERT_FALSE(config->GetLRUList().empty());
    Form->OnOptionsChanged(nullptr);
    ASSERT_NE(Form->GetRecentSeparator(), nullptr);
    // The entries are read only after OnOptionsChanged has rebuilt them. The front of the list
    // gets the number 1, with "&" making the digit its mnemonic, so the text is "&1 " followed by
    // the path.
    const QStringList items = ItemsOf(u"&Project");
    EXPECT_TRUE(
        items.contains(QStringLiteral("&1 ") + PlatformQt::ToQString(config->GetLRUList().front())))
        << items.join(QStringLiteral("|")).toStdString();
}

}  // namespace
