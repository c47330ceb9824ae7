// The super output functions, their inputs and the inputs' conditional sources, chained as
// the super-output-function frame chains them: the limits, the right channel of a stereo
// pair, the input numbering, the default source, the pickers, levels and drops.

#include "../Snapshots/SnapshotsFixture.h"
#include "OutputFctsFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfctinputs.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfcts.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using Qvd_ns::TSOFSource;
using Qvd_ns::TSuperOutputFct;
using Qvlogic_ns::TEditControllerSOFConds;
using Qvlogic_ns::TEditControllerSOFInput;
using Qvlogic_ns::TEditControllerSuperOutputFct;

namespace {

/// The default constants with a device maximum of super output functions, which the
/// defaults leave to the hardware database.
constexpr char SOFConstants[] = "[Default]\r\nMAX_SUPER_OUTPUT_FCTS_ENH=18\r\n"
                                "MAX_SOF_INPUTS_COUNT=16\r\nMAX_SOF_CONDITIONS=5\r\n"
                                "SOF_INPUTS_DIVIDER=2\r\n";

}  // namespace

// Puts functions straight into the device's list with AddSOF, then lets Open stack three
// controllers on it, each following the selection of the one before: functions, inputs,
// conditional sources. Data that a test wants listed and selected from the start must exist before
// Open, which selects the first function and the first input only if there are any.
class SuperOutputFctsTest : public OutputFctsFixture
{
protected:
    // Throws where the device has no list, so the helpers and tests below can use the reference
    // without a check.
    Qvd_ns::IQVObjectVec& SOFs()
    {
        Qvd_ns::IQVObjectVec* functions = Device->GetAudio()->GetSuperOutputFcts();
        if (!functions)
            throw std::runtime_error("no super output functions");
        return *functions;
    }
    /// A new function at the end with the label and exactly as many inputs of as many
    /// sources each.
    TSuperOutputFct& AddSOF(const char16_t* label, std::uint32_t inputs, std::uint32_t sources)
    {
        // The insert goes to the vector itself and not through a controller, so none of the limits
        // the controllers keep apply here. A test can build more sources than MAX_SOF_CONDITIONS
        // allows.
        Bo_ns::TBOBaseVector* vector = SOFs().AsVector();
        auto* function = dynamic_cast<TSuperOutputFct*>(vector->Insert(Bo_ns::END));
        if (!function)
            throw std::runtime_error("no super output function");
        // Numbers the functions from 0 again after the append, so that ids and positions agree.
        vector->RecalcIDs(0);
        (void)function->SetLabel(label);
        Bo_ns::IBOBaseVector* list = function->GetInputs();
        // A new function can bring inputs of its own, so the list is emptied before the wanted
        // number goes in.
        list->Clear();
        for (std::uint32_t index = 0; index < inputs; ++index) {
            auto* input = dynamic_cast<Bo_ns::IBOBaseVector*>(list->Insert(Bo_ns::END));
            if (!input)
                throw std::runtime_error("no input");
            // The same holds one level down: what a new input already contains must go, or the
            // number of sources would not be exact.
            input->Clear();
            for (std::uint32_t source = 0; source < sources; ++source)
                (void)input->Insert(Bo_ns::END);
            input->RecalcIDs(0);
        }
        // This has to run before the loop below. Numbering fills empty inputs, so clearing them
        // first would leave each with one source again instead of none.
        list->RecalcIDs(0);
        // Numbering gives an empty input its default source; a new input is asked for.
        for (std::uint32_t index = 0; sources == 0 && index < inputs; ++index)
            InputOf(*function, index).Clear();
        return *function;
    }
    // The cast crosses from the element type of the list to the vector interface an input also
    // has. A null element and one of another type both end in the throw.
    static Bo_ns::IBOBaseVector& InputOf(TSuperOutputFct& function, std::uint32_t index)
    {
        auto* input = dynamic_cast<Bo_ns::IBOBaseVector*>(function.GetInputs()->GetByIndex(index));
        if (!input)
            throw std::runtime_error("no input at the index");
        return *input;
    }
    // Index 0 is the default source of the input; the conditional ones start at 1.
    static TSOFSource& SourceOf(Bo_ns::IBOBaseVector& input, std::uint32_t index)
    {
        auto* source = dynamic_cast<TSOFSource*>(input.GetByIndex(index));
        if (!source)
            throw std::runtime_error("no source at the index");
        return *source;
    }
    std::vector<std::string> Labels()
    {
        // An element that is no function yields a question mark, so a wrong type shows up as a
        // difference in the compared list and does not crash the test.
        std::vector<std::string> labels;
        Bo_ns::TBOBaseVector* vector = SOFs().AsVector();
        for (std::uint32_t index = 0; index < vector->Size(); ++index) {
            auto* function = dynamic_cast<TSuperOutputFct*>(vector->GetByIndex(index));
            labels.push_back(function ? Platform::UStringToUtf8(function->GetLabel()) : "?");
        }
        return labels;
    }
    // A fatal assertion leaves only the function it stands in. A refused value is therefore
    // reported as a failure, but the calling test runs on after it.
    static void SetValue(TSOFSource& source, const char16_t* name, std::uint32_t value)
    {
        ASSERT_GE(source.SetPropertyValue(name, Bo_ns::TQXMPropertyData(value)), 0);
    }
    // Gives the id object itself and not its number, so a test can read format, sub-channel and
    // phase from it or drag it as an object of its own.
    static Qvd_ns::TAudioID* Audio(TSOFSource& source)
    {
        return source.GetPropValue<Qvd_ns::TAudioID>(TSOFSource::SourceIDName);
    }
    static Qvd_ns::TPotID* Pot(TSOFSource& source)
    {
        return source.GetPropValue<Qvd_ns::TPotID>(TSOFSource::PotIDName);
    }

