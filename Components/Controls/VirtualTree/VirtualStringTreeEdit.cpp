#include <Components/Controls/VirtualTree/StringEditLink.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QApplication>

namespace Virtualtrees {

std::shared_ptr<IVTEditLink> TVirtualStringTree::CreateStringEditLink()
{
    return std::make_shared<TStringEditLink>();
}

void TVirtualStringTree::WatchFocus()
{
    // The focus may leave from an editor inside the tree, which the tree's own focus events
    // never see.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* previous, QWidget* current) { FocusMoved(previous, current); });
}

void TVirtualStringTree::FocusMoved(QWidget* previous, QWidget* current)
{
    const auto inside = [this](const QWidget* widget) {
        return widget != nullptr && (widget == this || isAncestorOf(widget));
    };
    // Another window or a menu taking the focus is no leaving of the control.
    if (!inside(previous) || current == nullptr || inside(current) || current->window() != window()
        || !WindowProc)
        return;
    Platform::TMessage message;
    message.Msg = CM_EXIT;
    WindowProc(message);
}

bool TVirtualStringTree::EditNode(PVirtualNode node, TColumnIndex column)
{
    if (node == nullptr || node == Root() || IsEditing() || !DoCanEdit(node, column))
        return false;
    bool allowed = true;
    if (OnEditing)
        OnEditing(this, node, column, allowed);
    if (!allowed)
        return false;
    // From here the owner may hold something for the edit: an editor that does not open
    // counts as a cancelled edit.
    const auto fail = [this, column] {
        FEditLink.reset();
        FEditNode = nullptr;
        if (OnEditCancelled)
            OnEditCancelled(this, column);
        return false;
    };
    std::shared_ptr<IVTEditLink> link;
    try {
        if (OnCreateEditor)
            OnCreateEditor(this, node, column, link);
        else
            link = CreateStringEditLink();
        if (!link)
            return fail();
        FEditLink = link;
        FEditNode = node;
        FEditColumn = column;
        if (!link->PrepareEdit(this, node, column))
            return fail();
        link->SetBounds(CellRect(node, column));
        if (!link->BeginEdit())
            return fail();
    } catch (...) {
        (void)fail();
        throw;
    }
    return true;
}

bool TVirtualStringTree::EndEditNode()
{
    if (!FEditLink)
        return false;
    // A link that ends the tree's edit from inside its own end answers false there, so the
    // outer call is the one that lets it go.
    const std::shared_ptr<IVTEditLink> link = FEditLink;
    if (!link->EndEdit())
        return false;
    const PVirtualNode node = FEditNode;
    FEditLink.reset();
    FEditNode = nullptr;
    if (OnEdited)
        OnEdited(this, node, FEditColumn);
    return true;
}

bool TVirtualStringTree::CancelEditNode()
{
    if (!FEditLink)
        return false;
    const std::shared_ptr<IVTEditLink> link = FEditLink;
    if (!link->CancelEdit())
        return false;
    FEditLink.reset();
    FEditNode = nullptr;
    if (OnEditCancelled)
        OnEditCancelled(this, FEditColumn);
    return true;
}

}  // namespace Virtualtrees
