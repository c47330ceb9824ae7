/*
 * Tests the binary block filter against literal byte images. Small node classes list their members
 * in DoIOObject, and the same listing runs for writing and for reading, so its order fixes the
 * byte layout. WriteBytes and ReadBytes compare whole images, while ReadWithMessages also gathers
 * the message codes, whose order is part of what is checked. BinaryMaker supplies filters that
 * leave out the file header by default, so offsets in most tests count from the ID byte of the top
 * block. Later tests damage good images and check which result, messages and log lines follow, and
 * that fields keep their values where reading must not reach them.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/FilterContract.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::Concat;
using Testing::CrcBytes;
using Testing::ReadBytes;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::TFixedNode;
using Testing::TRawNode;
using Testing::TValueNode;
using Testing::TWordNode;
using Testing::WriteBytes;

namespace {

// Adapts TBinaryFilter to the factory signature of the shared contract tests. The requested filter
// type is ignored, since this factory makes one class; stream, flags and version pass straight
// through to the constructor.
TBlockFilterFactory BinaryFilterFactory()
{
    return [](TFilterType, Platform::TStream& stream, std::uint16_t flags,
              const TBlockFilterVersion* version) {
        return std::make_unique<TBinaryFilter>(&stream, flags, version);
    };
}

}  // namespace

// Runs the shared FilterContractTest suite against this filter, so the tests below can concentrate
// on what is particular to the binary form: byte layout, sizes, compression and the CRC trailer.
INSTANTIATE_TEST_SUITE_P(BinaryFilter,
                         FilterContractTest,
                         testing::Values(Testing::TFilterContractFactory("BinaryFilter",
                                                                         BinaryFilterFactory(),
                                                                         TFilterType::ftBinary)));

namespace {

// Gives a maker that builds a fresh filter on whatever stream it is handed. The flags are captured
// by value, so the maker may outlive the call. A caller passing its own flags replaces the default
// and must include bffNoHeader again if it wants an image without the file header.
TFilterMaker BinaryMaker(std::uint16_t flags = bffNoHeader)
{
    return [flags](Platform::TStream& stream) {
        return std::make_unique<TBinaryFilter>(&stream, flags, nullptr);
    };
}

// The two arguments must be different vectors, because inserting a vector's own range into itself
// is not allowed.
void Append(TBytes& bytes, const TBytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The filled value node as the block table gives it: ID 7, option 0, Size 29; the "Values"
// block (ID 1, Size 15) with FNumber, FFlag, FBig, FChar; the sub-object's block (ID 2, Size
// 6) with its own "Values" block holding FWord.
const TBytes ValueNodeBytes = {
    0x07, 0x00, 0x00, 0x1D,                                      // top block
    0x01, 0x00, 0x00, 0x0F,                                      // "Values"
    0x01, 0x02, 0x03, 0x04,                                      // FNumber
    0x01,                                                        // FFlag
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,              // FBig -2
    0x00, 0x41,                                                  // FChar 'A'
    0x02, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02, 0xBE, 0xEF,  // "&FSub"
};

// Every plain value kind and a stream in one "Values" block.
class TBinKindsNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TBinKindsNode")

    TBinKindsNode()
        : TBlockObject(nullptr, 5, false, 0)
    {}

    // The calls run in image order, so moving one changes the expected bytes. The widths add up to
    // 1+2+4+1+2+2+4+8+8+1+4 = 37 bytes, the 0x25 in the "Values" header of EveryValueKind; the top
    // block adds that 4-byte header and gets 41, or 0x29.
    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"UChar", UChar);
        (void)filter->DoIO(u"UShort", UShort);
        (void)filter->DoIO(u"UInt", UInt);
        (void)filter->DoIO(u"Char", Char);
        (void)filter->DoIO(u"WChar", WChar);
        (void)filter->DoIO(u"Short", Short);
        (void)filter->DoIO(u"Int", Int);
        (void)filter->DoIO(u"Int64", Int64);
        (void)filter->DoIO(u"Double", Double);
        (void)filter->DoIO(u"Bool", Bool);
        (void)filter->DoIO(u"Hex", Hex, nullptr);
    }

    // The numeric members start at zero and Bool at false, values that differ from what
    // EveryValueKind expects, so a member that a read passed over would show up in the comparison.
    unsigned char UChar = 0;
    unsigned short UShort = 0;
    unsigned int UInt = 0;
    char Char = 0;
    char16_t WChar = 0;
    short Short = 0;
    int Int = 0;
    std::int64_t Int64 = 0;
    double Double = 0;
    bool Bool = false;
    THexUint Hex;
};

// A text value of the given options in the "Values" block.
class TTextValueNode : public TBlockObject
{
public:
    // The maximum length and the options belong to the object and do not appear in the image. A
    // reading node must therefore be built with the same two arguments as the writing one, as the
    // string tests do.
    QXM_BLOCK_CLASS_NAME("Test_ns::TTextValueNode")

    TTextValueNode(std::uint16_t maxLength, std::int32_t options)
        : TBlockObject(nullptr, 4, false, 0)
        , Text(u"", maxLength, options)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"Text", Text, nullptr);
    }

    TBVarString2 Text;
};

// Writes nothing; its block option is the test's.
class TNothingNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNothingNode")

    explicit TNothingNode(std::uint8_t option)
        : TBlockObject(nullptr, 6, false, 0)
    {
        // Sets the option before any filter sees the node. With 0x02 the block is written
        // compressed, although the object contributes no body bytes.
        SetBlockOption(option);
    }

    // Counts calls whichever way the filter goes, so a test can tell whether an empty block still
    // caused its object to be visited.
    void DoIOObject(TBlockFilter*& /*filter*/) override { ++Walks; }

    int Walks = 0;
};

