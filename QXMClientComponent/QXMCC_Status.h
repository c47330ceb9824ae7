#pragma once

#include <Platform/Text/UString.h>
#include <QXMUtil/Messages/MessageTable.h>

#include <cstdint>
#include <utility>

namespace Qxmcc_ns {

/// The client's status as `OnStatusChanged` reports it.
using TQXMClientStatus = std::uint16_t;

constexpr TQXMClientStatus dcsCOMInitializationFailed = 8;
constexpr TQXMClientStatus dcsDisconnected = 100;
constexpr TQXMClientStatus dcsConnected = 101;
constexpr TQXMClientStatus dcsReconnect = 102;
constexpr TQXMClientStatus dcsInvalidCANBlock = 103;
constexpr TQXMClientStatus dcsCOMInterfaceBroken = 104;

/// The state every server call answers besides its COM result.
using TQXMCSState = std::int32_t;

constexpr TQXMCSState dssOK = 0;
constexpr TQXMCSState dssBufferOverrun = 1;
constexpr TQXMCSState dssReserved = 2;
constexpr TQXMCSState dssPortNotOpen = 3;
constexpr TQXMCSState dssGeneralFailure = 4;
constexpr TQXMCSState dssInActive = 5;
constexpr TQXMCSState dssInitializationFailed = 6;
constexpr TQXMCSState dssNoNewMessages = 7;
constexpr TQXMCSState dssCOMInitializationFailed = 8;
constexpr TQXMCSState dssReconnectionFailed = 9;
constexpr TQXMCSState dssSendFailedTryReconnection = 10;
constexpr TQXMCSState dssRecipientNotConnected = 11;
constexpr TQXMCSState dssRecipientAlreadyConnected = 12;
constexpr TQXMCSState dssRecipientUnknown = 13;
constexpr TQXMCSState dssOpenTCPConnectionFailed = 14;
constexpr TQXMCSState dssCreatePoolFailed = 15;
constexpr TQXMCSState dssOpenSerialConnectionFailed = 16;
constexpr TQXMCSState dssDeviceNotBroadcasted = 17;
constexpr TQXMCSState dssTCPSendFailed = 18;
constexpr TQXMCSState dssConvertFailure = 19;
constexpr TQXMCSState dssInvalidCANBlock = 20;
constexpr TQXMCSState dssNotSupported = 21;
constexpr TQXMCSState dssInvalidCommand = 22;
constexpr TQXMCSState dssReadVariantDataFailed = 23;
constexpr TQXMCSState dssAnyExeptionOccurred = 24;
constexpr TQXMCSState dssUDPSendFailed = 25;

/// The name of a status of the client; "UNKONWN QXMClientStatus(<value>)" for any other.
Platform::UString GetStatusName(int value);
/// The name of a server state; a value outside the table is named by GetStatusName.
Platform::UString GetServerStateName(TQXMCSState state);

/// The user texts of the statuses that have one.
inline constexpr std::pair<TQXMClientStatus, const char16_t*> StatusTextTable[] = {
    {dcsCOMInitializationFailed, u"QXMCS program init failed"},
    {dcsDisconnected, u"Not connected"},
    {dcsConnected, u"Connected"},
    {dcsReconnect, u"Trying Reconnect"},
    {dcsCOMInterfaceBroken, u"QXMCS program not responding. Restart the software."},
};

/// The ids of the communication client's messages.
namespace ClientMsg {
constexpr std::uint32_t AccessDenied = 0xA1010001;
constexpr std::uint32_t RemoteConnectFailed = 0xA1010002;
constexpr std::uint32_t ServerNotResponding = 0xA1010003;
constexpr std::uint32_t ServerUpdated = 0x81010004;
constexpr std::uint32_t InstallFailed = 0xA1010005;
constexpr std::uint32_t OlderInstanceRunning = 0xA1010006;
constexpr std::uint32_t OlderInstalledUpdateFailed = 0xA1010007;
constexpr std::uint32_t UpdateInterfaceFailed = 0xA1010008;
constexpr std::uint32_t NoWriteAccess = 0xA1010009;
constexpr std::uint32_t CannotCreateExecutable = 0xA101000A;
constexpr std::uint32_t DeviceNoResponse = 0xA101000B;
constexpr std::uint32_t TransferInterrupted = 0xA101000C;
constexpr std::uint32_t TransferEndNotReached = 0xA101000D;
constexpr std::uint32_t ChecksumWrong = 0xA101000E;
constexpr std::uint32_t NoBurnStatus = 0xA101000F;
constexpr std::uint32_t UpdatedRestart = 0x21010010;
constexpr std::uint32_t GeneralError = 0xA1010011;
constexpr std::uint32_t RunningInstanceFound = 0xA1010012;
}  // namespace ClientMsg

/// The client's message table, registered by every client's constructor.
extern const Qxminfo_ns::TQXMMessageEntry ClientMessages[18];

}  // namespace Qxmcc_ns
