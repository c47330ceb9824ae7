/*
 * Searches the hardware database, console group by console group, for the part types a console
 * could change to. The begin step takes what the search needs from the controller, the loop fills
 * FGroups and FGroupName from it, and the end step hands both back. Inside the loop the controller
 * serves only through its static filter functions, never through FConsoleCtrl. DoCancelTask clears
 * the controller's searching flag and delivers no groups.
 */
#include "CECFilterIntchgCons.h"

#include "ConsoleEditCtrlr.h"

#include <Components/Threads/AsyncInterfaces.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvlogic_ns {

namespace {

constexpr std::uint32_t SearchLog = 0x2005;

}  // namespace

TCECFilterIntchgCons::TCECFilterIntchgCons(TQXMConsoleEditCtrlr* controller)
    : TUECAsyncTaskBase(controller, "AT_CEC_FIC")
    , FConsoleCtrl(controller)
{}

void TCECFilterIntchgCons::DoBeginTask()
{
    // The last run's results go first, so that the call at the end of this step passes empty
    // groups and a loop that returns early leaves nothing stale to deliver.
    FGroups.clear();
    FGroupName.clear();
    FCriteria.clear();
    FConsoleUnit = nullptr;
    if (!FConsoleCtrl)
        return;
    FConsoleCtrl->SetSearchingConsoles(true);
    FConsoleUnit = FConsoleCtrl->GetConsoleUnit();
    FItemStatusFilter = static_cast<std::int32_t>(FConsoleCtrl->GetItemStatusMask());
    if (FConsoleUnit) {
        FConsoleType = static_cast<std::int32_t>(FConsoleUnit->GetTypeID());
        (void)TQXMConsoleEditCtrlr::BuildCriterionList(FConsoleUnit, nullptr, FCriteria,
                                                       FConsoleCtrl->GetConsoleMountInterfaces());
    }
    // The owner's choices empty at once, not when the search ends.
    FConsoleCtrl->UpdateAvailableConsolesEnd(u"", FGroups);
}

void TCECFilterIntchgCons::TaskRunLoop()
{
    const Qxminfo_ns::TQXMFI trace(u"TCECFilterIntchgCons::TaskRunLoop");
    Qxmthreads_ns::IQXMAsyncExecInfo& cancel = CancelProvider();
    if (cancel.IsCancelled())
        Qxminfo_ns::LogMessage(SearchLog, u"TCECFilterIntchgCons::Loop canceled before start.");
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!FConsoleUnit || cancel.IsCancelled() || !database)
        return;
    Bo_ns::TObjectsList groupTerms(u"CECFLTRIC_GROUPS", nullptr);
    (void)database->GetKeyTerms(u"CONSOLE_GROUPS", groupTerms, nullptr);
    // Mask 3 joins cctHasPortType (1) and cctHasPortIDType (2). A list that holds only item status
    // criteria (8) therefore counts as having no port demands.
    const bool portCriteria = TQXMConsoleEditCtrlr::CountCriteria(FCriteria, 3) != 0;
    std::uint32_t foundTypes = 0;
    for (const Bo_ns::TListObject& groupTerm : groupTerms) {
        if (cancel.IsCancelled())
            break;
        const auto groupID = static_cast<std::uint32_t>(groupTerm.GetID());
        Bo_ns::TObjectsList types(u"CECFLTRIC_TYPES", nullptr);
        (void)database->GetKeyTerms(groupTerm.GetCaption(), types, nullptr);
        Bo_ns::TObjectsList found(u"CECFLTRIC_FOUND", nullptr);
        // A group in which no type passes is left out of FGroups. The false asks for all matches,
        // since the owner gets the whole list of each group.
        if (!TQXMConsoleEditCtrlr::FilterInterchangeTypes(FConsoleUnit, FCriteria, found, types,
                                                          cancel, false, FItemStatusFilter))
            continue;
        foundTypes += found.Count();
        FGroups.emplace_back(groupID);
        FGroups.back().Assign(found);
        // With modules mounted the group of no kind says nothing about the console's size.
        if (groupID == TQXMConsoleEditCtrlr::GroupNone && portCriteria)
            continue;
        // The scan does not stop at the first hit: if the current type stands in two groups, the
        // later one in groupTerms gives FGroupName.
        for (const Bo_ns::TListObject& entry : found)
            if (entry.GetID() == FConsoleType)
                FGroupName = groupTerm.GetCaption();
    }
    if (cancel.IsCancelled())
        Qxminfo_ns::LogMessage(SearchLog, u"TCECFilterIntchgCons::Loop canceled.");
    // GroupNone is present even if none of its types passed the filter. In that case it gets its
    // full, unfiltered term list.
    if (!FGroups.FindGroup(TQXMConsoleEditCtrlr::GroupNone)) {
        for (const Bo_ns::TListObject& groupTerm : groupTerms) {
            if (static_cast<std::uint32_t>(groupTerm.GetID()) != TQXMConsoleEditCtrlr::GroupNone)
                continue;
            FGroups.emplace_back(TQXMConsoleEditCtrlr::GroupNone);
            (void)database->GetKeyTerms(groupTerm.GetCaption(), FGroups.back(), nullptr);
            break;
        }
    }
    Qvd_ns::IQVObject* object = FConsoleUnit->AsQVO();
    Qxminfo_ns::LogMessage(SearchLog,
                           u"TCECFilterIntchgCons::Loop unit(%hu) found-types(%i) prefilter(%s)",
                           static_cast<std::uint16_t>(object ? object->AsBO()->GetID() : 0),
                           static_cast<std::int32_t>(foundTypes), FGroupName);
}

bool TCECFilterIntchgCons::DoEndTask()
{
    if (!FConsoleCtrl)
        return false;
    // The flag drops before the results go over. The owner's handler may start a new search from
    // there, and clearing the flag afterwards could wipe out what that run has set.
    FConsoleCtrl->SetSearchingConsoles(false);
    FConsoleCtrl->UpdateAvailableConsolesEnd(FGroupName, FGroups);
    return true;
}

void TCECFilterIntchgCons::DoCancelTask()
{
    if (FConsoleCtrl)
        FConsoleCtrl->SetSearchingConsoles(false);
}

}  // namespace Qvlogic_ns
