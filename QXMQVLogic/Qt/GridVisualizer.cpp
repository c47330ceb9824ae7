#include "GridVisualizer.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CellCanvas.h>
#include <Platform/Loop/MessageWindow.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtCursorHook.h>
#include <QXMUtil/App/QXMApp.h>

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace Qxm_ctrls {

TGridCellZone GridCellZone(const Platform::Ui::TRect& cell,
                           std::int32_t defaultWidth,
                           std::int32_t defaultHeight,
                           std::int32_t x,
                           std::int32_t y)
{
    const std::int32_t width = std::max(cell.Width(), defaultWidth);
    const std::int32_t height = std::max(cell.Height(), defaultHeight);
    const std::int32_t split = cell.Left + width / 3;
    const std::int32_t right = cell.Left + width - 1;
    const std::int32_t bottom = cell.Top + height - 1;
    const std::int32_t middle = cell.Top + height / 2;
    if (x < split || x >= right || y < cell.Top || y >= bottom)
        return TGridCellZone::Left;
    return y < middle ? TGridCellZone::UpperRight : TGridCellZone::LowerRight;
}

Platform::Ui::TRect GridCellPart(const Platform::Ui::TRect& cell,
                                 std::int32_t defaultWidth,
                                 std::int32_t defaultHeight,
                                 std::int32_t part)
{
    const std::int32_t width = std::max(cell.Width(), defaultWidth);
    const std::int32_t height = std::max(cell.Height(), defaultHeight);
    const std::int32_t split = cell.Left + width / 3;
    const std::int32_t right = cell.Left + width - 1;
    const std::int32_t bottom = cell.Top + height - 1;
    const std::int32_t middle = cell.Top + height / 2;
    switch (static_cast<TGridCellZone>(part)) {
    case TGridCellZone::Left:
        return {cell.Left, cell.Top, split, bottom};
    case TGridCellZone::UpperRight:
        return {split, cell.Top, right, middle};
    case TGridCellZone::LowerRight:
        return {split, middle, right, bottom};
    }
    return {};
}

// Mouse presses, moves and releases of the grid's viewport reach the visualizer; the grid
// keeps handling them as well.
class TGridVisualizer::TMouseFilter : public QObject
{
public:
    explicit TMouseFilter(TGridVisualizer& owner)
        : FOwner(owner)
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (event->type() == QEvent::MouseButtonPress)
                (void)FOwner.MouseDown(at.x(), at.y());
            else if (event->type() == QEvent::MouseMove)
                ShowCursor(watched, FOwner.MouseMove(at.x(), at.y()));
            else
                FOwner.ClickRelease(at.x(), at.y());
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void ShowCursor(QObject* watched, std::int16_t cursor)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return;
        if (cursor == 0)
            widget->unsetCursor();
        else
            widget->setCursor(PlatformQt::CursorOf(cursor));
    }

    TGridVisualizer& FOwner;
};

TGridVisualizer::TGridVisualizer(TQXMEditControllerBase* controller, Qxmgrid::TQXMGrid* grid)
    : TVisualizerBase(controller)
    , FGrid(grid)
{
    if (!FGrid)
        return;
    FGrid->OnGetCellText = [this](Qxmgrid::TQXMGrid*, int col, int row, Platform::UString& text) {
        CellText(col, row, text);
    };
    // Every paint draws all visible cells, and with them the regions of what it shows now.
    FGrid->OnBeginPaint = [this](Qxmgrid::TQXMGrid*) { FActionMgr.Clear(); };
    FGrid->OnDrawCell = [this](Qxmgrid::TQXMGrid*, int col, int row, const Controls::TRect& rect,
                               Qxmgrid::TGridDrawState) { DrawCell(col, row, rect); };
    FMouseFilter = std::make_unique<TMouseFilter>(*this);
    FGrid->viewport()->setMouseTracking(true);
    FGrid->viewport()->installEventFilter(FMouseFilter.get());
}

TGridVisualizer::~TGridVisualizer()
{
    Unhook();
}

void TGridVisualizer::DetachController()
{
    Unhook();
    TVisualizerBase::DetachController();
}

void TGridVisualizer::Unhook()
{
    if (FGrid) {
        FGrid->OnGetCellText = nullptr;
        FGrid->OnBeginPaint = nullptr;
        FGrid->OnDrawCell = nullptr;
        if (FMouseFilter)
            FGrid->viewport()->removeEventFilter(FMouseFilter.get());
    }
    FMouseFilter.reset();
}

Platform::Ui::TControlHandle TGridVisualizer::GetControl() const
{
    return PlatformQt::ToControlHandle(FGrid.data());
}

