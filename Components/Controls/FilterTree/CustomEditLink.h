#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/VirtualKeys.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Vtfilterablestringtree {

class TVTFilterableStringTree;

/// Edits a cell of a filterable tree in place with any control: an edit, a combo box (with
/// or without images) or a spin edit. Owners create the control with the tree as its parent
/// in their editor-creation handler and hand back a link around it; when the link goes, the
/// tree frees the control through its message window.
class TCustomEditLink : public QObject,
                        public Virtualtrees::IVTEditLink,
                        public std::enable_shared_from_this<TCustomEditLink>
{
public:
    /// Without a control the link makes a plain edit of its own holding "NULL".
    explicit TCustomEditLink(QWidget* control = nullptr);
    ~TCustomEditLink() override;

    std::shared_ptr<Virtualtrees::IVTEditLink> Link() { return shared_from_this(); }
    QWidget* Editor() const { return FEdit; }
    std::function<void(QObject*)> OnSelected;

    /// Throws Platform::EInvalidCast for a tree that is not a filterable one.
    bool PrepareEdit(Virtualtrees::TVirtualStringTree* tree,
                     Virtualtrees::PVirtualNode node,
                     Virtualtrees::TColumnIndex column) override;
    bool BeginEdit() override;
    bool EndEdit() override;
    bool CancelEdit() override;
    QRect GetBounds() const override;
    void SetBounds(QRect rect) override;
    void ProcessMessage(QEvent* event) override;

    void EditKeyDown(Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift);
    void ComboSelect();
    bool IsModified() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString EditorText() const;
    QRect ToEditorCoordinates(QRect viewportRect) const;

    QPointer<QWidget> FEdit;
    bool FOwnsEdit = false;
    TVTFilterableStringTree* FTree = nullptr;
    Platform::HWND FTreeWindow = 0;
    Virtualtrees::PVirtualNode FNode = nullptr;
    Virtualtrees::TColumnIndex FColumn = 0;
    QString FOldEditText;
    bool FStopping = false;
};

}  // namespace Vtfilterablestringtree
