#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TBytes;

// Combined with the flags of each case in the calls to Write, and passed unchanged to Read, so
// that both sides agree on the form of the bytes.
constexpr std::uint16_t NoHeader = Bo_ns::bffNoHeader;

using Testing::InnerBlocks;
using Testing::TInnerBlock;
using Testing::WordAt;

// Keeps the order of the blocks, so a comparison with a list of ids checks the sequence as well as
// the presence of each block.
std::vector<std::uint32_t> IDsOf(const std::vector<TInnerBlock>& blocks)
{
    std::vector<std::uint32_t> ids;
    for (const TInnerBlock& block : blocks)
        ids.push_back(block.ID);
    return ids;
}

// An I/O configuration that lists the given number of AES67 streams.
class TFakeIOConfig : public TQVObject, public IIOConfig
{
public:
    explicit TFakeIOConfig(std::int32_t streams)
        : TQVObject(nullptr, 29, false, 0)
        , Streams(streams)
    {}
    std::int32_t
    ListObjectsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list, bool /*recursive*/) override
    {
        // Kinds other than the AES67 streams leave the list untouched and count as zero, so the
        // streams are all this configuration ever reports.
        if (kind != KindAES67Stream)
            return 0;
        for (std::int32_t i = 0; i < Streams; ++i)
            list.Add(Bo_ns::TListObject(i, u"Stream", 0));
        return Streams;
    }
    std::uint32_t ListUnits(std::uint32_t, Bo_ns::TObjectsList&, bool) override { return 0; }
    std::uint32_t
    ListSignalPorts(const TUnitItemIdent&, std::uint32_t, Bo_ns::TObjectsList&, bool) override
    {
        return 0;
    }
    std::uint32_t
    ListPortSignals(const TUnitItemIdent&, std::uint32_t, Bo_ns::TObjectsList&) override
    {
        return 0;
    }
    IQVObject* AsQVO() override { return this; }

    std::int32_t Streams;
};

// A family device whose I/O configuration the test gives.
class TStreamingDevice : public TNetDevice
{
public:
    TStreamingDevice(Bo_ns::IBlockObject* parent, std::int32_t streams)
        : TNetDevice(parent, 0)
    {
        // The configuration is in place once the constructor ends, so the first rename in a test
        // already meets the chosen number of streams.
        SetIOConfig(std::make_unique<TFakeIOConfig>(streams));
    }
};

// A project object with plain 8-bit properties of the given names and values.
class TValues : public TQVObject
{
public:
    TValues(std::initializer_list<std::pair<const char16_t*, std::int32_t>> values)
        : TQVObject(nullptr, 1, false, 0)
    {
        // Each property has to be added before its value is set. The value passes through a char,
        // so it must fit into eight bits: 24 and -44 do, 200 would not.
        for (const auto& [name, value] : values) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt8(), Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)AddProperty(info, FixedGroupName);
            (void)SetPropValue(name, static_cast<char>(value));
        }
    }
    // Widens the stored char to 32 bits, so that EXPECT_EQ compares and prints numbers and not
    // characters.
    std::int32_t Value(const char16_t* name) { return GetPropValue<char>(name, false); }
};

// A unit that lists its channels and knows its "MaxLevelIn" and "RESOURCE.MAX_DBU".
class TLevelUnit : public Testing::TTestIOUnit<TValues>
{
public:
    // The first number becomes a property of the unit, the second is kept as a member and given
    // out by GetConst. For (40, 24) the unit answers 40 for "MaxLevelIn" and 24 for
    // "RESOURCE.MAX_DBU".
    TLevelUnit(std::int32_t maxLevelIn, std::int32_t maxDBU)
        : TTestIOUnit({{u"MaxLevelIn", maxLevelIn}})
        , MaxDBU(maxDBU)
    {}
    std::int32_t ListChannelsOfKind(std::uint32_t kind, Bo_ns::TObjectsList& list) override
    {
        if (kind != 0xC0000001)
            return 0;
        // Channels holds plain pointers to objects owned by the test, which have to exist for as
        // long as the device may ask for them. The cast selects the base class through which the
        // list entry refers to the object.
        for (TValues* channel : Channels)
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMClass*>(channel), 0, u"", 0));
        return static_cast<std::int32_t>(Channels.size());
    }
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* object,
                          std::uint32_t defaultValue) override
    {
        // Only this one constant is replaced; other names go to the base class with the caller's
        // default value unchanged.
        return name == u"RESOURCE.MAX_DBU" ? MaxDBU
                                           : TQVObject::GetConst(name, object, defaultValue);
    }

    std::int32_t MaxDBU;
    std::vector<TValues*> Channels;
};

// A logic container that lists its level detectors.
class TDetectorLogic : public TQVObject, public ILogic
{
public:
    TDetectorLogic()
        : TQVObject(nullptr, 7, false, 0)
    {}
    std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& list) override
    {
        for (TValues* detector : Detectors)
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMClass*>(detector), 0, u"", 0));
        return static_cast<std::int32_t>(Detectors.size());
    }

    std::vector<TValues*> Detectors;
};

// A family device whose logic the test gives.
class TLogicDevice : public TNetDevice
{
public:
    // The logic parameter is an output: it receives a plain pointer through which the test can
    // fill the detectors later, while the device holds the object itself.
    TLogicDevice(Bo_ns::IBlockObject* parent, TDetectorLogic*& logic)
        : TNetDevice(parent, 0)
    {
        auto owned = std::make_unique<TDetectorLogic>();
        // The pointer has to be taken before the move in the next step, because a moved-from
        // unique_ptr is null.
        logic = owned.get();
        SetLogic(std::move(owned));
    }
};

// An audio system with output routings to the given audio ids.
class TRoutingAudio : public TQVObject, public Testing::TAudioStub
{
public:
    TRoutingAudio()
        : TQVObject(nullptr, 8, false, 0)
    {}
    IQVObjectVec* GetOutputRoutings() override { return &Routings; }

    /// Routings of the ids, appended.
    void AddRoutings(std::initializer_list<std::uint32_t> ids)
    {
        // The id given to each routing is the audio id it serves. The release() in the insertion
        // ends the unique_ptr's ownership, so the routing is not deleted at the end of the loop
        // pass.
        for (std::uint32_t id : ids) {
            auto routing = std::make_unique<TQVObject>(&Routings, id, false, 0);
            (void)Routings.InsertElem(Bo_ns::END, routing.release(), false);
        }
    }

