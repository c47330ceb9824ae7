// The unit controller's life, context, element list and texts; its actions are in
// CtrliounitbaseActions.cpp.

#include "Ctrliounitbase.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TBUnitItemIdent;

namespace {

/// The number a device is known by in idents: its id in the project.
std::uint8_t DeviceNumberOfDevice(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? static_cast<std::uint8_t>(object->AsBO()->GetID()) : 0;
}

std::uint16_t UnitNumberOf(Qvd_ns::IIOUnit* unit)
{
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    return object ? static_cast<std::uint16_t>(object->AsBO()->GetID()) : 0;
}

/// The text of an ident's kind.
const char16_t* IdentKindText(const TBUnitItemIdent& ident)
{
    switch (ident.GetKind()) {
    case TBUnitItemIdent::KindUnit:
        return ident.GetUnit() != 0 && ident.GetPort() != 0 ? u"IOUnit Port" : u"IOUnit";
    case TBUnitItemIdent::KindKey:
        return u"IOUnit Key";
    case TBUnitItemIdent::KindDisplay:
        return u"IOUnit Display";
    case TBUnitItemIdent::KindEncoder:
        return u"IOUnit Encoder";
    default:
        return u"IOUnit Item UNKNOWN";
    }
}

}  // namespace

TECCtrlOUnitBaseData::TECCtrlOUnitBaseData()
    : UnitCtxtIdents(std::make_unique<Bo_ns::TObjectsList>(u"UnitCtxtIdents", nullptr))
{}

TQXMEditCtrlOUnitBase::TQXMEditCtrlOUnitBase(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FUnitData(std::make_unique<TECCtrlOUnitBaseData>())
    , FRemoteIdent(std::make_unique<TBUnitItemIdent>())
{
    for (const TQXMEditControllerAction id : {7,   50,  100, 101, 102, 103, 105, 106, 107, 108, 109,
                                              110, 111, 112, 113, 114, 115, 116, 118, 119, 121})
        FEnabledActions.Include(id);
    if (const auto* unitInit = dynamic_cast<const TQXMEditCtrlInitIOUnitBase*>(init))
        FView = unitInit->View;
}

TQXMEditCtrlOUnitBase::~TQXMEditCtrlOUnitBase()
{
    FLogicID.reset();
    if (FUnitEditController)
        FUnitEditController->Shutdown();
    FUnitEditController.reset();
    ClearContextIdents();
}

std::uint32_t TQXMEditCtrlOUnitBase::GetControllerTypeID() const
{
    if (FOnGetControllerTypeID) {
        std::uint32_t typeID = ControllerTypeID;
        if (FOnGetControllerTypeID(this, typeID))
            return typeID;
    }
    return ControllerTypeID;
}

void* TQXMEditCtrlOUnitBase::GetInterface(const Platform::TGUID& interfaceID)
{
    if (interfaceID == IQXMLogicTreeDest::InterfaceID)
        return static_cast<IQXMLogicTreeDest*>(this);
    return TEditControllerQVBOBase::GetInterface(interfaceID);
}

void TQXMEditCtrlOUnitBase::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    for (const TQXMEditControllerAction id :
         {7, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 118, 119, 121})
        FUndoActions.Include(id);
}

// ---- Context --------------------------------------------------------------------------------

bool TQXMEditCtrlOUnitBase::SetContextDevice(Qvd_ns::IBaseDevice* device, bool update)
{
    if (device == FContextDevice)
        return false;
    // A unit of another device cannot stay the context.
    Qvd_ns::IIOUnit* unit = CheckContextUnit();
    FContextDevice = device;
    if (unit && unit->AsQVO()->GetDevice() != device)
        (void)SetContextUnit(nullptr, false);
    FLogicID.reset();
    if (update)
        UpdateObjectsList();
    return true;
}

bool TQXMEditCtrlOUnitBase::SetContextUnit(Qvd_ns::IIOUnit* unit, bool update)
{
    if (unit == FContextUnit && (unit || FContextUnitNumber == 0)) {
        if (unit)
            (void)SetContextPort(0, update);
        return false;
    }
    (void)SetContextPort(0, false);
    if (unit)
        (void)SetContextDevice(unit->AsQVO()->GetDevice(), false);
    FContextUnit = unit;
    FContextUnitNumber = UnitNumberOf(unit);
    if (update)
        UpdateObjectsList();
    return true;
}

