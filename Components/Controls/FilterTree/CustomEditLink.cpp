/*
 * Lays a widget over a tree cell and carries the cell's value into it and back. PrepareEdit binds
 * the link to tree, node and column and notes the starting text, BeginEdit shows the editor, and
 * EndEdit writes back only a changed text. FStopping bars re-entry, because ending or cancelling
 * calls into the tree, which may call the link again. Keys come in through eventFilter, and
 * EditKeyDown marks a handled one by setting it to 0.
 */
#include <Components/Controls/FilterTree/CustomEditLink.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/StrToInt.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtText.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace Vtfilterablestringtree {

using PlatformQt::FromQString;
using PlatformQt::ToQString;

using namespace Platform::Ui;

TCustomEditLink::TCustomEditLink(QWidget* control)
    : FEdit(control)
{
    if (control == nullptr) {
        auto* edit = new QLineEdit();
        edit->setText(QStringLiteral("NULL"));
        FEdit = edit;
        // Counts only while no tree window is known. Once PrepareEdit has stored one, the
        // destructor leaves the freeing to the tree.
        FOwnsEdit = true;
    }
}

TCustomEditLink::~TCustomEditLink()
{
    if (!FEdit)
        return;
    // The editor can outlive the link while the posted message waits, so it must stop sending its
    // events here.
    FEdit->removeEventFilter(this);
    if (FTreeWindow != 0)
        // The link may go while the editor is still inside one of its own handlers, so the
        // tree frees it later; a tree that is gone already freed it as its child.
        Platform::PostMessage(FTreeWindow, WM_APP, reinterpret_cast<Platform::WPARAM>(FEdit.data()),
                              0);
    else if (FOwnsEdit)
        delete FEdit.data();
}

QString TCustomEditLink::EditorText() const
{
    // A spin box answers its bare number, without any prefix or suffix it displays. A control of
    // no known kind answers its window title.
    if (auto* spin = qobject_cast<QSpinBox*>(FEdit.data()))
        return QString::number(spin->value());
    if (auto* combo = qobject_cast<QComboBox*>(FEdit.data()))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(FEdit.data()))
        return edit->text();
    return FEdit ? FEdit->windowTitle() : QString();
}

QRect TCustomEditLink::ToEditorCoordinates(QRect viewportRect) const
{
    QWidget* parent = FEdit ? FEdit->parentWidget() : nullptr;
    if (FTree == nullptr || parent == nullptr || parent == FTree->viewport())
        return viewportRect;
    // Cell rectangles are relative to the viewport. If that lies 24 pixels down in the editor's
    // parent, a cell at y = 40 is placed at y = 64. mapTo needs the parent to be an ancestor of
    // the viewport.
    return QRect(FTree->viewport()->mapTo(parent, viewportRect.topLeft()), viewportRect.size());
}

