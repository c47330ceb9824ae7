/*
 * Runs the program's main window twice in one process, once to save a small project and once to
 * open it from the command line, and checks what the user then sees. WriteFixture builds and saves
 * the project, tears the first window down and leaves a fresh, unstarted one; StartWith must
 * follow to set the arguments and start it. The tests then read the tree, the active frame, the
 * captions and the messages. Form and Startup are shared with the base fixture, while the command
 * line and the visualizer factory are process-wide, so the destructor puts them back. The coverage
 * window test needs no saved project and just starts the window.
 */
#include "MainWindowFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/System/ProcessInfo.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Console/ConsoleNetFrm.h>
#include <Quorvel/Frames/Device/AudioSystemFrm.h>
#include <Quorvel/Frames/Device/DeviceFrm.h>
#include <Quorvel/Frames/Device/DeviceLinkFrm.h>
#include <Quorvel/Frames/Device/HWDefFrm.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/Lists/PotControlFrm.h>
#include <Quorvel/Frames/Lists/VirtualKeysFrm.h>
#include <Quorvel/Frames/Tft/TFTCfgCtnFrm.h>
#include <Quorvel/FunctionFrames/ChannelAssignmentFrame.h>
#include <Quorvel/FunctionFrames/ControlLinkFrame.h>
#include <Quorvel/FunctionFrames/DownMixFrame.h>
#include <Quorvel/FunctionFrames/FaderChannelFrame.h>
#include <Quorvel/FunctionFrames/FixedProcFrame.h>
#include <Quorvel/FunctionFrames/TalkbackFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/LogicFrames/ClockLogicFrame.h>
#include <Quorvel/LogicFrames/LevelDetectFrame.h>
#include <Quorvel/LogicFrames/LogicDelayFrame.h>
#include <Quorvel/LogicFrames/LogicFctsFrame.h>
#include <Quorvel/LogicFrames/OutputFctsFrame.h>
#include <Quorvel/LogicFrames/ScriptFrame.h>
#include <Quorvel/LogicFrames/SelectorLogicFrame.h>
#include <Quorvel/Panes/ProjectFrm.h>
#include <Quorvel/SystemFrames/AdministrationFrame.h>
#include <Quorvel/SystemFrames/GeneralSettingsFrame.h>
#include <Quorvel/SystemFrames/GlobalControlFrame.h>
#include <Quorvel/Viewers/ValidationForm.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Handed to AddDevice. The rows and frames expected below "Dev1" and the golden image were set for
// this kind, so a change here means checking all of them again.
constexpr std::int32_t FamilyDeviceKind = 7;

