#include "UnitEditController.h"

#include "PartsBrowseViewIntf.h"
#include "UECFilterCompat.h"
#include "UECUnitHelpers.h"
#include "UnitDragCtrlObj.h"
#include "UnitPartQueries.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <cstddef>
#include <span>

namespace Qvlogic_ns {

using Qvd_ns::IIOUnit;
using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TIOUnit;
using Qvd_ns::TUnitItemIdent;

namespace {

constexpr std::uint32_t ViewUpdateLog = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t SelectionLog = Qxminfo_ns::LogControlsSelection | Qxminfo_ns::LogLevelInfo;

Platform::UString UnitNameOf(IIOUnit* unit)
{
    TIOUnit* object = UECUnitObject(unit);
    return object ? object->GetUnitName(false) : Platform::UString();
}

}  // namespace

std::uint8_t UECDeviceNumber(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? static_cast<std::uint8_t>(object->AsBO()->GetID()) : 0;
}

Platform::UString UECDeviceName(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsBO()->GetUniqueName() : Platform::UString();
}

std::uint16_t UECUnitNumber(IIOUnit* unit)
{
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    return object ? static_cast<std::uint16_t>(object->AsBO()->GetID()) : 0;
}

TIOUnit* UECUnitObject(IIOUnit* unit)
{
    return unit ? unit->AsIOUnitObject() : nullptr;
}

bool UECIsExcluded(const IIOUnit& unit)
{
    return unit.IsExcluded(1) || unit.IsExcluded(2) || unit.IsExcluded(3);
}

bool UECApplyPartMode(IIOUnit& unit, std::uint32_t mode)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
    if (!database || !part)
        return false;
    return unit.SetModeBits(PartModeBits(*database, part, mode), 0xFFFFFFFF);
}

TUECDeleteUnitViewsScope::TUECDeleteUnitViewsScope(TQXMUnitEditController& controller)
    : FController(controller)
{
    FController.BeginDeleteUnitViews();
}

TUECDeleteUnitViewsScope::~TUECDeleteUnitViewsScope()
{
    FController.EndDeleteUnitViews();
}

TQXMUnitEditController::TQXMUnitEditController()
    : FFilterTask(std::make_unique<TUECFilterCompat>(this))
{
    // The toolkit's factory decodes the picture; without it or the resource the list stays
    // empty.
    const std::span<const std::byte> bytes = Platform::Resources::Find("BITMAP", "BMP_UECACTS");
    Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
    if (factory && !bytes.empty())
        if (std::shared_ptr<Platform::Ui::IBitmap> picture = factory->Decode(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                Platform::Ui::TImageKind::ikBitmap, FImages.GetWidth(), FImages.GetHeight()))
            (void)FImages.Add(std::move(picture));
    SetImages(&FImages);
    auto action = std::make_unique<Platform::Ui::TAction>();
    action->SetCaption(u"New unit");
    action->SetCategory(u"QXM_UEC");
    action->SetName(Platform::Format(u"actQXM%s_UnitNew", FName));
    (void)Add(std::move(action));
}

TQXMUnitEditController::~TQXMUnitEditController()
{
    // A run still queued would end on a controller that is gone.
    FFilterTask->Detach();
    if (FPartsBrowseView)
        FPartsBrowseView->SetPartsBrowseCallback(nullptr);
}

// ---- Set-up, views and the selection ----------------------------------------------------------

void TQXMUnitEditController::SetAsyncManager(Qxmthreads_ns::IQXMAsyncService* manager)
{
    FAsyncManager = manager;
    DoChangeAsyncManager();
}

void TQXMUnitEditController::DoChangeAsyncManager()
{
    FFilterTask->SetService(FAsyncManager);
}

TUECFilterCompat* TQXMUnitEditController::GetFilterTask()
{
    return FFilterTask.get();
}

