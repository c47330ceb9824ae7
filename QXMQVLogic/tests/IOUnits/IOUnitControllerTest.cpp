// The I/O unit controller: the item idents it lists, what it proposes while a part or a port
// is dragged onto the painter, the drop, and the painter's key-authorization mode.

#include "IOUnitFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMQVLogic/QVControls/UnitPainterIntf.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

using Qvd_ns::TBUnitItemIdent;
using Qvlogic_ns::TEditControllerQVIOUnit;
using Qvlogic_ns::TQXMEditCtrlInitIOUnit;
using Qvlogic_ns::TQXMEditCtrlOUnitBase;
using Qvlogic_ns::TQXMUnitDragCtrlObj;

namespace {

/// A painter that records its set-up calls and keeps its active modes.
class TRecordingPainter : public Qvlogic_ns::IQXMUnitPainter
{
public:
    void SetSelectableTypes(std::uint32_t kinds) override
    {
        // The text holds the call's name and its raw arguments in decimal, so one list of strings
        // can check the whole set-up, order included.
        Calls.push_back("types " + std::to_string(kinds));
    }
    void SetEnabledPainterModes(std::uint32_t modes) override
    {
        Calls.push_back("enabled " + std::to_string(modes));
    }
    // Besides being recorded, the modes are kept, so that a caller changing one mode can read the
    // others back through GetActivePainterModes.
    void SetActivePainterModes(std::uint32_t modes) override
    {
        Active = modes;
        Calls.push_back("active " + std::to_string(modes));
    }
    std::uint32_t GetActivePainterModes() const override { return Active; }
    void SetCmdFlagBrushColor(std::uint32_t flag, Platform::Ui::TColor color) override
    {
        Calls.push_back("brush " + std::to_string(flag) + " " + std::to_string(color));
    }
    void SetCmdFlagPenColor(std::uint32_t flag, Platform::Ui::TColor color) override
    {
        Calls.push_back("pen " + std::to_string(flag) + " " + std::to_string(color));
    }
    void SetEditmode(std::uint32_t mode) override
    {
        Calls.push_back("edit " + std::to_string(mode));
    }
    std::int32_t SetFormatter(std::uint32_t, std::uint32_t) override { return 0; }
    void ResetPCmdFmtrSelectors() override {}
    bool FitAndCenterView() override { return false; }
    bool GetFitToView() const override { return false; }

    std::uint32_t Active = 0;
    std::vector<std::string> Calls;
};

/// The painter's visualizer as the controller finds it behind its view.
class TPainterVisualizer : public TRecordingVisualizer, public Qvlogic_ns::IQXMUnitPainterVisualizer
{
public:
    // The painter is held by reference and not owned, so it must outlive this visualizer; the test
    // declares it outside the block in which the controller lives.
    TPainterVisualizer(Qxm_ctrls::TQXMEditControllerBase* controller,
                       Platform::Ui::TControlHandle control,
                       TCallLog& log,
                       TRecordingPainter& painter)
        : TRecordingVisualizer(controller, control, "painter", log)
        , FPainter(painter)
    {}
    Qvlogic_ns::IQXMUnitPainter* GetPainter() override { return &FPainter; }

private:
    TRecordingPainter& FPainter;
};

/// Lets the test run the controller's own action objects.
class TActionIOUnit : public TEditControllerQVIOUnit
{
public:
    using TEditControllerQVIOUnit::GetActionList;
    using TEditControllerQVIOUnit::TEditControllerQVIOUnit;
};

/// The ident's (kind, unit, item) as one value to compare.
std::vector<std::uint64_t> IdentsOf(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    std::vector<std::uint64_t> idents;
    const std::int32_t count = controller.GetElementCount(nullptr, false, true);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* ident = dynamic_cast<TBUnitItemIdent*>(controller.GetElementObject(nullptr, index));
        // An element that is no unit item ident becomes 0, which makes the comparison fail with a
        // visible value instead of dereferencing null.
        idents.push_back(ident ? ident->GetIdent() : 0);
    }
    return idents;
}

