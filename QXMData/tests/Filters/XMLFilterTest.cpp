#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/FilterContract.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/HexNum.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::BytesOf;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::TValueNode;
using Testing::TWordNode;

namespace {

TBlockFilterFactory XMLFilterFactory()
{
    return [](TFilterType, Platform::TStream& stream, std::uint16_t flags,
              const TBlockFilterVersion* version) {
        return std::make_unique<TXMLFilter>(&stream, flags, version);
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(XMLFilter,
                         FilterContractTest,
                         testing::Values(Testing::TFilterContractFactory("XMLFilter",
                                                                         XMLFilterFactory(),
                                                                         TFilterType::ftXML,
                                                                         bffNoHeader,
                                                                         true)));

namespace {

TFilterMaker XMLMaker(std::uint16_t flags = bffNoHeader,
                      const TBlockFilterVersion* version = nullptr)
{
    return [flags, version](Platform::TStream& stream) {
        return std::make_unique<TXMLFilter>(&stream, flags, version);
    };
}

// The bytes of a document: the mark FF FE and the text in UTF-16LE.
TBytes Utf16Document(std::u16string_view text)
{
    TBytes bytes = {0xFF, 0xFE};
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// The text of UTF-16LE bytes after their mark; empty when the mark is missing.
UString TextOf(const TBytes& bytes)
{
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return {};
    UString text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

// The lines "<ID>...</ID>" and "<BlockOption>...</BlockOption>" of a block at the depth.
UString BlockInfo(int depth, std::u16string_view id, std::u16string_view option = u"0x00000000")
{
    const UString indent(static_cast<std::size_t>(depth) * 4, u' ');
    return indent + u"<BlockInfo>\r\n" + indent + u"    <ID>" + UString(id) + u"</ID>\r\n" + indent
           + u"    <BlockOption>" + UString(option) + u"</BlockOption>\r\n" + indent
           + u"</BlockInfo>\r\n";
}

constexpr std::u16string_view Declaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n";

}  // namespace

TEST(XMLFilterTest, NameAndKind)
{
    Platform::TMemoryStream stream;
    TXMLFilter filter(&stream, 0, nullptr);
    EXPECT_EQ(filter.GetFilterName(), u"TXMLFilter");
    EXPECT_EQ(filter.GetFilterKind(), fkXMLFilter);
    EXPECT_EQ(fkXMLFilter, 6);
    EXPECT_FALSE(filter.GetStylesheet());
    TXMLFilter named(u"file.xml", 0, nullptr);
    EXPECT_EQ(named.GetFilterKind(), 6);
    EXPECT_FALSE(named.GetStylesheet());
}

class XMLFilterFormatTest : public Testing::TQXMDataTest
{
protected:
    XMLFilterFormatTest()
    {
        FVersion.Values[bfvDataVersion] = 0x08020000;
        FVersion.Values[bfvLowestSoftwareVersion] = 0x08000000;
        FVersion.Values[bfvLowestFirmwareVersion] = 0x0102000A;
    }

    TBlockFilterVersion FVersion;
};

TEST_F(XMLFilterFormatTest, DocumentWithHeaderValuesAndBlockInfos)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    node.FSub->SetBlockOption(0x24);
    Platform::TMemoryStream stream;
    TXMLFilter writer(&stream, bffKeepWriteTime, &FVersion);
    ASSERT_EQ(writer.Write(u"QP8A", &node), frOk);

    const UString expected = UString(Declaration)
                             + u"<QXM>\r\n"
                               u"    <FileID>QP8A</FileID>\r\n"
                               u"    <FileVersion>0x08020000</FileVersion>\r\n"
                               u"    <WriteTime>0x00000000</WriteTime>\r\n"
                               u"    <LowestSoftwareVersion>0x08000000</LowestSoftwareVersion>\r\n"
                               u"    <LowestFirmwareVersion>0x0102000A</LowestFirmwareVersion>\r\n"
                               u"    <QP8A>\r\n"
                             + BlockInfo(2, u"0x00000007") + u"        <Values>\r\n"
                             + BlockInfo(3, u"0x00000001")
                             + u"            <FNumber>0x01020304</FNumber>\r\n"
                               u"            <FFlag>true</FFlag>\r\n"
                               u"            <FBig>0xfffffffffffffffe</FBig>\r\n"
                               u"            <FChar>0x0041</FChar>\r\n"
                               u"        </Values>\r\n"
                               u"        <FSub>\r\n"
                             + BlockInfo(3, u"0x00000002", u"0x00000024")
                             + u"            <Values>\r\n" + BlockInfo(4, u"0x00000001")
                             + u"                <FWord>0xbeef</FWord>\r\n"
                               u"            </Values>\r\n"
                               u"        </FSub>\r\n"
                               u"    </QP8A>\r\n"
                               u"</QXM>";
    EXPECT_EQ(BytesOf(stream), Utf16Document(expected));
}

TEST_F(XMLFilterFormatTest, NoHeaderFlagLeavesOnlyTheObjectUnderTheRoot)
{
    TWordNode node(nullptr, 3);
    node.FWord = 1;
    const TBytes bytes = Testing::WriteBytes(node, XMLMaker(bffNoHeader, &FVersion));
    const UString expected = UString(Declaration) + u"<QXM>\r\n    <Node>\r\n"
                             + BlockInfo(2, u"0x00000003") + u"        <Values>\r\n"
                             + BlockInfo(3, u"0x00000001")
                             + u"            <FWord>0x0001</FWord>\r\n"
                               u"        </Values>\r\n"
                               u"    </Node>\r\n"
                               u"</QXM>";
    EXPECT_EQ(TextOf(bytes), expected);
}

TEST_F(XMLFilterFormatTest, StylesheetStandsBeforeTheRoot)
{
    TWordNode node(nullptr, 3);
    Platform::TMemoryStream stream;
    TXMLFilter writer(&stream, bffNoHeader, nullptr);
    writer.SetStylesheet(true);
    ASSERT_EQ(writer.Write(u"Node", &node), frOk);
    const UString text = TextOf(BytesOf(stream));
    EXPECT_TRUE(text.starts_with(
        UString(Declaration)
        + u"<?xml-stylesheet type=\"text/xsl\" href=\"qdpsimple.xslt\"?>\r\n<QXM>\r\n"))
        << Platform::UStringToUtf8(text);
}
