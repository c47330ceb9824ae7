/*
 * Enters fake pot ranges in a real net device and checks how the project filters, sorts and names
 * them, then how it renames stream names when the project ID changes. Ranges are registered
 * through the device's allocation provider, and the project finds them by device number and a bit
 * set of kinds. Listing goes from the count to each index, and each query gathers the ranges anew.
 * The stream name tests reuse the same project and device, with names registered on creation.
 */
#include "../Ids/FakeRanges.h"
#include "ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;
using Testing::TFakePotRange;

constexpr std::uint32_t DeviceNumber = 3;
// The device's audio system holds ranges of the balance kinds 16 to 19 itself: the tests
// enter ranges of other kinds.
constexpr std::uint32_t KindDisplay = 20;

class TFakeEncoder : public IEncoder
{
public:
    UString GetEncoderLabel(bool /*withSide*/) const override { return Text; }
    bool SetLabel(Platform::UStringView label) override
    {
        Text = UString(label);
        return true;
    }
    IQVObject* AsQVO() override { return Object; }
    std::uint16_t GetProviderOffset() const override { return 0; }
    std::uint32_t GetLocalNumber(std::uint32_t /*encoderType*/) override { return 0; }
    Bo_ns::IBlockObject* GetOwnerUnit(bool /*resolveHost*/) override { return nullptr; }
    IPotProviderID* GetPotProvider() override { return Provider; }
    std::uint32_t GetEncoderType() const override { return 0; }

    UString Text;
    IQVObject* Object = nullptr;
    IPotProviderID* Provider = nullptr;
};

class TEncodedPotRange : public TFakePotRange
{
public:
    using TFakePotRange::TFakePotRange;
    IEncoder* FindEncoder() override { return Encoder; }
    // Null means that the range has no encoder, which the encoder list shows as "(unknown)".
    IEncoder* Encoder = nullptr;
};

class TStageUnit : public Testing::TTestIOUnit<>
{
public:
    TStageUnit()
        : TTestIOUnit(nullptr, 4, false, 0)
    {}
    UString GetLabel() const override { return u"Stage"; }
    std::int32_t GetUnitKind() const override { return 1; }
};

class QVProjectPotsTest : public ProjectFixture
{
protected:
    QVProjectPotsTest()
    {
        // `Device` and `Base` are two interfaces of the same inserted object. The number given to
        // it next is what the queries look it up by.
        Device = dynamic_cast<TQVObject*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        (void)Device->SetID(DeviceNumber, 0);
        Base = dynamic_cast<IBaseDevice*>(Device);
    }

    /// Enters ranges (kind, address) in the device's lists, in that order.
    void AddRanges(const std::vector<std::pair<std::uint32_t, std::uint16_t>>& ranges)
    {
        for (const auto& [kind, address] : ranges) {
            // The constructor takes the address before the kind, the reverse of the pairs passed
            // in.
            auto range = std::make_unique<TEncodedPotRange>(address, 1, kind, true);
            range->AllocateIn(*Base->AsAllocProvider());
            // The vector holds pointers, so a registered range keeps its address when the vector
            // grows.
            Ranges.push_back(std::move(range));
        }
    }

    std::vector<std::pair<std::uint32_t, std::uint16_t>> Listed(const TPotFilter& kinds)
    {
        std::vector<std::pair<std::uint32_t, std::uint16_t>> listed;
        // The count bounds the index loop, so it must come from the same filter and device number
        // as the lookups.
        const std::uint32_t count = Project->CollectPotProviders(kinds, DeviceNumber);
        for (std::uint32_t index = 0; index < count; ++index) {
            IPotProviderID* provider = Project->GetPotProvider(kinds, DeviceNumber, index);
            listed.emplace_back(provider->GetKind(), provider->GetEncoderAddr());
        }
        return listed;
    }

    std::unique_ptr<TQVProject> Project = NewProject();
    TQVObject* Device = nullptr;
    IBaseDevice* Base = nullptr;
    // Declared after `Project` and so destroyed before it, while the device the ranges were
    // entered in still exists.
    std::vector<std::unique_ptr<TEncodedPotRange>> Ranges;
};

TEST(PotProviderKinds, MembersAreBitsOfFourBytes)
{
    const TPotFilter kinds = MakePotProviderKinds({0, 9, 25, 26, 40});
    // Kind k is bit k % 8 of byte k / 8. Kind 9 gives byte 1, bit 1, and kind 25 gives byte 3, bit
    // 1, both 0x02. Kinds above 25 are dropped: 26 would have been 0x04 in the last byte.
    EXPECT_EQ(kinds, (TPotFilter{0x01, 0x02, 0x00, 0x02}));
    EXPECT_TRUE(IsPotProviderKindIn(kinds, 25));
    EXPECT_FALSE(IsPotProviderKindIn(kinds, 26));
    // The upper limit holds in the query too, even for a filter with every bit set.
    EXPECT_FALSE(IsPotProviderKindIn(TPotFilter{0xFF, 0xFF, 0xFF, 0xFF}, 26));
    EXPECT_FALSE(IsPotProviderKindIn(kinds, 1));
}