// Builds the expected value in the layout GetIdent reports, with the first part fixed at 1.
// Item(2, unit, 3), for instance, equals the ident of key 3 built with KindKey and a last argument
// of 1.
std::uint64_t Item(std::uint16_t kind, std::uint16_t unit, std::uint16_t item)
{
    return TBUnitItemIdent::PackIdent(1, kind, unit, item);
}

}  // namespace

class IOUnitControllerTest : public IOUnitFixture
{
protected:
    // The kinds are a bit mask that becomes the controller's selectable kinds, such as 2 | 4 | 8
    // for a list of three kinds. A null unit gives a null context, which isn't the same as a
    // device context without a unit.
    std::unique_ptr<TEditControllerQVIOUnit> MakeUnitController(Qvd_ns::IIOUnit* unit,
                                                                std::int32_t kinds)
    {
        // The record is a local that ends when this method returns, so it serves construction, the
        // edit mode and the first context only.
        const TQXMEditCtrlInitIOUnit init(Platform::Ui::TControlHandle(), nullptr, kinds);
        return Make<TEditControllerQVIOUnit>(unit ? BlockOf(*unit) : nullptr, nullptr, &init);
    }
    Hwinfo_ns::IHWPartInfo* Part(std::uint32_t type)
    {
        return Hwinfo_ns::GlobalHWInfoDB()->GetPart(type);
    }
};

TEST_F(IOUnitControllerTest, WithKeysOnlyTheKeysAreListed)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    auto controller = MakeUnitController(&card, TQXMEditCtrlInitIOUnit::SelectKeys);
    const std::uint16_t unit = NumberOf(card);
    EXPECT_EQ(IdentsOf(*controller),
              (std::vector<std::uint64_t>{Item(2, unit, 1), Item(2, unit, 2), Item(2, unit, 3),
                                          Item(2, unit, 4)}));
    (void)controller->ClearSelection(false);
    // The mask describes the selected elements, not the listed ones: four keys are listed, yet it
    // stays 0 until one of them is selected.
    EXPECT_EQ(controller->GetSelectedIdentKinds(), 0);
    ASSERT_TRUE(controller->SelectIndex(0));
    EXPECT_EQ(controller->GetSelectedIdentKinds(), 2);
    Qxm_ctrls::TQXMEditControllerAction remove = Qxm_ctrls::ecaDelete;
    EXPECT_FALSE(controller->IsActionEnabled(remove, nullptr));
    // The search can match at position 0 alone, so a result of 0 means that the name begins with
    // this text; what follows the bracket is left open.
    EXPECT_EQ(controller->GetElementTypeName().rfind(u"IOUnit Key(", 0), 0u);
}

TEST_F(IOUnitControllerTest, EveryKindInKindOrder)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    auto controller = MakeUnitController(&card, 2 | 4 | 8);
    const std::uint16_t unit = NumberOf(card);
    EXPECT_EQ(IdentsOf(*controller),
              (std::vector<std::uint64_t>{Item(2, unit, 1), Item(2, unit, 2), Item(2, unit, 3),
                                          Item(2, unit, 4), Item(4, unit, 1), Item(8, unit, 1)}));
    // A changed mask is answered with 1, not with the old mask of 14, and the list is already
    // rebuilt when the call returns.
    EXPECT_EQ(controller->SetSelectableKinds(4), 1);
    EXPECT_EQ(IdentsOf(*controller), (std::vector<std::uint64_t>{Item(4, unit, 1)}));
    // An unchanged value comes back as it came.
    EXPECT_EQ(controller->SetSelectableKinds(4), 4);
}

