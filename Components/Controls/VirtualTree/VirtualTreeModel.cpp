#include <Components/Controls/VirtualTree/VirtualTreeModel.h>
#include <PlatformQt/QtText.h>

namespace Virtualtrees {

TVirtualNode* TVirtualTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TVirtualNode*>(index.internalPointer()) : FTree.Root();
}

QModelIndex TVirtualTreeModel::IndexOf(TVirtualNode* node, int column) const
{
    if (node == nullptr || node == FTree.Root())
        return {};
    return createIndex(static_cast<int>(node->Index), column, node);
}

QModelIndex TVirtualTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    TVirtualNode* node = NodeOf(parent);
    FTree.InitChildrenIfNeeded(node);
    if (row < 0 || static_cast<std::size_t>(row) >= node->Children.size())
        return {};
    TVirtualNode* child = node->Children[static_cast<std::size_t>(row)].get();
    FTree.InitNodeIfNeeded(child);
    return createIndex(row, column, child);
}

QModelIndex TVirtualTreeModel::parent(const QModelIndex& child) const
{
    TVirtualNode* node = NodeOf(child);
    if (node == FTree.Root() || node->Parent == nullptr)
        return {};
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
    TVirtualNode* node = NodeOf(parent);
    // Children stay uninitialised until the node opens, so a collapsed node costs nothing.
    if ((node->States & vsChildrenInitialized) == 0)
        return (node->States & vsHasChildren) != 0 || node->ChildCount > 0;
    return !node->Children.empty();
}

int TVirtualTreeModel::columnCount(const QModelIndex&) const
{
    return std::max(1, FTree.ColumnCount());
}

QVariant TVirtualTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()
        || (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::BackgroundRole
            && role != Qt::ToolTipRole))
        return {};
    const TColumnIndex column = FTree.ColumnCount() == 0 ? NoColumn : index.column();
    if (role == Qt::ToolTipRole) {
        Platform::UString hint;
        if (!FTree.DoGetHint(NodeOf(index), column, hint))
            return {};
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
        if (image < 0 || static_cast<std::size_t>(image) >= FTree.Images.size())
            return {};
        return FTree.Images[static_cast<std::size_t>(image)];
    }
    const Platform::UString text = FTree.Text(NodeOf(index), column);
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

QVariant TVirtualTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= FTree.ColumnCount())
        return {};
    const Platform::UString& text = FTree.FColumns[static_cast<std::size_t>(section)].first;
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

}  // namespace Virtualtrees