TEST(PotProviderKinds, RankTable)
{
    // Indexed by kind. Kinds 16 to 19 have ranks 1 to 4 and so come before kind 1 with rank 10,
    // while kind 20 with rank 16 falls between kinds 5 and 6. The kinds without a place of their
    // own have rank 0.
    const std::uint32_t ranks[26] = {0, 10, 11, 12, 13, 14, 45, 0,  0,  0,  0,  0,  0,
                                     0, 0,  0,  1,  2,  3,  4,  16, 17, 18, 19, 20, 21};
    for (std::uint32_t kind = 0; kind < 26; ++kind)
        EXPECT_EQ(GetPotKindRank(kind), ranks[kind]) << kind;
    EXPECT_EQ(GetPotKindRank(26), 0u);
}

TEST_F(QVProjectPotsTest, SortedByKindRankThenAddress)
{
    // Entered out of order on purpose. The ranks are 10 for kind 1, 12 for kind 3 and 16 for kind
    // 20, and the two ranges of kind 3 are then ordered by address, 4 before 9.
    AddRanges({{KindDisplay, 1}, {1, 2}, {3, 9}, {3, 4}, {0, 1}});
    using TList = std::vector<std::pair<std::uint32_t, std::uint16_t>>;
    EXPECT_EQ(Listed(MakePotProviderKinds({0, 1, 3, KindDisplay})),
              (TList{{1, 2}, {3, 4}, {3, 9}, {KindDisplay, 1}}))
        << "kind 0 is never listed";
    EXPECT_EQ(Listed(MakePotProviderKinds({3})), (TList{{3, 4}, {3, 9}}));
    // Listing keeps every range of the device's own list.
    const TPotProviderIDs& registered = Base->AsAllocProvider()->GetRegisteredPotProviders();
    // The range of kind 0 counts here as well: it is left out of listings but remains registered.
    EXPECT_EQ(registered.size(), 9u) << "five of the test and the audio system's four";
}

TEST_F(QVProjectPotsTest, GlobalKindWithoutDeviceListsOnlyTheGlobalPots)
{
    // The device has a range of kind 5, yet the query with device number 0 must not pick it up.
    AddRanges({{5, 7}});
    // The project has no global pots yet.
    EXPECT_EQ(Project->CollectPotProviders(MakePotProviderKinds({5}), 0), 0u);
    EXPECT_EQ(Project->CollectPotProviders(MakePotProviderKinds({5}), DeviceNumber), 1u);
}

TEST_F(QVProjectPotsTest, IndexBeyondTheListOrNoDeviceIsNull)
{
    AddRanges({{1, 2}});
    const TPotFilter kinds = MakePotProviderKinds({1});
    EXPECT_NE(Project->GetPotProvider(kinds, DeviceNumber, 0), nullptr);
    // Index 1 is the first one past a list of a single range. An unknown device number behaves
    // like an empty list.
    EXPECT_EQ(Project->GetPotProvider(kinds, DeviceNumber, 1), nullptr);
    EXPECT_EQ(Project->GetPotEncoder(kinds, DeviceNumber, 1), nullptr);
    EXPECT_EQ(Project->GetPotProvider(kinds, 99, 0), nullptr);
    EXPECT_EQ(Project->CollectPotProviders(kinds, 99), 0u);
}

TEST_F(QVProjectPotsTest, EveryCallCollectsAgain)
{
    AddRanges({{1, 2}});
    const TPotFilter kinds = MakePotProviderKinds({1, KindDisplay});
    EXPECT_EQ(Project->GetPotProvider(kinds, DeviceNumber, 0)->GetKind(), 1u);
    // Address 1 sorts ahead of address 2, so index 0 now means another range, with no collect call
    // in between. An index is therefore good only until the ranges change.
    AddRanges({{1, 1}});
    EXPECT_EQ(Project->GetPotProvider(kinds, DeviceNumber, 0)->GetEncoderAddr(), 1u);
}

TEST_F(QVProjectPotsTest, EncoderListNamesUnknownWithoutEncoder)
{
    AddRanges({{1, 2}, {KindDisplay, 5}});
    TFakeEncoder encoder;
    encoder.Text = u"Pan";
    encoder.Object = Device;
    encoder.Provider = Ranges[0].get();
    // Only the first range gets an encoder, so the list must show one named and one unknown entry.
    Ranges[0]->Encoder = &encoder;
    const TPotFilter kinds = MakePotProviderKinds({1, KindDisplay});
    EXPECT_EQ(Project->GetPotEncoder(kinds, DeviceNumber, 0), &encoder);
    EXPECT_EQ(Project->GetPotEncoder(kinds, DeviceNumber, 1), nullptr);

    Bo_ns::TObjectsList list;
    EXPECT_EQ(&Project->ListPotEncoders(kinds, DeviceNumber, list), &list);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0].GetCaption(), u"Pan");
    // The ID is the encoder address of the range. The unknown entry gets ID 0 and no object,
    // although its range has address 5.
    EXPECT_EQ(list[0].GetID(), 2);
    EXPECT_EQ(list[0].GetObject<Bo_ns::IBlockObject>(), Device);
    EXPECT_EQ(list[1].GetCaption(), u"(unknown)");
    EXPECT_EQ(list[1].GetID(), 0);
    EXPECT_EQ(list[1].GetObject<Bo_ns::IBlockObject>(), nullptr);
}

