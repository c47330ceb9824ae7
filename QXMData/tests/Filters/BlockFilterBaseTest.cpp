// What every filter shares, seen through the test filter: results and messages, context
// texts, the version tests, the file header, progress, the step after loading, the stream
// dump and the file-name form.

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::PutU32;
using Testing::TBytes;
using Testing::TTestFilter;
using Testing::TWordNode;

namespace {

// An empty fixture: the tests share no members through it. Each one builds its own stream, filter
// and node, often from a byte image written out by hand, and checks the result code, the messages
// and the bytes left behind.
class BlockFilterBaseTest : public Testing::TQXMDataTest
{};

// A test filter whose walk state a test may set, and whose header step it may run alone.
class TProbeFilter : public TTestFilter
{
public:
    using TBlockFilterBase::DoFileHeader;
    using TBlockFilterBase::GetWriteTime;
    using TBlockFilterBase::SetIOState;
    using TTestFilter::TTestFilter;
};

// The low byte is zero, so a test can set the marker bit 0x40 or add 1 without a carry. The header
// cases depend on this when they build 0x08020040 and 0x08020041.
constexpr std::uint32_t DataVersion = 0x08020000;
// Must stay below DataVersion, or the files this program writes would be refused by its own header
// test. 0x07000000 itself is accepted and 0x06FFFFFF is not.
constexpr std::uint32_t LowestFileVersion = 0x07000000;

// Fills just the four values that describe this program. Values 4 to 6 take what a file's header
// says (its version, its lowest software, its lowest firmware) and are set by reading or directly
// by a test.
TBlockFilterVersion ProgramVersion()
{
    TBlockFilterVersion version;
    version.Values[0] = DataVersion;
    version.Values[1] = 0x08000000;  // the lowest program that reads what this one writes
    version.Values[2] = 0x01020000;  // the lowest firmware
    version.Values[3] = LowestFileVersion;
    return version;
}

// The 20 header bytes: the file ID as 4 single-byte characters, four big-endian words.
TBytes Header(const char* fileID,
              std::uint32_t fileVersion,
              std::uint32_t writeTime,
              std::uint32_t lowestSoftware,
              std::uint32_t lowestFirmware)
{
    // Takes exactly four characters, so fileID must hold at least that many; the terminating zero
    // is not copied.
    TBytes bytes(fileID, fileID + 4);
    PutU32(bytes, fileVersion);
    PutU32(bytes, writeTime);
    PutU32(bytes, lowestSoftware);
    PutU32(bytes, lowestFirmware);
    return bytes;
}

// A word node's image: its block (id 1) around its "Values" block around the word.
TBytes WordNodeImage(std::uint16_t word)
{
    // Each block starts with three big-endian words: the id, a word that is zero here, and the
    // length of what follows. The outer length is 14, the 12 bytes of the inner block's start plus
    // 2 for the word. With 0xBEEF the image ends in 0xBE, 0xEF and is 26 bytes long.
    return {0,
            0,
            0,
            1,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            14,
            0,
            0,
            0,
            1,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            2,
            static_cast<std::uint8_t>(word >> 8),
            static_cast<std::uint8_t>(word)};
}

// The first argument is taken by value and serves as the buffer, so neither of the caller's
// vectors changes.
TBytes Concat(TBytes a, const TBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void Fill(Platform::TMemoryStream& stream, const TBytes& bytes)
{
    // An empty vector's data() may be null, so the write is skipped when there are no bytes.
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end. Without the rewind a filter reading from the current
    // position would find nothing.
    stream.SetPosition(0);
}

TBytes FileBytes(const char* path)
{
    // Binary mode keeps line-end bytes untranslated. A file that cannot be opened gives an empty
    // vector, which then fails the comparison with the expected bytes.
    std::ifstream file(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Counts its after-loading steps and what the progress monitor had seen by then.
class TLoadingNode : public TWordNode
{
public:
    explicit TLoadingNode(Testing::TRecordingProgressMonitor* monitor = nullptr)
        : TWordNode(nullptr, 1)
        , FMonitor(monitor)
    {}

    void DoAfterLoading(TBlockFilter* filter) override
    {
        // Tests use the count to tell a finished read (1) from a refused or cut one (0).
        ++Loaded;
        // Copies the list rather than pointing at it, because the monitor goes on recording: the
        // "EndTask" that follows this step must not show up in the copy.
        if (FMonitor)
            CallsWhenLoading = FMonitor->Calls;
        TWordNode::DoAfterLoading(filter);
    }

    int Loaded = 0;
    std::vector<std::string> CallsWhenLoading;

private:
    // Not owned and may be null, in which case CallsWhenLoading stays empty. The monitor must
    // outlive the reads made with this node.
    Testing::TRecordingProgressMonitor* FMonitor;
};

// Progress due times are one value for the process: every test starts its clock far beyond
// what any earlier one reached.
std::int64_t FreshMonotonicNs()
{
    // Nanoseconds. The step is a million seconds, while a test here advances its clock by a few
    // seconds at most, so a due time left by one test lies in the past for the next. A start below
    // an old due time would hold back the first callback.
    static std::int64_t next = 100'000'000'000'000'000;
    next += 1'000'000'000'000'000;
    return next;
}

}  // namespace

// Texts are compared character by character, including the full stop that "End of list reached"
// lacks. Codes without a text of their own, among them 1, 4 and 65535, share one fallback instead
// of failing.
TEST_F(BlockFilterBaseTest, ResultCodesHaveTheirTexts)
{
    struct TCase
    {
        std::uint16_t Code;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {0, u"Ok"},
        {1, u"(No error text.)"},
        {2, u"End of block reached."},
        {3, u"End of list reached"},
        {99, u"General warning."},
        {100, u"Block too short or name of value not found."},
        {101, u"Block too long, not all data read."},
        {102, u"Value has not the expected type."},
        {103, u"Data validation reports at least one incorrect item!"},
        {999, u"General Error."},
        {1000, u"Software version is lower than needed for this file."},
        {1001, u"File version is lower than needed for this software."},
        {1002, u"Element to be read overlaps end of block."},
        {1003, u"(No error text.)"},
        {1004, u"(No error text.)"},
        {1005, u"XML section contains no text for the value."},
        {1006, u"Wrong file ID."},
        {1007, u"CRC check failed."},
        {1008, u"File shorter than block size."},
        {1009, u"Internal hardware database is not compatible with the file"},
        {1010, u"Internal hardware database misses description for project data!"},
        {1011, u"A block object instance is required!"},
        {1013, u"List holds more elements than there are numbers for them."},
        {4, u"(No error text.)"},
        {65535, u"(No error text.)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(FilterResultText(TFilterResult{c.Code}), c.Text);
    }
}

// Result and message list follow separate rules. 98 raises the result but leaves no message; 99
// does both; 100 after 1007 leaves the result at 1007 and is still recorded.
TEST_F(BlockFilterBaseTest, SetResultKeepsTheHighestAndRecordsCodesAbove98)
{
    struct TStep
    {
        std::uint16_t Code;
        std::uint16_t Result;  // afterwards
        bool Recorded;
    };
    const TStep steps[] = {
        {2, 2, false},  {0, 2, false},  {1, 2, false},      {3, 3, false},     {98, 98, false},
        {99, 99, true}, {3, 99, false}, {1007, 1007, true}, {100, 1007, true},
    };
    Platform::TMemoryStream stream;
    TTestFilter filter(stream, bffNoHeader);
    std::vector<UString> lines;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Code);
        filter.SetResult(TFilterResult{step.Code});
        EXPECT_EQ(filter.GetResult(), TFilterResult{step.Result});
        // Messages are numbered from 1 in the order they were set, so the size before the push
        // plus one is the number. The first line is "\n1 - : 99 (General warning.)", with the line
        // break in front of each entry rather than after it.
        if (step.Recorded)
            lines.push_back(Platform::Format(u"\n%u - : %u (%s)", lines.size() + 1, step.Code,
                                             FilterResultText(TFilterResult{step.Code})));
        // Checked after each step, so that a code that should not be recorded is caught at its own
        // step and not just in the final text.
        ASSERT_EQ(filter.GetMessageCount(), lines.size());
    }
    // A top-level filter's context is ":" alone.
    UString text;
    filter.GetMessagesText(text);
    UString expected;
    for (const UString& line : lines)
        expected += line;
    EXPECT_EQ(text, expected);
    // The worst message is picked by code, not by order: 100 was recorded last, yet 1007 is
    // returned.
    EXPECT_EQ(filter.GetWorstMessage()->IOState, 1007);
}

TEST_F(BlockFilterBaseTest, FreshFilterHasNoMessagesUntilTheOkMessage)
{
    Platform::TMemoryStream stream;
    TTestFilter filter(stream, bffNoHeader);
    UString text = u"Summary:";
    // The text is appended, so "Summary:" stays in front. This has to come before GetWorstMessage,
    // which puts an Ok message into the empty list and so ends the state tested here.
    filter.GetMessagesText(text);
    EXPECT_EQ(text, u"Summary:\nNO messages from blockfilter.");
    const TBlockMsg* worst = filter.GetWorstMessage();
    ASSERT_NE(worst, nullptr);
    EXPECT_EQ(worst->GetText(), u" 0 (Ok)");
    EXPECT_EQ(filter.GetMessageCount(), 1u);
    // The second call returns the same object: the Ok message is made once and then found in the
    // list.
    EXPECT_EQ(filter.GetWorstMessage(), worst);
}

namespace {

// Its word in "Values", then a word node under a name with characters that are no letters
// or digits.
class TContextNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TContextNode")

    TContextNode()
        : TBlockObject(nullptr, 0, false, 0)
        , FSubNode(this)
    {}

    // The inner braces end the "Values" block before the sub-object is streamed. This makes the
    // two blocks siblings; without them the sub-object would sit inside "Values" and both the
    // lengths and the context texts would differ.
    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FWord", FWord);
        }
        (void)filter->DoIONamedBO(u"&F_Sub-1", FSub, 2);
    }

