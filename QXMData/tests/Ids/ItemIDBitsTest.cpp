/*
 * Checks TItemIDBits, a set of ids held as a bit mask in which bit n stands for the provider with
 * id n. Each test builds its sets through MakeBits and, where names or validity matter, puts
 * providers into the same register through Provide; set and provider meet only through that
 * register and the shared schema. The tests cover the text form and reading it back, changes to
 * single bits, validation and repair, a provider changing its id, and assignment from other
 * values. Reading a text as a set and assigning a text follow different rules, so each has its own
 * table.
 */
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace Bo_ns;
using Testing::TRefuseAll;

namespace {

// A block object that people know by its label.
class TLabelledNode : public Testing::TWordNode, public TQXMEditObject
{
public:
    TLabelledNode(std::uint32_t id, Platform::UString label)
        : TWordNode(nullptr, id)
        , FLabel(std::move(label))
    {}
    Platform::UString GetLabel() const override { return FLabel; }
    bool SetLabel(Platform::UStringView label) override
    {
        FLabel = label;
        return true;
    }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}

private:
    Platform::UString FLabel;
};

// Refuses every provider.
class ItemIDBitsTest : public Testing::TQXMDataTest
{
protected:
    ItemIDBitsTest() { FRegister.SetNoIDCheck(false); }

    // A set made as the class broker makes it, from its class parameters.
    std::unique_ptr<TItemIDBits> MakeBits(const TQXMItemIDBitsDef& definition,
                                          std::uint32_t value = 0)
    {
        // The pointers travel as const void*, which forgets their type. Each is first cast to the
        // interface it is to be read back as, because a base class can lie at another address than
        // the whole object.
        auto* info = new TQXMClassInfo(
            &ClassID_TQXMItemIDBitsDef,
            TQXMVarParam(
                TQXMPropertyData(static_cast<const void*>(static_cast<IItemRegister*>(&FRegister))),
                TQXMPropertyData(
                    static_cast<const void*>(static_cast<const IQXMItemIDDef*>(&definition)))),
            0);
        auto bits = std::make_unique<TItemIDBits>(nullptr, &info);
        bits->SetValue(value);
        return bits;
    }

    // The caller must keep the returned pointer, since destroying the provider leaves its bit
    // without one. The owner is passed by address, so the tests declare it before the provider and
    // it is destroyed after it.
    std::unique_ptr<TItemIDProvider> Provide(TLabelledNode& owner, const TObjectIDSchema& schema)
    {
        auto provider =
            std::make_unique<TItemIDProvider>(&owner, nullptr, &FRegister, &schema, nullptr);
        provider->Activate();
        return provider;
    }

    // The default id lies outside every set's width, so that no bit stands for it.
    const TObjectIDSchema FMixer{u"Mixer", 0x41,           0, 7, 0xFF, u"(None)", 0xFE,
                                 oikNone,  ByteConverter()};
    const TObjectIDSchema FWide{u"Wide", 0x42,           0, 31, 0xFF, u"(None)", 0xFE,
                                oikNone, UIntConverter()};
    // The definition keeps only the schema's address, so a schema must live as long as the
    // definitions and sets built on it.
    const TQXMItemIDBitsDef FMixerBits{&FMixer, NoFilter(), 0, 0};
    const TQXMItemIDBitsDef FWideBits{&FWide, NoFilter(), 0, 0};
    TItemRegister FRegister;
};

}  // namespace

TEST_F(ItemIDBitsTest, WidthIsEightTimesTheConvertersSize)
{
    // A two-byte converter between the one-byte and four-byte ones of the fixture: the width
    // follows the converter, here 2 * 8 = 16.
    const TObjectIDSchema word{u"Word", 0x43,           0, 15, 0xFF, u"(None)", 0xFE,
                               oikNone, WordConverter()};
    const TQXMItemIDBitsDef wordBits{&word, NoFilter(), 0, 0};
    EXPECT_EQ(MakeBits(FMixerBits)->GetWidth(), 8u);
    EXPECT_EQ(MakeBits(wordBits)->GetWidth(), 16u);
    EXPECT_EQ(MakeBits(FWideBits)->GetWidth(), 32u);
    EXPECT_EQ(MakeBits(FWideBits)->GetID(), 0u) << "a new set is empty";
}

