// Texts an object holds in string value slots of its own while their fixed properties wait for
// their property objects, against the same properties made at once.

#include "FixedFieldsReadBack.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Filters/Walks/TreeWalkFilter.h>
#include <QXMData/Properties/MProperty.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Values/HexNum.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;

namespace {

using Testing::TTapeFilter;

// A label of at most eight characters that starts as "Start", a bit field, a long text with a
// two-byte count and a number the object holds itself.
struct TTextShapes
{
    // Label starts as "Start" with at most 8 characters. Low is a byte with a default of 3 and a
    // range of 0 to 15, which is what the four bits of its storage can hold.
    TTextShapes()
        : Label(&ClassID_TBVarString2,
                TQXMVarParam(TQXMPropertyData(u"Start"), TQXMPropertyData(8u)))
        , Low(Platform::VT_UI1,
              static_cast<unsigned char>(3),
              static_cast<unsigned char>(0),
              static_cast<unsigned char>(15))
    {
        // The parts are passed by pointer, so the shapes point at this object's own Label and at
        // the standard descriptors. A copy of this struct would still point at the Label of its
        // source.
        Shapes.emplace_back(u"Label", &Label, &tstorProperty(), &taccReadWrite(), &tpresDefault());
        // There is no storage to name yet, because the bits lie in a member of each object. The
        // object supplies the storage when it adds the field.
        Shapes.emplace_back(u"Low", &Low, nullptr, &taccReadWrite(), &tpresDefault());
        Shapes.emplace_back(u"Note", &ttypString4096(), &tstorProperty(), &taccReadWrite(),
                            &tpresDefault());
        Shapes.emplace_back(u"Count", &ttypUInt32(), &tstorProperty(), &taccReadWrite(),
                            &tpresDefault());
    }

    // Label and Low come before Shapes, so they are built before the pointers to them are taken
    // and destroyed after the shapes that use them.
    ttyp_u Label;
    ttyp Low;
    std::vector<TQXMPropertyInfoTypesEx> Shapes;
};

const TTextShapes& TextShapes()
{
    // Built on the first call and then the same for all objects, so the addresses handed to the
    // lazy ones stay valid.
    static const TTextShapes shapes;
    return shapes;
}

// The shapes as fields of the object (lazy) or as properties made at once (eager), after a
// number of its own.
class TTextsObject : public TQXMPropertyManager
{
public:
    // The storages follow the order of the shapes, because the two are matched by index. They hold
    // addresses of this object's own members: two text slots, the low four bits of Byte and a
    // value word.
    explicit TTextsObject(bool lazy)
        : TQXMPropertyManager(nullptr)
        , FStorages{tstor::Text(&FTexts[0]), tstor(&Byte, 0, 4), tstor::Text(&FTexts[1]),
                    tstor(&FCount)}
    {
        // An ordinary property in both modes. A lazy object therefore starts with one property
        // object and four waiting fields.
        TQXMPropertyInfoTypesEx first(u"First", ttypInt32(), tstorProperty(), taccReadWrite(),
                                      tpresDefault());
        (void)AddProperty(first, FixedGroupName);
        const auto& shapes = TextShapes().Shapes;
        if (lazy) {
            // The storages are passed as a bare pointer without a count, so there has to be one
            // for each shape. A shape added to TTextShapes needs an entry in FStorages as well.
            AddFixedFields(shapes, FStorages.data());
            return;
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // The bit field alone is tied to a member here, so that Byte changes in both modes and
            // can be compared. The other eager properties keep their values themselves and leave
            // the text slots and FCount unused.
            if (FStorages[i].Kind == tskBits8) {
                TQXMPropertyInfoTypesEx info(shapes[i], &FStorages[i]);
                (void)AddProperty(info, FixedGroupName);
            } else {
                TQXMPropertyInfoTypesEx info(shapes[i]);
                (void)AddProperty(info, FixedGroupName);
            }
        }
    }

