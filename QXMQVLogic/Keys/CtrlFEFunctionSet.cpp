// The encoder function set of one key: its context, columns, entry texts and sleep rule.

#include "CtrlFEFunctionSet.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Keys/Key.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr std::uint32_t NoFunction = 0xFFFF;

/// The value of the entry's property; -1 when it has none.
std::int64_t Value(Bo_ns::IQXMPropertyManager& entry, const char16_t* name)
{
    Bo_ns::IQXMProperty* property = entry.FindProperty(name, false);
    Bo_ns::TQXMPropertyData value;
    if (!property || !property->GetValue(value))
        return -1;
    return value.AsInt();
}

UString Text(Bo_ns::IQXMPropertyManager& entry, const char16_t* name)
{
    Bo_ns::IQXMProperty* property = entry.FindProperty(name, false);
    UString text;
    if (property)
        (void)property->GetValueText(text, nullptr);
    return text;
}

}  // namespace

TEditControllerFEFunctionSet::TEditControllerFEFunctionSet(Qxm_ctrls::IQXMEC_Container* owner,
                                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FFunctionSetID(KeyFunctionConstant(u"KeyFunction.EncFctSet"))
    , FFaderFunctionSetID(KeyFunctionConstant(u"KeyFunction.FaderEncFctSet"))
    , FKeepFunctionID(KeyFunctionConstant(u"FEF.DontChange"))
{}

TEditControllerFEFunctionSet::~TEditControllerFEFunctionSet() = default;

std::uint32_t TEditControllerFEFunctionSet::GetControllerTypeID() const
{
    return ControllerTypeID;
}

std::uint32_t TEditControllerFEFunctionSet::KeyFunctionConstant(Platform::UStringView name)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const UString wanted = Platform::UpperCase(name);
    const std::size_t dot = wanted.rfind(u'.');
    if (!database || dot == UString::npos)
        return NoFunction;
    Bo_ns::TObjectsList defines(u"FEFS_Defines", nullptr);
    (void)database->ListDefines(wanted.substr(0, dot), defines);
    for (const Bo_ns::TListObject& define : defines) {
        if (Platform::UpperCase(define.GetCaption()) == wanted)
            return static_cast<std::uint32_t>(define.GetID());
    }
    return NoFunction;
}

bool TEditControllerFEFunctionSet::IsFunctionSet(std::uint16_t functionID) const
{
    return functionID != NoFunction
           && (functionID == FFunctionSetID || functionID == FFaderFunctionSetID);
}

void TEditControllerFEFunctionSet::DoOnSetVisualizer(IVisualizer* visualizer, bool flag)
{
    TEditControllerQVBOBase::DoOnSetVisualizer(visualizer, flag);
    auto* tree = dynamic_cast<IVSTTreeView*>(visualizer);
    if (!tree || !tree->IsFilterableTree())
        return;
    tree->BeginColumnsUpdate();
    tree->RemoveColumns();
    tree->SetColumn(0, u"Encoder", 120, 0);
    tree->SetColumn(1, u"Function", 120, 0);
    tree->SetColumn(2, u"Parameter", 100, 0);
    tree->EndColumnsUpdate();
    tree->SetHeaderVisible(true);
    // One bus at a time: a function is chosen for the selected bus.
    FEnabledActions.Exclude(ecaMultiSelect);
}

void TEditControllerFEFunctionSet::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                         TQXMEditControllerBase* sender,
                                                         TQXMEditControllerAction actionID,
                                                         TQXMECActionState state,
                                                         TQXMEditCtrlDragObject* params)
{
    // The key's function changes under the list: it waits until the change is done.
    if (sender && sender != this && actionID == SetKeyFunctionAction) {
        const TQXMControllerMode mode = GetControllerMode();
        if (state == eatActionEnter && mode == TQXMControllerMode::cmEdit)
            Hibernate();
        else if (state == eatActionDone && mode == TQXMControllerMode::cmSleep)
            WakeUp(master);
    }
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

UString TEditControllerFEFunctionSet::GetElementText(Bo_ns::IQXMEditObject* object,
                                                     std::int32_t column,
                                                     std::int32_t& /*index*/)
{
    auto* entry = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    if (!entry || entry->FindProperty(u"EncBusIdx", false) == nullptr)
        return u"<NO properties>";
    switch (column) {
    case 0:
        return Platform::Format(u"Encoder bus %u",
                                static_cast<std::uint32_t>(Value(*entry, u"EncBusIdx")));
    case 1:
        return Text(*entry, u"function");
    case 2: {
        const std::int64_t parameter = Value(*entry, u"Parameter");
        if (parameter < 0)
            return {};
        // An 8-bit parameter counted from 1.
        const auto shown = static_cast<std::uint32_t>(static_cast<std::uint8_t>(parameter + 1));
        if (entry->FindProperty(u"EQNumber", false))
            return Platform::Format(u"EQ #%u", shown);
        if (entry->FindProperty(u"VFFNumber", false))
            return Platform::Format(u"VarFilter #%u", shown);
        if (entry->FindProperty(u"AuxBusNr", false))
            return Platform::Format(u"Aux Bus #%u", shown);
        return {};
    }
    default:
        return {};
    }
}

void TEditControllerFEFunctionSet::InitOptions()
{}

bool TEditControllerFEFunctionSet::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* key = dynamic_cast<Qvd_ns::IKey*>(GetContextObject());
    const bool changed = key != FKey;
    FKey = key;
    return changed;
}

bool TEditControllerFEFunctionSet::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                          Bo_ns::IBlockObject*& context)
{
    if (!remote || remote->GetSelectedCount() != 1)
        return false;
    Bo_ns::TListObject* first = remote->GetFirstSelectedLO();
    auto* key = first ? dynamic_cast<Qvd_ns::IKey*>(first->GetEditObject()) : nullptr;
    if (!key || !IsFunctionSet(key->GetFunctionID()))
        return false;
    context = dynamic_cast<Bo_ns::IBlockObject*>(key);
    return context != nullptr;
}

}  // namespace Qvlogic_ns
