#include "CtrlControlLinkCondition.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/Format.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction ConditionSupportedActions[] = {1,  3,  4,  5, 7,
                                                                             50, 52, 53, 54};

const TElementListMembers& ConditionMembers()
{
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerControlLinkCondition,
        .SupportedActions = ConditionSupportedActions,
        .LimitName = u"RESOURCE.MAX_CONTROL_LINK_CONDITIONS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Control Link Condition",
        .ClipboardClass = &Qvd_ns::ClassID_TControlLinkCondition,
    };
    return members;
}

}  // namespace

TEditControllerControlLinkCondition::TEditControllerControlLinkCondition(
    Qxm_ctrls::IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, ConditionMembers())
{}

Platform::UString TEditControllerControlLinkCondition::GetCaption()
{
    return TEditControllerQVBOBase::GetCaption();
}

void TEditControllerControlLinkCondition::InitOptions()
{
    TEditControllerElementList::InitOptions();
    FOptions.Include(Qxm_ctrls::ecoActionRows);
}

Platform::UString TEditControllerControlLinkCondition::GetDropPropertyName(std::int32_t column)
{
    switch (column) {
    case 1:
        return u"Trigger";
    case 2:
        return u"RemoteAddress";
    case 3:
        return u"RemoteModuleID";
    default:
        return {};
    }
}

Platform::UString TEditControllerControlLinkCondition::GetElementText(Bo_ns::IQXMEditObject* object,
                                                                      std::int32_t column,
                                                                      std::int32_t& index)
{
    auto* condition = dynamic_cast<Qvd_ns::IControlLinkCondition*>(object);
    if (!condition)
        return TEditControllerElementList::GetElementText(object, column, index);
    if (column == 0)
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    const Platform::UString name = GetDropPropertyName(column);
    Bo_ns::IQXMPropertyManager* properties = condition->AsQVO()->AsPropertyManager();
    if (name.empty() || !properties)
        return {};
    return properties->GetPropertyText(name, nullptr, u"");
}

TEditControllerElementList::TActionHandler TEditControllerControlLinkCondition::GetAddHandler()
{
    return [this] { OnAdd(); };
}

void TEditControllerControlLinkCondition::OnAdd()
{
    if (!GetVector())
        return;
    if (!BelowLimit()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_CONTROL_LINK_CONDITIONS, u"");
        return;
    }
    (void)PerformAction(Qxm_ctrls::ecaAdd, nullptr);
}

}  // namespace Qvlogic_ns
