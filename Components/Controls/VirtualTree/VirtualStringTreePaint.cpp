#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>

#include <QImage>
#include <QPainter>

namespace Virtualtrees {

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
