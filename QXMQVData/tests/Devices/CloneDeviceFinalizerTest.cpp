/*
 * Drives the generation of clone configurations from draft devices on a project held in memory,
 * and checks what a run returns, reports and leaves behind. Helpers add drafts and clones with
 * chosen change times and mark the clones as pending. CloneDrafts then works through the pending
 * set, and the tests read the result from the clone's record, the finalizer's images and the
 * recorded monitor calls. The data version and the block filter factory are process-wide state, so
 * the fixture sets the version before it makes the project and puts both back when it goes. Clone
 * times, draft times and device numbers are picked so that a mixed-up value shows in a comparison.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Devices/CloneDeviceFinalizer.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

// Differs from the clone times used below, so a test can tell which of the two an image entry or a
// record holds. It must not be 0: a draft with time 0 counts as unchanged and is not captured.
constexpr std::uint32_t DraftTime = 1000;

// A big binary filter whose every top-level write fails, as a device configuration that
// cannot be written does.
class TFailingConfigFilter : public Bo_ns::TBigBinaryFilter
{
public:
    using TBigBinaryFilter::TBigBinaryFilter;
    Bo_ns::TFilterResult Write(Platform::UStringView /*name*/,
                               Bo_ns::IBlockObject* /*object*/) override
    {
        return Bo_ns::frError;
    }
};

