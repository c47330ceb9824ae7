/*
 * Checks what adding a device does to a project: which device vector and undo record it lands in,
 * which number and project id it gets, and what stays unchanged when adding fails. The fixture
 * owns a real manager and borrows its active project. For the wizard kinds 8, 9 and 13 it first
 * saves small projects to disk and keeps their bytes in Configs under the wizard mode; the manager
 * gets a pointer to Configs and reads from there on each such add. NewProject replaces the active
 * project, so a test that calls it has to fetch the Project pointer again before using it. The
 * failure tests damage the stored bytes, make the final repair throw or occupy the temporary
 * project, and then compare the project with its former state.
 */
#include "../Project/ProjectFixture.h"
#include "TestBaseConfigs.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;

using Testing::TTestBaseConfigs;

// Owns the manager and the base configurations for one test. The destructor body closes the
// project while Configs, whose address the manager may hold, still exists, because members are
// destroyed only after that body has run.
class QVProjectManagerAddTest : public ProjectFixture
{
protected:
    // The number the first device of a new project gets, so it is also the number of the only
    // device in each file WriteBaseConfig makes. Tests pass it to LoadWizardsBaseConfig to name
    // the device to read.
    static constexpr std::uint32_t ModelNumber = 64;

    // Manager, being a member, is already constructed when this body runs; only the creation of
    // the first project has to wait until the data objects are initialised.
    QVProjectManagerAddTest()
    {
        (void)Bo_ns::InitQXMDataObjects();
        // Set before any project is saved, so the base configurations written later are saved
        // under this version.
        Manager.SetFileVersion(0x08020200);
        (void)Manager.NewProject(0);
        // The tests work with the concrete class. The cast would give null for an active project
        // of another class, and the tests dereference Project without a further check.
        Project = dynamic_cast<TQVProject*>(Manager.GetActiveProject());
    }
    // The project is closed before the data objects it is built from are shut down. The DSP
    // function table is cleared last, so that nothing loaded by one test is still there for the
    // next.
    ~QVProjectManagerAddTest() override
    {
        Manager.CloseProject();
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    /// A project file whose device 64 is a family device of the wizard mode and type, as this
    /// program saves it; the active project is a new one again afterwards.
    std::vector<std::uint8_t> WriteBaseConfig(std::uint8_t wizardMode, std::uint8_t wizardType)
    {
        (void)Manager.NewProject(0);
        // Kind 7 needs no base configuration, so this works before the manager has been given a
        // source.
        IBaseDevice* model = Manager.AddDevice(7);
        // An EXPECT is used because the ASSERT macros return without a value and so cannot stand
        // in a function that returns bytes. The explicit null check below takes over the early
        // exit.
        EXPECT_NE(model, nullptr);
        std::vector<std::uint8_t> bytes;
        if (!model)
            return bytes;
        // The first device of a project takes the first number of the device scheme.
        EXPECT_EQ(model->AsQVO()->AsBO()->GetID(), ModelNumber);
        (void)model->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", wizardMode);
        (void)model->AsQVO()->AsPropertyManager()->SetPropValue(u"WizType", wizardType);
        (void)model->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"BASE"));
        // Joins the default palette a new project already has. A project that takes its palettes
        // from this file therefore ends up with "(Default)" and "Base Night", which no test
        // project has on its own.
        AddPalette(*Manager.GetActiveProject(), u"Base Night");
        // All calls share this file name. That works because the bytes are read back into memory
        // before a later call overwrites the file.
        const UString path = Testing::InTestFolder("base.qp8");
        EXPECT_TRUE(Manager.SaveProject(path, true, true));
        // Reading the saved file back gives exactly the bytes a base configuration on disk would
        // have, including the checksum that the damage test relies on.
        Platform::TMemoryStream stream;
        stream.LoadFromFile(path);
        bytes.assign(stream.Bytes().begin(), stream.Bytes().end());
        (void)Manager.NewProject(0);
        // The two NewProject calls in this function have replaced the project the pointer referred
        // to, so it is fetched again before the test goes on.
        Project = dynamic_cast<TQVProject*>(Manager.GetActiveProject());
        return bytes;
    }

    /// PV, ZJ and Vazeravire base configurations, handed to the manager.
    void UseBaseConfigs()
    {
        // The key is the wizard mode, the second argument the wizard type. The types 44, 66 and 77
        // differ from the 1 that the tests expect on a filled device, so a type passed through as
        // set here would be noticed.
        Configs.Configs[4] = WriteBaseConfig(4, 44);
        Configs.Configs[6] = WriteBaseConfig(6, 66);
        Configs.Configs[7] = WriteBaseConfig(7, 77);
        Manager.SetBaseConfigSource(&Configs);
    }

    // Gives the project's own vector, not a copy: inserting into it or resizing it to 0 changes
    // the project.
    static Bo_ns::IBOBaseVector* Palettes(IQVProject& project)
    {
        return project.GetGlobalData()->GetColorPalettes()->AsBOBaseVector();
    }

    // Appends one palette and names it. A failed ASSERT here leaves only this helper; the calling
    // test records the failure and runs on.
    static void AddPalette(IQVProject& project, const char16_t* label)
    {
        auto* palette = dynamic_cast<IQVObject*>(Palettes(project)->Insert(Bo_ns::END));
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->AsEditObject()->SetLabel(label));
    }

    /// The labels of the project's palettes, in order.
    static std::vector<UString> PaletteLabels(IQVProject& project)
    {
        std::vector<UString> labels;
        Bo_ns::IBOBaseVector* palettes = Palettes(project);
        for (std::uint32_t index = 0; index < palettes->Size(); ++index)
            labels.push_back(
                dynamic_cast<IQVObject*>(palettes->GetByIndex(index))->AsEditObject()->GetLabel());
        return labels;
    }

    /// The labels of the records of the last undo step.
    std::vector<std::string> UndoLabels()
    {
        // Reads the last finished step, so it gives the records of an addition only after
        // EndEditOperation has been called.
        return Testing::LastUndoLabels(*Project->GetUndoManager());
    }

    std::uint32_t DeviceCount() { return Project->GetAllDevices()->Size(); }

    // Compares through text whatever the type of the property: a wizard mode of 4 comes back as
    // "4" and a switch as "On" or "Off".
    static UString Property(IBaseDevice& device, const char16_t* name)
    {
        return device.AsQVO()->AsPropertyManager()->GetPropertyText(name, nullptr, u"");
    }

    TQVProjectManager Manager{false};
    // Borrowed from Manager and valid until the next NewProject or CloseProject.
    TQVProject* Project = nullptr;
    // The manager keeps the address of this object, so replacing an entry of the map later changes
    // what the next AddDevice reads, without another SetBaseConfigSource call.
    TTestBaseConfigs Configs;
};

