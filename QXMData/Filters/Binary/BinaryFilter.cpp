#include "BinaryFilter.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/Binary/WrittenLayout.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace Bo_ns {

namespace {

constexpr std::int64_t FileHeaderSize = 20;
constexpr std::int64_t NormalSizeLimit = 0xFFFF;
constexpr std::int64_t BigSizeLimit = 0xFFFFFF;
constexpr std::uint32_t OptionCompressed = 0x02;
// The largest image of one value: a two-byte length and 65,535 bytes.
constexpr std::size_t ScratchSize = 2 + 65535;
constexpr std::int64_t CopyPiece = 64 * 1024;

constexpr TFilterResult frBlockTooLongForSize{1003};
constexpr TFilterResult frHeaderIncomplete{1004};
constexpr TFilterResult frCrcFailed{1007};

void LogFilterError(std::uint32_t category, const char16_t* line)
{
    Qxminfo_ns::LogMessage(category | Qxminfo_ns::LogLevelError, line);
}

// The number with its bytes in the other order, between the big-endian stream and the host.
// Inline, as every number of a walk passes here.
static_assert(std::endian::native == std::endian::little, "the host order is little-endian");

template <class T>
T ReversedBytes(T value)
{
    if constexpr (sizeof(T) == 1) {
        return value;
    } else {
        using TBits =
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        auto bits = std::bit_cast<TBits>(value);
        if constexpr (sizeof(T) == 2)
            bits = __builtin_bswap16(bits);
        else if constexpr (sizeof(T) == 4)
            bits = __builtin_bswap32(bits);
        else
            bits = __builtin_bswap64(bits);
        return std::bit_cast<T>(bits);
    }
}

bool IsEmptyContainer(IBlockObject* object)
{
    const auto* container = dynamic_cast<IBBaseContainer*>(object);
    return container && container->Size() == 0;
}

}  // namespace

TBinaryFilter::TBinaryFilter(Platform::TStream* stream,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version)
    : TBinaryFilter(stream, flags, version, fkBinaryFilter)
{}

TBinaryFilter::TBinaryFilter(const Platform::UString& fileName,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version)
    : TBinaryFilter(fileName, flags, version, fkBinaryFilter)
{}

TBinaryFilter::TBinaryFilter(Platform::TStream* stream,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version,
                             std::int32_t kind)
    : TBlockFilterBase(stream, flags, version)
{
    SetFilterKind(kind);
}

TBinaryFilter::TBinaryFilter(const Platform::UString& fileName,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version,
                             std::int32_t kind)
    : TBlockFilterBase(fileName, flags, version)
{
    SetFilterKind(kind);
}

TBinaryFilter::TBinaryFilter(TBinaryFilter& parent)
    : TBlockFilterBase(parent)
    , FDataEnd(parent.FDataEnd)
    , FLayout(parent.FLayout)
    , FLayoutStream(parent.FLayoutStream)
    , FMemory(parent.FMemory)
{
    SetFilterKind(parent.GetFilterKind());
}

TBinaryFilter::TBinaryFilter(TBinaryFilter& parent, Platform::TStream& stream, std::uint16_t flags)
    : TBlockFilterBase(parent, stream, flags)
    , FLayout(parent.FLayout)
    , FMemory(PlainMemory(&stream))
{
    SetFilterKind(parent.GetFilterKind());
    FBlockSize = stream.GetSize();
    FDataEnd = FBlockSize;
    FBlockStart = 0;
    FIsBody = true;
}

TBinaryFilter::~TBinaryFilter()
{
    try {
        AppendFinalCRC();
    } catch (...) {
        // A destructor reports nothing: the stream stays without its trailer.
    }
}

void TBinaryFilter::AppendFinalCRC()
{
    // Every child filter passes here as it ends: it answers at its first look.
    if (FFinalCRCDone || TBlockFilterBase::GetParentFilter())
        return;
    Platform::TStream* stream = GetStream();
    const std::uint16_t crcOnce = bffCrcTrailer | bffManyObjects;
    if (GetIOState() != ioWrite || !stream || (GetFlags() & crcOnce) != crcOnce)
        return;
    FFinalCRCDone = true;
    stream->SetPosition(0);
    AppendStreamCRC(*stream);
}