bool TQXMEditCtrlOUnitBase::SetContextPort(std::uint16_t port, bool update)
{
    if (port == FContextPort)
        return false;
    FContextPort = port;
    FRemoteIdent->SetIdent(0);
    FRemoteIdent->SetReferencedObject(nullptr);
    if (update)
        UpdateObjectsList();
    return true;
}

Qvd_ns::IIOUnit* TQXMEditCtrlOUnitBase::CheckContextUnit()
{
    // The number stays: it tells that the context was a unit.
    if (FContextUnit
        && (!FContextDevice || FContextDevice->GetIOUnit(FContextUnitNumber) != FContextUnit))
        FContextUnit = nullptr;
    return FContextUnit;
}

void TQXMEditCtrlOUnitBase::GetUnitItemIdent(TBUnitItemIdent& ident)
{
    (void)CheckContextUnit();
    const std::uint8_t device =
        FContextDevice && FContextUnit ? DeviceNumberOfDevice(FContextDevice) : std::uint8_t{0};
    ident.SetIdent(TBUnitItemIdent::PackIdent(device, TBUnitItemIdent::KindUnit,
                                              UnitNumberOf(FContextUnit), FContextPort));
    ident.SetReferencedObject(nullptr);
}

bool TQXMEditCtrlOUnitBase::IsContextPortConnected()
{
    return FUnitEditController && FUnitEditController->IsSelectedPortConnected();
}

bool TQXMEditCtrlOUnitBase::UpdateContextRemoteIdent()
{
    std::uint64_t peer = 0;
    if (IsContextPortConnected()) {
        const TBUnitItemIdent& selected = FUnitEditController->GetSelectedIdent();
        Qvd_ns::IIOUnit* unit = FindUnitOfIdent(selected);
        const std::uint32_t item = unit ? unit->GetConnectedItem(selected.GetPort()) : 0;
        if (item != 0)
            peer = TBUnitItemIdent::PackIdent(selected.GetDevice(), TBUnitItemIdent::KindUnit,
                                              static_cast<std::uint16_t>(item >> 16),
                                              static_cast<std::uint16_t>(item & 0xFFFF));
    }
    if (peer == FRemoteIdent->GetIdent())
        return false;
    FRemoteIdent->SetIdent(peer);
    return true;
}

bool TQXMEditCtrlOUnitBase::InitContext(TQXMEditControllerBase* remote)
{
    FLogicID.reset();
    Bo_ns::IBlockObject* context = GetContext();
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(context);
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(context);
    auto* remoteIdent =
        remote ? dynamic_cast<TBUnitItemIdent*>(remote->GetFirstSelected()) : nullptr;

    bool changed = false;
    if (unit) {
        changed = SetContextUnit(unit, false);
        if (remoteIdent) {
            if (remoteIdent->GetUnit() != 0 && remoteIdent->GetPort() != 0)
                changed |= SetContextPort(remoteIdent->GetPort(), false);
            changed |= !IsContextIdent(remoteIdent);
        }
    } else if (device) {
        changed = SetContextUnit(nullptr, false);
        changed |= SetContextDevice(device, false);
    } else {
        changed = SetContextUnit(nullptr, false);
        changed |= SetContextDevice(nullptr, false);
    }

    TBUnitItemIdent ident;
    GetUnitItemIdent(ident);
    TQXMUnitEditController* editor = GetUnitEditController(true);
    if (!changed && ident.GetIdent() == editor->GetSelectedIdent().GetIdent())
        return false;
    editor->SetDevice(FContextDevice);
    editor->SetSelectedUnit(ident);
    ClearContextIdents();
    if (remoteIdent) {
        for (const Bo_ns::TListObject& entry : *remote->GetSelectedList()) {
            if (auto* selected = dynamic_cast<TBUnitItemIdent*>(entry.GetEditObject()))
                AddContextIdent(*selected);
        }
    } else {
        AddContextIdent(editor->GetSelectedIdent());
    }
    return changed | UpdateContextRemoteIdent();
}

