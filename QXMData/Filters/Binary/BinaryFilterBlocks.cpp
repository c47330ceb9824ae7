// The blocks of the binary filters: named objects in blocks of their own, their headers and
// footers, inline blocks, and the looks ahead at the next block.

#include "BinaryFilter.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/Binary/StreamPosition.h>
#include <QXMData/Filters/Binary/WrittenLayout.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>

namespace Bo_ns {

namespace {

constexpr std::int64_t NormalSizeLimit = 0xFFFF;
constexpr std::int64_t BigSizeLimit = 0xFFFFFF;
constexpr std::uint32_t OptionCompressed = 0x02;

constexpr TFilterResult frBlockTooLongForSize{1003};
constexpr TFilterResult frHeaderIncomplete{1004};

void LogFilterError(std::uint32_t category, const char16_t* line)
{
    Qxminfo_ns::LogMessage(category | Qxminfo_ns::LogLevelError, line);
}

bool IsEmptyContainer(IBlockObject* object)
{
    const auto* container = dynamic_cast<IBBaseContainer*>(object);
    return container && container->Size() == 0;
}

}  // namespace

TFilterResult
TBinaryFilter::DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    return DoIONamedBO(name, object, id,
                       {QXM_LOCATION, u"BF - Begin %s compressed object(%s)",
                        u"BF - End %s compressed object(%s)",
                        u"TBinaryFilter::DoIONamedBO Error: Inline BlockOption in a Block "
                        u"Header (Near Object \"%s\")"});
}

TFilterResult TBinaryFilter::DoIONamedBO(const char16_t* name,
                                         IBlockObject*& object,
                                         std::uint32_t id,
                                         const TNamedBOTexts& texts)
{
    const bool writing = GetIOState() == ioWrite;
    if (writing && (!object || (id != 0 && IsEmptyContainer(object))))
        return GetResult();
    if (object)
        object->BeforeIO(*this);
    std::uint32_t blockID = id;
    if (writing && id == 0)
        blockID = object->GetID();
    std::uint32_t option = object ? object->GetBlockOptionRef() : 0;
    const std::int32_t fixedSize = object ? object->GetFixedBlockSize() : -1;
    const bool big = object && object->IsBigBlock();

    // Only an object without the inline mark has its block read with a header.
    const bool headerRead = !writing && object && (option & BlockOptionInline) == 0;

    TBlockFilter* child = this;
    BeginBlock(child, name, blockID, option, id != 0, fixedSize, big);
    auto* block = static_cast<TBinaryFilter*>(child);
    if (headerRead && (option & BlockOptionInline) != 0)
        block->RefuseInlineOption(option, texts.InlineHeader);
    const bool compressed =
        (option & OptionCompressed) != 0 && (GetFlags() & bffNoCompression) == 0;
    const char16_t* direction = writing ? u"write" : u"read";
    if (compressed) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                               texts.BeginCompressed, direction, name);
        block->BeginCompressedBlock(child);
    }

    const TFilterResult childResult = child->GetResult();
    if (GetResult() != frOk || (childResult != frOk && childResult != frEndOfBlock)) {
        if (!writing && object)
            object->ClearWithoutNotify();
    } else if (!object) {
        // Nothing can take the block: it is passed over, and what it held is lost.
        if (childResult == frOk) {
            child->SetResult(frBlockTooLong);
            auto* reader = static_cast<TBinaryFilter*>(child);
            reader->GetStream()->SetPosition(reader->FBlockStart + reader->FBlockSize);
        }
    } else {
        object->SetBlockOption(static_cast<std::uint8_t>(option));
        if (!writing && (object->GetOptions() & booKeepID) == 0)
            (void)object->SetID(blockID, sidQuiet);
        // An empty block leaves the object empty. The object still reads it, so that one
        // which always writes its values meets the block's end at its first value (100), as
        // in any block cut short, and a list ends at such an element; a container or an
        // object of optional members reads nothing there without a finding.
        const bool empty = childResult == frEndOfBlock && !writing;
        if (empty)
            object->ClearWithoutNotify();
        else
            AddProcessedCount(1);
        child->SetCurrentObject(object);
        const Qxmutil_ns::TBAutoLock lock(LockOf(object), !writing, texts.LockLocation);
        object->DoIOObject(child);
    }

    if (compressed) {
        block->EndCompressedBlock(child);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                               texts.EndCompressed, direction, name);
    }
    EndBlock(child, option);
    return GetResult();
}