std::uint8_t* TBinaryFilter::Scratch()
{
    if (!FScratch) {
        if (TBinaryFilter* parent = GetParentBinaryFilter()) {
            FScratch = parent->Scratch();
        } else {
            // Never cleared as a whole: each value zeroes what it leaves unwritten, and a
            // failed read zeroes what it could not supply.
            FOwnScratch = std::make_unique_for_overwrite<std::uint8_t[]>(ScratchSize);
            FScratch = FOwnScratch.get();
        }
    }
    return FScratch;
}

Platform::TMemoryStream* TBinaryFilter::PlainMemory(Platform::TStream* stream)
{
    return stream && typeid(*stream) == typeid(Platform::TMemoryStream)
               ? static_cast<Platform::TMemoryStream*>(stream)
               : nullptr;
}

// Both inline, as every value of a walk passes here. The block checks are TakeFromBlock's for
// a walk without a finding: a value that ends exactly at the block's end gives 2.
inline bool TBinaryFilter::ReadInPlace(void* buffer, std::size_t count)
{
    if (!FMemory || FMemory != TBlockFilterBase::GetStream()
        || TBlockFilterBase::GetResult() != frOk)
        return false;
    const std::int64_t end = FBlockStart + FBlockSize;
    const std::int64_t at = FMemory->ReadBefore(buffer, count, end);
    if (at < 0)
        return false;
    // Without a finding so far, this is what SetResult gives.
    if (at == end)
        ResetResult(frEndOfBlock);
    return true;
}

inline bool TBinaryFilter::WriteInPlace(const void* buffer, std::size_t count)
{
    return FMemory && FMemory == TBlockFilterBase::GetStream()
           && TBlockFilterBase::GetResult() < frError && FMemory->WriteInRoom(buffer, count);
}

TBinaryFilter* TBinaryFilter::GetParentBinaryFilter() const
{
    return static_cast<TBinaryFilter*>(GetParentFilter());
}

TBinaryFilter& TBinaryFilter::GetTopBinaryFilter()
{
    TBinaryFilter* top = this;
    while (TBinaryFilter* parent = top->GetParentBinaryFilter())
        top = parent;
    return *top;
}

std::int64_t& TBinaryFilter::InflateBudget()
{
    TBinaryFilter& top = GetTopBinaryFilter();
    if (top.FDrawnBudget)
        return *top.FDrawnBudget;
    if (top.FInflateBudget < 0)
        top.FInflateBudget = ReadInflateBudget(top.GetStream() ? top.GetStream()->GetSize() : 0);
    return top.FInflateBudget;
}

void TBinaryFilter::DrawInflateBudgetFrom(TBlockFilter& outer)
{
    if (auto* binary = dynamic_cast<TBinaryFilter*>(&outer))
        FDrawnBudget = &binary->InflateBudget();
}

TBinaryFilter::TChildFilter TBinaryFilter::NewChildFilter()
{
    return {new TBinaryFilter(*this), [](TBinaryFilter* filter) { delete filter; }};
}

std::unique_ptr<TBinaryFilter> TBinaryFilter::NewBodyFilter(Platform::TStream& stream,
                                                            std::uint16_t flags)
{
    return std::make_unique<TBinaryFilter>(*this, stream, flags);
}

// ---- Top-level walks ----------------------------------------------------------------------

TFilterResult TBinaryFilter::Read(Platform::UStringView name, IBlockObject* object)
{
    const TFilterResult result = DoRead(name, object);
    FinishRead(name, object, result);
    return result;
}

TFilterResult TBinaryFilter::Write(Platform::UStringView name, IBlockObject* object)
{
    return DoWrite(name, object);
}

TFilterResult TBinaryFilter::DoRead(Platform::UStringView name, IBlockObject* object)
{
    const bool fresh = (GetFlags() & bffManyObjects) == 0 || IsFirstRun();
    const bool crc = (GetFlags() & bffCrcTrailer) != 0;
    if (BeginWalk(ioRead)) {
        FMemory = PlainMemory(GetStream());
        Platform::TStream& stream = *GetStream();
        const std::int64_t start = stream.GetPosition();
        if (fresh && crc && !CheckStreamCRC(stream, 0))
            SetResult(frCrcFailed);
        // Several objects read from one stream share one budget, as they share the file.
        if (fresh)
            FInflateBudget = -1;
        stream.SetPosition(start);
        if (GetResult() < frError) {
            FDataEnd = std::max(start, stream.GetSize() - (crc ? CrcTrailerSize : 0));
            FBlockStart = start;
            FBlockSize = 0;
            if ((GetFlags() & bffNoHeader) == 0) {
                FBlockSize = FileHeaderSize;
                (void)GetFileID().SetText(name);
                (void)DoFileHeader();
            }
        }
        if (GetResult() == frOk) {
            const Platform::UString text(name);
            IBlockObject* top = object;
            (void)DoIONamedBO(text.c_str(), top, 0);
            if (GetResult() == frEndOfBlock)
                ResetResult();
        }
    }
    EndWalk();
    return GetHighestMessageCode();
}