// Holds one project per test. Devices returned by the helpers belong to the project's lists, so
// the references end when a device is deleted from its list or replaced by a run.
class CloneDeviceFinalizerTest : public Testing::ProjectFixture
{
protected:
    CloneDeviceFinalizerTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        // The old database is released before this one is created, and both steps come before the
        // project, which is made with the new database in place.
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        // std::exchange puts the new version in place and hands back the old one, which the
        // destructor needs. NameInStream copies the same global for its reader, so streams are
        // written and read under one version.
        DataVersion =
            std::exchange(Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion], 0x08020000u);
        Project = NewProject();
        Finalizer = dynamic_cast<TCloneDeviceFinalizer*>(Project->GetCloneDeviceFinalizer());
        EXPECT_NE(Finalizer, nullptr);
    }
    // Runs even when an ASSERT leaves a test early, so a test that installs a filter factory need
    // not remove it. The body runs before the members are destroyed, so the project goes after the
    // factory and the version are reset.
    ~CloneDeviceFinalizerTest() override
    {
        Bo_ns::SetBlockFilterFactory({});
        Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = DataVersion;
    }

    // The change time is set after the name, so the given value stands whatever setting the name
    // does to it.
    TNetDevice& AddDraft(const char16_t* name, std::uint32_t lastChange = DraftTime)
    {
        auto* draft = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        EXPECT_NE(draft, nullptr);
        draft->SetDefaultName();
        (void)draft->SetPropValue(u"Name", UString(name));
        (void)draft->SetPropValue(u"LastChange", lastChange);
        return *draft;
    }
    // With a null draft the clone's draft number is left as it was made, for tests that set it
    // themselves. The clone is marked pending last, because SetPending accepts only the number of
    // a clone that is already in the project.
    TCloneDevice& AddClone(TBaseDevice* draft, std::uint32_t lastChange)
    {
        auto* clone = dynamic_cast<TCloneDevice*>(Project->GetCloneDevices()->Insert(Bo_ns::END));
        EXPECT_NE(clone, nullptr);
        clone->SetDefaultName();
        (void)clone->SetPropValue(u"LastChange", lastChange);
        if (draft)
            SetDraft(*clone, draft->GetID());
        (void)Finalizer->SetPending(clone->GetID(), true);
        return *clone;
    }
    static TCloneDeviceConfig& Config(TCloneDevice& clone)
    {
        return *dynamic_cast<TCloneDeviceConfig*>(clone.GetCloneConfig());
    }
    static void SetDraft(TCloneDevice& clone, std::uint32_t number)
    {
        (void)Config(clone).SetPropValue(u"Draft", number);
    }
    // Returns a copy, so a stream taken before a run can be compared with the record after it.
    static TBytes StreamOf(TCloneDevice& clone)
    {
        const std::span<const std::uint8_t> bytes =
            Config(clone).GetConfigStream().GetStream().Bytes();
        return TBytes(bytes.begin(), bytes.end());
    }
    // The draft's change time at which the clone's record was generated. It is 0 until a
    // generation succeeds, which is how the tests see that a failed one left no mark.
    static std::uint32_t DraftChangeTimeOf(TCloneDevice& clone)
    {
        return Config(clone).GetDraftChangeTime();
    }
    // The device block of a configuration stream read into a family device of a project of
    // its own: its name as the stream gives it.
    UString NameInStream(const TBytes& bytes)
    {
        Platform::TMemoryStream stream;
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Writing leaves the position behind the last byte; without this the reader would start at
        // the end.
        stream.SetPosition(0);
        // A separate project takes the global data read below, so the project under test is not
        // overwritten by its own stream.
        const std::unique_ptr<TQVProject> other = NewProject(3);
        // The device names the other project's list as its parent without being inserted into it.
        // It is declared after that project and is therefore destroyed before it.
        TNetDevice copy(dynamic_cast<Bo_ns::IBlockObject*>(other->GetNetDevices()), 0);
        Bo_ns::TBlockFilterVersion version = Bo_ns::ProjectDataVersion();
        std::unique_ptr<Bo_ns::TBlockFilter> reader =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBigBinary, stream, 6, &version);
        // The global data block is read before the device block; keep the two reads in this order.
        EXPECT_EQ(reader->Read(u"QG6", other->GetGlobalData()->AsQVO()->AsBO()), Bo_ns::frOk);
        EXPECT_EQ(reader->Read(u"QX6", &copy), Bo_ns::frOk);
        return copy.GetPropertyText(u"Name", nullptr, u"?");
    }
    // A set, so two devices with the same number count once. Comparing it before and after a run
    // shows a number that was lost, changed or added, but not a duplicate; tests therefore also
    // check list sizes or single numbers.
    std::set<std::uint32_t> DeviceNumbers()
    {
        std::set<std::uint32_t> numbers;
        Bo_ns::IBOBaseVector* devices = Project->GetAllDevices();
        for (std::uint32_t index = 0; index < devices->Size(); ++index)
            numbers.insert(
                dynamic_cast<Bo_ns::TBOBaseVector*>(devices)->GetByIndex(index)->GetID());
        return numbers;
    }
    // The run's own tasks, without those of the configuration it has generated.
    static std::vector<std::string> Tasks(const Testing::TMonitorScope& monitor)
    {
        // rfind with position 0 can match only at the start of the string, so this is a prefix
        // test. The calls keep the order in which they were made.
        std::vector<std::string> tasks;
        for (const std::string& call : monitor.Monitor.CallsOf("BeginTask")) {
            if (call.rfind("BeginTask(Cloning", 0) == 0)
                tasks.push_back(call);
        }
        return tasks;
    }
    // The ends of the outer task and of the inner tasks.
    static std::vector<std::string> Ends(const Testing::TMonitorScope& monitor)
    {
        std::vector<std::string> ends;
        // Equals the number of entries in the stack of flags below. An EndTask with no open task
        // is skipped, which keeps back() from being called on an empty vector.
        int depth = 0;
        std::vector<bool> own;
        for (const std::string& call : monitor.Monitor.Calls) {
            if (call.rfind("BeginTask(", 0) == 0) {
                own.push_back(call.rfind("BeginTask(Cloning", 0) == 0);
                ++depth;
            } else if (call.rfind("EndTask(", 0) == 0 && depth > 0) {
                // An EndTask call carries only its result, so the flag pushed by the matching
                // BeginTask decides whether it is kept. With the outer task, one clone's task and
                // one foreign task open, the flags are true, true, false: the first end is
                // dropped, the next two are kept. The outer task's end is thus the last entry.
                if (own.back())
                    ends.push_back(call);
                own.pop_back();
                --depth;
            }
        }
        return ends;
    }

    // The version found at construction, kept only to be restored.
    std::uint32_t DataVersion = 0;
    std::unique_ptr<TQVProject> Project;
    // Not owned here: it comes from the project and is used only while the project lives.
    TCloneDeviceFinalizer* Finalizer = nullptr;
};

