// The encoders, display and display line controllers on fader modules: what a remote
// selection lists, independent encoders and displays and back, the display lines' texts and
// their in-place editing.

#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Keys/DisplayLine.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVLogic/Keys/CtrlDisplay.h>
#include <QXMQVLogic/Keys/CtrlDisplayLine.h>
#include <QXMQVLogic/Keys/CtrlEncoders.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerDisplay;
using Qvlogic_ns::TEditControllerDisplayLine;
using Qvlogic_ns::TEditControllerEncoders;

namespace {

// Passed to ItemIdent as the kind. The tests set it against kind 2, for which EncoderNumberOf
// answers -1.
constexpr std::uint16_t EncoderKind = 8;

/// A TFT element with the encoder number it shows.
class TEncoderElement : public TTestTFTControl
{
public:
    // The property is backed by the address of this object's own Provider member, 32 bits wide. A
    // test can therefore assign Provider after construction, and a read of the property by name
    // sees the new value.
    TEncoderElement()
        : TTestTFTControl(nullptr)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(u"EncoderProviderID", Bo_ns::ttypUInt32(),
                                            Bo_ns::tstor(&Provider, 0, 32), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
    std::uint32_t Provider = 0;
};

}  // namespace

// Module is bound once per test and is both the unit the controllers work on and the object the
// expectations read. A change made through a controller is checked on the unit itself, not on the
// controller's own state.
class EncodersDisplaysTest : public PanelControllerFixture
{
protected:
    EncodersDisplaysTest()
        : Module(FaderModule())
    {}

    // Builds a controller of the given type that follows the remote selection. The remote must
    // show its objects before the controller is attached, because the context is worked out from
    // that selection. Without a context argument the remote shows the module's own block.
    template <class TController>
    std::unique_ptr<TController> Follow(std::vector<Bo_ns::IQXMEditObject*> objects,
                                        Bo_ns::IBlockObject* context = nullptr)
    {
        Remote.Show(context ? context : BlockOf(Module), std::move(objects));
        auto controller = std::make_unique<TController>(nullptr, nullptr);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->SetECSelect(&Remote);
        // This starts as the module's block even when the remote shows another one, so a test can
        // make the two disagree. It is handed to GetContextFromECSelect as a variable, and
        // whatever it holds after that call becomes the context.
        Bo_ns::IBlockObject* own = BlockOf(Module);
        (void)controller->GetContextFromECSelect(&Remote, own);
        controller->SetContext(own, true, &Remote);
        return controller;
    }
    // Reduces the encoder list to the entries' IDs, which count from zero: idents 1 and 2 come
    // back as 0 and 1.
    static std::vector<std::int32_t> Numbers(TEditControllerEncoders& encoders)
    {
        std::vector<std::int32_t> numbers;
        for (const Bo_ns::TListObject& entry : encoders.GetEncoderList())
            numbers.push_back(entry.GetID());
        // In the order of the remote's selection, which is none a test relies on.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // Packs encoder numbers as the source objects of an action. Only the ID carries information;
    // the text is empty and the last value is 0. The caller keeps ownership and lends the raw
    // pointer to PerformAction, so the result must be held until that call returns.
    std::unique_ptr<TQXMEditCtrlDragObject> Sources(std::vector<std::int32_t> ids)
    {
        auto params =
            std::make_unique<TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(), nullptr);
        for (const std::int32_t id : ids)
            params->GetSrcObjects().Add(Bo_ns::TListObject(id, u"", 0));
        return params;
    }
    // A null result covers both a number without a display and an object of another type. It
    // throws because the fatal gtest assertions cannot be used in a function that returns a value;
    // the exception fails the test before a null pointer is dereferenced.
    Qvd_ns::TDisplay& DisplayOf(Qvd_ns::TIOUnit& unit, std::uint32_t number)
    {
        auto* display = dynamic_cast<Qvd_ns::TDisplay*>(unit.GetDisplay(number));
        if (!display)
            throw std::runtime_error("no display");
        return *display;
    }

