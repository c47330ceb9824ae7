#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

// The trace log is made before the project fixture's, so its filter passes the data layer's
// debug lines.
struct TLogFirst
{
    TCapturedFormatter Trace{u"-debug:0x2105"};
};

class QVProjectManagerTest : public TLogFirst, public Testing::ProjectFixture
{
protected:
    QVProjectManagerTest() { (void)Bo_ns::InitQXMDataObjects(); }
    ~QVProjectManagerTest() override
    {
        Manager.reset();
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    static std::uint32_t IDOf(IQVProject* project) { return project->AsQVO()->AsBO()->GetID(); }

    // The root the data objects provider files under the id; null when none.
    static IBlockObject* RootAt(std::uint32_t id)
    {
        auto* provider = dynamic_cast<Bo_ns::TQXMDataObjectsProvider*>(Bo_ns::QXMDataObjects);
        if (!provider)
            return nullptr;
        Bo_ns::TUID path;
        path.InsertID(Bo_ns::END, id);
        Bo_ns::TUIDRequest request;
        request.UID = &path;
        if (Platform::SendMessage(provider->GetWindow(), Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID,
                                  reinterpret_cast<Platform::WPARAM>(&request), 0)
            == 0)
            return nullptr;
        return request.Result;
    }

    void AddDataSet(std::uint32_t version)
    {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        ASSERT_NE(dataSet, nullptr);
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = version;
        (void)dataSet->SetRootInfo(info);
    }

    // The lines with the text, as the latest capture receives them.
    std::size_t CountLines(const Platform::UString& text) const
    {
        std::size_t count = 0;
        for (const Platform::UString& line : Output.Lines())
            count += line.find(text) != Platform::UString::npos ? 1 : 0;
        return count;
    }

    std::unique_ptr<TQVProjectManager> Manager = std::make_unique<TQVProjectManager>(false);
    Platform::TDebugOutputCapture Output;
};

// What a state callback saw: the code, the flags and whether a project was active, asked
// from inside the callback while the manager holds its lock.
struct TSeen
{
    std::int32_t State;
    bool Open;
    bool Stable;
    bool Active;
    friend bool operator==(const TSeen&, const TSeen&) = default;
};

void PrintTo(const TSeen& seen, std::ostream* out)
{
    *out << "{" << seen.State << ", open " << seen.Open << ", stable " << seen.Stable << ", active "
         << seen.Active << "}";
}

struct TStateRecorder
{
    void OnState(IQVProjectManager* manager, std::int32_t state)
    {
        Seen.push_back({state, manager->IsProjectOpen(), manager->IsProjectStable(),
                        manager->GetActiveProject() != nullptr});
    }
    std::vector<TSeen> Seen;
};

struct TProgressCall
{
    std::string Receiver;
    bool NoSender;
    std::int32_t Code;
    std::int32_t Value;
    friend bool operator==(const TProgressCall&, const TProgressCall&) = default;
};

TEST_F(QVProjectManagerTest, EachOperationAnnouncesItsStatesInTheirOrder)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TQVProjectManager&)> Prepare;
        std::function<void(TQVProjectManager&)> Run;
        std::vector<TSeen> Expected;
    };
    const auto open = [](TQVProjectManager& manager) { (void)manager.NewProject(0); };
    const TCase cases[] = {
        {"first NewProject",
         [](TQVProjectManager&) {},
         [](TQVProjectManager& manager) { (void)manager.NewProject(0); },
         {{5, false, false, false},
          {1, false, false, false},
          {2, false, false, false},
          {3, false, false, false},
          {4, true, false, true},
          {6, true, true, true}}},
        {"NewProject over an open project",
         open,
         [](TQVProjectManager& manager) { (void)manager.NewProject(0); },
         {{5, true, false, true},
          {1, false, false, true},
          {2, false, false, false},
          {3, false, false, false},
          {4, true, false, true},
          {6, true, true, true}}},
        {"CloseProject",
         open,
         [](TQVProjectManager& manager) { manager.CloseProject(); },
         {{1, false, true, false}, {2, false, true, false}}},
        {"ActivateTemp",
         [](TQVProjectManager& manager) {
             (void)manager.NewProject(0);
             (void)manager.CreateTemp(TQVProjectManager::FileKindQP8A);
         },
         [](TQVProjectManager& manager) { manager.ActivateTemp(); },
         {{1, false, true, true},
          {2, false, true, false},
          {3, false, true, false},
          {4, true, true, true}}},
        {"CreateTemp and DiscardTemp",
         open,
         [](TQVProjectManager& manager) {
             (void)manager.CreateTemp(11);
             manager.DiscardTemp();
         },
         {}},
        {"ActivateTemp without a temporary project",
         open,
         [](TQVProjectManager& manager) { manager.ActivateTemp(); },
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQVProjectManager manager(false);
        c.Prepare(manager);
        TStateRecorder recorder;
        manager.SetStateCallback(
            TQVStateCallback::Bind<TStateRecorder, &TStateRecorder::OnState>(&recorder));
        recorder.Seen.clear();
        c.Run(manager);
        EXPECT_EQ(recorder.Seen, c.Expected);
        manager.SetStateCallback({});
    }
}

