#include "PartsBrowseViewIntf.h"
#include "UECFilterCompat.h"
#include "UECUnitHelpers.h"
#include "UnitEditController.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>

#include <algorithm>

namespace Qvlogic_ns {

using Qvd_ns::IIOUnit;
using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TIOUnit;

void TQXMUnitEditController::SetPartsBrowseView(TQXMPartsBrowseViewInterf* view)
{
    if (FPartsBrowseView && FPartsBrowseView != view)
        FPartsBrowseView->SetPartsBrowseCallback(nullptr);
    FPartsBrowseView = view;
    if (view)
        view->SetPartsBrowseCallback(this);
}

void TQXMUnitEditController::OnPartsBrowseViewDetach(TQXMPartsBrowseViewInterf* view)
{
    if (!view || view != FPartsBrowseView)
        return;
    FPartsBrowseView = nullptr;
    SetPartsBrowseView(nullptr);
}

void TQXMUnitEditController::SetItemStatusMask(std::uint32_t mask)
{
    if (mask == FItemStatusMask)
        return;
    FItemStatusMask = mask;
    DoItemStatusMaskChanged();
}

void TQXMUnitEditController::FilterParts(const TPartIDModeIDList& /*parts*/,
                                         TPartIDModeIDList& result)
{
    result.clear();
    UpdatePartsFilter(true);
}

void TQXMUnitEditController::UpdatePartsFilter(bool async)
{
    if (!FPartsBrowseView)
        return;
    if (async) {
        if (TUECFilterCompat* task = GetFilterTask())
            (void)task->Execute(false);
        return;
    }
    TPartIDModeIDList result;
    FilterParts(FPartsBrowseView->GetListedParts(), result);
    FPartsBrowseView->SetCompatibleParts(result);
}

void TQXMUnitEditController::DoListCompatibleParts(const TPartIDModeIDList& /*parts*/,
                                                   TPartIDModeIDList& result)
{
    result.clear();
    TUECFilterCompat* task = GetFilterTask();
    if (!task)
        return;
    task->Cancel();
    (void)task->Execute(true);
    result = task->GetOutput();
}

void TQXMUnitEditController::PartDragBegin(Hwinfo_ns::IHWPartInfo* part)
{
    bool updateViews = false;
    bool second = false;
    HandlePartDragBegin(part, updateViews, second);
    if (updateViews)
        UpdateViews();
}

void TQXMUnitEditController::PartDragEnd(Hwinfo_ns::IHWPartInfo* part)
{
    bool updateViews = false;
    bool second = false;
    HandlePartDragEnd(part, updateViews, second);
    if (updateViews)
        UpdateViews();
}

void TQXMUnitEditController::PartDrop(Hwinfo_ns::IHWPartInfo* part)
{
    bool updateViews = false;
    bool second = false;
    HandlePartDrop(part, updateViews, second);
    if (updateViews)
        UpdateViews();
}

void TQXMUnitEditController::HandlePartDragBegin(Hwinfo_ns::IHWPartInfo* /*part*/,
                                                 bool& /*updateViews*/,
                                                 bool& /*handled*/)
{}

void TQXMUnitEditController::HandlePartDragEnd(Hwinfo_ns::IHWPartInfo* /*part*/,
                                               bool& /*updateViews*/,
                                               bool& /*handled*/)
{}

void TQXMUnitEditController::HandlePartDrop(Hwinfo_ns::IHWPartInfo* /*part*/,
                                            bool& /*updateViews*/,
                                            bool& /*handled*/)
{}

bool TQXMUnitEditController::DeleteUnitByNumber(std::uint32_t number)
{
    IIOUnit* unit = GetUnitByNumber(number);
    if (!unit)
        return false;
    (void)DeleteUnit(unit);
    return true;
}

bool TQXMUnitEditController::IsPartConnectableToAnyUnit(Hwinfo_ns::IHWPartInfo* part)
{
    if (!part || !FDevice)
        return false;
    for (std::int32_t index = 0; index < GetUnitCount(); ++index) {
        IIOUnit* unit = GetUnit(index);
        if (unit && !UECIsExcluded(*unit)
            && FDevice->IsConnectable(unit, nullptr, part->GetTypeID(), u"", nullptr))
            return true;
    }
    return false;
}

bool TQXMUnitEditController::ReportAddPart(TQXMPartsBrowseViewInterf* view,
                                           const Platform::UString& message)
{
    if (view)
        view->ShowPartsMessage(message, message.size());
    return false;
}

bool TQXMUnitEditController::AddPart(TQXMPartsBrowseViewInterf* view,
                                     std::uint32_t typeID,
                                     std::uint32_t mode)
{
    if (!FDevice)
        return false;
    const Platform::UString deviceName = UECDeviceName(FDevice);
    const std::uint32_t deviceNumber = UECDeviceNumber(FDevice);
    TBUnitItemIdent result;
    TIOUnit* selected = UECUnitObject(FSelectedUnit);
    const std::uint16_t selectedNumber = FData.SelectedIdent.GetUnit();
    const std::uint16_t selectedItem = FData.SelectedIdent.GetPort();
    if (FSelectedUnit) {
        // The device's text argument filters interface names; a mode is none of them.
        if (!FDevice->IsConnectable(FSelectedUnit, nullptr, typeID, u"", nullptr))
            return ReportAddPart(
                view, Platform::Format(u"The selected iounit(%hu) is not connectable to the given "
                                       u"hw-part type,mode(%u,%u).",
                                       selectedNumber, typeID, mode));
        TIOUnit* unit = UECUnitObject(FDevice->InsertIOUnit(typeID, 0, 0, 0));
        if (!unit)
            return ReportAddPart(view, Platform::Format(u"The given hw-part type(%u) could not be "
                                                        u"added to the current device(%s) id(%u).",
                                                        typeID, deviceName, deviceNumber));
        (void)UECApplyPartMode(*unit, mode);
        const bool connected =
            selected
            && (selectedItem != 0
                    ? FDevice->ConnectTwoPartsInterfaces(unit, selected, selectedItem, 0) != 0
                    : FDevice->ConnectPartsInterfaces(unit, selected, u"", 0) != 0);
        if (!connected) {
            (void)FDevice->DeleteIOUnit(unit->GetID());
            return ReportAddPart(
                view, Platform::Format(
                          u"The given hw-part type,mode(%u,%hu) could not be connected to "
                          u"the current selected unit,port(%hu,%hu).",
                          typeID, static_cast<std::uint16_t>(mode), selectedNumber, selectedItem));
        }
        result.SetIdent(TBUnitItemIdent::PackIdent(
            static_cast<std::uint8_t>(deviceNumber), TBUnitItemIdent::KindUnit,
            static_cast<std::uint16_t>(unit->GetID()),
            static_cast<std::uint16_t>(unit->GetPortOf(*selected))));
    } else {
        TPartIDModeIDList compatible;
        DoListCompatibleParts(FPartsBrowseView ? FPartsBrowseView->GetListedParts()
                                               : TPartIDModeIDList{},
                              compatible);
        const TPartIDModeID wanted{typeID, mode, nullptr};
        if (std::ranges::count(compatible, wanted) != 1)
            return ReportAddPart(
                view, Platform::Format(u"The given hw-part type,mode(%u,%u) is not compatibel to "
                                       u"the current device(%s) id(%u).",
                                       typeID, mode, deviceName, deviceNumber));
        TIOUnit* unit = UECUnitObject(FDevice->InsertIOUnit(typeID, 0, 0, 0));
        if (!unit)
            return ReportAddPart(view, Platform::Format(u"The given hw-part type(%u) could not be "
                                                        u"added to the current device(%s) id(%u).",
                                                        typeID, deviceName, deviceNumber));
        (void)UECApplyPartMode(*unit, mode);
        result.SetIdent(TBUnitItemIdent::PackIdent(static_cast<std::uint8_t>(deviceNumber),
                                                   TBUnitItemIdent::KindUnit,
                                                   static_cast<std::uint16_t>(unit->GetID()), 0));
    }
    EditStopped(TUECEditStopSource{});
    UpdateViews();
    SetSelectedUnit(result);
    return true;
}

}  // namespace Qvlogic_ns
