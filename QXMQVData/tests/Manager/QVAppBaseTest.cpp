#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

class QVAppBaseTest : public Testing::TQXMDataTest
{
protected:
    ~QVAppBaseTest() override { Dspfunctions_ns::TDSPFunctionsInfo::Clear(); }

    TCapturedFormatter Log{u"-debug:0x2105"};
};

TEST_F(QVAppBaseTest, TheDataModuleRegistersItsComponentsAfterTheApplicationsOwn)
{
    TQVAppBase app;
    const std::vector<std::string> expected = {
        "Registered component QXMApp",           "Registered component QXMQVData",
        "Registered component QXMHWDB",          "Registered component QXMQVApp",
        "Registered component QXMInstaller",     "Registered component QXMServiceOpenGL",
        "Registered component QXMServiceDialogs"};
    EXPECT_EQ(Log.TailsFrom("Registered component"), expected);
    struct TCase
    {
        const Platform::TGUID* ClassID;
        const Qxmutil_ns::IQXMAppService* Service;
    };
    Qxmutil_ns::IQXMAppService* data = app.GetService(ClassID_TQXMServiceQVData, false);
    Qxmutil_ns::IQXMAppService* hwdb = app.GetService(Hwinfo_ns::ClassID_TQXMServiceHWDB, false);
    EXPECT_NE(dynamic_cast<TQXMServiceQVData*>(data), nullptr);
    EXPECT_NE(dynamic_cast<Hwinfo_ns::TQXMServiceHWDB*>(hwdb), nullptr);
    EXPECT_EQ(app.GetService(ClassID_TQVAppBase, false), app.AsAppService());
    EXPECT_EQ(app.GetService(Qxmutil_ns::QXMAppClassID, false), app.AsAppService());
    for (const Platform::TGUID* id :
         {&ClassID_TQXMServiceQVData, &Hwinfo_ns::ClassID_TQXMServiceHWDB, &ClassID_TQVAppBase,
          &Qxmutil_ns::QXMAppClassID})
        (void)app.ReleaseService(app.GetService(*id, false), *id);
    EXPECT_EQ(app.GetProjManager(), nullptr);
    EXPECT_EQ(app.GetActiveProject(), nullptr);
    EXPECT_EQ(app.GetUndoManager(), nullptr);
    EXPECT_EQ(app.GetItemRegister(), nullptr);
    EXPECT_EQ(app.GetTagManager(), nullptr);
    EXPECT_EQ(app.AsAppBase(), &app);
}