TEST_F(QVProjectManagerTest, NewProjectSetsTheFileKindOfTheDeviceKind)
{
    struct TCase
    {
        std::int32_t Kind;
        std::uint32_t FileKind;
    };
    // 5 names no wizard: the kind of the project before stays.
    const TCase cases[] = {{0, 30}, {8, 33}, {9, 34}, {13, 36}, {5, 36}, {0, 30}, {5, 30}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        EXPECT_TRUE(Manager->NewProject(c.Kind));
        EXPECT_EQ(Manager->GetProjectFileType(), c.FileKind);
        IQVProject* project = Manager->GetActiveProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(IDOf(project), 2u);
        EXPECT_EQ(project->GetAllDevices()->Size(), 0u) << "no base configuration adds a device";
        EXPECT_EQ(project->GetProjectManager(), Manager.get());
    }
}

TEST_F(QVProjectManagerTest, AFirstProjectOfAnUnknownKindIsAProjectThatSaves)
{
    // A new project is of kind 30 unless a wizard kind names another; 5 names none.
    ASSERT_TRUE(Manager->NewProject(5));
    EXPECT_EQ(Manager->GetProjectFileType(), 30u);
    EXPECT_TRUE(Manager->SaveProject(Testing::InTestFolder("w5.qp8"), false, false));
    EXPECT_TRUE(std::filesystem::exists(Testing::TestFolder() + "w5.qp8"));
}

TEST_F(QVProjectManagerTest, ANewProjectIsNamedByItsTitleAndUnmodified)
{
    Manager->SetFileVersion(0x08020304);
    Manager->SetModified();
    ASSERT_TRUE(Manager->NewProject(0));
    EXPECT_EQ(Manager->GetFileName(), u"New Project");
    EXPECT_FALSE(Manager->HasFileName());
    EXPECT_EQ(Manager->GetProjectName(), u"New Project");
    EXPECT_FALSE(Manager->IsModified());
    EXPECT_FALSE(Manager->IsAutoSavePending());
    EXPECT_EQ(Manager->GetLoadedVersion(), 0x08020304u);
    EXPECT_EQ(Manager->GetFileVersion(), 0x08020304u);
    EXPECT_EQ(RootAt(2), Manager->GetActiveProject()->AsQVO()->AsBO());
}

TEST_F(QVProjectManagerTest, CloseProjectKeepsTheFileNameAndLeavesNoProject)
{
    ASSERT_TRUE(Manager->NewProject(0));
    (void)Manager->CreateTemp(11);
    Manager->CloseProject();
    EXPECT_EQ(Manager->GetActiveProject(), nullptr);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
    EXPECT_EQ(RootAt(2), nullptr);
    EXPECT_EQ(RootAt(3), nullptr);
    EXPECT_EQ(Manager->GetFileName(), u"New Project");
    EXPECT_FALSE(Manager->IsProjectOpen());
    EXPECT_EQ(Manager->GetProjectName(), u"New Project");
}

