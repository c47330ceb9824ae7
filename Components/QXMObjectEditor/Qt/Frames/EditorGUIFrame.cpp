/*
 * Drives one tree of editors from the selection of the container's data source. Update is the main
 * path: it builds the tree when FBuilt is down, intersects the properties of the selected objects,
 * and lets DoUpdate activate and lay out the matching editors, or shows a message when there are
 * none. UpdateBounds repeats only the layout. FInUpdate and FInUpdateBounds keep these paths from
 * re-entering themselves, since laying out can trigger further size changes. Beside them, a timer
 * polls Ctrl for the pick highlight, and the application's focus signal records which editor gets
 * the focus back after an update.
 */
#include "EditorGUIFrame.h"

#include <Components/Controls/Graphics/UpdatesOff.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorHostFrame.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Ui/Keyboard.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWidget>

#include <atomic>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t FramePickInterval = 100;
/// How long Ctrl is held before the pick highlight comes on, at the earliest.
constexpr std::uint32_t FramePickDelay = 100;

/// A key no definition has handed out: the generic frames are told apart by a number of their
/// own rather than by an address squeezed into 32 bits.
std::uint32_t NextGenericFrameKey()
{
    static std::atomic<std::uint32_t> last{0};
    // Counting starts at 1, which leaves 0 free to mean "no key taken yet" in GetKey.
    return ++last;
}

}  // namespace

TQXMEditorGUIFrame::TQXMEditorGUIFrame(TQXMEditorContainer* container, UStringView frameName)
    : FFrameName(frameName)
    , FPropsReq(u"EDC_PropsReq", nullptr)
    , FContainer(container)
{
    FTimer.OnTimer = [this] { OnTimer(); };
    FTimer.SetInterval(FramePickInterval);
    FTimer.SetEnabled(true);
    // The connection has no receiver object that would end it, so the handle is kept and the
    // destructor disconnects it.
    if (qApp)
        FFocusConnection =
            QObject::connect(qApp, &QApplication::focusChanged,
                             [this](QWidget* /*old*/, QWidget* now) { NoteFocusedControl(now); });
}

TQXMEditorGUIFrame::~TQXMEditorGUIFrame()
{
    // Focus signal and timer are cut first, because both callbacks walk FActiveEditors and call
    // into editors that DestroyRoot is about to delete.
    QObject::disconnect(FFocusConnection);
    FTimer.SetEnabled(false);
    FBuilt = false;
    FPropsReq.Clear();
    DestroyRoot();
    FEditorPools.clear();
}

bool TQXMEditorGUIFrame::SetKey(std::uint32_t /*key*/)
{
    return false;
}

std::uint32_t TQXMEditorGUIFrame::GetKey()
{
    if (FKey == 0)
        FKey = NextGenericFrameKey();
    return FKey;
}

void TQXMEditorGUIFrame::HideEditors()
{
    HideMessage();
    if (FRootED) {
        // The positions must be read while the root is still active: an inactive root counts as
        // height 0, and a host fitted to that has nothing left to scroll.
        SaveScrollBarPositions(true);
        (void)FRootED->SetActive(false);
    }
}

void TQXMEditorGUIFrame::OnActivatedChanged()
{
    // Activation marks the tree as stale, so the next Update goes through EnsureBuilt again.
    // Deactivation only switches the root off and keeps the tree.
    if (Activated)
        FBuilt = false;
    else if (FRootED)
        (void)FRootED->SetActive(false);
}