// The project is not renewed between the cases, so the vector of family devices fills up as the
// loop runs and the position of each new device is tested as well.
TEST_F(QVProjectManagerAddTest, EachKindGoesToItsVectorWithItsUndoText)
{
    struct TCase
    {
        std::int32_t Kind;
        Bo_ns::IBOBaseVector* (IQVProject::*Vector)();
        std::string UndoText;
        // The kind the device reports afterwards. It differs from the kind asked for where several
        // kinds share one device class: 8, 9, 10 and 13 all report 7.
        std::int32_t DeviceKind;
    };
    const TCase cases[] = {
        {6, &IQVProject::GetThirdPartyDevices, "Add 3rd party Device", 6},
        {7, &IQVProject::GetNetDevices, "Add JF Device", 7},
        {8, &IQVProject::GetNetDevices, "Add PV", 7},
        {9, &IQVProject::GetNetDevices, "Add ZJ", 7},
        {10, &IQVProject::GetNetDevices, "Add HN", 7},
        {12, &IQVProject::GetCloneDevices, "Add Clone Device", 12},
        {13, &IQVProject::GetNetDevices, "Add Vazeravire", 7},
    };
    UseBaseConfigs();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Bo_ns::IBOBaseVector* vector = (Project->*c.Vector)();
        // Serves as the old size and as the index the new device must have. The kinds 7, 8, 9, 10
        // and 13 share one vector, so they find 0, 1, 2, 3 and 4 here.
        const std::uint32_t before = vector->Size();
        // The open edit collects the records of the addition into one step, which UndoLabels reads
        // after it has been closed.
        Project->GetUndoManager()->BeginEditOperation();
        IBaseDevice* device = Manager.AddDevice(c.Kind);
        Project->GetUndoManager()->EndEditOperation(u"add");
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(vector->Size(), before + 1);
        EXPECT_EQ(vector->GetByIndex(before), dynamic_cast<Bo_ns::IBlockObject*>(device));
        EXPECT_EQ(device->DeviceKind(), c.DeviceKind);
        const std::vector<std::string> labels = UndoLabels();
        ASSERT_FALSE(labels.empty());
        // A search that may match only at position 0 is a prefix test: the label may go on after
        // the expected text, but has to start with it.
        EXPECT_EQ(labels[0].rfind(c.UndoText, 0), 0u) << labels[0];
    }
}

