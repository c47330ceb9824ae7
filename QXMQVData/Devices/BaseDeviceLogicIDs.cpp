#include <Platform/Io/AtomicFile.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Text/StringUtils.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Qvd_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t CompressLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
constexpr char16_t CapacityName[] = u"MAX_LOGIC_PROVIDER_IDS_PER_DEVICE";
constexpr char16_t ReportSeparator[] = u"------------------------------------";
constexpr char16_t NotFixedText[] = u"Could not fix automatically";
constexpr char16_t GlobalHolderText[] = u"global";
constexpr char16_t GeneralReason[] = u"General LogicID compression";
constexpr char16_t CapacityReason[] =
    u"Associated Logic is above MAX_LOGIC_PROVIDER_IDS_PER_DEVICE";
constexpr char16_t AbortReason[] = u"The LogicAddr could not be moved in second try. Maybe there "
                                   u"is no space left in the Address space.";

using TReportLines = std::vector<UString>;

UString HolderLabel(const TLogicID& user)
{
    IBaseDevice* device = user.GetOwnerDevice();
    return device ? LabelOf(device->AsQVO()) : UString(GlobalHolderText);
}

// One block of the report; true when the duplicate got a fresh address.
bool ReportDuplicate(ILogicProviderID& duplicate, std::uint32_t key, bool fix, TReportLines& lines)
{
    lines.emplace_back(ReportSeparator);
    lines.push_back(
        Platform::Format(u"LogicID %s - Address %08x is not Unique", duplicate.GetText(true), key));
    std::vector<TLogicID*> users;
    duplicate.CollectLogicIDs(users);
    const bool fixed = fix && duplicate.Deduplicate();
    for (const TLogicID* user : users)
        lines.push_back(
            Platform::Format(u"used in: %s.%s", HolderLabel(*user), user->GetFullName()));
    if (fix && !fixed)
        lines.emplace_back(NotFixedText);
    return fixed;
}

// A fixed duplicate has a new address, which is compared like every other: the walk starts
// again with nothing seen.
void FindDuplicates(TLogicProviderIDs& registered, bool fix, TReportLines& lines)
{
    std::map<std::uint32_t, ILogicProviderID*> seen;
    std::size_t index = 0;
    while (index < registered.size()) {
        ILogicProviderID* range = registered[index];
        const std::uint32_t key = LogicKeyOf(range->GetLogicID());
        if (seen.emplace(key, range).second) {
            ++index;
            continue;
        }
        if (ReportDuplicate(*range, key, fix, lines)) {
            seen.clear();
            index = 0;
            continue;
        }
        ++index;
    }
}

// A project without a file keeps the report in the working folder rather than in the root.
UString ReportFolder(IQVProject* project)
{
    IQVProjectManager* manager = project ? project->GetProjectManager() : nullptr;
    if (!manager || !manager->HasFileName())
        return {};
    UString folder = Platform::ExtractFilePath(manager->GetProjectName());
    while (!folder.empty() && (folder.back() == u'/' || folder.back() == u'\\'))
        folder.pop_back();
    return folder;
}

UString ReportPath(IQVProject* project, UStringView label)
{
    const UString name =
        Platform::Format(u"LOGIC_DEDUPLICATE_%s.txt", Qxmutil_ns::KeepAlphaNumeric(label));
    const UString folder = ReportFolder(project);
    return folder.empty() ? name : folder + u"/" + name;
}

// A text export: code page 1252, each line ending in CR LF.
void SaveReport(const UString& path, const TReportLines& lines)
{
    std::string bytes;
    for (const UString& line : lines)
        bytes += Platform::UStringToCp1252(line) + "\r\n";
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    Platform::WriteFileAtomic(path, std::span<const std::uint8_t>(data, bytes.size()));
}

// The move reason of a range beyond the capacity, none (empty) for one below it.
UStringView CapacityMoveReason(const ILogicProviderID& range, std::uint32_t capacity)
{
    const std::uint32_t end = std::uint32_t{range.GetBaseAddr()} + range.GetCount();
    return end > capacity ? UStringView(CapacityReason) : UStringView();
}

void LogMove(const ILogicProviderID& range, std::uint16_t oldBase, UStringView reason)
{
    const bool moved = range.GetBaseAddr() != oldBase;
    Qxminfo_ns::LogMessage(CompressLogFlags,
                           u"%s %d LogicIDs OldBase = %u NewBase = %u (Move Reason: %s)",
                           moved ? u"Relocated" : u"failed to relocate on first try.",
                           range.GetCount(), oldBase, range.GetBaseAddr(), reason);
}

