/*
 * Checks output functions and their conditions: the signal a function takes from the device, the
 * rules for the first condition, copying between conditions, building a right-hand function from a
 * left one, and the stored forms of newer and older data. Functions come either from the audio
 * system's vector, where they get a signal at once, or loose from the class broker, where they
 * have none until data is read. The condition at index 0 is the default and refuses a logic id,
 * which shapes many of the steps here.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TOFBlockIDs = std::vector<std::uint32_t>;

// Writes its properties as conditions of data before 8.0.2.0 did: without a "Values" block.
class TOldOFCondition : public TOFCondition
{
public:
    using TOFCondition::TOFCondition;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        (void)filter->DoIOPropertyList(*this);
    }
};

class OutputFctTest : public Testing::LogicObjectsFixture
{
protected:
    TOutputFct& NewOF() { return dynamic_cast<TOutputFct&>(Append(*Audio.GetOutputFcts())); }

    /// A function made by the registry, as a read makes it: no signal of its own yet.
    std::unique_ptr<TOutputFct> LooseOF()
    {
        Bo_ns::TQXMClassInfo* info = nullptr;
        std::unique_ptr<Bo_ns::IQXMClass> made = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
            &ClassID_TOutputFct, Audio.GetOutputFcts()->AsVector(), &info);
        // If the cast fails, made still owns the object and frees it during the throw. Ownership
        // passes over only after the check, so the object has one owner at any time.
        auto* function = dynamic_cast<TOutputFct*>(made.get());
        if (!function)
            throw std::runtime_error("the registry made no output function");
        (void)made.release();
        return std::unique_ptr<TOutputFct>(function);
    }

    static TOFCondition& ConditionOf(TOutputFct& function, std::uint32_t index)
    {
        auto* condition = dynamic_cast<TOFCondition*>(function.GetConditions()->GetByIndex(index));
        if (!condition)
            throw std::runtime_error("no condition at the index");
        return *condition;
    }

    static TOFCondition& AddCondition(TOutputFct& function)
    {
        auto* condition = dynamic_cast<TOFCondition*>(function.GetConditions()->Insert(Bo_ns::END));
        if (!condition)
            throw std::runtime_error("the list made no condition");
        // Renumbers after the insert, so that the ids follow the positions: the first condition
        // added to a new function gets id 1, the next one 2.
        function.GetConditions()->RecalcIDs(0);
        return *condition;
    }

    // Returns void because ASSERT_GE needs that. A failure ends this helper and is recorded, but
    // the caller runs on.
    static void SetSource(TQVObject& entry, const char16_t* name, std::uint32_t value)
    {
        ASSERT_GE(
            entry.SetPropertyValue(name, Bo_ns::TQXMPropertyData(static_cast<unsigned>(value))), 0);
    }

    static std::uint32_t IDValue(TQVObject& entry, const char16_t* name)
    {
        // Tries the three id types in turn, so one helper serves conditions, sources and pots. A
        // name that fits none of them throws instead of passing for the value 0.
        if (auto* logic = entry.GetPropValue<TLogicID>(name))
            return logic->GetValue();
        if (auto* audio = entry.GetPropValue<TAudioID>(name))
            return audio->GetValue();
        if (auto* pot = entry.GetPropValue<TPotID>(name))
            return pot->GetValue();
        throw std::runtime_error("no id of the name");
    }

    /// The first signal of a stereo pair of the device.
    std::uint32_t StereoSignal()
    {
        // The insert stays in the audio system after the call, so its address remains in use. The
        // address after it is the second channel: the right-hand test uses it and finds sub
        // channel 1.
        auto& insert = dynamic_cast<TSwitchInsert&>(Append(*Audio.GetSwitchInserts(), 1));
        return insert.GetProvider(0)->GetDataAddr();
    }

    std::uint32_t MonoSignal() { return Audio.GetProvider(IAudio::ProviderMIDI)->GetDataAddr(); }

    /// A condition with every value set.
    void Fill(TOFCondition& condition, std::uint32_t logic)
    {
        // Written straight into the id object, not through Assign, which the default condition
        // refuses.
        condition.GetPropValue<TLogicID>(TOFCondition::ConditionName)->SetValue(logic);
        SetSource(condition, TOFCondition::Source1Name, MonoSignal());
        SetSource(condition, TOFCondition::Source2Name, MonoSignal());
        // The level properties are of type char; the cast keeps the property data from being made
        // as an int.
        ASSERT_GE(condition.SetPropertyValue(TOFCondition::Level1Name,
                                             Bo_ns::TQXMPropertyData(static_cast<char>(-6))),
                  0);
        ASSERT_GE(condition.SetPropertyValue(TOFCondition::Level2Name,
                                             Bo_ns::TQXMPropertyData(static_cast<char>(3))),
                  0);
        (void)condition.GetPropValue<TPotID>(TOFCondition::Pot1Name)->SetValue(0x01000005);
    }
};

TEST_F(OutputFctTest, ANewFunctionHasItsDefaultConditionAndItsSignalOnceInserted)
{
    std::unique_ptr<TOutputFct> loose = LooseOF();
    EXPECT_EQ(loose->GetProviderCount(), 0u);

    // Taken before the insert, so that the one range the new function adds can be told from those
    // the device had already.
    const std::size_t ranges = Device().GetAudioIDProviders().Size();
    TOutputFct& function = NewOF();
    ASSERT_EQ(function.GetProviderCount(), 1u);
    const IAudioIDProvider* range = function.GetProvider(0);
    EXPECT_EQ(range->GetKind(), 7u);
    EXPECT_EQ(range->GetFormat(), 0u);
    EXPECT_EQ(range->GetCount(), 1u);
    EXPECT_FALSE(range->IsOutput());
    EXPECT_EQ(Device().GetAudioIDProviders().Size(), ranges + 1);

    // Nothing was added by hand: the function makes its default condition itself.
    ASSERT_EQ(function.GetConditions()->Size(), 1u);
    TOFCondition& first = ConditionOf(function, 0);
    EXPECT_EQ(first.GetID(), 0u);
    EXPECT_EQ(first.GetPropertyText(TOFCondition::ConditionName, nullptr, u"?"), u"Default");
    EXPECT_EQ(first.GetOutputFct(), &function);
    EXPECT_EQ(first.AsQVO(), &first);
    EXPECT_EQ(function.GetTypeText(), u"OF");
    EXPECT_EQ(function.AsQVO(), &function);
    EXPECT_EQ(function.AsSignalProvider(), &function);

    // The default condition takes no logic signal, a further one does.
    TOFCondition& second = AddCondition(function);
    EXPECT_EQ(second.GetID(), 1u);
    auto* logic = first.GetPropValue<TLogicID>(TOFCondition::ConditionName);
    // A copy with a value of its own, so that second stays empty while something assignable is
    // offered.
    TLogicID offered(*second.GetPropValue<TLogicID>(TOFCondition::ConditionName));
    (void)offered.SetValue(0x40000010);
    const auto* candidate = dynamic_cast<const ISourceCandidate*>(&offered);
    ASSERT_NE(candidate, nullptr);
    // Both checks use the same id and the same candidate. Only the condition asked differs, so the
    // refusal comes from being the default and not from the signal.
    EXPECT_FALSE(first.CheckSourceLink(logic, candidate, nullptr));
    EXPECT_TRUE(second.CheckSourceLink(logic, candidate, nullptr));
    // Assign follows the same rule as the link check and leaves the old value, 0, in place.
    EXPECT_FALSE(logic->Assign(offered));
    EXPECT_EQ(logic->GetValue(), 0u);
}

TEST_F(OutputFctTest, DeletingAFunctionGivesItsSignalBack)
{
    const std::size_t ranges = Device().GetAudioIDProviders().Size();
    TOutputFct& function = NewOF();
    // The function stays in the vector after Reset, but without its signal.
    function.Reset();
    EXPECT_EQ(function.GetProviderCount(), 0u);
    EXPECT_EQ(Device().GetAudioIDProviders().Size(), ranges);

    (void)NewOF();
    ASSERT_EQ(Device().GetAudioIDProviders().Size(), ranges + 1);
    // Removes the second function, the last in the vector. The count falls back to the starting
    // value because the first one gave its range back in Reset.
    Audio.GetOutputFcts()->AsVector()->Delete(Bo_ns::END);
    EXPECT_EQ(Device().GetAudioIDProviders().Size(), ranges);
}

TEST_F(OutputFctTest, AssignOfAConditionKeepsALogicIDOnlyOffTheDefault)
{
    TOutputFct& from = NewOF();
    (void)AddCondition(from);
    // The source is the third condition, not a default, so it can hold a logic id for both targets
    // to be offered.
    TOFCondition& given = AddCondition(from);
    Fill(given, 0x40000010);
    TOutputFct& to = NewOF();
    TOFCondition& further = AddCondition(to);

    struct TCase
    {
        const char* Name;
        TOFCondition& Target;
        std::uint32_t Condition;
    };
    // The same source gives two results: the default ends with 0 as its logic id, the further
    // condition with 0x40000010.
    const TCase cases[] = {{"default", ConditionOf(to, 0), 0}, {"further", further, 0x40000010}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Assign reports success even for the default, where the logic id is left out and the
        // other values are taken.
        EXPECT_TRUE(test.Target.Assign(given));
        EXPECT_EQ(IDValue(test.Target, TOFCondition::ConditionName), test.Condition);
        for (const char16_t* name : {TOFCondition::Source1Name, TOFCondition::Source2Name,
                                     TOFCondition::Pot1Name, TOFCondition::Pot2Name})
            EXPECT_EQ(IDValue(test.Target, name), IDValue(given, name));
        EXPECT_EQ(test.Target.GetPropValue<char>(TOFCondition::Level1Name, false), char{-6});
        EXPECT_EQ(test.Target.GetPropValue<char>(TOFCondition::Level2Name, false), char{3});
    }
    // A function is no condition, so the assignment is refused. The values taken before stay, as
    // the next check needs the logic id.
    EXPECT_FALSE(further.Assign(to));
    EXPECT_TRUE(further.IsConditionMet());
    EXPECT_FALSE(ConditionOf(to, 0).IsConditionMet());
}

TEST_F(OutputFctTest, ConditionTextsComeFromTheirFunction)
{
    TOutputFct& function = NewOF();
    (void)function.SetLabel(u"Mix");
    (void)AddCondition(function);
    TOFCondition& third = AddCondition(function);
    EXPECT_EQ(third.GetTypeText(), u"OF");
    // The number in the text counts from one: the condition with index 2 is "Cond 3".
    EXPECT_EQ(third.GetInfoText(), function.GetInfoText() + u" Cond 3");

    // Without a parent list there is no function to take the texts from, so fixed ones are used
    // and GetOutputFct gives null.
    TOFCondition alone(nullptr);
    EXPECT_EQ(alone.GetTypeText(), u"OFCond");
    EXPECT_EQ(alone.GetInfoText(), u"unknown OF");
    EXPECT_EQ(alone.GetOutputFct(), nullptr);
}

TEST_F(OutputFctTest, TakeRFromLBuildsTheRightHandFunction)
{
    const std::uint32_t stereo = StereoSignal();
    const std::uint32_t mono = MonoSignal();
    struct TCase
    {
        const char* Name;
        const char16_t* Left;
        const char16_t* Right;
    };
    // Only a capital L at the end of the label turns into R. A small l, no L at all and an empty
    // label are taken over unchanged.
    const TCase cases[] = {
        {"capital L", u"Mic L", u"Mic R"},
        {"no L", u"Mic", u"Mic"},
        {"empty", u"", u""},
        {"only L", u"L", u"R"},
        {"small l", u"Mic l", u"Mic l"},
    };
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TOutputFct& left = NewOF();
        (void)left.GetLabelValue()->SetText(test.Left);
        // The first source is the left channel of the pair and the second already the right one,
        // so only the first has anything to move.
        SetSource(ConditionOf(left, 0), TOFCondition::Source1Name, stereo);
        SetSource(ConditionOf(left, 0), TOFCondition::Source2Name, stereo + 1);
        TOFCondition& further = AddCondition(left);
        SetSource(further, TOFCondition::Source1Name, mono);
        // Confirms that stereo + 1 really is the right channel; the count of moves below rests on
        // it.
        ASSERT_EQ(
            ConditionOf(left, 0).GetPropValue<TAudioID>(TOFCondition::Source2Name)->GetSubChannel(),
            1u);
        // Starts with its default condition alone and has to gain a second one from left.
        TOutputFct& right = NewOF();

        // Keeps all steps of the call in one undo entry, which the label checks then read.
        undo.BeginEditOperation();
        right.TakeRFromL(&left);
        undo.EndEditOperation(u"Test");

        EXPECT_EQ(right.GetLabelValue()->GetText(), test.Right);
        ASSERT_EQ(right.GetConditions()->Size(), 2u);
        TOFCondition& first = ConditionOf(right, 0);
        EXPECT_EQ(ConditionOf(right, 1).GetID(), 1u);
        for (const char16_t* name : {TOFCondition::Source1Name, TOFCondition::Source2Name}) {
            // Both sources end on sub channel 1: Source1 was moved from 0, Source2 was there
            // before.
            auto* source = first.GetPropValue<TAudioID>(name);
            EXPECT_EQ(source->GetFormat(), 1u);
            EXPECT_EQ(source->GetSubChannel(), 1u);
        }
        // A mono signal has no right channel, so it is copied as it is.
        EXPECT_EQ(IDValue(ConditionOf(right, 1), TOFCondition::Source1Name), mono);
        // The move is made on the copy; the left function keeps its left channel.
        EXPECT_EQ(
            ConditionOf(left, 0).GetPropValue<TAudioID>(TOFCondition::Source1Name)->GetSubChannel(),
            0u);

        const std::vector<std::string> labels = Testing::LastUndoLabels(undo);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().rfind("TakeRFromL '", 0), 0u) << labels.front();
        std::size_t moves = 0;
        // rfind with position 0 looks at the start of the label alone, so this counts labels that
        // begin with the text. One move is expected, for Source1 of the first condition.
        for (const std::string& label : labels)
            moves += label.rfind("Set AID SubChannel", 0) == 0 ? 1 : 0;
        EXPECT_EQ(moves, 1u);

        // From nothing or from itself nothing changes.
        right.TakeRFromL(nullptr);
        // Without this guard a function would be asked to rebuild its conditions from the very
        // list it is changing.
        right.TakeRFromL(&right);
        EXPECT_EQ(right.GetLabelValue()->GetText(), test.Right);
        EXPECT_EQ(right.GetConditions()->Size(), 2u);
    }
}

TEST_F(OutputFctTest, TheStoredFormRenumbersTheConditionsAndKeepsTheValues)
{
    TOutputFct& function = NewOF();
    (void)function.SetLabel(u"Mic L");
    Fill(AddCondition(function), 0x40000010);
    Fill(AddCondition(function), 0x40000011);
    for (const Bo_ns::TFilterType type :
         {Bo_ns::TFilterType::ftBinary32, Bo_ns::TFilterType::ftXML}) {
        // A new copy for each filter, so that values left by the first read cannot hide a loss in
        // the second. It starts without a signal and has one after the read.
        std::unique_ptr<TOutputFct> copy = LooseOF();
        ASSERT_EQ(RoundTrip(type, function, *copy), Bo_ns::frOk);
        EXPECT_TRUE(function.IsEqual(copy.get(), nullptr));
        EXPECT_EQ(copy->GetLabel(), u"Mic L");
        EXPECT_EQ(copy->GetProviderCount(), 1u);
    }

    (void)ConditionOf(function, 1).SetID(5, 0);
    (void)ConditionOf(function, 2).SetID(9, 0);
    // The written function has the ids 0, 5 and 9 by now; the read gives 0, 1 and 2 by position.
    std::unique_ptr<TOutputFct> read = LooseOF();
    ASSERT_EQ(Read(Write(function), *read), Bo_ns::frOk);
    ASSERT_EQ(read->GetConditions()->Size(), 3u);
    for (std::uint32_t index = 0; index < 3; ++index)
        EXPECT_EQ(ConditionOf(*read, index).GetID(), index);
    // Shows that renumbering left the values with their conditions: the third still has the logic
    // id it was filled with.
    EXPECT_EQ(IDValue(ConditionOf(*read, 2), TOFCondition::ConditionName), 0x40000011u);

    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(function, Bo_ns::bffNoHeader)),
              (TOFBlockIDs{1, 2, 128}));
    // With values only, the other two top-level blocks are left out and block 1 alone remains.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(function, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TOFBlockIDs{1}));
}

TEST_F(OutputFctTest, ConditionsOfOlderDataHaveNoValuesBlock)
{
    TOutputFct& function = NewOF();
    TOFCondition& given = AddCondition(function);
    Fill(given, 0x40000010);
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(given, Bo_ns::bffNoHeader)), (TOFBlockIDs{1}));

    // Its parent is the function's list, but it is never inserted there, so its id stays 0 and it
    // counts as a default condition.
    TOldOFCondition old(function.GetConditions()->GetBlockObject());
    ASSERT_TRUE(old.Assign(given));
    ASSERT_EQ(old.GetID(), 0u);
    (void)old.GetPropValue<TLogicID>(TOFCondition::ConditionName)->SetValue(0x40000010);
    struct TCase
    {
        const char* Name;
        TOFCondition& Written;
        std::uint32_t Version;
    };
    const TCase cases[] = {{"8.0.1.0 without Values", old, 0x08000100},
                           {"8.0.2.0 with Values", given, 0x08000200}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A further condition for each row, never the default, so that it can take the logic id.
        // Being new, it shows that the values come from the data read.
        TOFCondition& read = AddCondition(function);
        ASSERT_EQ(Read(Write(test.Written, 0, test.Version), read), Bo_ns::frOk);
        EXPECT_EQ(IDValue(read, TOFCondition::ConditionName), 0x40000010u);
        EXPECT_EQ(IDValue(read, TOFCondition::Source1Name), MonoSignal());
        EXPECT_EQ(read.GetPropValue<char>(TOFCondition::Level1Name, false), char{-6});
    }
}

}  // namespace
