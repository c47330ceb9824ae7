#pragma once

// Byte images of the communication records, written out by hand in the compact binary block
// form: a block is an id byte, an option byte and a big-endian 16-bit size, then its body;
// numbers are big-endian.

#include <QXMData/Filters/FilterResult.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qxmcslib_ns::Testing {

using TBytes = std::vector<std::uint8_t>;

TBytes Join(std::initializer_list<TBytes> parts);
TBytes BigEndian(std::uint32_t value);
/// The text in a fixed field of the length, NUL-padded.
TBytes Fixed(const char* text, std::size_t length);
/// A block of id 0 and option 0 around the body (an object's own block).
TBytes Block(const TBytes& body, std::uint8_t id = 0);

/// The object written as a top-level block without file header.
TBytes WriteImage(Bo_ns::IBlockObject& object);
/// The object read from such an image.
Bo_ns::TFilterResult ReadImage(Bo_ns::IBlockObject& object, const TBytes& image);

}  // namespace Qxmcslib_ns::Testing
