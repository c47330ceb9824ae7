/*
 * Checks the coverage analysis from the bottom up: the key of a single property value, the number
 * of settings a type allows, the signature and variant id of an object, and the nodes that group
 * objects by signature. Building a signature also fills two shared tables, DumpTable by object and
 * ValueSetTable by class and property name. Tests that read these tables therefore first build a
 * signature, directly or through a node or AddObjectVariant. The fixture empties the tables around
 * each test, which is why exact counts can be expected.
 */
#include "CoverageFixture.h"

#include <Platform/Text/Crc32.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVLogic/Views/Coverage/ObjectValidationDump.h>
#include <QXMQVLogic/Views/Coverage/ValidationBaseNode.h>

#include <gtest/gtest.h>

#include <array>

namespace Testing {
namespace {

using namespace Qvlogic_ns;
using Platform::UString;

class CoverageModelTest : public CoverageFixture
{
protected:
    // An unknown name makes FindProperty return null, and that null goes straight into the
    // analysis. The tests rely on this to check that a missing property has an empty key and no
    // possible settings.
    static std::string KeyOf(Qvd_ns::TQVObject& object, const char16_t* name)
    {
        return Platform::UStringToUtf8(
            GetVariantValueKey(object, object.FindProperty(name, false)));
    }
    static std::uint32_t SettingsOf(Qvd_ns::TQVObject& object, const char16_t* name)
    {
        return GetPossibleSettingsCount(object, object.FindProperty(name, false));
    }
    static std::vector<std::string> Captions(const Bo_ns::TObjectsList& list)
    {
        std::vector<std::string> captions;
        for (const Bo_ns::TListObject& entry : list)
            captions.push_back(Platform::UStringToUtf8(entry.GetCaption()));
        return captions;
    }
};

/// An object with one property of each value type whose text is its key.
class TCoverageValues : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TCoverageValues")

    explicit TCoverageValues(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        // Static because the array below holds addresses of descriptors, and this one, like the
        // standard ones, is to outlive the constructor.
        static Bo_ns::ttyp text(Platform::VT_BSTR);
        const std::pair<const char16_t*, Bo_ns::ttyp*> types[] = {
            {u"I2", &Bo_ns::ttypInt16()},
            {u"I4", &Bo_ns::ttypInt32()},
            {u"R4", &Bo_ns::ttypFloat()},
            {u"R8", &Bo_ns::ttypDouble()},
            {u"Text", &text},
            {u"Bool", &Bo_ns::ttypBool()},
            {u"I1", &Bo_ns::ttypInt8()},
            {u"UI1", &Bo_ns::ttypUInt8()},
            {u"UI2", &Bo_ns::ttypUInt16()},
            {u"UI4", &Bo_ns::ttypUInt32()},
        };
        // Each property keeps its value in its own storage, so no member is needed per type.
        for (const auto& [name, type] : types) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, *type, Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)AddProperty(info, u"Main");
        }
    }
};

// The expected key is the property's own text in parentheses, so the test does not depend on how a
// number is formatted.
TEST_F(CoverageModelTest, EachValueTypeIsKeyedByItsValueText)
{
    TCoverageValues values(&Device);
    struct TRow
    {
        const char16_t* Name;
        Platform::VARTYPE Code;
        Bo_ns::TQXMPropertyData Value;
    };
    // The unsigned values lie above the signed maximum of their width (200 over 127, 60000 over
    // 32767, 4000000000 over 2147483647), so a key made from a signed reading would differ. 2.5
    // and 0.25 are exact in binary, which avoids rounding. "Text" has no row; its type code is
    // checked after the loop.
    const TRow rows[] = {
        {u"I2", Platform::VT_I2, Bo_ns::TQXMPropertyData(static_cast<short>(-12))},
        {u"I4", Platform::VT_I4, Bo_ns::TQXMPropertyData(-70000)},
        {u"R4", Platform::VT_R4, Bo_ns::TQXMPropertyData(2.5)},
        {u"R8", Platform::VT_R8, Bo_ns::TQXMPropertyData(0.25)},
        {u"Bool", Platform::VT_BOOL, Bo_ns::TQXMPropertyData(true)},
        {u"I1", Platform::VT_I1, Bo_ns::TQXMPropertyData(static_cast<char>(-3))},
        {u"UI1", Platform::VT_UI1, Bo_ns::TQXMPropertyData(static_cast<unsigned char>(200))},
        {u"UI2", Platform::VT_UI2, Bo_ns::TQXMPropertyData(static_cast<unsigned short>(60000))},
        {u"UI4", Platform::VT_UI4, Bo_ns::TQXMPropertyData(4000000000u)},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(Platform::UStringToUtf8(row.Name));
        Bo_ns::IQXMProperty* property = values.FindProperty(row.Name, false);
        // Stops the test here, as the next line dereferences the pointer.
        ASSERT_NE(property, nullptr);
        ASSERT_EQ(property->GetInfo().GetType()->GetTypeCode(), row.Code);
        (void)values.SetPropertyValue(row.Name, row.Value);
        const UString text = values.GetPropertyText(row.Name, nullptr, u"");
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(GetVariantValueKey(values, property), u"(" + text + u")");
    }
    EXPECT_EQ(values.FindProperty(u"Text", false)->GetInfo().GetType()->GetTypeCode(),
              Platform::VT_BSTR);
    EXPECT_EQ(KeyOf(values, u"Missing"), "");
}

