/*
 * Holds the state that a walk over a stream needs and the steps around it, while the values and
 * blocks themselves are left to derived filters. A top-level filter owns the message list and the
 * streamed-values set; child filters copy their parent's state when they start and reach the
 * shared parts through the parent chain. A walk opens with BeginWalk, which sets the IO state,
 * stream and result, and closes with EndWalk; a read also runs FinishRead on its object. As a
 * block ends, MergeChild carries the child's count and any error up one level. Messages climb
 * straight to the top-level filter, so what a walk reports there covers its whole depth.
 */
#include "BlockFilterBase.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMUtil/Files/FileUtils.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Text/StringUtils.h>

#include <atomic>
#include <exception>

namespace Bo_ns {

namespace {

constexpr std::uint16_t FileIDLength = 4;

// Leaves the plain version number, so that two versions compare alike whether or not either
// carries the marker bit.
constexpr std::uint32_t WithoutMarker(std::uint32_t version)
{
    return version & ~VersionMarkerBit;
}

// When the next progress report of any filter is due, in tick-count milliseconds. Atomic so
// that walks on two threads do not race; one of them may skip a report.
std::atomic<std::uint64_t>& NextProgressDue()
{
    // Starts at 0, so the first report is due at once. The value is shared by the whole process: a
    // report from one filter delays those of the others too.
    static std::atomic<std::uint64_t> due{0};
    return due;
}

}  // namespace

TBlockFilterBase::TBlockFilterBase(Platform::TStream* stream,
                                   std::uint16_t flags,
                                   const TBlockFilterVersion* version)
{
    // A virtual call made in a constructor runs this class's Init, even when a derived filter
    // overrides it.
    Init(stream, flags, version);
}

TBlockFilterBase::TBlockFilterBase(const Platform::UString& fileName,
                                   std::uint16_t flags,
                                   const TBlockFilterVersion* version)
    : FFileName(fileName)
{
    // FFileName is set before this and Init leaves it alone. The stream stays null until BeginWalk
    // opens the file.
    Init(nullptr, flags, version);
}

TBlockFilterBase::TBlockFilterBase(TBlockFilterBase& parent)
    : FParentFilter(&parent)
{
    TakeParentState();
}

// FParentFilter must be set before the call. The version values are copied, so a later change in
// the parent or the child does not reach the other; messages and streamed values stay shared.
void TBlockFilterBase::TakeParentState()
{
    const TBlockFilterBase& parent = *FParentFilter;
    FMessages.reset();
    FVersion = parent.FVersion;
    FWriteTime.Clear();
    FProcessedCount = parent.FProcessedCount;
    // Both counts start at the parent's total, so the delta is the child's own work. With a parent
    // at 10, a child that counts on to 13 has a delta of 3, and MergeChild brings the parent to
    // 13.
    FProcessedStart = parent.FProcessedCount;
    FShowProgress = parent.FShowProgress;
    FBlockName = nullptr;
    FValueName = nullptr;
    FCurrentObject = nullptr;
    FStream = parent.FStream;
    // Only a reader needs the place of its block header, from which SeekToBlock computes the
    // limits of the body.
    FStartPosition = parent.FIOState == ioRead && FStream ? FStream->GetPosition() : 0;
    FFileID.reset();
    FResult = frOk;
    FIOState = parent.FIOState;
    FFlags = parent.FFlags;
    FFirstRun = true;
    FDepth = parent.FDepth + 1;
    FListPending = false;
    FProgressInterval = parent.FProgressInterval;
    // Most walks report no progress: copying an empty callback over an empty one is skipped.
    if (FProgress.Callback || parent.FProgress.Callback)
        FProgress.Callback = parent.FProgress.Callback;
    FProgress.UserData = parent.FProgress.UserData;
    FFilterKind = fkBlockFilterBase;
    FOwnStreamedValues.reset();
    FStreamedValues = parent.FStreamedValues;
    FOwnedStream.reset();
}

TBlockFilterBase::TBlockFilterBase(TBlockFilterBase& parent,
                                   Platform::TStream& stream,
                                   std::uint16_t flags)
    : TBlockFilterBase(parent)
{
    // The delegated constructor took stream, flags and start position from the parent; these three
    // are replaced because the child works on a stream of its own.
    FStream = &stream;
    FFlags = flags;
    FStartPosition = 0;
}

TBlockFilterBase::~TBlockFilterBase()
{
    // Children point to the same set, so only the top-level filter logs its size; otherwise the
    // count would be repeated for each block.
    if (!FParentFilter && FStreamedValues && !FStreamedValues->Addresses.Empty()
        && Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelAll))
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"TBlockFilter Streamed %u Properties",
                               static_cast<std::uint32_t>(FStreamedValues->Addresses.Size()));
}

