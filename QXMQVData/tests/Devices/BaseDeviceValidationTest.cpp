/*
 * Fills a device with hand-made units and mixers, runs its validation or whole after-load step,
 * and compares the project's message text and the units left. The fixture owns a fake hardware
 * database, fake extra data, the project and the device, and installs the database as the global
 * one before a test body runs. The table test empties the shared device for every row and refills
 * it in a fixed order: mixers, units, mounts, consoles, then validation. The remaining tests cover
 * undo, a cleared global database, repeated loading, queued procedures, placeholders and a refused
 * console.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Platform::UString;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

// These numbers reappear in the expected texts, as in parttype(20) for a console unit, so a
// changed value needs the message strings changed too.
constexpr std::uint32_t ConsoleUnitType = 20;
constexpr std::uint32_t FaderUnitType = 21;
// Listed by the database under IO_UNITS, which is what lets an unassigned unit of this type stay
// where one of OtherUnitType is deleted.
constexpr std::uint32_t IOUnitType = 11;
constexpr std::uint32_t OtherUnitType = 30;
// Appears in the messages as virtualmixer(255).
constexpr std::uint8_t None = IIOUnit::NoMixer;

// Hashes names in the order it is asked them; its key terms are those the test sets.
class TValidationDatabase : public Testing::TNullHWInfoDB
{
public:
    std::uint32_t GetStringHash(Platform::UStringView name) override
    {
        // A new name gets 0x100 plus the number of names held so far, and a known name keeps its
        // first value: the first name yields 0x100, the second 0x101, and asking for the first
        // again still yields 0x100.
        return Hashes.try_emplace(UString(name), 0x100 + Hashes.size()).first->second;
    }
    std::uint32_t GetKeyTerms(Platform::UStringView keyword,
                              Bo_ns::TObjectsList& list,
                              Hwinfo_ns::IHWInfoRoot* /*dataSet*/) override
    {
        const auto found = Terms.find(UString(keyword));
        // An unknown keyword adds nothing to the list and counts as zero terms.
        if (found == Terms.end())
            return 0;
        for (const std::int32_t term : found->second)
            list.Add(Bo_ns::TListObject(term, UString(), 0));
        return static_cast<std::uint32_t>(found->second.size());
    }

    std::map<UString, std::uint32_t> Hashes;
    std::map<UString, std::vector<std::int32_t>> Terms{{u"IO_UNITS", {IOUnitType}}};
};

// The project's extra data, as far as the after-load step asks it.
class TIndexExtraData : public IExtraData
{
public:
    IQVObject* AsQVO() override { return nullptr; }
    IClipboard* GetClipboard() override { return nullptr; }
    Bo_ns::IQXMResultInfos* GetResultInfos() override { return nullptr; }
    Bo_ns::TBVVector<Bo_ns::THexUint>*
    GetObjectIndex(std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return nullptr;
    }
    std::uint32_t
    UpdateObjectIndex(std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t) override
    {
        return 0;
    }
    IQVFileManager* GetFileManager() override { return nullptr; }
    std::uint32_t SyncObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber) override
    {
        // Calls are kept in order and repeats are not merged, so two loads of one device leave two
        // equal pairs.
        Synced.emplace_back(kind, deviceNumber);
        // The tests expect AfterLoad to return this same 7, which ties its result to this call.
        return 7;
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> Synced;
};

// One unit of a case: where it is mounted is the number of the console unit whose "Mount"
// port it is connected to.
struct TUnitRow
{
    // Rows are filled by position, so the field order matters: {2, FaderUnitType, 2, 1, 0, 1} is
    // unit 2 of class 2 on mixer 1, with child id 0, mounted on console unit 1.
    std::uint32_t ID;
    std::uint32_t PartType;
    std::int32_t UnitClass;
    std::uint8_t Mixer;
    std::uint16_t ChildID = 0;
    // Zero means mounted nowhere, so Build makes no connection for such a row.
    std::uint32_t MountedOn = 0;
};

// The project classes, the consoles among them, for as long as the test runs.
struct TProjectClasses
{
    TProjectClasses() { RegisterQVTypes(); }
    ~TProjectClasses() { UnregisterQVTypes(); }
    // A copy would unregister the classes a second time when it is destroyed.
    TProjectClasses(const TProjectClasses&) = delete;
    TProjectClasses& operator=(const TProjectClasses&) = delete;
};

