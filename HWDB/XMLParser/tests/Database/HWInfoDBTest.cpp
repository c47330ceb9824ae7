/*
 * Checks the database object on small data sets that the tests build by hand: its life as the
 * global database, choosing and deleting data sets, lookups of names and constants, fitters and
 * their callback, interface rules, and writing and reading it back. The usual path is to add data
 * sets through the fixture's helper, select one by its version and ask the database, which answers
 * from the active data set. Several things are shared by the whole process, among them the global
 * database, the filter factory, the program's rules and the recorded callback calls. The fixture
 * restores the factory and the rules, and tests that watch construction or destruction first reset
 * the fixture's database.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>
#include <HWDB/XMLParser/Fitting/InterfaceRules.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using HWDBTesting::AddDefines;
using Hwinfo_ns::IHWInfoRoot;
using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWInfoRootInfo;
using Platform::UString;
using Testing::TBytes;

/// A database that can be told that the XML sources are read again.
class TReloadingDatabase : public THWInfoDBImpl
{
public:
    // With no source bit set nothing is loaded, so the database starts without data sets.
    TReloadingDatabase()
        : THWInfoDBImpl(0, u"HWInfo.qhi")
    {}

    using THWInfoDBImpl::SetXMLReloading;
};

class HWInfoDBTest : public HWDBTesting::THWDBTest
{
protected:
    // The members are set up before this body runs: the program's rules are saved first, then the
    // database is built, and the filter factory follows. The factory is therefore in place for the
    // streaming in the test bodies, but not during the construction of the database.
    HWInfoDBTest()
        : FProgramRules(Hwinfo_ns::ProgramInterfaceRules())
    {
        Bo_ns::SetBlockFilterFactory(Testing::TestFilterFactory());
    }
    // This body runs before the members are destroyed, so a database that still stands outlives
    // the restoring of the factory and the rules.
    ~HWInfoDBTest() override
    {
        Bo_ns::SetBlockFilterFactory(nullptr);
        Hwinfo_ns::ProgramInterfaceRules() = FProgramRules;
    }

    // The program's rules, back for the tests that follow in the process.
    const std::vector<Hwinfo_ns::THWInterfaceRule*> FProgramRules;

    /// A new data set of the version, comment and data source.
    THWInfoRoot& Add(std::uint32_t version,
                     const char16_t* comment = u"",
                     std::uint32_t source = Hwinfo_ns::dsXML)
    {
        auto* dataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
        EXPECT_NE(dataSet, nullptr);
        // The info is filled completely and then handed over in one call. Its version doubles as
        // the id by which the data set is selected, found and deleted.
        THWInfoRootInfo info;
        info.Version = version;
        info.DataSource = source;
        (void)info.Comment.SetText(comment);
        (void)dataSet->SetRootInfo(info);
        return *dataSet;
    }

    // Declared after the saved rules and therefore built after them. Tests that need the effects
    // of the constructor or destructor reset this pointer themselves.
    std::unique_ptr<TReloadingDatabase> Database = std::make_unique<TReloadingDatabase>();
};

TEST_F(HWInfoDBTest, BuiltDatabaseIsTheGlobalOneUntilItGoes)
{
    // Constructing a database is enough to make it the global one, and destroying it clears the
    // global pointer again, as the end of this test shows.
    EXPECT_EQ(Hwinfo_ns::GlobalHWInfoDB(), Database.get());
    EXPECT_EQ(Database->GetName(), u"HW Info database");
    EXPECT_EQ(Database->AsHWInfo(), static_cast<Bo_ns::IHWInfo*>(Database.get()));
    EXPECT_EQ(Database->AsFittingProvider(),
              static_cast<Hwinfo_ns::IHWFittingProvider*>(Database.get()));
    EXPECT_NE(Database->GetItemRegister(), nullptr);
    // Without a selection the active id is 0 and the active data set is null.
    EXPECT_EQ(Database->GetActiveDataSetID(), 0u);
    EXPECT_EQ(Database->GetActiveDataSet(), nullptr);
    const Bo_ns::TBlockFilterVersion& version = Bo_ns::HWInfoDBVersion();
    // The same number appears as the file version in the XML that the database writes.
    EXPECT_EQ(version.Values[Bo_ns::bfvDataVersion], 0x073F0000u);
    EXPECT_EQ(version.Values[Bo_ns::bfvLowestSoftwareVersion], 0x073F0000u);
    EXPECT_EQ(version.Values[Bo_ns::bfvLowestFirmwareVersion], 0u);
    EXPECT_EQ(version.Values[Bo_ns::bfvLowestFileVersion], 0x02000000u);
    Database.reset();
    EXPECT_EQ(Hwinfo_ns::GlobalHWInfoDB(), nullptr);
}

TEST_F(HWInfoDBTest, CreateAndReleaseLogInOrderAndEnterTheClasses)
{
    // The fixture's database has to go first, because CreateHWDB answers an existing database
    // instead of making one.
    Database.reset();
    // Taking the classes out beforehand makes it visible that CreateHWDB enters them.
    Hwinfo_ns::UnregisterHWInfoTypes();
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    TCapturedFormatter log{u"-debug:0x2005"};
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database, Hwinfo_ns::GlobalHWInfoDB());
    EXPECT_TRUE(broker.IsClassRegistered(&Hwinfo_ns::ClassID_THWInfoRoot));
    // A second call answers the database there is.
    EXPECT_EQ(Hwinfo_ns::CreateHWDB(0, u"other.qhi"), database);
    // The answer is true because there was a database to release. The call also takes the classes
    // out of the broker.
    EXPECT_TRUE(Hwinfo_ns::ReleaseHWDB());
    EXPECT_EQ(Hwinfo_ns::GlobalHWInfoDB(), nullptr);
    EXPECT_FALSE(broker.IsClassRegistered(&Hwinfo_ns::ClassID_THWInfoRoot));
    // A single line for two calls of CreateHWDB confirms that the second one built nothing.
    EXPECT_EQ(log.TailsFrom("Created HWInfoDB Object").size(), 1u);
    EXPECT_EQ(log.TailsFrom("Destroyed HWInfoDB Object").size(), 1u);
    const std::vector<UString> lines = log.Lines();
    // Creation is noted as 1 and destruction as 2, so comparing with {1, 2} checks their order as
    // well as their number.
    std::vector<int> positions;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(u"Created HWInfoDB Object") != UString::npos)
            positions.push_back(1);
        if (lines[i].find(u"Destroyed HWInfoDB Object") != UString::npos)
            positions.push_back(2);
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
}

TEST_F(HWInfoDBTest, ReleaseWithoutDatabaseAnswersFalseAndRemovesTheClasses)
{
    // With no database left, the release answers false but still has to remove the classes that
    // were entered by hand.
    Database.reset();
    Hwinfo_ns::RegisterHWInfoTypes();
    EXPECT_FALSE(Hwinfo_ns::ReleaseHWDB());
    EXPECT_FALSE(
        Bo_ns::TQXMClassBroker::GetInstance().IsClassRegistered(&Hwinfo_ns::ClassID_THWInfoRoot));
}

TEST_F(HWInfoDBTest, NewestOfEqualVersionsIsTheFirst)
{
    // Two data sets share the highest version. The one added first has to win, which the comment
    // in the log line and the pointer below both show.
    THWInfoRoot& first = Add(0x07400000, u"first");
    (void)Add(0x07400000, u"second");
    (void)Add(0x07300000, u"older");
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_EQ(Database->GetNewestDataSet(), 0x07400000u);
    // The first check allows one line of this kind in total, and the second pins the text of that
    // line.
    EXPECT_EQ(log.TailsFrom("HWDB: GetNewestDataSet").size(), 1u);
    EXPECT_EQ(
        log.TailsFrom("HWDB: GetNewestDataSet - HWInfoDB(first), version(0x07400000)!").size(), 1u);
    EXPECT_EQ(Database->GetNewestDataSetOfSource(0), static_cast<IHWInfoRoot*>(&first));
}

TEST_F(HWInfoDBTest, WithoutDataSetsNothingIsNewest)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    // An empty database answers 0 and logs nothing.
    EXPECT_EQ(Database->GetNewestDataSet(), 0u);
    EXPECT_TRUE(log.TailsFrom("HWDB: GetNewestDataSet").empty());
    EXPECT_EQ(Database->GetNewestDataSetOfSource(0), nullptr);
}

TEST_F(HWInfoDBTest, DataSetsBySource)
{
    (void)Add(0x07400000, u"", Hwinfo_ns::dsCompiledIn);
    // Of the two external data sets this is the newer one, although both the compiled-in and the
    // XML data set have higher versions.
    THWInfoRoot& external = Add(0x07300000, u"", Hwinfo_ns::dsExternalFile);
    THWInfoRoot& xml = Add(0x07500000, u"", Hwinfo_ns::dsXML);
    (void)Add(0x07200000, u"", Hwinfo_ns::dsExternalFile);
    EXPECT_EQ(Database->GetNewestDataSetOfSource(Hwinfo_ns::dsExternalFile),
              static_cast<IHWInfoRoot*>(&external));
    // For this query the source 0 means any source, so the highest version of the whole database
    // wins.
    EXPECT_EQ(Database->GetNewestDataSetOfSource(0), static_cast<IHWInfoRoot*>(&xml));
    EXPECT_EQ(Database->GetNewestDataSetOfSource(7), nullptr);
    EXPECT_EQ(Database->CountDataSetsOfSource(Hwinfo_ns::dsExternalFile), 2u);
    EXPECT_EQ(Database->CountDataSetsOfSource(Hwinfo_ns::dsCompiledIn), 1u);
    // The count takes 0 literally, as a source that no data set has, unlike the search for the
    // newest above.
    EXPECT_EQ(Database->CountDataSetsOfSource(0), 0u);
}

TEST_F(HWInfoDBTest, SelectingTheActiveIdChangesNothingAndLogsNothing)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    // The selection succeeds although the database has no data set with this id. The result tells
    // that the active id changed, not that something was found.
    EXPECT_TRUE(Database->SelectDataSet(0x07400000));
    EXPECT_EQ(log.TailsFrom("HWDB: Selecting HWDB V07400000 (was: V00000000)").size(), 1u);
    log.Clear();
    EXPECT_FALSE(Database->SelectDataSet(0x07400000));
    EXPECT_TRUE(log.TailsFrom("HWDB: Selecting").empty());
    // An id no data set has is kept; the queries answer nothing for it.
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x07400000u);
    EXPECT_EQ(Database->GetActiveDataSet(), nullptr);
    EXPECT_EQ(Database->GetChangeMessages(0xFFFFFFFF, 0, 0, nullptr), 0u);
    EXPECT_FALSE(Database->HasDefine(u"A.X"));
}

TEST_F(HWInfoDBTest, DeletingTheActiveDataSetSelectsTheNewestRemaining)
{
    (void)Add(0x07400000);
    (void)Add(0x07500000);
    (void)Add(0x07300000);
    ASSERT_TRUE(Database->SelectDataSet(0x07500000));
    // A fitter is made so that the deletion has something to clear away.
    ASSERT_NE(Database->CreateFitter(u"fit"), nullptr);
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    EXPECT_TRUE(Database->DeleteDataSet(0x07500000));
    // Fitters work on the active data set, so they go together with it.
    EXPECT_EQ(Database->GetFitters().Size(), 0u);
    EXPECT_EQ(Database->GetDataSet(0x07500000), nullptr);
    // Of the two remaining versions the higher one, 0x07400000, becomes active, not the one added
    // last.
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x07400000u);
    // Another than the active one goes alone.
    EXPECT_TRUE(Database->DeleteDataSet(0x07300000));
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x07400000u);
    // The last one leaves no active data set.
    EXPECT_TRUE(Database->DeleteDataSet(0x07400000));
    EXPECT_EQ(Database->GetActiveDataSetID(), 0u);
    EXPECT_EQ(Database->GetDataSets().Size(), 0u);
}

TEST_F(HWInfoDBTest, DeletingAnUnknownIdChangesNothing)
{
    (void)Add(0x07400000);
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    ASSERT_NE(Database->CreateFitter(u"fit"), nullptr);
    // The answer is true even though nothing was deleted, so it cannot be used to tell whether the
    // id existed.
    EXPECT_TRUE(Database->DeleteDataSet(0x01020304));
    EXPECT_EQ(Database->GetDataSets().Size(), 1u);
    // The fitter is still there: the clearing of fitters belongs to the deletion of the active
    // data set.
    EXPECT_EQ(Database->GetFitters().Size(), 1u);
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x07400000u);
}

TEST_F(HWInfoDBTest, AddingStopsAt32DataSets)
{
    for (std::uint32_t i = 0; i < THWInfoDBImpl::MaxDataSets; ++i) {
        IHWInfoRoot* dataSet = Database->AddDataSet();
        ASSERT_NE(dataSet, nullptr) << i;
        // New data sets start with version 0, so many with the same id may stand side by side
        // until their info is set.
        EXPECT_EQ(dataSet->GetRootInfo().Version, 0u);
    }
    EXPECT_EQ(Database->AddDataSet(), nullptr);
    // The number is written out here, so changing the constant makes this test fail.
    EXPECT_EQ(Database->GetDataSets().Size(), 32u);
}

TEST_F(HWInfoDBTest, ListsDataSetsWithTheirCaptions)
{
    THWInfoRoot& first = Add(0x07400102, u"first");
    (void)Add(0x07300000, u"second");
    Bo_ns::TObjectsList list;
    list.Add(Bo_ns::TListObject(u"kept"));
    // The result counts the whole list, which keeps its earlier entry: one kept and two added make
    // 3.
    EXPECT_EQ(Database->ListDataSets(list), 3u);
    EXPECT_EQ(list[1].GetID(), 0x07400102);
    // The caption shows the last three bytes of the version in decimal: 0x40 is 64, then 1 and 2.
    // The leading 0x07 does not appear, and the comment follows in brackets.
    EXPECT_EQ(list[1].GetCaption(), u"V64.1.2 (first)");
    EXPECT_EQ(list[1].GetObject<Bo_ns::IHWInfo>(), static_cast<Bo_ns::IHWInfo*>(&first));
    EXPECT_EQ(list[2].GetCaption(), u"V48.0.0 (second)");
}

TEST_F(HWInfoDBTest, DuringAReloadHasDataSetProposesTheNextId)
{
    (void)Add(0x07400000);
    (void)Add(0x07500000);
    std::uint32_t next = 0;
    // Outside a reload the answer is a plain lookup, and the proposal is left untouched even when
    // the id is missing.
    EXPECT_TRUE(Database->HasDataSet(0x07400000, &next));
    EXPECT_FALSE(Database->HasDataSet(0x07410000, &next));
    EXPECT_EQ(next, 0u);
    Database->SetXMLReloading(true);
    // During a reload an existing id is reported as missing if the caller can take a proposal. The
    // proposal is the newest version plus one: 0x07500000 becomes 0x07500001. Without the pointer
    // the plain lookup is used, as the next check shows.
    EXPECT_FALSE(Database->HasDataSet(0x07400000, &next));
    EXPECT_EQ(next, 0x07500001u);
    EXPECT_TRUE(Database->HasDataSet(0x07400000, nullptr));
    // Without data sets the id decides.
    (void)Database->DeleteDataSet(0x07400000);
    (void)Database->DeleteDataSet(0x07500000);
    // The variable still holds the proposal from above and has to be cleared, or the last check
    // could not show that nothing was written.
    next = 0;
    EXPECT_FALSE(Database->HasDataSet(0x07400000, &next));
    EXPECT_EQ(next, 0u);
}

// One recorded call of the fitting callback. The default comparison lets a test compare the whole
// sequence of calls at once.
struct TCall
{
    // Tests pass the address of a local variable here, so the pointer tells which registration was
    // called.
    void* Data;
    // Null when the database itself reports, and set when a fitter reports during its fit.
    Hwinfo_ns::IHWFitter* Fitter;
    // The tests below see 1 for attaching, 2 for detaching, 3 and then 4 during a fit, and 5 when
    // the database goes.
    std::int32_t Code;
    // This is -1 in the calls expected below, except for code 4.
    std::int32_t Value;

    friend bool operator==(const TCall&, const TCall&) = default;
};

// The record is shared by the whole process, so a test clears it before it counts calls.
std::vector<TCall>& Calls()
{
    static std::vector<TCall> calls;
    return calls;
}

void Record(void* data, Hwinfo_ns::IHWFitter* fitter, std::int32_t code, std::int32_t value)
{
    Calls().push_back({data, fitter, code, value});
}

// A second function that differs from the first by adding 100 to the code. An attach by way of
// this one is recorded as 101, which shows which of the two functions was called.
void RecordOther(void* data, Hwinfo_ns::IHWFitter* fitter, std::int32_t code, std::int32_t value)
{
    Record(data, fitter, code + 100, value);
}

TEST_F(HWInfoDBTest, FittingCallbackIsToldOfAttachDetachAndTheEnd)
{
    Calls().clear();
    int first = 0;
    int second = 0;
    EXPECT_EQ(Database->SetFittingCallback(&Record, &first), 0);
    // Attaching is reported at once and to the new pair, before any fitter exists.
    EXPECT_EQ(Calls(), (std::vector<TCall>{{&first, nullptr, 1, -1}}));
    EXPECT_EQ(Database->GetFittingCallback(), (Hwinfo_ns::THWFittingCallback{&Record, &first}));
    // The stored pair calls nobody.
    Calls().clear();
    EXPECT_EQ(Database->SetFittingCallback(&Record, &first), 0);
    EXPECT_TRUE(Calls().empty());
    // A new pair: the old one detaches, the new one attaches.
    EXPECT_EQ(Database->SetFittingCallback(&RecordOther, &second), 0);
    // The old pair hears code 2 before the new one hears code 1, recorded as 101.
    EXPECT_EQ(Calls(), (std::vector<TCall>{{&first, nullptr, 2, -1}, {&second, nullptr, 101, -1}}));
    Calls().clear();
    Database.reset();
    // At the end of the database the current pair alone is told: code 5, recorded as 105.
    EXPECT_EQ(Calls(), (std::vector<TCall>{{&second, nullptr, 105, -1}}));
}

TEST_F(HWInfoDBTest, ClearedCallbackIsToldNothingMore)
{
    Calls().clear();
    int data = 0;
    (void)Database->SetFittingCallback(&Record, &data);
    (void)Database->SetFittingCallback(nullptr, nullptr);
    // Clearing reports the detach to the old pair. The null pair is stored without a call, so
    // nobody is left to hear the end of the database.
    EXPECT_EQ(Calls(), (std::vector<TCall>{{&data, nullptr, 1, -1}, {&data, nullptr, 2, -1}}));
    Calls().clear();
    Database.reset();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(HWInfoDBTest, ACreatedFitterIsSetUpButNotRun)
{
    THWInfoRoot& dataSet = Add(0x07400000);
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    int data = 0;
    (void)Database->SetFittingCallback(&Record, &data);
    // Drops the record of the attach call, so that the later check shows that creating a fitter
    // calls nobody.
    Calls().clear();
    Bo_ns::IItemIDProvider* handle = Database->CreateFitter(u"HWFtr_Desk");
    ASSERT_NE(handle, nullptr);
    // The database hands out the id provider of the fitter. The fitter itself is the owner of that
    // handle.
    auto* fitter = dynamic_cast<Hwinfo_ns::THWFitter*>(handle->GetOwner());
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->AsItemIDProvider(), handle);
    EXPECT_EQ(Database->GetFitters().GetByID(fitter->GetID()), fitter);
    // The new fitter is tied to the data set that is active when it is made, and it takes over the
    // callback stored at that time.
    EXPECT_EQ(fitter->GetDSRoot(), static_cast<IHWInfoRoot*>(&dataSet));
    EXPECT_EQ(fitter->GetName(), u"HWFtr_Desk");
    EXPECT_EQ(fitter->GetLabel(), u"HWFtr_Desk");
    EXPECT_EQ(fitter->GetCallback(), (Hwinfo_ns::THWFittingCallback{&Record, &data}));
    EXPECT_TRUE(Calls().empty());
    // Each fitter has an id of its own, by which it is deleted.
    Bo_ns::IBlockObject* second = Database->CreateFitter(u"HWFtr_B")->GetOwner();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetID(), fitter->GetID());
    // Deletion goes by the id of the fitter. The remaining list is checked by index, so the right
    // one has to have gone.
    EXPECT_TRUE(Database->DeleteFitter(fitter->GetID()));
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    EXPECT_EQ(Database->GetFitters().GetByIndex(0), second);
    EXPECT_TRUE(Database->DeleteFitter(second->GetID()));
    EXPECT_EQ(Database->GetFitters().Size(), 0u);
    // With no fitter of that id the answer is false, unlike the deletion of data sets, which
    // answers true for an unknown id.
    EXPECT_FALSE(Database->DeleteFitter(0));
}

TEST_F(HWInfoDBTest, TheCallbackHearsTheFitterItselfOnlyForItsFit)
{
    (void)Add(0x07400000);
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    int data = 0;
    Calls().clear();
    (void)Database->SetFittingCallback(&Record, &data);
    auto* fitter =
        dynamic_cast<Hwinfo_ns::THWFitter*>(Database->CreateFitter(u"HWFtr_Desk")->GetOwner());
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->DoFit(true), Hwinfo_ns::IHWFitter::Fitted);
    (void)Database->SetFittingCallback(nullptr, nullptr);
    Hwinfo_ns::IHWFitter* self = fitter;
    // Attach and detach come from the database and carry no fitter. Between them the fitter
    // reports code 3 when the fit runs and then code 4 with the value 4.
    EXPECT_EQ(Calls(), (std::vector<TCall>{{&data, nullptr, 1, -1},
                                           {&data, self, 3, -1},
                                           {&data, self, 4, 4},
                                           {&data, nullptr, 2, -1}}));
}

TEST_F(HWInfoDBTest, DefinesAndMessagesComeFromTheActiveDataSet)
{
    THWInfoRoot& active = Add(0x07400000);
    // The value 0x7FFFFFFF marks a define as undefined: the entry exists, yet HasDefine answers
    // false for it below.
    AddDefines(active.GetConsts(), {{u"A.X", 1}, {u"A.NONE", 0x7FFFFFFF}});
    // The id of a change message is the version it belongs to, which is what the version range at
    // the end of the test is compared with.
    Bo_ns::IBlockObject* message = active.GetChangeMessageVector().Insert(Bo_ns::END);
    (void)message->SetID(0x07400000, 0);
    THWInfoRoot& other = Add(0x07300000);
    AddDefines(other.GetConsts(), {{u"A.Y", 2}});
    // The define is there, but no data set is selected yet, so the database answers false.
    EXPECT_FALSE(Database->HasDefine(u"A.X"));
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    EXPECT_EQ(Database->GetDSRoot(), static_cast<IHWInfoRoot*>(&active));
    // The leading "$" and the case are ignored. The name with a star in the next line is accepted
    // although no such define was added.
    EXPECT_TRUE(Database->HasDefine(u"$a.x"));
    EXPECT_TRUE(Database->HasDefine(u"*ANY"));
    EXPECT_FALSE(Database->HasDefine(u"A.NONE"));
    EXPECT_FALSE(Database->HasDefine(u"A.Y"));
    EXPECT_EQ(Database->GetConstByName(u"a.x"), (TResourceValue{1, TResourceKind::rkDefine}));
    // The name exists in the other data set, which is not searched. The answer is then a default
    // value.
    EXPECT_EQ(Database->GetConstByName(u"A.Y"), TResourceValue{});
    EXPECT_EQ(Database->GetDefineText(u"a", 1), u"A.X");
    EXPECT_EQ(Database->GetDefineText(u"a", 2), u"ID_UNDEFINED");
    // With a null list the messages are only counted. The version 0x07400000 lies above the
    // excluded lower bound 0x073FFFFF and equals the included upper one.
    EXPECT_EQ(Database->GetChangeMessages(0x07400000, 0x073FFFFF, 0, nullptr), 1u);
}

TEST_F(HWInfoDBTest, ListDefinesOfANamespaceOfTheActiveDataSet)
{
    Bo_ns::TObjectsList list;
    list.Add(Bo_ns::TListObject(9, u"stale", 0));
    // The list is emptied even when there is no active data set to ask, so the stale entry goes.
    EXPECT_EQ(Database->ListDefines(u"LIST", list), 0u);
    EXPECT_EQ(list.Count(), 0u);

    THWInfoRoot& active = Add(0x07400000);
    // The names are chosen to catch loose matching: LISTX starts like LIST, OTHER.LIST ends like
    // it, and CLASSX starts like CLASS. None of these may turn up under the shorter name.
    AddDefines(active.GetConsts(), {{u"LIST.B", 2},
                                    {u"LIST.A", 1},
                                    {u"LISTX.C", 3},
                                    {u"PLAIN", 4},
                                    {u"OTHER.LIST", 5},
                                    {u"KEY.CLASS.SUPPORTEDCOLORS.RED", 6},
                                    {u"KEY.CLASSX.SUPPORTEDCOLORS.GREEN", 8},
                                    {u"KEY.CLASS.SUPPORTEDCOLORS.BLUE", 7}});
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    list.Add(Bo_ns::TListObject(9, u"stale", 0));
    // The stale entry is dropped here too, unlike in ListDataSets, which appends.
    ASSERT_EQ(Database->ListDefines(u"list", list), 2u);
    ASSERT_EQ(list.Count(), 2u);
    // In the order of the data set, each as (define, value, name).
    auto element = list.begin();
    // The value 2 comes first because the order of entry is kept. Sorting by name or value would
    // put LIST.A in front.
    EXPECT_EQ(element->GetID(), 2);
    EXPECT_EQ(element->GetCaption(), u"LIST.B");
    EXPECT_NE(element->GetObject<Bo_ns::IHWInfo>(), nullptr);
    ++element;
    EXPECT_EQ(element->GetID(), 1);
    EXPECT_EQ(element->GetCaption(), u"LIST.A");
    // The list of a name with dots (a class's supported colours) is found by its whole name;
    // the list of its first part holds its defines too.
    ASSERT_EQ(Database->ListDefines(u"Key.Class.SupportedColors", list), 2u);
    EXPECT_EQ(list.begin()->GetCaption(), u"KEY.CLASS.SUPPORTEDCOLORS.RED");
    EXPECT_EQ(list[1].GetID(), 7);
    // CLASSX does not belong to this namespace, so two are found. One level up, under "Key", its
    // define is counted as well and makes three.
    EXPECT_EQ(Database->ListDefines(u"Key.Class", list), 2u);
    EXPECT_EQ(Database->ListDefines(u"Key", list), 3u);
    // A define without "." belongs to the empty namespace.
    ASSERT_EQ(Database->ListDefines(u"", list), 1u);
    EXPECT_EQ(list.begin()->GetCaption(), u"PLAIN");
}

TEST_F(HWInfoDBTest, StringHashesRememberTheirNames)
{
    const std::uint32_t hash = Database->GetStringHash(u"abc");
    // The hash is taken of the name in capitals and without a leading "$", so the three spellings
    // share one value.
    EXPECT_EQ(hash, Hwinfo_ns::HashName(u"ABC"));
    EXPECT_EQ(Database->GetStringHash(u"ABC"), hash);
    EXPECT_EQ(Database->GetStringHash(u"$abc"), hash);
    // The database remembers the names it has hashed and answers with the form in capitals. A hash
    // it has not met gives a text with the number in eight hex digits.
    EXPECT_EQ(Database->GetStringByHash(hash), u"ABC");
    EXPECT_EQ(Database->GetStringByHash(0xABCD), u"Unknown String Hash: 0000ABCD");
    // No language list has a text: the name is the answer, texts stay as given.
    EXPECT_FALSE(Database->HasString(hash));
    EXPECT_EQ(Database->GetStringByID(hash), u"ABC");
    // A text without translation comes back unchanged, with its "$" and its case, unlike the names
    // that are hashed.
    EXPECT_EQ(Database->Translate(u"$Text"), u"$Text");
}

TEST_F(HWInfoDBTest, ImportMessageNamesTheNodesFileWithoutFolderAndItsXML)
{
    // The file lies in a subfolder so that the test can show that the folder is left out of the
    // message.
    std::filesystem::create_directory("sources");
    const std::string_view text = "<XML>\n  <PART Name=\"Core\"><KEY Id=\"3\"/></PART>\n</XML>\n";
    Platform::WriteNewFile(u"sources/core.xml",
                           {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    Platform::Xml::TXmlDocument document;
    ASSERT_TRUE(document.Load(u"sources/core.xml", {}));
    const Platform::Xml::TXmlNode part = document.DocumentElement().FirstChildElement(u"PART");

    // The first message has a node and the second an empty one, which has neither file nor XML to
    // name.
    Database->AddImportMessage(u"Key without name", part);
    Database->AddImportMessage(u"InitXML error: failed to import.", {});

    Bo_ns::TObjectsList messages;
    ASSERT_TRUE(Database->GetImportMessages(messages));
    ASSERT_EQ(messages.Count(), 2u);
    // The message is built from the file name, the text, and the XML of the whole node with its
    // children, closed by a line break.
    EXPECT_EQ(messages[0].GetCaption(), u"File core.xml Key without name, XML: <PART "
                                        u"Name=\"Core\"><KEY Id=\"3\"/></PART>\n");
    // Without a node the text stands alone and gets just the line break.
    EXPECT_EQ(messages[1].GetCaption(), u"InitXML error: failed to import.\n");
}

// A rule whose answer is its own name.
class TTestRule : public Hwinfo_ns::THWInterfaceRule
{
public:
    using THWInterfaceRule::THWInterfaceRule;

    // The arguments are ignored, so the tests need no ports or units to use this rule.
    UString Apply(std::uint32_t /*portID*/,
                  Hwinfo_ns::IHWInterface* /*interfaceInfo*/,
                  Hwinfo_ns::IUnitPortManager* /*unit*/,
                  Hwinfo_ns::IUnitPortManager* /*other*/) override
    {
        return GetName();
    }
};