void TBlockFilterBase::Release()
{
    // The filter must have been created with new, and no member may be touched after this.
    delete this;
}

void TBlockFilterBase::Init(Platform::TStream* stream,
                            std::uint16_t flags,
                            const TBlockFilterVersion* version)
{
    // The vector is a block object the data-objects registry sees; it is made on first use,
    // so that walks without messages leave no trace there.
    FMessages.reset();
    FStream = stream;
    FFlags = flags;
    FParentFilter = nullptr;
    FBlockName = nullptr;
    FValueName = nullptr;
    FCurrentObject = nullptr;
    FResult = frOk;
    FIOState = 0;
    FDepth = 0;
    FListPending = false;
    FFirstRun = true;
    FWriteTime.Clear();
    FProgress = TFilterProgress();
    FProgressInterval = 0;
    // Without a version the values already held stay in place.
    if (version)
        FVersion = *version;
    // A new set forgets the addresses streamed before. Children hold a plain pointer to the old
    // one, so none may still be in use when Init runs again.
    FOwnStreamedValues = std::make_unique<TStreamedValues>();
    FStreamedValues = FOwnStreamedValues.get();
}

TBVarString2& TBlockFilterBase::GetFileID()
{
    if (!FFileID)
        FFileID = std::make_unique<TBVarString2>(u"", FileIDLength, vsoFixedSize);
    return *FFileID;
}

TFilterResult TBlockFilterBase::WriteFileHeader(Platform::UStringView fileID)
{
    FIOState = ioWrite;
    if ((FFlags & bffNoHeader) == 0) {
        (void)GetFileID().SetText(fileID);
        (void)DoFileHeader();
    }
    // The answer comes from the recorded messages, not from the result of DoFileHeader, so
    // messages from before this call count as well.
    return GetHighestMessageCode();
}

// The result only rises, but the message is recorded either way: after 1006, a call with 1000
// leaves the result at 1006 and still adds a message for 1000.
void TBlockFilterBase::SetResult(TFilterResult code)
{
    if (code > FResult)
        FResult = code;
    // 0 to 3 are states of the walk, not findings.
    if (code > TFilterResult{98})
        AddResultMessage(code);
}

void TBlockFilterBase::AddResultMessage(TFilterResult code)
{
    // The list belongs to the top-level filter, while the context is taken from this one, so the
    // message names the block where it arose.
    AddBlockMsg(GetMessages(), code, GetContextText());
}

// Climbs to the top-level filter, the one place where the list is created.
TBlockMsgVector& TBlockFilterBase::GetMessages()
{
    if (FParentFilter)
        return FParentFilter->GetMessages();
    if (!FMessages)
        FMessages = std::make_unique<TBlockMsgVector>(nullptr, 0, u"BlockMsg", 0);
    return *FMessages;
}

TBlockMsg* TBlockFilterBase::GetWorstMessage()
{
    return GetWorstBlockMsg(GetMessages());
}

void TBlockFilterBase::GetMessagesText(Platform::UString& text)
{
    TBlockMsgVector& messages = GetMessages();
    // Held until the method returns, so that size and entries belong together while the text is
    // built.
    const Qxmutil_ns::TBAutoLock lock(&messages, false, QXM_LOCATION);
    if (messages.Size() == 0) {
        text += u"\nNO messages from blockfilter.";
        return;
    }
    for (std::uint32_t i = 0; i < messages.Size(); ++i) {
        // An empty entry is skipped but keeps its number: with the second of three empty, the text
        // lists 1 and 3.
        if (const TBlockMsg* message = messages[i])
            text += Platform::Format(u"\n%u - %s", i + 1, message->GetText());
    }
}

// A start index at or past the end gives frOk. Entries whose IOState is 0 or less do not count.
TFilterResult TBlockFilterBase::GetHighestMessageCode(std::uint32_t from)
{
    TBlockMsgVector& messages = GetMessages();
    TFilterResult highest = frOk;
    for (std::uint32_t i = from; i < messages.Size(); ++i) {
        const TBlockMsg* message = messages[i];
        if (message && message->IOState > 0)
            highest =
                WorseResult(highest, TFilterResult{static_cast<std::uint16_t>(message->IOState)});
    }
    return highest;
}