class BaseDeviceValidationTest : public Testing::TQXMDataTest
{
protected:
    BaseDeviceValidationTest()
    {
        // The members are already built when this body runs. The destructor's body likewise runs
        // before they are destroyed, so the global pointer is cleared while Database still exists.
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        // The hash comes from the same database that is installed globally, so a later lookup of
        // this name gives the same number.
        Mount.Resources = {Database.GetStringHash(u"RESOURCE.MOUNT")};
        Project.ExtraData = &Extra;
        Device.Consts[u"RESOURCE.MAX_MIXERS"] = 4;
    }
    ~BaseDeviceValidationTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    void AddMixers(int count)
    {
        // A failed assertion leaves only this helper, and the calling test carries on.
        for (int index = 0; index < count; ++index)
            ASSERT_NE(Device.AddVirtualMixer(), nullptr);
    }

    TTestUnit& AddUnit(const TUnitRow& row)
    {
        IIOUnit* inserted = Device.InsertIOUnit(row.PartType, row.ID, 0, 0);
        auto* unit = dynamic_cast<TTestUnit*>(inserted);
        EXPECT_NE(unit, nullptr) << row.ID;
        // Class, mixer and child id are written straight into the fields after the insert, so a
        // row can hold a mixer the device does not have, such as 7 on a device with two mixers.
        unit->UnitClass = row.UnitClass;
        unit->MixerID = row.Mixer;
        unit->ChildID = row.ChildID;
        return *unit;
    }

    // Connects the unit's "Mount" port 1 to the console unit's port of the unit's number.
    void MountOn(TTestUnit& unit, TTestUnit& console)
    {
        // Both ends store the link, with the partner's unit id in the upper 16 bits and its port
        // in the lower 16. For unit 2 on console unit 1, the unit's port 1 holds 0x00010002 and
        // the console's port 2 holds 0x00020001. Using the unit's id as the console port keeps
        // several mounted units apart.
        const std::uint32_t port = unit.GetID();
        unit.Ports[1] = {&Mount, u"Mount", 1, (console.GetID() << 16) | port};
        console.Ports[port] = {&Mount, u"Mount", 1, (unit.GetID() << 16) | 1};
    }

    void Build(const std::vector<TUnitRow>& rows)
    {
        // All units are inserted before any is mounted, because a row may name a console unit that
        // comes after it, as when unit 2 is listed before console unit 1.
        for (const TUnitRow& row : rows)
            (void)AddUnit(row);
        for (const TUnitRow& row : rows)
            if (row.MountedOn != 0)
                MountOn(Unit(row.ID), Unit(row.MountedOn));
    }

    // The result of the cast is dereferenced at once, so the id must belong to a unit still in the
    // device.
    TTestUnit& Unit(std::uint32_t id) { return *dynamic_cast<TTestUnit*>(Device.GetIOUnit(id)); }

    // The units left, as (id, mixer).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Units()
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> left;
        TQVObjectVec& units = Device.GetIOUnits();
        // The units are listed in container order and not sorted, so expected lists must follow
        // the order of insertion, such as {2, 0} before {1, 0}.
        for (std::uint32_t index = 0; index < units.Size(); ++index) {
            auto* unit = dynamic_cast<IIOUnit*>(units.GetByIndex(index));
            left.emplace_back(units.GetByIndex(index)->GetID(), unit->GetMixerID());
        }
        return left;
    }

    // Members are built from here down and destroyed in reverse. The class registrations therefore
    // outlast the device, and so do Mount, Extra and Project, to which the device, its ports or
    // the project hold pointers.
    TProjectClasses ProjectClasses;
    Testing::TTestDeviceClasses Classes;
    TCapturedFormatter Log{u"-debug:0x3004"};
    TValidationDatabase Database;
    TTestPortInterface Mount{u"Mount", {u"Mount"}};
    TIndexExtraData Extra;
    Testing::TTestProject Project;
    // The 66 is the device number that comes back in Extra.Synced as {23, 66}.
    Testing::TConstantsDevice Device{&Project, 66};
};

struct TValidationCase
{
    const char* Name;
    int Mixers;
    std::vector<TUnitRow> Units;
    // The complete text in the order it is reported; an empty string demands that nothing is
    // reported.
    std::u16string Message;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Left;
    /// The mixers without the first, whose id the console units are given.
    bool WithoutFirstMixer = false;
};

