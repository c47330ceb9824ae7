/*
 * Runs the editor application through one life per test and checks what its start, its stop and
 * its destruction leave behind. The fixture hands over App already started, with its start
 * recorded in Log, so the order tests read captured log lines and compare them as whole lists.
 * Tests about the end of the life call Shutdown() or reset App themselves and then look at the
 * globals, the settings file or the log. The last test covers the table from data class to editor
 * frame.
 */
#include "QV5AppFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Testing::TQV5AppFixture;

class QV5AppStartTest : public TQV5AppFixture
{};

TEST_F(QV5AppStartTest, RegistersItsComponentsAfterTheDataModulesInItsOwnOrder)
{
    // Whole lists are compared, so a missing, extra or swapped component fails. QXMSvcOpenGL is
    // registered here but has no line in the started list of the next test: registering a
    // component does not start it.
    const std::vector<std::string> expected = {
        "Registered component QXMApp",       "Registered component QXMQVData",
        "Registered component QXMHWDB",      "Registered component QXMQVApp",
        "Registered component QXMInstaller", "Registered component QXMQVGUIApp",
        "Registered component QXMSvcOpenGL", "Registered component QXMSvcDialogs"};
    EXPECT_EQ(Log.TailsFrom("Registered component"), expected);
}

TEST_F(QV5AppStartTest, StartsInOrderWithoutTheOnDemandServiceAndStopsInReverse)
{
    const std::vector<std::string> started = {"Startup component QXMApp finished, Result=1",
                                              "Startup component QXMQVData finished, Result=1",
                                              "Startup component QXMHWDB finished, Result=1",
                                              "Startup component QXMQVApp finished, Result=1",
                                              "Startup component QXMInstaller finished, Result=1",
                                              "Startup component QXMQVGUIApp finished, Result=1",
                                              "Startup component QXMSvcDialogs finished, Result=1"};
    std::vector<std::string> finished;
    // The prefix also matches lines that are not about the end of a component's start, so just
    // those with "finished" are kept.
    for (const std::string& line : Log.TailsFrom("Startup component Q")) {
        if (line.find("finished") != std::string::npos)
            finished.push_back(line);
    }
    EXPECT_EQ(finished, started);

    // Without this the start's lines would stay in the log beside the stop's.
    Log.Clear();
    App->Shutdown();
    std::vector<std::string> stopped;
    for (const std::string& line : Log.TailsFrom("Shutdown component Q")) {
        // The "begin" lines show the order in which the stops are entered: QXMSvcDialogs, started
        // last, comes first and QXMApp, started first, comes last.
        if (line.find("begin") != std::string::npos)
            stopped.push_back(line);
    }
    const std::vector<std::string> expected = {
        "Shutdown component QXMSvcDialogs begin", "Shutdown component QXMQVGUIApp begin",
        "Shutdown component QXMInstaller begin",  "Shutdown component QXMQVApp begin",
        "Shutdown component QXMHWDB begin",       "Shutdown component QXMQVData begin",
        "Shutdown component QXMApp begin"};
    EXPECT_EQ(stopped, expected);
    // The application object outlives its stop, but its container and communication client are
    // already gone.
    EXPECT_EQ(App->GetContainer(), nullptr);
    EXPECT_EQ(App->GetCommunicationClient(), nullptr);
}

