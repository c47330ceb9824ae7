/*
 * Checks the collection through which a mixer, or the whole device, sees a shared vector of key
 * carriers. Several collectors look at one vector, and a mixer's collector takes the carriers of
 * that mixer plus those that belong to none, so a change through one can shift vector positions
 * for the others. Key access counts keys over the taken carriers, while the list face counts
 * carriers. New carriers are bounded by a limit from the hardware database, and inserts and
 * deletes can be undone.
 */
#include "KeysFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;

// Starts with an empty vector, unlike CollectorMembershipTest, whose constructor puts five
// carriers in.
class KeyCarrierCollectorTest : public Testing::KeysFixture
{};

/// A carrier of the given keys, numbered from 1, that belongs to no mixer.
class TStrangerCarrier : public TQVObject, public IKeyCarrier
{
public:
    // The keys are held by pointer and not owned, so the carriers that made them must outlive this
    // one.
    explicit TStrangerCarrier(std::vector<IKey*> keys)
        : TQVObject(nullptr, 9, false, 0)
        , Keys(std::move(keys))
    {}

    // Numbers start at 1 and indexes at 0: with two keys, number 2 and index 1 are the same key,
    // while number 0 and index 2 give null.
    IKey* GetKeyByNumber(std::uint32_t number) override
    {
        return number >= 1 && number <= Keys.size() ? Keys[number - 1] : nullptr;
    }
    IKey* GetKeyAt(std::int32_t index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < Keys.size()
                   ? Keys[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    std::int32_t GetKeyCount() override { return static_cast<std::int32_t>(Keys.size()); }
    std::int32_t GetKeyLogicMode() override { return 0; }
    Platform::UString GetKeyName(IKey& /*key*/, std::int32_t /*layer*/) override { return {}; }

    std::vector<IKey*> Keys;
};

/// Carriers of three mixers in the device's vector, each with its key, and a collection
/// for each mixer beside the device's.
class CollectorMembershipTest : public Testing::KeysFixture
{
protected:
    // Third gets its id before the device takes it, so that mixer 2 in Layout means this mixer.
    // The limit of 10 leaves room for the five carriers and for those that tests add.
    CollectorMembershipTest()
    {
        AddMixers();
        (void)Third.SetID(2, 0);
        Device.AddMixer(Third);
        SetLimit(10);
        for (const auto& [id, mixer] : Layout)
            (void)Put(id, mixer);
    }

    // The third mixer goes before the fixture's: the device lets go of all of them first.
    ~CollectorMembershipTest() override { Device.ClearMixers(); }

    /// Replaces the limit of virtual keys in the active data set.
    void SetLimit(std::uint32_t limit)
    {
        // The collectors look the limit up at each insert, so a test can change it between two
        // calls on the same collector.
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        ASSERT_NE(dataSet, nullptr);
        ChangeDefine(*dataSet, {u"RESOURCE.MAX_VIRTUAL_KEYS", 0}, true);
        ChangeDefine(*dataSet, {u"RESOURCE.MAX_VIRTUAL_KEYS", limit}, false);
    }

    /// A carrier of the id and mixer at the end of the vector, with its key when asked.
    TVirtualKeysCarrier& Put(std::uint32_t id, std::uint8_t mixer, bool withKey = true)
    {
        // The carrier goes straight into the vector and not through a collector, which would
        // choose id and mixer itself. Tests can thus leave gaps in the ids.
        auto* carrier = dynamic_cast<TVirtualKeysCarrier*>(Carriers.Insert(Bo_ns::END));
        EXPECT_NE(carrier, nullptr);
        (void)carrier->SetID(id, 0);
        (void)carrier->SetMixerID(mixer);
        if (withKey) {
            EXPECT_NE(carrier->InsertKey(), nullptr);
        }
        return *carrier;
    }

    // The position must hold a TVirtualKeysCarrier and not a TStrangerCarrier, for which the cast
    // gives null. Once a stranger is in at 1, the carriers behind it are found one position
    // further on.
    TVirtualKeysCarrier& CarrierAt(std::uint32_t index)
    {
        return *dynamic_cast<TVirtualKeysCarrier*>(Carriers.GetByIndex(index));
    }

    IKey* KeyOf(std::uint32_t index) { return CarrierAt(index).GetKeyByNumber(1); }

    // Ids and mixers of the carriers in vector order.
    static constexpr std::pair<std::uint32_t, std::uint8_t> Layout[] = {
        {1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 1}};

    Testing::TTestMixer Third{nullptr};
    TKeyCarrierCollector MainCollector{&Main, &Carriers, 0};
    TKeyCarrierCollector SubCollector{&Sub, &Carriers, 0};
    TKeyCarrierCollector ThirdCollector{&Third, &Carriers, 0};
};

TEST_F(CollectorMembershipTest, EachCollectionCountsAndFindsTheKeysOfItsCarriers)
{
    struct TCase
    {
        const char* Name;
        TKeyCarrierCollector* Collector;
        std::vector<std::uint32_t> Positions;  // the vector positions of the taken carriers
    };
    // The positions follow from Layout: mixer 0 has the carriers at 0 and 3, mixer 1 those at 1
    // and 4, mixer 2 the one at 2. The device's collection takes them whatever their mixer.
    const TCase cases[] = {
        {"device", &Collector, {0, 1, 2, 3, 4}},
        {"Main", &MainCollector, {0, 3}},
        {"Sub", &SubCollector, {1, 4}},
        {"Third", &ThirdCollector, {2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto total = static_cast<std::int32_t>(c.Positions.size());
        EXPECT_EQ(c.Collector->GetKeyCount(), total);
        for (std::int32_t index = 0; index < total; ++index) {
            IKey* key = KeyOf(c.Positions[static_cast<std::size_t>(index)]);
            EXPECT_EQ(c.Collector->GetKeyAt(index), key) << index;
            EXPECT_EQ(c.Collector->IndexOfKey(key), index);
            const std::uint32_t id = Layout[c.Positions[static_cast<std::size_t>(index)]].first;
            // InsertKey takes a carrier id, not an index, and returns the key that is already
            // there instead of making a second one.
            EXPECT_EQ(c.Collector->InsertKey(id, false), key);
        }
        EXPECT_EQ(c.Collector->GetKeyAt(total), nullptr);
        EXPECT_EQ(c.Collector->GetKeyAt(-1), nullptr);
        EXPECT_EQ(c.Collector->IndexOfKey(nullptr), -1);
        for (std::uint32_t position = 0; position < Carriers.Size(); ++position) {
            const bool own =
                std::find(c.Positions.begin(), c.Positions.end(), position) != c.Positions.end();
            if (!own) {
                EXPECT_EQ(c.Collector->IndexOfKey(KeyOf(position)), -1) << position;
            }
        }
        EXPECT_EQ(c.Collector->InsertKey(99, false), nullptr);
    }
}

TEST_F(CollectorMembershipTest, InsertingAKeyByCarrierIdMakesTheMissingKey)
{
    TVirtualKeysCarrier& empty = Put(7, 1, false);
    EXPECT_EQ(empty.GetKeyCount(), 0);
    IKey* made = SubCollector.InsertKey(7, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(empty.GetKeyByNumber(1), made);
    // Sub already had the carriers at 1 and 4, so the one put at the end supplies its third key,
    // at index 2.
    EXPECT_EQ(SubCollector.GetKeyAt(2), made);
}

TEST_F(CollectorMembershipTest, ACarrierOfNoMixerIsTakenByEveryCollection)
{
    TVirtualKeysCarrier alone(nullptr, 8);
    IKey* key = alone.InsertKey();
    ASSERT_NE(key, nullptr);
    TStrangerCarrier stranger({key});
    // The stranger is a local object that the vector would outlive, so it is removed again before
    // the test ends. At position 1 it comes before the carrier of Third and between the two of
    // Main, which gives the indexes 0 and 1 below.
    ASSERT_NE(Carriers.InsertElem(1, &stranger, false), nullptr);
    EXPECT_EQ(MainCollector.GetKeyCount(), 3);
    EXPECT_EQ(MainCollector.GetKeyAt(1), key);
    EXPECT_EQ(MainCollector.IndexOfKey(key), 1);
    EXPECT_EQ(ThirdCollector.GetKeyAt(0), key);
    EXPECT_EQ(Collector.GetKeyCount(), 6);
    // The list face shows mixer members only.
    EXPECT_EQ(MainCollector.Count(), 2u);
    (void)Carriers.Remove(stranger);
}

TEST_F(CollectorMembershipTest, PositionsCountKeysNotCarriersWhenACarrierHoldsTwo)
{
    TVirtualKeysCarrier first(nullptr, 8);
    TVirtualKeysCarrier second(nullptr, 9);
    IKey* one = first.InsertKey();
    IKey* two = second.InsertKey();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    TStrangerCarrier pair({one, two});
    ASSERT_NE(Carriers.InsertElem(1, &pair, false), nullptr);
    // Main takes carrier 0, the pair, then carrier 3: positions 0, 1 and 2, 3.
    const IKey* expected[] = {KeyOf(0), one, two, KeyOf(4)};
    // Main takes three carriers but four keys. The pair at 1 pushed Main's second carrier from 3
    // to 4, hence KeyOf(4) for the last key.
    ASSERT_EQ(MainCollector.GetKeyCount(), 4);
    for (std::int32_t index = 0; index < MainCollector.GetKeyCount(); ++index) {
        IKey* key = MainCollector.GetKeyAt(index);
        EXPECT_EQ(key, expected[index]) << index;
        EXPECT_EQ(MainCollector.IndexOfKey(key), index);
    }
    for (std::int32_t index = 0; index < Collector.GetKeyCount(); ++index)
        EXPECT_EQ(Collector.IndexOfKey(Collector.GetKeyAt(index)), index);
    (void)Carriers.Remove(pair);
}

TEST_F(CollectorMembershipTest, TheListFaceShowsTheCarriersOfTheMixer)
{
    IQVRedirector& list = *SubCollector.AsRedirector();
    // An object with several base classes can have a different address for each of them, so
    // elements are compared as the edit object face.
    const auto face = [this](std::uint32_t position) {
        return static_cast<Bo_ns::IQXMEditObject*>(&CarrierAt(position));
    };
    EXPECT_EQ(list.GetTarget(), static_cast<Bo_ns::IBlockObject*>(&Carriers));
    EXPECT_EQ(list.AsBO(), static_cast<Bo_ns::IBlockObject*>(&SubCollector));
    EXPECT_EQ(list.AsQVRedirector(), &list);
    ASSERT_NE(list.AsVirtualMixerChild(), nullptr);
    EXPECT_EQ(list.AsVirtualMixerChild()->GetMixerID(), 1);
    // The list face above answers with the mixer it shows, 1, while the collector itself claims to
    // belong to none.
    EXPECT_EQ(SubCollector.GetMixerID(), IVirtualMixerVirtualChild::NoMixer);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetElement(0), face(1));
    EXPECT_EQ(list.GetElement(1), face(4));
    EXPECT_EQ(list.GetElement(2), nullptr);
    EXPECT_EQ(list.IndexOf(face(1)), 0u);
    EXPECT_EQ(list.IndexOf(face(4)), 1u);
    // A result of 0 can mean the first element or one that is not shown, so IndexOf cannot serve
    // as a test of membership.
    EXPECT_EQ(list.IndexOf(face(0)), 0u) << "a stranger answers as the first";
    EXPECT_EQ(list.TargetIndex(0), 1u);
    EXPECT_EQ(list.TargetIndex(1), 4u);

    Bo_ns::TObjectsList entries(u"VKeys", nullptr);
    list.FillList(&entries);
    ASSERT_EQ(entries.Count(), 2u);
    EXPECT_EQ(entries[0].GetID(), 2);
    EXPECT_EQ(entries[1].GetID(), 5);
    EXPECT_EQ(entries[1].GetEditObject(), face(4));

    // The second shown carrier goes before the first; the others stay.
    EXPECT_TRUE(list.Move(1, 0, 1));
    std::vector<std::uint32_t> ids;
    for (std::uint32_t index = 0; index < Carriers.Size(); ++index)
        ids.push_back(Carriers.GetByIndex(index)->GetID());
    // Shown indexes 1 and 0 stand for vector positions 4 and 1, so the carrier with id 5 moves
    // before id 2 and pushes 2, 3 and 4 back.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 5, 2, 3, 4}));
    EXPECT_FALSE(list.Move(2, 0, 1));
}

TEST_F(CollectorMembershipTest, TheListFaceSortsByTheTextsOfTheCarriers)
{
    // A virtual key carrier's text is "(VK <id>)": "(VK 10)" sorts between 1 and 4.
    (void)Put(10, 0);
    const auto texts = [this] {
        std::vector<Platform::UString> shown;
        for (std::uint32_t index = 0; index < MainCollector.Count(); ++index)
            shown.push_back(MainCollector.GetElement(index)->GetLabel());
        return shown;
    };
    using TTexts = std::vector<Platform::UString>;
    ASSERT_EQ(texts(), (TTexts{u"(VK 1)", u"(VK 4)", u"(VK 10)"}));
    MainCollector.Sort(4);
    EXPECT_EQ(texts(), (TTexts{u"(VK 1)", u"(VK 4)", u"(VK 10)"}));
    MainCollector.Sort(2);
    // The texts are compared by character: after the common start, "(VK 1)" goes on with a bracket
    // and "(VK 10)" with a 0, and the bracket sorts first. Mode 2 sorts upwards and 3 downwards,
    // while 4 left the order as it was.
    EXPECT_EQ(texts(), (TTexts{u"(VK 1)", u"(VK 10)", u"(VK 4)"}));
    MainCollector.Sort(3);
    EXPECT_EQ(texts(), (TTexts{u"(VK 4)", u"(VK 10)", u"(VK 1)"}));
    // The other mixers' carriers keep their order among themselves.
    std::vector<std::uint32_t> ids;
    for (std::uint32_t index = 0; index < Carriers.Size(); ++index)
        ids.push_back(Carriers.GetByIndex(index)->GetID());
    // Before the sorts the vector read 1, 2, 3, 4, 5, 10. Main's three carriers now stand together
    // in front, so sorting one mixer also shifts the positions of the others.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{4, 10, 1, 2, 3, 5}));
}

TEST_F(CollectorMembershipTest, ANewCarrierTakesTheLowestFreeIdOnceTheHighestIsAtTheLimit)
{
    struct TCase
    {
        std::vector<std::uint32_t> Ids;
        std::uint32_t Expected;
    };
    // Both cases give 3, but in different ways. With 1, 2 and 5 the highest id is at the limit of
    // 5, so 6 is not used and the gap at 3 is filled; with 1 and 2 the id after the highest is 3.
    const TCase cases[] = {{{1, 2, 5}, 3}, {{1, 2}, 3}};
    for (const TCase& c : cases) {
        Carriers.Clear();
        for (const std::uint32_t id : c.Ids)
            (void)Put(id, 0);
        SetLimit(5);
        IKeyCarrier* made = Collector.InsertCarrier();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->AsQVO()->AsBO()->GetID(), c.Expected);
        SetLimit(10);
    }
}

TEST_F(CollectorMembershipTest, TheLimitCountsTheCarriersOfEveryMixer)
{
    // The vector is now exactly full. Main has only two of the five carriers and Third one, yet
    // both are refused, since the count is taken over the shared vector.
    SetLimit(Carriers.Size());
    for (TKeyCarrierCollector* collector : {&Collector, &MainCollector, &ThirdCollector}) {
        EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_EQ(collector->InsertCarrier(), nullptr); }).empty());
    }
    EXPECT_EQ(Carriers.Size(), 5u);
    // A mixer of the project records its inserts; at the limit it records nothing either.
    Testing::TTestMixer fourth(&Device);
    (void)fourth.SetID(3, 0);
    TKeyCarrierCollector fourthCollector(&fourth, &Carriers, 0);
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_EQ(fourthCollector.InsertCarrier(), nullptr); }).empty());
    // Room for exactly one more, so the collector that was just refused can now insert.
    SetLimit(Carriers.Size() + 1);
    IKeyCarrier* made = nullptr;
    const std::vector<std::string> labels =
        UndoLabelsOf([&] { made = fourthCollector.InsertCarrier(); });
    ASSERT_NE(made, nullptr);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].rfind("Insert VKey Carrier", 0), 0u) << labels[0];
    EXPECT_EQ(dynamic_cast<IVirtualMixerVirtualChild*>(made)->GetMixerID(), 3);

    Carriers.Clear();
    SetLimit(0);
    EXPECT_EQ(Collector.InsertCarrier(), nullptr) << "0 stops every insert";
}

