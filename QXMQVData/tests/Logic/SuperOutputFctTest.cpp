/*
 * Checks a super output function, its inputs and their sources: creation, ids, storing and
 * reading, assignment, pasting, texts and condition links. The levels nest: a function holds a
 * vector of inputs, and each input is itself a vector of sources with the default source at index
 * 0. Tests reach them by index with InputOf and SourceOf and change a source through its property
 * names. Ids are separate from indexes: SetID can open gaps, which a read and TakeRFromL close and
 * Assign keeps. Functions come from the audio object's vector through NewSOF, or on their own from
 * the class registry through LooseSOF.
 */
#include "LogicObjectsFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TSOFIDs = std::vector<std::uint32_t>;

// Writes its properties as sources of data before 7.99 did: without a "Values" block.
class TOldSOFSource : public TSOFSource
{
public:
    using TSOFSource::TSOFSource;

    // Uses the same order of names as the current class stores, so a reader meets one difference
    // only, the absent block. FindProperty has to find each name, as its result is dereferenced at
    // once.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        for (const char16_t* name : {SourceIDName, LevelName, PotIDName, ConditionIDName})
            (void)filter->DoIOProperty(*FindProperty(name, false));
    }
};

class SuperOutputFctTest : public Testing::LogicObjectsFixture
{
protected:
    // A function added here has one provider at once, while one from LooseSOF with a bare device
    // as its parent starts with none.
    TSuperOutputFct& NewSOF()
    {
        return dynamic_cast<TSuperOutputFct&>(Append(*Audio.GetSuperOutputFcts()));
    }

    // The object gets the parent but is not put into any vector here; the caller owns it.
    // Ownership leaves made only after the cast has succeeded, so a wrong class is still deleted
    // when the exception is thrown.
    std::unique_ptr<TSuperOutputFct> LooseSOF(Bo_ns::IBlockObject* parent)
    {
        Bo_ns::TQXMClassInfo* info = nullptr;
        std::unique_ptr<Bo_ns::IQXMClass> made = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
            &ClassID_TSuperOutputFct, parent, &info);
        auto* function = dynamic_cast<TSuperOutputFct*>(made.get());
        if (!function)
            throw std::runtime_error("the registry made no super output function");
        (void)made.release();
        return std::unique_ptr<TSuperOutputFct>(function);
    }

    // Looks up by position, not by id, so it still finds an input whose id a test has changed. It
    // throws because ASSERT cannot be used in a function that returns a reference.
    static TSOFSources& InputOf(TSuperOutputFct& function, std::uint32_t index)
    {
        auto* input = dynamic_cast<TSOFSources*>(function.GetInputs()->GetByIndex(index));
        if (!input)
            throw std::runtime_error("no input at the index");
        return *input;
    }

    static TSOFSource& SourceOf(TSOFSources& input, std::uint32_t index)
    {
        auto* source = dynamic_cast<TSOFSource*>(input.GetByIndex(index));
        if (!source)
            throw std::runtime_error("no source at the index");
        return *source;
    }

    static TSOFSource& AddSource(TSOFSources& input)
    {
        auto* source = dynamic_cast<TSOFSource*>(input.Insert(Bo_ns::END));
        if (!source)
            throw std::runtime_error("the input made no source");
        // Renumbers from index 0 after the append, so the first source added behind the default
        // one gets id 1.
        input.RecalcIDs(0);
        return *source;
    }

    // Lists the ids in index order, so one comparison checks the number of elements and shows any
    // gap.
    static TSOFIDs IDsOf(const Bo_ns::TBOBaseVector& vector)
    {
        TSOFIDs ids;
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            ids.push_back(vector.GetByIndex(index)->GetID());
        return ids;
    }

    static void SetLevel(TSOFSource& source, int level)
    {
        // The cast picks the char form of the property data, so the level has to fit into a char,
        // as -6 and -20 do. A negative result counts as a failure.
        ASSERT_GE(source.SetPropertyValue(TSOFSource::LevelName,
                                          Bo_ns::TQXMPropertyData(static_cast<char>(level))),
                  0);
    }

    static void SetSourceID(TSOFSource& source, std::uint32_t value)
    {
        ASSERT_GE(source.SetPropertyValue(TSOFSource::SourceIDName,
                                          Bo_ns::TQXMPropertyData(static_cast<unsigned>(value))),
                  0);
    }

    static std::uint32_t Condition(TSOFSource& source)
    {
        return source.GetPropValue<TLogicID>(TSOFSource::ConditionIDName)->GetValue();
    }

    // Takes the address from the audio object's provider, so the tests need no fixed number for a
    // source that exists.
    std::uint32_t MonoSignal() { return Audio.GetProvider(IAudio::ProviderMIDI)->GetDataAddr(); }
};