TEST_F(QVProjectManagerTest, TemporaryProjectsTakeTheirIdsByFileKind)
{
    struct TCase
    {
        std::uint32_t FileKind;
        std::uint32_t ActiveID;
        std::uint32_t TempID;
    };
    const TCase cases[] = {{30, 2, 3}, {27, 2, 3}, {11, 3, 2}, {33, 3, 2}};
    ASSERT_TRUE(Manager->NewProject(0));
    IQVProject* active = Manager->GetActiveProject();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FileKind);
        IQVProject* temp = Manager->CreateTemp(c.FileKind);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(Manager->GetTempProject(), temp);
        EXPECT_EQ(IDOf(active), c.ActiveID);
        EXPECT_EQ(IDOf(temp), c.TempID);
        EXPECT_EQ(RootAt(c.TempID), temp->AsQVO()->AsBO());
        Manager->DiscardTemp();
        EXPECT_EQ(Manager->GetTempProject(), nullptr);
        EXPECT_EQ(Manager->GetActiveProject(), active);
        EXPECT_EQ(IDOf(active), 2u);
        EXPECT_EQ(RootAt(2), active->AsQVO()->AsBO());
        EXPECT_EQ(RootAt(3), nullptr) << "the temporary project is no root once it is gone";
    }
}

TEST_F(QVProjectManagerTest, ActivateTempReplacesTheActiveProject)
{
    ASSERT_TRUE(Manager->NewProject(0));
    IQVProject* temp = Manager->CreateTemp(11);
    Manager->ActivateTemp();
    EXPECT_EQ(Manager->GetActiveProject(), temp);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
    EXPECT_EQ(IDOf(temp), 2u);
    EXPECT_EQ(RootAt(2), temp->AsQVO()->AsBO());
    EXPECT_EQ(RootAt(3), nullptr);
    EXPECT_TRUE(Manager->IsProjectOpen());
}

TEST_F(QVProjectManagerTest, ActivateTempClearsTheOldProjectsHistoryFirst)
{
    ASSERT_TRUE(Manager->NewProject(0));
    (void)Manager->CreateTemp(11);
    IQVProject* old = Manager->GetActiveProject();
    Bo_ns::IUndoManager* undo = old->GetUndoManager();
    undo->BeginEditOperation();
    undo->SaveObject(old->GetGlobalData()->AsQVO()->AsBO(), u"Change", u"", u"");
    undo->EndEditOperation(u"Change");
    ASSERT_NE(undo->GetLastStep(), nullptr);
    bool clearedBeforeDestruction = false;
    undo->SetCallback(Bo_ns::TUndoNotify{
        &clearedBeforeDestruction,
        [](void* flag, Bo_ns::IUndoManager*, Platform::UStringView, std::uint16_t kind) {
            if (kind == Bo_ns::unCleared)
                *static_cast<bool*>(flag) = true;
        }});
    Manager->ActivateTemp();
    EXPECT_TRUE(clearedBeforeDestruction);
}

