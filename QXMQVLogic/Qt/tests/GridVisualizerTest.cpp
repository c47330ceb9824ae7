/*
 * Checks how the grid visualizer lays out a controller's elements, maps points to cells and turns
 * presses into selections. The fixture installs a factory that pairs the controller with the grid
 * behind its control handle; List adds elements and sets the context, after which the tests read
 * the grid or send mouse calls through View(). In these tests n elements give n rows and n
 * columns, and the row is the element's index. The functions that split a cell into zones and
 * parts are tested without a grid, and against each other.
 */
#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/Qt/GridVisualizer.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GridVisualizerTests {

using Qxm_ctrls::TGridCellZone;
using Qxm_ctrls::TGridVisualizer;

/// Lists the test elements as edit objects, selection left to the test.
class TGridController : public Testing::TTestController
{
public:
    explicit TGridController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(nullptr, init, "grid")
    {
        ListEditObjects = true;
        // Otherwise an element could be selected before a test acts, and a press outside the cells
        // could not be checked by a selected count of 0.
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    }

    /// The element's label and the column.
    Platform::UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                                       std::int32_t column,
                                       std::int32_t /*index*/) override
    {
        // An object of another type gets an empty text. The column goes into the text so that a
        // swap of row and column shows: "Unit 3" in column 1 reads "Unit 3/1".
        auto* element = dynamic_cast<Testing::TTestElement*>(object);
        if (!element)
            return Platform::UString();
        return element->Label + u"/" + Platform::Utf8ToUString(std::to_string(column));
    }
};

class GridVisualizer : public Testing::TQXMDataTest
{
protected:
    GridVisualizer()
    {
        // In place before the controller is made, since it supplies the controller's visualizer.
        // It is not tied to this fixture's lifetime, so the destructor has to take it out again.
        Qxm_ctrls::SetVisualizerFactory(
            [](Qxm_ctrls::TQXMEditControllerBase& controller,
               Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
                auto* grid =
                    dynamic_cast<Qxmgrid::TQXMGrid*>(PlatformQt::FromControlHandle(control));
                // A handle to any other kind of widget gets no visualizer.
                if (!grid)
                    return nullptr;
                return std::make_unique<TGridVisualizer>(&controller, grid);
            });
        // Large enough for five cells of 60 x 24 each way, about 300 x 120, with room left over
        // for a press that hits no cell.
        Grid.resize(400, 300);
        Grid.SetDefaultColWidth(60);
        Grid.SetDefaultRowHeight(24);
        Controller = std::make_unique<TGridController>(&Init);
    }
    ~GridVisualizer() override
    {
        // The controller goes while the factory is still set and the grid still exists, as its
        // visualizer was given a plain pointer to the grid.
        Controller.reset();
        Qxm_ctrls::SetVisualizerFactory({});
    }

    // Adds to the elements already there and does not replace them; the labels start again at
    // "Unit 1" on each call. A count of 0 adds nothing but still sets the context.
    void List(int count)
    {
        for (int i = 1; i <= count; ++i)
            (void)Controller->Elements.Add(u"Unit " + Platform::Utf8ToUString(std::to_string(i)));
        Controller->SetContext(&Controller->Elements, true, nullptr);
    }
    // For use after List only: the result of the cast is dereferenced without a check.
    TGridVisualizer& View() { return *dynamic_cast<TGridVisualizer*>(Controller->GetVisualizer()); }

    // Declared ahead of Init, which takes its handle, and of the controller, which is built from
    // Init.
    Qxmgrid::TQXMGrid Grid;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Grid)};
    std::unique_ptr<TGridController> Controller;
};

TEST_F(GridVisualizer, NoElementsMakeNoCells)
{
    List(0);
    ASSERT_NE(Controller->GetVisualizer(), nullptr);
    EXPECT_EQ(Grid.RowCount(), 0);
    EXPECT_EQ(Grid.ColCount(), 0);
}

TEST_F(GridVisualizer, OneElementIsOneCellWithoutAFixedRowOrColumn)
{
    List(1);
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_EQ(Grid.ColCount(), 1);
    EXPECT_EQ(Grid.FixedRows(), 0);
    EXPECT_EQ(Grid.FixedCols(), 0);
}

TEST_F(GridVisualizer, FiveElementsAreASquareWithOneFixedRowAndColumnAndTheSelectionIsCurrent)
{
    List(5);
    ASSERT_TRUE(Controller->SelectIndex(2));
    // Brings the selection made above into the grid before its current row is read.
    Controller->GetVisualizer()->UpdateView(Controller.get());
    EXPECT_EQ(Grid.RowCount(), 5);
    EXPECT_EQ(Grid.ColCount(), 5);
    EXPECT_EQ(Grid.FixedRows(), 1);
    EXPECT_EQ(Grid.FixedCols(), 1);
    EXPECT_EQ(Grid.Row(), 2);
}