    // The vector is a member and has this audio object as its parent, so tests can count and
    // search the routings directly after a repair.
    TQVObjectVec Routings{&ClassID_TOutputRouting, this, 18, u"OutputRouting", 0};
};

// A family device whose logic correction answers the given count and whose audio system
// the test gives.
class TRepairedDevice : public TNetDevice
{
public:
    TRepairedDevice(Bo_ns::IBlockObject* parent, std::int32_t corrected, TRoutingAudio*& audio)
        : TNetDevice(parent, 0)
        , Corrected(corrected)
    {
        auto owned = std::make_unique<TRoutingAudio>();
        audio = owned.get();
        SetAudio(std::move(owned));
    }
    // The after-load repair asks for the targeted compression only.
    std::int32_t CompressLogicIDs(bool general) override { return general ? 0 : Corrected; }

    std::int32_t Corrected;
};

// A unit and a mixer that write what they hear of an upgrade into one shared log.
class TUpgradeLog
{
public:
    std::vector<std::string> Lines;
};

// Logs each call with the unit's name, so the order across several units can be compared as one
// list. The log is held by reference and has to outlive the unit.
class TUpgradingUnit : public TLevelUnit
{
public:
    TUpgradingUnit(TUpgradeLog& log, std::string name)
        : TLevelUnit(0, 0)
        , Log(log)
        , Name(std::move(name))
    {}
    void NotifyDataUpgrade(const Bo_ns::IDataUpgradeInfo& /*info*/,
                           std::uint32_t version,
                           std::int32_t phase,
                           Bo_ns::TObjectsList& collected) override
    {
        // The list of phase 1 comes back in phase 0.
        if (phase == 1)
            collected.Add(Bo_ns::TListObject(1, u"kept", 0));
        // The count is taken after the entry of phase 1 was added. "kept 1" in phase 1 thus means
        // that the unit started with an empty list of its own; "kept 1" in phase 0, where nothing
        // is added, means that the same content came back.
        Log.Lines.push_back(Name + " phase " + std::to_string(phase) + " version "
                            + std::to_string(version) + " kept "
                            + std::to_string(collected.Count()));
    }
    bool CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/) override
    {
        // This line marks the moment at which the device walks its object tree. Returning true
        // lets the upgrade go on to the later steps.
        Log.Lines.push_back(Name + " tree");
        return true;
    }

    TUpgradeLog& Log;
    std::string Name;
};

class TUpgradingMixer : public TQVObject, public IVirtualMixer
{
public:
    explicit TUpgradingMixer(TUpgradeLog& log)
        : TQVObject(nullptr, 1, false, 0)
        , Log(log)
    {}
    Bo_ns::IBlockObject* AsBO() override { return this; }
    void RefreshAfterUpgrade() override { Log.Lines.push_back("mixer refresh"); }

    TUpgradeLog& Log;
};

// Each test gets a new project from the constructor, so devices, queued repairs and result texts
// of one test do not reach the next.
class BaseDeviceTest : public Testing::ProjectFixture
{
protected:
    BaseDeviceTest()
        : Project(NewProject())
    {}

    // The name is written straight to the label value and not through the "Name" property. The
    // device already exists when this happens, so whatever is done during the insertion still sees
    // the default label "Device".
    TNetDevice& AddFamilyDevice(const char16_t* name = nullptr)
    {
        auto* device = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        EXPECT_NE(device, nullptr);
        if (name)
            (void)device->GetLabelValue()->SetText(name);
        return *device;
    }

    static Platform::UString Text(TBaseDevice& device, const char16_t* name)
    {
        // The fallback "?" equals none of the expected defaults, so a property that yields it
        // cannot pass for one whose value is really empty, such as "ProjectID".
        return device.GetPropertyText(name, nullptr, u"?");
    }

    std::unique_ptr<TQVProject> Project;
};

// ---- Properties --------------------------------------------------------------------------

TEST_F(BaseDeviceTest, EveryPropertyStartsWithItsDefault)
{
    TNetDevice& device = AddFamilyDevice();
    struct TCase
    {
        const char16_t* Name;
        const char16_t* Default;
    };
    const TCase cases[] = {
        {u"Name", u"Device"},
        {u"ProjectID", u""},
        {u"WizMode", u"0"},
        {u"WizType", u"0"},
        {u"ConsoleType", u"0"},
        {u"LLRRSingleChannelMode", u"0"},
        {u"SendLogicControl", u"Off"},
        {u"HNRedundancy", u"0"},
        {u"TFTAutoAssignment", u"0"},
        {u"InputMeterTimeAttack", u"0"},
        {u"InputMeterTimeRelease", u"0"},
        {u"Crossfade", u"0"},
        {u"WizardsConfigVersion", u"0"},
        {u"LevelDigt", u"0"},
        {u"LevelAnlg", u"0"},
        {u"LevelR128", u"0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        EXPECT_EQ(Text(device, c.Name), c.Default);
    }
    // These four are logic id objects, which are reached through GetLogicIDProperty and not
    // compared as text; zero is their initial value.
    for (const char16_t* logic :
         {u"PrepWithFaderLogicID", u"DUVU2OffLogicID", u"MasterALogicID", u"MasterBLogicID"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(logic));
        ASSERT_NE(device.GetLogicIDProperty(logic), nullptr);
        EXPECT_EQ(device.GetLogicIDProperty(logic)->GetValue(), 0u);
    }
    EXPECT_EQ(device.GetLabel(), u"Device");
    EXPECT_EQ(device.GetTypeText(), u"Device");
}

TEST_F(BaseDeviceTest, BitPropertiesKeepTheirNeighbours)
{
    TNetDevice& device = AddFamilyDevice();
    (void)device.SetPropValue(u"WizMode", static_cast<unsigned char>(5));
    (void)device.SetPropValue(u"WizType", static_cast<unsigned char>(2));
    (void)device.SetPropValue(u"ConsoleType", static_cast<unsigned char>(1));
    // The three properties share one byte: WizMode 5 fills the low bits, WizType 2 starts at bit 3
    // (0x10) and ConsoleType 1 is bit 5 (0x20). Together that is 0x05 + 0x10 + 0x20 = 0x35.
    EXPECT_EQ(device.GetOptionsValue(), 0x35);
    (void)device.SetPropValue(u"InputMeterTimeRelease", static_cast<unsigned char>(70));
    (void)device.SetPropValue(u"SendLogicControl", static_cast<unsigned char>(1));
    // 70 is 0x46 and fills the top byte of the 32-bit value, while SendLogicControl is bit 0. The
    // second assignment must not disturb the first.
    EXPECT_EQ(device.GetOptions2Value(), 0x46000001u);
    EXPECT_EQ(Text(device, u"SendLogicControl"), u"On");
    (void)device.SetPropValue(u"Crossfade", static_cast<unsigned char>(1));
    EXPECT_EQ(device.GetLoadSetupOptionsValue(), 0x80);
    // A value wider than its field keeps only the field's bits.
    (void)device.SetPropValue(u"WizType", static_cast<unsigned char>(7));
    // Mask 0x18 covers the two bits of WizType. The value 7 is cut to 3, and 3 << 3 gives 0x18;
    // the remaining bits are still WizMode 5 plus ConsoleType 0x20, which is 0x25.
    EXPECT_EQ(device.GetOptionsValue() & 0x18, 0x18);
    EXPECT_EQ(device.GetOptionsValue() & ~0x18, 0x25);
    EXPECT_EQ(device.GetWizType(), 3);
    // The return value tells whether something changed: the type is already 3, so setting 3 gives
    // false, and going to 1 gives true.
    EXPECT_FALSE(device.SetWizType(3));
    EXPECT_TRUE(device.SetWizType(1));
    EXPECT_TRUE(device.IsWizTypeOne());
    EXPECT_TRUE(device.IsWizTypeOneProperty());
}

// ---- Name check --------------------------------------------------------------------------

TEST_F(BaseDeviceTest, ARenameToAnotherDevicesNameIsRefused)
{
    (void)AddFamilyDevice(u"Stage");
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // The presenter has to exist before the rename, because it supplies the answer to the message
    // and records it. Its list of requests is what proves that a message was shown.
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_LABEL_IN_USE, 1);
    (void)device.SetPropValue(u"Name", Platform::UString(u"Stage"));
    // Setting the property ends without the new name being taken: the device keeps the label it
    // had before and does not get a variant of "Stage".
    EXPECT_EQ(device.GetLabel(), u"Desk");
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_LABEL_IN_USE);
    // The same letters in another case are another name.
    (void)device.SetPropValue(u"Name", Platform::UString(u"STAGE"));
    EXPECT_EQ(device.GetLabel(), u"STAGE");
    // Still one request, the one from the first attempt, so the second rename went through without
    // a message.
    EXPECT_EQ(presenter.Requests().size(), 1u);
}

