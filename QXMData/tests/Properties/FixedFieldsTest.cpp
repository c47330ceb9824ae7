/*
 * Builds pairs of objects with the same fields, one holding them as property objects from the
 * start (eager), the other handing them over through AddFixedFields to wait (lazy). The same calls
 * then run on both, and their return codes, values, listings and tapes are compared, so the eager
 * object serves as the expected result. HasFieldsToMake tells whether the lazy one is still
 * waiting. Because a listing or a hash makes the fields for good, checks of the waiting state have
 * to come before those calls. The shape tables are shared by the objects, while the storages point
 * into each object's own members.
 */
#include "FixedFieldsReadBack.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TapeFilter.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;

namespace {

using Testing::TTape;
using Testing::TTapeFilter;

// Four fields on one 32-bit word and one on a byte: every kind of number the fields serve,
// two of them with defaults other than 0.
struct TFieldShapes
{
    TFieldShapes()
    {
        // The numbers after the type code are the default, the least and the greatest value. The
        // order of these calls is the order of the fields, and FStorages in the objects has to
        // follow it entry by entry.
        Add(u"Low", ttyp(Platform::VT_UI1, static_cast<unsigned char>(0),
                         static_cast<unsigned char>(0), static_cast<unsigned char>(15)));
        Add(u"Level", ttyp(Platform::VT_I1, static_cast<char>(-9), static_cast<char>(-127),
                           static_cast<char>(127)));
        Add(u"Flag", ttyp(Platform::VT_BOOL));
        Add(u"Wide", ttyp(Platform::VT_UI2, static_cast<unsigned short>(7),
                          static_cast<unsigned short>(0), static_cast<unsigned short>(0xFFFF)));
        Add(u"Mode", ttyp(Platform::VT_UI1, static_cast<unsigned char>(2),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(3)));
    }

    // The shape carries a null storage, because the table is shared while the bits belong to one
    // object. Each object supplies its own storages: the eager one when it builds the info for
    // AddProperty, the lazy one as an array beside the shapes.
    void Add(const char16_t* name, const ttyp& type)
    {
        // The shape keeps the bare address of its type. Holding each type in its own allocation
        // keeps that address valid when the vector grows and moves its elements.
        Types.push_back(std::make_unique<ttyp>(type));
        Shapes.emplace_back(name, Types.back().get(), nullptr, &taccReadWrite(), &tpresDefault());
    }

    std::vector<std::unique_ptr<ttyp>> Types;
    std::vector<TQXMPropertyInfoTypesEx> Shapes;
};

const TFieldShapes& Shapes()
{
    // Built on the first call and kept until the program ends, so the shapes and the types they
    // point to outlive the objects of the tests.
    static const TFieldShapes shapes;
    return shapes;
}

// Where the number the object holds itself sits: before the fields, or behind them with
// another number before them.
enum class TOwnPlace
{
    BeforeFields,
    BehindFields
};

// An object with the fields as properties made at once (eager) or as fixed fields (lazy), and
// a number it holds itself (tagged when asked).
class TFieldsObject : public TQXMPropertyManager
{
public:
    // Fills the list in order: one number first, then the five fields, then Own if it goes behind
    // them. On Word, Low has bits 0 to 3, Level 4 to 11, Flag bit 12 and Wide 16 to 31; Mode has
    // the two lowest bits of Byte.
    explicit TFieldsObject(bool lazy,
                           std::uint32_t ownTag = 0,
                           TOwnPlace place = TOwnPlace::BeforeFields)
        : TQXMPropertyManager(nullptr)
        , FStorages{tstor(&Word, 0, 4), tstor(&Word, 4, 8), tstor(&Word, 12, 1),
                    tstor(&Word, 16, 16), tstor(&Byte, 0, 2)}
    {
        TQXMPropertyInfoTypesEx own(u"Own", ttypInt32(), tstorProperty(), taccReadWrite(),
                                    tpresDefault());
        TQXMPropertyInfoTypesEx first(u"First", ttypInt32(), tstorProperty(), taccReadWrite(),
                                      tpresDefault());
        // With BeforeFields the list runs Own, Low, Level, Flag, Wide, Mode. With BehindFields it
        // runs First, the five fields, Own, so that the fields have a neighbour on both sides.
        if (place == TOwnPlace::BeforeFields)
            OwnProperty = AddProperty(own, FixedGroupName);
        else
            FirstProperty = AddProperty(first, FixedGroupName);
        const auto& shapes = Shapes().Shapes;
        if (lazy) {
            // Only the start of the storage array is passed, without a length, so it needs one
            // entry for each shape in the same order.
            AddFixedFields(shapes, FStorages.data());
        } else {
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                // The shape from the table has no storage, so a copy of it is completed with the
                // one that points into this object.
                TQXMPropertyInfoTypesEx info(shapes[i], &FStorages[i]);
                (void)AddProperty(info, FixedGroupName);
            }
        }
        // This has to follow the fields. AddProperty would make waiting fields into objects, as
        // the query test shows, while AddBehindFixedFields leaves them waiting. The eager object
        // takes the same call to end up with the same list.
        if (place == TOwnPlace::BehindFields)
            OwnProperty = AddBehindFixedFields(own);
        // OwnProperty was set by one of the two branches on place, so it is not null here. The
        // default tag 0 stands for untagged.
        OwnProperty->SetTag(ownTag);
    }

