#pragma once

#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Class/ClassID.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace HWDBTesting {

/// A fixture for the element classes: the database classes entered, the database's filter
/// version set, and documents read from text.
class THWElementTest : public THWDBTest
{
protected:
    THWElementTest();

    /// The document element of the text.
    Platform::Xml::TXmlNode Element(const char* text);

    // The values of an element's properties by name.
    static std::uint32_t UInt(Hwinfo_ns::THWInfo& object, const char16_t* name)
    {
        return object.GetPropValue<unsigned int>(name, false);
    }
    static std::int32_t Int(Hwinfo_ns::THWInfo& object, const char16_t* name)
    {
        return object.GetPropValue<int>(name, false);
    }
    static Platform::UString Text(Hwinfo_ns::THWInfo& object, const char16_t* name)
    {
        return object.GetPropertyText(name, nullptr, u"");
    }

    Platform::Xml::TXmlDocument Document;
};

/// Makes a new element of the class without parent.
template <class T>
std::function<std::unique_ptr<Hwinfo_ns::THWInfo>()> ElementMaker()
{
    return [] { return std::make_unique<T>(nullptr); };
}

/// Writes the object with the 32-bit filter under the flags (no file header, then flags such
/// as bffValuesOnly) and reads it into a new object that the class registry makes for the
/// class id.
std::unique_ptr<Hwinfo_ns::THWInfo>
RoundTrip(Hwinfo_ns::THWInfo& object, const Bo_ns::TQXMClassID& classID, std::uint16_t flags = 0);

}  // namespace HWDBTesting
