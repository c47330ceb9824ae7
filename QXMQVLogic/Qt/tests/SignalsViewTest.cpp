// The I/O unit signal list in the toolkit's tree, offscreen: a channel unit with a stereo
// output carrying a pair, an output logic on a raising source, and the label edit that moves on
// to the next row.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/tests/IOUnits/IOUnitFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace Testing {
namespace {

using Qvlogic_ns::TQXMEditCtrlIOUnitSignals;

constexpr std::uint32_t ChannelsPart = 22;
// The bits combine to 0xC0004423. The literal 0x80000000 is unsigned, which makes the whole
// expression unsigned, so it fits the type without a sign change.
constexpr std::uint32_t AllSignals = 0x4000 | 0x1 | 0x22 | 0x400 | 0x40000000 | 0x80000000;
// The row constants are zero-based positions in the list that ChannelsPart gives under AllSignals.
// Another part or filter can move the rows.
constexpr std::int32_t StreamPairRow = 3;
constexpr std::int32_t OutPairRow = 4;
constexpr std::int32_t Out3Row = 5;
constexpr std::int32_t LampRow = 6;

// Adds one unit to the project and shows its signals in a real tree widget. The tests drive the
// controller directly, through actions and edit calls, and then read the result from the
// controller, the unit's objects and the widget.
class SignalsViewTest : public IOUnitFixture
{
protected:
    SignalsViewTest()
    {
        Qvlogic_ns::RegisterProductControlClasses();
        // The factory is registered globally by address, while the object is a member of this
        // fixture. The destructor has to take it back.
        Platform::Ui::SetImageFactory(&Images);
        Tree.resize(560, 190);
        Unit = &AddUnit(ChannelsPart);
    }
    // The destructor's body runs before the members are destroyed, so the global pointer is
    // cleared while Images still exists.
    ~SignalsViewTest() override { Platform::Ui::SetImageFactory(nullptr); }

    std::unique_ptr<TQXMEditCtrlIOUnitSignals> MakeView()
    {
        auto controller = std::make_unique<TQXMEditCtrlIOUnitSignals>(nullptr, &Init);
        controller->UpdateVisualizer();
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(BlockOf(*Unit), true, nullptr);
        // The filter is applied after the context, so the rows the tests count on exist only once
        // this call has been made.
        controller->SetSignalFilter(AllSignals);
        return controller;
    }
    /// The row whose original label is the text; -1 without one.
    static std::int32_t RowOf(TQXMEditCtrlIOUnitSignals& c, Platform::UStringView label)
    {
        // Compares column 1, the original label, which a rename leaves alone. An output renamed
        // from "Out 1/2" to "Main Out" is therefore still found as "Out 1/2".
        for (std::int32_t row = 0; row < c.GetElementCount(nullptr, false, true); ++row) {
            std::int32_t index = 0;
            if (c.GetElementText(c.GetElementObject(nullptr, row), 1, index) == label)
                return row;
        }
        return -1;
    }
    // Gives null for a row without signal data and for a row whose object is no channel, such as
    // the lamp's output logic.
    static Qvd_ns::TIOChannel* Channel(TQXMEditCtrlIOUnitSignals& c, std::int32_t row)
    {
        auto* data = TQXMEditCtrlIOUnitSignals::SignalRow(c.GetElementObject(nullptr, row));
        return data ? dynamic_cast<Qvd_ns::TIOChannel*>(data->GetObject()) : nullptr;
    }

    PlatformQt::TQtImageFactory Images;
    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
    Qvd_ns::TIOUnit* Unit = nullptr;
};

TEST_F(SignalsViewTest, TheSignalListShowsTheStereoOutputAndTheFlankOfAnOutputLogic)
{
    auto controller = MakeView();
    ASSERT_EQ(Tree.ColumnCount(), 7);
    // A label of its own, so that the output's label does not follow its new source.
    ASSERT_TRUE(Channel(*controller, OutPairRow)->ChangeLabel(u"Main Out", false));
    EXPECT_EQ(Tree.ColumnText(1), u"Original Label");
    EXPECT_EQ(Tree.ColumnWidth(5), 100);
    // A stereo pair dropped on the stereo output: both sides in one step.
    Qvd_ns::TAudioID pair = Channel(*controller, StreamPairRow)->GetAudioID(0);
    // The drag object is filled by hand in place of a mouse drag: the source is the ID and the hit
    // object is the target row. The ID is passed by address, so the local has to stay alive until
    // the action is done.
    Qxm_ctrls::TQXMEditCtrlDragObject drop(Platform::Ui::TControlHandle(), controller.get());
    drop.AddSrcObject(&pair, false);
    drop.AddHitObject(controller->GetElementObject(nullptr, OutPairRow), false, OutPairRow);
    ASSERT_TRUE(controller->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, &drop));
    EXPECT_EQ(LastUndoText(), "Set Audio-Source to Output-Channel IOUnit Signal");
    Qvd_ns::TIOChannel* out = Channel(*controller, OutPairRow);
    // The left side must have a source and the right side a different one. Setting one signal on
    // both sides would pass the first check and fail the second.
    EXPECT_NE(out->GetOutputSource(0), 0u);
    EXPECT_NE(out->GetOutputSource(1), out->GetOutputSource(0));
    // The lamp follows a raising source.
    auto* lamp = dynamic_cast<Qvd_ns::TOutputLogic*>(
        TQXMEditCtrlIOUnitSignals::SignalRow(controller->GetElementObject(nullptr, LampRow))
            ->GetObject());
    ASSERT_NE(lamp, nullptr);
    // A copy of the lamp's source ID. Changing the copy's value and flank leaves the lamp as it is
    // until the action below sets the source.
    Qvd_ns::TLogicID source(*lamp->GetPropValue<Qvd_ns::TLogicID>(u"Source"));
    (void)source.SetValue(0x01000005);
    (void)source.SetFlank(2);
    Qxm_ctrls::TQXMEditCtrlDragObject logic(Platform::Ui::TControlHandle(), controller.get());
    logic.AddSrcObject(&source, false);
    logic.AddHitObject(controller->GetElementObject(nullptr, LampRow), false, LampRow);
    ASSERT_TRUE(controller->PerformAction(TQXMEditCtrlIOUnitSignals::SetLogicSourceAction, &logic));
    std::int32_t flags = 0;
    // Asks for the picture of column 4 in the lamp's row. With the flank set to 2 above, index 3
    // is expected.
    EXPECT_EQ(
        controller->GetElementImageIndex(controller->GetElementObject(nullptr, LampRow), 4, flags),
        3);
    Tree.show();
    WaitForFrame(Tree);
    Platform::Ui::TImageList* images = controller->GetImageList();
    // Fatal if the count differs; the loop then makes sure that an index handed out by the
    // controller has a picture behind it.
    ASSERT_EQ(images->Count(), 5);
    for (std::int32_t index = 0; index < images->Count(); ++index)
        EXPECT_NE(images->Get(index), nullptr) << index;
    ExpectMatchesGolden(Tree, "signals_stereo_output_and_flank");
}