TEST_F(QV5AppStartTest, TheStartMakesTheEditorWideObjectsAndANewProject)
{
    EXPECT_EQ(Qvd_ns::GetQV5App(), App.get());
    // The fixture constructs the application directly, which sets what GetQV5App() answers but not
    // the holder behind Instance().
    EXPECT_EQ(Quorvel_ns::TQV5App::Instance(), nullptr) << "made without the holder";
    EXPECT_NE(App->GetActiveProject(), nullptr);
    EXPECT_NE(App->GetContainer(), nullptr);
    EXPECT_NE(App->GetEditClipboard(), nullptr);
    EXPECT_NE(App->GetCommunicationClient(), nullptr);
    EXPECT_NE(App->GetControllerFactory(), nullptr);
    // The application is its own provider; the cast gives the address of that base part, so two
    // pointers of the same type are compared.
    EXPECT_EQ(App->GetEditorContainerProvider(),
              static_cast<Qxm_ctrls::IQXMEditorContainerProvider*>(App.get()));
    ASSERT_NE(App->GetRootController(), nullptr);
    EXPECT_EQ(App->GetRootController()->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(App->GetFittingKeyCount(), 54u);
    for (const std::uint32_t id : Quorvel_ns::TQV5App::HandledMessageIDs)
        EXPECT_TRUE(App->IsHandledMessage(id)) << id - Platform::WM_USER;
    EXPECT_EQ(App->GetScaleFactor(), 1.0);
    EXPECT_EQ(App->GetAppName(), u"QV5App");
}

TEST_F(QV5AppStartTest, TheStartReadsTheSettingsAndTheStopWritesThem)
{
    Qvd_ns::IQVConfig* settings = App->GetConfig();
    ASSERT_NE(settings, nullptr);
    // An empty filter must end the test here, because the next line dereferences the optional.
    ASSERT_NE(settings->GetItemFilter(), std::nullopt);
    EXPECT_EQ(*settings->GetItemFilter(), 3u);
    const char* folder = std::getenv("QXM_REGISTRY_DIR");
    ASSERT_NE(folder, nullptr);
    const std::filesystem::path file = std::filesystem::path(folder) / "HKCU.reg";
    // A file left from before would pass the check below, so it is removed first; a missing file
    // is no error for remove().
    std::filesystem::remove(file);
    App->Shutdown();
    std::ifstream written(file);
    ASSERT_TRUE(written.good()) << "the stop writes the settings";
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(written)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("QXM Quorvel"), std::string::npos);
}

TEST_F(QV5AppStartTest, DestroyedWithoutItsStopItStopsEveryComponentFirst)
{
    ASSERT_FALSE(App->IsStopped());
    App.reset();
    EXPECT_EQ(Qvd_ns::GetQV5App(), nullptr);
    // Log belongs to the fixture and can still be read after App is gone.
    const auto stopped = Log.LinesWith(u"Shutdown component QXMQVApp finished");
    EXPECT_FALSE(stopped.empty()) << "the components were stopped in the destructor";
}

TEST_F(QV5AppStartTest, TheSingletonHolderMakesOneApplication)
{
    // The fixture's own application has to go first, so that the one made by Create() is the only
    // one alive.
    App->Shutdown();
    App.reset();
    Quorvel_ns::TQV5App* first = Quorvel_ns::TQV5App::Create();
    EXPECT_EQ(Quorvel_ns::TQV5App::Create(), first);
    EXPECT_EQ(Quorvel_ns::TQV5App::Instance(), first);
    // Both Create() calls gave the same pointer, so one delete ends it and empties the holder as
    // well as the global accessor.
    delete first;
    EXPECT_EQ(Quorvel_ns::TQV5App::Instance(), nullptr);
    EXPECT_EQ(Qvd_ns::GetQV5App(), nullptr);
}

TEST_F(QV5AppStartTest, AnUnknownDataClassAnswersTheEmptyEntryAndALaterRegistrationReplaces)
{
    // Static storage keeps the address handed to RegisterFrameInfo valid after this body ends.
    static const Platform::TGUID classID{
        0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
    const Qvd_ns::TQVFrameInfo& none = App->GetGUIEditorInfo(classID);
    EXPECT_EQ(none.FrameClass, nullptr);
    EXPECT_TRUE(none.Caption.empty());
    EXPECT_EQ(&App->GetGUIEditorInfo(classID), &none) << "one shared empty entry";
    // Two lookups have failed so far, and each one logs its own line.
    EXPECT_EQ(
        Log.LinesWith(u"TQV5App::GetGUIEditorInfo - NO Editor configured for DataClass(").size(),
        2u);
    App->RegisterFrameInfo(&classID, {nullptr, u"First"});
    App->RegisterFrameInfo(&classID, {nullptr, u"Second"});
    EXPECT_EQ(App->GetGUIEditorInfo(classID).Caption, u"Second");
}

}  // namespace