void TBinaryFilter::BeginBlock(TBlockFilter*& current,
                               const char16_t* name,
                               std::uint32_t& id,
                               std::uint32_t& option,
                               bool checkID,
                               std::int32_t fixedSize,
                               bool big)
{
    auto* parent = static_cast<TBinaryFilter*>(current);
    if (parent->GetIOState() == ioRead && parent->GetResult() < frError) {
        const bool atDataEnd = parent->StreamPosition() >= parent->FDataEnd;
        if (atDataEnd || parent->GetResult() == frEndOfBlock) {
            if (parent->IsListPending()) {
                parent->SetResult(frEndOfList);
                parent->SetListPending(false);
            } else {
                parent->SetResult(checkID ? frEndOfBlock : frBlockTooShort);
            }
        }
    }
    TBinaryFilter* child = parent->OpenChildFilter();
    current = child;
    if (parent->GetIOState() == ioRead)
        child->FStreamedMark = parent->GetStreamedValues().Addresses.Mark();
    if (parent->GetResult() != frOk)
        return;
    const bool noted = parent->FLayout && parent->GetIOState() == ioWrite;
    const std::int64_t position = noted ? parent->StreamPosition() : 0;
    child->DoBlockHeader(name, id, option, checkID, fixedSize, big);
    if (noted)
        child->FLayoutBlock = parent->FLayout->Begin({.Position = position,
                                                      .ID = id,
                                                      .Option = option,
                                                      .FixedSize = fixedSize,
                                                      .Parent = parent->FLayoutBlock,
                                                      .Stream = parent->FLayoutStream});
}

void TBinaryFilter::BeginList()
{
    TBlockFilterBase::BeginList();
    if (FLayout && FLayoutBlock >= 0 && GetIOState() == ioWrite)
        FLayout->BeginList(FLayoutBlock);
}

std::int32_t
TBinaryFilter::EndBlock(TBlockFilter*& current, std::uint32_t option, const char16_t* failedLine)
{
    auto* child = static_cast<TBinaryFilter*>(current);
    TBinaryFilter* parent = child->GetParentBinaryFilter();
    if (!parent)
        return static_cast<std::int32_t>(child->FBlockSize);
    if (child->FLayoutBlock >= 0)
        child->FLayout->End(child->FLayoutBlock, child->StreamPosition() - child->FBlockStart);
    if (parent->GetResult() == frOk)
        child->DoBlockFooter(option);
    parent->MergeChild(*child);
    if (failedLine && child->GetResult() >= frError) {
        Platform::TStream* stream = parent->GetStream();
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               failedLine, child->GetContextText(),
                               stream ? stream->GetSize() : std::int64_t{-1},
                               stream ? stream->GetPosition() : std::int64_t{-1});
    }
    if (parent->GetIOState() == ioRead) {
        parent->GetStreamedValues().Addresses.ForgetSince(child->FStreamedMark);
        if (parent->StreamPosition() == parent->FBlockStart + parent->FBlockSize) {
            parent->SetResult(frEndOfBlock);
            parent->ReportProgress();
        }
    } else if (parent->GetIOState() == ioWrite && child->GetProcessedCount() != 0) {
        parent->ReportProgress();
    }
    const auto size = static_cast<std::int32_t>(child->FBlockSize);
    current = parent;
    parent->CloseChildFilter(child);
    return size;
}

