/*
 * Covers what a project does once its data has been read: running queued conversion procedures,
 * moving to the newest hardware data set, refitting devices and binding audio ids to devices
 * again. TRecorder and TFittedDevice stand in for the real procedures and devices and note each
 * call, so the tests can compare order and number. The fixture holds a fresh project and reaches
 * its history, results and version binding through short accessors. A monitor scope records the
 * progress tasks that a run begins and ends.
 */
#include "ProjectFixture.h"

#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;

// Records the order procedures run in, and can queue more while it runs.
struct TRecorder
{
    using TQueue = std::vector<std::pair<std::uint32_t, TRecorder*>>;

    // The project may stay null only while the queue is empty, because Run uses it for each queued
    // entry.
    TRecorder(std::vector<std::string>* runs,
              std::string name,
              TQVProject* project = nullptr,
              TQueue queue = {})
        : Runs(runs)
        , Name(std::move(name))
        , Project(project)
        , Queue(std::move(queue))
    {}

    std::vector<std::string>* Runs;
    std::string Name;
    TQVProject* Project;
    TQueue Queue;

    void Run()
    {
        // The name is noted before more procedures are queued, so the record shows the order in
        // which procedures start.
        Runs->push_back(Name);
        for (const auto& [key, next] : Queue)
            Project->AddAfterLoadProc(key, TAfterLoadProc::Bind<TRecorder, &TRecorder::Run>(next));
    }
    void Throw()
    {
        // Noted before the throw, so a failed procedure still shows in the record.
        Runs->push_back(Name);
        throw std::runtime_error("conversion failed");
    }
    // Binds the address of this recorder, so it must stay in place and outlive the run that calls
    // it.
    TAfterLoadProc Proc() { return TAfterLoadProc::Bind<TRecorder, &TRecorder::Run>(this); }
    TAfterLoadProc Thrower() { return TAfterLoadProc::Bind<TRecorder, &TRecorder::Throw>(this); }
};

// A family device whose refit answers a chosen state, counting the runs.
class TFittedDevice : public TNetDevice
{
public:
    // Giving the project's net devices as parent is enough to make the device appear among all
    // devices of the project; no separate insert is needed.
    TFittedDevice(Bo_ns::IBlockObject* netDevices, std::uint32_t number, std::int32_t answer)
        : TNetDevice(netDevices, number)
        , Answer(answer)
    {}

    std::int32_t GetHWFittingState() const override { return State; }
    void ResetHWFittingState() override
    {
        // State 3 and the completed state return to 0, while other states are left as they are.
        if (State == 3 || State == FittingDone)
            State = 0;
    }
    std::int32_t DoUpdateHWFitting(std::uint8_t option) override
    {
        Options.push_back(option);
        // The chosen answer is taken only from state 0, so a device that was not reset before
        // keeps its former state. Options grows on each call, whether or not the state changes.
        if (State == 0)
            State = Answer;
        return State;
    }

    std::int32_t Answer;
    std::int32_t State = 0;
    std::vector<std::uint8_t> Options;
};

class QVProjectLoadingTest : public ProjectFixture
{
protected:
    // Needs at least one entry: with an empty history the unsigned index would wrap around.
    THistoryItem& LastEntry()
    {
        Bo_ns::IBOBaseVector* history = Project->GetHistory();
        return *dynamic_cast<THistoryItem*>(history->GetByIndex(history->Size() - 1));
    }
    UString LastMessage() { return LastEntry().GetPropertyText(u"Message", nullptr, u""); }
    std::uint32_t HistorySize() { return Project->GetHistory()->Size(); }

    IQVDataHWInfo& Binding() { return *Project->GetGlobalData()->GetDataHWInfo(); }
    Bo_ns::IQXMResultInfos& Results() { return *Project->GetExtraData()->GetResultInfos(); }

    Hwinfo_ns::THWInfoRoot& DataSet(std::uint32_t version)
    {
        return *dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
    }

    // Returns void because ASSERT needs that. A failed ASSERT leaves only this helper and the
    // calling test goes on.
    void AddChangeMessage(std::uint32_t dataSet, std::uint32_t version, const char16_t* text)
    {
        auto* message = dynamic_cast<Hwinfo_ns::THWChangeMessage*>(
            DataSet(dataSet).GetChangeMessageVector().Insert(Bo_ns::END));
        ASSERT_NE(message, nullptr);
        (void)message->SetID(version, 0);
        ASSERT_EQ(message->SetPropValue(u"Message", UString(text)), 1);
    }

    // Initialised after the base fixture's constructor has registered the classes and filled the
    // database, and destroyed before the base destructor removes them.
    std::unique_ptr<TQVProject> Project = NewProject();
    std::vector<std::string> Runs;
};

