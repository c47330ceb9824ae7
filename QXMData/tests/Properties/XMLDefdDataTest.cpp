#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/XMLDefdData.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/BaseTypes.h>

#include <gtest/gtest.h>

using namespace Bo_ns;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

namespace {

class XMLDefdDataTest : public Testing::TQXMDataTest
{};

std::uint32_t U32At(const TBytes& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24
           | static_cast<std::uint32_t>(bytes[at + 1]) << 16
           | static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

TEST_F(XMLDefdDataTest, StartsEmptyWithItsOwnID)
{
    TQXMXMLDefdData data(nullptr);
    EXPECT_EQ(data.GetID(), 0xFFFFu);
    EXPECT_EQ(data.GetParent(), nullptr);
    EXPECT_EQ(data.GetClassInfo()->GetClassID(), &ClassID_TQXMXMLDefdData);
    EXPECT_EQ(data.GetClassDefName().GetText(), u"");
    EXPECT_EQ(data.GetClassDefName().GetMaxLength(), 255);
    EXPECT_EQ(data.GetClassDefName().GetOptions() & vsoUTF8, vsoUTF8);
    EXPECT_EQ(data.GetIncludedIDs().GetID(), 2u);
    EXPECT_EQ(data.GetExcludedIDs().GetID(), 3u);
    EXPECT_EQ(Platform::UString(data.GetIncludedIDs().GetElemName()), u"PropertyID");
    EXPECT_FALSE(data.GetNeedsRebuild());
    EXPECT_FALSE(data.GetSuppressRebuild());
    EXPECT_EQ(data.GetClassDef(), nullptr);
}

TEST_F(XMLDefdDataTest, StreamsTheTwoNamesInAValuesBlockOnly)
{
    TQXMXMLDefdData data(nullptr);
    (void)data.GetClassDefName().SetText(u"ABC.DEF");
    (void)data.GetPropertyXMLClassType().SetText(u"Other");
    data.GetIncludedIDs().Members().insert(7);
    data.GetExcludedIDs().Members().insert(9);
    const TBytes bytes = WriteBytes(data);
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(U32At(bytes, 0), 0xFFFFu);
    EXPECT_EQ(U32At(bytes, 12), 1u);  // "Values"
    // The "Values" block is all the body: the id sets are not written.
    EXPECT_EQ(U32At(bytes, 8), 12u + U32At(bytes, 20));
    EXPECT_EQ(bytes.size(), 24u + U32At(bytes, 20));

    TQXMXMLDefdData copy(nullptr);
    copy.GetIncludedIDs().Members().insert(1);
    copy.GetExcludedIDs().Members().insert(2);
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.GetClassDefName().GetText(), u"ABC.DEF");
    EXPECT_EQ(copy.GetPropertyXMLClassType().GetText(), u"Other");
    EXPECT_EQ(copy.GetIncludedIDs().Size(), 0u);
    EXPECT_EQ(copy.GetExcludedIDs().Size(), 0u);
    EXPECT_EQ(copy.GetID(), 0xFFFFu);
}