TEST_F(CloneDeviceFinalizerTest, OnlyLiveClonesArePending)
{
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& clone = AddClone(&draft, 1);
    // A number of a device that is no clone and a number no clone has are both refused, and
    // neither enters the set. The clone is in it already because AddClone put it there.
    EXPECT_FALSE(Finalizer->SetPending(draft.GetID(), true));
    EXPECT_FALSE(Finalizer->SetPending(99, true));
    EXPECT_EQ(Finalizer->GetData().Pending, (std::set<std::uint32_t>{clone.GetID()}));
    // The result says whether the set changed: the first removal does, the second finds nothing to
    // remove.
    EXPECT_TRUE(Finalizer->SetPending(clone.GetID(), false));
    EXPECT_FALSE(Finalizer->SetPending(clone.GetID(), false));
    EXPECT_TRUE(Finalizer->SetPending(clone.GetID(), true));
    Finalizer->ClearPending();
    EXPECT_TRUE(Finalizer->GetData().Pending.empty());
}

TEST_F(CloneDeviceFinalizerTest, AnEmptyPendingSetHasNothingToDo)
{
    Testing::TMonitorScope monitor;
    EXPECT_EQ(Finalizer->CloneDrafts(false), 0u);
    EXPECT_EQ(monitor.Monitor.CallsOf("BeginTask"),
              (std::vector<std::string>{"BeginTask(Cloning devices...,0)"}));
    EXPECT_EQ(monitor.Monitor.CallsOf("SetDetailText"),
              (std::vector<std::string>{"SetDetailText(Nothing todo...)"}));
    // The run succeeds although it returns 0, since success means that the count equals the number
    // of pending clones, here 0 of 0.
    EXPECT_EQ(Ends(monitor), (std::vector<std::string>{"EndTask(1)"}));
}

// One image of the draft serves both clones; each stream carries its clone's identity, and
// afterwards the lists hold what they held and every device its own number.
TEST_F(CloneDeviceFinalizerTest, TwoClonesOfOneDraftAreGeneratedFromOneImage)
{
    TNetDevice& draft = AddDraft(u"Studio");
    // Both clones get the same time because the image entry remembers just one clone time; with
    // unequal times a later run would behave differently.
    TCloneDevice& first = AddClone(&draft, 2000);
    TCloneDevice& second = AddClone(&draft, 2000);
    (void)second.SetPropValue(u"Name", UString(u"Annex"));
    // Taken before the run, which gives devices working numbers for a while and has to give the
    // old ones back.
    const std::set<std::uint32_t> numbers = DeviceNumbers();
    Testing::TMonitorScope monitor;

    EXPECT_EQ(Finalizer->CloneDrafts(false), 2u);
    // The number in the outer task is the count of pending clones. The one in an inner task is 2
    // however many clones there are, as the runs with a single clone show.
    EXPECT_EQ(Tasks(monitor), (std::vector<std::string>{
                                  "BeginTask(Cloning devices...,2)",
                                  "BeginTask(Cloning 'Studio' as 'Vedov_2',2)",
                                  "BeginTask(Cloning 'Studio' as 'Annex',2)",
                              }));
    // Each inner task ends before the outer one.
    EXPECT_EQ(Ends(monitor), (std::vector<std::string>{"EndTask(1)", "EndTask(1)", "EndTask(1)"}));
    // Images are keyed by the draft's number, so two clones of one draft share an entry.
    ASSERT_EQ(Finalizer->GetData().Images.size(), 1u);
    const TMemoryStreamObject& entry = Finalizer->GetData().Images.at(draft.GetID());
    EXPECT_FALSE(entry.GetImage().Bytes().empty());
    EXPECT_EQ(entry.GetTime(TMemoryStreamObject::DraftChangeTime), DraftTime);
    EXPECT_EQ(entry.GetTime(TMemoryStreamObject::CloneChangeTime), 2000u);
    EXPECT_EQ(DraftChangeTimeOf(first), DraftTime);
    EXPECT_EQ(DraftChangeTimeOf(second), DraftTime);
    EXPECT_EQ(NameInStream(StreamOf(first)), u"Vedov_2");
    EXPECT_EQ(NameInStream(StreamOf(second)), u"Annex");

    EXPECT_EQ(DeviceNumbers(), numbers);
    // Only the draft is left in the list: the scratch device used for the generation is gone.
    EXPECT_EQ(Project->GetNetDevices()->Size(), 1u);
    EXPECT_EQ(first.GetID(), 65u);
    EXPECT_EQ(second.GetID(), 66u);
    EXPECT_EQ(draft.GetPropertyText(u"Name", nullptr, u"?"), u"Studio");
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    // A run does not empty the pending set, so a further run covers the same clones until they are
    // removed or the set is cleared.
    EXPECT_EQ(Finalizer->GetData().Pending.size(), 2u);
}

