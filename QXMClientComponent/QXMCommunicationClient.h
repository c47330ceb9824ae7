#pragma once

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/UString.h>
#include <QXMCSLib/CANBlock.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/UDPMsg.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/QXMCC_Status.h>
#include <QXMClientComponent/ServerLink/CommServer.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Qxmthreads_ns {
class THighResTimer;
}  // namespace Qxmthreads_ns

namespace Qxmcc_ns {

using Qxmcslib_ns::TQXMConnectionKind;

enum class TConnectionType : std::int32_t
{
    dctUnknown,
    dctCOM,
    dctTCP,
    dctUDP,
    dctUSB,
};

enum class TQXMDeviceGeneration : std::int32_t
{
    dgQN8600,  // the V4 broadcast path
    dgQN8700,  // the V6 path and the V6 connection dialog
};

/// The purpose of a connection, which restricts the device types offered.
enum class TQXMConnectionCategory : std::int32_t
{
    ccMaintainance,
    ccConfig,
    ccConfig86,
    ccConfigYK,
    ccConfigK7,
    ccQXMOSDevice,
};

enum class TQXMClientOption : std::int32_t
{
    dcoRemoteServerAllowed,
};

using TQXMClientOptions = std::set<TQXMClientOption>;

/// The device type numbers of the device records.
using TBCDeviceType = std::int32_t;

/// Where a device error message came from.
struct TMessageSource
{
    TConnectionType Type = TConnectionType::dctUnknown;
    Platform::UString Name;
};

/// What the parts of the program that only exchange data with a device need of a client.
/// The owner of the client decides its lifetime.
class IQXMCommunicationClient
{
public:
    virtual ~IQXMCommunicationClient() = default;

    /// The time stamp the device announces; 0 when no broadcast lists it.
    virtual std::uint32_t GetDeviceTimeStamp(std::uint32_t pid, std::uint32_t did) = 0;
    virtual bool SendBroadcastCmd08(std::uint32_t pid, std::uint8_t did, std::uint16_t value) = 0;
    virtual bool SendBroadcastCmd07(std::uint32_t pid, std::uint8_t did, std::uint16_t value) = 0;
    virtual bool CloseConnection() = 0;
    /// 0, or the id of the message that says what failed; ErrorMsg holds its text.
    virtual std::uint32_t ReadFile(Platform::TStream& stream, std::string_view fileName) = 0;
    virtual std::uint32_t SendFile(Platform::TStream& stream, std::string_view fileName) = 0;
    virtual bool SendBlock(Qxmcslib_ns::QXMCANBlock& block, std::uint32_t flags) = 0;
    virtual bool ReadBlockFiltered(Qxmcslib_ns::QXMCANBlock& templ,
                                   std::uint32_t idMask,
                                   std::uint8_t lenMask,
                                   std::uint64_t dataMask,
                                   std::int32_t timeoutMs,
                                   std::uint32_t flags) = 0;
    virtual bool ReadBlockFiltered2(Qxmcslib_ns::QXMCANBlock& templ,
                                    const Qxmcslib_ns::QXMCANBlock& mask,
                                    std::int32_t timeoutMs,
                                    std::uint32_t flags) = 0;
    virtual bool RequestBlockFiltered(Qxmcslib_ns::QXMCANBlock& request,
                                      Qxmcslib_ns::QXMCANBlock& templ,
                                      std::uint32_t idMask,
                                      std::uint8_t lenMask,
                                      std::uint64_t dataMask,
                                      std::int32_t timeoutMs,
                                      std::uint32_t flags) = 0;
    virtual bool RequestBlockFiltered2(Qxmcslib_ns::QXMCANBlock& request,
                                       Qxmcslib_ns::QXMCANBlock& templ,
                                       const Qxmcslib_ns::QXMCANBlock& mask,
                                       std::int32_t timeoutMs,
                                       std::uint32_t flags) = 0;
};

/// The program's link to the devices: one logical connection to one device at a time,
/// through the communication server, identified there by a random handle. Main thread only.
class TQXMCommunicationClient : public IQXMCommunicationClient
{
public:
    /// The support file that is the server program.
    static constexpr std::uint32_t PackedServerItem = 1;

