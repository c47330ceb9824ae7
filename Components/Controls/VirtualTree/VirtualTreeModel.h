#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QAbstractItemModel>
#include <QPixmap>

#include <functional>

namespace Virtualtrees {

/// One node of the store. Children exist once the node's children were initialised.
struct TVirtualNode
{
    TVirtualNode* Parent = nullptr;
    std::uint32_t Index = 0;
    /// The place the node was made at among its siblings; sorting changes only Index.
    std::uint32_t MadeAt = 0;
    std::uint32_t States = 0;
    std::uint32_t ChildCount = 0;
    /// The row height in pixels; 0 follows the tree's default height.
    int Height = 0;
    TCheckType CheckType = ctNone;
    TCheckState CheckState = csUncheckedNormal;
    std::vector<std::unique_ptr<TVirtualNode>> Children;
    std::vector<std::byte> Data;
};

enum TVirtualNodeState : std::uint32_t
{
    vsInitialized = 1,
    vsChildrenInitialized = 2,
    vsHasChildren = 4,
    vsExpanded = 8,
    vsVisible = 16,
    vsFiltered = 32,
    vsSelected = 64,
    vsRowHidden = 128,  // what the view was last told
    vsMultiline = 256,
    vsDisabled = 512,
    vsHeightMeasured = 1024,
};

/// The Qt view of the node store: a row per child node, a column per header column (one
/// without columns); the texts come from the tree on every request.
class TVirtualTreeModel : public QAbstractItemModel
{
public:
    explicit TVirtualTreeModel(TVirtualStringTree& tree)
        : FTree(tree)
    {}

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Takes a user's check-box click (the delegate's toggle) and tells the tree's owner.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    TVirtualNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(TVirtualNode* node, int column) const;
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void InsertRows(TVirtualNode* parent, int first, int last, bool begin)
    {
        if (begin)
            beginInsertRows(IndexOf(parent, 0), first, last);
        else
            endInsertRows();
    }
    void RemoveRows(TVirtualNode* parent, int first, int last, bool begin)
    {
        if (begin)
            beginRemoveRows(IndexOf(parent, 0), first, last);
        else
            endRemoveRows();
    }
    /// Puts the children of the parent into a new order (arrange reorders them and renumbers
    /// their Index); the view's persistent indices, its selection and open rows follow.
    void Rearrange(TVirtualNode* parent, const std::function<void()>& arrange);
    void Changed(TVirtualNode* node)
    {
        emit dataChanged(IndexOf(node, 0), IndexOf(node, columnCount({}) - 1));
    }
    /// The picture of a header's check box in the state.
    QPixmap HeaderCheckImage(TCheckState state) const;
    void HeaderChanged(int first, int last) { emit headerDataChanged(Qt::Horizontal, first, last); }

private:
    /// Only the main column shows a box, of a node with a check type, under toCheckSupport.
    bool ShowsCheckBox(const QModelIndex& index) const;

    TVirtualStringTree& FTree;
};

}  // namespace Virtualtrees
