#include "FilterContract.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/HexNum.h>

#include <array>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

using Bo_ns::frBlockTooLong;
using Bo_ns::frBlockTooShort;
using Bo_ns::frError;
using Bo_ns::frOk;
using Bo_ns::frWarning;
using Bo_ns::TFilterResult;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::TValueNode;
using Testing::TWordNode;
using Testing::WriteBytes;

namespace Testing {

TFilterContractFactory::TFilterContractFactory(std::string name,
                                               Bo_ns::TBlockFilterFactory make,
                                               Bo_ns::TFilterType type,
                                               std::uint16_t flags,
                                               bool readsByName)
    : Name(std::move(name))
    , Make(std::move(make))
    , Type(type)
    , Flags(flags)
    , ReadsByName(readsByName)
{}

void PrintTo(const TFilterContractFactory& factory, std::ostream* out)
{
    *out << factory.Name;
}

}  // namespace Testing

// A test program that links the test filter without running the contract may still get this
// file from the archive (a sanitizer build keeps inline members it shares with the test nodes).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FilterContractTest);

FilterContractTest::FilterContractTest()
{
    Bo_ns::InitQXMData();
    Bo_ns::SetBlockFilterFactory(GetParam().Make);
}

FilterContractTest::~FilterContractTest()
{
    Bo_ns::SetBlockFilterFactory(nullptr);
    Bo_ns::DeinitQXMData();
}

Testing::TFilterMaker FilterContractTest::Maker(std::uint16_t extraFlags) const
{
    const Testing::TFilterContractFactory& factory = GetParam();
    const auto flags = static_cast<std::uint16_t>(factory.Flags | extraFlags);
    return [make = factory.Make, type = factory.Type, flags](Platform::TStream& stream) {
        return make(type, stream, flags, nullptr);
    };
}

namespace {

// One value of every kind a filter takes, and a stream.
struct TKinds
{
    unsigned char UChar;
    unsigned short UShort;
    unsigned int UInt;
    char Char;
    char16_t Char16;
    short Short;
    int Int;
    std::int64_t Int64;
    double Double;
    bool Bool;
    TBytes Data;
};

class TKindsNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TKindsNode")

    explicit TKindsNode(const TKinds& values)
        : Bo_ns::TBlockObject(nullptr, 0, false, 0)
        , Values(values)
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FUChar", Values.UChar);
        (void)filter->DoIO(u"FUShort", Values.UShort);
        (void)filter->DoIO(u"FUInt", Values.UInt);
        (void)filter->DoIO(u"FChar", Values.Char);
        (void)filter->DoIO(u"FChar16", Values.Char16);
        (void)filter->DoIO(u"FShort", Values.Short);
        (void)filter->DoIO(u"FInt", Values.Int);
        (void)filter->DoIO(u"FInt64", Values.Int64);
        (void)filter->DoIO(u"FDouble", Values.Double);
        (void)filter->DoIO(u"FBool", Values.Bool);
        Platform::TMemoryStream data;
        if (filter->GetIOState() == Bo_ns::ioWrite && !Values.Data.empty())
            data.WriteBuffer(Values.Data.data(), static_cast<std::int64_t>(Values.Data.size()));
        data.SetPosition(0);
        (void)filter->DoIO(u"*Data", data);
        if (filter->GetIOState() != Bo_ns::ioWrite)
            Values.Data = Testing::BytesOf(data);
    }

    TKinds Values;
};

// Block values in one "Values" block.
class TBlockValuesNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TBlockValuesNode")

    TBlockValuesNode()
        : Bo_ns::TBlockObject(nullptr, 0, false, 0)
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FWord", FWord, nullptr);
        (void)filter->DoIO(u"FNumber", FNumber, nullptr);
        (void)filter->DoIO(u"FText", FText, nullptr);
    }

    Bo_ns::THexWord FWord;
    Bo_ns::THexUint FNumber;
    Bo_ns::TBVarString<100> FText;
};