TEST_F(GridVisualizer, TheCellTextIsTheElementsTextOfTheColumn)
{
    List(3);
    Platform::UString text;
    // The column comes first, then the row, both from 0 with the fixed ones counted: row 2 is the
    // third element.
    Grid.GetCellText(1, 2, text);
    EXPECT_EQ(text, u"Unit 3/1");
}

struct TZoneCase
{
    const char* Name;
    int X;
    int Y;
    TGridCellZone Expected;
};

class GridCellZones : public ::testing::TestWithParam<TZoneCase>
{};

// A cell of 60 x 24 at (100, 50): the left third ends at 120, the halves meet at 62, and the
// right and bottom edges lie at 159 and 73.
TEST_P(GridCellZones, ThePointsPartOfTheCell)
{
    const TZoneCase& c = GetParam();
    // Right and bottom are exclusive, so the cell's last pixels are 159 and 73. The third is 60 /
    // 3 = 20 wide, the upper half 24 / 2 = 12 high.
    const Platform::Ui::TRect cell{100, 50, 160, 74};
    EXPECT_EQ(Qxm_ctrls::GridCellZone(cell, 60, 24, c.X, c.Y), c.Expected);
}

// The last two cases show that the edge pixels belong to neither right half: they report Left,
// although 159 and 130 lie well past the left third.
INSTANTIATE_TEST_SUITE_P(
    Points,
    GridCellZones,
    ::testing::Values(TZoneCase{"LeftThirdTop", 105, 51, TGridCellZone::Left},
                      TZoneCase{"LeftThirdBottom", 119, 72, TGridCellZone::Left},
                      TZoneCase{"UpperRight", 130, 55, TGridCellZone::UpperRight},
                      TZoneCase{"LowerRight", 130, 70, TGridCellZone::LowerRight},
                      TZoneCase{"RightEdge", 159, 55, TGridCellZone::Left},
                      TZoneCase{"BottomEdge", 130, 73, TGridCellZone::Left}),
    [](const ::testing::TestParamInfo<TZoneCase>& caseInfo) {
        // Becomes part of the test's name, where GoogleTest allows no spaces or punctuation, so
        // the case names must be plain words.
        return std::string(caseInfo.param.Name);
    });

struct TPartCase
{
    // The number of the zone as well: 0 is Left, 1 UpperRight, 2 LowerRight. The test compares the
    // two by a cast, so the enumerators must keep this order.
    std::int32_t Part;
    Platform::Ui::TRect Expected;
};

// The parts of the same cell: each zone's points lie in its part and only there.
TEST(GridCellParts, ThePartsAreTheZonesRectangles)
{
    const Platform::Ui::TRect cell{100, 50, 160, 74};
    // The right parts stop at 159 and all three at 73, which leaves the edge pixels out. 3 is past
    // the last part and gives a default rectangle.
    const TPartCase cases[] = {
        {0, {100, 50, 120, 73}}, {1, {120, 50, 159, 62}}, {2, {120, 62, 159, 73}}, {3, {}}};
    for (const TPartCase& c : cases) {
        const Platform::Ui::TRect part = Qxm_ctrls::GridCellPart(cell, 60, 24, c.Part);
        EXPECT_EQ(part, c.Expected) << c.Part;
        if (c.Part > 2)
            continue;
        // The first and the last pixel of the part go back through the zone function. For part 1
        // these are (120, 50) and (158, 61), as right and bottom are exclusive.
        EXPECT_EQ(
            static_cast<std::int32_t>(Qxm_ctrls::GridCellZone(cell, 60, 24, part.Left, part.Top)),
            c.Part);
        EXPECT_EQ(static_cast<std::int32_t>(
                      Qxm_ctrls::GridCellZone(cell, 60, 24, part.Right - 1, part.Bottom - 1)),
                  c.Part);
    }
    // From 60 x 24 and not 10 x 8: left 60 / 3 = 20, top 24 / 2 = 12, right 60 - 1 = 59, bottom 24
    // - 1 = 23.
    EXPECT_EQ(Qxm_ctrls::GridCellPart({0, 0, 10, 8}, 60, 24, 2),
              (Platform::Ui::TRect{20, 12, 59, 23}))
        << "a small cell is taken at the default size";
}