// Up to three words; records what each read answered.
class TResultsNode : public TBlockObject
{
public:
    // The count may be at most 3, the length of Words; DoIOObject does not check it. Writing with
    // one count and reading with another imitates two versions of a class: 2 against 3 gives a
    // block that is too short, 3 against 2 one that is too long.
    QXM_BLOCK_CLASS_NAME("Test_ns::TResultsNode")

    explicit TResultsNode(std::size_t count)
        : TBlockObject(nullptr, 8, false, 0)
        , Count(count)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // Starts the record anew, so Results describes the latest walk alone, even if the same
        // node is written or read twice.
        Results.clear();
        {
            // The inner braces end the "Values" block before the sub-object is listed. Without
            // them the sub-block would land inside "Values" instead of after it, and the images
            // with ID 2 as a sibling would no longer match.
            const Testing::TValuesBlockScope values(filter);
            for (std::size_t i = 0; i < Count; ++i)
                Results.push_back(filter->DoIO(u"Word", Words[i]));
        }
        // A null Sub is normally left out of the listing altogether. AskForSub lists it all the
        // same, so the filter meets a member that has no object to take its block.
        if (Sub || AskForSub)
            (void)filter->DoIONamedBO(u"&Sub", Sub, 2);
    }

    std::size_t Count;
    // Three slots serve every count used in the tests. Slots the read does not fill stay 0.
    unsigned short Words[3] = {};
    // One entry per word in reading order, which lets a test see at which word the block ended and
    // not just the overall result.
    std::vector<TFilterResult> Results;
    // The tests point this at objects on their own stack, declared before the read or write and
    // alive until it is done.
    IBlockObject* Sub = nullptr;
    bool AskForSub = false;  // lists the member while it is null
};

// A word, then a list of words: the list may find its block ended already.
class TWordThenListNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWordThenListNode")

    TWordThenListNode()
        : TBlockObject(nullptr, 1, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        (void)filter->DoIO(u"Word", Word);
        // Leaving here still closes the "Values" block through the scope object, so the written
        // block holds the word alone, 2 bytes. A later read then finds the end of the block
        // exactly where the list would start.
        if (filter->GetIOState() == ioWrite)
            return;  // the list is empty
        // Must come before the item is asked for: within a list, an ended block is answered with
        // frEndOfList and no message, whereas a plain value asked for past the end gives code 100,
        // as ResultsAtTheEndsOfBlocks shows.
        filter->BeginList();
        // The element lives on the stack and is gone when DoIOObject returns. That suffices
        // because the test looks at ListResult and not at an item.
        TWordNode element(this);
        IBlockObject* item = &element;
        ListResult = filter->DoIONamedBO(u"Item", item, 0);
    }

    unsigned short Word = 0;
    // Starts as frOk, which differs from the frEndOfList the test expects, so a list that was
    // never asked for cannot pass.
    TFilterResult ListResult = frOk;
};

class BinaryFilterTest : public Testing::TQXMDataTest
{};

// Reads one image and returns the overall result. Message codes are appended to the vector, not
// put in place of its contents, so a caller that reuses the vector must clear it first. They are
// collected on success as well, since a read that merely warns leaves messages too.
TFilterResult ReadWithMessages(const TBytes& bytes,
                               IBlockObject& object,
                               std::vector<std::uint16_t>& codes,
                               std::uint16_t flags = bffNoHeader)
{
    TByteImageFilter reader(BinaryMaker(flags), bytes);
    const TFilterResult result = reader.Filter().Read(u"Node", &object);
    // The messages belong to the filter inside reader, so they are copied out as plain numbers
    // before reader goes out of scope.
    TBlockMsgVector& messages = reader.Filter().GetMessages();
    for (std::uint32_t i = 0; i < messages.Size(); ++i)
        codes.push_back(static_cast<std::uint16_t>(messages[i]->IOState));
    return result;
}

// Whether the bytes differ from the good ones only where the form observes nothing: the ID
// and option of a "Values" block (read whatever they are), the bits of a true bool, or the
// deflate bits after the end of the data, which inflate to the same body.
bool Unobserved(const TBytes& bytes, const TBytes& good, bool compressed)
{
    // A shortened image is never excused: a cut that reads back the same values has to fail the
    // test.
    if (bytes.size() != good.size())
        return false;
    // Finds the first differing byte and judges by that one, which suits images with a single
    // change. For identical images the index ends at the size, 33 for the plain node, which is
    // none of the excused positions.
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == good[at])
        ++at;
    // Offsets into ValueNodeBytes without a file header. 4 and 5 are ID and option of the outer
    // "Values" block, 27 and 28 those of the sub-object's. 12 is FFlag: changing 0x01 to 0x81
    // still reads as true, but 0x00 reads as false and must be noticed.
    if (!compressed)
        return at == 4 || at == 5 || at == 27 || at == 28 || (at == 12 && bytes[at] != 0);
    // Inflates what follows the 4-byte block header and the 4-byte length. A failed inflate comes
    // back as an empty vector.
    const auto inflate = [](const TBytes& image) {
        Platform::TMemoryStream source;
        source.WriteBuffer(image.data() + 8, static_cast<std::int64_t>(image.size() - 8));
        // The write left the position at the end; without going back to the start, InflateBody
        // would find no input.
        source.SetPosition(0);
        Platform::TMemoryStream body;
        // The length is stored high byte first. The first byte is widened to unsigned before the
        // shift, because a value of 0x80 or more shifted by 24 would not fit a signed int.
        const std::uint32_t length =
            static_cast<std::uint32_t>(image[4]) << 24 | image[5] << 16 | image[6] << 8 | image[7];
        const bool ok = InflateBody(source, source.GetSize(), length, body) == TInflateResult::irOk;
        return ok ? BytesOf(body) : TBytes{};
    };
    // Changes in the header or the length, offsets 0 to 7, are never excused. The check for an
    // empty result keeps two failed inflates from counting as equal bodies.
    return at >= 8 && !inflate(good).empty() && inflate(bytes) == inflate(good);
}

}  // namespace