    Qvd_ns::TIOUnit& Module;
};

// ---- Encoders -------------------------------------------------------------------------------

TEST_F(EncodersDisplaysTest, EncoderNumbersOfElementsAndIdents)
{
    TEncoderElement element;
    element.ElemType = TEditControllerEncoders::EncoderElementType;
    element.Provider = 3;
    // Carries the same Provider as the element above, so the differing results can come only from
    // ElemType.
    TEncoderElement key;
    key.ElemType = 2;
    key.Provider = 3;
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(&element), 3);
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(&key), -1) << "a key element";
    // Idents count from one and encoders from zero, so ident 4 gives 3, whereas an element's
    // Provider of 3 is returned unshifted. Since 0 is a valid encoder, "none" has to be -1.
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(ItemIdent(Module, EncoderKind, 4)), 3);
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(ItemIdent(Module, 2, 4)), -1)
        << "a key ident";
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(nullptr), -1);
}

TEST_F(EncodersDisplaysTest, AnIdentOfAnObjectInsideAUnitNamesTheUnitsEncoder)
{
    auto* key = dynamic_cast<Qvd_ns::TKey*>(Module.AsKeyCarrier()->InsertKey(1, false));
    ASSERT_NE(key, nullptr);
    Qvd_ns::TBUnitItemIdent* inside = ItemIdent(Module, EncoderKind, 4);
    // The ident now points at a key instead of the module. The expected 3 still comes from the
    // ident's own number 4; the referenced object only has to lead to a unit.
    inside->SetReferencedObject(key);
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(inside), 3);
    Qvd_ns::TQVObject loose(nullptr, 0, false, 0);
    Qvd_ns::TBUnitItemIdent* outside = ItemIdent(Module, EncoderKind, 4);
    outside->SetReferencedObject(&loose);
    EXPECT_EQ(TEditControllerEncoders::EncoderNumberOf(outside), -1) << "in no unit";
}

TEST_F(EncodersDisplaysTest, TheRemoteSelectionListsTheModulesEncoders)
{
    auto encoders = Follow<TEditControllerEncoders>(
        {ItemIdent(Module, EncoderKind, 1), ItemIdent(Module, EncoderKind, 2)});
    EXPECT_EQ(encoders->GetKeyCarrier(), Module.AsKeyCarrier());
    EXPECT_EQ(Numbers(*encoders), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(encoders->GetCaption(), u"Encoder");
    EXPECT_EQ(encoders->GetElementTypeName(), u"Encoder");
    EXPECT_EQ(encoders->GetActionTypeText(100), u"Make selected encoder independent");
    EXPECT_EQ(encoders->GetActionTypeText(101), u"Make selected encoder as default");
    EXPECT_EQ(encoders->GetActionTypeText(7), u"");
    // Both directions are offered at once, whatever the state of the selected encoders. Whether
    // there is anything to do is decided only when the action is performed.
    for (TQXMEditControllerAction action : {100, 101}) {
        EXPECT_TRUE(encoders->IsActionEnabled(action, nullptr)) << action;
        EXPECT_TRUE(encoders->GetUndoActions()->Contains(action)) << action;
    }
}

TEST_F(EncodersDisplaysTest, EncodersBecomeIndependentAndDefaultAgain)
{
    auto encoders = Follow<TEditControllerEncoders>({ItemIdent(Module, EncoderKind, 2)});
    // The start state matters: action 100 reports success only if the encoder is not independent
    // yet, as the repeated call further down shows.
    ASSERT_FALSE(Module.HasFaderEncoder(1));
    auto params = Sources({1});
    EXPECT_TRUE(encoders->PerformAction(100, params.get()));
    EXPECT_TRUE(Module.HasFaderEncoder(1));
    // The undo text is the action's text followed by a space and "Encoder".
    EXPECT_EQ(LastUndoText(), "Make selected encoder independent Encoder");
    params = Sources({1});
    EXPECT_FALSE(encoders->PerformAction(100, params.get())) << "it is independent already";
    // The refused repeat left the encoder independent, which is the state action 101 needs to have
    // something to undo.
    params = Sources({1});
    EXPECT_TRUE(encoders->PerformAction(101, params.get()));
    EXPECT_FALSE(Module.HasFaderEncoder(1));
    EXPECT_EQ(LastUndoText(), "Make selected encoder as default Encoder");
}

TEST_F(EncodersDisplaysTest, ACarrierThatIsNoUnitListsNothingAndChangesNothing)
{
    // The idents still refer to the module, but the remote shows the device's block, so no key
    // carrier is found.
    auto encoders =
        Follow<TEditControllerEncoders>({ItemIdent(Module, EncoderKind, 2)}, DeviceBlock());
    EXPECT_EQ(encoders->GetKeyCarrier(), nullptr);
    EXPECT_EQ(encoders->GetElementCount(nullptr, false, true), 0);
    // Encoder 1 can be switched when the module is the carrier, so the refusal here is due to the
    // missing carrier and not to the number.
    auto params = Sources({1});
    EXPECT_FALSE(encoders->PerformAction(100, params.get()));
    EXPECT_FALSE(Module.HasFaderEncoder(1));
}

// ---- Displays -------------------------------------------------------------------------------

TEST_F(EncodersDisplaysTest, ADisplayOfTheRemoteSelectionIsListed)
{
    Qvd_ns::TDisplay& display = DisplayOf(Module, 1);
    auto controller = Follow<TEditControllerDisplay>({display.AsEditObject()});
    EXPECT_EQ(controller->GetUnit(), &Module);
    EXPECT_EQ(controller->GetDisplayID(), static_cast<std::int32_t>(display.GetID()));
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 1);
    EXPECT_EQ(controller->GetCaption(), u"Display");
    EXPECT_EQ(controller->GetActionTypeText(100), u"Switch Independante");
    TQXMEditControllerAction action = 100;
    EXPECT_TRUE(controller->IsActionEnabled(action, nullptr));
}