void TQXMUnitEditController::Shutdown()
{
    if (TUECFilterCompat* task = GetFilterTask())
        task->Detach();
    const std::vector<TQXMUnitsEditViewInterf*> views = std::move(FData.Views);
    FData.Views.clear();
    for (TQXMUnitsEditViewInterf* view : views)
        view->OnEditControllerShutdown();
    if (FPartsBrowseView)
        FPartsBrowseView->SetPartsBrowseCallback(nullptr);
    FDevice = nullptr;
    FPartsBrowseView = nullptr;
    FSelectedUnit = nullptr;
    FData.SelectedIdent.SetIdent(0);
    FData.SelectedIdent.SetReferencedObject(nullptr);
}

void TQXMUnitEditController::SetDevice(Qvd_ns::IBaseDevice* device)
{
    if (device == FDevice)
        return;
    FSelectedUnit = nullptr;
    FData.SelectedIdent.SetIdent(0);
    FData.SelectedIdent.SetReferencedObject(nullptr);
    FDevice = device;
}

void TQXMUnitEditController::LoseSelectedUnit(std::uint32_t number)
{
    if (number == 0)
        return;
    if (FData.SelectedIdent.GetUnit() == number)
        FData.SelectedIdent.SetReferencedObject(nullptr);
    if (FSelectedUnit && UECUnitNumber(FSelectedUnit) == number)
        FSelectedUnit = nullptr;
}

void TQXMUnitEditController::SetSelectedUnit(const TBUnitItemIdent& ident)
{
    // A unit deleted and another made under its number is a new selection.
    TIOUnit* unit = UnitOf(ident.GetUnit());
    if (ident.GetIdent() == FData.SelectedIdent.GetIdent() && UECUnitObject(FSelectedUnit) == unit)
        return;
    FData.SelectedIdent.SetIdent(ident.GetIdent());
    FSelectedUnit = unit;
    FData.SelectedIdent.SetReferencedObject(unit);
    Qxminfo_ns::LogMessage(SelectionLog, u"Selected Unit Ident(%u.%u) Ptr(%p) Name(%s)",
                           static_cast<std::uint32_t>(ident.GetUnit()),
                           static_cast<std::uint32_t>(ident.GetPort()),
                           static_cast<const void*>(unit), UnitNameOf(unit));
    const TUnitItemIdent plain = Qvd_ns::ToUnitItemIdent(FData.SelectedIdent);
    for (TQXMUnitsEditViewInterf* view : std::vector(FData.Views))
        view->OnSelectedUnitPortChanged(plain);
    if (FOnSelect)
        FOnSelect(this, FData.SelectedIdent, true);
    UpdatePartsFilter(true);
}

void TQXMUnitEditController::OnViewSelectionChanged(TQXMUnitsEditViewInterf* view)
{
    if (!view)
        return;
    const TUnitItemIdent ident = view->GetSelectedIdent();
    SetSelectedUnit(
        TBUnitItemIdent(ident, static_cast<std::uint16_t>(view->GetSelectedType()), nullptr));
}

std::int32_t TQXMUnitEditController::RegisterView(TQXMUnitsEditViewInterf* view)
{
    if (!view)
        return 0;
    FData.Views.push_back(view);
    return view->UpdateView();
}

void TQXMUnitEditController::UnregisterView(TQXMUnitsEditViewInterf* view)
{
    auto found = std::ranges::find(FData.Views, view);
    if (found != FData.Views.end())
        FData.Views.erase(found);
}

void TQXMUnitEditController::UpdateViews()
{
    Qxminfo_ns::LogMessage(ViewUpdateLog, u"UEC::UpdateViews - begin ...");
    // A view may leave while it updates.
    for (TQXMUnitsEditViewInterf* view : std::vector(FData.Views))
        (void)view->UpdateView();
    if (FOnViewUpdate)
        FOnViewUpdate(this);
    Qxminfo_ns::LogMessage(ViewUpdateLog, u"UEC::UpdateViews - end ...");
}

void TQXMUnitEditController::BeginDeleteUnitViews()
{
    for (TQXMUnitsEditViewInterf* view : FData.Views)
        view->BeginDeleteUnit();
}

void TQXMUnitEditController::EndDeleteUnitViews()
{
    for (TQXMUnitsEditViewInterf* view : FData.Views)
        view->EndDeleteUnit();
}

std::int32_t TQXMUnitEditController::QueryEditAccept(std::int32_t a,
                                                     std::int32_t b,
                                                     std::int32_t c,
                                                     std::int32_t d)
{
    return DoQueryEditAccept(a, b, c, d);
}