// Kinds 7 and 10 both give a device that reports kind 7, so this property is what tells them
// apart.
TEST_F(QVProjectManagerAddTest, KindTenSendsLogicControl)
{
    const auto send = [](IBaseDevice* device) {
        return device->AsQVO()->AsPropertyManager()->GetPropertyText(u"SendLogicControl", nullptr,
                                                                     u"");
    };
    IBaseDevice* hn = Manager.AddDevice(10);
    IBaseDevice* jf = Manager.AddDevice(7);
    ASSERT_NE(hn, nullptr);
    ASSERT_NE(jf, nullptr);
    EXPECT_EQ(send(hn), u"On");
    EXPECT_EQ(send(jf), u"Off");
}

TEST_F(QVProjectManagerAddTest, UnknownKindsAndWizardKindsWithoutBaseConfigAddNothing)
{
    // The base configurations are deliberately not set up here. Kinds 11 and 0 belong to no
    // device, while 8, 9 and 13 are known kinds that cannot be filled without a source.
    for (const std::int32_t kind : {11, 0, 8, 9, 13}) {
        SCOPED_TRACE(kind);
        Project->GetUndoManager()->BeginEditOperation();
        EXPECT_EQ(Manager.AddDevice(kind), nullptr);
        Project->GetUndoManager()->EndEditOperation(u"add");
        EXPECT_EQ(DeviceCount(), 0u);
        // The edit was opened and closed around the refused addition, so a device that was put in
        // and taken out again would still show if it had left a record.
        EXPECT_TRUE(UndoLabels().empty());
    }
}

TEST_F(QVProjectManagerAddTest, WithEveryDeviceNumberTakenNoDeviceIsAdded)
{
    Bo_ns::IBOBaseVector* clones = Project->GetCloneDevices();
    // The numbers 64 to 126 give 126 - 64 + 1 = 63 devices, handed out in ascending order without
    // gaps. The next request must then return null and leave both vectors at 63.
    for (std::uint32_t number = 64; number <= 126; ++number) {
        IBaseDevice* device = Manager.AddDevice(12);
        ASSERT_NE(device, nullptr) << number;
        EXPECT_EQ(device->AsQVO()->AsBO()->GetID(), number);
    }
    EXPECT_EQ(Manager.AddDevice(12), nullptr);
    EXPECT_EQ(clones->Size(), 63u);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 63u);
}

TEST_F(QVProjectManagerAddTest, ANewDeviceHoldsTheProjectIDOfItsProject)
{
    (void)Project->SetPropValue(u"ProjectID", UString(u"QRST"));
    // One kind per way of creating a device without a base configuration; the project keeps all
    // four devices, which has no influence on the id.
    for (const std::int32_t kind : {6, 7, 10, 12}) {
        SCOPED_TRACE(kind);
        IBaseDevice* device = Manager.AddDevice(kind);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(Property(*device, u"ProjectID"), u"QRST");
    }
    // A device added to another project holds that project's id.
    IQVProject* temp = Manager.CreateTemp(TQVProjectManager::FileKindQP8A);
    ASSERT_NE(temp, nullptr);
    (void)temp->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"TEMP"));
    // The second argument names the project that receives the device. The active project still has
    // the id QRST, so TEMP can only come from the temporary one.
    IBaseDevice* other = Manager.AddDevice(7, temp);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Property(*other, u"ProjectID"), u"TEMP");
    // Comes last because the added device lives in the temporary project and must not be used
    // after the discard.
    Manager.DiscardTemp();
}

