#include "QXMCC_Transfer.h"

#include <Components/Threads/HighResTimer.h>
#include <Platform/Base/Random.h>
#include <Platform/Io/Stream.h>
#include <QXMClientComponent/QXMCC_Clock.h>
#include <QXMClientComponent/QXMCC_Log.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <algorithm>
#include <random>
#include <string>

namespace Qxmcc_ns {

using Qxmcslib_ns::QXMCANBlock;

namespace {

constexpr std::uint32_t TransferRequestID = 0x99000000;
constexpr std::uint32_t TransferDataID = 0x98000000;
constexpr std::uint32_t TransferFinishID = 0x99000001;
constexpr std::uint32_t StillStoring = 0x82010001;
constexpr std::uint8_t ReadLetter = 114;
constexpr std::uint8_t WriteLetter = 119;
constexpr std::uint32_t TransferFlags = 0x30000;
constexpr std::uint32_t RequestFlags = 0xA0000;
constexpr std::uint32_t AllOnes = 0xFFFFFFFF;
constexpr std::uint64_t LetterMask = 0x0000000000FF0000;
constexpr std::uint64_t OffsetAndTransferByteMask = 0xFFFFFFFFFF000000;
constexpr std::uint64_t TransferByteMask = 0x00000000FF000000;
constexpr std::uint32_t ReadRequestTimeoutMs = 120000;
constexpr std::uint32_t WriteRequestTimeoutMs = 60000;
constexpr std::uint32_t DataPhaseIntervalMs = 2;
constexpr std::int64_t FirstKeepAliveMs = 1000;
constexpr std::int64_t KeepAliveMs = 2000;

// Shared by every client of the process, as the progress of one transfer is counted across
// the calls of its phases.
std::uint32_t& PreviousProgress()
{
    static std::uint32_t previous = 0x40000000;
    return previous;
}

std::uint32_t GetBE32(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16)
           | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void PutBE32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
}

Platform::UString MessageText(std::uint32_t id)
{
    for (const auto& entry : ClientMessages)
        if (entry.Id == id)
            return entry.Text;
    return {};
}

// A failure of the client's own: its message's text becomes the error text.
std::uint32_t Failure(Platform::UString& errorMsg, std::uint32_t id)
{
    errorMsg = MessageText(id);
    return id;
}

// The device's own text: a length byte, then the text, as far as the block holds it.
Platform::UString DeviceText(const QXMCANBlock& block, std::size_t lengthAt)
{
    if (block.Len <= lengthAt)
        return {};
    const std::size_t room = block.Len - lengthAt - 1;
    const std::size_t length = std::min<std::size_t>(block.Data[lengthAt], room);
    return Platform::Cp1252ToUString(
        std::string_view(reinterpret_cast<const char*>(block.Data + lengthAt + 1), length));
}

QXMCANBlock MakeRequest(std::uint8_t letter, std::uint32_t size, std::string_view name)
{
    QXMCANBlock request;
    request.ID = TransferRequestID;
    request.Data[5] = letter;
    PutBE32(request.Data + 6, size);
    request.Data[10] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), request.Data + 11);
    request.Len = static_cast<std::uint8_t>(name.size() + 11);
    return request;
}

QXMCANBlock MakeTemplate(std::uint8_t letter)
{
    QXMCANBlock templ;
    templ.ID = TransferRequestID;
    templ.Data[5] = letter;
    return templ;
}

std::uint32_t CRCFromStart(Platform::TStream& stream)
{
    if (stream.GetSize() == 0)
        return 0;
    stream.SetPosition(0);
    return Bo_ns::StreamCRC32(stream, 0);
}

// Gives the poll timer its interval back on every way out of the data phase.
class TRestoreInterval
{
public:
    explicit TRestoreInterval(Qxmthreads_ns::THighResTimer* timer)
        : FTimer(timer)
        , FInterval(timer ? timer->GetInterval() : 0)
    {}
    ~TRestoreInterval()
    {
        if (FTimer)
            FTimer->SetInterval(FInterval);
    }
    TRestoreInterval(const TRestoreInterval&) = delete;
    TRestoreInterval& operator=(const TRestoreInterval&) = delete;

private:
    Qxmthreads_ns::THighResTimer* FTimer;
    std::uint32_t FInterval;
};

// The transfer's end: the guards go in their order, then the wait queue is emptied.
struct TTransferScope
{
    explicit TTransferScope(TQXMCommunicationClient& client)
        : Client(client)
    {}
    ~TTransferScope() { Client.ClearRBFBuffer(); }
    TTransferScope(const TTransferScope&) = delete;
    TTransferScope& operator=(const TTransferScope&) = delete;

    TQXMCommunicationClient& Client;
    TTransferActive Active{Client};
    TDisableTimerTempl<Qxmthreads_ns::THighResTimer> Timer{Client.GetPollTimer()};
};

}  // namespace

