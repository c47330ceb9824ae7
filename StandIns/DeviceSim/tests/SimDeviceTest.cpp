#include <QXMCSLib/DeviceAddr.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <gtest/gtest.h>

namespace Devsim_ns {

TEST(SimDeviceTest, AnAddressNamesTheDeviceByIdsThenIPThenMAC)
{
    const TSimDevice device({3, 4, 0xAB123456, 0xC0A8010A, u"Stage-Box-Left", 0x01020304, 8});
    EXPECT_EQ(device.Identity().Name, u"Stage-Box-");  // cut to the records' 10 characters
    const struct
    {
        std::uint32_t PID, DID, IP, MAC;
        bool Matches;
    } cases[] = {
        {3, 4, 0, 0, true},          {3, 5, 0xC0A8010A, 0, false},  // ids given: they decide
        {0, 4, 0xC0A8010A, 0, true}, {0, 0, 0xC0A8010B, 0x123456, false},
        {0, 0, 0, 0xFF123456, true}, {0, 0, 0, 0x123457, false},
    };
    for (const auto& c : cases) {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(c.PID);
        address.SetDID(c.DID);
        address.SetIP(c.IP);
        address.SetMAC(c.MAC);
        EXPECT_EQ(device.Matches(address), c.Matches) << c.PID << " " << c.DID << " " << c.IP;
    }
}

TEST(SimDeviceTest, EachFaultKnobActsOnce)
{
    TSimDevice device({});
    device.FailNextCall(static_cast<Platform::Com::HRESULT>(0x80004005u));
    device.AnswerNextCallWithState(9);
    device.NeverAnswerNextCall();
    EXPECT_EQ(device.TakeFailure(), static_cast<Platform::Com::HRESULT>(0x80004005u));
    EXPECT_EQ(device.TakeOddState(), 9);
    EXPECT_TRUE(device.TakeNeverAnswer());
    EXPECT_EQ(device.TakeFailure(), std::nullopt);
    EXPECT_EQ(device.TakeOddState(), std::nullopt);
    EXPECT_FALSE(device.TakeNeverAnswer());
}

}  // namespace Devsim_ns