    // T needs a constructor that takes the owner and a pointer to the init data. The init data is
    // a local with a default control handle, so it lives only until Make returns. Edit mode is on
    // before the caller sets a context.
    template <class T>
    std::unique_ptr<T> Make()
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<T>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        return controller;
    }
    /// The three controllers of the frame, the first function and its first input selected.
    void Open()
    {
        List = Make<TEditControllerSuperOutputFct>();
        // Only the function list gets a vector. The other two controllers find theirs through
        // SetECSelect, which is why the chain is built from the front and completed before
        // anything is selected.
        List->SetContext(SOFs().AsVector(), true, nullptr);
        Inputs = Make<TEditControllerSOFInput>();
        Inputs->SetECSelect(List.get());
        Sources = Make<TEditControllerSOFConds>();
        Sources->SetECSelect(Inputs.get());
        // With true as the last argument the hint row for drops is left out of the count: an empty
        // input gives 0 this way and 1 with false. An empty list therefore gets no selection.
        if (List->GetElementCount(nullptr, false, true) > 0)
            SelectOnly(*List, {0});
        // This count depends on the selection just made, since the inputs are those of the
        // selected function. It has to come second.
        if (Inputs->GetElementCount(nullptr, false, true) > 0)
            SelectOnly(*Inputs, {0});
    }
    /// A drag from another view of one object onto the row and column.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
    DragOnto(Bo_ns::IQXMEditObject* dragged, std::int32_t row, std::int32_t column)
    {
        // The null second argument means that no controller is the origin, which makes this a drag
        // from elsewhere. A reorder inside the source list passes the controller itself there.
        auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
            Platform::Ui::TControlHandle(), nullptr);
        drag->AddSrcObject(dragged, false);
        // A negative row stands for a drag without a target row, as the assign of a picker sends
        // it. No hit object is added then, and the index stays negative.
        if (row >= 0)
            drag->AddHitObject(Sources->GetElementObject(nullptr, row), false, row);
        drag->SetHitIndex(row);
        drag->SetHitColumn(column);
        return drag;
    }
    static void RunAction(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t tag)
    {
        Platform::Ui::TActionList* actions = controller.GetActionList();
        // The handler is called directly, without a look at the enabled state. A missing action
        // list or an unknown tag does nothing and reports nothing, so a test must check the effect
        // of the action.
        for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
            Platform::Ui::TAction* action = actions->GetAction(index);
            if (action->GetTag() == tag)
                action->OnExecute(action);
        }
    }
    static std::vector<std::string> ActionNames(Qxm_ctrls::TQXMEditControllerBase& controller)
    {
        std::vector<std::string> names;
        Platform::Ui::TActionList* actions = controller.GetActionList();
        for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
            const Platform::Ui::TAction* action = actions->GetAction(index);
            // Joins tag and name, as in "1 ECA_ADD", so one comparison covers the number RunAction
            // looks for, the name and the position in the list.
            names.push_back(std::to_string(action->GetTag()) + " "
                            + Platform::UStringToUtf8(action->GetName()));
        }
        return names;
    }

    // Declared ahead of the controllers and so destroyed after them: the constants hold for as
    // long as a controller may read them.
    TConstantsScope Constants{SOFConstants};
    // The order of these three members counts. Members are destroyed in reverse, so Sources goes
    // before Inputs and Inputs before List, each ahead of the controller it follows.
    std::unique_ptr<TEditControllerSuperOutputFct> List;
    std::unique_ptr<TEditControllerSOFInput> Inputs;
    std::unique_ptr<TEditControllerSOFConds> Sources;
};

// ---- The function list ---------------------------------------------------------------------

TEST_F(SuperOutputFctsTest, TheListShowsTheDeviceCaptionPositionsAndLabels)
{
    (void)AddSOF(u"Main", 1, 1);
    (void)AddSOF(u"", 1, 1);
    Open();
    // The 18 comes from MAX_SUPER_OUTPUT_FCTS_ENH in the constants above.
    EXPECT_EQ(List->GetLimit(), 18u);
    const std::string caption = Platform::UStringToUtf8(List->GetCaption());
    // Only the part from the closing quote on is searched for, so the test does not depend on the
    // text inside the quotes.
    EXPECT_NE(caption.find("\", Super Output Functions"), std::string::npos) << caption;
    EXPECT_EQ(List->GetElementTypeName(), u"Super Output Function");
    EXPECT_EQ(Text(*List, 0, 0), "1");
    EXPECT_EQ(Text(*List, 0, 1), "Main");
    EXPECT_EQ(Text(*List, 1, 0), "2");
    EXPECT_EQ(Text(*List, 1, 2), "");
    // Taking the vector away must also take back what was derived from it: the caption empties,
    // the limit falls from 18 to 0, and adding is disabled.
    List->SetContext(nullptr, true, nullptr);
    EXPECT_EQ(List->GetCaption(), u"");
    EXPECT_EQ(List->GetLimit(), 0u);
    EXPECT_FALSE(Enabled(*List, Qxm_ctrls::ecaAdd));
}