TEST_F(HWInfoDBTest, DatabaseEntersTheProgramsRulesByName)
{
    // The rules are entered when a database is constructed, so the fixture's one has to go and a
    // new one has to follow the change of the list.
    Database.reset();
    TTestRule first(u"TftMountPort");
    TTestRule second(u"RJ45UNITNET");
    // The list holds pointers to the two local objects. The fixture's destructor puts the saved
    // rules back.
    Hwinfo_ns::ProgramInterfaceRules() = {&first, &second};
    Database = std::make_unique<TReloadingDatabase>();
    // The keys are the names in capitals, whatever the spelling given to the rule: "TftMountPort"
    // is found as TFTMOUNTPORT.
    const Hwinfo_ns::TInterfaceRules expected = {{u"RJ45UNITNET", &second},
                                                 {u"TFTMOUNTPORT", &first}};
    EXPECT_EQ(Hwinfo_ns::InterfaceRules(), expected);
    // The database empties the table when it goes. This has to happen before the local rules end,
    // as the table points to them.
    Database.reset();
    EXPECT_TRUE(Hwinfo_ns::InterfaceRules().empty());
}

// This needs no fixture, since a rule answers these questions without a database.
TEST(HWInterfaceRuleTest, DefaultParametersAreThePortsNeighbours)
{
    const TTestRule rule(u"Port");
    EXPECT_EQ(rule.GetName(), u"PORT");
    EXPECT_EQ(rule.GetDefaultParamCount(), 2);
    struct TCase
    {
        std::int32_t Index;
        std::int32_t Port;
        std::int32_t Expected;
    };
    // Index 0 is the port before and index 1 the port after: port 5 gives 4 and 6. An index
    // outside the two gives 0. The result is not held at zero, so port 0 has the neighbour -1.
    const TCase cases[] = {{0, 5, 4}, {1, 5, 6}, {2, 5, 0}, {-1, 5, 0}, {0, 0, -1}};
    for (const TCase& c : cases)
        EXPECT_EQ(rule.GetDefaultParam(c.Index, c.Port), c.Expected) << c.Index << " " << c.Port;
}

