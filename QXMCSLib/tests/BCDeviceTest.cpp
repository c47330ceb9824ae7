#include "RecordImages.h"

#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/BCModule.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

namespace Qxmcslib_ns {

namespace {

using namespace Qxmcslib_ns::Testing;

TBytes DeviceImage(const char* hardwareName, std::uint32_t firmware, std::uint8_t type)
{
    return Block(Block(Join({BigEndian(0x00123456),
                             {7},
                             BigEndian(0x54455354),
                             BigEndian(0x0000CAFE),
                             Fixed(hardwareName, 10),
                             Fixed("Studio A", 10),
                             BigEndian(firmware),
                             {type}}),
                       1));
}

class BCDeviceTest : public ::Testing::TQXMDataTest
{
protected:
    TBCDevice FDevice{nullptr};
};

}  // namespace

TEST(BCDeviceTypeTest, KnownTypesHaveTheirTextOthersAreUnknown)
{
    struct TCase
    {
        TBCDeviceType Type;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {0, u"(Service)"},
        {1, u"K7/JW"},
        {3, u"QN860-208 (TFT)"},
        {7, u"K7-7135 (TFT)"},
        {11, u"(unknown)"},
        {15, u"SeriesK7/HN2"},
        {19, u"(Service Controller 11)"},
        {20, u"(unknown)"},
        {42, u"QN 8600E"},
        {100, u"(unknown)"},
        {255, u"(Conn. lost)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DeviceTypeName(c.Type), c.Text) << static_cast<int>(c.Type);
}

TEST_F(BCDeviceTest, NewDeviceIsEmpty)
{
    EXPECT_EQ(FDevice.GetSerial(), 0u);
    EXPECT_EQ(FDevice.GetDeviceName(), u"");
    EXPECT_EQ(FDevice.GetDeviceTypeName(), u"(Service)");
}

TEST_F(BCDeviceTest, ImageHoldsTheValuesBlockInItsOrder)
{
    ASSERT_LT(ReadImage(FDevice, DeviceImage("HW", 0x01020304, 5)), Bo_ns::frError);
    EXPECT_EQ(FDevice.GetSerial(), 0x00123456u);
    EXPECT_EQ(FDevice.GetDID(), 7);
    EXPECT_EQ(FDevice.GetPIDText(), u"TEST");
    EXPECT_EQ(FDevice.GetTS(), 0xCAFEu);
    EXPECT_EQ(FDevice.GetHardwareName(), u"HW");
    EXPECT_EQ(FDevice.GetDeviceName(), u"Studio A");
    EXPECT_EQ(FDevice.GetFirmwareVersion(), 0x01020304u);
    EXPECT_EQ(FDevice.GetDeviceTypeName(), u"K7/ZN");
    EXPECT_EQ(WriteImage(FDevice), DeviceImage("HW", 0x01020304, 5));
}

TEST_F(BCDeviceTest, MisreportedFirmwareIsCorrected)
{
    ASSERT_LT(ReadImage(FDevice, DeviceImage("", 0x02041B00, 1)), Bo_ns::frError);
    EXPECT_EQ(FDevice.GetFirmwareVersion(), 0x05630000u);
    ASSERT_LT(ReadImage(FDevice, DeviceImage("", 0x02041B01, 1)), Bo_ns::frError);
    EXPECT_EQ(FDevice.GetFirmwareVersion(), 0x02041B01u);
}

TEST_F(BCDeviceTest, DisplayNameIsTheHardwareNameUnlessEmpty)
{
    ASSERT_LT(ReadImage(FDevice, DeviceImage("", 0, 1)), Bo_ns::frError);
    EXPECT_EQ(FDevice.GetDisplayName(), u"Studio A");
    ASSERT_LT(ReadImage(FDevice, DeviceImage("Core-7", 0, 1)), Bo_ns::frError);
    EXPECT_EQ(FDevice.GetDisplayName(), u"Core-7");
}

TEST_F(BCDeviceTest, OlderBroadcastRecordFillsIdsAndName)
{
    const TBytes record = Join({{0x99, 0x19, 0x06, 0x06},
                                {0x03, 0x00, 0x00, 0x00},
                                {0x09, 0x00, 0x00, 0x00},
                                {0x41, 0x42, 0x43, 0x44},
                                {0x10, 0x00, 0x00, 0x00},
                                Fixed("ABCDEFGHIJ", 10)});
    ASSERT_LT(ReadImage(FDevice, DeviceImage("HW", 7, 5)), Bo_ns::frError);
    FDevice.FillFromV4Record(record.data(), record.size());
    EXPECT_EQ(FDevice.GetSerial(), 3u);
    EXPECT_EQ(FDevice.GetDID(), 9);
    EXPECT_EQ(FDevice.GetPID(), 0x44434241u);
    EXPECT_EQ(FDevice.GetTS(), 0x10u);
    EXPECT_EQ(FDevice.GetDeviceName(), u"ABCDEFGHIJ");
    EXPECT_EQ(FDevice.GetHardwareName(), u"");
    EXPECT_EQ(FDevice.GetFirmwareVersion(), 0u);
    EXPECT_EQ(FDevice.GetDeviceType(), 42);
}

TEST_F(BCDeviceTest, ModuleValuesLieInItsOwnBlock)
{
    TBCModule module(nullptr);
    const TBytes image = Block(Join({BigEndian(0x00A1B2C3), {0x04}}));
    ASSERT_LT(ReadImage(module, image), Bo_ns::frError);
    EXPECT_EQ(module.GetMacOrPN(), 0x00A1B2C3u);
    EXPECT_EQ(module.GetType(), 4);
    EXPECT_EQ(WriteImage(module), image);
}

}  // namespace Qxmcslib_ns
