#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/VirtualTree/TreeDelegate.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <PlatformQt/QtText.h>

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
    // An owner that paints the selection itself wants the rows plain.
    if ((FTree.PaintOptions & toAlwaysHideSelection) != 0)
        item.state &= ~QStyle::State_Selected;
    if ((FTree.PaintOptions & toHideFocusRect) != 0)
        item.state &= ~QStyle::State_HasFocus;
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const PVirtualNode node = FTree.NodeOf(index);
    const TColumnIndex column = FTree.ColumnCount() == 0 ? NoColumn : index.column();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // Without the focus the selection colour is a pale one, which the normal text suits.
    const bool highlighted = (item.state & QStyle::State_Selected) != 0 && FTree.hasFocus();
    QColor textColor = item.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text);
    // A colour the cell paint chose for its own background beats the text-paint hook's.
    bool cellColor = false;
    if (FTree.OnBeforeCellPaint) {
        // The owner's cell background lies under what the style draws, the tree's selection
        // included; the font colour it leaves is the text's.
        painter->save();
        Controls::TCanvas canvas(*painter);
        canvas.SetFontQColor(textColor);
        FTree.OnBeforeCellPaint(&FTree, canvas, node, column, TVTCellPaintMode::cpmPaint,
                                option.rect, textRect);
        cellColor = canvas.FontColor() != textColor;
        textColor = canvas.FontColor();
        painter->restore();
    }
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    painter->save();
    painter->setPen(textColor);
    FTree.DoPaintText(node, *painter, column, TVSTTextType::ttNormal);
    if (cellColor)
        painter->setPen(textColor);
    if (FTree.IsDisabled(node))
        painter->setPen(item.palette.color(QPalette::Disabled, QPalette::Text));
    bool defaultDraw = true;
    if (FTree.OnDrawText) {
        Controls::TCanvas canvas(*painter);
        canvas.SetFontQColor(painter->pen().color());
        // The style shows line breaks as line separators; the hook gets the cell's own text.
        QString cellText = text;
        cellText.replace(QChar::LineSeparator, QLatin1Char('\n'));
        FTree.OnDrawText(&FTree, canvas, node, column, PlatformQt::FromQString(cellText),
                         option.rect, defaultDraw);
    }
    if (!defaultDraw) {
        painter->restore();
        return;
    }
    if (TVirtualStringTree::IsMultiline(node))
        painter->drawText(textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    else
        painter->drawText(textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          item.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width() - 4));
    painter->restore();
}

QSize TTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const PVirtualNode node = FTree.NodeOf(index);
    int height = FTree.MeasureNode(node);
    if (TVirtualStringTree::IsMultiline(node)) {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The style shows line breaks as line separators.
        const int lines = static_cast<int>(item.text.count(QLatin1Char('\n'))
                                           + item.text.count(QChar::LineSeparator))
                          + 1;
        height =
            std::max({height, size.height(),
                      FTree.DefaultNodeHeight() + (lines - 1) * item.fontMetrics.lineSpacing()});
    }
    size.setHeight(height);
    return size;
}

}  // namespace Virtualtrees
