#include "BinaryFilter32.h"

#include <Platform/Io/Stream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/Binary/CachedChildFilter.h>
#include <QXMData/Filters/Binary/StreamPosition.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Bo_ns {

namespace {

constexpr std::uint32_t Option32Inline = 0x01;
constexpr std::int64_t Header32Size = 12;
constexpr std::int64_t Header32FixedSize = 8;

void PutBigEndian32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

TBinaryFilter32::~TBinaryFilter32()
{
    try {
        FinishStream();
    } catch (...) {
        // A destructor reports nothing: the stream stays without its trailer.
    }
}

void TBinaryFilter32::FinishStream()
{
    AppendFinalCRC();
}

TBinaryFilter::TChildFilter TBinaryFilter32::NewChildFilter()
{
    return CachedChildFilter(*this);
}

std::unique_ptr<TBinaryFilter> TBinaryFilter32::NewBodyFilter(Platform::TStream& stream,
                                                              std::uint16_t flags)
{
    return std::make_unique<TBinaryFilter32>(*this, stream, flags);
}

TFilterResult
TBinaryFilter32::DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    return TBinaryFilter::DoIONamedBO(name, object, id,
                                      {QXM_LOCATION, u"BF32 - Begin %s compressed object(%s)",
                                       u"BF32 - End %s compressed object(%s)",
                                       u"TBinaryFilter32::DoIONamedBO Error: Inline BlockOption "
                                       u"in a Block Header (Near Object \"%s\")"});
}

std::int32_t TBinaryFilter32::EndBlock(TBlockFilter*& current, std::uint32_t option)
{
    return TBinaryFilter::EndBlock(
        current, option, u"BBF32::EndSubBlock - FAILED context(%s) stream-size/pos(%lli/%lli)");
}

void TBinaryFilter32::DoBlockHeader(const char16_t* name,
                                    std::uint32_t& id,
                                    std::uint32_t& option,
                                    bool testID,
                                    std::int32_t fixedSize,
                                    bool /*big*/)
{
    SetBlockName(name);
    FHeaderLength = 0;
    if ((option & Option32Inline) != 0) {
        BeginInlineBlock(fixedSize);
        return;
    }
    if (GetIOState() == ioWrite) {
        // The three fields in one piece: the same bytes as each through DoIO.
        const std::int64_t start = StreamPosition();
        const std::int64_t count = fixedSize == -1 ? Header32Size : Header32FixedSize;
        std::uint8_t fields[Header32Size] = {};
        PutBigEndian32(fields, id);
        PutBigEndian32(fields + 4, option);
        if (WriteFieldsInPlace(fields, static_cast<std::size_t>(count))) {
            FSizePosition = fixedSize == -1 ? start + Header32FixedSize : -1;
            FBlockSize = fixedSize == -1 ? 0 : fixedSize;
            FBlockStart = start + count;
            return;
        }
        std::uint32_t idField = id;
        std::uint32_t optionField = option;
        (void)DoIO(u"ID", idField);
        (void)DoIO(u"BlockOption", optionField);
        if (fixedSize == -1) {
            FSizePosition = StreamPosition();
            FBlockSize = 0;
            std::uint32_t placeholder = 0;
            (void)DoIO(u"Size", placeholder);
        } else {
            FSizePosition = -1;
            FBlockSize = fixedSize;
        }
        FBlockStart = StreamPosition();
        return;
    }
    const std::int64_t headerStart = StreamPosition();
    FBlockStart = headerStart;
    FBlockSize = fixedSize == -1 ? Header32Size : Header32FixedSize;
    std::uint32_t idField = 0;
    std::uint32_t optionField = 0;
    std::uint32_t size = 0;
    (void)DoIO(u"ID", idField);
    (void)DoIO(u"BlockOption", optionField);
    FHeaderLength = static_cast<std::int32_t>(Header32FixedSize);
    if (fixedSize == -1) {
        (void)DoIO(u"Size", size);
        FHeaderLength = static_cast<std::int32_t>(Header32Size);
    } else {
        size = static_cast<std::uint32_t>(fixedSize);
    }
    if (!TakeReadHeader(headerStart, !testID || idField == id))
        return;
    id = idField;
    option = optionField;
    BeginReadBody(size, u"TBinaryFilter32::DoBlockHeader Error: File Too Short - Size beyond "
                        u"StreamSize (Near Object \"%s\")");
}