TEST_F(BinaryFilterTest, NameKindAndHeaderSizes)
{
    Platform::TMemoryStream stream;
    TBinaryFilter filter(&stream, 0, nullptr);
    EXPECT_EQ(filter.GetFilterName(), u"TBinaryFilter");
    EXPECT_EQ(filter.GetFilterKind(), fkBinaryFilter);
    // The two sizes differ by the 2-byte Size field: an ordinary header is ID, option and Size,
    // while a fixed-size block, such as the TFixedNode image in FixedSizeAndInlineBlocks, has ID
    // and option alone.
    EXPECT_EQ(filter.GetBlockHeaderSize(-1), 4);
    EXPECT_EQ(filter.GetBlockHeaderSize(8), 2);
}

TEST_F(BinaryFilterTest, NormalBlocksAsTheTableGivesThem)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    EXPECT_EQ(WriteBytes(node, BinaryMaker()), ValueNodeBytes);

    // The copy starts without the ID 7, so finding 7 afterwards shows that it came from the image.
    // AddSub has to run first, since the sub-object's block needs an object to be read into.
    TValueNode copy;
    copy.AddSub();
    ASSERT_EQ(ReadBytes(ValueNodeBytes, copy, BinaryMaker()), frOk);
    EXPECT_EQ(copy.GetID(), 7u);
    EXPECT_EQ(copy.FNumber, 0x01020304u);
    EXPECT_TRUE(copy.FFlag);
    EXPECT_EQ(copy.FBig, -2);
    EXPECT_EQ(copy.FChar, u'A');
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0xBEEF);
}

TEST_F(BinaryFilterTest, FileHeaderAndCrcTrailer)
{
    TWordNode node(nullptr, 3);
    node.FWord = 0x1234;
    // A word node in full: the inner Size is 2 for FWord, the outer Size is 6, the inner header
    // plus those 2 bytes.
    const TBytes block = {0x03, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02, 0x12, 0x34};
    // "Node", FileVersion 0, the write time the filter holds (0), both lowest versions 0.
    TBytes expected = {'N', 'o', 'd', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Append(expected, block);
    // The trailer is computed over header and block together, so it has to be appended last.
    Append(expected, CrcBytes(expected));
    // bffKeepWriteTime makes the filter write the time it already holds, 0 here. With the current
    // time the image would differ from run to run. bffNoHeader is absent, so the 20-byte header is
    // written.
    const std::uint16_t flags = bffCrcTrailer | bffKeepWriteTime;
    EXPECT_EQ(WriteBytes(node, BinaryMaker(flags)), expected);

    TWordNode copy(nullptr);
    EXPECT_EQ(ReadBytes(expected, copy, BinaryMaker(flags)), frOk);
    EXPECT_EQ(copy.FWord, 0x1234);

    // One changed body byte: the check fails before anything is read.
    TBytes changed = expected;
    // The header takes 20 bytes and the two block headers 8 more, so index 28 is the high byte of
    // FWord; 0x12 becomes 0x52. The image is well formed apart from this, and without the CRC
    // check 0x5234 would be read.
    changed[28] ^= 0x40;
    TWordNode untouched(nullptr);
    std::vector<std::uint16_t> codes;
    EXPECT_EQ(ReadWithMessages(changed, untouched, codes, flags), TFilterResult{1007});
    EXPECT_EQ(untouched.FWord, 0);
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{1007}));
}

TEST_F(BinaryFilterTest, AStreamShorterThanItsTrailerFailsBeforeAnythingIsRead)
{
    // The trailer is 4 bytes long, so neither 0 nor 3 bytes can hold one. Both must give the
    // ordinary CRC failure, with no second message from an attempt to read a header.
    for (const TBytes& bytes : {TBytes{}, TBytes{1, 2, 3}}) {
        TWordNode node(nullptr);
        std::vector<std::uint16_t> codes;
        EXPECT_EQ(ReadWithMessages(bytes, node, codes, bffNoHeader | bffCrcTrailer),
                  TFilterResult{1007});
        EXPECT_EQ(codes, (std::vector<std::uint16_t>{1007}));
    }
}

TEST_F(BinaryFilterTest, EveryValueKind)
{
    TBinKindsNode node;
    node.UChar = 0x81;
    node.UShort = 0x8283;
    node.UInt = 0x84858687;
    node.Char = 'x';
    node.WChar = u'\u20AC';
    node.Short = -2;
    node.Int = -3;
    node.Int64 = 0x0102030405060708;
    node.Double = 1.5;
    node.Bool = true;
    (void)node.Hex.SetValue(0xA1B2C3D4);
    // Numbers stand high byte first and negative ones in two's complement: Short -2 is FF FE, Int
    // -3 is FF FF FF FD. The values follow each other without padding, so UShort begins at the odd
    // offset 9.
    const TBytes expected = {
        0x05, 0x00, 0x00, 0x29, 0x01, 0x00, 0x00, 0x25,  // blocks
        0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 'x',   // UChar UShort UInt Char
        0x20, 0xAC, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD,  // WChar Short Int
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // Int64
        0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // Double 1.5
        0x01, 0xA1, 0xB2, 0xC3, 0xD4,                    // Bool, THexUint
    };
    EXPECT_EQ(WriteBytes(node, BinaryMaker()), expected);

    TBinKindsNode copy;
    ASSERT_EQ(ReadBytes(expected, copy, BinaryMaker()), frOk);
    EXPECT_EQ(copy.UChar, 0x81);
    EXPECT_EQ(copy.UShort, 0x8283);
    EXPECT_EQ(copy.UInt, 0x84858687u);
    EXPECT_EQ(copy.Char, 'x');
    EXPECT_EQ(copy.WChar, u'\u20AC');
    EXPECT_EQ(copy.Short, -2);
    EXPECT_EQ(copy.Int, -3);
    EXPECT_EQ(copy.Int64, 0x0102030405060708);
    EXPECT_EQ(copy.Double, 1.5);
    EXPECT_TRUE(copy.Bool);
    EXPECT_EQ(copy.Hex.GetValue(), 0xA1B2C3D4u);
}

