/*
 * Checks how a TDeviceAddr is filled from a device announcement, through its setters and from a
 * binary image. Announce builds the announcement bytes by hand and puts them into a TUDPMsgV6,
 * which the TDeviceAddr constructor reads; the connection kind then follows from which of IP, ids
 * and serial number are present. The last test compares a written image byte for byte and reads it
 * back into a second address, so a change of field order or width shows up there.
 */
#include "RecordImages.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

namespace Qxmcslib_ns {

namespace {

using namespace Qxmcslib_ns::Testing;

using DeviceAddrTest = ::Testing::TQXMDataTest;

// A device announcement of a device with the serial number and ids.
void Announce(TUDPMsgV6& message,
              std::uint32_t fromIP,
              std::uint32_t mac,
              std::uint8_t did,
              std::uint32_t pid)
{
    // The outer block has id 0, the inner one id 1. The values take 4 + 1 + 4 + 4 + 10 + 10 + 4 +
    // 1 = 38 bytes, so the size fields read 38 inside and 42 outside. Order and widths must match
    // what the device record reads.
    const TBytes bytes = Join({{0xFE, 0x06, 0x20, 0x05},
                               Block(Block(Join({BigEndian(mac),
                                                 {did},
                                                 BigEndian(pid),
                                                 BigEndian(0),
                                                 Fixed("", 10),
                                                 Fixed("Dev", 10),
                                                 BigEndian(0x01020304),
                                                 {42}}),
                                           1))});
    message.SetFromIP(fromIP);
    message.GetData().Clear();
    message.GetData().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // The message keeps what it has decoded, so new bytes count only once the old views are
    // dropped.
    message.ClearViews();
}

}  // namespace

TEST_F(DeviceAddrTest, NewAddressHasNoKindAndAnUnknownClient)
{
    TDeviceAddr address(nullptr);
    EXPECT_EQ(address.GetCK(), TQXMConnectionKind::dckNone);
    EXPECT_EQ(address.GetClient().GetText(), u"UKN");
    EXPECT_EQ(address.GetName().GetText(), u"");
}

TEST_F(DeviceAddrTest, AnnouncementGivesTheKindItCanReach)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t FromIP;
        std::uint32_t MAC;
        std::uint8_t DID;
        std::uint32_t PID;
        TQXMConnectionKind CK;
        std::uint32_t IP;
        std::uint32_t ExpectedMAC;
        std::uint8_t COMPort;
    };
    // The rows show the precedence: a PID with a DID gives broadcast although an IP is known, an
    // IP without a PID gives a fixed IP, and a small serial number alone gives a COM port. In the
    // last row 0x00123456 is too large for a port, so the kind is none and the serial number is
    // not taken over either.
    const TCase cases[] = {
        {"ids", 0x0A000005, 0x00123456, 3, 0x54455354, TQXMConnectionKind::dckBroadcast, 0x0A000005,
         0x00123456, 0},
        {"address", 0x0A000005, 0x00123456, 3, 0, TQXMConnectionKind::dckFixedIP, 0x0A000005,
         0x00123456, 0},
        {"com port", 0, 3, 0, 0, TQXMConnectionKind::dckCOMPort, 0, 3, 3},
        {"nothing", 0, 0x00123456, 0, 0, TQXMConnectionKind::dckNone, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TUDPMsgV6 message(nullptr);
        Announce(message, c.FromIP, c.MAC, c.DID, c.PID);
        TDeviceAddr address(nullptr, message, u"QV5");
        EXPECT_EQ(address.GetCK(), c.CK);
        EXPECT_EQ(address.GetIP(), c.IP);
        EXPECT_EQ(address.GetMAC(), c.ExpectedMAC);
        EXPECT_EQ(address.GetStoredCOMPort(), c.COMPort);
        EXPECT_EQ(address.GetFirmwareVersion(), 0x01020304u);
        EXPECT_EQ(address.GetClient().GetText(), u"QV5");
    }
}

TEST_F(DeviceAddrTest, MessageWithoutDeviceGivesAnEmptyAddress)
{
    TUDPMsgV6 message(nullptr);
    // A complete id, but not one that announces a device, so the address keeps its defaults.
    const TBytes bytes = {0xFE, 0x00, 0x00, 0x02};
    message.GetData().WriteBuffer(bytes.data(), 4);
    TDeviceAddr address(nullptr, message, u"QV5");
    EXPECT_EQ(address.GetCK(), TQXMConnectionKind::dckNone);
    EXPECT_EQ(address.GetFirmwareVersion(), 0u);
}

TEST_F(DeviceAddrTest, COMPortComesFromASmallSerialNumber)
{
    TDeviceAddr address(nullptr);
    // With no serial number set, the port is stored as the serial number as well.
    address.SetCOMPort(4);
    EXPECT_EQ(address.GetMAC(), 4u);
    EXPECT_EQ(address.GetCOMPort(), 4);
    address.SetMAC(0x00123456);
    // A large serial number is a real one, so setting a port must not overwrite it.
    address.SetCOMPort(255);
    EXPECT_EQ(address.GetMAC(), 0x00123456u);
    EXPECT_EQ(address.GetCOMPort(), 255);
    address.SetMAC(0xFF000007);  // only the low 24 bits are the serial number
    // 0xFF000007 masked to 24 bits is 7, and this small serial number wins over the stored port
    // 255.
    EXPECT_EQ(address.GetCOMPort(), 7);
}

TEST_F(DeviceAddrTest, ImageHoldsTheValuesInTheServersOrder)
{
    TDeviceAddr address(nullptr);
    address.SetIP(0xC0A80001);
    address.SetMAC(0x00ABCDEF);
    address.SetPID(0x54455354);
    address.SetDID(7);
    (void)address.GetName().SetText(u"Desk");
    address.SetCK(TQXMConnectionKind::dckFixedIP);
    address.SetCOMPort(255);
    (void)address.GetServer().SetText(u"srv");
    (void)address.GetClient().SetText(u"QV5");
    address.SetFirmwareVersion(0x05630000);
    // This record is one block without an inner block. The DID takes four bytes here but one in an
    // announcement; the server is a length byte followed by its text, while the client is a bare
    // three-byte field.
    const TBytes image = Block(Join({BigEndian(0xC0A80001),
                                     BigEndian(0x00ABCDEF),
                                     BigEndian(0x54455354),
                                     BigEndian(7),
                                     Fixed("Desk", 10),
                                     BigEndian(2),
                                     {0xFF},
                                     {0x03, 's', 'r', 'v'},
                                     Fixed("QV5", 3),
                                     BigEndian(0x05630000)}));
    EXPECT_EQ(WriteImage(address), image);

    TDeviceAddr read(nullptr);
    ASSERT_LT(ReadImage(read, image), Bo_ns::frError);
    EXPECT_EQ(read.GetIP(), 0xC0A80001u);
    EXPECT_EQ(read.GetMAC(), 0x00ABCDEFu);
    EXPECT_EQ(read.GetPID(), 0x54455354u);
    EXPECT_EQ(read.GetDID(), 7u);
    EXPECT_EQ(read.GetName().GetText(), u"Desk");
    EXPECT_EQ(read.GetCK(), TQXMConnectionKind::dckFixedIP);
    EXPECT_EQ(read.GetStoredCOMPort(), 255);
    EXPECT_EQ(read.GetServer().GetText(), u"srv");
    EXPECT_EQ(read.GetClient().GetText(), u"QV5");
    EXPECT_EQ(read.GetFirmwareVersion(), 0x05630000u);
}

}  // namespace Qxmcslib_ns