TEST_F(SuperOutputFctsTest, TheActionsStandInTheirOrderWithTheirNames)
{
    // No function exists here, so the action lists must be complete even when there is nothing to
    // select.
    Open();
    EXPECT_EQ(ActionNames(*List),
              (std::vector<std::string>{"1 ECA_ADD", "7 ECA_DEL", "0 ECA_DUMMMY", "5 ECA_CUT",
                                        "3 ECA_COPY", "4 ECA_PASTE", "110 ECA_COPY_LTOR",
                                        "109 ECA_NEW_LTOR"}));
    // The tags are shared between the controllers while the names may differ: tag 1 is ECA_ADD
    // here and ECA_SRCADD in the source list.
    EXPECT_EQ(ActionNames(*Inputs), (std::vector<std::string>{"1 ECA_ADD", "7 ECA_DEL", "5 ECA_CUT",
                                                              "3 ECA_COPY", "4 ECA_PASTE"}));
    EXPECT_EQ(ActionNames(*Sources),
              (std::vector<std::string>{"1 ECA_SRCADD", "7 ECA_SRCDEL", "0 ECA_SRCDUMMMY",
                                        "5 ECA_SRCCUT", "3 ECA_SRCCOPY", "4 ECA_SRCPASTE",
                                        "102 ECA_LEVEL1OFF", "103 ECA_LEVEL1ZERO"}));
}

TEST_F(SuperOutputFctsTest, AnAddAtTheDeviceLimitShowsTheMessageAndAddsNothing)
{
    // Lowers the maximum to 2, so that two functions already fill the list. It must be in force
    // before Open for the limit below to come out as 2.
    const TConstantsScope two("[Default]\r\nMAX_SUPER_OUTPUT_FCTS_ENH=2\r\n");
    struct TCase
    {
        const char* Name;
        // A pointer to member lets the same checks run for both ways of adding. The methods are
        // called directly because the disabled action would not get as far as the message.
        void (TEditControllerSuperOutputFct::*Add)();
    };
    const TCase cases[] = {
        {"Add", &TEditControllerSuperOutputFct::AddSuperOutputFct},
        {"Add right Ch OF from this", &TEditControllerSuperOutputFct::AddRightChannelFromThis},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        (void)AddSOF(u"One", 0, 0);
        (void)AddSOF(u"Two", 0, 0);
        Open();
        EXPECT_EQ(List->GetLimit(), 2u);
        EXPECT_FALSE(Enabled(*List, Qxm_ctrls::ecaAdd));
        Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_OUTPUT_FUNCTIONS, 1);
        // The count is taken relative to the calls before, so a message left from the first case
        // cannot pass for that of the second.
        const std::size_t shown = ShownIds().size();
        ((*List).*test.Add)();
        ASSERT_EQ(ShownIds().size(), shown + 1);
        EXPECT_EQ(ShownIds().back(), Qvlogic_ns::QV5_MSG_MAX_OUTPUT_FUNCTIONS);
        EXPECT_EQ(SOFs().AsVector()->Size(), 2u);
        // The followers are released before the controller they follow, and all three before the
        // vector is emptied under them.
        Sources.reset();
        Inputs.reset();
        List.reset();
        // Without this the second case would add its two functions to the two of the first and
        // start with four at a limit of 2.
        SOFs().AsVector()->Clear();
    }
}

TEST_F(SuperOutputFctsTest, AnAddBelowTheLimitAppendsWithIdsFromZero)
{
    Open();
    List->AddSuperOutputFct();
    List->AddSuperOutputFct();
    ASSERT_EQ(SOFs().AsVector()->Size(), 2u);
    // Id 1 at index 1 shows that numbering starts from 0 and is brought up to date by the add
    // itself.
    EXPECT_EQ(SOFs().AsVector()->GetByIndex(1)->GetID(), 1u);
    // Two of 18 places are taken, so the limit message must not appear.
    EXPECT_TRUE(ShownIds().empty());
    // A device without a DSP card takes the number of a new function's inputs from the
    // program constants: the database only declares the resource.
    auto* added = dynamic_cast<TSuperOutputFct*>(SOFs().AsVector()->GetByIndex(1));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetInputs()->Size(), 2u);
}

