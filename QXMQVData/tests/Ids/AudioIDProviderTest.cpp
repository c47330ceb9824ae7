/*
 * Checks how audio-id ranges get their addresses, how the ids naming a range are rewritten or
 * cleared when it changes, and how ranges are listed and stored. The usual path is that a
 * TTestSignals provides a range from a TAudioIDCreationInfo, an allocator places it, THolder
 * properties take ids in it, and a change to the range then shows in the holders' values. The
 * project joins these parts: its register holds the ids, its undo log records the changes, and its
 * device lists the ranges. The fixture therefore enters the device in the project before a test
 * provides its first range.
 */
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/ProjectNotices.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestSignals.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Platform::UString;
using testing::ElementsAre;
using testing::StartsWith;
using TInfo = TAudioIDCreationInfo;
using Testing::TTestSignals;

constexpr std::uint32_t Inputs = 0;

// An object with one audio-id property.
class THolder : public TQVObject
{
public:
    // The property enters itself in ids, through which a changing range reaches it.
    // preferredSubChannel decides where the id goes when a mono range becomes stereo: 0 is left
    // and 1 is right.
    THolder(IBlockObject* parent,
            std::uint32_t id,
            Bo_ns::TValueRegister* ids,
            std::uint8_t preferredSubChannel = 0)
        : TQVObject(parent, id, false, 0)
        , Source(this, ids, u"Source", preferredSubChannel)
    {}

    TAudioID Source;
};

class AudioIDProviderTest : public Testing::TQXMDataTest
{
protected:
    // Both links are needed: the parent puts the device into the project's tree, and the entry
    // under 3 resolves the device number inside an id value.
    AudioIDProviderTest()
    {
        (void)Device.SetParent(&Project);
        Project.Devices[3] = &Device;
    }

    Bo_ns::TValueRegister* IDs() { return Project.GetRegisteredValues(2); }

    /// The value of an input id of device 3.
    static constexpr std::uint32_t ID(std::uint32_t address, std::uint32_t format = 0)
    {
        // The device number fills the top byte and the format the two bits below it, so ID(0x31,
        // 1) is 0x03400031 and ID(0x105, 3) is 0x03C00105. Nothing is masked, so an address of
        // more than 22 bits would spill into the format.
        return 3u << 24 | format << 22 | address;
    }

    /// The first record labels of the last undo step.
    std::vector<std::string> UndoLabels() { return Testing::LastUndoLabels(Project.Undo); }

    Testing::TTestProject Project;
    Testing::TTestDevice Device{3};
};

// Placement.