    using TNotifyEvent = std::function<void(TQXMCommunicationClient* sender)>;
    using TCANBlockEvent = std::function<void(
        TQXMCommunicationClient* sender, Qxmcslib_ns::QXMCANBlock cb, bool& handled)>;
    using TRouteMsgEvent =
        std::function<void(TQXMCommunicationClient* sender, Qxmcslib_ns::QXMCANBlock cb)>;
    using TProgressEvent = std::function<void(
        TQXMCommunicationClient* sender, int bytes, int bytesSum, int bytesTotal)>;
    using TNameEvent =
        std::function<void(TQXMCommunicationClient* sender, int id, Platform::UString& text)>;
    using TErrorMsgEvent = std::function<void(TQXMCommunicationClient* sender,
                                              Qxmcslib_ns::QXMCANBlock cb,
                                              TMessageSource ms,
                                              std::uint32_t udpIp)>;
    using TBroadcastEvent =
        std::function<void(TQXMCommunicationClient* sender, Qxmcslib_ns::TUDPMsg udpMsg)>;
    using TUDPV6Event =
        std::function<void(TQXMCommunicationClient* sender, Qxmcslib_ns::IUDPMsgV6* udpMsg)>;
    using TTimeStampEvent =
        std::function<void(TQXMCommunicationClient* sender, std::uint32_t serNo)>;
    using TLogEvent = std::function<void(TQXMCommunicationClient* sender, Platform::UString& msg)>;

    /// The owner is kept for its users; it does not own the client here.
    explicit TQXMCommunicationClient(void* owner);
    ~TQXMCommunicationClient() override;
    TQXMCommunicationClient(const TQXMCommunicationClient&) = delete;
    TQXMCommunicationClient& operator=(const TQXMCommunicationClient&) = delete;

    bool OpenConnection(Qxmcslib_ns::TDeviceAddr& address);

    bool CloseConnection() override;

    // The device look-ups, from the server's broadcast lists.
    /// V6 devices match by the low byte of the DID.
    std::uint32_t GetDeviceTimeStamp(std::uint32_t pid, std::uint32_t did) override;
    bool FindDeviceV6(std::uint32_t pid, std::uint8_t did, Qxmcslib_ns::TDeviceAddr& address);
    /// The connected device's own announcement, asked for over the CAN link.
    bool ReadDeviceInfo(Qxmcslib_ns::TUDPMsgV6& message);
    /// Lets the user pick the device through the installed presenter: 1 OK (the choice is in
    /// the address and DeviceAddr), 2 cancel, 7 refused without a server.
    int ShowConnectionDialog(Qxmcslib_ns::TDeviceAddr& address, bool preset);
    void SetConnectionDialogCaption(Platform::UStringView value)
    {
        FConnectionDialogCaption = Platform::UString(value);
    }
    const Platform::UString& GetConnectionDialogCaption() const { return FConnectionDialogCaption; }
    /// The device chosen last in the connection dialog.
    Qxmcslib_ns::TDeviceAddr& GetDeviceAddr() { return FDeviceAddr; }
    const std::vector<Qxmcslib_ns::TUDPMsg>& GetBroadcastsV4() const { return FBroadcastsV4; }

    // The device file transfer. Device file names are 8-bit text.
    /// The most file bytes a data block carries when the client sends.
    static constexpr std::size_t MaxTransferChunk = 250;
    /// The longest device file name a request block has room for.
    static constexpr std::size_t MaxDeviceFileName = 244;
    /// The largest file a device may announce for reading; a larger one is refused before
    /// anything is allocated.
    static constexpr std::uint32_t MaxReadFileSize = 64u * 1024 * 1024;
    /// The most 10-ms waits for the device to store a written file.
    static constexpr std::uint32_t MaxStoreWaits = 51900;
    std::uint32_t ReadFile(Platform::TStream& stream, std::string_view fileName) override;
    std::uint32_t SendFile(Platform::TStream& stream, std::string_view fileName) override;
    void SetTransferActive(bool value);
    void DoProgress(std::uint32_t done, std::uint32_t total);
    void DoProgressChanged(std::uint32_t bytes, std::uint32_t bytesSum, std::uint32_t bytesTotal);

