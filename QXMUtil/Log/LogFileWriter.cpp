#include "LogFileWriter.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/FileStream.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Encoding.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Files/FileUtils.h>
#include <QXMUtil/Log/InfoCS.h>
#include <QXMUtil/Log/InfoWatchDog.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::size_t LogBufferFlushSize = 65520;
// A writer thread that has not taken the buffer by this size is behind the logging threads
// (more of them than cores): a logging thread then saves in its place, so the buffer stays
// within a few save sizes instead of growing, copying and faulting in fresh pages.
constexpr std::size_t BehindSize = 2 * LogBufferFlushSize;
// From this size the save that runs is itself behind (its thread lost the processor): the
// logging threads wait for it and save next, so that the buffer stays within its room.
constexpr std::size_t FarBehindSize = 3 * LogBufferFlushSize;
// The emptied buffer of a save goes back to the loggers with room for a backlog and the lines
// that arrive while it is saved (one of at most 4095 characters per waiting thread), so that
// appending never copies the buffer to a larger one; untouched room costs address space only.
// A buffer grown by a burst far beyond that is not kept, nor are the bytes of such a save.
constexpr std::size_t SpareBufferCapacity = 4 * LogBufferFlushSize;
constexpr std::size_t KeptBufferCapacity = 2 * SpareBufferCapacity;
// While no file can be written, about sixteen full buffers are kept for the next save.
constexpr std::size_t MaxRetainedSize = 16 * LogBufferFlushSize;
constexpr UStringView DroppedLinesText =
    u"TQXMInfoFormatter::SaveStrings %llu lines were lost while the log file could not be "
    u"written";
constexpr UStringView LogFileWriteErrorText =
    u"TQXMInfoFormatter::SaveStrings Unable to write to Log File!";
constexpr std::uint32_t LogFileSearchMs = 1000;
constexpr std::int32_t OldLogNumbersFrom = 100;  // n - 100 ...
constexpr std::int32_t OldLogNumbersTo = 81;     // ... to n - 81 are deleted
// The file name adds 26 bytes ("-yyyy-mm-dd-nnnn-pppp.log") to the base name; with at most
// 200 bytes of base name it stays below the 255 bytes a file name may have.
constexpr std::size_t MaxBaseNameBytes = 200;

std::filesystem::path LogFilePath(const UString& path)
{
    return std::filesystem::path(Platform::UStringToUtf8(path));
}

// Cut at a character's start, so that the name stays valid UTF-8.
UString CutBaseName(UString baseName)
{
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < baseName.size(); ++i) {
        const char32_t unit = baseName[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < baseName.size();
        const std::size_t width = unit < 0x80 ? 1 : unit < 0x800 ? 2 : pair ? 4 : 3;
        if (bytes + width > MaxBaseNameBytes) {
            baseName.resize(i);
            break;
        }
        bytes += width;
        if (pair)
            ++i;
    }
    return baseName;
}

bool IsUtf16Le(const Platform::TEncoding& encoding)
{
    const auto mark = encoding.GetPreamble();
    return mark.size() == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

// A line break of the file's encoding counts only at a multiple of its width: in UTF-16 the
// bytes of a break also occur across two other characters.
bool IsLineEndAt(std::string_view bytes, std::size_t at, std::string_view lineEnd)
{
    return bytes.compare(at, lineEnd.size(), lineEnd) == 0;
}

// The length of the whole lines that bytes start with.
std::size_t WholeLinesLength(std::string_view bytes, std::string_view lineEnd)
{
    const std::size_t width = lineEnd.size();
    for (std::size_t end = bytes.size() / width * width; end >= width; end -= width) {
        if (IsLineEndAt(bytes, end - width, lineEnd))
            return end;
    }
    return 0;
}

std::size_t LineEndCount(std::string_view bytes, std::string_view lineEnd)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at + lineEnd.size() <= bytes.size(); at += lineEnd.size())
        count += IsLineEndAt(bytes, at, lineEnd) ? 1 : 0;
    return count;
}