TEST_F(CollectorMembershipTest, ANewCarrierBelongsToTheMixerOfItsCollection)
{
    auto mixerOf = [](IKeyCarrier* carrier) {
        auto* child = dynamic_cast<IVirtualMixerVirtualChild*>(carrier);
        return child ? child->GetMixerID() : IVirtualMixerVirtualChild::NoMixer;
    };
    EXPECT_EQ(mixerOf(SubCollector.InsertCarrier()), 1);
    EXPECT_EQ(mixerOf(ThirdCollector.InsertCarrier()), 2);
    // The device's collection has no mixer of its own, and its new carriers go to mixer 0.
    EXPECT_EQ(mixerOf(Collector.InsertCarrier()), 0);
    EXPECT_EQ(SubCollector.GetKeyCount(), 2) << "a new carrier has no key yet";
}

TEST_F(CollectorMembershipTest, DeletingAKeyWithoutCarrierOrADeadKey)
{
    TKey loose(nullptr);
    IKey* key = &loose;
    // A key without carrier deletes nothing, yet the caller's pointer is cleared, while the key of
    // a carrier already deleted leaves the pointer as it was. The return value, not the pointer,
    // tells whether a carrier went.
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_FALSE(Collector.DeleteCarrier(key)); }).empty());
    EXPECT_EQ(key, nullptr);

    IKey* dead = KeyOf(4);
    Carriers.DeleteElem(&CarrierAt(4));
    IKey* const kept = dead;
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_FALSE(Collector.DeleteCarrier(dead)); }).empty());
    EXPECT_EQ(dead, kept);
    EXPECT_EQ(Carriers.Size(), 4u);
}

