// The filter of a block is made once per parent and made ready again for each sibling block:
// what one block left in it (its result and message context, sizes, the inline option, wide
// strings, the current object, streamed addresses, layout notes) never reaches the next.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/WrittenLayout.h>
#include <QXMData/Filters/StreamedValues.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::Concat;
using Testing::TBytes;

namespace {

constexpr TFilterResult frBlockTooLongResult{101};

// The header of a block of a body size as each form writes it.
struct TKeptChildForm
{
    const char* Name;
    std::unique_ptr<TBinaryFilter> (*Make)(Platform::TStream& stream);
    TBytes (*Header)(std::uint32_t id, std::uint32_t option, std::uint32_t size);
};

void PrintTo(const TKeptChildForm& form, std::ostream* out)
{
    *out << form.Name;
}

template <class BFType>
std::unique_ptr<TBinaryFilter> MakeForm(Platform::TStream& stream)
{
    return std::make_unique<BFType>(&stream, bffNoHeader, nullptr);
}

TBytes Header32(std::uint32_t id, std::uint32_t option, std::uint32_t size)
{
    TBytes bytes;
    Testing::PutU32(bytes, id);
    Testing::PutU32(bytes, option);
    Testing::PutU32(bytes, size);
    return bytes;
}

TBytes HeaderCompact(std::uint32_t id, std::uint32_t option, std::uint32_t size)
{
    return {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(option),
            static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
}

TBytes HeaderBig(std::uint32_t id, std::uint32_t option, std::uint32_t size)
{
    TBytes bytes = {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    Testing::PutU32(bytes, option << 24 | size);
    return bytes;
}

// What the filter of a block answered right after its header.
struct TOpenState
{
    TBlockFilter* Filter = nullptr;
    TFilterResult Result = frOk;
    Platform::UString Context;
    std::uint16_t Flags = 0;
    IBlockObject* Current = nullptr;
    std::int32_t BlockSize = 0;
    std::int64_t BytesLeft = 0;
    std::uint32_t Depth = 0;
};

TOpenState StateOf(TBlockFilter& filter)
{
    return {&filter,
            filter.GetResult(),
            filter.GetContextText(),
            filter.GetFlags(),
            filter.GetCurrentObject(),
            filter.GetBlockSize(),
            filter.GetBlockBytesLeft(),
            filter.GetDepth()};
}

// In its own block: a "First" block (inline when asked) whose filter is left in every state a
// block can leave it in, then a "Second" block of one word; writing, a "Third" block opened
// after its own block took a finding.
class TSiblingsNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TSiblingsNode")

    explicit TSiblingsNode(bool firstInline)
        : TBlockObject(nullptr, 7, false, 0)
        , FFirstOption(firstInline ? BlockOptionInline : 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        const bool writing = filter->GetIOState() == ioWrite;
        TBlockFilter* first = filter;
        std::uint32_t id = 1;
        std::uint32_t option = FFirstOption;
        filter->BeginBlock(first, u"First", id, option, true, -1, false);
        First = StateOf(*first);
        (void)first->DoIO(u"Word", FirstWord);
        first->SetWideStrings(true);
        first->SetCurrentObject(this);
        FirstAddressNew = first->GetStreamedValues().Addresses.Insert(&FirstWord);
        if (writing)
            first->SetResult(frBlockTooLongResult);
        (void)filter->EndBlock(first, option);
        FirstAddressKept = filter->GetStreamedValues().Addresses.Contains(&FirstWord);

        TBlockFilter* second = filter;
        id = 2;
        option = 0;
        filter->BeginBlock(second, u"Second", id, option, true, -1, false);
        Second = StateOf(*second);
        (void)second->DoIO(u"Word", SecondWord);
        SecondAddressNew = second->GetStreamedValues().Addresses.Insert(&SecondWord);
        (void)filter->EndBlock(second, 0);

        if (!writing)
            return;
        filter->SetResult(frBlockTooLongResult);
        TBlockFilter* third = filter;
        id = 3;
        filter->BeginBlock(third, u"Third", id, option, true, -1, false);
        Third = StateOf(*third);
        (void)third->DoIO(u"Word", ThirdWord);
        (void)filter->EndBlock(third, 0);
    }

    std::uint32_t FFirstOption;
    unsigned short FirstWord = 0xA1A2;
    unsigned short SecondWord = 0xB1B2;
    unsigned short ThirdWord = 0xC1C2;
    TOpenState First, Second, Third;
    bool FirstAddressNew = false, FirstAddressKept = true, SecondAddressNew = false;
};

class KeptChildFilterTest : public Testing::TQXMDataTest,
                            public testing::WithParamInterface<TKeptChildForm>
{
protected:
    const TKeptChildForm& Form() const { return GetParam(); }

    // The node's bytes: its header, the first block (its 2-byte body inline or in a block of
    // its own, 4 bytes read when given), the second, and the third's word written without
    // a header.
    TBytes Image(bool firstInline, std::uint32_t firstSize, bool third) const
    {
        const TBytes firstBody =
            firstSize == 2 ? TBytes{0xA1, 0xA2} : TBytes{0xA1, 0xA2, 0x00, 0x00};
        const TBytes firstBlock =
            firstInline ? firstBody : Concat({Form().Header(1, 0, firstSize), firstBody});
        const TBytes body = Concat({firstBlock,
                                    Form().Header(2, 0, 2),
                                    {0xB1, 0xB2},
                                    third ? TBytes{0xC1, 0xC2} : TBytes{}});
        return Concat({Form().Header(7, 0, static_cast<std::uint32_t>(body.size())), body});
    }

    // A fresh child's answers: those of the first block's filter, whatever it was.
    static void ExpectFresh(const TOpenState& state, const TOpenState& first, const char* name)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(state.Filter, first.Filter) << "the block's filter was made again";
        EXPECT_EQ(state.Flags & bffWideStrings, 0);
        EXPECT_EQ(state.Current, nullptr);
        EXPECT_EQ(state.Depth, first.Depth);
        EXPECT_EQ(state.Context.find(u"First"), Platform::UString::npos);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Forms,
    KeptChildFilterTest,
    testing::Values(TKeptChildForm{"BinaryFilter32", &MakeForm<TBinaryFilter32>, &Header32},
                    TKeptChildForm{"BinaryFilter", &MakeForm<TBinaryFilter>, &HeaderCompact},
                    TKeptChildForm{"BigBinaryFilter", &MakeForm<TBigBinaryFilter>, &HeaderBig}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_P(KeptChildFilterTest, AWrittenBlockStartsFromNothingTheSiblingBeforeLeft)
{
    for (const bool firstInline : {false, true}) {
        SCOPED_TRACE(firstInline ? "first inline" : "first with a header");
        Platform::TMemoryStream stream;
        TWrittenLayout layout;
        TSiblingsNode node(firstInline);
        {
            const auto writer = Form().Make(stream);
            writer->SetWrittenLayout(&layout);
            // The findings of the first block and of the node's own block.
            EXPECT_EQ(writer->Write(u"Node", &node), frBlockTooLongResult);
        }
        EXPECT_EQ(BytesOf(stream), Image(firstInline, 2, true));

        ExpectFresh(node.Second, node.First, "second");
        EXPECT_EQ(node.Second.Result, frOk);
        EXPECT_EQ(node.Second.Context, u":Node:Second:");
        ExpectFresh(node.Third, node.First, "third");
        EXPECT_EQ(node.Third.Result, frOk);
        EXPECT_EQ(node.Third.Context, u":Node::");

        // The node, its two blocks with their own bodies, and nothing of the third block,
        // whose header was not written.
        const auto& blocks = layout.Blocks();
        ASSERT_EQ(blocks.size(), 3u);
        EXPECT_EQ(blocks[1].ID, 1u);
        EXPECT_EQ(blocks[1].Option, firstInline ? BlockOptionInline : 0u);
        EXPECT_EQ(blocks[1].Length, 2);
        EXPECT_EQ(blocks[2].ID, 2u);
        EXPECT_EQ(blocks[2].Option, 0u);
        EXPECT_EQ(blocks[2].Parent, 0);
        EXPECT_EQ(blocks[2].Length, 2);
    }
}

TEST_P(KeptChildFilterTest, AReadBlockStartsFromNothingTheSiblingBeforeLeft)
{
    // The first block is read short (101 on its filter) or whole, inline or with a header.
    struct TCase
    {
        const char* Name;
        bool FirstInline;
        std::uint32_t FirstSize;
    };
    const TCase cases[] = {
        {"first read short", false, 4},
        {"first read whole", false, 2},
        {"first inline", true, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes bytes = Image(c.FirstInline, c.FirstSize, false);
        Platform::TMemoryStream stream;
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        TSiblingsNode node(c.FirstInline);
        node.FirstWord = 0;
        node.SecondWord = 0;
        {
            const auto reader = Form().Make(stream);
            EXPECT_EQ(reader->Read(u"Node", &node), c.FirstSize == 4 ? frBlockTooLongResult : frOk);
        }
        EXPECT_EQ(node.FirstWord, 0xA1A2);
        EXPECT_EQ(node.SecondWord, 0xB1B2);

        ExpectFresh(node.Second, node.First, "second");
        EXPECT_EQ(node.Second.Result, frOk);
        EXPECT_EQ(node.Second.Context, u":Node:Second:");
        EXPECT_EQ(node.Second.BlockSize, 2);
        EXPECT_EQ(node.Second.BytesLeft, 2);

        // Each block's streamed address is forgotten at its end, so the next may enter it.
        EXPECT_TRUE(node.FirstAddressNew);
        EXPECT_FALSE(node.FirstAddressKept);
        EXPECT_TRUE(node.SecondAddressNew);
    }
}
