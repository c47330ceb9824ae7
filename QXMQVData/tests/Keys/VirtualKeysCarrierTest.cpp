#include "KeysFixture.h"

#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TBytes;

constexpr std::uint32_t TriggerValue = 0x42000007;

class VirtualKeysCarrierTest : public Testing::KeysFixture
{
protected:
    static TLogicID* TriggerOf(TVirtualKeysCarrier& carrier)
    {
        return dynamic_cast<TLogicID*>(FindLogicIDProperty(carrier, u"TriggerLogicID"));
    }
    static std::uint32_t AccessGroupOf(TVirtualKeysCarrier& carrier)
    {
        return carrier.GetItemIDValue(u"AccessGroup");
    }
    static std::uint32_t KeyColourOf(IKey* key)
    {
        auto* object = dynamic_cast<TKey*>(key);
        return object ? object->GetPropValue<std::uint32_t>(u"KeyColour", false) : 0;
    }
};

TEST_F(VirtualKeysCarrierTest, ANewCarrierHasNoKeyAndOneLogicAddressInItsDevice)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    EXPECT_EQ(carrier.GetKeyCount(), 0);
    EXPECT_FALSE(carrier.HasKeys());
    EXPECT_EQ(carrier.GetClassInfo()->GetClassID(), &ClassID_TVirtualKeysCarrier);
    // The unique name is the element name and the id.
    EXPECT_EQ(carrier.GetUniqueName(), u"VIRTUALKEY1");
    EXPECT_EQ(carrier.GetTypeText(), u"VK");
    EXPECT_EQ(carrier.GetKeyIDBase(), 60000u);
    EXPECT_EQ(carrier.GetKeyLogicMode(), 1);
    // The hardware database's class adds its own property.
    EXPECT_TRUE(carrier.HasProperty(u"Colour", false));
    // The manager keeps the names upper-cased.
    const char16_t* fixed[] = {u"MIXERID", u"TRIGGERLOGICID", u"ACCESSGROUP", u"KEYSPROVIDERID"};
    for (int position = 0; position < 4; ++position) {
        Bo_ns::IQXMProperty* property =
            carrier.GetPropertyAt(position, Bo_ns::TQXMPropertyManager::FixedGroupName);
        ASSERT_NE(property, nullptr) << position;
        EXPECT_EQ(property->GetInfo().GetName(), fixed[position]);
    }
    EXPECT_EQ(carrier.GetMixerID(), 0);
    TLogicID* trigger = TriggerOf(carrier);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FALSE(trigger->IsSet());
    EXPECT_EQ(trigger->GetFlags(), TLogicID::FlagExchange);
    EXPECT_EQ(trigger->AsRegisteredValue()->GetRegister(), Project.GetRegisteredValues(1));

    ILogicProviderID* range = carrier.GetKeysProviderID();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->GetKind(), 1);
    EXPECT_EQ(range->GetCount(), 1);
    EXPECT_FALSE(range->IsRegistering());
    EXPECT_NE(range->GetBaseAddr(), 0);
    EXPECT_EQ(range->GetDevice(), &Device);
    const TLogicProviderIDs& allocated = Device.GetAllocatedLogicProviders();
    EXPECT_EQ(std::count(allocated.begin(), allocated.end(), range), 1);

    EXPECT_EQ(carrier.GetLogicProviderCount(false), 1);
    EXPECT_EQ(carrier.GetLogicProvider(0, false), range);
    EXPECT_EQ(carrier.GetLogicProvider(1, false), nullptr);
    EXPECT_EQ(carrier.AsLogicIDProviding(), static_cast<ILogicIDProviding*>(&carrier));
    EXPECT_EQ(carrier.AsKeyCarrier(), static_cast<IKeyCarrier*>(&carrier));
}

