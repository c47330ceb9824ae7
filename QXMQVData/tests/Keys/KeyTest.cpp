/*
 * Checks how a key depends on the carrier it sits in: which unit it acts for, and where its type,
 * address, mixer and texts come from. Keys are made in three settings, in the units of a device,
 * in virtual carriers and in a bare list without parent, and the same questions are put to them.
 * The bare list shows the fallback values a key has when there is no carrier to ask. The remaining
 * tests cover copying between keys, the names of hardware key types, and list indices that lie
 * outside a key's colours, labels and logics.
 */
#include "KeysFixture.h"

#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

class KeyTest : public Testing::KeysFixture
{
protected:
    // A unit of the device that carries keys; a unit numbered from 0xFF00 on stands for
    // every unit of its kind.
    class TKeyUnit : public Testing::TTestIOUnit<TKeyCarrier>
    {
    public:
        explicit TKeyUnit(Bo_ns::IBlockObject* parent)
            : TTestIOUnit(parent, 1, 0, u"")
        {}
    };

    /// A unit whose keys follow the fader strip, or with 255 take their own addresses.
    TKeyUnit& AddUnit(std::uint32_t id, std::uint8_t pfader = 0)
    {
        TQVObjectVec& units = Device.GetIOUnits();
        auto* unit = new TKeyUnit(&units);
        (void)unit->SetID(id, Bo_ns::sidQuiet);
        // This property decides the unit's logic mode, as the first test asserts: 0 gives mode 2,
        // keys that follow the fader, and 255 gives mode 1, keys with their own addresses.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"PFader", Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)unit->TQVObject::AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
        // A negative result means the value was not set; the unit would then have the wrong mode
        // and the carrier checks would mislead.
        EXPECT_GE(unit->SetPropValue(u"PFader", pfader), 0);
        return *dynamic_cast<TKeyUnit*>(units.InsertElem(Bo_ns::END, unit, false));
    }
    static TKey* AddKey(TKeyCarrier& carrier)
    {
        // Yields null when the carrier's key list is not of the expected kind, so callers check
        // the key before using it.
        auto* keys = dynamic_cast<TQVObjectVec*>(carrier.GetKeyVec());
        return keys ? dynamic_cast<TKey*>(keys->Insert(Bo_ns::END)) : nullptr;
    }
};

// A default unit's key acts for the first real unit of the same mixer and panel type whose
// keys follow a fader; without one, and for a real unit's key, the own unit carries it.
TEST_F(KeyTest, ADefaultUnitsKeyFindsTheUnitItStandsFor)
{
    TKeyUnit& placeholder = AddUnit(0xFF00);
    TKey* key = AddKey(placeholder);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(placeholder.GetKeyLogicMode(), 2);
    EXPECT_EQ(key->GetKeyCarrier(), static_cast<IKeyCarrier*>(&placeholder));

    // A unit whose keys take their own addresses is no unit a default one stands for.
    TKeyUnit& panel = AddUnit(3, 255);
    ASSERT_EQ(panel.GetKeyLogicMode(), 1);
    EXPECT_EQ(key->GetKeyCarrier(), static_cast<IKeyCarrier*>(&placeholder));

    TKeyUnit& real = AddUnit(4);
    TKeyUnit& later = AddUnit(5);
    // The same key gave the placeholder a moment ago and was not touched since: the carrier is
    // looked up at the call, not kept from the key's creation. Units 4 and 5 both qualify, and the
    // first in the list wins.
    EXPECT_EQ(key->GetKeyCarrier(), static_cast<IKeyCarrier*>(&real));
    TKey* own = AddKey(later);
    ASSERT_NE(own, nullptr);
    // Unit 4 comes earlier in the list, but that search is for default units' keys; the key of a
    // real unit stays with its own.
    EXPECT_EQ(own->GetKeyCarrier(), static_cast<IKeyCarrier*>(&later));
    // Another default unit is never the one a default unit stands for.
    TKeyUnit& second = AddUnit(0xFF01);
    TKey* secondKey = AddKey(second);
    ASSERT_NE(secondKey, nullptr);
    EXPECT_EQ(secondKey->GetKeyCarrier(), static_cast<IKeyCarrier*>(&real));
}

