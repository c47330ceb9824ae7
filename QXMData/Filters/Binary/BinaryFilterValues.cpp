// The values of the binary filters: numbers in big-endian order, texts and other values
// through their binary images, and whole streams, each checked against its block.

#include "BinaryFilter.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Filters/Binary/StreamPosition.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace Bo_ns {

namespace {

// The largest image of one value: a two-byte length and 65,535 bytes.
constexpr std::size_t ScratchSize = 2 + 65535;
constexpr std::int64_t CopyPiece = 64 * 1024;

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

}  // namespace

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
           && TBlockFilterBase::GetResult() < frError
           && (FMemory->AppendInRoom(buffer, count) || FMemory->WriteInRoom(buffer, count));
}

bool TBinaryFilter::WriteFieldsInPlace(const void* buffer, std::size_t count)
{
    return TBlockFilterBase::GetIOState() == ioWrite && WriteInPlace(buffer, count);
}

bool TBinaryFilter::TakeFromBlock(std::int64_t count)
{
    return TakeFromBlock(StreamPosition(), count);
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
    return ReadStream(buffer, StreamPosition(), count);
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
        // A write in place leaves the result as it was.
        const TFilterResult result = TBlockFilterBase::GetResult();
        const T swapped = ReversedBytes(value);
        if (WriteInPlace(&swapped, sizeof(T)))
            return result;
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

// A piece of the run goes across in place as one write or read, or, where the stream or the
// block cannot take it so, each of its numbers as DoValue takes it: the in-place forms change
// the result only where the numbers one by one would (a read that ends at the block's end).
template <class T>
TFilterResult TBinaryFilter::DoValues(const char16_t* name, T* values, std::size_t count)
{
    constexpr std::size_t PieceCount = 256 / sizeof(T);
    T piece[PieceCount];
    const bool writing = GetIOState() == ioWrite;
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, PieceCount);
        T* run = values + done;
        bool inPlace = false;
        if (writing) {
            for (std::size_t i = 0; i < n; ++i)
                piece[i] = ReversedBytes(run[i]);
            inPlace = WriteInPlace(piece, n * sizeof(T));
        } else if (ReadInPlace(piece, n * sizeof(T))) {
            for (std::size_t i = 0; i < n; ++i)
                run[i] = ReversedBytes(piece[i]);
            inPlace = true;
        }
        if (!inPlace) {
            for (std::size_t i = 0; i < n; ++i)
                (void)DoValue(name, run[i]);
        }
        done += n;
    }
    return GetResult();
}

TFilterResult
TBinaryFilter::DoIONumbers(const char16_t* name, unsigned char* values, std::size_t count)
{
    return DoValues(name, values, count);
}

TFilterResult
TBinaryFilter::DoIONumbers(const char16_t* name, unsigned short* values, std::size_t count)
{
    return DoValues(name, values, count);
}

TFilterResult
TBinaryFilter::DoIONumbers(const char16_t* name, unsigned int* values, std::size_t count)
{
    return DoValues(name, values, count);
}

TFilterResult
TBinaryFilter::DoIONumbers(const char16_t* name, std::int64_t* values, std::size_t count)
{
    return DoValues(name, values, count);
}

TFilterResult TBinaryFilter::DoIONumbers(const char16_t* name, double* values, std::size_t count)
{
    // The bytes of DoIO of one double: its bits in big-endian order.
    return DoValues(name, values, count);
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
            const std::int64_t position = StreamPosition();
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

}  // namespace Bo_ns