TEST_F(VirtualKeysCarrierTest, TheCarrierMakesItsOneKeyOnceAndRecordsIt)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    IKey* key = nullptr;
    const std::vector<std::string> labels = UndoLabelsOf([&] { key = carrier.GetOrInsertKey(1); });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rfind("Insert VKey", 0), 0u) << labels[0];
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetNumber(), 1u);
    EXPECT_EQ(key->GetKeyCarrier(), static_cast<IKeyCarrier*>(&carrier));
    EXPECT_EQ(carrier.GetKeyByNumber(1), key);
    EXPECT_EQ(carrier.GetKeyAt(0), key);
    EXPECT_EQ(carrier.GetKeyAt(1), nullptr);
    EXPECT_EQ(carrier.GetKeyAt(-1), nullptr);
    EXPECT_EQ(carrier.IndexOfKey(key), 0);
    EXPECT_TRUE(carrier.HasKeys());

    // A second key is refused and records nothing; the one there is answered.
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_EQ(carrier.InsertKey(), nullptr); }).empty());
    EXPECT_EQ(carrier.GetOrInsertKey(1), key);
    EXPECT_EQ(carrier.InsertKey(1, false), key);
    EXPECT_EQ(carrier.GetOrInsertKey(2), nullptr);
    EXPECT_EQ(carrier.GetKeyCount(), 1);
}

TEST_F(VirtualKeysCarrierTest, DeletingTheKeyRecordsItAndClearsThePointer)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    IKey* key = carrier.InsertKey();
    ASSERT_NE(key, nullptr);
    const std::vector<std::string> labels =
        UndoLabelsOf([&] { EXPECT_TRUE(carrier.DeleteKey(key)); });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rfind("Delete VKey", 0), 0u) << labels[0];
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(carrier.GetKeyCount(), 0);
    // A new key takes the id 1 again.
    ASSERT_NE(carrier.InsertKey(), nullptr);
    EXPECT_NE(carrier.GetKeyByNumber(1), nullptr);
    // The carrier's own deletion of its key, which needs no pointer.
    EXPECT_EQ(UndoLabelsOf([&] { EXPECT_TRUE(carrier.DeleteKey()); }).size(), 1u);
    EXPECT_EQ(carrier.GetKeyCount(), 0);
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_FALSE(carrier.DeleteKey()); }).empty());
}

TEST_F(VirtualKeysCarrierTest, OnlyItsOwnKeyIsDeleted)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    TVirtualKeysCarrier& other = AddCarrier();
    IKey* foreign = other.InsertKey();
    ASSERT_NE(foreign, nullptr);
    IKey* none = nullptr;
    (void)carrier.InsertKey();
    EXPECT_TRUE(UndoLabelsOf([&] {
                    EXPECT_FALSE(carrier.DeleteKey(foreign));
                    EXPECT_FALSE(carrier.DeleteKey(none));
                }).empty());
    EXPECT_EQ(foreign, other.GetKeyByNumber(1));
    EXPECT_EQ(carrier.GetKeyCount(), 1);
    EXPECT_TRUE(carrier.CanDeleteKey(foreign));
}

