/*
 * Checks how ranges of pot addresses are placed, listed, resized, stored and tied to encoders. The
 * first tests run the free search, the sorting and the lookup on fake ranges without a project.
 * The rest use real TPotProviderID objects in the fixture's project: a range takes a free base
 * when it is made with a count, enters the allocated list and, if it registers, the registered
 * list of its device or of the project, and leaves them when it is resized to 0 or destroyed. Base
 * 0 means no place. Since bases are handed out in order of creation, the declaration order decides
 * the expected addresses.
 */
#include "FakeRanges.h"
#include "PotFixture.h"

#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TFakePotRange;

// The list holds plain pointers into the vector, which keeps owning the ranges and has to outlive
// it.
TPotProviderIDs ListOf(const std::vector<std::unique_ptr<TFakePotRange>>& ranges)
{
    TPotProviderIDs list;
    for (const auto& range : ranges)
        list.push_back(range.get());
    return list;
}

TEST(PotProviderIDTest, FindFreePotRangeSeesTheShiftedArea)
{
    std::vector<std::unique_ptr<TFakePotRange>> ranges;
    // The first range covers 1 to 0x1FFF and the second 0x2000 to 0x2009, with no gap between
    // them, so the search has to pass both and ends at 0x200A.
    ranges.push_back(std::make_unique<TFakePotRange>(1, 0x1FFF));
    ranges.push_back(std::make_unique<TFakePotRange>(0x2000, 10));
    const TPotProviderIDs list = ListOf(ranges);
    // In and out: the search begins at this address and leaves its result here, so it has to be
    // set before each call.
    std::uint16_t start = 1;
    EXPECT_TRUE(FindFreePotRange(start, 5, 0xFFFF, list, nullptr));
    EXPECT_EQ(start, 0x200A);
}

TEST(PotProviderIDTest, FindFreePotRangeFollowsTheLogicSearch)
{
    struct TCase
    {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;
        std::uint16_t count;
        std::uint32_t capacity;
        bool found;
        // Checked for failed searches too, because the start is passed by reference and may have
        // moved by then.
        std::uint16_t foundStart;
    };
    // Start plus count must stay below the capacity: 1 + 510 = 511 fits into 512, 1 + 511 = 512
    // does not. The ranges 1 to 4 and 8 to 9 leave exactly the three addresses 5 to 7. The last
    // row moves from 1 to 0xFFF0 and then by 0x20 to 0x10010, of which 16 bits keep 0x10; that
    // must count as no room and not as a free low address.
    const TCase cases[] = {
        {"empty list", {}, 510, 512, true, 1},
        {"one address too many", {}, 511, 512, false, 1},
        {"the gap between two ranges", {{1, 4}, {8, 2}}, 3, 512, true, 5},
        {"a range at the top cannot wrap the candidate", {{0xFFF0, 0x20}}, 1, 0xFFFF, true, 1},
        {"behind a range at the top", {{1, 0xFFEF}, {0xFFF0, 0x20}}, 1, 0xFFFF, false, 0x10},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Built anew for each case and kept in a local, because the list passed to the search
        // merely points at the ranges.
        std::vector<std::unique_ptr<TFakePotRange>> ranges;
        for (const auto& [first, count] : test.ranges)
            ranges.push_back(std::make_unique<TFakePotRange>(first, count));
        std::uint16_t start = 1;
        EXPECT_EQ(FindFreePotRange(start, test.count, test.capacity, ListOf(ranges), nullptr),
                  test.found);
        EXPECT_EQ(start, test.foundStart);
    }
}

