/*
 * Connects the object editor's controller framework to the running application and its active
 * project. Lookups of the navigator, the data part or the project go through the application
 * object, and a missing link on the way gives null. List entries are resolved to the project
 * objects behind them, and property edits act on those; an entry without a project object falls
 * back to the framework base. The undo manager is searched upward from the context, so a context
 * has to be set before UpdateContextOwner has an effect. A paste is bracketed by switching the
 * project's id checks off and on again, and recorded undo steps are reported to the application
 * window.
 */
#include "EditControllerQVBOBase.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The project tree's navigation action: what it selects is where a project controller
// without a context of its own starts.
constexpr TQXMEditControllerAction NavigateProjectAction = 106;

/// The project tree's navigation, or null while the application is stopped or has no tree.
Qvd_ns::IQXMAppNavigate* RunningNavigator()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // A stopped application counts like a missing one, so during shutdown ResolveContext fails and
    // GetDefaultSelectObject answers null instead of reaching into the tree.
    if (!app || app->IsStopped())
        return nullptr;
    Qvd_ns::IQxmQV5App* editor = Qvd_ns::GetQV5App();
    return editor ? editor->GetNavigator() : nullptr;
}

}  // namespace

TEditControllerQVBOBase::TEditControllerQVBOBase(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditControllerBlockObject(owner, init)
{
    // The devices show only part of the characters a keyboard gives; labels are their texts.
    if (TECLabelEditGUIProvider* labels = GetLabelEditProvider())
        labels->SetCharFilter(&Bo_ns::CharFilterFWCompliant());
}

TEditControllerQVBOBase::~TEditControllerQVBOBase() = default;

Qvd_ns::IQXMQVAppBase* TEditControllerQVBOBase::GetDataApplication()
{
    Qvd_ns::IQxmQV5App* editor = Qvd_ns::GetQV5App();
    return editor ? editor->AsQVBase() : nullptr;
}

Qvd_ns::IQVProject* TEditControllerQVBOBase::GetActiveProject()
{
    Qvd_ns::IQXMQVAppBase* data = GetDataApplication();
    return data ? data->GetActiveProject() : nullptr;
}

// --- Context ---

bool TEditControllerQVBOBase::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* /*remote*/)
{
    // Whatever the caller passed in is dropped first, so each failing return leaves a null context
    // behind.
    context = nullptr;
    Qvd_ns::IQXMAppNavigate* navigator = RunningNavigator();
    if (!navigator)
        return false;
    // While the tree navigates, the object it is about to select is the context; otherwise
    // the node that shows the current selection.
    context = navigator->GetNavigationObject(NavigateProjectAction, true, false);
    if (!context)
        context = navigator->GetNavigationObject(NavigateProjectAction, false, true);
    return context != nullptr;
}

// Asks with both flags off, unlike the two queries of ResolveContext. The cast also covers the
// null case: without a navigator or a matching object the result is null.
Bo_ns::IQXMEditObject* TEditControllerQVBOBase::GetDefaultSelectObject()
{
    Qvd_ns::IQXMAppNavigate* navigator = RunningNavigator();
    Bo_ns::IBlockObject* object =
        navigator ? navigator->GetNavigationObject(NavigateProjectAction, false, false) : nullptr;
    return dynamic_cast<Bo_ns::IQXMEditObject*>(object);
}

void TEditControllerQVBOBase::UpdateContextOwner()
{
    // Without a context the undo manager set earlier stays in place. With one it is always
    // replaced, even by null when no owner is found.
    if (FContext)
        FUndoManager = FindUndoManagerOfObject(FContext);
}

Bo_ns::IUndoManager* TEditControllerQVBOBase::FindUndoManagerOfObject(Bo_ns::IBlockObject* object)
{
    // The walk starts at the object itself, and the nearest project object or vector decides. For
    // an object inside a vector inside a project object, the vector is asked and the outer object
    // is never reached.
    for (Bo_ns::IBlockObject* node = object; node; node = node->GetParent()) {
        if (auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(node)) {
            // A project object ends the search even if it has no property manager; the answer is
            // then null and its parents are not tried.
            Bo_ns::TQXMPropertyManager* properties = projectObject->AsPropertyManager();
            return properties ? properties->GetUndoManager() : nullptr;
        }
        if (auto* vector = dynamic_cast<Qvd_ns::IQVObjectVec*>(node))
            return vector->GetUndoManager();
    }
    return nullptr;
}

