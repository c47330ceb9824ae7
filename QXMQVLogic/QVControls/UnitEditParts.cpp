/*
 * Serves the parts browser: it attaches the view, starts the compatibility filter, adds a chosen
 * part to the device and works out which modes the selected unit can switch to. Filtering goes
 * through one task object, which is started asynchronously for the browser's list and run to
 * completion when AddPart has to check a part itself. An added unit is inserted, given its mode
 * and, if a unit is selected, connected to it; then the edit stop is reported, the views are
 * updated and the new unit is selected. All paths share the device, the selected unit with its
 * ident, and the attached browser view.
 */
#include "PartsBrowseViewIntf.h"
#include "UECFilterCompat.h"
#include "UECUnitHelpers.h"
#include "UnitEditController.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <algorithm>

namespace Qvlogic_ns {

using Qvd_ns::IIOUnit;
using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TIOUnit;

namespace {

// The same answer is given on every path, including the early exits, so a caller has to look at
// the list itself to learn whether modes were found.
constexpr std::int32_t ModeSwitchAnswer = 3;
// Data word of a listed mode that is shown but may not be chosen.
constexpr std::int32_t ModeNotSelectable = 1;

/// The highest place, outputs counted with stereo channels twice, of the unit's channels in
/// use: the device link that uses the unit tells it, else the audio system's routings of
/// the unit; -1 when neither gives one.
std::int32_t ChannelDemand(TIOUnit& unit, Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVProject* project = unit.GetProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    // A device link takes precedence over the audio routings; these are consulted only when no
    // link has the unit as source or target.
    if (Qvd_ns::IDeviceLinks* links = global ? global->GetDeviceLinks() : nullptr) {
        Qvd_ns::IDeviceLink* asSource = nullptr;
        Qvd_ns::IDeviceLink* asTarget = nullptr;
        (void)links->GetLinksOfUnit(&unit, asSource, asTarget);
        // A unit that is the source of one link and the target of another is measured by the link
        // it is the source of.
        if (Qvd_ns::IDeviceLink* link = asSource ? asSource : asTarget)
            return links->GetMaxRoutedChannelIndex(link);
    }
    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    if (!audio)
        return -1;
    Qvd_ns::IQVChannel* routed = audio->FindRoutedChannel(
        Qvd_ns::TUnitItemIdent(UECDeviceNumber(device), UECUnitNumber(&unit)));
    // A channel without an audio ID, or with an empty one, counts as no routing and gives -1,
    // which the caller takes as no demand to check.
    const Qvd_ns::TAudioID* id = routed ? routed->GetFirstAudioID() : nullptr;
    if (!id || id->IsEmpty())
        return -1;
    return unit.GetFilteredChannelIndex(
        routed, Qvd_ns::TChannelFilter{IIOUnit::FilterStereoTwice, IIOUnit::FilterOutputs});
}

/// Whether the mode's function blocks give exactly one signal, too small for the demand.
bool LacksChannels(Bo_ns::IHWInfoDB& database,
                   Hwinfo_ns::IHWPartInfo* part,
                   const Hwinfo_ns::THWPartMode& mode,
                   std::int32_t demand)
{
    Bo_ns::TObjectsList signals(u"PMSW_Sigs", nullptr);
    // Only a mode with exactly one signal is judged. With none or several the mode stays
    // selectable, and Front() below relies on there being one entry.
    if (database.ListSignals(part, mode.GetActiveFctBlockBits(), signals, 0xC0000000u) != 1)
        return false;
    auto* signal = dynamic_cast<Hwinfo_ns::IHWSignal*>(signals.Front().GetObject<Bo_ns::IHWInfo>());
    if (!signal)
        return false;
    Bo_ns::TObjectsList channels(u"PMSW_Chs", nullptr);
    const auto count =
        static_cast<std::int64_t>(database.ListSignalChannels(signal, channels, nullptr));
    // Each listed channel counts for two places, numbered from 0, so the highest place is 2 *
    // count - 1. With 8 channels that is 15: a demand of 15 still fits, 16 does not. A signal
    // without channels lacks them for every demand.
    return count < 1 || 2 * count - 1 < demand;
}

}  // namespace

void TQXMUnitEditController::SetPartsBrowseView(TQXMPartsBrowseViewInterf* view)
{
    // The previous view must stop calling back before it is replaced. Setting the same view again
    // skips this and merely installs the callback once more.
    if (FPartsBrowseView && FPartsBrowseView != view)
        FPartsBrowseView->SetPartsBrowseCallback(nullptr);
    FPartsBrowseView = view;
    if (view)
        view->SetPartsBrowseCallback(this);
}

void TQXMUnitEditController::OnPartsBrowseViewDetach(TQXMPartsBrowseViewInterf* view)
{
    // A view that was already replaced may still report its detach; it must not remove the current
    // one.
    if (!view || view != FPartsBrowseView)
        return;
    // Cleared first so that SetPartsBrowseView finds no previous view and does not call into the
    // one that is detaching. The call is still made because it is virtual and an override may need
    // to see the change.
    FPartsBrowseView = nullptr;
    SetPartsBrowseView(nullptr);
}

void TQXMUnitEditController::SetItemStatusMask(std::uint32_t mask)
{
    // An unchanged mask must not restart the filter, which the change hook does by default.
    if (mask == FItemStatusMask)
        return;
    FItemStatusMask = mask;
    DoItemStatusMaskChanged();
}

void TQXMUnitEditController::FilterParts(const TPartIDModeIDList& /*parts*/,
                                         TPartIDModeIDList& result)
{
    // The result is always empty on return; the call only starts the filter task.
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
    // FilterParts clears the list and calls back here with async set, so the nesting ends after
    // one level. The browser therefore drops its old matches at once instead of showing them until
    // the task is done.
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
    // The task object is shared with the asynchronous filter, so a run still in progress is
    // cancelled before the immediate one. The output is read directly afterwards, which relies on
    // Execute(true) having finished when it returns.
    task->Cancel();
    (void)task->Execute(true);
    result = task->GetOutput();
}

void TQXMUnitEditController::PartDragBegin(Hwinfo_ns::IHWPartInfo* part)
{
    bool updateViews = false;
    bool second = false;
    // The views are updated only if the hook sets updateViews; its second flag is not evaluated
    // here. The same holds for the end of the drag and for the drop.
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
    // True tells that a unit of this number was found and passed to DeleteUnit; whether it was
    // really deleted is not part of the answer.
    if (!unit)
        return false;
    (void)DeleteUnit(unit);
    return true;
}

bool TQXMUnitEditController::IsPartConnectableToAnyUnit(Hwinfo_ns::IHWPartInfo* part)
{
    if (!part)
        return false;
    // Tested before the device, so a stand-alone part is accepted even when no device is set.
    if (part->IsStandAlone())
        return true;
    if (!FDevice)
        return false;
    for (std::int32_t index = 0; index < GetUnitCount(); ++index) {
        IIOUnit* unit = GetUnit(index);
        if (unit && !UECIsExcluded(*unit)
            && FDevice->IsConnectable(unit, nullptr, part->GetTypeID(), u"", nullptr))
            return true;
    }
    return false;
}

std::int32_t TQXMUnitEditController::ListModeSwitchModes(Bo_ns::TObjectsList* modes)
{
    TIOUnit* unit = UECUnitObject(FSelectedUnit);
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    if (!modes || !unit || !database || !part)
        return ModeSwitchAnswer;
    // Entries the caller already had in the list lie before this index; neither loop below touches
    // them.
    const std::uint32_t first = modes->Count();
    (void)database->ListPartModes(part, *modes);
    Bo_ns::TObjectsList switching(u"SWPM_Parts", nullptr);
    (void)database->GetKeyTerms(u"DEVICELINK_PARTTYPES_MODESWITCH", switching, nullptr);

    const std::uint32_t unitBits = unit->GetModeBits();
    Bo_ns::IQXMClass* context = unit->AsQVO()->AsCO();
    auto modeOf = [](const Bo_ns::TListObject& entry) {
        return dynamic_cast<Hwinfo_ns::THWPartMode*>(entry.GetObject<Bo_ns::IHWInfo>());
    };
    // Runs backwards because erasing shifts the entries behind the position, and those have been
    // visited already.
    for (std::uint32_t index = modes->Count(); index > first; --index) {
        const auto position = static_cast<std::size_t>(index - 1);
        Hwinfo_ns::THWPartMode* mode = modeOf((*modes)[position]);
        if (!mode || mode->MatchesFctBlockBits(unitBits))
            continue;
        auto* values = mode->AsPropertyManager();
        const Platform::UString condition =
            values ? values->GetPropertyText(u"Condition", nullptr, u"") : Platform::UString();
        // A mode is erased only if its bits do not match and it has a condition that evaluates to
        // 0 for this unit. A mode without a condition stays.
        if (condition.empty() || Hwinfo_ns::ParseExpression(context, condition, u"", 0) != 0)
            continue;
        (void)modes->Erase(modes->begin() + static_cast<std::ptrdiff_t>(position));
    }

    if (!switching.ContainsId(static_cast<std::int32_t>(part->GetTypeID())))
        return ModeSwitchAnswer;
    const std::int32_t demand = ChannelDemand(*unit, FDevice);
    // Without a known channel in use there is nothing a mode could fail to carry, so none is
    // marked.
    if (demand < 0)
        return ModeSwitchAnswer;
    for (std::uint32_t index = first; index < modes->Count(); ++index) {
        Bo_ns::TListObject& entry = (*modes)[index];
        Hwinfo_ns::THWPartMode* mode = modeOf(entry);
        // The entry is rebuilt with the same object, id and caption; only its data word changes,
        // so the list keeps its length and order.
        if (mode && LacksChannels(*database, part, *mode, demand))
            entry = Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(mode), entry.GetID(),
                                       entry.GetCaption(), ModeNotSelectable);
    }
    return ModeSwitchAnswer;
}

