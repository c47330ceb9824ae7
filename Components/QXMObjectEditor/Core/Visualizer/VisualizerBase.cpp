/*
 * Implements what views have in common: nested updates, option changes, focus notification and the
 * Delete and Escape keys. An update clears the view at the outermost begin and fills it at the
 * matching end, with a counter deciding which call does the work. Clearing, filling and several
 * refresh methods do nothing here, so a concrete view supplies them. The controller pointer may
 * become null through DetachController, which is why methods that use it test it first.
 */
#include "VisualizerBase.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cassert>
#include <utility>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

TControlVisibleHook& InstalledControlVisibleHook()
{
    static TControlVisibleHook hook;
    return hook;
}

/// Whether the controller enables the action; the query may not change the id it is asked.
bool Enables(TQXMEditControllerBase& controller, TQXMEditControllerAction action)
{
    return controller.IsActionEnabled(action, nullptr);
}

}  // namespace

void SetControlVisibleHook(TControlVisibleHook hook)
{
    assert(Platform::IsMainThread() && "the control hook is installed on the main thread");
    InstalledControlVisibleHook() = std::move(hook);
}

void SetControlVisible(Platform::Ui::TControlHandle control, bool visible)
{
    // A null control or an empty hook makes this a no-op, so it can be called before a hook is
    // installed.
    const TControlVisibleHook& hook = InstalledControlVisibleHook();
    if (control && hook)
        hook(control, visible);
}

TVisualizerBase::TVisualizerBase(TQXMEditControllerBase* controller)
    : FEC(controller)
{}

TVisualizerBase::~TVisualizerBase() = default;

UString TVisualizerBase::GetLabel() const
{
    // The text keeps the bracket the log readers were written against.
    if (FEC)
        return Platform::Format(u"GUI-VIS(0x%08X) - %s)", static_cast<const void*>(this),
                                FEC->GetLabel());
    return Platform::Format(u"GUI-VIS(0x%08X)", static_cast<const void*>(this));
}

bool TVisualizerBase::SetLabel(Platform::UStringView /*label*/)
{
    return false;
}

void TVisualizerBase::AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/)
{}

void TVisualizerBase::SetViewOptions(std::uint32_t options)
{
    if (options == FViewOptions)
        return;
    const std::uint32_t oldOptions = FViewOptions;
    // Stored before ApplyViewOptions runs, so GetViewOptions already gives the new value there;
    // the old one is passed along for comparison.
    FViewOptions = options;
    ApplyViewOptions(options, oldOptions);
}

std::uint32_t TVisualizerBase::GetViewOptions() const
{
    return FViewOptions;
}

void TVisualizerBase::DetachController()
{
    FEC = nullptr;
}

void TVisualizerBase::UpdateImages()
{}

void TVisualizerBase::UpdateView(TQXMEditControllerBase* controller)
{
    // With an update open the call is dropped, since the last end fills the view anyway.
    if (FUpdateCount != 0)
        return;
    // A begin that raised has taken itself back, so there is nothing to end then.
    BeginUpdateView(controller);
    EndUpdateView(controller);
}

void TVisualizerBase::BeginUpdateView(TQXMEditControllerBase* controller)
{
    const Qxminfo_ns::TQXMFI scope(u"TVisualizerBase::BeginUpdateView");
    // Two nested begins take the count from 0 to 1, which clears the view, and then to 2, which
    // does nothing more.
    if (FUpdateCount++ != 0)
        return;
    try {
        DoClearView(controller);
    } catch (...) {
        // The controller does not end a begin that raised; taking it back keeps its next
        // rebuild from waiting for an end that never comes.
        --FUpdateCount;
        throw;
    }
}

void TVisualizerBase::EndUpdateView(TQXMEditControllerBase* controller)
{
    // An end without a begin is ignored, which keeps the count from dropping below zero.
    if (FUpdateCount == 0)
        return;
    // Runs after the fill whether it succeeds or raises; otherwise a failed fill would leave the
    // count at 1 and block later rebuilds.
    const auto close = [this] {
        const Qxminfo_ns::TQXMFI scope(u"TVisualizerBase::EndUpdateView");
        --FUpdateCount;
    };
    // The count stays at 1 during the fill. An UpdateView call made from inside it therefore
    // returns at once, and a nested begin and end go to 2 and back without clearing or filling
    // again.
    if (FUpdateCount == 1) {
        try {
            DoUpdateView(controller);
        } catch (...) {
            close();
            throw;
        }
    }
    close();
}

void TVisualizerBase::ShowElement(std::uint32_t /*index*/)
{}

void TVisualizerBase::UpdateSelection()
{}

void TVisualizerBase::UpdateObjects(const TECIndexSet* /*indices*/)
{}

std::uint32_t TVisualizerBase::GetViewCount()
{
    if (FUpdateCount != 0)
        FlushTraceLog();
    return GetViewElementCount();
}

bool TVisualizerBase::ShowsContext() const
{
    return false;
}

void TVisualizerBase::ApplyViewOptions(std::uint32_t newOptions, std::uint32_t /*oldOptions*/)
{
    // Only the visible bit matters here: options 0x3 show the control, 0x2 hides it.
    SetControlVisible(GetControl(), (newOptions & ViewOptionVisible) != 0);
}

void TVisualizerBase::DoUpdateView(TQXMEditControllerBase* /*controller*/)
{}

void TVisualizerBase::DoClearView(TQXMEditControllerBase* /*controller*/)
{}

std::uint32_t TVisualizerBase::GetViewElementCount()
{
    if (!FEC)
        return 0;
    const std::int32_t count = FEC->GetElementCount(FEC->GetRootListObject(), false, false);
    // A negative count becomes 0; converted directly, -1 would turn into 4294967295.
    return count > 0 ? static_cast<std::uint32_t>(count) : 0;
}

void TVisualizerBase::NotifyFocusedObject()
{
    // The message goes out only if the controller asks for it, something is selected and an
    // application exists. It carries the controller and the first selected element as raw
    // pointers.
    if (!FEC || !FEC->GetNotifyAppOnFocus())
        return;
    Bo_ns::TListObject* first = FEC->GetFirstSelectedLO();
    if (!first)
        return;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return;
    (void)Platform::SendMessage(
        app->GetHandle(), QXM_WM_EC_FOCUSED_OBJECT, reinterpret_cast<Platform::WPARAM>(FEC),
        reinterpret_cast<Platform::LPARAM>(FEC->GetElementOfListObject(first)));
}

bool TVisualizerBase::HandleKeyDown(Platform::Ui::TVirtualKey key)
{
    if (!FEC)
        return false;
    // The actions below capture this reference and not the visualizer, so they do not read FEC
    // again, which DetachController may clear.
    TQXMEditControllerBase& controller = *FEC;
    switch (key) {
    case Platform::Ui::VK_DELETE:
        // Removing by key is a permission of its own: a controller may offer the remove
        // action in its menu and still keep the key from it.
        if (Enables(controller, ecaDeleteKey) && Enables(controller, ecaDelete))
            RunLocked(controller,
                      [&controller] { (void)controller.PerformAction(ecaDelete, nullptr); });
        // The key counts as handled even when the controller forbids the removal.
        return true;
    case Platform::Ui::VK_ESCAPE:
        // The controller is asked only when something is selected; with an empty selection Escape
        // is still reported as handled.
        if (controller.GetSelectedCount() > 0 && Enables(controller, ecaEscapeKey))
            RunLocked(controller, [&controller] { (void)controller.ClearSelection(true); });
        return true;
    default:
        return false;
    }
}

}  // namespace Qxm_ctrls