void TQXMEditorGUIFrame::OnTimer()
{
    // The high bit of the key state means "held down", which makes the signed value negative.
    const bool ctrlDown = Platform::Ui::GetKeyState(Platform::Ui::VK_CONTROL) < 0;
    const std::uint32_t now = Platform::GetTickCount();
    // A deadline of 0 means that no hold is being timed. The first tick that sees Ctrl only sets
    // the deadline: at tick count 5000 it becomes 5100, a tick at 5090 still waits (-10), and one
    // at 5100 switches the highlight on. Later ticks repeat the call, which also reaches editors
    // that became active in the meantime.
    if (FCtrlDeadline == 0 && ctrlDown) {
        FCtrlDeadline = now + FramePickDelay;
        return;
    }
    // The tick count wraps; the difference tells which side of the deadline now is.
    if (ctrlDown && static_cast<std::int32_t>(now - FCtrlDeadline) >= 0) {
        (void)SetPickHighlight(true);
    } else if (!ctrlDown) {
        FCtrlDeadline = 0;
        (void)SetPickHighlight(false);
    }
}

bool TQXMEditorGUIFrame::SetPickHighlight(bool on)
{
    for (const auto& [id, editor] : FActiveEditors) {
        if (editor)
            editor->SetPickHighlight(on);
    }
    return true;
}

bool TQXMEditorGUIFrame::SetFrameName(UStringView name)
{
    if (name == FFrameName)
        return false;
    FFrameName = UString(name);
    // The new name takes effect with the next Update of an activated frame, which builds again;
    // nothing on screen changes here.
    FBuilt = false;
    return true;
}

TQXMEditControllerBase* TQXMEditorGUIFrame::GetDataSource()
{
    return FContainer ? FContainer->GetMaster() : nullptr;
}

bool TQXMEditorGUIFrame::DoUpdate()
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditorGUIFrame::DoUpdate");
    bool ok = false;
    if (FRootED) {
        // The root decides from the requested properties whether it has anything to show. If it
        // refuses, or there is no root, the message takes its place.
        ok = FRootED->ActivateIfAllowed(FPropsReq);
        if (ok) {
            QWidget* host = GetHost();
            const Controls::TUpdatesOff suspend(host);
            FRootED->ResetLayout();
            FRootED->Update();
            // The host is fitted before the scroll positions return, because a scroll bar limits a
            // value to its current range: restoring 400 while the range still ends at 150 would
            // leave it at 150.
            FitHostToRoot(host);
            RestoreScrollBarPositions(true);
            FRootED->EndUpdate();
        }
    }
    if (!ok)
        ShowMessage(u"LabelNoPropsEd");
    return ok;
}

bool TQXMEditorGUIFrame::Update(bool force)
{
    // Activating editors or moving the focus can lead back here; such a nested call is refused
    // rather than queued.
    if (FInUpdate)
        return false;
    const Qxminfo_ns::TQXMFI scope(u"TQXMEditorGUIFrame::Update");
    struct TLeave
    {
        TQXMEditorGUIFrame& Frame;
        ~TLeave()
        {
            // Runs on every way out of Update once the guard is set. FInUpdate is lowered last, so
            // that an Update or UpdateBounds set off by restoring scroll bars or focus is still
            // turned away.
            if (Frame.Activated)
                Frame.RestoreScrollBarPositions(true);
            (void)Frame.RestoreEditorFocus();
            Frame.FInUpdate = false;
        }
    };
    FInUpdate = true;
    TLeave leave{*this};
    bool result = false;
    SaveScrollBarPositions(Activated);
    // No update is asked for here, since this call goes on to do it.
    if (force && !Activated)
        (void)SetActivated(true, false);
    if (!FBuilt && Activated)
        (void)EnsureBuilt();
    if (!FBuilt)
        return result;
    HideMessage();
    result = true;
    TQXMEditControllerBase* source = GetDataSource();
    Bo_ns::TObjectsList* selection = source ? source->GetSelectedList() : nullptr;
    // An empty selection counts as a successful update: the editors are hidden and the result is
    // true.
    if (!selection || source->GetSelectedCount() == 0 || !Activated) {
        HideEditors();
        return result;
    }
    QWidget* host = GetHost();
    if (host) {
        host->setVisible(true);
        host->setEnabled(true);
    }
    Bo_ns::TObjectsList properties(u"_IS_Props", nullptr);
    const std::uint32_t signature = Bo_ns::IntersectProperties(*selection, properties);
    // Without a signature nothing is known about the selection: the editors stay.
    if (signature == 0)
        return result;
    // An unchanged signature keeps FPropsReq and skips hiding the editors, which avoids flicker
    // when the selection moves between objects with the same properties. DoUpdate runs in either
    // case.
    const bool changed = signature != FPropSignature;
    if (changed) {
        HideEditors();
        FPropSignature = signature;
        FPropsReq.Clear();
        FPropsReq.Assign(properties);
    }
    if (!FPropsReq.Empty())
        result = DoUpdate();
    else
        ShowMessage(u"LabelNoProps");
    if (changed && host)
        host->setVisible(true);
    return result;
}