// Takes its first Count words: a newer program writes more of them, an older one fewer. Told
// to, it fails the walk after its first word, once.
class TWordsNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWordsNode")

    explicit TWordsNode(std::size_t count)
        : Bo_ns::TBlockObject(nullptr, 0, false, 0)
        , Count(count)
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        static constexpr const char16_t* Names[] = {u"FWord1", u"FWord2", u"FWord3"};
        const Testing::TValuesBlockScope values(filter);
        for (std::size_t i = 0; i < Count; ++i) {
            (void)filter->DoIO(Names[i], Words[i]);
            if (i == 0 && FailIn == filter->GetIOState()) {
                FailIn = 0;
                filter->SetResult(frError);
            }
        }
    }

    std::size_t Count;
    std::array<unsigned short, 3> Words{};
    int FailIn = 0;  // the IO state to fail in, 0 for none
};

// The observable state of a value node, for comparing it with another one.
void ExpectSameValueNode(TValueNode& actual, TValueNode& expected)
{
    EXPECT_EQ(actual.GetID(), expected.GetID());
    EXPECT_EQ(actual.FNumber, expected.FNumber);
    EXPECT_EQ(actual.FFlag, expected.FFlag);
    EXPECT_EQ(actual.FBig, expected.FBig);
    EXPECT_EQ(actual.FChar, expected.FChar);
    ASSERT_EQ(actual.FSub != nullptr, expected.FSub != nullptr);
    if (expected.FSub) {
        EXPECT_EQ(actual.FSub->GetID(), expected.FSub->GetID());
        EXPECT_EQ(static_cast<TWordNode*>(actual.FSub)->FWord,
                  static_cast<TWordNode*>(expected.FSub)->FWord);
    }
    EXPECT_TRUE(actual.IsEqual(&expected, nullptr));
}

// A code above 98 leaves a message with the code and its text; the most severe one counts.
void ExpectWorstMessage(Bo_ns::TBlockFilter& filter, TFilterResult code)
{
    const Bo_ns::TBlockMsg* worst = Bo_ns::GetWorstBlockMsg(filter.GetMessages());
    ASSERT_NE(worst, nullptr);
    EXPECT_EQ(worst->IOState, Bo_ns::ResultCode(code));
    if (code >= frWarning) {
        EXPECT_EQ(worst->Text.GetText(), Bo_ns::FilterResultText(code));
    }
}

}  // namespace

TEST_P(FilterContractTest, RoundTripKeepsIdsValuesAndSubObjects)
{
    TValueNode node(nullptr, 7);
    node.Fill(0x01020304, 0xBEEF);
    const TBytes bytes = WriteBytes(node, Maker());

    TValueNode copy;
    copy.AddSub();
    EXPECT_EQ(ReadBytes(bytes, copy, Maker()), frOk);
    EXPECT_EQ(copy.GetID(), 7u);
    EXPECT_EQ(copy.FNumber, 0x01020304u);
    EXPECT_TRUE(copy.FFlag);
    EXPECT_EQ(copy.FBig, -2);
    EXPECT_EQ(copy.FChar, u'A');
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0xBEEF);
    EXPECT_EQ(copy.FSub->GetID(), 2u);
    EXPECT_TRUE(copy.IsEqual(&node, nullptr));
}

TEST_P(FilterContractTest, BlockOptionsSurviveARoundTrip)
{
    TValueNode node(nullptr, 7);
    node.Fill(1, 2);
    // Bits 0x01 (inline) and 0x02 (compressed) change the binary forms of a block.
    node.SetBlockOption(0x24);
    node.FSub->SetBlockOption(0x04);
    const TBytes bytes = WriteBytes(node, Maker());

    TValueNode copy;
    copy.AddSub();
    EXPECT_EQ(ReadBytes(bytes, copy, Maker()), frOk);
    EXPECT_EQ(copy.GetBlockOptionRef(), 0x24u);
    EXPECT_EQ(copy.FSub->GetBlockOptionRef(), 0x04u);
}