TEST_F(BinaryFilterTest, StringImagesInTheirForms)
{
    struct TCase
    {
        const char* Name;
        std::uint16_t MaxLength;
        std::int32_t Options;
        std::uint16_t Flags;
        const char16_t* Text;
        TBytes Image;
    };
    const TCase cases[] = {
        {"cp1252", 20, 0, 0, u"a\u20AC", {0x02, 'a', 0x80}},
        {"utf-16", 20, 0, bffWideStrings, u"a\u20AC", {0x04, 'a', 0x00, 0xAC, 0x20}},
        {"utf-8", 20, vsoUTF8, 0, u"a\u20AC", {0x04, 'a', 0xE2, 0x82, 0xAC}},
        {"fixed", 4, vsoFixedSize, 0, u"ab", {'a', 'b', 0x00, 0x00}},
        {"fixed utf-16",
         3,
         vsoFixedSize,
         bffWideStrings,
         u"ab",
         {'a', 0x00, 'b', 0x00, 0x00, 0x00}},
        {"big", 300, vsoBigSize, 0, u"ab", {0x00, 0x02, 'a', 'b'}},
        {"big utf-16", 300, vsoBigSize, bffWideStrings, u"a", {0x00, 0x02, 'a', 0x00}},
        {"empty", 20, 0, 0, u"", {0x00}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextValueNode node(c.MaxLength, c.Options);
        (void)node.Text.SetText(c.Text);
        // The longest image in the table has 6 bytes, so body and body + 4 both fit the low byte
        // of their Size fields. The "utf-8" image has 5 bytes, giving Sizes 5 and 9.
        const auto body = static_cast<std::uint8_t>(c.Image.size());
        const TBytes expected = Concat({{0x04, 0x00, 0x00, static_cast<std::uint8_t>(body + 4)},
                                        {0x01, 0x00, 0x00, body},
                                        c.Image});
        const auto flags = static_cast<std::uint16_t>(bffNoHeader | c.Flags);
        EXPECT_EQ(WriteBytes(node, BinaryMaker(flags)), expected);

        // Starts with other text so that the read has to replace it. This matters most for the
        // empty string, where an untouched fresh object would look right.
        TTextValueNode copy(c.MaxLength, c.Options);
        (void)copy.Text.SetText(u"old");
        ASSERT_EQ(ReadBytes(expected, copy, BinaryMaker(flags)), frOk);
        // The fixed-size cases must come back as "ab", without the zeros that fill the image.
        EXPECT_EQ(copy.Text.GetText(), Platform::UString(c.Text));
    }
}

TEST_F(BinaryFilterTest, TwoHundredCharactersWithTheOneBytePrefixKeep127InUtf16)
{
    // 200 characters need 400 bytes in UTF-16, more than a one-byte prefix can count. The largest
    // even number that fits is 254, or 127 whole characters; 255 would split one in half. The text
    // is shortened, and the write still succeeds.
    TTextValueNode node(255, 0);
    const Platform::UString text(200, u'x');
    (void)node.Text.SetText(text);
    const TBytes bytes = WriteBytes(node, BinaryMaker(bffNoHeader | bffWideStrings));
    ASSERT_EQ(bytes.size(), 4u + 4u + 1u + 254u);
    // Index 8 is the first byte after the two 4-byte block headers, the prefix itself.
    EXPECT_EQ(bytes[8], 254);
    TTextValueNode copy(255, 0);
    ASSERT_EQ(ReadBytes(bytes, copy, BinaryMaker(bffNoHeader | bffWideStrings)), frOk);
    EXPECT_EQ(copy.Text.GetText(), Platform::UString(127, u'x'));
}

TEST_F(BinaryFilterTest, FixedSizeAndInlineBlocks)
{
    TFixedNode fixed;
    fixed.Word = 0xCAFE;
    // No "Values" block and no Size: the 2-byte body follows ID and option directly, so reader and
    // writer must agree on the length by class.
    const TBytes fixedBytes = {0x09, 0x00, 0xCA, 0xFE};
    EXPECT_EQ(WriteBytes(fixed, BinaryMaker()), fixedBytes);
    TFixedNode fixedCopy;
    EXPECT_EQ(ReadBytes(fixedBytes, fixedCopy, BinaryMaker()), frOk);
    EXPECT_EQ(fixedCopy.Word, 0xCAFE);

    // BlockOption 0x01: the sub-object's "Values" block stands in its parent's body with no
    // header of its own.
    TValueNode node(nullptr, 7);
    node.Fill();
    node.FSub->SetBlockOption(0x01);
    TBytes expected = ValueNodeBytes;
    // Removes bytes 23 to 26, the sub-object's header 02 00 00 06. What follows, its "Values"
    // block, moves up, and the top Size drops from 29 to 25, or 0x19.
    expected.erase(expected.begin() + 23, expected.begin() + 27);
    expected[3] = 0x19;
    EXPECT_EQ(WriteBytes(node, BinaryMaker()), expected);
    TValueNode copy;
    copy.AddSub();
    // The option must be set on the reading side as well, before the read: with the header gone,
    // the image holds nothing that tells the filter this sub-object stands inline.
    copy.FSub->SetBlockOption(0x01);
    ASSERT_EQ(ReadBytes(expected, copy, BinaryMaker()), frOk);
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0xBEEF);
    EXPECT_EQ(copy.FNumber, 0x01020304u);
}