TEST_F(QVProjectLoadingTest, ProceduresRunByKeyThenInTheOrderTheyWereQueued)
{
    TRecorder later{&Runs, "0x08000000"};
    TRecorder first{&Runs, "0x07630000 first"};
    TRecorder second{&Runs, "0x07630000 second"};
    // Queued with the highest key first, so the expected result can only come from ordering by
    // key. The two procedures sharing 0x07630000 keep their order of queueing.
    Project->AddAfterLoadProc(0x08000000, later.Proc());
    Project->AddAfterLoadProc(0x07630000, first.Proc());
    Project->AddAfterLoadProc(0x07630000, second.Proc());
    Testing::TMonitorScope monitor;

    Project->RunAfterLoadProcs();

    EXPECT_EQ(Runs,
              (std::vector<std::string>{"0x07630000 first", "0x07630000 second", "0x08000000"}));
    EXPECT_TRUE(Project->GetAfterLoadProcs().empty());
    // The task counts the two distinct keys, not the three procedures.
    EXPECT_EQ(monitor.Monitor.CallsOf("BeginTask"),
              (std::vector<std::string>{"BeginTask(Project check,2)"}));
    EXPECT_EQ(monitor.Monitor.CallsOf("EndTask"), (std::vector<std::string>{"EndTask(1)"}));
}

TEST_F(QVProjectLoadingTest, ProceduresQueuedWhileRunningRunUnlessTheirKeyHasPassed)
{
    TRecorder same{&Runs, "same key"};
    TRecorder later{&Runs, "later key"};
    TRecorder earlier{&Runs, "earlier key"};
    // While key 0x08000000 runs, it queues three more. One with the same key goes behind the
    // current one and is still reached, 0x08010000 comes later, and 0x07000000 sorts before the
    // current position and is passed over.
    TRecorder running{&Runs,
                      "running",
                      Project.get(),
                      {{0x08000000, &same}, {0x08010000, &later}, {0x07000000, &earlier}}};
    Project->AddAfterLoadProc(0x08000000, running.Proc());

    Project->RunAfterLoadProcs();

    EXPECT_EQ(Runs, (std::vector<std::string>{"running", "same key", "later key"}));
    // The procedure that was passed over is dropped with the rest, so a later run does not pick it
    // up.
    EXPECT_TRUE(Project->GetAfterLoadProcs().empty());
}

TEST_F(QVProjectLoadingTest, AProcedureThatThrowsEndsTheRunAndReachesTheCaller)
{
    TRecorder failing{&Runs, "failing"};
    TRecorder after{&Runs, "after"};
    Project->AddAfterLoadProc(0x07630000, failing.Thrower());
    Project->AddAfterLoadProc(0x08000000, after.Proc());
    // With this message set, a run that finishes would add a history entry. The unchanged count
    // below shows that the exception came before that step.
    Project->GetAfterLoadMessage() = u"not yet";
    const std::uint32_t entries = HistorySize();
    Testing::TMonitorScope monitor;

    EXPECT_THROW(Project->RunAfterLoadProcs(), std::runtime_error);

    EXPECT_EQ(Runs, (std::vector<std::string>{"failing"}));
    // The procedure with the higher key has not run and stays queued.
    EXPECT_EQ(Project->GetAfterLoadProcs().count(0x08000000), 1u);
    EXPECT_EQ(HistorySize(), entries);
    // The task ends with the run, so the monitor is not left inside it.
    EXPECT_EQ(monitor.Monitor.CallsOf("EndTask"), (std::vector<std::string>{"EndTask(0)"}));
}

TEST_F(QVProjectLoadingTest, TheAfterLoadMessageBecomesAHiddenEntryAndIsKept)
{
    const std::uint32_t entries = HistorySize();
    // With no message the run adds nothing to the history.
    Project->RunAfterLoadProcs();
    EXPECT_EQ(HistorySize(), entries);

    Project->GetAfterLoadMessage() += u"Converted";
    Project->RunAfterLoadProcs();
    ASSERT_EQ(HistorySize(), entries + 1);
    EXPECT_EQ(LastMessage(), u"Converted");
    EXPECT_EQ(LastEntry().GetPropValue<unsigned char>(u"Hidden", false), 1);
    // The run reads the message without clearing it, so it can still be asked for afterwards.
    EXPECT_EQ(Project->GetAfterLoadMessage(), u"Converted");
}

