#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <memory>

namespace Virtualtrees {

/// The tree's own in-place editor: a line edit over the cell holding its text. Enter takes
/// the text, Escape cancels; a changed text is written through the tree's SetText.
class TStringEditLink : public QObject,
                        public IVTEditLink,
                        public std::enable_shared_from_this<TStringEditLink>
{
public:
    TStringEditLink();
    ~TStringEditLink() override;

    QLineEdit* Editor() const { return FEdit; }

    bool PrepareEdit(TVirtualStringTree* tree, PVirtualNode node, TColumnIndex column) override;
    bool BeginEdit() override;
    bool EndEdit() override;
    bool CancelEdit() override;
    QRect GetBounds() const override;
    void SetBounds(QRect rect) override;
    void ProcessMessage(QEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> FEdit;
    QPointer<TVirtualStringTree> FTree;
    PVirtualNode FNode = nullptr;
    TColumnIndex FColumn = NoColumn;
    QString FOldText;
};

}  // namespace Virtualtrees