TEST_F(BaseDeviceTest, RefusedCharactersBecomeUnderscores)
{
    // Both the blank and the full stop are replaced one for one, so "Main Desk.2" keeps its length
    // of eleven characters.
    TNetDevice& device = AddFamilyDevice(u"Desk");
    (void)device.SetPropValue(u"Name", Platform::UString(u"Main Desk.2"));
    EXPECT_EQ(device.GetLabel(), u"Main_Desk_2");
}

TEST_F(BaseDeviceTest, ARenameThatChangesAES67StreamsIsAskedFirst)
{
    struct TCase
    {
        const char* Name;
        std::int32_t Streams;
        std::int32_t Answer;
        const char16_t* Expected;
        std::size_t Questions;
    };
    // Covers both sides of the condition: without streams the rename goes through with no
    // question, with two streams the answer decides between the old and the new label.
    const TCase cases[] = {
        {"no streams", 0, 0, u"Rack", 0},
        {"answered no", 2, Platform::Ui::MessageAnswerNo, u"Desk", 1},
        {"answered yes", 2, Platform::Ui::MessageAnswerYes, u"Rack", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new device for each case, so the label and streams of one case do not carry over. The
        // project's device vector serves as its parent, but the test does not insert the device
        // there.
        TStreamingDevice device(Project->GetNetDevices()->GetBlockObject(), c.Streams);
        (void)device.GetLabelValue()->SetText(u"Desk");
        Testing::TScriptedPresenter presenter;
        // The answer is prepared in the case without streams too. There the expected count of zero
        // questions shows that it was not used.
        presenter.Expect(QV_MSG_DEVICE_NAME_STREAMS, c.Answer);
        (void)device.SetPropValue(u"Name", Platform::UString(u"Rack"));
        EXPECT_EQ(device.GetLabel(), c.Expected);
        EXPECT_EQ(presenter.Requests().size(), c.Questions);
    }
}

// ---- Stored form -------------------------------------------------------------------------

TEST_F(BaseDeviceTest, TheValuesOfASmallFamilyDeviceAreWrittenInTheirOrder)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    (void)device.SetPropValue(u"ProjectID", Platform::UString(u"AB"));
    (void)device.SetPropValue(u"WizMode", static_cast<unsigned char>(3));
    (void)device.SetPropValue(u"InputMeterTimeRelease", static_cast<unsigned char>(70));
    (void)device.SetPropValue(u"LevelAnlg", static_cast<char>(-9));
    device.SetWizardsConfigVersion(5);
    // Flag 0x0010 replaces the time stamp by a fixed word, which keeps the expected bytes
    // independent of when the test runs.
    const std::vector<TInnerBlock> blocks = InnerBlocks(Write(device, NoHeader | 0x0010));
    ASSERT_FALSE(blocks.empty());
    ASSERT_EQ(blocks[0].ID, 1u);
    // Numbers are stored with the highest byte first, as the version 5 shows with 0, 0, 0, 5.
    // Single bytes follow from the values set above: WizMode 3 and WizType 1 give 3 + (1 << 3) =
    // 0x0B, the level -9 is 0xF7 in two's complement, and 70 is 0x46. The list is exact, so a
    // field that is added, removed or resized makes the test fail.
    const TBytes expected = {
        // "Name": 16 characters of code page 1252, NUL-padded.
        'D',
        'e',
        's',
        'k',
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        // "ProjectID": 4 characters.
        'A',
        'B',
        0,
        0,
        // "NO_TIME" in place of "LastChange".
        0xDE,
        0xAD,
        0xBE,
        0xEF,
        // "dummy", "LoadSetupOptions.Value".
        0x00,
        0x00,
        // "Options.Value": WizMode 3 stores WizType 1.
        0x0B,
        // "PrepWithFaderLogicID", "LogicCtrlType".
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        // "SerialProtoType": a protocol id in four bytes.
        0,
        0,
        0,
        0,
        // "DUVU2OffLogicID", "MasterALogicID", "MasterBLogicID".
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        // "WizardsConfigVersion" and the value kept after it.
        0,
        0,
        0,
        5,
        0,
        0,
        0,
        0,
        // "LevelDigt", "LevelAnlg", "LevelR128".
        0x00,
        0xF7,
        0x00,
        // "Options2": "InputMeterTimeRelease" in bits 24 to 31.
        0x46,
        0x00,
        0x00,
        0x00,
    };
    EXPECT_EQ(blocks[0].Content, expected);
    // The test set only WizMode, so this 1 comes from the device itself; it matches bits 3 and 4
    // of the stored 0x0B.
    EXPECT_EQ(Text(device, u"WizType"), u"1");
}

