#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/StreamAdapter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Platform::TSeekOrigin;

TEST(StreamAdapterTest, ReadsTheMemoryStreamsBytesWithoutChangingThem)
{
    Platform::TMemoryStream source;
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    source.WriteBuffer(bytes, sizeof bytes);
    Platform::TStreamAdapter adapter(source);
    EXPECT_EQ(adapter.GetSize(), 5);
    EXPECT_EQ(adapter.Bytes().data(), source.Memory());
    // Its position is its own: the memory stream stays at its end.
    std::uint8_t read[8] = {};
    EXPECT_EQ(adapter.Read(read, 3), 3);
    EXPECT_EQ(read[2], 3);
    EXPECT_EQ(source.GetPosition(), 5);
    EXPECT_EQ(adapter.Read(read, 8), 2);
    EXPECT_EQ(adapter.Read(read, 8), 0);
    EXPECT_EQ(adapter.Seek(-1, TSeekOrigin::soEnd), 4);
    EXPECT_EQ(adapter.Read(read, 1), 1);
    EXPECT_EQ(read[0], 5);
    EXPECT_EQ(adapter.Seek(-1, TSeekOrigin::soBeginning), -1);
    EXPECT_EQ(adapter.GetPosition(), 5);
    // A target past the range of positions is refused, as the memory stream refuses it.
    EXPECT_EQ(adapter.Seek(std::numeric_limits<std::int64_t>::max(), TSeekOrigin::soEnd), -1);
    EXPECT_EQ(adapter.GetPosition(), 5);
    EXPECT_EQ(adapter.Write(bytes, 1), 0);
    EXPECT_THROW(adapter.SetSize(1), Platform::EStreamError);
    EXPECT_EQ(source.GetSize(), 5);
}

}  // namespace