TEST_F(SuperOutputFctsTest, FunctionsAreNeverCutButCopiedAndPasted)
{
    (void)AddSOF(u"Mix", 2, 1);
    Open();
    SelectOnly(*List, {0});
    EXPECT_FALSE(Enabled(*List, Qxm_ctrls::ecaCut));
    // Asking for the cut directly must fail as well, not only its enabled state. The function is
    // still there for the copy that follows.
    EXPECT_FALSE(List->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    ASSERT_TRUE(List->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    ASSERT_TRUE(Enabled(*List, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(List->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    ASSERT_EQ(SOFs().AsVector()->Size(), 2u);
    auto* pasted = dynamic_cast<TSuperOutputFct*>(SOFs().AsVector()->GetByIndex(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetInputs()->Size(), 2u);
}

TEST_F(SuperOutputFctsTest, TheRightChannelIsAddedBehindItsLeftOneInOneUndoStep)
{
    const std::uint32_t stereo = StereoSignal();
    (void)AddSOF(u"First", 1, 1);
    (void)AddSOF(u"Second", 1, 1);
    // Sixteen inputs with eight sources each are 128 sources, more per input than the limit of 5
    // allows. The copy must take them all over and not cut them off at the limit.
    TSuperOutputFct& left = AddSOF(u"Out L", 16, 8);
    // Only the last source of each input, index 7, gets the stereo signal. The checks below thus
    // show that the channel switch reaches the end of every input.
    for (std::uint32_t input = 0; input < 16; ++input)
        SetValue(SourceOf(InputOf(left, input), 7), TSOFSource::SourceIDName, stereo);
    Open();
    SelectOnly(*List, {2});
    ASSERT_TRUE(Enabled(*List, TEditControllerSuperOutputFct::NewRightAction));
    // Read after Open and the selection, so that the difference below belongs to the action alone.
    const std::uint32_t steps = UndoStepCount();
    RunAction(*List, TEditControllerSuperOutputFct::NewRightAction);

    // The L at the end of the label becomes an R, and the new function stands directly behind its
    // left one.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"First", "Second", "Out L", "Out R"}));
    auto* right = dynamic_cast<TSuperOutputFct*>(SOFs().AsVector()->GetByIndex(3));
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->GetInputs()->Size(), 16u);
    for (std::uint32_t input = 0; input < 16; ++input) {
        Bo_ns::IBOBaseVector& copy = InputOf(*right, input);
        ASSERT_EQ(copy.Size(), 8u);
        Qvd_ns::TAudioID* source = Audio(SourceOf(copy, 7));
        EXPECT_EQ(source->GetFormat(), 1u);
        // The copy moves from sub-channel 0 to 1 while the format stays as it is. The next check
        // makes sure that the left function was not changed along with it.
        EXPECT_EQ(source->GetSubChannel(), 1u) << input;
        EXPECT_EQ(Audio(SourceOf(InputOf(left, input), 7))->GetSubChannel(), 0u);
    }
    // Inserting the function, renaming it and switching 16 sources must count as a single step, so
    // that one undo takes it all back.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Insert right Channel SOF");
    EXPECT_EQ(List->GetFirstSelected(), dynamic_cast<Bo_ns::IQXMEditObject*>(right));

    // The controllers go before the undo, from the end of the chain to its front, so the step is
    // taken back with none of them attached. The labels are then read from the data alone.
    Sources.reset();
    Inputs.reset();
    List.reset();
    Undo();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"First", "Second", "Out L"}));
}

TEST_F(SuperOutputFctsTest, TheRightChannelRebuildsTheListNoMoreForManySourcesThanForOne)
{
    std::vector<std::int32_t> fills;
    // The first pass has one input with one source, the second 16 inputs with 8 sources each,
    // which makes 1 against 128 sources to switch.
    for (const std::uint32_t size : {1u, 16u}) {
        SCOPED_TRACE(size);
        (void)AddSOF(u"Out L", size, size == 1 ? 1 : 8);
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        // A list of its own, which counts how often it is filled. The members of the fixture stay
        // unused, so no follower adds work.
        TFillCounting<TEditControllerSuperOutputFct> list(&Owner, &init);
        list.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        list.SetContext(SOFs().AsVector(), true, nullptr);
        SelectOnly(list, {0});
        // Setting the context and selecting may fill the list too. The counter restarts here so
        // that only the right channel is measured.
        list.Fills = 0;
        list.AddRightChannelFromThis();
        ASSERT_EQ(SOFs().AsVector()->Size(), 2u);
        fills.push_back(list.Fills);
        // The list is still bound to the vector at this point, so its edit mode is switched off
        // before the vector is emptied.
        list.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        SOFs().AsVector()->Clear();
    }
    // The passes are compared with each other and not with a fixed number: a constant cost may
    // change, but a refill for each source would make the second count larger.
    EXPECT_EQ(fills[0], fills[1]);
}

TEST_F(SuperOutputFctsTest, TheRightChannelIsMadeFromThePreviousOneButNotForTheFirst)
{
    (void)AddSOF(u"Mix", 2, 1);
    (void)AddSOF(u"Spare", 0, 0);
    Open();
    // The first function can get a new right channel, but it has no predecessor to be made from,
    // so only one of the two actions is enabled.
    SelectOnly(*List, {0});
    EXPECT_TRUE(Enabled(*List, TEditControllerSuperOutputFct::NewRightAction));
    EXPECT_FALSE(Enabled(*List, TEditControllerSuperOutputFct::CopyRightAction));
    // Both actions need exactly one selected function. With two selected even the one that was
    // enabled a moment ago is off.
    SelectOnly(*List, {0, 1});
    EXPECT_FALSE(Enabled(*List, TEditControllerSuperOutputFct::NewRightAction));
    EXPECT_FALSE(Enabled(*List, TEditControllerSuperOutputFct::CopyRightAction));

    SelectOnly(*List, {1});
    ASSERT_TRUE(Enabled(*List, TEditControllerSuperOutputFct::CopyRightAction));
    RunAction(*List, TEditControllerSuperOutputFct::CopyRightAction);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Mix", "Mix"})) << "no L: copied unchanged";
    auto* right = dynamic_cast<TSuperOutputFct*>(SOFs().AsVector()->GetByIndex(1));
    // The spare function had no inputs, so the 2 can only come from its predecessor. The content
    // is replaced in place and the number of functions stays the same.
    EXPECT_EQ(right->GetInputs()->Size(), 2u);
    EXPECT_EQ(LastUndoText(), "Make to right Channel SOF");
    EXPECT_EQ(List->GetSelectedIndex(), 1);

    const std::uint32_t steps = UndoStepCount();
    SelectOnly(*List, {0});
    // Called directly, since the action is disabled for the first function. The method must find
    // no predecessor and leave no empty step in the undo list.
    List->MakeRightChannelFromPrevious();
    EXPECT_EQ(UndoStepCount(), steps) << "the empty step is discarded";
}

TEST_F(SuperOutputFctsTest, InputsAndSourcesResolveToTheirFunctionAndInput)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 2, 2);
    Bo_ns::IBOBaseVector& input = InputOf(function, 1);
    TSOFSource& source = SourceOf(input, 1);
    auto* functionBlock = dynamic_cast<Bo_ns::IBlockObject*>(&function);
    auto* inputBlock = dynamic_cast<Bo_ns::IBlockObject*>(&input);
    for (Bo_ns::IBlockObject* given :
         {functionBlock, inputBlock, static_cast<Bo_ns::IBlockObject*>(&source)}) {
        // The call takes the pointer by reference and replaces it with the result, so each round
        // works on a copy.
        Bo_ns::IBlockObject* object = given;
        // The walk goes upwards: a source passes its input to reach the function, and a function
        // resolves to itself.
        ASSERT_TRUE(TEditControllerSuperOutputFct::ResolveElementObject(object));
        EXPECT_EQ(object, functionBlock);
    }
    Bo_ns::IBlockObject* object = &source;
    ASSERT_TRUE(TEditControllerSOFInput::ResolveElementObject(object));
    EXPECT_EQ(object, inputBlock);
    object = functionBlock;
    // The way down does not exist: a function with two inputs names no single one, so the call
    // reports failure.
    EXPECT_FALSE(TEditControllerSOFInput::ResolveElementObject(object));
}

