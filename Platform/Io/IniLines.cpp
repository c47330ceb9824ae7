#include "IniLines.h"

#include <algorithm>
#include <new>

namespace Platform {

namespace {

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

}  // namespace

TIniLines::TIniLines(std::size_t lines, std::size_t units)
{
    ProvideRoom(FUnits, FUnitRoom, 0, units, sizeof(char16_t));
    ProvideRoom(FEnds, FEndRoom, 0, lines, sizeof(std::size_t));
}

void TIniLines::Add(std::initializer_list<UStringView> pieces)
{
    std::size_t length = 0;
    for (const UStringView piece : pieces)
        length += piece.size();
    ProvideRoom(FUnits, FUnitRoom, FUnitCount, FUnitCount + length, sizeof(char16_t));
    ProvideRoom(FEnds, FEndRoom, FCount, FCount + 1, sizeof(std::size_t));
    auto* out = reinterpret_cast<char16_t*>(FUnits.get()) + FUnitCount;
    for (const UStringView piece : pieces)
        out = std::copy(piece.begin(), piece.end(), out);
    FUnitCount += length;
    reinterpret_cast<std::size_t*>(FEnds.get())[FCount++] = FUnitCount;
}

UStringView TIniLines::operator[](std::size_t index) const
{
    const std::size_t begin = index == 0 ? 0 : Ends()[index - 1];
    return UStringView(Units() + begin, Ends()[index] - begin);
}

bool operator==(const TIniLines& a, const TIniLines& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace Platform
