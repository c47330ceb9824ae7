#include "CommServerCore.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMCSLib/CANBlock.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <StandIns/CommServer/StandInLog.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Csstandin_ns {

namespace {

using Qxmcslib_ns::CommWire::TAnswer;
using Qxmcslib_ns::CommWire::TRequest;

// The server states the stand-in answers.
constexpr std::int32_t StateOK = 0;
constexpr std::int32_t StateBufferOverrun = 1;
constexpr std::int32_t StatePortNotOpen = 3;
constexpr std::int32_t StateNoNewMessages = 7;
constexpr std::int32_t StateRecipientNotConnected = 11;
constexpr std::int32_t StateRecipientUnknown = 13;
constexpr std::int32_t StateConvertFailure = 19;
constexpr std::int32_t StateInvalidCommand = 22;
constexpr std::int32_t StateReadVariantDataFailed = 23;

// The bytes of a V4 UDP message.
constexpr std::size_t UDPMsgBytes = 176;

// The port the devices announce themselves from.
constexpr std::uint32_t DeviceUDPPort = 2009;

// The command that asks for the server's program path.
constexpr std::uint32_t LocationRequest = 0x80000001u;

TAnswer Answer(std::int32_t state, Platform::Com::TVariant value = {})
{
    TAnswer answer;
    answer.State = state;
    answer.Value = std::move(value);
    return answer;
}

TAnswer Refused(const TRequest& request)
{
    TAnswer answer;
    answer.Sequence = request.Sequence;
    answer.Result = Platform::Com::E_ACCESSDENIED;
    return answer;
}

// Whether the request reads or changes its client's entry; the version, the broadcast
// lists and the location request are the same for everyone.
bool ConcernsClient(const TRequest& request)
{
    switch (request.Slot) {
    case 9:   // GetVersion
    case 18:  // ReadUDPBroadcasts
    case 30:  // ReadUDPBroadcastsV6
        return false;
    case 33:  // CSCommand
        return request.Arguments.empty() || request.Arguments[0].AsUInt32() != LocationRequest;
    default:
        return Qxmcslib_ns::CommWire::ArgumentCount(request.Slot) >= 0;
    }
}

}  // namespace

TCommServerCore::TCommServerCore(std::uint32_t version)
    : FVersion(version)
{}

void TCommServerCore::AddDevice(std::shared_ptr<Devsim_ns::TSimDevice> device)
{
    std::lock_guard guard(FLock);
    FDevices.push_back(std::move(device));
}

TCommServerCore::TConnectionId TCommServerCore::Connect()
{
    std::lock_guard guard(FLock);
    const TConnectionId connection = ++FLastConnection;
    FConnections[connection];
    return connection;
}

void TCommServerCore::Disconnect(TConnectionId connection)
{
    std::lock_guard guard(FLock);
    const auto found = FConnections.find(connection);
    if (found == FConnections.end())
        return;
    for (const std::uint32_t handle : found->second)
        FClients.erase(handle);
    FConnections.erase(found);
}

TCommServerCore::TClient* TCommServerCore::ClaimLocked(TConnectionId connection,
                                                       std::uint32_t handle)
{
    auto& held = FConnections.at(connection);
    const auto found = FClients.find(handle);
    if (found != FClients.end()) {
        if (found->second.Owner == connection)
            return &found->second;
        Qxminfo_ns::LogMessage(
            StandInLog, u"qxmcs-standin: refused client handle %u: another connection holds it",
            handle);
        return nullptr;
    }
    if (held.size() >= MaxHandlesPerConnection) {
        Qxminfo_ns::LogMessage(StandInLog,
                               u"qxmcs-standin: refused client handle %u: the connection holds "
                               u"%u handles already",
                               handle, static_cast<std::uint32_t>(held.size()));
        return nullptr;
    }
    held.push_back(handle);
    TClient& client = FClients[handle];
    client.Owner = connection;
    return &client;
}