TEST_F(BaseDeviceTest, EachNoTimeFlagReplacesTheTimeStamp)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    (void)device.SetPropValue(u"LastChange", 0x01020304u);
    struct TCase
    {
        std::uint16_t Flags;
        std::uint32_t Stamp;
    };
    // Each flag is tried alone, so it has to be sufficient by itself. The first case has no flag
    // and shows that the real stamp is written otherwise.
    const TCase cases[] = {
        {0, 0x01020304},      {0x0010, 0xDEADBEEF}, {0x0400, 0xDEADBEEF},
        {0x0800, 0xDEADBEEF}, {0x1000, 0xDEADBEEF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Flags);
        const std::vector<TInnerBlock> blocks = InnerBlocks(Write(device, NoHeader | c.Flags));
        ASSERT_FALSE(blocks.empty());
        // Offset 20 is where the stamp starts, after 16 bytes of name and 4 bytes of project id.
        EXPECT_EQ(WordAt(blocks[0].Content, 20), c.Stamp);
    }
}

TEST_F(BaseDeviceTest, TheValuesOnlyFlagWritesNoSubObjects)
{
    // The bus name gives the device a sub-object that would otherwise be written, so its absence
    // in the first check is due to the flag.
    TNetDevice& device = AddFamilyDevice(u"Desk");
    (void)device.GetEncoderBusNames().Insert(Bo_ns::END, TEncoderBusName(u"Bus"));
    EXPECT_EQ(IDsOf(InnerBlocks(Write(device, NoHeader | Bo_ns::bffValuesOnly))),
              (std::vector<std::uint32_t>{1}));
    // Without the flag the DSP frame, the family members and the encoder bus names follow;
    // empty vectors are optional and stay out.
    EXPECT_EQ(
        IDsOf(InnerBlocks(Write(device, NoHeader))),
        (std::vector<std::uint32_t>{1, TBaseDevice::BID_DSPFrame, TBaseDevice::BID_Logic,
                                    TBaseDevice::BID_Audio, TBaseDevice::BID_DSPFitter,
                                    TBaseDevice::BID_TFTScheme, TBaseDevice::BID_VirtualKeyCarriers,
                                    TBaseDevice::BID_EncBusNames, TBaseDevice::BID_WebConfig}));
}

TEST_F(BaseDeviceTest, DeviceTwoHundredEighteenWritesItsOtherMakerUnits)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // The extra block depends on this device id. The vector also needs an element, since an empty
    // one would be left out of the output in any case.
    ASSERT_TRUE(device.SetID(TBaseDevice::ThirdPartyUnitsDeviceID, 0));
    (void)device.GetThirdPartyUnits().Insert(Bo_ns::END);
    const std::vector<std::uint32_t> ids = IDsOf(InnerBlocks(Write(device, NoHeader)));
    ASSERT_FALSE(ids.empty());
    // Looks at the last id only, which fixes the block's place at the end without repeating the
    // whole sequence.
    EXPECT_EQ(ids.back(), TBaseDevice::BID_ThirdPartyUnits);
}

TEST_F(BaseDeviceTest, ADeviceReadBackIntoAFreshProjectEqualsTheOriginal)
{
    // The values set below differ from the defaults and come from several storage forms: text, bit
    // fields, signed levels, a time stamp, logic ids and a sub-object. A field that gets lost on
    // the way back would show up as a default.
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // The snapshot position an added device has, which the after-load step would add.
    device.InitSnapshotChannelPositions();
    (void)device.SetPropValue(u"ProjectID", Platform::UString(u"WXYZ"));
    (void)device.SetPropValue(u"ConsoleType", static_cast<unsigned char>(1));
    (void)device.SetPropValue(u"TFTAutoAssignment", static_cast<unsigned char>(1));
    (void)device.SetPropValue(u"InputMeterTimeAttack", static_cast<unsigned char>(12));
    (void)device.SetPropValue(u"LevelDigt", static_cast<char>(-9));
    (void)device.SetPropValue(u"LevelR128", static_cast<char>(6));
    (void)device.SetPropValue(u"LastChange", 1'700'000'000u);
    device.GetLogicIDProperty(u"DUVU2OffLogicID")->SetValue(0x01000123);
    device.GetLogicIDProperty(u"MasterBLogicID")->SetValue(0x01000456);
    TEncoderBusName bus(u"Studio");
    bus.SetID(42);
    (void)device.GetEncoderBusNames().Insert(Bo_ns::END, bus);
    const TBytes bytes = Write(device, NoHeader);

    // The copy goes into a second project, so it cannot pick up values from the original device
    // and cannot clash with its name.
    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<TNetDevice*>(fresh->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Read(bytes, *copy, NoHeader), Bo_ns::frOk);
    EXPECT_TRUE(copy->IsEqual(&device, nullptr));
    EXPECT_EQ(copy->GetLabel(), u"Desk");
    EXPECT_EQ(copy->GetLogicIDProperty(u"MasterBLogicID")->GetValue(), 0x01000456u);
    ASSERT_EQ(copy->GetEncoderBusNames().Size(), 1u);
    auto* name = dynamic_cast<TEncoderBusName*>(copy->GetEncoderBusNames().GetValue(0));
    ASSERT_NE(name, nullptr);
    // The id 42 is shown as eight hexadecimal digits, 0x0000002A, in front of the text.
    EXPECT_EQ(name->GetAsText(), u"0x0000002A Studio");
    // Comparing the bytes of a second write also catches differences that IsEqual might not
    // consider.
    EXPECT_EQ(Write(*copy, NoHeader), bytes);
}

TEST_F(BaseDeviceTest, TheValueAfterTheWizardsVersionIsKeptAsRead)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // The snapshot position an added device has, which the after-load step would add.
    device.InitSnapshotChannelPositions();
    TBytes bytes = Write(device, NoHeader);
    // The word sits after the 16 + 4 + 4 + 3 + 4 + 4 + 12 + 4 bytes of "Values" before it,
    // behind the two block headers.
    const std::size_t at = 24 + 16 + 4 + 4 + 3 + 4 + 4 + 12 + 4;
    // Guards the index used in the next step, so a shorter output ends the test here instead of
    // writing outside the buffer.
    ASSERT_GT(bytes.size(), at + 4);
    bytes[at + 3] = 0x77;
    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<TNetDevice*>(fresh->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Read(bytes, *copy, NoHeader), Bo_ns::frOk);
    // The altered byte is part of the comparison, so it has to survive both the read and the
    // second write.
    EXPECT_EQ(Write(*copy, NoHeader), bytes);
}