// The characters of content up to and with its line break number lines (from 1).
std::size_t LinesLength(const UString& content, std::size_t lines)
{
    std::size_t end = 0;
    for (; lines > 0; --lines) {
        const std::size_t at = content.find(u'\n', end);
        if (at == UString::npos)
            return content.size();
        end = at + 1;
    }
    return end;
}

}  // namespace

TLogFileWriter::TLogFileWriter(const Platform::TEncoding& encoding,
                               Platform::TCriticalSection* bufferLock)
    : FEncoding(encoding)
    , FConvert(!IsUtf16Le(encoding))
    , FLineEnd(FConvert ? encoding.GetBytes(u"\n") : Platform::TEncoding::Unicode().GetBytes(u"\n"))
    , FBufferLock(bufferLock ? *bufferLock : FOwnBufferLock)
    , FSharedBufferLock(bufferLock != nullptr)
    , FMaxRetained(MaxRetainedSize)
{}

TLogFileWriter::~TLogFileWriter()
{
    StopThread();
}

void TLogFileWriter::SetBaseName(UString baseName)
{
    baseName = CutBaseName(std::move(baseName));
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    FBaseName = std::move(baseName);
    FHasBaseName.store(!FBaseName.empty(), std::memory_order_relaxed);
}

UString TLogFileWriter::BaseName() const
{
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    return FBaseName;
}

bool TLogFileWriter::HasFile() const
{
    return FHasBaseName.load(std::memory_order_relaxed);
}

bool TLogFileWriter::AppendLine(UStringView line)
{
    // Without a file no lock is needed: a line that meets a base name being set at this very
    // moment goes to the debugger output instead, as it would have a moment earlier.
    if (!HasFile())
        return false;
    bool full = false;
    {
        const TQXMInfoCS lock(FBufferLock, "BufferCS");
        if (FBaseName.empty())
            return false;
        const std::size_t before = FBuffer.size();
        FBuffer += line;
        FBuffer += u'\n';
        // The writer thread is woken once, by the line that fills the buffer: a wake-up per
        // line until it has taken the buffer would cost every logging thread a system call,
        // under the formatter's lock. The thread keeps each request made during its pass.
        // Without the thread every line past the size saves, as a failed save keeps its
        // lines and only a save limits them.
        full =
            FBuffer.size() > LogBufferFlushSize && (before <= LogBufferFlushSize || !FWriterThread);
        // Only the lines since the last save count: what a failed save put back is no sign of
        // a writer thread left behind, and saving it again for every line would make each
        // logging thread wait for a save that fails while the disk is full.
        const std::size_t pending = FBuffer.size() - FRetainedSize;
        if (pending > BehindSize && FWriterThread)
            FBacklog.store(pending > FarBehindSize ? TBacklog::bFarBehind : TBacklog::bBehind,
                           std::memory_order_relaxed);
        if (full && FSharedBufferLock && !FWriterThread) {
            FBacklog.store(TBacklog::bSaveDue, std::memory_order_relaxed);
            full = false;
        }
    }
    // Outside the buffer lock: a save takes its own lock first and the buffer lock after.
    if (full)
        Flush();
    return true;
}

void TLogFileWriter::Flush()
{
    if (!HasFile())
        return;
    if (FWriterThread) {
        FWriterThread->WakeUp();
        return;
    }
    SaveStrings();
}

void TLogFileWriter::SaveWhenBehind(bool mayWait)
{
    const TBacklog backlog = FBacklog.load(std::memory_order_relaxed);
    if (backlog == TBacklog::bNone)
        return;
    if (mayWait && (backlog == TBacklog::bFarBehind || backlog == TBacklog::bSaveDue))
        FSaveLock.Enter();
    else if (!FSaveLock.TryEnter())
        return;
    // Left also when the save throws: a lock kept would stop every later save.
    struct TLeave
    {
        Platform::TCriticalSection& Lock;
        ~TLeave() { Lock.Leave(); }
    } const leave{FSaveLock};
    // Threads that waited together find the buffer taken by the first of them.
    if (FBacklog.load(std::memory_order_relaxed) != TBacklog::bNone)
        SaveStrings();
}

