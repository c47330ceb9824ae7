/*
 * Reads and writes block headers with a 16-bit ID and a 24-bit size, leaving the rest of the walk
 * to the base filter. DoBlockHeader sets the block's start, its size and, for a write, the place
 * of the size bytes. The body then passes through the base class, and DoBlockFooter closes the
 * block with the limit, size writer and error line supplied here. PeekBlockID and SkipBlock look
 * at a header ahead of the stream without opening a block.
 */
#include "BigBinaryFilter.h"

#include <Platform/Io/Stream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/CachedChildFilter.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Bo_ns {

namespace {

constexpr std::uint32_t OptionBigInline = 0x01;
constexpr std::int64_t BigHeaderSize = 6;
constexpr std::int64_t BigHeaderFixedSize = 3;
constexpr std::int64_t BigBodyLimit = 0xFFFFFF;

}  // namespace

TBinaryFilter::TChildFilter TBigBinaryFilter::NewChildFilter()
{
    return CachedChildFilter(*this);
}

std::unique_ptr<TBinaryFilter> TBigBinaryFilter::NewBodyFilter(Platform::TStream& stream,
                                                               std::uint16_t flags)
{
    return std::make_unique<TBigBinaryFilter>(*this, stream, flags);
}

TFilterResult
TBigBinaryFilter::DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    return DoIOBO_ST(name, object, id);
}

TFilterResult
TBigBinaryFilter::DoIOBO_ST(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    return TBinaryFilter::DoIONamedBO(name, object, id,
                                      {QXM_LOCATION, u"BBF - Begin %s compressed object(%s)",
                                       u"BBF - End %s compressed object(%s)",
                                       u"TBigBinaryFilter::DoIOBO_ST Error: Inline BlockOption "
                                       u"in a Block Header (Near Object \"%s\")"});
}

void TBigBinaryFilter::BeginBlock(TBlockFilter*& current,
                                  const char16_t* name,
                                  std::uint32_t& id,
                                  std::uint32_t& option,
                                  bool checkID,
                                  std::int32_t fixedSize,
                                  bool big)
{
    // The base call comes first because it may change current, which is passed by reference; the
    // reset is meant for the filter it leaves there.
    TBinaryFilter::BeginBlock(current, name, id, option, checkID, fixedSize, big);
    // The text every block object passes, known by its address: comparing characters would
    // also catch a member that happens to be named so.
    if (name == ValuesElemName)
        current->ResetProcessedCount();
}

