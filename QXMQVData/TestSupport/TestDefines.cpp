/*
 * Adds single defines and relations to a hardware data set directly from a test. A failed step is
 * reported as a fatal gtest failure, which leaves the helper at once but lets the calling test run
 * on.
 */
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <string>

namespace Testing {

void AddDefine(Hwinfo_ns::THWInfoRoot& dataSet, Platform::UStringView name, std::uint32_t value)
{
    Hwinfo_ns::THWDefines& defines = dataSet.GetConsts();
    auto* added = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
    ASSERT_NE(added, nullptr);
    added->SetValName(name);
    added->SetValue(value);
    Platform::TMemoryStream stream;
    TTestFilter filter(stream, 0);
    defines.UpgradeData(filter);
}

void AddRelation(Hwinfo_ns::THWInfoRoot& dataSet, std::string_view key, std::string_view terms)
{
    Platform::Xml::TXmlDocument document;
    // The key and terms enter the markup unescaped, so neither may contain a double quote, an
    // ampersand or a less-than sign.
    const std::string element =
        "<RELATION key=\"" + std::string(key) + "\" terms=\"" + std::string(terms) + "\"/>";
    ASSERT_TRUE(document.LoadXML(element, {}));
    dataSet.AddRelation(document.DocumentElement());
}

}  // namespace Testing