// ---- Inputs --------------------------------------------------------------------------------

TEST_F(SuperOutputFctsTest, InputsAreNumberedInListOrderAfterARemove)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 4, 1);
    Open();
    EXPECT_EQ(Inputs->GetLimit(), 16u);
    EXPECT_EQ(Inputs->GetElementTypeName(), u"SOF Input");
    EXPECT_EQ(Inputs->GetVector(), function.GetInputs());
    SelectOnly(*Inputs, {1});
    ASSERT_TRUE(Inputs->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    ASSERT_EQ(function.GetInputs()->Size(), 3u);
    // The names follow the position and are not stored with the input. After index 1 is removed,
    // the former third input is shown as "Input 2" and the last as "Input 3".
    EXPECT_EQ(Text(*Inputs, 0, 0), "Input 1");
    EXPECT_EQ(Text(*Inputs, 1, 0), "Input 2");
    EXPECT_EQ(Text(*Inputs, 2, 0), "Input 3");
    EXPECT_EQ(Text(*Inputs, 2, 1), "");
}

TEST_F(SuperOutputFctsTest, InputsAtTheLimitCannotBeAddedAndNoMessageIsShown)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 16, 0);
    Open();
    EXPECT_FALSE(Enabled(*Inputs, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Inputs->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(function.GetInputs()->Size(), 16u);
    // The refusal is silent here, unlike a direct AddSuperOutputFct call at the limit of the
    // function list.
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(SuperOutputFctsTest, CutInputsAreNotPastedBackButCopiedOnesAre)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 3, 2);
    Open();
    SelectOnly(*Inputs, {2});
    ASSERT_TRUE(Inputs->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    // Two inputs of at most 16 are left, so the limit is not what blocks the paste: it is the cut
    // that does not offer its content again.
    EXPECT_FALSE(Enabled(*Inputs, Qxm_ctrls::ecaPaste));
    SelectOnly(*Inputs, {0});
    ASSERT_TRUE(Inputs->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    ASSERT_TRUE(Enabled(*Inputs, Qxm_ctrls::ecaPaste));
    // Counted after the cut, so the paste goes from 2 inputs to 3.
    const std::uint32_t before = function.GetInputs()->Size();
    ASSERT_TRUE(Inputs->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    EXPECT_EQ(function.GetInputs()->Size(), before + 1);
}

// ---- Conditional sources -------------------------------------------------------------------

TEST_F(SuperOutputFctsTest, ANewInputShowsTheDropHintAndItsFirstSourceIsTheDefault)
{
    // Zero sources make AddSOF clear the input after the numbering, which gives it the state this
    // test needs.
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 0);
    Open();
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    EXPECT_EQ(Sources->GetInput(), dynamic_cast<Bo_ns::IBlockObject*>(&input));
    EXPECT_EQ(Sources->GetMaxConditions(), 5u);
    EXPECT_EQ(Sources->GetCaption(), u"(TODO)");
    EXPECT_EQ(Sources->GetElementCount(nullptr, false, true), 0);
    // The only row is the drop hint. It counts as a row but not as an element, so the count above
    // is 0 and this one is 1.
    ASSERT_EQ(Sources->GetElementCount(nullptr, false, false), 1);
    EXPECT_TRUE(Sources->IsActionRowIndex(0));
    EXPECT_EQ(Text(*Sources, 0, 2), "Drop here to Add new SOF Conditional Source ...");
    EXPECT_EQ(Text(*Sources, 0, 1), "");

    RunAction(*Sources, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(input.Size(), 1u);
    EXPECT_EQ(Text(*Sources, 0, 1), "(Default)");
    EXPECT_EQ(Text(*Sources, 0, 0), "1");
    // The first source becomes the default and applies without a condition, so no picker for one
    // may open. The second add, further down, does open it.
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
    SelectOnly(*Sources, {0});
    // While the default is the only source it can neither be deleted nor be given a condition.
    EXPECT_FALSE(Enabled(*Sources, Qxm_ctrls::ecaDelete));
    EXPECT_FALSE(Enabled(*Sources, TEditControllerSOFConds::PickConditionAction));

    RunAction(*Sources, Qxm_ctrls::ecaAdd);
    ASSERT_EQ(input.Size(), 2u);
    EXPECT_EQ(SourceOf(input, 1).GetID(), 1u);
    const auto shown = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Msg, 1128u);
    // The inner cast matters: the message carries the address of the ILogicID part, which need not
    // equal the address of the whole TLogicID object.
    EXPECT_EQ(shown[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::ILogicID*>(
                  SourceOf(input, 1).GetPropValue<Qvd_ns::TLogicID>(TSOFSource::ConditionIDName))));
    // The object is read after the action has returned, so it has to outlive the message. Its
    // DropProperty tells the picker which property to assign later.
    auto* params = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(shown[0].WParam);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetParamStr(u"DropProperty"), u"ConditionID");
    EXPECT_TRUE(Enabled(*Sources, Qxm_ctrls::ecaDelete));
}

TEST_F(SuperOutputFctsTest, SourcesAreAddedAndPastedOnlyBelowTheLimit)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 5);
    Open();
    EXPECT_FALSE(Enabled(*Sources, Qxm_ctrls::ecaAdd));
    SelectOnly(*Sources, {1});
    // Copying is allowed at the limit because it adds nothing. Only the paste waits for a free
    // place, which the delete from 5 to 4 provides.
    ASSERT_TRUE(Sources->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    EXPECT_FALSE(Enabled(*Sources, Qxm_ctrls::ecaPaste));
    SelectOnly(*Sources, {4});
    ASSERT_TRUE(Sources->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    ASSERT_TRUE(Enabled(*Sources, Qxm_ctrls::ecaPaste));
    ASSERT_TRUE(Sources->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    EXPECT_EQ(InputOf(function, 0).Size(), 5u);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(SuperOutputFctsTest, ASourceIsDraggedBehindTheDefaultButNeverOntoIt)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 3);
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    // The address is kept to show that the drag moves this very object and does not put a copy in
    // its place.
    TSOFSource* moved = &SourceOf(input, 2);
    Open();
    SelectOnly(*Sources, {2});
    // The controller is passed as the origin, so the drop is taken as a move within its own list.
    auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(),
                                                                    Sources.get());
    drag->AddSrcObject(Sources->GetElementObject(nullptr, 2), false);
    drag->AddHitObject(Sources->GetElementObject(nullptr, 0), false, 0);
    drag->SetHitIndex(0);
    // The return value and the verdict are separate: the call returns true in both positions, and
    // only the accept flag tells whether the drop is allowed.
    ASSERT_TRUE(Sources->DoDragOver(drag.get()));
    EXPECT_FALSE(drag->GetAccept());
    // Only the index changes, while the hit object added above stays that of row 0. The verdict
    // here thus follows the index.
    drag->SetHitIndex(1);
    ASSERT_TRUE(Sources->DoDragOver(drag.get()));
    ASSERT_TRUE(drag->GetAccept());
    Sources->DoDragDrop(drag.get());
    EXPECT_EQ(&SourceOf(input, 1), moved);
    EXPECT_EQ(SourceOf(input, 1).GetID(), 1u) << "renumbered from 0";

    Qxm_ctrls::TQXMEditControllerAction start = Qxm_ctrls::ecaViewDrag;
    EXPECT_TRUE(Sources->IsActionEnabled(start, drag.get()));
    auto fromDefault = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(
        Platform::Ui::TControlHandle(), Sources.get());
    // The default must keep its place at the front, so a drag that starts from it is refused
    // already at the start.
    fromDefault->AddSrcObject(Sources->GetElementObject(nullptr, 0), false);
    EXPECT_FALSE(Sources->IsActionEnabled(start, fromDefault.get()));
    Qxm_ctrls::TQXMEditControllerAction reorder = Qxm_ctrls::ecaReorder;
    EXPECT_FALSE(Sources->IsActionEnabled(reorder, nullptr));
}