void TLogFileWriter::SaveStrings()
{
    if (!HasFile())
        return;
    const TQXMInfoCS save(FSaveLock, "SaveCS");
    UString content;
    content.swap(FSpareBuffer);
    {
        const TQXMInfoCS lock(FBufferLock, "BufferCS");
        content.swap(FBuffer);
        FRetainedSize = 0;
        FBacklog.store(TBacklog::bNone, std::memory_order_relaxed);
    }
    if (content.empty()) {
        FSpareBuffer.swap(content);
        return;
    }
    // Converted into memory kept between saves; UTF-8 through the conversion GetBytes uses.
    std::string& bytes = FSaveBytes;
    bytes.clear();
    try {
        if (FEncoding.Kind() == Platform::TEncoding::TKind::ekUtf8)
            Platform::AppendUStringAsUtf8(bytes, content);
        else
            bytes = FConvert ? FEncoding.GetBytes(content)
                             : Platform::TEncoding::Unicode().GetBytes(content);
    } catch (const std::exception&) {
        bytes.clear();
    }
    SaveConverted(content, bytes);
    if (bytes.capacity() > KeptBufferCapacity)
        std::string().swap(bytes);
}

void TLogFileWriter::SaveConverted(UString& content, const std::string& bytes)
{
    // The file is chosen for what goes into it, so that no save carries it past its limit. A
    // choice that throws fails the save like a file that cannot be written: the lines taken
    // are kept for the next one instead of being lost on the way out.
    UString path;
    if (!bytes.empty()) {
        try {
            path = ChooseLogFile(bytes.size());
        } catch (const std::exception&) {
            path.clear();
        }
    }
    const std::size_t written = path.empty() ? 0 : Write(path, bytes);
    if (!path.empty() && written == bytes.size()) {
        if (FDroppedLines > 0)
            Platform::OutputDebugString(Platform::Format(DroppedLinesText, FDroppedLines));
        FSaveFailing = false;
        FDroppedLines = 0;
        if (content.capacity() > KeptBufferCapacity)
            UString().swap(content);
        content.clear();
        try {
            if (content.capacity() < SpareBufferCapacity)
                content.reserve(SpareBufferCapacity);
        } catch (const std::exception&) {
            // The lines are in the file: a spare buffer without its room is still a buffer.
        }
        FSpareBuffer.swap(content);
        return;
    }
    if (!FSaveFailing)
        Platform::OutputDebugString(LogFileWriteErrorText);
    FSaveFailing = true;
    // The lines that fitted are in the file; only the rest waits for the next save, so that a
    // backlog larger than the room left still goes out piece by piece as room comes back.
    if (written > 0)
        content.erase(
            0, LinesLength(content,
                           LineEndCount(std::string_view(bytes).substr(0, written), FLineEnd)));
    Retain(std::move(content));
}

std::size_t TLogFileWriter::Write(const UString& path, const std::string& bytes)
{
    try {
        std::error_code error;
        if (!std::filesystem::exists(LogFilePath(path), error))
            (void)Qxmutil_ns::CreateTextFile(path, &FEncoding);
        Platform::TFileStream file(path, Platform::fmOpenReadWrite | Platform::fmShareDenyNone);
        const std::int64_t end = file.Seek(0, Platform::TSeekOrigin::soEnd);
        const auto count = static_cast<std::int64_t>(bytes.size());
        const std::int64_t moved = file.Write(bytes.data(), count);
        if (moved == count) {
            FKnownPath = path;
            FKnownSize = end + count;
            return bytes.size();
        }
        // A full disk took a part: the file keeps the whole lines of it and loses the torn
        // one, so that the next save starts on a line's start.
        const std::size_t whole = WholeLinesLength(
            std::string_view(bytes).substr(0, static_cast<std::size_t>(moved)), FLineEnd);
        try {
            file.SetSize(end + static_cast<std::int64_t>(whole));
            FKnownPath = path;
            FKnownSize = end + static_cast<std::int64_t>(whole);
        } catch (const std::exception&) {
            FKnownPath.clear();
        }
        return whole;
    } catch (const std::exception&) {
        FKnownPath.clear();
        return 0;
    }
}