    std::uint32_t Word = 0;
    std::uint8_t Byte = 0;
    IQXMProperty* OwnProperty = nullptr;
    // Stays null unless the object was built with BehindFields, so only tests that ask for that
    // place may use it.
    IQXMProperty* FirstProperty = nullptr;

private:
    // Holds addresses of Word and Byte of this very object, so the array can't serve another one.
    std::array<tstor, 5> FStorages;
};

// What the object answers for every name the fields and the object know.
std::vector<std::int64_t> Answers(TFieldsObject& object)
{
    // The raw members come first, so a write that lands in the wrong bits shows even where the
    // named answers agree. The result has 16 numbers: 2 members and 2 for each of 7 names.
    std::vector<std::int64_t> answers{object.Word, object.Byte};
    // The letter case varies on purpose, since lookup is expected to ignore it, and "None" adds
    // the answer for an unknown name. These calls leave waiting fields waiting, so Answers may run
    // before a check of HasFieldsToMake.
    for (const char16_t* name : {u"Low", u"level", u"FLAG", u"Wide", u"Mode", u"Own", u"None"}) {
        answers.push_back(object.GetPropValue<int>(name, false));
        answers.push_back(object.HasProperty(name, true) ? 1 : 0);
    }
    return answers;
}

// The names and values of the listing, in list order.
std::vector<std::u16string> Listing(TFieldsObject& object)
{
    std::vector<std::u16string> lines;
    // GetProperties makes waiting fields into objects. A test that still wants to see them waiting
    // has to check that before it calls Listing.
    for (IQXMProperty* property : object.GetProperties()) {
        TQXMPropertyData value;
        (void)property->GetValue(value);
        lines.push_back(property->GetInfo().GetName() + u"=" + value.ToString());
    }
    return lines;
}

using FixedFieldsTest = Testing::TQXMDataTest;

}  // namespace