    unsigned short FWord = 0;
    TWordNode FSubNode;
    IBlockObject* FSub = &FSubNode;
};

}  // namespace

// Shows that a failed value does not stop the read: the sub-object is still visited after the
// outer word fails, which gives two messages. The name "&F_Sub-1" appears as "FSub1", its other
// characters dropped.
TEST_F(BlockFilterBaseTest, ContextTextNamesTheBlocksAndTheValue)
{
    // Both "Values" blocks are empty: each word read gives 100 where it was asked for.
    TBytes bytes;
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    // The outer length covers everything after the first 12 bytes: 12 for the empty "Values"
    // block, 12 for the start of the sub-object's block and 12 for the empty "Values" block inside
    // it.
    PutU32(bytes, 36);
    const TBytes emptyValues = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes = Concat(bytes, emptyValues);
    // The id 2 is the one TContextNode passes to DoIONamedBO, and the length 12 is the empty
    // "Values" block it holds.
    const TBytes subHeader = {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 12};
    bytes = Concat(Concat(bytes, subHeader), emptyValues);

    Platform::TMemoryStream stream;
    Fill(stream, bytes);
    TTestFilter filter(stream, bffNoHeader);
    filter.SetFullContexts(true);
    TContextNode node;
    EXPECT_EQ(filter.GetContextText(), u":");
    EXPECT_EQ(filter.Read(u"QP8A", &node), frBlockTooShort);
    TBlockMsgVector& messages = filter.GetMessages();
    ASSERT_EQ(messages.Size(), 2u);
    EXPECT_EQ(messages[0]->Context.GetText(), u":QP8A:Values:FWord");
    EXPECT_EQ(messages[1]->Context.GetText(), u":QP8A:FSub1:Values:FWord");
    // The names are taken off again as the blocks end, even though reads inside them failed.
    EXPECT_EQ(filter.GetContextText(), u":");
}

