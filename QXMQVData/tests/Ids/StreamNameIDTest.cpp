/*
 * Checks identifiers whose value is a text instead of a number. Each name is made through the
 * class broker from a named data type definition, which supplies its maximum length, options and
 * character filter, and is held by an item below the device. From there the tests follow the text
 * into the project's register 4, the undo records and the log, and see which other identifiers may
 * replace it. The QV types have to be registered before a definition can be looked up, so the
 * fixture does that around every test.
 */
#include "AudioIDFixture.h"

#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace AudioIDTesting;
using Bo_ns::TQXMClassInfo;
using Platform::UString;
using Qvd_ns::TQXMStreamNameIDDef;
using Qvd_ns::TStreamNameID;

class StreamNameIDTest : public AudioIDTest
{
protected:
    // Names made in a test are locals of its body, so they are gone before the destructor
    // unregisters their types.
    StreamNameIDTest() { Qvd_ns::RegisterQVTypes(); }
    ~StreamNameIDTest() override { Qvd_ns::UnregisterQVTypes(); }

    /// A stream name of the type's definition, held by the owner.
    std::unique_ptr<TStreamNameID> MakeName(Bo_ns::IBlockObject* owner,
                                            const char16_t* type = u"QV_STREAM_SUBSCRIPTION")
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        const Bo_ns::TBaseQXMDataTypeDef* definition = broker.GetDataTypeDef(type);
        // ASSERT_NE cannot be used in a function that returns a value, so the test runs on after a
        // failure here and the next step checks for null itself.
        EXPECT_NE(definition, nullptr);
        auto* info = new TQXMClassInfo(&Qvd_ns::ClassID_TStreamNameID, Bo_ns::TQXMVarParam(), 0);
        // The definition fills in the class info first, and the broker then creates the object
        // from that info. Without this call the name would not receive the limits of its type.
        if (definition)
            (void)broker.CallClassFunction(*definition, nullptr, nullptr, info);
        std::unique_ptr<Bo_ns::IQXMClass> made =
            broker.CreateObject(&Qvd_ns::ClassID_TStreamNameID, owner, &info);
        return std::unique_ptr<TStreamNameID>(dynamic_cast<TStreamNameID*>(made.release()));
    }

    /// The labels of the last undo step.
    std::vector<std::string> UndoLabels()
    {
        std::vector<std::string> labels;
        // With no step yet the list stays empty; otherwise the labels keep the order in which the
        // records were made.
        if (const auto* step = static_cast<const Bo_ns::TUndoStep*>(Project.Undo.GetLastStep())) {
            for (const auto& record : step->Records)
                labels.push_back(Platform::UStringToUtf8(record->Label));
        }
        return labels;
    }

    // Parent of the names. It sits below the device, so a name can reach both the device and the
    // project through it.
    TItem Owner{&Device, 30, u"SUB"};
};

TEST_F(StreamNameIDTest, TheTwoDefinitions)
{
    struct TCase
    {
        const char16_t* Name;
        std::int32_t MaxLength;
    };
    const TCase cases[] = {{u"QV_STREAM_SUBSCRIPTION", 127}, {u"QV_STRING_UTF8_32", 32}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        const auto* definition = dynamic_cast<const TQXMStreamNameIDDef*>(
            Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(c.Name));
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetMaxLength(), c.MaxLength);
        EXPECT_EQ(definition->GetOptions(), 64);
        EXPECT_EQ(definition->GetCharFilter(), &Bo_ns::CharFilterAllValid());
        EXPECT_EQ(definition->GetTypeCode(), 29);
        EXPECT_EQ(definition->GetClassID(), &Qvd_ns::ClassID_TStreamNameID);
        auto name = MakeName(&Owner, c.Name);
        ASSERT_NE(name, nullptr);
        // The limit has to arrive in the object too, not just in the definition: 127 for the first
        // type, 32 for the second.
        EXPECT_EQ(name->GetMaxLength(), c.MaxLength);
        EXPECT_EQ(name->GetOptions(), 64);
    }
}

TEST_F(StreamNameIDTest, FixedAnswers)
{
    auto name = MakeName(&Owner);
    ASSERT_NE(name, nullptr);
    Qvd_ns::IAudioID& id = *name;
    EXPECT_FALSE(id.IsSet());
    EXPECT_TRUE(id.IsEmpty());
    for (const char16_t* text : {u"", u"Stage@Rack.Desk.QRST"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(text));
        (void)name->SetText(text);
        // The text alone decides IsSet and IsEmpty. Kind, value and flags answer the same with and
        // without a text.
        const bool set = *text != 0;
        EXPECT_EQ(id.IsSet(), set);
        EXPECT_EQ(id.IsEmpty(), !set);
        EXPECT_EQ(id.GetProviderKind(), 63u);
        EXPECT_EQ(id.GetValue(), 0u);
        EXPECT_EQ(id.GetFlags(), 20u);
        EXPECT_EQ(id.GetDisplayText(false, true, true, true), text);
        EXPECT_EQ(id.GetPairText(true, true, true), text);
    }
    // The flags value 20 is 16 + 4, so each of these two bits answers true. Asking for the sum 20
    // answers false, so flags have to be queried one at a time.
    EXPECT_TRUE(id.HasFlag(4));
    EXPECT_TRUE(id.HasFlag(16));
    EXPECT_FALSE(id.HasFlag(20));
    EXPECT_FALSE(id.HasFlag(1));
    EXPECT_TRUE(id.IsIOType15Or16());
    EXPECT_FALSE(id.IsIOType37Channel());
    // The name itself reports no device, while its owner's device is found; the two calls are not
    // interchangeable.
    EXPECT_EQ(id.GetDevice(), nullptr);
    EXPECT_EQ(id.GetOwnerDevice(), &Device);
    EXPECT_EQ(id.FindProvider(), nullptr);
    EXPECT_EQ(id.AsRegisteredValue()->GetRegister(), Project.GetRegisteredValues(4));
    EXPECT_FALSE(name->SetLabel(u"other"));
}