// An integer type allows maximum - minimum + 1 settings: 32767 + 32768 + 1 = 65536 for I2. For UI4
// the sum is 2^32, which leaves 0 in 32 bits. The floating types count as 1, and a text value or a
// missing property as 0.
TEST_F(CoverageModelTest, PossibleSettingsOfTheNumberTypesAreTheirRangeIn32Bits)
{
    TCoverageValues values(&Device);
    EXPECT_EQ(SettingsOf(values, u"UI1"), 256u);
    EXPECT_EQ(SettingsOf(values, u"UI2"), 65536u);
    EXPECT_EQ(SettingsOf(values, u"I2"), 65536u);
    EXPECT_EQ(SettingsOf(values, u"UI4"), 0u) << "the whole 32-bit range wraps to 0";
    EXPECT_EQ(SettingsOf(values, u"R4"), 1u);
    EXPECT_EQ(SettingsOf(values, u"R8"), 1u);
    EXPECT_EQ(SettingsOf(values, u"Text"), 0u);
    EXPECT_EQ(SettingsOf(values, u"Missing"), 0u);
}

TEST_F(CoverageModelTest, TheKeysOfTheIDKindsAndOfTextValues)
{
    TCoverageFader& fader = AddFader(7);
    // A card I/O range (kind 22) of the device provides the audio id.
    TTestAudioRange range(&Device, TTestAudioRange::Addr(1, 5, false, 0),
                          TTestAudioRange::Info(4, 22));
    fader.Audio.ReInit(&range, 0x01000005u);
    (void)fader.Logic.SetValue(1u << 24 | 2u << 22 | 5u);
    EXPECT_EQ(KeyOf(fader, u"Audio"), "Type(CardIO)Format(Mono)HasPreAmp(0)OwnDev(1)");
    // An address without providing range is of no listed type.
    EXPECT_EQ(KeyOf(fader, u"Logic"), "Type(?)Flank(Raising)OwnDev(1)");
    // Pot was never set, so it shows the text "(None)" inside the parentheses of Type, and device
    // 0.
    EXPECT_EQ(KeyOf(fader, u"Pot"), "Type((None))OwnDev(0)");
    // A string is keyed by whether it is empty, not by its content: 0 for empty, 1 for "x". These
    // two keys are the 2 possible settings expected below.
    EXPECT_EQ(KeyOf(fader, u"Text"), "Length>0(0)");
    (void)fader.SetPropValue(u"Text", UString(u"x"));
    EXPECT_EQ(KeyOf(fader, u"Text"), "Length>0(1)");
    EXPECT_EQ(KeyOf(fader, u"Stamp"), "") << "a type the analysis does not tell apart";

    EXPECT_EQ(SettingsOf(fader, u"Audio"), 336u);
    EXPECT_EQ(SettingsOf(fader, u"Logic"), 256u);
    EXPECT_EQ(SettingsOf(fader, u"Pot"), 52u);
    EXPECT_EQ(SettingsOf(fader, u"Text"), 2u);
    EXPECT_EQ(SettingsOf(fader, u"Stamp"), 0u);
}

TEST_F(CoverageModelTest, TheVariantIdIsTheCrcOfTheUtf16Bytes)
{
    // "(1)" as UTF-16LE: 28 00 31 00 29 00.
    const std::array<std::uint8_t, 6> bytes = {0x28, 0x00, 0x31, 0x00, 0x29, 0x00};
    // Computes the reflected CRC-32 bit by bit, independent of the library routine: start with all
    // ones, fold in each byte, shift right and apply the polynomial when the bit shifted out was
    // 1, then invert. The first byte turns 0xFFFFFFFF into 0xFFFFFFD7 before the shifts.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
    }
    crc = ~crc;
    EXPECT_EQ(TObjectValidationDump::VariantIDOf(u"(1)"), crc);
    // With no bytes the start value is merely inverted, which gives 0.
    EXPECT_EQ(TObjectValidationDump::VariantIDOf(u""), 0u);
    EXPECT_NE(TObjectValidationDump::VariantIDOf(u"(a)"),
              TObjectValidationDump::VariantIDOf(u"(A)"))
        << "the signature is taken as it is";
}