TEST_F(QVProjectManagerTest, AFailureBetweenCreateAndActivateGivesTheActiveProjectItsIdBack)
{
    ASSERT_TRUE(Manager->NewProject(0));
    IQVProject* active = Manager->GetActiveProject();
    try {
        TQVProjectManager::TTempScope scope(*Manager, 11);
        EXPECT_EQ(IDOf(active), 3u);
        EXPECT_EQ(IDOf(scope.Project()), 2u);
        throw std::runtime_error("the read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(IDOf(active), 2u);
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
    EXPECT_EQ(RootAt(2), active->AsQVO()->AsBO());
    EXPECT_EQ(RootAt(3), nullptr);
    {
        TQVProjectManager::TTempScope scope(*Manager, 11);
        IQVProject* temp = scope.Project();
        scope.Activate();
        EXPECT_EQ(Manager->GetActiveProject(), temp);
    }
    EXPECT_EQ(IDOf(Manager->GetActiveProject()), 2u) << "an activated scope discards nothing";
}

TEST_F(QVProjectManagerTest, SubProjectsTakeTheLowestFreeIdFrom255)
{
    IQVProject* first = Manager->CreateSubProject();
    IQVProject* second = Manager->CreateSubProject();
    EXPECT_EQ(IDOf(first), 255u);
    EXPECT_EQ(IDOf(second), 256u);
    EXPECT_EQ(first->GetProjectManager(), Manager.get());
    IQVProject* discarded = first;
    Manager->DiscardOpenSubProject(discarded);
    EXPECT_EQ(discarded, nullptr);
    IQVProject* third = Manager->CreateSubProject();
    EXPECT_EQ(IDOf(third), 255u);
    IQVProject* fourth = Manager->CreateSubProject();
    EXPECT_EQ(IDOf(fourth), 257u);
    // A project that is no sub-project of the manager stays.
    ASSERT_TRUE(Manager->NewProject(0));
    IQVProject* active = Manager->GetActiveProject();
    Manager->DiscardOpenSubProject(active);
    EXPECT_EQ(active, Manager->GetActiveProject());
    IQVProject* none = nullptr;
    Manager->DiscardOpenSubProject(none);
    // The manager destroys the sub-projects nobody discarded.
}

TEST_F(QVProjectManagerTest, SettingsAreStoredAsGiven)
{
    EXPECT_EQ(Manager->SetBackupCount(25), 20u);
    EXPECT_EQ(Manager->GetBackupCount(), 20u);
    EXPECT_EQ(Manager->SetBackupCount(3), 3u);
    Manager->SetBackupDir(u"/srv/backups");
    EXPECT_EQ(Manager->GetBackupDir(), u"/srv/backups");
    EXPECT_TRUE(Manager->SetActionFlag(true));
    EXPECT_FALSE(Manager->SetActionFlag(true));
    EXPECT_TRUE(Manager->GetActionFlag());
    EXPECT_EQ(Manager->AsFittingProvider(), static_cast<IHWFittingProvider*>(Manager.get()));
    Manager->SetFileVersion(0x08020105);
    EXPECT_EQ(Manager->GetVersionRecord().Values[Bo_ns::bfvDataVersion], 0x08020105u);
    EXPECT_EQ(&Manager->GetVersionRecord(), &Bo_ns::ProjectDataVersion());
}

TEST_F(QVProjectManagerTest, TheConstructorSetsTheVersionRecord)
{
    Bo_ns::ProjectDataVersion() = {};
    TQVProjectManager manager(false);
    const Bo_ns::TBlockFilterVersion& record = manager.GetVersionRecord();
    EXPECT_EQ(record.Values[Bo_ns::bfvDataVersion], 0u);
    EXPECT_EQ(record.Values[Bo_ns::bfvLowestSoftwareVersion], 0x08020000u);
    EXPECT_EQ(record.Values[Bo_ns::bfvLowestFirmwareVersion], 0x08016300u);
    EXPECT_EQ(record.Values[Bo_ns::bfvLowestFileVersion], 0x07040000u);
    EXPECT_EQ(manager.GetActiveProject(), nullptr);
    EXPECT_FALSE(manager.AreMasterConfigsLoaded());
}

TEST_F(QVProjectManagerTest, TheInitialisingConstructorLoadsAndMakesAProject)
{
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    TQVProjectManager manager(true);
    EXPECT_TRUE(manager.AreMasterConfigsLoaded());
    EXPECT_TRUE(Dspfunctions_ns::TDSPFunctionsInfo::IsRead());
    ASSERT_NE(manager.GetActiveProject(), nullptr);
    EXPECT_EQ(manager.GetProjectFileType(), 30u);
    EXPECT_TRUE(manager.IsProjectOpen());
    EXPECT_TRUE(manager.IsProjectStable());
    // A second load reads nothing again.
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    manager.LoadMasterConfigs();
    EXPECT_FALSE(Dspfunctions_ns::TDSPFunctionsInfo::IsRead());
}

TEST_F(QVProjectManagerTest, AStateCallbackHearsItsReplacementAndItsInstallation)
{
    std::vector<std::pair<char, std::int32_t>> heard;
    struct TListener
    {
        char Name;
        std::vector<std::pair<char, std::int32_t>>* Heard;
        void OnState(IQVProjectManager*, std::int32_t state) { Heard->push_back({Name, state}); }
    };
    TListener first{'a', &heard};
    TListener second{'b', &heard};
    const auto bindFirst = TQVStateCallback::Bind<TListener, &TListener::OnState>(&first);
    Manager->SetStateCallback(bindFirst);
    Manager->SetStateCallback(bindFirst);
    Manager->SetStateCallback(TQVStateCallback::Bind<TListener, &TListener::OnState>(&second));
    Manager->SetStateCallback({});
    const std::vector<std::pair<char, std::int32_t>> expected = {
        {'a', 7}, {'a', 10}, {'b', 7}, {'b', 10}};
    EXPECT_EQ(heard, expected);
}

TEST_F(QVProjectManagerTest, AProgressCallbackHearsItsReplacementBeforeTheNewOneIsInstalled)
{
    std::vector<TProgressCall> calls;
    struct TListener
    {
        std::string Name;
        std::vector<TProgressCall>* Calls;
        void OnProgress(const void* sender, std::int32_t code, std::int32_t value)
        {
            Calls->push_back({Name, sender == nullptr, code, value});
        }
    };
    TListener first{"first", &calls};
    TListener second{"second", &calls};
    const auto bindFirst = THWFittingProgress::Bind<TListener, &TListener::OnProgress>(&first);
    IHWFittingProvider* provider = Manager->AsFittingProvider();
    provider->SetProgressCallback(bindFirst);
    provider->SetProgressCallback(bindFirst);
    EXPECT_EQ(provider->GetProgressCallback(), bindFirst);
    Manager->SetProgressCallback(
        THWFittingProgress::Bind<TListener, &TListener::OnProgress>(&second));
    Manager->SetProgressCallback({});
    EXPECT_FALSE(Manager->GetProgressCallback());
    const std::vector<TProgressCall> expected = {{"first", true, 1, -1},
                                                 {"first", true, 2, -1},
                                                 {"second", true, 1, -1},
                                                 {"second", true, 2, -1}};
    EXPECT_EQ(calls, expected);
}

TEST_F(QVProjectManagerTest, AnUnofficialDatabaseRestrictsAnOrdinaryUser)
{
    AddDataSet(0x0802FFFF);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_UNOFFICIAL_HWDB_RESTRICTED, 1);
    ASSERT_TRUE(Manager->NewProject(0));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0x21020035u);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"T3O");
    EXPECT_TRUE(Manager->IsRestricted());
    EXPECT_FALSE(Manager->IsEditingAllowed());
    // Nothing lifts the mode, and later projects stay restricted.
    EXPECT_FALSE(Manager->SetRestricted(false));
    ASSERT_TRUE(Manager->NewProject(0));
    EXPECT_FALSE(Manager->IsEditingAllowed());
}

