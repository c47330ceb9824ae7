#include "UECFilterCompat.h"

#include "PartsBrowseViewIntf.h"
#include "UnitEditController.h"
#include "UnitPartQueries.h"

#include <Components/Threads/AsynchExecBase.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <algorithm>

namespace Qvlogic_ns {

Qxmthreads_ns::IQXMAsyncExecInfo& TUECAsyncTaskBase::CancelProvider()
{
    if (Qxmthreads_ns::IQXMAsyncExec* executor = GetExecutor())
        return *executor;
    return Qxmthreads_ns::TQXMAsyncExecDummy::Instance();
}

TUECFilterCompat::TUECFilterCompat(TQXMUnitEditController* controller, std::string name)
    : TUECAsyncTaskBase(controller, std::move(name))
{}

TPartIDModeIDList TUECFilterCompat::TakeCandidates()
{
    if (FUseGiven) {
        FUseGiven = false;
        return std::move(FGivenCandidates);
    }
    TQXMUnitEditController* controller = GetUnitEditController();
    TQXMPartsBrowseViewInterf* view = controller ? controller->GetPartsBrowseView() : nullptr;
    return view ? view->GetListedParts() : TPartIDModeIDList{};
}

void TUECFilterCompat::DoBeginTask()
{
    FCandidates.clear();
    FResults.clear();
    TQXMUnitEditController* controller = GetUnitEditController();
    FUnit = controller ? controller->GetUnit() : nullptr;
    FItemStatusFilter = controller ? controller->GetItemStatusFilter() : 0;
    FCandidates = TakeCandidates();
}

void TUECFilterCompat::TaskRunLoop()
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return;
    Qxmthreads_ns::IQXMAsyncExecInfo& cancel = CancelProvider();
    for (const TPartIDModeID& candidate : FCandidates) {
        if (cancel.IsCancelled())
            return;
        if (!candidate.Part || std::ranges::find(FResults, candidate) != FResults.end())
            continue;
        const std::int32_t status = PartItemStatus(
            *database, candidate.TypeID, PartModeBits(*database, candidate.Part, candidate.ModeID));
        const auto filter = static_cast<std::uint32_t>(FItemStatusFilter);
        if (status == Bo_ns::VALUE_UNDEFINED
            || (status >= 0 && status < 32 && (filter & (1u << status)) != 0))
            FResults.push_back(candidate);
    }
}

bool TUECFilterCompat::DoEndTask()
{
    TQXMUnitEditController* controller = GetUnitEditController();
    if (TQXMPartsBrowseViewInterf* view = controller ? controller->GetPartsBrowseView() : nullptr)
        view->SetCompatibleParts(FResults);
    return true;
}

}  // namespace Qvlogic_ns