std::int32_t TQXMUnitEditController::DoQueryEditAccept(std::int32_t /*a*/,
                                                       std::int32_t /*b*/,
                                                       std::int32_t /*c*/,
                                                       std::int32_t /*d*/)
{
    return uer_NotAccepted;
}

void TQXMUnitEditController::OnViewNotify(TQXMUnitsEditViewInterf* /*view*/,
                                          std::int32_t /*a*/,
                                          std::int32_t /*b*/)
{}

Bo_ns::IUndoManager* TQXMUnitEditController::QueryUndoManager() const
{
    return FOnGetUndoManager ? FOnGetUndoManager() : nullptr;
}

void TQXMUnitEditController::EditStopped(const TUECEditStopSource& source)
{
    if (FOnEditStop)
        FOnEditStop(source);
}

// ---- Units and ports --------------------------------------------------------------------------

TIOUnit* TQXMUnitEditController::UnitOf(std::uint32_t number) const
{
    return FDevice && number != 0 ? UECUnitObject(FDevice->GetIOUnit(number)) : nullptr;
}

std::int32_t TQXMUnitEditController::GetUnitCount()
{
    return FDevice ? static_cast<std::int32_t>(FDevice->GetIOUnits().AsVector()->Size()) : 0;
}

IIOUnit* TQXMUnitEditController::GetUnit(std::int32_t index)
{
    if (!FDevice || index < 0 || index >= GetUnitCount())
        return nullptr;
    return dynamic_cast<IIOUnit*>(
        FDevice->GetIOUnits().AsVector()->GetByIndex(static_cast<std::uint32_t>(index)));
}

IIOUnit* TQXMUnitEditController::GetUnitByNumber(std::uint32_t number)
{
    return FDevice && number != 0 ? FDevice->GetIOUnit(number) : nullptr;
}

void TQXMUnitEditController::AppendIdents(const Bo_ns::TObjectsList& list,
                                          std::vector<TUnitItemIdent>& idents)
{
    const std::uint8_t device = UECDeviceNumber(FDevice);
    for (const Bo_ns::TListObject& entry : list) {
        TUnitItemIdent ident(static_cast<std::uint32_t>(entry.GetData()));
        ident.Device = device;
        idents.push_back(ident);
    }
}

void TQXMUnitEditController::ListCompatibleUnits(const TUnitItemIdent& ident,
                                                 std::vector<TUnitItemIdent>& idents,
                                                 bool flag)
{
    Bo_ns::TObjectsList list(u"CNUP_CmptUnts", nullptr);
    if (ListCompatibleUnitObjects(ident, list, flag) > 0)
        AppendIdents(list, idents);
}

std::int32_t TQXMUnitEditController::ListCompatibleUnitObjects(const TUnitItemIdent& ident,
                                                               Bo_ns::TObjectsList& list,
                                                               bool flag)
{
    TIOUnit* unit = UnitOf(ident.Unit);
    if (!unit || ident.Item == 0)
        return 0;
    return FDevice->ListCompatibleUnits(static_cast<std::uint16_t>(ident.Item), *unit, list, flag);
}

void TQXMUnitEditController::ListCompatibleUnitsForPort(IIOUnit* unit,
                                                        std::uint16_t port,
                                                        std::vector<TUnitItemIdent>& idents)
{
    DoListCompatibleUnitsForPort(unit, port, idents);
}

void TQXMUnitEditController::DoListCompatibleUnitsForPort(IIOUnit* unit,
                                                          std::uint16_t port,
                                                          std::vector<TUnitItemIdent>& idents)
{
    if (!FDevice || !unit || port == 0)
        return;
    Bo_ns::TObjectsList list(u"CNUP4P_CmptUnts", nullptr);
    if (FDevice->ListCompatibleUnitsOfInterface((std::uint32_t{UECUnitNumber(unit)} << 16) | port,
                                                0, list, false, true)
        > 0)
        AppendIdents(list, idents);
}