TEST_F(QVProjectPotsTest, EncoderOfAUnitNamesTheUnit)
{
    AddRanges({{3, 6}});
    TStageUnit unit;
    // The pot belongs to the unit, and this is what adds the unit's label in brackets to the
    // caption. The device used as object in the test before gave the plain caption.
    TQVObject pot(&unit, 5, false, 0);
    TFakeEncoder encoder;
    encoder.Text = u"Gain";
    encoder.Object = &pot;
    encoder.Provider = Ranges[0].get();
    Ranges[0]->Encoder = &encoder;
    Bo_ns::TObjectsList list;
    (void)Project->ListPotEncoders(MakePotProviderKinds({3}), DeviceNumber, list);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0].GetCaption(), u"Gain (Stage)");
    EXPECT_EQ(list[0].GetID(), 6);
}

class QVProjectStreamNamesTest : public QVProjectPotsTest
{
protected:
    TStreamNameID& Name(const char16_t* text)
    {
        // The text is set through the qualified base class call, which skips virtual dispatch and
        // so any override of `SetText`.
        Names.push_back(std::make_unique<TStreamNameID>(Device, nullptr));
        (void)Names.back()->TBVarString2::SetText(text);
        // The reference stays good while the vector grows, since only pointers move, and ends when
        // `Names` is cleared.
        return *Names.back();
    }

    std::vector<std::unique_ptr<TStreamNameID>> Names;
};

TEST_F(QVProjectStreamNamesTest, LastComponentFollowsTheProjectID)
{
    // Only this name qualifies. The others differ in one letter, have a single dot after the @, or
    // have no @ at all, and each must stay untouched.
    TStreamNameID& match = Name(u"Mic@DEV1.Out.ABCD");
    TStreamNameID& other = Name(u"Mic@DEV1.Out.ABCE");
    TStreamNameID& oneDot = Name(u"Mic@DEV1ABCD.ABCD");
    TStreamNameID& noAt = Name(u"DEV1.Out.ABCD");
    // The argument 4 selects the registered list, while the expected size of 4 is the number of
    // names made above.
    ASSERT_EQ(Project->GetRegisteredValues(4)->size(), 4u);
    EXPECT_TRUE(Project->RenameStreamNames(u"ABCD", u"WXYZ", 0));
    EXPECT_EQ(match.GetText(), u"Mic@DEV1.Out.WXYZ");
    EXPECT_EQ(other.GetText(), u"Mic@DEV1.Out.ABCE");
    EXPECT_EQ(oneDot.GetText(), u"Mic@DEV1ABCD.ABCD");
    EXPECT_EQ(noAt.GetText(), u"DEV1.Out.ABCD");
    EXPECT_FALSE(Project->RenameStreamNames(u"ABCD", u"WXYZ", 0)) << "nothing matched";
}

TEST_F(QVProjectStreamNamesTest, EachLevelChoosesItsComponent)
{
    struct TCase
    {
        std::int32_t Level;
        const char16_t* Before;
        const char16_t* After;
    };
    // Levels count from the end of the name: 0 is the last component and 3 the part before the @.
    const TCase cases[] = {{3, u"ABCD@y.z.w", u"WXYZ@y.z.w"},
                           {2, u"x@ABCD.z.w", u"x@WXYZ.z.w"},
                           {1, u"x@y.ABCD.w", u"x@y.WXYZ.w"},
                           {0, u"x@y.z.ABCD", u"x@y.z.WXYZ"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Level);
        TStreamNameID& name = Name(c.Before);
        for (const std::int32_t other : {0, 1, 2, 3}) {
            if (other != c.Level) {
                // The wrong levels are tried first, while the old ID is still in the name, so a
                // false shows that the level was respected.
                EXPECT_FALSE(Project->RenameStreamNames(u"ABCD", u"WXYZ", other));
            }
        }
        EXPECT_EQ(name.GetText(), c.Before);
        EXPECT_TRUE(Project->RenameStreamNames(u"ABCD", u"WXYZ", c.Level));
        EXPECT_EQ(name.GetText(), c.After);
        Names.clear();
    }
    EXPECT_FALSE(Project->RenameStreamNames(u"ABCD", u"WXYZ", 4));
}

TEST_F(QVProjectStreamNamesTest, ProjectIDChangeRenamesTheSubscriptions)
{
    (void)Project->SetPropValue(u"ProjectID", UString(u"ABCD"));
    // Created between the two ID changes, so it carries the old ID when the second one arrives. No
    // rename is called by hand: setting the property does it.
    TStreamNameID& name = Name(u"Mic@DEV1.Out.ABCD");
    (void)Project->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    EXPECT_EQ(name.GetText(), u"Mic@DEV1.Out.WXYZ");
}

}  // namespace