// The field is the only limit: a body it cannot state would be read back cut.
std::int64_t TBinaryFilter32::GetBodySizeLimit() const
{
    return 0xFFFFFFFF;
}

void TBinaryFilter32::WriteSizeField(std::int64_t length)
{
    auto field = static_cast<std::uint32_t>(length);
    std::uint8_t bytes[4];
    PutBigEndian32(bytes, field);
    if (PatchInPlace(FSizePosition, bytes, sizeof(bytes)))
        return;
    GetStream()->SetPosition(FSizePosition);
    (void)DoIO(u"Size", field);
}

const char16_t* TBinaryFilter32::GetFooterTooShortLine() const
{
    return u"TBinaryFilter32::DoBlockFooter Error: File Too Short - Size beyond StreamSize";
}

std::uint32_t TBinaryFilter32::PeekBlockID()
{
    std::uint8_t id[4];
    return PeekHeader(id, 4) ? BigEndian32(id) : 0;
}

void TBinaryFilter32::SkipBlock(std::uint32_t id, bool /*onlyThatID*/)
{
    std::uint8_t header[Header32Size];
    if (PeekHeader(header, Header32Size) && BigEndian32(header) == id)
        SkipData(Header32Size + BigEndian32(header + 8));
}

bool TBinaryFilter32::GetCurrentBOStream(Platform::TStream& target,
                                         std::int32_t filterKind,
                                         bool withHeader)
{
    if (filterKind != fkBinaryFilter32)
        return false;
    Platform::TStream* stream = GetStream();
    const TFilterResult result = GetResult();
    if ((result != frOk && result != frEndOfBlock) || GetIOState() != ioRead || !stream) {
        TBlockMsg* last = nullptr;
        TBlockMsgVector& messages = GetMessages();
        if (messages.Size() > 0)
            last = messages[messages.Size() - 1];
        const Platform::UString text = last ? last->GetText() : Platform::UString(u"UNKNOWN");
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"BBF32::GetCurrentBOStream - FAILED, invalid IOState(%s) "
                               u"conext(%s) stream-size/pos(%lli/%lli)",
                               text, GetContextText(),
                               stream ? stream->GetSize() : std::int64_t{-1},
                               stream ? stream->GetPosition() : std::int64_t{-1});
        return false;
    }
    const std::int64_t position = stream->GetPosition();
    const std::int64_t from = FBlockStart - (withHeader ? FHeaderLength : 0);
    const std::int64_t wanted = FBlockStart + FBlockSize - from;
    // Only what the data hold is copied, whatever the Size field claimed.
    const std::int64_t available =
        std::max<std::int64_t>(0, std::min(FDataEnd, stream->GetSize()) - from);
    std::int64_t left = std::min(wanted, available);
    bool complete = left == wanted && from >= 0;
    if (from >= 0) {
        stream->SetPosition(from);
        std::uint8_t piece[4096];
        try {
            while (left > 0) {
                const std::int64_t count = std::min<std::int64_t>(left, sizeof(piece));
                const std::int64_t got = stream->Read(piece, count);
                if (got <= 0) {
                    complete = false;
                    break;
                }
                target.WriteBuffer(piece, got);
                left -= got;
            }
        } catch (const Platform::EStreamError&) {
            complete = false;
        }
    }
    stream->SetPosition(position);
    return complete;
}

}  // namespace Bo_ns
