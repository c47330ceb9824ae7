/*
 * Runs in-place editing in the tree's cells: a controller that offers IVSTInplaceEdit allows or
 * refuses the edit, describes the editor and is told of changes to its text. OnTreeEditing takes a
 * GUI lock for an edit such a controller allows, and OnEdited, OnEditChancel or DetachEditing
 * releases it. While the events are hooked, a replaced window procedure also watches for the focus
 * leaving the tree, so that an open edit ends there.
 */
#include "VSTVisualizer.h"

#include <Components/Controls/FilterTree/CustomEditLink.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <PlatformQt/QtText.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QComboBox>
#include <QLineEdit>

namespace Qxm_ctrls {

using Platform::UString;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

namespace {

constexpr std::uint32_t EditChangedErrorFlags = 0x20002;

// Only combo boxes and line edits yield text; another kind of editor, or null, gives an empty
// string, so a new control in MakeEditLink needs its case here as well.
UString EditorTextOf(QObject* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return PlatformQt::FromQString(combo->currentText());
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return PlatformQt::FromQString(edit->text());
    return UString();
}

}  // namespace

void TVSTVisualizer::HookEditEvents()
{
    FTree->OnCreateEditor = [this](TVirtualStringTree* sender, PVirtualNode node,
                                   TColumnIndex column,
                                   std::shared_ptr<Virtualtrees::IVTEditLink>& link) {
        OnTreeCreateEditor(sender, node, column, link);
    };
    FTree->OnEditing = [this](TVirtualStringTree* sender, PVirtualNode node, TColumnIndex column,
                              bool& allowed) { OnTreeEditing(sender, node, column, allowed); };
    FTree->OnEditChanged = [this](Vtfilterablestringtree::TVTFilterableStringTree* sender,
                                  PVirtualNode node, TColumnIndex column,
                                  QObject* editor) { OnEditChanged(sender, node, column, editor); };
    FTree->OnEditCancelled = [this](TVirtualStringTree* sender, TColumnIndex column) {
        OnEditChancel(sender, column);
    };
    FTree->OnEdited = [this](TVirtualStringTree* sender, PVirtualNode node, TColumnIndex column) {
        OnEdited(sender, node, column);
    };
    // The former procedure has to be saved before it is replaced. Hooking twice without
    // DetachEditing in between would save the replacement itself, and TreeWindowProc would then
    // call itself without end.
    FOldWindowProc = FTree->WindowProc;
    FTree->WindowProc = [this](Platform::TMessage& message) { TreeWindowProc(message); };
}

void TVSTVisualizer::DetachEditing()
{
    if (!FTree)
        return;
    // The events are cleared first, so that the cancel below cannot reach OnEditChancel and
    // release the lock a second time.
    FTree->OnCreateEditor = nullptr;
    FTree->OnEditing = nullptr;
    FTree->OnEditChanged = nullptr;
    FTree->OnEditCancelled = nullptr;
    FTree->OnEdited = nullptr;
    if (FOldWindowProc)
        FTree->WindowProc = FOldWindowProc;
    if (!FTree->IsEditing())
        return;
    // The editor must not outlive the records it edits, and the lock its start took would
    // otherwise stay with the controller for good.
    (void)FTree->CancelEditNode();
    if (FEC)
        FEC->UnlockGUI();
}

IVSTInplaceEdit* TVSTVisualizer::InplaceEdit() const
{
    return dynamic_cast<IVSTInplaceEdit*>(FEC);
}

Bo_ns::IQXMEditObject* TVSTVisualizer::EditedObject(PVirtualNode node) const
{
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    // The record supplies only the index; the object is fetched from the controller on each call,
    // so it is the one found at that index now.
    if (!data || !FEC)
        return nullptr;
    return FEC->GetElementObject(nullptr, data->Index);
}

std::shared_ptr<Virtualtrees::IVTEditLink> TVSTVisualizer::MakeEditLink(
    const TInplaceEditorDesc& editor, PVirtualNode node, TColumnIndex column)
{
    QWidget* control = nullptr;
    switch (editor.Kind) {
    // The null link makes OnTreeCreateEditor fall back to the tree's plain string editor.
    case TInplaceEditorDesc::TKind::ekNone:
        return nullptr;
    case TInplaceEditorDesc::TKind::ekLineEdit: {
        auto* edit = new QLineEdit(FTree);
        // A MaxLength of 0 or less keeps the limit QLineEdit has by itself. The limit is set
        // before the text, so a longer cell text is cut to fit: with 5, Position opens as Posit.
        if (editor.MaxLength > 0)
            edit->setMaxLength(editor.MaxLength);
        edit->setText(PlatformQt::ToQString(FTree->Text(node, column)));
        control = edit;
        break;
    }
    case TInplaceEditorDesc::TKind::ekDropDown: {
        auto* combo = new QComboBox(FTree);
        for (const TInplaceEditorDesc::TItem& item : editor.Items)
            combo->addItem(PlatformQt::ToQString(item.Text), item.Value);
        control = combo;
        break;
    }
    }
    if (!control)
        return nullptr;
    control->hide();
    return std::make_shared<Vtfilterablestringtree::TCustomEditLink>(control)->Link();
}

void TVSTVisualizer::OnTreeCreateEditor(TVirtualStringTree* /*sender*/,
                                        PVirtualNode node,
                                        TColumnIndex column,
                                        std::shared_ptr<Virtualtrees::IVTEditLink>& link)
{
    if (IVSTInplaceEdit* edit = InplaceEdit(); edit && FTree) {
        TInplaceEditorDesc editor;
        edit->CreateEditor(GetControl(), EditedObject(node), column, editor);
        link = MakeEditLink(editor, node, column);
    }
    if (!link)
        link = TVirtualStringTree::CreateStringEditLink();
}

void TVSTVisualizer::OnTreeEditing(TVirtualStringTree* /*sender*/,
                                   PVirtualNode node,
                                   TColumnIndex column,
                                   bool& allowed)
{
    // Without in-place support the tree's own value of allowed stands.
    IVSTInplaceEdit* edit = InplaceEdit();
    if (!edit)
        return;
    TQXMEditControllerBase& controller = *FEC;
    // Taken before the controller is asked and kept only when the edit is allowed. A refusal or an
    // exception releases it at once, since no edit then starts whose end would do so.
    controller.LockGUI();
    try {
        edit->AllowEdit(GetControl(), EditedObject(node), column, allowed);
    } catch (...) {
        controller.UnlockGUI();
        throw;
    }
    if (!allowed)
        controller.UnlockGUI();
}

void TVSTVisualizer::OnEditChanged(Vtfilterablestringtree::TVTFilterableStringTree* /*sender*/,
                                   PVirtualNode node,
                                   TColumnIndex column,
                                   QObject* editor)
{
    // The editor reports from inside the tree's end of the edit, which must run to its end.
    try {
        if (IVSTInplaceEdit* edit = InplaceEdit())
            edit->EditChanged(GetControl(), EditedObject(node), column, EditorTextOf(editor));
    } catch (...) {
        Qxminfo_ns::LogMessage(EditChangedErrorFlags,
                               u"TVSTVisualizer::OnEditChanged - Unknown Exception!");
    }
}

void TVSTVisualizer::OnEditChancel(TVirtualStringTree* /*sender*/, TColumnIndex /*column*/)
{
    if (!FEC)
        return;
    const Qxminfo_ns::TQXMFI scope(u"TVSTVisualizer::OnEditChancel");
    // Releases the lock that OnTreeEditing left on for an allowed edit.
    FEC->UnlockGUI();
}

void TVSTVisualizer::OnEdited(TVirtualStringTree* /*sender*/,
                              PVirtualNode /*node*/,
                              TColumnIndex /*column*/)
{
    if (!FEC)
        return;
    const Qxminfo_ns::TQXMFI scope(u"TVSTVisualizer::OnEdited");
    FEC->UnlockGUI();
}

void TVSTVisualizer::TreeWindowProc(Platform::TMessage& message)
{
    // Runs ahead of the former procedure, so the edit is asked to end before the tree handles the
    // exit itself. The IsEditing test keeps an exit without an open edit out of this branch.
    if (message.Msg == Virtualtrees::CM_EXIT && FTree && FTree->IsEditing()) {
        if ((FTree->StringOptions & Virtualtrees::toAutoAcceptEditChange) != 0)
            (void)FTree->EndEditNode();
        else
            (void)FTree->CancelEditNode();
    }
    // Reached by every message, including the exit handled above; without this call the tree would
    // lose its own handling of painting, mouse and keys.
    if (FOldWindowProc)
        FOldWindowProc(message);
}

}  // namespace Qxm_ctrls