TEST_F(AudioIDProviderTest, FirstFitAlignedToTheCount)
{
    // An allocator of no kind at 0x0100 holding 0x0100-0x0101 and 0x0104-0x0107.
    TTestSignals pool(&Device, 10);
    // The allocator states its address, 0x100, outright. The ranges placed in it below pass true
    // as the last argument and give an offset instead: offset 4 becomes 0x104.
    IAudioIDProvider& allocator = pool.Provide(TInfo(0, 3, 0x100, false, 0x100, 0, false));
    ASSERT_EQ(allocator.GetFirstAddress(), 0x100u);
    TTestSignals low(&pool, 1);
    low.Allocator = &allocator;
    EXPECT_EQ(low.Provide(TInfo(63, 3, 2, false, 0, 0, true)).GetFirstAddress(), 0x100u);
    TTestSignals high(&pool, 2);
    high.Allocator = &allocator;
    EXPECT_EQ(high.Provide(TInfo(63, 3, 4, false, 0, 4, true)).GetFirstAddress(), 0x104u);

    struct TCase
    {
        const char* What;
        std::uint32_t Count;
        std::uint32_t Expected;
    };
    // A start is rounded up to a multiple of the count. For 3 that is 0x102 (258 = 3 * 86), which
    // would run to 0x104 and hit the second range, so the search goes on behind it and takes 0x108
    // (264 = 3 * 88). For 4, both 0x100 and 0x104 are taken. A count of 0 collides with nothing
    // and gets 0x100 although that address is held.
    const TCase cases[] = {
        {"two fit the gap", 2, 0x102},
        {"four are aligned past both", 4, 0x108},
        {"three are aligned to 0x0102 but pass 0x0104", 3, 0x108},
        {"none stay at the allocator's first address", 0, 0x100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Built anew in the loop body, so its range leaves the allocator before the next case. If
        // it stayed, the pair at 0x102 would change what the later cases find.
        TTestSignals probe(&pool, 3);
        probe.Allocator = &allocator;
        const IAudioIDProvider& range = probe.Provide(TInfo(AudioKindOutputFct, 3, c.Count, false));
        EXPECT_EQ(range.GetFirstAddress(), c.Expected);
        EXPECT_EQ(range.GetRelativeAddress(), c.Expected - 0x100);
        EXPECT_EQ(allocator.GetSubRangeCount(), 3u);
    }
    EXPECT_EQ(allocator.GetSubRangeCount(), 2u);
}

TEST_F(AudioIDProviderTest, SystemSignalsSitAtTheirFixedAddresses)
{
    // Fills 0 to 0x7EFF, so 0x7C00, 0x7D00 and 0x7E00 are already covered when the system signals
    // arrive. A search for free space could not give those addresses.
    TTestSignals crowd(&Device, 10);
    EXPECT_EQ(crowd.Provide(TInfo(AudioKindOutputFct, 3, 0x7F00, false)).GetFirstAddress(), 0u);
    TTestSignals audio(&Device, 11);
    const TInfo infos[] = {
        {AudioKindMIDI, 3, 16, false},
        {AudioKindVCAFader, 3, 8, false},
        {AudioKindMasterPgm, 3, 64, false},
        {AudioKindMasterAux, 3, 64, false},
    };
    audio.Providers.Update(infos, nullptr);
    const std::uint32_t expected[] = {0x7F00, 0x7C00, 0x7E00, 0x7D00};
    for (std::uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(audio.Providers.GetProvider(i)->GetFirstAddress(), expected[i]);
        // IDs in the vector count from 1, positions from 0.
        EXPECT_EQ(audio.Providers.GetProvider(i)->AsBlockObject()->GetID(), i + 1);
    }
    // Overlapping does not drop a range: the crowd and the four system ranges are all sub-ranges
    // of the input allocator.
    EXPECT_EQ(Device.GetInputIDProvider()->GetSubRangeCount(), 5u);
    EXPECT_EQ(Device.GetAudioIDProviders().Size(), 5u);
}

TEST_F(AudioIDProviderTest, AChannelSitsAtItsOffsetInItsUnit)
{
    // 0x200 is given as an offset, and as the device's input allocator starts at 0, it is the
    // address too.
    TTestSignals unit(&Device, 10);
    IAudioIDProvider& unitRange = unit.Provide(TInfo(63, 3, 0x40, false, 0, 0x200, true));
    ASSERT_EQ(unitRange.GetFirstAddress(), 0x200u);
    TTestSignals channel(&unit, 1);
    // Places the channel inside the unit's range and not directly in the device's, which makes its
    // address 0x200 + 16 = 0x210.
    channel.Allocator = unit.GetChannelAllocator(nullptr);
    const auto& range =
        dynamic_cast<TAudioIDProvider&>(channel.Provide(TInfo(63, 0, 1, false, 0, 16, true)));
    EXPECT_EQ(range.GetFirstAddress(), 0x210u);
    EXPECT_EQ(range.GetRelativeAddress(), 16u);
    // Creation info taken back from a placed range keeps the offset beside the resulting address,
    // so it still says that the place is relative to the unit.
    const TInfo info = range.GetCreationInfo();
    EXPECT_TRUE(info.HasFixedOffset());
    EXPECT_EQ(info.GetRelativeAddress(), 16u);
    EXPECT_EQ(info.GetFirstAddress(), 0x210u);
    ASSERT_NE(unitRange.GetSubRanges(), nullptr);
    EXPECT_THAT(*unitRange.GetSubRanges(), ElementsAre(&range));
}

// A range that no longer fits leaves the allocator and the device's list but goes on existing as
// an object.
TEST_F(AudioIDProviderTest, AFullAllocatorPlacesNothing)
{
    // Eight addresses, 0x100 to 0x107, which the two ranges of four below use up exactly.
    TTestSignals pool(&Device, 10);
    IAudioIDProvider& allocator = pool.Provide(TInfo(0, 3, 8, false, 0x100, 0, false));
    TTestSignals first(&pool, 1);
    first.Allocator = &allocator;
    IAudioIDProvider& a = first.Provide(TInfo(AudioKindOutputFct, 3, 4, false));
    TTestSignals second(&pool, 2);
    second.Allocator = &allocator;
    IAudioIDProvider& b = second.Provide(TInfo(AudioKindOutputFct, 3, 4, false));
    ASSERT_EQ(a.GetFirstAddress(), 0x100u);
    ASSERT_EQ(b.GetFirstAddress(), 0x104u);
    // The holder will name 0x105, the second id of b, so it depends on the range that is about to
    // lose its place.
    THolder holder(&Device, 20, IDs());
    (void)holder.Source.SetValue(ID(0x105, 3));
    ASSERT_EQ(holder.Source.FindProvider(), &b);

    // Providing through second again changes its range b and adds no other. Eight ids would need
    // the whole allocator, and a holds half of it.
    TCapturedFormatter log{u"-debug:0x2002"};
    (void)second.Provide(TInfo(AudioKindOutputFct, 3, 8, false));
    // Find gives the list's size for a range that is not in it.
    EXPECT_EQ(Device.GetAudioIDProviders().Find(&b), Device.GetAudioIDProviders().Size());
    ASSERT_NE(allocator.GetSubRanges(), nullptr);
    EXPECT_THAT(*allocator.GetSubRanges(), ElementsAre(&a));
    EXPECT_EQ(log.TailsFrom("AudioIDProvider").size(), 1u);
    EXPECT_EQ(log.LinesWith(u"no room for 8 ids").size(), 1u);

    // The id that named the range still does, and validation clears it.
    EXPECT_EQ(holder.Source.GetValue(), ID(0x105, 3));
    EXPECT_EQ(holder.Source.FindProvider(), nullptr);
    // An id without a range is reported as -2, and handing that code to the next call is what sets
    // the value to 0.
    EXPECT_EQ(holder.Source.Validate(), -2);
    Bo_ns::TQXMResultInfo result(nullptr);
    EXPECT_EQ(holder.Source.Fix(result, -2), 1);
    EXPECT_EQ(holder.Source.GetValue(), 0u);
    EXPECT_EQ(log.LinesWith(u"does not exist (Cleared)").size(), 1u);
}

// Two blocks of 0x4000 do not both fit: the second would have to run from 0x4000 to 0x7FFF and is
// refused, while 0x2000 ids from 0x4000 end at 0x5FFF and are placed.
TEST_F(AudioIDProviderTest, NoRangePassesTheFifteenBitSpace)
{
    TTestSignals low(&Device, 10);
    EXPECT_EQ(low.Provide(TInfo(AudioKindOutputFct, 3, 0x4000, false)).GetFirstAddress(), 0u);
    TCapturedFormatter log{u"-debug:0x2002"};
    TTestSignals high(&Device, 11);
    // Provide returns a range object even when placement fails, so success has to be read from the
    // device's list or the allocator.
    IAudioIDProvider& refused = high.Provide(TInfo(AudioKindOutputFct, 3, 0x4000, false));
    EXPECT_EQ(Device.GetAudioIDProviders().Find(&refused), Device.GetAudioIDProviders().Size());
    EXPECT_EQ(Device.GetInputIDProvider()->GetSubRangeCount(), 1u);
    EXPECT_EQ(log.LinesWith(u"no room for 16384 ids").size(), 1u);
    // Below the limit the same search still finds room.
    TTestSignals fits(&Device, 12);
    EXPECT_EQ(fits.Provide(TInfo(AudioKindOutputFct, 3, 0x2000, false)).GetFirstAddress(), 0x4000u);
}

TEST_F(AudioIDProviderTest, TheSearchStepsOverReservedAddresses)
{
    // Ranges at 0x0100-0x0101 and 0x0104-0x0107 of an allocator at 0x0100.
    TTestSignals pool(&Device, 10);
    IAudioIDProvider& allocator = pool.Provide(TInfo(0, 3, 0x100, false, 0x100, 0, false));
    TTestSignals low(&pool, 1);
    low.Allocator = &allocator;
    (void)low.Provide(TInfo(63, 3, 2, false, 0, 0, true));
    TTestSignals high(&pool, 2);
    high.Allocator = &allocator;
    (void)high.Provide(TInfo(63, 3, 4, false, 0, 4, true));
    ASSERT_NE(allocator.GetSubRanges(), nullptr);
    // A copy, so that sorting leaves the allocator's own list alone. The search compares a start
    // with the ranges in address order, so the list has to be sorted first.
    TAudioSubRanges ranges = *allocator.GetSubRanges();
    std::sort(ranges.begin(), ranges.end(),
              [](const IAudioIDProvider* a, const IAudioIDProvider* b) {
                  return AudioRangeBefore(*a, *b);
              });

    struct TCase
    {
        const char* What;
        std::uint32_t Count;
        std::uint32_t Limit;
        TReservedAudioIDs Reserved;
        bool Found;
        std::uint32_t Start;
    };
    // With 0x103 reserved the pair at 0x102 is unusable, and the next start is 0x108, behind the
    // second range. With 0x102 and 0x108 reserved both starts fail and 0x10A is taken. Four ids
    // move on from 0x108 to the next multiple of 4, 0x10C. In the last case 0x10A is reached, but
    // two ids from there would end past the limit 0x10B.
    const TCase cases[] = {
        {"nothing reserved: the gap", 2, 0x200, {}, true, 0x102},
        {"reservations elsewhere leave the gap", 2, 0x200, {0x108, 0x109}, true, 0x102},
        {"a reserved gap: behind the next range", 2, 0x200, {0x103}, true, 0x108},
        {"reserved behind the range as well", 2, 0x200, {0x102, 0x108}, true, 0x10A},
        {"a reserved block is passed aligned", 4, 0x200, {0x108, 0x109, 0x10A, 0x10B}, true, 0x10C},
        {"the limit still ends the search", 2, 0x10B, {0x102, 0x108}, false, 0x10A},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Goes in as the first address to try and comes out as the place found. It is written on
        // failure too, so only the return value tells whether there is room, and each case has to
        // begin at 0x100 again.
        std::uint32_t start = 0x100;
        EXPECT_EQ(FindFreeRange(start, c.Count, ranges, c.Limit, &c.Reserved), c.Found);
        EXPECT_EQ(start, c.Start);
    }
    // Without a set the placement's own search.
    std::uint32_t start = 0x100;
    EXPECT_TRUE(FindFreeRange(start, 2, ranges, 0x200));
    EXPECT_EQ(start, 0x102u);
}

// The first id.

TEST_F(AudioIDProviderTest, AudioIDAtAnIndex)
{
    TTestSignals stereo(&Device, 10);
    IAudioIDProvider& pair = stereo.Provide(TInfo(AudioKindOutputFct, 1, 2, false));
    TTestSignals base(&Device, 11);
    IAudioIDProvider& block = base.Provide(TInfo(AudioKindOutputFct, 3, 8, false));
    struct TCase
    {
        const char* What;
        IAudioIDProvider* Range;
        std::uint32_t Index;
        std::uint32_t Offset;
    };
    // An index outside the range falls back to the first id and does not wrap: 5 in a stereo pair
    // gives offset 0, where 5 % 2 would give 1.
    const TCase cases[] = {
        {"a stereo range's fifth is its first", &pair, 5, 0},
        {"a stereo range's second", &pair, 1, 1},
        {"a base range of eight", &block, 5, 5},
        {"past a base range's end", &block, 8, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TAudioID* id = c.Range->GetAudioID(c.Index);
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->GetValue(), c.Range->GetDataAddr() + c.Offset);
        EXPECT_EQ(id->GetFlags(), TAudioID::FlagInternal);
        // One id object per range serves these calls and is set anew for the index asked, so a
        // caller has to read the value before asking for another.
        EXPECT_EQ(id, c.Range->GetAudioID(0));
    }
    // The data address is the complete value of the first id, with device and format. The data
    // info has the count in its low 16 bits and the kind above them.
    EXPECT_EQ(pair.GetDataAddr(), ID(pair.GetFirstAddress(), 1));
    EXPECT_EQ(pair.GetDataInfo(), AudioKindOutputFct << 16 | 2u);
}

// Rewriting the ids of a range that moves.

TEST_F(AudioIDProviderTest, StereoToMonoMovesTheRightChannelLeft)
{
    // A mono range has one id where the pair had two, so ID(first, 1) and ID(first + 1, 1) both
    // become ID(first).
    TTestSignals signals(&Device, 10);
    IAudioIDProvider& range = signals.Provide(TInfo(AudioKindOutputFct, 1, 2, false));
    const std::uint32_t first = range.GetFirstAddress();
    THolder left(&Device, 20, IDs());
    THolder right(&Device, 21, IDs());
    (void)left.Source.SetValue(ID(first, 1));
    (void)right.Source.SetValue(ID(first + 1, 1));

    TCapturedFormatter log{u"-debug:0x2006"};
    EXPECT_TRUE(range.SetFormat(0));
    EXPECT_EQ(range.GetFirstAddress(), first);
    EXPECT_EQ(left.Source.GetValue(), ID(first));
    EXPECT_EQ(right.Source.GetValue(), ID(first));
    const std::string from = Platform::UStringToUtf8(Platform::Format(u"%08x", ID(first, 1)));
    // Both log lines give ID(first, 1) as the old value, for the right holder too, although its
    // own value was ID(first + 1, 1).
    EXPECT_EQ(log.TailsFrom("Updating AudioID"),
              (std::vector<std::string>(
                  2, "Updating AudioID " + from + " -> "
                         + Platform::UStringToUtf8(Platform::Format(u"%08x", ID(first))))));
}

// A mono id does not say left or right, so the property's preference decides when the range
// widens. NoSubChannel ends on the first address, as 0 does.
TEST_F(AudioIDProviderTest, MonoToStereoFollowsThePreferredSubChannel)
{
    TTestSignals signals(&Device, 10);
    IAudioIDProvider& range = signals.Provide(TInfo(AudioKindOutputFct, 0, 1, false));
    const std::uint32_t first = range.GetFirstAddress();
    THolder left(&Device, 20, IDs());
    THolder right(&Device, 21, IDs(), 1);
    THolder none(&Device, 22, IDs(), TAudioID::NoSubChannel);
    for (THolder* holder : {&left, &right, &none})
        (void)holder->Source.SetValue(ID(first));

    const TInfo stereo(AudioKindOutputFct, 1, 2, false);
    signals.Providers.UpdateMoving(std::span(&stereo, 1), nullptr);
    // Growing from one id to two leaves the range where it was, so the expected values can be
    // built on the old address.
    ASSERT_EQ(range.GetFirstAddress(), first);
    EXPECT_EQ(left.Source.GetValue(), ID(first, 1));
    EXPECT_EQ(right.Source.GetValue(), ID(first + 1, 1));
    EXPECT_EQ(none.Source.GetValue(), ID(first, 1));
}

// Kind 63 behaves differently from the output functions above: narrowing does not fold the right
// channel's id onto the left one.
TEST_F(AudioIDProviderTest, UnitChannelRangesChangingFormat)
{
    TTestSignals mono(&Device, 10);
    // The fixed offsets leave free space behind the single id, so it can widen to 0x20 and 0x21 in
    // place.
    IAudioIDProvider& single = mono.Provide(TInfo(63, 0, 1, false, 0, 0x20, true));
    TTestSignals stereo(&Device, 11);
    IAudioIDProvider& pair = stereo.Provide(TInfo(63, 1, 2, false, 0, 0x30, true));
    ASSERT_EQ(single.GetFirstAddress(), 0x20u);
    ASSERT_EQ(pair.GetFirstAddress(), 0x30u);
    THolder onSingle(&Device, 20, IDs());
    THolder left(&Device, 21, IDs());
    THolder right(&Device, 22, IDs());
    (void)onSingle.Source.SetValue(ID(0x20));
    (void)left.Source.SetValue(ID(0x30, 1));
    (void)right.Source.SetValue(ID(0x31, 1));

    // Becoming stereo, an id keeps its sub-channel.
    EXPECT_TRUE(single.SetFormat(1));
    EXPECT_EQ(single.GetFirstAddress(), 0x20u);
    EXPECT_EQ(onSingle.Source.GetValue(), ID(0x20, 1));
    // Becoming mono, only the id of the first address moves.
    EXPECT_TRUE(pair.SetFormat(0));
    EXPECT_EQ(left.Source.GetValue(), ID(0x30));
    // The right id keeps format 1 although its range is now mono, so code reading ids after such a
    // change has to expect values that do not match the range.
    EXPECT_EQ(right.Source.GetValue(), ID(0x31, 1));
}

// One call on one range renumbers the whole register: ids of another range and even an id without
// a range follow, while those of device 4 stay.
TEST_F(AudioIDProviderTest, ADeviceNumberChangeRenumbersEveryIDOfTheOldNumber)
{
    TTestSignals one(&Device, 10);
    IAudioIDProvider& moved = one.Provide(TInfo(AudioKindOutputFct, 0, 1, false));
    TTestSignals other(&Device, 11);
    IAudioIDProvider& kept = other.Provide(TInfo(AudioKindPgmBus, 0, 1, false));
    THolder onMoved(&Device, 20, IDs());
    THolder onKept(&Device, 21, IDs());
    THolder unplaced(&Device, 22, IDs());
    THolder foreign(&Device, 23, IDs());
    (void)onMoved.Source.SetValue(ID(moved.GetFirstAddress()));
    (void)onKept.Source.SetValue(ID(kept.GetFirstAddress()));
    (void)unplaced.Source.SetValue(ID(0x3333));
    (void)foreign.Source.SetValue(0x04000001);

    // The range already has number 3, so there is nothing to change and the call reports false.
    EXPECT_FALSE(moved.SetDeviceID(3));
    (void)Device.SetID(5, 0);
    // The map gets its new key, and the device its new number, before the range is told, so that 5
    // leads to a device while the ids are rewritten.
    Project.Devices.erase(3);
    Project.Devices[5] = &Device;
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(moved.SetDeviceID(5));
    Project.Undo.EndEditOperation(u"renumber");
    EXPECT_EQ(moved.GetDataAddr() >> 24, 5u);
    EXPECT_EQ(onMoved.Source.GetValue() >> 24, 5u);
    EXPECT_EQ(onKept.Source.GetValue() >> 24, 5u);
    // The top byte changes and the address is kept: 0x03003333 becomes 0x05003333.
    EXPECT_EQ(unplaced.Source.GetValue(), 0x05003333u);
    EXPECT_EQ(foreign.Source.GetValue(), 0x04000001u);
    ASSERT_FALSE(UndoLabels().empty());
    EXPECT_THAT(UndoLabels().front(), StartsWith("APID SetDeviceID"));
}

TEST_F(AudioIDProviderTest, UpdateLeavesTheIDsAndUpdateMovingRewritesThem)
{
    TTestSignals signals(&Device, 10);
    const TInfo stereo(AudioKindOutputFct, 1, 2, false);
    // The count is 2 here as well, so the two infos differ in format alone.
    const TInfo mono(AudioKindOutputFct, 0, 2, false);
    IAudioIDProvider& range = signals.Provide(stereo);
    const std::uint32_t first = range.GetFirstAddress();
    THolder right(&Device, 20, IDs());
    (void)right.Source.SetValue(ID(first + 1, 1));

    signals.Providers.Update(std::span(&mono, 1), nullptr);
    EXPECT_EQ(range.GetFormat(), 0u);
    EXPECT_EQ(right.Source.GetValue(), ID(first + 1, 1));

    // The range goes back to stereo first, so that the untouched id fits it again. Otherwise
    // UpdateMoving would go from mono to mono and have no format change to carry over to the id.
    signals.Providers.Update(std::span(&stereo, 1), nullptr);
    signals.Providers.UpdateMoving(std::span(&mono, 1), nullptr);
    EXPECT_EQ(right.Source.GetValue(), ID(first));
}

// Suspensions are counted: 1 and 3 each open a level, 0 closes one, and ids are rewritten again
// once the outermost is closed.
TEST_F(AudioIDProviderTest, NestedSuspensionsEndWithTheLast)
{
    TTestSignals signals(&Device, 10);
    IAudioIDProvider& range = signals.Provide(TInfo(AudioKindOutputFct, 1, 2, false));
    const std::uint32_t first = range.GetFirstAddress();
    THolder right(&Device, 20, IDs());
    (void)right.Source.SetValue(ID(first + 1, 1));

    range.SetUpdating(1);
    range.SetUpdating(3);  // inside a suspension the mode stays 1
    // The format goes to mono and back, here and again after the first close. The id keeps its
    // value throughout, and as the range ends up stereo, the two agree again.
    EXPECT_TRUE(range.SetFormat(0));
    EXPECT_TRUE(range.SetFormat(1));
    range.SetUpdating(0);
    EXPECT_TRUE(range.SetFormat(0));
    EXPECT_TRUE(range.SetFormat(1));
    EXPECT_EQ(right.Source.GetValue(), ID(first + 1, 1));
    range.SetUpdating(0);
    range.SetUpdating(0);  // never below 0
    // The surplus close has left the count at 0, so this change rewrites the id as usual and folds
    // the right channel onto the left.
    EXPECT_TRUE(range.SetFormat(0));
    EXPECT_EQ(right.Source.GetValue(), ID(first));
}

// The providers vector.

TEST_F(AudioIDProviderTest, FindContainingTakesTheFirstInVectorOrder)
{
    TTestSignals signals(&Device, 10);
    // Two neighbours without a gap, 0x100 to 0x10F and 0x110 to 0x111, so a request across the
    // border lies in neither.
    const TInfo infos[] = {{0, 3, 16, false, 0x100, 0, false}, {0, 3, 2, false, 0x110, 0, false}};
    signals.Providers.Update(infos, nullptr);
    IAudioIDProvider* wide = signals.Providers.GetProvider(0);
    IAudioIDProvider* pair = signals.Providers.GetProvider(1);
    struct TCase
    {
        const char* What;
        TInfo Range;
        IAudioIDProvider* Expected;
    };
    // The whole request has to lie in one range of the same direction, but the formats may differ:
    // stereo at 0x110 is found in a range of format 3. Stereo at 0x10F needs 0x110 too, and three
    // ids at 0x110 need 0x112, so both give null.
    const TCase cases[] = {
        {"stereo at 0x0110", {AudioKindOutputFct, 1, 2, false, 0x110, 0, false}, pair},
        {"mono at 0x0105", {AudioKindOutputFct, 0, 1, false, 0x105, 0, false}, wide},
        {"stereo over the end of the first",
         {AudioKindOutputFct, 1, 2, false, 0x10F, 0, false},
         nullptr},
        {"the other direction", {AudioKindOutputFct, 0, 1, true, 0x105, 0, false}, nullptr},
        {"a base range of three at 0x0110",
         {AudioKindOutputFct, 3, 3, false, 0x110, 0, false},
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(signals.Providers.FindContaining(c.Range), c.Expected);
    }
    // Ranges of no kind are never re-created by a format, and never listed.
    EXPECT_TRUE(wide->SetFormat(1));
    // SetFormat has returned true although the format is still 3, so its result alone does not
    // prove a change; SetKind and SetDevice report false here.
    EXPECT_EQ(wide->GetFormat(), 3u);
    EXPECT_FALSE(wide->SetKind(0));
    EXPECT_FALSE(wide->SetDevice(&Device, true));
    EXPECT_EQ(Device.GetAudioIDProviders().Size(), 0u);
}

TEST_F(AudioIDProviderTest, ResizeShrinksByReleasingAndGrowsByAppending)
{
    TTestSignals signals(&Device, 10);
    const TInfo infos[] = {{AudioKindOutputFct, 0, 1, false},
                           {AudioKindOutputFct, 0, 1, false},
                           {AudioKindOutputFct, 0, 1, false},
                           {AudioKindOutputFct, 0, 1, false}};
    signals.Providers.Update(std::span(infos, 3), nullptr);
    THolder holders[] = {{&Device, 20, IDs()}, {&Device, 21, IDs()}, {&Device, 22, IDs()}};
    for (std::uint32_t i = 0; i < 3; ++i)
        (void)holders[i].Source.SetValue(ID(signals.Providers.GetProvider(i)->GetFirstAddress()));
    IAudioIDProvider* allocator = Device.GetInputIDProvider();
    ASSERT_EQ(allocator->GetSubRangeCount(), 3u);

    // The edit operation gathers the removals into one undo step, in which UndoLabels finds one
    // record for each of the two released ranges.
    Project.Undo.BeginEditOperation();
    signals.Providers.Resize(infos, 1, nullptr);
    Project.Undo.EndEditOperation(u"shrink");
    // Shrinking keeps the providers in the vector, so positions 1 and 2 stay valid. They lose
    // their place in the allocator, and the ids naming them become 0.
    EXPECT_EQ(signals.Providers.Size(), 3u);
    EXPECT_NE(holders[0].Source.GetValue(), 0u);
    EXPECT_EQ(holders[1].Source.GetValue(), 0u);
    EXPECT_EQ(holders[2].Source.GetValue(), 0u);
    EXPECT_THAT(*allocator->GetSubRanges(), ElementsAre(signals.Providers.GetProvider(0)));
    EXPECT_THAT(UndoLabels(), testing::Each(StartsWith("Remove AudioID")));
    EXPECT_EQ(UndoLabels().size(), 2u);

    signals.Providers.Resize(infos, 4, nullptr);
    ASSERT_EQ(signals.Providers.Size(), 4u);
    EXPECT_EQ(signals.Providers.GetProvider(3)->AsBlockObject()->GetID(), 4u);
    // Growing does not place the two released providers again, so the allocator holds just the
    // first and the appended fourth.
    EXPECT_EQ(allocator->GetSubRangeCount(), 2u);
}

// Unlike shrinking with Resize, this removes the provider objects along with their addresses and
// the ids that name them.
TEST_F(AudioIDProviderTest, ClearTakesTheSignalsAwayAndEmptiesTheVector)
{
    TTestSignals signals(&Device, 10);
    const TInfo infos[] = {{AudioKindOutputFct, 0, 1, false}, {AudioKindPgmBus, 1, 2, false}};
    signals.Providers.Update(infos, nullptr);
    THolder holder(&Device, 20, IDs());
    (void)holder.Source.SetValue(ID(signals.Providers.GetProvider(1)->GetFirstAddress(), 1));
    ASSERT_EQ(Device.GetAudioIDProviders().Size(), 2u);

    signals.Providers.Clear();
    EXPECT_EQ(signals.Providers.Size(), 0u);
    EXPECT_EQ(holder.Source.GetValue(), 0u);
    EXPECT_EQ(Device.GetAudioIDProviders().Size(), 0u);
    EXPECT_EQ(Device.GetInputIDProvider()->GetSubRangeCount(), 0u);
}

// With true, a user has to hold the range's first id itself. With false, an id sharing one of the
// range's signals is enough, which adds the right channel.
TEST_F(AudioIDProviderTest, UsersExactAndSharingASignal)
{
    TTestSignals signals(&Device, 10);
    IAudioIDProvider& range = signals.Provide(TInfo(AudioKindOutputFct, 1, 2, false));
    TTestSignals idle(&Device, 11);
    IAudioIDProvider& unused = idle.Provide(TInfo(AudioKindPgmBus, 1, 2, false));
    TTestSignals other(&Device, 12);
    IAudioIDProvider& third = other.Provide(TInfo(AudioKindPgmBus, 0, 1, false));
    const std::uint32_t first = range.GetFirstAddress();
    THolder left(&Device, 20, IDs());
    THolder right(&Device, 21, IDs());
    THolder elsewhere(&Device, 22, IDs());
    THolder nowhere(&Device, 23, IDs());
    (void)left.Source.SetValue(ID(first, 1));
    (void)right.Source.SetValue(ID(first + 1, 1));
    (void)elsewhere.Source.SetValue(ID(third.GetFirstAddress()));
    (void)nowhere.Source.SetValue(ID(0x3333));

    // Starts with an id of another range to show that CollectUsers replaces the list and does not
    // append to it.
    TAudioIDUsers users{&elsewhere.Source};
    EXPECT_EQ(range.CollectUsers(users, true), 1u);
    EXPECT_THAT(users, ElementsAre(&left.Source));
    EXPECT_EQ(range.CollectUsers(users, false), 2u);
    // Compared as sets, because the order in which users are collected is not part of the
    // expectation.
    EXPECT_EQ(std::set<TAudioID*>(users.begin(), users.end()),
              (std::set<TAudioID*>{&left.Source, &right.Source}));
    EXPECT_TRUE(range.IsUsed(true));
    EXPECT_TRUE(range.IsUsed(false));
    EXPECT_FALSE(unused.IsUsed(false));
    // Finding no user empties the list too, so the two entries of the previous call do not linger.
    EXPECT_EQ(unused.CollectUsers(users, false), 0u);
    EXPECT_TRUE(users.empty());
}

TEST_F(AudioIDProviderTest, ReadBackThroughTheThirtyTwoBitFilter)
{
    // Reading the vector back has to create its elements, for which their classes must be
    // registered.
    RegisterQVTypes();
    TTestSignals source(&Device, 10);
    const TInfo infos[] = {{AudioKindOutputFct, 1, 2, false}, {AudioKindPgmBus, 0, 1, false}};
    source.Providers.Update(infos, nullptr);
    const std::uint32_t firstAddr = source.Providers.GetProvider(0)->GetDataAddr();
    const std::uint32_t secondAddr = source.Providers.GetProvider(1)->GetDataAddr();
    const auto maker = [](Platform::TStream& stream) {
        return std::make_unique<Bo_ns::TBinaryFilter32>(&stream, Bo_ns::bffNoHeader, nullptr);
    };
    // One provider as the 32-bit block table gives it: the block (ID 1, option 0, Size 20),
    // its "Values" block (ID 1, option 0, Size 8), DataAddr and DataInfo.
    const auto& provider = dynamic_cast<TAudioIDProvider&>(*source.Providers.GetProvider(0));
    // The values are big-endian. The outer size 0x14 is the inner block's 12-byte header plus its
    // 8 bytes of values. 03 40 stands for device 3 with format 1, and the last four bytes have
    // kind 7 in the upper half and a count of 2 in the lower.
    const Testing::TBytes expected = {
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x08, 0x03, 0x40, 0x00, static_cast<std::uint8_t>(firstAddr & 0xFF),
        0x00, 0x07, 0x00, 0x02,
    };
    // The image takes just the low address byte from the range. Should placement ever go past
    // 0xFF, the test stops here and not at a puzzling byte difference.
    ASSERT_EQ(firstAddr & 0xFFFFFF00, 0x03400000u);
    EXPECT_EQ(Testing::WriteBytes(const_cast<TAudioIDProvider&>(provider), maker), expected);

    const Testing::TBytes image = Testing::WriteBytes(source.Providers, maker);
    // Frees the addresses, so that the copy can take the stored ones without meeting the
    // originals.
    source.Providers.Clear();
    ASSERT_EQ(Device.GetAudioIDProviders().Size(), 0u);
    TTestSignals copy(&Device, 11);
    ASSERT_EQ(Testing::ReadBytes(image, copy.Providers, maker), Bo_ns::frOk);
    ASSERT_EQ(copy.Providers.Size(), 2u);
    EXPECT_EQ(copy.Providers.GetProvider(0)->GetDataAddr(), firstAddr);
    EXPECT_EQ(copy.Providers.GetProvider(1)->GetDataAddr(), secondAddr);
    // Two stored numbers are enough to restore the links: the device comes from the number in the
    // address, and the ranges are in its list and allocator again.
    EXPECT_EQ(copy.Providers.GetProvider(0)->GetDevice(), &Device);
    EXPECT_EQ(Device.GetAudioIDProviders().Size(), 2u);
    EXPECT_EQ(Device.GetInputIDProvider()->GetSubRangeCount(), 2u);
    // One above the data address is the right channel's id, which has to lead to the copied range
    // now that the source's is gone.
    auto id = std::make_unique<TAudioID>(&Project, firstAddr + 1);
    EXPECT_EQ(id->FindProvider(), copy.Providers.GetProvider(0));
    // The providers go before their classes are unregistered.
    copy.Providers.Clear();
    UnregisterQVTypes();
}

TEST_F(AudioIDProviderTest, ARangeFromAFileIsTakenAsStored)
{
    TTestSignals signals(&Device, 10);
    const auto maker = [](Platform::TStream& stream) {
        return std::make_unique<Bo_ns::TBinaryFilter32>(&stream, Bo_ns::bffNoHeader, nullptr);
    };
    struct TCase
    {
        std::uint8_t Kind;
        const char16_t* Name;
    };
    // 0x55 and 21 have no name and give the text for unknown kinds, yet the number itself is kept
    // as read.
    const TCase cases[] = {
        {0x55, u"(unknown)"}, {21, u"(unknown)"}, {20, u"Downmix"}, {63, u"Unit I/O"}};
    const int live = TAudioIDProvider::LiveCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Device 3, a base-address range at 0x7FFE with no ids.
        const Testing::TBytes bytes = {
            0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,   0x00, 0x00, 0x00,
            0x14, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,   0x00, 0x00, 0x00,
            0x00, 0x08, 0x03, 0xC0, 0x7F, 0xFE, 0x00, c.Kind, 0x00, 0x00,
        };
        // Stands outside the vector, so the read fills just this object and the end of the loop
        // body destroys it, which the live count confirms.
        TAudioIDProvider range(&signals.Providers, nullptr, 0);
        EXPECT_EQ(TAudioIDProvider::LiveCount(), live + 1);
        ASSERT_EQ(Testing::ReadBytes(bytes, range, maker), Bo_ns::frOk);
        EXPECT_EQ(range.GetKind(), c.Kind);
        EXPECT_EQ(range.GetKindName(), c.Name);
        EXPECT_EQ(range.GetFormat(), 3u);
        EXPECT_EQ(range.GetCount(), 0u);
        EXPECT_EQ(range.GetFirstAddress(), 0x7FFEu);
        // Position 0 means found: the range is the sole entry in the device's list.
        EXPECT_EQ(Device.GetAudioIDProviders().Find(&range), 0u);
        EXPECT_EQ(Device.GetInputIDProvider()->GetSubRangeCount(), 1u);
        // Even with a count of 0, index 3 gives the first id: 3 << 24 | 3 << 22 | 0x7FFE is
        // 0x03C07FFE.
        ASSERT_NE(range.GetAudioID(3), nullptr);
        EXPECT_EQ(range.GetAudioID(3)->GetValue(), 0x03C07FFEu);
        EXPECT_FALSE(range.GetText(false).empty());
    }
    EXPECT_EQ(TAudioIDProvider::LiveCount(), live);
    // Destruction has undone what reading entered, so the four cases leave neither a list entry
    // nor a sub-range.
    EXPECT_EQ(Device.GetAudioIDProviders().Size(), 0u);
    EXPECT_EQ(Device.GetInputIDProvider()->GetSubRangeCount(), 0u);
}

// What the project learns.

class AudioIDProviderNoticeTest : public AudioIDProviderTest
{
protected:
    // Constructed after the base fixture's project and destroyed before it, so a project exists
    // for as long as notices are collected.
    Testing::TProjectNotices Notices;
};

TEST_F(AudioIDProviderNoticeTest, UndoTextsAndNotifications)
{
    TTestSignals signals(&Device, 10);
    IAudioIDProvider& range = signals.Provide(TInfo(AudioKindOutputFct, 1, 2, false));
    // Notices carry the block object's address as an integer. It is taken through AsBlockObject,
    // because a pointer to another base of the same object may have a different value.
    const auto face = reinterpret_cast<Platform::LPARAM>(range.AsBlockObject());
    THolder holder(&Device, 20, IDs());
    (void)holder.Source.SetValue(ID(range.GetFirstAddress() + 1, 1));

    // Drops what creating the range and setting the holder may have sent, so the codes below come
    // from the format change alone.
    Notices.Received.clear();
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(range.SetFormat(0));
    Project.Undo.EndEditOperation(u"format");
    // The range is re-created (6) after its ids were rewritten (8).
    EXPECT_THAT(Notices.Codes(), ElementsAre(8u, 6u));
    for (const auto& message : Notices.Received)
        EXPECT_EQ(message.second, face);
    ASSERT_FALSE(UndoLabels().empty());
    EXPECT_THAT(UndoLabels().front(), StartsWith("APID AssignRange"));

    Notices.Received.clear();
    range.Release();
    // Release sends its own code once, with no 8 before it, although the holder still names the
    // range.
    EXPECT_THAT(Notices.Codes(), ElementsAre(7u));
}

}  // namespace