IIOUnit*
TQXMUnitEditController::GetConnectedUnit(IIOUnit* unit, std::uint32_t port, std::uint32_t& farPort)
{
    farPort = 0;
    TIOUnit* object = UECUnitObject(unit);
    return object && port != 0 ? object->GetConnectedPort(port, farPort) : nullptr;
}

bool TQXMUnitEditController::GetPortPeer(IIOUnit* unit,
                                         std::uint32_t port,
                                         bool resolveMapping,
                                         std::uint32_t& peerPort,
                                         IIOUnit*& peerUnit)
{
    peerPort = 0;
    peerUnit = nullptr;
    if (!unit || UnitOf(UECUnitNumber(unit)) != UECUnitObject(unit))
        return false;
    TIOUnit* peer = UECUnitObject(GetConnectedUnit(unit, port, peerPort));
    if (!peer)
        return false;
    if (resolveMapping)
        peer = peer->GetMappedPort(peerPort);
    peerUnit = peer;
    return true;
}

bool TQXMUnitEditController::GetAutoConnectPeer(IIOUnit* unit,
                                                std::uint32_t port,
                                                std::uint32_t& peerPort,
                                                IIOUnit*& peerUnit)
{
    peerPort = 0;
    peerUnit = nullptr;
    TIOUnit* object = UECUnitObject(unit);
    if (!object || UnitOf(UECUnitNumber(unit)) != object)
        return false;
    std::uint32_t autoPort = object->GetAutoConnectPorts(port);
    if (autoPort == 0)
        return false;
    TIOUnit* holder = object->ResolveMappedPort(autoPort);
    if (!holder)
        return false;
    peerPort = autoPort;
    peerUnit = holder;
    return true;
}

bool TQXMUnitEditController::GetStandardPort(IIOUnit* console,
                                             std::uint32_t mountPort,
                                             std::uint32_t& port,
                                             IIOUnit*& unit)
{
    return GetAutoConnectPeer(console, mountPort, port, unit);
}

TUnitItemIdent TQXMUnitEditController::GetSelectedPortPeer(bool resolveMapping)
{
    const std::uint16_t kind = FData.SelectedIdent.GetKind();
    if (!FSelectedUnit || FData.SelectedIdent.GetPort() == 0 || (kind & 0x41) == 0)
        return {};
    std::uint32_t peerPort = 0;
    IIOUnit* peer = nullptr;
    if (!GetPortPeer(FSelectedUnit, FData.SelectedIdent.GetPort(), resolveMapping, peerPort, peer)
        || !peer)
        return {};
    return TUnitItemIdent(UECDeviceNumber(FDevice), UECUnitNumber(peer),
                          static_cast<std::int16_t>(peerPort));
}

bool TQXMUnitEditController::IsSelectedUnitPortConnected(std::uint16_t port)
{
    std::uint32_t farPort = 0;
    return FSelectedUnit && port != 0 && GetConnectedUnit(FSelectedUnit, port, farPort);
}

bool TQXMUnitEditController::IsSelectedPortConnected()
{
    return FSelectedUnit && IsSelectedUnitPortConnected(FData.SelectedIdent.GetPort());
}

bool TQXMUnitEditController::IsUnitUsable(std::uint32_t number)
{
    IIOUnit* unit = GetUnitByNumber(number);
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    if (!object || !Bo_ns::IBlockObject::IsBlockObject(object->AsBO(), "UEC::IsUnitUsable"))
        return false;
    return !unit->IsExcluded(2) && !unit->IsExcluded(3);
}

bool TQXMUnitEditController::CanDeleteUnit(std::uint32_t unitNumber)
{
    IIOUnit* unit = GetUnitByNumber(unitNumber);
    return unit && unit->IsRemovable();
}

// ---- Direct edits -----------------------------------------------------------------------------

bool TQXMUnitEditController::ConnectPorts(IIOUnit* unitA,
                                          std::uint32_t portA,
                                          std::uint32_t portB,
                                          IIOUnit* unitB)
{
    TIOUnit* a = UnitOf(UECUnitNumber(unitA));
    TIOUnit* b = UnitOf(UECUnitNumber(unitB));
    if (!a || !b || a != UECUnitObject(unitA) || b != UECUnitObject(unitB))
        return false;
    if (!a->ConnectPart(portA, *b, portB, 0))
        return false;
    UpdateViews();
    return true;
}

