#pragma once

#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingEditorContainerProvider.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMQVLogic/TestSupport/FakeCommunicationClient.h>
#include <QXMQVLogic/TestSupport/RecordingProjectManager.h>

#include <functional>
#include <string>

namespace Testing {

/// The project tree's navigation as a table: what it answers while its navigation action runs
/// and otherwise, each for the object being selected and for the node that shows it. Every
/// question goes into the log as "navigator.<operation>(…)?".
class TFakeNavigator : public Qvd_ns::IQXMAppNavigate
{
public:
    explicit TFakeNavigator(TCallLog& log);

    bool Navigate(Bo_ns::IBlockObject* object) override;
    Bo_ns::IBlockObject*
    GetNavigationObject(std::uint32_t actionID, bool onlyWhileRunning, bool treeNode) override;

    /// Answered while the navigation runs (asked with onlyWhileRunning).
    Bo_ns::IBlockObject* RunningSelected = nullptr;
    Bo_ns::IBlockObject* RunningNode = nullptr;
    /// Answered when asked without restriction.
    Bo_ns::IBlockObject* Selected = nullptr;
    Bo_ns::IBlockObject* Node = nullptr;
    /// What Navigate was last given.
    Bo_ns::IBlockObject* Navigated = nullptr;

private:
    TCallLog& FLog;
};

/// The data application with an active project of the test's choice.
class TFakeQVAppBase : public Qvd_ns::IQXMQVAppBase
{
public:
    Qxmutil_ns::TQXMAppBase* AsAppBase() override { return nullptr; }
    Qvd_ns::IQVProjectManager* GetProjManager() override { return ProjManager; }
    Qvd_ns::IQVProject* GetActiveProject() override { return ActiveProject; }
    Bo_ns::IUndoManager* GetUndoManager() override { return UndoManager; }
    Bo_ns::IHWInfoDB* GetHWInfoDB() override { return HWInfoDB; }
    Bo_ns::TItemRegister* GetItemRegister() override { return nullptr; }

    Qvd_ns::IQVProject* ActiveProject = nullptr;
    Bo_ns::IUndoManager* UndoManager = nullptr;
    Qvd_ns::IQVProjectManager* ProjManager = nullptr;
    Bo_ns::IHWInfoDB* HWInfoDB = nullptr;
};

/// The editor's application for tests: a started application object whose hidden window
/// records every message (Received) and resolves addresses in Root, installed as the process's
/// editor application for its lifetime, with a navigator, a data application and the editors'
/// services (captions by key), a project manager that records the device operations and a
/// communication client with a table of configuration records, all of which the test fills.
/// The project's notification (1076) is open for dispatching to registered windows. Main
/// thread only, one at a time.
class TFakeQV5App : public TResolvingApplication, public TNullQV5App
{
public:
    TFakeQV5App();
    ~TFakeQV5App() override;

    Qxm_ctrls::IQXMEditorContainerProvider* GetEditorContainerProvider() override;
    /// Calls OnReceived, when set, before the message is recorded and handled.
    bool DoHandleMsg(Platform::TMessage& message) override;

    /// The messages of that id the window received, in order.
    std::vector<Platform::TMessage> ReceivedOf(Platform::UINT message) const;
    /// The level the test sets.
    std::int32_t GetUserLevel() const override { return UserLevel; }
    /// With ServeAppService the application's window is the one the controller containers
    /// announce their controllers to.
    Qxmutil_ns::IQXMAppService* AsAppService() override
    {
        return ServeAppService ? static_cast<Qxmutil_ns::TQXMAppServiceBase*>(this) : nullptr;
    }

    /// Lets a test look at the world while a message is being sent, e.g. what a controller
    /// still owns while its destructor tells the application.
    std::function<void(const Platform::TMessage&)> OnReceived;
    TCallLog Log;
    TFakeNavigator FakeNavigator{Log};
    TFakeQVAppBase FakeQVBase;
    TRecordingEditorContainerProvider Provider{Log};
    TRecordingProjectManager ProjectManager;
    TFakeCommunicationClient Client;
    std::int32_t UserLevel = 0;
    bool ServeAppService = false;
};

}  // namespace Testing
