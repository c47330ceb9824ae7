#include <QXMCSLib/CommWire.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Qxmcslib_ns::CommWire {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Platform::Com::TVariant;

TDecodeResult Request(const Bytes& bytes, TRequest& request)
{
    std::size_t used = 0;
    return DecodeRequest(bytes, request, used);
}

TDecodeResult Answer(const Bytes& bytes, std::uint32_t sequence, TAnswer& answer)
{
    std::size_t used = 0;
    return DecodeAnswer(bytes, sequence, answer, used);
}

}  // namespace

TEST(CommWireTest, RequestsAreWrittenAsTheFramesSay)
{
    TRequest request;
    request.Sequence = 0x01020304;
    request.Slot = 17;  // SetFilter
    request.Handle = 0x7FFF0001;
    request.Arguments = {TVariant(std::uint32_t{0x120}), TVariant(std::uint32_t{0xFF0})};
    Bytes frame;
    ASSERT_TRUE(EncodeRequest(request, frame));
    const Bytes expected = {
        0x1E, 0x00, 0x00, 0x00,              // 30 bytes follow
        0x04, 0x03, 0x02, 0x01,              // sequence
        0x11, 0x00,                          // slot 17
        0x01, 0x00, 0xFF, 0x7F,              // handle
        0x13, 0x00, 0x04, 0x00, 0x00, 0x00,  // VT_UI4, 4 bytes
        0x20, 0x01, 0x00, 0x00,              //
        0x13, 0x00, 0x04, 0x00, 0x00, 0x00,  //
        0xF0, 0x0F, 0x00, 0x00,              //
    };
    EXPECT_EQ(frame, expected);

    TRequest read;
    std::size_t used = 0;
    ASSERT_EQ(DecodeRequest(expected, read, used), TDecodeResult::Complete);
    EXPECT_EQ(used, expected.size());
    EXPECT_EQ(read.Sequence, 0x01020304u);
    EXPECT_EQ(read.Slot, 17);
    EXPECT_EQ(read.Handle, 0x7FFF0001u);
    ASSERT_EQ(read.Arguments.size(), 2u);
    EXPECT_EQ(read.Arguments[1].AsUInt32(), 0xFF0u);
}

TEST(CommWireTest, AnswersCarryTextsAsUtf16AndBytesAsTheyAre)
{
    TAnswer answer;
    answer.Sequence = 9;
    answer.Result = Platform::Com::RPC_E_DISCONNECTED;
    answer.State = 7;
    answer.Value = TVariant(Platform::UString(u"/q"));
    Bytes frame;
    ASSERT_TRUE(EncodeAnswer(answer, frame));
    const Bytes text = {
        0x09, 0x00, 0x00, 0x00,              // sequence
        0x08, 0x01, 0x01, 0x80,              // HRESULT
        0x07, 0x00, 0x00, 0x00,              // state
        0x08, 0x00, 0x04, 0x00, 0x00, 0x00,  // VT_BSTR, 4 bytes
        0x2F, 0x00, 0x71, 0x00,              // "/q"
    };
    EXPECT_EQ(frame, text);

    answer.Result = 0;
    answer.State = 0;
    answer.Value = TVariant(Bytes{0xAA, 0x55});
    ASSERT_TRUE(EncodeAnswer(answer, frame));
    const Bytes bytes = {
        0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x11, 0x20, 0x02, 0x00, 0x00, 0x00, 0xAA, 0x55,
    };
    EXPECT_EQ(frame, bytes);

    TAnswer read;
    ASSERT_EQ(Answer(text, 9, read), TDecodeResult::Complete);
    EXPECT_EQ(read.Result, Platform::Com::RPC_E_DISCONNECTED);
    EXPECT_EQ(read.State, 7);
    ASSERT_NE(read.Value.AsString(), nullptr);
    EXPECT_EQ(*read.Value.AsString(), u"/q");
}

