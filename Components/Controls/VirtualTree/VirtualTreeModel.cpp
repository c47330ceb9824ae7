/*
 * Answers Qt's model calls straight from the node store: an index carries its TVirtualNode in the
 * internal pointer, and the invalid index stands for the root. Nodes are filled in lazily: index
 * and rowCount initialise a level of children, data initialises the node itself, while hasChildren
 * and flags only read what the node already knows. Check-box clicks come in through setData, and
 * Rearrange wraps a reorder so that indices held by the views stay with their nodes.
 */
#include <Components/Controls/VirtualTree/VirtualTreeModel.h>
#include <PlatformQt/QtText.h>

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSize>

namespace Virtualtrees {

TVirtualNode* TVirtualTreeModel::NodeOf(const QModelIndex& index) const
{
    // Sorting moves the owning pointers and not the nodes, so the pointer in an index still finds
    // its node after a reorder, even when the row in that index is out of date.
    return index.isValid() ? static_cast<TVirtualNode*>(index.internalPointer()) : FTree.Root();
}

bool TVirtualTreeModel::ShowsCheckBox(const QModelIndex& index) const
{
    // data, flags and setData share this test, so a box that is drawn is also the one that can be
    // toggled.
    return index.column() == 0 && (FTree.MiscOptions & toCheckSupport) != 0
           && NodeOf(index)->CheckType != ctNone;
}

QModelIndex TVirtualTreeModel::IndexOf(TVirtualNode* node, int column) const
{
    if (node == nullptr || node == FTree.Root())
        return {};
    // The row is taken from Index without a search, so Index must match the node's position in its
    // parent's Children whenever the views may ask.
    return createIndex(static_cast<int>(node->Index), column, node);
}

QModelIndex TVirtualTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    TVirtualNode* node = NodeOf(parent);
    FTree.InitChildrenIfNeeded(node);
    if (row < 0 || static_cast<std::size_t>(row) >= node->Children.size())
        return {};
    // The view lays out every row of an open level by its index; a node is initialised only
    // when its flags, data or children are asked for, so only the rows painted cost a query.
    TVirtualNode* child = node->Children[static_cast<std::size_t>(row)].get();
    return createIndex(row, column, child);
}

QModelIndex TVirtualTreeModel::parent(const QModelIndex& child) const
{
    TVirtualNode* node = NodeOf(child);
    if (node == FTree.Root() || node->Parent == nullptr)
        return {};
    // Parents are given in column 0 because rowCount and hasChildren report children under that
    // column alone.
    return IndexOf(node->Parent, 0);
}

int TVirtualTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    TVirtualNode* node = NodeOf(parent);
    FTree.InitChildrenIfNeeded(node);
    return static_cast<int>(node->Children.size());
}

bool TVirtualTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return false;
    const TVirtualNode* node = NodeOf(parent);
    // The layout asks every row; a node not initialised yet has no children it knows of, and
    // painting it lays the rows out again once it does.
    if ((node->States & vsInitialized) == 0)
        return false;
    // Children stay uninitialised until the node opens, so a collapsed node costs nothing.
    if ((node->States & vsChildrenInitialized) == 0)
        return (node->States & vsHasChildren) != 0 || node->ChildCount > 0;
    // Once the level is read, the real list overrides the earlier promise: a node with
    // vsHasChildren whose level turned out empty now answers false.
    return !node->Children.empty();
}

int TVirtualTreeModel::columnCount(const QModelIndex&) const
{
    // A tree without header columns still needs one model column, or the view would have no cells
    // to show.
    return std::max(1, FTree.ColumnCount());
}