TEST_F(CoverageModelTest, AnObjectWithNothingToTellHasTheEmptySignature)
{
    // A bus names no search properties and has no child vector, so neither part of a signature has
    // anything to add.
    TCoverageBus& bus = AddBus();
    TObjectValidationDump dump;
    EXPECT_EQ(dump.BuildSignature(bus), u"");
    EXPECT_EQ(dump.GetVariantID(), 0u);
    EXPECT_TRUE(dump.GetProperties().Empty());
    EXPECT_EQ(dump.GetProperties().GetName(), u"DumpVars");
}

TEST_F(CoverageModelTest, TheSignatureListsTheVectorsThenTheKeysOfTheSearchProperties)
{
    TCoverageFader& fader = AddFader(7);
    for (int child = 0; child < 3; ++child)
        (void)fader.Children.Insert(Bo_ns::END);
    // Must be set before BuildSignature, which asks the fader for these names. The signature then
    // reads: vector class with "(3 Elems)", "(7)" for LEVEL, nothing for STAMP, "Length>0(0)" for
    // the empty TEXT.
    fader.Search = u"LEVEL, STAMP, TEXT";
    TObjectValidationDump dump;
    const UString vectorClass = fader.Children.GetClassName();
    const UString signature = dump.BuildSignature(fader);
    EXPECT_EQ(signature, vectorClass + u"(3 Elems)(7)Length>0(0)");
    EXPECT_EQ(dump.GetVariantID(), Platform::Crc32Utf16Le(signature));
    EXPECT_EQ(Captions(dump.GetProperties()), (std::vector<std::string>{"LEVEL", "TEXT"}))
        << "the date told nothing";
    // Value sets are keyed by the class name without its namespace, a colon, and the property or
    // vector class name.
    EXPECT_EQ(Captions(ValueSetTable()[u"TFader:" + vectorClass]),
              (std::vector<std::string>{"(3 Elems)"}));
    EXPECT_EQ(Captions(ValueSetTable()[u"TFader:LEVEL"]), (std::vector<std::string>{"(7)"}));
    // Asked with count, because the index operator would add the missing key.
    EXPECT_EQ(ValueSetTable().count(u"TFader:STAMP"), 0u);

    // A copy keeps signature and id, not the properties.
    const TObjectValidationDump copy(dump);
    EXPECT_EQ(copy.GetSignature(), signature);
    EXPECT_EQ(copy.GetVariantID(), dump.GetVariantID());
    EXPECT_TRUE(copy.GetProperties().Empty());
}

TEST_F(CoverageModelTest, ObjectsDifferingOnlyInAnUnlistedTypeAreOneVariant)
{
    TCoverageFader& first = AddFader(7);
    TCoverageFader& second = AddFader(7);
    (void)first.SetPropertyValue(u"Stamp", Bo_ns::TQXMPropertyData(1.0));
    (void)second.SetPropertyValue(u"Stamp", Bo_ns::TQXMPropertyData(2.0));
    TValNodeClassDef node(&Project, u"tfader");
    // The two faders differ in Stamp alone, which yields no key, so they share one signature. The
    // assertion also guards the dereference of child 0 below.
    ASSERT_EQ(node.GetChildCount(), 1u) << "class names match in any case";
    EXPECT_EQ(node.GetNodeType(), 2);
    EXPECT_EQ(node.GetLabel(), u"tfader");
    const Bo_ns::TListObject& variant = *node.GetChild(0);
    EXPECT_EQ(static_cast<std::uint32_t>(variant.GetID()),
              TObjectValidationDump::VariantIDOf(variant.GetCaption()));
    // Eight names are searched and STAMP drops out, which leaves 7. The child vector is part of
    // the signature but not of this list.
    EXPECT_EQ(Captions(DumpTable()[&first].GetProperties()).size(), 7u);
    for (const std::string& caption : Captions(DumpTable()[&first].GetProperties()))
        EXPECT_NE(caption, "STAMP");
}

