#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RecordingProgressMonitor.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using HWDBTesting::AddDefines;
using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWStringList;
using Platform::UString;
using Testing::TBytes;

void PutWord(TBytes& bytes, std::uint32_t word)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

TBytes FileBytes(const UString& fileName)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    return Testing::BytesOf(stream);
}

void WriteFileBytes(const char* fileName, const TBytes& bytes)
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

THWInfoRoot& AddDataSet(THWInfoDBImpl& database, std::uint32_t version, const char16_t* comment)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(database.AddDataSet());
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = version;
    info.DataSource = Hwinfo_ns::dsXML;
    (void)info.Comment.SetText(comment);
    (void)dataSet->SetRootInfo(info);
    AddDefines(dataSet->GetConsts(), {{u"A.X", version}});
    return *dataSet;
}

THWStringList& AddStringList(THWInfoDBImpl& database, std::uint32_t id, const char16_t* language)
{
    auto* list = dynamic_cast<THWStringList*>(database.GetStringLists().Insert(Bo_ns::END));
    (void)list->SetID(id, 0);
    list->SetLanguage(language);
    return *list;
}

/// Two data sets, the older one active, and two string lists.
std::unique_ptr<THWInfoDBImpl> BuiltDatabase()
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    (void)AddDataSet(*database, 0x07400000, u"new");
    (void)AddDataSet(*database, 0x07300000, u"old");
    (void)database->SelectDataSet(0x07300000);
    AddStringList(*database, 1, u"English").SetString(u"$Hello", u"Hello");
    AddStringList(*database, 2, u"Deutsch").SetString(u"Hello", u"Hallo");
    return database;
}

class HWDBSourcesTest : public HWDBTesting::THWDBTest
{
protected:
    HWDBSourcesTest() { Bo_ns::SetHWInfoDBVersion(); }
};

TEST_F(HWDBSourcesTest, EmptyDatabaseUncompressedHasTheBytesOfTheTable)
{
    Platform::TManualTimeSource clock(0, 0);
    const Platform::TTimeSourceScope timeScope(clock);
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    ASSERT_TRUE(database->WriteBinary(u"empty.qhi", false));

    TBytes expected{'H', 'W', 'I', 0};
    PutWord(expected, 0x073F0000);  // FileVersion
    PutWord(expected, 0);           // WriteTime
    PutWord(expected, 0x073F0000);  // LowestSoftwareVersion
    PutWord(expected, 0);           // LowestFirmwareVersion
    PutWord(expected, 0);           // block ID of the database
    PutWord(expected, 0);           // BlockOption: not compressed
    PutWord(expected, 16);          // Size of the body
    // "Values" with "FActiveRoot" 0; the empty "&DBRoots" and "&StringList" leave no block.
    for (const std::uint32_t word : {1u, 0u, 4u, 0u})
        PutWord(expected, word);
    PutWord(expected, Platform::Crc32(expected));
    EXPECT_EQ(FileBytes(u"empty.qhi"), expected);
}

TEST_F(HWDBSourcesTest, CompressedFormHasTheOptionBitAndAZlibBody)
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    ASSERT_TRUE(database->WriteBinary(u"packed.qhi", true));
    const TBytes bytes = FileBytes(u"packed.qhi");
    ASSERT_GT(bytes.size(), 42u);
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4), (TBytes{'H', 'W', 'I', 0}));
    EXPECT_EQ(TBytes(bytes.begin() + 24, bytes.begin() + 28), (TBytes{0, 0, 0, 2}));
    // The inflated length of the 16 bytes above, then the fastest zlib level.
    EXPECT_EQ(TBytes(bytes.begin() + 32, bytes.begin() + 38), (TBytes{0, 0, 0, 16, 0x78, 0x01}));
    TBytes withoutCrc(bytes.begin(), bytes.end() - 4);
    TBytes crc;
    PutWord(crc, Platform::Crc32(withoutCrc));
    EXPECT_EQ(TBytes(bytes.end() - 4, bytes.end()), crc);

    // The option follows the flag of each write.
    ASSERT_TRUE(database->WriteBinary(u"plain.qhi", false));
    EXPECT_EQ(FileBytes(u"plain.qhi")[27], 0);
}

TEST_F(HWDBSourcesTest, WriteIntoAFolderFailsWithItsLine)
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    std::filesystem::create_directory("place.qhi");
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_FALSE(database->WriteBinary(u"place.qhi", true));
    EXPECT_EQ(log.LinesWith(u"Error writing HWDB: ").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory("place.qhi"));
    EXPECT_TRUE(std::filesystem::is_empty("place.qhi"));
}