TEST_F(GridVisualizer, TheFirstColumnKeepsItsWidthWhileTheElementsChange)
{
    List(0);
    // Set while the grid has no column at all, so the 110 must be kept until column 0 appears, and
    // again when the grid grows.
    View().SetColumnWidths(66, 110);
    EXPECT_EQ(Grid.DefaultColWidth(), 66);
    for (int count : {3, 5}) {
        // List adds, so only the difference is passed: 3 - 0 = 3 in the first round, 5 - 3 = 2 in
        // the second.
        List(count - static_cast<int>(Controller->Elements.Size()));
        ASSERT_EQ(Grid.ColCount(), count);
        EXPECT_EQ(Grid.ColWidth(0), 110) << count;
        EXPECT_EQ(Grid.ColWidth(count - 1), 66) << count;
    }
}

TEST_F(GridVisualizer, AClickAreaTakesThePressWithItsIdAndPartAndShowsItsCursor)
{
    List(3);
    std::vector<std::pair<std::uint32_t, std::int32_t>> clicks;
    View().AddClickArea(
        {10, 10, 20, 20}, 0x20001, 2, -21,
        [&](std::uint32_t id, std::int32_t part) { clicks.emplace_back(id, part); });
    // Inside an area the move returns the cursor given with it, outside every area 0.
    EXPECT_EQ(View().MouseMove(19, 19), -21);
    EXPECT_EQ(View().MouseMove(20, 20), 0) << "the area ends before its right and bottom edges";
    (void)View().MouseDown(19, 10);
    (void)View().MouseDown(20, 10);
    // Only the press at x = 19 arrives; the one at x = 20 is already past the area.
    EXPECT_EQ(clicks, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{0x20001, 2}}));
    // A paint renews the areas: what the controller does not lay again is gone.
    (void)Testing::GrabImage(Grid);
    EXPECT_EQ(View().MouseMove(15, 15), 0);
}

TEST(GridCellZoneSize, ASmallCellIsTakenAtTheDefaultSize)
{
    const Platform::Ui::TRect cell{0, 0, 10, 8};
    // The point lies outside the 10 x 8 cell, but at 60 x 24 it is right of 20 and below 12.
    EXPECT_EQ(Qxm_ctrls::GridCellZone(cell, 60, 24, 30, 20), TGridCellZone::LowerRight);
}

TEST_F(GridVisualizer, APressSelectsTheElementOfItsRowAndReportsTheZone)
{
    List(5);
    const Controls::TRect cell = Grid.CellRect(2, 3);
    ASSERT_GT(cell.Width(), 0);
    // Five pixels in from the far corner: in a 60 x 24 cell the offset (55, 19), past the third at
    // 20 and the half at 12, but short of the edges at 59 and 23.
    const Qxm_ctrls::TGridHit hit =
        View().MouseDown(cell.Left + cell.Width() - 5, cell.Top + cell.Height() - 5);
    EXPECT_EQ(hit.Row, 3);
    EXPECT_EQ(hit.Col, 2);
    EXPECT_EQ(hit.Zone, TGridCellZone::LowerRight);
    EXPECT_EQ(Controller->GetSelectedIndex(), 3);
    EXPECT_EQ(Controller->GetSelectedCount(), 1u);
}

TEST_F(GridVisualizer, APressOutsideEveryCellSelectsNothing)
{
    List(2);
    const Qxm_ctrls::TGridHit hit = View().MouseDown(390, 290);
    EXPECT_EQ(hit.Row, -1);
    EXPECT_EQ(hit.Col, -1);
    // Left is also the answer when no cell is hit, so a caller must look at the row or column, not
    // at the zone.
    EXPECT_EQ(hit.Zone, TGridCellZone::Left);
    EXPECT_EQ(Controller->GetSelectedCount(), 0u);
}

TEST_F(GridVisualizer, ANavigatorTellsTheApplicationOnceAboutTheSelectedElement)
{
    // Created before the press so that it receives the messages counted below.
    Testing::TTestApplication app;
    List(3);
    Controller->SetNavigatorFlag(true);
    const Controls::TRect cell = Grid.CellRect(1, 1);
    (void)View().MouseDown(cell.Left + 2, cell.Top + 2);
    int shown = 0;
    // Other messages may arrive as well; only this kind is counted.
    for (const Platform::TMessage& message : app.Received) {
        if (message.Msg == Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT)
            ++shown;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 1078u);
}

TEST_F(GridVisualizer, GoldenFiveElementsWithTheThirdCurrent)
{
    // Just holds the five by five cells of 60 x 24, which take about 300 x 120.
    Grid.resize(320, 140);
    List(5);
    ASSERT_TRUE(Controller->SelectIndex(2));
    Controller->GetVisualizer()->UpdateView(Controller.get());
    Grid.show();
    Testing::WaitForFrame(Grid);
    Testing::ExpectMatchesGolden(Grid, "grid_five_elements");
}

}  // namespace GridVisualizerTests