TEST_P(FilterContractTest, KeepIDOptionKeepsTheReadersID)
{
    TValueNode node(nullptr, 7);
    node.Fill(0x0A0B, 3);
    const TBytes bytes = WriteBytes(node, Maker());

    TValueNode keeping(nullptr, 3);
    keeping.SetOptions(Bo_ns::booKeepID);
    keeping.AddSub();
    EXPECT_EQ(ReadBytes(bytes, keeping, Maker()), frOk);
    EXPECT_EQ(keeping.GetID(), 3u);
    EXPECT_EQ(keeping.FNumber, 0x0A0Bu);

    TValueNode taking(nullptr, 3);
    taking.AddSub();
    EXPECT_EQ(ReadBytes(bytes, taking, Maker()), frOk);
    EXPECT_EQ(taking.GetID(), 7u);
}

TEST_P(FilterContractTest, MissingOptionalMemberIsLeftEmptyWithoutMessage)
{
    TValueNode node(nullptr, 1);
    node.FNumber = 5;
    const TBytes bytes = WriteBytes(node, Maker());

    TValueNode copy;
    copy.AddSub();
    Testing::TByteImageFilter reader(Maker(), bytes);
    EXPECT_EQ(reader.Filter().Read(u"Node", &copy), frOk);
    ExpectWorstMessage(reader.Filter(), frOk);
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0);
    EXPECT_EQ(copy.FNumber, 5u);
}

TEST_P(FilterContractTest, ListsEndWithTheirBlock)
{
    for (std::size_t count : {0u, 1u, 3u}) {
        SCOPED_TRACE(count);
        Testing::TListNode list;
        for (std::size_t i = 0; i < count; ++i) {
            list.FItems.push_back(
                std::make_unique<TWordNode>(&list, static_cast<std::uint32_t>(i + 1)));
            list.FItems.back()->FWord = static_cast<unsigned short>(0x100 + i);
        }
        const TBytes bytes = WriteBytes(list, Maker());

        Testing::TListNode copy;
        EXPECT_EQ(ReadBytes(bytes, copy, Maker()), frOk);  // the end of a list adds no message
        ASSERT_EQ(copy.FItems.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(copy.FItems[i]->FWord, 0x100 + i);
            EXPECT_EQ(copy.FItems[i]->GetID(), i + 1);
        }
        // The list ends with the read of its last element (2) or with one read past the end
        // of its block (3); every read before goes on.
        const std::vector<TFilterResult>& results = copy.FResults;
        // A filter may end an empty block before its object lists anything.
        if (count == 0 && results.empty())
            continue;
        ASSERT_FALSE(results.empty());
        for (std::size_t i = 0; i + 1 < results.size(); ++i)
            EXPECT_LT(results[i], Bo_ns::frEndOfBlock);
        if (results.back() == Bo_ns::frEndOfBlock) {
            EXPECT_EQ(results.size(), count);
        } else {
            EXPECT_EQ(results.back(), Bo_ns::frEndOfList);
            EXPECT_EQ(results.size(), count + 1);
        }
    }
}

TEST_P(FilterContractTest, ValuesOfEveryKindRoundTrip)
{
    const TKinds cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0.0, false, {}},
        {std::numeric_limits<unsigned char>::max(),
         std::numeric_limits<unsigned short>::max(),
         std::numeric_limits<unsigned int>::max(),
         std::numeric_limits<char>::max(),
         u'\uFFFF',
         std::numeric_limits<short>::max(),
         std::numeric_limits<int>::max(),
         std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<double>::max(),
         true,
         {0x00, 0xFF, 'a'}},
        {1, 1, 1, std::numeric_limits<char>::min(), u'\u20AC', std::numeric_limits<short>::min(),
         std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min(),
         -std::numeric_limits<double>::denorm_min(), true, TBytes(300, 0x5A)},
        {0x12, 0x1234, 0x12345678, 'A', u'z', -2, -70000, -2, 0.1, false, {1, 2, 3}},
    };
    const TKinds other{9, 9, 9, 9, 9, 9, 9, 9, 9.0, true, {9, 9}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const TKinds& c = cases[i];
        TKindsNode node(c);
        const TBytes bytes = WriteBytes(node, Maker());

        TKindsNode copy(other);
        EXPECT_EQ(ReadBytes(bytes, copy, Maker()), frOk);
        const TKinds& read = copy.Values;
        EXPECT_EQ(read.UChar, c.UChar);
        EXPECT_EQ(read.UShort, c.UShort);
        EXPECT_EQ(read.UInt, c.UInt);
        EXPECT_EQ(read.Char, c.Char);
        EXPECT_EQ(read.Char16, c.Char16);
        EXPECT_EQ(read.Short, c.Short);
        EXPECT_EQ(read.Int, c.Int);
        EXPECT_EQ(read.Int64, c.Int64);
        EXPECT_EQ(read.Double, c.Double);
        EXPECT_EQ(read.Bool, c.Bool);
        EXPECT_EQ(read.Data, c.Data);
    }
}