TEST_F(BaseDeviceTest, AReadQueuesTheTwoRepairsUnderKeyMinusOne)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    const TBytes bytes = Write(device, NoHeader);
    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<TNetDevice*>(fresh->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(bytes, *copy, NoHeader), Bo_ns::frOk);
    const auto& queued = fresh->GetAfterLoadProcs();
    // The project keeps queued repairs in a map from key to a list of entries; 0xFFFFFFFF is -1 as
    // an unsigned 32-bit number.
    const auto found = queued.find(0xFFFFFFFFu);
    ASSERT_NE(found, queued.end());
    // Both entries refer to the same object and differ only in their code, so they are two
    // separate repairs of one device and not one repair queued twice.
    EXPECT_EQ(found->second.size(), 2u);
    EXPECT_EQ(found->second[0].Object, found->second[1].Object);
    EXPECT_NE(found->second[0].Code, found->second[1].Code);
    // A write queues nothing.
    const std::unique_ptr<TQVProject> other = NewProject(3);
    auto* written = dynamic_cast<TNetDevice*>(other->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(written, nullptr);
    (void)Write(*written, NoHeader);
    EXPECT_EQ(other->GetAfterLoadProcs().count(0xFFFFFFFFu), 0u);
}

TEST_F(BaseDeviceTest, AWizardConfigSaveCountsTheVersionOfTheWizardModes)
{
    struct TCase
    {
        std::uint16_t Flags;
        unsigned char Mode;
        std::uint32_t Version;
        const char16_t* Text;
    };
    // Modes 4, 6 and 7 raise the version from 0 to 1 and name their configuration in the message.
    // Mode 2 only gets the refusal and stays at 0. The last case repeats mode 6 without flag
    // 0x0200: no message and no new version.
    const TCase cases[] = {
        {0x0200, 4, 1, u"Save Configfile as the new PVconfig (Version: 1)"},
        {0x0200, 6, 1, u"Save Configfile as the new ZJconfig (Version: 1)"},
        {0x0200, 7, 1, u"Save Configfile as the new Vazeravire (Version: 1)"},
        {0x0200, 2, 0, u"No valid WizardMode!"},
        {0, 6, 0, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        // A new project and device for every case, since the version counts up and would otherwise
        // carry on from the case before.
        const std::unique_ptr<TQVProject> project = NewProject(4);
        auto* device = dynamic_cast<TNetDevice*>(project->GetNetDevices()->Insert(Bo_ns::END));
        ASSERT_NE(device, nullptr);
        (void)device->SetPropValue(u"WizMode", c.Mode);
        Testing::TScriptedPresenter presenter;
        presenter.Expect(0, 1);
        (void)Write(*device, NoHeader | c.Flags);
        EXPECT_EQ(device->GetWizardsConfigVersion(), c.Version);
        if (!c.Text) {
            EXPECT_TRUE(presenter.Requests().empty());
            continue;
        }
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, 0u);
        // Searches for the text within the message, so further text around it is allowed.
        EXPECT_NE(presenter.Requests()[0].Text.find(c.Text), Platform::UString::npos);
    }
}

TEST_F(BaseDeviceTest, ADSPFitterBlockIsPassedOverWhenRead)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // The snapshot position an added device has, which the after-load step would add.
    device.InitSnapshotChannelPositions();
    (void)device.GetEncoderBusNames().Insert(Bo_ns::END, TEncoderBusName(u"Bus"));
    const TBytes bytes = Write(device, NoHeader);
    // The fitter block of id 16, the fifth behind "Values", gets four bytes of its own.
    TBytes withFitter = bytes;
    // Starts behind the 12-byte header of the outer block. Each inner block also has a 12-byte
    // header with its content size at offset 8, so 12 plus that size leads to the next one. Four
    // such steps reach the fitter block, which the assertion after the loop confirms.
    std::size_t at = 12;
    for (int block = 0; block < 4; ++block)
        at += 12 + WordAt(withFitter, at + 8);
    ASSERT_EQ(WordAt(withFitter, at), TBaseDevice::BID_DSPFitter);
    // The size has to be saved before the block is erased, because the outer size is corrected
    // with it further down.
    const std::uint32_t written = WordAt(withFitter, at + 8);
    withFitter.erase(withFitter.begin() + static_cast<std::ptrdiff_t>(at),
                     withFitter.begin() + static_cast<std::ptrdiff_t>(at + 12 + written));
    // A complete block of 16 bytes: the id 16, a zero word, the content size 4 and the content 1,
    // 2, 3, 4.
    const TBytes fitter = {0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 4, 1, 2, 3, 4};
    withFitter.insert(withFitter.begin() + static_cast<std::ptrdiff_t>(at), fitter.begin(),
                      fitter.end());
    // The outer size loses the old block with its header and gains the new one. If the written
    // block was empty, that is -12 + 16, so the size grows by 4. Without this correction the outer
    // block would end at the wrong place.
    const std::uint32_t size =
        WordAt(withFitter, 8) - 12 - written + static_cast<std::uint32_t>(fitter.size());
    // Stores the size with the highest byte first; the shifts are 24, 16, 8 and 0 for the four
    // passes.
    for (int i = 0; i < 4; ++i)
        withFitter[8 + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));

    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<TNetDevice*>(fresh->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Read(withFitter, *copy, NoHeader), Bo_ns::frOk);
    // The bus names come after the fitter block, so finding them shows that the reader skipped
    // exactly the content of that block and went on at the right position.
    EXPECT_EQ(copy->GetEncoderBusNames().Size(), 1u);
    // Equal to the bytes before the change: the four content bytes were dropped on reading and are
    // not written again.
    EXPECT_EQ(Write(*copy, NoHeader), bytes);
}