TEST_F(QVProjectManagerTest, AnUnofficialDatabaseOnlyWarnsAnExpert)
{
    AddDataSet(0x0802FFFF);
    Qxmutil_ns::TQXMAppBase app;
    ASSERT_TRUE(app.SetQXMMode(1) || app.GetQXMMode() == 1);
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_UNOFFICIAL_HWDB, 1);
    ASSERT_TRUE(Manager->NewProject(0));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, 0x21020034u);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"T3O");
    EXPECT_TRUE(Manager->IsEditingAllowed());
}

TEST_F(QVProjectManagerTest, AnOfficialDatabaseShowsNothing)
{
    Testing::TScriptedPresenter presenter;
    ASSERT_TRUE(Manager->NewProject(0));
    EXPECT_TRUE(presenter.Requests().empty());
    EXPECT_TRUE(Manager->IsEditingAllowed());
}

// The editor's application service with its edit clipboard, started at its first use and
// stopped at its last release.
class TEditorService : public Qxmutil_ns::TQXMAppServiceBase,
                       public Testing::TNullQV5App,
                       public Bo_ns::IQXMEditClipboard
{
public:
    TEditorService() { SetFlags(Qxmutil_ns::QXM_SERVICE_START_ON_DEMAND, true); }
    bool StartService(Qxmutil_ns::IQXMApp*, const Platform::TGUID&) override
    {
        ++Starts;
        return true;
    }
    bool StopService(Qxmutil_ns::IQXMApp*, const Platform::TGUID&) override
    {
        ++Stops;
        return true;
    }
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override { return this; }
    void Touch() override { ++Touches; }
    // The project model only touches the clipboard; the rest stays empty.
    void Clear() override {}
    void AddObject(Qxm_ctrls::IQXMEditController*, std::int32_t, Bo_ns::IQXMEditObject*) override {}
    const Platform::TGUID* GetClassID() override { return &Bo_ns::EmptyClassID; }
    std::uint32_t GetCount() override { return 0; }
    Bo_ns::IBlockObject* GetSourceContext() override { return nullptr; }
    Platform::UString GetText() override { return Platform::UString(); }
    void CopyObjects(Bo_ns::TObjectsList&) override {}
    Bo_ns::TObjectsList& GetObjects() override { return Objects; }
    std::int32_t GetMode() override { return 0; }
    void FinishCut(Bo_ns::TObjectsList&) override {}
    std::uint32_t GetStamp() override { return 0; }
    void SetPasteRunning(bool) override {}
    bool IsPasteRunning() override { return false; }
    void SetCanPaste(Bo_ns::IBlockObject*, bool) override {}
    bool GetCanPaste(Bo_ns::IBlockObject*) override { return false; }

    Bo_ns::TObjectsList Objects;

    int Starts = 0;
    int Stops = 0;
    int Touches = 0;
};