template <typename TList>
std::size_t PositionOf(const TList& list, const ILogicProviderID* range)
{
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), range) - list.begin());
}

// Every range but the first moves down to its predecessor's end. A range moved there still
// sorts between its neighbours, and nothing before it has a gap, so one pass over the sorted
// order makes the moves a walk that sorts and starts again after each move makes; only a
// range that now sorts before its predecessor (at one address) needs the list sorted anew.
std::int32_t CloseGaps(TLogicProviderIDs& list)
{
    SortLogicProviderIDs(list);
    std::vector<ILogicProviderID*> order(list.begin(), list.end());
    std::int32_t moves = 0;
    std::size_t index = 1;
    while (index < order.size()) {
        const ILogicProviderID& previous = *order[index - 1];
        ILogicProviderID& range = *order[index];
        // Address 0 stands for no address: a range moved there would lose its place.
        const std::int32_t end =
            std::max(std::int32_t{previous.GetBaseAddr()} + previous.GetCount(), 1);
        const std::uint16_t oldBase = range.GetBaseAddr();
        if (std::int32_t{oldBase} - end < 1) {
            ++index;
            continue;
        }
        range.SetBaseAddr(static_cast<std::uint16_t>(end), false, true);
        LogMove(range, oldBase, GeneralReason);
        ++moves;
        if (CompareLogicProviderIDs(&range, &previous)) {
            SortLogicProviderIDs(list);
            order.assign(list.begin(), list.end());
            index = std::max<std::size_t>(PositionOf(order, &range), 1);
            continue;
        }
        ++index;
    }
    if (moves > 0)
        SortLogicProviderIDs(list);
    return moves;
}

// Each range beyond the capacity takes a free range of its size below it, the walk starting
// again after every move; a range that fails twice ends it.
std::int32_t MoveBelowCapacity(TLogicProviderIDs& list, std::uint32_t capacity)
{
    std::set<const ILogicProviderID*> tried;
    std::int32_t moves = 0;
    SortLogicProviderIDs(list);
    std::size_t index = 0;
    while (index < list.size()) {
        ILogicProviderID* range = list[index];
        const UStringView reason = CapacityMoveReason(*range, capacity);
        if (reason.empty()) {
            ++index;
            continue;
        }
        const std::uint16_t oldBase = range->GetBaseAddr();
        const std::uint16_t count = range->GetCount();
        (void)range->SetCount(count, true, true);
        LogMove(*range, oldBase, reason);
        ++moves;
        SortLogicProviderIDs(list);
        if (range->GetBaseAddr() != oldBase) {
            index = 0;
            continue;
        }
        // A range that stays has entered the list again behind all others.
        index = PositionOf(list, range) + 1;
        if (!tried.insert(range).second) {
            Qxminfo_ns::LogMessage(CompressLogFlags,
                                   u"Abort move of %d LogicIDs OldBase = %u (Abort Reason: %s)",
                                   count, oldBase, AbortReason);
            return -1;
        }
    }
    return moves;
}

}  // namespace

bool TBaseDevice::DeduplicateLogicIDs(bool fix, UString& reportPath)
{
    TReportLines lines;
    const auto writeReport = [&] {
        if (lines.empty())
            return false;
        const UString path = ReportPath(GetProject(), GetLabel());
        SaveReport(path, lines);
        // Only a report that exists is named to the caller.
        reportPath = path;
        return true;
    };
    try {
        FindDuplicates(GetRegisteredLogicProviders(), fix, lines);
    } catch (...) {
        (void)writeReport();
        throw;
    }
    return writeReport();
}

std::int32_t TBaseDevice::CompressLogicIDs(bool general)
{
    TLogicProviderIDs& list = GetAllocatedLogicProviders();
    if (general)
        return CloseGaps(list);
    return MoveBelowCapacity(list, static_cast<std::uint32_t>(GetConst(CapacityName, nullptr, 0)));
}

std::int32_t TBaseDevice::GetLogicProviderCount(bool flag)
{
    auto* logic = dynamic_cast<ILogicIDProviding*>(GetLogic());
    return logic ? logic->GetLogicProviderCount(flag) : 0;
}

ILogicProviderID* TBaseDevice::GetLogicProvider(std::int32_t index, bool flag)
{
    auto* logic = dynamic_cast<ILogicIDProviding*>(GetLogic());
    return logic ? logic->GetLogicProvider(index, flag) : nullptr;
}

}  // namespace Qvd_ns