TEST_F(EncodersDisplaysTest, ARemoteSelectionOfNoDisplayListsNothing)
{
    // The selection is not empty, but an encoder ident is no display. The ID is then -1 and the
    // list has no rows.
    auto controller = Follow<TEditControllerDisplay>({ItemIdent(Module, EncoderKind, 1)});
    EXPECT_EQ(controller->GetDisplayID(), -1);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 0);
}

TEST_F(EncodersDisplaysTest, ADisplayIsSwitchedIndependentAndBack)
{
    Qvd_ns::TDisplay& display = DisplayOf(Module, 1);
    const auto id = static_cast<std::uint32_t>(display.GetID());
    auto controller = Follow<TEditControllerDisplay>({display.AsEditObject()});
    // GetDisplay hands out a display even while the unit has none of its own; HasDisplay tells the
    // two cases apart. The display is fetched again by ID for every check, so no check relies on
    // the earlier reference after a switch.
    ASSERT_FALSE(Module.HasDisplay(Module.GetDisplay(id)));
    controller->SetIndependentDisplay(true);
    EXPECT_TRUE(Module.HasDisplay(Module.GetDisplay(id)));
    EXPECT_EQ(LastUndoText(), "Switch Independante Display");
    controller->SetIndependentDisplay(false);
    EXPECT_FALSE(Module.HasDisplay(Module.GetDisplay(id)));
}

TEST_F(EncodersDisplaysTest, ABusyControllerOrABadUnitReferenceSwitchesNothing)
{
    Qvd_ns::TDisplay& display = DisplayOf(Module, 1);
    const auto id = static_cast<std::uint32_t>(display.GetID());
    auto controller = Follow<TEditControllerDisplay>({display.AsEditObject()});
    const std::uint32_t steps = UndoStepCount();
    (void)controller->SetStateBits(ecsUpdateObjectsList, true);
    // While the update bit is set the request is dropped without an undo step. The bit is cleared
    // afterwards, so the refusals below are caused by their parameters alone.
    controller->SetIndependentDisplay(true);
    (void)controller->SetStateBits(ecsUpdateObjectsList, false);
    EXPECT_FALSE(Module.HasDisplay(Module.GetDisplay(id)));
    EXPECT_EQ(UndoStepCount(), steps);

    // The value and the display ID are valid from the start, which leaves the unit as the only
    // reason to refuse: first it is absent, then it is an object of the wrong class.
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
    (void)params.SetParam<bool>(u"Value", true);
    (void)params.SetParam<std::int32_t>(u"DisplayID", static_cast<std::int32_t>(id));
    EXPECT_FALSE(controller->DoSwitchIndependentDisplay(&params)) << "no unit";
    (void)params.SetParam<Bo_ns::IQXMClass*>(u"PIOUnit", &display);
    EXPECT_FALSE(controller->DoSwitchIndependentDisplay(&params)) << "a display is no unit";
    EXPECT_FALSE(controller->DoSwitchIndependentDisplay(nullptr));
    EXPECT_FALSE(Module.HasDisplay(Module.GetDisplay(id)));
}

// ---- Display lines ---------------------------------------------------------------------------

