/*
 * Narrows the parts listed in the browse view to those that can be connected to the selected unit
 * or, with no unit selected, to those with a defined mount resource. DoBeginTask copies the input
 * from the controller and view into the members, TaskRunLoop works on these and fills FOutput, and
 * DoEndTask hands FOutput to the view. The steps depend on that order, and the run itself does not
 * touch the view.
 */
#include "UECFilterCompat.h"

#include "PartsBrowseViewIntf.h"
#include "UnitEditController.h"
#include "UnitPartQueries.h"

#include <Components/Threads/AsynchExecBase.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Qvlogic_ns {

namespace {

constexpr std::uint32_t FilterLog = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelInfo;

std::uint32_t NumberOfObject(Qvd_ns::IQVObject* object)
{
    return object ? object->AsBO()->GetID() : 0;
}

// An undefined status passes whatever the mask. Otherwise the status modulo 32 selects the bit,
// which keeps the shift in range: status 35 tests bit 3, so mask 0x8 lets it through. A mask of 0
// passes undefined statuses only.
bool StatusPasses(std::int32_t status, std::uint32_t mask)
{
    if (status == Bo_ns::VALUE_UNDEFINED)
        return true;
    const auto bit = static_cast<std::uint32_t>(status) % 32;
    return (mask & (1u << bit)) != 0;
}

}  // namespace

Qxmthreads_ns::IQXMAsyncExecInfo& TUECAsyncTaskBase::CancelProvider()
{
    // The fallback lets TaskRunLoop poll for cancellation without a null check, even when no
    // executor is attached.
    if (Qxmthreads_ns::IQXMAsyncExec* executor = GetExecutor())
        return *executor;
    return Qxmthreads_ns::TQXMAsyncExecDummy::Instance();
}

TUECFilterCompat::TUECFilterCompat(TQXMUnitEditController* controller, std::string name)
    : TUECAsyncTaskBase(controller, std::move(name))
{}

// Reads the view's current list, not the FInput of a run; without a controller or view the list is
// empty.
TPartIDModeIDList TUECFilterCompat::TakeCandidates()
{
    TQXMUnitEditController* controller = GetUnitEditController();
    TQXMPartsBrowseViewInterf* view = controller ? controller->GetPartsBrowseView() : nullptr;
    return view ? view->GetListedParts() : TPartIDModeIDList{};
}

void TUECFilterCompat::DoBeginTask()
{
    // Clears what an earlier run left, so that its matches neither reappear in the view nor count
    // as duplicates.
    FInput.clear();
    FOutput.clear();
    TQXMUnitEditController* controller = GetUnitEditController();
    FFilterIOUnit = controller ? controller->GetSelectedUnit() : nullptr;
    FItemStatusMask = controller ? controller->GetItemStatusMask() : 0;
    if (TQXMPartsBrowseViewInterf* view = controller ? controller->GetPartsBrowseView() : nullptr) {
        // FOutput is empty at this point, so the view drops its old matches while the new run is
        // under way.
        view->SetCompatibleParts(FOutput);
        FInput = view->GetListedParts();
    }
}

void TUECFilterCompat::TaskRunLoop()
{
    Qxminfo_ns::TFunctionProf profile(u"TUECFilterCompat::TaskRunLoop");
    TQXMUnitEditController* controller = GetUnitEditController();
    // Looked up only when a unit is selected; otherwise it stays null and the closing log line
    // shows device 0.
    Qvd_ns::IBaseDevice* device = FFilterIOUnit && controller ? controller->GetDevice() : nullptr;
    Qxmthreads_ns::IQXMAsyncExecInfo& cancel = CancelProvider();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (cancel.IsCancelled()) {
        Qxminfo_ns::LogMessage(FilterLog, u"UECFltrCmpt::Loop canceled before start.");
    } else if (database) {
        for (const TPartIDModeID& pm : FInput) {
            // A part and mode already accepted is not added twice. Rejected ones are not
            // remembered, so a repeated entry of that sort is tested again.
            if (std::ranges::find(FOutput, pm) != FOutput.end())
                continue;
            if (FFilterIOUnit) {
                // A unit deleted meanwhile ends the run as cancelled.
                Qvd_ns::IQVObject* unit = FFilterIOUnit->AsQVO();
                if (!device || !unit
                    || !Bo_ns::IBlockObject::IsBlockObject(unit->AsBO(),
                                                           "TUECFilterCompat::TaskRunLoop")) {
                    Qxminfo_ns::LogMessage(FilterLog, u"UECFltrCmpt::Loop canceled.");
                    break;
                }
                const std::int32_t status = PartItemStatus(
                    *database, pm.TypeID, PartModeBits(*database, pm.Part, pm.ModeID));
                // The status test comes first, so the connection query is made only for parts that
                // the mask lets through.
                if (StatusPasses(status, FItemStatusMask)) {
                    // No connection lock is held around the query: it locks the lists of the
                    // units it reads one at a time, and a lock held here while it waits for
                    // another unit's would close a cycle with the main thread, which connects
                    // two units under both their locks or waits for this run to end.
                    const bool res =
                        device->IsConnectable(FFilterIOUnit, nullptr, pm.TypeID, u"", nullptr);
                    profile.Checkpoint(u"res = bd->Connectable(FFilterIOUnit, pm.TypeID)");
                    if (res)
                        FOutput.push_back(pm);
                }
            } else if (pm.Part) {
                // Without a unit there is nothing to connect to, so a defined mount value for this
                // part and mode decides. Entries without a part never get here and are dropped.
                const Bo_ns::TResourceValue mount =
                    database->GetPartValue(pm.TypeID, PartModeBits(*database, pm.Part, pm.ModeID),
                                           Qvd_ns::TIOUnit::MountResource);
                if (Bo_ns::IsDefinedResourceValue(mount)) {
                    FOutput.push_back(pm);
                    continue;
                }
            }
            // Leaving the loop keeps the matches found so far in FOutput.
            if (cancel.IsCancelled()) {
                Qxminfo_ns::LogMessage(FilterLog, u"UECFltrCmpt::Loop canceled.");
                break;
            }
        }
    }
    // Reached on every path, including cancellation and a missing database, so the count may stand
    // for a partial or empty result.
    Qxminfo_ns::LogMessage(FilterLog,
                           u"UECFltrCmpt::Loop device(%u) unit(%hu) part/mode-filter count(%u)",
                           NumberOfObject(device ? device->AsQVO() : nullptr),
                           static_cast<std::uint16_t>(
                               NumberOfObject(FFilterIOUnit ? FFilterIOUnit->AsQVO() : nullptr)),
                           static_cast<std::uint32_t>(FOutput.size()));
}

bool TUECFilterCompat::DoEndTask()
{
    TQXMUnitEditController* controller = GetUnitEditController();
    // The view is fetched again instead of being kept from DoBeginTask; if there is none by now,
    // the result is not delivered.
    if (TQXMPartsBrowseViewInterf* view = controller ? controller->GetPartsBrowseView() : nullptr)
        view->SetCompatibleParts(FOutput);
    return true;
}

}  // namespace Qvlogic_ns