TEST_F(SignalsViewTest, ALabelEditedInPlaceMovesOnToTheNextRow)
{
    // The setting is built before the controller and declared ahead of it, so it is in place for
    // the edit and is destroyed later than the controller.
    Bo_ns::TQXMPropertyManager settings(nullptr);
    (void)settings.SetGroupIndex(u"Settings", 1);
    Bo_ns::TQXMPropertyInfoTypesEx info(u"AutoSelectNext", Bo_ns::ttypInt32(),
                                        Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                        Bo_ns::tpresDefault());
    // The property has to be added before it can be given a value; a negative result from the next
    // call would mean it was not set.
    ASSERT_NE(settings.AddProperty(info, u"Settings"), nullptr);
    ASSERT_GE(settings.SetPropValue(u"AutoSelectNext", 1), 0);
    TNullQVConfig config;
    config.ConfigObject = &settings;
    App.Config = &config;
    auto controller = MakeView();
    Tree.show();
    WaitForFrame(Tree);
    const std::int32_t outPair = RowOf(*controller, u"Out 1/2");
    ASSERT_GE(outPair, 0);
    ASSERT_TRUE(controller->SelectIndex(outPair));
    ASSERT_EQ(controller->GetSelectedIndex(), outPair);
    // Hands over the new text for column 2 directly, as if an edit had been finished, without
    // opening an editor.
    controller->EditChanged({}, controller->GetElementObject(nullptr, outPair), 2, u"Main Out");
    // The list is built again after the rename: the rows are found again by what they show.
    const std::int32_t renamed = RowOf(*controller, u"Out 1/2");
    EXPECT_EQ(Channel(*controller, renamed)->GetCaption(0), u"Main Out");
    // The selection goes one row past the renamed one: if the output is found at row 4, row 5 must
    // be selected.
    EXPECT_EQ(controller->GetSelectedIndex(), renamed + 1);
    EXPECT_FALSE(Tree.IsEditing()) << "the next edit is posted, not opened inside the rename";
    // Runs the posted event. The editor is closed before this call and open after it, which shows
    // that the edit was queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Tree.IsEditing());
    (void)Tree.CancelEditNode();
    // The configuration is a local of this test while App belongs to the fixture, so the pointer
    // is cleared before the local goes.
    App.Config = nullptr;
}

TEST_F(SignalsViewTest, AnAutoSelectNextOfNoneOrUnsetKeepsTheRenamedRowSelected)
{
    // 0 is off and 0x7FFFFFFF is a setting never given a value.
    for (const std::int32_t value : {0, 0x7FFFFFFF}) {
        // A new settings object for each value, so the second pass does not start from the first
        // one's setting. The unit is kept, however: in the second pass the output already has its
        // new label, and RowOf still finds it by the original one.
        Bo_ns::TQXMPropertyManager settings(nullptr);
        (void)settings.SetGroupIndex(u"Settings", 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"AutoSelectNext", Bo_ns::ttypInt32(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        ASSERT_NE(settings.AddProperty(info, u"Settings"), nullptr);
        ASSERT_GE(settings.SetPropValue(u"AutoSelectNext", value), 0);
        TNullQVConfig config;
        config.ConfigObject = &settings;
        App.Config = &config;
        auto controller = MakeView();
        Tree.show();
        WaitForFrame(Tree);
        const std::int32_t outPair = RowOf(*controller, u"Out 1/2");
        ASSERT_GE(outPair, 0);
        ASSERT_TRUE(controller->SelectIndex(outPair));
        controller->EditChanged({}, controller->GetElementObject(nullptr, outPair), 2, u"Main Out");
        // The row is looked up again after the edit and compared with the selection, so the check
        // holds even if the rebuilt list has moved it.
        EXPECT_EQ(controller->GetSelectedIndex(), RowOf(*controller, u"Out 1/2")) << value;
        QCoreApplication::processEvents();
        // Pending events have been run by now, so an edit posted by mistake would be open here.
        EXPECT_FALSE(Tree.IsEditing()) << value;
        App.Config = nullptr;
    }
}

}  // namespace
}  // namespace Testing