TEST_F(IOUnitControllerTest, ASubUnitsKeysSitUnderItsCarrierAfterTheCarriersOffset)
{
    Qvd_ns::TIOUnit& assembly = AddUnit(AssemblyPart);
    const std::uint16_t carrier = NumberOf(assembly);
    Qvd_ns::IIOUnit* second = nullptr;
    // Picks out the sub-unit whose child ID is 3. Numbers that resolve to no unit are passed over,
    // and without a match the assertion below stops the test before a null unit could produce an
    // empty list.
    for (const std::uint32_t number : *assembly.GetSubunits()) {
        Qvd_ns::IIOUnit* sub = Device->GetIOUnit(number);
        if (sub && sub->GetChildID() == 3)
            second = sub;
    }
    ASSERT_NE(second, nullptr);
    auto controller = MakeUnitController(second, TQXMEditCtrlInitIOUnit::SelectKeys);
    // The first card's four keys come before it: "KeyOffset" 4.
    EXPECT_EQ(IdentsOf(*controller),
              (std::vector<std::uint64_t>{Item(2, carrier, 5), Item(2, carrier, 6),
                                          Item(2, carrier, 7), Item(2, carrier, 8)}));
    // Asked for the carrier itself, the controller gathers the keys of both cards, 4 + 4 = 8.
    auto whole = MakeUnitController(&assembly, TQXMEditCtrlInitIOUnit::SelectKeys);
    EXPECT_EQ(IdentsOf(*whole).size(), 8u);
}

TEST_F(IOUnitControllerTest, WithoutAUnitTheListIsEmpty)
{
    // Make is called directly with the device as context, because MakeUnitController turns a
    // missing unit into a null context. The device is still found although nothing is listed.
    const TQXMEditCtrlInitIOUnit init(Platform::Ui::TControlHandle(), nullptr, 2);
    auto controller = Make<TEditControllerQVIOUnit>(DeviceBlock(), nullptr, &init);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 0);
    EXPECT_EQ(controller->GetContextDevice(), Device);
}

TEST_F(IOUnitControllerTest, APartOverAFreePortThatTakesItProposesAddingIt)
{
    auto controller = MakeUnitController(Host, 1);
    int highlights = 0;
    controller->SetOnHighlightChanged([&highlights](TEditControllerQVIOUnit*) { ++highlights; });
    Qvlogic_ns::TCtrlHWPartData slot(Part(PanelSlotPart), 0);
    Qvlogic_ns::TCtrlHWPartData display(Part(DisplayPart), 0);
    // The fixture owns the ident, so the same pointer can serve as the hit object in both cases
    // and in the drop that follows.
    TBUnitItemIdent* extension =
        Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(*Host, ExtensionPort)));

    const struct
    {
        const char* Name;
        Qvlogic_ns::TCtrlHWPartData* Part;
        Qxm_ctrls::TQXMEditControllerAction Action;
        bool Accept;
        /// Where the part could go: the slot only into the free extension slot, the display
        /// nowhere while the mount port holds one.
        Qvlogic_ns::TUnitIdentSet Places;
    } cases[] = {
        {"fits",
         &slot,
         TQXMEditCtrlOUnitBase::AddConnectAction,
         true,
         {Item(1, NumberOf(*Host), ExtensionPort)}},
        {"does not fit", &display, TQXMEditCtrlOUnitBase::TestEditAction, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new drag object per case keeps the action and the accept flag of one proposal out of
        // the next. The controller is shared, so its highlight set goes from one place to none.
        TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), controller.get());
        drag.AddSrcObject(c.Part, false);
        drag.AddHitObject(extension, false, 0);
        // True means that the drag was handled, not that it may be dropped: the display also gets
        // true, with the accept flag off.
        EXPECT_TRUE(controller->DoDragOver(&drag));
        EXPECT_EQ(drag.GetActionID(), c.Action);
        EXPECT_EQ(drag.GetAccept(), c.Accept);
        EXPECT_EQ(controller->GetHighlightSet(), c.Places);
    }
    // One change comes from lighting the extension port for the slot, the other from the display
    // emptying the set again.
    EXPECT_EQ(highlights, 2);

    // The drag over comes first, since it settles the action that the drop then carries out. Three
    // units and a connected extension port show that the part was both added and plugged in.
    TQXMUnitDragCtrlObj drop(Platform::Ui::TControlHandle(), controller.get());
    drop.AddSrcObject(&slot, false);
    drop.AddHitObject(extension, false, 0);
    ASSERT_TRUE(controller->DoDragOver(&drop));
    controller->DoDragDrop(&drop);
    EXPECT_EQ(UnitCount(), 3u);
    EXPECT_NE(Host->GetConnectedItem(ExtensionPort), 0u);
}