    // Public so that the answers can include the raw byte, past the property interface.
    std::uint8_t Byte = 0;

private:
    std::array<TFieldText, 2> FTexts;
    std::uint64_t FCount = 0;
    std::array<tstor, 4> FStorages;
};

// Spelled in various cases, since names are found whatever their case. "None" exists in neither
// object and has to give the fallback text and "not".
constexpr const char16_t* TextNames[] = {u"LABEL", u"Note", u"None"};
constexpr const char16_t* NumberNames[] = {u"first", u"low", u"count"};

// Every text and number and whether its name is known, and the bit field's member. A number's
// text is asked of its property object, so numbers are read as numbers.
std::vector<std::u16string> TextAnswers(TTextsObject& object)
{
    // The byte comes first as a character code, so a write that reached the property but missed
    // the member would show up as a difference.
    std::vector<std::u16string> answers{std::u16string(1, static_cast<char16_t>(object.Byte))};
    for (const char16_t* name : TextNames) {
        answers.push_back(std::u16string(name) + u"=" + object.GetPropertyText(name, nullptr, u"?")
                          + (object.HasProperty(name, false) ? u" has" : u" not"));
    }
    for (const char16_t* name : NumberNames) {
        answers.push_back(
            std::u16string(name) + u"="
            + Platform::Utf8ToUString(std::to_string(object.GetPropValue<int>(name, false))));
    }
    return answers;
}

std::vector<std::u16string> Listing(TTextsObject& object)
{
    std::vector<std::u16string> lines;
    // Asking for the properties makes the waiting ones. Calling this on a lazy object ends its
    // waiting, so it has to come after the checks of HasFieldsToMake.
    for (IQXMProperty* property : object.GetProperties()) {
        UString text;
        (void)property->GetValueText(text, nullptr);
        lines.push_back(property->GetInfo().GetName() + u"=" + text);
    }
    return lines;
}

using FixedFieldTextsTest = Testing::TQXMDataTest;

}  // namespace

TEST_F(FixedFieldTextsTest, TextsAreFieldsOfTheirObject)
{
    TTextsObject lazy(true);
    EXPECT_TRUE(lazy.HasFieldsToMake());
    // The label and the long text wait beside the numbers: only "First" is an object.
    EXPECT_EQ(lazy.GetProperties().size(), 5u);
    // A fresh object is needed, because GetProperties has already turned the fields of the first
    // one into objects. Here the list is taken without making them: 1 property and 4 fields are
    // the same 5.
    TTextsObject waiting(true);
    TQXMPropertyManager::TFieldRun fields;
    std::vector<IQXMProperty*> properties;
    waiting.ListPropertiesInListOrder(properties, fields);
    EXPECT_EQ(properties.size(), 1u);
    EXPECT_EQ(fields.Shapes.size(), 4u);
}

