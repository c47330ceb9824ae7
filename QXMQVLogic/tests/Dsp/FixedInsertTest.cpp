// The fixed inserts of a mixer: every layer of every fader in order with its channel and
// insert source, the picker's preparation by the Source action and a double click, and a
// dropped audio source as one property change.

#include "DspFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Dsp/Ctrlfixedinsert.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/RecordingAudioPicker.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerFixedInsert;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

// Gives each of the three faders two layers with channels and opens the insert controller on the
// mixer. Layers holds them in the expected row order, so the row is fader * 2 + layer: layer 1 of
// fader 1 is row 3.
class FixedInsertTest : public DspFixture
{
protected:
    FixedInsertTest()
    {
        for (std::uint32_t fader = 0; fader < 3; ++fader) {
            for (std::uint32_t layer = 0; layer < 2; ++layer)
                Layers.push_back(&LayerOf(fader, layer));
        }
        Inserts = std::make_unique<TEditControllerFixedInsert>(nullptr, &Init);
        Inserts->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // Set after the loop has given the layers their channels, so the list is built from the
        // finished mixer.
        Inserts->SetContext(Mixer->AsBO(), true, nullptr);
        // Making the channels is set-up work; clearing it lets the tests count undo steps from
        // zero.
        ClearHistory();
    }

    static Qvd_ns::TAudioID AudioIDOf(std::uint32_t address)
    {
        // Device number 1 sits above DeviceShift and the address fills the bits below it, so an
        // address must stay under 1 << DeviceShift or it would alter the device number.
        return Qvd_ns::TAudioID((1u << Qvd_ns::TAudioID::DeviceShift) | address,
                                Qvd_ns::TAudioID::DefaultFlags);
    }

    TRecordingAudioPicker Picker;
    int LinkControl = 0;
    Platform::Ui::TControlHandle Link{&LinkControl};
    // Refers to Picker, View and Link and is handed to the controller by address. It is therefore
    // declared after Picker and Link and before Inserts, which is destroyed first.
    const Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource Init{View, &Picker, Link};
    std::vector<Qvd_ns::TLayer*> Layers;
    std::unique_ptr<TEditControllerFixedInsert> Inserts;
};

TEST_F(FixedInsertTest, EveryLayerOfEveryFaderIsListedFaderByFader)
{
    ASSERT_EQ(Inserts->GetElementCount(nullptr, false, true), 6);
    for (std::int32_t row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dynamic_cast<Qvd_ns::TLayer*>(Inserts->GetElementObject(nullptr, row)),
                  Layers[static_cast<std::size_t>(row)]);
    }
    const std::vector<std::string> rows = Rows(*Inserts, 4);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(rows[row]);
        const std::string channel =
            Platform::UStringToUtf8(Layers[row]->GetFaderCh()->AsQVO()->AsEditObject()->GetLabel());
        // The expected text ends in a bar because the fourth column is empty: label, channel,
        // source, then nothing.
        EXPECT_EQ(rows[row], Platform::UStringToUtf8(Layers[row]->GetLabel()) + "|" + channel + "|"
                                 + Platform::UStringToUtf8(
                                     Layers[row]->GetPropertyText(u"InsertSource", nullptr, u""))
                                 + "|");
    }
    EXPECT_EQ(Inserts->GetDevice(), Device);
    App.FakeNavigator.Node = Mixer->AsBO();
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(Inserts->ResolveContext(context, nullptr));
    EXPECT_EQ(context, Mixer->AsBO());
    // The same call with a fader as the current node has to fail, although the fader belongs to
    // the mixer that was accepted just before.
    App.FakeNavigator.Node = Faders[0]->AsBO();
    EXPECT_FALSE(Inserts->ResolveContext(context, nullptr)) << "only a mixer";
    EXPECT_EQ(Inserts->GetControllerTypeID(), 0x01120044u);
}

