#pragma once

#include <Platform/Base/Variant.h>
#include <Platform/Text/UString.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Qxmcslib_ns {
class TDeviceAddr;
}  // namespace Qxmcslib_ns

namespace Devsim_ns {

/// Who a simulated device is.
struct TSimDeviceIdentity
{
    std::uint32_t PID = 0;
    std::uint32_t DID = 0;
    std::uint32_t MAC = 0;
    std::uint32_t IP = 0;
    Platform::UString Name;  // at most 10 characters, as the device records hold
    std::uint32_t FirmwareVersion = 0;
    std::int32_t DeviceType = 0;
    Platform::UString HardwareName;  // at most 10 characters
    std::uint32_t TimeStamp = 0;
};

/// A module fitted in a simulated device, as its broadcasts list it.
struct TSimModule
{
    std::uint16_t PartNumber = 0;
    std::uint8_t Type = 0;

    bool operator==(const TSimModule&) const = default;
};

/// How a simulated device goes wrong in its file transfers; every fault stays until changed.
struct TSimTransferFaults
{
    enum class TStore
    {
        Stored,            // the store answer is 0 at once
        StillThenStored,   // 0x82010001, then 0
        StillThenNothing,  // 0x82010001, then no further answer
    };
    /// A request refused with this code (0: accepted) and text.
    std::uint32_t RefuseCode = 0;
    std::string RefuseText;
    /// The n-th data block of a read (1 = the first) is never sent.
    std::uint32_t DropDataBlock = 0;
    /// The finish of a read announces a CRC-32 that does not match.
    bool WrongCRC = false;
    /// A read first sends a data block of another transfer.
    bool OtherTransferByte = false;
    /// A read announces this size (0: the file's) before sending the file's bytes.
    std::uint32_t AnnouncedSize = 0;
    /// The first data block of a read carries no file bytes.
    bool EmptyDataBlock = false;
    TStore Store = TStore::Stored;
};

/// A device as the server stand-in reaches it, with the faults a test may ask of it. Each
/// knob acts on the next call that reaches the device and is then used up.
class TSimDevice
{
public:
    static constexpr std::size_t MaxNameLength = 10;
    /// The module entries a V4 broadcast has room for.
    static constexpr std::size_t MaxModules = 32;
    /// The bytes of one record of the V4 broadcast list.
    static constexpr std::size_t V4RecordBytes = 176;
    static constexpr std::uint32_t V4BroadcastID = 0x06061999u;
    static constexpr std::uint32_t V6AnnouncementID = 0xFE062005u;
    /// A request for the device's own announcement, answered over the CAN link.
    static constexpr std::uint32_t DeviceInfoID = 0x9A000004u;

    explicit TSimDevice(TSimDeviceIdentity identity);

    const TSimDeviceIdentity& Identity() const { return FIdentity; }
    /// Modules beyond the 32 a broadcast can list are left out.
    void SetModules(std::vector<TSimModule> modules);
    const std::vector<TSimModule>& Modules() const { return FModules; }

    /// The device's record of the V4 broadcast list: a TUDPMsg from the device's address
    /// whose payload is the device broadcast, numbers in host order.
    std::vector<std::uint8_t> V4BroadcastRecord() const;
    /// Which broadcast lists of the server list the device (both at first).
    void SetListedIn(bool v4, bool v6)
    {
        FListedV4 = v4;
        FListedV6 = v6;
    }
    bool ListedInV4() const { return FListedV4; }
    /// The device's V6 message carries no device record (another kind of message).
    void AnnounceWithoutRecord(bool without) { FWithoutRecord = without; }
    bool ListedInV6() const { return FListedV6; }
    /// The bytes of the device's V6 announcement: the message id big-endian, then the
    /// device record's block image.
    std::vector<std::uint8_t> V6Announcement() const;
    /// Whether an address names this device: by its ids when both are given, else by its
    /// IP address, else by the low 24 bits of its MAC.
    bool Matches(const Qxmcslib_ns::TDeviceAddr& address) const;

    /// The blocks the device received, in order. A received block whose id has an answer
    /// set makes the device send that answer.
    const std::vector<std::vector<std::uint8_t>>& Received() const { return FReceived; }
    void Receive(std::vector<std::uint8_t> block);

