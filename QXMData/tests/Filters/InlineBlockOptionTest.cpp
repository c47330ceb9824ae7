// The inline mark of a block header in each of the three binary forms.

#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::WriteBytes;

namespace {

class InlineBlockOptionTest : public Testing::TQXMDataTest
{};

// A list of two word nodes (IDs 5 and 6, words 0x1111 and 0x2222) in one form, and where
// the option of the second element's header and of its "Values" header stand.
struct TInlineOptionForm
{
    const char* Name;
    TFilterMaker Make;
    TBytes List;
    std::size_t ElementOption;
    std::size_t ValuesOption;
    const char* Line;
};

std::vector<TInlineOptionForm> InlineOptionForms()
{
    return {
        {"TBinaryFilter",
         [](Platform::TStream& stream) {
             return std::make_unique<TBinaryFilter>(&stream, bffNoHeader, nullptr);
         },
         {
             0x00, 0x00, 0x00, 0x14,                          // the list
             0x05, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02,  // item 5, its "Values"
             0x11, 0x11,                                      //
             0x06, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x02,  // item 6, its "Values"
             0x22, 0x22,                                      //
         },
         15,
         19,
         "TBinaryFilter::DoIONamedBO"},
        {"TBigBinaryFilter",
         [](Platform::TStream& stream) {
             return std::make_unique<TBigBinaryFilter>(&stream, bffNoHeader, nullptr);
         },
         {
             0x00, 0x00, 0x00, 0x00, 0x00, 0x1C,  // the list
             0x00, 0x05, 0x00, 0x00, 0x00, 0x08,  // item 5
             0x00, 0x01, 0x00, 0x00, 0x00, 0x02,  // its "Values"
             0x11, 0x11,                          //
             0x00, 0x06, 0x00, 0x00, 0x00, 0x08,  // item 6
             0x00, 0x01, 0x00, 0x00, 0x00, 0x02,  // its "Values"
             0x22, 0x22,                          //
         },
         22,
         28,
         "TBigBinaryFilter::DoIOBO_ST"},
        {"TBinaryFilter32",
         [](Platform::TStream& stream) {
             return std::make_unique<TBinaryFilter32>(&stream, bffNoHeader, nullptr);
         },
         {
             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34,  // list
             0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,  // item 5
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // "Values"
             0x11, 0x11,                                                              //
             0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,  // item 6
             0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // "Values"
             0x22, 0x22,                                                              //
         },
         45,
         57,
         "TBinaryFilter32::DoIONamedBO"},
    };
}

}  // namespace

// The inline mark (option 0x01) belongs to objects whose class writes them without a header:
// an object that took it from a header would be written back without one, and its list
// would no longer read. The option of a "Values" block is taken by no object.
TEST_F(InlineBlockOptionTest, AnObjectsHeaderWithTheInlineMarkIsRefused)
{
    for (const TInlineOptionForm& form : InlineOptionForms()) {
        SCOPED_TRACE(form.Name);
        Testing::TListNode node;
        ASSERT_EQ(ReadBytes(form.List, node, form.Make), frOk);
        ASSERT_EQ(node.FItems.size(), 2u);
        EXPECT_EQ(node.FItems[1]->FWord, 0x2222);
        EXPECT_EQ(WriteBytes(node, form.Make), form.List);

        TBytes values = form.List;
        values[form.ValuesOption] = 0x01;
        Testing::TListNode valuesNode;
        ASSERT_EQ(ReadBytes(values, valuesNode, form.Make), frOk);
        ASSERT_EQ(valuesNode.FItems.size(), 2u);
        EXPECT_EQ(valuesNode.FItems[1]->FWord, 0x2222);

        for (const std::uint8_t option : {0x01, 0x03, 0xFF}) {
            SCOPED_TRACE(static_cast<int>(option));
            TCapturedFormatter log{u"-debug:0x102"};
            TBytes marked = form.List;
            marked[form.ElementOption] = option;
            Testing::TListNode refused;
            EXPECT_EQ(ReadBytes(marked, refused, form.Make), frError);
            ASSERT_EQ(refused.FItems.size(), 1u);
            EXPECT_EQ(refused.FItems[0]->FWord, 0x1111);
            EXPECT_EQ(log.TailsFrom(form.Line),
                      std::vector<std::string>{std::string(form.Line)
                                               + " Error: Inline BlockOption in a Block Header "
                                                 "(Near Object \"Item\")"});
        }
    }
}