    // The block exchange. Flags: WaitOwnsBuffer, NoPumping; other bits are not read.
    static constexpr std::uint32_t WaitOwnsBuffer = 0x10000;
    static constexpr std::uint32_t NoPumping = 0x80000;
    /// The most blocks the wait queue keeps; beyond, the oldest is dropped.
    static constexpr std::size_t MaxRBFBuffer = 4096;
    /// The deepest nesting of filtered waits; a deeper one is refused.
    static constexpr std::uint32_t MaxRBFDepth = 16;

    bool SendBlock(Qxmcslib_ns::QXMCANBlock& block, std::uint32_t flags) override;
    bool ReadBlock(Qxmcslib_ns::QXMCANBlock& block);
    bool ReadBlockEx(std::uint32_t timeoutMs, Qxmcslib_ns::QXMCANBlock& block);
    bool ReadBlockFiltered(Qxmcslib_ns::QXMCANBlock& templ,
                           std::uint32_t idMask,
                           std::uint8_t lenMask,
                           std::uint64_t dataMask,
                           std::int32_t timeoutMs,
                           std::uint32_t flags) override;
    bool ReadBlockFiltered2(Qxmcslib_ns::QXMCANBlock& templ,
                            const Qxmcslib_ns::QXMCANBlock& mask,
                            std::int32_t timeoutMs,
                            std::uint32_t flags) override;
    bool RequestBlockFiltered(Qxmcslib_ns::QXMCANBlock& request,
                              Qxmcslib_ns::QXMCANBlock& templ,
                              std::uint32_t idMask,
                              std::uint8_t lenMask,
                              std::uint64_t dataMask,
                              std::int32_t timeoutMs,
                              std::uint32_t flags) override;
    bool RequestBlockFiltered2(Qxmcslib_ns::QXMCANBlock& request,
                               Qxmcslib_ns::QXMCANBlock& templ,
                               const Qxmcslib_ns::QXMCANBlock& mask,
                               std::int32_t timeoutMs,
                               std::uint32_t flags) override;
    /// False while a filtered wait runs.
    bool ClearRBFBuffer();
    bool ReadUDPMsg(Qxmcslib_ns::TUDPMsg& message);
    bool ReadUDPMsgV6(Qxmcslib_ns::TUDPMsgV6& message);
    bool ReadUDPBroadcasts(std::vector<Qxmcslib_ns::TUDPMsg>& list);
    bool ReadUDPBroadCastsV6(Qxmcslib_ns::TUDPMsgsV6& list);
    bool SendUDPMsg(const Qxmcslib_ns::TUDPMsg& message);
    bool SendUDPMsgV6(Qxmcslib_ns::TUDPMsgV6& message);
    /// Both always answer true.
    bool SendBroadcastCmd08(std::uint32_t pid, std::uint8_t did, std::uint16_t value) override;
    bool SendBroadcastCmd07(std::uint32_t pid, std::uint8_t did, std::uint16_t value) override;

    /// Data byte k is compared under mask byte k, counted from the most significant; a
    /// template shorter than 9 bytes cuts the mask to its length.
    static bool MatchDataMask(const Qxmcslib_ns::QXMCANBlock& block,
                              const Qxmcslib_ns::QXMCANBlock& templ,
                              std::uint64_t dataMask);
    /// The mask block's ID masks the ID, its Len the Len; a Len other than 0 also asks for the
    /// template's exact length and masks the first Len data bytes.
    static bool MatchMaskBlock(const Qxmcslib_ns::QXMCANBlock& block,
                               const Qxmcslib_ns::QXMCANBlock& templ,
                               const Qxmcslib_ns::QXMCANBlock& mask);
    std::size_t GetRBFBufferSize() const { return FRBFBuffer.size(); }
    std::uint32_t GetRBFDepth() const { return FRBFDepth; }
    std::int64_t GetLastSendTime() const { return FLastSendTime; }