TFilterResult TBinaryFilter::DoWrite(Platform::UStringView name, IBlockObject* object)
{
    if (BeginWalk(ioWrite)) {
        FMemory = PlainMemory(GetStream());
        const Platform::UString text(name);
        if ((GetFlags() & bffNoHeader) == 0) {
            (void)GetFileID().SetText(name);
            (void)DoFileHeader();
        }
        IBlockObject* top = object;
        (void)DoIONamedBO(text.c_str(), top, 0);
        if ((GetFlags() & bffCrcTrailer) != 0 && (GetFlags() & bffManyObjects) == 0) {
            GetStream()->SetPosition(0);
            AppendStreamCRC(*GetStream());
        }
    }
    EndWalk();
    return GetHighestMessageCode();
}

// ---- Bytes and numbers --------------------------------------------------------------------

bool TBinaryFilter::TakeFromBlock(std::int64_t count)
{
    return TakeFromBlock(GetStream()->GetPosition(), count);
}

bool TBinaryFilter::TakeFromBlock(std::int64_t position, std::int64_t count)
{
    const TFilterResult result = GetResult();
    if (result >= frError || count == 0 || result == frBlockTooShort)
        return false;
    if (result == frEndOfBlock) {
        // A list that begins where its block has ended is an empty list.
        if (IsListPending()) {
            SetResult(frEndOfList);
            SetListPending(false);
        } else {
            SetResult(frBlockTooShort);
        }
        return false;
    }
    const std::int64_t consumed = position + count - FBlockStart;
    if (consumed > FBlockSize) {
        if (FBlockSize != 0) {
            SetResult(frValuePastBlock);
        } else if (IsListPending()) {
            SetResult(frEndOfList);
            SetListPending(false);
        } else {
            SetResult(frBlockTooShort);
        }
        return false;
    }
    if (consumed == FBlockSize)
        SetResult(frEndOfBlock);
    return true;
}

bool TBinaryFilter::ReadStream(void* buffer, std::int64_t count)
{
    return ReadStream(buffer, GetStream()->GetPosition(), count);
}

bool TBinaryFilter::ReadStream(void* buffer, std::int64_t position, std::int64_t count)
{
    if (count > 0 && ReadInPlace(buffer, static_cast<std::size_t>(count)))
        return true;
    if (!TakeFromBlock(position, count))
        return false;
    const std::int64_t got = GetStream()->Read(buffer, count);
    if (got < count) {
        SetResult(frStreamTooShort);
        Platform::UString stack;
        Qxmutil_ns::QXMDebug_GetStackDump(stack, 0, false);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                               u"TBinaryFilter::ReadStream Error: File Too Short - could not "
                               u"read as much as the promoted Size(%i) read-Size(%i)\n%s",
                               count, got, stack);
        return false;
    }
    return true;
}

bool TBinaryFilter::WriteBytes(const void* buffer, std::int64_t count)
{
    if (GetResult() >= frError)
        return false;
    if (count <= 0 || WriteInPlace(buffer, static_cast<std::size_t>(count)))
        return true;
    try {
        if (GetStream()->Write(buffer, count) == count)
            return true;
    } catch (const Platform::EStreamError&) {
        // The stream could not grow: the same as a short write.
    }
    SetResult(frError);
    return false;
}

bool TBinaryFilter::ReadBytes(void* buffer, std::int64_t count)
{
    return GetIOState() == ioWrite ? WriteBytes(buffer, count) : ReadStream(buffer, count);
}

// The common cases inline, without the value's name: they give no message that would carry
// it. The rest, with the name, is a call of its own, so that the common cases need no frame.
template <class T>
inline TFilterResult TBinaryFilter::DoValue(const char16_t* name, T& value)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    if (TBlockFilterBase::GetIOState() == ioWrite) {
        const T swapped = ReversedBytes(value);
        if (WriteInPlace(&swapped, sizeof(T)))
            return TBlockFilterBase::GetResult();
    } else {
        T read{};
        if (ReadInPlace(&read, sizeof(T))) {
            value = ReversedBytes(read);
            return TBlockFilterBase::GetResult();
        }
    }
    return DoValueThroughStream(name, value);
}