// The marker is bit 0x40 and is ignored on both sides: 0x08000042 against 0x08000041 compares as
// 0x08000002 against 0x08000001. File version 0 means none is known, and then each of the four
// tests answers false, even "equal" against 0. Code that asks for "not less" therefore gets a
// different answer than code that asks for "at least".
TEST_F(BlockFilterBaseTest, VersionTestsCompareWithTheFileVersionWithoutTheMarker)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t FileVersion;
        std::int64_t Given;
        bool Less, Greater, Equal, AtLeast;
    };
    const TCase cases[] = {
        {"no file version", 0, 0x08000000, false, false, false, false},
        {"no file version, given 0", 0, 0, false, false, false, false},
        {"equal", 0x08000000, 0x08000000, false, false, true, true},
        {"marker in the file", 0x08000040, 0x08000000, false, false, true, true},
        {"marker given", 0x08000000, 0x08000040, false, false, true, true},
        {"file lower", 0x07630000, 0x08000000, true, false, false, false},
        {"file higher", 0x08000042, 0x08000000, false, true, false, true},
        {"file higher than a marked one", 0x08000042, 0x08000041, false, true, false, true},
        {"high half given", 0x08000000, 0x100000000 + 0x08000000, true, false, false, false},
        {"negative given", 0x08000000, -1, false, true, false, true},
        {"highest file version", 0xFFFFFFFF, 0x7FFFFFFF, false, true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::TMemoryStream stream;
        TTestFilter filter(stream, bffNoHeader);
        // Value 4 is the file version. Setting it directly spares the test a header to read.
        filter.GetVersion().Values[4] = c.FileVersion;
        EXPECT_EQ(filter.IsFileVersionLess(c.Given), c.Less);
        EXPECT_EQ(filter.IsFileVersionGreater(c.Given), c.Greater);
        EXPECT_EQ(filter.IsFileVersionEqual(c.Given), c.Equal);
        EXPECT_EQ(filter.IsFileVersionAtLeast(c.Given), c.AtLeast);
    }
}