bool TQXMEditCtrlOUnitBase::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                   Bo_ns::IBlockObject*& context)
{
    if (!remote || remote != GetECSelect())
        return false;
    const std::uint32_t count = remote->GetSelectedCount();
    if (count == 0) {
        context = nullptr;
        return true;
    }
    if (count > 1)
        return false;
    Bo_ns::IQXMEditObject* selected = remote->GetFirstSelected();
    auto* ident = dynamic_cast<TBUnitItemIdent*>(selected);
    auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(selected);
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(selected);
    if (!unit && !device) {
        if (auto* master = dynamic_cast<TQXMEditCtrlOUnitBase*>(remote))
            unit = master->GetSelectedIOUnit();
    }
    if (unit || device) {
        if (ident && IsContextIdent(ident))
            return false;
        context = unit ? unit->AsQVO()->AsBO() : device->AsQVO()->AsBO();
        return true;
    }
    if (!ident || IsContextIdent(ident))
        return false;
    Qvd_ns::IQVProject* project = GetActiveProject();
    if (!project)
        return false;
    if (ident->GetUnit() != 0) {
        Qvd_ns::IIOUnit* found = project->FindUnit(Qvd_ns::ToUnitItemIdent(*ident));
        context = found ? found->AsQVO()->AsBO() : nullptr;
    } else {
        Qvd_ns::IBaseDevice* found = project->GetDevice(ident->GetDevice());
        context = found ? found->AsQVO()->AsBO() : nullptr;
    }
    return true;
}

void TQXMEditCtrlOUnitBase::ClearContextIdents()
{
    // Every entry owns its ident: the list's own release frees it.
    FUnitData->UnitCtxtIdents->ReleaseEditObjects();
}

void TQXMEditCtrlOUnitBase::AddContextIdent(const TBUnitItemIdent& ident)
{
    auto copy = std::make_unique<TBUnitItemIdent>(&ident);
    copy->AssignEditObject(ident);
    Bo_ns::TObjectsList& list = *FUnitData->UnitCtxtIdents;
    list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(copy.release()), 0, u"", 0));
    (void)list[list.Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
}

bool TQXMEditCtrlOUnitBase::IsContextIdent(const Bo_ns::IQXMEditObject* object)
{
    if (!object)
        return false;
    for (const Bo_ns::TListObject& entry : *FUnitData->UnitCtxtIdents) {
        Bo_ns::IQXMEditObject* held = entry.GetEditObject();
        if (held && held->IsSame(object))
            return true;
    }
    return false;
}

Qvd_ns::IIOUnit* TQXMEditCtrlOUnitBase::FindUnitOfIdent(const TBUnitItemIdent& ident)
{
    if (ident.GetUnit() == 0)
        return nullptr;
    if (FContextDevice)
        return FContextDevice->GetIOUnit(ident.GetUnit());
    Qvd_ns::IQVProject* project = GetActiveProject();
    return project ? project->FindUnit(Qvd_ns::ToUnitItemIdent(ident)) : nullptr;
}

Qvd_ns::IIOUnit* TQXMEditCtrlOUnitBase::UnitOfElement(Bo_ns::IQXMEditObject* object)
{
    if (auto* ident = dynamic_cast<TBUnitItemIdent*>(object)) {
        if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(ident->GetObject()))
            return unit;
        return FindUnitOfIdent(*ident);
    }
    return dynamic_cast<Qvd_ns::IIOUnit*>(object);
}

// ---- The unit edit controller -----------------------------------------------------------

void TQXMEditCtrlOUnitBase::CreateUnitEditController()
{
    if (FUnitEditController)
        return;
    FUnitEditController = NewUnitEditController();
    FUnitEditController->SetDevice(FContextDevice);
    TBUnitItemIdent ident;
    GetUnitItemIdent(ident);
    ident.SetPort(0);
    FUnitEditController->SetSelectedUnit(ident);
    FUnitEditController->SetItemStatusMask(static_cast<std::uint32_t>(FItemStatusFilter));
    FUnitEditController->SetOnGetUndoManager([this] { return GetUndoManager(); });
    FUnitEditController->SetOnSelect([this](TQXMUnitEditController* /*sender*/,
                                            const TBUnitItemIdent& selected,
                                            bool /*result*/) { OnUnitSelected(selected); });
}