std::optional<TAnswer> TCommServerCore::Serve(TConnectionId connection, const TRequest& request)
{
    std::unique_lock guard(FLock);
    if (!FConnections.contains(connection)) {
        Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: refused a request after its "
                                           u"connection ended");
        return Refused(request);
    }
    TClient everyone;
    TClient* claimed =
        ConcernsClient(request) ? ClaimLocked(connection, request.Handle) : &everyone;
    if (!claimed)
        return Refused(request);
    TClient& client = *claimed;
    // The knobs are taken before the call is served, so a command that sets one leaves it for
    // the call after it.
    std::optional<std::int32_t> oddState;
    if (client.Device) {
        if (client.Device->TakeNeverAnswer())
            return std::nullopt;
        if (const auto failure = client.Device->TakeFailure()) {
            TAnswer answer;
            answer.Sequence = request.Sequence;
            answer.Result = *failure;
            return answer;
        }
        oddState = client.Device->TakeOddState();
    }
    if (request.Slot == 26 && client.Device && request.Arguments.size() == 1
        && request.Arguments[0].AsUInt32()) {
        Collect(client);
        std::uint32_t timeoutMs = *request.Arguments[0].AsUInt32();
        if (client.Queue.empty())
            timeoutMs += client.Device->TakeWaitOverrun();
        if (client.Queue.empty() && timeoutMs > 0) {
            if (FEmptyWait) {
                // The hook may move a test's clock, whose readers must not wait for this lock.
                const auto wait = FEmptyWait;
                guard.unlock();
                wait(timeoutMs);
                guard.lock();
            } else {
                FQueued.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                 [&client] { return !client.Queue.empty(); });
            }
        }
    }
    TAnswer answer = ServeLocked(request, client);
    if (oddState)
        answer.State = *oddState;
    answer.Sequence = request.Sequence;
    return answer;
}

TAnswer TCommServerCore::ServeLocked(const TRequest& request, TClient& client)
{
    const auto& arguments = request.Arguments;
    if (static_cast<int>(arguments.size()) != Qxmcslib_ns::CommWire::ArgumentCount(request.Slot))
        return Answer(StateInvalidCommand);
    switch (request.Slot) {
    case 7:  // CloseConnection
        if (!client.Device)
            return Answer(StateRecipientNotConnected);
        client.Device.reset();
        return Answer(StateOK);
    case 9:  // GetVersion
        return Answer(StateOK, Platform::Com::TVariant(FVersion));
    case 13:  // ReadUDPMsg
        CollectBroadcasts();
        return ReadBroadcast(FBroadcastsV4, client.NextV4);
    case 28:  // ReadUDPMsgV6
        CollectBroadcasts();
        return ReadBroadcast(FBroadcastsV6, client.NextV6);
    case 14:  // SendBlock
        if (!client.Device)
            return Answer(StatePortNotOpen);
        if (!arguments[0].AsBytes())
            return Answer(StateReadVariantDataFailed);
        // More than a block holds is no block: the device never sees it.
        if (arguments[0].AsBytes()->size() > sizeof(Qxmcslib_ns::QXMCANBlock))
            return Answer(StateConvertFailure);
        client.Device->Receive(*arguments[0].AsBytes());
        Collect(client);
        return Answer(StateOK);
    case 15:  // SendUDPMsg
        if (!arguments[0].AsBytes() || arguments[0].AsBytes()->size() != UDPMsgBytes)
            return Answer(StateConvertFailure);
        // Sent to all devices, as the server broadcasts it.
        for (const auto& device : FDevices)
            device->ReceiveUDP(*arguments[0].AsBytes());
        return Answer(StateOK);
    case 29:  // SendUDPMsgV6
    {
        if (!arguments[0].AsBytes())
            return Answer(StateReadVariantDataFailed);
        Qxmcslib_ns::TUDPMsgV6 message(nullptr);
        Platform::Com::TVariant copy = arguments[0];
        if (!Bo_ns::BlockObjectFromVariant(&message, copy, nullptr))
            return Answer(StateReadVariantDataFailed);
        Platform::TMemoryStream& data = message.GetData();
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(data.GetSize()));
        data.SetPosition(0);
        if (!bytes.empty())
            data.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Sent to all devices, as the server broadcasts it.
        for (const auto& device : FDevices)
            device->ReceiveUDPV6(bytes);
        return Answer(StateOK);
    }
    case 17:  // SetFilter
        if (!arguments[0].AsUInt32() || !arguments[1].AsUInt32())
            return Answer(StateReadVariantDataFailed);
        client.Filter = *arguments[0].AsUInt32();
        client.Mask = *arguments[1].AsUInt32();
        return Answer(StateOK);
    case 18:  // ReadUDPBroadcasts
        return Answer(StateOK, BroadcastsV4());
    case 30:  // ReadUDPBroadcastsV6
        return BroadcastsV6();
    case 19:  // OpenConnection
        return OpenConnection(arguments[0], client);
    case 25:  // ReadBlock2
    case 26:  // ReadBlockWait: the core never waits, a block is there or it is not
        return ReadBlock(client);
    case 33:  // CSCommand
        return Command(request, client);
    default:
        return Answer(StateInvalidCommand);
    }
}