// Unchanged, a clone is current: counted, and no inner task is begun.
TEST_F(CloneDeviceFinalizerTest, ASecondRunWithNothingChangedGeneratesNothing)
{
    // Each clone has a draft of its own, so each image entry still holds the time of its single
    // clone when the second run compares them.
    TNetDevice& studio = AddDraft(u"Studio");
    TNetDevice& annex = AddDraft(u"Annex", DraftTime + 5);
    TCloneDevice& first = AddClone(&studio, 2000);
    (void)AddClone(&annex, 3000);
    ASSERT_EQ(Finalizer->CloneDrafts(false), 2u);
    const TBytes stream = StreamOf(first);
    Testing::TMonitorScope monitor;

    // The result counts clones that are up to date, whether or not this run generated them.
    EXPECT_EQ(Finalizer->CloneDrafts(false), 2u);
    EXPECT_EQ(Tasks(monitor), (std::vector<std::string>{"BeginTask(Cloning devices...,2)"}));
    EXPECT_EQ(Ends(monitor), (std::vector<std::string>{"EndTask(1)"}));
    EXPECT_EQ(StreamOf(first), stream);
}

// The entry remembers the clone generated last, so of two clones with unequal change times
// the earlier is generated again at every run, and after it the later one.
TEST_F(CloneDeviceFinalizerTest, OfTwoClonesWithUnequalTimesTheEarlierIsGeneratedAgain)
{
    TNetDevice& draft = AddDraft(u"Studio");
    (void)AddClone(&draft, 2000);
    (void)AddClone(&draft, 2001);
    ASSERT_EQ(Finalizer->CloneDrafts(false), 2u);
    // Index 1 is the clone's time. In the next run the first clone's 2000 differs from 2001, so it
    // is generated and the entry becomes 2000. Now the second clone's 2001 differs, so it is
    // generated too and the entry is 2001 again, which is the state the run began with.
    EXPECT_EQ(Finalizer->GetData().Images.at(draft.GetID()).GetTime(1), 2001u);
    Testing::TMonitorScope monitor;

    EXPECT_EQ(Finalizer->CloneDrafts(false), 2u);
    EXPECT_EQ(Tasks(monitor), (std::vector<std::string>{
                                  "BeginTask(Cloning devices...,2)",
                                  "BeginTask(Cloning 'Studio' as 'Vedov_2',2)",
                                  "BeginTask(Cloning 'Studio' as 'Vedov_3',2)",
                              }));
    EXPECT_EQ(Finalizer->GetData().Images.at(draft.GetID()).GetTime(1), 2001u);
}

