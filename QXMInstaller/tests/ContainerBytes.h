#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <string>
#include <vector>

// The container's byte form written out from its tables, for tests that compare with what
// the database writes.
class TContainerBytes
{
public:
    TContainerBytes& U32(std::uint32_t value);
    /// A count of the given width (1 or 2 bytes) and the characters in UTF-16LE.
    TContainerBytes& Text(Platform::UStringView text, int countBytes);
    TContainerBytes& Raw(const std::vector<std::uint8_t>& bytes);
    /// A block header {id, 0, size}.
    TContainerBytes& Block(std::uint32_t id, std::uint32_t size);
    /// The header of an "IST" stream with the write time.
    TContainerBytes& Header(std::uint32_t writeTime);
    /// The CRC-32 of every byte so far.
    TContainerBytes& Trailer();

    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
};

struct TItemBytes
{
    std::uint32_t ID;
    std::uint32_t Version;
    std::uint32_t CRC;
    std::uint32_t FileType;
    Platform::UString Label;
    Platform::UString Description;
    Platform::UString FileName;
    Platform::UString Destination;
    std::vector<std::uint8_t> Data;
};

/// The block of one item, header included.
std::vector<std::uint8_t> ItemBlock(const TItemBytes& item);
/// A whole container of the description and items.
std::vector<std::uint8_t> ContainerOf(std::uint32_t writeTime,
                                      Platform::UStringView description,
                                      const std::vector<TItemBytes>& items);