TEST_F(ItemIDBitsTest, TextNamesTheProvidersOfTheSetBits)
{
    TLabelledNode a(0, u"A"), c(2, u"C");
    const auto providerA = Provide(a, FMixer);
    const auto providerC = Provide(c, FMixer);
    // 0x05 has bits 0 and 2 set, the ids of A and C.
    const auto bits = MakeBits(FMixerBits, 0x05);

    EXPECT_EQ(bits->GetText(false), u"A, C");
    EXPECT_EQ(bits->GetText(true), u"(0x05) , A, C");
    // Here true does not bring the number in front, as it does with GetText.
    EXPECT_EQ(bits->GetAsText(true), u"A, C");
}

TEST_F(ItemIDBitsTest, DefaultTextOnlyForAnEmptySet)
{
    struct TCase
    {
        const char* Name;
        const TQXMItemIDBitsDef& Definition;
        std::uint32_t Value;
        bool WithNumber;
        const char16_t* Expected;
    };
    // The number is written as "(0x05)" for an 8-bit set but as eight bare hex digits for a 32-bit
    // one. The comma after it appears only when bits are set, and a bit without provider brings
    // its own leading blank, hence the two blanks in the last row.
    const TCase cases[] = {
        {"empty 8-bit set", FMixerBits, 0, false, u"(None)"},
        {"empty 32-bit set with number", FWideBits, 0, true, u"00000000 (None)"},
        {"32-bit set with an unknown provider", FWideBits, 0x02, false, u" (unknown prov.)"},
        {"32-bit set with number", FWideBits, 0x80000000, true, u"80000000 ,  (unknown prov.)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MakeBits(c.Definition, c.Value)->GetText(c.WithNumber), c.Expected);
    }
}

// The XML form writes the set's text: reading it gives back the set it stood for.
TEST_F(ItemIDBitsTest, TextFormReadsBackAsTheSetItStandsFor)
{
    // The label of id 2 contains the separator and equals the labels of ids 3 and 5 joined, which
    // makes "B, C" ambiguous on purpose.
    TLabelledNode a(0, u"A"), comma(2, u"B, C"), b(3, u"B"), c(5, u"C");
    const auto providerA = Provide(a, FMixer);
    const auto providerComma = Provide(comma, FMixer);
    const auto providerB = Provide(b, FMixer);
    const auto providerC = Provide(c, FMixer);
    struct TCase
    {
        const char* Name;
        const char16_t* Text;
        std::optional<std::uint32_t> Expected;
    };
    // "A, B, C" could mean bits 0, 3 and 5, which is 0x29. Labels are tried from the lowest bit
    // up, so "B, C" at bit 2 matches before "B" at bit 3 and the result is bits 0 and 2, 0x05. One
    // part that cannot be read makes the whole text unreadable; nothing is taken over in part.
    const TCase cases[] = {
        {"one provider", u"A", 0x01},
        {"several providers", u"A, B", 0x09},
        {"a label that holds the separator, read with the lowest bits first", u"A, B, C", 0x05},
        {"the empty set's text", u"(None)", 0},
        {"the empty text", u"", 0},
        {"a bit without provider adds nothing", u"A,  (unknown prov.)", 0x01},
        {"the set's own form", u"0x28", 0x28},
        {"the own form beyond the width", u"0x100", std::nullopt},
        {"an unknown text", u"D", std::nullopt},
        {"a known text and an unknown one", u"A, D", std::nullopt},
        {"a separator at the end", u"A, ", std::nullopt},
        {"texts without separator", u"AB", std::nullopt},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // Bit 7 has no provider and no row expects it, so a set left alone can be told from one
        // that was changed.
        const auto bits = MakeBits(FMixerBits, 0x80);
        EXPECT_EQ(bits->IDOfText(row.Text), row.Expected);
        EXPECT_EQ(bits->IsReadableText(row.Text), row.Expected.has_value());
        // Comes after the two queries because it is the call that changes the set.
        EXPECT_EQ(bits->SetFromText(row.Text), row.Expected.has_value());
        EXPECT_EQ(bits->GetID(), row.Expected.value_or(0x80)) << "an unknown text keeps the set";
    }
    // Every set written reads back as itself where no label is another's with a comma.
    for (const std::uint32_t value : {0x00u, 0x01u, 0x04u, 0x05u, 0x09u, 0x21u}) {
        SCOPED_TRACE(value);
        // 0x28 is left out of the values because it would not survive: bits 3 and 5 are written as
        // "B, C", which reads back as bit 2, 0x04.
        const std::string written =
            Platform::UStringToUtf8(MakeBits(FMixerBits, value)->GetText(false));
        EXPECT_EQ(MakeBits(FMixerBits)->IDOfText(Platform::Utf8ToUString(written)), value)
            << written;
    }
}

TEST_F(ItemIDBitsTest, ReplaceAddAndRemove)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Before;
        std::uint32_t After;
    };
    // The new bit takes over the state of the old one, and the old one is cleared. 0x09 loses bit
    // 3 and gains bit 7, giving 0x81; in 0x81 bit 3 is clear, so bit 7 is cleared as well and 0x01
    // remains.
    const TCase cases[] = {
        {"bit 3 set moves to bit 7", 0x09, 0x81},
        {"without bit 3, bit 7 is cleared", 0x81 & ~0x08u, 0x01},
    };
    const std::uint32_t three = 3, seven = 7;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto bits = MakeBits(FWideBits, c.Before);
        bits->ReplaceID(&three, &seven);
        EXPECT_EQ(bits->GetID(), c.After);
    }
    const auto bits = MakeBits(FMixerBits);
    // An id beyond the width wraps round instead of being refused: 35 - 32 = 3.
    const std::uint32_t far = 35;  // bit 3, outside the width
    bits->AddID(&far);
    EXPECT_TRUE(bits->HasID(&three));
    EXPECT_TRUE(bits->RemoveID(&three));
    // RemoveID reports whether the bit was set, so a second call returns false.
    EXPECT_FALSE(bits->RemoveID(&three));
    EXPECT_EQ(bits->GetID(), 0u);
}