TEST_F(SuperOutputFctTest, ANewFunctionHasTheInputsItsDeviceAsksFor)
{
    TSuperOutputFct& function = NewSOF();
    EXPECT_EQ(IDsOf(dynamic_cast<Bo_ns::TBOBaseVector&>(*function.GetInputs())), (TSOFIDs{0, 1}));
    ASSERT_EQ(function.GetProviderCount(), 1u);
    EXPECT_EQ(function.GetProvider(0)->GetKind(), 9u);
    EXPECT_EQ(function.GetProvider(0)->GetCount(), 1u);
    EXPECT_EQ(function.GetTypeText(), u"SOF");
    EXPECT_EQ(function.GetOptions(), 0u);
    EXPECT_EQ(function.AsQVO(), &function);
    EXPECT_EQ(function.AsSignalProvider(), &function);
    function.Reset();
    EXPECT_EQ(function.GetProviderCount(), 0u);

    Testing::TTestDevice typed(9, IBaseDevice::KindFamily, nullptr);
    // Has to be set before LooseSOF: the inputs are already there when the object comes back, four
    // here against two on the fixture's device.
    typed.ControllerType = 5740;
    std::unique_ptr<TSuperOutputFct> wide = LooseSOF(&typed);
    EXPECT_EQ(wide->GetProviderCount(), 0u);
    const TSOFIDs four{0, 1, 2, 3};
    EXPECT_EQ(IDsOf(dynamic_cast<Bo_ns::TBOBaseVector&>(*wide->GetInputs())), four);
    // Each input of both functions starts with a single source of id 0, whose condition reads
    // "Default".
    for (TSuperOutputFct* each : {&function, wide.get()}) {
        for (std::uint32_t index = 0; index < each->GetInputs()->Size(); ++index) {
            TSOFSources& input = InputOf(*each, index);
            EXPECT_EQ(IDsOf(input), (TSOFIDs{0})) << index;
            EXPECT_EQ(
                SourceOf(input, 0).GetPropertyText(TSOFSource::ConditionIDName, nullptr, u"?"),
                u"Default");
        }
    }
    // Releases the function while typed, its parent, still exists.
    wide.reset();
}

TEST_F(SuperOutputFctTest, AnInputGetsItsDefaultSourceWithItsID)
{
    TSuperOutputFct& function = NewSOF();
    auto* empty = dynamic_cast<TSOFSources*>(function.GetInputs()->Insert(Bo_ns::END));
    ASSERT_NE(empty, nullptr);
    // Insert alone leaves the input empty; it is SetID that brings the default source in.
    EXPECT_EQ(empty->Size(), 0u);
    (void)empty->SetID(2, 0);
    EXPECT_EQ(IDsOf(*empty), (TSOFIDs{0}));

    // An input that already has sources gets no second default one. Its SetID only renumbers them,
    // so the ids 0 and 7 become 0 and 1.
    TSOFSources& input = InputOf(function, 0);
    (void)AddSource(input);
    (void)SourceOf(input, 1).SetID(7, 0);
    (void)input.SetID(5, 0);
    EXPECT_EQ(IDsOf(input), (TSOFIDs{0, 1}));
}

