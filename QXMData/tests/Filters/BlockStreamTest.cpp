/*
 * Checks what a growing memory stream tells the callback passed to its constructor. Writes of
 * known size push the stream past its first 256 bytes, once with memory available and once with
 * the growth made to fail. Each test declares the callback before the stream, so the stream is
 * destroyed first and its pointer stays valid.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Filters/BlockStream.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Bo_ns;

namespace {

// Notes every reallocation together with the capacity the stream shows meanwhile.
class TRecordingCallback : public IQXMMemoryStreamCB
{
public:
    struct TCall
    {
        std::int32_t NewCapacity;
        std::int32_t OldCapacity;
        std::int64_t CapacitySeen;

        bool operator==(const TCall&) const = default;
    };

    void OnRealloc(std::int32_t newCapacity, std::int32_t oldCapacity) override
    {
        // Stream is set only after the stream exists, since the stream's constructor needs the
        // callback; -1 marks a call that comes before that.
        Calls.push_back({newCapacity, oldCapacity, Stream ? Stream->Capacity() : -1});
    }

    const TQXMMemoryStream* Stream = nullptr;
    std::vector<TCall> Calls;
};

}  // namespace

TEST(QXMMemoryStreamTest, CallbackHearsOfAReallocationOnceItIsDone)
{
    TRecordingCallback callback;
    TQXMMemoryStream stream(256, &callback);
    callback.Stream = &stream;
    const std::vector<std::uint8_t> bytes(300, 0x5A);

    stream.WriteBuffer(bytes.data(), 100);
    EXPECT_EQ(stream.Capacity(), 256);
    EXPECT_TRUE(callback.Calls.empty()) << "a first allocation moves nothing";

    // The first write left the position at 100, so this one ends at 400 and no longer fits in 256.
    stream.WriteBuffer(bytes.data(), 300);
    EXPECT_EQ(stream.Capacity(), 512);
    // The last 512 is the capacity read inside the callback, which proves the stream had already
    // switched to the new buffer.
    EXPECT_EQ(callback.Calls, (std::vector<TRecordingCallback::TCall>{{512, 256, 512}}));

    stream.Clear();
    EXPECT_EQ(callback.Calls.size(), 1u) << "the final release is no reallocation";
}

TEST(QXMMemoryStreamTest, GrowthWithoutMemoryRaisesAndTellsNothing)
{
    TRecordingCallback callback;
    TQXMMemoryStream stream(256, &callback);
    const std::vector<std::uint8_t> bytes(300, 0x5A);
    stream.WriteBuffer(bytes.data(), 200);
    try {
        const Platform::TMemoryStreamGrowthFailure failing;
        stream.WriteBuffer(bytes.data(), 300);
        ADD_FAILURE() << "the growth did not fail";
    } catch (const Platform::EStreamError& error) {
        EXPECT_EQ(error.Message(), u"SMemoryStreamError");
    }
    // A failed growth must leave the earlier state whole: no call, the old capacity and the 200
    // bytes of the first write.
    EXPECT_TRUE(callback.Calls.empty());
    EXPECT_EQ(stream.Capacity(), 256);
    EXPECT_EQ(stream.GetSize(), 200);
}