TEST_F(IOUnitControllerTest, AConnectedPortOverAnotherPortProposesReconnecting)
{
    Qvd_ns::TIOUnit& spare = AddUnit(DisplayPart);
    auto controller = MakeUnitController(Host, 1);
    TBUnitItemIdent* mount = Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(*Host, MountPort)));
    TBUnitItemIdent* sparePort = Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(spare, 1)));
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), controller.get());
    drag.AddSrcObject(mount, false);
    drag.AddHitObject(sparePort, false, 0);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_EQ(drag.GetActionID(), TQXMEditCtrlOUnitBase::ReconnectAction);
    EXPECT_TRUE(drag.GetAccept());
    controller->DoDragDrop(&drag);
    // The connected item holds the partner's unit number in its upper 16 bits, so the shift leaves
    // just that number. The old partner must read 0 afterwards, or Display would still refer to a
    // port that has moved on.
    EXPECT_EQ(Host->GetConnectedItem(MountPort) >> 16, NumberOf(spare));
    EXPECT_EQ(Display->GetConnectedItem(1), 0u);
}

TEST_F(IOUnitControllerTest, AConnectedPortOverAUnitProposesDisconnecting)
{
    auto controller = MakeUnitController(Host, 1);
    TBUnitItemIdent* mount = Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(*Host, MountPort)));
    // Aiming at port 0, and so at the whole unit, leaves no target port to reconnect to, and the
    // proposal is a disconnect.
    TBUnitItemIdent* unit = Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(*Display, 0)));
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), controller.get());
    drag.AddSrcObject(mount, false);
    drag.AddHitObject(unit, false, 0);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_EQ(drag.GetActionID(), TQXMEditCtrlOUnitBase::DisconnectAction);
    EXPECT_TRUE(drag.GetAccept());
    // Counted before the drop, so that the disconnect must add exactly one undo step.
    const std::uint32_t steps = UndoStepCount();
    controller->DoDragDrop(&drag);
    EXPECT_EQ(Host->GetConnectedItem(MountPort), 0u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(IOUnitControllerTest, TwoSourcesAreHandledWithoutProposingAnything)
{
    auto controller = MakeUnitController(Host, 1);
    TBUnitItemIdent* mount = Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(*Host, MountPort)));
    TBUnitItemIdent* slot = Keep(std::unique_ptr<TBUnitItemIdent>(PortIdent(*Host, ExtensionPort)));
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), controller.get());
    // Set to a known value so that the check after the drag can tell that the controller left the
    // action alone.
    drag.SetActionID(0);
    drag.AddSrcObject(mount, false);
    drag.AddSrcObject(slot, false);
    drag.AddHitObject(slot, false, 0);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_EQ(drag.GetActionID(), 0);
    EXPECT_FALSE(drag.GetAccept());
    controller->DoDragDrop(&drag);
    EXPECT_EQ(Host->GetConnectedItem(MountPort) >> 16, NumberOf(*Display));
}