void TBinaryFilter::DoBlockHeader(const char16_t* name,
                                  std::uint32_t& id,
                                  std::uint32_t& option,
                                  bool testID,
                                  std::int32_t fixedSize,
                                  bool big)
{
    SetBlockName(name);
    FBig = big;
    if ((option & BlockOptionInline) != 0) {
        BeginInlineBlock(fixedSize);
        return;
    }
    if (GetIOState() == ioWrite) {
        auto idByte = static_cast<std::uint8_t>(id);
        auto optionByte = static_cast<std::uint8_t>(option);
        (void)DoIO(u"ID", idByte);
        (void)DoIO(u"BlockOption", optionByte);
        if (fixedSize == -1) {
            FSizePosition = StreamPosition();
            FBlockSize = 0;
            std::uint16_t placeholder = 0;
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
    FBlockSize = fixedSize == -1 ? 4 : 2;
    std::uint8_t idByte = 0;
    std::uint8_t optionByte = 0;
    std::uint16_t size = 0;
    (void)DoIO(u"ID", idByte);
    (void)DoIO(u"BlockOption", optionByte);
    if (fixedSize == -1)
        (void)DoIO(u"Size", size);
    const std::int64_t bodySize =
        fixedSize == -1 ? size + (big ? std::int64_t{optionByte} << 16 : 0) : fixedSize;
    if (!TakeReadHeader(headerStart, !testID || idByte == static_cast<std::uint8_t>(id)))
        return;
    id = idByte;
    if (!big)
        option = optionByte;
    BeginReadBody(bodySize, u"TBinaryFilter::DoBlockHeader Error: File Too Short - Size beyond "
                            u"StreamSize (Near Object \"%s\")");
}

void TBinaryFilter::BeginInlineBlock(std::int32_t fixedSize)
{
    FBlockStart = StreamPosition();
    // Without a fixed size the inline values are bounded by the enclosing block.
    const TBinaryFilter* parent = GetParentBinaryFilter();
    FBlockSize = fixedSize >= 0 || !parent ? fixedSize
                                           : parent->FBlockStart + parent->FBlockSize - FBlockStart;
    FSizePosition = -1;
}

bool TBinaryFilter::TakeReadHeader(std::int64_t headerStart, bool idMatches)
{
    if (GetResult() != frEndOfBlock) {
        SetResult(frHeaderIncomplete);
        return false;
    }
    if (!idMatches) {
        ResetResult(frOtherBlockID);
        FBlockSize = 0;
        GetStream()->SetPosition(headerStart);
        return false;
    }
    return true;
}

void TBinaryFilter::BeginReadBody(std::int64_t size, const char16_t* tooShortLine)
{
    FBlockSize = size;
    if (FBlockSize > 0)
        ResetResult();
    FBlockStart = StreamPosition();
    if (FBlockStart + FBlockSize > FDataEnd) {
        SetResult(frStreamTooShort);
        const char16_t* name = GetBlockName();
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, tooShortLine,
                               name ? name : u"");
    }
}

void TBinaryFilter::EndInlineBlock()
{
    FBlockSize = StreamPosition() - FBlockStart;
    SetResult(frEndOfBlock);
}

bool TBinaryFilter::PeekHeader(std::uint8_t* header, std::int64_t count)
{
    Platform::TStream* stream = GetStream();
    if (GetIOState() != ioRead || !stream || GetResult() >= frError)
        return false;
    // What follows a block's end are its siblings: a block that ended has no next block, and
    // one whose end is known never peeks past it, so that an object looking for an optional
    // block of its own cannot take the next object's block for it.
    if (GetResult() == frEndOfBlock)
        return false;
    std::int64_t end = FDataEnd;
    if (GetParentBinaryFilter() && FBlockSize >= 0)
        end = std::min(end, FBlockStart + FBlockSize);
    const std::int64_t position = stream->GetPosition();
    const bool read = position + count <= end && stream->Read(header, count) == count;
    stream->SetPosition(position);
    return read;
}

void TBinaryFilter::SkipData(std::int64_t count)
{
    Platform::TStream& stream = *GetStream();
    stream.SetPosition(std::min(stream.GetPosition() + count, FDataEnd));
}

std::uint32_t TBinaryFilter::BigEndian32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16
           | static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

void TBinaryFilter::EndReadBlock(const char16_t* tooShortLine)
{
    const std::int64_t position = StreamPosition();
    const std::int64_t end = FBlockStart + FBlockSize;
    if (position == end) {
        SetResult(frEndOfBlock);
    } else if (position < end) {
        SetResult(frBlockTooLong);
    } else {
        SetResult(frStreamTooShort);
        LogFilterError(Qxminfo_ns::LogGeneral, tooShortLine);
    }
    if (position != end)
        GetStream()->SetPosition(end);
}

void TBinaryFilter::DoBlockFooter(std::uint32_t option)
{
    const std::int64_t position = StreamPosition();
    if ((option & BlockOptionInline) != 0) {
        EndInlineBlock();
    } else if (GetIOState() == ioWrite) {
        const std::int64_t length = position - FBlockStart;
        if (length > GetBodySizeLimit())
            SetResult(frBlockTooLongForSize);
        if (FSizePosition >= 0) {
            WriteSizeField(length);
            if (StreamPosition() != position)
                GetStream()->SetPosition(position);
        }
    } else {
        EndReadBlock(GetFooterTooShortLine());
    }
    SetBlockName(nullptr);
    SetCurrentObject(nullptr);
}

std::int64_t TBinaryFilter::GetBodySizeLimit() const
{
    return FBig ? BigSizeLimit : NormalSizeLimit;
}

void TBinaryFilter::WriteSizeField(std::int64_t length)
{
    const std::uint8_t field[] = {static_cast<std::uint8_t>(length >> 16),
                                  static_cast<std::uint8_t>(length >> 8),
                                  static_cast<std::uint8_t>(length)};
    if (FBig ? PatchInPlace(FSizePosition - 1, field, 3)
             : PatchInPlace(FSizePosition, field + 1, 2))
        return;
    Platform::TStream& stream = *GetStream();
    if (FBig) {
        stream.SetPosition(FSizePosition - 1);
        auto high = static_cast<std::uint8_t>(length >> 16);
        (void)DoIO(u"BlockOption", high);
    }
    stream.SetPosition(FSizePosition);
    auto low = static_cast<std::uint16_t>(length);
    (void)DoIO(u"Size", low);
}

const char16_t* TBinaryFilter::GetFooterTooShortLine() const
{
    return u"TBinaryFilter::DoBlockFooter Error: File Too Short - Size beyond StreamSize";
}

std::int64_t TBinaryFilter::GetBlockBytesLeft() const
{
    Platform::TStream* stream = GetStream();
    if (GetIOState() != ioRead || !stream)
        return -1;
    return std::max<std::int64_t>(0, FBlockStart + FBlockSize - stream->GetPosition());
}

std::uint32_t TBinaryFilter::PeekBlockID()
{
    std::uint8_t id = 0;
    return PeekHeader(&id, 1) ? id : 0;
}

void TBinaryFilter::SkipBlock(std::uint32_t id, bool onlyThatID)
{
    std::uint8_t header[4];
    if (PeekHeader(header, 4) && (!onlyThatID || header[0] == static_cast<std::uint8_t>(id)))
        SkipData(4 + (header[2] << 8 | header[3]));
}

}  // namespace Bo_ns