TEST_F(BaseDeviceTest, AStreamEndingInsideTheValuesIsRefusedAndQueuesNothing)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    TBytes bytes = Write(device, NoHeader);
    // Keeps the two 12-byte headers and 20 bytes of content, 44 bytes in all. The stream thus ends
    // after the name and the project id, just where the time stamp would start, while the headers
    // still announce the full size.
    bytes.resize(12 + 12 + 20);
    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<TNetDevice*>(fresh->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(Bo_ns::IsFilterSuccess(Read(bytes, *copy, NoHeader)));
    // The repairs are queued only for a device that was read successfully; a failed read must not
    // leave entries for a half-filled object.
    EXPECT_EQ(fresh->GetAfterLoadProcs().count(0xFFFFFFFFu), 0u);
}

// ---- Encoder bus names -------------------------------------------------------------------

TEST_F(BaseDeviceTest, EncoderBusNamesShowAndReadTheirIdInHexadecimal)
{
    TEncoderBusName name;
    // One text sets both parts: the hexadecimal number goes to the id, and what follows the blank
    // becomes the name.
    EXPECT_TRUE(name.SetText(u"0x0000002A Studio"));
    EXPECT_EQ(name.GetID(), 0x2Au);
    EXPECT_EQ(name.GetText(), u"Studio");
    EXPECT_EQ(name.GetAsText(), u"0x0000002A Studio");
    // Feeding the object its own text changes nothing and is reported as false, which shows that
    // the displayed form can be read back without loss.
    EXPECT_FALSE(name.SetText(name.GetAsText()));
    // The number is hexadecimal even without the 0x prefix, so "2A" is 42. As no name follows, the
    // earlier "Studio" is cleared and not kept.
    EXPECT_TRUE(name.SetText(u"2A"));
    EXPECT_EQ(name.GetID(), 0x2Au);
    EXPECT_EQ(name.GetText(), u"");
    EXPECT_EQ(name.GetTypeName(), u"TIBFixString<uint, 16>");
}

TEST_F(BaseDeviceTest, EncoderBusNamesAreStoredAsIdAndSixteenCharacters)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // The accented letter tells the two storage forms apart: it takes one byte, 0xE9, in the
    // narrow form and two bytes, 0xE9 and 0, in the wide one.
    TEncoderBusName bus(u"Bus\u00e9");
    bus.SetID(0x01020304);
    (void)device.GetEncoderBusNames().Insert(Bo_ns::END, bus);
    // Writes the device anew with the given flags and picks out the bus names block. If there is
    // none, the empty result differs from both expected contents and the check fails.
    const auto namesBlock = [&](std::uint16_t flags) {
        for (const TInnerBlock& block : InnerBlocks(Write(device, NoHeader | flags))) {
            if (block.ID == TBaseDevice::BID_EncBusNames)
                return block.Content;
        }
        return TBytes();
    };
    // Four bytes of id and 16 characters of one byte each give 20 bytes, padded with zeros.
    TBytes narrow = {1, 2, 3, 4, 'B', 'u', 's', 0xE9};
    narrow.resize(20, 0);
    EXPECT_EQ(namesBlock(0), narrow);
    // With two bytes per character the size is 4 + 16 * 2 = 36. The id keeps its highest byte
    // first, while the characters have their low byte first.
    TBytes wide = {1, 2, 3, 4, 'B', 0, 'u', 0, 's', 0, 0xE9, 0};
    wide.resize(36, 0);
    EXPECT_EQ(namesBlock(Bo_ns::bffWideStrings), wide);
}

// ---- Level updates -----------------------------------------------------------------------

TEST_F(BaseDeviceTest, TheLevelsSetTheHeadroomOfTheirChannels)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    TLevelUnit unit(40, 24);
    // The four channels differ in "IOType", which decides the level they follow: 3 and 17 follow
    // "LevelAnlg", 12 follows "LevelDigt" and 40 follows neither. Headroom starts at 1, a value
    // that none of the updates below produces, so a 1 later on means that the channel was not
    // touched.
    TValues analogue{{u"IOType", 3}, {u"MaxLevel", 24}, {u"Headroom", 1}};
    TValues maxDBU{{u"IOType", 17}, {u"MaxLevel", 0}, {u"Headroom", 1}};
    TValues digital{{u"IOType", 12}, {u"MaxLevel", 24}, {u"Headroom", 1}};
    TValues other{{u"IOType", 40}, {u"MaxLevel", 24}, {u"Headroom", 1}};
    // The unit and its channels live on the stack, while the device belongs to the project and
    // outlives the test body. That is why the unit is removed from the device at the end of the
    // test; otherwise the device would keep a pointer to a destroyed object.
    unit.Channels = {&analogue, &maxDBU, &digital, &other};
    (void)device.GetIOUnits().InsertElem(Bo_ns::END, &unit, false);

    (void)device.SetPropValue(u"LevelAnlg", static_cast<char>(10));
    // For type 3 the headroom is the level minus the channel's "MaxLevel": 10 - 24 = -14. In the
    // same way 24 gives 0 and -20 gives -44 below.
    EXPECT_EQ(analogue.Value(u"Headroom"), -14);
    // Above -16 the type-17 channel gives 24 - 40 = -16, held at the floor of -6.
    EXPECT_EQ(maxDBU.Value(u"Headroom"), -6);
    EXPECT_EQ(digital.Value(u"Headroom"), 1);
    (void)device.SetPropValue(u"LevelAnlg", static_cast<char>(24));
    EXPECT_EQ(analogue.Value(u"Headroom"), 0);
    (void)device.SetPropValue(u"LevelAnlg", static_cast<char>(-20));
    EXPECT_EQ(maxDBU.Value(u"Headroom"), -6);
    EXPECT_EQ(analogue.Value(u"Headroom"), -44);

    (void)device.SetPropValue(u"LevelDigt", static_cast<char>(-9));
    // For type 12 the level itself becomes the headroom; the channel's "MaxLevel" of 24 does not
    // enter. The next check shows that the type-3 channel keeps the -44 from before.
    EXPECT_EQ(digital.Value(u"Headroom"), -9);
    EXPECT_EQ(analogue.Value(u"Headroom"), -44);
    EXPECT_EQ(other.Value(u"Headroom"), 1);
    // False reports that the channel takes neither level, which fits the untouched headroom
    // checked before.
    EXPECT_FALSE(device.ApplyLevelToChannel(other, unit));
    (void)device.GetIOUnits().Remove(unit);
}

