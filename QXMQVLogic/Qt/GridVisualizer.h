#pragma once

#include <Components/Controls/ActionMgr/QXMGraphicalActionMgr.h>
#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <QXMQVLogic/QVControls/GridViewIntf.h>

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace Qxm_ctrls {

/// The part of a grid cell a click falls into: the left third of the cell over its full
/// height, or the upper or the lower half of its right two thirds.
enum class TGridCellZone : std::int32_t
{
    Left = 0,
    UpperRight = 1,
    LowerRight = 2,
};

/// The zone of the point in the cell. A cell smaller than the grid's default cell is taken at
/// the default size from its left top corner; the right and bottom edges lie one pixel inside.
/// A point on no zone counts as the left one.
TGridCellZone GridCellZone(const Platform::Ui::TRect& cell,
                           std::int32_t defaultWidth,
                           std::int32_t defaultHeight,
                           std::int32_t x,
                           std::int32_t y);

/// The rectangle of a zone of the cell, sized as GridCellZone measures; empty for no zone.
Platform::Ui::TRect GridCellPart(const Platform::Ui::TRect& cell,
                                 std::int32_t defaultWidth,
                                 std::int32_t defaultHeight,
                                 std::int32_t part);

/// Where a press fell: the cell (row and column -1 outside every cell) and its zone.
struct TGridHit
{
    std::int32_t Col = -1;
    std::int32_t Row = -1;
    TGridCellZone Zone = TGridCellZone::Left;
};

/// Shows a controller's elements as a square matrix: one row and one column per element, with
/// a fixed header row and column once there is more than one. A press selects the element of
/// its row; the hit regions of an owned action manager decide the cursor and the click action.
/// Each cell is painted by the controller's DrawElementText after the grid's own drawing, and
/// the regions are those the controller lays over the cells of the last paint. The grid is not
/// owned.
class TGridVisualizer : public TVisualizerBase, public Qvlogic_ns::IQXMGridView
{
public:
    /// The action ids the press and the release of a click reach the action manager with.
    static constexpr std::int32_t ClickAction = 0;
    static constexpr std::int32_t ReleaseAction = 1;

    TGridVisualizer(TQXMEditControllerBase* controller, Qxmgrid::TQXMGrid* grid);
    ~TGridVisualizer() override;

    void DetachController() override;
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    Platform::Ui::TControlHandle GetControl() const override;

    /// The cell and zone under the point of the grid's viewport.
    TGridHit HitTest(std::int32_t x, std::int32_t y) const;
    /// A press at the point: selects exactly the element of the row, tells the application
    /// window about the first selected element when the controller is a navigator, then
    /// passes the click on. Answers where it fell.
    TGridHit MouseDown(std::int32_t x, std::int32_t y);
    /// The action manager's cursor for the point.
    std::int16_t MouseMove(std::int32_t x, std::int32_t y);
    void ClickRelease(std::int32_t x, std::int32_t y);

    void SetColumnWidths(std::int32_t defaultWidth, std::int32_t firstWidth) override;
    Platform::Ui::TRect CellPart(const Platform::Ui::TRect& cell, std::int32_t part) const override;
    /// A region of the click action whose arguments are the id and the part.
    void AddClickArea(const Platform::Ui::TRect& area,
                      std::uint32_t id,
                      std::int32_t part,
                      std::int16_t cursor,
                      TCellClick onClick) override;

    Qxmgraphicalactionmgr::TQXMActionMgr& GetActionMgr() { return FActionMgr; }
    Qxmgrid::TQXMGrid* GetGrid() const { return FGrid; }
    /// Where the last press fell.
    const TGridHit& GetLastHit() const { return FLastHit; }

private:
    class TMouseFilter;

    void Unhook();
    void CellText(std::int32_t col, std::int32_t row, Platform::UString& text);
    void DrawCell(std::int32_t col, std::int32_t row, const Platform::Ui::TRect& rect);

    QPointer<Qxmgrid::TQXMGrid> FGrid;
    Qxmgraphicalactionmgr::TQXMActionMgr FActionMgr;
    std::unique_ptr<TMouseFilter> FMouseFilter;
    TGridHit FLastHit;
    /// The first column's own width; negative while the controller set none.
    std::int32_t FFirstColWidth = -1;
};

}  // namespace Qxm_ctrls