TEST_F(HWDBSourcesTest, DatabaseReadBackEqualFromEitherForm)
{
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "uncompressed");
        ASSERT_TRUE(BuiltDatabase()->WriteBinary(u"db.qhi", compressed));

        auto database = std::make_unique<THWInfoDBImpl>(0, u"");
        ASSERT_TRUE(database->LoadExternalFile(u"db.qhi"));
        EXPECT_EQ(database->GetActiveDataSetID(), 0x07300000u);
        ASSERT_EQ(database->GetDataSets().Size(), 2u);
        for (const auto& [version, comment] :
             {std::pair{0x07400000u, u"new"}, std::pair{0x07300000u, u"old"}}) {
            Hwinfo_ns::IHWInfoRoot* dataSet = database->GetDataSet(version);
            ASSERT_NE(dataSet, nullptr);
            EXPECT_EQ(dataSet->GetRootInfo().Comment.GetText(), comment);
            EXPECT_EQ(dataSet->GetRootInfo().DataSource, Hwinfo_ns::dsExternalFile);
            EXPECT_EQ(dataSet->GetDefineByName(u"A.X"),
                      (Bo_ns::TResourceValue{static_cast<std::int32_t>(version),
                                             Bo_ns::TResourceKind::rkDefine}));
        }
        ASSERT_EQ(database->GetStringLists().Size(), 2u);
        // The load switched to the default language: no list is of it, so the first.
        EXPECT_EQ(database->Translate(u"hello"), u"Hello");
        EXPECT_TRUE(database->SetLanguage(u"DEUTSCH"));
        EXPECT_EQ(database->Translate(u"$HELLO"), u"Hallo");
        EXPECT_EQ(database->GetStringLists().GetByIndex(1)->GetID(), 2u);
    }
}

TEST_F(HWDBSourcesTest, OlderDataSetOfAFileTakesTheClassesOfOneReadBeforeIt)
{
    {
        auto written = std::make_unique<THWInfoDBImpl>(0, u"");
        THWInfoRoot& newer = AddDataSet(*written, 0x07400000, u"newer");
        (void)newer.GetXMLClasses().Insert(Bo_ns::END)->SetID(Hwinfo_ns::HashName(u"CLASS"), 0);
        (void)AddDataSet(*written, 0x07300000, u"older");
        ASSERT_TRUE(written->WriteBinary(u"db.qhi", false));
    }
    // The database has no data sets of its own yet: the one read before is the source.
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    ASSERT_TRUE(database->LoadExternalFile(u"db.qhi"));
    auto* older = dynamic_cast<THWInfoRoot*>(database->GetDataSet(0x07300000));
    ASSERT_NE(older, nullptr);
    ASSERT_EQ(older->GetXMLClasses().Size(), 1u);
    EXPECT_EQ(older->GetXMLClasses().GetByIndex(0)->GetID(), Hwinfo_ns::HashName(u"CLASS"));
}

struct TDamage
{
    const char* Name;
    void (*Apply)();
    const char16_t* LogPart;
};

TEST_F(HWDBSourcesTest, DamagedOrMissingFileChangesNothing)
{
    ASSERT_TRUE(BuiltDatabase()->WriteBinary(u"good.qhi", false));
    const TBytes good = FileBytes(u"good.qhi");
    static TBytes source;
    source = good;
    const TDamage rows[] = {
        {"one changed byte",
         [] {
             TBytes bytes = source;
             bytes[bytes.size() / 2] ^= 0x10;
             WriteFileBytes("bad.qhi", bytes);
         },
         u"Error reading external HWDB: "},
        {"truncated",
         [] {
             WriteFileBytes("bad.qhi", TBytes(source.begin(), source.begin() + source.size() / 2));
         },
         u"Error reading external HWDB: "},
        {"missing", [] { std::filesystem::remove("bad.qhi"); },
         u"Error locating external HWDB: File not found: bad.qhi"},
        {"a folder", [] { std::filesystem::create_directory("bad.qhi"); },
         u"Error reading external HWDB: "},
    };
    for (const TDamage& row : rows) {
        SCOPED_TRACE(row.Name);
        std::filesystem::remove_all("bad.qhi");
        row.Apply();
        auto database = std::make_unique<THWInfoDBImpl>(0, u"");
        ASSERT_TRUE(database->LoadExternalFile(u"good.qhi"));
        (void)database->SelectDataSet(0x07400000);
        TCapturedFormatter log{u"-debug:0x2005"};
        EXPECT_FALSE(database->LoadExternalFile(u"bad.qhi"));
        EXPECT_EQ(log.LinesWith(row.LogPart).size(), 1u);
        EXPECT_EQ(database->GetActiveDataSetID(), 0x07400000u);
        EXPECT_EQ(database->GetDataSets().Size(), 2u);
        EXPECT_EQ(database->GetStringLists().Size(), 2u);
    }
}