    // What the device sends on its own or as an answer, in the server's block form (length,
    // transfer id, the id low byte first, max(length, 8) data bytes).
    /// The answer to every block with the request id: a block of answerID with the request's
    /// data and transfer id.
    void SetAnswer(std::uint32_t requestID, std::uint32_t answerID);
    /// The same with these data in place of the request's, as a device answers a query.
    void SetAnswer(std::uint32_t requestID, std::uint32_t answerID, std::vector<std::uint8_t> data);
    void SendBlock(std::uint32_t id, std::vector<std::uint8_t> data, std::uint8_t transferID = 0);
    /// A channel setup (group 0x112A) or mixer setup (0x112F) name in its two parts.
    void SendSetupName(std::uint32_t group, std::uint8_t setupId, const std::string& name);
    /// A fader channel name in its four parts.
    void SendFaderName(std::uint16_t channel, const std::string& name);
    /// A device error message block of group 0x0F10.
    void SendErrorMessage(std::uint16_t code, std::uint8_t severity);
    /// Broadcasts a device error message in a V4 UDP record (176 bytes: the sender's address,
    /// then the CAN part: length at 16, id at 18 in host order, data from 22).
    void BroadcastErrorMessageV4(std::uint16_t code, std::uint8_t severity);
    /// Broadcasts a device error message as a V6 message: 0xFE000002 most significant byte
    /// first, then the eight data bytes of the error block.
    void BroadcastErrorMessageV6(std::uint16_t code, std::uint8_t severity);
    /// The guard of the global-logic switch command (bytes 8 to 11, little-endian), as the
    /// devices' protocol table gives it.
    static constexpr std::uint32_t GlobalLogicSwitchGuard = 0x4C475753u;
    /// The global logics a device keeps the state of.
    static constexpr std::uint16_t GlobalLogicCount = 256;
    /// Broadcasts the state of a global logic (index 0 = logic 1) of the project as a V4
    /// record: the sender at 0, the project id big-endian at 12, the kind 00 00 50 11 at 18,
    /// the index big-endian at 22 and the state at 24.
    void
    BroadcastGlobalLogicState(std::uint32_t projectID, std::uint16_t index, std::uint8_t value);
    /// A UDP record the server sends to all devices. A global-logic switch (guard, the kind
    /// bytes 03 00 11 50 00 00 at 16, an index the device keeps) sets the logic and is answered
    /// with its state report for the record's project; every other record is only kept.
    void ReceiveUDP(std::vector<std::uint8_t> record);
    const std::vector<std::vector<std::uint8_t>>& ReceivedUDP() const { return FReceivedUDP; }
    /// The last state set or reported for the logic; 0 at first.
    std::uint8_t GlobalLogicState(std::uint16_t index) const
    {
        return index < GlobalLogicCount ? FGlobalLogics[index] : 0;
    }
    /// The command of the physical module assignment and of the calibration, big-endian
    /// first in a V6 message: the id, the PID (32 bits), the DID (8) and the unit id (16).
    static constexpr std::uint32_t AssignModuleID = 0xFE000008u;
    static constexpr std::uint32_t CalibrateModuleID = 0xFE000007u;
    static constexpr std::size_t ModuleCommandBytes = 11;
    /// The bytes of a V6 message the server sends to all devices. An assignment naming this
    /// device's PID and DID is answered with an assignment broadcast of the same kind that
    /// names the unit of SetAssignReplyUnit (0: the assignment is done); every other message
    /// is only kept.
    void ReceiveUDPV6(std::vector<std::uint8_t> bytes);
    const std::vector<std::vector<std::uint8_t>>& ReceivedUDPV6() const { return FReceivedUDPV6; }
    /// The unit id the device's assignment answers name; 0 at first.
    void SetAssignReplyUnit(std::uint16_t unit) { FAssignReplyUnit = unit; }
    /// Any V6 message bytes, id first.
    void BroadcastV6(std::vector<std::uint8_t> bytes) { FUDPV6.push_back(std::move(bytes)); }
    /// The V4 records and V6 messages broadcast since the last call, in order.
    std::vector<std::vector<std::uint8_t>> TakeBroadcastsV4() { return std::exchange(FUDPV4, {}); }
    std::vector<std::vector<std::uint8_t>> TakeBroadcastsV6() { return std::exchange(FUDPV6, {}); }
    /// The oldest of the blocks sent and not yet taken, at most that many, in order; the rest
    /// wait in the device, as a device's link goes no faster than the server takes its blocks.
    std::vector<std::vector<std::uint8_t>>
    TakeSent(std::size_t most = std::numeric_limits<std::size_t>::max());
    /// Runs what is set to happen whenever a client connects.
    void Connected();
    /// Something the device sends whenever a client connects.
    void OnConnect(std::function<void(TSimDevice&)> action)
    {
        FOnConnect.push_back(std::move(action));
    }