TTransferActive::TTransferActive(TQXMCommunicationClient& client)
    : FClient(client)
{
    FClient.SetTransferActive(true);
}

TTransferActive::~TTransferActive()
{
    FClient.SetTransferActive(false);
}

void TQXMCommunicationClient::ResetTransferState()
{
    PreviousProgress() = 0x40000000;
}

void TQXMCommunicationClient::SetTransferActive(bool value)
{
    if (value == FTransferActive)
        return;
    if (value) {
        std::uniform_real_distribution<double> fraction(0.0, 1.0);
        FFileTransferID =
            static_cast<std::uint8_t>(std::min(254.0, 255.0 * fraction(Platform::RandomEngine())));
    } else {
        FFileTransferID = 0;
    }
    FTransferActive = value;
    DoStatusChanged();
}

void TQXMCommunicationClient::DoProgress(std::uint32_t done, std::uint32_t total)
{
    std::uint32_t& previous = PreviousProgress();
    if (done < previous)
        FBytesSum += done;
    else
        FBytesSum += done - previous;
    previous = done;
    if (total == 0)
        total = 1;
    const auto percent = static_cast<std::int32_t>(
        static_cast<std::int32_t>(done) * std::int64_t{100} / static_cast<std::int32_t>(total));
    if (static_cast<std::uint8_t>(percent) != FLastProgressPercent) {
        FLastProgressPercent = static_cast<std::uint8_t>(percent);
        DoProgressChanged(done, FBytesSum, total);
    }
}

void TQXMCommunicationClient::DoProgressChanged(std::uint32_t bytes,
                                                std::uint32_t bytesSum,
                                                std::uint32_t bytesTotal)
{
    if (OnProgress)
        OnProgress(this, static_cast<int>(bytes), static_cast<int>(bytesSum),
                   static_cast<int>(bytesTotal));
}

std::uint32_t TQXMCommunicationClient::ReadFile(Platform::TStream& stream,
                                                std::string_view fileName)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::ReadFile");
    Qxminfo_ns::TFunctionProf prof(u"TQXMCommunicationClient::ReadFile");
    FErrorMsg.clear();
    if (fileName.size() > MaxDeviceFileName)
        return Failure(FErrorMsg, ClientMsg::GeneralError);

    TTransferScope scope(*this);

    QXMCANBlock request = MakeRequest(ReadLetter, 0, fileName);
    QXMCANBlock templ = MakeTemplate(ReadLetter);
    if (!RequestBlockFiltered(request, templ, AllOnes, 0, LetterMask, ReadRequestTimeoutMs,
                              RequestFlags))
        return Failure(FErrorMsg, ClientMsg::DeviceNoResponse);

    prof.Checkpoint(u"TransferInit");
    const std::uint8_t transferByte = templ.Data[4];
    const std::uint32_t code = GetBE32(templ.Data);
    if (code != 0) {
        FErrorMsg = DeviceText(templ, 10);
        return code;
    }
    const std::uint32_t size = GetBE32(templ.Data + 6);
    // The size is the device's word: a larger one than any configuration would take memory
    // the program cannot spare.
    if (size > MaxReadFileSize)
        return Failure(FErrorMsg, ClientMsg::TransferInterrupted);

    DoProgress(0, size);
    stream.SetSize(size);
    stream.SetPosition(0);

    std::uint32_t result = 0;
    {
        TRestoreInterval interval(FPollTimer.get());
        if (FPollTimer)
            FPollTimer->SetInterval(DataPhaseIntervalMs);
        std::uint32_t position = 0;
        while (position < size) {
            templ.ID = TransferDataID;
            PutBE32(templ.Data, position);
            templ.Data[4] = transferByte;
            if (!ReadBlockFiltered(templ, AllOnes, 0, OffsetAndTransferByteMask,
                                   static_cast<std::int32_t>(FTicksRead), TransferFlags)) {
                result = ClientMsg::TransferInterrupted;
                break;
            }
            if (templ.Data[4] != transferByte) {
                Log(0x8005, u"TQXMCommunicationClient::ReadFile parallel file transfer detected");
                continue;
            }
            // A block without file bytes or with more than remain would loop for ever or
            // write past the announced size.
            if (templ.Len <= 5 || templ.Len - 5u > size - position) {
                result = ClientMsg::TransferInterrupted;
                break;
            }
            const std::uint32_t count = templ.Len - 5u;
            stream.SetPosition(position);
            if (stream.Write(templ.Data + 5, count) != count) {
                result = ClientMsg::TransferInterrupted;
                break;
            }
            position += count;
            DoProgress(position, size);
        }
    }
    prof.Checkpoint(u"TransferData");
    if (result != 0) {
        FErrorMsg = MessageText(result);
        return result;
    }
    Log(0x8006, u"Waiting for transfer result...");
    templ.ID = TransferFinishID;
    templ.Data[4] = transferByte;
    if (!ReadBlockFiltered(templ, AllOnes, 0, TransferByteMask,
                           static_cast<std::int32_t>(FTicksRead), TransferFlags))
        return Failure(FErrorMsg, ClientMsg::TransferEndNotReached);

    prof.Checkpoint(u"TransferFinish");
    const std::uint32_t crc = CRCFromStart(stream);
    const std::uint32_t deviceCRC = GetBE32(templ.Data + 5);
    QXMCANBlock checksum;
    checksum.ID = TransferFinishID;
    checksum.TransferID = FFileTransferID;
    checksum.Len = 10;
    checksum.Data[4] = transferByte;
    if (crc != deviceCRC) {
        result = ClientMsg::ChecksumWrong;
        FErrorMsg = MessageText(result);
    }
    PutBE32(checksum.Data, result);
    SendBlock(checksum, TransferFlags);
    prof.Checkpoint(u"TransferChecksumCheck");
    return result;
}