void TQXMEditorGUIFrame::FitHostToRoot(QWidget* host)
{
    // A host frame keeps its own size and only its scrolled content gets the height; a plain
    // widget is itself resized, with its width kept. An inactive root makes the height 0.
    if (auto* frameHost = dynamic_cast<TQXMEditorHostFrame*>(host))
        frameHost->SetClientHeight(GetRootHeight());
    else if (host)
        host->resize(host->width(), GetRootHeight());
}

void TQXMEditorGUIFrame::UpdateBounds()
{
    // During Update the layout is already being done by DoUpdate. The second flag stops the loop
    // in which a layout resizes an editor and that resize asks for a layout.
    if (FInUpdateBounds || FInUpdate || !FRootED)
        return;
    const QScopedValueRollback<bool> running(FInUpdateBounds, true);
    Qxminfo_ns::TFunctionProf profile(u"TQXMEditorGUIFrame::UpdateBounds");
    {
        // The inner block ends the suspension before the last checkpoint, so the profile also
        // covers switching updates back on.
        const Controls::TUpdatesOff suspend(GetHost());
        profile.Checkpoint(u"FRootED->Parent->DisableAlign()");
        SaveScrollBarPositions(Activated);
        FRootED->ResetLayout();
        profile.Checkpoint(u"FRootED->ResetLayout()");
        FRootED->Update();
        profile.Checkpoint(u"FRootED->Update()");
        // A group that collapsed or grew changes how far the host scrolls.
        FitHostToRoot(GetHost());
        RestoreScrollBarPositions(Activated);
        profile.Checkpoint(u"RestoreScrollBarPositions(Activated)");
        FRootED->EndUpdate();
        profile.Checkpoint(u"FRootED->EndUpdate()");
        // The parent is told last, when this container's host already has its new height.
        if (FContainer && FContainer->GetParentContainer())
            FContainer->GetParentContainer()->RequestLayout(FContainer);
    }
    profile.Checkpoint(u"FRootED->Parent->EnableAlign()");
}

bool TQXMEditorGUIFrame::SetActivated(bool value, bool update)
{
    if (Activated == value)
        return false;
    Activated = value;
    OnActivatedChanged();
    if (update)
        (void)Update(false);
    return true;
}

bool TQXMEditorGUIFrame::EnsureBuilt()
{
    if (!FBuilt) {
        // The flag goes up before Build, so that a nested call made while building returns at
        // once; the result of Build then replaces it.
        FBuilt = true;
        TQXMEditControllerBase* source = GetDataSource();
        if (source && source->GetSelectedCount() > 0)
            FBuilt = Build();
    }
    return FBuilt;
}

void TQXMEditorGUIFrame::ShowMessage(UStringView propertyName)
{
    TQXMEditorBase* message = FContainer ? FContainer->GetMessageEditor() : nullptr;
    if (!message)
        return;
    (void)message->SetPropertyName(propertyName);
    (void)message->SetActive(true);
}

void TQXMEditorGUIFrame::HideMessage()
{
    if (TQXMEditorBase* message = FContainer ? FContainer->FindMessageEditor() : nullptr)
        (void)message->SetActive(false);
}