void TGridVisualizer::DoUpdateView(TQXMEditControllerBase* controller)
{
    if (!FGrid)
        return;
    // The lock and the repaint also close a failed step, so the grid never stays frozen.
    FGrid->BeginUpdate();
    try {
        const std::int32_t count =
            controller ? std::max(
                0, controller->GetElementCount(controller->GetRootListObject(), false, false))
                       : 0;
        FGrid->SetRowCount(count);
        FGrid->SetColCount(count);
        if (FFirstColWidth >= 0 && count > 0)
            FGrid->SetColWidth(0, FFirstColWidth);
        const int fixed = count > 1 ? 1 : 0;
        FGrid->SetFixedCols(fixed);
        FGrid->SetFixedRows(fixed);
        const std::int32_t selected = controller ? controller->GetSelectedIndex() : -1;
        if (selected > 0 && selected < count)
            FGrid->SetRow(selected);
    } catch (...) {
        FGrid->EndUpdate();
        FGrid->viewport()->update();
        throw;
    }
    FGrid->EndUpdate();
    FGrid->viewport()->update();
}

void TGridVisualizer::CellText(std::int32_t col, std::int32_t row, Platform::UString& text)
{
    if (!FEC)
        return;
    Bo_ns::IQXMEditObject* object = FEC->GetElementObject(nullptr, row);
    if (object)
        text = FEC->GetElementTextAt(object, col, row);
}

void TGridVisualizer::DrawCell(std::int32_t col, std::int32_t row, const Platform::Ui::TRect& rect)
{
    Controls::TCanvas* canvas = FGrid ? FGrid->PaintCanvas() : nullptr;
    if (!FEC || !canvas)
        return;
    Bo_ns::IQXMEditObject* object = FEC->GetElementObject(nullptr, row);
    if (!object)
        return;
    TCellCanvas cellCanvas(*canvas);
    bool defaultDraw = true;
    FEC->DrawElementText(object, &cellCanvas, col, Platform::UString(), rect, defaultDraw);
}

void TGridVisualizer::SetColumnWidths(std::int32_t defaultWidth, std::int32_t firstWidth)
{
    FFirstColWidth = firstWidth;
    if (!FGrid)
        return;
    FGrid->SetDefaultColWidth(defaultWidth);
    if (FGrid->ColCount() > 0)
        FGrid->SetColWidth(0, firstWidth);
}

Platform::Ui::TRect TGridVisualizer::CellPart(const Platform::Ui::TRect& cell,
                                              std::int32_t part) const
{
    if (!FGrid)
        return {};
    return GridCellPart(cell, FGrid->DefaultColWidth(), FGrid->DefaultRowHeight(), part);
}

void TGridVisualizer::AddClickArea(const Platform::Ui::TRect& area,
                                   std::uint32_t id,
                                   std::int32_t part,
                                   std::int16_t cursor,
                                   TCellClick onClick)
{
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    // The manager's regions hold their right and bottom edges; the area does not.
    FActionMgr.AddAction(
        static_cast<std::int32_t>(id), part, {area.Left, area.Top, area.Right - 1, area.Bottom - 1},
        [click = std::move(onClick)](std::int32_t areaID, std::int32_t areaPart) {
            if (click)
                click(static_cast<std::uint32_t>(areaID), areaPart);
        },
        ClickAction, cursor);
}

TGridHit TGridVisualizer::HitTest(std::int32_t x, std::int32_t y) const
{
    TGridHit hit;
    int col = -1;
    int row = -1;
    if (!FGrid || !FGrid->MouseToCell(x, y, col, row))
        return hit;
    hit.Col = col;
    hit.Row = row;
    hit.Zone = GridCellZone(FGrid->CellRect(col, row), FGrid->DefaultColWidth(),
                            FGrid->DefaultRowHeight(), x, y);
    return hit;
}

TGridHit TGridVisualizer::MouseDown(std::int32_t x, std::int32_t y)
{
    FLastHit = HitTest(x, y);
    if (!FEC)
        return FLastHit;
    if (FLastHit.Row >= 0)
        (void)FEC->SelectIndex(FLastHit.Row);
    if (FEC->GetNavigatorFlag()) {
        Bo_ns::TListObject* first = FEC->GetFirstSelectedLO();
        Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
        if (first && app) {
            (void)Platform::SendMessage(
                app->GetHandle(), QXM_WM_EC_FOCUSED_OBJECT, reinterpret_cast<Platform::WPARAM>(FEC),
                reinterpret_cast<Platform::LPARAM>(FEC->GetElementOfListObject(first)));
        }
    }
    (void)FActionMgr.ExecuteAction(x, y, ClickAction);
    NotifyFocusedObject();
    return FLastHit;
}

std::int16_t TGridVisualizer::MouseMove(std::int32_t x, std::int32_t y)
{
    return FActionMgr.GetCursor(x, y);
}

void TGridVisualizer::ClickRelease(std::int32_t x, std::int32_t y)
{
    (void)FActionMgr.ExecuteAction(x, y, ReleaseAction);
    if (FGrid)
        FGrid->viewport()->update();
}

}  // namespace Qxm_ctrls