/// The caption of the frame a tree row shows when its frame is built; none otherwise.
/// The program as the user starts it with a project file: the file is written by a first run
/// of the window, then a second run opens it from the command line.
class ShellWithProjectTest : public Testing::TMainWindowTest
{
protected:
    ShellWithProjectTest()
    {
        // The program's trees show their rows through the visualizers it installs.
        Qxm_ctrls::InstallVisualizerFactory();
        // The upper bound is inclusive because index 0 is the program itself: with two arguments,
        // entries 0, 1 and 2 are stored. FArguments therefore has a front() for StartWith even
        // when no argument was given.
        for (int index = 0; index <= Platform::ParamCount(); ++index)
            FArguments.push_back(Platform::ParamStr(index));
    }
    ~ShellWithProjectTest() override
    {
        // StartWith replaces the arguments for the whole process; without this, a later test in
        // the same run would still see the fixture's file as its argument.
        Platform::SetCommandLine(FArguments);
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    // Looked up through the current Form on each call and not kept, because WriteFixture replaces
    // Form midway and a manager remembered from the first window would belong to the wrong run.
    Qvd_ns::TQVProjectManager* Manager() const
    {
        return dynamic_cast<Qvd_ns::TQVProjectManager*>(Form->GetQV5App()->GetProjManager());
    }

    /// "Fixture" with the device "Dev1" and two messages, saved; the window is then closed.
    Platform::UString WriteFixture()
    {
        Start();
        Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
        // EXPECT with a return by hand: gtest's ASSERT macros return without a value, so they
        // can't be used in a function that returns a string. The empty string tells the caller
        // that nothing was written.
        EXPECT_NE(project, nullptr);
        if (!project)
            return {};
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(project->AsQVO()->AsBO())->SetLabel(u"Fixture");
        Qvd_ns::IBaseDevice* device = Manager()->AddDevice(FamilyDeviceKind);
        EXPECT_NE(device, nullptr);
        if (device)
            (void)dynamic_cast<Bo_ns::IQXMEditObject*>(device->AsQVO()->AsBO())->SetLabel(u"Dev1");
        Bo_ns::TBOBaseVector* results =
            project->GetExtraData()->GetResultInfos()->GetObjectVector()->GetBaseVector();
        for (const char16_t* text : {u"First check", u"Second check"}) {
            // Inserting at Size() appends. SetID then uses Size() - 1, the index of the new entry:
            // on an empty list the two messages get 0 and 1. An entry of another type casts to
            // null, fails the expectation and is skipped, so the second text is still tried.
            auto* result = dynamic_cast<Bo_ns::TQXMResultInfo*>(results->Insert(results->Size()));
            EXPECT_NE(result, nullptr);
            if (!result)
                continue;
            (void)result->SetID(results->Size() - 1, 0);
            (void)result->SetResult(3, text);
            (void)result->SetDataOpType(1);
        }
        const Platform::UString file =
            Platform::Utf8ToUString(Testing::TestFolder() + "/Fixture.qpf");
        // The save has to come before the shutdown below, which ends the project's window. A
        // failed save is recorded here, but the path is still returned.
        EXPECT_TRUE(Manager()->SaveProject(file, false, false));
        // The end of that run, as between two runs of the program: the class broker and the
        // process-wide tables start empty again.
        Form->ShutdownQuorvel();
        // Form was built on *Startup, so it has to go before Startup, and both go before the
        // tables they may use are cleared. The rebuild runs the other way round: data, Startup,
        // Form. The new window isn't started here, which leaves StartWith room to change the
        // command line first.
        Form.reset();
        Startup.reset();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        Bo_ns::DeinitQXMData();
        Bo_ns::InitQXMData();
        Startup = std::make_unique<Bo_ns::TQXMStartup>();
        Form = std::make_unique<Quorvel_ns::TQVMainForm>(*Startup);
        return file;
    }

    /// The window again, the file its one argument.
    void StartWith(const Platform::UString& file)
    {
        // The program's own entry stays in front, so the file lands at index 1, where the first
        // argument is expected.
        Platform::SetCommandLine({FArguments.front(), file});
        Start();
    }

    /// The texts of the project tree's rows, every row opened.
    std::vector<std::string> TreeRows() const
    {
        // findChild gives null when the panel holds no such tree; Rows turns that into an empty
        // list, and the caller's size check fails instead of a null pointer being followed.
        return Rows(Form->GetPanel(u"PanelTree")->findChild<Virtualtrees::TVirtualStringTree*>());
    }

    // Static and given the tree, so that it serves the coverage window as well as the project
    // tree. It leaves the tree fully expanded, and a parent's row comes before those of its
    // children. A missing tree and an empty one both give an empty list, so a caller that expects
    // no rows should first have shown that the tree exists.
    static std::vector<std::string> Rows(Virtualtrees::TVirtualStringTree* tree)
    {
        std::vector<std::string> rows;
        if (!tree)
            return rows;
        tree->FullExpand();
        for (Virtualtrees::PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
            rows.push_back(Platform::UStringToUtf8(tree->Text(node, 0)));
        return rows;
    }

private:
    // The command line as it was before the test, the program at index 0.
    std::vector<Platform::UString> FArguments;
};

TEST_F(ShellWithProjectTest, TheProjectOnTheCommandLineOpensWithItsTreeFrameAndMessages)
{
    const Platform::UString file = WriteFixture();
    ASSERT_FALSE(file.empty());
    StartWith(file);
    Quorvel_ns::TQV5App* app = Form->GetQV5App();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(Manager()->HasFileName());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("QXM Quorvel 8 - ")
                                       + PlatformQt::ToQString(Manager()->GetProjectName()));

    const std::vector<std::string> rows = TreeRows();
    // Guards the fixed positions used below: row 0 is the project, rows 1 to 5 the fixed entries
    // and row 6 the device, so seven rows are the least that can be indexed.
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0], "PROJECT 0 Fixture");
    // The end of the range is exclusive: begin() + 1 to begin() + 6 takes the five rows 1 to 5.
    const std::vector<std::string> fixed(rows.begin() + 1, rows.begin() + 6);
    EXPECT_EQ(fixed, (std::vector<std::string>{"General", "Global Control", "Administration",
                                               "Linked Devices", "Talkback"}));
    EXPECT_NE(rows[6].find("Dev1"), std::string::npos) << rows[6];
    for (const std::string& row : rows)
        EXPECT_FALSE(row.empty()) << "a row without text";

    // The tree's selection after the open is the project: its frame is shown.
    ASSERT_NE(Form->GetActiveFrame(), nullptr);
    // Frame classes are compared by address, so this asks for the very same class object and not
    // for an equal name.
    EXPECT_EQ(&Form->GetActiveFrame()->GetFrameClass(), &Quorvel_ns::FrameClass_TProjectFrm);
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("Project \"Fixture\""));

    // The two saved messages came back; the open may add its own.
    const std::uint32_t results = app->GetActiveProject()
                                      ->GetExtraData()
                                      ->GetResultInfos()
                                      ->GetObjectVector()
                                      ->GetBaseVector()
                                      ->Size();
    EXPECT_GE(results, 2u);
    // The caption is built from the count just read and not from the two saved messages, so it
    // holds as well when the open adds some: three entries must show "Messages (3)".
    EXPECT_EQ(Form->GetToolPages()->tabText(3), QStringLiteral("Messages (%1)").arg(results));
}