TEST_F(QVProjectManagerAddTest, ACloneLabelsTheProjectWithItsProjectID)
{
    struct TCase
    {
        const char16_t* ProjectID;
        const char16_t* Label;
    };
    // Without an id the project keeps its title.
    for (const TCase& c : {TCase{u"QRST", u"QRST"}, TCase{u"", u"New Project"}}) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.ProjectID));
        (void)Manager.NewProject(0);
        Project = dynamic_cast<TQVProject*>(Manager.GetActiveProject());
        (void)Project->SetPropValue(u"ProjectID", UString(c.ProjectID));
        // Makes sure that setting the id alone does not change the label, so the change expected
        // below is the work of AddDevice.
        ASSERT_EQ(Project->GetLabel(), u"New Project");
        IBaseDevice* clone = Manager.AddDevice(12, Project);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(Property(*clone, u"ProjectID"), c.ProjectID);
        EXPECT_EQ(Project->GetLabel(), c.Label);
    }
}

TEST_F(QVProjectManagerAddTest, AWizardDeviceIsFilledFromTheBaseConfigOfItsMode)
{
    UseBaseConfigs();
    struct TCase
    {
        std::int32_t Kind;
        const char16_t* WizMode;
        const char16_t* WizType;
    };
    const TCase cases[] = {
        {8, u"4", u"1"},
        {9, u"6", u"1"},
        {13, u"7", u"1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        IBaseDevice* device = Manager.AddDevice(c.Kind);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(Property(*device, u"WizMode"), c.WizMode);
        EXPECT_EQ(Property(*device, u"WizType"), c.WizType);
        // Only this kind has its label checked; for the two others the test makes no statement
        // about the name.
        if (c.Kind == 13) {
            EXPECT_EQ(device->AsQVO()->AsEditObject()->GetLabel(), u"Vazeravire");
        }
        // The device keeps its own project id, not the base configuration's.
        EXPECT_EQ(Property(*device, u"ProjectID"),
                  Project->GetPropertyText(u"ProjectID", nullptr, u""));
        // Looking the device up by its number must give the same object. Filling may therefore
        // neither exchange the device nor leave it registered under the number stored in the base
        // configuration.
        EXPECT_EQ(Project->GetDevice(device->AsQVO()->AsBO()->GetID()), device);
    }
    EXPECT_EQ(DeviceCount(), 3u);
    // The temporary project used for reading must be gone, and the active project must have its
    // own id again.
    EXPECT_EQ(Manager.GetTempProject(), nullptr);
    EXPECT_EQ(Project->AsQVO()->AsBO()->GetID(), TQVProjectManager::BID_Project_Active);
}

TEST_F(QVProjectManagerAddTest, TheBaseConfigsReadLeavesTheVersionsTheProjectWasReadFrom)
{
    UseBaseConfigs();
    Bo_ns::TBlockFilterVersion& record = Manager.GetVersionRecord();
    // A copy of the whole record, while the name above is a reference into the manager and follows
    // each later change.
    const Bo_ns::TBlockFilterVersion before = record;
    // As if the project had been read from a file of an older program.
    record.Values[Bo_ns::bfvFileVersionRead] = 0x07010F00;
    record.Values[Bo_ns::bfvSoftwareVersionRead] = 0x07010000;
    record.Values[Bo_ns::bfvFirmwareVersionRead] = 0x01020304;
    // The state to compare with, copied after the three slots have been set and before the base
    // configuration, which was saved under another version, is read.
    const Bo_ns::TBlockFilterVersion projectRead = record;
    IBaseDevice* device = Manager.AddDevice(8);
    const Bo_ns::TBlockFilterVersion after = record;
    // Restored before the first assertion, so that a failing test does not go on to its teardown
    // with the made-up versions in the manager.
    record = before;
    ASSERT_NE(device, nullptr);
    for (const int slot :
         {Bo_ns::bfvFileVersionRead, Bo_ns::bfvSoftwareVersionRead, Bo_ns::bfvFirmwareVersionRead})
        EXPECT_EQ(after.Values[slot], projectRead.Values[slot]) << slot;
}

TEST_F(QVProjectManagerAddTest, AWizardDeviceLabelsTheProjectWithItsProjectID)
{
    // One call is enough for all passes: the source is set at the manager and stays in use when
    // NewProject replaces the project.
    UseBaseConfigs();
    for (const std::int32_t kind : {8, 9, 13}) {
        SCOPED_TRACE(kind);
        (void)Manager.NewProject(0);
        Project = dynamic_cast<TQVProject*>(Manager.GetActiveProject());
        (void)Project->SetPropValue(u"ProjectID", UString(u"PVID"));
        ASSERT_EQ(Project->GetLabel(), u"New Project");
        IBaseDevice* device = Manager.AddDevice(kind);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(Property(*device, u"ProjectID"), u"PVID");
        EXPECT_EQ(Project->GetLabel(), u"PVID");
    }
}

// The failure comes late, when the device already exists and the base configuration has been read,
// so this checks that finished work is undone. The palettes are emptied first because only then
// would some be taken over, which makes that part of the undoing visible too.
TEST_F(QVProjectManagerAddTest, AnExceptionFromTheLastRepairLeavesTheProjectAsBefore)
{
    UseBaseConfigs();
    struct TCase
    {
        const char* Name;
        std::function<void()> Raise;
        // True where the exception has to leave AddDevice. False where the manager has to catch it
        // and answer with null, as it does for the platform's own exception type.
        bool Passes;
    };
    const TCase cases[] = {
        {"reading error", [] { throw Platform::Exception(u"repair failed"); }, false},
        {"out of memory", [] { throw std::bad_alloc(); }, true},
        {"other error", [] { throw std::logic_error("repair failed"); }, true},
    };
    // A project whose own default palette was removed.
    Palettes(*Project)->Resize(0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(PaletteLabels(*Project).empty());
        Project->GetUndoManager()->BeginEditOperation();
        {
            // Makes repairs throw for as long as it lives. The block ends before the final
            // addition, which needs a repair that works.
            Testing::TFailingRepairs failing(c.Raise);
            if (c.Passes) {
                EXPECT_ANY_THROW((void)Manager.AddDevice(8));
            } else {
                EXPECT_EQ(Manager.AddDevice(8), nullptr);
            }
            // The base configuration was read whole; only the repair of the project failed.
            EXPECT_EQ(failing.Heard, 1);
        }
        // Counted while the edit is still open: the records of the failed addition must already
        // have been withdrawn and not merely be left out when the step is closed.
        EXPECT_EQ(Project->GetUndoManager()->GetSavedCount(false), 0);
        Project->GetUndoManager()->EndEditOperation(u"add");
        EXPECT_EQ(DeviceCount(), 0u);
        EXPECT_TRUE(PaletteLabels(*Project).empty());
        EXPECT_EQ(Manager.GetTempProject(), nullptr);
        EXPECT_EQ(Project->AsQVO()->AsBO()->GetID(), TQVProjectManager::BID_Project_Active);
        // Number checks are switched off while data is read in; left off, later duplicates of a
        // number would go unnoticed.
        EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    }
    // And a repair that succeeds brings the palettes.
    ASSERT_NE(Manager.AddDevice(8), nullptr);
    EXPECT_EQ(PaletteLabels(*Project), (std::vector<UString>{u"(Default)", u"Base Night"}));
}

TEST_F(QVProjectManagerAddTest, TheBaseConfigIsReadWithTheCallersProgress)
{
    UseBaseConfigs();
    // Captured by reference in the callback, so it has to outlive the AddDevice call that reports
    // into it. Each entry is a pair of total and position.
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    Bo_ns::TFilterProgress progress;
    progress.Callback = [&reports](void* /*userData*/, Bo_ns::TBlockFilter& /*filter*/,
                                   std::int64_t total, std::int64_t position) {
        reports.emplace_back(total, position);
    };
    // Past any report still due from before. The due time is the process's, and tests that
    // ran on the real clock set it from the machine's uptime, which may exceed a day.
    Clock.Advance(std::int64_t{3600} * 1'000'000 * 24 * 365 * 100);
    ASSERT_NE(Manager.AddDevice(8, nullptr, progress), nullptr);
    ASSERT_FALSE(reports.empty());
    // Only the first report is examined: the total has to be known by then, and the position may
    // not lie beyond it.
    EXPECT_GT(reports.front().first, 0);
    EXPECT_LE(reports.front().second, reports.front().first);
}

TEST_F(QVProjectManagerAddTest, APaletteLessProjectTakesTheBaseConfigsPalettes)
{
    UseBaseConfigs();
    // A new project has its default palette; this one lost it.
    ASSERT_EQ(PaletteLabels(*Project), std::vector<UString>{u"(Default)"});
    Palettes(*Project)->Resize(0);
    ASSERT_NE(Manager.AddDevice(8), nullptr);
    EXPECT_EQ(PaletteLabels(*Project), (std::vector<UString>{u"(Default)", u"Base Night"}));
    // Once it has palettes, they stay its own.
    auto* palette = dynamic_cast<IQVObject*>(Palettes(*Project)->GetByIndex(0));
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->AsEditObject()->SetLabel(u"Changed"));
    // The second base configuration brings palettes of the same names. If they were taken over
    // again, the first would be called "(Default)" and no longer "Changed".
    ASSERT_NE(Manager.AddDevice(9), nullptr);
    EXPECT_EQ(PaletteLabels(*Project), (std::vector<UString>{u"Changed", u"Base Night"}));
}