template <class T>
[[gnu::noinline]] TFilterResult TBinaryFilter::DoValueThroughStream(const char16_t* name, T& value)
{
    const TValueNameScope scope(*this, name);
    if (GetIOState() == ioWrite) {
        const T swapped = ReversedBytes(value);
        (void)WriteBytes(&swapped, sizeof(T));
    } else {
        // The value changes only when all its bytes arrived.
        T read{};
        if (ReadStream(&read, sizeof(T)))
            value = ReversedBytes(read);
    }
    return GetResult();
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, unsigned char& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, unsigned short& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, unsigned int& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, char& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, char16_t& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, short& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, int& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, std::int64_t& value)
{
    return DoValue(name, value);
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, double& value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    const TFilterResult result = DoValue(name, bits);
    std::memcpy(&value, &bits, sizeof(bits));
    return result;
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, bool& value)
{
    std::uint8_t byte = value ? 1 : 0;
    const TFilterResult result = DoValue(name, byte);
    value = byte != 0;
    return result;
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, IBlockValue& value, const void* key)
{
    const TValueNameScope scope(*this, name);
    const bool wide = (GetFlags() & bffWideStrings) != 0;
    const bool writing = GetIOState() == ioWrite;
    std::uint8_t* scratch = Scratch();
    std::uint8_t own = 0;
    std::uint8_t* image = value.GetBinary(this, wide, own, scratch, ScratchSize);
    TStreamedValues* streamed = key ? &GetStreamedValues() : nullptr;
    bool taken = false;
    if (image && !(streamed && streamed->Addresses.Contains(key))) {
        const std::int32_t size = value.GetSize(this, wide);
        const std::size_t prefix = size >= 0 ? 0 : (value.HasWordLength() ? 2 : 1);
        if (size >= 0) {
            taken = ReadBytes(image, size);
            if (!taken && !writing)
                std::memset(image, 0, static_cast<std::size_t>(size));
        } else if (writing) {
            const std::size_t length = prefix == 2 ? (image[0] << 8 | image[1]) : image[0];
            taken = WriteBytes(image, static_cast<std::int64_t>(prefix + length));
        } else if (prefix == 2 && image != scratch) {
            // A one-byte length gives at most 256 bytes, which every image buffer holds; only
            // the scratch buffer is known to hold what a two-byte length can give.
            SetResult(frError);
        } else {
            // The text follows its count, so the stream is asked for its position once.
            const std::int64_t position = GetStream()->GetPosition();
            taken = ReadStream(image, position, static_cast<std::int64_t>(prefix));
            const std::size_t length =
                !taken ? 0 : (prefix == 2 ? (image[0] << 8 | image[1]) : image[0]);
            if (taken && length > 0)
                taken = ReadStream(image + prefix, position + static_cast<std::int64_t>(prefix),
                                   static_cast<std::int64_t>(length));
            if (!taken)
                std::memset(image, 0, prefix);
        }
        if (streamed)
            (void)streamed->Addresses.Insert(key);
    }
    value.SetBinary(this, wide, own, !writing && taken, image);
    return GetResult();
}

TFilterResult TBinaryFilter::DoIO(const char16_t* name, Platform::TStream& stream)
{
    const TValueNameScope scope(*this, name);
    std::uint8_t* piece = Scratch();
    if (GetIOState() == ioWrite) {
        // A memory stream goes across in one piece, so the stream written grows once.
        if (auto* memory = dynamic_cast<Platform::TMemoryStream*>(&stream)) {
            const auto bytes = memory->Bytes();
            (void)WriteBytes(bytes.data(), static_cast<std::int64_t>(bytes.size()));
            memory->SetPosition(memory->GetSize());
            return GetResult();
        }
        stream.SetPosition(0);
        for (;;) {
            const std::int64_t got = stream.Read(piece, CopyPiece);
            if (got <= 0 || !WriteBytes(piece, got))
                break;
        }
        return GetResult();
    }
    // The rest of the block; an empty block gives nothing and no finding.
    std::int64_t left = GetBlockBytesLeft();
    if (GetResult() == frEndOfBlock)
        left = 0;
    try {
        // From a memory stream the bytes go across in one piece, so the target grows once. A
        // compressed body that is nothing but this value is handed over whole: its stream
        // belongs to the block and is dropped with it.
        auto* memory = dynamic_cast<Platform::TMemoryStream*>(GetStream());
        auto* target = dynamic_cast<Platform::TMemoryStream*>(&stream);
        const std::int64_t position = GetStream()->GetPosition();
        if (FIsBody && memory && target && target->GetSize() == 0 && position == 0
            && left == memory->GetSize()) {
            if (TakeFromBlock(left)) {
                target->Swap(*memory);
                target->SetPosition(left);
                memory->SetSize(0);
            }
            left = 0;
        }
        if (memory && left > 0 && position + left <= memory->GetSize()) {
            if (TakeFromBlock(left)) {
                stream.WriteBuffer(memory->Memory() + position, left);
                memory->SetPosition(position + left);
            }
            left = 0;
        }
        while (left > 0) {
            const std::int64_t count = std::min(left, CopyPiece);
            if (!ReadStream(piece, count))
                break;
            stream.WriteBuffer(piece, count);
            left -= count;
        }
    } catch (const Platform::EStreamError&) {
        SetResult(frError);  // the given stream could not take the bytes
    }
    return GetResult();
}

