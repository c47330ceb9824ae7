/*
 * Exercises a growing in-memory byte stream: how reads, writes and seeks move its position, how
 * size and capacity change, and what a failed operation leaves behind. Streams are mainly filled
 * through a small helper, and a copy of their bytes is then compared with the expected ones. Small
 * derived streams replace single virtual methods, namely the growth policy, the reported size and
 * the reallocation notice, to show when the base class calls them. Two rules recur: a write starts
 * at the current position, not at the end, and a position past the end is allowed, a write there
 * filling the gap with zeros. Case tables build a fresh stream per row, except the tables for
 * default growth and for overwriting, where each row continues from the one before.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/PageBuffer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

using Platform::EStreamError;
using Platform::TMemoryStream;
using Platform::TSeekOrigin;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Copies the bytes up to the stream's size, not its capacity, so a three-byte stream with an
// 8192-byte buffer yields three elements. The copy stays valid when the stream later reallocates.
Bytes Contents(const TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// Writes at the current position and leaves the position after the last byte. Tests that set the
// position first therefore overwrite bytes or leave a gap instead of appending.
void WriteAll(TMemoryStream& stream, const Bytes& bytes)
{
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// Takes exactly what it is asked for, and counts how often it was asked.
class TExactStream : public TMemoryStream
{
public:
    int Calls = 0;

protected:
    std::int64_t NewCapacity(std::int64_t wanted) override
    {
        ++Calls;
        return wanted;
    }
};

// Keeps the default growth policy and only counts how often the stream consults it, which happens
// when a write or resize no longer fits the capacity.
class TCountingStream : public TMemoryStream
{
public:
    int Calls = 0;

protected:
    std::int64_t NewCapacity(std::int64_t wanted) override
    {
        ++Calls;
        return TMemoryStream::NewCapacity(wanted);
    }
};

// A policy that answers too little must not leave the stream short of room.
class TStingyStream : public TMemoryStream
{
protected:
    std::int64_t NewCapacity(std::int64_t) override { return 0; }
};

// Claims more bytes than it holds, as a stream over a truncated source would.
class TOverstatingStream : public TMemoryStream
{
public:
    // A stream holding 3 bytes reports 13, so whoever sizes a read by this answer runs out of data
    // after the third byte.
    std::int64_t GetSize() override { return TMemoryStream::GetSize() + 10; }
};

}  // namespace

// Read never fails for asking too much: it moves the smaller of the count and what is left, and
// advances by just that. From position 3 of 5 a request for 9 moves 2 bytes. At or past the end,
// and for a zero or negative count, it moves nothing and the position stays, even at 9.
TEST(MemoryStreamTest, ReadAnswersWhatIsLeft)
{
    struct TCase
    {
        std::int64_t Position;
        std::int64_t Count;
        std::int64_t Moved;
    };
    const TCase cases[] = {
        {0, 3, 3}, {0, 5, 5}, {0, 9, 5}, {3, 9, 2}, {5, 1, 0}, {9, 1, 0}, {0, 0, 0}, {0, -1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.Position << ", count " << c.Count);
        TMemoryStream stream;
        WriteAll(stream, {1, 2, 3, 4, 5});
        stream.SetPosition(c.Position);
        std::uint8_t buffer[16] = {};
        EXPECT_EQ(stream.Read(buffer, c.Count), c.Moved);
        EXPECT_EQ(stream.GetPosition(), c.Position + c.Moved);
        // The byte at index p holds p + 1, so a read from position 3 must give 4 and then 5.
        for (std::int64_t i = 0; i < c.Moved; ++i)
            EXPECT_EQ(buffer[i], c.Position + i + 1);
    }
}

// A refused seek answers -1 and leaves the position at 4, while a seek past the end is accepted
// without changing the size. The target must not be negative: -5 from position 4 gives -1 and is
// refused, as is -11 from the end at 10. INT64_MAX from the end would overflow when added to 10,
// so it has to be refused before the sum is used.
TEST(MemoryStreamTest, SeekAnswersThePositionOrMinusOne)
{
    struct TCase
    {
        std::int64_t Offset;
        TSeekOrigin Origin;
        std::int64_t Expected;
    };
    // The stream holds 10 bytes and stands at 4 before each seek.
    const TCase cases[] = {
        {0, TSeekOrigin::soBeginning, 0},    {7, TSeekOrigin::soBeginning, 7},
        {2, TSeekOrigin::soCurrent, 6},      {-4, TSeekOrigin::soCurrent, 0},
        {0, TSeekOrigin::soEnd, 10},         {-3, TSeekOrigin::soEnd, 7},
        {5, TSeekOrigin::soEnd, 15},         {-1, TSeekOrigin::soBeginning, -1},
        {-5, TSeekOrigin::soCurrent, -1},    {-11, TSeekOrigin::soEnd, -1},
        {INT64_MAX, TSeekOrigin::soEnd, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.Offset << ", origin " << static_cast<int>(c.Origin));
        TMemoryStream stream;
        stream.SetSize(10);
        stream.SetPosition(4);
        EXPECT_EQ(stream.Seek(c.Offset, c.Origin), c.Expected);
        EXPECT_EQ(stream.GetPosition(), c.Expected < 0 ? 4 : c.Expected);
        EXPECT_EQ(stream.GetSize(), 10);
    }
}

TEST(MemoryStreamTest, WritingAfterSeekingPastTheEndFillsTheGapWithZeros)
{
    TMemoryStream stream;
    WriteAll(stream, {0xAA, 0xBB});
    // Three past the end of two bytes is position 5. The next write lands there, indices 2 to 4
    // become zeros, and the position ends at 6.
    stream.Seek(3, TSeekOrigin::soEnd);
    WriteAll(stream, {0xCC});
    EXPECT_EQ(Contents(stream), (Bytes{0xAA, 0xBB, 0, 0, 0, 0xCC}));
    EXPECT_EQ(stream.GetPosition(), 6);
}

// Shrinking need not wipe the buffer, so the bytes 3 and 4 may still lie at indices 2 and 3 after
// the size drops to 2. The write at position 4 has to zero them itself, or old data would reappear
// inside the stream.
TEST(MemoryStreamTest, GapIsZeroEvenWhereShrinkingLeftOldBytes)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2, 3, 4, 5, 6});
    stream.SetSize(2);
    stream.SetPosition(4);
    WriteAll(stream, {9});
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 0, 0, 9}));
    stream.SetSize(2);
    stream.SetSize(4);
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 0, 0}));
}

// Growing never moves the position; shrinking pulls it back only if it would end up past the new
// size. Position 6 over three bytes becomes 4 when the size is set to 4, although that call grows
// the stream, yet stays 6 when the size becomes 8.
TEST(MemoryStreamTest, SetSizeGrowsWithZerosAndShrinkingClampsThePosition)
{
    struct TCase
    {
        std::int64_t Position;
        std::int64_t NewSize;
        Bytes Expected;
        std::int64_t ExpectedPosition;
    };
    const TCase cases[] = {
        {1, 5, {7, 8, 9, 0, 0}, 1}, {3, 2, {7, 8}, 2},
        {1, 2, {7, 8}, 1},          {3, 0, {}, 0},
        {6, 4, {7, 8, 9, 0}, 4},    {6, 8, {7, 8, 9, 0, 0, 0, 0, 0}, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.Position << ", size " << c.NewSize);
        TMemoryStream stream;
        WriteAll(stream, {7, 8, 9});
        stream.SetPosition(c.Position);
        stream.SetSize(c.NewSize);
        EXPECT_EQ(Contents(stream), c.Expected);
        EXPECT_EQ(stream.GetSize(), c.NewSize);
        EXPECT_EQ(stream.GetPosition(), c.ExpectedPosition);
    }
}

TEST(MemoryStreamTest, NegativeSizeIsRefused)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2});
    EXPECT_THROW(stream.SetSize(-1), EStreamError);
    EXPECT_EQ(Contents(stream), (Bytes{1, 2}));
}

// Growth is all or nothing: when no memory can be had, the buffer address, capacity, bytes and
// position must be what they were before the call. The cases cover a first buffer, a larger small
// buffer, the step from a small buffer to a mapping, and the growth of a mapping, since each can
// fail in its own place.
TEST(MemoryStreamTest, GrowthWithoutMemoryThrowsStreamErrorAndKeepsTheStream)
{
    struct TCase
    {
        const char* Name;
        Bytes Before;
        std::function<void(TMemoryStream&)> Grow;
    };
    // Declared before the table because the lambdas hold references to both vectors. Three chunks
    // of 8192 bytes exceed the first buffer's capacity, and 3 MiB is large enough to need a
    // mapping.
    const Bytes many(3 * 8192, 0x5A);
    const Bytes mapped(3 * 1024 * 1024, 0x33);
    const TCase cases[] = {
        {"the first write", {}, [](TMemoryStream& s) { WriteAll(s, {1}); }},
        {"a write past the capacity", {1, 2, 3}, [&](TMemoryStream& s) { WriteAll(s, many); }},
        {"a larger size", {1, 2, 3}, [](TMemoryStream& s) { s.SetSize(5 * 8192); }},
        {"a buffer of its own mapping", {1, 2, 3}, [&](TMemoryStream& s) { WriteAll(s, mapped); }},
        {"a mapping that would grow", mapped,
         [&](TMemoryStream& s) { s.SetSize(9 * 1024 * 1024); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream;
        WriteAll(stream, c.Before);
        // Position 1 differs from both the start and, for the filled streams, the end, so a failed
        // growth that moved the position would be noticed. For the empty stream it already lies
        // past the end.
        stream.SetPosition(1);
        const std::uint8_t* memory = stream.Memory();
        const std::int64_t capacity = stream.Capacity();
        const std::int64_t position = stream.GetPosition();
        try {
            // Growth fails as long as this object lives. It is declared inside the try block,
            // after the stream was filled, so that unwinding ends the failure before the handler
            // and the checks below run.
            const Platform::TMemoryStreamGrowthFailure failing;
            c.Grow(stream);
            ADD_FAILURE() << "the growth did not fail";
        } catch (const EStreamError& error) {
            EXPECT_EQ(error.Message(), u"SMemoryStreamError");
        }
        EXPECT_EQ(stream.Memory(), memory);
        EXPECT_EQ(stream.Capacity(), capacity);
        EXPECT_EQ(Contents(stream), c.Before);
        EXPECT_EQ(stream.GetPosition(), position);
    }
    TMemoryStream after;
    EXPECT_NO_THROW(WriteAll(after, many)) << "the failure ends with its scope";
}

// ReadBuffer demands the full count, unlike Read. With two bytes left a request for three throws,
// but those two bytes have already reached the caller's buffer. A count of zero succeeds even at
// the end.
TEST(MemoryStreamTest, ReadBufferPastTheEndThrowsReadError)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2, 3});
    stream.SetPosition(1);
    std::uint8_t buffer[4] = {};
    try {
        stream.ReadBuffer(buffer, 3);
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), u"Stream read error");
    }
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[1], 3);
    stream.SetPosition(0);
    EXPECT_NO_THROW(stream.ReadBuffer(buffer, 3));
    EXPECT_NO_THROW(stream.ReadBuffer(buffer, 0));
}

// A count of zero means the whole source, not nothing. The source stands at its end after being
// filled, so the copy must rewind it first; the target is written at its own position, here after
// the 9.
TEST(MemoryStreamTest, CopyFromZeroCopiesTheWholeSourceFromItsStart)
{
    TMemoryStream source;
    WriteAll(source, {1, 2, 3, 4});
    TMemoryStream target;
    WriteAll(target, {9});
    EXPECT_EQ(target.CopyFrom(source, 0), 4);
    EXPECT_EQ(Contents(target), (Bytes{9, 1, 2, 3, 4}));
    EXPECT_EQ(source.GetPosition(), 4);

    TMemoryStream empty;
    EXPECT_EQ(target.CopyFrom(empty, 0), 0);
    EXPECT_EQ(target.GetSize(), 5);
}

TEST(MemoryStreamTest, CopyFromACountStartsAtTheSourcePosition)
{
    TMemoryStream source;
    WriteAll(source, {1, 2, 3, 4, 5});
    source.SetPosition(1);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(Contents(target), (Bytes{2, 3, 4}));
    EXPECT_EQ(source.GetPosition(), 4);
    // The source stands at 4 of 5, so one byte is left and a request for two throws instead of
    // copying less.
    EXPECT_THROW(target.CopyFrom(source, 2), EStreamError);
}

TEST(MemoryStreamTest, CopyFromSpansMoreThanOneChunk)
{
    Bytes data(200000);
    // The i / 251 term keeps the pattern from repeating every 256 bytes: index 0 holds 0 but index
    // 256 holds 1793 mod 256, which is 1. A chunk copied to the wrong place would therefore
    // differ.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    TMemoryStream source;
    WriteAll(source, data);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 0), 200000);
    EXPECT_EQ(Contents(target), data);
}

// The new capacity is the larger of twice the old one and the needed size rounded up to 8192. A
// write that fills the buffer exactly does not grow it. At 8193 bytes doubling gives 16384. The
// last row needs 164577 bytes, more than twice 65536, so it becomes 21 chunks, or 172032.
TEST(MemoryStreamTest, DefaultGrowthRoundsToWholeChunksAndDoubles)
{
    struct TCase
    {
        std::int64_t WriteSize;
        std::int64_t Capacity;
    };
    // Each row writes on top of the rows before it.
    const TCase steps[] = {
        {1, 8192}, {8191, 8192}, {1, 16384}, {16384, 32768}, {40000, 65536}, {100000, 172032},
    };
    TMemoryStream stream;
    EXPECT_EQ(stream.Capacity(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
    for (const TCase& step : steps) {
        SCOPED_TRACE(testing::Message() << "size " << stream.GetSize() << " + " << step.WriteSize);
        const Bytes bytes(static_cast<std::size_t>(step.WriteSize), 0x5A);
        WriteAll(stream, bytes);
        EXPECT_EQ(stream.Capacity(), step.Capacity);
    }
}

// Writing a byte at a time must cost few reallocations, which doubling guarantees: the policy is
// asked once for the first 8 KiB and then once per doubling, eight times for a million writes.
TEST(MemoryStreamTest, ManySmallWritesReallocateRarely)
{
    TCountingStream stream;
    const std::uint8_t byte = 0x42;
    for (int i = 0; i < 1024 * 1024; ++i)
        stream.WriteBuffer(&byte, 1);
    // 8 KiB doubled seven times reaches 1 MiB, which takes a whole mapping step.
    EXPECT_EQ(stream.Calls, 8);
    EXPECT_EQ(stream.Capacity(), static_cast<std::int64_t>(Platform::PageMappingStep));
}

// From 1 MiB a buffer is a mapping of its own that grows in whole 2 MiB steps and moves
// with its bytes.
TEST(MemoryStreamTest, LargeBuffersKeepTheirBytesAcrossGrowths)
{
    constexpr std::int64_t MiB = 1024 * 1024;
    Bytes expected;
    TMemoryStream stream;
    // Ninety pieces of 100 KiB make about 8.8 MiB, which carries the stream from small chunks
    // through several mapping steps. Each piece starts 31 higher than the last, so a piece lost or
    // moved by a growth shows up.
    for (int piece = 0; piece < 90; ++piece) {
        Bytes bytes(100 * 1024);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(piece * 31 + i % 251);
        WriteAll(stream, bytes);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        ASSERT_GE(stream.Capacity(), stream.GetSize());
        // Smaller buffers are exempt, as below 1 MiB the capacity follows the 8 KiB chunks.
        if (stream.Capacity() >= 2 * MiB) {
            EXPECT_EQ(stream.Capacity() % (2 * MiB), 0);
        }
    }
    EXPECT_EQ(Contents(stream), expected);
    // Shrunk and grown again, the new bytes are zeros, also where old bytes were.
    stream.SetSize(3 * MiB);
    stream.SetSize(11 * MiB);
    expected.resize(3 * MiB);
    expected.resize(11 * MiB, 0);
    EXPECT_EQ(Contents(stream), expected);

    TMemoryStream small;
    WriteAll(small, {7, 8, 9});
    // A mapped buffer and a small one trade places here, so each stream must afterwards release
    // the kind it received, not the kind it allocated.
    small.Swap(stream);
    EXPECT_EQ(Contents(small), expected);
    EXPECT_EQ(Contents(stream), (Bytes{7, 8, 9}));
    small.Clear();
    EXPECT_EQ(small.Memory(), nullptr);
    EXPECT_EQ(small.Capacity(), 0);
}

// The policy is asked only when the needed size exceeds the capacity, and is given that size.
// Growth to 3, 4 and 10 bytes makes three calls; after shrinking to 2 the buffer still has 10, so
// the last write makes none.
TEST(MemoryStreamTest, DerivedGrowthPolicyIsUsed)
{
    TExactStream stream;
    WriteAll(stream, {1, 2, 3});
    EXPECT_EQ(stream.Capacity(), 3);
    WriteAll(stream, {4});
    EXPECT_EQ(stream.Capacity(), 4);
    stream.SetSize(10);
    EXPECT_EQ(stream.Capacity(), 10);
    stream.SetSize(2);
    WriteAll(stream, {5});
    EXPECT_EQ(stream.Calls, 3);
    EXPECT_EQ(stream.Capacity(), 10);
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 5}));

    TStingyStream stingy;
    WriteAll(stingy, {1, 2, 3});
    // The policy answered 0, yet the capacity is 3: the needed size is the lower limit for
    // whatever a policy returns.
    EXPECT_EQ(stingy.Capacity(), 3);
    EXPECT_EQ(Contents(stingy), (Bytes{1, 2, 3}));
}

TEST(MemoryStreamTest, ClearGivesTheBufferBack)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2, 3});
    stream.Clear();
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(stream.Capacity(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
    EXPECT_TRUE(stream.Bytes().empty());
}

TEST(MemoryStreamTest, MemoryShowsAndChangesTheBytes)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2, 3});
    stream.Memory()[1] = 0x20;
    const TMemoryStream& view = stream;
    EXPECT_EQ(view.Memory()[1], 0x20);
    EXPECT_EQ(view.Bytes().data(), view.Memory());
    EXPECT_EQ(Contents(stream), (Bytes{1, 0x20, 3}));
}

// Bytes inside the stream are overwritten where they stand, the position staying; a range
// that reaches past the end changes nothing.
TEST(MemoryStreamTest, OverwriteAtChangesOnlyBytesInsideTheStream)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2, 3, 4, 5});
    stream.SetPosition(1);
    const std::uint8_t patch[] = {0xA0, 0xB0};
    struct TCase
    {
        std::int64_t at;
        std::size_t count;
        bool done;
        Bytes after;
    };
    const TCase cases[] = {
        {3, 2, true, {1, 2, 3, 0xA0, 0xB0}},     {0, 1, true, {0xA0, 2, 3, 0xA0, 0xB0}},
        {5, 0, true, {0xA0, 2, 3, 0xA0, 0xB0}},  {4, 2, false, {0xA0, 2, 3, 0xA0, 0xB0}},
        {6, 1, false, {0xA0, 2, 3, 0xA0, 0xB0}}, {-1, 1, false, {0xA0, 2, 3, 0xA0, 0xB0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(stream.OverwriteAt(c.at, patch, c.count), c.done);
        EXPECT_EQ(Contents(stream), c.after);
        EXPECT_EQ(stream.PlainPosition(), 1);
        EXPECT_EQ(stream.GetPosition(), 1);
    }
}

// Small writes in place: at the end, inside the stream, and nowhere without the room or past
// the end, each as Write would place them.
TEST(MemoryStreamTest, WritesInRoomGoWhereWriteWouldPutThem)
{
    TMemoryStream stream;
    WriteAll(stream, {1, 2, 3});
    const std::int64_t room = stream.Capacity() - stream.GetSize();
    ASSERT_GE(room, 4);
    const std::uint8_t two[] = {0xA0, 0xB0};
    EXPECT_TRUE(stream.AppendInRoom(two, 2));
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 3, 0xA0, 0xB0}));
    EXPECT_EQ(stream.GetPosition(), 5);
    // Inside the stream only the general form writes; it grows the stream where it passes
    // the end.
    stream.SetPosition(4);
    EXPECT_FALSE(stream.AppendInRoom(two, 2));
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 3, 0xA0, 0xB0}));
    // Position 4 plus two bytes reaches 6 in a stream of 5, so the last byte is overwritten and
    // one is added.
    EXPECT_TRUE(stream.WriteInRoom(two, 2));
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 3, 0xA0, 0xA0, 0xB0}));
    EXPECT_EQ(stream.GetPosition(), 6);
    // Past the end neither writes: Write fills the gap.
    stream.SetPosition(8);
    EXPECT_FALSE(stream.AppendInRoom(two, 2));
    EXPECT_FALSE(stream.WriteInRoom(two, 2));
    EXPECT_EQ(stream.GetSize(), 6);
    // Without the room neither writes: Write grows the buffer.
    stream.SetPosition(6);
    // One byte more than the free room. The position equals the size here, so only the lack of
    // room can be the reason for the refusal.
    const std::vector<std::uint8_t> more(static_cast<std::size_t>(stream.Capacity() - 6) + 1, 7);
    EXPECT_FALSE(stream.AppendInRoom(more.data(), more.size()));
    EXPECT_FALSE(stream.WriteInRoom(more.data(), more.size()));
    EXPECT_EQ(stream.GetSize(), 6);
    EXPECT_EQ(stream.GetPosition(), 6);
}

// The source's position is ignored, as it stands at its end after being filled, and the five old
// bytes are replaced, not overlaid.
TEST(MemoryStreamTest, LoadFromStreamReadsTheWholeSourceAndStartsAtZero)
{
    TMemoryStream source;
    WriteAll(source, {1, 2, 3});
    TMemoryStream target;
    WriteAll(target, {9, 9, 9, 9, 9});
    target.LoadFromStream(source);
    EXPECT_EQ(Contents(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(target.GetPosition(), 0);

    target.SetPosition(2);
    // Loading from itself must keep the bytes: emptying the target before reading would destroy
    // the source too.
    target.LoadFromStream(target);
    EXPECT_EQ(Contents(target), (Bytes{1, 2, 3}));
    EXPECT_EQ(target.GetPosition(), 0);
}

TEST(MemoryStreamTest, FailedLoadLeavesTheStreamEmpty)
{
    TOverstatingStream source;
    WriteAll(source, {1, 2, 3});
    TMemoryStream target;
    WriteAll(target, {9, 9});
    // The target's old bytes are not restored, and the three bytes that could be read are not kept
    // either.
    EXPECT_THROW(target.LoadFromStream(source), EStreamError);
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_EQ(target.GetPosition(), 0);
}

// All three bytes are saved although the source stands at 1, and its position is left there. The
// target is overwritten from index 2 and grows from 4 to 5 bytes.
TEST(MemoryStreamTest, SaveToStreamWritesAtTheTargetPositionAndKeepsItsOwn)
{
    TMemoryStream source;
    WriteAll(source, {1, 2, 3});
    source.SetPosition(1);
    TMemoryStream target;
    WriteAll(target, {7, 7, 7, 7});
    target.SetPosition(2);
    source.SaveToStream(target);
    EXPECT_EQ(Contents(target), (Bytes{7, 7, 1, 2, 3}));
    EXPECT_EQ(source.GetPosition(), 1);
}

TEST(MemoryStreamTest, FileRoundTrip)
{
    TMemoryStream stream;
    WriteAll(stream, {0, 1, 0xFE, 0xFF});
    stream.SaveToFile(u"memory.bin");
    EXPECT_EQ(std::filesystem::file_size("memory.bin"), 4u);

    TMemoryStream loaded;
    loaded.LoadFromFile(u"memory.bin");
    EXPECT_EQ(Contents(loaded), Contents(stream));

    TMemoryStream empty;
    // Saving an empty stream has to truncate the four-byte file left by the first save, or the
    // load below would bring the old bytes back.
    empty.SaveToFile(u"memory.bin");
    loaded.LoadFromFile(u"memory.bin");
    EXPECT_EQ(loaded.GetSize(), 0);
}

TEST(MemoryStreamTest, FileFailuresNameTheFile)
{
    TMemoryStream stream;
    try {
        stream.LoadFromFile(u"absent.bin");
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), u"Cannot open file \"absent.bin\". No such file or directory");
    }
    try {
        stream.SaveToFile(u"absent/memory.bin");
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(),
                  u"Cannot create file \"absent/memory.bin\". No such file or directory");
    }
}

namespace {

// Notes the growths it is told of.
class TToldStream : public TMemoryStream
{
public:
    std::vector<std::pair<std::int64_t, std::int64_t>> Told;

protected:
    void Reallocated(std::int64_t newCapacity, std::int64_t oldCapacity) override
    {
        Told.emplace_back(newCapacity, oldCapacity);
    }
};

}  // namespace

TEST(MemoryStreamTest, SwapExchangesContentsWithoutCopying)
{
    TToldStream small;
    small.WriteBuffer("ab", 2);
    TMemoryStream big;
    const std::vector<std::uint8_t> bytes(20000, 7);
    big.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    big.SetPosition(5);
    const std::uint8_t* bigMemory = big.Memory();
    const std::int64_t bigCapacity = big.Capacity();
    const std::int64_t smallCapacity = small.Capacity();
    // Drops what filling the stream reported, so that only the effects of the swaps are counted.
    small.Told.clear();

    small.Swap(big);
    // The same address proves that the buffers changed hands. Size and position travel with them,
    // while the derived class and its overrides stay with the object.
    EXPECT_EQ(small.Memory(), bigMemory);
    EXPECT_EQ(small.GetSize(), 20000);
    EXPECT_EQ(small.GetPosition(), 5);
    EXPECT_EQ(big.GetSize(), 2);
    EXPECT_EQ(big.GetPosition(), 2);
    EXPECT_EQ(big.Bytes()[1], 'b');
    // Only the stream whose buffer grew hears of it.
    ASSERT_EQ(small.Told.size(), 1u);
    EXPECT_EQ(small.Told[0], std::make_pair(bigCapacity, smallCapacity));
    // Swapping back gives this stream the smaller buffer again, which it is not told of, so the
    // count stays at one.
    big.Swap(small);
    EXPECT_EQ(small.Told.size(), 1u);
    EXPECT_EQ(small.GetSize(), 2);
}