TEST_F(CoverageModelTest, ThreeDistinctFloatsCover300Percent)
{
    // Four faders with three different modes: the second 1.5 repeats a signature and adds no
    // variant.
    for (const float mode : {0.5F, 1.5F, 2.5F, 1.5F})
        (void)AddFader(7, mode);
    TValNodeClassDef node(&Project, u"TFader");
    EXPECT_EQ(node.GetChildCount(), 3u);
    const std::uint32_t distinct = ValueSetTable()[u"TFader:MODE"].Count();
    EXPECT_EQ(distinct, 3u);
    // The percentage is distinct * 100 / possible. A float counts as one possible setting, so 3 *
    // 100 / 1 = 300, and the result is not capped at 100.
    EXPECT_EQ(CoveragePercent(distinct, SettingsOf(*Objects.front(), u"Mode")), 300u);
    // With 0 possible settings the result is 0 instead of a division by zero.
    EXPECT_EQ(CoveragePercent(2, SettingsOf(*Objects.front(), u"Name")), 0u)
        << "a text: none possible";
    // 100 / 256 is cut to 0, and 300 / 256 to 1.
    EXPECT_EQ(CoveragePercent(1, 256), 0u) << "unsigned division";
    EXPECT_EQ(CoveragePercent(3, 256), 1u);
}

TEST_F(CoverageModelTest, AnObjectMetTwiceKeepsOneRecordMadeOnce)
{
    TCoverageFader& fader = AddFader(7);
    Bo_ns::TObjectsList first(u"first", nullptr);
    Bo_ns::TObjectsList second(u"second", nullptr);
    // The record belongs to the object, not to the list: the second list reuses it, and adding the
    // fader to the same list again changes nothing.
    TValidationBaseNode::AddObjectVariant(first, fader);
    TValidationBaseNode::AddObjectVariant(second, fader);
    TValidationBaseNode::AddObjectVariant(second, fader);
    EXPECT_EQ(DumpTable().size(), 1u);
    EXPECT_EQ(fader.SearchCalls, 1) << "the signature was built once";
    EXPECT_EQ(first.Count(), 1u);
    EXPECT_EQ(second.Count(), 1u);
    EXPECT_EQ(second[0].GetObject<Bo_ns::IQXMClass>(), static_cast<Bo_ns::IQXMClass*>(&fader));
}

TEST_F(CoverageModelTest, TheFirstObjectOfASignatureRepresentsIt)
{
    TCoverageFader& first = AddFader(7);
    TCoverageFader& second = AddFader(7);
    Bo_ns::TObjectsList variants(u"variants", nullptr);
    // Added in reverse order on purpose, so that the representative is shown to be the first one
    // added and not the one created first. ID and label are no part of the signature, otherwise
    // the two faders would not merge.
    TValidationBaseNode::AddObjectVariant(variants, second);
    TValidationBaseNode::AddObjectVariant(variants, first);
    ASSERT_EQ(variants.Count(), 1u);
    TValNodeObjectVariant node(variants[0]);
    EXPECT_EQ(node.GetObject(), static_cast<Qvd_ns::IQVObject*>(&second));
    EXPECT_EQ(node.GetLabel(), u"Fader 2");
    EXPECT_EQ(node.GetSignature(), variants[0].GetCaption());
    EXPECT_EQ(node.GetChildCount(), 7u);
}

TEST_F(CoverageModelTest, TheClassListHas48NamesAndAnUnusedClassNoVariant)
{
    // The list of names is fixed and does not depend on the objects in the project, which has none
    // here. Valid indexes run from 0 to 47, and 48 gives null.
    TValNodeObjectClassDefList list(&Project, u"Classes");
    EXPECT_EQ(list.GetLabel(), u"Classes (48)");
    EXPECT_EQ(list.GetNodeType(), 6);
    ASSERT_EQ(list.GetChildCount(), 48u);
    EXPECT_EQ(list.GetChild(0)->GetCaption(), u"TSnapshotLogic");
    EXPECT_EQ(list.GetChild(10)->GetCaption(), u"CLASS_QV5_FONT");
    EXPECT_EQ(list.GetChild(47)->GetCaption(), u"TCombinedLogic");
    EXPECT_EQ(list.GetChild(48), nullptr);
    TValNodeClassDef unused(&Project, u"TMuteLogic");
    EXPECT_EQ(unused.GetChildCount(), 0u);
}

TEST_F(CoverageModelTest, ANodeIsOnlyTheSameAsItself)
{
    // Both nodes have the same caption, so the comparison can tell them apart by identity alone.
    TValNodeObjectVariantData first(u"(1)");
    TValNodeObjectVariantData second(u"(1)");
    EXPECT_TRUE(first.IsSame(&first));
    EXPECT_FALSE(first.IsSame(&second));
    EXPECT_FALSE(first.IsSame(nullptr));
    EXPECT_EQ(first.GetNodeType(), 5);
}

}  // namespace
}  // namespace Testing
