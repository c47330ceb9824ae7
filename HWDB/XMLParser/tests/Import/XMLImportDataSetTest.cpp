// What becomes of a data set: an import failing half-way, the arena its objects come from,
// the stored form read back, and reloads.

#include "XMLImportFixture.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>

#include <gtest/gtest.h>

namespace {

using namespace XMLImportTesting;

// Parts full of elements, then a part the walk refuses: what the import made before the
// refusal goes with the data set, down to the last object, so that the database holds as
// many objects as after a refusal at the very first part.
TEST_F(XMLImportTest, AnImportFailingHalfWayLeavesNothingOfItsDataSet)
{
    Database.reset();
    const std::string refused =
        R"(<PART typeid="99" name="Refused"><DEFINE Name="INNER" Value="1"/></PART>)";
    std::string parts;
    for (int typeID = 10; typeID < 13; ++typeID) {
        parts += "<PART typeid=\"" + std::to_string(typeID) + "\" name=\"P\">"
                 + R"(<FUNCTIONBLOCK ID="1"><KEY ID="1" text="K"/><INTERFACE PortID="1">)"
                   R"(<RESOURCE Name="R" Value="1"/><RELATION key="L" terms="A,B"/></INTERFACE>)"
                   R"(</FUNCTIONBLOCK><SIGNAL SignalID="1"><CHANNEL Name="C" Offset="1"/>)"
                   R"(<CHANNEL Name="D" Offset="2"/></SIGNAL>)"
                   R"(<PROPERTY type="1" name="F" DWIndex="0" BitOfs="0" BitSize="4"/>)"
                   R"(<RELATION key="O" terms="A"/></PART>)";
    }
    const auto objectsAfterFailedImport = [](const std::string& body) {
        WriteSource("master.xml",
                    R"(<XML><INFO Version="0x08020001"/><PARTLIST>)" + body + "</PARTLIST></XML>");
        THWInfoDBImpl database(1u << Hwinfo_ns::hsrcXML, u"");
        EXPECT_EQ(database.GetDataSets().Size(), 0u);
        return Bo_ns::IBlockObject::GetInstancesCount();
    };
    // Without the refused part the same sources import.
    WriteSource("master.xml",
                R"(<XML><INFO Version="0x08020001"/><PARTLIST>)" + parts + "</PARTLIST></XML>");
    {
        THWInfoDBImpl database(1u << Hwinfo_ns::hsrcXML, u"");
        auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->GetParts().Size(), 3u);
    }
    const std::uint32_t atOnce = objectsAfterFailedImport(refused);
    const std::uint32_t halfWay = objectsAfterFailedImport(parts + refused);
    EXPECT_EQ(halfWay, atOnce);

    // The objects made before the refusal came from the data set's arena, which goes whole
    // with it: the sanitizer build reports any memory it kept, the debug build any object
    // still alive when it closes.
    WriteSource("master.xml", R"(<XML><INFO Version="0x08020001"/><PARTLIST>)" + parts + refused
                                  + "</PARTLIST></XML>");
    THWInfoDBImpl database(0, u"");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.AddDataSet());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_NE(TXMLImport(dataSet).Import(), Hwinfo_ns::hisOk);
    // The refused part was made before its define was refused.
    EXPECT_EQ(dataSet->GetParts().Size(), 4u);
    EXPECT_GT(dataSet->GetArena().LiveObjects(), 3u * 10u);
}

// While a data set is filled its objects come from its arena, those of the database (the
// string lists) and those made later from the heap; deleting an object counts it gone.
TEST_F(XMLImportTest, TheObjectsOfAnImportComeFromItsDataSetsArena)
{
    ASSERT_EQ(Import(R"(<XML><INFO Version="1"/><STRINGLIST NAME="E"><STRING NAME="a">x</STRING>)"
                     R"(</STRINGLIST><PART typeid="10" name="P"><FUNCTIONBLOCK ID="1">)"
                     R"(<KEY ID="1" text="K"/></FUNCTIONBLOCK></PART>)"
                     R"(<DEFINE Name="X.Y" Value="1"/></XML>)"),
              Hwinfo_ns::hisOk);
    const std::size_t live = DataSet->GetArena().LiveObjects();
    EXPECT_GE(live, 4u);
    Database->GetStringLists().Clear();
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), live);
    (void)DataSet->GetParts().Insert(Bo_ns::END);
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), live);
    DataSet->GetConsts().Clear();
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), live - 1);
    DataSet->GetParts().Clear();
    EXPECT_EQ(DataSet->GetArena().LiveObjects(), 0u);
}

