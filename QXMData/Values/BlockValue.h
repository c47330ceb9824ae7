#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>

namespace Bo_ns {

class TBlockFilter;

/// A leaf value of the tree: written and read by the filters without a block of its own,
/// through its binary image or its text form. Values send no change notifications.
class IBlockValue
{
public:
    virtual ~IBlockValue() = default;

    virtual Platform::UString GetTypeName() const = 0;
    virtual void Clear() = 0;
    /// Empties the value; answers whether it changed.
    virtual bool Reset() = 0;
    /// The text form; the flag tells whether the program runs with its application object.
    virtual Platform::UString GetAsText(bool applicationMode) = 0;
    /// Takes the value from its text form; answers whether it changed.
    virtual bool SetFromText(Platform::UStringView text) = 0;
    /// Whether the text is one the value's text form can stand for. SetFromText leaves a
    /// value alone for a text it cannot read, so a reader asks where nothing changed: a file
    /// with such a text would otherwise open with the value lost and say nothing.
    virtual bool IsReadableText(Platform::UStringView /*text*/) { return true; }
    /// 1 numbers, 2 fixed strings, 5 variable strings, 0 others.
    virtual std::int32_t GetKind() const = 0;
    virtual std::int32_t GetCount() const = 0;
    /// The same value; other must be of the same value class.
    virtual bool IsEqual(const IBlockValue& other) const = 0;
    /// The binary image for a binary filter, in buffer (of bufferSize bytes) or in storage of
    /// the value's own until SetBinary; wide asks for UTF-16 text. A reading filter fills the
    /// same bytes and hands them to SetBinary.
    virtual std::uint8_t* GetBinary(TBlockFilter* filter,
                                    bool wide,
                                    std::uint8_t& byte,
                                    std::uint8_t* buffer,
                                    std::size_t bufferSize) = 0;
    /// After the transfer: takes the value from the image when reading, and releases what
    /// GetBinary prepared in any case.
    virtual void SetBinary(TBlockFilter* filter,
                           bool wide,
                           std::uint8_t byte,
                           bool reading,
                           const std::uint8_t* image) = 0;
    /// Converts the value for the filter after it was read; numbers and strings keep theirs.
    virtual void AfterRead(TBlockFilter* filter) = 0;
    /// The fixed image size in bytes, or -1 for an image that starts with its length.
    virtual std::int32_t GetSize(TBlockFilter* filter, bool wide) const = 0;
    /// For a variable size: a 16-bit big-endian length instead of one byte.
    virtual bool HasWordLength() const = 0;
};

}  // namespace Bo_ns
