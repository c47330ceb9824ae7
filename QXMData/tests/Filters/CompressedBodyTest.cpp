/*
 * Tests deflating a block body into zlib data and inflating it again under a stated length. The
 * helpers make repeatable input, deflate it to a byte vector, and inflate it from a fresh source
 * stream while recording result, output and source position. The tests then vary three things
 * independently: the data, the count of compressed bytes that may be read, and the stated length.
 * Failures fall into three results: a length beyond what the count could give, a length that does
 * not match the output, and damaged data.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/Binary/CompressedBody.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Bo_ns;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Text-like bytes that deflate to about a third.
TBytes Compressible(std::size_t size)
{
    TBytes bytes(size);
    // A fixed seed gives the same bytes on every run, so sizes and results are repeatable.
    std::uint32_t state = 7;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Yields the letters 'a' to 'l'. The value comes from the higher bits because the low bits
        // of such a generator repeat after short periods.
        byte = static_cast<std::uint8_t>('a' + (state >> 16) % 12);
    }
    return bytes;
}

// Bytes that deflate can hardly shrink, taken from the top eight bits of the generator's state.
TBytes Noise(std::size_t size)
{
    TBytes bytes(size);
    std::uint32_t state = 99;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// The number DeflateBody returns is the count of input bytes, not the compressed size; the
// compressed size is that of the returned vector.
TBytes Deflated(const TBytes& bytes)
{
    Platform::TMemoryStream out;
    EXPECT_EQ(DeflateBody(bytes, out), static_cast<std::int64_t>(bytes.size()));
    const auto data = out.Bytes();
    return TBytes(data.begin(), data.end());
}

// Remembers the largest buffer the stream ever held.
class TWatchedStream : public Platform::TMemoryStream
{
public:
    std::int64_t Largest = 0;

protected:
    void Reallocated(std::int64_t newCapacity, std::int64_t) override
    {
        // Keeps the maximum instead of the latest capacity, so a large buffer that was released
        // again still shows.
        Largest = std::max(Largest, newCapacity);
    }
};

// SourcePosition tells how many compressed bytes were consumed, which separates a refusal before
// reading from a failure during it.
struct TInflated
{
    TInflateResult Result;
    TBytes Bytes;
    std::int64_t SourcePosition;
};

// Count and length are passed on as given and need not match the data, which lets the tests state
// wrong ones.
TInflated Inflate(const TBytes& data, std::int64_t count, std::uint32_t length)
{
    Platform::TMemoryStream source;
    source.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    // Writing leaves the position at the end, so without the rewind there would be nothing to
    // inflate.
    source.SetPosition(0);
    Platform::TMemoryStream target;
    const TInflateResult result = InflateBody(source, count, length, target);
    const auto bytes = target.Bytes();
    // Holds for failures too: the target is at its start whatever the result.
    EXPECT_EQ(target.GetPosition(), 0);
    return {result, TBytes(bytes.begin(), bytes.end()), source.GetPosition()};
}

}  // namespace

TEST(CompressedBodyTest, NoBytesDeflateToTheEmptyZlibStreamOfLevelOne)
{
    // Header 78 01 (deflate, fastest), one empty fixed block, Adler-32 of nothing.
    EXPECT_EQ(Deflated({}), (TBytes{0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    const TInflated back = Inflate({0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, 8, 0);
    EXPECT_EQ(back.Result, TInflateResult::irOk);
    EXPECT_TRUE(back.Bytes.empty());
}

TEST(CompressedBodyTest, InflatesWhatWasDeflated)
{
    for (const std::size_t size : {1u, 1000u, 300000u}) {
        SCOPED_TRACE(size);
        const TBytes bytes = Compressible(size);
        const TBytes data = Deflated(bytes);
        const auto count = static_cast<std::int64_t>(data.size());
        const TInflated back = Inflate(data, count, static_cast<std::uint32_t>(size));
        EXPECT_EQ(back.Result, TInflateResult::irOk);
        EXPECT_EQ(back.Bytes, bytes);
        // The source must stand right behind the compressed data, where a caller would go on
        // reading.
        EXPECT_EQ(back.SourcePosition, count);
    }
}

TEST(CompressedBodyTest, TheBoundIsWhatDeflateCanGive)
{
    EXPECT_EQ(InflateBound(0), 0u);
    // A little over 1032 bytes for each compressed byte, which is the greatest ratio deflate can
    // reach.
    EXPECT_EQ(InflateBound(10), 10326u);
    // Zeros compress as far as deflate can; the bound still holds them.
    const TBytes zeros(4 << 20, 0);
    const TBytes data = Deflated(zeros);
    EXPECT_LE(zeros.size(), InflateBound(static_cast<std::int64_t>(data.size())));
    const TInflated back = Inflate(data, static_cast<std::int64_t>(data.size()),
                                   static_cast<std::uint32_t>(zeros.size()));
    EXPECT_EQ(back.Result, TInflateResult::irOk);
    EXPECT_EQ(back.Bytes, zeros);
}

TEST(CompressedBodyTest, AStatedLengthBeyondTheBoundFailsBeforeReading)
{
    const TBytes data = Deflated(Compressible(100));
    const auto count = static_cast<std::int64_t>(data.size());
    // One byte more than the count could ever produce, so the stated length alone is enough to
    // refuse it.
    const auto tooLong = static_cast<std::uint32_t>(InflateBound(count) + 1);
    const TInflated back = Inflate(data, count, tooLong);
    EXPECT_EQ(back.Result, TInflateResult::irBeyondBound);
    EXPECT_TRUE(back.Bytes.empty());
    EXPECT_EQ(back.SourcePosition, 0);
    // No compressed bytes give a bound of 0, so even a length of 1 lies beyond it.
    EXPECT_EQ(Inflate(data, 0, 1).Result, TInflateResult::irBeyondBound);
}

TEST(CompressedBodyTest, ABodyThatInflatesShortOrLongFails)
{
    const TBytes bytes = Compressible(5000);
    const TBytes data = Deflated(bytes);
    const auto count = static_cast<std::int64_t>(data.size());
    // The data holds exactly 5000 bytes: 5001 is never reached, 4999 is overrun. Both lie within
    // the bound, so the mismatch shows only by inflating.
    EXPECT_EQ(Inflate(data, count, 5001).Result, TInflateResult::irWrongLength);
    EXPECT_EQ(Inflate(data, count, 4999).Result, TInflateResult::irWrongLength);
    // A stated 0 is taken literally and does not mean an unknown length.
    EXPECT_EQ(Inflate(data, count, 0).Result, TInflateResult::irWrongLength);
    // Output made before the mismatch was found is not left in the target.
    EXPECT_TRUE(Inflate(data, count, 4999).Bytes.empty());
}

TEST(CompressedBodyTest, CorruptOrCutDataFails)
{
    const TBytes bytes = Compressible(5000);
    const TBytes data = Deflated(bytes);
    const auto count = static_cast<std::int64_t>(data.size());
    TBytes badChecksum = data;
    // Zlib data ends with its Adler-32, so this flips one checksum bit and leaves the compressed
    // content intact.
    badChecksum.back() ^= 0x01;
    EXPECT_EQ(Inflate(badChecksum, count, 5000).Result, TInflateResult::irCorrupt);
    TBytes badHeader = data;
    // The low four bits of the first byte name the method, 8 for deflate; 0 makes the header
    // invalid.
    badHeader[0] = 0x00;
    EXPECT_EQ(Inflate(badHeader, count, 5000).Result, TInflateResult::irCorrupt);
    // The count stops before the data end, or the source itself is cut.
    EXPECT_EQ(Inflate(data, count - 1, 5000).Result, TInflateResult::irCorrupt);
    // Here the count still states the full size, but the source runs out three bytes earlier.
    const TBytes cut(data.begin(), data.end() - 3);
    EXPECT_EQ(Inflate(cut, count, 5000).Result, TInflateResult::irCorrupt);
    // Bytes after the zlib data belong to nothing.
    TBytes trailing = data;
    trailing.push_back(0);
    // The count includes the added byte, so the zlib data ends one byte before the count does.
    EXPECT_EQ(Inflate(trailing, count + 1, 5000).Result, TInflateResult::irCorrupt);
}

TEST(CompressedBodyTest, MemoryFollowsTheOutputNotTheStatedLength)
{
    // 100 KB that do not compress may state up to about 100 MB; they give 100 KB.
    const TBytes data = Deflated(Noise(100000));
    const auto count = static_cast<std::int64_t>(data.size());
    const auto stated = static_cast<std::uint32_t>(InflateBound(count));
    Platform::TMemoryStream source;
    source.WriteBuffer(data.data(), count);
    source.SetPosition(0);
    TWatchedStream target;
    // The stated length equals the bound and so is let through; the mismatch appears once the data
    // ends after 100000 bytes.
    EXPECT_EQ(InflateBody(source, count, stated, target), TInflateResult::irWrongLength);
    // Secures the premise of the test: the stated length really is huge compared with the 8 MiB
    // limit below.
    EXPECT_GT(stated, 100000000u);
    EXPECT_LT(target.Largest, 8 << 20);
}
