// The output function list: the audio system's limit before every add, the caption and
// columns, the clipboard rules and the right channel of a stereo pair made from its left one.

#include "../Snapshots/SnapshotsFixture.h"
#include "OutputFctsFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Logic/Ctrloutputfcts.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

using Qvd_ns::TOFCondition;
using Qvlogic_ns::TEditControllerOutputFct;

namespace {

// An element of another type is listed as "?" rather than skipped, so positions stay aligned with
// the vector and a comparison fails readably.
std::vector<std::string> Labels(Qvd_ns::IQVObjectVec& functions)
{
    std::vector<std::string> labels;
    Bo_ns::TBOBaseVector* vector = functions.AsVector();
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* function = dynamic_cast<Qvd_ns::TOutputFct*>(vector->GetByIndex(index));
        labels.push_back(function ? Platform::UStringToUtf8(function->GetLabel()) : "?");
    }
    return labels;
}

}  // namespace

class OutputFctsTest : public OutputFctsFixture
{};

TEST_F(OutputFctsTest, AnAddAtTheLimitShowsTheMessageAndInsertsNothing)
{
    // Lowers the limit to 2 for the whole test and has to stand before the lists are made. Without
    // it the limit is 120, as the next test shows.
    const TConstantsScope constants("[Default]\r\nMAX_OUTPUT_FCTS=2\r\n");
    struct TCase
    {
        const char* Name;
        // A pointer to member lets both ways of adding run through the same checks.
        void (TEditControllerOutputFct::*Add)();
    };
    const TCase cases[] = {
        {"Add", &TEditControllerOutputFct::AddOutputFct},
        {"Add right Ch OF from this", &TEditControllerOutputFct::AddRightFromThis},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        (void)AddFct(u"One");
        (void)AddFct(u"Two");
        auto list = MakeList();
        EXPECT_EQ(list->GetLimit(), 2u);
        SelectOnly(*list, {0});
        EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaAdd));
        // Announced before the add, because the message comes up during that call.
        Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_OUTPUT_FUNCTIONS, 1);
        // The record of messages is not reset between the passes: the second one starts with the
        // message of the first already in it, so only the growth by one is checked.
        const std::size_t shown = ShownIds().size();
        ((*list).*test.Add)();
        ASSERT_EQ(ShownIds().size(), shown + 1);
        EXPECT_EQ(ShownIds().back(), Qvlogic_ns::QV5_MSG_MAX_OUTPUT_FUNCTIONS);
        EXPECT_EQ(Functions().AsVector()->Size(), 2u);
        // The list goes before its context is emptied, and the next pass then starts again from
        // zero functions.
        list.reset();
        Functions().AsVector()->Clear();
    }
}

TEST_F(OutputFctsTest, AnAddBelowTheLimitAppendsWithIdsFromZero)
{
    auto list = MakeList();
    EXPECT_EQ(list->GetLimit(), 120u);
    list->AddOutputFct();
    list->AddOutputFct();
    ASSERT_EQ(Functions().AsVector()->Size(), 2u);
    EXPECT_EQ(Functions().AsVector()->GetByIndex(0)->GetID(), 0u);
    EXPECT_EQ(Functions().AsVector()->GetByIndex(1)->GetID(), 1u);
    EXPECT_TRUE(ShownIds().empty());
    // Column 0 shows the position counted from 1, so the function at index 1 with ID 1 reads "2".
    EXPECT_EQ(Text(*list, 1, 0), "2");
}

TEST_F(OutputFctsTest, TheCaptionNamesTheDeviceOrTellsOfNoContext)
{
    auto list = MakeList();
    const std::string caption = Platform::UStringToUtf8(list->GetCaption());
    // Only the part from the closing quote onwards is searched for, which keeps the check
    // independent of the device's name.
    EXPECT_NE(caption.find("\", Output Functions"), std::string::npos) << caption;
    EXPECT_EQ(caption.find("(no context)"), std::string::npos);
    list->SetContext(nullptr, true, nullptr);
    EXPECT_EQ(list->GetCaption(), u"(no context)");
    EXPECT_EQ(list->GetElementTypeName(), u"Output Function");
}

TEST_F(OutputFctsTest, TheActionsStandInTheirOrderWithTheirNames)
{
    auto list = MakeList();
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = list->GetActionList();
    // A missing action list leaves names empty, so the comparison fails instead of the loop
    // crashing.
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()));
    }
    // The order is that of the list, not of the tags: 110 stands before 109, and 7 before 5.
    EXPECT_EQ(names, (std::vector<std::string>{"1 ECA_ADD", "7 ECA_DEL", "0 ECA_DUMMMY",
                                               "5 ECA_CUT", "3 ECA_COPY", "4 ECA_PASTE",
                                               "110 ECA_COPY_LTOR", "109 ECA_NEW_LTOR"}));
}