TEST_F(HWDBSourcesTest, DamageIsReportedWithItsCode)
{
    ASSERT_TRUE(BuiltDatabase()->WriteBinary(u"good.qhi", false));
    TBytes bytes = FileBytes(u"good.qhi");
    bytes[bytes.size() - 10] ^= 0x01;
    WriteFileBytes("crc.qhi", bytes);
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_FALSE(database->LoadExternalFile(u"crc.qhi"));
    const auto lines = log.LinesWith(u"Error reading external HWDB: ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u"1007"), UString::npos) << Platform::UStringToUtf8(lines[0]);
    EXPECT_EQ(database->GetDataSets().Size(), 0u);
}

TEST_F(HWDBSourcesTest, InitWithoutSourcesLeavesAnEmptyDatabase)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    auto database = std::make_unique<THWInfoDBImpl>(0, u"HWInfo.qhi");
    EXPECT_EQ(log.LinesWith(u"HWDB Init failed!").size(), 1u);
    EXPECT_TRUE(log.LinesWith(u"HWInfo.qhi").empty());
    EXPECT_EQ(database->GetDataSets().Size(), 0u);
    EXPECT_EQ(database->GetActiveDataSetID(), 0u);
}

TEST_F(HWDBSourcesTest, InitFallsFromTheMissingFileToTheCompiledInData)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    const std::uint8_t sources =
        (1u << Hwinfo_ns::hsrcExternalFile) | (1u << Hwinfo_ns::hsrcCompiledIn);
    auto database = std::make_unique<THWInfoDBImpl>(sources, u"missing.qhi");
    EXPECT_EQ(
        log.TailsFrom("Error locating"),
        std::vector<std::string>{"Error locating external HWDB: File not found: missing.qhi"});
    EXPECT_TRUE(log.LinesWith(u"Failed InitDB").empty());
    EXPECT_TRUE(log.LinesWith(u"HWDB Init failed!").empty());
    EXPECT_EQ(database->GetActiveDataSetID(), 0x08020000u);
    EXPECT_EQ(database->CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
}

TEST_F(HWDBSourcesTest, InitLoadsTheExternalFileAndSelectsTheNewest)
{
    ASSERT_TRUE(BuiltDatabase()->WriteBinary(u"HWInfo.qhi", true));
    TCapturedFormatter log{u"-debug:0x2005"};
    const std::uint8_t sources =
        (1u << Hwinfo_ns::hsrcExternalFile) | (1u << Hwinfo_ns::hsrcCompiledIn);
    auto database = std::make_unique<THWInfoDBImpl>(sources, u"HWInfo.qhi");
    EXPECT_TRUE(log.LinesWith(u"HWDB Init failed!").empty());
    EXPECT_TRUE(log.LinesWith(u"compiled-in").empty());
    EXPECT_EQ(database->GetActiveDataSetID(), 0x07400000u);
    EXPECT_EQ(database->CountDataSetsOfSource(Hwinfo_ns::dsExternalFile), 2u);
}

TEST_F(HWDBSourcesTest, StartUpReportsItsStepsInOrder)
{
    Testing::TMonitorScope scope;
    const std::uint8_t sources = (1u << Hwinfo_ns::hsrcXML) | (1u << Hwinfo_ns::hsrcExternalFile)
                                 | (1u << Hwinfo_ns::hsrcCompiledIn);
    auto database = std::make_unique<THWInfoDBImpl>(sources, u"missing.qhi");
    const std::vector<std::string> expected{"BeginTask(Start HWDBs,4)",
                                            "SetPosition(1)",
                                            "SetTaskText(Load internal HWDB)",
                                            "SetPosition(2)",
                                            "SetTaskText(Select active HWDB)",
                                            "SetPosition(3)",
                                            "SetTaskText(Load external XML HWDB)",
                                            "BeginTask(Load internal HWDB,0)"};
    // The compiled-in database reports its own loading in between.
    const std::vector<std::string> last{"SetPosition(4)", "SetTaskText(Load internal binary HWDB)",
                                        "EndTask(1)"};
    const std::vector<std::string>& calls = scope.Monitor.Calls;
    ASSERT_GE(calls.size(), expected.size() + last.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 8), expected);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()), last);
}