    // The poll step and the events.
    /// The poll timer's handler.
    void OnTimer();
    /// One poll step.
    void DoTimerProc();
    /// Dispatches one received block.
    void ProcessBlock(const Qxmcslib_ns::QXMCANBlock& block);
    void DoCANBlockReceived(const Qxmcslib_ns::QXMCANBlock& block, bool& handled);
    bool ProcessChSetupName(const Qxmcslib_ns::QXMCANBlock& block);
    bool ProcessMxSetupName(const Qxmcslib_ns::QXMCANBlock& block);
    bool ProcessFaderChName(const Qxmcslib_ns::QXMCANBlock& block);
    void DoErrorMsgReceived(const Qxmcslib_ns::QXMCANBlock& block,
                            TConnectionType type,
                            std::uint32_t ip);
    void DoErrorMsgReceivedV6(const Qxmcslib_ns::QXMCANBlock& block,
                              TConnectionType type,
                              std::uint32_t ip);
    void DoNoCANBlockReceived();
    void DoTimeStampChanged(std::uint32_t serNo);
    static Qxmcslib_ns::QXMCANBlock UDPToCANBlock(const Qxmcslib_ns::TUDPMsg& message);
    /// The device name known for the address, else its dotted text.
    Platform::UString GetNameFromIP(std::uint32_t ip);
    std::uint64_t GetBlocksProcessed() const { return FBlocksProcessed; }
    std::uint64_t GetBlocksHandled() const { return FBlocksHandled; }
    std::uint64_t GetBlocksUnhandled() const { return FBlocksUnhandled; }
    std::int64_t GetLastCANReceived() const { return FLastCANReceived; }
    /// The most UDP messages one poll step reads per section; the rest wait for the next.
    static constexpr int MaxUDPPerTick = 256;
    /// Forgets the name parts and the time-stamp check shared by all clients, as at start.
    static void ResetProcessWideState();
    /// The most CAN blocks one poll step reads.
    static constexpr int MaxCANPerTick = 64;

    /// 104 (the server's interface broke) first tries one reconnection to the server.
    void SetStatus(TQXMClientStatus value);
    TQXMClientStatus GetStatus() const { return FStatus; }
    static Platform::UString GetStatusName(int value);
    Platform::UString GetStatusText() const;
    TConnectionType GetConnectionType() const;
    void SetConnectionCategory(TQXMConnectionCategory category) { FConnectionCategory = category; }
    TQXMConnectionCategory GetConnectionCategory() const { return FConnectionCategory; }
    bool IsDeviceTypeExcluded(TBCDeviceType type) const;
    void SetOptions(const TQXMClientOptions& options);
    const TQXMClientOptions& GetOptions() const { return FOptions; }
    void SetHostIP(std::uint32_t value);
    std::uint32_t GetHostIP() const { return FHostIP; }
    /// A text that is not four numbers below 256 leaves HostIP as it was.
    void SetHostname(Platform::UStringView text);
    const Platform::UString& GetHostname() const { return FHostname; }
    void SetFilter(std::uint32_t value);
    std::uint32_t GetFilter() const { return FFilter; }
    void SetFilterMask(std::uint32_t value);
    std::uint32_t GetFilterMask() const { return FFilterMask; }
    void SetRetries(std::uint32_t value);
    std::uint32_t GetRetries() const { return FRetries; }
    void SetTimerInterval(std::uint32_t value);
    std::uint32_t GetTimerInterval() const { return FTimerInterval; }
    void SetPeriodicEventSynced(bool value);
    bool GetPeriodicEventSynced() const { return FPeriodicEventSynced; }
    void SetFileTransferID(std::uint8_t value) { FFileTransferID = value; }
    std::uint8_t GetFileTransferID() const { return FFileTransferID; }
    /// Chooses the local server (empty name, or remote servers not allowed) or a remote one;
    /// a remote one that cannot be reached falls back to the local server with status 8.
    void SetServerMachine(Platform::UStringView value);
    const Platform::UString& GetServerMachine() const { return FServerMachine; }
    bool GetServerLocation(Platform::UString& path);
    void GetTimerName(Platform::UString& name) const;
    void GetLocalComputerName(Platform::UString& name) const;
    void DoStatusChanged();

