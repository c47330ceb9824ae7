#include "CtrlGlobalLabel.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Global/Ctrlglobalres.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction GlobalLabelSupportedActions[] = {1, 3, 4, 5, 7, 50, 52};

// The properties of the columns 1 to 3.
constexpr const char16_t* ColumnProperties[] = {u"Name", u"Value", u"MasterDevice"};

}  // namespace

TEditControllerGlobalLabel::TEditControllerGlobalLabel(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : GlobalLabelSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerGlobalLabel::~TEditControllerGlobalLabel() = default;

std::uint32_t TEditControllerGlobalLabel::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerGlobalLabel::ResolveContext(Bo_ns::IBlockObject*& context,
                                                TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    auto* labels = global ? dynamic_cast<Bo_ns::IBlockObject*>(global->GetGlobalLabels()) : nullptr;
    if (!labels)
        return false;
    context = labels;
    return true;
}

bool TEditControllerGlobalLabel::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* labels = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    const bool changed = labels != FLabels;
    FLabels = labels;
    return changed;
}

UString TEditControllerGlobalLabel::GetCaption()
{
    return u"Global Labels";
}

UString TEditControllerGlobalLabel::GetElementTypeName()
{
    return u"Global Label.";
}

UString TEditControllerGlobalLabel::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    auto* label = dynamic_cast<Qvd_ns::IGlobalLabel*>(object);
    if (!label)
        return UString();
    if (column == 0)
        return Platform::Format(u"%u", label->AsQVO()->AsBO()->GetID());
    Bo_ns::IQXMPropertyManager* properties = label->AsQVO()->AsPropertyManager();
    if (column < 1 || column > 3 || !properties)
        return UString();
    return properties->GetPropertyText(ColumnProperties[column - 1], nullptr, u"");
}

bool TEditControllerGlobalLabel::HasRoomForLabel() const
{
    return FLabels && FLabels->Size() < LastLabelID - FirstLabelID + 1;
}

bool TEditControllerGlobalLabel::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoomForLabel();
    case ecaPaste:
        return HasRoomForLabel() && TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerGlobalLabel::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    AddRemoveAndClipboardActions(*this);
}

bool TEditControllerGlobalLabel::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TGlobalLabel);
}

bool TEditControllerGlobalLabel::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                 TQXMEditCtrlDragObject* params,
                                                 Bo_ns::IQXMEditObject* source)
{
    // Asked before the insert: the new label is in the vector afterwards.
    const Bo_ns::IIDSpace* ids = FLabels ? FLabels->GetIDSpace() : nullptr;
    const std::uint32_t id =
        ids ? ids->GetHighestUniqueID(FirstLabelID, LastLabelID) : FirstLabelID;
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    RenumberNewElement(newObject, id);
    return true;
}

}  // namespace Qvlogic_ns