TEST_F(StreamNameIDTest, LivesInTheProjectsRegisterOfStreamNames)
{
    auto* names = Project.GetRegisteredValues(4);
    const std::size_t before = names->size();
    {
        // The inner scope ends the name's life before the last check, so the register must gain
        // one entry on creation and lose it again on destruction.
        auto name = MakeName(&Owner);
        EXPECT_EQ(names->size(), before + 1);
        EXPECT_EQ(names->count(name.get()), 1u);
        EXPECT_EQ(name->GetProject(), &Project);
        EXPECT_EQ(name->GetIndex(), 0);
    }
    EXPECT_EQ(names->size(), before);
}

TEST_F(StreamNameIDTest, SetTextRecordsUndoAndLogs)
{
    auto name = MakeName(&Owner);
    // The owner is labelled before the edit operation and the log capture begin, so neither holds
    // anything but the change of the name.
    Owner.SetLabelText(u"Sub");
    TCapturedFormatter log{u"-debug:0x20000005"};
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(name->SetText(u"Mic@Rack.Desk.QRST"));
    Project.Undo.EndEditOperation(u"name");
    // The record shows the state before the change. The name had no text yet, so only the owner's
    // label 'Sub' appears; the later rename adds the old text as 'StreamAbo'.
    EXPECT_THAT(UndoLabels(), testing::ElementsAre("TStreamNameID BeforeUpdate 'Sub'"));
    // The owner as its edit object names itself.
    EXPECT_EQ(log.TailsFrom("StreamID"),
              std::vector<std::string>{"StreamID " + Platform::UStringToUtf8(Owner.GetName())
                                       + " changed to Mic@Rack.Desk.QRST"});

    // The same text again changes nothing and records nothing.
    const std::int32_t saved = Project.Undo.GetSavedCount(true);
    Project.Undo.BeginEditOperation();
    EXPECT_FALSE(name->SetText(u"Mic@Rack.Desk.QRST"));
    // Nothing is counted inside the open operation, and the total is the same after it ends: an
    // operation without changes leaves no step behind.
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    Project.Undo.EndEditOperation(u"none");
    EXPECT_EQ(Project.Undo.GetSavedCount(true), saved);

    // The old text goes with the next step.
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(name->SetText(u"Line@Rack.Desk.QRST"));
    Project.Undo.EndEditOperation(u"rename");
    EXPECT_THAT(
        UndoLabels(),
        testing::ElementsAre("TStreamNameID BeforeUpdate 'Sub'.'StreamAbo'='Mic@Rack.Desk.QRST'"));
}

TEST_F(StreamNameIDTest, LongNamesAreCutToTheMaximumLength)
{
    auto name = MakeName(&Owner, u"QV_STRING_UTF8_32");
    const UString text(40, u'x');
    // A text of 40 characters is not refused but cut to the first 32, and the call still reports a
    // change.
    EXPECT_TRUE(name->SetText(text));
    EXPECT_EQ(name->GetText(), UString(32, u'x'));
    Bo_ns::TBVarString2 other(nullptr, 64, u"From a value", 0, nullptr);
    EXPECT_TRUE(name->AssignFromValue(other));
    EXPECT_EQ(name->GetText(), u"From a value");
}

TEST_F(StreamNameIDTest, AcceptsEmptyIDsAndStreamChannelsOnly)
{
    auto name = MakeName(&Owner);
    auto mic = MakeID(ID(MicRange));
    auto dante = MakeID(ID(DanteRange));
    auto empty = MakeID(0);
    // The microphone's kind is 63, the same as a stream name's own, so the refusal that follows
    // cannot come from differing kinds.
    ASSERT_EQ(mic->GetProviderKind(), 63u);
    EXPECT_FALSE(name->IsAccepted(mic.get()));
    EXPECT_TRUE(name->IsAccepted(dante.get()));
    EXPECT_TRUE(name->IsAccepted(empty.get()));

    // An assignment takes only what is accepted.
    (void)name->SetText(u"Kept");
    // A refused assignment leaves the old text standing, whereas the empty ID is accepted and
    // clears it.
    name->AssignEditObject(*mic);
    EXPECT_EQ(name->GetText(), u"Kept");
    name->AssignEditObject(*empty);
    EXPECT_EQ(name->GetText(), u"");

    // Without a project object above, everything is accepted.
    auto loose = MakeName(nullptr);
    EXPECT_TRUE(loose->IsAccepted(mic.get()));
}

TEST_F(StreamNameIDTest, CloneKeepsTextLengthOptionsAndFilter)
{
    auto name = MakeName(&Owner, u"QV_STRING_UTF8_32");
    (void)name->SetText(u"Mic@Rack");
    std::unique_ptr<Bo_ns::IQXMClass> made = name->Clone();
    auto* clone = dynamic_cast<TStreamNameID*>(made.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetText(), u"Mic@Rack");
    EXPECT_EQ(clone->GetMaxLength(), 32);
    EXPECT_EQ(clone->GetOptions(), name->GetOptions());
    // Compared by address: the clone refers to the very same filter, not to an equal one.
    EXPECT_EQ(&clone->GetCharFilter(), &name->GetCharFilter());
    EXPECT_EQ(clone->GetOwner(), &Owner);
    // A clone is a full member of the project: it has the same owner and enters the register by
    // itself.
    EXPECT_EQ(Project.GetRegisteredValues(4)->count(clone), 1u);
}

}  // namespace