Qt::ItemFlags TVirtualTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const TVirtualNode* node = NodeOf(index);
    // The view's layout asks every row's flags; a node not initialised yet answers those of a
    // plain row, so laying out costs no queries (painting initialises it first).
    if ((node->States & vsInitialized) == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Without ItemIsEnabled the view greys the row and ignores the user's clicks on it.
    if ((node->States & vsDisabled) != 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (ShowsCheckBox(index)) {
        flags |= Qt::ItemIsUserCheckable;
        if (node->CheckType == ctTriStateCheckBox)
            flags |= Qt::ItemIsUserTristate;
    }
    return flags;
}

namespace {

// The pressed states look like their normal ones to Qt, and a state not listed counts as
// unchecked.
Qt::CheckState ToQtCheckState(TCheckState state)
{
    switch (state) {
    case csCheckedNormal:
    case csCheckedPressed:
        return Qt::Checked;
    case csMixedNormal:
    case csMixedPressed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// The way back yields normal states only, so csCheckedPressed sent through both functions ends as
// csCheckedNormal.
TCheckState FromQtCheckState(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return csCheckedNormal;
    case Qt::PartiallyChecked:
        return csMixedNormal;
    default:
        return csUncheckedNormal;
    }
}

}  // namespace

bool TVirtualTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    TVirtualNode* node = NodeOf(index);
    if (!ShowsCheckBox(index) || (node->States & vsDisabled) != 0)
        return false;
    node->CheckState = FromQtCheckState(static_cast<Qt::CheckState>(value.toInt()));
    // The new state is stored and the view told before OnChecked runs, so the handler reads the
    // state the user just set.
    Changed(node);
    if (FTree.OnChecked)
        FTree.OnChecked(&FTree, node);
    return true;
}

QVariant TVirtualTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // This must come first: the check type, texts and images read below belong to an initialised
    // node. It happens for any role, even one that is then answered with nothing.
    FTree.InitNodeIfNeeded(NodeOf(index));
    if (role == Qt::CheckStateRole) {
        if (!ShowsCheckBox(index))
            return {};
        return ToQtCheckState(NodeOf(index)->CheckState);
    }
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::BackgroundRole
        && role != Qt::ToolTipRole)
        return {};
    const TColumnIndex column = FTree.ColumnCount() == 0 ? NoColumn : index.column();
    if (role == Qt::ToolTipRole) {
        Platform::UString hint;
        if (!FTree.DoGetHint(NodeOf(index), column, hint))
            return {};
        // QString copies the characters, so the result outlives the local hint.
        return QString(reinterpret_cast<const QChar*>(hint.data()),
                       static_cast<qsizetype>(hint.size()));
    }
    if (role == Qt::BackgroundRole) {
        QColor color;
        if (!FTree.DoGetCellBackground(NodeOf(index), column, color))
            return {};
        return color;
    }
    if (role == Qt::DecorationRole) {
        const int image = FTree.ImageIndex(NodeOf(index), column);
        // A negative index or one past the end of Images means no picture: with 3 images, 0 to 2
        // are drawn and 3 is not.
        if (image < 0 || static_cast<std::size_t>(image) >= FTree.Images.size())
            return {};
        return FTree.Images[static_cast<std::size_t>(image)];
    }
    const Platform::UString text = FTree.Text(NodeOf(index), column);
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

QPixmap TVirtualTreeModel::HeaderCheckImage(TCheckState state) const
{
    // The box of a flat check image: 13 pixels at 96 DPI.
    constexpr int BoxSize = 13;
    QPixmap image(BoxSize, BoxSize);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    // The outline is drawn one pixel beyond the width and height given, so 12 by 12 covers pixels
    // 0 to 12, the full 13.
    painter.drawRect(0, 0, BoxSize - 1, BoxSize - 1);
    painter.setPen(QPen(Qt::black, 2));
    switch (state) {
    case csCheckedNormal:
    case csCheckedPressed:
        painter.drawLine(3, 6, 5, 9);
        painter.drawLine(5, 9, 10, 3);
        break;
    case csMixedNormal:
    case csMixedPressed:
        // The filled square is 13 - 6 = 7 pixels wide, from 3 to 9, which leaves 3 pixels on each
        // side.
        painter.fillRect(3, 3, BoxSize - 6, BoxSize - 6, QColor(0x80, 0x80, 0x80));
        break;
    default:
        break;
    }
    return image;
}

QVariant TVirtualTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The header view is as tall as its tallest section wants, so each asks for the tree's
    // header height.
    if (role == Qt::SizeHintRole)
        return QSize(section < FTree.ColumnCount() ? FTree.ColumnWidth(section) : 0,
                     FTree.HeaderHeight());
    // The bound is tested before FColumns is read, since a tree without columns still has section
    // 0 in the model.
    if (role == Qt::DecorationRole && section < FTree.ColumnCount()
        && FTree.FColumns[static_cast<std::size_t>(section)].CheckBox)
        return HeaderCheckImage(FTree.FColumns[static_cast<std::size_t>(section)].CheckState);
    if (role != Qt::DisplayRole || section >= FTree.ColumnCount())
        return {};
    const Platform::UString& text = FTree.FColumns[static_cast<std::size_t>(section)].Text;
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

void TVirtualTreeModel::Rearrange(TVirtualNode* parent, const std::function<void()>& arrange)
{
    const QModelIndex parentIndex = IndexOf(parent, 0);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)},
                                QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, because views may create persistent indices in answer to it, and
    // before arrange, so that the list holds the old rows.
    const QModelIndexList before = persistentIndexList();
    arrange();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        TVirtualNode* node = NodeOf(index);
        // Old and new lists must pair up entry by entry. If A, B, C become C, A, B, the entry for
        // A changes from row 0 to row 1 with the same column and node.
        after.push_back(node == FTree.Root()
                            ? QModelIndex()
                            : createIndex(static_cast<int>(node->Index), index.column(), node));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace Virtualtrees
