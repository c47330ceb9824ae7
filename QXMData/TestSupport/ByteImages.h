#pragma once

// Binary images of block objects in memory, as the tests write, cut and read them.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/BlockFilter.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Testing {

using TBytes = std::vector<std::uint8_t>;

/// Makes the filter that writes or reads one image on the stream.
using TFilterMaker = std::function<std::unique_ptr<Bo_ns::TBlockFilter>(Platform::TStream& stream)>;

/// Makes test filters with the flag word.
TFilterMaker TestFilterMaker(std::uint16_t flags = Bo_ns::bffNoHeader);

/// The stream's whole content, whatever its position.
TBytes BytesOf(const Platform::TMemoryStream& stream);

/// Appends the word as four big-endian bytes.
void PutU32(TBytes& bytes, std::uint32_t value);
/// The four big-endian bytes at the position as a word.
std::uint32_t WordAt(const TBytes& bytes, std::size_t position);

/// A block inside the top block of an image written without a file header.
struct TInnerBlock
{
    std::uint32_t ID;
    TBytes Content;
};

/// The blocks directly inside the top block of an image of a 32-bit filter written without a
/// file header (a block: id, option and size in 4 big-endian bytes, then the content), in
/// order; a block cut by the end of the image ends the list.
std::vector<TInnerBlock> InnerBlocks(const TBytes& bytes);

/// The parts one after another.
TBytes Concat(std::initializer_list<TBytes> parts);

/// The CRC-32 of the bytes as the four big-endian bytes of a block file's trailer.
TBytes CrcBytes(const TBytes& bytes);

/// A filter of the maker on a memory stream, kept after its walk so that its messages can
/// be looked at.
class TByteImageFilter
{
public:
    /// The stream holds the bytes, at position 0.
    explicit TByteImageFilter(const TFilterMaker& make, const TBytes& bytes = {});
    ~TByteImageFilter();
    TByteImageFilter(const TByteImageFilter&) = delete;
    TByteImageFilter& operator=(const TByteImageFilter&) = delete;

    Bo_ns::TBlockFilter& Filter() { return *FFilter; }
    /// What the stream holds now.
    TBytes Bytes() const { return BytesOf(FStream); }

private:
    Platform::TMemoryStream FStream;
    std::unique_ptr<Bo_ns::TBlockFilter> FFilter;  // after the stream: it works on it
};

/// Writes the object as the top-level block "Node" and answers the bytes; a result other
/// than the expected one fails the test.
TBytes WriteBytes(Bo_ns::IBlockObject& object,
                  const TFilterMaker& make = TestFilterMaker(),
                  Bo_ns::TFilterResult expected = Bo_ns::frOk);

/// Reads the object from the bytes as the top-level block "Node"; no bytes are an empty
/// stream.
Bo_ns::TFilterResult ReadBytes(const TBytes& bytes,
                               Bo_ns::IBlockObject& object,
                               const TFilterMaker& make = TestFilterMaker());

/// Every cut of the image (its first 0 to n-1 bytes) and, for every byte, the image with
/// that byte changed by xor 0x01, 0x80 and 0xFF, each with a name that tells which.
std::vector<std::pair<std::string, TBytes>> CutAndChangedImages(const TBytes& image);

}  // namespace Testing
