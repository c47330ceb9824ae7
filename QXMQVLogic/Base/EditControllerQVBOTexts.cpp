// The texts of a project controller's actions: what the undo list shows for an edit.

#include "EditControllerQVBOBase.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction SetAuthGroupAction = 201;
constexpr TQXMEditControllerAction SetLoadableToAction = 226;

/// The caption the editors show for the property of the manager; empty without one.
UString PropertyCaption(Bo_ns::IQXMPropertyManager& properties, const UString& name)
{
    // The application and its container provider can both be absent, so each is checked before
    // use. The caption is then empty and the undo text is built without it.
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    IQXMEditorContainerProvider* provider = app ? app->GetEditorContainerProvider() : nullptr;
    if (!provider)
        return UString();
    // The provider is asked with the manager's qualified name, not with the plain property name
    // that was passed in.
    return provider->GetPropertyCaption(properties.GetQualifiedName(&properties, name), u"");
}

UString LabelOf(const Bo_ns::IQXMEditObject* object)
{
    // A null object is accepted because the caller passes the result of a dynamic_cast, which can
    // fail.
    if (!object)
        return UString();
    UString label = object->GetLabel();
    return label.empty() ? object->GetName() : label;
}

}  // namespace

UString TEditControllerQVBOBase::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case SetAuthGroupAction:
        return u"Set Auth group";
    case SetLoadableToAction:
        return u"Set Loadable to";
    default:
        // Ids other than the two named above are left to the base class.
        return TQXMEditControllerBlockObject::GetActionTypeText(actionID);
    }
}

// Goes through the sources until one yields a target with properties, and builds the text from
// that one alone. Other actions, missing params and sources without a usable target leave the text
// empty, and the base class then supplies it.
UString TEditControllerQVBOBase::GetActionUndoText(TQXMEditControllerAction actionID,
                                                   TQXMEditCtrlDragObject* params)
{
    // The texts join what users typed: they are concatenated, never used as a pattern.
    UString text;
    if (params && (actionID == ecaSetProperty || actionID == ecaAssignItemID)) {
        Bo_ns::TObjectsList& sources = params->GetSrcObjects();
        // The text names an object by its label only for a single source; with several, the label
        // would fit just one of them.
        const bool single = sources.Count() == 1;
        for (const Bo_ns::TListObject& source : sources) {
            // The text is about the object GetActionObject returns for the source, not about the
            // source itself. A null result fails the cast below and the next source is tried.
            Bo_ns::IBlockObject* target = GetActionObject(source.GetEditObject(), actionID);
            auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(target);
            if (!properties)
                continue;
            const UString label = LabelOf(dynamic_cast<Bo_ns::IQXMEditObject*>(target));
            if (actionID == ecaSetProperty) {
                const UString name = params->GetParamStr(ParamPropertyName);
                const UString caption = PropertyCaption(*properties, name);
                // After the change the object's own text is the new value.
                const UString current = properties->GetPropertyText(name, nullptr, u"");
                if (single) {
                    UString value = params->GetParamStr(ParamPropertyValueStr);
                    // An empty value parameter falls back to the current text. With label Fader,
                    // caption Level and value 5 the result is: Set Fader Level '5'.
                    if (value.empty())
                        value = current;
                    text = u"Set " + label + u" " + caption + u" '" + value + u"'";
                } else {
                    // With several sources the value parameter is not read; the first usable
                    // target's current text stands for all of them, as in: Set Level '5'.
                    text = u"Set " + caption + u" '" + current + u"'";
                }
            } else {
                auto* provider = params->GetParam<Bo_ns::IItemIDProvider*>(ParamProvider);
                // Leaving the loop here keeps the text empty, so the base class text is used.
                if (!provider)
                    break;
                const UString caption =
                    PropertyCaption(*properties, params->GetParamStr(ParamProperty));
                const UString providerText =
                    provider->GetGenericText(dynamic_cast<const Bo_ns::IQXMClass*>(target));
                const bool assign = params->GetParam<bool>(ParamValue);
                // With provider text Key 3, label Fader and caption Control, a single source
                // gives: Assign Key 3 to Fader 'Control'. Several sources and a false flag give:
                // Unassign Key 3 from 'Control'.
                text = (assign ? u"Assign " : u"Unassign ") + providerText
                       + (assign ? u" to " : u" from ") + (single ? label + u" " : UString()) + u"'"
                       + caption + u"'";
            }
            break;
        }
    }
    if (text.empty())
        text = TQXMEditControllerBlockObject::GetActionUndoText(actionID, params);
    return text;
}

}  // namespace Qvlogic_ns
