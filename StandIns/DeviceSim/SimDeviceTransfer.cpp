#include "SimDevice.h"

#include <algorithm>

namespace Devsim_ns {

namespace {

constexpr std::uint32_t RequestID = 0x99000000;
constexpr std::uint32_t DataID = 0x98000000;
constexpr std::uint32_t FinishID = 0x99000001;
constexpr std::uint32_t StillStoring = 0x82010001;
constexpr std::uint8_t ReadLetter = 114;
constexpr std::uint8_t WriteLetter = 119;
constexpr std::size_t ChunkBytes = 250;
// A write announcing more than this is refused, so a test cannot make the device allocate
// without bound.
constexpr std::uint32_t MaxWriteBytes = 128u * 1024 * 1024;

std::uint32_t Big32(const std::vector<std::uint8_t>& data, std::size_t at)
{
    if (data.size() < at + 4)
        return 0;
    return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16)
           | (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
}

void PutBig32(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value)
{
    if (data.size() < at + 4)
        data.resize(at + 4, 0);
    for (int k = 0; k < 4; ++k)
        data[at + k] = static_cast<std::uint8_t>(value >> (24 - 8 * k));
}

std::string RequestName(const std::vector<std::uint8_t>& data)
{
    if (data.size() < 11)
        return {};
    const std::size_t length = std::min<std::size_t>(data[10], data.size() - 11);
    return std::string(data.begin() + 11, data.begin() + 11 + length);
}

}  // namespace

void TSimDevice::SetFile(const std::string& name, std::vector<std::uint8_t> bytes)
{
    FFiles[name] = std::move(bytes);
}

const std::vector<std::uint8_t>* TSimDevice::File(const std::string& name) const
{
    const auto found = FFiles.find(name);
    return found == FFiles.end() ? nullptr : &found->second;
}

std::uint32_t TSimDevice::CRC32(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return 0;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

void TSimDevice::Refuse(std::uint32_t code,
                        const std::string& text,
                        std::uint8_t letter,
                        std::uint8_t transferID)
{
    std::vector<std::uint8_t> answer(11, 0);
    PutBig32(answer, 0, code);
    answer[5] = letter;
    const std::size_t length = std::min<std::size_t>(text.size(), 255 - 11);
    answer[10] = static_cast<std::uint8_t>(length);
    answer.insert(answer.end(), text.begin(), text.begin() + length);
    SendBlock(RequestID, std::move(answer), transferID);
}

void TSimDevice::AnswerReadRequest(const std::string& name, std::uint8_t transferID)
{
    const auto* file = File(name);
    if (!file) {
        Refuse(NoSuchFile, "File not found", ReadLetter, transferID);
        return;
    }
    const TSimTransferFaults& faults = FTransferFaults;
    const std::uint8_t handle = FNextTransferByte++;
    std::vector<std::uint8_t> answer(10, 0);
    answer[4] = handle;
    answer[5] = ReadLetter;
    PutBig32(answer, 6,
             faults.AnnouncedSize != 0 ? faults.AnnouncedSize
                                       : static_cast<std::uint32_t>(file->size()));
    SendBlock(RequestID, std::move(answer), transferID);
    if (faults.OtherTransferByte) {
        std::vector<std::uint8_t> stray(5 + std::min<std::size_t>(file->size(), ChunkBytes), 0xEE);
        PutBig32(stray, 0, 0);
        stray[4] = static_cast<std::uint8_t>(handle ^ 0x55);
        SendBlock(DataID, std::move(stray), transferID);
    }
    std::uint32_t number = 0;
    for (std::size_t offset = 0; offset < file->size(); offset += ChunkBytes) {
        ++number;
        if (number == faults.DropDataBlock)
            continue;
        const std::size_t count = (number == 1 && faults.EmptyDataBlock)
                                      ? 0
                                      : std::min(ChunkBytes, file->size() - offset);
        std::vector<std::uint8_t> data(5, 0);
        PutBig32(data, 0, static_cast<std::uint32_t>(offset));
        data[4] = handle;
        data.insert(data.end(), file->begin() + static_cast<std::ptrdiff_t>(offset),
                    file->begin() + static_cast<std::ptrdiff_t>(offset + count));
        SendBlock(DataID, std::move(data), transferID);
    }
    std::vector<std::uint8_t> finish(9, 0);
    finish[4] = handle;
    PutBig32(finish, 5, CRC32(*file) ^ (faults.WrongCRC ? 1u : 0u));
    SendBlock(FinishID, std::move(finish), transferID);
    FTransfer = TTransfer{ReadLetter, handle, name, {}};
}

bool TSimDevice::ReceiveTransfer(std::uint32_t id,
                                 const std::vector<std::uint8_t>& data,
                                 std::uint8_t transferID)
{
    if (id == RequestID) {
        if (data.size() < 11)
            return true;
        const std::uint8_t letter = data[5];
        const std::string name = RequestName(data);
        if (FTransferFaults.RefuseCode != 0) {
            Refuse(FTransferFaults.RefuseCode, FTransferFaults.RefuseText, letter, transferID);
            return true;
        }
        if (letter == ReadLetter) {
            AnswerReadRequest(name, transferID);
        } else if (letter == WriteLetter) {
            const std::uint32_t size = Big32(data, 6);
            if (size > MaxWriteBytes) {
                Refuse(NoSuchFile, "File too large", letter, transferID);
                return true;
            }
            FTransfer = TTransfer{WriteLetter, FNextTransferByte++, name,
                                  std::vector<std::uint8_t>(size, 0)};
            std::vector<std::uint8_t> answer(6, 0);
            answer[4] = FTransfer.Byte;
            answer[5] = WriteLetter;
            SendBlock(RequestID, std::move(answer), transferID);
        }
        return true;
    }
    if (id == DataID) {
        if (FTransfer.Letter != WriteLetter || data.size() < 5 || data[4] != FTransfer.Byte)
            return true;
        const std::uint32_t offset = Big32(data, 0);
        for (std::size_t k = 5; k < data.size() && offset + (k - 5) < FTransfer.Bytes.size(); ++k)
            FTransfer.Bytes[offset + (k - 5)] = data[k];
        return true;
    }
    if (id == FinishID) {
        if (data.size() < 5 || data[4] != FTransfer.Byte)
            return true;
        if (FTransfer.Letter == ReadLetter) {
            FChecksumResults.push_back(Big32(data, 0));
        } else if (FTransfer.Letter == WriteLetter) {
            std::vector<std::uint8_t> answer(5, 0);
            answer[4] = FTransfer.Byte;
            if (Big32(data, 5) != CRC32(FTransfer.Bytes)) {
                const std::string text = "CRC error";
                PutBig32(answer, 0, StoreCRCError);
                answer.resize(10, 0);
                answer[9] = static_cast<std::uint8_t>(text.size());
                answer.insert(answer.end(), text.begin(), text.end());
                SendBlock(FinishID, std::move(answer), transferID);
            } else {
                FFiles[FTransfer.Name] = FTransfer.Bytes;
                if (FOnFileStored)
                    FOnFileStored(FTransfer.Name, FTransfer.Bytes);
                if (FTransferFaults.Store != TSimTransferFaults::TStore::Stored) {
                    auto still = answer;
                    PutBig32(still, 0, StillStoring);
                    SendBlock(FinishID, std::move(still), transferID);
                }
                if (FTransferFaults.Store != TSimTransferFaults::TStore::StillThenNothing)
                    SendBlock(FinishID, std::move(answer), transferID);
            }
        }
        FTransfer = TTransfer();
        return true;
    }
    return false;
}

}  // namespace Devsim_ns