TEST_F(ItemIDBitsTest, ABitWhoseProviderWentIsFound)
{
    TLabelledNode a(0, u"A");
    const auto providerA = Provide(a, FMixer);
    auto d = std::make_unique<TLabelledNode>(3, u"D");
    auto providerD = Provide(*d, FMixer);
    const auto bits = MakeBits(FMixerBits, 0x09);
    ASSERT_EQ(bits->Validate(), 1);
    // The provider goes before its owner d, which it was given by address. Bit 3 of 0x09 now
    // stands for nobody, while bit 0 still has A.
    providerD.reset();
    TQXMResultInfos results(nullptr, 0, u"Results", 0);

    // Validate gives 1 for a sound set, -2 when a set bit has no provider and -3 when the
    // definition's filter refuses the provider.
    EXPECT_EQ(bits->Validate(), -2);
    IQXMResultInfo* result = TQXMResultInfos::Add(&results, bits.get());
    ASSERT_NE(result, nullptr);
    // Fix clears just the bad bit and returns 1. It writes into the result passed to it, so the
    // list still holds one entry afterwards.
    EXPECT_EQ(bits->Fix(*result, 0), 1);

    EXPECT_EQ(bits->GetID(), 0x01u);
    EXPECT_EQ(results.Size(), 1u);
    EXPECT_EQ(result->GetSeverity(), 3);
    // The number in the message is the set after the repair, 00000001, not the 0x09 that was found
    // faulty.
    EXPECT_EQ(result->GetMessageText({}),
              u"Mixer 00000001 does not exist or is not accepted here. (Cleared)");
    EXPECT_EQ(bits->Fix(*result, 0), 0) << "nothing left to fix";
}