TEST_F(QVProjectLoadingTest, TheUpdateMovesTheProjectToTheNewestDataSet)
{
    // The three messages probe the borders of the range. The version the project leaves is
    // excluded and the one it reaches is included, so moving from 0x08010000 to 0x08020200 reports
    // the second and third message only.
    AddChangeMessage(NewestDataSet, 0x08010000, u"Same version: not between");
    AddChangeMessage(NewestDataSet, 0x08020000, u"Fader module revised");
    AddChangeMessage(NewestDataSet, 0x08020200, u"Stage box ports renamed");
    (void)Binding().SetProjectHWInfoVersion(OlderDataSet);
    (void)Database->SelectDataSet(OlderDataSet);
    // Results and history may already hold entries of the new project, so the checks count from
    // these sizes.
    const std::uint32_t results = Results().GetObjectVector()->GetBaseVector()->Size();
    const std::uint32_t entries = HistorySize();
    Testing::TMonitorScope monitor;

    Project->UpdateHWInfoVersion();

    EXPECT_EQ(Database->GetActiveDataSetID(), NewestDataSet);
    EXPECT_EQ(Binding().GetProjectHWInfoVersion(), NewestDataSet);
    // The former version stays readable after the update has ended, until
    // ClearPreviousHWInfoVersion sets it to 0.
    EXPECT_EQ(Project->GetPreviousHWInfoVersion(), OlderDataSet);
    EXPECT_FALSE(Project->IsHWInfoUpdateRunning());
    ASSERT_EQ(Results().GetObjectVector()->GetBaseVector()->Size(), results + 2);
    const char16_t* texts[] = {u"Fader module revised", u"Stage box ports renamed"};
    for (std::uint32_t index = 0; index < 2; ++index) {
        auto* info = dynamic_cast<Bo_ns::IQXMResultInfo*>(
            Results().GetObjectVector()->GetBaseVector()->GetByIndex(results + index));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetDataOpType(), 1);
        EXPECT_EQ(info->GetSeverity(), 4);
        EXPECT_EQ(info->GetMessageText({}), texts[index]);
    }
    ASSERT_EQ(HistorySize(), entries + 1);
    // The top byte, the next byte and the low 16 bits are written as decimal numbers: 0x08020200
    // gives 8, 2 and 0x0200, which is 512.
    EXPECT_EQ(LastMessage(), u"Updated Config HWDB from 8.1.0 to 8.2.512");
    EXPECT_EQ(LastEntry().GetPropValue<unsigned char>(u"Hidden", false), 1);
    // The number of steps is the project's own sum of child item counts, so it is computed here
    // instead of being fixed in the test.
    const std::string begin =
        "BeginTask(\nCheck modules HWInfo," + std::to_string(Project->SumChildItemCounts()) + ")";
    EXPECT_EQ(monitor.Monitor.CallsOf("BeginTask"), (std::vector<std::string>{begin}));

    Project->ClearPreviousHWInfoVersion();
    EXPECT_EQ(Project->GetPreviousHWInfoVersion(), 0u);
}

TEST_F(QVProjectLoadingTest, WithoutAnActiveMonitorTheUpdateTaskHasNoSteps)
{
    (void)Binding().SetProjectHWInfoVersion(OlderDataSet);
    // The false makes the monitor inactive. The version must still move, only the progress task is
    // left out.
    Testing::TMonitorScope monitor(false);
    Project->UpdateHWInfoVersion();
    EXPECT_EQ(Binding().GetProjectHWInfoVersion(), NewestDataSet);
    EXPECT_TRUE(monitor.Monitor.CallsOf("BeginTask").empty());
}

TEST_F(QVProjectLoadingTest, AProjectAtVersionZeroOrTheNewestIsNotUpdated)
{
    // Version 0 and the newest version both mean there is nothing to do: no history entry, no
    // previous version, and the active data set stays the older one although a newer one exists.
    for (const std::uint32_t version : {0u, NewestDataSet}) {
        SCOPED_TRACE(version);
        // A fresh project for each version keeps the first round's state out of the second.
        auto project = NewProject(3);
        IQVDataHWInfo& binding = *project->GetGlobalData()->GetDataHWInfo();
        (void)binding.SetProjectHWInfoVersion(version);
        (void)Database->SelectDataSet(OlderDataSet);
        const std::uint32_t entries = project->GetHistory()->Size();
        project->UpdateHWInfoVersion();
        EXPECT_EQ(binding.GetProjectHWInfoVersion(), version);
        EXPECT_EQ(project->GetHistory()->Size(), entries);
        EXPECT_EQ(project->GetPreviousHWInfoVersion(), 0u);
        EXPECT_EQ(Database->GetActiveDataSetID(), OlderDataSet);
    }
}