TEST(PotProviderIDTest, SortPotProvidersOrdersByAddressThenFlag)
{
    TFakePotRange flaggedAt5(5, 1, 3, true);
    TFakePotRange plainAt5(5, 1, 3, false);
    TFakePotRange secondPlainAt5(5, 2, 3, false);
    TFakePotRange at3(3, 1, 3, true);
    TFakePotRange offsetTo4(1, 1, 3, true);
    // The effective address is base plus offset, 1 + 3 = 4, so this range sorts behind the one at
    // 3 although its base is lower.
    offsetTo4.Offset = 3;
    TPotProviderIDs list{&flaggedAt5, &plainAt5, &at3, &secondPlainAt5, &offsetTo4};
    SortPotProviders(list);
    // At address 5 the plain ranges come before the flagged one. The two plain ones compare as
    // equal, whatever their counts, and keep the order they had in the list.
    EXPECT_EQ(list, (TPotProviderIDs{&at3, &offsetTo4, &plainAt5, &secondPlainAt5, &flaggedAt5}));
    EXPECT_TRUE(ComparePotProviderIDs(&plainAt5, &flaggedAt5));
    EXPECT_FALSE(ComparePotProviderIDs(&flaggedAt5, &plainAt5));
    // False in both directions means equal. A comparison that called both smaller would break the
    // strict ordering that sorting needs.
    EXPECT_FALSE(ComparePotProviderIDs(&plainAt5, &secondPlainAt5));
    EXPECT_FALSE(ComparePotProviderIDs(&secondPlainAt5, &plainAt5));
}

TEST(PotProviderIDTest, FindPotRangeContainingLooksAtStoredRanges)
{
    TFakePotRange before(1, 4);    // 1..4
    TFakePotRange holding(10, 3);  // 10..12
    // Overlaps the range before it at 12, so a search for 12 has two candidates and must return
    // the first, index 1.
    TFakePotRange alsoHolding(12, 1);
    TPotProviderIDs list{&before, &holding, &alsoHolding};
    struct TCase
    {
        std::uint16_t address;
        int expected;  // index into list, 3 for none
    };
    // Covers both ends of the ranges and the addresses next to them: 4 and 12 are the last ones
    // inside, 5 and 13 the first ones outside.
    const TCase cases[] = {{10, 1}, {12, 1}, {13, 3}, {4, 0}, {5, 3}, {0, 3}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.address);
        TFakePotRange range(test.address, 1);
        const auto found = FindPotRangeContaining(list.begin(), list.end(), range);
        EXPECT_EQ(found - list.begin(), test.expected);
    }
    // The effective address counts for the range asked; the search starts where it is told.
    TFakePotRange shifted(2, 1);
    shifted.Offset = 10;
    EXPECT_EQ(FindPotRangeContaining(list.begin() + 2, list.end(), shifted) - list.begin(), 2);
    EXPECT_EQ(FindPotRangeContaining(list.end(), list.end(), shifted), list.end());
}

// The ranges themselves, in a project with device 3.

using PotTesting::PotFixture;
using testing::ElementsAre;
using testing::StartsWith;

// Adds helpers for checking list membership and for making ids that the ranges can find by
// themselves.
class PotRangeTest : public PotFixture
{
protected:
    std::string HolderLabel() const { return Platform::UStringToUtf8(Holder.GetLabel()); }

    // Counts instead of just finding, so that a range entered twice shows up as 2.
    static std::size_t CountOf(const TPotProviderIDs& list, const IPotProviderID* range)
    {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), range));
    }

    /// A pot id of the holder in the project's register.
    std::unique_ptr<TPotID> HeldPotID(std::uint32_t value)
    {
        // Uses the same value register as the pot-id properties. The tests below depend on it: a
        // range has to discover these ids without being handed them.
        auto id = std::make_unique<TPotID>(&Holder, Project.GetRegisteredValues(3));
        id->Clear();
        (void)id->SetValue(value);
        return id;
    }
};

TEST_F(PotRangeTest, PlacesAndAddressesOfRanges)
{
    // The project's range of global pots takes the first addresses of an empty project.
    TPotProviderID global(&ProjectHolder, 5, 20, false, nullptr);
    EXPECT_EQ(global.GetAddrRef(), 1);
    EXPECT_EQ(global.GetDevice(), nullptr);
    EXPECT_EQ(CountOf(Project.GetAllocatedPotProviders(), &global), 1u);
    EXPECT_EQ(CountOf(Project.GetRegisteredPotProviders(), &global), 0u);

    // A global pot is a view of one address of that range: device byte 0, address base + 3.
    TPotProviderID pot(&ProjectHolder, 5, global.GetAddrRef(), IPotProviderID::NoOffset);
    EXPECT_EQ(CountOf(Project.GetRegisteredPotProviders(), &pot), 0u);
    // Setting the offset registers the view. Base 1 plus 3 gives address 4. Setting the same
    // offset again reports no change.
    EXPECT_TRUE(pot.SetOffset(3));
    EXPECT_FALSE(pot.SetOffset(3));
    EXPECT_EQ(pot.GetPotID().GetValue(), 0x00000004u);
    EXPECT_EQ(CountOf(Project.GetRegisteredPotProviders(), &pot), 1u);

    // Ranges of a device follow each other in the device and carry its number.
    TPotProviderID first(&Holder, 3, 2, true, nullptr);
    TPotProviderID second(&Holder, 4, 1, true, nullptr);
    EXPECT_EQ(first.GetAddrRef(), 1);
    EXPECT_EQ(second.GetAddrRef(), 3);
    EXPECT_EQ(second.GetDevice(), &Device);
    EXPECT_EQ(second.GetPotID().GetValue(), 0x03000003u);
    EXPECT_EQ(CountOf(Device.GetRegisteredPotProviders(), &second), 1u);

    // No room below 512: the base stays and the range stays out of the list.
    TPotProviderID tooLarge(&Holder, 3, 600, true, nullptr);
    EXPECT_EQ(tooLarge.GetAddrRef(), 0);
    EXPECT_EQ(CountOf(Device.GetAllocatedPotProviders(), &tooLarge), 0u);
}