    int GetCOMPort() const { return FCOMPort; }
    void SetCOMPort(int value) { FCOMPort = value; }
    int GetUDPPort() const { return FUDPPort; }
    void SetUDPPort(int value) { FUDPPort = value; }
    int GetTCPPort() const { return FTCPPort; }
    void SetTCPPort(int value) { FTCPPort = value; }
    std::uint32_t GetSerialNr() const { return FSerialNr; }
    const Platform::UString& GetErrorMsg() const { return FErrorMsg; }
    TQXMConnectionKind GetConnectionKind() const { return FConnectionKind; }
    void SetConnectionKind(TQXMConnectionKind kind) { FConnectionKind = kind; }
    std::uint32_t GetTicksSend() const { return FTicksSend; }
    void SetTicksSend(std::uint32_t value) { FTicksSend = value; }
    std::uint32_t GetTicksSendFailed() const { return FTicksSendFailed; }
    void SetTicksSendFailed(std::uint32_t value) { FTicksSendFailed = value; }
    std::uint32_t GetTicksRead() const { return FTicksRead; }
    void SetTicksRead(std::uint32_t value) { FTicksRead = value; }
    std::uint32_t GetTicksNoCANReceived() const { return FTicksNoCANReceived; }
    void SetTicksNoCANReceived(std::uint32_t value) { FTicksNoCANReceived = value; }
    std::uint32_t GetTicksPopupMessage() const { return FTicksPopupMessage; }
    void SetTicksPopupMessage(std::uint32_t value) { FTicksPopupMessage = value; }
    bool GetTransferActive() const { return FTransferActive; }
    std::uint32_t GetBytesSum() const { return FBytesSum; }
    void SetBytesSum(std::uint32_t value) { FBytesSum = value; }
    const Platform::UString& GetShortClient() const { return FShortClient; }
    void SetShortClient(Platform::UStringView value) { FShortClient = Platform::UString(value); }
    bool GetUseInternalTimer() const { return FUseInternalTimer; }
    void SetUseInternalTimer(bool value) { FUseInternalTimer = value; }
    TQXMDeviceGeneration GetDeviceGeneration() const { return FDeviceGeneration; }
    void SetDeviceGeneration(TQXMDeviceGeneration value) { FDeviceGeneration = value; }
    bool GetPeriodicReadBroadcasts() const { return FPeriodicReadBroadcasts; }
    void SetPeriodicReadBroadcasts(bool value) { FPeriodicReadBroadcasts = value; }
    bool GetPeriodicReadTimestamps() const { return FPeriodicReadTimestamps; }
    void SetPeriodicReadTimestamps(bool value) { FPeriodicReadTimestamps = value; }

    std::uint32_t GetClientHandle() const { return FClientHandle; }
    Qxmthreads_ns::THighResTimer* GetPollTimer() const { return FPollTimer.get(); }
    /// The server version the support files carry; 0 when the installer does not know it.
    std::uint32_t GetPackedServerVersion() const { return FPackedServerVersion; }
    std::int32_t GetServerReconnectTried() const { return FServerReconnectTried; }
    /// Whether a server interface is set up.
    bool HasServer() const { return FServerIntf != nullptr; }

