// What a console must keep offering, and the filter that tests candidate console types
// against it. Nothing here keeps state: the search task calls it on its worker thread.

#include "ConsoleEditCtrlr.h"

#include <Components/Threads/AsyncInterfaces.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/QVControls/UnitPartQueries.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvlogic_ns {

namespace {

constexpr std::uint32_t CriteriaLog = 0x2005;

Hwinfo_ns::IHWInterface* InterfaceOf(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<Hwinfo_ns::IHWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
}

std::int32_t ComparableStatus(std::int32_t status)
{
    return status == Bo_ns::VALUE_UNDEFINED ? UndefinedItemStatusAs : status;
}

std::uint32_t StatusBit(std::int32_t status)
{
    return status >= 0 && status < 32 ? 1u << static_cast<std::uint32_t>(status) : 0u;
}

// Whether the port of the module (the criterion's) takes the candidate's interface.
bool Accepts(Hwinfo_ns::IHWInterface* criterion,
             Hwinfo_ns::IHWInterface* candidate,
             Hwinfo_ns::IUnitPortManager* console)
{
    return criterion && candidate && criterion->IsCompatible(candidate, nullptr, console);
}

bool IsFreeConsolePort(Qvd_ns::IIOUnit& console, std::uint32_t port)
{
    return console.GetPortInfo(port) == nullptr || console.GetConnectedUnit(port) == nullptr;
}

}  // namespace

void TQXMConsoleEditCtrlr::UpdateMountInterfaces(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& list)
{
    list.Clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (unit && database)
        ListMountInterfaces(*database, unit->GetPartInfo(), unit->GetModeBits(), list);
}

bool TQXMConsoleEditCtrlr::BuildCriterionList(Qvd_ns::IIOUnit* consoleUnit,
                                              Hwinfo_ns::IHWPartInfo* newPart,
                                              TConsoleCriterionList& criteria,
                                              const Bo_ns::TObjectsList& consoleMountInterfaces)
{
    std::uint32_t portTypes = 0;
    std::uint32_t portIDTypes = 0;
    if (consoleUnit) {
        Qvd_ns::TIOUnit* console = consoleUnit->AsIOUnitObject();
        for (const Bo_ns::TListObject& entry : consoleMountInterfaces) {
            const auto id = static_cast<std::uint32_t>(entry.GetID());
            Qvd_ns::IIOUnit* connected = consoleUnit->GetConnectedUnit(id);
            Qvd_ns::TIOUnit* module = connected ? connected->AsIOUnitObject() : nullptr;
            if (!module)
                continue;
            // The module's own port decides what the console's slot must take, not the slot.
            const std::uint32_t modulePort = console ? module->GetPortOf(*console) : 0;
            criteria.push_back(TConsoleCriterion{TConsoleCriterion::cctHasPortIDType,
                                                 module->GetPortInfo(modulePort), id});
            ++portIDTypes;
        }
        criteria.push_back(TConsoleCriterion{TConsoleCriterion::cctItemStatus, nullptr, 0});
    }
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (newPart && database) {
        Bo_ns::TObjectsList interfaces(u"CEC_NEWPART_IFS", nullptr);
        ListMountInterfaces(*database, newPart, newPart->GetDefaultFctBlockBits(), interfaces);
        for (const Bo_ns::TListObject& entry : interfaces) {
            criteria.push_back(
                TConsoleCriterion{TConsoleCriterion::cctHasPortType, InterfaceOf(entry), 0});
            ++portTypes;
        }
    }
    Qxminfo_ns::LogMessage(
        CriteriaLog,
        u"CEC::BuildCriterionList done count-cctHasPortType = %u, count-cctHasPortIDType = %u",
        portTypes, portIDTypes);
    return true;
}