TEST_F(FixedInsertTest, ALayerWithoutChannelShowsNoneAndAStrangerAQuestionMark)
{
    // Channel ID 0 takes the channel away from layer 1 of fader 0, which is row 1. The list is
    // then refreshed before the row is read.
    ASSERT_TRUE(Layers[1]->SetFaderChID(0));
    Inserts->UpdateObjectsList();
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* second = Inserts->GetElementObject(nullptr, 1);
    ASSERT_EQ(second, static_cast<Bo_ns::IQXMEditObject*>(Layers[1]));
    EXPECT_EQ(Inserts->GetElementText(second, 1, index), u"(none)");
    // The device is an edit object but no layer, so it stands for an element that the list cannot
    // describe.
    EXPECT_EQ(Inserts->GetElementText(Device->AsQVO()->AsEditObject(), 2, index), u"?");
}

TEST_F(FixedInsertTest, SourceAndADoubleClickPrepareThePickerForTheSelectedLayer)
{
    TQXMEditControllerAction source = TEditControllerFixedInsert::SourceAction;
    (void)Inserts->ClearSelection(false);
    EXPECT_FALSE(Inserts->IsActionEnabled(source, nullptr)) << "nothing selected";
    // Called directly, past the disabled action, to show that SelectSource itself also does
    // nothing without a selection.
    Inserts->SelectSource();
    EXPECT_TRUE(Picker.Calls.empty());
    ASSERT_TRUE(Inserts->SelectIndex(2));
    EXPECT_TRUE(Inserts->IsActionEnabled(source, nullptr));
    Inserts->SelectSource();
    // Row 2 is the first layer of the second fader. The order of the strings counts too: the
    // picker is set up before its form is shown.
    const std::vector<std::string> once{"SetupFor(2,0)", "ShowHostForm"};
    EXPECT_EQ(Picker.Calls, once);
    EXPECT_EQ(Picker.Destination.Control, Link);
    // Compares addresses, not values: the picker must receive the layer's own InsertSource
    // property.
    EXPECT_EQ(Picker.CurrentValue,
              static_cast<Qvd_ns::IAudioID*>(Layers[2]->GetAudioIDProperty(u"InsertSource")));
    // Emptied so that the next comparison sees just the calls made by the double click.
    Picker.Calls.clear();
    Inserts->DoDblClick(2, 0);
    EXPECT_EQ(Picker.Calls, once) << "the same preparation";
}

TEST_F(FixedInsertTest, AnAudioIDDroppedOnARowIsOnePropertyChange)
{
    Qvd_ns::TAudioID dropped = AudioIDOf(3);
    TQXMEditCtrlDragObject drag({}, nullptr);
    // The drag object is given the address of the local ID, which therefore has to outlive this
    // drag and the ones in the loop below.
    drag.AddSrcObject(&dropped);
    drag.SetHitIndex(3);
    EXPECT_TRUE(Inserts->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    Inserts->DoDragDrop(&drag);
    EXPECT_EQ(Inserts->GetSelectedIndex(), 3);
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_EQ(Inserts->GetActionTypeText(Qxm_ctrls::ecaSetProperty), u"Change Property");
    Qvd_ns::TAudioID* insert = Layers[3]->GetAudioIDProperty(u"InsertSource");
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->GetValue(), dropped.GetValue());
    Undo();
    // The value before the drop was not recorded, so the undo is checked by the dropped value
    // being gone.
    EXPECT_NE(Layers[3]->GetAudioIDProperty(u"InsertSource")->GetValue(), dropped.GetValue());

    struct TCase
    {
        const char* Name;
        std::int32_t Row;
        bool Own;
    };
    const TCase refused[] = {{"below the rows", -1, false},
                             {"beyond the rows", 6, false},
                             {"from the own view", 2, true}};
    // The undo above left no steps, so a count of 0 after each case shows that nothing was
    // changed. Valid rows are 0 to 5, which makes -1 and 6 the nearest values outside.
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Name);
        TQXMEditCtrlDragObject other({}, nullptr);
        other.AddSrcObject(&dropped);
        other.SetHitIndex(c.Row);
        // View is the handle the controller got through Init, so this drag counts as coming from
        // its own list.
        if (c.Own)
            other.SetSourceObject(View);
        (void)Inserts->DoDragOver(&other);
        // A drag from the own view must already be refused while hovering. For the two bad rows
        // the drop is carried out regardless, and it is the drop that must leave the layers alone.
        if (c.Own)
            EXPECT_FALSE(other.GetAccept());
        else
            Inserts->DoDragDrop(&other);
        EXPECT_EQ(UndoStepCount(), 0u);
    }
}

}  // namespace Testing
