// The controller's element actions as platform actions: made on first use, kept enabled and
// captioned by the action list's update, and bound to the editor frames' buttons and menus
// through the toolkit's binder.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditClipboardIntf.h>

namespace Qxm_ctrls {

using Platform::UString;

// Both lists are made on the first call and kept. The image list comes first because the action
// list gets a plain pointer to it.
Platform::Ui::TActionList* TQXMEditControllerBase::GetActionList()
{
    if (!FImageList)
        FImageList = std::make_unique<Platform::Ui::TImageList>(16, 16);
    if (!FActionList) {
        FActionList = std::make_unique<Platform::Ui::TActionList>();
        FActionList->SetImages(FImageList.get());
        // FActionList is already set here, so an InitActions that calls AddAction, which calls
        // GetActionList again, finds the list instead of building it a second time without end.
        InitActions();
        // The handler captures this, so the action list must not be updated after the controller
        // is gone.
        FActionList->OnUpdate = [this](Platform::Ui::TAction* action, bool& handled) {
            ActionListUpdate(action, handled);
        };
    }
    return FActionList.get();
}

void TQXMEditControllerBase::InitActions()
{}

namespace {

// Walks the list from the front and returns the first action whose tag equals the id. A missing
// list counts as an empty one.
Platform::Ui::TAction* FindActionByTag(const Platform::Ui::TActionList* list,
                                       TQXMEditControllerAction actionID)
{
    if (!list)
        return nullptr;
    for (std::int32_t i = 0; i < list->Count(); ++i)
        if (list->GetAction(i)->GetTag() == static_cast<std::int32_t>(actionID))
            return list->GetAction(i);
    return nullptr;
}

}  // namespace

// Keeps one action per id: if the id is already in the list, that action comes back unchanged and
// the name, caption, handler, shortcut and category of this call are ignored.
Platform::Ui::TAction* TQXMEditControllerBase::AddAction(TQXMEditControllerAction actionID,
                                                         const UString& name,
                                                         const UString& caption,
                                                         TECActionHandler onExecute,
                                                         std::uint16_t shortCut,
                                                         const UString& category)
{
    Platform::Ui::TActionList* list = GetActionList();
    if (Platform::Ui::TAction* existing = FindActionByTag(list, actionID))
        return existing;
    auto action = std::make_unique<Platform::Ui::TAction>();
    action->SetName(name);
    action->SetCaption(caption);
    // Without a handler of its own the action runs through ActionExecute, which gets the action as
    // sender and can read the id from its tag.
    if (onExecute)
        action->OnExecute = std::move(onExecute);
    else
        action->OnExecute = [this](Platform::Ui::TAction* sender) { ActionExecute(sender); };
    action->SetTag(static_cast<std::int32_t>(actionID));
    action->SetShortCut(shortCut);
    // Add takes the action over and leaves the local pointer empty, so the category has to be set
    // through the returned pointer.
    Platform::Ui::TAction* added = list->Add(std::move(action));
    added->SetCategory(category);
    return added;
}

// Reads FActionList directly, so the question does not create the list; before its first use the
// answer is false.
bool TQXMEditControllerBase::HasActionTag(TQXMEditControllerAction actionID)
{
    return FindActionByTag(FActionList.get(), actionID) != nullptr;
}

// The tag written by AddAction is turned back into the id that IsActionEnabled decides on. For a
// null action, handled stays as the caller set it.
void TQXMEditControllerBase::ActionListUpdate(Platform::Ui::TAction* action, bool& handled)
{
    if (!action)
        return;
    TQXMEditControllerAction actionID = static_cast<TQXMEditControllerAction>(action->GetTag());
    const bool enabled = IsActionEnabled(actionID, nullptr);
    action->SetEnabled(enabled);
    // The paste caption is renewed on each update: with the clipboard text "Block" it reads "Paste
    // Block", and while pasting is disabled or there is no clipboard it is plain "Paste".
    if (action->GetTag() == static_cast<std::int32_t>(ecaPaste)) {
        // The clipboard's description is shown as a text, never read as a format.
        action->SetCaption(enabled && FClipboard
                               ? Platform::Format(u"Paste %s", FClipboard->GetText())
                               : UString(u"Paste"));
    }
    handled = true;
}

// Returns false when the control, the binder or an action with this id is missing, or when the
// binder refuses. The action must have been added before, as binding does not create it.
bool TQXMEditControllerBase::AssignActionToControl(TQXMEditControllerAction actionID,
                                                   Platform::Ui::TControlHandle control)
{
    Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder();
    if (!control || !binder)
        return false;
    Platform::Ui::TAction* action = FindActionByTag(GetActionList(), actionID);
    if (!action)
        return false;
    Platform::Ui::TControlImage image;
    if (!binder->BindControl(*action, control, image))
        return false;
    // FImageList needs no test, because GetActionList above has made it.
    if (image.Images && image.Index >= 0) {
        // The index stays the button's own while the picture joins the controller's list, as
        // the frames that bind their buttons expect.
        action->SetImageIndex(image.Index);
        (void)FImageList->Add(image.Images->Get(image.Index));
    }
    return true;
}

bool TQXMEditControllerBase::AssignActionToSpeedButton(TQXMEditControllerAction actionID,
                                                       Platform::Ui::TControlHandle button)
{
    Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder();
    if (!button || !binder)
        return false;
    Platform::Ui::TAction* action = FindActionByTag(GetActionList(), actionID);
    if (!action)
        return false;
    bool hasGlyph = false;
    if (!binder->BindSpeedButton(*action, button, hasGlyph))
        return false;
    // The caption goes only when the button has a glyph to show; otherwise it stays as the label.
    if (hasGlyph)
        binder->ClearCaption(button);
    return true;
}

bool TQXMEditControllerBase::AssignActionToMenuItem(TQXMEditControllerAction actionID,
                                                    Platform::Ui::TControlHandle menuItem)
{
    Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder();
    if (!menuItem || !binder)
        return false;
    Platform::Ui::TAction* action = FindActionByTag(GetActionList(), actionID);
    if (!action)
        return false;
    Platform::Ui::TMenuItemState before;
    if (!binder->BindMenuItem(*action, menuItem, before))
        return false;
    // The group, auto-check and check mark reported by the binder move to the action: an item
    // checked in group 2 gives an action with group index 2 that is checked.
    action->SetGroupIndex(before.GroupIndex);
    action->SetAutoCheck(before.AutoCheck);
    action->SetChecked(before.Checked);
    return true;
}

}  // namespace Qxm_ctrls