Bo_ns::IBlockObject* TEditControllerQVBOBase::GetContextObject()
{
    // A redirector stands in for another object, so callers get its target. The target is returned
    // as it is, without falling back to the redirector when it is null.
    if (auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(FContext))
        return redirector->GetTarget();
    return TQXMEditControllerBlockObject::GetContextObject();
}

// --- Entries and project objects ---

Qvd_ns::IQVObject* TEditControllerQVBOBase::GetQVObjectOfListObject(Bo_ns::TListObject* listObject)
{
    Bo_ns::IQXMEditObject* object = listObject ? listObject->GetEditObject() : nullptr;
    return object ? AsQVObject(object) : nullptr;
}

Qvd_ns::IQVObject* TEditControllerQVBOBase::AsQVObject(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::IQVObject*>(object);
}

Bo_ns::IBlockObject* TEditControllerQVBOBase::GetElementOfListObject(Bo_ns::TListObject* listObject)
{
    if (Qvd_ns::IQVObject* object = GetQVObjectOfListObject(listObject))
        return object->AsBO();
    return TQXMEditControllerBlockObject::GetElementOfListObject(listObject);
}

Bo_ns::IBlockObject* TEditControllerQVBOBase::GetActionObject(Bo_ns::IQXMEditObject* object,
                                                              TQXMEditControllerAction /*actionID*/)
{
    // The object is first traced back to its list entry and then resolved through the virtual
    // GetElementOfListObject, so a derived class that overrides that method changes the target of
    // actions too. The action id makes no difference here.
    return GetElementOfListObject(FindListObject(object, nullptr, nullptr, false));
}

Bo_ns::IQXMEditObject* TEditControllerQVBOBase::FindListObjectByQVObject(Qvd_ns::IQVObject* object,
                                                                         std::int32_t* index,
                                                                         std::int32_t* count)
{
    // This check is more than a shortcut: entries without a project object also yield null below,
    // so a null argument would match the first of them. On this return index and count are left
    // unwritten.
    if (!object)
        return nullptr;
    return FindListObjectWhere(
        [this, object](Bo_ns::TListObject* listObject) {
            return GetQVObjectOfListObject(listObject) == object;
        },
        index, count);
}

void TEditControllerQVBOBase::MoveElement(std::int32_t from, std::int32_t to, std::int32_t level)
{
    // A redirector shows another container's elements; the move belongs to that container.
    // The context is asked itself too: a redirector need not be a sortable container.
    auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(GetSortableContainer(level));
    // The context is tried only if the level has no container of its own; an ordinary container at
    // that level keeps the move for the base class.
    if (!redirector && !HasLevelContainer(level))
        redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(FContext);
    if (redirector) {
        // The indexes must be tested before the cast, since -1 would turn into 4294967295. A
        // negative index moves nothing, yet the call still counts as handled and the base class
        // does not see it.
        if (from >= 0 && to >= 0)
            (void)redirector->Move(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to),
                                   1);
        return;
    }
    TQXMEditControllerBlockObject::MoveElement(from, to, level);
}

// --- Actions ---

void TEditControllerQVBOBase::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                    TQXMEditControllerBase* sender,
                                                    TQXMEditControllerAction actionID,
                                                    TQXMECActionState state,
                                                    TQXMEditCtrlDragObject* params)
{
    // Pasted objects bring ids that are registered only once the paste is through; the
    // register checks nothing in between and rebuilds its caches once at the end. Only the
    // controller that runs the paste counts: its slaves hear the same states with the same
    // master and sender, and would suspend the checks once more each.
    if (master == this && sender == this && actionID == ecaPaste
        && (state == eatActionBegin || state == eatActionDone)) {
        Qvd_ns::IQVProject* project = GetActiveProject();
        // One call serves both states: the begin passes true and suspends the checks, the done
        // passes false and restores them. Both states have to arrive here, or the register stays
        // unchecked.
        if (Bo_ns::TItemRegister* items = project ? project->AsIR() : nullptr)
            items->SetNoIDCheck(state == eatActionBegin);
    }
    // The base class gets each notification, whether or not the id checks were switched, and only
    // after the switch.
    TQXMEditControllerBlockObject::DoOnNotifyActionState(master, sender, actionID, state, params);
}