TEST_F(HWInfoDBTest, ObjectOutsideAnyDataSetKeepsItsActiveDataSetUntilItGoes)
{
    THWInfoRoot& first = Add(0x07400000);
    THWInfoRoot& second = Add(0x07500000);
    // The object has no parent from which it could learn its data set, so it has to ask the
    // database for the active one.
    Hwinfo_ns::THWInfo object(nullptr);
    // The null answer is not kept: once a data set is selected, the next call finds it.
    EXPECT_EQ(object.GetDSRoot(), nullptr);
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    EXPECT_EQ(object.GetDSRoot(), static_cast<IHWInfoRoot*>(&first));
    ASSERT_TRUE(Database->SelectDataSet(0x07500000));
    // The first data set found is remembered, so a new selection does not move the object.
    EXPECT_EQ(object.GetDSRoot(), static_cast<IHWInfoRoot*>(&first));
    // Deleting the remembered data set makes the object forget it. The next call then takes the
    // one that is active by now.
    EXPECT_TRUE(Database->DeleteDataSet(0x07400000));
    EXPECT_EQ(object.GetDSRoot(), static_cast<IHWInfoRoot*>(&second));
}

TEST_F(HWInfoDBTest, ValuesOnlyWritesTheActiveIdAlone)
{
    (void)Add(0x07400000);
    ASSERT_TRUE(Database->SelectDataSet(0x07400000));
    // The added data set leaves no trace in these bytes. The active id is written with its most
    // significant byte first.
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,  // database
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04,  // "Values"
        0x07, 0x40, 0x00, 0x00,                                                  // "FActiveRoot"
    };
    EXPECT_EQ(Testing::WriteBytes(
                  *Database, Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              expected);
}