void TLogFileWriter::Retain(UString content)
{
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    const std::size_t retained = content.size();
    content += FBuffer;
    FBuffer.swap(content);
    FRetainedSize = retained;
    if (FBuffer.size() <= FMaxRetained)
        return;
    // Whole lines go, the oldest first, so what is kept still starts with a line's stamp.
    std::size_t cut = 0;
    while (FBuffer.size() - cut > FMaxRetained) {
        const std::size_t end = FBuffer.find(u'\n', cut);
        cut = end == UString::npos ? FBuffer.size() : end + 1;
        ++FDroppedLines;
    }
    FBuffer.erase(0, cut);
    FRetainedSize = cut < retained ? retained - cut : 0;
}

void TLogFileWriter::SetMaxRetainedSize(std::size_t characters)
{
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    FMaxRetained = characters;
}

UString TLogFileWriter::ChooseLogFile(std::uint64_t incomingBytes)
{
    const TQXMInfoCS save(FSaveLock, "SaveCS");
    UString folder;
    try {
        folder = Platform::LogFolder();
    } catch (const std::exception&) {
        return {};
    }
    const std::int32_t current = FLogNumber.load();
    if (current >= OldLogNumbersFrom) {
        for (std::int32_t old = current - OldLogNumbersFrom; old <= current - OldLogNumbersTo;
             ++old) {
            std::error_code error;
            std::filesystem::remove(LogFilePath(folder + MakeLogFileName(old)), error);
        }
    }
    const std::uint32_t start = Platform::GetTickCount();
    for (;;) {
        UString path = folder + MakeLogFileName(FLogNumber.load());
        // The file this writer wrote last needs no look: its size is known.
        const bool known = path == FKnownPath;
        std::error_code error;
        if (!known && !std::filesystem::exists(LogFilePath(path), error))
            return path;
        const std::int64_t size = known ? FKnownSize : LogFileSize(path);
        if (size >= 0
            && static_cast<std::uint64_t>(size) + incomingBytes
                   <= static_cast<std::uint64_t>(FMaxFileSize.load()))
            return path;
        FLogNumber.fetch_add(1);
        if (Platform::GetTickCount() - start >= LogFileSearchMs)
            return {};
    }
}

UString TLogFileWriter::MakeLogFileName(std::int32_t number) const
{
    const Platform::TLocalTime today = Platform::LocalTimeFromUs(Platform::WallClockUs());
    const UString date = Platform::Format(u"%04d-%02d-%02d", today.Year, today.Month, today.Day);
    return Platform::Format(u"%s-%s-%04d-%04d.log", BaseName(), date, number,
                            Platform::GetCurrentProcessId() & 0xFFFF);
}

UString TLogFileWriter::Buffer() const
{
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    return FBuffer;
}

void TLogFileWriter::StartThread()
{
    if (!FWriterThread)
        FWriterThread = std::make_unique<TQXMInfoWatchDog>([this] { SaveStrings(); });
}

void TLogFileWriter::StopThread()
{
    // The thread's last pass saves what is left.
    FWriterThread.reset();
}

std::int64_t LogFileSize(const UString& path)
{
    try {
        Platform::TFileStream file(path, Platform::fmOpenRead | Platform::fmShareDenyNone);
        return file.GetSize();
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace Qxminfo_ns