bool TEditControllerQVBOBase::SetElementsProperty(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    const UString name = params->GetParamStr(ParamPropertyName);
    const Bo_ns::TQXMPropertyData value = params->GetParamData(ParamPropertyValue);
    const auto setOne = [this, &name, &value](const Bo_ns::TListObject& element) {
        // The target comes from GetActionObject, not from the entry itself, so a property set
        // reaches the same object as other actions do. A target without properties counts as 0,
        // unchanged.
        Bo_ns::IBlockObject* target = GetActionObject(element.GetEditObject(), ecaSetProperty);
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(target);
        if (!properties)
            return std::int32_t{0};
        return SetElementProperty(dynamic_cast<Bo_ns::IQXMEditObject*>(target), properties, name,
                                  value);
    };
    Bo_ns::TObjectsList& elements = params->GetSrcObjects();
    std::int32_t result = 0;
    // A single element passes its raw result on, while several are condensed to 0 or 1. For
    // example, a lone result of -1 stays -1, but -1, prChanged and 0 from three elements give 1.
    // An empty list gives 0.
    if (elements.Count() == 1) {
        result = setOne(elements.Front());
    } else {
        // There is no early exit: the loop must go on after the first change, because setOne does
        // the setting and the remaining elements still need their value.
        for (const Bo_ns::TListObject& element : elements) {
            if (setOne(element) == Bo_ns::prChanged)
                result = 1;
        }
    }
    (void)params->SetParam<std::int32_t>(ParamResProperty, result);
    // True means only that parameters were there to work on; whether a value changed has to be
    // read from ParamResProperty.
    return true;
}

void TEditControllerQVBOBase::MultiRename(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return;
    Bo_ns::TObjectsList& sources = params->GetSrcObjects();
    // Objects named by the action take precedence; the current selection is used only when the
    // action brings none.
    Bo_ns::TObjectsList* objects = sources.Empty() ? GetSelectedList() : &sources;
    UString label = u"<Base MultiRename>";
    // Only a single object gives its own info text. With none or several the preset label stays,
    // and a single entry that is no project object gives an empty label.
    if (objects && objects->Count() == 1) {
        Qvd_ns::IQVObject* object = AsQVObject(objects->Front().GetEditObject());
        label = object ? object->GetInfoText() : UString();
    }
    (void)params->SetParam<UString>(ParamLabelText, label);
}

bool TEditControllerQVBOBase::CanPasteClipboard(Bo_ns::IBlockObject* context)
{
    // The order matters: the null test protects GetCount, and the id check comes last because it
    // copies the clipboard's objects and searches the device's id spaces for each of their
    // providers.
    return FClipboard && FClipboard->GetCount() > 0 && HasClipboardContent(context)
           && CanAllocatePastedIDs(context);
}

void TEditControllerQVBOBase::DoAfterUndoStep(TQXMEditControllerAction /*actionID*/,
                                              TQXMEditCtrlDragObject* params)
{
    NotifyObjectsModified(this, params);
}

void TEditControllerQVBOBase::SendToApplication(Platform::UINT message,
                                                Platform::WPARAM wParam,
                                                Platform::LPARAM lParam)
{
    // The window's answer is discarded, so callers cannot tell a handled message from one that was
    // not sent for lack of a window.
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (app && app->GetHandle())
        (void)Platform::SendMessage(app->GetHandle(), message, wParam, lParam);
}

void TEditControllerQVBOBase::NotifyObjectsModified(IQXMEditController* controller,
                                                    TQXMEditCtrlDragObject* params)
{
    // Synchronous, so the main window has looked at the step before the action returns.
    SendToApplication(Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED,
                      reinterpret_cast<Platform::WPARAM>(controller),
                      reinterpret_cast<Platform::LPARAM>(params));
}

std::uint32_t TEditControllerQVBOBase::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    // The handler's value counts only if it returns true. If it writes to typeID but returns
    // false, the class's constant is still the answer.
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