std::int32_t TQXMUnitEditController::ConnectSelectedPort(const TUnitItemIdent& target)
{
    SetLastEdit(uet_ConnectUnit, uer_Failed);
    const std::uint16_t item = FData.SelectedIdent.GetPort();
    if (!FDevice || !FSelectedUnit || item == 0 || target.Item == 0)
        return FLastEditResult;
    if (!ConnectPorts(FSelectedUnit, item, static_cast<std::uint16_t>(target.Item),
                      GetUnitByNumber(target.Unit)))
        return FLastEditResult;
    FLastEditResult = uer_Success;
    UpdateViews();
    FireEditStop();
    return FLastEditResult;
}

std::int32_t TQXMUnitEditController::ReconnectSelectedPort(const TUnitItemIdent& target)
{
    SetLastEdit(uet_ReConnectUnit, uer_Failed);
    const std::uint16_t item = FData.SelectedIdent.GetPort();
    std::uint32_t peerPort = 0;
    IIOUnit* peer = nullptr;
    if (!FDevice || !FSelectedUnit || item == 0
        || !GetPortPeer(FSelectedUnit, item, false, peerPort, peer))
        return FLastEditResult;
    TIOUnit* peerObject = UECUnitObject(peer);
    if (!peerObject || !peerObject->DisconnectPort(peerPort))
        return FLastEditResult;
    if (!ConnectPorts(FSelectedUnit, item, static_cast<std::uint16_t>(target.Item),
                      GetUnitByNumber(target.Unit)))
        return FLastEditResult;
    FLastEditResult = uer_Success;
    UpdateViews();
    FireEditStop();
    return FLastEditResult;
}

std::int32_t TQXMUnitEditController::DisconnectSelectedPort()
{
    SetLastEdit(uet_DisconnectUnit, uer_Failed);
    const std::uint16_t item = FData.SelectedIdent.GetPort();
    std::uint32_t peerPort = 0;
    IIOUnit* peer = nullptr;
    if (!FDevice || !FSelectedUnit || item == 0
        || !GetPortPeer(FSelectedUnit, item, false, peerPort, peer))
        return FLastEditResult;
    TIOUnit* peerObject = UECUnitObject(peer);
    if (!peerObject || !peerObject->DisconnectPort(peerPort))
        return FLastEditResult;
    FLastEditResult = uer_Success;
    UpdateViews();
    FireEditStop();
    return FLastEditResult;
}

std::int32_t TQXMUnitEditController::DeleteUnit(IIOUnit* unit)
{
    SetLastEdit(uet_DeleteUnit, uer_Failed);
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    if (!device)
        device = FDevice;
    if (unit && device) {
        const std::uint16_t number = UECUnitNumber(unit);
        // A wizard device keeps a fader channel for each channel of its units; they go with
        // the unit, and only once the unit is gone.
        std::vector<std::uint32_t> faderChannels;
        Qvd_ns::IAudio* audio = device->GetAudio();
        TIOUnit* unitObject = UECUnitObject(unit);
        if (FDevice && FDevice->IsWizTypeOneProperty() && audio && unitObject) {
            Bo_ns::TObjectsList signals(u"IOUDelSigs", nullptr);
            (void)unitObject->ListPortSignals(TUnitItemIdent(), 0xC0000001u, signals);
            for (const Bo_ns::TListObject& entry : signals) {
                auto* channel =
                    dynamic_cast<Qvd_ns::IQVChannel*>(entry.GetObject<Bo_ns::IQXMClass>());
                Qvd_ns::IFaderCh* faderCh = channel ? audio->FindFaderChBySource(channel) : nullptr;
                if (faderCh && faderCh->AsQVO())
                    faderChannels.push_back(faderCh->AsQVO()->AsBO()->GetID());
            }
        }
        // The parts filter reads the units on its worker: a run ends before one of them goes,
        // and one starts again on what is left.
        TUECFilterCompat* filter = GetFilterTask();
        if (filter)
            filter->Cancel();
        TUECDeleteUnitViewsScope locked(*this);
        if (UECDeviceNumber(device) != 0 && FData.SelectedIdent.GetDevice() != 0
            && FData.SelectedIdent.GetUnit() == number)
            FData.SelectedIdent.SetReferencedObject(nullptr);
        if (unit == FSelectedUnit)
            FSelectedUnit = nullptr;
        if (number != 0 && device->DeleteIOUnit(number)) {
            for (const std::uint32_t faderCh : faderChannels)
                (void)audio->DeleteFaderCh(faderCh);
            FLastEditResult = uer_Success;
        }
        if (filter)
            UpdatePartsFilter(true);
    }
    FireEditStop();
    return FLastEditResult;
}