TEST_F(HWDBSourcesTest, LoadingTellsTheTaskTheFileSizeAndPosition)
{
    ASSERT_TRUE(BuiltDatabase()->WriteBinary(u"db.qhi", false));
    const auto size = static_cast<std::int64_t>(FileBytes(u"db.qhi").size());
    // A clock far ahead of any earlier report: the first report is due, the next are not.
    Platform::TManualTimeSource clock(std::int64_t{4} * 1000 * 1000 * 1000 * 1000 * 1000 * 1000, 0);
    const Platform::TTimeSourceScope timeScope(clock);
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    Testing::TMonitorScope scope;
    ASSERT_TRUE(database->LoadExternalFile(u"db.qhi"));
    const std::vector<std::string>& calls = scope.Monitor.Calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "BeginTask(Load external HWDB,0)");
    EXPECT_EQ(calls[1], "SetTaskSize(" + std::to_string(size) + ")");
    EXPECT_EQ(calls[2].rfind("SetPosition(", 0), 0u);
    EXPECT_EQ(calls.back(), "EndTask(1)");
}

TEST_F(HWDBSourcesTest, ReadDataSetFromStreamRefusesWhatIsNoDataSetStream)
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    THWInfoRoot& dataSet = AddDataSet(*database, 0x07400000, u"kept");
    Platform::TMemoryStream stream;
    EXPECT_EQ(database->ReadDataSetFromStream(nullptr, &dataSet, nullptr), 1011);
    EXPECT_EQ(database->ReadDataSetFromStream(&stream, nullptr, nullptr), 1011);

    // A whole database is no data-set stream: its file ID is "HWI".
    ASSERT_TRUE(database->WriteBinary(u"db.qhi", false));
    stream.LoadFromFile(u"db.qhi");
    EXPECT_EQ(database->ReadDataSetFromStream(&stream, &dataSet, nullptr), 1006);
    EXPECT_EQ(dataSet.GetRootInfo().Comment.GetText(), u"kept");
    EXPECT_EQ(dataSet.GetRootInfo().Version, 0x07400000u);
}

TEST_F(HWDBSourcesTest, ReadDataSetFromStreamReadsACachedStream)
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    ASSERT_TRUE(BuiltDatabase()->WriteBinary(u"db.qhi", false));
    ASSERT_TRUE(database->LoadExternalFile(u"db.qhi"));
    Platform::TMemoryStream* cached = database->GetDataSet(0x07300000)->GetCachedStream();
    ASSERT_NE(cached, nullptr);
    cached->SetPosition(0);
    THWInfoRoot read;
    auto parent = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, *cached, 0,
                                           &Bo_ns::HWInfoDBVersion());
    parent->SetShowProgress(true);
    EXPECT_EQ(database->ReadDataSetFromStream(cached, &read, parent.get()), 0);
    EXPECT_EQ(read.GetRootInfo().Comment.GetText(), u"old");
    EXPECT_EQ(read.GetDefineByName(u"A.X"),
              (Bo_ns::TResourceValue{0x07300000, Bo_ns::TResourceKind::rkDefine}));
}

TEST_F(HWDBSourcesTest, ImportMessagesAreSavedOnceAndEmptied)
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    Bo_ns::TObjectsList list;
    EXPECT_FALSE(database->GetImportMessages(list));
    EXPECT_FALSE(database->SaveImportMessages(u"messages.txt"));
    EXPECT_FALSE(std::filesystem::exists("messages.txt"));

    database->AddImportMessage(u"first", {});
    database->AddImportMessage(u"second", {});
    EXPECT_TRUE(database->GetImportMessages(list));
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_TRUE(database->SaveImportMessages(u"messages.txt"));
    // Each message ends with its line feed, and the file gives each another one.
    EXPECT_EQ(FileBytes(u"messages.txt"), (TBytes{'f', 'i', 'r', 's', 't', '\n', '\n', 's', 'e',
                                                  'c', 'o', 'n', 'd', '\n', '\n'}));
    Bo_ns::TObjectsList after;
    EXPECT_FALSE(database->GetImportMessages(after));
    EXPECT_FALSE(database->SaveImportMessages(u"messages.txt"));
}

TEST_F(HWDBSourcesTest, SaveImportMessagesIntoAFolderKeepsThem)
{
    auto database = std::make_unique<THWInfoDBImpl>(0, u"");
    database->AddImportMessage(u"kept", {});
    std::filesystem::create_directory("folder");
    EXPECT_FALSE(database->SaveImportMessages(u"folder"));
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(database->GetImportMessages(list));
}

}  // namespace
