// The compressed bodies of object blocks and the CRC-32 trailer of whole streams: the two
// places where the binary filters hand their bytes to another stream.

#include "BinaryFilter.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/Binary/WrittenLayout.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Bo_ns {

// ---- Compressed bodies --------------------------------------------------------------------

void TBinaryFilter::BeginCompressedBlock(TBlockFilter*& current)
{
    FBody = std::make_unique<Platform::TMemoryStream>();
    // When reading, the body must be filled before the body filter is made on it. When writing, it
    // starts empty and is deflated into the block only in EndCompressedBlock.
    if (GetIOState() != ioWrite)
        ReadCompressedBlock(*FBody);
    FBodyFilter = NewBodyFilter(*FBody, static_cast<std::uint16_t>(GetFlags() | bffNoCompression));
    if (FLayout && FLayoutBlock >= 0 && GetIOState() == ioWrite) {
        FBodyFilter->FLayoutBlock = FLayoutBlock;
        FBodyFilter->FLayoutStream = FLayout->BeginBody(FLayoutBlock);
    }
    // A block that failed, ended empty or was another ID has no body for the object.
    if (GetResult() != frOk)
        FBodyFilter->ResetResult(GetResult());
    // From here the caller's values pass through the body filter into memory, until
    // EndCompressedBlock points current back at this filter.
    current = FBodyFilter.get();
}

void TBinaryFilter::EndCompressedBlock(TBlockFilter*& current)
{
    if (!FBodyFilter)
        return;
    current = this;
    MergeChild(*FBodyFilter);
    if (FBodyFilter->GetResult() >= frError)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"BBF32::EndCompressedBlock - FAILED context(%s)", GetContextText());
    // Only now is the body complete. Its length stands in front of the zlib data, so neither could
    // go into the block earlier.
    if (GetIOState() == ioWrite)
        WriteCompressedBlock(*FBody);
    // The filter goes first, as it works on the stream that FBody owns.
    FBodyFilter.reset();
    FBody.reset();
}

void TBinaryFilter::ReadCompressedBlock(Platform::TMemoryStream& body)
{
    if (GetResult() != frOk || FBlockSize == 0)
        return;
    std::uint32_t length = 0;
    // The length takes four bytes. In a block of just 4 bytes, reading it already ends the block
    // and leaves no zlib data.
    if (!IsFilterSuccess(DoIO(u"Size", length)) || GetResult() == frEndOfBlock) {
        if (GetResult() == frEndOfBlock)
            SetResult(frError);  // a length without data
        return;
    }
    Platform::TStream& stream = *GetStream();
    // What the block still holds behind the length: a block that starts at 100 with 50 bytes, read
    // up to 104, leaves 46.
    const std::int64_t count = FBlockStart + FBlockSize - stream.GetPosition();
    // Held by reference, so that what this body uses up is no longer there for later ones.
    std::int64_t& budget = InflateBudget();
    const bool inBudget = length <= budget;
    const TInflateResult result =
        inBudget ? InflateBody(stream, count, length, body) : TInflateResult::irBeyondBound;
    if (result == TInflateResult::irOk) {
        budget -= length;
        return;  // the footer finds the stream at the block's end
    }
    // inBudget is asked first: a body over the budget never reached InflateBody and carries
    // irBeyondBound only to mark it as failed.
    const char16_t* reason = !inBudget ? u"length beyond what the file may inflate"
                             : result == TInflateResult::irBeyondBound ? u"length beyond bound"
                             : result == TInflateResult::irWrongLength ? u"wrong length"
                             : result == TInflateResult::irNoMemory    ? u"no memory"
                                                                       : u"corrupt data";
    SetResult(frError);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                           u"TBinaryFilter::ReadCompressedBlock - FAILED (%s, %u bytes stated) "
                           u"context(%s)",
                           reason, length, GetContextText());
}

void TBinaryFilter::WriteCompressedBlock(Platform::TMemoryStream& body)
{
    if (GetResult() >= frError)
        return;
    const auto bytes = body.Bytes();
    // What deflate takes in is all or an error, so the length is known before the data: the
    // zlib data go straight into the block.
    auto length = static_cast<std::uint32_t>(bytes.size());
    // The length field has 32 bits. A larger body would be stated with a cut-off length, so
    // neither length nor data are written, and the -1 below turns it into an error.
    if (bytes.size() <= 0xFFFFFFFF)
        (void)DoIO(u"Size", length);
    if (GetResult() >= frError)
        return;
    const std::int64_t taken = bytes.size() <= 0xFFFFFFFF ? DeflateBody(bytes, *GetStream()) : -1;
    if (taken != static_cast<std::int64_t>(bytes.size())) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                               u"TBinaryFilter end up compression of block failed, "
                               u"not all given bytes compressed!");
        SetResult(frError);
    }
}

// ---- CRC ----------------------------------------------------------------------------------

void TBinaryFilter::AppendStreamCRC(Platform::TStream& stream)
{
    // Computed before the trailer is appended, so the checksum does not cover itself.
    const std::uint32_t crc = StreamCRC32(stream, 0);
    // Highest byte first, as BigEndian32 expects it in CheckStreamCRC: 0x12345678 is stored as 12
    // 34 56 78.
    const std::uint8_t trailer[CrcTrailerSize] = {
        static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
        static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
    stream.Seek(0, Platform::TSeekOrigin::soEnd);
    (void)stream.Write(trailer, CrcTrailerSize);
}

bool TBinaryFilter::CheckStreamCRC(Platform::TStream& stream, std::int64_t count)
{
    const std::int64_t position = stream.GetPosition();
    const std::int64_t available = stream.GetSize() - position - CrcTrailerSize;
    if (available < 0 || count > available)
        return false;
    // A count of 0 or less covers everything up to the trailer. With a positive count the trailer
    // is expected right behind those bytes, even where the stream goes on.
    const std::int64_t covered = count > 0 ? count : available;
    const std::uint32_t crc = covered > 0 ? StreamCRC32(stream, covered) : 0;
    std::uint8_t trailer[CrcTrailerSize];
    stream.SetPosition(position + covered);
    // The count read must be tested first: after a short read, part of the trailer array is
    // uninitialised.
    return stream.Read(trailer, CrcTrailerSize) == CrcTrailerSize && BigEndian32(trailer) == crc;
}

}  // namespace Bo_ns