void TBlockFilterBase::SetWideStrings(bool wide)
{
    if (wide)
        FFlags |= bffWideStrings;
    else
        FFlags &= static_cast<std::uint16_t>(~bffWideStrings);
}

// On success the stream stays at the block found, ready to be read. When the search fails, it is
// put back to the first value of the current block.
bool TBlockFilterBase::SeekToBlock(std::uint32_t id)
{
    // A writer's stream is not to be moved, and an error ends all reading.
    if (!FStream || FIOState != ioRead || FResult >= frError)
        return false;
    const std::int32_t headerSize =
        GetBlockHeaderSize(FCurrentObject ? FCurrentObject->GetFixedBlockSize() : -1);
    const std::int32_t bodySize = GetBlockSize();
    // The base class answers -1 for the block size, so a filter without blocks leaves here with
    // the stream unmoved.
    if (headerSize < 0 || bodySize < 0)
        return false;
    // For a block that starts at 100 with a header of 8 and a body of 40, the walk begins at 108
    // and stops at 148.
    const std::int64_t first = FStartPosition + headerSize;
    const std::int64_t end = first + bodySize;
    FStream->SetPosition(first);
    while (FStream->GetPosition() < end) {
        const std::int64_t before = FStream->GetPosition();
        const std::uint32_t next = PeekBlockID();
        if (next == id) {
            // The block found is read next, though an earlier one ended this block.
            if (FResult == frEndOfBlock)
                FResult = frOk;
            return true;
        }
        // Named by its own id, the next block is passed over by every filter: the 32-bit
        // filter skips only a block of the id it is given, whatever the flag says.
        SkipBlock(next, true);
        // A block that cannot be skipped ends the walk; several blocks of one ID may follow
        // each other, so the IDs alone cannot tell that.
        if (FStream->GetPosition() <= before)
            break;
    }
    FStream->SetPosition(first);
    return false;
}

void TBlockFilterBase::BeginList()
{
    if (FIOState != ioWrite)
        FListPending = true;
}

// Builds the text from the outermost block inwards. A parent in block Order with no value named,
// and a child in block Line streaming Qty, give "Order:Line:Qty".
Platform::UString TBlockFilterBase::GetContextText() const
{
    Platform::UString text = FParentFilter ? FParentFilter->GetContextText() : Platform::UString();
    text += Qxmutil_ns::KeepAlphaNumericWide(FBlockName);
    text += u':';
    if (FValueName)
        text += FValueName;
    return text;
}

void TBlockFilterBase::ReportProgress()
{
    if (!FStream)
        return;
    if (FProgress.Callback) {
        const std::uint64_t now = Platform::GetTickCount64();
        std::uint64_t due = NextProgressDue().load(std::memory_order_relaxed);
        // If another thread moved the due time since it was loaded, the exchange fails and this
        // report is dropped. With an interval of 200, a report at 1000 makes the next one due at
        // 1200.
        if (now < due
            || !NextProgressDue().compare_exchange_strong(due, now + FProgressInterval,
                                                          std::memory_order_relaxed))
            return;
        // A writer has no final size to measure against, so it passes 0 as the total and the
        // processed count as progress. Otherwise size and position of the stream are given.
        if (FIOState == ioWrite)
            FProgress.Callback(FProgress.UserData, *this, 0, FProcessedCount);
        else
            FProgress.Callback(FProgress.UserData, *this, FStream->GetSize(),
                               FStream->GetPosition());
        // A callback takes the place of the progress monitor; the two are not served together.
        return;
    }
    if (FShowProgress && Qxminfo_ns::OPMIsActive()) {
        (void)Qxminfo_ns::OPMSetTaskSize(static_cast<std::int32_t>(FStream->GetSize()));
        (void)Qxminfo_ns::OPMSetPosition(static_cast<std::uint32_t>(FStream->GetPosition()));
    }
}

// Children copy the callback and the interval when they start a block, so one already at work
// keeps the former settings.
void TBlockFilterBase::SetProgressCallback(TFilterProgressCallback callback,
                                           void* userData,
                                           std::uint32_t intervalMs)
{
    FProgress.Callback = std::move(callback);
    FProgress.UserData = userData;
    FProgressInterval = intervalMs;
}

std::uint32_t TBlockFilterBase::GetProcessedDelta() const
{
    // ResetProcessedCount can leave the count below the start; the unsigned difference would then
    // wrap to a huge number, so 0 is given.
    return FProcessedCount > FProcessedStart ? FProcessedCount - FProcessedStart : 0;
}

