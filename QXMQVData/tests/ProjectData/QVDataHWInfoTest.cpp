/*
 * Tests how a project's binding to a hardware data set is written and read, with and without a
 * copy of that data set in the block. Helpers fill the database with data sets A and B and write a
 * binding to B; a test then changes the database and reads the stream into a new binding. The
 * outcome shows in the filter result, the active data set, the number of data sets and the
 * registered value types. The tests steer this through shared state: the project's IOWord at the
 * time of writing, and the id providers the project points to at the time of reading.
 */
#include "XMLText.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/Walks/AnalyseFilter.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace Qvd_ns;

// A is below B as a number, and the tests for the newest data set and for missing versions build
// on that order.
constexpr std::uint32_t VersionA = 0x07400000;
constexpr std::uint32_t VersionB = 0x07410000;

class QVDataHWInfoTest : public Testing::IDProvidersFixture
{
protected:
    QVDataHWInfoTest()
    {
        // The schema carries number 18, which is why the tests look for the registered access
        // groups with GetVector(18).
        DefineItemIDType(u"QV5_ACCESS_GROUP", Access);
        // Tests that watch the registration of value types put their own provider collection here;
        // the others run with null.
        Project.IDProviders = nullptr;
    }

    /// The data set's image in the database's data-set form.
    static void WriteDataSet(Hwinfo_ns::THWInfoRoot& dataSet, Platform::TMemoryStream& stream)
    {
        // The image is written with the database's own filter version, not with the default one
        // that Write and Read use for a binding.
        auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0,
                                               &Bo_ns::HWInfoDBVersion());
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(writer->Write(u"BO", &dataSet), Bo_ns::frOk);
        stream.SetPosition(0);
    }

    /// Data set B with the access groups, read from its image as the database reads it, so
    /// that it carries its cached image; then A is the active data set.
    void AddBothDataSets()
    {
        // B gets two access groups and A none, so a vector of size 2 under number 18 can only come
        // from B.
        ASSERT_NE(AddDataSet(VersionB, {{u"ACCESS_GROUPS.ADMIN", 1}, {u"ACCESS_GROUPS.GUEST", 2}}),
                  nullptr);
        Platform::TMemoryStream image;
        // The image has to be complete before B is deleted, because the new data set is filled
        // from nothing else.
        WriteDataSet(*dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(VersionB)), image);
        (void)Database->DeleteDataSet(VersionB);
        Hwinfo_ns::IHWInfoRoot* read = Database->AddDataSet();
        ASSERT_NE(read, nullptr);
        // The check takes a result below 999 as a successful read.
        ASSERT_LT(Database->ReadDataSetFromStream(&image, read, nullptr), 999);
        // A comes last and ends up active although B has the higher version, so a later switch to
        // B can be seen.
        ASSERT_NE(AddDataSet(VersionA, {}), nullptr);
    }

    /// Both data sets, and a binding to B written as into a project file: with the copy
    /// renewed from B's cached image.
    void WriteProjectFile(Platform::TMemoryStream& stream)
    {
        // A failed assertion in this helper returns from the helper only; the checks below still
        // run.
        AddBothDataSets();
        TQVDataHWInfo written(&Project, 13);
        (void)written.SetProjectHWInfoVersion(VersionB);
        // Has to be set before the write, since the value 2 lets the copy into the block. It stays
        // set afterwards, so later writes in the same test carry the copy as well.
        Project.IOWord = 2;
        ASSERT_EQ(Write(written, stream), Bo_ns::frOk);
        // The binding was made without a copy, so a size above zero shows that the write itself
        // fetched it.
        EXPECT_GT(written.GetDataSet().GetStream().GetSize(), 0);
    }

    /// The project file of WriteProjectFile, then a fresh database with data set A alone.
    void WriteProjectFileForAnotherDatabase(Platform::TMemoryStream& stream)
    {
        // The wrapper is needed because a fatal failure inside the called helper would otherwise
        // not stop this one.
        ASSERT_NO_FATAL_FAILURE(WriteProjectFile(stream));
        (void)Hwinfo_ns::ReleaseHWDB();
        // The old database is released first, and the fixture's pointer must be replaced because
        // it referred to that one. Data set B now exists only as the copy in the stream.
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
        ASSERT_NE(Database, nullptr);
        ASSERT_NE(AddDataSet(VersionA, {}), nullptr);
    }

    std::uint32_t DataSetCount()
    {
        // The list is needed for the call only; the tests use just the returned count.
        Bo_ns::TObjectsList list;
        return Database->ListDataSets(list);
    }

    Bo_ns::TFilterResult
    Write(TQVDataHWInfo& binding, Platform::TMemoryStream& stream, std::uint16_t flags = 0)
    {
        Bo_ns::TBinaryFilter32 writer(&stream, flags, &Version);
        const Bo_ns::TFilterResult result = writer.Write(u"QP8A", &binding);
        // Leaves the stream at its start, ready for a reader.
        stream.SetPosition(0);
        return result;
    }

    Bo_ns::TFilterResult Read(TQVDataHWInfo& binding, Platform::TMemoryStream& stream)
    {
        // The rewind lets a test read one stream several times, as those do that open the same
        // project again.
        stream.SetPosition(0);
        Bo_ns::TBinaryFilter32 reader(&stream, 0, &Version);
        return reader.Read(u"QP8A", &binding);
    }

    const Bo_ns::TObjectIDSchema Access{u"Access Group", 18, 0, 3, 0, u"", 255, 0, nullptr};
    // Shared by the writer and the reader, so both work with the same block version.
    const Bo_ns::TBlockFilterVersion Version;
};