TEST_F(QVProjectLoadingTest, RefitsStopRunningOnceOneDoesNotComplete)
{
    auto* netDevices = dynamic_cast<Bo_ns::IBlockObject*>(Project->GetNetDevices());
    auto fitted = std::make_unique<TFittedDevice>(netDevices, 3, IBaseDevice::FittingDone);
    // This device answers 3 instead of the completed state, which makes the whole run return false
    // and keeps the device after it from being refitted.
    auto failed = std::make_unique<TFittedDevice>(netDevices, 4, 3);
    auto skipped = std::make_unique<TFittedDevice>(netDevices, 5, IBaseDevice::FittingDone);
    // Starts as completed, so the single option recorded below shows that the run reset the device
    // first; the device would be called again only from state 0 to take its answer.
    fitted->State = IBaseDevice::FittingDone;
    skipped->State = 3;
    ASSERT_EQ(Project->GetAllDevices()->Size(), 3u);
    ASSERT_EQ(fitted->DeviceKind(), IBaseDevice::KindFamily);

    EXPECT_FALSE(Project->RunConfigVersionUpdates());
    EXPECT_EQ(fitted->Options, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(failed->Options, (std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(skipped->Options.empty());
    // The reset reaches this device too, from 3 to 0, although its refit never runs. Resetting is
    // therefore not cut short by a failed refit.
    EXPECT_EQ(skipped->State, 0);

    // Destroying the two devices also takes them out of the project, so the next run meets only
    // the one that completes.
    skipped.reset();
    failed.reset();
    fitted->State = IBaseDevice::FittingDone;
    EXPECT_TRUE(Project->RunConfigVersionUpdates());
}

TEST_F(QVProjectLoadingTest, ADeviceWhoseFitterFindsNothingIsFitted)
{
    TNetDevice device(dynamic_cast<Bo_ns::IBlockObject*>(Project->GetNetDevices()), 3);
    EXPECT_EQ(device.DoUpdateHWFitting(1), IBaseDevice::FittingDone);
    // The result is kept as the device's state and not just returned.
    EXPECT_EQ(device.GetHWFittingState(), IBaseDevice::FittingDone);
}

TEST_F(QVProjectLoadingTest, LogicSendersLeftAreTheConstantLessTheSendingDevices)
{
    Hwinfo_ns::THWDefines& defines = DataSet(OlderDataSet).GetConsts();
    auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
    ASSERT_NE(define, nullptr);
    // The limit is looked up under this name in the constants of the active data set, so it is
    // added to the older set, which is then selected.
    define->SetValName(u"MAX_LOGIC_SENDERS");
    define->SetValue(10);
    Platform::TMemoryStream stream;
    Testing::TTestFilter filter(stream, 0);
    defines.UpgradeData(filter);
    (void)Database->SelectDataSet(OlderDataSet);

    std::vector<TQVObject*> devices;
    for (int index = 0; index < 3; ++index)
        devices.push_back(dynamic_cast<TQVObject*>(Project->GetNetDevices()->Insert(Bo_ns::END)));
    (void)Project->GetThirdPartyDevices()->Insert(Bo_ns::END);
    ASSERT_EQ(Project->GetAllDevices()->Size(), 4u);
    // Four devices exist, but none sends logic yet, so the full limit of 10 is left.
    EXPECT_EQ(Project->CheckMaxLogicSenders(), 10);
    for (TQVObject* device : {devices[0], devices[2]})
        ASSERT_EQ(device->SetPropValue(u"SendLogicControl", true), 1);
    // Two of the four devices now send, which leaves 10 - 2 = 8. The mere presence of the other
    // two does not count.
    EXPECT_EQ(Project->CheckMaxLogicSenders(), 8);
}

TEST_F(QVProjectLoadingTest, EveryRegisteredAudioIDTakesItsDeviceAgain)
{
    // Ids read before their device exist know no device kind until they are re-initialised.
    TAudioID early(Project.get(), Project->GetRegisteredValues(2));
    // The top byte of the value is the device number: 0x0300ABCD refers to device 3, which is
    // created below, and 0x0400ABCD to device 4, which never exists.
    early.ReInit(nullptr, 0x0300ABCD);
    TAudioID other(Project.get(), Project->GetRegisteredValues(2));
    other.ReInit(nullptr, 0x0400ABCD);
    ASSERT_EQ(early.DeviceKind(), 0);
    auto* device = dynamic_cast<TQVObject*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(device, nullptr);
    (void)device->SetID(3, 0);

    Project->ReInitAllAudioIDs();

    // Re-initialising finds device 3 and takes its kind. The id for the absent device keeps kind
    // 0, and neither value changes, so an unresolved reference is not lost.
    EXPECT_EQ(early.DeviceKind(), IBaseDevice::KindFamily);
    EXPECT_EQ(early.GetValue(), 0x0300ABCDu);
    EXPECT_EQ(other.DeviceKind(), 0);
    EXPECT_EQ(other.GetValue(), 0x0400ABCDu);
}

}  // namespace
