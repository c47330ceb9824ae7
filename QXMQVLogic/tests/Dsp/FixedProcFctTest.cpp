// The functions of a fixed processing: the insert check in its five steps, inserting before
// the selection or at the end, drops from the available list, configuration, the frame's
// wiring with the available list and the undo of every chain action.

#include "DspFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>
#include <QXMQVLogic/Dsp/Ctrlfixedprocfct.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Testing {

using Dspfunctions_ns::TDSPFunction;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Qvlogic_ns::TEditControllerDSPPluginsAvail;
using Qvlogic_ns::TEditControllerFixedProcFct;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

// Opens the chain controller on a new, empty fixed processing of the device. Tests act through
// Chain but read the result through Types, which looks at the processing's own data, so a stale
// controller list cannot hide a wrong result.
class FixedProcFctTest : public DspFixture
{
protected:
    FixedProcFctTest()
    {
        Bo_ns::TBOBaseVector* procs = Device->GetAudio()->GetFixedProcs()->AsVector();
        // Inserted at the end of the device's list; the cast gives null when the insert fails or
        // yields another type, and the set-up then stops.
        Proc = dynamic_cast<Qvd_ns::TFixedProc*>(procs->Insert(Bo_ns::END));
        if (!Proc)
            throw std::runtime_error("no fixed processing");
        Chain = std::make_unique<TEditControllerFixedProcFct>(nullptr, &ViewInit);
        Chain->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The context is the function list inside the processing, not the processing itself; the
        // controller has to find its processing and device from there.
        Chain->SetContext(Proc->GetFcts()->AsVector(), true, nullptr);
        ClearHistory();
    }

    const TDSPFunction* Function(std::int32_t id) const
    {
        // The lookup needs the mask as well as the id, since entries are stored under the mask
        // they were added with. The result comes from the shared table, which the fixture's
        // destructor clears, so it must not be kept beyond the test.
        return TDSPFunctionsInfo::GetFunctionPtr(static_cast<std::uint32_t>(id), Mask);
    }
    /// Inserts a function of the id with nothing selected.
    void Append(std::int32_t id)
    {
        (void)Chain->ClearSelection(false);
        // The chosen function has to be set before InsertFunction, which takes its type from it.
        // It stays chosen afterwards, and later checks of the Insert action depend on that.
        Chain->SetChosenFunction(Function(id));
        Chain->InsertFunction();
    }
    std::vector<std::uint32_t> Types() const
    {
        // Lists the types in chain order, so comparing the result checks the positions as well as
        // the contents.
        std::vector<std::uint32_t> types;
        Bo_ns::TBOBaseVector* functions = Proc->GetFcts()->AsVector();
        for (std::uint32_t index = 0; index < functions->Size(); ++index)
            types.push_back(
                dynamic_cast<Qvd_ns::TFixedProcFct*>(functions->GetByIndex(index))->GetType());
        return types;
    }
    bool CanInsert(std::int32_t id)
    {
        // Starts at false, so a check that writes nothing reads as a refusal.
        bool result = false;
        Chain->CanInsertFunction(Function(id), result);
        return result;
    }
    bool Enabled(TQXMEditControllerAction action)
    {
        return Chain->IsActionEnabled(action, nullptr);
    }

    // Passed to the controller by address, so it is declared before Chain and outlives it.
    const Bo_ns::TQXMEditCtrlBaseInit ViewInit{View};
    Qvd_ns::TFixedProc* Proc = nullptr;
    std::unique_ptr<TEditControllerFixedProcFct> Chain;
};

TEST_F(FixedProcFctTest, TheContextGivesProcessingDeviceLimitMaskAndAllowedFunctions)
{
    EXPECT_EQ(Chain->GetFixedProc(), static_cast<Qvd_ns::IFixedProc*>(Proc));
    EXPECT_EQ(Chain->GetDevice(), Device);
    EXPECT_EQ(Chain->GetLimit(), 10u) << "the program's built-in limit";
    EXPECT_EQ(Chain->GetMask(), Mask);
    EXPECT_TRUE(Chain->GetAllowedProcs().ContainsId(EQ));
    EXPECT_TRUE(Chain->GetAllowedProcs().ContainsId(Delay));
    // The compressor is in the table under the same mask, so its absence here comes from the
    // core's list of allowed functions and not from the mask.
    EXPECT_FALSE(Chain->GetAllowedProcs().ContainsId(Compressor));
    EXPECT_EQ(Chain->GetElementTypeName(), u"Fixed Proc. Function");
    EXPECT_EQ(Chain->GetControllerTypeID(), 0x0112002Eu);
}

