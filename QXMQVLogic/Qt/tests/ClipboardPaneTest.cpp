/*
 * Checks the clipboard list in an offscreen tree from two directions: entries already stored when
 * the view is built, and objects dropped on an empty view. The fixture supplies the project, its
 * clipboard and the drag objects, and this code adds the tree, a single column and the pictures.
 * The first test compares the painted result with a stored image, the second compares the ids that
 * reached the clipboard.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/tests/Views/ClipboardFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace Testing {
namespace {

/// A 16-pixel picture of the kind: a filled shape in the kind's colour.
std::shared_ptr<Platform::Ui::IBitmap> KindImage(QColor colour, bool round)
{
    // A new QImage holds undefined pixels, so it is cleared first; the corners around the shape
    // then let the row's background through.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    // The one-pixel outline reaches from pixel 2 to 13, since Qt draws it one pixel beyond the
    // size of 11. That leaves two clear pixels on each side of the 16.
    if (round)
        painter.drawEllipse(2, 2, 11, 11);
    else
        painter.drawRect(2, 2, 11, 11);
    // Ending the painter here makes sure that nothing is still drawing on the image when it is
    // passed on.
    painter.end();
    return std::make_shared<PlatformQt::TQtBitmap>(image);
}

/// The clipboard pane's list, small, over the fixture's project clipboard, with the pane's
/// three pictures: audio, logic, pot.
class ClipboardPaneTest : public ClipboardFixture
{
protected:
    ClipboardPaneTest() { Tree.resize(300, 140); }

    std::unique_ptr<TCountingClipboard> MakeView()
    {
        auto controller = std::make_unique<TCountingClipboard>(nullptr, &Init);
        controller->UpdateVisualizer();
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(false);
            view->SetColumn(0, u"", 280, 0);
            view->EndColumnsUpdate();
        }
        // A picture's index is its place in the order of adding: 0 audio, 1 logic, 2 pot. The
        // visualizer is told to update only after the last one is in.
        Platform::Ui::TImageList* images = controller->GetImageList();
        (void)images->Add(KindImage(QColor(0x30, 0x70, 0xD0), true));
        (void)images->Add(KindImage(QColor(0x30, 0xA0, 0x40), false));
        (void)images->Add(KindImage(QColor(0xE0, 0x90, 0x20), true));
        controller->GetVisualizer()->UpdateImages();
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    // Collects the first column of the top-level rows from top to bottom; an empty tree gives an
    // empty vector.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (auto node = Tree.GetFirst(); node; node = Tree.GetNextSibling(node))
            rows.push_back(Platform::UStringToUtf8(Tree.Text(node, 0)));
        return rows;
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(ClipboardPaneTest, TheThreeKindsWithTheirPictures)
{
    // A global logic of the project reads with its provider; the audio and pot ids have no
    // provider in the project and read as such.
    TLogicProviding talk(&Project, 0x40, {1});
    (void)talk.SetLabel(u"Talk");
    // The three entries go in before the view is made, so the list has to pick them up when its
    // context is set and not through a change while it is shown.
    AddLogic(talk.Providers[0]->GetLogicID());
    AddAudio(0x01000101);
    AddPot(0x0100A001);
    auto controller = MakeView();
    (void)controller->ClearSelection(true);
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    // The provider was set up with 0x40, which is 64, and the row is expected to read one higher.
    EXPECT_EQ(Rows()[0], "GL 65");
    ExpectMatchesGolden(Tree, "clipboard_three_kinds");
}

TEST_F(ClipboardPaneTest, ALogicIdAndASignalProvidingObjectDroppedAreListed)
{
    auto controller = MakeView();
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_EQ(Tree.RootNodeCount(), 0u);
    Qvd_ns::TLogicID logic(0x01000021, 0);
    TSignalsObject providing(&Device);
    providing.AddRange(0x01000301, false);
    // Two sources take the same path: a bare logic id, and an object that only provides signals.
    // Each gets a drag of its own, so each drop is accepted or refused by itself.
    for (Bo_ns::IQXMEditObject* source : std::vector<Bo_ns::IQXMEditObject*>{&logic, &providing}) {
        Qxm_ctrls::TQXMEditCtrlDragObject* drag = DragOf(*controller, {source});
        // The steps keep the order of a real drag: enter, hover, accept, drop. The drop is made
        // only if the hover was accepted.
        drag->SetDragState(Platform::Ui::dsDragEnter);
        controller->OnDragOver(drag);
        ASSERT_TRUE(drag->GetAccept());
        controller->OnDragDrop(drag, 0);
    }
    ASSERT_EQ(Tree.RootNodeCount(), 2u);
    std::int32_t index = 0;
    // The expected text is asked from the controller, so the check holds whatever the wording for
    // this id is.
    Bo_ns::IQXMEditObject* first = (*controller->GetContextList())[0].GetEditObject();
    EXPECT_EQ(Rows()[0], Platform::UStringToUtf8(controller->GetElementText(first, 0, index)));
    // The kinds are stored apart: the logic id lands in one list and the start of the signal range
    // in the audio list.
    EXPECT_EQ(ValuesOf(Clip().GetLogicIDs()), std::vector<std::uint32_t>{0x01000021});
    EXPECT_EQ(ValuesOf(Clip().GetAudioIDs()), std::vector<std::uint32_t>{0x01000301});
}

}  // namespace
}  // namespace Testing