std::uint32_t TQXMUnitEditController::ListUnitModes(Qvd_ns::IIOUnit* unit,
                                                    Bo_ns::TObjectsList& modes)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    if (!database || !part)
        return 0;
    const std::uint32_t before = modes.Count();
    return database->ListPartModes(part, modes) - before;
}

bool TQXMUnitEditController::SetUnitMode(IIOUnit* unit, std::uint32_t mode, std::uint32_t mask)
{
    const std::int32_t result = unit && unit->SetModeBits(mode, mask) ? uer_Success : uer_Failed;
    if (unit && unit == FSelectedUnit) {
        SetLastEdit(uet_SetUnitMode, result);
        FireEditStop();
    }
    return result == uer_Success;
}

// ---- Operations of the I/O-unit editors -------------------------------------------------------

void TQXMUnitEditController::ListMountPlaces(std::uint32_t partType,
                                             std::uint32_t /*mode*/,
                                             TUnitIdentSet& idents,
                                             Platform::UStringView /*keyword*/)
{
    if (!FDevice)
        return;
    const std::uint8_t device = UECDeviceNumber(FDevice);
    for (std::int32_t index = 0; index < GetUnitCount(); ++index) {
        TIOUnit* unit = UECUnitObject(GetUnit(index));
        if (!unit)
            continue;
        Bo_ns::TObjectsList ports(u"UEC_MOUNTPORTS", nullptr);
        (void)unit->ListPortInterfaces(ports);
        for (const Bo_ns::TListObject& entry : ports) {
            const auto port = static_cast<std::uint32_t>(entry.GetID());
            if (unit->GetConnectedItem(port) == 0
                && unit->GetInterfaceComponent(port, partType, u""))
                idents.insert(TBUnitItemIdent::PackIdent(device, TBUnitItemIdent::KindUnit,
                                                         static_cast<std::uint16_t>(unit->GetID()),
                                                         static_cast<std::uint16_t>(port)));
        }
    }
}

void TQXMUnitEditController::ListSwitchableParts(Bo_ns::TObjectsList& list)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // The unit is found again by its number: another editor may have deleted it meanwhile.
    TIOUnit* unit = UnitOf(FData.SelectedIdent.GetUnit());
    Hwinfo_ns::IHWPartInfo* own = unit ? unit->GetPartInfo() : nullptr;
    if (!database || !own)
        return;
    Bo_ns::TObjectsList parts(u"UEC_PARTS", nullptr);
    (void)database->ListParts(parts);
    Bo_ns::TObjectsList candidates(u"UEC_SWITCHABLE", nullptr);
    for (const Bo_ns::TListObject& entry : parts) {
        Hwinfo_ns::IHWPartInfo* part = database->GetPart(static_cast<std::uint32_t>(entry.GetID()));
        if (part && part != own && part->GetClass() == own->GetClass())
            candidates.Add(Bo_ns::TListObject(entry.GetID(), part->GetPartName(), 0));
    }
    (void)database->FilterPartByState(candidates, FItemStatusMask);
    for (const Bo_ns::TListObject& entry : candidates)
        list.Add(Bo_ns::TListObject(entry));
}

bool TQXMUnitEditController::SelectPartType(const Bo_ns::TListObject& partType)
{
    TIOUnit* unit = UnitOf(FData.SelectedIdent.GetUnit());
    return unit && unit->SetTypeID(static_cast<std::uint32_t>(partType.GetID()), 0, 0, 0);
}

}  // namespace Qvlogic_ns