TEST_F(SuperOutputFctTest, AReadRenumbersInputsAndSources)
{
    TSuperOutputFct& function = NewSOF();
    (void)function.SetLabel(u"Bus L");
    TSOFSources& second = InputOf(function, 1);
    TSOFSource& source = AddSource(second);
    SetLevel(source, -6);
    SetSourceID(source, MonoSignal());
    (void)source.GetPropValue<TLogicID>(TSOFSource::ConditionIDName)->SetValue(0x40000010);
    // Both formats have to give back an equal function, with the added source and its three
    // changed values.
    for (const Bo_ns::TFilterType type :
         {Bo_ns::TFilterType::ftBinary32, Bo_ns::TFilterType::ftXML}) {
        // The audio object's vector is only the parent, the copy is not an element of it; after
        // the read it has its provider all the same.
        std::unique_ptr<TSuperOutputFct> copy = LooseSOF(Audio.GetSuperOutputFcts()->AsVector());
        ASSERT_EQ(RoundTrip(type, function, *copy), Bo_ns::frOk);
        EXPECT_TRUE(function.IsEqual(copy.get(), nullptr));
        EXPECT_EQ(copy->GetProviderCount(), 1u);
    }

    // Gaps in the stored ids.
    (void)second.SetID(3, 0);
    (void)source.SetID(4, 0);
    // The second input is stored with id 3 and its added source with id 4. Both come back as 1,
    // because the position replaces the stored id, and the values still sit in the right source.
    std::unique_ptr<TSuperOutputFct> read = LooseSOF(Audio.GetSuperOutputFcts()->AsVector());
    ASSERT_EQ(Read(Write(function), *read), Bo_ns::frOk);
    EXPECT_EQ(IDsOf(dynamic_cast<Bo_ns::TBOBaseVector&>(*read->GetInputs())), (TSOFIDs{0, 1}));
    TSOFSources& readSecond = InputOf(*read, 1);
    EXPECT_EQ(IDsOf(readSecond), (TSOFIDs{0, 1}));
    EXPECT_EQ(SourceOf(readSecond, 1).GetLevel(), -6);
    EXPECT_EQ(Condition(SourceOf(readSecond, 1)), 0x40000010u);
    EXPECT_EQ(read->GetLabel(), u"Bus L");

    // Asked for with block id 0, the inputs' block carries the vector's own id.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(function, Bo_ns::bffNoHeader)), (TSOFIDs{1, 2, 128}));
    // With values only, the blocks 2 and 128 drop out and block 1 remains.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(function, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TSOFIDs{1}));
}

TEST_F(SuperOutputFctTest, ASourceStoresItsFourValuesInItsOwnOrder)
{
    TSuperOutputFct& function = NewSOF();
    TSOFSource& source = AddSource(InputOf(function, 0));
    SetLevel(source, -20);
    SetSourceID(source, MonoSignal());
    (void)source.GetPropValue<TLogicID>(TSOFSource::ConditionIDName)->SetValue(0x40000011);
    // The order is part of the stored form, so the whole list is compared and not just its
    // members.
    EXPECT_EQ(StoredNames(source, 0),
              (std::vector<std::u16string>{u"SOURCEID", u"LEVEL", u"POTID", u"CONDITIONID"}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(source, Bo_ns::bffNoHeader)), (TSOFIDs{1}));

    // The input is the parent only; old is not inserted into it. Assign gives it the values of
    // source, so both rows write the same content in two layouts.
    TOldSOFSource old(&InputOf(function, 0));
    ASSERT_TRUE(old.Assign(source));
    struct TCase
    {
        const char* Name;
        TSOFSource& Written;
        std::uint32_t Version;
    };
    // The top byte is the major version and the next one the minor: 0x62 is 98, so 0x07620000
    // means 7.98, and 0x07630000 means 7.99.
    const TCase cases[] = {{"7.98 without Values", old, 0x07620000},
                           {"7.99 with Values", source, 0x07630000}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each row reads into a new source of the other input, so values left by the row before
        // cannot satisfy the checks.
        TSOFSource& read = AddSource(InputOf(function, 1));
        ASSERT_EQ(Read(Write(test.Written, 0, test.Version), read), Bo_ns::frOk);
        EXPECT_EQ(read.GetLevel(), -20);
        EXPECT_EQ(Condition(read), 0x40000011u);
        EXPECT_EQ(read.GetPropValue<TAudioID>(TSOFSource::SourceIDName)->GetValue(), MonoSignal());
    }
}