// The setter returns true only for a real change and then keeps the version it replaced as the
// declined one. From 0, setting 0 gives false and asks for no refresh; setting A gives true;
// setting B gives true and declines A; setting B again gives false and leaves A declined.
TEST_F(QVDataHWInfoTest, SettingTheVersion)
{
    TQVDataHWInfo binding(&Project, 13);
    EXPECT_EQ(binding.GetInfoText(), u"HWInfoDataBase");
    Bo_ns::TObjectsList list;
    EXPECT_FALSE(binding.GetSearchProperties(list));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(binding.GetProjectHWInfoVersion(), 0u);
    EXPECT_FALSE(binding.SetProjectHWInfoVersion(0));
    EXPECT_FALSE(binding.NeedsRefresh());
    EXPECT_TRUE(binding.SetProjectHWInfoVersion(VersionA));
    EXPECT_TRUE(binding.NeedsRefresh());
    EXPECT_TRUE(binding.SetProjectHWInfoVersion(VersionB));
    EXPECT_EQ(binding.GetDeclinedHWInfoVersion(), VersionA);
    EXPECT_FALSE(binding.SetProjectHWInfoVersion(VersionB));
    EXPECT_EQ(binding.GetDeclinedHWInfoVersion(), VersionA);
    EXPECT_EQ(binding.GetPropValue<std::uint32_t>(u"ProjectHWInfoVersion", false), VersionB);
    EXPECT_EQ(binding.GetPropValue<std::uint32_t>(u"DeclinedHWInfoVersion", false), VersionA);
    // The declined version can also be set directly as a property, without touching the bound
    // version.
    EXPECT_EQ(binding.SetPropValue(u"DeclinedHWInfoVersion", 0x07000000u), 1);
    EXPECT_EQ(binding.GetDeclinedHWInfoVersion(), 0x07000000u);
}

TEST_F(QVDataHWInfoTest, AVersionTheDatabaseHoldsIsSelectedWithoutTheCopy)
{
    AddBothDataSets();
    TGlobalIDProvider providers(&Project, 0);
    Project.IDProviders = &providers;
    // Starting from no vector makes a later registration visible.
    ASSERT_EQ(providers.GetVector(18), nullptr);
    const std::uint32_t before = DataSetCount();

    TQVDataHWInfo written(&Project, 13);
    (void)written.SetProjectHWInfoVersion(VersionB);
    Platform::TMemoryStream stream;
    ASSERT_EQ(Write(written, stream), Bo_ns::frOk);

    // Selected already: the value types stay as they were.
    (void)Database->SelectDataSet(VersionB);
    // B is bound and active alike, so the read has nothing to switch and number 18 stays without a
    // vector.
    TQVDataHWInfo first(&Project, 13);
    EXPECT_EQ(Read(first, stream), Bo_ns::frOk);
    EXPECT_EQ(first.GetProjectHWInfoVersion(), VersionB);
    EXPECT_EQ(providers.GetVector(18), nullptr);

    // Another data set active: the selection changes and the value types are registered anew.
    (void)Database->SelectDataSet(VersionA);
    TQVDataHWInfo second(&Project, 13);
    EXPECT_EQ(Read(second, stream), Bo_ns::frOk);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionB);
    ASSERT_NE(providers.GetVector(18), nullptr);
    EXPECT_EQ(providers.GetVector(18)->Size(), 2u);
    // The count is unchanged after both reads, so B was selected where it stood and no second one
    // was loaded.
    EXPECT_EQ(DataSetCount(), before);
    // Taking the version from a file does not ask for a refresh, unlike setting it through
    // SetProjectHWInfoVersion.
    EXPECT_FALSE(second.NeedsRefresh());
}

