/*
 * Turns a text field into the rename box of a controller's selection. SetControl swaps the field's
 * handlers for the provider's own and puts the former ones back when the field is released. Typing
 * only sets the modified flag and the colour; Enter or loss of focus runs Apply, which renames,
 * while Escape runs Cancel, which brings back the text the field had on entry. The flag links
 * these paths, so a change is applied once even when Enter is followed by loss of focus. The field
 * factory at the top is one setting shared by the whole program.
 */
#include "LabelEditProvider.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cassert>
#include <utility>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

constexpr std::uint32_t FilterInstalledFlags = 0x20005;

// The codes a field delivers.
constexpr char16_t KeyBackspace = 8;
constexpr char16_t KeyEnter = 13;
constexpr char16_t KeyEscape = 27;
constexpr char16_t KeyPaste = 22;
constexpr char16_t KeyCut = 24;
constexpr Platform::Ui::TVirtualKey KeyDownPaste = 22;

TLabelEditFieldFactory& InstalledFieldFactory()
{
    // Created on the first call, so it can be used during static initialisation too. It starts out
    // empty, and calling an empty std::function throws, so users test it first.
    static TLabelEditFieldFactory factory;
    return factory;
}

}  // namespace

void SetLabelEditFieldFactory(TLabelEditFieldFactory factory)
{
    assert(Platform::IsMainThread() && "the label-field factory is installed on the main thread");
    InstalledFieldFactory() = std::move(factory);
}

const TLabelEditFieldFactory& GetLabelEditFieldFactory()
{
    return InstalledFieldFactory();
}

TECLabelEditGUIProvider::TECLabelEditGUIProvider(TQXMEditControllerBase* controller)
    : FController(controller)
{}

TECLabelEditGUIProvider::~TECLabelEditGUIProvider()
{
    // Gives the field its former handlers back; the provider's own capture this and must not be
    // called once it is gone.
    SetControl(nullptr);
}

void TECLabelEditGUIProvider::SetControl(std::unique_ptr<ILabelEditField> control)
{
    const Platform::Ui::TControlHandle bound =
        FControl ? FControl->GetControl() : Platform::Ui::TControlHandle();
    const Platform::Ui::TControlHandle next =
        control ? control->GetControl() : Platform::Ui::TControlHandle();
    // Handles are compared because two adapters of one control are different objects. A second
    // adapter of the bound control is simply destroyed, and the present one keeps its handlers and
    // any pending change.
    if ((!FControl && !control) || (FControl && control && bound == next))
        return;
    // A pending change is discarded here, not applied. This has to happen before FControl is
    // replaced, since both the colour and the handlers go to the old field.
    if (FControl && FControl->IsTextField()) {
        // The field stays on its frame: it must not keep the colour of a pending rename.
        (void)SetModified(false);
        FControl->SetHandlers(std::exchange(FSavedHandlers, TLabelEditHandlers{}));
    }
    FControl = std::move(control);
    if (!FControl || !FControl->IsTextField())
        return;
    // The former handlers are set aside, not chained: they are not called while the field is
    // bound.
    FSavedHandlers = FControl->GetHandlers();
    TLabelEditHandlers own;
    own.OnEnter = [this](ILabelEditField& sender) { OnEnter(sender); };
    own.OnExit = [this](ILabelEditField& sender) { OnExit(sender); };
    own.OnKeyDown = [this](ILabelEditField& sender, Platform::Ui::TVirtualKey& key,
                           Platform::Ui::TShiftState shift) { OnKeyDown(sender, key, shift); };
    own.OnKeyPress = [this](ILabelEditField& sender, char16_t& key,
                            Platform::Ui::TShiftState shift) { OnKeyPress(sender, key, shift); };
    FControl->SetHandlers(std::move(own));
}

void TECLabelEditGUIProvider::SetCharFilter(const Bo_ns::ICharFilter* filter)
{
    // The filter is not owned and has to stay alive until another one or null replaces it. Text
    // already in the field is not checked now, only when it is applied.
    FFilter = filter;
    const UString controller = FController ? FController->GetLabel() : UString();
    Qxminfo_ns::LogMessage(FilterInstalledFlags, u"Installed Char Input Filter '%s' for EC(%s)",
                           filter ? UString(filter->GetName()) : UString(),
                           controller.empty() ? UString(u"UNKNOWN") : controller);
}