// A changed clone, a changed draft or another draft: the clone is generated again.
TEST_F(CloneDeviceFinalizerTest, AChangedCloneOrDraftOrAnotherDraftIsGeneratedAgain)
{
    struct TCase
    {
        const char* Name;
        int Change;  // 0 the clone's time, 1 the draft's time, 2 the draft exchanged
        const char* Task;
    };
    const TCase cases[] = {
        {"clone edited", 0, "BeginTask(Cloning 'Studio' as 'Vedov_3',2)"},
        {"draft edited", 1, "BeginTask(Cloning 'Studio' as 'Vedov_3',2)"},
        {"draft exchanged", 2, "BeginTask(Cloning 'Annex' as 'Vedov_3',2)"},
    };
    TNetDevice& studio = AddDraft(u"Studio");
    TNetDevice& annex = AddDraft(u"Annex");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts the case with an empty set, so the outer task counts just the clone added next.
        Finalizer->ClearPending();
        TCloneDevice& clone = AddClone(&studio, 2000);
        ASSERT_EQ(Finalizer->CloneDrafts(false), 1u);
        // Exactly one thing changes between the two runs, so the second generation can have no
        // other cause.
        if (c.Change == 0)
            (void)clone.SetPropValue(u"LastChange", 2100u);
        else if (c.Change == 1)
            (void)studio.SetPropValue(u"LastChange", DraftTime + 1);
        else
            SetDraft(clone, annex.GetID());
        // Made after the first run, so it records only the calls of the second.
        Testing::TMonitorScope monitor;

        EXPECT_EQ(Finalizer->CloneDrafts(false), 1u);
        EXPECT_EQ(Tasks(monitor),
                  (std::vector<std::string>{"BeginTask(Cloning devices...,1)", c.Task}));
        // The name in the stream is the clone's own even when the draft was exchanged for 'Annex'.
        EXPECT_EQ(NameInStream(StreamOf(clone)), u"Vedov_3");
        // With the clone gone, the next case's clone is again the third device and gets the
        // default name 'Vedov_3' that the table expects. The draft's time is put back for the same
        // reason: each case starts alike.
        Project->GetCloneDevices()->DeleteElem(&clone);
        (void)studio.SetPropValue(u"LastChange", DraftTime);
    }
}

// A clone whose draft does not resolve is passed over and said so; the run fails.
TEST_F(CloneDeviceFinalizerTest, ACloneWithoutDraftIsNotCounted)
{
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& lost = AddClone(nullptr, 2000);
    (void)AddClone(&draft, 2000);
    // No device has the number 120, so the draft is named but cannot be found.
    SetDraft(lost, 120);
    Testing::TMonitorScope monitor;

    // The clone without a draft does not stop the run: the other one is still generated and
    // counted.
    EXPECT_EQ(Finalizer->CloneDrafts(false), 1u);
    EXPECT_EQ(monitor.Monitor.CallsOf("AddInfo"),
              (std::vector<std::string>{"AddInfo(Clone Vedov_2 has no Draft)"}));
    // The last end is the outer task's. It reports failure because only 1 of 2 pending clones is
    // current.
    EXPECT_EQ(Ends(monitor).back(), "EndTask(0)");
    EXPECT_EQ(StreamOf(lost), TBytes());
}

// A draft that never changed is never captured; its clones are current from the start, but
// with nothing in their records they have no configuration to send.
TEST_F(CloneDeviceFinalizerTest, ADraftThatNeverChangedIsNotCaptured)
{
    TNetDevice& draft = AddDraft(u"Studio", 0);
    // Both times are 0, the same as in a record that was never generated, so the comparison finds
    // no difference and no inner task begins.
    TCloneDevice& clone = AddClone(&draft, 0);
    {
        Testing::TMonitorScope monitor;
        EXPECT_EQ(Finalizer->CloneDrafts(false), 1u);
        EXPECT_EQ(Tasks(monitor).size(), 1u);
    }
    // The entry for the draft exists all the same, as at() would throw otherwise; only its image
    // is empty.
    EXPECT_TRUE(Finalizer->GetData().Images.at(draft.GetID()).GetImage().Bytes().empty());
    Platform::TMemoryStream given;
    (void)given.Write("x", 1);
    // The finalizer counts this clone as current, yet the request fails because the record is
    // empty. The byte written beforehand shows that nothing was added to the stream or taken from
    // it.
    EXPECT_FALSE(clone.GenerateConfig(given, {}, nullptr));
    EXPECT_EQ(given.GetSize(), 1);
}

