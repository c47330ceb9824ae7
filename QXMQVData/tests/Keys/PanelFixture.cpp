/*
 * Puts a display data set into the keys fixture's database by way of a temporary XML file, then
 * loads the fader encoder functions. The order matters: the file is written, imported and removed,
 * the data set is selected, and the provider collection is filled last.
 */
#include "PanelFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Import/XMLImport.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Testing {

namespace {

/// The elements inside "<XML>" of the test data's display fixture.
std::string FixtureBody()
{
    std::ifstream file(std::filesystem::path(QXM_TESTDATA_DIR) / "hwdb/xml/displays.xml");
    std::stringstream text;
    text << file.rdbuf();
    const std::string whole = text.str();
    const std::size_t open = whole.find("<XML>");
    const std::size_t close = whole.rfind("</XML>");
    if (open == std::string::npos || close == std::string::npos)
        return {};
    // The 5 skips the opening tag: with open at 0 and close at 7, two characters from position 5
    // are returned.
    return whole.substr(open + 5, close - open - 5);
}

}  // namespace

TPanelUnit::TPanelUnit(std::uint32_t id, std::int32_t keyLogicMode, Hwinfo_ns::IHWPartInfo* part)
    : TTestIOUnit<>(nullptr, id, false, 0)
    , TTestKeyCarrier(keyLogicMode, false)
    , Part(part)
{}

PanelFixture::PanelFixture()
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    EXPECT_NE(dataSet, nullptr);
    if (!dataSet)
        return;
    const std::string body = FixtureBody();
    EXPECT_FALSE(body.empty());
    std::filesystem::create_directories("xml");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the importer looks for it.
    std::ofstream("xml/master_test.xml", std::ios::trunc)
        << "<XML>\n  <INFO Version=\"0x08030000\">Displays</INFO>\n"
        << body << "\n</XML>\n";
    Hwinfo_ns::TXMLImport importer(dataSet);
    EXPECT_EQ(importer.Import(), Hwinfo_ns::hisOk);
    std::filesystem::remove_all("xml");
    (void)Database->SelectDataSet(PanelVersion);
    EXPECT_EQ(Database->GetActiveDataSet(), dataSet);
    Lists = std::make_unique<TTestCollection>(&Project, 0);
    Lists->LoadProviders(u"FADER_ENCODER_FUNCTIONS", u"QV5_FADERENCODER_FUNCTION", nullptr);
}

PanelFixture::~PanelFixture()
{
    Lists.reset();
}

Hwinfo_ns::IHWPartInfo* PanelFixture::PanelPart() const
{
    return Database->GetPart(PanelType);
}

}  // namespace Testing