TEST_F(QVDataHWInfoTest, ACopyWrittenIntoAProjectFileLoadsInADatabaseThatLacksIt)
{
    Platform::TMemoryStream stream;
    ASSERT_NO_FATAL_FAILURE(WriteProjectFileForAnotherDatabase(stream));
    TGlobalIDProvider providers(&Project, 0);
    Project.IDProviders = &providers;

    TQVDataHWInfo read(&Project, 13);
    EXPECT_EQ(Read(read, stream), Bo_ns::frOk);
    // The database held A alone, so the second data set is the one loaded from the copy.
    EXPECT_EQ(DataSetCount(), 2u);
    Hwinfo_ns::IHWInfoRoot* loaded = Database->GetDataSet(VersionB);
    ASSERT_NE(loaded, nullptr);
    // The source marks the data set as brought in by a project, which sets it apart from the
    // program's own ones.
    EXPECT_EQ(loaded->GetRootInfo().DataSource, Hwinfo_ns::dsProjectCopy);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionB);
    ASSERT_NE(providers.GetVector(18), nullptr);
    // The new database was given no access groups, so both entries have travelled inside the copy.
    EXPECT_EQ(providers.GetVector(18)->Size(), 2u);

    // The same project a second time finds the data set and adds nothing.
    TQVDataHWInfo again(&Project, 13);
    EXPECT_EQ(Read(again, stream), Bo_ns::frOk);
    EXPECT_EQ(DataSetCount(), 2u);
}

TEST_F(QVDataHWInfoTest, AProjectsCopyServesThatProjectAndNeverBecomesTheNewest)
{
    Platform::TMemoryStream stream;
    ASSERT_NO_FATAL_FAILURE(WriteProjectFileForAnotherDatabase(stream));

    // The project bound to B works with its copy: no 1009, B active.
    TQVDataHWInfo read(&Project, 13);
    EXPECT_EQ(Read(read, stream), Bo_ns::frOk);
    ASSERT_NE(Database->GetDataSet(VersionB), nullptr);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionB);

    // The run's newest data set is still the program's own, and a new project binds to it.
    EXPECT_EQ(Database->GetNewestDataSet(), VersionA);
    // A fixed seed keeps the run repeatable.
    std::mt19937 random(1);
    TQVProject fresh(nullptr, 2, nullptr, random);
    EXPECT_EQ(fresh.GetGlobalData()->GetDataHWInfo()->GetProjectHWInfoVersion(), VersionA);

    // A project the manager makes works with the data set it is bound to, not with B.
    TQVProjectManager manager(false);
    // B is still active at this point, so making the project has to switch the selection back to
    // A.
    ASSERT_TRUE(manager.NewProject(0));
    IGlobalData* global = manager.GetActiveProject()->GetGlobalData();
    EXPECT_EQ(global->GetDataHWInfo()->GetProjectHWInfoVersion(), VersionA);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionA);

    // The project bound to B, read again, brings B back.
    TQVDataHWInfo again(&Project, 13);
    EXPECT_EQ(Read(again, stream), Bo_ns::frOk);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionB);
}

TEST_F(QVDataHWInfoTest, ADamagedCopyWarnsAndLeavesNoDataSet)
{
    Platform::TMemoryStream stream;
    ASSERT_NO_FATAL_FAILURE(WriteProjectFile(stream));
    // The copy cut in half, its block kept whole.
    TQVDataHWInfo damaged(&Project, 13);
    // B is still in the database here, so this read succeeds and gives the binding a whole copy
    // that can be cut.
    ASSERT_EQ(Read(damaged, stream), Bo_ns::frOk);
    // A reference into the binding: shrinking the stream changes what the binding writes next.
    Platform::TMemoryStream& copy = damaged.GetDataSet().GetStream();
    copy.SetSize(copy.GetSize() / 2);
    Platform::TMemoryStream cut;
    ASSERT_EQ(Write(damaged, cut), Bo_ns::frOk);

    (void)Database->DeleteDataSet(VersionB);
    // Counted after B is gone. The read below can then rely on the cut copy alone, and a data set
    // left behind by the failed load would raise the count.
    const std::uint32_t before = DataSetCount();
    TGlobalIDProvider providers(&Project, 0);
    Project.IDProviders = &providers;
    Testing::TScriptedPresenter presenter;
    // The expected message and its answer must be in place before the read that raises it.
    presenter.Expect(TQVDataHWInfo::LoadFailedMessageID, 1);
    TQVDataHWInfo read(&Project, 13);
    EXPECT_EQ(Read(read, cut), Bo_ns::TFilterResult{1009});
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Kind, 1);
    EXPECT_EQ(presenter.Requests()[0].Id, 0x20000000u);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"O");
    // The version appears in the text as eight hexadecimal digits, 0x07410000 as V07410000.
    EXPECT_EQ(presenter.Requests()[0].Text,
              u"HWINFO-DB V07410000 from project config could not be loaded!");
    EXPECT_EQ(DataSetCount(), before);
    EXPECT_EQ(Database->GetDataSet(VersionB), nullptr);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionA);
    EXPECT_EQ(providers.GetVector(18), nullptr);
    // The binding keeps the version from the file even though its data set could not be loaded.
    EXPECT_EQ(read.GetProjectHWInfoVersion(), VersionB);
}