TEST_F(SuperOutputFctsTest, TheLevelActionsSetOffOrZeroDecibelsAndThePotFollows)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 3);
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    Open();
    SelectOnly(*Sources, {1, 2});
    ASSERT_TRUE(Enabled(*Sources, TEditControllerSOFConds::LevelOffAction));
    RunAction(*Sources, TEditControllerSOFConds::LevelOffAction);
    EXPECT_EQ(Text(*Sources, 1, 4), "Off");
    EXPECT_EQ(Text(*Sources, 2, 4), "Off");
    // "Off" is stored as a level of -101, one value the text does not show.
    EXPECT_EQ(SourceOf(input, 2).GetLevel(), -101);
    RunAction(*Sources, TEditControllerSOFConds::LevelZeroAction);
    EXPECT_EQ(Text(*Sources, 1, 4), "0 dB");
    EXPECT_EQ(Text(*Sources, 2, 4), "0 dB");

    Qvd_ns::TPotID* pot = Pot(SourceOf(input, 1));
    (void)pot->SetValue(0x01000005);
    // The expected text is built from the pot itself, so the test fixes how level and pot are
    // joined and not how the pot is worded.
    EXPECT_EQ(Text(*Sources, 1, 4), "0 dB + " + Platform::UStringToUtf8(pot->GetText(0, false)));
}