// Counterpart of the test before: palettes are taken over only by a project that has none at all,
// and are not merged, so "Base Night" must not appear here.
TEST_F(QVProjectManagerAddTest, AProjectWithPalettesKeepsThem)
{
    UseBaseConfigs();
    AddPalette(*Project, u"Mine");
    AddPalette(*Project, u"Also mine");
    ASSERT_NE(Manager.AddDevice(8), nullptr);
    EXPECT_EQ(PaletteLabels(*Project), (std::vector<UString>{u"(Default)", u"Mine", u"Also mine"}));
}

TEST_F(QVProjectManagerAddTest, TheFilledDeviceKeepsItsNumberAndProjectID)
{
    UseBaseConfigs();
    // The second device of the project has another number than the base configuration's.
    ASSERT_NE(Manager.AddDevice(7), nullptr);
    IBaseDevice* device = Manager.AddDevice(7);
    ASSERT_NE(device, nullptr);
    const std::uint32_t number = device->AsQVO()->AsBO()->GetID();
    // Guards the test itself: with equal numbers, a number copied from the file could not be told
    // from one that was kept.
    ASSERT_NE(number, ModelNumber);
    (void)device->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    // Calls the filling step directly on a device that is already in the project: the first
    // argument is the number to look for in the file, the last the wizard mode that selects the
    // file.
    ASSERT_TRUE(Manager.LoadWizardsBaseConfig(ModelNumber, device, {}, 6));
    EXPECT_EQ(Property(*device, u"WizMode"), u"6");
    EXPECT_EQ(Property(*device, u"WizType"), u"1");
    EXPECT_EQ(Property(*device, u"ProjectID"), u"WXYZ");
    EXPECT_EQ(device->AsQVO()->AsBO()->GetID(), number);
    EXPECT_EQ(Project->GetDevice(number), device);
    // Still the two devices from above: filling works on the given device and leaves no helper
    // device behind.
    EXPECT_EQ(DeviceCount(), 2u);
}