Platform::Com::TVariant TCommServerCore::BroadcastsV4() const
{
    // A header whose first two bytes give the record size, big-endian, then the records.
    constexpr std::size_t size = Devsim_ns::TSimDevice::V4RecordBytes;
    std::vector<std::uint8_t> list = {static_cast<std::uint8_t>(size >> 8),
                                      static_cast<std::uint8_t>(size), 0, 0};
    for (const auto& device : FDevices) {
        if (!device->ListedInV4())
            continue;
        const auto record = device->V4BroadcastRecord();
        list.insert(list.end(), record.begin(), record.end());
    }
    return Platform::Com::TVariant(std::move(list));
}

TAnswer TCommServerCore::BroadcastsV6() const
{
    Qxmcslib_ns::TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
    for (const auto& device : FDevices) {
        if (!device->ListedInV6())
            continue;
        auto* message = new Qxmcslib_ns::TUDPMsgV6(&list);
        (void)list.InsertElem(Bo_ns::END, message, false);
        message->SetFromIP(device->Identity().IP);
        message->SetFromPort(DeviceUDPPort);
        const auto bytes = device->V6Announcement();
        message->GetData().WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }
    Platform::Com::TVariant image;
    if (!Bo_ns::BlockObjectToVariant(&list, image, nullptr))
        return Answer(StateConvertFailure);
    return Answer(StateOK, std::move(image));
}

TAnswer TCommServerCore::OpenConnection(const Platform::Com::TVariant& image, TClient& client)
{
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    Platform::Com::TVariant copy = image;
    if (!Bo_ns::BlockObjectFromVariant(&address, copy, nullptr))
        return Answer(StateReadVariantDataFailed);
    for (const auto& device : FDevices) {
        if (device->Matches(address)) {
            client.Device = device;
            client.OpenedImage = *image.AsBytes();
            device->Connected();
            Collect(client);
            return Answer(StateOK);
        }
    }
    return Answer(StateRecipientUnknown);
}

void TCommServerCore::CollectBroadcasts()
{
    for (const auto& device : FDevices) {
        for (auto& record : device->TakeBroadcastsV4())
            Log(FBroadcastsV4, Platform::Com::TVariant(std::move(record)));
        for (auto& bytes : device->TakeBroadcastsV6()) {
            Qxmcslib_ns::TUDPMsgV6 message(nullptr);
            message.SetFromIP(device->Identity().IP);
            message.SetFromPort(2009);
            message.GetData().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
            Platform::Com::TVariant image;
            if (Bo_ns::BlockObjectToVariant(&message, image, nullptr))
                Log(FBroadcastsV6, std::move(image));
        }
    }
}

void TCommServerCore::Log(TBroadcastLog& log, Platform::Com::TVariant message)
{
    if (log.Messages.size() >= MaxQueuedBlocks) {
        log.Messages.pop_front();
        ++log.First;
    }
    log.Messages.push_back(std::move(message));
}

TAnswer TCommServerCore::ReadBroadcast(TBroadcastLog& log, std::uint64_t& next)
{
    next = std::max(next, log.First);
    if (next >= log.First + log.Messages.size())
        return Answer(StateNoNewMessages);
    return Answer(StateOK, log.Messages[static_cast<std::size_t>(next++ - log.First)]);
}

void TCommServerCore::Collect(TClient& client)
{
    if (!client.Device)
        return;
    // The device's blocks come only as fast as there is room for them; blocks the server
    // is given from elsewhere still push the oldest out.
    const std::size_t room =
        client.Queue.size() < MaxQueuedBlocks ? MaxQueuedBlocks - client.Queue.size() : 0;
    for (auto& block : client.Device->TakeSent(room))
        Queue(client, std::move(block));
}

