#include "IniLines.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Platform {

namespace {

// The top bit of a line's end marks a line of UTF-16 units; the other bits are the end within
// its span.
constexpr std::uint32_t WideLine = std::uint32_t{1} << 31;
constexpr int SpanBits = 31;
constexpr std::size_t InSpan = WideLine - 1;
// The most units of one line, so that its bytes never overflow.
constexpr std::size_t MaxLineUnits = static_cast<std::size_t>(-1) / 4;

// Makes room in the buffer for wanted elements of the size, of which used are kept; room
// counts elements. Grows at least twofold, so that adding line after line stays linear.
void ProvideRoom(TPageBuffer& buffer,
                 std::size_t& room,
                 std::size_t used,
                 std::size_t wanted,
                 std::size_t elementSize)
{
    if (wanted <= room)
        return;
    const std::size_t elements = std::max(wanted, 2 * room);
    if (elements > static_cast<std::size_t>(-1) / elementSize)
        throw std::bad_alloc();
    std::size_t bytes = elements * elementSize;
    if (!GrowPages(buffer, used * elementSize, bytes))
        throw std::bad_alloc();
    room = bytes / elementSize;
}

// Copies a key line's few bytes without a call per piece: whole words, then the rest in
// pieces of fixed size, each a single move.
inline void CopyFewBytes(std::uint8_t* out, const std::uint8_t* in, std::size_t size)
{
    for (; size >= 8; size -= 8, in += 8, out += 8)
        std::memcpy(out, in, 8);
    if (size & 4) {
        std::memcpy(out, in, 4);
        in += 4;
        out += 4;
    }
    if (size & 2) {
        std::memcpy(out, in, 2);
        in += 2;
        out += 2;
    }
    if (size & 1)
        *out = *in;
}

bool FitsBytes(TIniText piece)
{
    if (!piece.IsWide())
        return true;
    const char16_t* const units = piece.WideUnits();
    return std::all_of(units, units + piece.size(), [](char16_t unit) { return unit < 0x100; });
}

}  // namespace

TIniLines::TIniLines(std::size_t lines, std::size_t bytes)
{
    // Lines that take half a megabyte or more in all take mappings for both buffers: a fresh
    // heap block of hundreds of kilobytes costs a page fault per 4 KiB, and the heap gives
    // blocks of that size back to the system when they are freed.
    const std::size_t largeFrom = PageMappingFrom / 2;
    const bool large = bytes >= largeFrom || lines >= (largeFrom - bytes) / sizeof(std::uint32_t);
    ProvideRoom(FBytes, FByteRoom, 0, large ? std::max(bytes, PageMappingFrom) : bytes, 1);
    const std::size_t endsFrom = PageMappingFrom / sizeof(std::uint32_t);
    ProvideRoom(FEnds, FEndRoom, 0, large ? std::max(lines, endsFrom) : lines,
                sizeof(std::uint32_t));
}

inline void TIniLines::ProvideLineRoom(std::size_t bytes)
{
    if (bytes > FByteRoom - FByteCount)
        ProvideRoom(FBytes, FByteRoom, FByteCount, FByteCount + bytes, 1);
    if (FCount == FEndRoom)
        ProvideRoom(FEnds, FEndRoom, FCount, FCount + 1, sizeof(std::uint32_t));
}

inline void TIniLines::EndLine(std::size_t bytes, bool narrow)
{
    FByteCount += bytes;
    const std::size_t high = FByteCount >> SpanBits;
    if (high != (FSpans.empty() ? 0 : FSpans.back().High))
        FSpans.push_back({FCount, high});
    Ends()[FCount++] = static_cast<std::uint32_t>(FByteCount & InSpan) | (narrow ? 0 : WideLine);
}

void TIniLines::Add(std::initializer_list<TIniText> pieces)
{
    std::size_t length = 0;
    bool narrow = true;
    for (const TIniText& piece : pieces) {
        length += piece.size();
        narrow = narrow && FitsBytes(piece);
    }
    if (length > MaxLineUnits)
        throw std::bad_alloc();
    const std::size_t bytes = narrow ? length : length * sizeof(char16_t);
    ProvideLineRoom(bytes);
    std::uint8_t* out = FBytes.get() + FByteCount;
    for (const TIniText& piece : pieces) {
        if (!narrow) {
            for (std::size_t i = 0; i < piece.size(); ++i, out += sizeof(char16_t)) {
                const char16_t unit = piece[i];
                std::memcpy(out, &unit, sizeof(unit));
            }
        } else if (piece.IsWide()) {
            out = std::transform(piece.WideUnits(), piece.WideUnits() + piece.size(), out,
                                 [](char16_t unit) { return static_cast<std::uint8_t>(unit); });
        } else if (!piece.empty()) {
            // An empty piece may have no bytes at all, nor the lines a buffer yet.
            std::memcpy(out, piece.NarrowUnits(), piece.size());
            out += piece.size();
        }
    }
    EndLine(bytes, narrow);
}

void TIniLines::AddJoined(const TIniText& name, std::uint8_t joiner, const TIniText& value)
{
    if (name.IsWide() || value.IsWide()) [[unlikely]] {
        Add({name, TIniText::Narrow(&joiner, 1), value});
        return;
    }
    if (name.size() > MaxLineUnits / 2 || value.size() > MaxLineUnits / 2)
        throw std::bad_alloc();
    const std::size_t bytes = name.size() + 1 + value.size();
    ProvideLineRoom(bytes);
    std::uint8_t* out = FBytes.get() + FByteCount;
    // An empty piece may have no bytes at all; CopyFewBytes then reads none.
    CopyFewBytes(out, name.NarrowUnits(), name.size());
    out[name.size()] = joiner;
    CopyFewBytes(out + name.size() + 1, value.NarrowUnits(), value.size());
    EndLine(bytes, true);
}

std::size_t TIniLines::EndOf(std::size_t index) const
{
    std::size_t high = 0;
    if (!FSpans.empty()) {
        const auto after =
            std::upper_bound(FSpans.begin(), FSpans.end(), index,
                             [](std::size_t line, const TSpan& span) { return line < span.First; });
        if (after != FSpans.begin())
            high = std::prev(after)->High;
    }
    return high << SpanBits | (Ends()[index] & InSpan);
}

UString TIniLines::operator[](std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : EndOf(index - 1);
    const std::size_t end = EndOf(index);
    const std::uint8_t* const bytes = FBytes.get() + begin;
    if ((Ends()[index] & WideLine) == 0)
        return UString(bytes, bytes + (end - begin));
    UString line((end - begin) / sizeof(char16_t), u'\0');
    std::memcpy(line.data(), bytes, line.size() * sizeof(char16_t));
    return line;
}

bool operator==(const TIniLines& a, const TIniLines& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace Platform
