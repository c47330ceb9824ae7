/*
 * Checks how an info object finds the data set it belongs to and what it answers with and without
 * one. The object searches upwards through its parents, falls back on the active data set of the
 * global database, and keeps what it found. Constants and define texts come from that data set,
 * translations from the database. Tests that need a database place a local fake in the global
 * slot, which the fixture clears again.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using HWDBTesting::AddDefines;
using HWDBTesting::TFakeDatabase;
using Hwinfo_ns::IHWInfoRoot;
using Hwinfo_ns::THWInfo;
using Hwinfo_ns::THWInfoRoot;
using Platform::UString;
using Platform::UStringView;

class HWInfoObjectTest : public HWDBTesting::THWDBTest
{
protected:
    // The global pointer outlives a test while the fake database it names is local to the test
    // body, so it is cleared here before another test can reach it.
    ~HWInfoObjectTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    // Gives the root the pointer type that GetDSRoot answers, so that the comparisons are between
    // like pointers.
    static IHWInfoRoot* RootOf(THWInfoRoot& root) { return &root; }
};

TEST_F(HWInfoObjectTest, ObjectTwoLevelsBelowADataSetAnswersItAndKeepsIt)
{
    THWInfoRoot root;
    THWInfoRoot other;
    AddDefines(root.GetConsts(), {{u"A.X", 1}});
    auto* define = dynamic_cast<THWInfo*>(root.GetConsts().GetByIndex(0));
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->GetDSRoot(), RootOf(root));
    // The answer is kept: moved below another data set it still answers the first.
    THWInfo object(&root.GetConsts());
    EXPECT_EQ(object.GetDSRoot(), RootOf(root));
    (void)object.SetParent(&other.GetConsts());
    EXPECT_EQ(object.GetDSRoot(), RootOf(root));
}

TEST_F(HWInfoObjectTest, DataSetAnswersItself)
{
    THWInfoRoot root;
    EXPECT_EQ(root.GetDSRoot(), RootOf(root));
}

TEST_F(HWInfoObjectTest, KeptDataSetThatWasDestroyedIsDropped)
{
    // Held by pointer so that it can be destroyed while the object lives on. The object moves to
    // the second data set before that, so it has a living parent when it has to search again.
    auto first = std::make_unique<THWInfoRoot>();
    THWInfoRoot second;
    THWInfo object(&first->GetConsts());
    EXPECT_EQ(object.GetDSRoot(), RootOf(*first));
    (void)object.SetParent(&second.GetConsts());
    first.reset();
    EXPECT_EQ(object.GetDSRoot(), RootOf(second));
}

TEST_F(HWInfoObjectTest, ObjectOutsideAnyDataSetAnswersTheActiveOne)
{
    THWInfo object(nullptr);
    // A null answer is not kept. The object finds nothing without a database, nothing again while
    // no data set is active, and then the first data set as soon as id 7 is selected.
    EXPECT_EQ(object.GetDSRoot(), nullptr);
    TFakeDatabase database;
    Hwinfo_ns::SetGlobalHWInfoDB(&database);
    EXPECT_EQ(object.GetDSRoot(), nullptr);  // no active data set
    THWInfoRoot first;
    database.DataSets[7] = &first;
    database.ActiveID = 7;
    EXPECT_EQ(object.GetDSRoot(), RootOf(first));
    // Another selection leaves the kept answer until the kept data set goes.
    auto second = std::make_unique<THWInfoRoot>();
    database.DataSets[8] = second.get();
    database.ActiveID = 8;
    EXPECT_EQ(object.GetDSRoot(), RootOf(first));
}

TEST_F(HWInfoObjectTest, ConstantsAreTheDataSetsDefines)
{
    THWInfoRoot root;
    AddDefines(root.GetConsts(), {{u"A.X", 1}, {u"A.NONE", 0x7FFFFFFF}, {u"PLAIN", 0xFFFFFFFE}});
    THWInfo object(&root.GetConsts());
    // Name, hash and GetValue all lead to the same define, and its kind is rkDefine. A define
    // holding 0x7FFFFFFF counts as absent and gives the same empty value as an unknown name.
    EXPECT_EQ(object.GetConstByName(u"a.x"), (TResourceValue{1, TResourceKind::rkDefine}));
    EXPECT_EQ(object.GetConstByID(Hwinfo_ns::HashName(u"A.X")),
              (TResourceValue{1, TResourceKind::rkDefine}));
    EXPECT_EQ(object.GetValue(Hwinfo_ns::HashName(u"A.X"), 0),
              (TResourceValue{1, TResourceKind::rkDefine}));
    EXPECT_EQ(object.GetConstValue(u"$plain"), -2);
    EXPECT_EQ(object.GetConstByName(u"A.NONE"), TResourceValue{});
    // For an unknown name the object answers 0x7FFFFFFF, where the collection's own GetValue
    // answers 0.
    EXPECT_EQ(object.GetConstValue(u"A.UNKNOWN"), 0x7FFFFFFF);
    EXPECT_EQ(object.GetConstByName(u"A.UNKNOWN").Kind, TResourceKind::rkNone);
    EXPECT_TRUE(object.HasDefine(u"a.x"));
    EXPECT_FALSE(object.HasDefine(u"A.NONE"));
    EXPECT_EQ(object.GetDefineText(u"a", 1), u"A.X");
    // The value is passed unsigned here, although GetConstValue returned the same define as -2.
    EXPECT_EQ(object.GetDefineText(u"", 0xFFFFFFFE), u"PLAIN");
}

TEST_F(HWInfoObjectTest, OutsideAnyDataSetNothingIsDefined)
{
    THWInfo object(nullptr);
    // Having no data set looks to the caller just like an unknown name: the same values come back
    // and nothing throws.
    EXPECT_EQ(object.GetConstValue(u"A.X"), 0x7FFFFFFF);
    EXPECT_EQ(object.GetConstByID(1), TResourceValue{});
    EXPECT_FALSE(object.HasDefine(u"A.X"));
    EXPECT_EQ(object.GetDefineText(u"A", 1), u"ID_UNDEFINED");
}

TEST_F(HWInfoObjectTest, TranslationAsksTheDatabaseWithTheUpperCasedText)
{
    THWInfo object(nullptr);
    // Without a database the text returns untouched. With one it is upper-cased before it is
    // handed on, but its dollar stays, so the fake records "$HELLO".
    EXPECT_EQ(object.Translate(u"$Hello"), u"$Hello");
    TFakeDatabase database;
    Hwinfo_ns::SetGlobalHWInfoDB(&database);
    EXPECT_EQ(object.GetHWInfoDB(), &database);
    EXPECT_EQ(object.Translate(u"$Hello"), u"translated");
    EXPECT_EQ(database.Translated, std::vector<UString>{u"$HELLO"});
}

TEST_F(HWInfoObjectTest, ClassWithoutCaptionAnswersItsClassName)
{
    THWInfo object(nullptr);
    EXPECT_EQ(object.GetName(), u"Hwinfo_ns::THWInfo");
}

TEST_F(HWInfoObjectTest, TheFitterHasATextOfItsOwnBesideItsName)
{
    Hwinfo_ns::THWFitter fitter(nullptr);
    fitter.SetName(u"HWFtr_Desk");
    // Which text comes back depends on the static type: through the interface it is the fixed
    // "Fitter", through the class itself the name that was set.
    EXPECT_EQ(static_cast<const Bo_ns::IHWInfo&>(fitter).GetName(), u"Fitter");
    EXPECT_EQ(fitter.GetName(), u"HWFtr_Desk");
}

TEST_F(HWInfoObjectTest, ViewsAreTheObjectItselfAndItDoesNotCopy)
{
    THWInfo object(nullptr);
    Bo_ns::IHWInfo& info = object;
    EXPECT_EQ(info.AsBlockObject(), static_cast<Bo_ns::IBlockObject*>(&object));
    EXPECT_EQ(info.AsPropertyManager(), static_cast<Bo_ns::TQXMPropertyManager*>(&object));
    EXPECT_EQ(info.GetHWInfoObject(), &object);
    // Copying is refused by return value, not by exception, so a caller of Clone has to expect
    // null.
    EXPECT_FALSE(object.Assign(THWInfo(nullptr)));
    EXPECT_EQ(object.Clone(), nullptr);
    EXPECT_FALSE(object.CanClone());
}

}  // namespace