// ---- Blocks -------------------------------------------------------------------------------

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
        const bool atDataEnd = parent->GetStream()->GetPosition() >= parent->FDataEnd;
        if (atDataEnd || parent->GetResult() == frEndOfBlock) {
            if (parent->IsListPending()) {
                parent->SetResult(frEndOfList);
                parent->SetListPending(false);
            } else {
                parent->SetResult(checkID ? frEndOfBlock : frBlockTooShort);
            }
        }
    }
    parent->FOpenChildren.push_back(parent->NewChildFilter());
    TBinaryFilter* child = parent->FOpenChildren.back().get();
    current = child;
    if (parent->GetResult() != frOk)
        return;
    const bool noted = parent->FLayout && parent->GetIOState() == ioWrite;
    const std::int64_t position = noted ? parent->GetStream()->GetPosition() : 0;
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
        child->FLayout->End(child->FLayoutBlock,
                            child->GetStream()->GetPosition() - child->FBlockStart);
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
        if (parent->GetStream()->GetPosition() == parent->FBlockStart + parent->FBlockSize) {
            parent->SetResult(frEndOfBlock);
            parent->ReportProgress();
        }
    } else if (parent->GetIOState() == ioWrite && child->GetProcessedCount() != 0) {
        parent->ReportProgress();
    }
    const auto size = static_cast<std::int32_t>(child->FBlockSize);
    current = parent;
    auto& open = parent->FOpenChildren;
    const auto it = std::find_if(open.begin(), open.end(),
                                 [child](const auto& filter) { return filter.get() == child; });
    if (it != open.end())
        open.erase(it);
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
    Platform::TStream& stream = *GetStream();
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
            FSizePosition = stream.GetPosition();
            FBlockSize = 0;
            std::uint16_t placeholder = 0;
            (void)DoIO(u"Size", placeholder);
        } else {
            FSizePosition = -1;
            FBlockSize = fixedSize;
        }
        FBlockStart = stream.GetPosition();
        return;
    }
    const std::int64_t headerStart = stream.GetPosition();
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
    FBlockStart = GetStream()->GetPosition();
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
    FBlockStart = GetStream()->GetPosition();
    if (FBlockStart + FBlockSize > FDataEnd) {
        SetResult(frStreamTooShort);
        const char16_t* name = GetBlockName();
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, tooShortLine,
                               name ? name : u"");
    }
}

void TBinaryFilter::EndInlineBlock()
{
    FBlockSize = GetStream()->GetPosition() - FBlockStart;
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
    Platform::TStream& stream = *GetStream();
    const std::int64_t position = stream.GetPosition();
    const std::int64_t end = FBlockStart + FBlockSize;
    if (position == end) {
        SetResult(frEndOfBlock);
    } else if (position < end) {
        SetResult(frBlockTooLong);
    } else {
        SetResult(frStreamTooShort);
        LogFilterError(Qxminfo_ns::LogGeneral, tooShortLine);
    }
    stream.SetPosition(end);
}

void TBinaryFilter::DoBlockFooter(std::uint32_t option)
{
    Platform::TStream& stream = *GetStream();
    const std::int64_t position = stream.GetPosition();
    if ((option & BlockOptionInline) != 0) {
        EndInlineBlock();
    } else if (GetIOState() == ioWrite) {
        const std::int64_t length = position - FBlockStart;
        if (length > GetBodySizeLimit())
            SetResult(frBlockTooLongForSize);
        if (FSizePosition >= 0) {
            WriteSizeField(length);
            stream.SetPosition(position);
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