// The fixture's stored form as the tool wrote it when it was checked in: read through the
// binary load and written again, byte for byte the same, so the load fills every value the
// import gave.
TEST_F(XMLImportTest, TheFixturesStoredFormReadsBackToTheSameBytes)
{
    Platform::TManualTimeSource clock(0, 1767225600LL * 1'000'000);
    const Platform::TTimeSourceScope fixedTime(clock);
    Database.reset();
    const UString stored = QXM_TESTDATA_DIR u"/hwdb/expected/HWInfo-uncompressed.qhi";
    THWInfoDBImpl database(0, u"");
    ASSERT_TRUE(database.LoadExternalFile(stored));
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    EXPECT_EQ(dataSet->GetID(), 0x08020000u);
    // The read objects came from the data set's arena.
    EXPECT_GT(dataSet->GetArena().LiveObjects(), dataSet->GetParts().Size());
    // The data source is the loading's, not the stream's: the tool's was the import.
    dataSet->GetRootInfo().DataSource = Hwinfo_ns::dsXML;
    ASSERT_TRUE(database.WriteBinary(u"again.qhi", false));
    Platform::TMemoryStream expected;
    Platform::TMemoryStream written;
    expected.LoadFromFile(stored);
    written.LoadFromFile(u"again.qhi");
    EXPECT_TRUE(std::ranges::equal(written.Bytes(), expected.Bytes()))
        << written.Bytes().size() << " bytes against " << expected.Bytes().size();
}

TEST_F(XMLImportTest, AnImportedDataSetEqualsItsStreamReadBack)
{
    // Each binary write stamps the clock's time: a second boundary between the two writes
    // must not make the data sets differ.
    Platform::TManualTimeSource clock(0, 1767225600LL * 1'000'000);
    const Platform::TTimeSourceScope fixedTime(clock);
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    {
        THWInfoDBImpl imported(1u << Hwinfo_ns::hsrcXML, u"");
        ASSERT_EQ(imported.GetActiveDataSetID(), 0x08020000u);
        ASSERT_TRUE(imported.WriteBinary(u"imported.qhi", true));
        ASSERT_TRUE(imported.WriteXML(u"imported.xml"));
    }
    THWInfoDBImpl read((1u << Hwinfo_ns::hsrcExternalFile), u"imported.qhi");
    auto* dataSet = dynamic_cast<THWInfoRoot*>(read.GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    // The data source is set by the loading, never taken from the stream.
    EXPECT_EQ(dataSet->GetRootInfo().DataSource, Hwinfo_ns::dsExternalFile);
    dataSet->GetRootInfo().DataSource = Hwinfo_ns::dsXML;
    // The database's own block option records the compression of its last binary write.
    ASSERT_TRUE(read.WriteBinary(u"again.qhi", true));
    ASSERT_TRUE(read.WriteXML(u"read.xml"));
    Platform::TMemoryStream first;
    Platform::TMemoryStream second;
    first.LoadFromFile(u"imported.xml");
    second.LoadFromFile(u"read.xml");
    const std::string firstText(reinterpret_cast<const char*>(first.Bytes().data()),
                                first.Bytes().size());
    const std::string secondText(reinterpret_cast<const char*>(second.Bytes().data()),
                                 second.Bytes().size());
    EXPECT_EQ(firstText, secondText);
}

TEST_F(XMLImportTest, ReloadWhileOneRunsAnswersFalse)
{
    CopySources(TestData / "hwdb" / "xml");
    Database->SetXMLReloading(true);
    EXPECT_FALSE(Database->ReloadXML());
    Database->SetXMLReloading(false);
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
}

TEST_F(XMLImportTest, ReloadAddsANewVersionAndRemoveKeepsTheActiveOne)
{
    Database.reset();
    CopySources(TestData / "hwdb" / "xml");
    TReloadingImportDatabase database(1u << Hwinfo_ns::hsrcXML);
    ASSERT_EQ(database.GetActiveDataSetID(), 0x08020000u);
    ASSERT_TRUE(database.ReloadXML());
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020001u);
    EXPECT_EQ(database.CountDataSetsOfSource(Hwinfo_ns::dsXML), 2u);
    EXPECT_TRUE(database.RemoveXMLDataSets());
    EXPECT_EQ(database.GetDataSets().Size(), 1u);
    EXPECT_EQ(database.GetActiveDataSetID(), 0x08020001u);
    // The active data set from XML stays.
    EXPECT_FALSE(database.RemoveXMLDataSets());
    EXPECT_EQ(database.GetDataSets().Size(), 1u);
}

TEST_F(XMLImportTest, AFailedReloadGoesIntoTheImportMessages)
{
    CopySources(TestData / "hwdb" / "bad" / "define-in-part");
    EXPECT_FALSE(Database->ReloadXML());
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "InitXML error: failed to import. Error: hisXMLStructError\n");
}

}  // namespace