bool TQXMUnitEditController::ReportAddPart(TQXMPartsBrowseViewInterf* view,
                                           const Platform::UString& message)
{
    if (view)
        view->ShowPartsMessage(message, message.size());
    // False in every case, so that AddPart can report and fail in one return statement. Without a
    // view the message is dropped.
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
        // With a port selected the new unit must connect to exactly that port; with port 0, the
        // unit alone being selected, the device may pick the interfaces.
        const bool connected =
            selected
            && (selectedItem != 0
                    ? FDevice->ConnectTwoPartsInterfaces(unit, selected, selectedItem, 0) != 0
                    : FDevice->ConnectPartsInterfaces(unit, selected, u"", 0) != 0);
        // The unit is already in the device at this point, so it is removed again; a failed
        // connection must not leave a loose unit behind.
        if (!connected) {
            (void)FDevice->DeleteIOUnit(unit->GetID());
            return ReportAddPart(
                view, Platform::Format(
                          u"The given hw-part type,mode(%u,%hu) could not be connected to "
                          u"the current selected unit,port(%hu,%hu).",
                          typeID, static_cast<std::uint16_t>(mode), selectedNumber, selectedItem));
        }
        // The new selection is the added unit at its port towards the previously selected unit,
        // which is known to exist here because the connection succeeded.
        result.SetIdent(TBUnitItemIdent::PackIdent(
            static_cast<std::uint8_t>(deviceNumber), TBUnitItemIdent::KindUnit,
            static_cast<std::uint16_t>(unit->GetID()),
            static_cast<std::uint16_t>(unit->GetPortOf(*selected))));
    } else {
        // With nothing selected the part must be among those the filter finds for the device. The
        // list is computed afresh, as the asynchronous result may be outdated or not there yet.
        TPartIDModeIDList compatible;
        DoListCompatibleParts(FPartsBrowseView ? FPartsBrowseView->GetListedParts()
                                               : TPartIDModeIDList{},
                              compatible);
        const TPartIDModeID wanted{typeID, mode, nullptr};
        // Exactly one match is required: a part that is missing is refused, and so is one listed
        // twice.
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
        // Port 0 selects the unit as a whole, since it was not connected to anything.
        result.SetIdent(TBUnitItemIdent::PackIdent(static_cast<std::uint8_t>(deviceNumber),
                                                   TBUnitItemIdent::KindUnit,
                                                   static_cast<std::uint16_t>(unit->GetID()), 0));
    }
    // An empty source marks an edit that came from the parts browser. The views are updated before
    // the selection moves, so they have been refreshed with the new unit when it becomes the
    // selected one.
    EditStopped(TUECEditStopSource{});
    UpdateViews();
    SetSelectedUnit(result);
    return true;
}

}  // namespace Qvlogic_ns