TEST_P(FilterContractTest, BlockValuesRoundTripNarrowAndWide)
{
    struct TCase
    {
        std::uint16_t Flags;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {0, u""},
        {0, u"caf\u00E9 \u20AC"},
        {Bo_ns::bffWideStrings, u""},
        {Bo_ns::bffWideStrings, u"ab \u4E2D\u6587"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flags " << c.Flags << " text " << Platform::UStringToUtf8(c.Text));
        TBlockValuesNode node;
        node.FWord.SetValue(0xBEEF);
        node.FNumber.SetValue(0x01020304);
        node.FText.SetText(c.Text);
        const TBytes bytes = WriteBytes(node, Maker(c.Flags));

        TBlockValuesNode copy;
        copy.FWord.SetValue(1);
        copy.FNumber.SetValue(2);
        copy.FText.SetText(u"old");
        EXPECT_EQ(ReadBytes(bytes, copy, Maker(c.Flags)), frOk);
        EXPECT_EQ(copy.FWord.GetValue(), 0xBEEF);
        EXPECT_EQ(copy.FNumber.GetValue(), 0x01020304u);
        EXPECT_EQ(copy.FText.GetText(), Platform::UString(c.Text));
    }
}

TEST_P(FilterContractTest, ObjectVectorsRoundTripAndReplaceTheirElements)
{
    for (std::uint32_t count : {0u, 1u, 3u}) {
        SCOPED_TRACE(count);
        Bo_ns::TBOVector<TWordNode> vector(nullptr, 0, u"Elem", 0);
        for (std::uint32_t id = 1; id <= count; ++id) {
            auto* element = new TWordNode(&vector, id);
            element->FWord = static_cast<unsigned short>(0x100 * id);
            vector.InsertElem(Bo_ns::END, element, false);
        }
        const TBytes bytes = WriteBytes(vector, Maker());

        Bo_ns::TBOVector<TWordNode> copy(nullptr, 0, u"Elem", 0);
        for (int i = 0; i < 5; ++i)
            copy.Insert(Bo_ns::END);
        const std::uint32_t before = Bo_ns::IBlockObject::GetInstancesCount();
        EXPECT_EQ(ReadBytes(bytes, copy, Maker()), frOk);
        ASSERT_EQ(copy.Size(), count);
        for (std::uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(copy[i]->GetID(), i + 1);
            EXPECT_EQ(copy[i]->FWord, 0x100 * (i + 1));
            EXPECT_EQ(copy.GetByID(i + 1), copy[i]);
        }
        // The element the end of the list was met with is not left behind.
        EXPECT_EQ(Bo_ns::IBlockObject::GetInstancesCount(), before - 5 + count);
    }
}

TEST_P(FilterContractTest, ValueVectorsRoundTripAndReplaceTheirValues)
{
    const auto values = [](auto& vector) {
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 0; i < vector.Size(); ++i)
            found.push_back(vector.GetUInt(i));
        return found;
    };
    for (const std::vector<std::uint32_t>& words :
         {std::vector<std::uint32_t>{}, std::vector<std::uint32_t>{1, 2, 0xFFFF}}) {
        SCOPED_TRACE(testing::PrintToString(words));
        Bo_ns::TBVVector<std::uint16_t> vector(nullptr, 0, u"Word", 0);
        for (const std::uint32_t word : words)
            vector.Insert(Bo_ns::END, static_cast<std::uint16_t>(word));
        const TBytes bytes = WriteBytes(vector, Maker());
        Bo_ns::TBVVector<std::uint16_t> copy(nullptr, 0, u"Word", 0);
        copy.Insert(Bo_ns::END, 9);
        EXPECT_EQ(ReadBytes(bytes, copy, Maker()), frOk);
        EXPECT_EQ(values(copy), words);
    }

    Bo_ns::TBVVector<Bo_ns::THexUint> numbers(nullptr, 0, u"Id", 0);
    numbers.Insert(Bo_ns::END, Bo_ns::THexUint(0x01020304));
    numbers.Insert(Bo_ns::END, Bo_ns::THexUint(5));
    Bo_ns::TBVVector<Bo_ns::THexUint> numbersCopy(nullptr, 0, u"Id", 0);
    EXPECT_EQ(ReadBytes(WriteBytes(numbers, Maker()), numbersCopy, Maker()), frOk);
    EXPECT_EQ(values(numbersCopy), (std::vector<std::uint32_t>{0x01020304, 5}));

    Bo_ns::TBVSet set(nullptr, 0, u"PropertyID", 0);
    set.Members() = {5, 3};
    Bo_ns::TBVSet setCopy(nullptr, 0, u"PropertyID", 0);
    setCopy.Members() = {7};
    EXPECT_EQ(ReadBytes(WriteBytes(set, Maker()), setCopy, Maker()), frOk);
    EXPECT_EQ(setCopy.Members(), (std::set<std::uint32_t>{3, 5}));
}

