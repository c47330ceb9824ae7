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
#include <Quorvel/Frames/Device/DeviceFrm.h>
#include <Quorvel/Panes/ProjectFrm.h>
#include <Quorvel/Viewers/ValidationForm.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t FamilyDeviceKind = 7;

/// The caption of the frame a tree row shows when its frame is built; none otherwise.
const char* BuiltCaption(const std::string& row)
{
    if (row == "Global Control")
        return "Global Control";
    if (row == "Administration")
        return "Administration";
    if (row == "Talkback")
        return "Talkback System";
    return nullptr;
}

/// The program as the user starts it with a project file: the file is written by a first run
/// of the window, then a second run opens it from the command line.
class ShellWithProjectTest : public Testing::TMainWindowTest
{
protected:
    ShellWithProjectTest()
    {
        // The program's trees show their rows through the visualizers it installs.
        Qxm_ctrls::InstallVisualizerFactory();
        for (int index = 0; index <= Platform::ParamCount(); ++index)
            FArguments.push_back(Platform::ParamStr(index));
    }
    ~ShellWithProjectTest() override
    {
        Platform::SetCommandLine(FArguments);
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    Qvd_ns::TQVProjectManager* Manager() const
    {
        return dynamic_cast<Qvd_ns::TQVProjectManager*>(Form->GetQV5App()->GetProjManager());
    }

    /// "Fixture" with the device "Dev1" and two messages, saved; the window is then closed.
    Platform::UString WriteFixture()
    {
        Start();
        Qvd_ns::IQVProject* project = Form->GetQV5App()->GetActiveProject();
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
        EXPECT_TRUE(Manager()->SaveProject(file, false, false));
        // The end of that run, as between two runs of the program: the class broker and the
        // process-wide tables start empty again.
        Form->ShutdownQuorvel();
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
        Platform::SetCommandLine({FArguments.front(), file});
        Start();
    }

    /// The texts of the project tree's rows, every row opened.
    std::vector<std::string> TreeRows() const
    {
        return Rows(Form->GetPanel(u"PanelTree")->findChild<Virtualtrees::TVirtualStringTree*>());
    }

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
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0], "PROJECT 0 Fixture");
    const std::vector<std::string> fixed(rows.begin() + 1, rows.begin() + 6);
    EXPECT_EQ(fixed, (std::vector<std::string>{"General", "Global Control", "Administration",
                                               "Linked Devices", "Talkback"}));
    EXPECT_NE(rows[6].find("Dev1"), std::string::npos) << rows[6];
    for (const std::string& row : rows)
        EXPECT_FALSE(row.empty()) << "a row without text";

    // The tree's selection after the open is the project: its frame is shown.
    ASSERT_NE(Form->GetActiveFrame(), nullptr);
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
    EXPECT_EQ(Form->GetToolPages()->tabText(3), QStringLiteral("Messages (%1)").arg(results));
}

TEST_F(ShellWithProjectTest, ClickingThroughTheTreeShowsTheProjectFrameOnlyForTheProject)
{
    StartWith(WriteFixture());
    auto* tree =
        Form->GetPanel(u"PanelTree")->findChild<Vtfilterablestringtree::TVTFilterableStringTree*>();
    ASSERT_NE(tree, nullptr);
    tree->FullExpand();
    std::vector<Virtualtrees::PVirtualNode> nodes;
    for (Virtualtrees::PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node))
        nodes.push_back(node);
    ASSERT_GE(nodes.size(), 7u);
    // Every row, then the project again: the device, the global control, the administration
    // and the talkback rows show their own frames; the other rows below the project have
    // frames that come later, so they show none rather than the project's frame under the
    // project's caption.
    nodes.push_back(nodes.front());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const std::string row = Platform::UStringToUtf8(tree->Text(nodes[index], 0));
        tree->clearSelection();
        ASSERT_TRUE(tree->SelectNode(nodes[index]));
        const bool project = nodes[index] == nodes.front();
        if (project) {
            ASSERT_NE(Form->GetActiveFrame(), nullptr) << row;
            EXPECT_EQ(&Form->GetActiveFrame()->GetFrameClass(),
                      &Quorvel_ns::FrameClass_TProjectFrm);
            EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("Project \"Fixture\""));
        } else if (row == "Dev1") {
            ASSERT_NE(Form->GetActiveFrame(), nullptr) << row;
            EXPECT_EQ(&Form->GetActiveFrame()->GetFrameClass(), &Quorvel_ns::FrameClass_TDeviceFrm);
            EXPECT_EQ(Form->GetTopicLabel()->text(), QStringLiteral("K7/JF \"Dev1\""));
        } else if (const char* caption = BuiltCaption(row)) {
            ASSERT_NE(Form->GetActiveFrame(), nullptr) << row;
            EXPECT_EQ(Form->GetTopicLabel()->text(), QString::fromLatin1(caption)) << row;
        } else {
            EXPECT_EQ(Form->GetActiveFrame(), nullptr) << row;
            EXPECT_EQ(Form->GetTopicLabel()->text(), QString()) << row;
        }
    }
}

TEST_F(ShellWithProjectTest, TheCoverageWindowListsTheObjectsBelowTheVariantsWithDetails)
{
    Start();
    ASSERT_TRUE(Form->FindAction(u"Action1")->Execute());
    Quorvel_ns::TValidationForm* window = Form->GetValidationForm();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> plain = Rows(window->GetTree());
    ASSERT_FALSE(plain.empty());

    window->SetProject(nullptr);
    EXPECT_TRUE(Rows(window->GetTree()).empty()) << "no project, no rows";

    // The detail switch alone changes nothing until the window is refreshed.
    window->GetDetailButton()->click();
    ASSERT_TRUE(window->GetController().GetShowDetails());
    EXPECT_TRUE(Rows(window->GetTree()).empty());
    window->RefreshClick();
    const std::vector<std::string> detailed = Rows(window->GetTree());
    EXPECT_GT(detailed.size(), plain.size());
    // The plain rows are all there, the objects come in below their variants.
    for (const std::string& row : plain)
        EXPECT_NE(std::find(detailed.begin(), detailed.end(), row), detailed.end()) << row;
}

}  // namespace