TEST_F(BaseDeviceTest, TheLoudnessLevelReachesOnlyCorrelatingLevelDetectors)
{
    TDetectorLogic* logic = nullptr;
    // The constructor fills logic, so the pointer can be used only from here on; the device owns
    // the object behind it.
    TLogicDevice device(Project->GetNetDevices()->GetBlockObject(), logic);
    ASSERT_NE(logic, nullptr);
    // The detectors differ in "Mode" only, so the different results can come from nothing else:
    // mode 2 takes the level as its correlation and mode 1 keeps 0.
    TValues correlating{{u"Mode", 2}, {u"Correlation", 0}};
    TValues plain{{u"Mode", 1}, {u"Correlation", 0}};
    logic->Detectors = {&correlating, &plain};
    (void)device.SetPropValue(u"LevelR128", static_cast<char>(-23));
    EXPECT_EQ(correlating.Value(u"Correlation"), -23);
    EXPECT_EQ(plain.Value(u"Correlation"), 0);
}

// ---- After-load repairs ------------------------------------------------------------------

TEST_F(BaseDeviceTest, TheLogicCorrectionReportsItsCountInTheResultList)
{
    struct TCase
    {
        std::int32_t Corrected;
        const char16_t* Text;
    };
    // The three outcomes of a correction: no change leaves the result list empty, a positive count
    // appears in the text, and a negative one gives the failure text.
    const TCase cases[] = {
        {0, nullptr},
        {3, u"Corrected 3 logic base address(es) in device Desk  (see Ticket #2948)"},
        {-1, u"Logic address correction failed in device Desk. Please contact QXM Support. "
             u"(see Ticket #2947)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Corrected);
        const std::unique_ptr<TQVProject> project = NewProject(5);
        TRoutingAudio* audio = nullptr;
        // Declared after the project and so destroyed before it. The device has to exist until
        // RunAfterLoadProcs has finished, because the queued entries refer to it.
        TRepairedDevice device(project->GetNetDevices()->GetBlockObject(), c.Corrected, audio);
        (void)device.GetLabelValue()->SetText(u"Desk");
        // The device reads back its own bytes. Its values stay the same; the point is that a
        // successful read queues the repairs.
        ASSERT_EQ(Read(Write(device, NoHeader), device, NoHeader), Bo_ns::frOk);
        project->RunAfterLoadProcs();
        const Platform::UString results = project->GetExtraData()->GetResultInfos()->GetText();
        if (!c.Text) {
            EXPECT_TRUE(results.empty());
            continue;
        }
        // The text has to contain the message but may hold more; on failure the whole text is
        // printed.
        EXPECT_NE(results.find(c.Text), Platform::UString::npos)
            << Platform::UStringToUtf8(results);
    }
}

TEST_F(BaseDeviceTest, ARangeBeyondTheCapacityIsMovedByTheCorrectionAfterARead)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // Written and read before the range exists. The read only queues the correction, which then
    // meets the range when it runs.
    const TBytes bytes = Write(device, NoHeader);
    ASSERT_EQ(Read(bytes, device, NoHeader), Bo_ns::frOk);
    // The built-in capacity is 4000 logics a device; a range of five at 3998 reaches past it.
    auto owner = std::make_unique<Testing::TTestLogicOwner>(&device, 1, u"R");
    Qvd_ns::TLogicProviderID& range = owner->AddRange(6, 5);
    // 3998 + 5 = 4003, which is past the capacity of 4000. The check that follows makes sure the
    // address was accepted as given, so a later change can only come from the correction.
    range.SetBaseAddr(3998, false, false);
    ASSERT_EQ(range.GetBaseAddr(), 3998);

    Project->RunAfterLoadProcs();
    // Five logics have to fit below the limit again, so the new base is at most 3994.
    EXPECT_LT(range.GetBaseAddr() + 5, 4000);
    const Platform::UString results = Project->GetExtraData()->GetResultInfos()->GetText();
    // The message counts moved ranges and not single logics: one range of five logics is reported
    // as 1.
    EXPECT_NE(
        results.find(u"Corrected 1 logic base address(es) in device Desk  (see Ticket #2948)"),
        Platform::UString::npos)
        << Platform::UStringToUtf8(results);
}

TEST_F(BaseDeviceTest, OutputRoutingsThatNoChannelProvidesAreRemoved)
{
    TRoutingAudio* audio = nullptr;
    // The count of 0 keeps the logic correction out of the way, so this test sees only the repair
    // of the routings.
    TRepairedDevice device(Project->GetNetDevices()->GetBlockObject(), 0, audio);
    (void)device.GetLabelValue()->SetText(u"Desk");
    ASSERT_NE(audio, nullptr);
    // No I/O channel of the device provides any audio id yet.
    audio->AddRoutings({0x01000010, 0x01008011});
    ASSERT_EQ(Read(Write(device, NoHeader), device, NoHeader), Bo_ns::frOk);
    Project->RunAfterLoadProcs();
    // Both routings are still there after the read; they go when the queued repairs run.
    EXPECT_EQ(audio->Routings.Size(), 0u);
    bool logged = false;
    Bo_ns::IBOBaseVector* history = Project->GetHistory();
    // Goes through the project's history for the entry about the removal and also requires it to
    // be marked as hidden. Without a history or a matching entry, logged stays false and the test
    // fails.
    for (std::uint32_t index = 0; history && index < history->Size(); ++index) {
        auto* entry = dynamic_cast<TQVObject*>(history->GetByIndex(index));
        if (entry
            && entry->GetPropertyText(u"Message", nullptr, u"")
                   == u"Device Desk Removed 2 invalid OutputRoutings")
            logged = entry->GetPropValue<unsigned char>(u"Hidden", false) == 1;
    }
    EXPECT_TRUE(logged);
}

// I/O channel ranges of the device: an output range of four signals and an input range of one.
class TChannelRanges : public TQVObject, public TSignalProvidingObject
{
public:
    explicit TChannelRanges(IBaseDevice& device)
        : TQVObject(nullptr, 1, false, 0)
        , TSignalProvidingObject(this, {})
    {
        // The order matters, as First relies on it: provider 0 is the output range of four signals
        // and provider 1 the input range of one.
        const TAudioIDCreationInfo ranges[] = {{63, 3, 4, true}, {63, 3, 1, false}};
        // The ranges are registered with the device here, after the object was built without any,
        // so the device knows the addresses before a repair asks for them.
        GetProviderList().Update(ranges, &device);
    }
    std::uint32_t First(bool output) { return GetProvider(output ? 0 : 1)->GetFirstAddress(); }
};

