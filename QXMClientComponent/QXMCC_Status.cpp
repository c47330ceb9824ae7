#include "QXMCC_Status.h"

#include <string>

namespace Qxmcc_ns {

namespace {

constexpr const char16_t* ServerStateNames[] = {
    u"dssOK",
    u"dssBufferOverrun",
    u"dssReserved",
    u"dssPortNotOpen",
    u"dssGeneralFailure",
    u"dssInActive",
    u"dssInitializationFailed",
    u"dssNoNewMessages",
    u"dssCOMInitializationFailed",
    u"dssReconnectionFailed",
    u"dssSendFailedTryReconnection",
    u"dssRecipientNotConnected",
    u"dssRecipientAlreadyConnected",
    u"dssRecipientUnknown",
    u"dssOpenTCPConnectionFailed",
    u"dssCreatePoolFailed",
    u"dssOpenSerialConnectionFailed",
    u"dssDeviceNotBroadcasted",
    u"dssTCPSendFailed",
    u"dssConvertFailure",
    u"dssInvalidCANBlock",
    u"dssNotSupported",
    u"dssInvalidCommand",
    u"dssReadVariantDataFailed",
    u"dssAnyExeptionOccurred",
    u"dssUDPSendFailed",
};

}  // namespace

const Qxminfo_ns::TQXMMessageEntry ClientMessages[18] = {
    {ClientMsg::AccessDenied,
     u"QXMCS program could not be started or initialized: ACCESS DENIED.\nPlease refer to the QXM "
     u"manual and contact your system administrator to check your user rights on this work "
     u"station!\n\nConnections to audio devices are not possible."},
    {ClientMsg::ServerNotResponding,
     u"The QXMCS program is not responding!\n\nCommunication with QXM devices is not possible "
     u"without the Communication Server. Please save your data and restart this application in "
     u"order to start the server again."},
    {ClientMsg::RemoteConnectFailed, u"Couldn't connect to remote QXMCS instance."},
    {ClientMsg::ServerUpdated, u"The QXMCS program on this system was successfully updated."},
    {ClientMsg::InstallFailed,
     u"QXMCS program could not be installed or initialized.\nPlease refer to the QXM manual and "
     u"contact your system administrator to check your user rights on this "
     u"workstation!\n\nConnections to audio devices are not possible."},
    {ClientMsg::OlderInstanceRunning,
     u"On your system a QXMCS instance is running, \nwhich is older than expected by this "
     u"application. \n\nConnections to audio devices are not possible.\n\nPlease close all QXM "
     u"programs and the server in the system tray bar. \nThen start this application again in "
     u"order to install\nthe latest QXMCS program version."},
    {ClientMsg::UpdateInterfaceFailed,
     u"Server update failed. COM interface could not be initialized."},
    {ClientMsg::OlderInstalledUpdateFailed,
     u"On your system a QXMCS program is installed,\nwhich is older than expected by this "
     u"application. \nUpdating the QXMCS program failed.\n\nConnections to audio devices are not "
     u"possible.\n\nPlease refer to the QXM manual and contact your system administrator \nto "
     u"check your user rights on this workstation."},
    {ClientMsg::NoWriteAccess,
     u"QXMCS program could not be installed.\nPossible cause: no write access to server directory "
     u"%s.\nConnections to audio devices are not possible.\n"},
    {ClientMsg::CannotCreateExecutable,
     u"QXMCS program could not be installed.\nPossible cause: You are not allowed to create the "
     u"server executable file.\n\nConnections to audio devices are not possible.\n"},
    {ClientMsg::DeviceNoResponse,
     u"Device doesn't respond. \n\nCheck the connection and device status, then try again."},
    {ClientMsg::TransferInterrupted,
     u"Data transfer interrupted. \n\nCheck the connection and device status, then try again."},
    {ClientMsg::TransferEndNotReached,
     u"File transfer end not reached. \n\nCheck the connection and device status, then try again."},
    {ClientMsg::ChecksumWrong,
     u"Checksum not correct.\n\nTry again. If the problem persists, check the connection cables."},
    {ClientMsg::NoBurnStatus,
     u"File transferred, but no status received from flash burn operation.\n\nCheck the connection "
     u"and device status, then try again."},
    {ClientMsg::UpdatedRestart, u"QXMCS program on this system was successfully updated.\n\nPlease "
                                u"restart the application to use the new QXMCS program."},
    {ClientMsg::GeneralError, u"An general error occured. Please try again later."},
    {ClientMsg::RunningInstanceFound,
     u"Could not update to new QXMCS, found a runnig instance!\n\nPlease stop all running "
     u"instances of QXMCS.exe before try update again."},
};

Platform::UString GetStatusName(int value)
{
    switch (value) {
    case dcsCOMInitializationFailed:
        return u"dcsCOMInitializationFailed";
    case dcsDisconnected:
        return u"dcsDisconnected";
    case dcsConnected:
        return u"dcsConnected";
    case dcsReconnect:
        return u"dcsReconnect";
    case dcsInvalidCANBlock:
        return u"dcsInvalidCANBlock";
    case dcsCOMInterfaceBroken:
        return u"dcsCOMInterfaceBroken";
    default:
        return u"UNKONWN QXMClientStatus(" + Platform::Utf8ToUString(std::to_string(value)) + u")";
    }
}

Platform::UString GetServerStateName(TQXMCSState state)
{
    if (state >= 0 && state < static_cast<TQXMCSState>(std::size(ServerStateNames)))
        return ServerStateNames[state];
    return GetStatusName(state);
}

}  // namespace Qxmcc_ns
