/*
 * Narrows the parts browser's candidates to the part and mode pairs a console can take. Starting
 * the task copies the console's unit, device, status mask and mount interfaces from the
 * controller; the loop then works on that copy, testing class, status and connectability in turn,
 * and collects what passes in the output list. Starting must therefore come before the loop.
 */
#include "CECFilterCompat.h"

#include "ConsoleEditCtrlr.h"

#include <Components/Threads/AsyncInterfaces.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvlogic_ns {

namespace {

constexpr std::uint32_t CompatCancelLog = 0x405;
constexpr std::uint32_t CompatLog = 0x2005;

// The unit classes a console takes: frames, cards and modules.
bool IsMountableClass(std::uint32_t unitClass)
{
    return unitClass == 1 || unitClass == 2 || unitClass == 10;
}

}  // namespace

TCECFilterCompat::TCECFilterCompat(TQXMConsoleEditCtrlr* controller)
    : TUECFilterCompat(controller, "AT_CEC_FCP")
    , FConsoleCtrl(controller)
{}

void TCECFilterCompat::DoBeginTask()
{
    // Results and pointers of an earlier run are dropped first, so an early return below leaves
    // the loop with no unit and no input, and its output stays empty.
    FInput.clear();
    FOutput.clear();
    FFilterIOUnit = nullptr;
    FDevice = nullptr;
    FMntIFs.Clear();
    TPartIDModeIDList candidates = TakeCandidates();
    // While the search runs the console may still change its type: nothing fits yet.
    if (!FConsoleCtrl || FConsoleCtrl->IsSearchingConsoles())
        return;
    FFilterIOUnit = FConsoleCtrl->GetConsoleUnit();
    FDevice = FConsoleCtrl->GetDevice();
    FAutoPrefilter = FConsoleCtrl->IsAutoPrefilterActive();
    FConsoleItemStatusFilter = static_cast<std::int32_t>(FConsoleCtrl->GetItemStatusMask());
    FItemStatusMask = static_cast<std::uint32_t>(FConsoleItemStatusFilter);
    FMntIFs.Assign(FConsoleCtrl->GetConsoleMountInterfaces());
    FInput = std::move(candidates);
}

void TCECFilterCompat::TaskRunLoop()
{
    const Qxminfo_ns::TQXMFI trace(u"TCECFilterCompat::TaskRunLoop");
    Qxmthreads_ns::IQXMAsyncExecInfo& cancel = CancelProvider();
    // This does not return: the check at the first candidate ends the search, and the closing log
    // lines are still written.
    if (cancel.IsCancelled())
        Qxminfo_ns::LogMessage(CompatCancelLog, u"CECFltrCmpt::Loop canceled before start.");
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (FFilterIOUnit && FDevice && database) {
        const auto filter = static_cast<std::uint32_t>(FConsoleItemStatusFilter);
        for (const TPartIDModeID& candidate : FInput) {
            if (cancel.IsCancelled())
                break;
            // Duplicates are looked up among the accepted candidates, so a pair given twice is
            // offered once.
            if (!candidate.Part || std::ranges::find(FOutput, candidate) != FOutput.end())
                continue;
            if (!IsMountableClass(candidate.Part->GetClass()))
                continue;
            const std::int32_t status =
                PartItemStatus(*database, candidate.TypeID,
                               PartModeBits(*database, candidate.Part, candidate.ModeID));
            // An undefined status passes. Others need their bit in the mask: with mask 5, status 2
            // passes and status 1 does not. The range is tested first because shifting a 32-bit
            // value by 32 or more is undefined.
            if (status != Bo_ns::VALUE_UNDEFINED
                && (status < 0 || status >= 32 || (filter & (1u << status)) == 0))
                continue;
            // The mount interfaces given already are the console's places for a module; the
            // device's name filter matches interface names, which a resource is none of.
            if (FAutoPrefilter
                || FDevice->IsConnectable(FFilterIOUnit, nullptr, candidate.TypeID, u"", &FMntIFs))
                FOutput.push_back(candidate);
        }
    }
    // Candidates accepted before a cancel stay in the output, so the count logged next may be a
    // partial one.
    if (cancel.IsCancelled())
        Qxminfo_ns::LogMessage(CompatLog, u"CECFltrCmpt::Loop canceled.");
    Qxminfo_ns::LogMessage(
        CompatLog,
        u"CECFltrCmpt::Loop device(%u) unit(%hu) part/mode-filter count(%u) PMs-count(%u)",
        ConsoleObjectNumber(FDevice ? FDevice->AsQVO() : nullptr),
        static_cast<std::uint16_t>(
            ConsoleObjectNumber(FFilterIOUnit ? FFilterIOUnit->AsQVO() : nullptr)),
        static_cast<std::uint32_t>(FInput.size()), static_cast<std::uint32_t>(FOutput.size()));
}

}  // namespace Qvlogic_ns
