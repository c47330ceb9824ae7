/*
 * Checks the cell colours the visualizer paints: highlights, stripes, selection and the text
 * colour that goes with them. TPaintController supplies highlights and stripes by element label,
 * and the tests read single pixels from a grabbed viewport before comparing the whole picture with
 * a golden image. Where the text colour matters, the tree's paint handler is called directly on a
 * small canvas instead. Pixel positions come from the laid-out cells, so a test has to rebuild and
 * show the tree before it measures.
 */
#include "VSTFixture.h"

#include <Components/Controls/Graphics/Canvas.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <map>
#include <vector>

namespace VSTTests {

using Platform::Ui::TColor;

/// A view controller whose cells carry highlights and colour stripes by element label.
class TPaintController : public TViewController
{
public:
    using TViewController::TViewController;

    // Returns the first stripe as the tag colour and fills the list only when the caller passes
    // one. A label without an entry gives 0. An entry must hold at least one colour, since front()
    // is taken without a check.
    TColor GetElementTagColor(Bo_ns::IQXMEditObject* object,
                              std::int32_t& /*column*/,
                              std::vector<TColor>* colours) override
    {
        const auto found = Stripes.find(LabelOf(object));
        if (found == Stripes.end())
            return 0;
        if (colours)
            *colours = found->second;
        return found->second.front();
    }
    // A label with an entry gets its number unchanged, even one out of range such as -1 or 4, so
    // that the visualizer has to sort it out. Other labels go to the base class.
    bool GetElementCheckState(Bo_ns::IQXMEditObject* object,
                              std::int32_t column,
                              std::int32_t index,
                              std::int32_t& highlight) override
    {
        const auto found = Highlights.find(LabelOf(object));
        if (found == Highlights.end())
            return TViewController::GetElementCheckState(object, column, index, highlight);
        highlight = found->second;
        return true;
    }

    std::map<UString, std::int32_t> Highlights;
    std::map<UString, std::vector<TColor>> Stripes;
};

// Blue is in the high byte and red in the low one: DarkBlue 0x800000 is red 0, green 0, blue 128.
constexpr TColor LightYellow = 0xC0FFFF;
constexpr TColor LightBlue = 0xFFE0C0;
constexpr TColor LightGreen = 0xC0FFC0;
constexpr TColor DarkBlue = 0x800000;

class VSTPainting : public VSTFixture
{
protected:
    VSTPainting()
    {
        Controller.reset();
        auto painting = std::make_unique<TPaintController>(&Init);
        // Taken before the move; Controller owns the object from then on.
        Painting = painting.get();
        Controller = std::move(painting);
    }

