/*
 * Checks how selected and focused rows are coloured by reading pixels from a grabbed viewport.
 * TPaintHost leaves the rows without text and gives the two focus states strong, different
 * colours, so one pixel tells which was used. The option tests compare whole strips of the
 * picture, which must be equal or differ depending on the option.
 */
#include "VirtualTreeTestSupport.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>

namespace {

using namespace Virtualtrees;
using Node = PVirtualNode;

// Red sits in the lowest byte and blue in the highest, the reverse of the usual web order.
constexpr Platform::Ui::TColor PaintRed = 0x0000FF;
constexpr Platform::Ui::TColor PaintGreen = 0x00FF00;

// A shown tree of three rows without texts, the middle one selected.
struct TPaintHost : TVirtualTreeHost
{
    TPaintHost()
    {
        // With a default text the strips compared below could differ by their letters.
        Tree->DefaultText.clear();
        for (int i = 0; i < 3; ++i)
            Nodes.push_back(Tree->AddChild(nullptr));
        Tree->Colors.FocusedSelectionColor = PaintRed;
        Tree->Colors.UnfocusedSelectionColor = PaintGreen;
        Show();
        Tree->SetSelected(Nodes[1], true);
    }

    QImage Viewport()
    {
        Testing::WaitForFrame(*Window);
        return Testing::GrabImage(*Tree->viewport());
    }

    /// A pixel of the row, right of where a text would be.
    QColor RowPixel(Node node)
    {
        // Three pixels in from the right edge, away from the cell's border. The picture is grabbed
        // anew on each call, so a change of focus or colours shows.
        return Viewport().pixelColor(RowRect(node).right() - 3, RowRect(node).center().y());
    }

    std::vector<Node> Nodes;
};

TEST(VirtualStringTreePaintTest, TheSelectionTakesTheColourOfTheTreesFocusState)
{
    TPaintHost host;
    EXPECT_EQ(host.RowPixel(host.Nodes[1]), Controls::ToQColor(PaintRed));
    EXPECT_EQ(host.RowPixel(host.Nodes[2]), host.Tree->palette().color(QPalette::Base));
    // The branch area left of the cell is painted with the row.
    const QImage image = host.Viewport();
    EXPECT_EQ(image.pixelColor(2, host.RowRect(host.Nodes[1]).center().y()),
              Controls::ToQColor(PaintRed));
    // The row stays selected; only the tree's focus goes, which is what switches red to green.
    host.Tree->clearFocus();
    EXPECT_EQ(host.RowPixel(host.Nodes[1]), Controls::ToQColor(PaintGreen));
}

TEST(VirtualStringTreePaintTest, SystemSelectionColoursAreResolved)
{
    TPaintHost host;
    // Replaces the host's red and green by the defaults, which are system colours and must be
    // turned into real ones before painting.
    host.Tree->Colors = TVTColors();
    EXPECT_EQ(host.RowPixel(host.Nodes[1]), Controls::ToQColor(Platform::Ui::clHighlight));
    host.Tree->clearFocus();
    EXPECT_EQ(host.RowPixel(host.Nodes[1]), Controls::ToQColor(Platform::Ui::clBtnFace));
}

TEST(VirtualStringTreePaintTest, AlwaysHideSelectionPaintsSelectedRowsAsOthers)
{
    TPaintHost host;
    // Moves the focus rectangle to the third row, so that it touches neither of the two rows
    // compared.
    host.Tree->SetFocusedNode(host.Nodes[2]);
    host.Tree->SetPaintOptions(toAlwaysHideSelection);
    const QImage image = host.Viewport();
    const QRect selected = host.RowRect(host.Nodes[1]);
    const QRect plain = host.RowRect(host.Nodes[0]);
    // Spans the full width, so the branch area is compared too. It lies at y 0 and is moved down
    // to each row's top.
    const QRect wide(0, 0, image.width(), selected.height());
    EXPECT_EQ(image.copy(wide.translated(0, selected.top())),
              image.copy(wide.translated(0, plain.top())));
    // The option changes the painting alone; the node is still selected.
    EXPECT_TRUE(host.Tree->Selected(host.Nodes[1]));
}

TEST(VirtualStringTreePaintTest, HideFocusRectLeavesTheFocusedRowPlain)
{
    // Without the option the focused row differs from a plain one by its focus rectangle.
    for (const auto& [options, same] : {std::pair{0u, false}, std::pair{+toHideFocusRect, true}}) {
        TPaintHost host;
        // Without this the comparison could be decided by a selection colour and not by the focus
        // rectangle.
        host.Tree->SetSelected(host.Nodes[1], false);
        host.Tree->SetFocusedNode(host.Nodes[2]);
        host.Tree->SetPaintOptions(options);
        const QImage image = host.Viewport();
        const QRect focused = host.RowRect(host.Nodes[2]);
        const QRect wide(0, 0, image.width(), focused.height());
        EXPECT_EQ(image.copy(wide.translated(0, focused.top()))
                      == image.copy(wide.translated(0, host.RowRect(host.Nodes[0]).top())),
                  same)
            << options;
    }
}

}  // namespace
