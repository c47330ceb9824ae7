/*
 * Checks device objects by putting them into a project's device vectors and reading back their
 * kind, type name, default name, children, copies, destruction steps and stored bytes. Tests share
 * one project per test and the captured log; those on the fixture with the compiled-in database
 * rebuild the project on top of that database, because type names, defaults and wizard lists come
 * from it. Vector numbers such as 5, 6, 10, 13 and 17 choose which device class gets created.
 * Small doubles stand in for I/O units, the audio system and the clock, so a test can see what a
 * device asked of them.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Base/TimeSource.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Devices/UnsupportedDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Io/ThirdPartyDevice.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/Tft/TFTScheme.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

// A unit 1 of the part type the test gives.
class TPartUnit : public Testing::TTestIOUnit<>
{
public:
    // The number defaults to 1 because a device judges its controller by the unit with that
    // number. The unit gets no parent; tests insert it into a device's unit vector by pointer and
    // must take it out again before it goes out of scope.
    explicit TPartUnit(std::uint32_t part, std::uint32_t number = 1)
        : TTestIOUnit(nullptr, number, false, 0)
        , Part(part)
    {}
    std::uint32_t GetTypeID() const override { return Part; }

    std::uint32_t Part;
};

// Time moves on at each reading, so every profiling scope writes its line.
class TTickingTime : public Platform::ITimeSource
{
public:
    // The increment comes before the return, so the first reading is 1000 ns, the next 2000 ns,
    // and two readings are at least one microsecond apart. The counter is atomic, so concurrent
    // readers get different values too.
    std::int64_t MonotonicNs() override { return FNs += 1000; }
    std::int64_t WallClockUs() override { return 1'700'000'000'000'000; }

private:
    std::atomic<std::int64_t> FNs{0};
};

// The checkpoint names of the last profiling line of the scope.
std::vector<std::string> Checkpoints(const TCapturedFormatter& log, const std::string& scope)
{
    // Works on a tail of the form "scope: ... | DelUnits(): 1us, DelFitter(): 1us,". The first
    // entry starts after the bar and later ones after the comma that closed the entry before. The
    // result is empty if the scope wrote no line.
    std::vector<std::string> names;
    const std::vector<std::string> lines = log.TailsFrom(scope + ":");
    if (lines.empty())
        return names;
    // A scope may have run several times in a test; only its latest run counts.
    const std::string& line = lines.back();
    std::size_t at = line.find('|');
    while (at != std::string::npos) {
        // An entry ends at "us,", so trailing text without that mark ends the loop and is not
        // taken as a checkpoint.
        const std::size_t end = line.find("us,", at);
        if (end == std::string::npos)
            break;
        const std::string entry = line.substr(at + 1, end - at - 1);
        // The search runs from the right because names hold colons themselves: "
        // TBlockObject::BeforeDelete(): 1" must split before the "1" and not inside the "::".
        const std::size_t colon = entry.rfind(':');
        // Starts at 1 to drop the blank before the name. With " DelUnits(): 1" the colon is at 11,
        // so 10 characters are taken, which gives "DelUnits()".
        names.push_back(entry.substr(1, colon - 1));
        // Lands on the comma of "us,", which then plays the part the bar played for the first
        // entry.
        at = end + 2;
    }
    return names;
}

class DeviceClassesTest : public Testing::ProjectFixture
{
protected:
    DeviceClassesTest()
        : Project(NewProject())
    {}

    // The id must be that of a project child that is a vector. The check only records a failure
    // and the reference is formed regardless, so a new test has to pass a valid id.
    Bo_ns::IBOBaseVector& Vector(std::uint32_t id)
    {
        auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(Project->GetChildByID(id));
        EXPECT_NE(vector, nullptr) << id;
        return *vector;
    }

    // Appends a device at the end of the vector. TDevice must fit what that vector creates, for
    // example TNetDevice for 13 and TCloneDevice for 17; the default TBaseDevice fits all vectors
    // used here.
    template <class TDevice = TBaseDevice>
    TDevice& Add(std::uint32_t vectorID)
    {
        auto* device = dynamic_cast<TDevice*>(Vector(vectorID).Insert(Bo_ns::END));
        EXPECT_NE(device, nullptr) << vectorID;
        return *device;
    }

    static UString Property(TBaseDevice& device, const char16_t* name)
    {
        // The "?" is handed over as the fallback text. No test expects it as a value, so a
        // property that cannot be read shows up as a mismatch.
        return device.GetPropertyText(name, nullptr, u"?");
    }

    std::unique_ptr<TQVProject> Project;
};

// The same with the compiled-in fixture database, whose constants, core ranges and wizard
// lists the devices read.
class FixtureDeviceTest : public DeviceClassesTest
{
protected:
    // The base constructor has already built a project against the earlier database. That project
    // must go before the database is released, and the new one may only be built once the
    // compiled-in database stands, since devices read from it.
    FixtureDeviceTest()
    {
        Project.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        // The source argument is a bit mask; shifting 1 by the source's number selects that one
        // source alone.
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        Project = NewProject();
    }
};

// ---- Kinds and names ---------------------------------------------------------------------

TEST_F(DeviceClassesTest, EachVectorGivesItsKindClassCodeTypeAndDefaultName)
{
    struct TCase
    {
        std::uint32_t Vector;
        std::int32_t Kind;
        std::int32_t ClassCode;
        const char16_t* TypeName;
        const char16_t* DefaultName;
        std::uint8_t TreeFlag;
    };
    // Vectors 6 and 8 yield the same kind of device. Vector 5 is the only one here with tree flag
    // 0, and 13 the only one with a class code other than 0.
    const TCase cases[] = {
        {6, 11, 0, u"Unsupported Device", u"Dummy_1", 1},
        {8, 11, 0, u"Unsupported Device", u"Dummy_1", 1},
        {9, 0, 0, u"0", u"Dummy_1", 1},
        {10, 6, 0, u"Third Party Device", u"Dummy_1", 1},
        {13, 7, 2, u"Series K7", u"Device_1", 1},
        {17, 12, 0, u"Clone", u"Vedov_1", 1},
        {5, 0, 0, u"0", u"Device_1", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Vector);
        // A fresh project per case makes the device the first one in it, which is why the id is 64
        // in all cases. The project's "ProjectID" is set before the device is added, and the
        // device is then expected to carry the same text.
        Project = NewProject();
        (void)Project->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"WXYZ"));
        TBaseDevice& device = Add(c.Vector);
        device.SetDefaultName();
        EXPECT_EQ(device.GetID(), 64u);
        EXPECT_EQ(device.DeviceKind(), c.Kind);
        EXPECT_EQ(device.GetDeviceClassCode(), c.ClassCode);
        EXPECT_EQ(device.DeviceTypeName(), c.TypeName);
        EXPECT_EQ(device.GetLabel(), c.DefaultName);
        EXPECT_EQ(Property(device, u"ProjectID"), u"WXYZ");
        EXPECT_EQ(device.GetTreeFlag(), c.TreeFlag);
    }
}

TEST_F(DeviceClassesTest, TheDefaultNameCountsFromDevice64AndTakesAnyNumberAsItIs)
{
    struct TCase
    {
        std::uint32_t Vector;
        std::uint32_t Number;
        const char16_t* Name;
    };
    // The number in the name is the id minus 63: 64 gives 1, 70 gives 7 and 126 gives 63. It is
    // computed with a sign and not held to a range, so 200 gives 137 and 5 gives -58.
    const TCase cases[] = {
        {13, 64, u"Device_1"},    {6, 70, u"Dummy_7"},    {17, 126, u"Vedov_63"},
        {13, 200, u"Device_137"}, {13, 5, u"Device_-58"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Number);
        TBaseDevice& device = Add(c.Vector);
        // A new device may already have the wanted number, as the first one has with 64. The
        // second condition accepts that case whatever SetID returns for an unchanged number.
        ASSERT_TRUE(device.SetID(c.Number, 0) || device.GetID() == c.Number);
        device.SetDefaultName();
        EXPECT_EQ(device.GetLabel(), c.Name);
    }
}

TEST_F(DeviceClassesTest, PlaceholdersAndClonesAreDescribedByTheirNameAlone)
{
    TBaseDevice& base = Add(5);
    TBaseDevice& placeholder = Add(6);
    TBaseDevice& other = Add(10);
    TBaseDevice& clone = Add(17);
    for (TBaseDevice* device : {&base, &placeholder, &other, &clone})
        (void)device->GetLabelValue()->SetText(u"Desk");
    // The base device puts its class word and its number before the label: it was added first, has
    // id 64, and 64 - 63 is 1. The other three return the bare label.
    EXPECT_EQ(base.GetInfoText(), u"Device 1 Desk");
    EXPECT_EQ(placeholder.GetInfoText(), u"Desk");
    EXPECT_EQ(other.GetInfoText(), u"Desk");
    EXPECT_EQ(clone.GetInfoText(), u"Desk");
}

// ---- Type names --------------------------------------------------------------------------

TEST_F(FixtureDeviceTest, AFamilyDeviceIsTypedByItsWizardModeElseByItsControllersRange)
{
    struct TCase
    {
        std::uint8_t WizMode;
        std::int64_t Part;  // -1: no unit 1
        const char16_t* TypeName;
    };
    // A wizard mode from 1 to 7 decides alone: mode 2 with part 10 stays "K7/PV", although part 10
    // without a mode means "K7/JF". With mode 0 the part of unit 1 is matched against ranges, and
    // the cases sit on their edges: 21 is still "K7/JF" but 22 is not, 129 is "K7/GM" but 130 is
    // not, 202 is "K7/HN" but 203 is not. Parts outside the ranges, or no unit 1, give the series
    // name.
    const TCase cases[] = {
        {1, -1, u"K7/PV"},      {2, 10, u"K7/PV"},      {4, -1, u"K7/PV"},
        {5, -1, u"K7/PV"},      {3, 10, u"K7/ZJ"},      {6, -1, u"K7/ZJ"},
        {7, 10, u"Vazeravire"}, {0, 100, u"K7/GM"},     {0, 129, u"K7/GM"},
        {0, 1, u"K7/JF"},       {0, 10, u"K7/JF"},      {0, 21, u"K7/JF"},
        {0, 200, u"K7/HN"},     {0, 202, u"K7/HN"},     {0, 130, u"Series K7"},
        {0, 22, u"Series K7"},  {0, 203, u"Series K7"}, {0, -1, u"Series K7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.WizMode) + " " + std::to_string(c.Part));
        TNetDevice& device = Add<TNetDevice>(13);
        (void)device.SetPropValue(u"WizMode", c.WizMode);
        // Lives on the stack for one pass only. It is inserted just for cases with a part and
        // removed at the end of the pass, or the device would keep a pointer to a dead object.
        TPartUnit unit(c.Part < 0 ? 0 : static_cast<std::uint32_t>(c.Part));
        if (c.Part >= 0)
            (void)device.GetIOUnits().InsertElem(Bo_ns::END, &unit, false);
        EXPECT_EQ(device.DeviceTypeName(), c.TypeName);
        // Without a unit 1 the part number reads 0, and the wizard mode has no influence on it.
        EXPECT_EQ(device.GetControllerPartNumber(), c.Part < 0 ? 0 : c.Part);
        if (c.Part >= 0)
            (void)device.GetIOUnits().Remove(unit);
    }
}

TEST_F(FixtureDeviceTest, AUnitOneThatIsNoUnitGivesTheSeriesName)
{
    TNetDevice& device = Add<TNetDevice>(13);
    // Has the number 1, so a lookup by number finds it, but it is not an I/O unit. The device must
    // check the type of what it finds and answer as if the slot were empty.
    TQVObject notAUnit(nullptr, 1, false, 0);
    (void)device.GetIOUnits().InsertElem(Bo_ns::END, &notAUnit, false);
    EXPECT_EQ(device.DeviceTypeName(), u"Series K7");
    EXPECT_EQ(device.GetControllerPartNumber(), 0);
    (void)device.GetIOUnits().Remove(notAUnit);
}

TEST_F(FixtureDeviceTest, ACloneIsTypedAndControlledByItsDraft)
{
    TNetDevice& draft = Add<TNetDevice>(13);
    (void)draft.GetLabelValue()->SetText(u"Studio");
    TPartUnit unit(10);
    (void)draft.GetIOUnits().InsertElem(Bo_ns::END, &unit, false);
    TCloneDevice& clone = Add<TCloneDevice>(17);
    auto* config = dynamic_cast<TCloneDeviceConfig*>(clone.GetCloneConfig());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetID(), 30u);
    // With no draft named yet, the clone falls back to its bare type name and to part number 0.
    EXPECT_EQ(clone.DeviceTypeName(), u"Clone");
    EXPECT_EQ(clone.GetControllerPartNumber(), 0);

    (void)config->SetPropValue(u"Draft", static_cast<unsigned int>(draft.GetID()));
    // The draft is looked up by its number, and its label goes before the word "Clone". The part
    // number comes from the draft's unit 1, here part 10.
    EXPECT_EQ(clone.DeviceTypeName(), u"Studio - Clone");
    EXPECT_EQ(clone.GetControllerPartNumber(), 10);
    // A number that names no device is no draft.
    (void)config->SetPropValue(u"Draft", static_cast<unsigned int>(120));
    EXPECT_EQ(clone.DeviceTypeName(), u"Clone");
    (void)draft.GetIOUnits().Remove(unit);
}

// Guards against endless recursion. If a clone asked its draft for the draft's controller, these
// two would call each other forever; each looks only at the unit 1 its draft holds itself, and as
// neither has one, both answer 0.
TEST_F(FixtureDeviceTest, TwoClonesThatNameEachOtherAsDraftAnswerTheirDraftsOwnUnitOne)
{
    TCloneDevice& first = Add<TCloneDevice>(17);
    TCloneDevice& second = Add<TCloneDevice>(17);
    auto* firstConfig = dynamic_cast<TCloneDeviceConfig*>(first.GetCloneConfig());
    auto* secondConfig = dynamic_cast<TCloneDeviceConfig*>(second.GetCloneConfig());
    ASSERT_NE(firstConfig, nullptr);
    ASSERT_NE(secondConfig, nullptr);
    (void)firstConfig->SetPropValue(u"Draft", static_cast<unsigned int>(second.GetID()));
    (void)secondConfig->SetPropValue(u"Draft", static_cast<unsigned int>(first.GetID()));
    EXPECT_EQ(first.GetControllerPartNumber(), 0);
    EXPECT_EQ(second.GetControllerPartNumber(), 0);
}

// ---- Family members and the tree ---------------------------------------------------------

TEST_F(DeviceClassesTest, AFamilyDeviceAddsAndFindsItsTFTViewsThroughItsScheme)
{
    TNetDevice& device = Add<TNetDevice>(13);
    ITFTScheme* scheme = device.GetTFTScheme();
    ASSERT_NE(scheme, nullptr);
    // The scheme reached through the getter and the fifth tree child must be one and the same
    // object, so that edits made through one show in the other.
    EXPECT_EQ(scheme->AsQVO()->AsBO(), device.GetTreeChild(4));
    EXPECT_EQ(scheme->AsQVO()->AsPropertyManager()->GetPropertyText(u"sat", nullptr, u""), u"Sat");
    Bo_ns::IBlockObject* view = device.AddTFTView();
    ASSERT_NE(view, nullptr);
    // The view was added through the device but must land in the scheme's own list. Lookup goes by
    // the view's id, and an id that names no view gives null.
    EXPECT_EQ(scheme->GetViews().Size(), 1u);
    EXPECT_EQ(device.GetTFTView(view->GetID()), view);
    EXPECT_EQ(device.GetTFTView(view->GetID() + 1), nullptr);
}

TEST_F(DeviceClassesTest, AFamilyDeviceHoldsItsMembersUnderTheirChildIDs)
{
    TNetDevice& device = Add<TNetDevice>(13);
    // The project tree asks the device as any other tree object.
    const Bo_ns::ITreeObject& tree = device;
    struct TMember
    {
        Bo_ns::IBlockObject* Object;
        std::uint32_t ChildID;
        const Bo_ns::TQXMClassID* ClassID;
    };
    // The tree of a hand-made device: unit vector, I/O configuration, audio, logic, TFT
    // scheme.
    ASSERT_EQ(tree.GetTreeChildCount(), 5);
    // A null class id means that the class identity is not checked for that member. The DSP fitter
    // and the web configuration are reached through getters because they are members of the device
    // but not among its five tree children.
    const TMember members[] = {
        {tree.GetTreeChild(0), TBaseDevice::BID_IOUnits, nullptr},
        {tree.GetTreeChild(1), TBaseDevice::BID_IOConfig, &ClassID_TIOConfig},
        {tree.GetTreeChild(2), TBaseDevice::BID_Audio, &ClassID_TAudio},
        {tree.GetTreeChild(3), TBaseDevice::BID_Logic, &ClassID_TLogic},
        {tree.GetTreeChild(4), TBaseDevice::BID_TFTScheme, &ClassID_TTFTScheme},
        {device.GetDSPFitter(), TBaseDevice::BID_DSPFitter, nullptr},
        {device.GetWebConfig(), TBaseDevice::BID_WebConfig, &ClassID_TWebConfig},
    };
    for (const TMember& member : members) {
        SCOPED_TRACE(member.ChildID);
        ASSERT_NE(member.Object, nullptr);
        EXPECT_EQ(member.Object->GetID(), member.ChildID);
        EXPECT_EQ(member.Object->GetParent(), &device);
        if (member.ClassID) {
            // Comparing the class id, and not just the pointer, catches two members that were
            // swapped in the tree order.
            auto* identity = dynamic_cast<Bo_ns::IQXMClass*>(member.Object);
            ASSERT_NE(identity, nullptr);
            EXPECT_EQ(*identity->GetClassInfo()->GetClassID(), *member.ClassID);
        }
    }
    EXPECT_EQ(device.GetIOConfig(), tree.GetTreeChild(1));
    EXPECT_EQ(tree.GetTreeChild(5), nullptr);
    ASSERT_NE(device.GetKeyCarrierCollector(), nullptr);
    // The collector has to fill the device's own vector of virtual key carriers, so the addresses
    // are compared after a cast to the same base type.
    EXPECT_EQ(device.GetKeyCarrierCollector()->GetTargetVector(),
              static_cast<Bo_ns::IBOBaseVector*>(&device.GetVirtualKeyCarriers()));

    // A wizard-made device shows no children, but keeps its members.
    ASSERT_TRUE(device.SetWizType(1));
    // The wizard type changes only what the tree shows. Code that needs a member of such a device
    // must use the getter, since the tree index now gives null.
    EXPECT_EQ(tree.GetTreeChildCount(), 0);
    EXPECT_EQ(tree.GetTreeChild(1), nullptr);
    EXPECT_NE(device.GetIOConfig(), nullptr);
}

TEST_F(DeviceClassesTest, OtherDevicesHaveNoFamilyMembers)
{
    TBaseDevice& base = Add(5);
    for (TBaseDevice* device : {&base, &Add(6), &Add(10), &Add(17)}) {
        SCOPED_TRACE(device->DeviceKind());
        EXPECT_EQ(device->GetIOConfig(), nullptr);
        EXPECT_EQ(device->GetDSPFitter(), nullptr);
        EXPECT_EQ(device->GetWebConfig(), nullptr);
    }
    // The base device's tree: the DSP frame, then nothing in place of the members.
    EXPECT_EQ(base.GetTreeChildCount(), 4);
    EXPECT_EQ(base.GetTreeChild(0), &base.GetDSPFrame());
    for (std::int32_t index = 1; index < 5; ++index)
        EXPECT_EQ(base.GetTreeChild(index), nullptr) << index;
    EXPECT_EQ(Add(6).GetTreeChildCount(), 0);
    EXPECT_EQ(Add(17).GetTreeChildCount(), 0);
}

// ---- A new device's defaults -------------------------------------------------------------

// An audio system that keeps its input pools and its number of mute logics.
class TSetupAudio : public TQVObject, public Testing::TAudioStub
{
public:
    // Takes the child id of the device's audio member, so the stub can stand in that member's
    // place.
    explicit TSetupAudio(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, TBaseDevice::BID_Audio, false, 0)
    {}
    void AddInputPool(std::uint32_t id, Platform::UStringView label) override
    {
        Pools.emplace_back(id, UString(label));
    }
    void ResizeMuteLogics(std::uint32_t count) override { MuteLogics = count; }

    std::vector<std::pair<std::uint32_t, UString>> Pools;
    std::uint32_t MuteLogics = 0;
};

// A family device that records the editing operations a new device calls, until the device
// editing builds them.
class TRecordingNetDevice : public TNetDevice
{
public:
    explicit TRecordingNetDevice(Bo_ns::IBlockObject* parent)
        : TNetDevice(parent, 0)
    {
        auto audio = std::make_unique<TSetupAudio>(this);
        // The raw pointer is taken before ownership moves into the device, as the unique pointer
        // is empty afterwards. It stays usable as long as the device keeps this audio object.
        Audio = audio.get();
        SetAudio(std::move(audio));
    }
    IIOUnit* InsertIOUnit(std::uint32_t partType,
                          std::uint32_t unitID,
                          std::uint32_t mode1,
                          std::uint32_t mode2) override
    {
        // Writes the arguments into one string, so a single comparison covers the operation, its
        // values and its place in the order, as in "InsertIOUnit 10 1 0 0".
        Calls.push_back("InsertIOUnit " + std::to_string(partType) + " " + std::to_string(unitID)
                        + " " + std::to_string(mode1) + " " + std::to_string(mode2));
        // No unit is made. The caller has to bear a null result here and still go on to the later
        // steps, which the expected call list confirms.
        return nullptr;
    }
    void InitSnapshotChannelPositions() override
    {
        Calls.emplace_back("InitSnapshotChannelPositions");
    }
    IVirtualMixer* AddVirtualMixer() override
    {
        Calls.emplace_back("AddVirtualMixer");
        return nullptr;
    }

    TSetupAudio* Audio;
    std::vector<std::string> Calls;
};

TEST_F(FixtureDeviceTest, ANewFamilyDeviceGetsItsDefaultsByItsWizardType)
{
    for (const std::uint8_t wizType : {0, 1}) {
        SCOPED_TRACE(wizType);
        // Made directly with the net device vector as parent but not inserted there, because the
        // vector would create a plain device without the recording.
        TRecordingNetDevice device(dynamic_cast<Bo_ns::IBlockObject*>(Project->GetNetDevices()));
        (void)device.SetWizType(wizType);
        TDSPFrame& frame = device.GetDSPFrame();
        // The values 3 and 9 differ from the expected defaults, so the zeros read later prove a
        // reset and not just an untouched field.
        for (const char16_t* name : {u"SyncSlot1", u"SyncSource1", u"SyncSlot2", u"SyncSource2"})
            (void)frame.SetPropValue(name, static_cast<unsigned char>(3));
        (void)device.SetPropValue(u"InputMeterTimeAttack", static_cast<unsigned char>(9));

        device.SetNewDeviceDefaults();
        for (const char16_t* name : {u"SyncSlot1", u"SyncSource1", u"SyncSlot2", u"SyncSource2"})
            EXPECT_EQ(frame.GetPropertyText(name, nullptr, u"?"), u"0");
        EXPECT_EQ(Property(device, u"ConsoleType"), u"1");
        EXPECT_EQ(Property(device, u"InputMeterTimeAttack"), u"0");
        EXPECT_EQ(Property(device, u"InputMeterTimeRelease"), u"70");
        EXPECT_EQ(Property(device, u"TFTAutoAssignment"), u"1");
        // Wizard type 0 gets the whole setup: frame type 4, one input pool, five mute logics and
        // the three editing calls in this order. Type 1 gets only the property defaults checked
        // above.
        if (wizType == 0) {
            EXPECT_EQ(frame.GetFrameType(), 4);
            EXPECT_EQ(device.Audio->Pools,
                      (std::vector<std::pair<std::uint32_t, UString>>{{1, u"Pool 1"}}));
            EXPECT_EQ(device.Audio->MuteLogics, 5u);
            // The controller: the part "JF_CONTROLLER_TYPE" (TestCore) as unit "$MASTERUNITID".
            EXPECT_EQ(device.Calls, (std::vector<std::string>{"InsertIOUnit 10 1 0 0",
                                                              "InitSnapshotChannelPositions",
                                                              "AddVirtualMixer"}));
        } else {
            EXPECT_EQ(frame.GetFrameType(), 0);
            EXPECT_TRUE(device.Audio->Pools.empty());
            EXPECT_EQ(device.Audio->MuteLogics, 0u);
            EXPECT_TRUE(device.Calls.empty());
        }
    }
}

TEST_F(FixtureDeviceTest, AFamilyDevicesDefaultNameSetsItsLevelsAndWizardLists)
{
    for (const std::uint8_t wizType : {0, 1}) {
        SCOPED_TRACE(wizType);
        TNetDevice& device = Add<TNetDevice>(13);
        (void)device.SetWizType(wizType);
        device.SetDefaultName();
        // Both passes add to the same project, so the second device has id 65 and is named
        // "Device_2".
        EXPECT_EQ(device.GetLabel(), wizType == 0 ? u"Device_1" : u"Device_2");
        EXPECT_EQ(Property(device, u"LevelDigt"), u"-9");
        EXPECT_EQ(Property(device, u"LevelR128"), u"-9");
        EXPECT_EQ(Property(device, u"LevelAnlg"), u"6");
        // Only a wizard-made device takes the database's lists.
        const std::uint32_t entries = wizType == 0 ? 0 : 2;
        EXPECT_EQ(device.GetHiddenWizardLogicIDs().Count(), entries);
        EXPECT_EQ(device.GetAllowedTFTKeyLogics().Count(), entries);
        (void)device.SetWizType(0);
        // Naming the device again after going back to type 0 must empty the lists, so the call
        // replaces their content and does not merely add to it.
        device.SetDefaultName();
        EXPECT_EQ(device.GetHiddenWizardLogicIDs().Count(), 0u);
    }
}

TEST_F(DeviceClassesTest, TheBaseDeviceDefaultNameResetsItsFitting)
{
    TBaseDevice& device = Add(5);
    device.SetDefaultName();
    EXPECT_EQ(device.GetHWFittingState(), 0);
    EXPECT_EQ(device.GetLabel(), u"Device_1");
}

TEST_F(DeviceClassesTest, ANewDeviceNumberIsAFreeOneAndTheNameFollowsIt)
{
    TNetDevice& first = Add<TNetDevice>(13);
    TNetDevice& second = Add<TNetDevice>(13);
    (void)second.AsEditObject()->SetLabel(u"Studio");
    const Bo_ns::TObjectIDSchema* schema = GetIDScheme(6);
    ASSERT_NE(schema, nullptr);
    // Scheme 6 is the one for device numbers. It gives the range and the default value, and a
    // reference built on it is tied to the project, through which a renumbering can reach it.
    const Bo_ns::TQXMItemIDDef definition(schema, nullptr, 0);
    Bo_ns::TItemID toSecond(nullptr, Project->AsIR(), nullptr, &definition);
    ASSERT_TRUE(toSecond.SetValue(second.GetID()));
    const std::uint32_t before = second.GetID();

    // Two effects are checked together: the custom label "Studio" is overwritten, and the
    // reference set above moves along. If the new number were 66, the label would be "Device_3",
    // as 66 - 63 is 3.
    second.AssignNewDeviceID();
    const std::uint32_t number = second.GetID();
    EXPECT_NE(number, before);
    EXPECT_NE(number, first.GetID());
    EXPECT_GE(number, schema->Minimum);
    EXPECT_LE(number, schema->Maximum);
    EXPECT_EQ(second.GetLabel(), Platform::Format(u"Device_%u", number - 63));
    // References to the device go along to its new number.
    EXPECT_EQ(toSecond.GetValue(), number);
}

TEST_F(DeviceClassesTest, ADeviceTakesTheLogicCapacityOfItsOwnConstants)
{
    // No unit yet: the device's section is that of controller part 0.
    TConstants::Instance().LoadConstantsText(
        u"[Default]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=4000\r\n"
        u"[0]\r\nMAX_LOGIC_PROVIDER_IDS_PER_DEVICE=512\r\n");
    TNetDevice& device = Add<TNetDevice>(13);
    const std::int32_t capacity = device.GetLogicCapacity();
    const std::int32_t projectCapacity = Project->GetLogicCapacity();
    // The constants are one shared instance. The two capacities are held in locals and the usual
    // constants are loaded again before the checks, so the test text does not reach later tests.
    TConstants::Instance().LoadConstants();
    EXPECT_EQ(capacity, 512);
    EXPECT_EQ(projectCapacity, 4000);
}

TEST_F(FixtureDeviceTest, TheGlobalLabelsOfADeviceAreThoseNamingItAsMaster)
{
    TNetDevice& device = Add<TNetDevice>(13);
    TNetDevice& other = Add<TNetDevice>(13);
    IGlobalData* global = Project->GetGlobalData();
    Bo_ns::IBOBaseVector* labels = global ? global->GetGlobalLabels() : nullptr;
    ASSERT_NE(labels, nullptr);
    // The first device is listed twice and the other stands between them, so the counts 2 and 1
    // show that labels are picked by their master and not by position.
    for (TNetDevice* master : {&device, &other, &device}) {
        auto* label = dynamic_cast<TQVObject*>(labels->Insert(Bo_ns::END));
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(label->SetPropValue(u"MasterDevice", master->GetID()));
    }
    EXPECT_EQ(device.CountGlobalLabels(), 2);
    EXPECT_EQ(other.CountGlobalLabels(), 1);
}

// ---- Copy --------------------------------------------------------------------------------

TEST_F(DeviceClassesTest, ACopyIsNamedAfterItsSourceAndCutToSixteenCharacters)
{
    TNetDevice& studio = Add<TNetDevice>(13);
    (void)studio.GetLabelValue()->SetText(u"Studio");
    TNetDevice& first = Add<TNetDevice>(13);
    TNetDevice& second = Add<TNetDevice>(13);
    TNetDevice& reopened = Add<TNetDevice>(13);

    // The copy name passes the name's character filter, which turns blanks and brackets into
    // "_", so it reads back as it was written; the new name is cut at 16 characters.
    EXPECT_TRUE(Bo_ns::IsFilterSuccess(first.CopyFrom(studio, nullptr)));
    EXPECT_EQ(first.GetLabel(), u"Studio__copy_");
    // "Studio__copy_" has 13 characters. The copy adds "__copy_" for 20 in all, and the cut at 16
    // leaves just "__c" of the addition.
    EXPECT_TRUE(Bo_ns::IsFilterSuccess(second.CopyFrom(first, nullptr)));
    EXPECT_EQ(second.GetLabel(), u"Studio__copy___c");
    EXPECT_EQ(studio.GetLabel(), u"Studio");
    // Sends the copied device through its stored form into another device, which shows that the
    // filtered name survives writing and reading without a further change.
    EXPECT_TRUE(Bo_ns::IsFilterSuccess(Read(Write(first), reopened)));
    EXPECT_EQ(reopened.GetLabel(), u"Studio__copy_");
}

// ---- Deletion and destruction ------------------------------------------------------------

TEST_F(DeviceClassesTest, DeletionAndDestructionRunTheirStepsInOrder)
{
    TNetDevice& device = Add<TNetDevice>(13);
    ASSERT_NE(Database, nullptr);
    // The one fitter belongs to the device just added. The count gives BeforeDelete something
    // visible to remove.
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    TTickingTime ticking;
    // Declared after the clock, so it is destroyed first and the clock is still alive when the
    // scope ends.
    const Platform::TTimeSourceScope time(ticking);

    device.BeforeDelete();
    // Units go before the base class step, and the number is withdrawn before the fitter goes. A
    // change to this order in the device shows up here as a different list.
    EXPECT_EQ(Checkpoints(Log, "TBaseDevice::BeforeDelete"),
              (std::vector<std::string>{"DelUnits()", "TBlockObject::BeforeDelete()",
                                        "IDProvider.RemoveFromConfig()", "DelFitter()"}));
    EXPECT_EQ(Database->GetFitters().Size(), 0u);

    // BeforeDelete prepares the device but leaves it in the project's list; it is the deletion
    // from its vector that takes it out of both lists.
    ASSERT_EQ(Project->GetAllDevices()->Size(), 1u);
    Project->GetNetDevices()->Delete(0);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 0u);
    EXPECT_EQ(Project->GetNetDevices()->Size(), 0u);
    // Leaving the list of all devices comes first, so nobody can find the device there while its
    // members are being torn down. The names are compared as logged, odd capitals included.
    EXPECT_EQ(Checkpoints(Log, "~TBaseDevice::TBaseDevice"),
              (std::vector<std::string>{"Remove from AllDevs", "DelFitter", "DelLogic", "DelAudio",
                                        "DelFitProc", "DelTFTs", "DelVKs", "DelIOCOnfig", "DelWCH",
                                        "DELWGC"}));
}

TEST_F(DeviceClassesTest, DeletingADeviceClearsTheReferencesToItsNumber)
{
    TNetDevice& device = Add<TNetDevice>(13);
    TNetDevice& other = Add<TNetDevice>(13);
    const Bo_ns::TObjectIDSchema* schema = GetIDScheme(6);
    ASSERT_NE(schema, nullptr);
    const Bo_ns::TQXMItemIDDef definition(schema, nullptr, 0);
    Bo_ns::TItemID toDevice(nullptr, Project->AsIR(), nullptr, &definition);
    Bo_ns::TItemID toOther(nullptr, Project->AsIR(), nullptr, &definition);
    ASSERT_TRUE(toDevice.SetValue(device.GetID()));
    ASSERT_TRUE(toOther.SetValue(other.GetID()));
    // Makes sure the reference resolves to a provider before the deletion, so that the later
    // default value is a real change.
    ASSERT_NE(toDevice.GetProvider(nullptr), nullptr);

    device.BeforeDelete();
    // The deleted device's references fall back to the scheme's default number, while a reference
    // to another device keeps its own.
    EXPECT_EQ(toDevice.GetValue(), schema->DefaultID);
    EXPECT_EQ(toOther.GetValue(), other.GetID());
}

TEST_F(DeviceClassesTest, APlaceholderLosesNothingItDoesNotHave)
{
    TTickingTime ticking;
    const Platform::TTimeSourceScope time(ticking);
    (void)Add(6);
    (void)Add(17);
    Vector(6).Delete(0);
    Vector(17).Delete(0);
    EXPECT_EQ(Project->GetAllDevices()->Size(), 0u);
    // One destructor line per deleted device: both ran to their end although neither has the
    // members of a family device. The ticking clock is what makes these lines appear.
    EXPECT_EQ(Log.TailsFrom("~TBaseDevice::TBaseDevice:").size(), 2u);
}

// ---- The stored form of placeholders and clones ------------------------------------------

TEST_F(DeviceClassesTest, APlaceholderStoresItsIdentityValuesAndDummy)
{
    TBaseDevice& device = Add(6);
    (void)device.GetLabelValue()->SetText(u"Desk");
    (void)device.SetPropValue(u"ProjectID", UString(u"AB"));
    const TBytes bytes = Write(device, Bo_ns::bffNoHeader | 0x0010);
    // The device's block (id 64, option 0, 37 bytes) holds only "Values" (id 1, option 0, 25
    // bytes): "Name" in 16 characters NUL-padded, "ProjectID" in 4, "NO_TIME" in place of
    // "LastChange", then "dummy".
    const TBytes expected = {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x25, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0x19, 'D',  'e',  's',  'k',  0x00, 0x00,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                             'A',  'B',  0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF, 0x00};
    EXPECT_EQ(bytes, expected);
}

TEST_F(DeviceClassesTest, ACloneStoresItsConfigurationRecordUnlessValuesOnly)
{
    TCloneDevice& clone = Add<TCloneDevice>(17);
    auto* config = dynamic_cast<TCloneDeviceConfig*>(clone.GetCloneConfig());
    ASSERT_NE(config, nullptr);
    (void)config->SetPropValue(u"Draft", static_cast<unsigned int>(64));
    const std::vector<std::uint32_t> all =
        Testing::TopLevelBlockIDs(Write(clone, Bo_ns::bffNoHeader));
    // The values block comes first and the configuration record second, and the order is part of
    // the comparison. With the values-only flag the record is left out, so such a form does not
    // carry the draft.
    EXPECT_EQ(all, (std::vector<std::uint32_t>{1, TBaseDevice::BID_CloneConfig}));
    const std::vector<std::uint32_t> valuesOnly =
        Testing::TopLevelBlockIDs(Write(clone, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly));
    EXPECT_EQ(valuesOnly, (std::vector<std::uint32_t>{1}));

    // Read back, the record names the draft again.
    const TBytes bytes = Write(clone, 0);
    // Reading into a device of a second project makes sure that nothing is taken over from the
    // first one except through the bytes.
    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<TCloneDevice*>(fresh->GetCloneDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(bytes, *copy), Bo_ns::frOk);
    // Writing the copy again and comparing all bytes covers the draft and the remaining stored
    // values at once, without naming them one by one.
    EXPECT_EQ(Write(*copy, 0), bytes);
}

}  // namespace
