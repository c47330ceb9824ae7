#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>

#include <QImage>
#include <QPainter>

namespace Virtualtrees {

namespace {

/// Whether a row below the index, among its siblings, is shown: the line of its column goes
/// on down to it.
bool HasShownSiblingBelow(const QTreeView& view, const QModelIndex& index)
{
    const QModelIndex parent = index.parent();
    const int rows = view.model()->rowCount(parent);
    for (int row = index.row() + 1; row < rows; ++row) {
        if (!view.isRowHidden(row, parent))
            return true;
    }
    return false;
}

}  // namespace

void TVirtualStringTree::drawBranches(QPainter* painter,
                                      const QRect& rect,
                                      const QModelIndex& index) const
{
    if ((PaintOptions & toShowTreeLines) != 0)
        PaintTreeLines(painter, rect, index);
    QTreeView::drawBranches(painter, rect, index);
}

void TVirtualStringTree::PaintTreeLines(QPainter* painter,
                                        const QRect& rect,
                                        const QModelIndex& index) const
{
    // The branch area holds one column per level, the row's own at its right; a top-level row
    // has a column only when the root is decorated.
    const int step = indentation();
    if (step <= 0 || rect.width() < step)
        return;
    painter->save();
    QPen pen(palette().color(QPalette::Dark));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    const int middle = rect.top() + rect.height() / 2;
    int columnLeft = rect.right() + 1 - step;
    int x = columnLeft + step / 2;
    painter->drawLine(x, rect.top(), x,
                      HasShownSiblingBelow(*this, index) ? rect.bottom() : middle);
    painter->drawLine(x, middle, columnLeft + step - 2, middle);
    // Each ancestor's line passes the row when a sibling of that ancestor follows.
    for (QModelIndex ancestor = index.parent();
         ancestor.isValid() && columnLeft - step >= rect.left(); ancestor = ancestor.parent()) {
        columnLeft -= step;
        x = columnLeft + step / 2;
        if (HasShownSiblingBelow(*this, ancestor))
            painter->drawLine(x, rect.top(), x, rect.bottom());
    }
    painter->restore();
}

void TVirtualStringTree::PaintItem(QPainter* painter,
                                   const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    auto* self = const_cast<TVirtualStringTree*>(this);
    const PVirtualNode node = NodeOf(index);
    // Row hooks paint in the row's own coordinates, as if the row were a picture of its own.
    const QRect itemRect(0, 0, viewport()->width(), option.rect.height());
    const auto inRow = [&](const auto& call) {
        painter->save();
        painter->translate(0, option.rect.top());
        painter->setClipRect(itemRect, Qt::IntersectClip);
        painter->setFont(font());
        Controls::TCanvas canvas(*painter);
        call(canvas);
        painter->restore();
    };
    bool customDraw = false;
    if (OnBeforeItemPaint)
        inRow([&](Controls::TCanvas& canvas) {
            OnBeforeItemPaint(self, canvas, node, itemRect, customDraw);
        });
    if (!customDraw)
        QTreeView::drawRow(painter, option, index);
    if (OnAfterItemPaint)
        inRow([&](Controls::TCanvas& canvas) { OnAfterItemPaint(self, canvas, node, itemRect); });
}

int TVirtualStringTree::MeasureNode(PVirtualNode node)
{
    if (!OnMeasureItem || node == nullptr || node == Root() || !IsInitialized(node)
        || IsHeightMeasured(node))
        return NodeHeight(node);
    // Measured rows may differ, so the view must ask every row for its height.
    EndUniformRowHeights();
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(font());
    Controls::TCanvas canvas(painter);
    int height = NodeHeight(node);
    OnMeasureItem(this, canvas, node, height);
    // Set directly: the view is laying the row out right now and takes the answer.
    if (height > 0)
        node->Height = height;
    node->States |= vsHeightMeasured;
    return NodeHeight(node);
}

}  // namespace Virtualtrees