TEST_F(HWInfoDBTest, DatabaseReadBackHasEqualDataSetsAndNoFitters)
{
    THWInfoRoot& first = Add(0x07400000, u"first");
    AddDefines(first.GetConsts(), {{u"A.X", 1}});
    (void)Add(0x07300000, u"second");
    ASSERT_TRUE(Database->SelectDataSet(0x07300000));
    ASSERT_NE(Database->CreateFitter(u"fit"), nullptr);
    const TBytes bytes = Testing::WriteBytes(*Database);
    // An image of each data set is kept besides the whole, so a difference after reading can be
    // pinned to one data set by its index.
    std::vector<TBytes> images;
    for (std::uint32_t i = 0; i < Database->GetDataSets().Size(); ++i)
        images.push_back(Testing::WriteBytes(*Database->GetDataSets().GetByIndex(i)));
    // Without this the new database would be built while the old one still stands, since the
    // assignment below destroys the old one last.
    Database.reset();

    Database = std::make_unique<TReloadingDatabase>();
    ASSERT_EQ(Testing::ReadBytes(bytes, *Database), Bo_ns::frOk);
    EXPECT_EQ(Database->GetActiveDataSetID(), 0x07300000u);
    // The fitter made above does not come back, so fitters are not part of the stream.
    EXPECT_EQ(Database->GetFitters().Size(), 0u);
    ASSERT_EQ(Database->GetDataSets().Size(), images.size());
    for (std::uint32_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(Testing::WriteBytes(*Database->GetDataSets().GetByIndex(i)), images[i]) << i;
    EXPECT_EQ(Database->GetDataSet(0x07400000)->GetDefineByName(u"A.X"),
              (TResourceValue{1, TResourceKind::rkDefine}));
    // Writing the database that was read gives the same bytes again, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(Testing::WriteBytes(*Database), bytes);
}

// The text of a UTF-16LE file after its mark.
UString FileText(const UString& fileName)
{
    Platform::TMemoryStream file;
    file.LoadFromFile(fileName);
    const TBytes bytes = Testing::BytesOf(file);
    UString text;
    // A file that is too short or has another mark gives an empty text, on which the checks of the
    // content fail.
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return text;
    // Starts after the two bytes of the mark. The low byte comes first: FC 00 becomes 0x00FC. A
    // single byte left at the end is ignored.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return text;
}

TEST_F(HWInfoDBTest, WriteXMLWritesTheWholeDatabaseUnderHWI)
{
    // The comment holds a letter outside ASCII, which shows whether the text survives the way
    // through UTF-16.
    THWInfoRoot& dataSet = Add(0x07400102, u"first B\u00FChne");
    AddDefines(dataSet.GetConsts(), {{u"A.X", 1}});
    ASSERT_TRUE(Database->SelectDataSet(0x07400102));
    ASSERT_TRUE(Database->WriteXML(u"hwdb.xml"));

    const UString text = FileText(u"hwdb.xml");
    // The head is compared exactly, with its CR LF line ends and indentation. The file version is
    // the data version of the database and not that of the data set.
    EXPECT_TRUE(text.starts_with(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<QXM>\r\n"
                                 u"    <FileID>HWI</FileID>\r\n"
                                 u"    <FileVersion>0x073F0000</FileVersion>\r\n"))
        << Platform::UStringToUtf8(text.substr(0, 200));
    EXPECT_NE(text.find(u"    <HWI>\r\n        <BlockInfo>\r\n"), UString::npos);
    EXPECT_NE(text.find(u"<FActiveRoot>0x07400102</FActiveRoot>"), UString::npos);
    EXPECT_NE(text.find(u"first B\u00FChne"), UString::npos);
    EXPECT_NE(text.find(u"<DBRoots>"), UString::npos);
    // The file ends with the closing tag, without a line break after it.
    EXPECT_TRUE(text.ends_with(u"    </HWI>\r\n</QXM>"));
}

TEST_F(HWInfoDBTest, WriteXMLThatCannotReplaceTheFileReportsIt)
{
    (void)Add(0x07400102, u"first");
    // A plain file takes the name that the path below uses as a folder, so the target cannot be
    // created.
    Platform::WriteNewFile(u"not-a-folder", std::vector<std::uint8_t>{'x'});
    TCapturedFormatter log{u"-debug:0x2002"};
    EXPECT_FALSE(Database->WriteXML(u"not-a-folder/hwdb.xml"));
    // The failure is reported in one log line as well as in the result.
    EXPECT_EQ(log.LinesWith(u"Error writing HWDB to xml: ").size(), 1u);
    Platform::TMemoryStream kept;
    kept.LoadFromFile(u"not-a-folder");
    // The file that stood in the way must be unchanged after the failed attempt.
    EXPECT_EQ(Testing::BytesOf(kept), TBytes{'x'});
}

TEST_F(HWInfoDBTest, FunctionBlocksOfAPartAndTheModesAlternativeText)
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(Database->AddDataSet());
    ASSERT_NE(dataSet, nullptr);
    auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().Insert(Bo_ns::END));
    ASSERT_NE(part, nullptr);
    // Gives the block with id 0, which is listed below under the caption "(default)".
    Hwinfo_ns::THWFctBlock* first = part->GetDefaultFctBlock(0);
    // This block gets id 2, which leaves a gap at 1. The gap shows that blocks are found by id and
    // not by their place in the list.
    auto* second = dynamic_cast<Hwinfo_ns::THWFctBlock*>(part->GetFctBlocks().Insert(Bo_ns::END));
    ASSERT_NE(second, nullptr);
    (void)second->SetID(2, 0);
    second->SetName(u"Second");
    (void)second->SetPropValue(u"altdescription", UString(u"alt"));

    Bo_ns::TObjectsList list;
    EXPECT_EQ(Database->ListFctBlocks(part, list), 2u);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetCaption(), u"(default)");
    EXPECT_EQ(list[1].GetID(), 2);
    EXPECT_EQ(list[1].GetCaption(), u"Second");
    EXPECT_EQ(Database->GetFctBlock(part, 0), first);
    EXPECT_EQ(Database->GetFctBlock(part, 2), second);
    // There is a second block in the list, but none with the id 1. A null part in the next check
    // is accepted and answers null too.
    EXPECT_EQ(Database->GetFctBlock(part, 1), nullptr);
    EXPECT_EQ(Database->GetFctBlock(nullptr, 0), nullptr);

    // Bits 0 to 2: block 0 has no text, block 1 does not exist, block 2 answers.
    Hwinfo_ns::THWPartMode* mode = part->AddPartMode();
    (void)mode->SetPropValue(u"ActiveFctBlockBits", 0x7);
    UString text;
    // The set bits are tried as block ids, and a block without the text or a missing block does
    // not end the search.
    EXPECT_TRUE(mode->GetAltDescription(text));
    EXPECT_EQ(text, u"alt");
}

}  // namespace