void TCommServerCore::Queue(TClient& client, std::vector<std::uint8_t> block)
{
    if (client.Queue.size() >= MaxQueuedBlocks) {
        client.Queue.pop_front();
        client.Overrun = true;
    }
    client.Queue.push_back(std::move(block));
    FQueued.notify_all();
}

TAnswer TCommServerCore::ReadBlock(TClient& client)
{
    if (!client.Device)
        return Answer(StateRecipientNotConnected);
    Collect(client);
    if (client.Queue.empty())
        return Answer(StateNoNewMessages);
    std::vector<std::uint8_t> block = std::move(client.Queue.front());
    client.Queue.pop_front();
    // The reader learns once that blocks were lost before this one.
    const std::int32_t state = std::exchange(client.Overrun, false) ? StateBufferOverrun : StateOK;
    return Answer(state, Platform::Com::TVariant(std::move(block)));
}

TAnswer TCommServerCore::Command(const TRequest& request, TClient& client)
{
    const auto command = request.Arguments[0].AsUInt32();
    if (!command)
        return Answer(StateReadVariantDataFailed);
    if (*command == LocationRequest)
        return Answer(StateOK, Platform::Com::TVariant(FProgramPath));
    if (!FTestControl || (*command & 0xFFFFFF00u) != TestControlFirst || !client.Device)
        return Answer(StateInvalidCommand);
    const auto value = request.Arguments[1].AsInt32();
    switch (*command) {
    case TestControlFailNext:
        if (!value)
            return Answer(StateReadVariantDataFailed);
        client.Device->FailNextCall(*value);
        return Answer(StateOK);
    case TestControlOddState:
        if (!value)
            return Answer(StateReadVariantDataFailed);
        client.Device->AnswerNextCallWithState(*value);
        return Answer(StateOK);
    case TestControlNeverAnswer:
        client.Device->NeverAnswerNextCall();
        return Answer(StateOK);
    default:
        break;
    }
    if (!value)
        return Answer(StateReadVariantDataFailed);
    switch (*command) {
    case TestControlQueueBlocks:
        for (std::int32_t i = 0; i < std::min<std::int32_t>(*value, 100000); ++i)
            client.Device->SendBlock(0x7E000000u + static_cast<std::uint32_t>(i), {});
        Collect(client);
        return Answer(StateOK);
    case TestControlDropBlock:
        client.Device->DropSentBlock(static_cast<std::uint32_t>(*value));
        return Answer(StateOK);
    case TestControlWrongByte:
        client.Device->CorruptAnswerByte(*value);
        return Answer(StateOK);
    case TestControlNoAnswers:
        client.Device->NeverAnswerRequests(*value != 0);
        return Answer(StateOK);
    case TestControlWaitOverrun:
        client.Device->OverrunNextWait(static_cast<std::uint32_t>(std::max(*value, 0)));
        return Answer(StateOK);
    default:
        return Answer(StateInvalidCommand);
    }
}

void TCommServerCore::Deliver(std::uint32_t handle, std::vector<std::uint8_t> block)
{
    std::lock_guard guard(FLock);
    const auto found = FClients.find(handle);
    if (found != FClients.end())
        Queue(found->second, std::move(block));
}

std::shared_ptr<Devsim_ns::TSimDevice> TCommServerCore::ConnectedDevice(std::uint32_t handle) const
{
    std::lock_guard guard(FLock);
    const auto found = FClients.find(handle);
    return found == FClients.end() ? nullptr : found->second.Device;
}

std::vector<std::uint8_t> TCommServerCore::OpenedImage(std::uint32_t handle) const
{
    std::lock_guard guard(FLock);
    const auto found = FClients.find(handle);
    return found == FClients.end() ? std::vector<std::uint8_t>() : found->second.OpenedImage;
}

std::vector<std::uint32_t> TCommServerCore::Handles() const
{
    std::lock_guard guard(FLock);
    std::vector<std::uint32_t> handles;
    for (const auto& [handle, client] : FClients)
        handles.push_back(handle);
    return handles;
}

}  // namespace Csstandin_ns