TEST_F(PotRangeTest, RangesLeaveTheirListsWhenDestroyed)
{
    // Measured as a difference, so the test does not depend on how many ranges exist beforehand.
    const std::int32_t live = TPotProviderID::GetInstanceCount();
    {
        TPotProviderID range(&Holder, 3, 1, true, nullptr);
        EXPECT_EQ(TPotProviderID::GetInstanceCount(), live + 1);
        EXPECT_EQ(Device.GetAllocatedPotProviders().size(), 1u);
        EXPECT_EQ(Device.GetRegisteredPotProviders().size(), 1u);
    }
    EXPECT_EQ(TPotProviderID::GetInstanceCount(), live);
    EXPECT_TRUE(Device.GetAllocatedPotProviders().empty());
    EXPECT_TRUE(Device.GetRegisteredPotProviders().empty());
}

// A project of many pots (a file's list of global pots) registers each once and lets them
// leave newest first without searching its list for each: at this count a search per pot
// would take minutes, the list's own work a moment.
TEST_F(PotRangeTest, ManyPotsEnterAndLeaveTheRegistrationListOnce)
{
    // Must stay below 65536: the loop counts in 16 bits and would never reach a higher limit. The
    // highest address is 1 + 59999 = 60000, which fits as well.
    constexpr std::uint16_t Pots = 60'000;
    // Reserves the base that the views share. It does not register itself, so the registered list
    // below holds the views and nothing else.
    TPotProviderID global(&ProjectHolder, 5, 20, false, nullptr);
    std::vector<std::unique_ptr<TPotProviderID>> pots;
    for (std::uint16_t offset = 0; offset < Pots; ++offset) {
        pots.push_back(std::make_unique<TPotProviderID>(&ProjectHolder, 5, global.GetAddrRef(),
                                                        IPotProviderID::NoOffset));
        // The offset may go past the 20 reserved addresses; a view is not held to the count of
        // that range. This call is what enters the pot into the list.
        ASSERT_TRUE(pots.back()->SetOffset(offset));
    }
    const TPotProviderIDs& registered = Project.GetRegisteredPotProviders();
    ASSERT_EQ(registered.size(), std::size_t{Pots});
    // First and last entry show that the list keeps the order of registration, which is what makes
    // leaving from the back cheap.
    EXPECT_EQ(registered.front(), pots.front().get());
    EXPECT_EQ(registered.back(), pots.back().get());
    // Removing from the back destroys the newest pot first.
    while (!pots.empty())
        pots.pop_back();
    EXPECT_TRUE(registered.empty());
}

