/*
 * Tests the logic function: its defaults and flags, the rule for changing a source, reading,
 * assignment and deletion. The tests make functions in the fixture's Functions vector, fill their
 * source lists with raw signal numbers through AddSource and compare the lists as plain numbers
 * through SourcesOf. Reading and assigning differ in one important way: a read takes over the
 * stored address, while an assignment leaves the target its own.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TFctNames = std::vector<std::u16string>;

class LogicFctTest : public Testing::LogicObjectsFixture
{
protected:
    TLogicFct& NewFct() { return Add<TLogicFct>(Functions); }

    // Appends a new source and gives it the raw number, edge bits included, without going through
    // SetSource and its rule.
    static void AddSource(TLogicFct& function, std::uint32_t value)
    {
        dynamic_cast<TLogicID*>(function.Sources().InsertNew(Bo_ns::END))->ReInit(value);
    }

    // Copies the numbers in list order, so that a whole list can be compared in one check.
    static std::vector<std::uint32_t> SourcesOf(TLogicFct& function)
    {
        std::vector<std::uint32_t> values;
        for (std::uint32_t i = 0; i < function.Sources().Size(); ++i)
            values.push_back(function.Sources()[i].GetValue());
        return values;
    }

    static std::uint32_t Number(TLogicFct& function, const char16_t* name)
    {
        return function.GetPropValue<std::uint32_t>(name, false);
    }
};

TEST_F(LogicFctTest, ANewFunctionHasItsDefaultsAndOneAddress)
{
    TLogicFct& function = NewFct();
    EXPECT_EQ(function.Sources().Size(), 0u);
    EXPECT_EQ(Number(function, u"And"), 0u);
    EXPECT_EQ(Number(function, u"InterlockOn"), 0u);
    EXPECT_EQ(Number(function, u"InterlockBus"), 1u);
    EXPECT_EQ(function.GetTypeText(), u"LF");
    // Without a label of its own, a function shows its type text and its number in brackets.
    EXPECT_EQ(function.GetLabel(), u"(LF 1)");
    EXPECT_EQ(function.GetEditFlags() & 1u, 1u) << "auto-labelled";
    ASSERT_EQ(function.GetLogicProviderCount(false), 1);
    // There is one provider, and an index beyond it still returns that one.
    ILogicProviderID* provider = function.GetLogicProvider(5, true);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetKind(), 6u);
    EXPECT_EQ(provider->GetCount(), 1u);
    EXPECT_NE(provider->GetBaseAddr(), 0u);
    // The top byte of a logic ID holds the device number; the lower bytes are shifted out here.
    EXPECT_EQ(provider->GetLogicID() >> 24, DeviceNumber);
    EXPECT_EQ(function.AsLogicIDProviding(), &function);
    EXPECT_EQ(function.GetSources(), &function.Sources());
    // A second function must get an address of its own while the first one is still there.
    EXPECT_NE(NewFct().GetLogicProvider(0, false)->GetBaseAddr(), provider->GetBaseAddr());
}

TEST_F(LogicFctTest, InterlockOnAndAndAreTheTopBitsOfTheFlags)
{
    TLogicFct& function = NewFct();
    // The two flags are switched in turn, so that each step shows whether setting or clearing one
    // disturbs the other.
    ASSERT_GE(function.SetPropValue(u"InterlockOn", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(function.GetFlags(), TLogicFct::FlagInterlockOn);
    EXPECT_EQ(Number(function, u"And"), 0u);
    ASSERT_GE(function.SetPropValue(u"And", static_cast<unsigned char>(1)), 0);
    EXPECT_EQ(function.GetFlags(), TLogicFct::FlagInterlockOn | TLogicFct::FlagAnd);
    ASSERT_GE(function.SetPropValue(u"InterlockOn", static_cast<unsigned char>(0)), 0);
    EXPECT_EQ(function.GetFlags(), TLogicFct::FlagAnd);
}

TEST_F(LogicFctTest, SetSourceFollowsTheEdgeBitRule)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Current;
        std::uint32_t Index;
        std::uint32_t Value;
        bool Changed;
        std::uint32_t Result;
    };
    // The edge sits in the bits 0x00C00000. Going from 0x40800010 to 0x40400020 changes the
    // signal, so the old edge 0x00800000 stays and the result is 0x40800020. With the signal
    // unchanged, the new edge is taken: 0x40C00010. A value of 0x00C00000 has nothing besides the
    // edge and clears the source completely, edge included.
    const TCase cases[] = {
        {"index beyond the list", 0x40000010, 1, 0x40000020, false, 0x40000010},
        {"another signal keeps the edge", 0x40800010, 0, 0x40400020, true, 0x40800020},
        {"the same signal takes the edge", 0x40800010, 0, 0x40C00010, true, 0x40C00010},
        {"0 apart from the edge clears", 0x40800010, 0, 0x00C00000, true, 0},
        {"the same value", 0x40800010, 0, 0x40800010, false, 0x40800010},
    };
    for (const TCase& test : cases) {
        // A new function for each row, so that its single source is at index 0 and index 1 lies
        // beyond the list.
        TLogicFct& function = NewFct();
        AddSource(function, test.Current);
        EXPECT_EQ(function.SetSource(test.Index, test.Value), test.Changed) << test.Name;
        EXPECT_EQ(SourcesOf(function), std::vector<std::uint32_t>{test.Result}) << test.Name;
    }
}

TEST_F(LogicFctTest, TheStoredFormWithAndWithoutValuesOnly)
{
    TLogicFct& function = NewFct();
    AddSource(function, 0x40000010);
    const TFctNames values = {u"LABEL", u"PROVIDERID", u"INTERLOCKBUS", u"INTERLOCKON"};
    TFctNames full = values;
    // The sources are a block after the values, so a write of values only does not contain them.
    full.push_back(u"&LogicSrcIDs");
    // The flag byte is one member under the first of its bit properties.
    EXPECT_EQ(StoredNames(function, 0), full);
    EXPECT_EQ(StoredNames(function, Bo_ns::bffValuesOnly), values);
    EXPECT_EQ(function.Sources()[0].GetDataName(), u"LF LogicSource");
}

TEST_F(LogicFctTest, AReadKeepsTheValuesAndNamesTheSources)
{
    TLogicFct& function = NewFct();
    AddSource(function, 0x40000010);
    // The second source has an edge bit set, which must survive the round trip along with the
    // signal.
    AddSource(function, 0x40800011);
    (void)function.SetLabel(u"Mics");
    ASSERT_GE(function.SetPropValue(u"And", static_cast<unsigned char>(1)), 0);
    ASSERT_GE(function.SetPropValue(u"InterlockBus", static_cast<unsigned char>(7)), 0);
    const std::uint16_t address = function.GetLogicProvider(0, false)->GetBaseAddr();

    TLogicFct& copy = NewFct();
    ASSERT_EQ(RoundTrip(Bo_ns::TFilterType::ftBinary32, function, copy), Bo_ns::frOk);
    EXPECT_EQ(SourcesOf(copy), SourcesOf(function));
    EXPECT_EQ(copy.GetLabel(), u"Mics");
    EXPECT_EQ(copy.GetFlags(), TLogicFct::FlagAnd);
    EXPECT_EQ(Number(copy, u"InterlockBus"), 7u);
    // A read restores the object as it was stored, so the copy ends up with the address of the
    // original in place of the one it was created with.
    EXPECT_EQ(copy.GetLogicProvider(0, false)->GetBaseAddr(), address);
    for (std::uint32_t i = 0; i < copy.Sources().Size(); ++i)
        EXPECT_EQ(copy.Sources()[i].GetDataName(), u"LF LogicSource") << i;
}

TEST_F(LogicFctTest, AValuesOnlyReadKeepsTheSources)
{
    TLogicFct& function = NewFct();
    TLogicFct& target = NewFct();
    // The target has a source and the written function has none. If the read touched the list,
    // this source would be lost.
    AddSource(target, 0x40000033);
    // The flag is given for writing and again for reading, so both sides agree that no source
    // block is there.
    const Testing::TBytes bytes = Write(function, Bo_ns::bffValuesOnly);
    ASSERT_EQ(Read(bytes, target, Bo_ns::bffValuesOnly), Bo_ns::frOk);
    EXPECT_EQ(SourcesOf(target), std::vector<std::uint32_t>{0x40000033});
    EXPECT_EQ(target.Sources()[0].GetDataName(), u"LF LogicSource");
}

TEST_F(LogicFctTest, AssignTakesAnotherFunctionButNoDelay)
{
    TLogicFct& from = NewFct();
    AddSource(from, 0x40000010);
    (void)from.SetLabel(u"Mics");
    ASSERT_GE(from.SetPropValue(u"InterlockOn", static_cast<unsigned char>(1)), 0);
    ASSERT_GE(from.SetPropValue(u"InterlockBus", static_cast<unsigned char>(4)), 0);
    TLogicFct& to = NewFct();
    const std::uint16_t own = to.GetLogicProvider(0, false)->GetBaseAddr();

    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(SourcesOf(to), SourcesOf(from));
    // The copied source must name its new owner as destination, not the function it was copied
    // from.
    EXPECT_EQ(to.Sources()[0].DestinationObject(), static_cast<Bo_ns::IBlockObject*>(&to));
    EXPECT_EQ(to.GetFlags(), TLogicFct::FlagInterlockOn);
    EXPECT_EQ(Number(to, u"InterlockBus"), 4u);
    EXPECT_EQ(to.GetLabel(), u"Mics");
    EXPECT_EQ(to.GetLogicProvider(0, false)->GetBaseAddr(), own);
    // Assigning a function to itself must succeed without emptying its source list on the way.
    EXPECT_TRUE(from.Assign(from));
    EXPECT_EQ(SourcesOf(from), std::vector<std::uint32_t>{0x40000010});

    TLogicFct& untouched = NewFct();
    // Kept for comparison: a refused assignment must leave label, sources and values as they were.
    const Platform::UString label = untouched.GetLabel();
    EXPECT_FALSE(untouched.Assign(Add<TLogicDelay>(Delays)));
    EXPECT_EQ(untouched.Sources().Size(), 0u);
    EXPECT_EQ(Number(untouched, u"InterlockBus"), 1u);
    EXPECT_EQ(untouched.GetLabel(), label);
}

TEST_F(LogicFctTest, DeletingThroughTheVectorUnassignsItsUsersAndFreesItsAddress)
{
    TLogicFct& function = NewFct();
    TLogicFct& user = NewFct();
    // Signal and address are read before the deletion, while the function still exists.
    const std::uint32_t logic = function.GetLogicProvider(0, false)->GetLogicID();
    const std::uint16_t address = function.GetLogicProvider(0, false)->GetBaseAddr();
    AddSource(user, logic);
    // The same signal with an edge bit added. Users have to be found by the signal alone, so this
    // source must be cleared too.
    AddSource(user, logic | 0x00800000);

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    // The function was added first and therefore has index 0; user moves up and stays valid.
    Functions.Delete(0);
    undo.EndEditOperation(u"Test");
    EXPECT_EQ(SourcesOf(user), (std::vector<std::uint32_t>{0, 0}));
    const std::vector<std::string> labels = Testing::LastUndoLabels(undo);
    // One undo step for each cleared source, both named after the logic ID.
    ASSERT_EQ(labels.size(), 2u);
    for (const std::string& label : labels)
        EXPECT_THAT(label, testing::HasSubstr("'LogicID'")) << label;
    // The next function receives the freed address again.
    EXPECT_EQ(NewFct().GetLogicProvider(0, false)->GetBaseAddr(), address);
}

}  // namespace