TEST_F(FixedFieldTextsTest, ReadsAndWritesByNameAnswerAsTheirProperties)
{
    TTextsObject eager(false);
    TTextsObject lazy(true);
    // Reading by name must not make the properties either, which the check of HasFieldsToMake two
    // lines below confirms.
    EXPECT_EQ(TextAnswers(lazy), TextAnswers(eager));
    EXPECT_EQ(lazy.GetPropertyText(u"Label", nullptr, u"?"), u"Start");
    EXPECT_TRUE(lazy.HasFieldsToMake());

    TBVarString2 other(u"Other", 255, 0);
    THexUint hex(5);
    struct TCase
    {
        const char* What;
        // Returns the code of the write, which is compared between the two objects. The table
        // therefore needs no expected codes of its own.
        std::function<std::int32_t(TQXMPropertyManager&)> Write;
    };
    // The rows run in order on the same two objects and build on each other: "the same again"
    // needs the "Hello" before it. The label then goes from "Hello" to the eight characters
    // "ABCDEFGH" and on to "AB". The row with the NUL passes its length of 5, since a plain
    // literal would end at the NUL before the cut could be tried.
    const TCase cases[] = {
        {"a text", [](auto& o) { return o.SetPropValue(u"Label", u"Hello"); }},
        {"the same again", [](auto& o) { return o.SetPropValue(u"label", UString(u"Hello")); }},
        {"too long is cut at the maximum",
         [](auto& o) { return o.SetPropValue(u"LABEL", u"ABCDEFGHIJK"); }},
        {"cut at a NUL", [](auto& o) { return o.SetPropValue(u"Label", UString(u"AB\0CD", 5)); }},
        {"through the value",
         [](auto& o) { return o.SetPropertyValue(u"Note", TQXMPropertyData(u"note text")); }},
        {"a string value object",
         [&other](auto& o) { return o.SetPropertyValue(u"Note", TQXMPropertyData(&other)); }},
        {"an object of another class",
         [&hex](auto& o) { return o.SetPropertyValue(u"Note", TQXMPropertyData(&hex)); }},
        {"a null object",
         [](auto& o) {
             return o.SetPropertyValue(u"Note", TQXMPropertyData(static_cast<IQXMClass*>(nullptr)));
         }},
        {"an integer is no text", [](auto& o) { return o.SetPropValue(u"Label", 42); }},
        {"a bool is no text", [](auto& o) { return o.SetPropValue(u"Label", true); }},
        {"a double is no text", [](auto& o) { return o.SetPropValue(u"Label", 2.5); }},
        {"an empty text", [](auto& o) { return o.SetPropValue(u"Note", u""); }},
        {"a number beside", [](auto& o) { return o.SetPropValue(u"Low", 9); }},
        {"a word beside", [](auto& o) { return o.SetPropValue(u"Count", 77u); }},
        {"unknown name", [](auto& o) { return o.SetPropValue(u"None", u"x"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Both objects get the write once for each row, so they stay in step for the rows that
        // follow. The answers are compared after it, because equal codes alone would not show a
        // different result.
        EXPECT_EQ(c.Write(lazy), c.Write(eager));
        EXPECT_EQ(TextAnswers(lazy), TextAnswers(eager));
        EXPECT_TRUE(lazy.HasFieldsToMake());
    }
    // Nothing so far needed the texts as property objects.
    EXPECT_TRUE(lazy.HasFieldsToMake());

    // The value of a text is its property's string value: the properties are made, each with
    // the text its field held, and answer as the others from then on.
    TQXMPropertyData lazyValue;
    TQXMPropertyData eagerValue;
    ASSERT_TRUE(lazy.GetPropertyValue(u"Label", lazyValue));
    ASSERT_TRUE(eager.GetPropertyValue(u"Label", eagerValue));
    // Handing out the string value of one text made the properties of all the waiting fields, not
    // just that of the label.
    EXPECT_FALSE(lazy.HasFieldsToMake());
    auto* lazyText = dynamic_cast<TBVarString2*>(lazyValue.AsObject());
    auto* eagerText = dynamic_cast<TBVarString2*>(eagerValue.AsObject());
    ASSERT_TRUE(lazyText && eagerText);
    EXPECT_EQ(lazyText->GetText(), eagerText->GetText());
    // The limit of 8 comes from the Label type, so the value made late has the type's parameters
    // as well as the text from the slot.
    EXPECT_EQ(lazyText->GetMaxLength(), 8);
    EXPECT_EQ(Listing(lazy), Listing(eager));
    EXPECT_EQ(TextAnswers(lazy), TextAnswers(eager));
    EXPECT_EQ(lazy.GetHash(3), eager.GetHash(3));
    EXPECT_EQ(lazy.GetValuesText(), eager.GetValuesText());
    // This write reaches property objects on both sides, as the text slots are out of use by now.
    EXPECT_EQ(lazy.SetPropValue(u"Label", u"Later"), eager.SetPropValue(u"Label", u"Later"));
    EXPECT_EQ(lazy.GetPropertyText(u"Label", nullptr, u"?"), u"Later");
    EXPECT_EQ(TextAnswers(lazy), TextAnswers(eager));
}

TEST_F(FixedFieldTextsTest, TextsStreamAsTheirPropertiesAndComeBackWaiting)
{
    TTextsObject eager(false);
    TTextsObject lazy(true);
    // Both objects get the same values, so a difference between the tapes can come only from the
    // way they are streamed.
    for (TTextsObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"First", 4);
        (void)object->SetPropValue(u"Label", u"Tx");
        (void)object->SetPropValue(u"Low", 6);
        (void)object->SetPropValue(u"Note", u"a longer note");
        (void)object->SetPropValue(u"Count", 12u);
    }
    TTapeFilter eagerWriter(ioWrite);
    TTapeFilter lazyWriter(ioWrite);
    EXPECT_EQ(eagerWriter.DoIOPropertyList(eager), frOk);
    EXPECT_EQ(lazyWriter.DoIOPropertyList(lazy), frOk);
    // Writing reads the waiting fields straight from their storage and does not make property
    // objects for them.
    EXPECT_TRUE(lazy.HasFieldsToMake());
    EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
    // "FIRST", the label's text, the byte under "LOW", the note and the count.
    ASSERT_EQ(eagerWriter.Tape.size(), 5u);
    // Index 0 is "First", so the label is at 1 and the note, after the bit field, at 3.
    EXPECT_EQ(eagerWriter.Tape[1].Name, u"LABEL");
    EXPECT_EQ(eagerWriter.Tape[1].Kind, 'v');
    EXPECT_EQ(eagerWriter.Tape[1].Text, u"Tx");
    EXPECT_EQ(eagerWriter.Tape[3].Text, u"a longer note");

    // Taken from the eager object, whose properties were made at once, as the reference for what
    // the tape must restore.
    const auto written = TextAnswers(eager);
    Testing::ExpectReadBackAlike<TTextsObject>(eagerWriter.Tape, &TextAnswers, &written);
}

TEST_F(FixedFieldTextsTest, WaitingFieldsStreamByNameAsTheirProperties)
{
    TTextsObject eager(false);
    TTextsObject lazy(true);
    for (TTextsObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"Label", u"Tx");
        (void)object->SetPropValue(u"Low", 6);
        (void)object->SetPropValue(u"Note", u"a longer note");
        (void)object->SetPropValue(u"Count", 12u);
    }
    // An order of the class's own, names in any case.
    TTapeFilter eagerWriter(ioWrite);
    TTapeFilter lazyWriter(ioWrite);
    for (const char16_t* name : {u"note", u"Count", u"label", u"LOW"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(name));
        // Gives the shape together with the storage in this object. Both pointers are null-checked
        // before they are used, because a name that is not waiting comes back without a shape.
        const TQXMPropertyManager::TWaitingField field = lazy.FindWaitingField(name);
        ASSERT_TRUE(field.Shape && field.Storage);
        // The lazy side streams a field from its shape and storage alone, and the eager side
        // streams a property object found by the same name. The tapes must come out equal.
        EXPECT_EQ(lazyWriter.DoIOField(*field.Shape, *field.Storage), frOk);
        IQXMProperty* property = eager.FindProperty(name, false);
        ASSERT_TRUE(property);
        EXPECT_EQ(eagerWriter.DoIOProperty(*property), frOk);
    }
    EXPECT_TRUE(lazy.HasFieldsToMake());
    EXPECT_EQ(lazyWriter.Tape, eagerWriter.Tape);
    ASSERT_EQ(lazyWriter.Tape.size(), 4u);
    EXPECT_EQ(lazyWriter.Tape[0].Text, u"a longer note");

    // A listed property, an unknown name and a dotted one are no waiting field; nor is any
    // field once the property objects are made.
    for (const char16_t* name : {u"First", u"None", u"Label.Text"})
        EXPECT_FALSE(lazy.FindWaitingField(name).Shape) << Platform::UStringToUtf8(name);
    // The eager object never had waiting fields, so even a name it knows gives none.
    EXPECT_FALSE(eager.FindWaitingField(u"Label").Shape);
    (void)lazy.GetProperties();
    EXPECT_FALSE(lazy.FindWaitingField(u"Label").Shape);
}

TEST_F(FixedFieldTextsTest, AClearOrResetLeavesTheTextsWaiting)
{
    // A new object for each state, so that the second run does not start from what the first one
    // left.
    for (const int state : {ioClearValues, ioResetChildren}) {
        SCOPED_TRACE(state);
        TTextsObject lazy(true);
        (void)lazy.SetPropValue(u"Label", u"Tx");
        (void)lazy.SetPropValue(u"Note", u"kept");
        // The object is compared with its own earlier answers here and not with an eager twin:
        // "Tx" and "kept" have to survive both filters.
        const auto before = TextAnswers(lazy);
        TInitFilter filter(state);
        EXPECT_EQ(filter.DoIOPropertyList(lazy), frOk);
        EXPECT_TRUE(lazy.HasFieldsToMake());
        EXPECT_EQ(TextAnswers(lazy), before);
    }
}

namespace {

// A walk that records the referenced values it is handed with their properties.
class TRecordingWalk final : public TTreeWalkFilter
{
public:
    TRecordingWalk()
        : TTreeWalkFilter(bffWalk, 0, ioWrite)
    {}

    Platform::UString GetFilterName() const override { return u"TRecordingWalk"; }
    // Plain values and blocks are of no interest here. Returning the current result lets the walk
    // go on.
    TFilterResult Write(Platform::UStringView /*name*/, IBlockObject* /*object*/) override
    {
        return GetResult();
    }
    TFilterResult DoIOReferencedValue(IQXMProperty& property, IQXMClass& object) override
    {
        // An object of another class is recorded as "?" and not skipped, so an unexpected value
        // would show in the comparison.
        const auto* text = dynamic_cast<const TBVarString2*>(&object);
        Seen.push_back(property.GetInfo().GetName() + u"=" + (text ? text->GetText() : u"?"));
        return GetResult();
    }

    std::vector<UString> Seen;
};

}  // namespace

TEST_F(FixedFieldTextsTest, AWalkIsHandedTheTextsWithTheirProperties)
{
    TTextsObject eager(false);
    TTextsObject lazy(true);
    for (TTextsObject* object : {&eager, &lazy}) {
        (void)object->SetPropValue(u"Label", u"Tx");
        (void)object->SetPropValue(u"Note", u"noted");
    }
    TRecordingWalk eagerWalk;
    TRecordingWalk lazyWalk;
    EXPECT_EQ(eagerWalk.DoIOPropertyList(eager), frOk);
    EXPECT_EQ(lazyWalk.DoIOPropertyList(lazy), frOk);
    EXPECT_EQ(lazyWalk.Seen, eagerWalk.Seen);
    // The two texts are the only values handed over as objects. The numbers "First", "Low" and
    // "Count" do not appear.
    EXPECT_EQ(eagerWalk.Seen, (std::vector<UString>{u"LABEL=Tx", u"NOTE=noted"}));
    // The walk receives a property object with each value, so unlike the tape writer it makes the
    // waiting fields into properties.
    EXPECT_FALSE(lazy.HasFieldsToMake());
}

TEST_F(FixedFieldTextsTest, AStringValueOfAPrivateClassIdentityIsMadeAtOnce)
{
    // A string value that would not refer to its type's class identity is made by its
    // property, as before, so that no text waits in a value of another identity.
    ttyp privateType(&ClassID_TBVarString2, TQXMVarParam(TQXMPropertyData(u"P")));
    // The type is passed by reference, so the description holds a copy with a private class
    // identity. The label of TTextShapes is passed by pointer and keeps its shared one.
    const std::vector<TQXMPropertyInfoTypesEx> shapes = {TQXMPropertyInfoTypesEx(
        u"Private", privateType, tstorProperty(), taccReadWrite(), tpresDefault())};
    TFieldText slot;
    tstor storage = tstor::Text(&slot);
    // This is the test that decides: a shape that is not a plain field gets its property at once,
    // even though a text storage is offered for it.
    EXPECT_FALSE(TQXMMProperty::IsPlainField(shapes[0], storage));
    TQXMPropertyManager object(nullptr);
    // One shape goes with one storage, so the address of a single storage serves as the array.
    object.AddFixedFields(shapes, &storage);
    EXPECT_FALSE(object.HasFieldsToMake());
    // The slot stays empty because the text "P" lives in the property's own string value, from
    // where the read below gets it.
    EXPECT_FALSE(slot.has_value());
    EXPECT_EQ(object.GetPropertyText(u"Private", nullptr, u"?"), u"P");
}