TEST_F(SuperOutputFctTest, AssignKeepsTheInputIDsAndTakeRFromLRenumbers)
{
    TSuperOutputFct& from = NewSOF();
    (void)from.SetLabel(u"Bus L");
    auto& insert = dynamic_cast<TSwitchInsert&>(Append(*Audio.GetSwitchInserts(), 1));
    const std::uint32_t stereo = insert.GetProvider(0)->GetDataAddr();
    SetSourceID(SourceOf(InputOf(from, 0), 0), stereo);
    (void)SourceOf(InputOf(from, 0), 0)
        .GetPropValue<TLogicID>(TSOFSource::ConditionIDName)
        ->SetValue(0x40000012);
    TSOFSource& further = AddSource(InputOf(from, 1));
    SetLevel(further, TSOFSource::LevelOff);
    (void)InputOf(from, 1).SetID(6, 0);

    TSuperOutputFct& to = NewSOF();
    // Gives the target a value that differs from the 0 in from, so the 0 expected after Assign
    // shows that the options were taken over.
    ASSERT_GE(to.SetPropertyValue(u"Options", Bo_ns::TQXMPropertyData(1)), -100);
    EXPECT_TRUE(to.Assign(from));
    // The ids 0 and 6 arrive as they stand, where a read would have turned them into 0 and 1.
    EXPECT_EQ(IDsOf(dynamic_cast<Bo_ns::TBOBaseVector&>(*to.GetInputs())), (TSOFIDs{0, 6}));
    EXPECT_EQ(to.GetLabel(), u"Bus L");
    EXPECT_EQ(to.GetOptions(), 0u);
    // The default source keeps its condition in a copy.
    EXPECT_EQ(Condition(SourceOf(InputOf(to, 0), 0)), 0x40000012u);
    EXPECT_EQ(SourceOf(InputOf(to, 1), 1).GetLevel(), TSOFSource::LevelOff);
    // A plain assignment stays on subchannel 0 of the stereo signal; TakeRFromL below moves the
    // same source to subchannel 1.
    EXPECT_EQ(SourceOf(InputOf(to, 0), 0)
                  .GetPropValue<TAudioID>(TSOFSource::SourceIDName)
                  ->GetSubChannel(),
              0u);

    // Taking the right side from the left changes three things at once: "Bus L" becomes "Bus R",
    // the stereo source moves to its second channel, and the input ids 0 and 6 become 0 and 1.
    TSuperOutputFct& right = NewSOF();
    right.TakeRFromL(&from);
    EXPECT_EQ(IDsOf(dynamic_cast<Bo_ns::TBOBaseVector&>(*right.GetInputs())), (TSOFIDs{0, 1}));
    EXPECT_EQ(right.GetLabelValue()->GetText(), u"Bus R");
    EXPECT_EQ(SourceOf(InputOf(right, 0), 0)
                  .GetPropValue<TAudioID>(TSOFSource::SourceIDName)
                  ->GetSubChannel(),
              1u);
    EXPECT_EQ(IDsOf(InputOf(right, 1)), (TSOFIDs{0, 1}));

    EXPECT_FALSE(to.Assign(SourceOf(InputOf(from, 0), 0)));
    // A null left side must leave the two inputs in place.
    right.TakeRFromL(nullptr);
    EXPECT_EQ(right.GetInputs()->Size(), 2u);
}

TEST_F(SuperOutputFctTest, APasteTakesTheLabelAndTheInputsWithTheirSources)
{
    TSuperOutputFct& from = NewSOF();
    (void)from.SetLabel(u"Bus L");
    SetLevel(AddSource(InputOf(from, 1)), TSOFSource::LevelOff);
    TSuperOutputFct& to = NewSOF();
    to.AssignEditObject(from);
    EXPECT_EQ(to.GetLabel(), u"Bus L");
    ASSERT_EQ(to.GetInputs()->Size(), 2u);
    // The target had a default source of its own. It is not doubled: the input ends with the
    // default source and the one added in from.
    EXPECT_EQ(IDsOf(InputOf(to, 1)), (TSOFIDs{0, 1}));
    EXPECT_EQ(SourceOf(InputOf(to, 1), 1).GetLevel(), TSOFSource::LevelOff);
    // Anything but a super output function leaves the target as it is.
    to.AssignEditObject(SourceOf(InputOf(from, 0), 0));
    EXPECT_EQ(to.GetInputs()->Size(), 2u);
}