TEST_F(PotRangeTest, ARangeLeavesTheListsItEnteredAfterItsOwnerMoved)
{
    TQVObject owner(&Device, 40, false, 0);
    auto range = std::make_unique<TPotProviderID>(&owner, 3, 1, true, nullptr);
    // From here on the owner's parents lead to the project, while the range still stands in the
    // lists of the device. It has to leave the lists it entered, not those its owner would lead to
    // now.
    ASSERT_TRUE(owner.SetParent(&Project));
    range.reset();
    EXPECT_TRUE(Device.GetAllocatedPotProviders().empty());
    EXPECT_TRUE(Device.GetRegisteredPotProviders().empty());
    EXPECT_TRUE(Project.GetAllocatedPotProviders().empty());

    // The device it left may go first.
    auto from = std::make_unique<Testing::TTestDevice>(4, IBaseDevice::KindFamily, &Project);
    // A device made by hand needs the same wiring as the fixture's: an allocation provider and an
    // entry in the project's map.
    from->AllocProvider = from.get();
    Project.Devices[4] = from.get();
    ASSERT_TRUE(owner.SetParent(from.get()));
    range = std::make_unique<TPotProviderID>(&owner, 3, 1, true, nullptr);
    // Moves the owner away while the device still lives, so that destroying the device does not
    // concern the owner. The range was entered in device 4 and stays tied to it.
    ASSERT_TRUE(owner.SetParent(&Device));
    // The map holds a plain pointer, so the entry goes before the device is destroyed.
    Project.Devices.erase(4);
    from.reset();
    // The range now outlives the device whose lists it entered, and its destructor must not reach
    // for them.
    range.reset();
    EXPECT_TRUE(Device.GetAllocatedPotProviders().empty());
    EXPECT_TRUE(Device.GetRegisteredPotProviders().empty());
}

TEST_F(PotRangeTest, ResizingClearsThePotIDsOfTheOldRange)
{
    // Occupies the addresses 1 to 4, which puts the range under test at 5.
    TPotProviderID blocker(&Holder, 3, 4, false, nullptr);
    TPotProviderID range(&Holder, 3, 1, true, nullptr);
    ASSERT_EQ(range.GetAddrRef(), 5);
    const auto referring = HeldPotID(0x03000005);
    const auto other = HeldPotID(0x03000001);
    // The count is already 1, so nothing happens and the ids that refer to the range stay as they
    // are.
    EXPECT_FALSE(range.SetAddrRange(1));

    (void)blocker.SetAddrRange(0);
    const std::vector<std::string> labels =
        UndoLabelsOf([&] { EXPECT_TRUE(range.SetAddrRange(2)); });
    EXPECT_EQ(referring->GetValue(), 0u);
    // This id keeps its value because it did not name the old address 5. After the resize the
    // range happens to begin at 1, the address this id holds.
    EXPECT_EQ(other->GetValue(), 0x03000001u);
    // The provider has left its list already, so the cleared id names no pot any more.
    EXPECT_THAT(labels, testing::Contains("Remove '" + HolderLabel() + "'.'PotID'='(none)'"));
    // A new base from the free search: the blocker is gone, so the range starts at 1.
    EXPECT_EQ(range.GetAddrRef(), 1);
    EXPECT_EQ(static_cast<const IPotProviderID&>(range).GetCount(), 2);
    EXPECT_EQ(CountOf(Device.GetRegisteredPotProviders(), &range), 1u);

    // Size 0 gives up the place altogether: the base returns to 0 and the range is in neither
    // list.
    EXPECT_TRUE(range.SetAddrRange(0));
    EXPECT_EQ(range.GetAddrRef(), 0);
    EXPECT_EQ(CountOf(Device.GetAllocatedPotProviders(), &range), 0u);
    EXPECT_EQ(CountOf(Device.GetRegisteredPotProviders(), &range), 0u);
}

TEST_F(PotRangeTest, ARangeSizedLaterIsRegisteredOnce)
{
    // Made without addresses, the range has nothing to register yet.
    TPotProviderID range(&Holder, 3, 0, true, nullptr);
    EXPECT_EQ(CountOf(Device.GetRegisteredPotProviders(), &range), 0u);
    EXPECT_TRUE(range.SetAddrRange(1));
    // The second resize takes the range out and enters it again. If it skipped the first half, the
    // counts below would be 2.
    EXPECT_TRUE(range.SetAddrRange(3));
    EXPECT_EQ(CountOf(Device.GetRegisteredPotProviders(), &range), 1u);
    EXPECT_EQ(CountOf(Device.GetAllocatedPotProviders(), &range), 1u);
}