TEST_F(QVProjectManagerTest, SetModifiedTouchesTheEditClipboardAndReleasesTheService)
{
    Qxmutil_ns::TQXMAppBase app;
    TEditorService editor;
    app.RegisterComponent({u"QV5App", &editor, 0, false, &ClassID_TQV5App});
    Manager->SetModified();
    EXPECT_EQ(editor.Touches, 1);
    EXPECT_EQ(editor.Starts, 1);
    EXPECT_EQ(editor.Stops, 1) << "the last release stops it";
    EXPECT_TRUE(Manager->IsModified());
    EXPECT_TRUE(Manager->IsAutoSavePending());
}

TEST_F(QVProjectManagerTest, SetModifiedWithoutServiceProjectOrStepOnlySetsTheFlags)
{
    Manager->SetModified();
    EXPECT_TRUE(Manager->IsModified());
    ASSERT_TRUE(Manager->NewProject(0));
    IBlockObject* device = Manager->GetActiveProject()->GetNetDevices()->Insert(Bo_ns::END);
    ASSERT_NE(device, nullptr);
    Manager->SetModified();
    EXPECT_TRUE(Manager->IsModified());
    EXPECT_TRUE(Manager->IsAutoSavePending());
    EXPECT_EQ(dynamic_cast<TQVObject*>(device)->GetPropValue<unsigned int>(u"LastChange", false),
              0u);
}