// With replace the clone goes and a family device with its identity takes its place.
TEST_F(CloneDeviceFinalizerTest, ReplaceTurnsTheCloneIntoAFamilyDevice)
{
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& clone = AddClone(&draft, 2000);
    (void)clone.SetPropValue(u"Name", UString(u"Annex"));
    // Kept in a variable because the run deletes the clone, after which the reference must not be
    // used.
    const std::uint32_t number = clone.GetID();

    EXPECT_EQ(Finalizer->CloneDrafts(true), 1u);
    EXPECT_EQ(Project->GetCloneDevices()->Size(), 0u);
    ASSERT_EQ(Project->GetNetDevices()->Size(), 2u);
    auto* successor = dynamic_cast<TBaseDevice*>(Project->GetNetDevices()->GetByID(number));
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(successor->DeviceKind(), IBaseDevice::KindFamily);
    EXPECT_EQ(successor->GetPropertyText(u"Name", nullptr, u"?"), u"Annex");
    // The successor takes over the clone's change time as well as its number and name.
    EXPECT_EQ(successor->GetPropValue<unsigned int>(u"LastChange", false), 2000u);
    EXPECT_EQ(DeviceNumbers(), (std::set<std::uint32_t>{draft.GetID(), number}));
}

// A replacing run keeps a clone whose generation failed, with its number; nothing takes its
// place.
TEST_F(CloneDeviceFinalizerTest, ReplaceKeepsACloneWhoseGenerationFailed)
{
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& clone = AddClone(&draft, 2000);
    const std::set<std::uint32_t> numbers = DeviceNumbers();
    // Installed after the devices are made, so only the run meets the failing filter. It stays in
    // force until the fixture's destructor removes it.
    Bo_ns::SetBlockFilterFactory(
        [](Bo_ns::TFilterType type, Platform::TStream& stream, std::uint16_t flags,
           const Bo_ns::TBlockFilterVersion* version) -> std::unique_ptr<Bo_ns::TBlockFilter> {
            if (type != Bo_ns::TFilterType::ftBigBinary)
                return nullptr;
            return std::make_unique<TFailingConfigFilter>(&stream, flags, version);
        });
    Testing::TMonitorScope monitor;

    EXPECT_EQ(Finalizer->CloneDrafts(true), 0u);
    // The first end is the clone's task, the second the outer one, which fails with 0 of 1.
    EXPECT_EQ(Ends(monitor), (std::vector<std::string>{"EndTask(0)", "EndTask(0)"}));
    ASSERT_EQ(Project->GetCloneDevices()->Size(), 1u);
    // The clone was not replaced, so the reference is still valid, and its number is back from the
    // working number.
    EXPECT_EQ(clone.GetID(), 65u);
    EXPECT_EQ(Project->GetNetDevices()->Size(), 1u);
    EXPECT_EQ(DeviceNumbers(), numbers);
    // The record keeps time 0, which differs from the draft's 1000, so the clone does not pass as
    // current.
    EXPECT_EQ(DraftChangeTimeOf(clone), 0u);
}

// A generation that throws gives every number back, resumes the checks and leaves no
// scratch device; the next run generates the clone.
TEST_F(CloneDeviceFinalizerTest, AThrowingGenerationRestoresNumbersAndChecks)
{
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& clone = AddClone(&draft, 2000);
    const std::set<std::uint32_t> numbers = DeviceNumbers();
    Bo_ns::SetBlockFilterFactory(
        [](Bo_ns::TFilterType type, Platform::TStream&, std::uint16_t,
           const Bo_ns::TBlockFilterVersion*) -> std::unique_ptr<Bo_ns::TBlockFilter> {
            // Thrown while the filter is being created, in the middle of a clone's generation, so
            // the cleanup has to work during stack unwinding.
            if (type == Bo_ns::TFilterType::ftBigBinary)
                throw std::runtime_error("no filter");
            return nullptr;
        });
    {
        Testing::TMonitorScope monitor;
        EXPECT_THROW((void)Finalizer->CloneDrafts(false), std::runtime_error);
        // Both tasks are closed with failure although the exception leaves the run.
        EXPECT_EQ(Ends(monitor), (std::vector<std::string>{"EndTask(0)", "EndTask(0)"}));
    }
    EXPECT_EQ(clone.GetID(), 65u);
    EXPECT_EQ(DeviceNumbers(), numbers);
    EXPECT_EQ(Project->GetNetDevices()->Size(), 1u);
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    EXPECT_EQ(DraftChangeTimeOf(clone), 0u);

    // Without the throwing factory the same pending clone is generated, which shows that the
    // failed run left nothing in the way.
    Bo_ns::SetBlockFilterFactory({});
    EXPECT_EQ(Finalizer->CloneDrafts(false), 1u);
    EXPECT_EQ(DraftChangeTimeOf(clone), DraftTime);
}