TEST_P(FilterContractTest, ShortAndLongBlocksWarn)
{
    struct TCase
    {
        std::size_t Written;
        std::size_t Read;
        TFilterResult Expected;
    };
    const TCase cases[] = {
        {2, 2, frOk},
        {1, 2, frBlockTooShort},  // an older program wrote fewer values
        {3, 2, frBlockTooLong},   // a newer program wrote more
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Written << " written, " << c.Read << " read");
        TWordsNode node(c.Written);
        node.Words = {0x1111, 0x2222, 0x3333};
        const TBytes bytes = WriteBytes(node, Maker());

        TWordsNode copy(c.Read);
        Testing::TByteImageFilter reader(Maker(), bytes);
        const TFilterResult result = reader.Filter().Read(u"Node", &copy);
        const TFilterResult expected =
            c.Written > c.Read && GetParam().ReadsByName ? frOk : c.Expected;
        EXPECT_EQ(result, expected);
        EXPECT_TRUE(Bo_ns::IsFilterSuccess(result));  // warnings, no errors
        ExpectWorstMessage(reader.Filter(), expected);
        EXPECT_EQ(copy.Words[0], 0x1111);
        if (c.Written >= 2) {
            EXPECT_EQ(copy.Words[1], 0x2222);
        }
    }
}

TEST_P(FilterContractTest, AnErrorEndsTheWalkAndIsReported)
{
    TWordsNode failingWriter(2);
    failingWriter.FailIn = Bo_ns::ioWrite;
    Testing::TByteImageFilter writer(Maker());
    const TFilterResult written = writer.Filter().Write(u"Node", &failingWriter);
    EXPECT_GE(written, frError);
    EXPECT_FALSE(Bo_ns::IsFilterSuccess(written));
    ExpectWorstMessage(writer.Filter(), frError);

    TWordsNode node(2);
    node.Words = {0x1111, 0x2222, 0};
    const TBytes bytes = WriteBytes(node, Maker());
    TWordsNode failingReader(2);
    failingReader.Words = {7, 7, 7};
    failingReader.FailIn = Bo_ns::ioRead;
    Testing::TByteImageFilter reader(Maker(), bytes);
    EXPECT_GE(reader.Filter().Read(u"Node", &failingReader), frError);
    ExpectWorstMessage(reader.Filter(), frError);
    EXPECT_EQ(failingReader.Words[0], 0x1111);
    EXPECT_EQ(failingReader.Words[1], 7);  // from 999 up nothing more is read
}