TEST_F(EncodersDisplaysTest, DisplayLinesAreNumberedFromOneAndEditedByMode)
{
    Qvd_ns::TDisplay& display = DisplayOf(Module, 1);
    TEditControllerDisplayLine lines(nullptr, nullptr);
    lines.SetEditMode(TQXMControllerMode::cmEdit);
    // The display is set as context directly, with no remote selection involved.
    lines.SetContext(&display, true, nullptr);
    ASSERT_GE(lines.GetElementCount(nullptr, false, true), 1);
    Bo_ns::IQXMEditObject* first = lines.GetElementObject(nullptr, 0);
    auto* line = dynamic_cast<Qvd_ns::TDisplayLine*>(first);
    ASSERT_NE(line, nullptr);
    std::int32_t image = 0;
    EXPECT_EQ(lines.GetElementText(first, 0, image), u"1");
    EXPECT_EQ(lines.GetCaption(), u"DisplayLine");
    EXPECT_EQ(lines.GetElementTypeName(), u"Display");
    struct TCase
    {
        std::uint8_t Mode;
        bool Parameter;
    };
    // Modes 5 to 7 make column 2 editable; 4 and 8 test the values just outside that range on both
    // sides.
    for (const TCase& c :
         {TCase{4, false}, TCase{5, true}, TCase{6, true}, TCase{7, true}, TCase{8, false}}) {
        SCOPED_TRACE(c.Mode);
        ASSERT_GE(line->SetPropValue(u"LineMode", c.Mode), 0);
        if (!c.Parameter) {
            EXPECT_EQ(lines.GetElementText(first, 2, image), u"") << "no encoder to show";
        }
        // Starts as the opposite of the expected answer, so an AllowEdit that leaves the flag
        // untouched fails. For mode 4 it goes in as true and must come out as false.
        bool allowed = !c.Parameter;
        lines.AllowEdit(Platform::Ui::TControlHandle(), first, 2, allowed);
        EXPECT_EQ(allowed, c.Parameter);
        // Columns 1 and 3 stay editable in all five modes, while column 0, the line number, is
        // refused in each.
        for (const std::int32_t column : {1, 3}) {
            allowed = false;
            lines.AllowEdit(Platform::Ui::TControlHandle(), first, column, allowed);
            EXPECT_TRUE(allowed) << column;
        }
        allowed = true;
        lines.AllowEdit(Platform::Ui::TControlHandle(), first, 0, allowed);
        EXPECT_FALSE(allowed);
    }
}

TEST_F(EncodersDisplaysTest, AnInPlaceChangeWritesTheLayerAsAPropertyChange)
{
    Qvd_ns::TDisplay& display = DisplayOf(Module, 1);
    TEditControllerDisplayLine lines(nullptr, nullptr);
    lines.SetEditMode(TQXMControllerMode::cmEdit);
    lines.SetContext(&display, true, nullptr);
    Bo_ns::IQXMEditObject* first = lines.GetElementObject(nullptr, 0);
    auto* line = dynamic_cast<Qvd_ns::TDisplayLine*>(first);
    ASSERT_NE(line, nullptr);
    TInplaceEditorDesc editor;
    lines.CreateEditor(Platform::Ui::TControlHandle(), first, 3, editor);
    // These two checks are fatal because Items[1] is read right after them.
    ASSERT_EQ(editor.Kind, TInplaceEditorDesc::TKind::ekDropDown);
    ASSERT_EQ(editor.Items.size(), 2u);
    EXPECT_EQ(editor.Items[1].Value, 1);
    // The change arrives as the item's text, not its value. The controller has to find the item
    // again by that text and write its value, here 1, to LineLayer.
    lines.EditChanged(Platform::Ui::TControlHandle(), first, 3, editor.Items[1].Text);
    EXPECT_EQ(line->GetPropValue<std::uint32_t>(u"LineLayer", false), 1u);
    EXPECT_EQ(LastUndoText().substr(0, 4), "Set ");
    const std::uint32_t steps = UndoStepCount();
    // A text that matches no item is ignored, so the undo step count stays the same.
    lines.EditChanged(Platform::Ui::TControlHandle(), first, 3, u"no such item");
    EXPECT_EQ(UndoStepCount(), steps);
    TInplaceEditorDesc none;
    // Column 0 gets no editor, in line with AllowEdit refusing it.
    lines.CreateEditor(Platform::Ui::TControlHandle(), first, 0, none);
    EXPECT_EQ(none.Kind, TInplaceEditorDesc::TKind::ekNone);
}

}  // namespace Testing
