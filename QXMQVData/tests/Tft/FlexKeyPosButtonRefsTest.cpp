/*
 * Checks a set of four key positions that refer to buttons by id, where a button may stand only
 * once among the three positions of the first group. The fixture builds a database from the
 * compiled-in source, then a project, a view and the references, each needing the one before.
 * Store puts a state in place without triggering the rule, a property change or a direct call of
 * the hook triggers it, and Values reads the outcome. Further tests cover a trip through a file,
 * creation by the class broker and the lists the database supplies.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/XMLDefined.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Tft/FlexKeyPosButtonRefs.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// The id a released element leaves.
constexpr std::uint32_t None = 0xFFFF;
// What an empty or cleared position holds: the id of the project's own element provider.
constexpr std::uint32_t Cleared = 0;

// The index into this array is also the index into TValues. The first three positions form one
// group and SpareKey another.
constexpr std::array<const char16_t*, 4> Positions = {u"FlexKey1", u"FlexKey2", u"FlexKey3",
                                                      u"SpareKey"};
using TValues = std::array<std::uint32_t, 4>;

// The references of a view, with the fixture database's positions.
class FlexKeyPosButtonRefsTest : public Testing::ProjectFixture
{
protected:
    FlexKeyPosButtonRefsTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        // The database of the base fixture is released first, so that this call creates one from
        // the compiled-in source alone.
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        Project = NewProject();
        // The view has the project as its parent and is in turn the parent of the references,
        // which fixes the order of these steps.
        View = std::make_unique<TQVObject>(dynamic_cast<Bo_ns::IBlockObject*>(Project.get()), 300,
                                           false, 0);
        Refs = std::make_unique<TQVFlexKeyPosButtonRefs>(View.get());
    }
    ~FlexKeyPosButtonRefsTest() override
    {
        // Children go before the parents they refer to: the references, then the view, then the
        // project.
        Refs.reset();
        View.reset();
        Project.reset();
    }

    Bo_ns::IItemIDRefBase* Reference(const char16_t* name)
    {
        // Gives null when the property is missing, has no value or holds something other than an
        // item id reference; callers have to check.
        Bo_ns::IQXMProperty* property = Refs->FindProperty(name, false);
        Bo_ns::TQXMPropertyData value;
        if (!property || !property->GetValue(value))
            return nullptr;
        return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
    }
    /// Sets the positions without the change hook.
    void Store(const TValues& values)
    {
        // Since the hook is left out, a test can set up states that the rule would not let stand,
        // such as one button at two positions.
        for (std::size_t i = 0; i < Positions.size(); ++i) {
            Bo_ns::IItemIDRefBase* reference = Reference(Positions[i]);
            ASSERT_NE(reference, nullptr);
            (void)reference->SetID(values[i], false);
        }
    }
    TValues Values()
    {
        TValues values{};
        for (std::size_t i = 0; i < Positions.size(); ++i) {
            Bo_ns::IItemIDRefBase* reference = Reference(Positions[i]);
            // A missing reference yields a value that no case expects, so the comparison fails
            // instead of the test reading through null.
            values[i] = reference ? reference->GetID() : 0xDEADu;
        }
        return values;
    }

    // Parents are declared before their children.
    std::unique_ptr<TQVProject> Project;
    std::unique_ptr<TQVObject> View;
    std::unique_ptr<TQVFlexKeyPosButtonRefs> Refs;
};

TEST_F(FlexKeyPosButtonRefsTest, TheDatabaseClassGivesThePositions)
{
    EXPECT_EQ(Refs->GetID(), 4u);
    EXPECT_EQ(Refs->GetParent(), View.get());
    EXPECT_EQ(Refs->GetTypeText(), u"FlexKey");
    EXPECT_EQ(Refs->GetXMLClassName(), u"QVFLEXKEYPOSBUTTONREFS");
    EXPECT_EQ(Refs->GetClassInfo()->GetClassID()->Data1, 0xA36054D5u);
    // The group numbers separate SpareKey from the FlexKey positions, and the clearing of
    // duplicates stops at that border.
    const std::array<std::uint16_t, 4> groups = {1, 1, 1, 2};
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        const std::string name = Platform::UStringToUtf8(Positions[i]);
        const Bo_ns::IQXMProperty* property = Refs->FindProperty(Positions[i], false);
        ASSERT_NE(property, nullptr) << name;
        EXPECT_EQ(property->GetGroup(), groups[i]) << name;
        const Bo_ns::IItemIDRefBase* reference = Reference(Positions[i]);
        ASSERT_NE(reference, nullptr) << name;
        // A new position starts as Cleared (0), not as None (0xFFFF).
        EXPECT_EQ(reference->GetID(), Cleared) << name;
    }
    IIDProviderCollection* providers = Project->GetIDProviders();
    ASSERT_NE(providers, nullptr);
    // Ties the constant to its origin: the cleared value is the id of the provider for the element
    // scheme.
    EXPECT_EQ(providers->GetProviderForScheme(TQVFlexKeyPosButtonRefs::ElementScheme)->GetIDValue(),
              Cleared);
}

TEST_F(FlexKeyPosButtonRefsTest, AButtonLeavesTheOtherPositionThatHeldIt)
{
    struct TCase
    {
        const char* What;
        TValues Before;
        const char16_t* Position;
        std::uint32_t Button;
        TValues After;
    };
    // A position that loses its button becomes Cleared, while untouched ones keep None. With 7 at
    // FlexKey1, setting FlexKey2 to 7 gives {0, 7, None, None}. The empty value is exempt from the
    // rule: setting FlexKey1 to 0 leaves the 0 at FlexKey3 and the 8 at FlexKey2 alone. SpareKey
    // may share a button with the group in both directions.
    const TCase cases[] = {
        {"a second position", {7, None, None, None}, u"FlexKey2", 7, {Cleared, 7, None, None}},
        {"back to the first", {Cleared, 7, None, None}, u"FlexKey1", 7, {7, Cleared, None, None}},
        {"the last position", {None, 7, None, None}, u"FlexKey3", 7, {None, Cleared, 7, None}},
        {"from the last position", {None, None, 7, None}, u"FlexKey1", 7, {7, None, Cleared, None}},
        {"another button", {7, None, None, None}, u"FlexKey2", 8, {7, 8, None, None}},
        {"the empty value",
         {7, 8, Cleared, None},
         u"FlexKey1",
         Cleared,
         {Cleared, 8, Cleared, None}},
        {"a position outside the group", {7, None, None, None}, u"SpareKey", 7, {7, None, None, 7}},
        {"the group leaves the spare alone",
         {None, None, None, 7},
         u"FlexKey1",
         7,
         {7, None, None, 7}},
    };
    for (const TCase& c : cases) {
        // All four positions are set anew, so no case depends on the one before it.
        Store(c.Before);
        // This way of setting runs the change hook, which Store avoids; the result is 1 even when
        // another position is cleared.
        EXPECT_EQ(Refs->SetPropValue(c.Position, c.Button), 1) << c.What;
        EXPECT_EQ(Values(), c.After) << c.What;
    }
}

TEST_F(FlexKeyPosButtonRefsTest, OnlyTheAfterChangeEventOfAButtonPositionActs)
{
    struct TCase
    {
        const char* What;
        const char16_t* Position;
        std::int32_t Event;
        TValues After;
    };
    // The start state has 7 twice inside the group and 9 once on each side of its border. Only the
    // last case changes anything: FlexKey2 keeps its 7 and FlexKey1 is cleared, while the 9 at
    // FlexKey3 and SpareKey stays.
    const TCase cases[] = {
        {"before the change", u"FlexKey2", Bo_ns::xpeBeforeChange, {7, 7, 9, 9}},
        {"after the set was built", u"FlexKey2", Bo_ns::xpeAfterInit, {7, 7, 9, 9}},
        {"a spare position", u"SpareKey", Bo_ns::xpeAfterChange, {7, 7, 9, 9}},
        {"after the change", u"FlexKey2", Bo_ns::xpeAfterChange, {Cleared, 7, 9, 9}},
    };
    for (const TCase& c : cases) {
        Store({7, 7, 9, 9});
        // The hook is called directly, with no value being changed, so the event and the position
        // alone decide. It returns true even where it does nothing.
        EXPECT_TRUE(Refs->OnPropertyChanged(Refs->FindProperty(c.Position, false), c.Event))
            << c.What;
        EXPECT_EQ(Values(), c.After) << c.What;
    }
    // A null property is accepted and also answered with true.
    EXPECT_TRUE(Refs->OnPropertyChanged(nullptr, Bo_ns::xpeAfterChange));
}

// Each group of positions is a block of its own; a read finds both.
TEST_F(FlexKeyPosButtonRefsTest, BothGroupsOfPositionsSurviveAFile)
{
    // Four different values, so that positions swapped or mixed up between the groups would show.
    Store({3, 5, 7, 9});
    Platform::TMemoryStream stream;
    {
        // The inner block ends the writer's life before the same stream is rewound and read.
        std::unique_ptr<Bo_ns::TBlockFilter> writer =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, nullptr);
        ASSERT_NE(writer, nullptr);
        ASSERT_EQ(writer->Write(u"FlexKey", Refs.get()), Bo_ns::frOk);
    }
    // The object being written is also the one read into, so it is cleared first; otherwise the
    // old values would pass for the file's.
    Store({Cleared, Cleared, Cleared, Cleared});
    stream.SetPosition(0);
    std::unique_ptr<Bo_ns::TBlockFilter> reader =
        Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, nullptr);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->Read(u"FlexKey", Refs.get()), Bo_ns::frOk);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(Values(), (TValues{3, 5, 7, 9}));
}

TEST_F(FlexKeyPosButtonRefsTest, TheValueTypeMakesOneThroughTheBroker)
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The definition is looked up by the name of the value type and has to lead to the same class
    // id as the constant.
    const Bo_ns::TBaseQXMDataTypeDef* definition =
        broker.GetDataTypeDef(u"QV5_TFTBUTTONREFS_FLEXKEYS");
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(definition->GetClassID(), nullptr);
    EXPECT_EQ(definition->GetClassID()->Data1, ClassID_TQVFlexKeyPosButtonRefs.Data1);

    struct TCase
    {
        const char* What;
        bool WithDefinition;
    };
    // The broker is asked once with a class info that carries the value type's definition and once
    // with none. Both must give an object with the same class name, class id and positions.
    for (const TCase c : {TCase{"by the value type", true}, TCase{"bare", false}}) {
        auto* info =
            c.WithDefinition ? new Bo_ns::TQXMClassInfo(
                &ClassID_TQVFlexKeyPosButtonRefs,
                Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(definition))),
                0)
                             : nullptr;
        std::unique_ptr<Bo_ns::IQXMClass> object =
            broker.CreateObject(&ClassID_TQVFlexKeyPosButtonRefs, View.get(), &info);
        // The broker returns the general class interface; the cast proves that the object is of
        // the expected type.
        auto* refs = dynamic_cast<TQVFlexKeyPosButtonRefs*>(object.get());
        ASSERT_NE(refs, nullptr) << c.What;
        EXPECT_EQ(refs->GetXMLClassName(), u"QVFLEXKEYPOSBUTTONREFS") << c.What;
        EXPECT_TRUE(refs->HasProperty(u"FlexKey3", false)) << c.What;
        EXPECT_EQ(refs->GetClassInfo()->GetClassID()->Data1, 0xA36054D5u) << c.What;
    }
}

// ---- The fixture database's TFT lists ---------------------------------------------------

struct TViewType
{
    std::uint32_t ID;
    std::uint32_t MaxKeys;
    std::uint32_t Width;
    std::uint32_t Height;
};

// Lets gtest compare whole vectors of view types, field by field.
bool operator==(const TViewType& a, const TViewType& b)
{
    return a.ID == b.ID && a.MaxKeys == b.MaxKeys && a.Width == b.Width && a.Height == b.Height;
}

// Lets gtest print a view type readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const TViewType& type)
{
    return out << "{" << type.ID << ", " << type.MaxKeys << ", " << type.Width << ", "
               << type.Height << "}";
}

TEST_F(FlexKeyPosButtonRefsTest, TheFixtureListsGiveTheViewAndPreviewTypes)
{
    // GetVector is called on the concrete collection, hence the cast from the interface.
    auto* collection = dynamic_cast<TIDProviderCollection*>(Project->GetIDProviders());
    ASSERT_NE(collection, nullptr);
    // Goes from the name of a value type to its definition, from there to the schema number, and
    // with that number to the vector of items. An unknown type or a missing vector gives an empty
    // list, so the comparison below fails without a null access.
    const auto items = [&](const char16_t* valueType) {
        const auto* definition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
            Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(valueType));
        const TQVObjectVec* vector =
            definition ? collection->GetVector(definition->GetSchema()->Number) : nullptr;
        std::vector<TQVIDProvider*> found;
        for (std::uint32_t i = 0; vector && i < vector->Size(); ++i)
            found.push_back(dynamic_cast<TQVIDProvider*>(vector->GetByIndex(i)));
        return found;
    };

    std::vector<TViewType> views;
    for (TQVIDProvider* item : items(u"QV5_TFT_VIEWTYPE")) {
        // The list can contain null, since an entry that is not a TQVIDProvider is stored as a
        // failed cast.
        ASSERT_NE(item, nullptr);
        views.push_back({item->GetID(), item->GetPropValue<std::uint32_t>(u"MaxKeys", false),
                         item->GetPropValue<std::uint32_t>(u"Width", false),
                         item->GetPropValue<std::uint32_t>(u"Height", false)});
    }
    // The first is a fader view, without a raster.
    const std::vector<TViewType> expected = {{0, 8, 0, 0}, {1, 16, 40, 30}, {2, 24, 80, 20}};
    // Comparing the vectors as a whole checks the number and the order of the items as well as
    // their values.
    EXPECT_EQ(views, expected);

    std::vector<std::uint32_t> previews;
    for (TQVIDProvider* item : items(u"QV5_TFT_PREVIEW")) {
        ASSERT_NE(item, nullptr);
        previews.push_back(item->GetID());
    }
    // The preview ids start at 1, unlike the view types, whose first id is 0.
    EXPECT_EQ(previews, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