TEST_F(KeyTest, AKeyOfAVirtualCarrierIsNamedAfterItsCarrier)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    ASSERT_TRUE(carrier.SetID(4, 0));
    auto* key = dynamic_cast<TKey*>(carrier.InsertKey());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetClassInfo()->GetClassID(), &ClassID_TKey);
    EXPECT_EQ(key->GetXMLClassName(), u"KEYFUNCTION.NOFCT");
    EXPECT_EQ(key->GetKeyType(), IKey::KeyTypeVirtual);
    EXPECT_EQ(key->GetTypeText(), u"VK");
    // Without a label of its own the key shows its type text and the number set on the carrier, 4,
    // in brackets. A label set later replaces this.
    EXPECT_EQ(key->GetLabel(), u"(VK 4)");
    ASSERT_TRUE(key->SetLabel(u"Go"));
    EXPECT_EQ(key->GetLabel(), u"Go");

    // A key in a list of no carrier is a plain key.
    TQVObjectVec list(&ClassID_TKey, nullptr, 2, u"Key", 0);
    auto* plain = dynamic_cast<TKey*>(list.Insert(Bo_ns::END));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetKeyCarrier(), nullptr);
    EXPECT_EQ(plain->GetKeyType(), 0u);
    EXPECT_EQ(plain->GetTypeText(), u"Key");
}

TEST_F(KeyTest, AKeyTakesTheSettingsOfKeysOnly)
{
    TVirtualKeysCarrier& first = AddCarrier();
    TVirtualKeysCarrier& second = AddCarrier();
    auto* key = dynamic_cast<TKey*>(first.InsertKey());
    auto* other = dynamic_cast<TKey*>(second.InsertKey());
    ASSERT_NE(key, nullptr);
    ASSERT_NE(other, nullptr);
    // Must differ from the 4 that the first key has, or the copy below could not be told from a
    // refused one.
    ASSERT_GE(other->SetPropValue(u"KeyColour", 5u), 0);
    EXPECT_FALSE(key->AssignFrom(first));
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"KeyColour", false), 4u);
    EXPECT_TRUE(key->AssignFrom(*other));
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"KeyColour", false), 5u);
    // Assigning copies settings but not identity: the key keeps its number and its place in the
    // first carrier.
    EXPECT_EQ(key->GetID(), 1u);
    EXPECT_EQ(first.GetKeyByNumber(1), key);
    // Without the catalogue of key functions a key takes none.
    EXPECT_FALSE(key->CanAssignFunction(0x9800));
}

// A key whose hardware key type is given, to see what the type decides.
class TTypedKey : public TKey
{
public:
    TTypedKey(Bo_ns::IBlockObject* parent, std::int32_t type)
        : TKey(parent)
        , FType(type)
    {}
    // The cast turns -1 into 0xFFFFFFFF, so the table's first case also checks that such a value
    // finds no name when it comes through the key.
    std::uint32_t GetKeyType() const override { return static_cast<std::uint32_t>(FType); }

private:
    std::int32_t FType;
};

TEST_F(KeyTest, KeyTypesHaveTheirNamesAndDecideTFTAndDisplayKeys)
{
    struct TCase
    {
        std::int32_t Type;
        const char16_t* Name;
    };
    // Names exist for 5 to 22; the cases on both sides of that range must give an empty text. Type
    // 8 is the one TFT key and counts as a display key as well, type 5 is a display key without
    // being a TFT key.
    const TCase cases[] = {
        {-1, u""},
        {0, u""},
        {1, u""},
        {2, u""},
        {3, u""},
        {4, u""},
        {5, u"pktLCD"},
        {6, u"pktSelector"},
        {7, u"pktK7Fader"},
        {8, u"pktTFTSoftBtn"},
        {9, u"pktK7Small"},
        {10, u"pktK7BigSF"},
        {11, u"pktVirtual"},
        {12, u"pktK7FaderSF"},
        {13, u"pktK7QZSmall"},
        {14, u"pktK7QZBig"},
        {15, u"pktK7PVBig"},
        {16, u"pktK7PVBigNoRed"},
        {17, u"pktK7PVBigFader"},
        {18, u"pktGPI"},
        {19, u"pktK7BigBF"},
        {20, u"pkt3924"},
        {21, u"pktNKK_RdYe"},
        {22, u"pktJWMotorFaderKnob"},
        {23, u""},
        {24, u""},
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE(entry.Type);
        // The key has no parent, so the type can come from nowhere but the override.
        TTypedKey key(nullptr, entry.Type);
        EXPECT_EQ(KeyTypeText(entry.Type), Platform::UString(entry.Name));
        EXPECT_EQ(key.GetKeyTypeText(), Platform::UString(entry.Name));
        EXPECT_EQ(key.IsTFTKey(), entry.Type == 8);
        EXPECT_EQ(key.IsDisplayKey(), entry.Type == 5 || entry.Type == 8);
    }
}

