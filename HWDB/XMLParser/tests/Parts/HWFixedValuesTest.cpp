#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::UString;
using Testing::TBytes;
using Testing::WriteBytes;

using HWFixedValuesTest = HWDBTesting::THWElementTest;

Testing::TFilterMaker XmlMaker()
{
    return [](Platform::TStream& stream) -> std::unique_ptr<Bo_ns::TBlockFilter> {
        return std::make_unique<Bo_ns::TXMLFilter>(&stream, Bo_ns::bffNoHeader,
                                                   &Bo_ns::HWInfoDBVersion());
    };
}

// An element class whose numbers wait in value words, with a number to write by name.
struct TElementCase
{
    const char* What;
    std::function<std::unique_ptr<Hwinfo_ns::THWInfo>()> Make;
    const char16_t* Number;
};

const TElementCase Elements[] = {
    {"key", HWDBTesting::ElementMaker<Hwinfo_ns::THWKeyInfo>(), u"X"},
    {"resource", HWDBTesting::ElementMaker<Hwinfo_ns::THWResource>(), u"Value"},
    {"interface", HWDBTesting::ElementMaker<Hwinfo_ns::THWInterface>(), u"MapPort"},
    {"part combination", HWDBTesting::ElementMaker<Hwinfo_ns::THWPartCombi>(), u"DisplayOffset"},
    {"patch", HWDBTesting::ElementMaker<Hwinfo_ns::THWPatch>(), u"BufferID"},
    {"display line", HWDBTesting::ElementMaker<Hwinfo_ns::THWDisplayLine>(), u"DefaultParams"},
    {"display", HWDBTesting::ElementMaker<Hwinfo_ns::THWDisplay>(), u"Height"},
    {"encoder", HWDBTesting::ElementMaker<Hwinfo_ns::THWEncoder>(), u"Assoc"},
    {"routing", HWDBTesting::ElementMaker<Hwinfo_ns::THWRouting>(), u"Count"},
    {"setting", HWDBTesting::ElementMaker<Hwinfo_ns::THWProperty>(), u"PropDefault"},
};

// Every property's name, index, value text and the hash, in position order.
std::vector<UString> Answers(Hwinfo_ns::THWInfo& element)
{
    std::vector<UString> answers;
    const auto group = Hwinfo_ns::THWInfo::FixedGroupName;
    for (std::int32_t i = 0; i < element.CountProperties(group); ++i) {
        Bo_ns::IQXMProperty* property = element.GetPropertyAt(i, group);
        UString text;
        (void)property->GetValueText(text, nullptr);
        answers.push_back(property->GetInfo().GetName() + u" "
                          + Platform::Utf8ToUString(std::to_string(property->GetIndex())) + u" "
                          + text);
    }
    answers.push_back(Platform::Utf8ToUString(std::to_string(element.GetHash(3))));
    answers.push_back(element.DumpText());
    return answers;
}

TEST_F(HWFixedValuesTest, ElementsWhoseNumbersNeverBecameObjectsStoreTheSameBytes)
{
    for (const TElementCase& c : Elements) {
        SCOPED_TRACE(c.What);
        const auto waiting = c.Make();
        const auto made = c.Make();
        (void)made->GetProperties();
        ASSERT_TRUE(waiting->HasFieldsToMake());
        ASSERT_FALSE(made->HasFieldsToMake());
        for (Hwinfo_ns::THWInfo* element : {waiting.get(), made.get()}) {
            EXPECT_EQ(element->SetPropValue(c.Number, 0x1234u), Bo_ns::prChanged);
            EXPECT_EQ(element->GetPropValue<unsigned int>(c.Number, false), 0x1234u);
        }
        for (const auto& [format, maker] :
             {std::pair{"binary", HWDBTesting::Binary32Maker()}, std::pair{"XML", XmlMaker()}}) {
            SCOPED_TRACE(format);
            const TBytes bytes = WriteBytes(*made, maker);
            EXPECT_EQ(WriteBytes(*waiting, maker), bytes);
            EXPECT_TRUE(waiting->HasFieldsToMake());
            // Read into one that waits and one made first: the same answers as the written.
            const auto readWaiting = c.Make();
            const auto readMade = c.Make();
            (void)readMade->GetProperties();
            EXPECT_EQ(Testing::ReadBytes(bytes, *readWaiting, maker), Bo_ns::frOk);
            EXPECT_EQ(Testing::ReadBytes(bytes, *readMade, maker), Bo_ns::frOk);
            EXPECT_TRUE(readWaiting->HasFieldsToMake());
            EXPECT_EQ(readWaiting->GetPropValue<unsigned int>(c.Number, false), 0x1234u);
            EXPECT_EQ(Answers(*readWaiting), Answers(*made));
            EXPECT_EQ(Answers(*readMade), Answers(*made));
        }
        EXPECT_EQ(Answers(*waiting), Answers(*made));
    }
}

}  // namespace