void TBigBinaryFilter::DoBlockHeader(const char16_t* name,
                                     std::uint32_t& id,
                                     std::uint32_t& option,
                                     bool testID,
                                     std::int32_t fixedSize,
                                     bool /*big*/)
{
    SetBlockName(name);
    // Every size field has 24 bits: the 16-bit form's big mark plays no part.
    FBig = false;
    Platform::TStream& stream = *GetStream();
    // An inline block has no header bytes, so it leaves before any field is read or written.
    if ((option & OptionBigInline) != 0) {
        BeginInlineBlock(fixedSize);
        return;
    }
    if (GetIOState() == ioWrite) {
        auto idField = static_cast<std::uint16_t>(id);
        (void)DoIO(u"ID", idField);
        if (fixedSize == -1) {
            // The option byte is written now; the footer fills the three size bytes after it.
            FSizePosition = stream.GetPosition() + 1;
            FBlockSize = 0;
            // Numbers go out big-endian, so the option in the top byte is the first byte written:
            // option 0x04 gives 04 00 00 00.
            std::uint32_t field = (option & 0xFF) << 24;
            (void)DoIO(u"Size", field);
        } else {
            auto optionByte = static_cast<std::uint8_t>(option);
            (void)DoIO(u"BlockOption", optionByte);
            FSizePosition = -1;
            FBlockSize = fixedSize;
        }
        // Taken after the fields, so it is the first body byte: a header at 100 puts the body at
        // 106 with a Size field and at 103 with a fixed size.
        FBlockStart = stream.GetPosition();
        return;
    }
    const std::int64_t headerStart = stream.GetPosition();
    // For the moment the header itself counts as the block, so that the DoIO calls below are
    // bounded by its 6 or 3 bytes. BeginReadBody sets the real body afterwards.
    FBlockStart = headerStart;
    FBlockSize = fixedSize == -1 ? BigHeaderSize : BigHeaderFixedSize;
    std::uint16_t idField = 0;
    std::uint8_t optionByte = 0;
    std::int64_t size = fixedSize;
    (void)DoIO(u"ID", idField);
    if (fixedSize == -1) {
        std::uint32_t field = 0;
        (void)DoIO(u"Size", field);
        // A field of 0x02000110 splits into option 0x02 and a size of 0x110, or 272 bytes.
        optionByte = static_cast<std::uint8_t>(field >> 24);
        size = field & BigBodyLimit;
    } else {
        (void)DoIO(u"BlockOption", optionByte);
    }
    // Without testID any ID is accepted. The caller's id and option change only once the header
    // has been taken, so after a mismatch they still hold what was asked for.
    if (!TakeReadHeader(headerStart, !testID || idField == static_cast<std::uint16_t>(id)))
        return;
    id = idField;
    option = optionByte;
    BeginReadBody(size, u"TBigBinaryFilter::DoBlockHeader Error: File Too Short - Size beyond "
                        u"StreamSize (Near Object \"%s\")");
}

void TBigBinaryFilter::DoBlockFooter(std::uint32_t option)
{
    // This form's written block also knows its body's length afterwards.
    const bool written = (option & OptionBigInline) == 0 && GetIOState() == ioWrite;
    // Read before the base footer, whose size patch moves the stream. The length is counted from
    // the body's start, so the header is not part of it.
    const std::int64_t end = GetStream()->GetPosition();
    TBinaryFilter::DoBlockFooter(option);
    if (written)
        FBlockSize = end - FBlockStart;
}

std::int64_t TBigBinaryFilter::GetBodySizeLimit() const
{
    return BigBodyLimit;
}

void TBigBinaryFilter::WriteSizeField(std::int64_t length)
{
    // Three bytes are written as one and two, since no number type has 24 bits: 0x012345 goes out
    // as 01, then 23 45. Starting one byte after the option leaves that byte as it was.
    GetStream()->SetPosition(FSizePosition);
    auto high = static_cast<std::uint8_t>(length >> 16);
    auto low = static_cast<std::uint16_t>(length);
    (void)DoIO(u"Size", high);
    (void)DoIO(u"Size", low);
}

const char16_t* TBigBinaryFilter::GetFooterTooShortLine() const
{
    return u"TBigBinaryFilter::DoBlockFooter Error: File Too Short - Size beyond StreamSize";
}

std::uint32_t TBigBinaryFilter::PeekBlockID()
{
    std::uint8_t id[2];
    // Bytes 12 34 give 0x1234. A stored ID of 0 looks the same as the data end.
    return PeekHeader(id, 2) ? static_cast<std::uint32_t>(id[0] << 8 | id[1]) : 0;
}

void TBigBinaryFilter::SkipBlock(std::uint32_t id, bool onlyThatID)
{
    // The layout is ID in bytes 0 and 1, option in 2, size in 3 to 5, so a size of 00 01 00 moves
    // 6 + 256 = 262 bytes. It suits only blocks with a Size field, and fewer than six bytes left
    // move nothing.
    std::uint8_t header[BigHeaderSize];
    if (PeekHeader(header, BigHeaderSize)
        && (!onlyThatID || (header[0] << 8 | header[1]) == static_cast<int>(id & 0xFFFF)))
        SkipData(BigHeaderSize + (header[3] << 16 | header[4] << 8 | header[5]));
}

}  // namespace Bo_ns