TEST_F(VirtualKeysCarrierTest, TheKeyValueEntryAsksTheKeyOnlyForAKeyAndAFunction)
{
    struct TCase
    {
        const char* What;
        std::uint32_t KeyID;
        std::uint16_t Value;
        bool Answer;
        std::int32_t Keys;
    };
    const TCase cases[] = {
        {"key id 0", 0, 5, false, 0},
        {"value 0", 1, 0, true, 0},
        {"both 0", 0, 0, false, 0},
        // The key is made to be asked; a key without function takes no other one.
        {"a function", 1, 0x9800, false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TVirtualKeysCarrier& carrier = AddCarrier();
        EXPECT_EQ(carrier.CanKeyTakeFunction(c.KeyID, c.Value), c.Answer);
        EXPECT_EQ(carrier.GetKeyCount(), c.Keys);
        Carriers.DeleteElem(&carrier);
    }
}

TEST_F(VirtualKeysCarrierTest, TheInfoTextNamesTheMixerOnlyAmongSeveral)
{
    struct TCase
    {
        const char* What;
        bool TwoMixers;
        bool WithKey;
        const char16_t* KeyLabel;
        const char16_t* Info;
        const char16_t* Label;
        const char16_t* KeyText;
    };
    const TCase cases[] = {
        {"one mixer", false, true, u"Start", u"VKey 2: Start", u"Start", u"VKey 2"},
        {"two mixers", true, true, u"Start", u"Main.VKey 2: Start", u"Start", u"Main.VKey 2"},
        {"without key", false, false, u"", u"VKey 2: ", u"", u"VKey 2"},
        {"an unlabelled key", false, true, u"", u"VKey 2: (VK 2)", u"(VK 2)", u"VKey 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.TwoMixers)
            AddMixers();
        TVirtualKeysCarrier& carrier = AddCarrier();
        ASSERT_TRUE(carrier.SetID(2, 0));
        IKey* key = c.WithKey ? carrier.InsertKey() : nullptr;
        if (key)
            (void)dynamic_cast<TKey*>(key)->SetLabel(c.KeyLabel);
        EXPECT_EQ(carrier.GetInfoText(), c.Info);
        EXPECT_EQ(carrier.GetLabel(), c.Label);
        if (key) {
            EXPECT_EQ(carrier.GetKeyName(*key, 0), c.KeyText);
        }
        Carriers.DeleteElem(&carrier);
        Device.ClearMixers();
    }
}

TEST_F(VirtualKeysCarrierTest, AssigningFromAnotherObjectChangesNothing)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    ASSERT_NE(TriggerOf(carrier), nullptr);
    TriggerOf(carrier)->ReInit(TriggerValue);
    ASSERT_GE(carrier.SetPropValue(u"AccessGroup", 1u), 0);
    TQVObject other(nullptr, 3, false, 0);
    EXPECT_FALSE(carrier.AssignFrom(other));
    EXPECT_EQ(TriggerOf(carrier)->GetValue(), TriggerValue);
    EXPECT_EQ(AccessGroupOf(carrier), 1u);
    EXPECT_EQ(carrier.GetKeyCount(), 0);
}

TEST_F(VirtualKeysCarrierTest, AssigningFromACarrierKeepsTheMixerAndTheAddress)
{
    TVirtualKeysCarrier& source = AddCarrier();
    TVirtualKeysCarrier& target = AddCarrier();
    TriggerOf(source)->ReInit(TriggerValue);
    ASSERT_GE(source.SetPropValue(u"AccessGroup", 2u), 0);
    ASSERT_TRUE(source.SetMixerID(1));
    IKey* sourceKey = source.InsertKey();
    ASSERT_NE(sourceKey, nullptr);
    ASSERT_GE(dynamic_cast<TKey*>(sourceKey)->SetPropValue(u"KeyColour", 9u), 0);
    IKey* targetKey = target.InsertKey();
    const std::uint16_t address = target.GetKeysProviderID()->GetBaseAddr();
    ASSERT_NE(address, source.GetKeysProviderID()->GetBaseAddr());

    EXPECT_TRUE(target.AssignFrom(source));
    EXPECT_EQ(TriggerOf(target)->GetValue(), TriggerValue);
    EXPECT_EQ(AccessGroupOf(target), 2u);
    EXPECT_EQ(KeyColourOf(targetKey), 9u);
    EXPECT_EQ(target.GetKeyByNumber(1), targetKey);
    EXPECT_EQ(targetKey->GetNumber(), 1u);
    EXPECT_EQ(target.GetMixerID(), 0);
    EXPECT_EQ(target.GetKeysProviderID()->GetBaseAddr(), address);
}

TEST_F(VirtualKeysCarrierTest, AssigningWithoutKeysTakesTheCarrierValues)
{
    TVirtualKeysCarrier& source = AddCarrier();
    TVirtualKeysCarrier& target = AddCarrier();
    TriggerOf(source)->ReInit(TriggerValue);
    (void)source.InsertKey();
    EXPECT_TRUE(target.AssignFrom(source));
    EXPECT_EQ(TriggerOf(target)->GetValue(), TriggerValue);
    EXPECT_EQ(target.GetKeyCount(), 0);
}

TEST_F(VirtualKeysCarrierTest, FindLogicIDPropertyAnswersOnlyLogicIDs)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    EXPECT_NE(FindLogicIDProperty(carrier, u"TriggerLogicID"), nullptr);
    EXPECT_EQ(FindLogicIDProperty(carrier, u"MixerID"), nullptr);
    EXPECT_EQ(FindLogicIDProperty(carrier, u"NoSuchProperty"), nullptr);
}