TEST_P(FilterContractTest, TruncatedInputIsRefused)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    const TBytes bytes = WriteBytes(node, Maker());
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const TBytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        TValueNode copy;
        copy.AddSub();
        EXPECT_GE(ReadBytes(truncated, copy, Maker()), frError);
    }
}

TEST_P(FilterContractTest, RefusedReadLeavesTheObjectAsItWas)
{
    TValueNode source(nullptr, 7);
    source.Fill();
    Platform::TMemoryStream image;
    ASSERT_TRUE(source.ToBinaryStream(image, false, nullptr));
    const TBytes bytes = Testing::BytesOf(image);

    // The core restores the object by reading back an image it made before, and that image
    // names the optional sub-object by its block id only: the sub-object gets that id here,
    // as any read would leave it.
    TValueNode before(nullptr, 3);
    before.Fill(42, 9);
    before.FSub->SetID(2, 0);
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        Platform::TMemoryStream truncated;
        truncated.WriteBuffer(bytes.data(), static_cast<std::int64_t>(size));
        truncated.SetPosition(0);
        TValueNode target(nullptr, 3);
        target.Fill(42, 9);
        target.FSub->SetID(2, 0);
        EXPECT_FALSE(target.FromBinaryStream(truncated, false, nullptr, 0));
        ExpectSameValueNode(target, before);
    }
}

TEST_P(FilterContractTest, ReadFailingAfterSomeValuesLeavesTheObjectAsItWas)
{
    TWordsNode source(2);
    source.Words = {0x1111, 0x2222, 0};
    Platform::TMemoryStream stream;
    ASSERT_TRUE(source.ToBinaryStream(stream, false, nullptr));

    TWordsNode target(2);
    target.Words = {5, 6, 0};
    target.FailIn = Bo_ns::ioRead;  // after the first word is taken
    stream.SetPosition(0);
    EXPECT_FALSE(target.FromBinaryStream(stream, false, nullptr, 0));
    EXPECT_EQ(target.Words[0], 5);
    EXPECT_EQ(target.Words[1], 6);
}

TEST_P(FilterContractTest, FileHeaderGuardsTheRead)
{
    const Testing::TFilterContractFactory& factory = GetParam();
    const auto flags = static_cast<std::uint16_t>(factory.Flags & ~Bo_ns::bffNoHeader);
    Bo_ns::TBlockFilterVersion version;
    version.Values[0] = 0x08020000;  // this program's data version
    version.Values[1] = 0x08000000;  // the lowest program that reads what it writes
    version.Values[3] = 0x07000000;  // the lowest file version it reads
    TWordNode node(nullptr, 1);
    node.FWord = 0xBEEF;
    Platform::TMemoryStream stream;
    {
        auto writer = factory.Make(factory.Type, stream, flags, &version);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(writer->Write(u"QP8A", &node), frOk);
    }

    struct TCase
    {
        const char* Name;
        const char16_t* ReadAs;
        std::uint32_t DataVersion;  // of the reading program
        std::uint16_t Expected;
    };
    const TCase cases[] = {
        {"the same program", u"QP8A", 0x08020000, 0},
        {"another file ID", u"QP8B", 0x08020000, 1006},
        {"a program older than the file needs", u"QP8A", 0x07FF0000, 1000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Bo_ns::TBlockFilterVersion reading = version;
        reading.Values[0] = c.DataVersion;
        stream.SetPosition(0);
        auto reader = factory.Make(factory.Type, stream, flags, &reading);
        ASSERT_NE(reader, nullptr);
        TWordNode copy(nullptr, 1);
        EXPECT_EQ(reader->Read(c.ReadAs, &copy), TFilterResult{c.Expected});
        EXPECT_EQ(copy.FWord, c.Expected == 0 ? 0xBEEF : 0);
        EXPECT_EQ(reader->IsFileVersionEqual(0x08020000), c.Expected != 1006);
        ExpectWorstMessage(*reader, TFilterResult{c.Expected});
    }
}
