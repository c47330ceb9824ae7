/*
 * Writes a container's bytes step by step without using the database, which gives tests an
 * independent expectation. Each step appends to one buffer and returns the builder, so a chain of
 * calls reads in stream order. Block sizes stand before their contents, so inner parts are built
 * and measured in builders of their own first.
 */
#include "ContainerBytes.h"

#include <Platform/Text/Crc32.h>

TContainerBytes& TContainerBytes::U32(std::uint32_t value)
{
    // The highest byte goes first: 0x01020304 becomes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8)
        FBytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
}

TContainerBytes& TContainerBytes::Text(Platform::UStringView text, int countBytes)
{
    // The count is in bytes, not characters: 255 characters give 510, written as 01 FE. A one-byte
    // count therefore holds at most 127 characters.
    const std::size_t count = text.size() * 2;
    if (countBytes == 2)
        FBytes.push_back(static_cast<std::uint8_t>(count >> 8));
    FBytes.push_back(static_cast<std::uint8_t>(count));
    for (const char16_t c : text) {
        // Characters go low byte first, the reverse of numbers and counts: 'A' is 41 00.
        FBytes.push_back(static_cast<std::uint8_t>(c));
        FBytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return *this;
}

TContainerBytes& TContainerBytes::Raw(const std::vector<std::uint8_t>& bytes)
{
    FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

TContainerBytes& TContainerBytes::Block(std::uint32_t id, std::uint32_t size)
{
    // The size covers what follows the 12-byte block header, not the header itself.
    return U32(id).U32(0).U32(size);
}

TContainerBytes& TContainerBytes::Header(std::uint32_t writeTime)
{
    FBytes.insert(FBytes.end(), {'I', 'S', 'T', 0});
    return U32(0x01000000).U32(writeTime).U32(0x01000000).U32(0);
}

TContainerBytes& TContainerBytes::Trailer()
{
    // The checksum is computed before its own four bytes are appended, so this has to be the last
    // step.
    return U32(Platform::Crc32(std::span<const std::uint8_t>(FBytes)));
}

std::vector<std::uint8_t> ItemBlock(const TItemBytes& item)
{
    TContainerBytes values;
    values.U32(item.Version).U32(item.CRC).U32(item.FileType);
    values.Text(item.Label, 1).Text(item.Description, 2).Text(item.FileName, 2);
    values.Text(item.Destination, 2);
    const auto valuesSize = static_cast<std::uint32_t>(values.Bytes().size());
    const auto dataSize = static_cast<std::uint32_t>(item.Data.size());
    TContainerBytes block;
    // Each 12 is the header of an inner block, one for the values and one for the data.
    block.Block(item.ID, 12 + valuesSize + 12 + dataSize);
    block.Block(1, valuesSize).Raw(values.Bytes());
    block.Block(0, dataSize).Raw(item.Data);
    return block.Bytes();
}

std::vector<std::uint8_t> ContainerOf(std::uint32_t writeTime,
                                      Platform::UStringView description,
                                      const std::vector<TItemBytes>& items)
{
    TContainerBytes files;
    for (const TItemBytes& item : items)
        files.Raw(ItemBlock(item));
    TContainerBytes values;
    values.Text(description, 2);
    const auto valuesSize = static_cast<std::uint32_t>(values.Bytes().size());
    const auto filesSize = static_cast<std::uint32_t>(files.Bytes().size());
    TContainerBytes container;
    container.Header(writeTime);
    // With no items and no description this is 12 + 2 + 12 + 0 = 26.
    container.Block(0, 12 + valuesSize + 12 + filesSize);
    container.Block(1, valuesSize).Raw(values.Bytes());
    container.Block(2, filesSize).Raw(files.Bytes());
    return container.Trailer().Bytes();
}