    void Show()
    {
        // A mouse over a row would tint it.
        QCursor::setPos(-100, -100);
        Tree.show();
        QApplication::setActiveWindow(&Tree);
        (void)QTest::qWaitForWindowActive(&Tree);
        Tree.setFocus();
        Testing::WaitForFrame(Tree);
    }
    QImage Viewport() { return Testing::GrabImage(*Tree.viewport()); }
    // Gives the rectangle in viewport coordinates, which match the pixels of the image from
    // Viewport().
    QRect CellRect(int row, int column = 0)
    {
        return Tree.visualRect(Tree.IndexOf(Node(row), column));
    }
    /// The font colour the cell paint of the node leaves for the text.
    QColor TextColourAfterCellPaint(PVirtualNode node)
    {
        QImage image(240, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        Controls::TCanvas canvas(painter);
        // Red is a colour the tests do not expect from the painting, so getting it back means that
        // the handler left the font alone.
        canvas.SetFontQColor(Qt::red);
        const QRect cell(0, 0, 240, 18);
        // Calls the handler without the tree's own painting, so the tree need not be shown, only
        // rebuilt.
        Tree.OnBeforeCellPaint(&Tree, canvas, node, Virtualtrees::NoColumn,
                               Virtualtrees::TVTCellPaintMode::cpmPaint, cell, cell);
        return canvas.FontColor();
    }

    TPaintController* Painting = nullptr;
};

TEST_F(VSTPainting, HighlightsZeroToThreeAndNoneOutsideThem)
{
    AddMixers(6);
    // The first row is the current one, which the style tints; it holds no highlight.
    Painting->Highlights = {{u"Mixer 1", -1}, {u"Mixer 2", 0}, {u"Mixer 3", 1},
                            {u"Mixer 4", 2},  {u"Mixer 5", 3}, {u"Mixer 6", 4}};
    // Makes room for six rows; the last one has to be inside the grabbed picture to be sampled.
    Tree.resize(240, 130);
    Controller->Rebuild();
    Show();
    const QImage image = Viewport();
    const auto pixel = [&](int row) {
        // Three pixels from the right edge at half height keeps clear of the label, which starts
        // at the left.
        const QRect cell = CellRect(row);
        return image.pixelColor(cell.right() - 3, cell.center().y());
    };
    EXPECT_EQ(pixel(1), Controls::ToQColor(0xA8D2E6));
    EXPECT_EQ(pixel(2), Controls::ToQColor(0xC3DFE6));
    EXPECT_EQ(pixel(3), Controls::ToQColor(0x8080F0));
    EXPECT_EQ(pixel(4), Controls::ToQColor(Platform::Ui::clGrayText));
    // Highlight 4 is past the last known one, so the row keeps the plain background.
    EXPECT_EQ(pixel(5), Tree.palette().color(QPalette::Base));
    Testing::ExpectMatchesGolden(image, "vst_highlights");
}

TEST_F(VSTPainting, ThreeLightStripesGiveBlackTextAndOneDarkOneWhite)
{
    AddMixers(3);
    // One dark stripe is enough for white text: Mixer 2 has a dark one between two light ones and
    // gets white, while Mixer 1 with three light ones gets black.
    Painting->Stripes = {{u"Mixer 1", {LightYellow, LightBlue, LightGreen}},
                         {u"Mixer 2", {LightYellow, DarkBlue, LightGreen}},
                         {u"Mixer 3", {DarkBlue}}};
    Controller->Rebuild();
    EXPECT_EQ(TextColourAfterCellPaint(Node(0)), QColor(Qt::black));
    EXPECT_EQ(TextColourAfterCellPaint(Node(1)), QColor(Qt::white));
    EXPECT_EQ(TextColourAfterCellPaint(Node(2)), QColor(Qt::white));
    Show();
    const QImage image = Viewport();
    // Stripe i of three starts at i * w / 3 of the cell, one pixel inside its top and bottom;
    // each but the last ends rounded into the next one.
    const QRect cell = CellRect(1);
    const int w = cell.width();
    // Below the text, which is white here.
    const int y = cell.top() + 2;
    // In a cell 240 wide the stripes start at 0, 80 and 160. The samples at 40, 128 and 236 then
    // fall well inside the first, second and third.
    EXPECT_EQ(image.pixelColor(cell.left() + w / 6, y), Controls::ToQColor(LightYellow));
    EXPECT_EQ(image.pixelColor(cell.left() + w / 2 + 8, y), Controls::ToQColor(DarkBlue));
    EXPECT_EQ(image.pixelColor(cell.left() + w - 4, y), Controls::ToQColor(LightGreen));
    // The rounded end of the first stripe reaches over the boundary: with a width of 240, pixel 82
    // is still yellow and pixel 87 is already blue.
    EXPECT_EQ(image.pixelColor(cell.left() + w / 3 + 2, y), Controls::ToQColor(LightYellow));
    EXPECT_EQ(image.pixelColor(cell.left() + w / 3 + 7, y), Controls::ToQColor(DarkBlue));
    // The top pixel row of the cell is outside the stripes and shows the background.
    EXPECT_EQ(image.pixelColor(cell.left() + w / 6, cell.top()),
              Tree.palette().color(QPalette::Base));
    Testing::ExpectMatchesGolden(image, "vst_stripes");
}

TEST_F(VSTPainting, OneColumnShowsTheTreesSelectionTwoColumnsTheVisualizersOwn)
{
    // A fixed colour makes the pixel check below independent of the style's palette.
    Tree.Colors.FocusedSelectionColor = 0x3060C0;
    AddMixers(3);
    // Put on the row that gets selected, to show that the selection covers a highlight.
    Painting->Highlights = {{u"Mixer 2", 1}};
    for (const int columns : {1, 2}) {
        SCOPED_TRACE(columns);
        const Qxm_ctrls::TVSTHeaderInfo definitions[] = {{u"Name", 120, 0}, {u"Type", 100, 0}};
        // Passes the first one or both of the definitions, so the same loop body tests either
        // painter.
        TVSTVisualizer::SetHeaderColumns(&Tree, definitions, columns);
        Controller->Rebuild();
        (void)Controller->SelectIndex(1);
        Controller->RebuildView();
        ASSERT_TRUE(Tree.Selected(Node(1)));
        Show();
        const QImage image = Viewport();
        // Samples the last column: 0 with one column, 1 with two.
        const QRect cell = CellRect(1, columns - 1);
        // Both paint the selection over the highlight in the tree's focused colour; the style's
        // frame of the focused row lays a faint tint over it.
        const QColor painted = image.pixelColor(cell.right() - 3, cell.center().y());
        const QColor focused = Controls::ToQColor(0x3060C0);
        // The tolerance of 2 allows for the tint of the focus frame.
        EXPECT_NEAR(painted.red(), focused.red(), 2);
        EXPECT_NEAR(painted.green(), focused.green(), 2);
        EXPECT_NEAR(painted.blue(), focused.blue(), 2);
        // The flag is set just for two columns; there the tree must hold back its own selection so
        // that the visualizer's is the one seen.
        EXPECT_EQ((Tree.PaintOptions & Virtualtrees::toAlwaysHideSelection) != 0, columns == 2);
        Testing::ExpectMatchesGolden(image,
                                     columns == 1 ? "vst_selection_tree" : "vst_selection_own");
    }
}

TEST_F(VSTPainting, ANodeWithoutARecordIsNotPainted)
{
    AddMixers(1);
    Controller->Rebuild();
    // A node added behind the visualizer's back holds no record.
    const PVirtualNode stranger = Tree.AddChild(nullptr);
    ASSERT_EQ(Record(stranger), nullptr);
    EXPECT_EQ(TextColourAfterCellPaint(stranger), QColor(Qt::red));
    QImage image(240, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Controls::TCanvas canvas(painter);
    int height = 0;
    // Cleared first, so that the assert below proves that the row height option installs the
    // handler.
    Tree.OnMeasureItem = nullptr;
    Controller->GetVisualizer()->SetViewOptions(Qxm_ctrls::ViewOptionVisible
                                                | Qxm_ctrls::ViewOptionRowHeights);
    ASSERT_TRUE(Tree.OnMeasureItem);
    Tree.OnMeasureItem(&Tree, canvas, stranger, height);
    // The height passed in stays as it was.
    EXPECT_EQ(height, 0);
    // Nothing is compared here: the call has to return normally for a node that has no record.
    Tree.OnAfterItemPaint(&Tree, canvas, stranger, QRect(0, 0, 240, 18));
}

}  // namespace VSTTests