TEST_F(QVProjectManagerTest, SetModifiedStampsTheDevicesTheLastStepHolds)
{
    struct TCase
    {
        const char* Name;
        bool GlobalData;
        std::vector<unsigned int> Expected;
    };
    const auto now = static_cast<unsigned int>(Now);
    const TCase cases[] = {{"one device", false, {0, now}}, {"the global data", true, {now, now}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Output.Clear();
        ASSERT_TRUE(Manager->NewProject(0));
        IQVProject* project = Manager->GetActiveProject();
        std::vector<TQVObject*> devices;
        for (int i = 0; i < 2; ++i)
            devices.push_back(
                dynamic_cast<TQVObject*>(project->GetNetDevices()->Insert(Bo_ns::END)));
        ASSERT_NE(devices[0], nullptr);
        ASSERT_NE(devices[1], nullptr);
        // Both would be named "Device", and the log lines name them.
        (void)devices[0]->GetLabelValue()->SetText(u"First");
        (void)devices[1]->GetLabelValue()->SetText(u"Second");
        Bo_ns::IUndoManager* undo = project->GetUndoManager();
        undo->BeginEditOperation();
        IBlockObject* changed = c.GlobalData ? project->GetGlobalData()->AsQVO()->AsBO()
                                             : static_cast<IBlockObject*>(devices[1]);
        undo->SaveObject(changed, u"Edit", u"", u"");
        undo->EndEditOperation(u"Edit");
        Manager->SetModified();
        for (std::size_t i = 0; i < devices.size(); ++i)
            EXPECT_EQ(devices[i]->GetPropValue<unsigned int>(u"LastChange", false), c.Expected[i])
                << i;
        for (std::size_t i = 0; i < devices.size(); ++i)
            EXPECT_EQ(CountLines(u"Timestamp updated for Device " + devices[i]->GetLabel()),
                      c.Expected[i] == 0 ? 0u : 1u)
                << i;
    }
}

TEST_F(QVProjectManagerTest, TheMessageTableHasItsIdsInOrder)
{
    const std::uint32_t ids[] = {
        0xA1020001, 0xA1020002, 0xA1020003, 0x21020004, 0xA1020007, 0xA1020005, 0xA1020006,
        0xA1020008, 0xA1020009, 0xA102000A, 0xA102000B, 0xA102000C, 0x6102000D, 0x2102000E,
        0x2102000F, 0xA1020010, 0xA1020011, 0xA1020012, 0x61020013, 0x61020014, 0x81020015,
        0xA1020016, 0xA1020017, 0x61020018, 0x61020019, 0x61020030, 0xA1020031, 0x21020020,
        0x21020021, 0x21020022, 0x61020023, 0x21020024, 0x6102001A, 0x6102001B, 0x6102001C,
        0x6102001D, 0x8102001E, 0x21020025, 0x2102002B, 0xA102002C, 0x21020026, 0x21020027,
        0x21020028, 0x21020029, 0x2102002A, 0xA102002D, 0x61020041, 0x6102002F, 0x21020032,
        0x21020033, 0x21020034, 0x21020035, 0xA1020036, 0xA1020037, 0xA1020038, 0xA1020039,
        0xA102003A, 0xA102003B, 0xA1020049, 0x6102003C, 0x6102003D, 0x6102003E, 0x6102003F,
        0xA1020040, 0x61020043, 0x61020044, 0xA1020045, 0xA1020046, 0x61020047, 0x61020048,
        0x6102004A, 0x6102004B, 0x6102004C,
    };
    ASSERT_EQ(std::size(ids), std::size(QVProjectMessages));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(QVProjectMessages[i].Id, ids[i]) << i;
        // Shown without arguments, a registered text comes back as its own formatting.
        EXPECT_EQ(Qxminfo_ns::InfoFormatter->GetMessageText(ids[i]),
                  Platform::Format(u"%08X: ", ids[i])
                      + Platform::FormatV(QVProjectMessages[i].Text, {}))
            << i;
    }
    const auto text = [](std::uint32_t id) {
        return Qxminfo_ns::InfoFormatter->GetMessageText(id).substr(10);
    };
    EXPECT_EQ(text(0xA1020009), u"Couldn't write file.");
    EXPECT_EQ(text(0xA102000B), u"The selected file has the wrong type.");
    EXPECT_EQ(text(0x21020032),
              u"Quorvel corrected some configuration issues during the file load process.\n\n"
              u"Some of them may need your attention. See the message log below for more details");
    EXPECT_EQ(text(0x21020034),
              u"Attention: Project is linked to inofficial HWDB!\n\n- Do not provide this file "
              u"to customers. \n- Close Quorvel before editing official projects!");
}

}  // namespace
