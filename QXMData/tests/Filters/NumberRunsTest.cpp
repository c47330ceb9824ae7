#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::TBytes;
using Testing::TFilterMaker;

namespace {

class NumberRunsTest : public Testing::TQXMDataTest
{};

constexpr std::size_t RunsLongCount = 300;  // more than one piece of the binary filters

// Numbers of every width of a run in a "Values" block, written as runs or one by one.
class TRunsNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TRunsNode")

    explicit TRunsNode(bool runs, std::size_t longCount = 0)
        : TBlockObject(nullptr, 5, false, 0)
        , FRuns(runs)
        , Long(longCount)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        if (FRuns) {
            (void)filter->DoIONumbers(u"Byte", Bytes, 3);
            (void)filter->DoIONumbers(u"Word", Words, 2);
            (void)filter->DoIONumbers(u"Number", Numbers, 3);
            (void)filter->DoIONumbers(u"Wide", Wides, 1);
            (void)filter->DoIONumbers(u"Real", Reals, 2);
            (void)filter->DoIONumbers(u"Empty", Numbers, 0);
            (void)filter->DoIONumbers(u"Long", Long.data(), Long.size());
            return;
        }
        for (unsigned char& value : Bytes)
            (void)filter->DoIO(u"Byte", value);
        for (unsigned short& value : Words)
            (void)filter->DoIO(u"Word", value);
        for (unsigned int& value : Numbers)
            (void)filter->DoIO(u"Number", value);
        for (std::int64_t& value : Wides)
            (void)filter->DoIO(u"Wide", value);
        for (double& value : Reals)
            (void)filter->DoIO(u"Real", value);
        for (unsigned int& value : Long)
            (void)filter->DoIO(u"Long", value);
    }

    void Fill()
    {
        Bytes[0] = 0x01;
        Bytes[1] = 0x80;
        Bytes[2] = 0xFF;
        Words[0] = 0x1234;
        Words[1] = 0xFEDC;
        Numbers[0] = 0x01020304;
        Numbers[1] = 0;
        Numbers[2] = 0xA0B0C0D0;
        Wides[0] = -2;
        Reals[0] = 1.5;
        Reals[1] = -0.25;
        for (std::size_t i = 0; i < Long.size(); ++i)
            Long[i] = static_cast<unsigned int>(i * 0x01010101u);
    }

    std::string Text() const
    {
        std::string text;
        for (unsigned char value : Bytes)
            text += std::to_string(value) + " ";
        for (unsigned short value : Words)
            text += std::to_string(value) + " ";
        for (unsigned int value : Numbers)
            text += std::to_string(value) + " ";
        text += std::to_string(Wides[0]) + " " + std::to_string(Reals[0]) + " "
                + std::to_string(Reals[1]);
        for (unsigned int value : Long)
            text += " " + std::to_string(value);
        return text;
    }

    unsigned char Bytes[3] = {};
    unsigned short Words[2] = {};
    unsigned int Numbers[3] = {};
    std::int64_t Wides[1] = {};
    double Reals[2] = {};

private:
    bool FRuns;

public:
    std::vector<unsigned int> Long;
};

// The runs of a filled node in the 32-bit form: the values in big-endian order.
const TBytes RunsValues = {
    0x01, 0x80, 0xFF,                                                        // Byte x3
    0x12, 0x34, 0xFE, 0xDC,                                                  // Word x2
    0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0xA0, 0xB0, 0xC0, 0xD0,  // Number x3
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,                          // Wide -2
    0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // Real 1.5
    0xBF, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // Real -0.25
};

TBytes Runs32Image()
{
    TBytes bytes = {0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00};  // top block
    Testing::PutU32(bytes, static_cast<std::uint32_t>(12 + RunsValues.size()));
    bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00});  // "Values"
    Testing::PutU32(bytes, static_cast<std::uint32_t>(RunsValues.size()));
    bytes.insert(bytes.end(), RunsValues.begin(), RunsValues.end());
    return bytes;
}

// A memory stream of a class of its own: the filters move its bytes through its calls.
class TOwnRunsStream : public Platform::TMemoryStream
{};

template <class BFType>
TFilterMaker RunsBinaryMaker()
{
    return [](Platform::TStream& stream) -> std::unique_ptr<TBlockFilter> {
        return std::make_unique<BFType>(&stream, bffNoHeader, nullptr);
    };
}

TFilterMaker RunsXmlMaker()
{
    return [](Platform::TStream& stream) {
        return CreateBlockFilter(TFilterType::ftXML, stream, 0, nullptr);
    };
}