// A routing's id is the address of the output it serves, without the output bit: an output
// channel's range keeps it, a range of inputs at the same addresses does not.
TEST_F(BaseDeviceTest, OutputRoutingsOfTheDevicesOutputChannelsStay)
{
    TRoutingAudio* audio = nullptr;
    TRepairedDevice device(Project->GetNetDevices()->GetBlockObject(), 0, audio);
    ASSERT_NE(audio, nullptr);
    TChannelRanges ranges(device);
    // For a range of four, the offsets 0 and 3 are its first and last address, and 4 is the first
    // one outside. The three routings therefore test both ends of the range.
    const std::uint32_t output = ranges.First(true);
    // The address after the output range names no output, whatever the inputs hold there.
    audio->AddRoutings({output, output + 3, output + 4});
    ASSERT_EQ(Read(Write(device, NoHeader), device, NoHeader), Bo_ns::frOk);
    Project->RunAfterLoadProcs();
    // Two of the three remain. Looking them up by id shows that they are the ones inside the
    // range, and not just any two.
    ASSERT_EQ(audio->Routings.Size(), 2u);
    EXPECT_NE(audio->Routings.GetByID(output), nullptr);
    EXPECT_NE(audio->Routings.GetByID(output + 3), nullptr);
}

}  // namespace

// ---- The fitter reference ----------------------------------------------------------------

TEST_F(BaseDeviceTest, TheCurrentFitterIsCreatedOnceUnderTheDevicesLabel)
{
    ASSERT_NE(Database, nullptr);
    // A family device makes its fitter at once, under the label it has then.
    TNetDevice& device = AddFamilyDevice(u"Studio");
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    // The vector hands out a general object; the cast gives access to the fitter's name and id.
    auto* first = dynamic_cast<Hwinfo_ns::THWFitter*>(Database->GetFitters().GetByIndex(0));
    ASSERT_NE(first, nullptr);
    // AddFamilyDevice sets the name "Studio" only after the insertion, so the fitter made during
    // the insertion still carries the default label.
    EXPECT_EQ(first->GetName(), u"HWFtr_Device");
    device.DelFitter();

    // With the first fitter deleted, this call has to create a new one. The second call must
    // return the same pointer, and the database still holds only one fitter.
    Hwinfo_ns::IHWFitter* fitter = device.GetCurrentFitter();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(device.GetCurrentFitter(), fitter);
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    auto* created = dynamic_cast<Hwinfo_ns::THWFitter*>(Database->GetFitters().GetByIndex(0));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(dynamic_cast<Hwinfo_ns::IHWFitter*>(created), fitter);
    // The name comes from the label at the time of creation, which is "Studio" by now.
    EXPECT_EQ(created->GetName(), u"HWFtr_Studio");
    EXPECT_EQ(device.GetFitterReference(), created->GetID());
}

TEST_F(BaseDeviceTest, DeletingTheFitterKeepsTheReferenceUntilANewOneIsNeeded)
{
    ASSERT_NE(Database, nullptr);
    TNetDevice& device = AddFamilyDevice(u"Studio");
    ASSERT_NE(device.GetCurrentFitter(), nullptr);
    // Kept as a copy, so the value after the deletion can be compared with the one before it.
    const std::optional<std::uint32_t> reference = device.GetFitterReference();

    device.DelFitter();
    EXPECT_EQ(Database->GetFitters().Size(), 0u);
    // Only the fitter in the database goes; the device still holds its id. The reference alone
    // therefore does not tell whether a fitter exists.
    EXPECT_EQ(device.GetFitterReference(), reference);
    device.DelFitter();  // the fitter is gone: nothing more to delete

    // The reference names no fitter any more, so the next request makes a new one.
    ASSERT_NE(device.GetCurrentFitter(), nullptr);
    EXPECT_EQ(Database->GetFitters().Size(), 1u);
}

// ---- Upgrades ----------------------------------------------------------------------------

TEST_F(BaseDeviceTest, AnUpgradeTellsTheUnitsAroundTheTreeThenRefreshesTheMixers)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    // Declared before the units and the mixer, which hold references to it, so it is destroyed
    // after them.
    TUpgradeLog log;
    TUpgradingUnit first(log, "unit A");
    TUpgradingUnit second(log, "unit B");
    TUpgradingMixer mixer(log);
    (void)device.GetIOUnits().InsertElem(Bo_ns::END, &first, false);
    (void)device.GetIOUnits().InsertElem(Bo_ns::END, &second, false);
    (void)device.GetVirtualMixers().InsertElem(Bo_ns::END, &mixer, false);

    // Asking whether the upgrade is possible also performs the notifications, so this single call
    // fills the whole log.
    EXPECT_TRUE(device.CanUpgradeDataVersion(0x08010000, 0x08020000));
    const std::string version = std::to_string(0x08020000);
    // The units receive the target version, not the one they come from. All units finish phase 1
    // before the tree is walked, and phase 0 starts after the last of them was asked. Each unit
    // counts one kept entry, so unit B does not see the entry of unit A. The units and the mixer
    // are on the stack and are taken out of the device afterwards, before they are destroyed.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{
                             "unit A phase 1 version " + version + " kept 1",
                             "unit B phase 1 version " + version + " kept 1",
                             "unit A tree",
                             "unit B tree",
                             "unit A phase 0 version " + version + " kept 1",
                             "unit B phase 0 version " + version + " kept 1",
                             "mixer refresh",
                         }));
    (void)device.GetVirtualMixers().Remove(mixer);
    (void)device.GetIOUnits().Remove(second);
    (void)device.GetIOUnits().Remove(first);
}

// ---- Members -----------------------------------------------------------------------------

TEST_F(BaseDeviceTest, ANewDeviceCollectsItsVirtualKeyCarriersAndHasNoWizardsHelper)
{
    TNetDevice& device = AddFamilyDevice(u"Desk");
    ASSERT_NE(device.GetKeyCarrierCollector(), nullptr);
    // Compares addresses: the collector has to fill the device's own vector and not a copy. The
    // cast brings both sides to the same base class.
    EXPECT_EQ(device.GetKeyCarrierCollector()->GetTargetVector(),
              static_cast<Bo_ns::IBOBaseVector*>(&device.GetVirtualKeyCarriers()));
    EXPECT_EQ(device.GetWizardsConfigHelper(), nullptr);
}