// Writes by name are tried in three stages: before anything is written, after each write that the
// waiting fields can take themselves, and after a text write that forces them into objects. At
// each stage both objects have to agree.
TEST_F(FixedFieldsTest, ReadsAndWritesByNameAnswerAsTheirProperties)
{
    TFieldsObject eager(false);
    TFieldsObject lazy(true);
    ASSERT_TRUE(lazy.HasFieldsToMake());
    EXPECT_EQ(Answers(lazy), Answers(eager));

    struct TCase
    {
        const char* What;
        // The generic lambdas take either object through its base class, so one case runs the very
        // same call on both.
        std::function<std::int32_t(TQXMPropertyManager&)> Write;
    };
    // The cases build on each other, since both objects live through the whole list. "The same
    // again" relies on the 9 written just before it, so that it tests a write that changes
    // nothing. 0x3F needs six bits where Low has four.
    const TCase cases[] = {
        {"in range", [](auto& o) { return o.SetPropValue(u"Low", 9); }},
        {"the same again", [](auto& o) { return o.SetPropValue(u"low", 9); }},
        {"too wide keeps the field's bits", [](auto& o) { return o.SetPropValue(u"LOW", 0x3F); }},
        {"negative", [](auto& o) { return o.SetPropValue(u"Level", -3); }},
        {"unsigned char", [](auto& o) { return o.SetPropValue(u"Mode", (unsigned char)1); }},
        {"bool", [](auto& o) { return o.SetPropValue(u"Flag", true); }},
        {"sixteen bits", [](auto& o) { return o.SetPropValue(u"Wide", 0xBEEFu); }},
        {"through the value",
         [](auto& o) {
             // The short -2 has the bit pattern 0xFFFE, while Wide takes 0 to 65535, so this tries
             // a signed value on an unsigned field of the same width.
             return o.SetPropertyValue(u"wide", TQXMPropertyData(static_cast<short>(-2)));
         }},
        {"own number", [](auto& o) { return o.SetPropValue(u"Own", 77); }},
        {"unknown name", [](auto& o) { return o.SetPropValue(u"None", 1); }},
        {"unknown through the value",
         [](auto& o) { return o.SetPropertyValue(u"None", TQXMPropertyData(1)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The return codes are compared as well as the values: a write may leave the right number
        // behind and still report the wrong outcome.
        EXPECT_EQ(c.Write(lazy), c.Write(eager));
        EXPECT_EQ(Answers(lazy), Answers(eager));
    }
    // Nothing so far needed the fields as property objects.
    EXPECT_TRUE(lazy.HasFieldsToMake());

    // A text is converted by the property object: the fields are made, with the values held.
    EXPECT_EQ(lazy.SetPropValue(u"Mode", u"3"), eager.SetPropValue(u"Mode", u"3"));
    EXPECT_FALSE(lazy.HasFieldsToMake());
    // Making the fields must not disturb their bits, so the answers still have to match after it.
    EXPECT_EQ(Answers(lazy), Answers(eager));
    // Listings are compared only from here on, because the call would have made the fields by
    // itself and hidden what the text write does.
    EXPECT_EQ(Listing(lazy), Listing(eager));
    EXPECT_EQ(lazy.SetPropValue(u"Level", 100), eager.SetPropValue(u"Level", 100));
    EXPECT_EQ(lazy.SetPropValue(u"Own.Low", 1), eager.SetPropValue(u"Own.Low", 1));
    EXPECT_EQ(Listing(lazy), Listing(eager));
}

TEST_F(FixedFieldsTest, ANameTextUsedForOtherNamesFindsEachOnesField)
{
    // One text holding one name after another (short names keep the text's place in memory):
    // each write and read finds the field its name names, whatever the text named before.
    struct TOnlyFields : TQXMPropertyManager
    {
        // Has the same five storages as TFieldsObject but no number of its own, so Word and Byte
        // can be compared bit for bit with those of the eager object. "Own" is therefore not among
        // the names tried.
        TOnlyFields()
            : TQXMPropertyManager(nullptr)
            , Storages{tstor(&Word, 0, 4), tstor(&Word, 4, 8), tstor(&Word, 12, 1),
                       tstor(&Word, 16, 16), tstor(&Byte, 0, 2)}
        {
            AddFixedFields(Shapes().Shapes, Storages.data());
        }
        std::uint32_t Word = 0;
        std::uint8_t Byte = 0;
        std::array<tstor, 5> Storages;
    };
    TOnlyFields object;
    TFieldsObject eager(false);
    UString name;
    // Consecutive entries name different fields, so an answer remembered for the text and not
    // checked against its new content would hit the wrong one. Two entries name no field: "None",
    // and a name that differs from Low in a single non-ASCII letter. The last entry comes back to
    // Low right after that near miss.
    const struct
    {
        const char16_t* Name;
        int Value;
    } writes[] = {{u"Low", 9},  {u"FLAG", 1},  {u"Wide", 700}, {u"mode", 3},     {u"Level", -5},
                  {u"flag", 0}, {u"WIDE", 12}, {u"None", 4},   {u"L\u00F3w", 2}, {u"low", 3}};
    for (const auto& write : writes) {
        SCOPED_TRACE(Platform::UStringToUtf8(write.Name));
        name = write.Name;
        EXPECT_EQ(object.SetPropValue(name, write.Value), eager.SetPropValue(name, write.Value));
        EXPECT_EQ(object.GetPropValue<int>(name, false), eager.GetPropValue<int>(name, false));
        EXPECT_EQ(object.HasProperty(name, false), eager.HasProperty(name, false));
        // Comparing the whole word catches a write that went to a neighbouring field, even if the
        // return code was the expected one.
        EXPECT_EQ(object.Word, eager.Word);
        EXPECT_EQ(object.Byte, eager.Byte);
    }
    EXPECT_TRUE(object.HasFieldsToMake());
}

TEST_F(FixedFieldsTest, ANameFindsTheFirstFieldOfItsNameInARunMadeWhereAnotherWas)
{
    // A run of two fields, then another in the same place whose two fields bear one name: a
    // name text that found the second field of the first run finds the first of the second.
    ttyp type(Platform::VT_UI1, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
              static_cast<unsigned char>(15));
    std::vector<TQXMPropertyInfoTypesEx> shapes;
    // Room for both shapes is taken once. The later clear keeps that room, so the second run of
    // shapes lands at the same address as the first.
    shapes.reserve(2);
    const auto add = [&](const char16_t* name) {
        shapes.emplace_back(name, &type, nullptr, &taccReadWrite(), &tpresDefault());
    };
    const UString name = u"B";
    std::uint8_t byte = 0;
    // A gets the lower four bits of the byte and B the upper four, so the value of the byte tells
    // which field was written.
    std::array<tstor, 2> storages{tstor(&byte, 0, 4), tstor(&byte, 4, 4)};
    add(u"A");
    add(u"B");
    {
        // The inner scope ends this manager before the shapes it was given are cleared and
        // replaced.
        TQXMPropertyManager first(nullptr);
        first.AddFixedFields(shapes, storages.data());
        EXPECT_EQ(first.SetPropValue(name, 3), prChanged);
        // The 3 went to the second field: 3 shifted up by four bits is 0x30.
        EXPECT_EQ(byte, 0x30);
    }
    const TQXMPropertyInfoTypesEx* place = shapes.data();
    shapes.clear();
    add(u"B");
    add(u"B");
    // The test depends on this: with the shapes at another address, the second run would no longer
    // stand where the first one was, and the case would not be tried at all.
    ASSERT_EQ(shapes.data(), place);
    // Clears the 0x30 left by the first run, which would otherwise remain in the upper bits and
    // turn the expected 0x05 into 0x35.
    byte = 0;
    TQXMPropertyManager second(nullptr);
    second.AddFixedFields(shapes, storages.data());
    EXPECT_EQ(second.SetPropValue(name, 5), prChanged);
    // Both fields are now called B. The first one holds the lower bits, so 5 gives 0x05; a write
    // to the second would have given 0x50.
    EXPECT_EQ(byte, 0x05);
}

TEST_F(FixedFieldsTest, EveryQueryOfPropertyObjectsMakesThemInTheirPlace)
{
    // Each entry on its own has to be enough to turn the waiting fields into objects.
    const std::vector<std::pair<const char*, std::function<void(TFieldsObject&)>>> queries = {
        {"listing", [](auto& o) { (void)o.GetProperties(); }},
        {"find", [](auto& o) { (void)o.FindProperty(u"Wide", false); }},
        {"count", [](auto& o) { (void)o.CountProperties(u""); }},
        {"position",
         [](auto& o) { (void)o.GetPropertyAt(0, TQXMPropertyManager::FixedGroupIndex); }},
        {"hash", [](auto& o) { (void)o.GetHash(3); }},
        {"text", [](auto& o) { (void)o.GetPropertyText(u"Level", nullptr, u""); }},
        {"names",
         [](auto& o) {
             UString names;
             o.GetPropertyNames(names);
         }},
        {"added property",
         [](auto& o) {
             TQXMPropertyInfoTypesEx info(u"Later", ttypInt32(), tstorProperty(), taccReadWrite(),
                                          tpresDefault());
             (void)o.AddProperty(info, TQXMPropertyManager::FixedGroupName);
         }},
    };
    for (const auto& [what, query] : queries) {
        SCOPED_TRACE(what);
        // A fresh pair for each query, because fields once made stay made and a second query on
        // the same object would prove nothing. The values 5 and 300 show whether the bits survive
        // the making.
        TFieldsObject eager(false);
        TFieldsObject lazy(true);
        (void)lazy.SetPropValue(u"Low", 5);
        (void)eager.SetPropValue(u"Low", 5);
        (void)lazy.SetPropValue(u"Wide", 300);
        (void)eager.SetPropValue(u"Wide", 300);
        query(lazy);
        // The eager object gets the query too, since "added property" changes the list and both
        // need the property Later for the listings to match.
        query(eager);
        // Has to stand before the comparisons below: Listing would make the fields and let a query
        // that failed to do so pass.
        EXPECT_FALSE(lazy.HasFieldsToMake());
        EXPECT_EQ(Listing(lazy), Listing(eager));
        EXPECT_EQ(lazy.GetHash(3), eager.GetHash(3));
        EXPECT_EQ(lazy.GetValuesText(), eager.GetValuesText());
        EXPECT_EQ(Answers(lazy), Answers(eager));
    }
}

TEST_F(FixedFieldsTest, TheFieldsStreamAsTheirProperties)
{
    TFieldsObject eager(false);
    TFieldsObject lazy(true);
    for (TFieldsObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"Own", 12);
        (void)object->SetPropValue(u"Level", -100);
        (void)object->SetPropValue(u"Mode", 3);
    }
    TTapeFilter eagerWriter(ioWrite);
    TTapeFilter lazyWriter(ioWrite);
    EXPECT_EQ(eagerWriter.DoIOPropertyList(eager), frOk);
    EXPECT_EQ(lazyWriter.DoIOPropertyList(lazy), frOk);
    EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
    // Fields that share a word go out together, once, under the name of the first of them. Level
    // is therefore found in the entry "LOW", and five fields on two members give two entries.
    EXPECT_EQ(lazyWriter.Tape.size(), 3u);  // "OWN", the word under "LOW", the byte under "MODE"
    EXPECT_TRUE(lazy.HasFieldsToMake());

    // Read back into fresh objects: the same members and answers, still without objects.
    TFieldsObject eagerCopy(false);
    TFieldsObject lazyCopy(true);
    TTapeFilter eagerReader(ioRead);
    TTapeFilter lazyReader(ioRead);
    // Both readers get the tape of the eager object, so the lazy copy is tested on what property
    // objects wrote.
    eagerReader.Tape = eagerWriter.Tape;
    lazyReader.Tape = eagerWriter.Tape;
    EXPECT_EQ(lazyReader.DoIOPropertyList(lazyCopy), eagerReader.DoIOPropertyList(eagerCopy));
    EXPECT_TRUE(lazyCopy.HasFieldsToMake());
    EXPECT_EQ(Answers(lazyCopy), Answers(eagerCopy));
    // Compares with the object that wrote the tape. Two copies that both lost a value would still
    // agree with each other, but not with the source.
    EXPECT_EQ(Answers(lazyCopy), Answers(eager));
    EXPECT_EQ(Listing(lazyCopy), Listing(eagerCopy));
}

TEST_F(FixedFieldsTest, AWalkThatPassesOverBitFieldPropertiesPassesOverTheFields)
{
    // Clearing a tree's values zeroes the numbers it is handed; bit-field properties are not
    // handed to it, so their words keep their values, made into objects or not.
    TFieldsObject eager(false);
    TFieldsObject lazy(true);
    for (TFieldsObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"Level", -100);
        (void)object->SetPropValue(u"Mode", 3);
        TInitFilter clear(ioClearValues);
        EXPECT_EQ(clear.DoIOPropertyList(*object), frOk);
    }
    // Guards the comparison below, which would also hold if both words had been cleared to 0.
    EXPECT_NE(eager.Word, 0u);
    EXPECT_EQ(lazy.Word, eager.Word);
    EXPECT_EQ(lazy.Byte, eager.Byte);
    EXPECT_EQ(Answers(lazy), Answers(eager));
}

TEST_F(FixedFieldsTest, ATaggedPropertyWithoutPositionSortsAfterTheFields)
{
    // Own is added before the fields here and carries the tag 5, so its place in the list and its
    // place on the tape differ.
    TFieldsObject eager(false, 5);
    TFieldsObject lazy(true, 5);
    TTapeFilter eagerWriter(ioWrite);
    TTapeFilter lazyWriter(ioWrite);
    EXPECT_EQ(eagerWriter.DoIOPropertyList(eager), frOk);
    EXPECT_EQ(lazyWriter.DoIOPropertyList(lazy), frOk);
    EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
    // Stops the test if the size is wrong, since back() may not be called on an empty tape.
    ASSERT_EQ(eagerWriter.Tape.size(), 3u);
    EXPECT_EQ(eagerWriter.Tape.back().Name, u"OWN");
}

TEST_F(FixedFieldsTest, PropertiesAddedBehindTheFieldsKeepThemWaiting)
{
    struct TCase
    {
        const char* What;
        std::uint32_t OwnTag;
        // 0xFFFF is used for the cases that give the number no position, and 0 puts it in front.
        std::uint16_t OwnIndex;
    };
    // Untagged or tagged the number streams after the fields; placed, before everything.
    const TCase cases[] = {{"plain", 0, 0xFFFF}, {"tagged", 5, 0xFFFF}, {"placed first", 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFieldsObject eager(false, c.OwnTag, TOwnPlace::BehindFields);
        TFieldsObject lazy(true, c.OwnTag, TOwnPlace::BehindFields);
        for (TFieldsObject* object : {&eager, &lazy}) {
            object->OwnProperty->SetIndex(c.OwnIndex);
            (void)object->SetPropValue(u"Own", 12);
            (void)object->SetPropValue(u"First", 4);
            (void)object->SetPropValue(u"Level", -100);
            (void)object->SetPropValue(u"Mode", 3);
        }
        // Asking for the text of a number the object holds itself, or of an unknown name, must
        // leave the fields waiting. The text of a field such as Level does make them, as the query
        // test shows.
        EXPECT_EQ(lazy.GetPropertyText(u"own", nullptr, u"?"),
                  eager.GetPropertyText(u"own", nullptr, u"?"));
        EXPECT_EQ(lazy.GetPropertyText(u"None", nullptr, u"?"), u"?");
        EXPECT_TRUE(lazy.HasFieldsToMake());
        EXPECT_EQ(Answers(lazy), Answers(eager));

        TTapeFilter eagerWriter(ioWrite);
        TTapeFilter lazyWriter(ioWrite);
        EXPECT_EQ(eagerWriter.DoIOPropertyList(eager), frOk);
        EXPECT_EQ(lazyWriter.DoIOPropertyList(lazy), frOk);
        EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
        EXPECT_TRUE(lazy.HasFieldsToMake());
        // "FIRST", the word under "LOW", the byte under "MODE" and "OWN" where it sorts.
        ASSERT_EQ(eagerWriter.Tape.size(), 4u);
        // Of the four entries, "OWN" is entry 0 when placed first and entry 3, the last, in the
        // other two cases.
        EXPECT_EQ(eagerWriter.Tape[c.OwnIndex == 0 ? 0 : 3].Name, u"OWN");

        // Made later, the fields take their place between the two numbers.
        EXPECT_EQ(Listing(lazy), Listing(eager));
        EXPECT_FALSE(lazy.HasFieldsToMake());
        EXPECT_EQ(lazy.GetHash(3), eager.GetHash(3));
    }
}

TEST_F(FixedFieldsTest, RemovingAPropertyBeforeTheFieldsKeepsTheirPlace)
{
    // BehindFields is needed to have First in front of the fields. Once it is gone the fields
    // start one place earlier, and the lazy object has to keep track of that while they still
    // wait.
    TFieldsObject eager(false, 0, TOwnPlace::BehindFields);
    TFieldsObject lazy(true, 0, TOwnPlace::BehindFields);
    TQXMPropertyManager other(nullptr);
    for (TFieldsObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"Wide", 300);
        // Moved away, the property is unlisted without the fields being made.
        (void)MovePropertyToManager(&other, object->FirstProperty,
                                    TQXMPropertyManager::FixedGroupName);
    }
    // Checked before the listings below, which make the fields. They then show whether the fields
    // take the place in front of Own, with 300 still in Wide.
    EXPECT_TRUE(lazy.HasFieldsToMake());
    TTapeFilter eagerWriter(ioWrite);
    TTapeFilter lazyWriter(ioWrite);
    EXPECT_EQ(eagerWriter.DoIOPropertyList(eager), frOk);
    EXPECT_EQ(lazyWriter.DoIOPropertyList(lazy), frOk);
    EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
    EXPECT_EQ(Listing(lazy), Listing(eager));
    EXPECT_EQ(Answers(lazy), Answers(eager));
}

namespace {

// Numbers of every scalar type the object holds itself, as value words, with a bit field in
// their middle and a number of its own before and behind them.
struct TValueShapes
{
    TValueShapes()
    {
        Add(u"Char", ttyp(Platform::VT_I1, static_cast<char>(-5), static_cast<char>(-127),
                          static_cast<char>(127)));
        Add(u"Byte", ttyp(Platform::VT_UI1, static_cast<unsigned char>(200),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(255)));
        Add(u"Short", ttyp(Platform::VT_I2, static_cast<short>(-300), static_cast<short>(-30000),
                           static_cast<short>(30000)));
        // Has to stay the fourth shape, because BitsAt picks it out by its index.
        Add(u"Bits", ttyp(Platform::VT_UI1, static_cast<unsigned char>(2),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(7)));
        Add(u"Word", ttyp(Platform::VT_UI2, static_cast<unsigned short>(4000),
                          static_cast<unsigned short>(0), static_cast<unsigned short>(0xFFFF)));
        Add(u"Int", ttyp(Platform::VT_I4, -70000, -100000, 100000));
        Add(u"UInt", ttyp(Platform::VT_UI4, 0xDEADBEEFu, 0u, 0xFFFFFFFFu));
        Add(u"Bool", ttyp(Platform::VT_BOOL));
        Add(u"Float", ttyp(Platform::VT_R4));
        Add(u"Double", ttyp(Platform::VT_R8));
    }

    void Add(const char16_t* name, const ttyp& type)
    {
        Types.push_back(std::make_unique<ttyp>(type));
        // Unlike the bit-field shapes, these name a storage: the value held by the property
        // itself. The eager object can use them as they are, except for Bits, which needs an
        // address in the object.
        Shapes.emplace_back(name, Types.back().get(), &tstorProperty(), &taccReadWrite(),
                            &tpresDefault());
    }

    std::vector<std::unique_ptr<ttyp>> Types;
    std::vector<TQXMPropertyInfoTypesEx> Shapes;
};

const TValueShapes& ValueShapes()
{
    static const TValueShapes shapes;
    return shapes;
}

// Index of "Bits" among the shapes: Char 0, Byte 1, Short 2, Bits 3. A shape added or removed
// before it means changing this number too.
constexpr std::size_t BitsAt = 3;

// The values as fields waiting in value words (lazy) or as properties made at once (eager).
class TValuesObject : public TQXMPropertyManager
{
public:
    // Both branches give the same list: First, the ten shapes, Last. ExpectReadBackAlike
    // constructs its fresh objects with this single bool.
    explicit TValuesObject(bool lazy)
        : TQXMPropertyManager(nullptr)
    {
        const auto& shapes = ValueShapes().Shapes;
        // Bits takes bits 4 to 6 of Packed; any other shape gets the word of its own index. The
        // storages have to be filled before AddFixedFields receives them.
        for (std::size_t i = 0; i < shapes.size(); ++i)
            FStorages[i] = i == BitsAt ? tstor(&Packed, 4, 3) : tstor(&Words[i]);
        TQXMPropertyInfoTypesEx first(u"First", ttypInt32(), tstorProperty(), taccReadWrite(),
                                      tpresDefault());
        TQXMPropertyInfoTypesEx last(u"Last", ttypUInt16(), tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)AddProperty(first, FixedGroupName);
        if (lazy) {
            AddFixedFields(shapes, FStorages.data());
            (void)AddBehindFixedFields(last);
            return;
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Only the bit field needs a storage that points into this object. The other values
            // live in their properties, so the eager object doesn't use Words for them, and the
            // tests compare by name and not by member.
            if (i == BitsAt) {
                TQXMPropertyInfoTypesEx info(shapes[i], &FStorages[i]);
                (void)AddProperty(info, FixedGroupName);
            } else {
                TQXMPropertyInfoTypesEx info(shapes[i]);
                (void)AddProperty(info, FixedGroupName);
            }
        }
        (void)AddProperty(last, FixedGroupName);
    }

    std::uint32_t Packed = 0;
    // Indexed by shape, like FStorages, so both arrays have to grow with the table.
    std::array<std::uint64_t, 10> Words{};

private:
    std::array<tstor, 10> FStorages;
};

constexpr const char16_t* ValueNames[] = {u"first",  u"CHAR", u"byte", u"Short", u"Bits",
                                          u"word",   u"Int",  u"UINT", u"Bool",  u"Float",
                                          u"Double", u"Last", u"None"};

// Every name's value (type code and payload), text of the value and whether it is known.
std::vector<std::u16string> ValueAnswers(TQXMPropertyManager& object)
{
    std::vector<std::u16string> answers;
    for (const char16_t* name : ValueNames) {
        TQXMPropertyData value;
        // The type code and the payload bits go into the answer, so a value with the right number
        // but the wrong type is noticed as well.
        const bool found = object.GetPropertyValue(name, value);
        answers.push_back(std::u16string(name) + u":" + (found ? u"found " : u"- ")
                          + Platform::Utf8ToUString(std::to_string(value.GetVarType()) + " "
                                                    + std::to_string(value.GetPayloadBits()))
                          + (object.HasProperty(name, false) ? u" has" : u" not"));
    }
    return answers;
}

}  // namespace

TEST_F(FixedFieldsTest, NumbersInValueWordsAnswerAsTheirProperties)
{
    TValuesObject eager(false);
    TValuesObject lazy(true);
    ASSERT_TRUE(lazy.HasFieldsToMake());
    EXPECT_EQ(ValueAnswers(lazy), ValueAnswers(eager));

    struct TCase
    {
        const char* What;
        std::function<std::int32_t(TQXMPropertyManager&)> Write;
    };
    // These cases also run on one pair of objects in turn. "The same again" writes 7 as an int
    // where an unsigned char 7 was written before, and 300 lies outside the range -127 to 127 of
    // Char. Integers written to the float and the double must not force the objects to be made.
    const TCase cases[] = {
        {"char", [](auto& o) { return o.SetPropValue(u"Char", static_cast<char>(-100)); }},
        {"int into a char", [](auto& o) { return o.SetPropValue(u"char", 300); }},
        {"byte", [](auto& o) { return o.SetPropValue(u"Byte", static_cast<unsigned char>(7)); }},
        {"the same again", [](auto& o) { return o.SetPropValue(u"BYTE", 7); }},
        {"short", [](auto& o) { return o.SetPropValue(u"Short", static_cast<short>(-2)); }},
        {"bits between", [](auto& o) { return o.SetPropValue(u"Bits", 5); }},
        {"word", [](auto& o) { return o.SetPropValue(u"Word", static_cast<unsigned short>(9)); }},
        {"int", [](auto& o) { return o.SetPropValue(u"Int", -1); }},
        {"unsigned", [](auto& o) { return o.SetPropValue(u"UInt", 0x80000000u); }},
        {"bool", [](auto& o) { return o.SetPropValue(u"Bool", true); }},
        {"int into a bool", [](auto& o) { return o.SetPropValue(u"Bool", 2); }},
        {"int into a float", [](auto& o) { return o.SetPropValue(u"Float", 3); }},
        {"int into a double", [](auto& o) { return o.SetPropValue(u"Double", -4); }},
        {"through the value",
         [](auto& o) { return o.SetPropertyValue(u"word", TQXMPropertyData(12345u)); }},
        {"own before", [](auto& o) { return o.SetPropValue(u"First", 8); }},
        {"own behind", [](auto& o) { return o.SetPropValue(u"Last", 9); }},
        {"unknown name", [](auto& o) { return o.SetPropValue(u"None", 1); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Write(lazy), c.Write(eager));
        EXPECT_EQ(ValueAnswers(lazy), ValueAnswers(eager));
    }
    EXPECT_TRUE(lazy.HasFieldsToMake());

    // A double is taken by the property object: the values are made, with the numbers held,
    // in their place between the two own numbers.
    EXPECT_EQ(lazy.SetPropValue(u"Double", 2.5), eager.SetPropValue(u"Double", 2.5));
    EXPECT_FALSE(lazy.HasFieldsToMake());
    EXPECT_EQ(ValueAnswers(lazy), ValueAnswers(eager));
    // First, the ten values and Last make 12.
    EXPECT_EQ(lazy.GetProperties().size(), 12u);
    std::vector<std::u16string> lazyTexts;
    std::vector<std::u16string> eagerTexts;
    for (const char16_t* name : ValueNames) {
        // Texts, hash and dump are compared only now, when the fields are already made, so that
        // these calls can't be what made them.
        lazyTexts.push_back(lazy.GetPropertyText(name, nullptr, u"?"));
        eagerTexts.push_back(eager.GetPropertyText(name, nullptr, u"?"));
    }
    EXPECT_EQ(lazyTexts, eagerTexts);
    EXPECT_EQ(lazy.GetHash(3), eager.GetHash(3));
    EXPECT_EQ(lazy.GetValuesText(), eager.GetValuesText());
    EXPECT_EQ(lazy.DumpText(), eager.DumpText());
    // After being made, the values are the properties' own: writes go through them alike.
    EXPECT_EQ(lazy.SetPropValue(u"Int", 5), eager.SetPropValue(u"Int", 5));
    EXPECT_EQ(ValueAnswers(lazy), ValueAnswers(eager));
}

TEST_F(FixedFieldsTest, NumbersInValueWordsStreamAsTheirPropertiesAndKeepTheirPlace)
{
    TValuesObject eager(false);
    TValuesObject lazy(true);
    for (TValuesObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"Short", -7);
        (void)object->SetPropValue(u"Bits", 6);
        (void)object->SetPropValue(u"UInt", 17u);
        (void)object->SetPropValue(u"Last", 3);
    }
    TTapeFilter eagerWriter(ioWrite);
    TTapeFilter lazyWriter(ioWrite);
    EXPECT_EQ(eagerWriter.DoIOPropertyList(eager), frOk);
    EXPECT_EQ(lazyWriter.DoIOPropertyList(lazy), frOk);
    // Writing the tape must not make the fields. No listing is taken in this test, so nothing
    // before this line could have made them.
    EXPECT_TRUE(lazy.HasFieldsToMake());
    EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
    // "FIRST", the nine streamed numbers (a bool is not streamed) with the bits' word under
    // "BITS", then "LAST".
    ASSERT_EQ(eagerWriter.Tape.size(), 11u);
    EXPECT_EQ(eagerWriter.Tape.front().Name, u"FIRST");
    // "FIRST" stands in front, which moves each shape up by one: Char, Byte and Short are entries
    // 1 to 3 and Bits is entry 4.
    EXPECT_EQ(eagerWriter.Tape[BitsAt + 1].Name, u"BITS");
    EXPECT_EQ(eagerWriter.Tape.back().Name, u"LAST");

    // Read back into fresh objects, one of them made into objects first; written again, made
    // or waiting, the same values in the same order.
    Testing::ExpectReadBackAlike<TValuesObject>(
        eagerWriter.Tape, [](TValuesObject& object) { return ValueAnswers(object); },
        static_cast<const std::vector<std::u16string>*>(nullptr));
}