TEST_F(BinaryFilterTest, ABodyOf65536BytesNeedsABigBlock)
{
    // One byte more than a 16-bit Size can express, whose largest value is 65535.
    TBytes data(65536);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);

    TRawNode normal;
    normal.Data.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    TByteImageFilter writer(BinaryMaker());
    // The write is driven through the filter directly because it is expected to fail, and the
    // bytes produced up to then are still of interest.
    EXPECT_EQ(writer.Filter().Write(u"Node", &normal), TFilterResult{1003});
    const TBytes failed = writer.Bytes();
    ASSERT_GE(failed.size(), 4u);
    // The Size field of the failed block holds 0, not a number that would claim a usable body.
    EXPECT_EQ(TBytes(failed.begin(), failed.begin() + 4), (TBytes{0x03, 0x00, 0x00, 0x00}));

    TBlockStream big(nullptr, 3, 0);
    big.GetStream().WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    const TBytes bytes = WriteBytes(big, BinaryMaker());
    ASSERT_EQ(bytes.size(), 4u + data.size());
    // Taken together, the three bytes after the ID read 0x010000, which is 65536, the length of
    // the data.
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4), (TBytes{0x03, 0x01, 0x00, 0x00}));
    EXPECT_EQ(TBytes(bytes.begin() + 4, bytes.end()), data);

    TBlockStream copy(nullptr, 0, 0);
    ASSERT_EQ(ReadBytes(bytes, copy, BinaryMaker()), frOk);
    EXPECT_EQ(BytesOf(copy.GetStream()), data);
}

TEST_F(BinaryFilterTest, AStreamValueHoldsExactlyItsBlocksBytes)
{
    // A raw block between a leading and a trailing sibling in a parent block.
    TResultsNode parent(1);
    parent.Words[0] = 0x1111;
    TRawNode raw(2);
    raw.Data.WriteBuffer("abcde", 5);
    parent.Sub = &raw;
    // The raw bytes carry no length of their own; Size 5 in the block header is what delimits
    // them. The parent's 0x0F is the sum of 6 bytes for the "Values" block and 9 for the raw one.
    const TBytes bytes = WriteBytes(parent, BinaryMaker());
    const TBytes expected = {0x08, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x02, 0x11, 0x11,
                             0x02, 0x00, 0x00, 0x05, 'a',  'b',  'c',  'd',  'e'};
    EXPECT_EQ(bytes, expected);

    TResultsNode copy(1);
    TRawNode rawCopy(0);
    // Earlier contents must be replaced: the result has to be the 5 bytes of the block, with
    // nothing of "old" before or after them.
    rawCopy.Data.WriteBuffer("old", 3);
    copy.Sub = &rawCopy;
    ASSERT_EQ(ReadBytes(bytes, copy, BinaryMaker()), frOk);
    EXPECT_EQ(BytesOf(rawCopy.Data), (TBytes{'a', 'b', 'c', 'd', 'e'}));
}

TEST_F(BinaryFilterTest, ACompressedBlockOfAnObjectThatWritesNothing)
{
    // Size 0x0C counts the 4-byte length and the 8 zlib bytes, so a compressed block has a body
    // even when its object writes nothing.
    TNothingNode node(0x02);
    // Length 0, then the zlib data of no bytes at level 1.
    const TBytes expected = {0x06, 0x02, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00,
                             0x78, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(WriteBytes(node, BinaryMaker()), expected);
    // Built with option 0, yet the compressed image reads correctly: whether to inflate is decided
    // by the option byte in the block, not by the object.
    TNothingNode copy(0);
    EXPECT_EQ(ReadBytes(expected, copy, BinaryMaker()), frOk);
    // The object is visited once although the inflated body is empty.
    EXPECT_EQ(copy.Walks, 1);
    // With 0x0080 the block is a plain empty one, read without its object.
    EXPECT_EQ(WriteBytes(node, BinaryMaker(bffNoHeader | bffNoCompression)),
              (TBytes{0x06, 0x02, 0x00, 0x00}));
}

TEST_F(BinaryFilterTest, CompressedObjectsRoundTrip)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    node.SetBlockOption(0x02);
    const TBytes bytes = WriteBytes(node, BinaryMaker());
    EXPECT_EQ(bytes[1], 0x02);
    const std::uint32_t length =
        static_cast<std::uint32_t>(bytes[4]) << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7];
    // Counts the 15-byte "Values" body with its header and the 6-byte sub-block with its header:
    // 4+15+4+6 = 29. The compressed data can have another size.
    EXPECT_EQ(length, 29u);  // the body of the plain block
    TValueNode copy;
    copy.AddSub();
    ASSERT_EQ(ReadBytes(bytes, copy, BinaryMaker()), frOk);
    EXPECT_EQ(copy.FNumber, 0x01020304u);
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0xBEEF);
}

