/*
 * Turns XML text into elements for tests and sends objects through a binary stream and back.
 */
#include "HWElementTest.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>

#include <gtest/gtest.h>

namespace HWDBTesting {

THWElementTest::THWElementTest()
{
    Bo_ns::SetHWInfoDBVersion();
}

Platform::Xml::TXmlNode THWElementTest::Element(const char* text)
{
    // EXPECT is used because ASSERT cannot return from a function with a result. Each call loads
    // the shared Document anew.
    EXPECT_TRUE(Document.LoadXML(text, {})) << text;
    return Document.DocumentElement();
}

std::unique_ptr<Hwinfo_ns::THWInfo>
RoundTrip(Hwinfo_ns::THWInfo& object, const Bo_ns::TQXMClassID& classID, std::uint16_t flags)
{
    Platform::TMemoryStream stream;
    EXPECT_EQ(Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, flags,
                                       &Bo_ns::HWInfoDBVersion())
                  ->Write(u"BO", &object),
              Bo_ns::frOk);
    std::unique_ptr<Bo_ns::IQXMClass> created =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&classID, nullptr, nullptr, false);
    auto* read = dynamic_cast<Hwinfo_ns::THWInfo*>(created.get());
    // On a failed cast created still owns the object and frees it; after a good one, ownership
    // moves to result.
    if (!read) {
        ADD_FAILURE() << "no object of the class";
        return nullptr;
    }
    (void)created.release();
    std::unique_ptr<Hwinfo_ns::THWInfo> result(read);
    // Writing left the position at the end, so reading must start over, with the same filter type,
    // flags and version.
    stream.SetPosition(0);
    EXPECT_EQ(Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, flags,
                                       &Bo_ns::HWInfoDBVersion())
                  ->Read(u"BO", result.get()),
              Bo_ns::frOk);
    return result;
}

}  // namespace HWDBTesting