TEST_F(SuperOutputFctsTest, ThePickersOpenForTheirColumnsAndAreReleasedAtTheEnd)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 2);
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    Open();
    SelectOnly(*Sources, {1});
    // Column 3 shows the phase, yet a double click there opens the picker for audio sources and
    // leaves the phase as it is.
    Sources->DoDblClick(1, 3);
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).empty());
    const auto audios = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(audios.size(), 1u);
    EXPECT_EQ(audios[0].Msg, 1138u);
    EXPECT_EQ(reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(audios[0].WParam)
                  ->GetParamStr(u"DropProperty"),
              u"SourceID");
    EXPECT_EQ(Audio(SourceOf(input, 1))->GetPhase(), 0u) << "no phase toggle";

    Sources->DoDblClick(1, 4);
    const auto pots = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW);
    ASSERT_EQ(pots.size(), 1u);
    EXPECT_EQ(pots[0].Msg, 1140u);
    // An empty pot is passed as 0 and not as the address of an empty id.
    EXPECT_EQ(pots[0].LParam, 0) << "no pot assigned";
    EXPECT_EQ(reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(pots[0].WParam)
                  ->GetParamStr(u"DropProperty"),
              u"PotID");
    Sources->DoDblClick(1, 1);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).size(), 1u);

    SelectOnly(*Sources, {0});
    // The number of logic messages stays at 1, the one from row 1: a double click on the condition
    // of the default opens nothing.
    Sources->DoDblClick(0, 1);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).size(), 1u)
        << "no condition for the default";
    (void)Sources->ClearSelection(true);
    for (const std::uint32_t action : {100u, 101u, 104u}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(Sources->PerformAction(action, nullptr));
    }

    // The address is taken beforehand, because the unique_ptr no longer holds it while the
    // controller is being destroyed. It serves only for the comparison.
    Qxm_ctrls::IQXMEditController* raw = Sources.get();
    std::vector<Platform::LPARAM> kinds;
    App.OnReceived = [&](const Platform::TMessage& message) {
        if (message.Msg != 1141u)
            return;
        EXPECT_EQ(reinterpret_cast<const Qvlogic_ns::TPickerRelease*>(message.WParam)->Controller,
                  raw);
        kinds.push_back(message.LParam);
    };
    Sources.reset();
    // The handler refers to locals of this test, so it is taken off before they go out of scope.
    App.OnReceived = nullptr;
    // Each of the three kinds is released once, in this order, when the controller is destroyed.
    EXPECT_EQ(kinds, (std::vector<Platform::LPARAM>{1, 2, 3}));
}

TEST_F(SuperOutputFctsTest, AnAudioIdDroppedOnTheDropHintAddsASourceWithIt)
{
    const std::uint32_t stereo = StereoSignal();
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 1);
    TSuperOutputFct& other = AddSOF(u"Other", 1, 1);
    SetValue(SourceOf(InputOf(other, 0), 0), TSOFSource::SourceIDName, stereo);
    Qvd_ns::TAudioID* dragged = Audio(SourceOf(InputOf(other, 0), 0));
    Open();
    // The input has one source at row 0, so the hint stands at row 1.
    const std::int32_t hintRow = 1;
    ASSERT_TRUE(Sources->IsActionRowIndex(hintRow));

    auto drag = std::make_unique<Qxm_ctrls::TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(),
                                                                    nullptr);
    drag->AddSrcObject(dragged, false);
    // The controller fills in the hits for the hint row itself, where no source exists to be added
    // by hand as DragOnto does.
    Sources->FillDragHits(drag.get(), Sources->GetListObjectAt(hintRow, nullptr));
    drag->SetHitIndex(hintRow);
    Sources->OnDragOver(drag.get());
    EXPECT_TRUE(drag->GetAccept());
    Sources->OnDragDrop(drag.get(), hintRow);

    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    // The drop creates the source and sets its audio id in one go. It lands at index 1, behind the
    // default.
    ASSERT_EQ(input.Size(), 2u);
    EXPECT_EQ(Audio(SourceOf(input, 1))->GetValue(), dragged->GetValue());
}