TEST_F(ItemIDBitsTest, ARefusedBitIsClearedAndAProviderLogsIt)
{
    const TRefuseAll refuse;
    // The provider for bit 2 exists, so it is the filter alone that makes the set invalid. The
    // definition holds the filter's address, so refuse has to outlive it.
    const TQXMItemIDBitsDef refusing{&FMixer, &refuse, 0, 0};
    TLabelledNode c(2, u"C");
    const auto provider = Provide(c, FMixer);
    const auto bits = MakeBits(refusing, 0x04);
    ASSERT_EQ(bits->Validate(), -3);
    TCapturedFormatter log{u"-debug:0x2002"};

    // The set is not passed in: the provider reaches it by itself, repairs it and logs the message
    // once.
    provider->ValidateReferences();

    EXPECT_EQ(bits->GetID(), 0u);
    EXPECT_EQ(
        log.TailsFrom("Mixer 00000000 does not exist or is not accepted here. (Cleared)").size(),
        1u);
}

TEST_F(ItemIDBitsTest, ProvidersFindAndMoveTheirBits)
{
    TLabelledNode c(2, u"C");
    const auto provider = Provide(c, FMixer);
    const auto bits = MakeBits(FMixerBits, 0x05);
    TValueRegister values;

    EXPECT_TRUE(bits->CollectIfReferences(provider.get(), values));
    EXPECT_EQ(values.count(bits.get()), 1u);
    EXPECT_TRUE(provider->IsProviderOf(bits.get()));
    // A set can stand for several providers, so it names no single one, even though bit 2 has a
    // provider here.
    EXPECT_EQ(bits->GetProvider(nullptr), nullptr);

    // A provider that changes its id takes its bit along: bit 2 is cleared and bit 6 set, so 0x05
    // becomes 0x41. Bit 0 has no provider and stays.
    provider->SetID(6);
    EXPECT_EQ(bits->GetID(), 0x41u);
}

TEST_F(ItemIDBitsTest, AssignTakesSetsProvidersAndNumbers)
{
    const auto bits = MakeBits(FWideBits);
    const auto other = MakeBits(FWideBits, 0x30);
    TItemIDProvider provider(6, &FRegister, &FWide);

    EXPECT_TRUE(bits->Assign(*other));
    EXPECT_EQ(bits->GetID(), 0x30u);
    EXPECT_TRUE(bits->Assign(provider));
    // The provider's id is taken as the whole mask, not as a bit to set: id 6 gives 0x06, that is
    // bits 1 and 2, where AddID would set bit 6.
    EXPECT_EQ(bits->GetID(), 6u);
    EXPECT_TRUE(bits->Assign(TBVarString2(u"12", 255, 0)));
    EXPECT_EQ(bits->GetID(), 12u);
    EXPECT_FALSE(bits->Assign(TBVarString2(u"", 255, 0)));
    // A text that is no number still counts as assigned: the call returns true and the set becomes
    // the schema's default id, 0xFF.
    EXPECT_TRUE(bits->Assign(TBVarString2(u"x", 255, 0)));
    EXPECT_EQ(bits->GetID(), 0xFFu);
}

TEST_F(ItemIDBitsTest, AssignReadsATextAsADecimalNumberOnly)
{
    struct TCase
    {
        const char16_t* Text;
        std::uint32_t Expected;
    };
    // Anything but a decimal number gives the schema's default id.
    const TCase cases[] = {{u"16", 16}, {u"0x10", 0xFF}, {u"$10", 0xFF}, {u"x10", 0xFF}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        // The start value 3 differs from each expected one, so a set that was left unchanged would
        // show. "0x10" fails as a number here, although IDOfText accepts the 0x form.
        const auto bits = MakeBits(FWideBits, 3);
        EXPECT_TRUE(bits->Assign(TBVarString2(c.Text, 255, 0)));
        EXPECT_EQ(bits->GetID(), c.Expected);
    }
}