std::unique_ptr<TQXMUnitEditController> TQXMEditCtrlOUnitBase::NewUnitEditController()
{
    return std::make_unique<TQXMUnitEditController>();
}

TQXMUnitEditController* TQXMEditCtrlOUnitBase::GetUnitEditController(bool create)
{
    if (create && !FUnitEditController)
        CreateUnitEditController();
    return FUnitEditController.get();
}

bool TQXMEditCtrlOUnitBase::SetItemStatusFilter(std::int32_t filter)
{
    if (filter == FItemStatusFilter)
        return false;
    FItemStatusFilter = filter;
    if (FUnitEditController)
        FUnitEditController->SetItemStatusMask(static_cast<std::uint32_t>(filter));
    return true;
}

bool TQXMEditCtrlOUnitBase::NormalizeSelectedIdent(TBUnitItemIdent& /*ident*/)
{
    return false;
}

void TQXMEditCtrlOUnitBase::OnUnitSelected(const TBUnitItemIdent& reported)
{
    TBUnitItemIdent ident(&reported);
    (void)NormalizeSelectedIdent(ident);
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    if (first && first->IsSame(&ident))
        return;
    if (Bo_ns::IQXMEditObject* element = FindObjectIndex(&ident, nullptr, nullptr)) {
        (void)ClearSelection(false);
        (void)Select(element, true);
    }
}

void TQXMEditCtrlOUnitBase::ListSwitchableParts(Bo_ns::TObjectsList& list)
{
    GetUnitEditController(true)->ListSwitchableParts(list);
}

bool TQXMEditCtrlOUnitBase::SelectPartType(const Bo_ns::TListObject& partType)
{
    return GetUnitEditController(true)->SelectPartType(partType);
}

void TQXMEditCtrlOUnitBase::ReportSelectionOf(Bo_ns::IQXMEditObject* object)
{
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    if (object && first && (object == first || object->IsSame(first)) && FOnMultiSelect)
        FOnMultiSelect(this, *GetSelectedList());
}

void TQXMEditCtrlOUnitBase::DoOnSelectChange()
{
    TEditControllerQVBOBase::DoOnSelectChange();
    if (!FUnitEditController)
        return;
    TBUnitItemIdent ident;
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    if (auto* selected = dynamic_cast<TBUnitItemIdent*>(first)) {
        ident.SetIdent(selected->GetIdent());
    } else if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(first)) {
        // A listed unit stands for its own ident.
        ident.SetIdent(TBUnitItemIdent::PackIdent(DeviceNumberOfDevice(FContextDevice),
                                                  TBUnitItemIdent::KindUnit, UnitNumberOf(unit),
                                                  0));
    }
    if (ident.GetIdent() != FUnitEditController->GetSelectedIdent().GetIdent())
        FUnitEditController->SetSelectedUnit(ident);
}

void TQXMEditCtrlOUnitBase::DoOnEditModeChange(TQXMControllerMode& newMode,
                                               TQXMControllerMode oldMode)
{
    TEditControllerQVBOBase::DoOnEditModeChange(newMode, oldMode);
    if ((newMode == TQXMControllerMode::cmOff || newMode == TQXMControllerMode::cmSleep)
        && FUnitEditController) {
        FUnitEditController->Shutdown();
        FUnitEditController.reset();
    }
}

// ---- Element list and texts ---------------------------------------------------------------

void TQXMEditCtrlOUnitBase::FillElementList(Bo_ns::TObjectsList* list,
                                            Bo_ns::TListObject* parent,
                                            std::int32_t /*level*/)
{
    if (!list || (parent && parent != GetRootListObject()))
        return;
    const auto add = [list](Qvd_ns::IIOUnit& unit) {
        Qvd_ns::IQVObject* object = unit.AsQVO();
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(object->AsEditObject()),
                                     static_cast<std::int32_t>(object->AsBO()->GetID()),
                                     UnitCaption(unit), 0));
    };
    if (Qvd_ns::IIOUnit* unit = CheckContextUnit()) {
        add(*unit);
        return;
    }
    // A context unit that went lists nothing rather than its whole device.
    if (FContextUnitNumber != 0 || !FContextDevice)
        return;
    Bo_ns::TBOBaseVector& units = *FContextDevice->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(units.GetByIndex(index)))
            add(*unit);
    }
}

