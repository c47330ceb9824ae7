/*
 * Restarts the application with a saved wizard configuration on its command line and checks
 * whether the start opens it, depending on the mode that a registry text selects. The file is
 * written by the application still running, which is then shut down and replaced by a new one in
 * the same process. Messages shown during the start go to a scripted presenter, and the project
 * manager and the log tell the outcome.
 */
#include "QV5AppFixture.h"

#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t MsgWrongFileType = 0xA102000B;
// The tests carry no support files, so the start's install of the server tells the user.
constexpr std::uint32_t MsgServerNotInstalled = 0xA101000A;
// Relative to the current user's root key, which Restart selects before it opens this path.
constexpr Platform::UStringView ModeKey = u"Software\\QXM\\QN8600\\Definition";

class QV5AppCommandLineTest : public Testing::TQV5AppFixture
{
protected:
    QV5AppCommandLineTest()
    {
        // Index 0 is the program itself and ParamCount does not include it, so the loop runs up to
        // and including the count.
        for (int index = 0; index <= Platform::ParamCount(); ++index)
            FArguments.push_back(Platform::ParamStr(index));
    }
    // The command line belongs to the whole process; without this, later tests would start with
    // the file argument.
    ~QV5AppCommandLineTest() override { Platform::SetCommandLine(FArguments); }

    Qvd_ns::TQVProjectManager* Manager() const
    {
        // Looked up on each call, because Restart replaces the application and with it the
        // manager.
        return dynamic_cast<Qvd_ns::TQVProjectManager*>(App->GetProjManager());
    }

    /// A wizard configuration of kind "YIM", written by the running application's manager.
    Platform::UString SaveWizardConfiguration()
    {
        const Platform::UString file = Platform::Utf8ToUString(Testing::TestFolder() + "/e.yim");
        EXPECT_TRUE(Manager()->NewProject(Qvd_ns::TQVProjectManager::NewYIM));
        EXPECT_TRUE(Manager()->SaveProject(file, false, false));
        return file;
    }

    /// The application again, at the QXM mode the unlock text gives, with the file as its one
    /// argument.
    void Restart(Platform::UStringView unlockText, const Platform::UString& file)
    {
        // The old application has to be gone before the data layer is taken down and set up again
        // below.
        App->Shutdown();
        App.reset();
        // A new program run: the class broker starts empty again.
        Bo_ns::DeinitQXMData();
        Bo_ns::InitQXMData();
        {
            // The block ends the registry object before the new application starts.
            Platform::TRegistry registry(Platform::KEY_ALL_ACCESS);
            registry.SetRootKey(Platform::HKEY_CURRENT_USER);
            ASSERT_TRUE(registry.OpenKey(ModeKey, true));
            registry.WriteString(u"Riro", unlockText);
        }
        // Must be set before Startup, which acts on the argument. The program name stays in front,
        // so the file becomes parameter 1.
        Platform::SetCommandLine({FArguments.front(), file});
        // Drops the lines of the previous run, so a later search of the log sees this start alone.
        Log.Clear();
        App = std::make_unique<Quorvel_ns::TQV5App>();
        Hwinfo_ns::SetHWDBSources(*App, false, true, false);
        App->Startup();
        // Comes after Startup, because the start itself switches the dialogs on.
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    }

private:
    std::vector<Platform::UString> FArguments;
};

TEST_F(QV5AppCommandLineTest, AWizardConfigurationOpensOnlyFromModeOne)
{
    struct TCase
    {
        const char* Name;
        Platform::UStringView UnlockText;
        std::int32_t Mode;
        bool Opened;
    };
    const TCase cases[] = {
        {"mode 0", u"", 0, false},
        {"mode 1", u"RIRO", 1, true},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Written by the application of the previous round: the fixture's own for the first case,
        // the restarted one for the second.
        const Platform::UString file = SaveWizardConfiguration();
        // Has to exist before Restart, since the messages appear while the application starts.
        Testing::TScriptedPresenter presenter;
        // Scripted in both cases, although a successful opening does not show it. What was really
        // shown is compared further down.
        presenter.Expect(MsgWrongFileType, 1);
        presenter.Expect(MsgServerNotInstalled, 1);
        Restart(test.UnlockText, file);
        ASSERT_EQ(App->GetQXMMode(), test.Mode);
        std::vector<std::uint32_t> shown;
        for (const Platform::Ui::TMsgRequest& request : presenter.Requests()) {
            if (request.Id != MsgServerNotInstalled)
                shown.push_back(request.Id);
        }
        EXPECT_EQ(shown, test.Opened ? std::vector<std::uint32_t>{}
                                     : std::vector<std::uint32_t>{MsgWrongFileType});
        ASSERT_NE(App->GetActiveProject(), nullptr) << "a project is there either way";
        // After a refused file the active project is a fallback without a file name and of kind
        // QP8A.
        EXPECT_EQ(Manager()->HasFileName(), test.Opened);
        EXPECT_EQ(Manager()->GetProjectFileType(), test.Opened
                                                       ? Qvd_ns::TQVProjectManager::FileKindYIM
                                                       : Qvd_ns::TQVProjectManager::FileKindQP8A);
        // In mode 0 the log must not even contain the start of an opening; in mode 1 it must.
        EXPECT_EQ(Log.TailsFrom("Start open file").empty(), !test.Opened);
    }
}

}  // namespace
