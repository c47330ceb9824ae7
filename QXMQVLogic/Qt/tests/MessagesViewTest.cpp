/*
 * Shows the messages controller in a real Qt tree and checks the tree options and columns it sets
 * up, the check boxes and the row heights. Results and fitting messages are added to the fixture's
 * project before MakeView sets it as context, and both then appear in one flat list. The test adds
 * no column of its own, so the ones it finds come from the controller.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Base/TimeSource.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>
#include <QXMQVLogic/tests/Views/MessagesFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include <cstdint>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerMessages;

/// The messages pane's tree, small, over the fixture's project; the clock stands at the
/// fixture's time stamp, so fitting messages made now show the same time as the results.
class MessagesViewTest : public MessagesFixture
{
protected:
    MessagesViewTest() { Tree.resize(480, 120); }

    /// A controller bound to the tree as the pane makes it, switched on on the project.
    std::unique_ptr<TEditControllerMessages> MakeView()
    {
        auto controller = std::make_unique<TEditControllerMessages>(nullptr, &Init);
        // Comes before the context, so that the tree is set up when the messages arrive.
        controller->UpdateVisualizer();
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(&Project, true, nullptr);
        return controller;
    }

    // Stamp is in seconds and the clock takes microseconds; it is widened first so that the
    // product is computed in 64 bits.
    Platform::TManualTimeSource Clock{1'000'000'000, std::int64_t{Stamp} * 1'000'000};
    Platform::TTimeSourceScope ClockScope{Clock};
    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(MessagesViewTest, TheTreeGetsTheArchiveBoxAndTheInfoColumnWithoutLines)
{
    auto controller = MakeView();
    EXPECT_NE(Tree.MiscOptions & Virtualtrees::toCheckSupport, 0u);
    // Passes only if both bits are clear.
    EXPECT_EQ(Tree.PaintOptions & (Virtualtrees::toShowTreeLines | Virtualtrees::toShowRoot), 0u);
    // Qt keeps its own switch for the branch decoration, so it is checked apart from the tree's
    // options.
    EXPECT_FALSE(Tree.rootIsDecorated());
    EXPECT_NE(Tree.HeaderOptions() & Virtualtrees::hoVisible, 0u);
    EXPECT_EQ(Tree.HeaderHeight(), 17);
    // Stops the test here if the count is wrong, as the checks below read columns 0 and 1.
    ASSERT_EQ(Tree.ColumnCount(), 2);
    EXPECT_EQ(Tree.ColumnText(0), u"To Archive");
    EXPECT_EQ(Tree.ColumnWidth(0), 95);
    EXPECT_EQ(Tree.ColumnText(1), u"Info");
    EXPECT_EQ(Tree.ColumnWidth(1), 350);
    EXPECT_NE(Tree.SelectionOptions & Virtualtrees::toFullRowSelect, 0u);
}

TEST_F(MessagesViewTest, AResultOfTwoLinesWithItsBoxAndAFittingMessageWithout)
{
    TGainItem& item = AddItem(u"Mic", u"0");
    (void)AddResult(&item, 3, 2, u"Gain", u"Too loud\nLower the gain");
    // The message belongs to a device, so the test needs one in the project besides the item with
    // the result.
    AddDevice().Fitting = {{u"No free slot", 4, 2}};
    auto controller = MakeView();
    ASSERT_EQ(Tree.RootNodeCount(), 2u);
    Tree.show();
    WaitForFrame(Tree);

    Virtualtrees::PVirtualNode result = Tree.GetFirst();
    Virtualtrees::PVirtualNode fitting = Tree.GetNextSibling(result);
    EXPECT_EQ(Tree.CheckType(result), Virtualtrees::ctCheckBox);
    EXPECT_EQ(Tree.CheckType(fitting), Virtualtrees::ctNone);
    // The rows are as tall as the controller measures them with the tree's font.
    const std::int32_t textHeight = QFontMetrics(Tree.font()).height();
    // Two lines because of the line feed in the text, and 5 pixels on top; the fitting message
    // below gets exactly one line without the extra.
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(result)).height(),
              2 * TEditControllerMessages::MessageLineHeight(textHeight) + 5);
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(fitting)).height(),
              TEditControllerMessages::MessageLineHeight(textHeight));
    ExpectMatchesGolden(Tree, "messages_result_and_fitting");
}

}  // namespace
}  // namespace Testing