bool TQXMEditCtrlOUnitBase::IsUnitListed(Qvd_ns::IIOUnit* unit)
{
    return unit && FindListObjectOf(unit->AsQVO()->AsBO(), nullptr, nullptr) != nullptr;
}

UString TQXMEditCtrlOUnitBase::GetElementText(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& index)
{
    if (auto* ident = dynamic_cast<TBUnitItemIdent*>(object))
        return ident->GetLabel();
    return TEditControllerQVBOBase::GetElementText(object, column, index);
}

UString TQXMEditCtrlOUnitBase::GetElementTypeName()
{
    auto* ident = dynamic_cast<TBUnitItemIdent*>(GetFirstSelected());
    if (!ident)
        return u"Empty IOUnitIdent";
    UString text = IdentKindText(*ident);
    Bo_ns::IQXMEditObject* referenced = ident->GetObject();
    // The user's labels are data, never a format of their own.
    text += Platform::Format(u"(%s)", referenced ? referenced->GetLabel() : ident->GetLabel());
    return text;
}

Qvd_ns::IQVObject* TQXMEditCtrlOUnitBase::AsQVObject(Bo_ns::IQXMEditObject* object)
{
    if (auto* ident = dynamic_cast<TBUnitItemIdent*>(object))
        return dynamic_cast<Qvd_ns::IQVObject*>(ident->GetObject());
    return dynamic_cast<Qvd_ns::IQVObject*>(object);
}

Qvd_ns::IQVObject* TQXMEditCtrlOUnitBase::GetQVObjectOfListObject(Bo_ns::TListObject* listObject)
{
    return listObject ? AsQVObject(listObject->GetEditObject()) : nullptr;
}

Qvd_ns::IIOUnit* TQXMEditCtrlOUnitBase::GetSelectedIOUnit()
{
    Qvd_ns::IQVObject* object = AsQVObject(GetFirstSelected());
    return object ? dynamic_cast<Qvd_ns::IIOUnit*>(object) : nullptr;
}

std::int32_t TQXMEditCtrlOUnitBase::GetSelectedIdentKinds()
{
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    if (!first)
        return 0;
    std::int32_t kinds = 0;
    for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
        if (auto* ident = dynamic_cast<TBUnitItemIdent*>(entry.GetEditObject()))
            kinds |= ident->GetKind();
    }
    return kinds;
}

bool TQXMEditCtrlOUnitBase::RestoreAutoSelection(TECIndexSet& indices)
{
    Bo_ns::TObjectsList& idents = *FUnitData->UnitCtxtIdents;
    if (GetControllerMode() == TQXMControllerMode::cmEdit && idents.Count() != 0) {
        std::int32_t index = -1;
        if (FindObjectIndex(idents[0].GetEditObject(), &index, nullptr) && index >= 0) {
            indices.insert(static_cast<std::uint32_t>(index));
            return true;
        }
    }
    return TEditControllerQVBOBase::RestoreAutoSelection(indices);
}

bool TQXMEditCtrlOUnitBase::SetElementLabel(Bo_ns::IQXMEditObject* object,
                                            const UString& label,
                                            TQXMEditCtrlDragObject* params)
{
    Qvd_ns::IQVObject* target = AsQVObject(object);
    auto* unit = target ? dynamic_cast<Qvd_ns::IIOUnit*>(target) : nullptr;
    if (!unit)
        return TEditControllerQVBOBase::SetElementLabel(object, label, params);
    const bool changed =
        unit->AsQVO()->AsPropertyManager()->SetPropValue(u"Label", label) == Bo_ns::prChanged;
    RefreshObjectGUI(true);
    DoOnSelectChange();
    return changed;
}

// ---- The logic source frame's destination --------------------------------------------------

Qvd_ns::ILogicID* TQXMEditCtrlOUnitBase::GetLogicTreeDestID()
{
    if (!FLogicID && FContextDevice)
        FLogicID =
            std::make_unique<Qvd_ns::TLogicID>(FContextDevice->AsQVO()->AsBO(), nullptr, u"", 5);
    return FLogicID.get();
}

}  // namespace Qvlogic_ns