TEST_F(CollectorMembershipTest, InsertsAndDeletesAreUndone)
{
    Bo_ns::IUndoManager& undo = Project.Undo;
    undo.BeginEditOperation();
    ASSERT_NE(Collector.InsertCarrier(), nullptr);
    // The edit operation bundles the steps of the insert, so a single Undo takes the new carrier
    // back whole.
    undo.EndEditOperation(u"Insert");
    EXPECT_EQ(Carriers.Size(), 6u);
    undo.Undo();
    ASSERT_EQ(Carriers.Size(), 5u);

    // This is the only carrier of Third, with id 3 and mixer 2. Undo must bring it back at the
    // same position, with its id, mixer and key.
    IKey* key = KeyOf(2);
    undo.BeginEditOperation();
    EXPECT_TRUE(Collector.DeleteCarrier(key));
    undo.EndEditOperation(u"Delete");
    EXPECT_EQ(Carriers.Size(), 4u);
    EXPECT_EQ(ThirdCollector.GetKeyCount(), 0);
    undo.Undo();
    ASSERT_EQ(Carriers.Size(), 5u);
    EXPECT_EQ(ThirdCollector.GetKeyCount(), 1);
    EXPECT_EQ(CarrierAt(2).GetID(), 3u);
    EXPECT_EQ(CarrierAt(2).GetMixerID(), 2);
}

