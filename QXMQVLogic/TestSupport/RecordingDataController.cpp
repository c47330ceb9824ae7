/*
 * Turns each requested action into a TRecordedAction appended to Actions, then either runs it or
 * answers with a preset result. Only ecaSetProperty reaches the base controller; other actions
 * have no effect beyond their record. IDs and Written are read-only extracts of that one log.
 */
#include "RecordingDataController.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/ListObjectC.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>

namespace Testing {

namespace {

// Looks for the parameter before reading it, so that an absent one gives nullopt and stays
// distinguishable from a recorded 0.
std::optional<std::int32_t> RecordedNumber(Qxm_ctrls::TQXMEditCtrlDragObject& params,
                                           const char16_t* name)
{
    Bo_ns::TQXMPropertyManager* manager = params.GetParams();
    if (!manager || !manager->FindProperty(name, false))
        return std::nullopt;
    return params.GetParamData(name).AsInt();
}

}  // namespace

bool TRecordingDataController::PerformAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                                             Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    TRecordedAction record;
    record.ID = static_cast<std::int32_t>(actionID);
    if (params) {
        record.PropertyName =
            Platform::UStringToUtf8(params->GetParamStr(Qxm_ctrls::ParamPropertyName));
        record.Index = RecordedNumber(*params, u"Index");
        record.NewPrioOffset = RecordedNumber(*params, u"NewPrioOffset");
        // A missing or different object makes the cast yield null, and NewLogic keeps its null
        // default.
        Bo_ns::TQXMPropertyData logic = params->GetParamData(u"NewLogicIDRef");
        if (auto* element = dynamic_cast<Bo_ns::TListObjectC*>(logic.AsObject()))
            record.NewLogic = element->GetEditObject();
        record.ValueText =
            Platform::UStringToUtf8(params->GetParamStr(Qxm_ctrls::ParamPropertyValue));
    }
    // Recorded before the action runs, so the entry is there during the base call and actions that
    // call triggers are listed after it. The record is moved from here and must not be read below.
    Actions.push_back(std::move(record));
    if (actionID == Qxm_ctrls::ecaSetProperty)
        return TEditControllerQVBOBase::PerformAction(actionID, params);
    return Answer;
}

std::vector<std::int32_t> TRecordingDataController::IDs() const
{
    std::vector<std::int32_t> ids;
    for (const TRecordedAction& action : Actions)
        ids.push_back(action.ID);
    return ids;
}

// Repeated names are kept: setting "A", running another action, then setting "A" again gives two
// entries.
std::vector<std::string> TRecordingDataController::Written() const
{
    std::vector<std::string> names;
    for (const TRecordedAction& action : Actions)
        if (action.ID == Qxm_ctrls::ecaSetProperty)
            names.push_back(action.PropertyName);
    return names;
}

}  // namespace Testing