bool TQXMConsoleEditCtrlr::FilterInterchangeTypes(Qvd_ns::IIOUnit* consoleUnit,
                                                  const TConsoleCriterionList& criteria,
                                                  Bo_ns::TObjectsList& result,
                                                  const Bo_ns::TObjectsList& prefilter,
                                                  Qxmthreads_ns::IQXMAsyncExecInfo& cancel,
                                                  bool returnFirst,
                                                  std::int32_t itemStatusFilter)
{
    Qxminfo_ns::TFunctionProf profile(u"FilterInterchangeTypes");
    result.Clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IUnitPortManager* consolePorts =
        consoleUnit ? consoleUnit->AsPortManager() : nullptr;
    const std::int32_t consoleStatus =
        consoleUnit && database ? ComparableStatus(
            PartItemStatus(*database, consoleUnit->GetTypeID(), consoleUnit->GetModeBits()))
                                : UndefinedItemStatusAs;
    const std::uint32_t admitted =
        static_cast<std::uint32_t>(itemStatusFilter) | StatusBit(consoleStatus);
    bool stop = false;
    for (const Bo_ns::TListObject& entry : prefilter) {
        if (stop || cancel.IsCancelled() || !consoleUnit || !database)
            break;
        const auto typeID = static_cast<std::uint32_t>(entry.GetID());
        Hwinfo_ns::IHWPartInfo* part = database->GetPart(typeID);
        if (!part)
            continue;
        const std::uint32_t bits =
            PartModeBits(*database, part, static_cast<std::uint32_t>(entry.GetData()));
        Bo_ns::TObjectsList mounts(u"CEC_FLTR_MNTIFS", nullptr);
        ListMountInterfaces(*database, part, bits, mounts);
        bool ok = true;
        bool portTypeSeen = false;
        bool portTypeMatched = false;
        for (const TConsoleCriterion& criterion : criteria) {
            if (!ok || cancel.IsCancelled())
                break;
            switch (criterion.Kind) {
            case TConsoleCriterion::cctHasPortType:
                portTypeSeen = true;
                for (const Bo_ns::TListObject& mount : mounts) {
                    if (portTypeMatched || cancel.IsCancelled())
                        break;
                    const auto port = static_cast<std::uint32_t>(mount.GetID());
                    if (IsFreeConsolePort(*consoleUnit, port)
                        && Accepts(criterion.Interface, InterfaceOf(mount), consolePorts))
                        portTypeMatched = true;
                }
                break;
            case TConsoleCriterion::cctHasPortIDType:
                ok = false;
                for (const Bo_ns::TListObject& mount : mounts) {
                    if (cancel.IsCancelled())
                        break;
                    if (static_cast<std::uint32_t>(mount.GetID()) == criterion.PortID
                        && Accepts(criterion.Interface, InterfaceOf(mount), consolePorts)) {
                        ok = true;
                        break;
                    }
                }
                break;
            case TConsoleCriterion::cctItemStatus:
                ok = (admitted
                      & StatusBit(ComparableStatus(PartItemStatus(*database, typeID, bits))))
                     != 0;
                break;
            default:
                break;
            }
        }
        if (ok && (!portTypeSeen || portTypeMatched)) {
            result.Add(Bo_ns::TListObject(part->AsHWInfo(), static_cast<std::int32_t>(typeID), u"",
                                          entry.GetData()));
            stop = returnFirst;
        }
        profile.Checkpoint(u"Filtered an interchang type");
    }
    Qxminfo_ns::LogMessage(CriteriaLog,
                           u"CEC::FilterInterchangeTypes done count = %u, crit-size = %u, "
                           u"prefilter-size = %u, return-first = %s",
                           result.Count(), static_cast<std::uint32_t>(criteria.size()),
                           prefilter.Count(),
                           Platform::UString(returnFirst ? u"\"yes\"" : u"\"no\""));
    return !result.Empty();
}

std::uint32_t TQXMConsoleEditCtrlr::CountCriteria(const TConsoleCriterionList& criteria,
                                                  std::uint32_t mask)
{
    std::uint32_t count = 0;
    for (const TConsoleCriterion& criterion : criteria)
        if ((criterion.Kind & mask) != 0)
            ++count;
    return count;
}

bool TQXMConsoleEditCtrlr::FilterModes(Qvd_ns::IIOUnit* unit, Bo_ns::TObjectsList& modes)
{
    if (!unit)
        return false;
    const auto typeID = static_cast<std::int32_t>(unit->GetTypeID());
    // An entry may carry the mode id in its id: it becomes the candidate (type, mode).
    for (Bo_ns::TListObject& entry : modes) {
        Bo_ns::TListObject rewritten(typeID, entry.GetCaption(), entry.GetData() | entry.GetID());
        entry = rewritten;
    }
    Bo_ns::TObjectsList interfaces(u"COEC_FLTMDS_IFS", nullptr);
    UpdateMountInterfaces(unit, interfaces);
    TConsoleCriterionList criteria;
    (void)BuildCriterionList(unit, nullptr, criteria, interfaces);
    Bo_ns::TObjectsList found(u"COEC_FLTMDS_RES", nullptr);
    const bool any = FilterInterchangeTypes(unit, criteria, found, modes, *FSPDummy, false,
                                            static_cast<std::int32_t>(GetItemStatusMask()));
    if (!any)
        return false;
    modes.Clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit->GetPartInfo();
    for (const Bo_ns::TListObject& entry : found) {
        const auto modeID = static_cast<std::uint32_t>(entry.GetData());
        Hwinfo_ns::IHWPartMode* mode =
            database && part ? database->GetPartMode(part, modeID) : nullptr;
        if (mode)
            modes.Add(Bo_ns::TListObject(mode->AsHWInfo(), static_cast<std::int32_t>(modeID),
                                         entry.GetCaption(), 0));
        else
            modes.Add(Bo_ns::TListObject(static_cast<std::int32_t>(modeID), entry.GetCaption(), 0));
    }
    return true;
}

}  // namespace Qvlogic_ns
