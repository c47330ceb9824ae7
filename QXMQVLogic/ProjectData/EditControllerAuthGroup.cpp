// The authorisation-group list: its rows, the any-user row, and the check boxes that stand for
// the master's "AuthGroup" sets.

#include "EditControllerAuthGroup.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/AuthGroup.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr std::int32_t AuthGroupCheckBoxType = 2;
constexpr std::int32_t AuthGroupCheckedState = 2;

/// The group list of the active project's administration; null without one.
Bo_ns::IBlockObject* ProjectAuthGroups()
{
    Qvd_ns::IQVProject* project = TEditControllerQVBOBase::GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::IAdministration* administration = global ? global->GetAdministration() : nullptr;
    return administration ? administration->GetAuthGroups().AsVector() : nullptr;
}

Bo_ns::IItemIDProvider* AuthGroupProviderOf(Bo_ns::IQXMEditObject* object)
{
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(object);
    return providing ? providing->GetItemIDProvider() : nullptr;
}

}  // namespace

TEditControllerAuthGroup::TEditControllerAuthGroup(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerAuthGroup::~TEditControllerAuthGroup() = default;

std::uint32_t TEditControllerAuthGroup::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerAuthGroup::GetElementTypeName()
{
    return u"Authorisation Group";
}

bool TEditControllerAuthGroup::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* /*remote*/)
{
    if (Bo_ns::IBlockObject* groups = ProjectAuthGroups())
        context = groups;
    return context != FContext;
}

bool TEditControllerAuthGroup::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                      Bo_ns::IBlockObject*& context)
{
    return ResolveContext(context, remote);
}

bool TEditControllerAuthGroup::InitContext(TQXMEditControllerBase* /*remote*/)
{
    FAnyUserProvider = nullptr;
    Qvd_ns::IQVProject* project = GetActiveProject();
    if (Bo_ns::TItemRegister* items = project ? project->AsIR() : nullptr) {
        Bo_ns::IItemIDProvider* provider =
            items->FindProvider(Qvd_ns::GetIDScheme(Qvd_ns::TAdministration::AnyUserSchemeNumber),
                                nullptr, Qvd_ns::TAdministration::AnyUserID);
        FAnyUserProvider =
            provider ? dynamic_cast<Qvd_ns::IQVIDProvider*>(provider->GetOwner()) : nullptr;
    }
    auto* groups = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    const bool changed = groups != FGroups;
    FGroups = groups;
    return changed;
}

Bo_ns::IQXMEditObject* TEditControllerAuthGroup::AnyUserObject() const
{
    Qvd_ns::IQVObject* object = FAnyUserProvider ? FAnyUserProvider->AsQVO() : nullptr;
    return object ? object->AsEditObject() : nullptr;
}

void TEditControllerAuthGroup::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* parent,
                                               std::int32_t level)
{
    if (list && level == 0 && FAnyUserRow) {
        if (Bo_ns::IQXMEditObject* anyUser = AnyUserObject()) {
            auto* block = dynamic_cast<Bo_ns::IBlockObject*>(anyUser);
            list->Add(Bo_ns::TListObject(anyUser,
                                         block ? static_cast<std::int32_t>(block->GetID()) : 0,
                                         anyUser->GetLabel(), 0));
        }
    }
    TEditControllerQVBOBase::FillElementList(list, parent, level);
}

UString TEditControllerAuthGroup::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column == -1 ? 1 : column);
}

bool TEditControllerAuthGroup::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    if (auto* group = dynamic_cast<Qvd_ns::IAuthGroup*>(object)) {
        if (group->IsDefined() || FShowUnnamedGroups)
            return true;
    }
    return FAnyUserRow && object && object == AnyUserObject();
}

std::int32_t TEditControllerAuthGroup::GetCheckType(Bo_ns::IQXMEditObject* /*object*/)
{
    return !FAnyUserRow && FOptions.Contains(CheckBoxOption) ? AuthGroupCheckBoxType : 0;
}

std::int32_t TEditControllerAuthGroup::GetCheckState(Bo_ns::IQXMEditObject* object)
{
    Bo_ns::IItemIDProvider* provider = AuthGroupProviderOf(object);
    if (!provider || !FECSelect || FECSelect->GetSelectedCount() == 0)
        return 0;
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(FECSelect->GetFirstSelected());
    if (!properties || !properties->HasProperty(u"AuthGroup", false))
        return 0;
    auto* groups = properties->GetPropValue<Bo_ns::IItemIDRefBase>(u"AuthGroup");
    return groups && provider->IsProviderOf(groups) ? AuthGroupCheckedState : 0;
}

void TEditControllerAuthGroup::DoOnCheckStateChanged(Platform::WPARAM value)
{
    (void)SetElementCheckState(static_cast<std::int32_t>(static_cast<std::intptr_t>(value)));
}

bool TEditControllerAuthGroup::SetElementCheckState(std::int32_t state)
{
    if (IsGUIUpdating())
        return true;
    if (!FECSelect)
        return false;
    TQXMEditCtrlDragObject* params =
        FECSelect->CreateActionParams(SetAuthGroupAction, {}, true, true);
    if (!params)
        return false;
    (void)params->SetParam<Bo_ns::IQXMClass*>(
        ParamProvider, dynamic_cast<Bo_ns::IQXMClass*>(AuthGroupProviderOf(GetFirstSelected())));
    (void)params->SetParam<bool>(ParamValue, state == AuthGroupCheckedState);
    return FECSelect->PerformAction(SetAuthGroupAction, params);
}

}  // namespace Qvlogic_ns