TEST_F(IOUnitControllerTest, TheInitRecordSetsThePainterUp)
{
    TRecordingPainter painter;
    const TQXMEditCtrlInitIOUnit init(Platform::Ui::TControlHandle(), &painter, 2);
    // The enabled value 2097 is 0x831, the same mask as PainterModes joined with
    // OfferedPainterModes below, while just mode 1 starts active. The record's constructor makes
    // these calls in this order; no controller is involved.
    EXPECT_EQ(painter.Calls, (std::vector<std::string>{"types 2", "enabled 2097", "active 1",
                                                       "brush 16777216 4288269414",
                                                       "pen 16777216 4288256358", "edit 1"}));
    EXPECT_EQ(init.PainterModes | TQXMEditCtrlInitIOUnit::OfferedPainterModes, 0x831);
}

TEST_F(IOUnitControllerTest, TheKeyAuthorizationActionSwitchesOnlyItsPainterMode)
{
    TCallLog log;
    TRecordingPainter painter;
    // Starts with 0x01, 0x10 and 0x20 on, so a toggle that overwrote the mask instead of changing
    // its own bit would be noticed.
    painter.Active = 0x31;
    Qxm_ctrls::SetVisualizerFactory(
        [&](Qxm_ctrls::TQXMEditControllerBase& controller, Platform::Ui::TControlHandle control) {
            return std::make_unique<TPainterVisualizer>(&controller, control, log, painter);
        });
    int control = 0;
    {
        // The record gets no painter, so the start state above isn't overwritten, and the
        // controller has to reach the painter through its visualizer. The address of a local
        // serves as a control handle that isn't empty.
        const TQXMEditCtrlInitIOUnit init(Platform::Ui::TControlHandle(&control), nullptr, 2);
        auto controller = Make<TActionIOUnit>(BlockOf(*Host), nullptr, &init);
        controller->UpdateVisualizer();
        Platform::Ui::TActionList* actions = controller->GetActionList();
        Platform::Ui::TAction* toggle = nullptr;
        for (std::int32_t index = 0; index < actions->Count(); ++index) {
            if (actions->GetAction(index)->GetTag()
                == TEditControllerQVIOUnit::KeyAuthorizationAction)
                toggle = actions->GetAction(index);
        }
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->GetCaption(), u"Show Key authorization");
        EXPECT_EQ(toggle->GetName(), u"ECA_CHK_KEY_AUTH_STATE");
        toggle->Update();
        ASSERT_TRUE(toggle->Execute());
        EXPECT_TRUE(controller->GetShowKeyAuthorization());
        // 0x31 | 0x800 = 0x831; the second run takes 0x800 away and gives back 0x31.
        EXPECT_EQ(painter.Active, 0x831);
        ASSERT_TRUE(toggle->Execute());
        EXPECT_FALSE(controller->GetShowKeyAuthorization());
        EXPECT_EQ(painter.Active, 0x31);
    }
    // The stored lambda refers to log and painter, so it's removed before these locals go.
    Qxm_ctrls::SetVisualizerFactory({});
}

TEST_F(IOUnitControllerTest, TheSelectionFollowsThePainterAndThePainterTheSelection)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    auto controller = MakeUnitController(&card, TQXMEditCtrlInitIOUnit::SelectKeys);
    const std::uint16_t unit = NumberOf(card);
    Qvlogic_ns::TQXMUnitEditController* editor = controller->GetUnitEditController(true);
    ASSERT_NE(editor, nullptr);

    // This ident carries no unit object, as null is passed for it, so the matching row has to be
    // found by unit, kind and item number.
    const TBUnitItemIdent clicked(unit, 3, TBUnitItemIdent::KindKey, nullptr, 1);
    editor->SetSelectedUnit(clicked);
    auto* selected = dynamic_cast<TBUnitItemIdent*>(controller->GetFirstSelected());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetIdent(), Item(2, unit, 3));
    EXPECT_EQ(controller->GetSelectedCount(), 1u);

    (void)controller->ClearSelection(false);
    ASSERT_TRUE(controller->SelectIndex(1));
    EXPECT_EQ(editor->GetSelectedIdent().GetIdent(), Item(2, unit, 2));
}

}  // namespace Testing