TEST_F(QVProjectManagerAddTest, ABaseConfigWithoutTheDeviceOrModeFillsNothing)
{
    UseBaseConfigs();
    IBaseDevice* device = Manager.AddDevice(7);
    ASSERT_NE(device, nullptr);
    (void)device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode", std::uint8_t{2});
    // Three calls with one wrong argument each: the number 65, which the file does not hold, the
    // mode 3, for which Configs has no entry, and a missing target. The mode 2 set above is in no
    // file either, so reading it back unchanged shows that nothing was written.
    EXPECT_FALSE(Manager.LoadWizardsBaseConfig(ModelNumber + 1, device, {}, 4));
    EXPECT_FALSE(Manager.LoadWizardsBaseConfig(ModelNumber, device, {}, 3));
    EXPECT_FALSE(Manager.LoadWizardsBaseConfig(ModelNumber, nullptr, {}, 4));
    EXPECT_EQ(Property(*device, u"WizMode"), u"2");
    EXPECT_EQ(Manager.GetTempProject(), nullptr);
}

// There is one place for a temporary project, and a base configuration needs it for reading. While
// it is occupied, a wizard device is refused for the temporary project itself and for the active
// one.
TEST_F(QVProjectManagerAddTest, ATemporaryProjectInUseIsNotReplaced)
{
    UseBaseConfigs();
    IQVProject* temp = Manager.CreateTemp(TQVProjectManager::FileKindQP8A);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(Manager.AddDevice(8, temp), nullptr);
    EXPECT_EQ(Manager.AddDevice(9), nullptr);
    EXPECT_EQ(Manager.GetTempProject(), temp);
    EXPECT_EQ(temp->GetAllDevices()->Size(), 0u);
    EXPECT_EQ(DeviceCount(), 0u);
    Manager.DiscardTemp();
    // The same request as before succeeds as soon as the place is free, so the occupied place was
    // the reason for the refusal.
    EXPECT_NE(Manager.AddDevice(9), nullptr);
}