// With a filter that refuses the slash, a pasted a/b is renamed to a_b. Without a filter the text
// passes unchanged.
UString TECLabelEditGUIProvider::FilterTypedText(UString text) const
{
    // A pasted text may hold what typing refuses.
    if (FFilter && !FFilter->IsTextAllowed(text.c_str(), Bo_ns::cfkEntry))
        (void)FFilter->ReplaceInvalid(text, u'_');
    return text;
}

// The flag is cleared before anything else, so an Apply that arrives while the rename is running
// returns at once instead of renaming again. If there is then no text field, controller or target,
// the change is dropped. The field is tested again after the rename because the event handler and
// the rename run other code in between.
void TECLabelEditGUIProvider::Apply()
{
    if (!FModified)
        return;
    (void)SetModified(false);
    if (!FControl || !FControl->IsTextField() || !FController)
        return;
    TQXMEditControllerBase* target =
        FRenameThroughMaster ? FController->GetECSelect() : FController;
    if (!target)
        return;
    const UString text = FilterTypedText(FControl->GetText());
    // Without an event to complete a parameter object the rename makes its own.
    TQXMEditCtrlDragObject* passed = nullptr;
    if (FOnBeforeRename) {
        // The parameters come from the provider's own controller even when the rename itself goes
        // to the one answered by GetECSelect.
        passed =
            FController->CreateActionParams(ecaRename, Platform::Ui::TControlHandle(), true, true);
        FOnBeforeRename(FController, FControl.get(), passed);
    }
    (void)target->RenameSelection(text, passed);
    // The field takes the label over as it now is: what was typed is no longer the field's
    // own to take back, and the undo key takes the rename back instead.
    if (FControl && FControl->IsTextField())
        FControl->SetText(FControl->GetText());
}

// FFocusText is filled by OnEnter and emptied by OnExit, so this belongs between the two; outside
// that span it would blank the field.
void TECLabelEditGUIProvider::Cancel()
{
    if (FControl)
        FControl->SetText(FFocusText);
    (void)SetModified(false);
}

// Answers whether the state changed. The colour is set only on a change, not again for each
// further key.
bool TECLabelEditGUIProvider::SetModified(bool on)
{
    if (on == FModified)
        return false;
    FModified = on;
    if (FControl && FControl->IsTextField())
        FControl->SetColor(on ? LabelEditModifiedColor : LabelEditUnmodifiedColor);
    return true;
}

void TECLabelEditGUIProvider::OnEnter(ILabelEditField& sender)
{
    FFocusText = sender.GetText();
}

void TECLabelEditGUIProvider::OnExit(ILabelEditField& /*sender*/)
{
    // Must come before the focus text is cleared, and does nothing when the field was not modified
    // or Enter has already applied the change.
    Apply();
    FFocusText.clear();
}

void TECLabelEditGUIProvider::OnKeyDown(ILabelEditField& sender,
                                        Platform::Ui::TVirtualKey& key,
                                        Platform::Ui::TShiftState /*shift*/)
{
    if (!sender.IsTextField()) {
        key = 0;
        return;
    }
    switch (key) {
    case Platform::Ui::VK_RETURN:
        Apply();
        break;
    case Platform::Ui::VK_ESCAPE:
        Cancel();
        break;
    // Delete changes the text without typing a character, so it is marked here and not in
    // OnKeyPress.
    case Platform::Ui::VK_DELETE:
    case KeyDownPaste:
        (void)SetModified(true);
        break;
    default:
        break;
    }
}

void TECLabelEditGUIProvider::OnKeyPress(ILabelEditField& /*sender*/,
                                         char16_t& key,
                                         Platform::Ui::TShiftState shift)
{
    // Handled ahead of the filter, which might otherwise refuse the control code and keep the user
    // from deleting.
    if (key == KeyBackspace) {
        (void)SetModified(true);
        return;
    }
    // Enter and Escape did their work when the key went down; the Escape character marking
    // the field again would undo the cancel.
    if (key == KeyEnter || key == KeyEscape)
        return;
    // Take a filter that refuses the slash and control codes. A typed slash is set to 0 and leaves
    // the field unmarked; control-C (3) is passed on, also unmarked; control-V (22) is passed on
    // and marks the field, and its text is filtered later in Apply.
    if (FFilter && !FFilter->IsCharAllowed(key, Bo_ns::cfkEntry)) {
        if ((shift & Platform::Ui::ssCtrl) == 0) {
            key = 0;
            return;
        }
        // Control keys are commands, not characters: only paste and cut change the text.
        if (key != KeyPaste && key != KeyCut)
            return;
    }
    (void)SetModified(true);
}

}  // namespace Qxm_ctrls
