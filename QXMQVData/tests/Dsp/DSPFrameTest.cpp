/*
 * Tests the DSP frame's properties, its stored record and its list of sync sources. The fixture
 * imports a small hardware database, defines the constants that its terms name, and only then
 * creates the project and a device under it. Most tests build a frame directly on that device,
 * while the source tests use the device's own frame. For those, the device is told which units
 * form the controller domain and records what it was asked.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// These must match the typeid values in the database text below, since units are inserted by them.
constexpr std::uint32_t ControllerType = 301;
constexpr std::uint32_t SecondControllerType = 302;

// Two controller parts offering sync sources; the first offers a name no constant resolves
// and one that stands for no source.
constexpr char FrameDatabase[] = R"(<XML>
  <INFO Version="VERSION">Frame test database</INFO>
  <PARTLIST>
    <PART typeid="301" name="Controller" class="3">
      <RELATION key="SYNC_SOURCE0" terms="SYNC.INTERNAL, SYNC.UNKNOWN, SYNC.WORDCLOCK, SYNC.NONE"/>
    </PART>
    <PART typeid="302" name="Controller2" class="3">
      <RELATION key="SYNC_SOURCE0" terms="SYNC.WORDCLOCK"/>
    </PART>
  </PARTLIST>
</XML>
)";

// A family device whose controller domain is the units the test names.
class TCloudDevice : public TNetDevice
{
public:
    using TNetDevice::TNetDevice;
    // Notes the question, then appends the units of Cloud in their order. The result counts the
    // whole list, including entries the caller had already put in; with an empty Cloud and an
    // empty list it is 0.
    std::int32_t BuildResourceCloud(std::uint32_t centre,
                                    Bo_ns::TObjectsList& cloud,
                                    Platform::UStringView resource,
                                    bool) override
    {
        // The resource name is copied, as a view need not outlive the call.
        Asked.emplace_back(centre, UString(resource));
        for (const std::uint32_t unit : Cloud)
            cloud.Add(Bo_ns::TListObject(static_cast<std::int32_t>(unit), u"", 0));
        return static_cast<std::int32_t>(cloud.Count());
    }

    std::vector<std::uint32_t> Cloud;
    std::vector<std::pair<std::uint32_t, UString>> Asked;
};

class DSPFrameTest : public Testing::ProjectFixture
{
protected:
    DSPFrameTest()
    {
        // Both data sets get the same parts and constants, so results do not depend on which one
        // is consulted. SYNC.UNKNOWN is deliberately given no value.
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            ImportDataSet(version, FrameDatabase);
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            // A constructor cannot use the ASSERT macros, so a missing data set is reported by an
            // exception.
            if (!dataSet)
                throw std::runtime_error("no data set");
            ::Testing::AddDefine(*dataSet, u"SYNC.INTERNAL", 1);
            ::Testing::AddDefine(*dataSet, u"SYNC.WORDCLOCK", 2);
            ::Testing::AddDefine(*dataSet, u"SYNC.NONE", 0x7fffffff);
        }
        // Created after the imports, and before the device, whose parent is the project's list of
        // net devices.
        Project = NewProject();
        Device = std::make_unique<TCloudDevice>(
            dynamic_cast<Bo_ns::IBlockObject*>(Project->GetNetDevices()), 0);
    }

    static UString Text(TDSPFrame& frame, const char16_t* name)
    {
        // The fallback "?" keeps a property without text apart from one whose text is empty.
        return frame.GetPropertyText(name, nullptr, u"?");
    }

    // The device is declared after the project, so it is destroyed first, while its parent still
    // exists.
    std::unique_ptr<TQVProject> Project;
    std::unique_ptr<TCloudDevice> Device;
};

TEST_F(DSPFrameTest, ANewFrameReadsZeroBesidesItsPowerSupply)
{
    // The names cover the eight option bits and both slot and source pairs; the power supply is
    // the one field that starts at a value other than zero, 0x10.
    TDSPFrame frame(Device.get());
    for (const char16_t* name :
         {u"SyncSlot1", u"SyncSource1", u"SyncSlot2", u"SyncSource2", u"BNC1_WC_Phase0",
          u"BNC2_WC_Phase0", u"BNC1_WC_Termination", u"BNC2_WC_Termination", u"VariSpeed",
          u"DisableVCXO", u"Slot10Out", u"Sync44kHz"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(name));
        EXPECT_EQ(frame.GetPropValue<std::int32_t>(name, false), 0);
    }
    EXPECT_EQ(frame.GetFrameType(), 0u);
    EXPECT_EQ(frame.GetSyncOptions(), 0);
    EXPECT_EQ(frame.GetPowerSupply(), 0x10);
    EXPECT_EQ(frame.GetCaption(0), u"DSP Frame I/O");
    EXPECT_EQ(frame.GetCaption(3), u"DSP Frame I/O");
    Bo_ns::TObjectsList search;
    // The call returns false although it fills the list with three names, so the result must not
    // be read as "nothing found".
    EXPECT_FALSE(frame.GetSearchProperties(search));
    std::vector<UString> names;
    for (const Bo_ns::TListObject& entry : search)
        names.push_back(entry.GetCaption());
    EXPECT_EQ(names, (std::vector<UString>{u"SyncSource1", u"SyncSource2", u"Sync44kHz"}));
}

// Each one-bit property owns one bit of the sync options, in the order of the bits.
TEST_F(DSPFrameTest, EachOptionPropertySetsOnlyItsOwnBit)
{
    // The position in this array is the bit number: "BNC1_WC_Phase0" is 0x01, "VariSpeed" at index
    // 4 is 0x10 and "Sync44kHz" at index 7 is 0x80.
    const char16_t* const bits[] = {
        u"BNC1_WC_Phase0", u"BNC2_WC_Phase0", u"BNC1_WC_Termination", u"BNC2_WC_Termination",
        u"VariSpeed",      u"DisableVCXO",    u"Slot10Out",           u"Sync44kHz"};
    for (std::size_t bit = 0; bit < std::size(bits); ++bit) {
        SCOPED_TRACE(Platform::UStringToUtf8(bits[bit]));
        // A new frame for each pass keeps a bit left over from an earlier one from affecting the
        // comparison.
        TDSPFrame frame(Device.get());
        (void)frame.SetPropValue(bits[bit], static_cast<unsigned char>(1));
        EXPECT_EQ(frame.GetSyncOptions(), 1u << bit);
        EXPECT_EQ(Text(frame, bits[bit]), u"1");
        (void)frame.SetPropValue(bits[bit], static_cast<unsigned char>(0));
        EXPECT_EQ(frame.GetSyncOptions(), 0);
    }
}

// "Values": the nine fields in order, multi-byte values big-endian; read back, all return.
TEST_F(DSPFrameTest, TheRecordHoldsTheNineFieldsInOrder)
{
    // Each field gets a distinct value, so swapped fields or bytes would show. The two options
    // give 0x10 + 0x80 = 0x90, and -2 is stored as FF FF FF FE.
    TDSPFrame frame(Device.get());
    frame.SetFrameType(0x01020304);
    (void)frame.SetPropValue(u"VariSpeed", static_cast<unsigned char>(1));
    (void)frame.SetPropValue(u"Sync44kHz", static_cast<unsigned char>(1));
    (void)frame.SetPropValue(u"SyncSlot1", static_cast<unsigned char>(3));
    (void)frame.SetPropValue(u"SyncSource1", -2);
    (void)frame.SetPropValue(u"SyncSlot2", static_cast<unsigned char>(9));
    (void)frame.SetPropValue(u"SyncSource2", 0x0A0B0C0D);

    const Testing::TBytes bytes = Write(frame, Bo_ns::bffNoHeader);
    // The object block (id, option, size), then "Values" (id 1, option, size).
    const Testing::TBytes values = {
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12,  // block
        0x01, 0x02, 0x03, 0x04,                                                  // DSPFrameType
        0x90,                                                                    // SyncOptions
        0x03,                                                                    // SyncSlot1
        0xFF, 0xFF, 0xFF, 0xFE,                                                  // SyncSource1
        0x09,                                                                    // SyncSlot2
        0x0A, 0x0B, 0x0C, 0x0D,                                                  // SyncSource2
        0x10,                                                                    // PowerSupply
        0x00,                                                                    // ...Extra
        0x00,                                                                    // SyncOptions2
    };
    // The first 12 bytes are the object block's own header and are skipped. The record takes
    // 4+1+1+4+1+4+1+1+1 = 18 bytes, the 0x12 in the inner header, so 12 + 12 + 18 = 42 bytes are
    // expected. Checking the size first also keeps the iterator below in range.
    ASSERT_EQ(bytes.size(), 12 + values.size());
    EXPECT_EQ(Testing::TBytes(bytes.begin() + 12, bytes.end()), values);

    // The copy starts with bit 0x20 set. Reading must replace the whole option byte, giving 0x90;
    // merging the bits would give 0xB0.
    TDSPFrame copy(Device.get());
    (void)copy.SetPropValue(u"DisableVCXO", static_cast<unsigned char>(1));
    ASSERT_EQ(Read(bytes, copy, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy.GetFrameType(), 0x01020304u);
    EXPECT_EQ(copy.GetSyncOptions(), 0x90);
    EXPECT_EQ(copy.GetPropValue<std::int32_t>(u"SyncSource1", false), -2);
    EXPECT_EQ(copy.GetPropValue<std::int32_t>(u"SyncSource2", false), 0x0A0B0C0D);
    EXPECT_EQ(Text(copy, u"SyncSlot2"), u"9");
    EXPECT_EQ(copy.GetPowerSupply(), 0x10);
}

// The sources come unit after unit in the order of the options; a name no constant resolves
// and the no-source value are left out, and an option two units offer is listed twice.
TEST_F(DSPFrameTest, SyncSourcesAreTheControllersOptionsWithAValue)
{
    ASSERT_NE(Device->InsertIOUnit(ControllerType, 1, 0, 0), nullptr);
    ASSERT_NE(Device->InsertIOUnit(SecondControllerType, 5, 0, 0), nullptr);
    // The IDs are those of the two units just inserted, and their order here sets the order of the
    // listed sources.
    Device->Cloud = {1, 5};
    TDSPFrame& frame = Device->GetDSPFrame();

    Bo_ns::TObjectsList sources;
    ASSERT_TRUE(frame.ListSyncSources(u"SYNC_SOURCE0", sources));
    ASSERT_EQ(Device->Asked.size(), 1u);
    // The domain is asked for once, around unit 1 and by this resource name.
    EXPECT_EQ(Device->Asked[0], std::pair(1u, UString(u"RESOURCE.CONTROLLER_DOMAIN")));
    std::vector<std::pair<std::int32_t, UString>> listed;
    for (const Bo_ns::TListObject& entry : sources)
        listed.emplace_back(entry.GetID(), entry.GetCaption());
    // Unit 1 offers four terms, of which INTERNAL (1) and WORDCLOCK (2) remain; unit 5 adds
    // WORDCLOCK again. The entry's ID is the constant's value and its caption the constant's name.
    EXPECT_EQ(listed, (std::vector<std::pair<std::int32_t, UString>>{
                          {1, u"SYNC.INTERNAL"}, {2, u"SYNC.WORDCLOCK"}, {2, u"SYNC.WORDCLOCK"}}));
}

// The class broker makes a frame by its class id, as a file that names the class asks.
TEST_F(DSPFrameTest, TheBrokerMakesAFrameByItsClassID)
{
    Bo_ns::TQXMClassInfo* info = nullptr;
    auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TDSPFrame, dynamic_cast<Bo_ns::IBlockObject*>(Device.get()), &info, true);
    // The broker returns a general object, so the cast proves its class. The power supply of 0x10
    // shows that the frame has the same default as one constructed directly.
    auto* frame = dynamic_cast<TDSPFrame*>(object.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPowerSupply(), 0x10);
}

TEST_F(DSPFrameTest, WithoutControllerUnitsTheListStaysAsItWas)
{
    TDSPFrame& frame = Device->GetDSPFrame();
    Bo_ns::TObjectsList sources;
    // The entry put in beforehand shows that a call that finds no units returns false without
    // clearing or extending the caller's list.
    sources.Add(Bo_ns::TListObject(7, u"kept", 0));
    EXPECT_FALSE(frame.ListSyncSources(u"SYNC_SOURCE0", sources));
    ASSERT_EQ(sources.Count(), 1u);
    EXPECT_EQ(sources[0].GetCaption(), u"kept");
}

}  // namespace