TEST_F(PotRangeTest, DeduplicateAnswersOnlyAFreshRange)
{
    TPotProviderID range(&Holder, 3, 2, true, nullptr);
    TPotProviderID twin(&Holder, 3, 2, true, nullptr);
    // GetAddrRef gives write access to the base. Overwriting it with 1 creates two ranges at the
    // same place without going through the search.
    twin.GetAddrRef() = range.GetAddrRef();
    // The range that is asked moves and the other stays. The addresses 3 and 4, which the twin
    // held before, are free again, so it returns to 3.
    EXPECT_TRUE(twin.Deduplicate());
    EXPECT_EQ(twin.GetAddrRef(), 3);

    // The last room of the device goes to another range: the doubled one keeps its base.
    TPotProviderID large(&Holder, 3, 501, true, nullptr);
    TPotProviderID moved(&Holder, 3, 3, true, nullptr);
    ASSERT_EQ(moved.GetAddrRef(), 506);
    // Gives up 506 by hand, so the next range can take it. What remains starts at 509, and 509 + 3
    // = 512 is not below the limit, so no place for three is left.
    moved.GetAddrRef() = 1;
    TPotProviderID last(&Holder, 3, 3, true, nullptr);
    ASSERT_EQ(last.GetAddrRef(), 506);
    EXPECT_FALSE(moved.Deduplicate());
    EXPECT_EQ(moved.GetAddrRef(), 1);
    // The failed attempt must put the range back into its list, and just once.
    EXPECT_EQ(CountOf(Device.GetAllocatedPotProviders(), &moved), 1u);
    TPotProviderID empty(&Holder, 3, 0, true, nullptr);
    // A range without addresses cannot collide with another and has nothing to move.
    EXPECT_FALSE(empty.Deduplicate());
}

TEST_F(PotRangeTest, TheRegistryFormAllocatesOnePot)
{
    // The object adopts the class info it is made with.
    const auto info = [](std::uint32_t deviceLevel, std::uint32_t kind) {
        return new Bo_ns::TQXMClassInfo(&ClassID_TPotProviderID,
                                        Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(deviceLevel),
                                                            Bo_ns::TQXMPropertyData(kind)),
                                        0);
    };
    TPotProviderID element(&Holder, info(1, 23));
    EXPECT_EQ(static_cast<IPotProviderID&>(element).GetKind(), 23u);
    EXPECT_EQ(static_cast<IPotProviderID&>(element).GetCount(), 1);
    EXPECT_EQ(element.GetAddrRef(), 1);
    EXPECT_TRUE(element.IsRegistering());
    EXPECT_EQ(CountOf(Device.GetRegisteredPotProviders(), &element), 1u);

    // Without the flag the project is the explicit provider, which is no device: the owner's
    // device still holds the range.
    TPotProviderID soft(&Holder, info(0, 6));
    EXPECT_EQ(soft.GetDevice(), &Device);
    // The range registered with the flag holds address 1 of the same device, so this one gets 2.
    EXPECT_EQ(soft.GetAddrRef(), 2);
    TPotProviderID outside(&ProjectHolder, info(0, 6));
    EXPECT_EQ(CountOf(Project.GetRegisteredPotProviders(), &outside), 1u);
}

TEST_F(PotRangeTest, KindTexts)
{
    // Kinds 16 and 18 read alike, as do 17 and 19, and 24 and 25: the side is not part of this
    // text. 7 and 15 mark the ends of a gap with empty texts. 26 is the first kind past the table,
    // and the largest value guards against an index out of bounds.
    const std::pair<std::uint32_t, const char16_t*> cases[] = {{0, u"(None)"},
                                                               {1, u"Module"},
                                                               {2, u"ACI"},
                                                               {3, u"Channel"},
                                                               {4, u"Clean Feed"},
                                                               {5, u"Global"},
                                                               {6, u"Software"},
                                                               {7, u""},
                                                               {15, u""},
                                                               {16, u"Balance 1"},
                                                               {17, u"Balance 2"},
                                                               {18, u"Balance 1"},
                                                               {19, u"Balance 2"},
                                                               {20, u"Main Encoder"},
                                                               {21, u"OB Encoder"},
                                                               {22, u"Fader Encoder"},
                                                               {23, u"TFT Up Down Element"},
                                                               {24, u"Fader"},
                                                               {25, u"Fader"},
                                                               {26, u"(unknown)"},
                                                               {0xFFFFFFFF, u"(unknown)"}};
    for (const auto& [kind, text] : cases) {
        SCOPED_TRACE(kind);
        // With a count of 0 no address is taken, so the kinds can be tried one after another, even
        // those that no device would hand out.
        const TPotProviderID range(&Holder, kind, 0, false, nullptr);
        EXPECT_EQ(range.GetKindText(), text);
    }
    EXPECT_EQ(GetPotKindRank(5), 14u);
    // An unknown kind ranks 0 instead of failing.
    EXPECT_EQ(GetPotKindRank(26), 0u);
}