TEST_F(BaseDeviceValidationTest, EachCorrectionIsMadeAndReported)
{
    // In the second row console unit 1 holds mixer 7, which the device lacks, and is given mixer
    // 0. Units 2 and 3 held mixer 1 and none, yet both end on 0 without a message of their own. In
    // the last row unit 4 has child id 3 and stands before unit 5, but unit 5 is reported first.
    const std::vector<TValidationCase> cases = {
        {"a console unit of a device without mixers stays without one, then goes",
         0,
         {{1, ConsoleUnitType, IIOUnit::ConsoleClass, None}},
         u"Found unassigned console unit(1) parttype(20). Reassigned to virtualmixer(255).\r\n"
         u"Found unassigned unit(1) parttype(20) virtualmixer(255), Autodelete unit.\r\n",
         {}},
        {"a console unit gets the first mixer and hands it to the units mounted on it",
         2,
         {{1, ConsoleUnitType, IIOUnit::ConsoleClass, 7},
          {2, FaderUnitType, 2, 1, 0, 1},
          {3, FaderUnitType, 1, None, 0, 1}},
         u"Found unassigned console unit(1) parttype(20). Reassigned to virtualmixer(0).\r\n",
         {{1, 0}, {2, 0}, {3, 0}}},
        {"mixers without the first: the console unit gets none and takes its mounted unit along",
         2,
         {{1, ConsoleUnitType, IIOUnit::ConsoleClass, None}, {2, FaderUnitType, 2, 1, 0, 1}},
         u"Found unassigned console unit(1) parttype(20). Reassigned to virtualmixer(255).\r\n"
         u"Found unassigned unit(1) parttype(20) virtualmixer(255), Autodelete unit.\r\n"
         u"Found unassigned unit(2) parttype(21) virtualmixer(255), Autodelete unit.\r\n",
         {},
         true},
        {"a unit before its console unit follows the console's mixer all the same",
         2,
         {{2, FaderUnitType, 2, 1, 0, 1}, {1, ConsoleUnitType, IIOUnit::ConsoleClass, 7}},
         u"Found unassigned console unit(1) parttype(20). Reassigned to virtualmixer(0).\r\n",
         {{2, 0}, {1, 0}}},
        {"a fader unit that is mounted nowhere goes",
         1,
         {{2, FaderUnitType, 2, 0}},
         u"Found none mounted UI-unit unit(2) parttype(21) virtualmixer(0), Autodelete unit.\r\n\n",
         {}},
        {"a mixer's default unit is never taken for unmounted",
         1,
         {{0xFF01, FaderUnitType, 1, 0}},
         u"",
         {{0xFF01, 0}}},
        {"an unassigned unit of a stand-alone part type stays, and so does one of class 6",
         1,
         {{3, IOUnitType, 3, None}, {4, OtherUnitType, 6, None}},
         u"",
         {{3, None}, {4, None}}},
        {"an unassigned sub-unit goes in the pass after its unassigned main unit",
         1,
         {{4, OtherUnitType, 3, None, 3}, {5, OtherUnitType, 3, None}, {6, OtherUnitType, 3, 0}},
         u"Found unassigned unit(5) parttype(30) virtualmixer(255), Autodelete unit.\r\n"
         u"Found unassigned unit(4) parttype(30) virtualmixer(255), Autodelete unit.\r\n",
         {{6, 0}}},
    };
    for (const TValidationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one device and one project, so messages, units and mixers of the
        // previous row have to go first.
        Project.AfterLoadMessage.clear();
        Device.GetIOUnits().Clear();
        Device.GetVirtualMixers().Clear();
        AddMixers(c.Mixers);
        // Taking mixer 0 out of two leaves mixer 1, and the console unit is still expected to end
        // on 255 rather than on 1.
        if (c.WithoutFirstMixer)
            Device.GetVirtualMixers().DeleteElem(Device.GetVirtualMixers().GetByID(0));
        Build(c.Units);
        Device.GetConsoles().CreateDeviceConsoles(nullptr);

        Device.ValidateUnits();

        EXPECT_EQ(Project.AfterLoadMessage, c.Message);
        EXPECT_EQ(Units(), c.Left);
    }
}

TEST_F(BaseDeviceValidationTest, TheValidationRecordsNoUndoStep)
{
    AddMixers(1);
    // Validation removes both units: the fader unit is mounted nowhere, and the other has no mixer
    // and no stand-alone part type.
    Build({{2, FaderUnitType, 2, 0}, {3, OtherUnitType, 3, None}});
    // The edit operation is open during validation so that a recorded step would show in the saved
    // count.
    Project.Undo.BeginEditOperation();

    Device.ValidateUnits();

    // Without this check a count of zero could also mean that nothing was deleted.
    EXPECT_TRUE(Units().empty());
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    Project.Undo.EndEditOperation(u"Validate");
}

TEST_F(BaseDeviceValidationTest, WithoutADatabaseNoUnitIsTakenForUnmounted)
{
    // Replaces the database set by the fixture. The same fader unit is deleted in the table test,
    // where the database is present.
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    AddMixers(1);
    Build({{2, FaderUnitType, 2, 0}});

    Device.ValidateUnits();

    EXPECT_EQ(Project.AfterLoadMessage, u"");
    EXPECT_EQ(Units(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, 0}}));
}

