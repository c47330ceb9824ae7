#pragma once

#include <Platform/Io/IniText.h>
#include <Platform/Io/PageBuffer.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace Platform {

/// Lines of text held in one buffer, as an INI file gives its content: a file of millions of
/// lines then costs two buffers, not a text of its own per line. A line whose units all fit a
/// byte (nearly every line of a settings file) takes a byte per unit.
class TIniLines
{
public:
    class TIterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = UString;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = UString;

        TIterator() = default;
        TIterator(const TIniLines* lines, std::size_t index)
            : FLines(lines)
            , FIndex(index)
        {}
        UString operator*() const { return (*FLines)[FIndex]; }
        TIterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        TIterator operator++(int)
        {
            TIterator before = *this;
            ++FIndex;
            return before;
        }
        friend bool operator==(const TIterator& a, const TIterator& b)
        {
            return a.FIndex == b.FIndex;
        }

    private:
        const TIniLines* FLines = nullptr;
        std::size_t FIndex = 0;
    };

    TIniLines() = default;
    /// With room for so many lines of so many bytes in all (a byte per unit for lines up to
    /// U+00FF, else two); more may still be added.
    TIniLines(std::size_t lines, std::size_t bytes);
    TIniLines(TIniLines&&) noexcept = default;
    TIniLines& operator=(TIniLines&&) noexcept = default;

    /// Adds one line: the pieces one after the other. Throws std::bad_alloc without memory.
    void Add(std::initializer_list<TIniText> pieces);
    /// The same as Add({name, joiner, value}) for the one joining unit up to U+00FF: a key
    /// line, which nearly every line of a settings file is, without the loops over pieces.
    void AddJoined(const TIniText& name, std::uint8_t joiner, const TIniText& value);

    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    UString operator[](std::size_t index) const;
    TIterator begin() const { return {this, 0}; }
    TIterator end() const { return {this, FCount}; }

    friend bool operator==(const TIniLines& a, const TIniLines& b);

private:
    /// Lines from First on end in the span of 2 GiB numbered High, until the next span's first.
    struct TSpan
    {
        std::size_t First;
        std::size_t High;
    };

    std::uint32_t* Ends() const { return reinterpret_cast<std::uint32_t*>(FEnds.get()); }
    /// Where the line's bytes end.
    std::size_t EndOf(std::size_t index) const;
    /// Room for a line of so many bytes more, and for its end.
    void ProvideLineRoom(std::size_t bytes);
    /// Records the end of the line whose bytes were just added.
    void EndLine(std::size_t bytes, bool narrow);

    TPageBuffer FBytes;
    std::size_t FByteRoom = 0;
    std::size_t FByteCount = 0;
    /// Where each line's bytes end within its span of 2 GiB, with WideLine set for a line of
    /// UTF-16 units; a line begins where the one before it ends. Four bytes a line: a file of
    /// millions of short lines would otherwise spend more on its ends than on its units.
    TPageBuffer FEnds;
    std::size_t FEndRoom = 0;
    std::size_t FCount = 0;
    /// The spans after the first that lines end in, in line order; empty below 2 GiB.
    std::vector<TSpan> FSpans;
};

}  // namespace Platform