    // The server's reading calls, for the block exchange and the poll step. A COM failure
    // means the server's interface broke: status 104. Without a server interface (status 8)
    // they answer E_FAIL and ask nobody.
    HRESULT ServerReadUDPMsg(TVariant& message, std::int32_t& state);
    HRESULT ServerReadUDPBroadcasts(TVariant& list, std::int32_t& state);
    HRESULT ServerReadBlock2(TVariant& block, std::int32_t& state);
    HRESULT ServerReadBlockWait(std::uint32_t timeoutMs, TVariant& block, std::int32_t& state);
    HRESULT ServerReadUDPMsgV6(TVariant& message, std::int32_t& state);
    HRESULT ServerReadUDPBroadcastsV6(TVariant& list, std::int32_t& state);

    TCANBlockEvent OnCANBlockReceived;
    TRouteMsgEvent OnRouteMsgReceived;
    TNotifyEvent OnNoCANBlockReceived;
    TNotifyEvent OnStatusChanged;
    TProgressEvent OnProgress;
    TNameEvent OnChSetupNameReceived;
    TNameEvent OnMxSetupNameReceived;
    TNameEvent OnFaderChNameReceived;
    TErrorMsgEvent OnErrorMsgReceived;
    TErrorMsgEvent OnErrorMsgReceivedV6;
    TBroadcastEvent OnBroadcastReceived;
    TUDPV6Event OnUDPV6Received;
    TTimeStampEvent OnTimeStampChanged;
    TLogEvent OnLog;

private:
    /// Forgets the progress count shared by all transfers of the process.
    static void ResetTransferState();
    /// Forgets the refresh times of the look-ups shared by all clients.
    static void ResetLookupState();
    /// Under the update lock of all the user's processes: makes sure a server of at least
    /// the carried version is installed and both its interfaces are held; status 100 on
    /// success, else 8.
    void ConnectServer();
    /// Closes this client's connection at the server and drops both interfaces.
    void DisconnectServer();
    /// True when both server interfaces are held and the server is current.
    bool CheckAndEnsureInstalledVersion();
    /// Writes and registers the carried server where none is registered.
    bool InstallServer();
    /// Writes and registers the carried server over an older one.
    bool UpdateServer();
    /// False, with the user told and status 8, when the result means access denied.
    bool CheckComAccess(HRESULT result);
    /// Reads one pending V6 (or V4) message and drops it, whatever the server answers.
    void DropPendingMessage(bool v6);
    /// One pass of the GUI's message queue, then a yield.
    void PumpMessages();
    /// Waits until the pacing time since the last send has passed, pumping the queue while
    /// it waits when asked to.
    void WaitForSendPacing(bool pump);
    /// The shared wait of both filtered reads.
    template <class TMatch, class TOverrunLine>
    bool ReadBlockFilteredWith(Qxmcslib_ns::QXMCANBlock& templ,
                               std::int32_t timeoutMs,
                               std::uint32_t flags,
                               bool queueFirst,
                               const TMatch& match,
                               const TOverrunLine& overrunLine);
    // Each queued block carries the number of its arrival, so a wait that resumes after
    // nested waits took or dropped entries still scans exactly the ones added since.
    struct TRBFEntry
    {
        std::uint64_t Seq;
        Qxmcslib_ns::QXMCANBlock Block;
    };
    /// The first queued entry from the arrival number on that passes the test.
    template <class TMatch>
    std::deque<TRBFEntry>::iterator FindQueued(std::uint64_t scanFrom, const TMatch& match);
    template <class TSend>
    bool SendPacedUDP(TVariant& data, const TSend& send);
    void SendBroadcastCmd(std::uint32_t command,
                          std::uint32_t pid,
                          std::uint8_t did,
                          std::uint16_t value);
    void QueueForWaits(const Qxmcslib_ns::QXMCANBlock& block, bool& dropLogged);
    /// The error-message check of the plain reads.
    void CheckErrorMessage(const Qxmcslib_ns::QXMCANBlock& block);
    TMessageSource MakeMessageSource(TConnectionType type, std::uint32_t ip);
    /// The poll timer follows the sign of a server call's COM result.
    void FollowComResult(HRESULT result);
    std::uint32_t LogAddress() const;
    /// The version of the server program the support files carry, from the installer.
    void LoadPackedServerVersion();
    /// Whether a reading call may go to the server.
    bool CanReadServer() const;
    /// A reading call's COM failure reports the broken interface.
    HRESULT AfterServerRead(HRESULT result);