bool TCustomEditLink::PrepareEdit(Virtualtrees::TVirtualStringTree* tree,
                                  Virtualtrees::PVirtualNode node,
                                  Virtualtrees::TColumnIndex column)
{
    if (FStopping)
        return false;
    // Checked before any field changes, so a throw leaves the link as it was. A null tree throws
    // as well.
    auto* filterable = dynamic_cast<TVTFilterableStringTree*>(tree);
    if (filterable == nullptr)
        throw Platform::EInvalidCast(u"Invalid class typecast");
    FTree = filterable;
    FTreeWindow = filterable->Handle();
    FNode = node;
    FColumn = column;
    if (!FEdit)
        return false;
    if (FEdit->parentWidget() == nullptr)
        FEdit->setParent(FTree);
    FEdit->installEventFilter(this);
    FEdit->setGeometry(ToEditorCoordinates(FTree->CellRect(node, column)));
    const QString cell = ToQString(FTree->Text(node, column));
    if (auto* combo = qobject_cast<QComboBox*>(FEdit.data())) {
        // A text that is not in the list gives index -1, which selects nothing. The activated
        // signal comes only from a choice by the user, so setting the index does not end the edit.
        combo->setCurrentIndex(combo->findText(cell, Qt::MatchExactly));
        connect(combo, &QComboBox::activated, this, [this] { ComboSelect(); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(FEdit.data())) {
        int value = 0;
        // "12" loads as 12 and "abc" as 0. The starting text is then "0", so leaving the editor
        // untouched keeps "abc" in the cell.
        if (!Platform::TryStrToInt(FromQString(cell), value))
            value = 0;
        spin->setValue(value);
    }
    // Taken once the editor shows the cell, so an edit that changes nothing writes nothing.
    FOldEditText = EditorText();
    return true;
}

bool TCustomEditLink::BeginEdit()
{
    if (FStopping || !FEdit)
        return false;
    FEdit->show();
    FEdit->setFocus();
    FEdit->update();
    if (auto* combo = qobject_cast<QComboBox*>(FEdit.data()))
        combo->showPopup();
    return true;
}

bool TCustomEditLink::IsModified() const
{
    return EditorText() != FOldEditText;
}

bool TCustomEditLink::EndEdit()
{
    if (FStopping)
        return false;
    // Hiding the editor or EndEditNode may lead back here; the nested call then returns false
    // instead of writing and ending twice.
    FStopping = true;
    if (FEdit && FTree != nullptr && IsModified()) {
        // Written before the tree is told that the edit is over, and before OnEditChanged, so that
        // its handler finds the new text in the cell.
        FTree->SetText(FNode, FColumn, FromQString(EditorText()));
        if (FTree->OnEditChanged)
            FTree->OnEditChanged(FTree, FNode, FColumn, FEdit.data());
    }
    if (FEdit)
        FEdit->hide();
    if (FTree != nullptr)
        FTree->EndEditNode();
    FStopping = false;
    return true;
}

bool TCustomEditLink::CancelEdit()
{
    if (FStopping)
        return false;
    FStopping = true;
    if (FEdit)
        FEdit->hide();
    if (FTree != nullptr)
        FTree->CancelEditNode();
    FStopping = false;
    return true;
}

QRect TCustomEditLink::GetBounds() const
{
    return FEdit ? FEdit->geometry() : QRect();
}

void TCustomEditLink::SetBounds(QRect rect)
{
    if (!FEdit || FTree == nullptr)
        return;
    const QRect column = FTree->ColumnBounds(FColumn);
    // The caller's top and bottom stay, while both sides are replaced, so the editor spans the
    // whole column.
    rect.setLeft(column.left());
    rect.setRight(column.right());
    FEdit->setGeometry(ToEditorCoordinates(rect));
}

void TCustomEditLink::ProcessMessage(QEvent* event)
{
    if (FEdit)
        QCoreApplication::sendEvent(FEdit.data(), event);
}

void TCustomEditLink::EditKeyDown(TVirtualKey& key, TShiftState shift)
{
    if (FTree == nullptr)
        return;
    // A local copy, because the link and its fields may be gone once the tree ends the edit.
    TVTFilterableStringTree* tree = FTree;
    switch (key) {
    case VK_RETURN:
        key = 0;
        tree->EndEditNode();  // may free this link: nothing of it is touched afterwards
        break;
    case VK_ESCAPE:
        key = 0;
        tree->CancelEditNode();
        break;
    case VK_UP:
    case VK_DOWN: {
        auto* combo = qobject_cast<QComboBox*>(FEdit.data());
        const bool droppedDown = combo != nullptr && combo->view()->isVisible();
        // A plain arrow key goes to the tree. With Shift, Ctrl or Alt held, or with the combo's
        // list open, it stays with the editor.
        if ((shift & (ssShift | ssCtrl | ssAlt)) == 0 && !droppedDown) {
            // Posted rather than sent, so the tree handles it after this key handler has returned;
            // the event queue takes ownership of the new event.
            QCoreApplication::postEvent(
                tree, new QKeyEvent(QEvent::KeyPress, key == VK_UP ? Qt::Key_Up : Qt::Key_Down,
                                    Qt::NoModifier));
            key = 0;
        }
        break;
    }
    default:
        break;
    }
}

void TCustomEditLink::ComboSelect()
{
    if (FTree != nullptr)
        FTree->EndEditNode();
}

bool TCustomEditLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEdit.data() && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        TVirtualKey key = PlatformQt::QtKeyToVK(keyEvent->key(), keyEvent->modifiers());
        // A key without a virtual code goes straight on to the editor.
        if (key != 0) {
            EditKeyDown(key, PlatformQt::QtShiftState(keyEvent->modifiers()));
            // Only the local key is read after the call, since Enter may have freed the link.
            if (key == 0)
                return true;
        }
    }
    return false;
}

}  // namespace Vtfilterablestringtree