TEST_F(KeyCarrierCollectorTest, TheCollectionHasNoTextOfItsOwn)
{
    EXPECT_EQ(Collector.GetInfoText(), u"(unknown)");
}

TEST_F(KeyCarrierCollectorTest, CarriersAreAddedUpToTheLimitWithIdsAndTheMixer)
{
    std::vector<IKeyCarrier*> added;
    for (std::uint32_t n = 0; n < CarrierLimit; ++n) {
        const std::vector<std::string> labels =
            UndoLabelsOf([&] { added.push_back(Collector.InsertCarrier()); });
        ASSERT_NE(added.back(), nullptr);
        // The vector, then the new carrier's mixer, which is set as the user would set it.
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0].rfind("Insert VKey Carrier", 0), 0u) << labels[0];
        EXPECT_NE(labels[1].find("MIXERID"), std::string::npos) << labels[1];
    }
    for (std::uint32_t n = 0; n < CarrierLimit; ++n) {
        auto* carrier = dynamic_cast<TVirtualKeysCarrier*>(added[n]);
        ASSERT_NE(carrier, nullptr);
        // Ids count up from 1 in the order of insertion, and carriers made through the device's
        // collection get mixer 0.
        EXPECT_EQ(carrier->GetID(), n + 1);
        EXPECT_EQ(carrier->GetMixerID(), 0);
        EXPECT_EQ(carrier->GetParent(), &Carriers);
    }

    // At the limit nothing is added and nothing recorded.
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_EQ(Collector.InsertCarrier(), nullptr); }).empty());
    EXPECT_EQ(Carriers.Size(), CarrierLimit);
}

