#pragma once

#include <QStyledItemDelegate>

namespace Virtualtrees {

class TVirtualStringTree;

/// Paints every cell: the owner's cell paint first, then the style draws the background and
/// selection (unless the tree's paint options hide it), the tree's text-paint hook chooses the
/// pen (a font colour the cell paint chose wins), then the text is drawn with it, unless the
/// owner's text hook draws it: on one line, cut with an ellipsis, or for a multi-line node
/// every line of it.
class TTreeDelegate : public QStyledItemDelegate
{
public:
    explicit TTreeDelegate(TVirtualStringTree& tree);
    void paint(QPainter* painter,
               const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    /// A row is as tall as its node (the tree's default height unless set), a multi-line one
    /// at least as tall as its lines.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TVirtualStringTree& FTree;
};

}  // namespace Virtualtrees