TEST_F(FixedProcFctTest, OneEQAllowsThreeMoreAndTheFifthIsRefused)
{
    Append(EQ);
    // EQ is entered with a maximum of 4 per processing. With 1, 2 and 3 in the chain another one
    // fits; with 4 it does not.
    for (int more = 0; more < 3; ++more) {
        EXPECT_TRUE(CanInsert(EQ)) << more;
        Append(EQ);
    }
    EXPECT_EQ(Types(), (std::vector<std::uint32_t>{EQ, EQ, EQ, EQ}));
    EXPECT_FALSE(CanInsert(EQ)) << "\"MaxPerProc\" 4";
    // The last Append left EQ chosen, so the action is judged by a type that is now full.
    EXPECT_FALSE(Enabled(Qxm_ctrls::ecaInsert)) << "the chosen EQ no longer fits";
    // The maximum is counted by type: four EQs leave Delay, with none of its 8 used, free to go
    // in.
    EXPECT_TRUE(CanInsert(Delay));
}

TEST_F(FixedProcFctTest, TheInsertCheckRunsItsStepsInOrder)
{
    struct TCase
    {
        const char* Name;
        std::int32_t Function;
        std::int32_t MaxPerDevice;
        bool Expected;
    };
    const TCase cases[] = {
        {"allowed, no device maximum", Delay, 0, true},
        {"not allowed in fixed processings", Compressor, 0, false},
        {"no function", 0, 0, false},
        {"below the device maximum", Delay, 1000, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Enters Delay again with the maximum of the case; 0 means no device maximum, and 1000 is
        // far above what the device holds.
        if (c.Function == Delay)
            AddFunction(Delay, u"Delay", 0x04, 50, 8, c.MaxPerDevice);
        // Starts at true, so the refusing cases pass only if the check itself writes false.
        bool result = true;
        // Id 0 in a case stands for a null function pointer, which the check must refuse.
        Chain->CanInsertFunction(c.Function ? Function(c.Function) : nullptr, result);
        EXPECT_EQ(result, c.Expected);
    }
    // The chain limit: ten functions of which no type reaches its own maximum.
    AddFunction(Delay, u"Delay", 0x04, 50, 8, 0);
    for (int n = 0; n < 4; ++n)
        Append(EQ);
    // Four EQs and six Delays make ten. Delay is then at 6 of its 8, so refusing one more can only
    // come from the length of the chain.
    for (int n = 0; n < 6; ++n)
        Append(Delay);
    ASSERT_EQ(Types().size(), 10u);
    EXPECT_FALSE(CanInsert(Delay)) << "the chain holds \"RESOURCE.MAX_FIXEDPROC_FKT\"";
}

TEST_F(FixedProcFctTest, InsertGoesBeforeTheSelectedFunctionOrAtTheEnd)
{
    Append(EQ);
    Append(EQ);
    Append(EQ);
    (void)Chain->ClearSelection(false);
    // With index 1 selected the new function takes index 1 and the old one moves to 2, giving EQ,
    // Delay, EQ, EQ.
    ASSERT_TRUE(Chain->SelectIndex(1));
    Chain->SetChosenFunction(Function(Delay));
    Chain->InsertFunction();
    EXPECT_EQ(Types(), (std::vector<std::uint32_t>{EQ, Delay, EQ, EQ}));
    EXPECT_EQ(Chain->GetSelectedIndex(), 1) << "the new function stays selected";
    // Append clears the selection first, which is why this Delay lands at the end and not before
    // index 1 again.
    Append(Delay);
    EXPECT_EQ(Types(), (std::vector<std::uint32_t>{EQ, Delay, EQ, EQ, Delay}));
    std::int32_t flags = 0;
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* second = Chain->GetElementObject(nullptr, 1);
    // The image is the table entry's icon, which AddFunction sets to id + 100: 123 for Delay.
    // Column 1 below shows its 50 ticks.
    EXPECT_EQ(Chain->GetElementImageIndex(second, 0, flags), Delay + 100);
    EXPECT_EQ(Platform::UStringToUtf8(Chain->GetElementText(second, 1, index)), "50");
    EXPECT_FALSE(Chain->GetElementText(second, 0, index).empty()) << "the type's text";
}

TEST_F(FixedProcFctTest, WithoutAChosenFunctionInsertIsDisabled)
{
    EXPECT_FALSE(Enabled(Qxm_ctrls::ecaInsert));
    Chain->SetChosenFunction(Function(EQ));
    // The chain is still empty, so a chosen function that fits is enough for Insert and Add;
    // Delete and Configure depend on a selection instead.
    EXPECT_TRUE(Enabled(Qxm_ctrls::ecaInsert));
    EXPECT_TRUE(Enabled(Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(Qxm_ctrls::ecaDelete)) << "nothing selected";
    EXPECT_FALSE(Enabled(TEditControllerFixedProcFct::ConfigureAction));
}

TEST_F(FixedProcFctTest, ADropOnRowZeroMakesTheFirstFunctionWithTheChosenType)
{
    Append(EQ);
    Append(EQ);
    // Append left EQ chosen, so the choice is moved to the dragged type before the drop.
    Chain->SetChosenFunction(Function(Delay));
    TQXMEditCtrlDragObject drag({}, nullptr);
    // The drag carries the table's own record; the cast only removes const for AddSrcObject, which
    // takes a pointer to a changeable object.
    drag.AddSrcObject(const_cast<TDSPFunction*>(Function(Delay)));
    drag.SetHitIndex(0);
    EXPECT_TRUE(Chain->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    Chain->DoDragDrop(&drag);
    EXPECT_EQ(Types(), (std::vector<std::uint32_t>{Delay, EQ, EQ}));

    TQXMEditCtrlDragObject refused({}, nullptr);
    refused.AddSrcObject(const_cast<TDSPFunction*>(Function(Compressor)));
    // The return value is true even for a refused function. Whether a drop is allowed is told by
    // GetAccept alone.
    EXPECT_TRUE(Chain->DoDragOver(&refused));
    EXPECT_FALSE(refused.GetAccept()) << "not allowed in fixed processings";
}

TEST_F(FixedProcFctTest, ADragInsideTheListMovesTheFunction)
{
    Append(EQ);
    Append(Delay);
    Append(EQ);
    (void)Chain->ClearSelection(false);
    ASSERT_TRUE(Chain->SelectIndex(1));
    TQXMEditCtrlDragObject* drag = Chain->GetDragObject(View, Qxm_ctrls::ecaViewDrag, true, true);
    ASSERT_NE(drag, nullptr);
    ASSERT_EQ(drag->GetSrcObjects().Count(), 1u);
    // The target is row 0 and the element index is 1, the place of the selected Delay. Moving it
    // turns EQ, Delay, EQ into Delay, EQ, EQ, with the length unchanged.
    drag->SetHitIndex(0);
    drag->ElementInfo().Index = 1;
    EXPECT_TRUE(Chain->DoDragOver(drag));
    EXPECT_TRUE(drag->GetAccept());
    Chain->DoDragDrop(drag);
    EXPECT_EQ(Types(), (std::vector<std::uint32_t>{Delay, EQ, EQ}));
}

TEST_F(FixedProcFctTest, ConfigureHandsTheOneSelectedFunctionToTheOwner)
{
    Append(EQ);
    Append(Delay);
    std::vector<Qvd_ns::IFixedProcFct*> configured;
    // The callback writes to a local vector while Chain lives on in the fixture, so it must not be
    // called after the test body ends.
    Chain->SetOnConfigure([&](Qvd_ns::IFixedProcFct* function) { configured.push_back(function); });
    (void)Chain->ClearSelection(false);
    // The double click names row 1 but does not select it, so with the selection cleared there is
    // nothing to configure.
    Chain->DoDblClick(1, 0);
    EXPECT_TRUE(configured.empty()) << "Configure needs one selected function";
    ASSERT_TRUE(Chain->SelectIndex(1));
    EXPECT_TRUE(Enabled(TEditControllerFixedProcFct::ConfigureAction));
    Chain->DoDblClick(1, 0);
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(dynamic_cast<Qvd_ns::TFixedProcFct*>(configured[0])->GetType(), Delay);
}

// Connects the two controllers by callbacks: the available list asks the chain whether a function
// can be used, a double click chooses and inserts it, and a drop onto the list is passed on as an
// action of the chain. The list is local and the chain belongs to the fixture, so the chain
// outlives the callbacks that use it.
TEST_F(FixedProcFctTest, TheFramesWiringWithTheAvailableList)
{
    TEditControllerDSPPluginsAvail avail(nullptr, nullptr);
    avail.SetGroupFilter(TEditControllerDSPPluginsAvail::FixedProcessingGroups);
    avail.SetOnCanUse([this](const TDSPFunction* function, bool& result) {
        Chain->CanInsertFunction(function, result);
    });
    avail.SetOnActivate([this](Bo_ns::TListObject* element) {
        Chain->SetChosenFunction(
            TEditControllerDSPPluginsAvail::AsDSPFunction(element->GetEditObject()));
        Chain->InsertFunction();
    });
    avail.SetOnDrop([this](TQXMEditCtrlDragObject*) { (void)Chain->PerformAction(7, nullptr); });
    avail.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    avail.SetContext(Device->AsQVO()->AsBO(), true, nullptr);
    // The listed groups 0x0A, 0x0C, 0x02 and 0x04 contain bit 0x02 or 0x04, and those with 0x04
    // get the "(*)". Gate and OtherDSP with 0x08 and Hidden with 0x01 are left out.
    ASSERT_EQ(Rows(avail, 1), (std::vector<std::string>{"Comp", "Limit(*)", "EQ", "Delay(*)"}));

    // Row 0 is the compressor. It is listed and becomes the chosen function, but InsertFunction
    // then leaves the chain empty.
    avail.DoDblClick(0, 0);
    EXPECT_TRUE(Types().empty()) << "a compressor is not allowed here";
    avail.DoDblClick(2, 0);
    EXPECT_EQ(Types(), std::vector<std::uint32_t>{EQ});
    TQXMEditCtrlDragObject start({}, nullptr);
    // Row 0 again, so the drag would start with the compressor; the list asks the chain and
    // disables it.
    start.AddSrcObject(avail.GetElementObject(nullptr, 0));
    TQXMEditControllerAction drag = Qxm_ctrls::ecaViewDrag;
    EXPECT_FALSE(avail.IsActionEnabled(drag, &start)) << "the chain refuses it";

    // The EQ inserted by the double click is still selected, and the drop below relies on that
    // selection.
    ASSERT_EQ(Chain->GetSelectedCount(), 1u);
    TQXMEditCtrlDragObject back({}, nullptr);
    // The drag object can be empty because the drop callback ignores it and works on the chain's
    // selection.
    avail.DoDragDrop(&back);
    EXPECT_TRUE(Types().empty()) << "a drop onto the available list removes the selection";
}

TEST_F(FixedProcFctTest, UndoRestoresTheChainAfterEveryAction)
{
    Append(EQ);
    Append(Delay);
    // The two appends are removed from the history, so each case below starts at zero steps and
    // must add exactly one.
    ClearHistory();
    const std::vector<std::uint32_t> before = Types();
    struct TCase
    {
        const char* Name;
        std::function<void()> Act;
    };
    const TCase cases[] = {
        {"insert", [this] { Append(EQ); }},
        {"remove",
         [this] {
             (void)Chain->ClearSelection(false);
             // A failed ASSERT inside the lambda leaves just the lambda. The loop then finds the
             // chain unchanged, and its own ASSERT_NE ends the test.
             ASSERT_TRUE(Chain->SelectIndex(0));
             (void)Chain->PerformAction(Qxm_ctrls::ecaDelete, nullptr);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Act();
        // Proves that the action did something, since otherwise the comparison after the undo
        // would pass without testing anything: insert gives EQ, Delay, EQ and remove leaves Delay.
        ASSERT_NE(Types(), before);
        EXPECT_EQ(UndoStepCount(), 1u);
        Undo();
        // The undo changes the data beneath the controller, so its list is refreshed before the
        // next case selects by row.
        Chain->UpdateObjectsList();
        EXPECT_EQ(Types(), before);
        ClearHistory();
    }
}

}  // namespace Testing
