#include "ByteImages.h"

#include <Platform/Text/Crc32.h>
#include <QXMData/TestSupport/TestFilter.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace Testing {

TFilterMaker TestFilterMaker(std::uint16_t flags)
{
    return
        [flags](Platform::TStream& stream) { return std::make_unique<TTestFilter>(stream, flags); };
}

TBytes BytesOf(const Platform::TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

void PutU32(TBytes& bytes, std::uint32_t value)
{
    const std::uint8_t big[] = {
        static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
        static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    bytes.insert(bytes.end(), big, big + sizeof(big));
}

std::uint32_t WordAt(const TBytes& bytes, std::size_t position)
{
    return static_cast<std::uint32_t>(bytes[position]) << 24
           | static_cast<std::uint32_t>(bytes[position + 1]) << 16
           | static_cast<std::uint32_t>(bytes[position + 2]) << 8 | bytes[position + 3];
}

std::vector<TInnerBlock> InnerBlocks(const TBytes& bytes)
{
    std::vector<TInnerBlock> blocks;
    if (bytes.size() < 12)
        return blocks;
    const std::size_t end = std::min<std::size_t>(bytes.size(), 12 + WordAt(bytes, 8));
    for (std::size_t position = 12; position + 12 <= end;) {
        const std::uint32_t size = WordAt(bytes, position + 8);
        if (position + 12 + size > end)
            break;
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(position + 12);
        blocks.push_back({WordAt(bytes, position), TBytes(first, first + size)});
        position += 12 + size;
    }
    return blocks;
}

TBytes Concat(std::initializer_list<TBytes> parts)
{
    TBytes bytes;
    for (const TBytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TBytes CrcBytes(const TBytes& bytes)
{
    const std::uint32_t crc = Platform::Crc32(bytes);
    return {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
            static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
}

TByteImageFilter::TByteImageFilter(const TFilterMaker& make, const TBytes& bytes)
{
    if (!bytes.empty())
        FStream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    FStream.SetPosition(0);
    FFilter = make(FStream);
}

TByteImageFilter::~TByteImageFilter() = default;

TBytes
WriteBytes(Bo_ns::IBlockObject& object, const TFilterMaker& make, Bo_ns::TFilterResult expected)
{
    TByteImageFilter writer(make);
    EXPECT_EQ(writer.Filter().Write(u"Node", &object), expected);
    return writer.Bytes();
}

Bo_ns::TFilterResult
ReadBytes(const TBytes& bytes, Bo_ns::IBlockObject& object, const TFilterMaker& make)
{
    TByteImageFilter reader(make, bytes);
    return reader.Filter().Read(u"Node", &object);
}

std::vector<std::pair<std::string, TBytes>> CutAndChangedImages(const TBytes& image)
{
    std::vector<std::pair<std::string, TBytes>> variants;
    for (std::size_t cut = 0; cut < image.size(); ++cut)
        variants.emplace_back(
            "cut to " + std::to_string(cut),
            TBytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)));
    for (std::size_t at = 0; at < image.size(); ++at) {
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            TBytes changed = image;
            changed[at] ^= flip;
            variants.emplace_back("byte " + std::to_string(at) + " xor " + std::to_string(flip),
                                  changed);
        }
    }
    return variants;
}

}  // namespace Testing
