/*
 * Checks how a TItemID holds a number that stands for a provider, and whom it tells when that
 * number changes. The tests build references on a shared set of schemas and definitions, change
 * them by number, text, object or binary image, and compare the resulting ID with what the
 * register and the property recorded. The provider behind an ID is found through the register,
 * from its cache or by a search, so the register's state decides what a reference answers. Later
 * tests build references from a class info and check cloning, tracing and paths.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/NullProperty.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TRefuseAll;
using Testing::TWordNode;

namespace {

// The register as the project's, recording the kinds of cache notices.
class TRecordingRegister : public TItemRegister
{
public:
    // Records first and forwards second, so Kinds keeps the order in which notices arrive. The
    // forwarding matters as well: without it the cache would stay empty, and the tests that look
    // up a cached provider could not work.
    void UpdateCache(IQXMClass* object, std::int32_t kind) override
    {
        Kinds.push_back(kind);
        TItemRegister::UpdateCache(object, kind);
    }
    std::vector<std::int32_t> Kinds;
};

// A property that records what its value object tells it; the undo step it records is the
// value's text before the change.
class TRecordingProperty : public Testing::TNullProperty
{
public:
    // Runs before the new ID is in place, so Value still answers the old one: a change from 0 to 9
    // records "Set 0". The same data comes back as oldValue in OnValueObjectChanged, which is how
    // the tests see that both calls belong to one change.
    void RecordUndo(const TQXMPropertyData*, TQXMPropertyData& value) override
    {
        Calls.push_back("undo");
        value.Assign(Platform::Format(u"Set %u", Value ? Value->GetID() : 0u));
    }
    // The old value's text goes into the entry. When no undo step was recorded before the call,
    // the text is empty and the entry reads "changed " with its trailing space.
    void OnValueObjectChanged(const TQXMPropertyData& oldValue) override
    {
        Calls.push_back("changed " + Platform::UStringToUtf8(oldValue.ToString()));
    }

    // The value object whose ID RecordUndo writes down. It is not owned, and a test sets it before
    // the first change; while it is null, the undo text gives 0.
    const IItemIDRefBase* Value = nullptr;
    std::vector<std::string> Calls;
};

// Refuses every provider.
// Any class object that is no block value.
class TPlainObject : public IQXMClass
{
public:
    // Carries the class id of a provider without being one. A test that passes this object
    // therefore shows that a matching class id is not enough to be taken for a provider.
    TPlainObject()
        : IQXMClass(&ClassID_TItemIDProvider)
    {}
};

// Members are built in the order they are declared and destroyed in reverse. The definitions take
// the addresses of the schemas, and FHidden that of FNotStored, so each stands after what it
// points to, and the register is the first to go.
class ItemIDTest : public Testing::TQXMDataTest
{
protected:
    // Ends the register's deferral, so that from here on a change notice links a reference to its
    // provider at once. A test that needs the deferral turns it on again itself.
    ItemIDTest() { FRegister.SetNoIDCheck(false); }

    const TItemIDConverter FNotStored{icmNotStored};
    // The byte converter gives an ID one byte in the binary form and two hexadecimal digits in the
    // text, as in "(0x05)". The default ID is 0, which is what a cleared reference falls back to.
    const TObjectIDSchema FMixer{u"Mixer", 0x31,           1, 250, 0, u"(None)", 0xFF,
                                 oikNone,  ByteConverter()};
    const TObjectIDSchema FWide{u"Wide",   0x32, 1,       0xFFFF,         0,
                                u"(None)", 0xFF, oikNone, WordConverter()};
    const TObjectIDSchema FHidden{u"Hidden", 0x33, 1,       250,        0,
                                  u"(None)", 0xFF, oikNone, &FNotStored};
    const TQXMItemIDDef FMixerDef{&FMixer, NoFilter(), 0};
    // Differs from FMixerDef in the last argument alone, which makes a reference without a context
    // leave out its "changed" notices.
    const TQXMItemIDDef FQuietDef{&FMixer, NoFilter(), 1};
    const TQXMItemIDDef FWideDef{&FWide, NoFilter(), 0};
    const TQXMItemIDDef FHiddenDef{&FHidden, NoFilter(), 0};
    TRecordingRegister FRegister;
};

}  // namespace

TEST_F(ItemIDTest, SetValueWithTheCurrentIDTellsNobody)
{
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    TRecordingProperty property;
    property.Value = &reference;
    reference.SetPropertyCache(&property);
    // Moves the ID away from its starting 0 and proves that the property is connected. The records
    // are emptied afterwards, so whatever they hold at the end comes from the second SetValue(4).
    ASSERT_TRUE(reference.SetValue(4));
    FRegister.Kinds.clear();
    property.Calls.clear();

    EXPECT_FALSE(reference.SetValue(4));
    EXPECT_TRUE(FRegister.Kinds.empty());
    EXPECT_TRUE(property.Calls.empty());
}

TEST_F(ItemIDTest, PropertyIsToldBeforeAndAfterAChange)
{
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    TRecordingProperty property;
    property.Value = &reference;
    FRegister.Kinds.clear();

    // Connecting a property counts as a change for the register and for the property, although the
    // ID stays 0. No undo step is recorded for it, hence the empty old value.
    reference.SetPropertyCache(&property);
    EXPECT_EQ(FRegister.Kinds,
              (std::vector<std::int32_t>{uckReferenceChanging, uckReferenceChanged}));
    EXPECT_EQ(property.Calls, std::vector<std::string>{"changed "});

    property.Calls.clear();
    FRegister.Kinds.clear();
    EXPECT_TRUE(reference.SetValue(9));
    // The order is part of the check: the undo step has to come first, while the old ID can still
    // be read.
    EXPECT_EQ(property.Calls, (std::vector<std::string>{"undo", "changed Set 0"}));
    EXPECT_EQ(FRegister.Kinds,
              (std::vector<std::int32_t>{uckReferenceChanging, uckReferenceChanged}));

    property.Calls.clear();
    // The raw form changes the ID from 9 to 10 and returns true like SetValue, but the property
    // gets neither an undo step nor a change call.
    EXPECT_TRUE(reference.SetValueRaw(10));
    EXPECT_TRUE(property.Calls.empty());
}

TEST_F(ItemIDTest, TheNumberSetAsABlockValueTellsThePropertyAndTheRegister)
{
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    TRecordingProperty property;
    property.Value = &reference;
    reference.SetPropertyCache(&property);
    // The call below goes through the base type of the number. It has to reach the reference's own
    // handling, since code that knows the value merely as a number would otherwise change the ID
    // without an undo step or a cache update.
    THexUint& number = reference;
    property.Calls.clear();
    FRegister.Kinds.clear();

    EXPECT_TRUE(number.SetValue(9));
    EXPECT_EQ(property.Calls, (std::vector<std::string>{"undo", "changed Set 0"}));
    EXPECT_EQ(FRegister.Kinds,
              (std::vector<std::int32_t>{uckReferenceChanging, uckReferenceChanged}));
    EXPECT_EQ(reference.GetID(), 9u);
}

TEST_F(ItemIDTest, QuietDefinitionWithoutContextDoesNotReportChanges)
{
    // Serves purely as a context. Its ID is 1 and the reference is set to 5, so it is not the
    // provider that the reference stands for.
    TItemIDProvider scope(1, &FRegister, &FMixer);
    struct TCase
    {
        const char* Name;
        IItemIDProvider* Context;
        std::vector<std::int32_t> Expected;
    };
    // With a context, one "changed" follows the construction and another follows SetValue. Without
    // one both are missing, while "added", "changing" and "removed" are still sent.
    const TCase cases[] = {
        {"no context", nullptr, {uckReferenceAdded, uckReferenceChanging, uckReferenceRemoved}},
        {"with context",
         &scope,
         {uckReferenceAdded, uckReferenceChanged, uckReferenceChanging, uckReferenceChanged,
          uckReferenceRemoved}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FRegister.Kinds.clear();
        {
            // The inner block ends the reference's life before the comparison, so that the
            // "removed" notice of its destructor is among the recorded kinds.
            TItemID reference(nullptr, &FRegister, c.Context, &FQuietDef);
            reference.SetValue(5);
        }
        EXPECT_EQ(FRegister.Kinds, c.Expected);
    }
}

TEST_F(ItemIDTest, AssignFromStringValue)
{
    struct TCase
    {
        const char16_t* Text;
        bool Changed;
        std::uint32_t Expected;
    };
    // Each case starts at 7. "300" and "x" are no usable IDs and drop the reference to the default
    // 0, which counts as a change; the empty text leaves 7 alone and returns false. The
    // hexadecimal forms also end at 0 here, unlike in SetFromText, which does read "0x".
    const TCase cases[] = {
        {u"12", true, 12},  {u"300", true, 0},    {u"x", true, 0},
        {u"", false, 7},    {u"255", true, 0xFF},  // the none id
        {u"0x10", true, 0}, {u"$10", true, 0},     // only a decimal text is a number
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
        reference.SetValue(7);
        const TBVarString2 text(c.Text, 255, 0);
        EXPECT_EQ(reference.Assign(text), c.Changed);
        EXPECT_EQ(reference.GetID(), c.Expected);
    }
}

TEST_F(ItemIDTest, AssignFromReferenceOrProvider)
{
    TItemIDProvider provider(17, &FRegister, &FMixer);
    TItemID source(nullptr, &FRegister, nullptr, &FMixerDef);
    source.SetValue(23);
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    const TPlainObject other;

    // The IDs 23 and 17 differ from each other and from the starting 0, so each successful Assign
    // is a real change and returns true. The last object has no ID to give and is refused.
    EXPECT_TRUE(reference.Assign(source));
    EXPECT_EQ(reference.GetID(), 23u);
    EXPECT_TRUE(reference.Assign(provider));
    EXPECT_EQ(reference.GetID(), 17u);
    EXPECT_FALSE(reference.Assign(other));
}

// A provider that takes its owner's id keeps nothing in its own number: a property written
// with it must not find the old reference equal and skip the write.
TEST_F(ItemIDTest, AReferenceAndAProviderAreEqualByTheIDTheProviderAnswers)
{
    // The provider is built on the owner and answers the owner's value, 2. The assertion on
    // GetIDValue makes sure of this before equality is tested.
    TWordNode owner(nullptr, 2);
    TItemIDProvider provider(&owner, nullptr, &FRegister, &FMixer, nullptr);
    ASSERT_EQ(provider.GetIDValue(), 2u);
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    // Compares the two as property data in both directions, because equality must not depend on
    // which side the reference stands. Each call wraps the objects anew and so sees their present
    // IDs.
    const auto same = [&] {
        const TQXMPropertyData a(static_cast<IQXMClass*>(&reference));
        const TQXMPropertyData b(static_cast<IQXMClass*>(&provider));
        EXPECT_EQ(a == b, b == a);
        return a == b;
    };
    EXPECT_FALSE(same());
    reference.SetValue(2);
    EXPECT_TRUE(same());
    TItemID other(nullptr, &FRegister, nullptr, &FMixerDef);
    other.SetValue(2);
    EXPECT_TRUE(reference.IsEqual(other));
    other.SetValue(3);
    EXPECT_FALSE(reference.IsEqual(other));
}

TEST_F(ItemIDTest, TextWithNumberInByteMode)
{
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    reference.SetValue(5);
    EXPECT_EQ(reference.GetText(true), u"(0x05) (no provider)");
    EXPECT_EQ(reference.GetText(false), u"(no provider)");

    // Made after the reference got its ID, and found without setting that ID again.
    // GetAsText(true) leaves out the number that GetText(true) puts in front.
    TItemIDProvider provider(5, &FRegister, &FMixer);
    EXPECT_EQ(reference.GetText(true), u"(0x05) Mixer.5 (generic)");
    EXPECT_EQ(reference.GetAsText(true), u"Mixer.5 (generic)");
}

// The XML form writes the provider's text: reading it gives back the ID it stood for.
TEST_F(ItemIDTest, TextFormReadsBackAsTheIDItStandsFor)
{
    // The two providers named "PGM" are made with the higher ID first, so that the order of making
    // and the order of IDs disagree and the case for the lower ID means something.
    Testing::TTestProvider pfl(FRegister, FMixer, 2, u"PFL");
    Testing::TTestProvider twin(FRegister, FMixer, 9, u"PGM");
    Testing::TTestProvider program(FRegister, FMixer, 1, u"PGM");
    Testing::TTestProvider inactive(FRegister, FMixer, 4, u"Off");
    inactive.SetActive(false);
    Testing::TTestProvider elsewhere(FRegister, FMixer, 6, u"Local", 3);
    struct TCase
    {
        const char* Name;
        std::uint32_t Start;
        const char16_t* Text;
        // No value means that the text cannot be read. That differs from 0, which is a successful
        // reading as the default ID, as "(no provider)" gives.
        std::optional<std::uint32_t> Expected;
    };
    // The hexadecimal form needs no provider: nothing is registered at 10 or 14, yet both are
    // read. "0x123456789" has nine digits, which is 36 bits, and is refused as a whole instead of
    // being cut to 32.
    const TCase cases[] = {
        {"a provider's text", 0, u"PFL", 2},
        {"of two with one text the lower ID", 0, u"PGM", 1},
        {"of two with one text the one at the current ID", 9, u"PGM", 9},
        {"the ID's own form", 0, u"0x0000000A", 10},
        {"the ID's own form in short and upper case", 0, u"0X0e", 14},
        {"the text of an ID without provider", 5, u"(no provider)", 0},
        {"an unknown text", 5, u"Stereo", std::nullopt},
        {"the text of an inactive provider", 5, u"Off", std::nullopt},
        {"the text of a provider out of scope", 5, u"Local", std::nullopt},
        {"hexadecimal digits beyond 32 bits", 5, u"0x123456789", std::nullopt},
        {"no digits", 5, u"0x", std::nullopt},
        {"no hexadecimal digit", 5, u"0x1G", std::nullopt},
        {"a letter case the provider has not", 5, u"pfl", std::nullopt},
        {"an empty text", 5, u"", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
        reference.SetValue(c.Start);
        EXPECT_EQ(reference.IDOfText(c.Text), c.Expected);
        EXPECT_EQ(reference.IsReadableText(c.Text), c.Expected.has_value());
        // SetFromText answers whether the ID changed, not whether the text was readable. "PGM" at
        // 9 reads as 9, so IsReadableText is true while SetFromText is false.
        EXPECT_EQ(reference.SetFromText(c.Text), c.Expected && *c.Expected != c.Start);
        EXPECT_EQ(reference.GetID(), c.Expected.value_or(c.Start)) << "an unknown text keeps it";
    }
}

TEST_F(ItemIDTest, WrittenTextReadsBackToTheSameIDAndText)
{
    Testing::TTestProvider stereo(FRegister, FMixer, 1, u"Stereo");
    Testing::TTestProvider mono(FRegister, FMixer, 0, u"Mono");
    for (const std::uint32_t id : {0u, 1u, 7u}) {
        SCOPED_TRACE(id);
        TItemID written(nullptr, &FRegister, nullptr, &FMixerDef);
        written.SetValue(id);
        const Platform::UString text = written.GetAsText(true);
        TItemID read(nullptr, &FRegister, nullptr, &FMixerDef);
        // Starts the second reference away from the ID it should read: at 1 for 0, and at 0 for 1.
        // A reading that did nothing would then show as a wrong ID.
        read.SetValue(id == 0 ? 1 : 0);
        EXPECT_TRUE(read.IsReadableText(text));
        (void)read.SetFromText(text);
        // An ID without provider has no text of its own: it reads as the default id, as the
        // repair of a missing provider would set it.
        EXPECT_EQ(read.GetID(), id == 7 ? 0 : id);
        // For 7 the written text is "(no provider)". It reads as 0, and 0 has the provider "Mono",
        // so the second text differs from the first.
        EXPECT_EQ(read.GetAsText(true), id == 7 ? Platform::UString(u"Mono") : text);
    }
}

TEST_F(ItemIDTest, BinaryFormInTheConvertersSize)
{
    struct TCase
    {
        const char* Name;
        const IQXMItemIDDef* Definition;
        std::uint32_t ID;
        std::vector<std::uint8_t> Bytes;
    };
    // The word converter puts the high byte first, so 0x1234 becomes 0x12, 0x34 whatever the byte
    // order of the machine.
    const TCase cases[] = {
        {"byte", &FMixerDef, 0x05, {0x05}},
        {"word", &FWideDef, 0x1234, {0x12, 0x34}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TItemID reference(nullptr, &FRegister, nullptr, c.Definition);
        reference.SetValue(c.ID);
        std::array<std::uint8_t, 8> buffer{};
        std::uint8_t byte = 0;
        // These are assertions, not expectations, because the comparison below relies on the size
        // and on the bytes having gone into this buffer.
        ASSERT_EQ(reference.GetSize(nullptr, false), static_cast<std::int32_t>(c.Bytes.size()));
        ASSERT_EQ(reference.GetBinary(nullptr, false, byte, buffer.data(), buffer.size()),
                  buffer.data());
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + c.Bytes.size()),
                  c.Bytes);

        TItemID read(nullptr, &FRegister, nullptr, c.Definition);
        // Building the reference has sent notices of its own. Once they are dropped, the pair
        // expected below belongs to SetBinary, which reports a change just as SetValue does.
        FRegister.Kinds.clear();
        read.SetBinary(nullptr, false, 0, true, c.Bytes.data());
        EXPECT_EQ(read.GetID(), c.ID);
        EXPECT_EQ(FRegister.Kinds,
                  (std::vector<std::int32_t>{uckReferenceChanging, uckReferenceChanged}));
    }
}

TEST_F(ItemIDTest, NotStoredValueWritesAndReadsNothing)
{
    TItemID reference(nullptr, &FRegister, nullptr, &FHiddenDef);
    reference.SetValue(9);
    // A fill other than zero shows every byte that GetBinary might write, even a zero.
    std::array<std::uint8_t, 4> buffer{0xAA, 0xAA, 0xAA, 0xAA};
    std::uint8_t byte = 0;

    EXPECT_EQ(reference.GetSize(nullptr, false), 0);
    reference.GetBinary(nullptr, false, byte, buffer.data(), buffer.size());
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{0xAA, 0xAA, 0xAA, 0xAA}));
    // Any reading of this image would replace the 9: its first byte alone gives 0, and all four,
    // high byte first, give 0x42.
    const std::array<std::uint8_t, 4> stale{0x00, 0x00, 0x00, 0x42};
    reference.SetBinary(nullptr, false, 0, true, stale.data());
    EXPECT_EQ(reference.GetID(), 9u);
}

TEST_F(ItemIDTest, FixOfAMissingProviderClearsAndReports)
{
    TQXMResultInfos results(nullptr, 0, u"Results", 0);
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    reference.SetValue(5);
    TCapturedFormatter log{u"-debug:0x2002"};
    // -2 stands for an ID without a provider. The test on a refused provider gets -3, where the
    // provider exists but the definition's filter turns it down.
    ASSERT_EQ(reference.Validate(), -2);

    IQXMResultInfo* result = TQXMResultInfos::Add(&results, &reference);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(reference.Fix(*result, 0), 1);

    // Fix fills the result it is given and adds no further one to the list.
    EXPECT_EQ(results.Size(), 1u);
    EXPECT_EQ(result->GetSeverity(), 3);
    // With no provider to name, the message falls back on the schema's name and the ID in eight
    // digits, even though the schema stores one byte.
    EXPECT_EQ(result->GetMessageText({}), u"Mixer 0x00000005 does not (longer) exist. (Cleared)");
    EXPECT_EQ(reference.GetID(), 0u);
    EXPECT_FALSE(reference.IsAssigned());
    EXPECT_EQ(log.TailsFrom("Mixer 0x00000005").size(), 1u);
}

TEST_F(ItemIDTest, FixOfARefusedProviderClearsAndReports)
{
    const TRefuseAll refuse;
    const TQXMItemIDDef definition{&FMixer, &refuse, 0};
    TItemIDProvider provider(5, &FRegister, &FMixer);
    TItemID reference(nullptr, &FRegister, nullptr, &definition);
    reference.SetValue(5);
    TQXMResultInfo result(nullptr);
    ASSERT_EQ(reference.Validate(), -3);

    EXPECT_EQ(reference.Fix(result, -3), 1);

    // The provider can still be found, so the message names it by its text instead of by the
    // number.
    EXPECT_EQ(result.GetSeverity(), 3);
    EXPECT_EQ(result.GetMessageText({}),
              u"Mixer.5 (generic) is not (longer) allowed here. (Cleared)");
    EXPECT_EQ(reference.GetID(), 0u);
    EXPECT_EQ(reference.Fix(result, 1), 0);
}

TEST_F(ItemIDTest, ProviderFromTheCacheOrBySearch)
{
    // The deferral must be on before the provider and the reference are made. Otherwise
    // SetValue(5) would link them at once, and the cache could not be empty below.
    FRegister.SetNoIDCheck(true);
    TItemIDProvider provider(5, &FRegister, &FMixer);
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);
    reference.SetValue(5);
    EXPECT_EQ(FRegister.GetCachedProvider(&reference), nullptr);
    EXPECT_EQ(reference.GetProvider(nullptr), &provider) << "by search";

    // Ending the deferral links what was set meanwhile, with no further SetValue on the reference.
    FRegister.SetNoIDCheck(false);
    ASSERT_EQ(FRegister.GetCachedProvider(&reference), &provider);
    // The search skips an inactive provider; the cache still holds the link.
    provider.Deactivate();
    EXPECT_EQ(FRegister.FindProvider(&FMixer, &reference, 5), nullptr);
    EXPECT_EQ(reference.GetProvider(nullptr), &provider) << "from the cache";
}

TEST_F(ItemIDTest, Presentations)
{
    TItemIDProvider provider(5, &FRegister, &FMixer);
    TItemID assigned(nullptr, &FRegister, nullptr, &FMixerDef);
    assigned.SetValue(5);
    TItemID unassigned(nullptr, &FRegister, nullptr, &FMixerDef);
    TPlainObject plain;
    struct TCase
    {
        const char* Name;
        tpres& Presentation;
        IQXMClass* Object;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {"value text", tpresItemIDValueText(), &assigned, u"Mixer.5 (generic)"},
        {"value text of no block value", tpresItemIDValueText(), &plain,
         u"ProviderObjectText:Unknown"},
        {"assigned text", tpresItemIDAssignedText(), &assigned, u"Mixer.5 (generic)"},
        {"assigned text of an unassigned reference", tpresItemIDAssignedText(), &unassigned, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Filled beforehand, so that the empty text expected for the unassigned reference has to
        // be written by FormatValue and cannot simply be left over.
        Platform::UString text = u"stale";
        EXPECT_TRUE(c.Presentation.FormatValue(nullptr, TQXMPropertyData(c.Object), text));
        EXPECT_EQ(text, c.Expected);
    }
}

TEST_F(ItemIDTest, LifeIsCountedAndTraced)
{
    // The count covers every living reference of the process, so the test compares with the value
    // at its start instead of with 0.
    const int before = TItemIDRefBase::LiveCount();
    TWordNode owner(nullptr, 1);
    TCapturedFormatter log{u"-debug:0x20000006"};
    const void* owned = nullptr;
    const void* temporary = nullptr;
    {
        TItemID reference(&owner, &FRegister, nullptr, &FMixerDef);
        TItemID value(nullptr, &FRegister, nullptr, &FMixerDef);
        // The trace prints the address of the IItemIDRefBase part, which can differ from that of
        // the whole object. It is kept as a plain address because the object is gone when the log
        // is searched.
        owned = static_cast<const IItemIDRefBase*>(&reference);
        temporary = static_cast<const IItemIDRefBase*>(&value);
        EXPECT_EQ(TItemIDRefBase::LiveCount(), before + 2);
    }
    EXPECT_EQ(TItemIDRefBase::LiveCount(), before);
    const auto line = [](const void* address, const char* rest) {
        return Platform::UStringToUtf8(Platform::Format(u"ItemID (%p) ", address)) + rest;
    };
    EXPECT_EQ(log.TailsFrom(line(owned, "'TWordNode.Mixer' constructed")).size(), 1u);
    EXPECT_EQ(log.TailsFrom(line(owned, "'TWordNode.Mixer' destroyed")).size(), 1u);
    EXPECT_EQ(log.TailsFrom(line(temporary, "'(TEMPVALUE).Mixer' destroyed")).size(), 1u);
}

TEST_F(ItemIDTest, ContextIsKeptInTheClassInfo)
{
    TItemIDProvider scope(1, &FRegister, &FMixer);
    TItemID reference(nullptr, &FRegister, nullptr, &FMixerDef);

    EXPECT_TRUE(reference.SetContext(&scope));
    // Setting the same context again changes nothing and is answered with false.
    EXPECT_FALSE(reference.SetContext(&scope));
    EXPECT_EQ(reference.GetContext(), &scope);
    const TQXMVarParam& params = reference.GetClassInfo()->GetParams();
    ASSERT_EQ(params.Count(), 3);
    // The parameter holds the address of the provider's interface part. The provider is therefore
    // converted to that interface first; a direct conversion to void might give another address.
    EXPECT_EQ(params[2].AsPointer(),
              static_cast<const void*>(static_cast<IItemIDProvider*>(&scope)));
}

namespace {

// Gives every value read, or converted after reading, plus 0x10.
class TShiftingConverter final : public TItemIDConverter
{
public:
    TShiftingConverter()
        : TItemIDConverter(icmByte)
    {}
    // Adds 0x10 on every call and takes a null value as 0. Since the shift adds up, a test can
    // count from the ID how often the converter ran.
    std::uint32_t
    ConvertID(const TBlockFilter*, const IBlockObject*, const std::uint32_t* value) const override
    {
        return value ? *value + 0x10 : 0;
    }
};

// The broker makes references of the definition's class id while it lives.
struct TRegisteredItemID
{
    // The registration is shared by the whole process, so the destructor takes it back and the
    // next test finds the broker as it was. Clone must run while this object lives.
    TRegisteredItemID()
    {
        TQXMClassBroker::GetInstance().RegisterClass(&ClassID_TQXMItemIDDef, &TItemID::Create,
                                                     "Qvd_ns::TItemID");
    }
    ~TRegisteredItemID() { TQXMClassBroker::GetInstance().UnregisterClass(&ClassID_TQXMItemIDDef); }
};

// The order of the parameters is fixed: register, definition, context, starting ID. Each pointer
// is stored as the address of the interface named in the signature, so a caller's object is
// converted to that interface before its type is dropped.
TQXMClassInfo* MakeInfo(IItemRegister* itemRegister,
                        const IQXMItemIDDef* definition,
                        IItemIDProvider* context,
                        const TQXMPropertyData& start)
{
    return new TQXMClassInfo(&ClassID_TQXMItemIDDef,
                             TQXMVarParam(TQXMPropertyData(static_cast<const void*>(itemRegister)),
                                          TQXMPropertyData(static_cast<const void*>(definition)),
                                          TQXMPropertyData(static_cast<const void*>(context)),
                                          start),
                             0);
}

}  // namespace

TEST_F(ItemIDTest, ConverterFormsTheValueReadAndConverted)
{
    const TShiftingConverter shifting;
    const TObjectIDSchema schema{u"Shifted", 0x34, 1, 250, 0, u"(None)", 0xFF, oikNone, &shifting};
    const TQXMItemIDDef definition{&schema, NoFilter(), 0};
    TItemID reference(nullptr, &FRegister, nullptr, &definition);
    const std::uint8_t image[] = {0x05};

    // The image's 0x05 is converted once to 0x15. The second call has false for the reading flag
    // and leaves that alone; AfterRead converts the stored ID again, to 0x25.
    reference.SetBinary(nullptr, false, 0, true, image);
    EXPECT_EQ(reference.GetID(), 0x15u);
    reference.SetBinary(nullptr, false, 0, false, image);
    EXPECT_EQ(reference.GetID(), 0x15u) << "only a read takes the image";
    reference.AfterRead(nullptr);
    EXPECT_EQ(reference.GetID(), 0x25u);
    EXPECT_EQ(reference.GetDataName(), u"Shifted");
}

TEST_F(ItemIDTest, BrokerFormTakesTheStartingIDByItsType)
{
    TItemIDProvider provider(9, &FRegister, &FWide);
    struct TCase
    {
        const char* Name;
        TQXMPropertyData Start;
        std::uint32_t Expected;
    };
    // Signed numbers keep their sign when widened, so -2 in 16 bits becomes 0xFFFFFFFE, while
    // unsigned ones are filled with zeros. The starting ID is not cut to the two bytes of the wide
    // schema. An object gives its provider's ID, and a text is not read at all.
    const TCase cases[] = {
        {"signed 16-bit", TQXMPropertyData(static_cast<short>(-2)), 0xFFFFFFFE},
        {"signed 32-bit", TQXMPropertyData(0x1234), 0x1234},
        {"unsigned 32-bit", TQXMPropertyData(0x80000000u), 0x80000000},
        {"signed 8-bit, sign-extended", TQXMPropertyData(static_cast<char>(-1)), 0xFFFFFFFF},
        {"unsigned 8-bit", TQXMPropertyData(static_cast<unsigned char>(0xF0)), 0xF0},
        {"unsigned 16-bit", TQXMPropertyData(static_cast<unsigned short>(0xF000)), 0xF000},
        {"a provider", TQXMPropertyData(static_cast<IQXMClass*>(&provider)), 9},
        {"a text", TQXMPropertyData(u"12"), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TQXMClassInfo* info = MakeInfo(&FRegister, &FWideDef, nullptr, c.Start);
        const TItemID reference(nullptr, &info);
        EXPECT_EQ(reference.GetID(), c.Expected);
        EXPECT_EQ(reference.GetDef(), &FWideDef);
        EXPECT_EQ(reference.GetItemRegister(), &FRegister);
    }
}

TEST_F(ItemIDTest, CloneKeepsRegisterDefinitionContextAndID)
{
    const TRegisteredItemID registered;
    TItemIDProvider scope(1, &FRegister, &FMixer);
    TWordNode owner(nullptr, 4);
    TQXMClassInfo* info = MakeInfo(&FRegister, &FMixerDef, &scope, TQXMPropertyData(7));
    const TItemID reference(&owner, &info);

    const std::unique_ptr<IQXMClass> clone = reference.Clone();

    const auto* copy = dynamic_cast<const TItemID*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetID(), 7u);
    EXPECT_EQ(copy->GetContext(), &scope);
    EXPECT_EQ(copy->GetDef(), &FMixerDef);
    EXPECT_EQ(copy->GetOwner(), &owner);
    // The copy has a class info of its own, so a later SetContext on one of them does not reach
    // into the parameters of the other.
    EXPECT_NE(copy->GetClassInfo(), reference.GetClassInfo());
}

TEST_F(ItemIDTest, UIDIsTheOwnersPath)
{
    TWordNode owner(nullptr, 4);
    TItemID owned(&owner, &FRegister, nullptr, &FMixerDef);
    TItemID temporary(nullptr, &FRegister, nullptr, &FMixerDef);
    TUID path;

    EXPECT_EQ(owned.GetDataID(), static_cast<IDataID*>(&owned));
    EXPECT_TRUE(owned.GetUID(path));
    // Without an owner there is nothing to build a path from, and the call reports that with
    // false.
    EXPECT_FALSE(temporary.GetUID(path));
}
