#include "DraggedIDs.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <iterator>

namespace Qvlogic_ns {

using Platform::UString;
using Qvd_ns::TOFCondition;
using Qvd_ns::TSOFSource;

namespace {

struct TPropertyKind
{
    const char16_t* Name;
    TIDKind Kind;
};

constexpr TPropertyKind PropertyKinds[] = {
    {TOFCondition::ConditionName, TIDKind::Logic}, {TOFCondition::Source1Name, TIDKind::Audio},
    {TOFCondition::Source2Name, TIDKind::Audio},   {TOFCondition::Pot1Name, TIDKind::Pot},
    {TOFCondition::Pot2Name, TIDKind::Pot},        {TSOFSource::ConditionIDName, TIDKind::Logic},
    {TSOFSource::SourceIDName, TIDKind::Audio},    {TSOFSource::PotIDName, TIDKind::Pot},
};

template <class T>
std::unique_ptr<Bo_ns::IQXMClass> CopyOf(T* id)
{
    return id ? id->Clone() : nullptr;
}

}  // namespace

TIDKind KindOfProperty(const char16_t* property)
{
    const UString name = property ? UString(property) : UString();
    for (const TPropertyKind& entry : PropertyKinds) {
        if (name == entry.Name)
            return entry.Kind;
    }
    return TIDKind::None;
}

TDraggedKinds::TDraggedKinds(Qxm_ctrls::TQXMEditCtrlDragObject& drag)
{
    Bo_ns::TObjectsList& objects = drag.GetSrcObjects();
    Object = objects.Count() == 1 ? objects[0].GetEditObject() : nullptr;
    Logic = dynamic_cast<Qvd_ns::TLogicID*>(Object);
    Audio = dynamic_cast<Qvd_ns::TAudioID*>(Object);
    Pot = dynamic_cast<Qvd_ns::TPotID*>(Object);
}

TDraggedCopies::TDraggedCopies(const TDraggedKinds& kinds)
    : Logic(CopyOf(kinds.Logic))
    , Audio(CopyOf(kinds.Audio))
    , Pot(CopyOf(kinds.Pot))
{}

Bo_ns::IQXMClass* TDraggedCopies::Value() const
{
    return Audio ? Audio.get() : Logic ? Logic.get() : Pot.get();
}

bool TakesDragged(Bo_ns::IQXMPropertyManager* target,
                  const UString& property,
                  const TDraggedKinds& dragged)
{
    switch (KindOfProperty(property.c_str())) {
    case TIDKind::Audio: {
        auto* id = PropertyID<Qvd_ns::TAudioID>(target, property);
        return id && dragged.Audio && id->IsAccepted(dragged.Audio);
    }
    case TIDKind::Logic: {
        auto* id = PropertyID<Qvd_ns::TLogicID>(target, property);
        return id && dragged.Logic && id->IsAccepted(dragged.Logic, false);
    }
    case TIDKind::Pot: {
        auto* id = PropertyID<Qvd_ns::TPotID>(target, property);
        return id && dragged.Pot && id->IsAccepted(*dragged.Pot);
    }
    case TIDKind::None:
        break;
    }
    return false;
}

void AssignDragged(Bo_ns::IQXMPropertyManager* created,
                   const char16_t* property,
                   const TDraggedKinds& dragged)
{
    if (!property)
        return;
    switch (KindOfProperty(property)) {
    case TIDKind::Audio:
        if (auto* id = PropertyID<Qvd_ns::TAudioID>(created, property); id && dragged.Audio)
            (void)id->Assign(*dragged.Audio);
        break;
    case TIDKind::Logic:
        if (auto* id = PropertyID<Qvd_ns::TLogicID>(created, property); id && dragged.Logic)
            (void)id->AssignValue(*dragged.Logic);
        break;
    case TIDKind::Pot:
        if (auto* id = PropertyID<Qvd_ns::TPotID>(created, property); id && dragged.Pot)
            (void)id->Assign(*dragged.Pot);
        break;
    case TIDKind::None:
        break;
    }
}

TPickerShow PickerShowOf(Bo_ns::IQXMPropertyManager* properties, const char16_t* property)
{
    const UString name = property ? UString(property) : UString();
    switch (KindOfProperty(property)) {
    case TIDKind::Logic:
        return {Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW,
                reinterpret_cast<std::intptr_t>(static_cast<Qvd_ns::ILogicID*>(
                    PropertyID<Qvd_ns::TLogicID>(properties, name)))};
    case TIDKind::Audio:
        return {Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW,
                reinterpret_cast<std::intptr_t>(static_cast<Qvd_ns::IAudioID*>(
                    PropertyID<Qvd_ns::TAudioID>(properties, name)))};
    case TIDKind::Pot:
        return {Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW,
                reinterpret_cast<std::intptr_t>(
                    static_cast<Qvd_ns::IPotID*>(PropertyID<Qvd_ns::TPotID>(properties, name)))};
    case TIDKind::None:
        break;
    }
    return {};
}

void ReleaseSourcePickers(Qxm_ctrls::IQXMEditController* controller)
{
    const TPickerRelease release{controller, {}};
    for (const std::int32_t kind : {AudioPickerKind, LogicPickerKind, PotPickerKind})
        TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                                   reinterpret_cast<Platform::WPARAM>(&release),
                                                   static_cast<Platform::LPARAM>(kind));
}

void SetDropProperty(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject, const char16_t* property)
{
    (void)dragObject.SetParam(TEditControllerQVBOBase::DropPropertyParam, property);
}

UString TakeDropProperty(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject,
                         const char16_t* (*propertyOfColumn)(std::int32_t))
{
    const UString given = dragObject.GetParamStr(TEditControllerQVBOBase::DropPropertyParam);
    if (dragObject.GetParam<bool>(TEditControllerQVBOBase::AssignDirectParam) && !given.empty())
        return given;
    const char16_t* column = propertyOfColumn(dragObject.GetHitColumn());
    if (!column)
        return UString();
    SetDropProperty(dragObject, column);
    return column;
}

}  // namespace Qvlogic_ns