TEST_F(QVAppBaseTest, TheStartMakesOneManagerAndTheStopDeletesIt)
{
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    {
        TQVAppBase app;
        app.Startup();
        // Each component finishes before the next begins.
        const std::vector<std::string> started = {
            "Startup component QXMApp begin", "Startup component QXMApp finished, Result=1",
            "Startup component QXMQVData begin", "Startup component QXMQVData finished, Result=1",
            "Startup component QXMHWDB begin", "Startup component QXMHWDB finished, Result=1",
            "Startup component QXMQVApp begin", "Startup component QXMQVApp finished, Result=1",
            "Startup component QXMInstaller begin",
            "Startup component QXMInstaller finished, Result=1",
            // The TFT render service starts on demand, at its first use.
            "Startup component QXMServiceDialogs begin",
            "Startup component QXMServiceDialogs finished, Result=1"};
        EXPECT_EQ(Log.TailsFrom("Startup component Q"), started);
        auto* manager = dynamic_cast<TQVProjectManager*>(app.GetProjManager());
        ASSERT_NE(manager, nullptr);
        // The installer is started with the others and found by its class id.
        EXPECT_NE(app.GetInstaller(), nullptr);
        EXPECT_TRUE(manager->AreMasterConfigsLoaded());
        EXPECT_TRUE(Dspfunctions_ns::TDSPFunctionsInfo::IsRead());
        EXPECT_EQ(manager->GetFileVersion(), app.GetVersion());
        EXPECT_EQ(manager->GetActiveProject(), nullptr) << "the editor makes the first project";
        {
            // Dialogs are off: a message is answered without the presenter.
            Testing::TScriptedPresenter presenter;
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(0xA1020009, u"O");
            EXPECT_TRUE(presenter.Requests().empty());
        }
        const Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        EXPECT_TRUE(broker.IsClassRegistered(&Filedb::ClassID_TQXMFileDBManager));
        EXPECT_TRUE(broker.IsClassRegistered(&ClassID_TQVProject));
        EXPECT_EQ(app.GetHWInfoDB(), Hwinfo_ns::GlobalHWInfoDB());
        EXPECT_NE(app.GetHWInfoDB(), nullptr);

        ASSERT_TRUE(manager->NewProject(0));
        IQVProject* project = app.GetActiveProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(app.GetUndoManager(), project->GetUndoManager());
        EXPECT_EQ(app.GetItemRegister(), project->AsIR());
        EXPECT_EQ(app.GetTagManager(), project->GetTagManager());

        Log.Clear();
        app.Shutdown();
        const std::vector<std::string> stopped = {"Shutdown component QXMServiceDialogs begin",
                                                  "Shutdown component QXMServiceDialogs finished",
                                                  "Shutdown component QXMInstaller begin",
                                                  "Shutdown component QXMInstaller finished",
                                                  "Shutdown component QXMQVApp begin",
                                                  "Shutdown component QXMQVApp finished",
                                                  "Shutdown component QXMHWDB begin",
                                                  "Shutdown component QXMHWDB finished",
                                                  "Shutdown component QXMQVData begin",
                                                  "Shutdown component QXMQVData finished",
                                                  "Shutdown component QXMApp begin",
                                                  "Shutdown component QXMApp finished"};
        EXPECT_EQ(Log.TailsFrom("Shutdown component Q"), stopped);
        EXPECT_EQ(app.GetProjManager(), nullptr);
        EXPECT_EQ(app.GetActiveProject(), nullptr);
        EXPECT_EQ(Hwinfo_ns::GlobalHWInfoDB(), nullptr);
        EXPECT_FALSE(broker.IsClassRegistered(&Filedb::ClassID_TQXMFileDBManager));
        EXPECT_FALSE(broker.IsClassRegistered(&ClassID_TQVProject));
    }
    EXPECT_TRUE(Log.LinesWith(u"Could not delete").empty());
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

TEST_F(QVAppBaseTest, TheStopOfTheApplicationFreesTheEvaluatorsOperatorMap)
{
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    TQVAppBase app;
    app.Startup();
    // A name no expression holds, that only a map built anew lacks.
    constexpr char16_t Mark[] = u"\u0001";
    auto& map = const_cast<Hwinfo_ns::TOperatorMap&>(Hwinfo_ns::GetOperatorMap());
    map[Mark] = map.at(u"MAX");
    app.Shutdown();
    EXPECT_EQ(Hwinfo_ns::GetOperatorMap().count(Mark), 0u);
    EXPECT_EQ(Hwinfo_ns::GetOperatorMap().count(u"MAX"), 1u);
    Hwinfo_ns::ReleaseOperatorMap();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

TEST_F(QVAppBaseTest, AWorkerResolvesAUIDOfTheActiveProject)
{
    TQVAppBase app;
    app.Startup();
    ASSERT_NE(app.GetProjManager(), nullptr);
    // The window that hears what the application passes on.
    std::vector<Platform::UINT> passedOn;
    Platform::TMessageWindow receiver([&passedOn](Platform::TMessage& message) {
        passedOn.push_back(message.Msg);
        message.Result = 0;
    });
    ASSERT_TRUE(app.SetMessageDispatching(Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID,
                                          receiver.Handle(), true, true));
    Bo_ns::TUID known;
    Bo_ns::TUID unknown;
    for (const std::uint32_t id : {2u, 2u})
        known.InsertID(Bo_ns::END, id);
    for (const std::uint32_t id : {2u, 99u})
        unknown.InsertID(Bo_ns::END, id);

    // Without an active project the message is passed on.
    const auto resolve = [](const Bo_ns::TUID& uid) {
        IBlockObject* resolved = nullptr;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            resolved = IBlockObject::GetObjectByUID(&uid);
            done = true;
        });
        while (!done.load())
            Platform::MainThread::CheckSynchronize(50);
        worker.join();
        return resolved;
    };
    EXPECT_EQ(resolve(known), nullptr);
    EXPECT_EQ(passedOn.size(), 1u);

    ASSERT_TRUE(app.GetProjManager()->NewProject(0));
    IQVProject* project = app.GetActiveProject();
    passedOn.clear();
    EXPECT_EQ(resolve(known), project->GetGlobalData()->AsQVO()->AsBO());
    EXPECT_TRUE(passedOn.empty()) << "resolved in the active project";
    EXPECT_EQ(resolve(unknown), nullptr);
    EXPECT_EQ(passedOn.size(), 1u) << "an unknown UID goes on to the others";

    // The message answers 1 when found, 0 when not.
    Bo_ns::TUIDRequest request;
    request.UID = &unknown;
    EXPECT_EQ(Platform::SendMessage(app.GetHandle(), Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID,
                                    reinterpret_cast<Platform::WPARAM>(&request), 0),
              0);
    request.UID = &known;
    EXPECT_EQ(Platform::SendMessage(app.GetHandle(), Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID,
                                    reinterpret_cast<Platform::WPARAM>(&request), 0),
              1);
    (void)app.SetMessageDispatching(Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID, receiver.Handle(),
                                    false, true);
    app.Shutdown();
    Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
}

TEST_F(QVAppBaseTest, TheDataServiceDeletesWithoutComplaint)
{
    EXPECT_TRUE(TQXMServiceQVData::Delete(nullptr));
    TQXMServiceQVData* service = TQXMServiceQVData::Create();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->AsService(), service);
    EXPECT_TRUE(TQXMServiceQVData::Delete(service));
}

}  // namespace
