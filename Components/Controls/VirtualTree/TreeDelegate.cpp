#include <Components/Controls/VirtualTree/TreeDelegate.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace Virtualtrees {

TTreeDelegate::TTreeDelegate(TVirtualStringTree& tree)
    : QStyledItemDelegate(&tree)
    , FTree(tree)
{}

void TTreeDelegate::paint(QPainter* painter,
                          const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const TColumnIndex column = FTree.ColumnCount() == 0 ? NoColumn : index.column();
    FTree.DoPaintText(FTree.NodeOf(index), *painter, column, TVSTTextType::ttNormal);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    if (TVirtualStringTree::IsMultiline(FTree.NodeOf(index)))
        painter->drawText(textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    else
        painter->drawText(textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          item.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width() - 4));
    painter->restore();
}

QSize TTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (FTree.uniformRowHeights())
        return size;
    // Rows of one line keep the height all rows had while they were of one height: that of
    // the first row.
    const QModelIndex first = FTree.model()->index(0, 0);
    int rowHeight = 0;
    for (int column = 0; column < std::max(1, FTree.ColumnCount()); ++column)
        rowHeight =
            std::max(rowHeight,
                     QStyledItemDelegate::sizeHint(option, first.siblingAtColumn(column)).height());
    if (!TVirtualStringTree::IsMultiline(FTree.NodeOf(index))) {
        size.setHeight(rowHeight);
        return size;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const int lines = static_cast<int>(item.text.count(QLatin1Char('\n'))) + 1;
    size.setHeight(
        std::max(size.height(), rowHeight + (lines - 1) * item.fontMetrics.lineSpacing()));
    return size;
}

}  // namespace Virtualtrees