TEST_F(OutputFctsTest, OutputFunctionsAreNeverCutButCopiedAndPasted)
{
    (void)AddFct(u"Mix");
    auto list = MakeList();
    SelectOnly(*list, {0});
    EXPECT_FALSE(Enabled(*list, Qxm_ctrls::ecaCut));
    // Row 0 is selected, so the refusal is not due to an empty selection. Cut has to be refused
    // when performed as well as shown as disabled.
    EXPECT_FALSE(list->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*list, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(list->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    // The original plus one pasted function; a cut that had slipped through would leave only one.
    ASSERT_EQ(Functions().AsVector()->Size(), 2u);
    EXPECT_NE(dynamic_cast<Qvd_ns::TOutputFct*>(Functions().AsVector()->GetByIndex(1)), nullptr);
}

TEST_F(OutputFctsTest, TheRightChannelIsAddedDirectlyBehindItsLeftOne)
{
    const std::uint32_t stereo = StereoSignal();
    (void)AddFct(u"First");
    // Stands between two others on purpose: a right channel directly behind it lands at index 2,
    // while a plain append would land at index 3.
    Qvd_ns::TOutputFct& left = AddFct(u"Out L", 2);
    (void)AddFct(u"Last");
    // A negative result means the source was not accepted. It has to be set before the right
    // channel is made, since that takes its sources from these conditions.
    ASSERT_GE(
        ConditionOf(left, 0).SetPropertyValue(
            TOFCondition::Source1Name, Bo_ns::TQXMPropertyData(static_cast<unsigned>(stereo))),
        0);
    auto list = MakeList();
    SelectOnly(*list, {1});
    // Taken after the setup, so that only the steps of the add itself are counted.
    const std::uint32_t steps = UndoStepCount();
    list->AddRightFromThis();
    EXPECT_EQ(Labels(Functions()), (std::vector<std::string>{"First", "Out L", "Out R", "Last"}));
    auto* right = dynamic_cast<Qvd_ns::TOutputFct*>(Functions().AsVector()->GetByIndex(2));
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->GetConditions()->Size(), 2u);
    auto* source = ConditionOf(*right, 0).GetPropValue<Qvd_ns::TAudioID>(TOFCondition::Source1Name);
    EXPECT_EQ(source->GetFormat(), 1u);
    // The source keeps its format 1 and moves from sub-channel 0 of the left function to
    // sub-channel 1.
    EXPECT_EQ(source->GetSubChannel(), 1u);
    // New function, label and conditions together form a single undo step.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Insert right Channel OF");
    // Both sides are compared as pointers to the same interface, hence the cast.
    EXPECT_EQ(list->GetFirstSelected(), dynamic_cast<Bo_ns::IQXMEditObject*>(right));
}

TEST_F(OutputFctsTest, TheRightChannelIsMadeFromThePreviousOneButNotForTheFirst)
{
    (void)AddFct(u"Out L", 2);
    (void)AddFct(u"Spare");
    auto list = MakeList();
    SelectOnly(*list, {0});
    EXPECT_TRUE(Enabled(*list, TEditControllerOutputFct::NewRightAction));
    EXPECT_FALSE(Enabled(*list, TEditControllerOutputFct::CopyRightAction));
    // With two rows selected neither action is on, although each is on for a suitable single row.
    SelectOnly(*list, {0, 1});
    EXPECT_FALSE(Enabled(*list, TEditControllerOutputFct::NewRightAction));
    EXPECT_FALSE(Enabled(*list, TEditControllerOutputFct::CopyRightAction));

    SelectOnly(*list, {1});
    ASSERT_TRUE(Enabled(*list, TEditControllerOutputFct::CopyRightAction));
    // Replaces the selected function instead of inserting one: "Spare" with its one condition
    // becomes "Out R" with the two of "Out L", and the count stays at 2.
    list->MakeRightFromPrevious();
    EXPECT_EQ(Labels(Functions()), (std::vector<std::string>{"Out L", "Out R"}));
    auto* right = dynamic_cast<Qvd_ns::TOutputFct*>(Functions().AsVector()->GetByIndex(1));
    EXPECT_EQ(right->GetConditions()->Size(), 2u);
    EXPECT_EQ(LastUndoText(), "Make to right Channel OF");
    EXPECT_EQ(list->GetSelectedIndex(), 1);

    const std::uint32_t steps = UndoStepCount();
    SelectOnly(*list, {0});
    // Calls the method directly, past the disabled action. The first row has no predecessor, so
    // the labels and the undo count must stay as they were.
    list->MakeRightFromPrevious();
    EXPECT_EQ(UndoStepCount(), steps) << "the empty step is discarded";
    EXPECT_EQ(Labels(Functions()), (std::vector<std::string>{"Out L", "Out R"}));
}

TEST_F(OutputFctsTest, ALargeDeviceListsInOnePass)
{
    // AddFct inserts into the vector itself, so 128 functions are possible despite the
    // controller's limit of 120. With 16 conditions each, that makes 2048 conditions.
    for (int index = 0; index < 128; ++index)
        (void)AddFct(u"Out", 16);
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    // Built by hand because MakeList returns the plain controller, which does not count its fills.
    TFillCounting<TEditControllerOutputFct> list(&Owner, &init);
    list.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    list.SetContext(Functions().AsVector(), true, nullptr);
    EXPECT_EQ(list.GetElementCount(nullptr, false, true), 128);
    // Setting the context and asking for the count may together cost one fill; filling again for
    // each element would push this far above 1.
    EXPECT_EQ(list.Fills, 1);
}

}  // namespace Testing
