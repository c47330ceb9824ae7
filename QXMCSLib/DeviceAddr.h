#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Qxmcslib_ns {

class TUDPMsgV6;

/// How the communication server reaches a device.
enum class TQXMConnectionKind : std::int32_t
{
    dckNone = 0,
    dckBroadcast = 1,  // chosen from the broadcast list
    dckFixedIP = 2,
    dckCOMPort = 3,
    dckUSB = 4,
};

/// The device a part of the program wants to reach, as the client hands it to the server.
/// Its values lie directly in its block, in the order the server reads them.
class TDeviceAddr : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TDeviceAddr")

    static constexpr std::uint16_t NameLength = 10;
    static constexpr std::uint16_t ServerLength = 50;
    static constexpr std::uint16_t ClientLength = 3;
    /// The client name of a requester that gives none.
    static constexpr char16_t UnknownClient[] = u"UKN";

    explicit TDeviceAddr(Bo_ns::IBlockObject* parent);
    /// The address of the device a V6 broadcast message announces: by its ids when both are
    /// set, else by the sender's address, else by the COM port its serial number names. A
    /// message without a device view gives an address of no kind.
    TDeviceAddr(Bo_ns::IBlockObject* parent, TUDPMsgV6& message, Platform::UStringView client);
    ~TDeviceAddr() override;

    /// "IP", "MAC", "PID", "DID", "Name", "CK", "COMPort", "Server", "Client",
    /// "FirmwareVersion".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The serial number when it is below 255 (a COM-port address), else `COMPort`.
    std::uint8_t GetCOMPort() const;
    /// Sets `COMPort`, and `MAC` too unless the port is 255.
    void SetCOMPort(std::uint8_t port);

    TQXMConnectionKind GetCK() const { return static_cast<TQXMConnectionKind>(FCK); }
    void SetCK(TQXMConnectionKind kind) { FCK = static_cast<std::int32_t>(kind); }
    std::uint32_t GetIP() const { return FIP; }
    void SetIP(std::uint32_t ip) { FIP = ip; }
    std::uint32_t GetMAC() const { return FMAC; }
    void SetMAC(std::uint32_t mac) { FMAC = mac; }
    std::uint32_t GetPID() const { return FPID; }
    void SetPID(std::uint32_t pid) { FPID = pid; }
    std::uint32_t GetDID() const { return FDID; }
    void SetDID(std::uint32_t did) { FDID = did; }
    std::uint32_t GetFirmwareVersion() const { return FFirmwareVersion; }
    void SetFirmwareVersion(std::uint32_t version) { FFirmwareVersion = version; }
    std::uint8_t GetStoredCOMPort() const { return FCOMPort; }
    Bo_ns::TBVarString2& GetName() { return FName; }
    Bo_ns::TBVarString2& GetServer() { return FServer; }
    Bo_ns::TBVarString2& GetClient() { return FClient; }

private:
    std::int32_t FCK = 0;  // a TQXMConnectionKind, stored as its number
    std::uint32_t FIP = 0;
    std::uint32_t FMAC = 0;
    std::uint32_t FPID = 0;
    std::uint32_t FDID = 0;
    Bo_ns::TBVarString2 FName;
    Bo_ns::TBVarString2 FServer;
    Bo_ns::TBVarString2 FClient;
    std::uint32_t FFirmwareVersion = 0;
    std::uint8_t FCOMPort = 0;
};

}  // namespace Qxmcslib_ns