// The bytes the node writes through the maker's filter on a plain or an own memory stream.
TBytes RunsWritten(TRunsNode& node, const TFilterMaker& make, bool ownStream)
{
    std::unique_ptr<Platform::TMemoryStream> stream =
        ownStream ? std::make_unique<TOwnRunsStream>()
                  : std::make_unique<Platform::TMemoryStream>();
    std::unique_ptr<TBlockFilter> filter = make(*stream);
    EXPECT_EQ(filter->Write(u"Node", &node), frOk);
    filter.reset();
    return BytesOf(*stream);
}

// What a read of the bytes gives: the result, the values and the messages.
std::string RunsReadBack(const TBytes& bytes, bool runs, std::size_t longCount, bool ownStream)
{
    std::unique_ptr<Platform::TMemoryStream> stream =
        ownStream ? std::make_unique<TOwnRunsStream>()
                  : std::make_unique<Platform::TMemoryStream>();
    stream->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream->SetPosition(0);
    TRunsNode node(runs, longCount);
    TBinaryFilter32 reader(stream.get(), bffNoHeader, nullptr);
    const TFilterResult result = reader.Read(u"Node", &node);
    Platform::UString messages;
    reader.GetMessagesText(messages);
    return std::to_string(ResultCode(result)) + " " + node.Text() + " "
           + Platform::UStringToUtf8(messages);
}

}  // namespace

// Runs of every width give the bytes written out by hand, in place and through the stream's
// calls, and read back to the same numbers.
TEST_F(NumberRunsTest, RunsOfMixedWidthsInTheThirtyTwoBitForm)
{
    TRunsNode node(true);
    node.Fill();
    EXPECT_EQ(RunsWritten(node, RunsBinaryMaker<TBinaryFilter32>(), false), Runs32Image());
    EXPECT_EQ(RunsWritten(node, RunsBinaryMaker<TBinaryFilter32>(), true), Runs32Image());
    TRunsNode filled(false);
    filled.Fill();
    const std::string expected = "0 " + filled.Text() + " \nNO messages from blockfilter.";
    EXPECT_EQ(RunsReadBack(Runs32Image(), true, 0, false), expected);
    EXPECT_EQ(RunsReadBack(Runs32Image(), true, 0, true), expected);
}

// Every filter writes runs as it writes the numbers one by one, whatever the form, and a run
// longer than a piece of the binary filters too.
TEST_F(NumberRunsTest, RunsWriteWhatTheNumbersOneByOneWrite)
{
    struct TCase
    {
        const char* Name;
        TFilterMaker Make;
    };
    const TCase cases[] = {
        {"32-bit", RunsBinaryMaker<TBinaryFilter32>()},
        {"compact", RunsBinaryMaker<TBinaryFilter>()},
        {"big", RunsBinaryMaker<TBigBinaryFilter>()},
        {"test filter", Testing::TestFilterMaker()},
        {"XML", RunsXmlMaker()},
    };
    for (const TCase& c : cases) {
        for (const std::size_t longCount : {std::size_t{0}, std::size_t{7}, RunsLongCount}) {
            for (const bool own : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.Name << ", " << longCount << " long, "
                                                << (own ? "own stream" : "plain stream"));
                TRunsNode runs(true, longCount);
                runs.Fill();
                TRunsNode single(false, longCount);
                single.Fill();
                const TBytes bytes = RunsWritten(single, c.Make, own);
                EXPECT_FALSE(bytes.empty());
                EXPECT_EQ(RunsWritten(runs, c.Make, own), bytes);
            }
        }
    }
}

// Read whole, cut anywhere or with a "Values" block that states too few bytes, runs give the
// numbers, results and messages of the numbers read one by one.
TEST_F(NumberRunsTest, CutRunsReadAsTheNumbersOneByOne)
{
    TRunsNode node(false, RunsLongCount);
    node.Fill();
    const TBytes image = RunsWritten(node, RunsBinaryMaker<TBinaryFilter32>(), false);
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own stream" : "plain stream");
        EXPECT_EQ(RunsReadBack(image, true, RunsLongCount, own),
                  RunsReadBack(image, false, RunsLongCount, own));
        for (std::size_t cut = 0; cut < image.size(); cut += cut < 80 ? 1 : 37) {
            SCOPED_TRACE(cut);
            const TBytes bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_EQ(RunsReadBack(bytes, true, RunsLongCount, own),
                      RunsReadBack(bytes, false, RunsLongCount, own));
        }
        for (std::uint32_t stated = 0; stated < 60; ++stated) {
            SCOPED_TRACE(stated);
            TBytes bytes = image;
            bytes[20] = static_cast<std::uint8_t>(stated >> 24);
            bytes[21] = static_cast<std::uint8_t>(stated >> 16);
            bytes[22] = static_cast<std::uint8_t>(stated >> 8);
            bytes[23] = static_cast<std::uint8_t>(stated);
            EXPECT_EQ(RunsReadBack(bytes, true, RunsLongCount, own),
                      RunsReadBack(bytes, false, RunsLongCount, own));
        }
    }
}