TEST_F(SuperOutputFctsTest, ThePickersAssignSetsTheNamedPropertyOfTheSelectedSource)
{
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 2);
    TSuperOutputFct& other = AddSOF(u"Other", 1, 1);
    Qvd_ns::TPotID* dragged = Pot(SourceOf(InputOf(other, 0), 0));
    (void)dragged->SetValue(0x01000005);
    Open();
    SelectOnly(*Sources, {1});
    // Without a row or column the target has to come from the selection, and the property from the
    // DropProperty parameter set below.
    auto assign = DragOnto(dragged, -1, -1);
    (void)assign->SetParam(u"AssignDirect", true);
    (void)assign->SetParam(u"DropProperty", u"PotID");
    ASSERT_TRUE(Sources->DoDragOver(assign.get()));
    EXPECT_TRUE(assign->GetAccept());
    Sources->DoDragDrop(assign.get());
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    EXPECT_EQ(Pot(SourceOf(input, 1))->GetValue(), dragged->GetValue());
    // The default was not selected, so its pot must stay empty.
    EXPECT_EQ(Pot(SourceOf(input, 0))->GetValue(), 0u);
}

TEST_F(SuperOutputFctsTest, ADropOnARowColumnSetsItsPropertyWhenAccepted)
{
    const std::uint32_t stereo = StereoSignal();
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 2);
    TSuperOutputFct& other = AddSOF(u"Other", 1, 1);
    SetValue(SourceOf(InputOf(other, 0), 0), TSOFSource::SourceIDName, stereo);
    Qvd_ns::TAudioID* dragged = Audio(SourceOf(InputOf(other, 0), 0));
    Open();
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);

    auto onPot = DragOnto(dragged, 1, 4);
    ASSERT_TRUE(Sources->DoDragOver(onPot.get()));
    EXPECT_FALSE(onPot->GetAccept()) << "an audio id is no pot";
    // The drop is sent although the drag was refused. The handler must respect the accept flag and
    // leave the source untouched.
    Sources->DoDragDrop(onPot.get());
    EXPECT_TRUE(Audio(SourceOf(input, 1))->IsEmpty());

    // A fresh drag object, so nothing of the refused one carries over. Column 2 is the audio
    // source, which fits the dragged id.
    auto onSource = DragOnto(dragged, 1, 2);
    ASSERT_TRUE(Sources->DoDragOver(onSource.get()));
    EXPECT_TRUE(onSource->GetAccept());
    Sources->DoDragDrop(onSource.get());
    EXPECT_EQ(Audio(SourceOf(input, 1))->GetValue(), dragged->GetValue());
    // The drop also selects the row it changed; nothing was selected in the source list before.
    EXPECT_EQ(Sources->GetFirstSelected(),
              dynamic_cast<Bo_ns::IQXMEditObject*>(&SourceOf(input, 1)));
}

TEST_F(SuperOutputFctsTest, ThePhaseFromTheAudioLinkShowsPhi)
{
    const std::uint32_t stereo = StereoSignal();
    TSuperOutputFct& function = AddSOF(u"Mix", 1, 2);
    Bo_ns::IBOBaseVector& input = InputOf(function, 0);
    SetValue(SourceOf(input, 1), TSOFSource::SourceIDName, stereo);
    Open();
    EXPECT_EQ(Text(*Sources, 1, 3), "");
    EXPECT_NE(Text(*Sources, 1, 2), "");
    SelectOnly(*Sources, {1});
    // The phase action takes its input from parameters: AudioIDProp names the property that holds
    // the audio id, and Phase gives the new state.
    Qxm_ctrls::TQXMEditCtrlDragObject* params = Sources->CreateActionParams(
        TEditControllerSOFConds::SetPhaseAction, Platform::Ui::TControlHandle(), true, false);
    ASSERT_NE(params, nullptr);
    (void)params->SetParam(u"AudioIDProp", u"SourceID");
    (void)params->SetParam(u"Phase", true);
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(Sources->PerformAction(TEditControllerSOFConds::SetPhaseAction, params));
    EXPECT_EQ(Audio(SourceOf(input, 1))->GetPhase(), 1u);
    EXPECT_EQ(Text(*Sources, 1, 3), "\u03C6");
    // The change of phase must be a single step that can be undone.
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(SuperOutputFctsTest, WithoutAnInputNothingIsListedAndNothingAdded)
{
    (void)AddSOF(u"Mix", 0, 0);
    // The function gets selected but has no input to select, so the last controller of the chain
    // is left without one.
    Open();
    EXPECT_EQ(Sources->GetInput(), nullptr);
    // Without an input the maximum is 0 and not the 5 from the constants, which fits the disabled
    // add and paste below.
    EXPECT_EQ(Sources->GetMaxConditions(), 0u);
    EXPECT_FALSE(Enabled(*Sources, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*Sources, Qxm_ctrls::ecaPaste));
    EXPECT_EQ(Sources->GetElementCount(nullptr, false, true), 0);
}

}  // namespace Testing