std::int64_t TBlockFilterBase::FileVersionForTests() const
{
    return WithoutMarker(FVersion.Values[bfvFileVersionRead]);
}

namespace {

constexpr std::int64_t GivenWithoutMarker(std::int64_t version)
{
    // The bit is widened before it is inverted, so the mask keeps the upper 32 bits of the given
    // version. A mask inverted as an unsigned 32-bit value would clear them.
    return version & ~static_cast<std::int64_t>(VersionMarkerBit);
}

}  // namespace

// While no file version is known (0), all these tests answer false. Less and at-least can
// therefore both be false, and negating one does not replace the other.
bool TBlockFilterBase::IsFileVersionLess(std::int64_t version) const
{
    return FVersion.Values[bfvFileVersionRead] != 0
           && FileVersionForTests() < GivenWithoutMarker(version);
}

bool TBlockFilterBase::IsFileVersionGreater(std::int64_t version) const
{
    return FVersion.Values[bfvFileVersionRead] != 0
           && FileVersionForTests() > GivenWithoutMarker(version);
}

bool TBlockFilterBase::IsFileVersionEqual(std::int64_t version) const
{
    return FVersion.Values[bfvFileVersionRead] != 0
           && FileVersionForTests() == GivenWithoutMarker(version);
}

bool TBlockFilterBase::IsFileVersionAtLeast(std::int64_t version) const
{
    return FVersion.Values[bfvFileVersionRead] != 0
           && FileVersionForTests() >= GivenWithoutMarker(version);
}

bool TBlockFilterBase::IsFileVersionInRange(std::int64_t from, std::int64_t to) const
{
    // Both ends belong to the range. The check for a known version is made by the first test.
    return IsFileVersionAtLeast(from) && FileVersionForTests() <= GivenWithoutMarker(to);
}

void TBlockFilterBase::DumpStream(const Platform::UString& fileName)
{
    if (!FStream) {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning,
            u"TBlockFilterBase::DumpStream : got invalid Stream, could not write to file(%s)",
            fileName);
        return;
    }
    const std::int64_t position = FStream->GetPosition();
    const std::int64_t size = FStream->GetSize();
    if (Qxmutil_ns::StreamToFile(FStream, fileName, 0, -1))
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
            u"TBlockFilterBase::DumpStream to file(%s), size(%i) bytes-writen(%i)", fileName, size,
            size - position);
    else
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                               u"TBlockFilterBase::DumpStream to file(%s), failed", fileName);
}

// The order of the DoIO calls is the layout of the header: file ID, file version, write time,
// lowest software version, lowest firmware version. Moving one changes the format for reading and
// writing alike.
TFilterResult TBlockFilterBase::DoFileHeader()
{
    std::uint32_t* values = FVersion.Values;
    if ((FFlags & bffNoHeader) != 0) {
        // Zeros mark the versions as not read, so a value left from an earlier header cannot
        // answer the version tests.
        values[bfvFileVersionRead] = 0;
        values[bfvSoftwareVersionRead] = 0;
        values[bfvFirmwareVersionRead] = 0;
        return FResult;
    }
    // The file ID is single-byte text in every stream.
    const std::uint16_t flags = FFlags;
    FFlags &= static_cast<std::uint16_t>(~bffWideStrings);
    const bool reading = FIOState == ioRead;

    // A copy goes through DoIO, so the expected ID stays intact in FFileID for the comparison
    // below.
    TBVarString2 fileID(GetFileID().GetText(), FileIDLength, vsoFixedSize);
    (void)DoIO(HeaderFileID, fileID, nullptr);
    if (fileID.GetText() != GetFileID().GetText()) {
        SetResult(TFilterResult{1006});
        // The caller's flags come back on this early exit too; otherwise later texts would be
        // streamed without the wide-string flag.
        FFlags = flags;
        return FResult;
    }

    THexUint fileVersion(values[bfvDataVersion]);
    (void)DoIO(HeaderFileVersion, fileVersion, nullptr);
    if (reading)
        values[bfvFileVersionRead] = fileVersion.GetValue();

    // A failure of the version above keeps its message; the header goes on regardless.
    FResult = frOk;
    // Microseconds are cut to whole seconds. With bffKeepWriteTime the time already held goes into
    // the header.
    if ((FFlags & bffKeepWriteTime) == 0)
        (void)FWriteTime.SetValue(static_cast<std::uint32_t>(Platform::WallClockUs() / 1'000'000));
    (void)DoIO(HeaderWriteTime, FWriteTime, nullptr);

    THexUint lowestSoftware(values[bfvLowestSoftwareVersion]);
    (void)DoIO(HeaderLowestSoftwareVersion, lowestSoftware, nullptr);
    THexUint lowestFirmware(values[bfvLowestFirmwareVersion]);
    (void)DoIO(HeaderLowestFirmwareVersion, lowestFirmware, nullptr);
    if (reading) {
        values[bfvSoftwareVersionRead] = lowestSoftware.GetValue();
        values[bfvFirmwareVersionRead] = lowestFirmware.GetValue();
        // At most one of the two codes is set, and the software check comes first. With a data
        // version of 5, a file that requires 7 gives 1000, and its own version is not looked at.
        if (WithoutMarker(values[bfvDataVersion]) < WithoutMarker(values[bfvSoftwareVersionRead]))
            SetResult(TFilterResult{1000});
        else if (WithoutMarker(values[bfvFileVersionRead])
                 < WithoutMarker(values[bfvLowestFileVersion]))
            SetResult(TFilterResult{1001});
    }
    // The header's last value ended its frame: that is no finding.
    if (FResult == frEndOfBlock)
        FResult = frOk;
    FFlags = flags;
    return FResult;
}

