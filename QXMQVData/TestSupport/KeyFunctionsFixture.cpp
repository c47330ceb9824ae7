/*
 * Sets up a project whose key functions come from XML text. The constructor makes the project the
 * catalogue's source; ImportDatabase then writes the text to a file, imports it into a new data
 * set and loads both provider lists from that set. Record gathers listener codes in a list shared
 * by all fixtures, so each construction empties it.
 */
#include "FixtureXML.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <QXMQVData/TestSupport/KeyFunctionsFixture.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Testing {

KeyFunctionsFixture::KeyFunctionsFixture()
{
    Catalogue.emplace(Project);
    Heard().clear();
}

KeyFunctionsFixture::~KeyFunctionsFixture()
{
    (void)Keyfunctions_ns::SetKeyFunctionsConfigListener(nullptr, nullptr);
    // The catalogue is cleared while the provider lists and the project it was loaded from still
    // exist.
    Catalogue.reset();
    Lists.reset();
}

void KeyFunctionsFixture::ImportDatabase(const std::string& body)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    if (!dataSet)
        throw std::runtime_error("no data set");
    std::filesystem::create_directories("xml");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the importer runs. The version written here must equal Version, which selects the
    // data set below.
    std::ofstream("xml/master_test.xml", std::ios::trunc)
        << "<XML>\n  <INFO Version=\"0x08020000\">Key functions</INFO>\n"
        << body << "\n</XML>\n";
    Hwinfo_ns::TXMLImport importer(dataSet);
    const std::int32_t state = importer.Import();
    // Removed before the state is checked, so a failed import leaves no folder behind for the next
    // test.
    std::filesystem::remove_all("xml");
    if (state != Hwinfo_ns::hisOk)
        throw std::runtime_error("import failed: " + std::to_string(state));
    (void)Database->SelectDataSet(Version);
    Lists = std::make_unique<TTestCollection>(&Project, 0);
    Lists->LoadProviders(u"KeyFctsAll", u"QV5_KEY_FUNCTION", nullptr);
    Lists->LoadProviders(u"KeyFunctionGroupsAll", u"QV5_KEY_FUNCTION_GROUP", nullptr);
}

void KeyFunctionsFixture::ImportFixture()
{
    const std::string body = FixtureXMLBody("keyfunctions.xml");
    ImportDatabase(R"(<CONSTANTS>
    <DEFINE type="PartType" Name="TestIO" Value="11"/>
    <DEFINE type="PartType" Name="TestFader" Value="21"/>
  </CONSTANTS>)" + body);
}

std::vector<std::int32_t>& KeyFunctionsFixture::Heard()
{
    // A function-local static, because the static Record has no fixture object to store into.
    static std::vector<std::int32_t> heard;
    return heard;
}

void KeyFunctionsFixture::Record(void* /*userData*/, std::int32_t code)
{
    Heard().push_back(code);
}

}  // namespace Testing