TEST_F(VirtualKeysCarrierTest, TheValuesAreWrittenInTheirOrderAndTheKeyLastUnlessValuesOnly)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    TriggerOf(carrier)->ReInit(TriggerValue);
    ASSERT_GE(carrier.SetPropValue(u"AccessGroup", 3u), 0);
    (void)carrier.InsertKey();
    const std::uint16_t address = carrier.GetKeysProviderID()->GetBaseAddr();

    const std::vector<Testing::TInnerBlock> valuesOnly =
        Testing::InnerBlocks(Write(carrier, Bo_ns::bffValuesOnly));
    ASSERT_EQ(valuesOnly.size(), 1u);
    EXPECT_EQ(valuesOnly[0].ID, 1u);
    const TBytes expected = {
        // "TriggerLogicID".
        0x42,
        0x00,
        0x00,
        0x07,
        // "KeysProviderID": the range's first address.
        static_cast<std::uint8_t>(address >> 8),
        static_cast<std::uint8_t>(address & 0xFF),
        // "MixerID": the collection's mixer 0.
        0x00,
        // "AccessGroup".
        0x03,
    };
    EXPECT_EQ(valuesOnly[0].Content, expected);

    const std::vector<Testing::TInnerBlock> all = Testing::InnerBlocks(Write(carrier, 0));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Content, expected);
    EXPECT_EQ(all[1].ID, TKeyCarrier::KeysID);
}

TEST_F(VirtualKeysCarrierTest, AReadCarrierKeepsTheReadAddressAndItsKey)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    TriggerOf(carrier)->ReInit(TriggerValue);
    ASSERT_TRUE(carrier.SetMixerID(1));
    IKey* key = carrier.InsertKey();
    ASSERT_GE(dynamic_cast<TKey*>(key)->SetPropValue(u"KeyColour", 6u), 0);
    const std::uint16_t address = carrier.GetKeysProviderID()->GetBaseAddr();
    const TBytes bytes = Write(carrier, 0);

    TVirtualKeysCarrier& copy = AddCarrier();
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(TriggerOf(copy)->GetValue(), TriggerValue);
    EXPECT_EQ(copy.GetMixerID(), 1);
    EXPECT_EQ(copy.GetKeysProviderID()->GetBaseAddr(), address);
    EXPECT_EQ(copy.GetKeysProviderID()->GetCount(), 1);
    ASSERT_EQ(copy.GetKeyCount(), 1);
    EXPECT_EQ(copy.GetKeyAt(0)->GetNumber(), 1u);
    EXPECT_EQ(KeyColourOf(copy.GetKeyAt(0)), 6u);
}

TEST_F(VirtualKeysCarrierTest, AKeyBelongsToTheMixerOfItsCarrier)
{
    AddMixers();
    (void)Sub.SetID(1, 0);
    TVirtualKeysCarrier& alone = AddCarrier();
    ASSERT_TRUE(alone.SetMixerID(IVirtualMixerVirtualChild::NoMixer));
    auto* lonely = dynamic_cast<TKey*>(alone.InsertKey());
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(lonely->GetMixerID(), IVirtualMixerVirtualChild::NoMixer);
    EXPECT_EQ(lonely->GetVirtualMixer(), nullptr);

    TVirtualKeysCarrier& member = AddCarrier();
    ASSERT_TRUE(member.SetMixerID(1));
    auto* key = dynamic_cast<TKey*>(member.InsertKey());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetMixerID(), 1u);
    EXPECT_EQ(key->GetVirtualMixer(), &Sub);
    EXPECT_FALSE(key->SetMixerID(0));
    EXPECT_EQ(key->GetMixerID(), 1u);
}

}  // namespace