TEST_F(ShellWithProjectTest, ClickingThroughTheTreeShowsEachRowsFrame)
{
    StartWith(WriteFixture());
    auto* tree =
        Form->GetPanel(u"PanelTree")->findChild<Vtfilterablestringtree::TVTFilterableStringTree*>();
    ASSERT_NE(tree, nullptr);
    tree->FullExpand();
    std::vector<Virtualtrees::PVirtualNode> nodes;
    std::vector<std::string> rows;
    for (Virtualtrees::PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node)) {
        // nodes and rows grow together, so one index names a row in both. The node pointers are
        // used again after the clicks below, which relies on the tree keeping its nodes while
        // frames change.
        nodes.push_back(node);
        rows.push_back(Platform::UStringToUtf8(tree->Text(node, 0)));
    }
    // The device's own objects below it, each a row of the tree.
    const auto device = std::find(rows.begin(), rows.end(), "Dev1");
    // Must stop the test on a miss, since device + 1 would otherwise step past the end of rows.
    ASSERT_NE(device, rows.end());
    // Compares everything after "Dev1" up to the last row, so an extra, missing or reordered row
    // fails, and so does any row that follows the device's own objects.
    EXPECT_EQ(std::vector<std::string>(device + 1, rows.end()),
              (std::vector<std::string>{"Hardware",
                                        "I/O Overview",
                                        "Mixer 1",
                                        "Console",
                                        "Fader Channels",
                                        "Channel Assignment",
                                        "Virtual Keys",
                                        "Audio System",
                                        "Output Functions",
                                        "Super Output Functions",
                                        "Fixed Processing",
                                        "5.1 Downmix",
                                        "Logic",
                                        "Logic Functions",
                                        "Level Detects",
                                        "Logic Delays",
                                        "Clock Logics",
                                        "Selector Logics",
                                        "Scripts",
                                        "Potentiometer Control",
                                        "Control Links",
                                        "TFT Views"}));

    // The frame of every row, then the project's again; a row whose frame comes later shows
    // none rather than a parent's frame under the parent's caption.
    const std::map<std::string, const Qvd_ns::TQVFrameClass*> frames = {
        {"PROJECT 0 Fixture", &Quorvel_ns::FrameClass_TProjectFrm},
        {"General", &Quorvel_ns::FrameClass_TGeneralSettingsFrm},
        {"Global Control", &Quorvel_ns::FrameClass_TGlobalControlFrm},
        {"Administration", &Quorvel_ns::FrameClass_TAdministrationFrm},
        {"Linked Devices", &Quorvel_ns::FrameClass_TDeviceLinkFrm},
        {"Talkback", &Quorvel_ns::FrameClass_TTalkbackFrm},
        {"Dev1", &Quorvel_ns::FrameClass_TDeviceFrm},
        {"Hardware", &Quorvel_ns::FrameClass_THWDefFrm},
        {"I/O Overview", &Quorvel_ns::FrameClass_TIOConfigFrm},
        {"Mixer 1", &Quorvel_ns::FrameClass_TVirtualMixerFrm},
        {"Console", &Quorvel_ns::FrameClass_TConsoleNetFrm},
        {"Fader Channels", &Quorvel_ns::FrameClass_TFaderChannelFrm},
        {"Channel Assignment", &Quorvel_ns::FrameClass_TChannelAssignmentFrm},
        {"Virtual Keys", &Quorvel_ns::FrameClass_TVirtualKeysFrm},
        {"Audio System", &Quorvel_ns::FrameClass_TAudioSystemFrm},
        {"Output Functions", &Quorvel_ns::FrameClass_TOutputFctsFrm},
        {"Super Output Functions", &Quorvel_ns::FrameClass_TSOFsFrm},
        {"Fixed Processing", &Quorvel_ns::FrameClass_TFixedProcFrm},
        {"5.1 Downmix", &Quorvel_ns::FrameClass_TDownMixFrm},
        {"Logic Functions", &Quorvel_ns::FrameClass_TLogicFctsFrm},
        {"Level Detects", &Quorvel_ns::FrameClass_TLevelDetectFrm},
        {"Logic Delays", &Quorvel_ns::FrameClass_TLogicDelayFrm},
        {"Clock Logics", &Quorvel_ns::FrameClass_TClockLogicFrm},
        {"Selector Logics", &Quorvel_ns::FrameClass_TSelectorLogicFrm},
        {"Scripts", &Quorvel_ns::FrameClass_TScriptFrm},
        {"Potentiometer Control", &Quorvel_ns::FrameClass_TPotControlFrm},
        {"Control Links", &Quorvel_ns::FrameClass_TControlLinkFrm},
        {"TFT Views", &Quorvel_ns::FrameClass_TTFTCfgCtnFrm},
    };
    // Visits the project a second time at the end, so the loop also covers the way back from a
    // device's frame and the caption check after it has a known row to expect.
    nodes.push_back(nodes.front());
    rows.push_back(rows.front());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const std::string& row = rows[index];
        // The project is already selected after the open, so without clearing, the first pass
        // would select a row that is selected already.
        tree->clearSelection();
        ASSERT_TRUE(tree->SelectNode(nodes[index])) << row;
        const auto expected = frames.find(row);
        Quorvel_ns::TBaseFrame* shown = Form->GetActiveFrame();
        // Of the rows listed above, "Logic" is the one without an entry. It comes right after "5.1
        // Downmix", whose frame is showing by then, so this checks that the old frame is really
        // taken away.
        if (expected == frames.end()) {
            EXPECT_EQ(shown, nullptr)
                << row << ": " << (shown ? Platform::UStringToUtf8(shown->GetClassName()) : "");
            continue;
        }
        ASSERT_NE(shown, nullptr) << row;
        EXPECT_EQ(&shown->GetFrameClass(), expected->second)
            << row << ": " << Platform::UStringToUtf8(shown->GetClassName());
    }
    // Holds because the project was appended as the last row to visit; otherwise the caption would
    // be that of "TFT Views".
    EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("Project \"Fixture\""));

    // What the user sees with a row below the device chosen.
    tree->clearSelection();
    // The position of the text in rows picks the node: with the seven rows up to "Dev1" in front,
    // "Fader Channels" is at index 11.
    ASSERT_TRUE(tree->SelectNode(nodes[static_cast<std::size_t>(
        std::find(rows.begin(), rows.end(), "Fader Channels") - rows.begin())]));
    // Lets the tree paint the new selection before it is grabbed; the crop keeps the compared
    // picture to the top left 240 by 540 pixels.
    Testing::WaitForFrame(*tree);
    Testing::ExpectMatchesGolden(Testing::GrabImage(*tree).copy(0, 0, 240, 540),
                                 "tree_frm_device_objects");
}