TEST_F(BinaryFilterTest, AStreamValueThatIsAWholeCompressedBodyRoundTrips)
{
    TRawNode node(3, 0x02);
    TBytes data(5000);
    // A pattern that repeats after 13 bytes compresses well, and a misplaced piece would still
    // show in the comparison.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i % 13);
    node.Data.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    const TBytes bytes = WriteBytes(node, BinaryMaker());
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 8),
              (TBytes{0x03, 0x02, static_cast<std::uint8_t>((bytes.size() - 4) >> 8),
                      static_cast<std::uint8_t>(bytes.size() - 4), 0x00, 0x00, 0x13, 0x88}));
    // A fresh node and filter read the same image twice; the second read must not depend on
    // anything the first one left behind. 5000 is 0x1388, the length stored in bytes 4 to 7, and
    // the data stream ends up positioned at its end.
    for (int round = 0; round < 2; ++round) {
        TRawNode copy(0, 0x02);
        ASSERT_EQ(ReadBytes(bytes, copy, BinaryMaker()), frOk);
        EXPECT_EQ(BytesOf(copy.Data), data);
        EXPECT_EQ(copy.Data.GetPosition(), 5000);
    }
}

TEST_F(BinaryFilterTest, TheInflateBoundAndBadBodiesFailTheBlock)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    node.SetBlockOption(0x02);
    const TBytes good = WriteBytes(node, BinaryMaker());
    // The zlib data alone, without the block header and the length, since the bound is reckoned
    // from the compressed bytes.
    const std::size_t zlib = good.size() - 8;
    struct TCase
    {
        const char* Name;
        TBytes Bytes;
    };
    TBytes tooLong = good;  // a length beyond 1032 per compressed byte
    // The smallest length over the bound, so the test fails if the limit is off by one on the
    // permissive side. It is stored high byte first, like any length in front of compressed data.
    const std::uint64_t beyond = InflateBound(static_cast<std::int64_t>(zlib)) + 1;
    tooLong[4] = static_cast<std::uint8_t>(beyond >> 24);
    tooLong[5] = static_cast<std::uint8_t>(beyond >> 16);
    tooLong[6] = static_cast<std::uint8_t>(beyond >> 8);
    tooLong[7] = static_cast<std::uint8_t>(beyond);
    TBytes huge = good;  // what a crafted file might demand
    huge[4] = huge[5] = huge[6] = huge[7] = 0xFF;
    TBytes shortBody = good;
    // The true length is 29, so changing the lowest byte gives 30 here and 28 in the next case,
    // with no carry into the other bytes. The zlib data stays intact, and the mismatch alone has
    // to be detected.
    shortBody[7] += 1;
    TBytes longBody = good;
    longBody[7] -= 1;
    TBytes checksum = good;
    // The last byte belongs to the checksum that ends the zlib data. The body itself still
    // inflates to the right bytes, but it must be refused.
    checksum.back() ^= 0x55;
    const TCase cases[] = {{"beyond the bound", tooLong},
                           {"4 GiB", huge},
                           {"inflates short", shortBody},
                           {"inflates long", longBody},
                           {"corrupt checksum", checksum}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must be created before the read, as it collects the lines logged while it exists.
        TCapturedFormatter log{u"-debug:0x2002"};
        TValueNode copy;
        copy.AddSub();
        std::vector<std::uint16_t> codes;
        EXPECT_EQ(ReadWithMessages(c.Bytes, copy, codes), frError);
        // No part of the body may reach the object, even where the data would inflate in part or
        // in full.
        EXPECT_EQ(copy.FNumber, 0u);
        EXPECT_EQ(log.TailsFrom("TBinaryFilter::ReadCompressedBlock - FAILED").size(), 1u);
        const auto failed = log.TailsFrom("TBinaryFilter::ReadCompressedBlock - FAILED");
        // The size check above does not stop the test when it fails, so this guard keeps failed[0]
        // from reaching into an empty vector.
        if (!failed.empty()) {
            EXPECT_NE(failed[0].find("context(:Node:"), std::string::npos) << failed[0];
        }
    }
}

TEST_F(BinaryFilterTest, ResultsAtTheEndsOfBlocks)
{
    // Two words written; reading three gives 2 at the exact end, then 100.
    TResultsNode two(2);
    two.Words[0] = 1;
    two.Words[1] = 2;
    const TBytes bytes = WriteBytes(two, BinaryMaker());
    TResultsNode three(3);
    std::vector<std::uint16_t> codes;
    EXPECT_EQ(ReadWithMessages(bytes, three, codes), frBlockTooShort);
    // Reading the second word uses up the block exactly: the answer is frEndOfBlock, but the value
    // is valid, as the check of Words[1] confirms. Only the third word finds nothing and causes a
    // message.
    EXPECT_EQ(three.Results, (std::vector<TFilterResult>{frOk, frEndOfBlock, frBlockTooShort}));
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{100}));
    EXPECT_EQ(three.Words[1], 2);

    // A list that finds its block ended ends with 3 and no message.
    TWordThenListNode listed;
    listed.Word = 5;
    const TBytes listBytes = WriteBytes(listed, BinaryMaker());
    TWordThenListNode listCopy;
    // ReadWithMessages appends, so the 100 from the first part has to be removed before the check
    // for no messages.
    codes.clear();
    EXPECT_EQ(ReadWithMessages(listBytes, listCopy, codes), frOk);
    EXPECT_EQ(listCopy.ListResult, frEndOfList);
    EXPECT_TRUE(codes.empty());
}