TEST_F(BaseDeviceValidationTest, TheAfterLoadStepOfAFamilyDevice)
{
    Device.CreateFamilyObjects();
    // The web config is then given id 5, so that finding BID_WebConfig afterwards proves the load
    // put the id back.
    ASSERT_NE(Device.GetWebConfig(), nullptr);
    (void)Device.GetWebConfig()->SetID(5, 0);
    AddMixers(2);
    Build({{1, ConsoleUnitType, IIOUnit::ConsoleClass, 0}, {2, OtherUnitType, 3, None}});

    // The step runs twice to show what repeats: the procedure is queued once and unit 2 is
    // reported once, being gone by the second run, while the mixer recalculation and the index
    // sync happen both times.
    EXPECT_EQ(Device.AfterLoad(), 7u);
    (void)Device.AfterLoad();

    EXPECT_EQ(Device.GetWebConfig()->GetID(), TBaseDevice::BID_WebConfig);
    ASSERT_EQ(Project.AfterLoadProcs[0x80000001].size(), 1u);
    EXPECT_EQ(Project.AfterLoadProcs[0x80000001].front(),
              (TAfterLoadProc::Bind<TBaseDevice, &TBaseDevice::UpdateWizardConfigOnLoad>(&Device)));
    EXPECT_EQ(Device.GetConsoles().FindByUnit(&Unit(1)) != nullptr, true);
    EXPECT_EQ(Project.AfterLoadMessage,
              u"Found unassigned unit(2) parttype(30) virtualmixer(255), Autodelete unit.\r\n");
    // One null entry per run, for both mixers.
    for (std::uint8_t number : {0, 1})
        EXPECT_EQ(
            dynamic_cast<Testing::TTestMixer*>(Device.GetVirtualMixer(number))->FaderModuleRecalcs,
            std::vector<IIOUnit*>({nullptr, nullptr}));
    EXPECT_NE(Device.GetSnapshotChannelPositions().GetByID(1), nullptr);
    EXPECT_EQ(Device.GetHWFittingState(), 0);
    EXPECT_EQ(Extra.Synced,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{23, 66}, {23, 66}}));
}

TEST_F(BaseDeviceValidationTest, ADeviceThatGoesTakesItsQueuedProceduresAlong)
{
    // A second device in the same project, so the queue holds one entry for either device.
    auto gone = std::make_unique<Testing::TConstantsDevice>(&Project, 70);
    (void)gone->AfterLoad();
    (void)Device.AfterLoad();
    ASSERT_EQ(Project.AfterLoadProcs[0x80000001].size(), 2u);

    gone.reset();

    // An entry left behind would point at a destroyed device; the remaining one is matched by the
    // address of its object.
    ASSERT_EQ(Project.AfterLoadProcs[0x80000001].size(), 1u);
    EXPECT_EQ(Project.AfterLoadProcs[0x80000001].front().Object, static_cast<void*>(&Device));
}

TEST_F(BaseDeviceValidationTest, APlaceholderSkipsTheFamilySteps)
{
    Device.Kind = IBaseDevice::KindUnsupported;
    AddMixers(1);
    // A family device would delete this unassigned unit; here it stays and nothing is reported.
    Build({{2, OtherUnitType, 3, None}});

    EXPECT_EQ(Device.AfterLoad(), 7u);

    EXPECT_TRUE(Project.AfterLoadProcs.empty());
    EXPECT_EQ(Device.GetConsoles().Size(), 0u);
    EXPECT_EQ(Project.AfterLoadMessage, u"");
    EXPECT_EQ(Units(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, None}}));
    // The fader recalculation and the index sync still run for a placeholder, once for the single
    // load.
    EXPECT_EQ(dynamic_cast<Testing::TTestMixer*>(Device.GetVirtualMixer(0))->FaderModuleRecalcs,
              std::vector<IIOUnit*>{nullptr});
    EXPECT_EQ(Extra.Synced, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{23, 66}}));
}

}  // namespace

namespace {

// The consoles of a device whose database does not name the console's part type.
TEST_F(BaseDeviceValidationTest, AConsoleOfNoKnownPartTypeAddsNoUnit)
{
    // Opened first so that a step recorded by the refused insert would be counted.
    Project.Undo.BeginEditOperation();

    EXPECT_EQ(Device.GetConsoles().Insert(Bo_ns::END), nullptr);

    EXPECT_EQ(Device.GetIOUnits().Size(), 0u);
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    Project.Undo.EndEditOperation(u"Add console");
}

}  // namespace
