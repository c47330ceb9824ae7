/*
 * Reads elements from XML text and sends database objects through the binary filter for the
 * element tests. Writing and reading use the same flags, and the class registry makes the object
 * that is read into.
 */
#include "HWElementTest.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

namespace HWDBTesting {

THWElementTest::THWElementTest()
{
    Bo_ns::SetHWInfoDBVersion();
}

Platform::Xml::TXmlNode THWElementTest::Element(const char* text)
{
    EXPECT_TRUE(Document.LoadXML(text, {})) << text;
    return Document.DocumentElement();
}

std::unique_ptr<Hwinfo_ns::THWInfo>
RoundTrip(Hwinfo_ns::THWInfo& object, const Bo_ns::TQXMClassID& classID, std::uint16_t flags)
{
    const Testing::TBytes bytes = Testing::WriteBytes(object, Binary32Maker(flags));
    std::unique_ptr<Bo_ns::IQXMClass> created =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&classID, nullptr, nullptr, false);
    // The type is checked before release(), so an object of another class is still freed by its
    // owner.
    if (!dynamic_cast<Hwinfo_ns::THWInfo*>(created.get())) {
        ADD_FAILURE() << "no database object of the class";
        return nullptr;
    }
    std::unique_ptr<Hwinfo_ns::THWInfo> read(dynamic_cast<Hwinfo_ns::THWInfo*>(created.release()));
    EXPECT_EQ(Testing::ReadBytes(bytes, *read, Binary32Maker(flags)), Bo_ns::frOk);
    return read;
}

}  // namespace HWDBTesting