TEST_F(PotRangeTest, ListLinesAtFlags2006)
{
    // Opened before the ranges are made, and the inner blocks end their lives before the lines are
    // read, so both entering and leaving are captured.
    TCapturedFormatter log{u"-debug:0x2006"};
    {
        TPotProviderID range(&Holder, 3, 2, true, nullptr);
    }
    {
        // Without owner the device given is the one: the line names no object.
        TPotProviderID ownerless(nullptr, 3, 1, false, &Device);
        EXPECT_EQ(ownerless.GetDevice(), &Device);
    }
    std::vector<std::string> lines;
    for (const Platform::UString& line : log.LinesWith(u"EncoderID"))
        lines.push_back(Platform::UStringToUtf8(line));
    using testing::EndsWith;
    const std::string owner = Platform::UStringToUtf8(Holder.GetUniqueName());
    // The order matters as well as the text: a range is allocated before it registers and leaves
    // the registered list before it gives back its addresses. The second range does not register
    // and so has no REG and UNREG lines; it gets address 1 again because the first has gone.
    EXPECT_THAT(lines, ElementsAre(EndsWith(" ALLOC EncoderID 1 (Range:2) object(" + owner + ")"),
                                   EndsWith(" REG EncoderID 1"), EndsWith(" UNREG EncoderID 1"),
                                   EndsWith(" DEALLOC EncoderID 1 (Range:2)"),
                                   EndsWith(" ALLOC EncoderID 1 (Range:1) object(NULL)"),
                                   EndsWith(" DEALLOC EncoderID 1 (Range:1)")));
}

// The persistent part: the 16-bit base address, big-endian, in the holder's "Values".
class TPotRangeHolder : public TQVObject
{
public:
    // The range has the holder itself as owner. This works because the base class with the parent
    // is constructed before the members, so the device can already be reached when the range looks
    // for a place.
    TPotRangeHolder(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TQVObject(parent, id, false, 0)
        , Range(this, 3, 1, true, nullptr)
    {}

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // The scope has to enclose the call that follows, which puts the base inside the inner
        // block.
        const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Base", static_cast<Bo_ns::IBlockValue&>(Range), nullptr);
    }

    TPotProviderID Range;
};

TEST_F(PotRangeTest, StoredBaseAndTheShiftedRead)
{
    const auto maker = [](Platform::TStream& stream) {
        return std::make_unique<Bo_ns::TBinaryFilter32>(&stream, Bo_ns::bffNoHeader, nullptr);
    };
    TPotRangeHolder holder(&Device, 22);
    // Written past the allocation. Two different bytes make the byte order visible: 0123 is stored
    // as 01 23.
    holder.Range.GetAddrRef() = 0x0123;
    // The holder's block (ID 22, option 0, Size 14) and its "Values" block (ID 1, option 0,
    // Size 2) with the base.
    const Testing::TBytes expected = {0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x23};
    EXPECT_EQ(Testing::WriteBytes(holder, maker), expected);

    // Reset, so that the base found after reading must come from the bytes.
    holder.Range.GetAddrRef() = 0;
    ASSERT_EQ(Testing::ReadBytes(expected, holder, maker), Bo_ns::frOk);
    EXPECT_EQ(holder.Range.GetAddrRef(), 0x0123);

    TCapturedFormatter log{u"-debug:0x2005"};
    // Shifting happens while reading: the stored 0123 arrives as 2123, and the bytes themselves
    // are unchanged. The switch belongs to the device and is turned off again once the read is
    // done.
    Device.SetShiftPotOnRead(true);
    ASSERT_EQ(Testing::ReadBytes(expected, holder, maker), Bo_ns::frOk);
    Device.SetShiftPotOnRead(false);
    EXPECT_EQ(holder.Range.GetAddrRef(), 0x2123);
    ASSERT_EQ(log.TailsFrom("Read").size(), 1u);
    EXPECT_THAT(log.TailsFrom("Read")[0], testing::EndsWith("Read (0123) -> (2123)"));
}