TEST_F(BinaryFilterTest, ABlockTooLongWarnsAndTheFollowingBlocksReadRight)
{
    TResultsNode newer(3);
    newer.Words[0] = 1;
    newer.Words[1] = 2;
    newer.Words[2] = 3;
    TWordNode sub(nullptr, 2);
    sub.FWord = 0x4242;
    newer.Sub = &sub;
    // The "Values" block holds 6 bytes, of which the older node takes 4. The filter must step over
    // the last 2 by the block's Size; otherwise the sub-object's header would be read from 00 03
    // and 0x4242 would not arrive.
    const TBytes bytes = WriteBytes(newer, BinaryMaker());

    TResultsNode older(2);
    // Listed after the block with the surplus, so its value proves that reading went on at the
    // right place.
    TWordNode subCopy(nullptr);
    older.Sub = &subCopy;
    std::vector<std::uint16_t> codes;
    EXPECT_EQ(ReadWithMessages(bytes, older, codes), frBlockTooLong);
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{101}));
    EXPECT_EQ(older.Words[1], 2);
    EXPECT_EQ(subCopy.FWord, 0x4242);
}

TEST_F(BinaryFilterTest, ErrorsOfBrokenBlocks)
{
    struct TCase
    {
        const char* Name;
        TBytes Bytes;
        TFilterResult Result;
        std::vector<std::uint16_t> Codes;
    };
    // In the first case the first word takes AA BB and the second finds one byte left, which gives
    // 1002; CC stays unread and 101 follows. The overall result is the error and not the later
    // warning. In the second case 3 of the 4 header bytes are there.
    const TCase cases[] = {
        // The "Values" block holds 3 bytes; FWord is 2 and the next 2 would pass its end.
        {"value past block",
         {0x08, 0x00, 0x00, 0x07, 0x01, 0x00, 0x00, 0x03, 0xAA, 0xBB, 0xCC},
         frValuePastBlock,
         {1002, 101}},
        // The stream ends within the top block's header.
        {"header cut", {0x08, 0x00, 0x00}, frStreamTooShort, {1008, 1004, 101}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResultsNode node(2);
        std::vector<std::uint16_t> codes;
        EXPECT_EQ(ReadWithMessages(c.Bytes, node, codes), c.Result);
        EXPECT_EQ(codes, c.Codes);
    }
}

TEST_F(BinaryFilterTest, ASizePastTheDataEndFailsAndReadsNoValueOfThatBlock)
{
    TCapturedFormatter log{u"-debug:0x102"};
    TBytes bytes = {0x03, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02, 0x12, 0x34};
    // Size 7 with the 4-byte header would need 11 bytes, but the image has 10. The inner block is
    // complete and correct, and its value must still not be read.
    bytes[3] = 0x07;
    TWordNode node(nullptr);
    // A value that the image does not contain, so that 9 afterwards means FWord was not written
    // to.
    node.FWord = 9;
    std::vector<std::uint16_t> codes;
    EXPECT_EQ(ReadWithMessages(bytes, node, codes), frStreamTooShort);
    EXPECT_EQ(node.FWord, 9);
    ASSERT_FALSE(codes.empty());
    // The first message names the cause; what follows it is left open here.
    EXPECT_EQ(codes[0], 1008);
    const auto lines = log.TailsFrom("TBinaryFilter::DoBlockHeader Error");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "TBinaryFilter::DoBlockHeader Error: File Too Short - Size beyond "
                        "StreamSize (Near Object \"Node\")");
}

TEST_F(BinaryFilterTest, AMemberNoObjectCanTakeIsSkippedAndMarked)
{
    TResultsNode source(1);
    TWordNode sub(nullptr, 2);
    sub.FWord = 7;
    source.Sub = &sub;
    TBytes bytes = WriteBytes(source, BinaryMaker());
    // Another member follows the unreadable one.
    const TBytes trailer = {0x03, 0x00, 0x00, 0x00};
    Append(bytes, trailer);
    // The top Size must grow by the 4 appended bytes, from 16 to 20, or the added block would lie
    // outside its parent. One byte is enough, as the sum stays below 256.
    bytes[3] += 4;

    TResultsNode reader(1);  // no sub-object to read the block into
    // With Sub null the node would otherwise not list the member, and the filter would not be
    // asked about the block with ID 2.
    reader.AskForSub = true;
    std::vector<std::uint16_t> codes;
    EXPECT_EQ(ReadWithMessages(bytes, reader, codes), frBlockTooLong);
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{101, 101}));
}

TEST_F(BinaryFilterTest, PeekSkipAndSeekWorkOnTheFourByteHeader)
{
    // A parent with three sub-blocks 1, 2, 3 after each other.
    const TBytes bytes = {0x08, 0x00, 0x00, 0x0F, 0x01, 0x00, 0x00, 0x01, 0xAA, 0x02,
                          0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x02, 0xBB, 0xCC};
    // Has no "Values" block, so the filter stands directly at the first sub-block when DoIOObject
    // begins. The results are stored in members and checked after the read, and the steps build on
    // each other's position.
    class TSeekingNode : public TBlockObject
    {
    public:
        TSeekingNode()
            : TBlockObject(nullptr, 8, false, 0)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            First = filter->PeekBlockID();
            Found3 = filter->SeekToBlock(3);
            AfterSeek = filter->PeekBlockID();
            // A search without success does not stay at block 3, where the previous one ended: the
            // next peek gives 1, the first sub-block.
            Found9 = filter->SeekToBlock(9);
            AfterMiss = filter->PeekBlockID();
            filter->SkipBlock(2, true);  // the next block is 1: stays
            Stayed = filter->PeekBlockID();
            // With false the ID does not matter: the next block is 1 and not 2, and it is skipped
            // all the same. With true a block is skipped only if its ID matches, so the two calls
            // further down pass 2 and then 3.
            filter->SkipBlock(2, false);
            Skipped = filter->PeekBlockID();
            filter->SkipBlock(2, true);
            filter->SkipBlock(3, true);
            AtEnd = filter->PeekBlockID();
        }
        std::uint32_t First = 0, AfterSeek = 0, AfterMiss = 0, Stayed = 0, Skipped = 0;
        // Starts at 99 because 0 is the expected answer at the end of the parent; a call that did
        // not happen would otherwise go unnoticed. Found9 starts as true for the same reason.
        std::uint32_t AtEnd = 99;
        bool Found3 = false, Found9 = true;
    };
    TSeekingNode node;
    std::vector<std::uint16_t> codes;
    (void)ReadWithMessages(bytes, node, codes);
    EXPECT_EQ(node.First, 1u);
    EXPECT_TRUE(node.Found3);
    EXPECT_EQ(node.AfterSeek, 3u);
    EXPECT_FALSE(node.Found9);
    EXPECT_EQ(node.AfterMiss, 1u);
    EXPECT_EQ(node.Stayed, 1u);
    EXPECT_EQ(node.Skipped, 2u);
    EXPECT_EQ(node.AtEnd, 0u);
}