// Which side of the present data sets the missing version lies on decides the result: 0x07500000
// is above A and B and gives 1009, while 0x07300000 is below both and reads as frOk. In the first
// case the active data set and the count stay as they were.
TEST_F(QVDataHWInfoTest, AVersionAboveEveryDataSetWithoutCopy)
{
    AddBothDataSets();
    TQVDataHWInfo written(&Project, 13);
    (void)written.SetProjectHWInfoVersion(0x07500000);
    Platform::TMemoryStream stream;
    ASSERT_EQ(Write(written, stream), Bo_ns::frOk);
    const std::uint32_t before = DataSetCount();
    TQVDataHWInfo read(&Project, 13);
    EXPECT_EQ(Read(read, stream), Bo_ns::TFilterResult{1009});
    EXPECT_EQ(DataSetCount(), before);
    EXPECT_EQ(Database->GetActiveDataSetID(), VersionA);

    // An older version the database lacks is no error.
    (void)written.SetProjectHWInfoVersion(0x07300000);
    Platform::TMemoryStream older;
    ASSERT_EQ(Write(written, older), Bo_ns::frOk);
    TQVDataHWInfo readOlder(&Project, 13);
    EXPECT_EQ(Read(readOlder, older), Bo_ns::frOk);
}

TEST_F(QVDataHWInfoTest, TheCopyIsWrittenOnlyIntoAProjectFile)
{
    AddBothDataSets();
    TQVDataHWInfo binding(&Project, 13);
    (void)binding.SetProjectHWInfoVersion(VersionB);
    struct TCase
    {
        std::uint32_t IOWord;
        std::uint16_t Flags;
        bool WithCopy;
    };
    // The copy needs both conditions, an IOWord of 2 and no values-only flag: {2, 0} has it, {4,
    // 0} lacks it for the IOWord and {2, bffValuesOnly} for the flag.
    const TCase cases[] = {{2, 0, true},
                           {4, 0, false},
                           {5, 0, false},
                           {0, 0, false},
                           {2, Bo_ns::bffValuesOnly, false}};
    for (const TCase& c : cases) {
        // One binding serves all the cases, so the IOWord has to be set again before each write.
        Project.IOWord = c.IOWord;
        const Platform::UString text = Testing::XMLText(binding, c.Flags);
        // The version is expected in every case, with or without the copy.
        EXPECT_NE(text.find(u"<ProjectHWInfoVersion>0x07410000</ProjectHWInfoVersion>"),
                  Platform::UString::npos)
            << c.IOWord;
        EXPECT_EQ(text.find(u"<DataSet>") != Platform::UString::npos, c.WithCopy)
            << c.IOWord << " " << c.Flags;
    }
    // Without the data set in the database only the versions are written.
    Project.IOWord = 2;
    (void)binding.SetProjectHWInfoVersion(0x07500000);
    EXPECT_EQ(Testing::XMLText(binding, 0).find(u"<DataSet>"), Platform::UString::npos);
}

TEST_F(QVDataHWInfoTest, AnAnalysisWalksTheDataSetItself)
{
    AddBothDataSets();
    TQVDataHWInfo binding(&Project, 13);
    (void)binding.SetProjectHWInfoVersion(VersionB);
    // Runs a fresh analysis on each call and returns its number of sub-blocks, so two calls differ
    // only by the IOWord set before them.
    const auto blocks = [&binding] {
        Bo_ns::TAnalyseFilter filter(Bo_ns::ioWrite);
        (void)filter.Write(u"Analysis", &binding);
        Bo_ns::TResultAnaFilter analysis;
        filter.GetAnalysis(analysis);
        return analysis.SubBlocks;
    };
    Project.IOWord = 0;
    const std::uint32_t alone = blocks();
    Project.IOWord = 2;
    // A single extra block could be the copy's own frame. More than one shows that the content of
    // the data set was walked: with 3 blocks alone, at least 5 are needed.
    EXPECT_GT(blocks(), alone + 1);
    // The analysis does not renew the copy.
    EXPECT_EQ(binding.GetDataSet().GetStream().GetSize(), 0);
}

}  // namespace
