/*
 * Checks the container that holds a device's logic objects: the logic addresses it takes, the tree
 * it shows, its stored form, its reset and its life outside a device. The fixture's device
 * supplies the container under test, and two lookups in the device's allocation provider tell
 * allocated addresses from registered ones. The difference matters throughout, because the system
 * range covers 30 addresses while just 28 of them have a function registered. Functions with given
 * sources are added through one helper where a test needs users of logic ids.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// The name the logic-id display gives the system function of the offset.
std::u16string SystemFunctionName(std::uint32_t offset)
{
    for (const TLogicFunctionEntry& entry : SystemFunctions()) {
        if (entry.Offset == offset)
            return entry.Name;
    }
    // An offset without an entry gives an empty name, which no expected name in these tests
    // equals.
    return {};
}

class LogicContainerTest : public Testing::LogicObjectsFixture
{
protected:
    TLogic& Logic() { return *dynamic_cast<TLogic*>(Device().GetLogic()); }

    // The level belongs to the fixture's own App object, so it has to be set before the tree is
    // asked for its children.
    void SetUserLevel(std::int32_t level) { (void)App.SetQXMMode(level); }

    /// The addresses the owner holds in the device's allocation list.
    std::uint32_t AllocatedBy(const IQVObject* owner)
    {
        // Sums addresses, not ranges: an owner with one range of 30 and one of 1 gets 31.
        std::uint32_t count = 0;
        for (const ILogicProviderID* range :
             Device().AsAllocProvider()->GetAllocatedLogicProviders()) {
            if (range->GetOwner() == owner)
                count += range->GetCount();
        }
        return count;
    }

    /// The registered logic at the address; null when none stands for it.
    ILogicProviderID* RegisteredAt(std::uint16_t address)
    {
        for (ILogicProviderID* range : Device().AsAllocProvider()->GetRegisteredLogicProviders()) {
            // Compares with the start address of a registered range, so an address further inside
            // a longer range gives null.
            if (range->GetLogicAddr() == address)
                return range;
        }
        return nullptr;
    }

    static Bo_ns::IBlockObject* Node(Bo_ns::IBOBaseVector* vector)
    {
        // A cast across interfaces of the same object; the result is null if the vector is no
        // block object.
        return dynamic_cast<Bo_ns::IBlockObject*>(vector);
    }

    static TLogicFct& AddFunction(TLogic& logic, const std::vector<std::uint32_t>& sources)
    {
        auto* function = dynamic_cast<TLogicFct*>(logic.GetLogicFcts()->Insert(Bo_ns::END));
        if (!function)
            throw std::runtime_error("no logic function");
        // Each id is appended at the end, so Sources()[i] holds sources[i], which the reset test
        // relies on. An empty list makes a function without sources.
        for (const std::uint32_t value : sources)
            dynamic_cast<TLogicID*>(function->Sources().InsertNew(Bo_ns::END))->ReInit(value);
        return *function;
    }

    /// The application whose user level the tree asks.
    Qxmutil_ns::TQXMAppBase App;
};

TEST_F(LogicContainerTest, ANewContainerHoldsItsScriptAndItsAddresses)
{
    TLogic& logic = Logic();
    for (Bo_ns::IBOBaseVector* vector :
         {logic.GetLogicFcts(), logic.GetLevelDetects(), logic.GetLogicDelays(), logic.GetScripts(),
          logic.GetSelectorLogics(), logic.GetClockLogics(), logic.GetPotControls(),
          logic.GetControlLinks()})
        EXPECT_EQ(vector->Size(), 0u);
    EXPECT_EQ(logic.GetScriptLUA().GetPropertyText(u"Script", nullptr, u"?"), u"");
    EXPECT_EQ(logic.GetScriptLUA().GetID(), 11u);
    EXPECT_EQ(logic.GetID(), 7u);
    // The 29 providers are 28 system functions plus one further provider at position 28. With true
    // the system range counts as a single provider.
    EXPECT_EQ(logic.GetLogicProviderCount(false), 29);
    EXPECT_EQ(logic.GetLogicProviderCount(true), 1);
    // 30 addresses of the system range plus 1 of the provider at position 28. The two reserved
    // places at the end of the range are allocated although no function stands there.
    EXPECT_EQ(AllocatedBy(&logic), 31u);
    EXPECT_EQ(logic.GetConfigPartName(), u"Logic");
    EXPECT_FALSE(logic.IsTaggable());
    Bo_ns::TObjectsList list;
    EXPECT_FALSE(logic.GetSearchProperties(list));
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(LogicContainerTest, TheProvidersByPosition)
{
    TLogic& logic = Logic();
    const std::uint16_t base = logic.GetSystemFctsRange().GetBaseAddr();
    struct TCase
    {
        std::int32_t Position;
        std::uint8_t Kind;
        std::uint16_t Offset;
        const char16_t* Name;
    };
    // Position and offset are not the same thing: positions 19 and 20 have offsets 20 and 19, so
    // 48 kHz comes before 44.1 kHz by position but after it by address. Position 28 is not a
    // system function, hence its other kind and the null name.
    const TCase cases[] = {
        {0, 9, 0, u"Pulse 1"},    {3, 9, 3, u"Device Running"}, {19, 9, 20, u"48 kHz"},
        {20, 9, 19, u"44.1 kHz"}, {27, 9, 27, u"Slave Ready"},  {28, 25, 0, nullptr},
    };
    for (const TCase& test : cases) {
        ILogicProviderID* provider = logic.GetLogicProvider(test.Position, false);
        ASSERT_NE(provider, nullptr) << test.Position;
        EXPECT_EQ(provider->GetKind(), test.Kind) << test.Position;
        // The last provider lies outside the system range, so offset, address and name are not
        // compared for it.
        if (!test.Name)
            continue;
        EXPECT_EQ(provider->GetOffset(), test.Offset) << test.Position;
        EXPECT_EQ(provider->GetLogicAddr(), base + test.Offset) << test.Position;
        EXPECT_EQ(SystemFunctionName(provider->GetOffset()), test.Name) << test.Position;
    }
    EXPECT_EQ(logic.GetLogicProvider(28, false)->GetCount(), 1u);
    // Valid positions run from 0 to 28; one past the end and a negative one both give null.
    EXPECT_EQ(logic.GetLogicProvider(29, false), nullptr);
    EXPECT_EQ(logic.GetLogicProvider(-1, false), nullptr);
    // With true the index is not checked against a bound: even 1000 gives the system range.
    for (const std::int32_t index : {0, 28, 29, 1000})
        EXPECT_EQ(logic.GetLogicProvider(index, true), &logic.GetSystemFctsRange()) << index;
    EXPECT_EQ(logic.GetSystemFctsRange().GetCount(), 30u);
    EXPECT_FALSE(logic.GetSystemFctsRange().IsRegistering());
}

TEST_F(LogicContainerTest, TheSystemFunctionsStandAtTheirOffsetsOfTheBase)
{
    const std::uint16_t base = Logic().GetSystemFctsRange().GetBaseAddr();
    ASSERT_NE(RegisteredAt(base), nullptr);
    EXPECT_EQ(SystemFunctionName(RegisteredAt(base)->GetOffset()), u"Pulse 1");
    ASSERT_NE(RegisteredAt(base + 27), nullptr);
    EXPECT_EQ(SystemFunctionName(RegisteredAt(base + 27)->GetOffset()), u"Slave Ready");
    // Offsets 28 and 29 still belong to the range of 30 addresses, but no logic is registered at
    // them.
    EXPECT_EQ(RegisteredAt(base + 28), nullptr);
    EXPECT_EQ(RegisteredAt(base + 29), nullptr);
}

TEST_F(LogicContainerTest, TheTreeShowsTheScriptToExpertsOrWhenItHasText)
{
    TLogic& logic = Logic();
    struct TCase
    {
        std::int32_t Level;
        const char16_t* Script;
        std::int32_t Count;
        bool ScriptShown;
    };
    // Either a level of 1 or a script with text is enough to show the script. Only level 0 with an
    // empty script hides it, which leaves 8 children instead of 9.
    const TCase cases[] = {
        {0, u"", 8, false},
        {1, u"", 9, true},
        {0, u"x = 1", 9, true},
        {1, u"x = 1", 9, true},
    };
    for (const TCase& test : cases) {
        SetUserLevel(test.Level);
        ASSERT_GE(logic.GetScriptLUA().SetPropValue(u"Script", test.Script), 0);
        // An ASSERT, because the index checks below make sense only for the right number of
        // children.
        ASSERT_EQ(logic.GetTreeChildCount(), test.Count) << test.Level;
        // The tree has its own order, different from the stored one: clock logics come fourth
        // here, but sixth among the stored vectors, and the scripts move behind the selector
        // logics.
        const std::vector<Bo_ns::IBlockObject*> expected = {
            Node(logic.GetLogicFcts()),      Node(logic.GetLevelDetects()),
            Node(logic.GetLogicDelays()),    Node(logic.GetClockLogics()),
            Node(logic.GetSelectorLogics()), Node(logic.GetScripts()),
            Node(logic.GetPotControls())};
        for (std::size_t index = 0; index < expected.size(); ++index)
            EXPECT_EQ(logic.GetTreeChild(static_cast<std::int32_t>(index)), expected[index]);
        Bo_ns::IBlockObject* links = Node(logic.GetControlLinks());
        if (test.ScriptShown) {
            EXPECT_EQ(logic.GetTreeChild(7), &logic.GetScriptLUA());
            EXPECT_EQ(logic.GetTreeChild(8), links);
        } else {
            // Without the script the control links move up from 8 to 7, so no gap is left in the
            // tree.
            EXPECT_EQ(logic.GetTreeChild(7), links);
            EXPECT_EQ(logic.GetTreeChild(8), nullptr);
        }
        EXPECT_EQ(logic.GetTreeChild(9), nullptr);
    }
}

TEST_F(LogicContainerTest, TheSourceCountSumsTheFunctions)
{
    TLogic& logic = Logic();
    EXPECT_EQ(logic.GetLogicFctSourceCount(), 0u);
    (void)AddFunction(logic, {0x40000010, 0x40000011});
    (void)AddFunction(logic, {});
    (void)AddFunction(logic, {0x40000012, 0x40000013, 0x40000014});
    // 2 + 0 + 3 sources; the function without sources adds nothing.
    EXPECT_EQ(logic.GetLogicFctSourceCount(), 5u);
}

TEST_F(LogicContainerTest, TheStoredFormWithAndWithoutValuesOnly)
{
    const std::vector<std::u16string> values = {u"SYSTEMFCTSPROVIDERID"};
    // The full form starts with the same value as the short one, then come the vectors in this
    // order and the script last. The order is part of the comparison.
    std::vector<std::u16string> full = values;
    for (const char16_t* name :
         {u"&LogicFcts", u"&LevelDetects", u"&LogicDelays", u"&Scripts", u"&SelectorLogics",
          u"&ClockLogics", u"&PotControls", u"&ControlLinks"})
        full.emplace_back(name);
    full.emplace_back(u"SCRIPTLUA");
    EXPECT_EQ(StoredNames(Logic(), 0), full);
    EXPECT_EQ(StoredNames(Logic(), Bo_ns::bffValuesOnly), values);
}

TEST_F(LogicContainerTest, AReadMovesTheRangeWithItsSystemFunctions)
{
    TLogic& logic = Logic();
    (void)AddFunction(logic, {0x40000010});
    ASSERT_GE(logic.GetScriptLUA().SetPropValue(u"Script", u"x = 2"), 0);
    // Moves the source container's range to a base that the target does not start from, so the
    // address found after the read must come from the data.
    logic.GetSystemFctsRange().SetBaseAddr(0x0400, false, true);

    auto& target = *dynamic_cast<TLogic*>(Target.GetDevice()->GetLogic());
    ASSERT_EQ(Read(Write(logic), target), Bo_ns::frOk);
    EXPECT_EQ(target.GetSystemFctsRange().GetBaseAddr(), 0x0400u);
    EXPECT_EQ(target.GetLogicProvider(0, false)->GetLogicAddr(), 0x0400u);
    // 0x0400 + 27 = 0x041B: the last system function follows the new base.
    EXPECT_EQ(target.GetLogicProvider(27, false)->GetLogicAddr(), 0x041Bu);
    EXPECT_EQ(target.GetLogicFcts()->Size(), 1u);
    EXPECT_EQ(target.GetScriptLUA().GetPropertyText(u"Script", nullptr, u""), u"x = 2");

    // Values only: the vectors and the script stay as they were.
    auto& other = *dynamic_cast<TLogic*>(Target.GetDevice()->GetLogic());
    (void)AddFunction(other, {});
    // other is the same container as target and already holds the function read above, so the one
    // added here makes two. Had the values-only read touched the vectors, the single function of
    // the source would show up in the count.
    ASSERT_EQ(Read(Write(logic, Bo_ns::bffValuesOnly), other, Bo_ns::bffValuesOnly), Bo_ns::frOk);
    EXPECT_EQ(other.GetLogicFcts()->Size(), 2u);
    EXPECT_EQ(other.GetScriptLUA().GetPropertyText(u"Script", nullptr, u""), u"x = 2");
}

TEST_F(LogicContainerTest, ResetUnassignsTheIDsOfItsLogicsOnly)
{
    TLogic& logic = Logic();
    // The top byte of a logic id carries the device part and the low part the address. Joining
    // this device part with base + 28 makes an id inside the allocated range that belongs to no
    // provider.
    const std::uint32_t device = logic.GetLogicProvider(0, false)->GetLogicID() & 0xFF000000u;
    const std::uint16_t base = logic.GetSystemFctsRange().GetBaseAddr();
    const std::uint32_t reserved = device | static_cast<std::uint32_t>(base + 28);
    TLogicFct& user =
        AddFunction(logic, {logic.GetLogicProvider(5, false)->GetLogicID(),
                            logic.GetLogicProvider(28, false)->GetLogicID(), reserved});

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // The reset is enclosed in one edit operation so that its steps can be read back together as
    // the last undo entry.
    undo.BeginEditOperation();
    logic.Reset();
    undo.EndEditOperation(u"Test");
    EXPECT_EQ(user.Sources()[0].GetValue(), 0u);
    EXPECT_EQ(user.Sources()[1].GetValue(), 0u);
    // The id of the reserved address stays, since none of the container's providers has it. Reset
    // goes by its providers, not by the whole address range.
    EXPECT_EQ(user.Sources()[2].GetValue(), reserved);
    // Two steps, as many as there are sources that were cleared.
    EXPECT_EQ(Testing::LastUndoLabels(undo).size(), 2u);
    // The elements and the script are left to themselves.
    EXPECT_EQ(logic.GetLogicFcts()->Size(), 1u);
}

TEST_F(LogicContainerTest, ACopyOfTheRegistryFreesEveryAddressItTook)
{
    const std::uint32_t before = Device().AsAllocProvider()->GetAllocatedLogicProviders().size();
    {
        // The block ends the life of this second container, so the size compared afterwards shows
        // what its destructor gave back. It takes its own 31 addresses beside those of the
        // device's container.
        TLogic extra(&DeviceNode(), 0);
        EXPECT_EQ(AllocatedBy(&extra), 31u);
    }
    EXPECT_EQ(Device().AsAllocProvider()->GetAllocatedLogicProviders().size(), before);
}

TEST_F(LogicContainerTest, OutsideADeviceNothingIsRegistered)
{
    // Without a parent there is no allocation to ask: the providers still exist, but the base
    // address and the ids stay 0.
    TLogic loose(nullptr, 0);
    EXPECT_EQ(loose.GetLogicProviderCount(false), 29);
    EXPECT_EQ(loose.GetSystemFctsRange().GetBaseAddr(), 0u);
    EXPECT_EQ(loose.GetLogicProvider(28, false)->GetLogicID(), 0u);
}

}  // namespace