// Encoders of the ranges.

TEST_F(PotRangeTest, EncodersOfTheKinds)
{
    // A channel range has no encoder to begin with; looking for one does not create it, and
    // deleting reports 0.
    TPotProviderID channel(&Holder, 3, 1, true, nullptr);
    EXPECT_EQ(channel.FindEncoder(), nullptr);
    EXPECT_EQ(channel.DeleteEncoder(), 0);

    std::vector<std::string> labels =
        UndoLabelsOf([&] { EXPECT_NE(channel.GetOrCreateEncoder(u"Mic 1", false), nullptr); });
    // Creating is two steps in the undo history, the insertion and then the label, in that order.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_THAT(labels[0], StartsWith("Insert Pot"));
    EXPECT_THAT(labels[1], StartsWith("Updt Encoder"));
    IEncoder* encoder = channel.FindEncoder();
    ASSERT_NE(encoder, nullptr);
    // The encoder is filed in the device's list under the pot's address, here 1.
    EXPECT_EQ(encoder->AsQVO()->AsBO()->GetID(), 1u);
    EXPECT_EQ(encoder->GetEncoderLabel(false), u"Mic 1");

    // keepLabel on an encoder that exists: nothing changes, nothing is recorded.
    Project.Undo.ClearHistory();
    labels = UndoLabelsOf([&] { EXPECT_EQ(channel.GetOrCreateEncoder(u"Other", true), encoder); });
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(encoder->GetEncoderLabel(false), u"Mic 1");

    labels = UndoLabelsOf([&] { EXPECT_EQ(channel.DeleteEncoder(), 1); });
    ASSERT_EQ(labels.size(), 1u);
    // Deleting leaves a single record; the label gets none of its own.
    EXPECT_THAT(labels[0], StartsWith("Delete Pot"));
    EXPECT_TRUE(Encoders.Encoders.empty());
}

TEST_F(PotRangeTest, GlobalAndUpDownEncoders)
{
    // The object that owns the range is an encoder itself and is returned as it is. The label
    // passed in is not needed to create anything, the device's list stays empty, and there is
    // nothing to delete.
    PotTesting::TFakeEncoder globalPot(&ProjectHolder, 5);
    TPotProviderID global(&globalPot, 5, 1, true, nullptr);
    EXPECT_EQ(global.FindEncoder(), &globalPot);
    EXPECT_EQ(global.GetOrCreateEncoder(u"x", false), &globalPot);
    EXPECT_EQ(global.DeleteEncoder(), 0);
    EXPECT_TRUE(Encoders.Encoders.empty());

    // A TFT up/down element is its own encoder, and keeps an element in the device's list.
    PotTesting::TFakeEncoder element(&Holder, 6);
    TPotProviderID upDown(&element, 23, 1, true, nullptr);
    EXPECT_EQ(upDown.FindEncoder(), &element);
    EXPECT_EQ(upDown.GetOrCreateEncoder(u"Up Down", true), &element);
    // Finding and creating both return the owner, but creating also puts a second encoder with the
    // label into the device's list, under the address of the range.
    ASSERT_EQ(Encoders.Encoders.count(upDown.GetEncoderAddr()), 1u);
    EXPECT_EQ(Encoders.Encoders[upDown.GetEncoderAddr()]->Label, u"Up Down");
    EXPECT_EQ(upDown.DeleteEncoder(), 1);
    EXPECT_TRUE(Encoders.Encoders.empty());
    // The first deletion took the entry out of the list, so the second finds none. The owning
    // element itself is not deleted by either.
    EXPECT_EQ(upDown.DeleteEncoder(), 0);
}

TEST_F(PotRangeTest, CollectPotIDsTakesTheWholeValue)
{
    TPotProviderID range(&Holder, 3, 1, true, nullptr);
    const auto same = HeldPotID(0x03000001);
    // Same device and address as the range but another middle byte. An id counts as referring when
    // the whole 32 bits agree, so this one does not.
    const auto otherBits = HeldPotID(0x03010001);
    // Starts with an unrelated id on purpose: the result holds the matching id alone, so the call
    // replaces the content of the list and does not append to it.
    std::vector<TPotID*> list{otherBits.get()};
    range.CollectPotIDs(list);
    EXPECT_THAT(list, ElementsAre(same.get()));
}

}  // namespace