// Both limits lose the marker as the file version does, so 0x08000040 to 0x08000040 holds
// 0x08000000. File version 0 lies in no range, not even in one that starts at 0.
TEST_F(BlockFilterBaseTest, VersionRangeHoldsBothEnds)
{
    struct TCase
    {
        std::uint32_t FileVersion;
        std::int64_t From, To;
        bool In;
    };
    const TCase cases[] = {
        {0x08000000, 0x07000000, 0x09000000, true},
        {0x08000000, 0x08000000, 0x08000000, true},
        {0x08000040, 0x08000000, 0x08000000, true},
        {0x08000000, 0x08000040, 0x08000040, true},
        {0x08000000, 0x08000001, 0x09000000, false},
        {0x08000000, 0x07000000, 0x07FFFFFF, false},
        {0, 0, 0x7FFFFFFF, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.From);
        Platform::TMemoryStream stream;
        TTestFilter filter(stream, bffNoHeader);
        filter.GetVersion().Values[4] = c.FileVersion;
        EXPECT_EQ(filter.IsFileVersionInRange(c.From, c.To), c.In);
    }
}

TEST_F(BlockFilterBaseTest, HeaderIsWrittenBeforeTheTopBlock)
{
    // The second argument is the wall clock in microseconds. The header holds whole seconds:
    // 1,700,000,000, which is 0x6553F100, with the 123 microseconds dropped.
    Platform::TManualTimeSource clock(0, 1'700'000'000'000'123);
    const Platform::TTimeSourceScope time(clock);
    const TBlockFilterVersion version = ProgramVersion();
    TWordNode node(nullptr, 1);
    node.FWord = 0xBEEF;
    Platform::TMemoryStream stream;
    TProbeFilter writer(stream, 0, &version);
    EXPECT_EQ(writer.Write(u"QP8A", &node), frOk);
    // The header takes its words from values 0, 1 and 2 of the program's version with the time
    // after the first. Value 3, the lowest file version, is a rule for reading and is not written.
    const TBytes expected = Concat(Header("QP8A", DataVersion, 0x6553F100, 0x08000000, 0x01020000),
                                   WordNodeImage(0xBEEF));
    EXPECT_EQ(Testing::BytesOf(stream), expected);
    EXPECT_EQ(writer.GetWriteTime().GetValue(), 0x6553F100u);

    // With 0x2000 the time the filter holds: 0 after Init.
    Platform::TMemoryStream kept;
    TTestFilter keeper(kept, bffKeepWriteTime, &version);
    EXPECT_EQ(keeper.Write(u"QP8A", &node), frOk);
    EXPECT_EQ(Testing::BytesOf(kept), Concat(Header("QP8A", DataVersion, 0, 0x08000000, 0x01020000),
                                             WordNodeImage(0xBEEF)));
}

// Reads a file of an older version and writes it back with the same filter. The clock is set to
// another time than the file's, so a time that was not kept would show up as 0x6553F100.
TEST_F(BlockFilterBaseTest, KeptWriteTimeIsTheOneReadBefore)
{
    Platform::TManualTimeSource clock(0, 1'700'000'000'000'000);
    const Platform::TTimeSourceScope time(clock);
    const TBlockFilterVersion version = ProgramVersion();
    Platform::TMemoryStream stream;
    Fill(stream, Concat(Header("QP8A", 0x07630000, 0x12345678, 0x07000000, 0x01000000),
                        WordNodeImage(0x0102)));
    TTestFilter filter(stream, bffKeepWriteTime, &version);
    TWordNode node(nullptr, 1);
    EXPECT_EQ(filter.Read(u"QP8A", &node), frOk);
    EXPECT_EQ(node.FWord, 0x0102);
    // Reading fills values 4 to 6 from the file and leaves the program's own values alone, which
    // is why the write below puts DataVersion and not 0x07630000 into the header.
    EXPECT_EQ(filter.GetVersion().Values[4], 0x07630000u);
    EXPECT_EQ(filter.GetVersion().Values[5], 0x07000000u);
    EXPECT_EQ(filter.GetVersion().Values[6], 0x01000000u);
    EXPECT_TRUE(filter.IsFileVersionLess(0x08000000));
    EXPECT_EQ(filter.Write(u"QP8A", &node), frOk);
    // The stream holds one header and one node, 46 bytes, so the write replaced what had been read
    // instead of following it.
    EXPECT_EQ(Testing::BytesOf(stream),
              Concat(Header("QP8A", DataVersion, 0x12345678, 0x08000000, 0x01020000),
                     WordNodeImage(0x0102)));
}

// Three tests can refuse a file: the ID, which must match in case too (1006), a lowest software
// above this program (1000) and a file version below the lowest one accepted (1001). Both limits
// themselves pass, and the marker 0x40 is ignored: 0x08020041 counts as 0x08020001, one above
// 0x08020000, and is refused.
TEST_F(BlockFilterBaseTest, HeaderRefusesWhatThisProgramCannotRead)
{
    struct TCase
    {
        const char* Name;
        const char* FileID;
        std::uint32_t FileVersion;
        std::uint32_t LowestSoftware;
        std::uint16_t Expected;
    };
    const TCase cases[] = {
        {"another file ID", "QP8B", DataVersion, 0x08000000, 1006},
        {"another case of the file ID", "qp8a", DataVersion, 0x08000000, 1006},
        {"lowest software is this program", "QP8A", DataVersion, DataVersion, 0},
        {"lowest software with the marker", "QP8A", DataVersion, DataVersion | 0x40, 0},
        {"lowest software just above", "QP8A", DataVersion, DataVersion + 1, 1000},
        {"lowest software just above, marked", "QP8A", DataVersion, (DataVersion + 1) | 0x40, 1000},
        {"file at the lowest version", "QP8A", LowestFileVersion, 0x07000000, 0},
        {"file marked at the lowest version", "QP8A", LowestFileVersion | 0x40, 0x07000000, 0},
        {"file below the lowest version", "QP8A", LowestFileVersion - 1, 0x07000000, 1001},
        {"file version 0", "QP8A", 0, 0x07000000, 1001},
    };
    const TBlockFilterVersion version = ProgramVersion();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::TMemoryStream stream;
        Fill(stream, Concat(Header(c.FileID, c.FileVersion, 1, c.LowestSoftware, 0),
                            WordNodeImage(0xBEEF)));
        TTestFilter filter(stream, 0, &version);
        TLoadingNode node;
        // A value unlike the 0xBEEF in the stream, so that an untouched word can be told from one
        // that was read.
        node.FWord = 0x1111;
        const TFilterResult expected{c.Expected};
        EXPECT_EQ(filter.Read(u"QP8A", &node), expected);
        if (c.Expected == 0) {
            EXPECT_EQ(node.FWord, 0xBEEF);
            EXPECT_EQ(node.Loaded, 1);
            continue;
        }
        // Nothing after the header was read, and nothing was finished.
        EXPECT_EQ(node.FWord, 0x1111);
        EXPECT_EQ(node.Loaded, 0);
        const TBlockMsg* worst = filter.GetWorstMessage();
        EXPECT_EQ(worst->IOState, static_cast<std::int16_t>(c.Expected));
        // The refusal comes before the top block is entered, so its context holds no block name.
        EXPECT_EQ(worst->Context.GetText(), u":");
        EXPECT_EQ(filter.GetMessageCount(), 1u);
    }
}

TEST_F(BlockFilterBaseTest, MessageOfTheFileVersionStaysAfterItsResultIsCleared)
{
    // The stream ends inside the file version.
    const TBlockFilterVersion version = ProgramVersion();
    Platform::TMemoryStream stream;
    // The file ID is complete but just two of the four bytes of the file version follow.
    Fill(stream, {'Q', 'P', '8', 'A', 0x08, 0x02});
    TTestFilter filter(stream, 0, &version);
    TLoadingNode node;
    EXPECT_EQ(filter.Read(u"QP8A", &node), frValuePastBlock);
    TBlockMsgVector& messages = filter.GetMessages();
    // At least one message is asked for, not exactly one, as what follows in the header may add
    // its own. The first must be the one about the file version.
    ASSERT_GE(messages.Size(), 1u);
    EXPECT_EQ(messages[0]->IOState, 1002);
    EXPECT_EQ(node.Loaded, 0);
}

// Without a header there is no file version, and values left from an earlier read must not answer
// for it. They are set to something else first so that the clearing can be seen.
TEST_F(BlockFilterBaseTest, WithoutHeaderTheReadVersionsAreCleared)
{
    const TBlockFilterVersion version = ProgramVersion();
    Platform::TMemoryStream stream;
    TProbeFilter filter(stream, bffNoHeader, &version);
    for (int i = 4; i < 7; ++i)
        filter.GetVersion().Values[i] = 0x08000000;
    // The header step is run alone here, outside Read, so the test itself has to say that the
    // filter is reading.
    filter.SetIOState(ioRead);
    EXPECT_EQ(filter.DoFileHeader(), frOk);
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(filter.GetVersion().Values[i], 0u) << i;
    EXPECT_EQ(filter.GetVersion().Values[0], DataVersion);
    // With the version cleared to 0 the answer is false even for a higher version. The stream
    // stays empty because the header step neither reads nor writes in this mode.
    EXPECT_FALSE(filter.IsFileVersionLess(0x09000000));
    EXPECT_EQ(stream.GetSize(), 0);
}

TEST_F(BlockFilterBaseTest, ProgressCallbackRunsAtMostOncePerInterval)
{
    Platform::TManualTimeSource clock(FreshMonotonicNs(), 0);
    const Platform::TTimeSourceScope time(clock);
    Platform::TMemoryStream stream;
    Fill(stream, TBytes(10, 0));
    // Neither 0 nor the end, so that position and total can be told apart in the report.
    stream.SetPosition(4);
    TProbeFilter filter(stream, bffNoHeader);
    struct TCall
    {
        void* UserData;
        TBlockFilter* Filter;
        std::int64_t Total;
        std::int64_t Position;
        bool operator==(const TCall&) const = default;
    };
    std::vector<TCall> calls;
    int user = 0;
    filter.SetProgressCallback(
        [&calls](void* userData, TBlockFilter& of, std::int64_t total, std::int64_t position) {
            calls.push_back({userData, &of, total, position});
        },
        &user, 100);
    EXPECT_EQ(filter.GetProgressInterval(), 100u);
    EXPECT_EQ(filter.GetProgressCallback().UserData, &user);

    filter.SetIOState(ioRead);
    struct TStep
    {
        std::int64_t AdvanceMs;
        std::size_t Calls;  // afterwards
    };
    // The interval is 100 ms and the first report goes out at once. The calls then come at 0, 50,
    // 99, 100, 199, 449 and 549 ms: 99 is too early, 100 is due, and the long step to 449 gives
    // one callback, not two.
    const TStep steps[] = {{0, 1}, {0, 1}, {50, 1}, {49, 1}, {1, 2}, {99, 2}, {250, 3}, {100, 4}};
    for (const TStep& step : steps) {
        // Advance takes microseconds, hence the factor 1000.
        clock.Advance(step.AdvanceMs * 1000);
        filter.ReportProgress();
        EXPECT_EQ(calls.size(), step.Calls) << step.AdvanceMs;
    }
    // Reading: the stream's size and position.
    EXPECT_EQ(calls.back(), (TCall{&user, &filter, 10, 4}));

    // Writing: 0 and the processed count.
    filter.SetIOState(ioWrite);
    // No bytes are written, so the 7 can come from the processed count alone. The total is given
    // as 0 because the final size is not known while writing.
    filter.AddProcessedCount(7);
    clock.Advance(100'000);
    filter.ReportProgress();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls.back(), (TCall{&user, &filter, 0, 7}));

    // Without a stream nothing is reported.
    TInitFilter init(ioClearValues);
    // The interval is 0 and the clock moves on by a second, so timing cannot be what holds the
    // callback back; the missing stream is.
    init.SetProgressCallback(
        [&calls](void*, TBlockFilter&, std::int64_t, std::int64_t) { calls.push_back({}); },
        nullptr, 0);
    clock.Advance(1'000'000);
    init.ReportProgress();
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(BlockFilterBaseTest, WithoutCallbackShowProgressFeedsTheMonitor)
{
    Testing::TMonitorScope monitor;
    Platform::TMemoryStream stream;
    Fill(stream, TBytes(10, 0));
    stream.SetPosition(4);
    TTestFilter filter(stream, bffNoHeader);
    // With neither a callback nor ShowProgress the report goes nowhere; this must be checked
    // before the switch is set.
    filter.ReportProgress();
    EXPECT_TRUE(monitor.Monitor.Calls.empty());
    filter.SetShowProgress(true);
    EXPECT_TRUE(filter.GetShowProgress());
    filter.ReportProgress();
    EXPECT_EQ(monitor.Monitor.Calls,
              (std::vector<std::string>{"SetTaskSize(10)", "SetPosition(4)"}));

    // A callback takes the report instead.
    monitor.Monitor.Calls.clear();
    // The due time belongs to the callback path, so the clock is installed for this part. Without
    // a fresh start, a due time from another test could swallow the single call expected.
    Platform::TManualTimeSource clock(FreshMonotonicNs(), 0);
    const Platform::TTimeSourceScope time(clock);
    int called = 0;
    filter.SetProgressCallback(
        [&called](void*, TBlockFilter&, std::int64_t, std::int64_t) { ++called; }, nullptr, 100);
    filter.ReportProgress();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(monitor.Monitor.Calls.empty());
}

TEST_F(BlockFilterBaseTest, ChildFilterTakesOverProgressAndCounts)
{
    // A child filter is made in each block: seen from inside the word node's "Values" block.
    class TChildProbe : public TWordNode
    {
    public:
        TChildProbe()
            : TWordNode(nullptr, 1)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            // The scope makes filter refer to the child filter of the inner block, so the values
            // below must be read after this line and before the scope ends.
            const Testing::TValuesBlockScope values(filter);
            Depth = filter->GetDepth();
            Start = filter->GetProcessedStart();
            Interval = filter->GetProgressInterval();
            Show = filter->GetShowProgress();
            Parent = filter->GetParentFilter();
            filter->AddProcessedCount(3);
            // The delta is the count since this filter took over: it started at 5, 3 were added,
            // and so it is 3.
            Delta = filter->GetProcessedDelta();
            (void)filter->DoIO(u"FWord", FWord);
        }
        std::uint32_t Depth = 0, Start = 0, Interval = 0, Delta = 0;
        bool Show = false;
        TBlockFilter* Parent = nullptr;
    };
    Platform::TMemoryStream stream;
    TTestFilter filter(stream, bffNoHeader);
    filter.SetShowProgress(true);
    // The interval is handed down even when no callback is set.
    filter.SetProgressCallback(nullptr, nullptr, 250);
    filter.AddProcessedCount(5);
    TChildProbe node;
    EXPECT_EQ(filter.Write(u"Node", &node), frOk);
    EXPECT_EQ(node.Depth, 2u);  // the node's block, then its "Values" block
    EXPECT_EQ(node.Start, 5u);  // the node itself is counted by the filter that lists it
    EXPECT_EQ(node.Interval, 250u);
    EXPECT_TRUE(node.Show);
    EXPECT_NE(node.Parent, nullptr);
    // Two blocks deep, the parent is the filter of the node's own block, with the top-level filter
    // one step further up.
    EXPECT_NE(node.Parent, &filter);
    EXPECT_EQ(node.Delta, 3u);
    // The counts climb back as the blocks end: the 5, the node and the child's 3.
    EXPECT_EQ(filter.GetProcessedCount(), 9u);
    // The top-level filter started at 0, so its delta equals its count. The word itself adds
    // nothing, or the sum of 5, 1 and 3 would be exceeded.
    EXPECT_EQ(filter.GetProcessedDelta(), 9u);
    filter.ResetProcessedCount();
    EXPECT_EQ(filter.GetProcessedCount(), 0u);
}

// The step after loading runs whether or not the monitor is shown; what depends on the monitor is
// the task around it. An empty name is replaced in the task's title by "UNKNOWN-BO".
TEST_F(BlockFilterBaseTest, PrepareTaskOpensAroundTheStepAfterLoadingWhileTheMonitorIsActive)
{
    const TBytes image = WordNodeImage(0xBEEF);
    struct TCase
    {
        const char* Name;
        bool Shown;
        const char16_t* ReadName;
        std::vector<std::string> Calls;
    };
    const TCase cases[] = {
        {"shown", true, u"Node", {"BeginTask(Prepare objects in Node,1)", "EndTask(1)"}},
        {"shown, no name", true, u"", {"BeginTask(Prepare objects in UNKNOWN-BO,1)", "EndTask(1)"}},
        {"hidden", false, u"Node", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TMonitorScope monitor(c.Shown);
        Platform::TMemoryStream stream;
        Fill(stream, image);
        TTestFilter filter(stream, bffNoHeader);
        TLoadingNode node(&monitor.Monitor);
        EXPECT_EQ(filter.Read(c.ReadName, &node), frOk);
        EXPECT_EQ(node.Loaded, 1);
        EXPECT_EQ(monitor.Monitor.Calls, c.Calls);
        // The task was open while the step ran.
        if (!c.Calls.empty()) {
            // Exactly the "BeginTask" entry had been recorded when the step ran, so the "EndTask"
            // came after it.
            EXPECT_EQ(node.CallsWhenLoading, std::vector<std::string>{c.Calls[0]});
        }
    }

    // A failed read is not finished.
    Testing::TMonitorScope monitor;
    // Drops the word and the last byte of the inner block's length, leaving 23 of 26 bytes. The
    // read fails before the step after loading, so no task is opened either.
    const TBytes cut(image.begin(), image.end() - 3);
    Platform::TMemoryStream stream;
    Fill(stream, cut);
    TTestFilter filter(stream, bffNoHeader);
    TLoadingNode node(&monitor.Monitor);
    EXPECT_FALSE(IsFilterSuccess(filter.Read(u"Node", &node)));
    EXPECT_EQ(node.Loaded, 0);
    EXPECT_TRUE(monitor.Monitor.Calls.empty());
}

TEST_F(BlockFilterBaseTest, DumpStreamWritesTheWholeStreamOrLogsWhyNot)
{
    TCapturedFormatter log{u"-debug:0x105"};
    Platform::TMemoryStream stream;
    Fill(stream, {1, 2, 3});
    // A position in the middle shows two things: the dump still starts at byte 0, and it puts the
    // position back afterwards so that reading can go on.
    stream.SetPosition(1);
    TTestFilter filter(stream, bffNoHeader);
    filter.DumpStream(u"dump.bin");
    EXPECT_EQ(FileBytes("dump.bin"), (TBytes{1, 2, 3}));
    EXPECT_EQ(stream.GetPosition(), 1);
    EXPECT_EQ(log.TailsFrom("TBlockFilterBase::DumpStream"),
              std::vector<std::string>{
                  "TBlockFilterBase::DumpStream to file(dump.bin), size(3) bytes-writen(2)"});

    log.Clear();
    // A folder of that name makes opening the file for writing fail. The failure is logged, not
    // thrown, and the stream position is left alone.
    std::filesystem::create_directory("folder.bin");
    filter.DumpStream(u"folder.bin");
    EXPECT_EQ(log.TailsFrom("TBlockFilterBase::DumpStream"),
              std::vector<std::string>{"TBlockFilterBase::DumpStream to file(folder.bin), failed"});
    EXPECT_EQ(stream.GetPosition(), 1);

    log.Clear();
    // An init filter works without a stream, so there is nothing to dump; the check below makes
    // sure that no empty file is created either.
    TInitFilter streamless(ioClearValues);
    streamless.DumpStream(u"none.bin");
    EXPECT_EQ(log.TailsFrom("TBlockFilterBase::DumpStream"),
              std::vector<std::string>{"TBlockFilterBase::DumpStream : got invalid Stream, could "
                                       "not write to file(none.bin)"});
    EXPECT_FALSE(std::filesystem::exists("none.bin"));
}

// The two masks differ in their last digit, and the line is expected with the 6 but not with the
// 5.
TEST_F(BlockFilterBaseTest, TopLevelFilterLogsTheStreamedPropertiesWhenTheLogShowsAll)
{
    int value = 0;
    for (const char16_t* mask : {u"-debug:0x2006", u"-debug:0x2005"}) {
        TCapturedFormatter log{mask};
        {
            Platform::TMemoryStream stream;
            // The filter lives in a block of its own because the line is logged when it is
            // destroyed. The number in the line is the count of addresses inserted, here one.
            TTestFilter filter(stream, bffNoHeader);
            (void)filter.GetStreamedValues().Addresses.Insert(&value);
        }
        // Index 12 is the last character of "-debug:0x2006".
        const std::size_t expected = mask[12] == u'6' ? 1 : 0;
        EXPECT_EQ(log.LinesWith(u"TBlockFilter Streamed 1 Properties").size(), expected);
    }
}

// With a file name the filter holds a stream just while a call runs. The file can therefore be
// read back, or opened by a second filter, while the writer still exists.
TEST_F(BlockFilterBaseTest, FileNameFormOpensTheFileForEachCall)
{
    TWordNode node(nullptr, 1);
    node.FWord = 0xBEEF;
    TTestFilter writer(UString(u"node.bin"), bffNoHeader);
    EXPECT_EQ(writer.GetStream(), nullptr);
    EXPECT_EQ(writer.Write(u"Node", &node), frOk);
    EXPECT_EQ(writer.GetStream(), nullptr);  // closed when the call ended
    EXPECT_EQ(FileBytes("node.bin"), WordNodeImage(0xBEEF));

    TWordNode copy(nullptr, 1);
    TTestFilter reader(UString(u"node.bin"), bffNoHeader);
    EXPECT_EQ(reader.Read(u"Node", &copy), frOk);
    EXPECT_EQ(copy.FWord, 0xBEEF);

    TTestFilter missing(UString(u"missing.bin"), bffNoHeader);
    // The failed open is reported as the general error through the result and a message, not by an
    // exception.
    EXPECT_EQ(missing.Read(u"Node", &copy), frError);
    EXPECT_EQ(missing.GetWorstMessage()->IOState, 999);
}

// With bffManyObjects the stream stays open after a call and the next object goes behind the one
// before, so the file holds two 26-byte images in a row.
TEST_F(BlockFilterBaseTest, ManyObjectsKeepTheFileOpenBetweenCalls)
{
    TWordNode first(nullptr, 1);
    first.FWord = 0x0102;
    TWordNode second(nullptr, 1);
    second.FWord = 0x0304;
    {
        // The writer must be gone before the file is compared, since it is its end that closes the
        // file; until then bytes might still be waiting to be written.
        TTestFilter writer(UString(u"two.bin"), bffNoHeader | bffManyObjects);
        EXPECT_EQ(writer.Write(u"Node", &first), frOk);
        EXPECT_NE(writer.GetStream(), nullptr);
        EXPECT_EQ(writer.Write(u"Node", &second), frOk);
    }
    EXPECT_EQ(FileBytes("two.bin"), Concat(WordNodeImage(0x0102), WordNodeImage(0x0304)));
}
