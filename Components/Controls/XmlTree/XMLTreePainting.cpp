// The colours of the tree's rows and bands, its grid lines and the italic comments.

#include <Components/Controls/XmlTree/XMLTree.h>

#include <QHeaderView>
#include <QPainter>

namespace Xmltree {

namespace {

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB reading: 0xFFEEEE
// becomes red 0xEE, green 0xEE, blue 0xFF, a light blue.
QColor FromTColor(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace

// Takes a default from the node type, then lets one handler overwrite it. OnGetBackColorSimple
// wins when both are set, and OnGetBackColor is then not called.
void TXMLTree::GetBackColor(PVirtualNode node, QColor& color)
{
    static constexpr std::uint32_t NodeTypeColors[] = {0x0000EE, 0xFFFFFF, 0xEEEEEE, 0xEEFFEE,
                                                       0xFFEEEE, 0xEEFFEE, 0xFFFFFF};
    PNodeData record = RecordOf(node);
    // A node without a record gets type -1, which fails the range check below and so takes
    // TreeColor, as do types above ntElement.
    const int type = record != nullptr ? record->NodeType : -1;
    color =
        type >= 0 && type <= ntElement ? FromTColor(NodeTypeColors[type]) : FromTColor(TreeColor);
    if (OnGetBackColorSimple)
        OnGetBackColorSimple(this, NodeParent(node), type, color);
    else if (OnGetBackColor)
        OnGetBackColor(this, NodeParent(node), record != nullptr ? record->XmlNode : TXmlNode(),
                       type, color);
}

bool TXMLTree::DoGetCellBackground(PVirtualNode node, TColumnIndex column, QColor& color)
{
    // In bands only the main column carries the node's colour; otherwise the whole row.
    if (FGridMode == TGridMode::gmBands && !IsMainColumn(column))
        return false;
    GetBackColor(node, color);
    // False means the cell has no colour of its own; color has still been set by then.
    return color != FromTColor(TreeColor);
}

void TXMLTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (FGridMode == TGridMode::gmBands) {
        // Each indentation step in the colour of the ancestor it belongs to, so the nesting
        // shows as coloured bands.
        auto* self = const_cast<TXMLTree*>(this);
        std::vector<PVirtualNode> chain;
        // Inserting at the front puts the outermost ancestor first, so the index in the chain is
        // the indentation level.
        for (PVirtualNode node = NodeOf(index); node != nullptr; node = NodeParent(node))
            chain.insert(chain.begin(), node);
        const int step = indentation();
        const bool mirrored = isRightToLeft();
        // With a step of 20 and a rectangle from x 0 to 99, level 2 covers 40 to 59. Mirrored,
        // level 0 covers 80 to 99; the 1 is added because QRect::right() is the last pixel inside.
        for (std::size_t level = 0; level < chain.size(); ++level) {
            QColor color;
            self->GetBackColor(chain[level], color);
            const int offset = static_cast<int>(level) * step;
            const QRect band =
                mirrored ? QRect(rect.right() + 1 - offset - step, rect.top(), step, rect.height())
                         : QRect(rect.left() + offset, rect.top(), step, rect.height());
            // Clipping keeps deep levels from painting past the branch area.
            painter->fillRect(band.intersected(rect), color);
        }
    }
    // The base class draws after the bands, otherwise they would cover its branch marks.
    TVTFilterableStringTree::drawBranches(painter, rect, index);
}

void TXMLTree::drawRow(QPainter* painter,
                       const QStyleOptionViewItem& option,
                       const QModelIndex& index) const
{
    // The row is painted first so that the grid lines lie on top of it.
    TVTFilterableStringTree::drawRow(painter, option, index);
    if (!FGridLines)
        return;
    // The pen is put back afterwards, so the grey does not carry over into whatever is painted
    // next with this painter.
    painter->save();
    painter->setPen(QColor(0xD0, 0xD0, 0xD0));
    const QRect row = option.rect;
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    // Column 0 gets no line. A column that starts at x 120 has its line at 119, the pixel just
    // before it.
    for (int column = 1; column < header()->count(); ++column) {
        const int x = columnViewportPosition(column) - 1;
        painter->drawLine(x, row.top(), x, row.bottom());
    }
    painter->restore();
}

void TXMLTree::DoPaintText(PVirtualNode node,
                           QPainter& painter,
                           TColumnIndex column,
                           Virtualtrees::TVSTTextType type)
{
    PNodeData record = RecordOf(node);
    // The font has to change before the base class draws the text with this painter.
    if (record != nullptr && record->NodeType == ntComment && IsMainColumn(column)) {
        QFont font = painter.font();
        font.setItalic(true);
        painter.setFont(font);
    }
    TVTFilterableStringTree::DoPaintText(node, painter, column, type);
}

}  // namespace Xmltree