// A device that holds a working number makes the generation fail rather than share it.
TEST_F(CloneDeviceFinalizerTest, AWorkingNumberHeldByAnotherDeviceFailsTheClone)
{
    const std::uint32_t taken[] = {TCloneDeviceFinalizer::ScratchNumber,
                                   TCloneDeviceFinalizer::CloneWorkNumber};
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& clone = AddClone(&draft, 2000);
    auto* placeholders = dynamic_cast<Bo_ns::IBOBaseVector*>(Project->GetChildByID(6));
    ASSERT_NE(placeholders, nullptr);
    for (const std::uint32_t number : taken) {
        SCOPED_TRACE(number);
        auto* holder = dynamic_cast<TBaseDevice*>(placeholders->Insert(Bo_ns::END));
        ASSERT_NE(holder, nullptr);
        // The setup counts only if the holder really gets the working number; otherwise the run
        // below would find it free and succeed.
        ASSERT_TRUE(holder->SetID(number, 0));
        (void)holder->SetPropValue(u"Name", UString(u"Holder"));
        // Includes the holder, whose number must also be unchanged after the failed run.
        const std::set<std::uint32_t> numbers = DeviceNumbers();
        TCapturedFormatter log{u"-debug:0x2004"};
        Testing::TMonitorScope monitor;

        EXPECT_EQ(Finalizer->CloneDrafts(false), 0u);
        EXPECT_EQ(Ends(monitor), (std::vector<std::string>{"EndTask(0)", "EndTask(0)"}));
        // The message names the number in conflict and the device that holds it, so the two rounds
        // expect different texts.
        EXPECT_EQ(log.TailsFrom("Cloning 'Vedov_2' failed"),
                  (std::vector<std::string>{"Cloning 'Vedov_2' failed: device number "
                                            + std::to_string(number) + " is held by 'Holder'"}));
        EXPECT_EQ(DeviceNumbers(), numbers);
        EXPECT_EQ(clone.GetID(), 65u);
        EXPECT_EQ(DraftChangeTimeOf(clone), 0u);
        // Frees the number, so the second round tests the other one alone and the run after the
        // loop finds both free.
        placeholders->DeleteElem(holder);
    }
    EXPECT_EQ(Finalizer->CloneDrafts(false), 1u);
}

// The clone's own configuration request: the finalizer for the clone alone, then the bytes
// of the record.
TEST_F(CloneDeviceFinalizerTest, ACloneSendsTheBytesOfItsRecord)
{
    TNetDevice& draft = AddDraft(u"Studio");
    TCloneDevice& clone = AddClone(&draft, 2000);
    TCloneDevice& other = AddClone(&draft, 2000);
    Platform::TMemoryStream stream;
    // The request runs the finalizer itself, so no CloneDrafts call is needed before it.
    ASSERT_TRUE(clone.GenerateConfig(stream, {}, nullptr));
    const std::span<const std::uint8_t> bytes = stream.Bytes();
    EXPECT_EQ(TBytes(bytes.begin(), bytes.end()), StreamOf(clone));
    EXPECT_FALSE(StreamOf(clone).empty());
    // Both clones were pending before; the request has replaced the set with the requesting clone
    // alone.
    EXPECT_EQ(Finalizer->GetData().Pending, (std::set<std::uint32_t>{clone.GetID()}));
    // The other clone was not generated.
    EXPECT_TRUE(StreamOf(other).empty());

    // Without a draft the finalizer does not answer 1: no configuration, the stream as given.
    SetDraft(other, 0);
    Platform::TMemoryStream given;
    (void)given.Write("x", 1);
    EXPECT_FALSE(other.GenerateConfig(given, {}, nullptr));
    EXPECT_EQ(given.GetSize(), 1);
}

}  // namespace