std::uint32_t TQXMCommunicationClient::SendFile(Platform::TStream& stream,
                                                std::string_view fileName)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::SendFile");
    Qxminfo_ns::TFunctionProf prof(u"TQXMCommunicationClient::SendFile");
    FTicksSend = 0;
    FErrorMsg.clear();
    if (fileName.size() > MaxDeviceFileName)
        return Failure(FErrorMsg, ClientMsg::GeneralError);

    TTransferScope scope(*this);
    stream.SetPosition(0);
    const std::int64_t streamSize = stream.GetSize();
    const auto size = static_cast<std::uint32_t>(streamSize);

    QXMCANBlock block = MakeRequest(WriteLetter, size, fileName);
    QXMCANBlock templ = MakeTemplate(WriteLetter);
    if (!RequestBlockFiltered(block, templ, AllOnes, 0, LetterMask, WriteRequestTimeoutMs,
                              RequestFlags))
        return Failure(FErrorMsg, ClientMsg::DeviceNoResponse);

    prof.Checkpoint(u"TransferInit");
    const std::uint32_t code = GetBE32(templ.Data);
    if (code != 0) {
        FErrorMsg = DeviceText(templ, 10);
        return code;
    }
    const std::uint8_t transferByte = templ.Data[4];
    std::int64_t nextKeepAlive = ClientClock().TickMs() + FirstKeepAliveMs;
    DoProgress(0, size);
    std::uint32_t position = 0;
    while (position < size) {
        const std::int64_t now = ClientClock().TickMs();
        if (now > nextKeepAlive) {
            nextKeepAlive = now + KeepAliveMs;
            DoTimerProc();
        }
        block.ID = TransferDataID;
        PutBE32(block.Data, position);
        block.Data[4] = transferByte;
        const auto count =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(MaxTransferChunk, size - position));
        stream.SetPosition(position);
        if (stream.Read(block.Data + 5, count) != count)
            return Failure(FErrorMsg, ClientMsg::TransferInterrupted);

        block.Len = static_cast<std::uint8_t>(count + 5);
        if (!SendBlock(block, TransferFlags))
            return Failure(FErrorMsg, ClientMsg::TransferInterrupted);

        position += count;
        DoProgress(position, size);
    }
    prof.Checkpoint(u"TransferData");

    QXMCANBlock finish;
    finish.ID = TransferFinishID;
    finish.Len = 9;
    finish.Data[4] = transferByte;
    PutBE32(finish.Data + 5, CRCFromStart(stream));
    templ = QXMCANBlock();
    templ.ID = TransferFinishID;
    templ.Data[4] = transferByte;
    if (!RequestBlockFiltered(finish, templ, AllOnes, 0, TransferByteMask, WriteRequestTimeoutMs,
                              TransferFlags))
        return Failure(FErrorMsg, ClientMsg::TransferEndNotReached);

    prof.Checkpoint(u"TransferFinish");
    std::uint32_t waits = (size / 65535) * 200 + 700;
    if (waits > MaxStoreWaits) {
        Log(0x8003, u"SendFile Time to wait for write/burn limited!");
        waits = MaxStoreWaits;
    }
    DoProgress(0, waits);
    if (GetBE32(templ.Data) == StillStoring) {
        bool answered = false;
        for (std::uint32_t i = 0; i < waits && FStatus == dcsConnected; ++i) {
            DoProgress(i, waits);
            if (ReadBlockFiltered(templ, AllOnes, 0, TransferByteMask, 10, TransferFlags)) {
                answered = true;
                break;
            }
        }
        if (!answered)
            return Failure(FErrorMsg, ClientMsg::NoBurnStatus);
    }
    prof.Checkpoint(u"TransferStore");
    const std::uint32_t status = GetBE32(templ.Data);
    if (status != 0) {
        FErrorMsg = DeviceText(templ, 9);
        return status;
    }
    return 0;
}

}  // namespace Qxmcc_ns