TEST_F(QVProjectManagerAddTest, ADamagedBaseConfigLeavesTheProjectAsBefore)
{
    UseBaseConfigs();
    // A copy, because the loop overwrites the entry in Configs with one damaged version after the
    // other.
    const std::vector<std::uint8_t> good = Configs.Configs[4];
    // Keeps the offsets used below apart and inside the file: 20 and 24 lie before the middle, and
    // the middle before the last byte.
    ASSERT_GT(good.size(), 200u);
    // The header's CRC covers the whole file, so each is refused before anything is read.
    struct TCase
    {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<TCase> cases;
    cases.push_back({"header byte", good});
    // Flipping a single bit is certain to change the byte, whatever its value was.
    cases.back().Bytes[24] ^= 0x01;
    cases.push_back({"body byte", good});
    cases.back().Bytes[good.size() / 2] ^= 0x01;
    cases.push_back({"last byte", good});
    cases.back().Bytes.back() ^= 0x01;
    cases.push_back({"truncated", {good.begin(), good.begin() + good.size() / 2}});
    cases.push_back({"file header only", {good.begin(), good.begin() + 20}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Takes effect at once, since the manager holds the address of Configs.
        Configs.Configs[4] = c.Bytes;
        // Cleared in each pass, so the count of exactly one CRC message below belongs to this case
        // alone.
        Log.Clear();
        Project->GetUndoManager()->BeginEditOperation();
        EXPECT_EQ(Manager.AddDevice(8), nullptr);
        EXPECT_EQ(Project->GetUndoManager()->GetSavedCount(false), 0);
        Project->GetUndoManager()->EndEditOperation(u"add");
        EXPECT_EQ(DeviceCount(), 0u);
        EXPECT_EQ(Project->GetNetDevices()->Size(), 0u);
        EXPECT_EQ(Manager.GetTempProject(), nullptr);
        EXPECT_EQ(Project->AsQVO()->AsBO()->GetID(), TQVProjectManager::BID_Project_Active);
        EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
        EXPECT_EQ(PaletteLabels(*Project), std::vector<UString>{u"(Default)"});
        EXPECT_EQ(Log.LinesWith(u"Could not open base config because of CRC error!").size(), 1u);
    }
}

TEST_F(QVProjectManagerAddTest, NewProjectAddsTheWizardDeviceOfItsKind)
{
    UseBaseConfigs();
    struct TCase
    {
        std::int32_t Kind;
        std::uint32_t FileKind;
        const char16_t* WizMode;
    };
    const TCase cases[] = {
        {8, TQVProjectManager::FileKindPV8, u"4"},
        {9, TQVProjectManager::FileKindZJ8, u"6"},
        {13, TQVProjectManager::FileKindYIM, u"7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        ASSERT_TRUE(Manager.NewProject(c.Kind));
        // Fetched from the manager in each pass; the fixture's Project still refers to the project
        // replaced by the first NewProject and is not used in this test.
        IQVProject* project = Manager.GetActiveProject();
        EXPECT_EQ(Manager.GetProjectFileType(), c.FileKind);
        ASSERT_EQ(project->GetNetDevices()->Size(), 1u);
        auto* device = dynamic_cast<IBaseDevice*>(project->GetNetDevices()->GetByIndex(0));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(Property(*device, u"WizMode"), c.WizMode);
        // The device that comes with a new project is part of its starting state and does not
        // count as a change by the user.
        EXPECT_FALSE(Manager.IsModified());
    }
    // Without a source the project is still created with the file kind that was asked for; it
    // merely stays without a device.
    Manager.SetBaseConfigSource(nullptr);
    ASSERT_TRUE(Manager.NewProject(8));
    EXPECT_EQ(Manager.GetProjectFileType(), TQVProjectManager::FileKindPV8);
    EXPECT_EQ(Manager.GetActiveProject()->GetAllDevices()->Size(), 0u);
}

TEST_F(QVProjectManagerAddTest, AnHNDeviceStartsWithItsUnitValueAndLogicControl)
{
    // Declared before the device that points to it, so it is destroyed after that device.
    Testing::TRecordingUnit unit;
    Testing::TTestDevice withUnit;
    withUnit.FirstUnit = &unit;
    TQVProjectManager::SetHNSettings(withUnit);
    EXPECT_EQ(unit.Cleared, 1);
    const std::vector<std::pair<std::uint32_t, std::int32_t>> values{{7440, 9}};
    EXPECT_EQ(unit.Values, values);
    EXPECT_EQ(Property(withUnit, u"SendLogicControl"), u"On");

    // A device without a first unit: the unit part is skipped and the property is set all the
    // same.
    Testing::TTestDevice withoutUnit;
    TQVProjectManager::SetHNSettings(withoutUnit);
    EXPECT_EQ(Property(withoutUnit, u"SendLogicControl"), u"On");
}

// Does nothing when called. It exists so that a callback can be bound to an object and recognised
// again by comparison.
struct TFittingListener
{
    void OnProgress(const void* /*sender*/, std::int32_t /*code*/, std::int32_t /*value*/) {}
};

TEST_F(QVProjectManagerAddTest, AllButOtherMakersDevicesHearTheFitting)
{
    UseBaseConfigs();
    TFittingListener listener;
    const auto callback =
        THWFittingProgress::Bind<TFittingListener, &TFittingListener::OnProgress>(&listener);
    // Registered before any device is added, because the loop looks for the callback in devices
    // created afterwards.
    Manager.SetProgressCallback(callback);
    for (const std::int32_t kind : {6, 7, 8, 9, 10, 12, 13}) {
        SCOPED_TRACE(kind);
        auto* device = dynamic_cast<TBaseDevice*>(Manager.AddDevice(kind));
        ASSERT_NE(device, nullptr);
        // Compares two truth values: the callback must be present for all listed kinds but 6, and
        // for 6 it must be absent.
        EXPECT_EQ(device->GetHWFittingCallback() == callback, kind != 6);
    }
}

TEST_F(QVProjectManagerAddTest, DraftDevicesAreClonesNamingTheDraft)
{
    IBaseDevice* draft = Manager.AddDevice(7);
    ASSERT_NE(draft, nullptr);
    // Remembered as a number because the clones store a reference by number, which is checked in
    // two places below and then resolved back to the draft object.
    const std::uint32_t draftID = draft->GetIDOwner()->AsBO()->GetID();
    EXPECT_TRUE(Manager.AddDraftDevices(draft, 3));
    Bo_ns::IBOBaseVector* clones = Project->GetCloneDevices();
    ASSERT_EQ(clones->Size(), 3u);
    for (std::uint32_t index = 0; index < clones->Size(); ++index) {
        auto* clone = dynamic_cast<IBaseDevice*>(clones->GetByIndex(index));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->DeviceKind(), IBaseDevice::KindClone);
        EXPECT_EQ(
            clone->AsQVO()->AsPropertyManager()->GetPropValue<unsigned int>(u"DraftDevice", false),
            draftID);
        auto* config = dynamic_cast<TCloneDeviceConfig*>(clone->GetCloneConfig());
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->GetItemIDValue(u"Draft"), draftID);
        EXPECT_EQ(config->GetDraft(), draft);
    }
    // No draft counts as nothing to do and not as a failure: the answer is true, and the vector
    // keeps its three clones.
    EXPECT_TRUE(Manager.AddDraftDevices(nullptr, 2));
    EXPECT_EQ(clones->Size(), 3u);
}

}  // namespace