    void* FOwner;
    // 1 to 9
    std::uint32_t FClientHandle = 0;
    std::shared_ptr<ICommServer> FServerIntf;
    std::shared_ptr<ICommServer> FServerIntfV4;
    TQXMClientStatus FStatus = dcsDisconnected;
    std::map<TQXMClientStatus, Platform::UString> FStatusTexts;
    std::map<std::uint32_t, Platform::UString> FIPNames;
    std::map<std::uint32_t, std::uint32_t> FDeviceTimeStamps;
    std::map<TQXMConnectionCategory, std::set<TBCDeviceType>> FCategoryDeviceTypes;
    std::int32_t FServerReconnectTried = 0;
    // 10: the published fields
    int FCOMPort = 1;
    int FUDPPort = 2009;
    int FTCPPort = 2008;
    std::uint32_t FSerialNr = 0;
    Platform::UString FHostname = u"127.0.0.1";
    Platform::UString FServerMachine;
    std::uint32_t FHostIP = 0;
    std::uint32_t FFilter = 0;
    std::uint32_t FFilterMask = 0;
    TQXMConnectionKind FConnectionKind = TQXMConnectionKind::dckNone;
    TQXMConnectionCategory FConnectionCategory = TQXMConnectionCategory::ccMaintainance;
    std::uint32_t FRetries = 5;
    std::uint32_t FTicksSend = 10;
    std::uint32_t FTicksSendFailed = 200;
    std::uint32_t FTicksRead = 300;
    std::uint32_t FTicksNoCANReceived = 300;
    std::uint32_t FTicksPopupMessage = 60000;
    std::uint32_t FTimerInterval = 20;
    bool FTransferActive = false;
    std::uint32_t FBytesSum = 0;
    std::uint8_t FLastProgressPercent = 0;
    TQXMClientOptions FOptions;
    bool FUseInternalTimer = true;
    bool FPeriodicReadBroadcasts = true;
    bool FPeriodicReadTimestamps = true;
    bool FPeriodicEventSynced = true;
    Platform::UString FErrorMsg;
    TQXMDeviceGeneration FDeviceGeneration = TQXMDeviceGeneration::dgQN8600;
    // 11 to 20
    std::unique_ptr<Qxmthreads_ns::THighResTimer> FPollTimer;
    std::int64_t FLastCANReceived = 0;
    std::int64_t FLastSendTime = 0;
    Platform::UString FConnectionDialogCaption;
    Platform::UString FShortClient;
    std::vector<Qxmcslib_ns::TUDPMsg> FBroadcastsV4;
    Qxmcslib_ns::TUDPMsgsV6 FBroadcastsV6{nullptr, 0, u"Msg", 0};
    Qxmcslib_ns::TDeviceAddr FDeviceAddr{nullptr};
    std::uint64_t FBlocksProcessed = 0;
    std::uint64_t FBlocksHandled = 0;
    std::uint64_t FBlocksUnhandled = 0;
    std::deque<TRBFEntry> FRBFBuffer;
    std::uint64_t FRBFNextSeq = 0;
    std::uint32_t FRBFDepth = 0;
    /// The carried server program, taken from the installer at the first update and written
    /// from here to every place the update tries.
    std::unique_ptr<Platform::TMemoryStream> FServerImage;
    std::uint8_t FFileTransferID = 0;
    std::uint32_t FPackedServerVersion = 0;
};

}  // namespace Qxmcc_ns