TEST_F(ShellWithProjectTest, TheCoverageWindowListsTheObjectsBelowTheVariantsWithDetails)
{
    Start();
    ASSERT_TRUE(Form->FindAction(u"Action1")->Execute());
    Quorvel_ns::TValidationForm* window = Form->GetValidationForm();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> plain = Rows(window->GetTree());
    // Shows that the tree exists and had rows, which gives the empty lists below their meaning, as
    // Rows returns the same for a missing tree.
    ASSERT_FALSE(plain.empty());

    window->SetProject(nullptr);
    EXPECT_TRUE(Rows(window->GetTree()).empty()) << "no project, no rows";

    // The detail switch alone changes nothing until the window is refreshed.
    window->GetDetailButton()->click();
    ASSERT_TRUE(window->GetController().GetShowDetails());
    EXPECT_TRUE(Rows(window->GetTree()).empty());
    // No SetProject call comes in between, so the refresh itself has to bring the rows back after
    // the null project, now with the details.
    window->RefreshClick();
    const std::vector<std::string> detailed = Rows(window->GetTree());
    // Strictly more rows: equal counts would mean the switch added nothing.
    EXPECT_GT(detailed.size(), plain.size());
    // The plain rows are all there, the objects come in below their variants.
    for (const std::string& row : plain)
        EXPECT_NE(std::find(detailed.begin(), detailed.end(), row), detailed.end()) << row;
}

}  // namespace