TEST_F(KeyTest, AVirtualKeyTakesItsAddressAndFixedValuesFromItsCarrier)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    ASSERT_TRUE(carrier.SetID(3, 0));
    auto* key = dynamic_cast<TKey*>(carrier.InsertKey());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetKeyCarrier(), static_cast<IKeyCarrier*>(&carrier));
    EXPECT_TRUE(key->ProvidesLogicIDs());
    ASSERT_NE(key->GetLogicProviderID(), nullptr);
    // Key n has the offset n - 1 in its carrier's range.
    EXPECT_EQ(key->GetLogicProviderID()->GetOffset(), key->GetID() - 1);
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"CarrierType", false), 1u);
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"PanelType", false), TKeyCarrier::VirtualKeyIDBase);
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"KeyType", false), IKey::KeyTypeVirtual);
    // The 3 is the number set on the carrier above, not the key's own.
    EXPECT_EQ(key->GetPropertyText(u"KeyID", nullptr, u""), u"Key 3");
    EXPECT_EQ(key->GetMixerID(), carrier.GetMixerID());
    // The mixer is the carrier's, so the key refuses to have it set.
    EXPECT_FALSE(key->SetMixerID(1));
    EXPECT_EQ(key->GetInfoText(), Platform::Format(u" %d VK", static_cast<int>(key->GetID())));
    // With false the text is the plain one of the base class; with true the device's text and a
    // dot come first.
    EXPECT_EQ(key->GetLocationText(false), key->TQVObject::GetInfoText());
    EXPECT_TRUE(key->GetLocationText(true).starts_with(Device.GetInfoText() + u"."));
}

TEST_F(KeyTest, AKeyWithoutCarrierHasNoAddressAndNoCarrierValues)
{
    TQVObjectVec list(&ClassID_TKey, nullptr, 2, u"Key", 0);
    auto* key = dynamic_cast<TKey*>(list.Insert(Bo_ns::END));
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->ProvidesLogicIDs());
    EXPECT_EQ(key->GetLogicProviderID(), nullptr);
    EXPECT_EQ(key->GetLogicProviderCount(false), 0);
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"CarrierType", false), 0u);
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"PanelType", false), 0u);
    EXPECT_FALSE(key->GetPropValue<bool>(u"IsIndep", false));
    EXPECT_EQ(key->GetMixerID(), IVirtualMixerVirtualChild::NoMixer);
    // The missing device and carrier are written out as placeholders, so the text keeps its three
    // parts.
    EXPECT_EQ(key->GetLocationText(true),
              u"<NO device>.<NO Carrier>." + key->TQVObject::GetInfoText());
    EXPECT_EQ(key->GetFunctionID(), 0xFFFF);
    // The name matches with or without the prefix and in either case.
    EXPECT_TRUE(key->IsFunctionClass(u"NoFct"));
    EXPECT_TRUE(key->IsFunctionClass(u"keyfunction.nofct"));
    EXPECT_FALSE(key->IsFunctionClass(u"Mute"));
}

TEST_F(KeyTest, ListIndicesOutsideTheListsChangeNothing)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    auto* key = dynamic_cast<TKey*>(carrier.InsertKey());
    ASSERT_NE(key, nullptr);
    // The class without function has no colours, labels or logics.
    EXPECT_EQ(key->GetColorCount(), 0);
    EXPECT_EQ(key->GetLabelCount(), 0);
    // Both lists are empty, so 0 lies outside too, as does the 1 used as the swap partner below.
    for (const std::int32_t index : {-1, 0, 1, 5}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(key->DeleteColor(index));
        EXPECT_FALSE(key->DeleteLabel(index));
        EXPECT_FALSE(key->SwapColors(index, 1));
        EXPECT_FALSE(key->SwapLabels(index, 1));
        EXPECT_EQ(key->GetColorIndex(index), 0u);
        TLogicID logic(key);
        EXPECT_FALSE(key->GetLogicID(index, logic));
        EXPECT_FALSE(key->SetLogicID(index, logic));
        // A colour that is not there is not written; the old values are none.
        std::uint8_t code = 1;
        // Both start at 1 so that the zeros afterwards prove the call wrote the old values back.
        // It returns true although there was no colour to set, so the result does not tell whether
        // an entry exists.
        std::uint8_t flash = 1;
        EXPECT_TRUE(key->SetColor(index, code, flash));
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(flash, 0u);
        // Filled beforehand to show that the call empties the text for a missing label; here too
        // it returns true.
        Platform::UString text = u"x";
        EXPECT_TRUE(key->GetLabel(index, text));
        EXPECT_EQ(text, u"");
    }
}

}  // namespace
