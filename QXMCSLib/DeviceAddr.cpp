/*
 * Fills, stores and reads back the address of one device. The plain constructor gives an address
 * of no kind with a placeholder client name; the message constructor builds on it and picks the
 * kind from what the broadcast holds. DoIOObject passes the values to a filter by name. A COM port
 * can sit in its own field and in a low serial number, so GetCOMPort and SetCOMPort work on both.
 */
#include "DeviceAddr.h"

#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/BaseTypes.h>

namespace Qxmcslib_ns {

namespace {

// A serial number below this is the number of the COM port the device is attached to.
constexpr std::uint32_t COMPortLimit = 255;
// The low 24 bits are compared with the limit, so 0x01000003 still names COM port 3.
constexpr std::uint32_t SerialMask = 0xFFFFFF;

}  // namespace

TDeviceAddr::TDeviceAddr(Bo_ns::IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , FName(this, NameLength, u"", Bo_ns::vsoFixedSize, nullptr)
    , FServer(this, ServerLength, u"", 0, nullptr)
    , FClient(this, ClientLength, u"", Bo_ns::vsoFixedSize, nullptr)
{
    ClearValues();
    (void)FClient.SetText(UnknownClient);
}

TDeviceAddr::TDeviceAddr(Bo_ns::IBlockObject* parent,
                         TUDPMsgV6& message,
                         Platform::UStringView client)
    : TDeviceAddr(parent)
{
    // Without a TBCDevice the kind stays dckNone; the client name is set all the same.
    if (auto* device = dynamic_cast<TBCDevice*>(message.GetDevice())) {
        if (device->GetPID() != 0 && device->GetDID() != 0) {
            SetCK(TQXMConnectionKind::dckBroadcast);
            FPID = device->GetPID();
            FDID = device->GetDID();
            FMAC = device->GetSerial();
            FIP = message.GetFromIP();
        } else if (message.GetFromIP() != 0) {
            SetCK(TQXMConnectionKind::dckFixedIP);
            FIP = message.GetFromIP();
            FMAC = device->GetSerial();
        } else if (const std::uint32_t serial = device->GetSerial() & SerialMask;
                   serial < COMPortLimit) {
            SetCK(TQXMConnectionKind::dckCOMPort);
            SetCOMPort(static_cast<std::uint8_t>(serial));
        }
        // Taken whichever branch ran, also when none did and the kind stays dckNone.
        FFirmwareVersion = device->GetFirmwareVersion();
    }
    (void)FClient.SetText(client);
}

TDeviceAddr::~TDeviceAddr() = default;

void TDeviceAddr::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    (void)filter->DoIO(u"IP", FIP);
    (void)filter->DoIO(u"MAC", FMAC);
    (void)filter->DoIO(u"PID", FPID);
    (void)filter->DoIO(u"DID", FDID);
    (void)filter->DoIO(u"Name", static_cast<Bo_ns::IBlockValue&>(FName), nullptr);
    (void)filter->DoIO(u"CK", FCK);
    (void)filter->DoIO(u"COMPort", FCOMPort);
    (void)filter->DoIO(u"Server", static_cast<Bo_ns::IBlockValue&>(FServer), nullptr);
    (void)filter->DoIO(u"Client", static_cast<Bo_ns::IBlockValue&>(FClient), nullptr);
    (void)filter->DoIO(u"FirmwareVersion", FFirmwareVersion);
}

// The serial number wins: MAC 3 gives 3 whatever FCOMPort holds, while MAC 0x00ABCDEF gives
// FCOMPort.
std::uint8_t TDeviceAddr::GetCOMPort() const
{
    const std::uint32_t serial = FMAC & SerialMask;
    return serial < COMPortLimit ? static_cast<std::uint8_t>(serial) : FCOMPort;
}

void TDeviceAddr::SetCOMPort(std::uint8_t port)
{
    FCOMPort = port;
    // GetCOMPort reads a serial number only below 255, so port 255 goes to FCOMPort alone and FMAC
    // keeps its value.
    if (port != COMPortLimit)
        FMAC = port;
}

}  // namespace Qxmcslib_ns