bool TBlockFilterBase::BeginWalk(int ioState)
{
    FIOState = ioState;
    const bool fresh = (FFlags & bffManyObjects) == 0 || FFirstRun;
    FFirstRun = false;
    // Later calls with bffManyObjects go on where the last one stopped, with the result kept. If
    // the first call got no stream, they answer false without trying to open the file again.
    if (!fresh)
        return FStream != nullptr;
    FResult = frOk;
    if (!FFileName.empty() && !FOwnedStream) {
        try {
            const std::uint16_t mode = ioState == ioWrite
                                           ? Platform::fmCreate | Platform::fmShareDenyWrite
                                           : Platform::fmOpenRead | Platform::fmShareDenyWrite;
            FOwnedStream = std::make_unique<Platform::TFileStream>(FFileName, mode);
            FStream = FOwnedStream.get();
        } catch (const std::exception&) {
            // The exception ends here; the stream that is still null then turns into frError
            // below.
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   u"TBlockFilterBase: cannot open file(%s)", FFileName);
        }
    }
    if (!FStream) {
        SetResult(frError);
        return false;
    }
    // With bffContinue the walk starts at the stream's present position.
    if ((FFlags & bffContinue) == 0)
        FStream->SetPosition(0);
    return true;
}

void TBlockFilterBase::EndWalk()
{
    if ((FFlags & bffManyObjects) == 0 && FOwnedStream) {
        // FStream points to the owned stream, so it is cleared before that is destroyed. A stream
        // passed in by the caller is left set.
        FStream = nullptr;
        FOwnedStream.reset();
    }
}

void TBlockFilterBase::FinishRead(Platform::UStringView name,
                                  IBlockObject* object,
                                  TFilterResult result)
{
    if (!object || !IsFilterSuccess(result))
        return;
    if (!Qxminfo_ns::OPMIsActive()) {
        object->DoAfterLoading(this);
        return;
    }
    Qxminfo_ns::TOPMRunable task;
    task.Begin(Platform::Format(u"Prepare objects in %s",
                                name.empty() ? Platform::UStringView(u"UNKNOWN-BO") : name),
               static_cast<std::int32_t>(FProcessedCount));
    try {
        object->DoAfterLoading(this);
    } catch (...) {
        // The task is closed as failed before the exception goes on to the caller; without this
        // the monitor would keep an unfinished task.
        task.End(false);
        throw;
    }
    task.End(true);
}

void TBlockFilterBase::MergeChild(TBlockFilter& child)
{
    // A filter merged into itself would add its own delta to its count a second time.
    if (&child == this)
        return;
    FProcessedCount += child.GetProcessedDelta();
    // The error climbs as each block ends; its message was recorded where it arose.
    if (child.GetResult() >= frError && child.GetResult() > FResult)
        FResult = child.GetResult();
}

void TBlockFilterBase::RefuseInlineOption(std::uint32_t& option, const char16_t* line)
{
    // The mark is cleared in the caller's variable: an option of 0x05 becomes 0x04, and the other
    // bits stay.
    option &= ~BlockOptionInline;
    SetResult(frError);
    const char16_t* name = GetBlockName();
    // The line serves as the format string, so it needs a %s for the block name; an unnamed block
    // puts in an empty text.
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, line,
                           name ? name : u"");
}

}  // namespace Bo_ns
