#include <Components/Controls/VirtualTree/TreeDelegate.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>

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
    painter->drawText(textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      item.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width() - 4));
    painter->restore();
}

}  // namespace Virtualtrees