TEST_F(BinaryFilterTest, SeveralObjectsInOneStreamGetOneCrcWhenTheWriterEnds)
{
    Platform::TMemoryStream stream;
    const std::uint16_t flags = bffNoHeader | bffCrcTrailer | bffManyObjects;
    TWordNode first(nullptr, 1);
    first.FWord = 0x0101;
    TWordNode second(nullptr, 2);
    second.FWord = 0x0202;
    {
        // The inner scope matters: the trailer is written when the writer is destroyed, so the
        // stream may be compared with the full image only after the closing brace. Before that it
        // holds two objects of 10 bytes.
        TBinaryFilter writer(&stream, flags, nullptr);
        EXPECT_EQ(writer.Write(u"A", &first), frOk);
        EXPECT_EQ(writer.Write(u"B", &second), frOk);
        EXPECT_EQ(stream.GetSize(), 20);  // no trailer yet
    }
    TBytes expected = {0x01, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02, 0x01, 0x01,
                       0x02, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02, 0x02, 0x02};
    // One CRC spans both objects, with none between them.
    Append(expected, CrcBytes(expected));
    EXPECT_EQ(BytesOf(stream), expected);

    // The writer left the position at the end. The reader uses the same flags, so it expects the
    // trailer after several objects and not after the first.
    stream.SetPosition(0);
    TBinaryFilter reader(&stream, flags, nullptr);
    TWordNode a(nullptr);
    TWordNode b(nullptr);
    EXPECT_EQ(reader.Read(u"A", &a), frOk);
    EXPECT_EQ(reader.Read(u"B", &b), frOk);
    EXPECT_EQ(a.FWord, 0x0101);
    EXPECT_EQ(b.FWord, 0x0202);
}

TEST_F(BinaryFilterTest, EveryCutAndEveryChangedByteIsAnErrorOrAnotherCleanRead)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    // Same values as node, with a compressed top block. The comparison below can therefore take
    // field values from node in all cases, and only ID and option from the case's own node.
    TValueNode compressedNode(nullptr, 7);
    compressedNode.Fill();
    compressedNode.SetBlockOption(0x02);
    struct TCase
    {
        const char* Name;
        TValueNode* Node;
        std::uint16_t Flags;
    };
    const TCase cases[] = {
        {"header and CRC", &node, bffCrcTrailer | bffKeepWriteTime},
        {"no CRC", &node, bffNoHeader},
        {"compressed with CRC", &compressedNode, bffNoHeader | bffCrcTrailer},
        {"compressed", &compressedNode, bffNoHeader},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes good = WriteBytes(*c.Node, BinaryMaker(c.Flags));
        const bool crc = (c.Flags & bffCrcTrailer) != 0;
        const auto variants = Testing::CutAndChangedImages(good);
        for (const auto& [what, bytes] : variants) {
            TValueNode copy;
            // The copy needs its sub-object for each image, or the sub-block would have nowhere to
            // go and its word could not be compared.
            copy.AddSub();
            TByteImageFilter reader(BinaryMaker(c.Flags), bytes);
            const TFilterResult result = reader.Filter().Read(u"Node", &copy);
            // An error is an accepted outcome for a damaged image. Warnings are not errors, so
            // such reads go on to the checks below.
            if (result >= frError)
                continue;
            // Only a stream without CRC may read cleanly, and then not as the original.
            EXPECT_FALSE(crc) << what << " read " << Bo_ns::ResultCode(result);
            const auto* sub = static_cast<TWordNode*>(copy.FSub);
            // True if the read gave back everything that was written: both IDs, both block options
            // and all values. A changed byte that leaves all of this as it was has gone unnoticed
            // by the reader.
            const bool same = copy.GetID() == c.Node->GetID() && copy.FNumber == node.FNumber
                              && copy.FFlag == node.FFlag && copy.FBig == node.FBig
                              && copy.FChar == node.FChar && sub && sub->FWord == 0xBEEF
                              && sub->GetID() == 2
                              && copy.GetBlockOptionRef() == c.Node->GetBlockOptionRef()
                              && copy.FSub->GetBlockOptionRef() == 0;
            // Fails if the damage neither changed the outcome nor lies where Unobserved allows it.
            // Its plain offsets assume an image without file header, which holds because the case
            // with a header also has a CRC and has failed above if it gets here.
            EXPECT_FALSE(same && !Unobserved(bytes, good, c.Node == &compressedNode)) << what;
        }
    }
}