TEST_F(SuperOutputFctTest, TextsOfInputsAndSources)
{
    TSuperOutputFct& function = NewSOF();
    auto* third = dynamic_cast<TSOFSources*>(function.GetInputs()->Insert(Bo_ns::END));
    ASSERT_NE(third, nullptr);
    // Texts count from 1 and ids from 0: once renumbered, the third input has id 2 and reads
    // "Input 3".
    function.GetInputs()->RecalcIDs(0);
    TSOFSource& second = AddSource(*third);

    // The function has no label yet, so its text begins with the dot.
    EXPECT_EQ(function.GetInfoText(third), u".Input 3");
    EXPECT_EQ(second.GetInfoText(),
              Platform::Format(u"%s.Input %d - Source %d", function.GetLabel(), 3, 2));
    (void)function.SetLabel(u"Sum");
    EXPECT_EQ(function.GetInfoText(third), u"Sum.Input 3");
    EXPECT_EQ(second.GetInfoText(), u"Sum.Input 3 - Source 2");
    EXPECT_EQ(function.GetInfoText(nullptr), function.GetInfoText());
    EXPECT_EQ(second.GetTypeText(), u"SOF");

    EXPECT_EQ(third->GetLabel(), u"Input 3");
    // The label of an input cannot be changed: the call reports false and the text stays.
    EXPECT_FALSE(third->SetLabel(u"Renamed"));
    EXPECT_EQ(third->GetLabel(), u"Input 3");

    for (std::uint32_t n = 0; n < function.GetInputs()->Size(); ++n) {
        TSOFSources& input = InputOf(function, n);
        for (std::uint32_t i = 0; i < input.Size(); ++i)
            EXPECT_EQ(SourceOf(input, i).GetSuperOutputFct(), &function) << n << " " << i;
    }
    // Without a parent there is no function to ask, so the texts fall back to fixed words and the
    // pointer is null.
    TSOFSource alone(nullptr);
    EXPECT_EQ(alone.GetTypeText(), u"OFCond");
    EXPECT_EQ(alone.GetInfoText(), u"unknown SOF");
    EXPECT_EQ(alone.GetSuperOutputFct(), nullptr);
}

TEST_F(SuperOutputFctTest, TheLevelTextNamesOffAndThePot)
{
    TSuperOutputFct& function = NewSOF();
    TSOFSource& source = AddSource(InputOf(function, 0));
    auto* pot = source.GetPropValue<TPotID>(TSOFSource::PotIDName);
    ASSERT_NE(pot, nullptr);
    // LevelOff shows as a word instead of a number of decibels. The pot's text follows after a
    // plus sign once a pot is assigned, for either kind of level.
    SetLevel(source, TSOFSource::LevelOff);
    EXPECT_EQ(source.GetLevelText(), u"Off");
    (void)pot->SetValue(0x01000005);
    ASSERT_TRUE(pot->IsAssigned());
    // Taken from the pot itself, so the test fixes how the parts are joined but not the wording of
    // the pot.
    const Platform::UString potText = pot->GetText(0, false);
    EXPECT_EQ(source.GetLevelText(), u"Off + " + potText);
    SetLevel(source, -6);
    EXPECT_EQ(source.GetLevelText(), Platform::Format(u"%d dB", -6) + u" + " + potText);
}

TEST_F(SuperOutputFctTest, TheDefaultSourceTakesNoLogicSource)
{
    TSuperOutputFct& function = NewSOF();
    TSOFSources& input = InputOf(function, 0);
    TSOFSource& further = AddSource(input);
    // A copy, so giving it a value leaves the condition of further alone; that is why the
    // condition is still unmet further down.
    TLogicID offered(*further.GetPropValue<TLogicID>(TSOFSource::ConditionIDName));
    (void)offered.SetValue(0x40000010);
    const auto* candidate = dynamic_cast<const ISourceCandidate*>(&offered);
    auto* own = further.GetPropValue<TLogicID>(TSOFSource::ConditionIDName);
    // The two calls differ only in the source that is asked. The default source at index 0 refuses
    // the candidate that the added one accepts.
    EXPECT_FALSE(SourceOf(input, 0).CheckSourceLink(own, candidate, nullptr));
    EXPECT_TRUE(further.CheckSourceLink(own, candidate, nullptr));
    // An added source without a condition value does not count as met; it does once its own id
    // holds one.
    EXPECT_FALSE(further.IsConditionMet());
    (void)own->SetValue(0x40000010);
    EXPECT_TRUE(further.IsConditionMet());
}

}  // namespace