void TQXMEditorGUIFrame::SaveScrollBarPositions(bool flag)
{
    // Hosts of another kind have no scroll bars to ask, and the stored positions then stay as they
    // were.
    auto* host = dynamic_cast<TQXMEditorHostFrame*>(GetHost());
    if (!flag || !FRootED || !host)
        return;
    FHorzScrollPos = host->GetHorzScrollBar()->value();
    FVertScrollPos = host->GetVertScrollBar()->value();
}

void TQXMEditorGUIFrame::RestoreScrollBarPositions(bool flag)
{
    auto* host = dynamic_cast<TQXMEditorHostFrame*>(GetHost());
    if (!flag || !FRootED || !host)
        return;
    // A stored 0 leaves the bar where it stands.
    if (FHorzScrollPos != 0)
        host->GetHorzScrollBar()->setValue(FHorzScrollPos);
    if (FVertScrollPos != 0)
        host->GetVertScrollBar()->setValue(FVertScrollPos);
}

std::int32_t TQXMEditorGUIFrame::GetRootHeight()
{
    return FRootED && FRootED->IsActive() ? FRootED->GetHeight() : 0;
}

std::int32_t TQXMEditorGUIFrame::GetRootWidth()
{
    return FRootED && FRootED->IsActive() ? FRootED->GetWidth() : 0;
}

bool TQXMEditorGUIFrame::AddActiveEditor(TQXMEditorBase* editor)
{
    // An editor with the same UniqueID replaces the earlier entry without notice.
    if (editor)
        FActiveEditors[editor->GetUniqueID()] = editor;
    return true;
}

bool TQXMEditorGUIFrame::RemoveActiveEditor(TQXMEditorBase* editor)
{
    if (!editor)
        return false;
    const auto entry = FActiveEditors.find(editor->GetUniqueID());
    // If editor B has taken over the ID of editor A, a late removal of A finds B in the entry,
    // returns false and leaves B listed.
    if (entry == FActiveEditors.end() || entry->second != editor)
        return false;
    FActiveEditors.erase(entry);
    return true;
}

void TQXMEditorGUIFrame::NoteFocusedControl(QWidget* control)
{
    // The walk goes from the control outward, so the first panel that matches is the innermost.
    // The root is passed over because its panel encloses the others. When the focus leaves the
    // application, control is null and the remembered editor stays.
    for (QWidget* widget = control; widget; widget = widget->parentWidget()) {
        for (const auto& [id, editor] : FActiveEditors) {
            if (!editor->IsRoot() && editor->GetPanel() == widget) {
                (void)SetFocusedEditorID(id);
                return;
            }
        }
    }
}

bool TQXMEditorGUIFrame::SetFocusedEditorID(std::uint32_t id)
{
    if (id == FFocusedEditorID)
        return false;
    FFocusedEditorID = id;
    return true;
}

bool TQXMEditorGUIFrame::RestoreEditorFocus()
{
    // The ID is remembered even while its editor is inactive, so the focus can return once an
    // editor with that ID is active again.
    const auto entry = FActiveEditors.find(FFocusedEditorID);
    if (entry == FActiveEditors.end())
        return false;
    if (entry->second)
        entry->second->SetEditorFocus();
    return true;
}

void TQXMEditorGUIFrame::DestroyRoot()
{
    if (!FRootED)
        return;
    TQXMEditorBase* root = FRootED;
    // Cleared before the teardown, so that calls arriving from the dying editors, such as
    // UpdateBounds, find no root and return.
    FRootED = nullptr;
    (void)root->SetActive(false);
    delete root;
    // Only the container's message editor outlives the tree it was shown in.
    TQXMEditorBase* message = FContainer ? FContainer->FindMessageEditor() : nullptr;
    // Entries are compared by address and not followed, since the editors behind them may already
    // be deleted.
    std::erase_if(FActiveEditors, [message](const auto& entry) { return entry.second != message; });
}

QWidget* TQXMEditorGUIFrame::GetHost() const
{
    return FContainer ? FContainer->GetHostControl() : nullptr;
}

}  // namespace Qxm_ctrls