TEST_F(KeyCarrierCollectorTest, TheBuiltInLimitOfTheSmallControllerIsNone)
{
    ASSERT_NE(Database, nullptr);
    // A data set without the limit leaves it to the program's table.
    ASSERT_NE(AddDataSet(0x08020100, {}), nullptr);
    // The vector is empty, so the refusal comes from the limit for type 743 alone. With type 0 the
    // same collector inserts, which shows that the type is read at each insert.
    Device.ControllerType = 743;
    EXPECT_EQ(Collector.InsertCarrier(), nullptr);
    Device.ControllerType = 0;
    EXPECT_NE(Collector.InsertCarrier(), nullptr);
}

TEST_F(KeyCarrierCollectorTest, DeletingAKeyDeletesItsCarrier)
{
    TVirtualKeysCarrier& kept = AddCarrier();
    TVirtualKeysCarrier& deleted = AddCarrier();
    IKey* key = deleted.InsertKey();
    ASSERT_NE(key, nullptr);
    const std::vector<std::string> labels =
        UndoLabelsOf([&] { EXPECT_TRUE(Collector.DeleteCarrier(key)); });
    // A key is enough to name its carrier: the whole carrier goes in one recorded step, and the
    // caller's pointer becomes null.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rfind("Delete VKey Carrier", 0), 0u) << labels[0];
    EXPECT_EQ(key, nullptr);
    ASSERT_EQ(Carriers.Size(), 1u);
    EXPECT_EQ(Carriers.GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(&kept));

    // Through the carrier face as well.
    IKey* other = kept.InsertKey();
    EXPECT_TRUE(Collector.DeleteKey(other));
    EXPECT_EQ(Carriers.Size(), 0u);
}