TEST(CommWireTest, AnswersAreCheckedBeforeUse)
{
    const Bytes good = {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x13, 0, 4, 0, 0, 0, 1, 2, 3, 4};
    TAnswer answer;
    EXPECT_EQ(Answer(good, 5, answer), TDecodeResult::Complete);
    EXPECT_EQ(answer.Value.AsUInt32(), 0x04030201u);

    const struct
    {
        const char* What;
        Bytes Frame;
        TDecodeResult Expected;
    } cases[] = {
        {"another sequence",
         {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         TDecodeResult::Invalid},
        {"VarType 0x4011",
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x40, 0, 0, 0, 0},
         TDecodeResult::Invalid},
        {"VT_BOOL",
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0B, 0, 2, 0, 0, 0, 0xFF, 0xFF},
         TDecodeResult::Invalid},
        {"odd text",
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0, 3, 0, 0, 0, 1, 2, 3},
         TDecodeResult::Invalid},
        {"integer of 2 bytes",
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0, 2, 0, 0, 0, 1, 2},
         TDecodeResult::Invalid},
        {"beyond 16 MiB",
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x20, 1, 0, 0, 1},
         TDecodeResult::Invalid},
        {"bytes still to come",
         {0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x20, 4, 0, 0, 0, 1},
         TDecodeResult::Incomplete},
        {"header cut", {0x05, 0, 0, 0, 0, 0}, TDecodeResult::Incomplete},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Answer(c.Frame, 5, answer), c.Expected) << c.What;
}

TEST(CommWireTest, RequestsAreCheckedAgainstTheirSlot)
{
    const struct
    {
        const char* What;
        Bytes Frame;
        TDecodeResult Expected;
    } cases[] = {
        {"CloseConnection", {10, 0, 0, 0, 1, 0, 0, 0, 7, 0, 5, 0, 0, 0}, TDecodeResult::Complete},
        {"unknown slot 8", {10, 0, 0, 0, 1, 0, 0, 0, 8, 0, 5, 0, 0, 0}, TDecodeResult::Invalid},
        {"a variant too many",
         {16, 0, 0, 0, 1, 0, 0, 0, 7, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         TDecodeResult::Invalid},
        {"a variant missing", {10, 0, 0, 0, 1, 0, 0, 0, 19, 0, 5, 0, 0, 0}, TDecodeResult::Invalid},
        {"a variant beyond the frame",
         {17, 0, 0, 0, 1, 0, 0, 0, 19, 0, 5, 0, 0, 0, 0x11, 0x20, 2, 0, 0, 0, 1},
         TDecodeResult::Invalid},
        {"length beyond the limit", {0x17, 0, 0, 1, 1, 0, 0, 0}, TDecodeResult::Invalid},
        {"length below the header",
         {9, 0, 0, 0, 1, 0, 0, 0, 7, 0, 5, 0, 0},
         TDecodeResult::Invalid},
        {"frame still to come", {10, 0, 0, 0, 1, 0, 0, 0, 7}, TDecodeResult::Incomplete},
    };
    for (const auto& c : cases) {
        TRequest request;
        EXPECT_EQ(Request(c.Frame, request), c.Expected) << c.What;
    }
}

TEST(CommWireTest, EveryServerSlotHasItsArgumentCount)
{
    const std::pair<std::uint16_t, int> slots[] = {
        {7, 0},  {9, 0},  {13, 0}, {14, 1}, {15, 1}, {17, 2}, {18, 0}, {19, 1},
        {25, 0}, {26, 1}, {28, 0}, {29, 1}, {30, 0}, {33, 2}, {0, -1}, {34, -1},
    };
    for (const auto& [slot, count] : slots)
        EXPECT_EQ(ArgumentCount(slot), count) << slot;
}

TEST(CommWireTest, ARequestsLengthIsKnownOnceItsLengthWordCame)
{
    const struct
    {
        Bytes Start;
        std::size_t Expected;
    } cases[] = {
        {{}, 0},
        {{0x0A, 0x00, 0x00}, 0},
        {{0x0A, 0x00, 0x00, 0x00}, 14},
        {{0x1E, 0x00, 0x00, 0x00, 0x04}, 34},
        // A length beyond the limit counts as the limit: nothing is ever read for more.
        {{0xFF, 0xFF, 0xFF, 0xFF}, 4 + MaxRequestLength},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestFrameBytes(c.Start), c.Expected) << c.Start.size();
}

TEST(CommWireTest, VariantsTheFramesCannotCarryAreNotWritten)
{
    TAnswer answer;
    answer.Value = TVariant(true);
    Bytes frame = {1};
    EXPECT_FALSE(EncodeAnswer(answer, frame));
    EXPECT_EQ(frame, Bytes{1});
}

}  // namespace Qxmcslib_ns::CommWire