    // The device files of the transfer protocol: read and write requests, numbered data
    // blocks, a CRC-32 finish and, after a write, the store answer. A request for a file the
    // device does not have is refused with NoSuchFile.
    static constexpr std::uint32_t NoSuchFile = 0x82010002;
    static constexpr std::uint32_t StoreCRCError = 0x82010003;
    void SetFile(const std::string& name, std::vector<std::uint8_t> bytes);
    /// Null when the device has no such file.
    const std::vector<std::uint8_t>* File(const std::string& name) const;
    void SetTransferFaults(TSimTransferFaults faults) { FTransferFaults = std::move(faults); }
    /// Called with each file a write stores, once its CRC-32 matched.
    void
    OnFileStored(std::function<void(const std::string&, const std::vector<std::uint8_t>&)> stored)
    {
        FOnFileStored = std::move(stored);
    }
    /// The codes of the checksum results the program sent after reads.
    const std::vector<std::uint32_t>& ChecksumResults() const { return FChecksumResults; }
    /// The device's standard CRC-32, computed bit by bit.
    static std::uint32_t CRC32(const std::vector<std::uint8_t>& bytes);

    /// The n-th block sent from now on (1 = the next) is lost.
    void DropSentBlock(std::uint32_t n) { FDropAt = FSentCount + n; }
    /// Byte k of the data of every answer is flipped.
    void CorruptAnswerByte(int k) { FCorruptByte = k; }
    /// The next wait for one of its blocks that finds none takes this much longer.
    void OverrunNextWait(std::uint32_t ms) { FWaitOverrunMs = ms; }
    std::uint32_t TakeWaitOverrun() { return std::exchange(FWaitOverrunMs, 0); }
    /// The device stops answering requests.
    void NeverAnswerRequests(bool never) { FNoAnswers = never; }

    void FailNextCall(Platform::Com::HRESULT result) { FFailure = result; }
    void AnswerNextCallWithState(std::int32_t state) { FOddState = state; }
    void NeverAnswerNextCall() { FNeverAnswer = true; }
    std::optional<Platform::Com::HRESULT> TakeFailure();
    std::optional<std::int32_t> TakeOddState();
    bool TakeNeverAnswer();

private:
    /// Whether the block belonged to the transfer protocol.
    bool ReceiveTransfer(std::uint32_t id,
                         const std::vector<std::uint8_t>& data,
                         std::uint8_t transferID);
    void AnswerReadRequest(const std::string& name, std::uint8_t transferID);
    void Refuse(std::uint32_t code,
                const std::string& text,
                std::uint8_t letter,
                std::uint8_t transferID);

    struct TTransfer
    {
        std::uint8_t Letter = 0;  // 0: none running
        std::uint8_t Byte = 0;
        std::string Name;
        std::vector<std::uint8_t> Bytes;
    };

    TSimDeviceIdentity FIdentity;
    std::map<std::string, std::vector<std::uint8_t>> FFiles;
    TSimTransferFaults FTransferFaults;
    std::function<void(const std::string&, const std::vector<std::uint8_t>&)> FOnFileStored;
    TTransfer FTransfer;
    std::uint8_t FNextTransferByte = 0x21;
    std::vector<std::uint32_t> FChecksumResults;
    bool FListedV4 = true;
    bool FListedV6 = true;
    bool FWithoutRecord = false;
    std::vector<TSimModule> FModules;
    std::vector<std::vector<std::uint8_t>> FReceived;
    std::vector<std::vector<std::uint8_t>> FSent;
    std::vector<std::vector<std::uint8_t>> FUDPV4;
    std::vector<std::vector<std::uint8_t>> FUDPV6;
    std::vector<std::vector<std::uint8_t>> FReceivedUDP;
    std::vector<std::vector<std::uint8_t>> FReceivedUDPV6;
    std::uint16_t FAssignReplyUnit = 0;
    std::array<std::uint8_t, GlobalLogicCount> FGlobalLogics{};
    std::vector<std::function<void(TSimDevice&)>> FOnConnect;
    std::map<std::uint32_t, std::uint32_t> FAnswers;
    std::map<std::uint32_t, std::vector<std::uint8_t>> FAnswerData;
    std::uint64_t FSentCount = 0;
    std::uint64_t FDropAt = 0;
    int FCorruptByte = -1;
    bool FNoAnswers = false;
    std::uint32_t FWaitOverrunMs = 0;
    std::optional<Platform::Com::HRESULT> FFailure;
    std::optional<std::int32_t> FOddState;
    bool FNeverAnswer = false;
};

}  // namespace Devsim_ns
