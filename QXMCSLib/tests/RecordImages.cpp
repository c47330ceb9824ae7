/*
 * Builds expected byte images from small pieces and moves block objects to and from such images.
 * Join, BigEndian, Fixed and Block nest to spell out a record, while WriteImage and ReadImage use
 * the same DeviceCommVersion, so both directions agree on the layout.
 */
#include "RecordImages.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>

#include <gtest/gtest.h>

namespace Qxmcslib_ns::Testing {

TBytes Join(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const TBytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TBytes BigEndian(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// Fixed("Dev", 10) gives three letters and seven zeros. Text of the full length or longer is cut
// and has no terminator.
TBytes Fixed(const char* text, std::size_t length)
{
    TBytes bytes(length, 0);
    for (std::size_t i = 0; i < length && text[i] != '\0'; ++i)
        bytes[i] = static_cast<std::uint8_t>(text[i]);
    return bytes;
}

// The size counts the body without the four header bytes and has 16 bits, so a body may hold at
// most 65535 bytes.
TBytes Block(const TBytes& body, std::uint8_t id)
{
    return Join({{id, 0x00, static_cast<std::uint8_t>(body.size() >> 8),
                  static_cast<std::uint8_t>(body.size())},
                 body});
}

TBytes WriteImage(Bo_ns::IBlockObject& object)
{
    Platform::TMemoryStream stream;
    auto filter = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary, stream, Bo_ns::bffNoHeader,
                                           &Bo_ns::DeviceCommVersion());
    // ASSERT cannot be used in a function that returns a value, so a missing filter is reported
    // here and ends in an empty image.
    EXPECT_NE(filter, nullptr);
    if (!filter)
        return {};
    EXPECT_TRUE(Bo_ns::IsFilterSuccess(filter->Write(u"BO", &object)));
    const auto bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

Bo_ns::TFilterResult ReadImage(Bo_ns::IBlockObject& object, const TBytes& image)
{
    return object.FromBuffer(image.data(), image.size(), &Bo_ns::DeviceCommVersion());
}

}  // namespace Qxmcslib_ns::Testing