TEST_F(KeyCarrierCollectorTest, AKeyOfNoCarrierOfTheVectorIsLeftAlone)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    TVirtualKeysCarrier alone(nullptr, 7);
    IKey* foreign = alone.InsertKey();
    ASSERT_NE(foreign, nullptr);
    IKey* none = nullptr;
    EXPECT_TRUE(UndoLabelsOf([&] {
                    EXPECT_FALSE(Collector.DeleteCarrier(foreign));
                    EXPECT_FALSE(Collector.DeleteCarrier(none));
                }).empty());
    // A key whose carrier lies outside the vector keeps its carrier, and the caller's pointer is
    // not cleared, unlike that of a key without any carrier.
    EXPECT_EQ(foreign, alone.GetKeyByNumber(1));
    EXPECT_EQ(Carriers.GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(&carrier));
}

TEST_F(KeyCarrierCollectorTest, TheCollectionAnswersForItsVector)
{
    EXPECT_EQ(Collector.GetTargetVector(), static_cast<Bo_ns::IBOBaseVector*>(&Carriers));
    EXPECT_EQ(Collector.GetTarget(), static_cast<Bo_ns::IBlockObject*>(&Carriers));
    EXPECT_EQ(Collector.GetVirtualMixer(), nullptr);
    EXPECT_EQ(Collector.GetMixerID(), IVirtualMixerVirtualChild::NoMixer);
    EXPECT_EQ(Collector.GetKeyIDBase(), 0u);
    // Its keys take their addresses as those of its first carrier.
    EXPECT_EQ(Collector.GetKeyLogicMode(), 0);
    (void)AddCarrier();
    EXPECT_EQ(Collector.GetKeyLogicMode(), 1);
    const Testing::TBytes bytes = Write(Collector, 0);
    // The collection writes no inner blocks though its vector holds a carrier: it is a view, and
    // the carriers are not stored through it.
    EXPECT_TRUE(Testing::InnerBlocks(bytes).empty());
}

}  // namespace
