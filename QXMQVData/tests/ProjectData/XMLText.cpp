/*
 * Writes a block object through an XML filter into memory and returns the result as text; a failed
 * write is reported to the running test.
 */
#include "XMLText.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/Xml/XMLFilter.h>

#include <gtest/gtest.h>

namespace Testing {

Platform::UString XMLText(Bo_ns::IBlockObject& object, std::uint16_t flags)
{
    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version;
    Bo_ns::TXMLFilter writer(&stream, flags, &version);
    EXPECT_EQ(writer.Write(u"Node", &object), Bo_ns::frOk);
    const auto* units = reinterpret_cast<const char16_t*>(stream.Memory());
    // GetSize counts bytes and a UTF-16 unit takes two, so 40 bytes give 20 units.
    return Platform::UString(units, static_cast<std::size_t>(stream.GetSize()) / 2);
}

}  // namespace Testing
