/*
 * Writes filtered, time-stamped log lines and shows numbered messages through one shared object. A
 * line goes from PrintFormatted through OutputLine, which filters and prefixes it, to WriteLine,
 * which sends it to the debug output or, with a log name set, to a memory buffer. Messages are
 * registered in a table by number, and their display and answer are logged in turn. FFormatterLock
 * guards the thread stacks, clock calibration and message table, FBufferLock the buffer; where
 * both are held the formatter lock is taken first. Methods holding a lock call others that take it
 * again, so both must allow re-entry by the same thread.
 */
#include "InfoFormatter.h"

#include "AutoAnswerPresenter.h"
#include "InfoCS.h"
#include "InfoFormatterTexts.h"
#include "LogFileName.h"
#include "ProgramInfo.h"

#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/Console.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <exception>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

TQXMInfoFormatter* InfoFormatter = nullptr;
// Raised only after InfoFormatter is set and lowered before the object is deleted, so it must be
// tested before the pointer is used.
std::atomic<bool> InfoFormatterReady{false};

namespace {

constexpr std::size_t MaxLineLength = 4095;
// A threshold, not a limit: the buffer is tested after a line is added and may exceed this size.
constexpr std::size_t LogBufferFlushSize = 65520;
constexpr std::uint32_t MaxExpandedArgument = 512;
// Categories are single bits above the low byte; the low byte of the same number holds the level.
constexpr std::uint32_t CategoryGeneral = 0x100;
constexpr std::uint32_t CategoryTrace = 0x200;

constexpr UStringView UseRegistryVariable = u"QXM_INFOFMTR_USEREG";
constexpr UStringView FormatErrorText = u"InfoFormatter:: Error while formatting the message!";

// Padded to six characters each so that the text after them lines up. Levels 5 to 7 share one
// word.
constexpr UStringView LevelWords[8] = {
    u"COMMON", u"CRIT  ", u"ERROR ", u"WARN  ", u"INFO  ", u"DEBUG ", u"DEBUG ", u"DEBUG ",
};

UStringView LevelWord(std::uint32_t flags)
{
    return LevelWords[flags & 7];
}

// A stack line of the function trace carries its own prefix, marked at this position.
bool HasOwnPrefix(UStringView text)
{
    return text.size() > 13 && (text[13] == u'<' || text[13] == u'>');
}

// Decimal, or hexadecimal after "0x" or "$"; anything else counts as 0.
std::uint32_t ArgumentNumber(UStringView text)
{
    return static_cast<std::uint32_t>(Platform::StrToIntDef(text, 0));
}

// A plain counter without a lock: InitInfoFormatter and DoneInfoFormatter must not run at the same
// time on different threads.
int UseCount = 0;

}  // namespace

TQXMInfoFormatter::TQXMInfoFormatter()
{
    FWindow = Platform::AllocateHWnd([this](Platform::TMessage& message) { WndProc(message); });
    // Has to precede the first log line, whose time stamp is computed from this calibration.
    CalibrateTimer();
    // Comes before the command line is parsed, because the help option shows one of these
    // messages.
    RegisterOwnMessages();
    // A default that the depth option may replace, hence set before parsing.
    FMaxTracedDepth = 50;
    FLogBaseName.clear();
    ParseCommandLine();
    // The variable only switches on the program's file name as a prefix in the debug output;
    // nothing is read from a registry here.
    if (Platform::GetEnvironmentVariable(UseRegistryVariable))
        FModulePrefix = Platform::ExtractFileName(Platform::GetModuleFileName()) + u":";
    // Keeps the depth between 0 and 255 by dropping higher bits, so 300 becomes 44 rather than
    // 255.
    FMaxTracedDepth &= 0xFF;
    if (FMsgFilter != 0)
        LogHeader();
    RunConsoleSwitches();
}

TQXMInfoFormatter::~TQXMInfoFormatter()
{
    // Logged while the window, locks and buffer still exist; the window goes last because its
    // callback points at this object.
    PrintMessage(CategoryGeneral, u"RUNTIME PROTOCOL STOPPED");
    Flush();
    ReleaseConsole();
    {
        const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
        FMessages.clear();
    }
    Platform::DeallocateHWnd(FWindow);
}

void TQXMInfoFormatter::ParseCommandLine()
{
    FProgramFolder = Platform::GetProgramFolder();
    const int count = Platform::ParamCount();
    for (int i = 1; i <= count; ++i) {
        UString expanded;
        // Zero means that the expansion failed. Such an argument, or one too long once expanded,
        // is skipped and the rest are still read.
        const std::uint32_t needed =
            Platform::ExpandEnvironmentStrings(Platform::ParamStr(i), expanded);
        if (needed == 0 || needed > MaxExpandedArgument)
            continue;
        ApplyArgument(expanded);
    }
}

void TQXMInfoFormatter::ApplyArgument(UStringView argument)
{
    // The first option found anywhere in the argument decides; its value starts right after
    // the option's length from the argument's start.
    if (argument.find(u"-debug:") != UStringView::npos) {
        // For "-debug:0x204" this stores the trace category with level 4. The assignment replaces
        // the whole filter, including a bit set by an earlier "-file:" argument.
        FMsgFilter = ArgumentNumber(argument.substr(7));
    } else if (argument.find(u"-debughelp") != UStringView::npos) {
        ShowMessageByID(InfoFormatterUsageMessageId, u"");
        // Ends the process from inside the constructor, so InfoFormatter has not been assigned at
        // that point.
        Platform::ExitProcess(0);
    } else if (argument.find(u"-csdepth:") != UStringView::npos) {
        FMaxTracedDepth = static_cast<std::int32_t>(ArgumentNumber(argument.substr(9)));
    } else if (argument.find(u"-file:") != UStringView::npos) {
        FLogBaseName = FilterLogFileName(argument.substr(6));
        // Lets the file option log by itself: with no other option the filter is 0x100, which
        // passes general lines of level 0.
        FMsgFilter |= CategoryGeneral;
    }
}

void TQXMInfoFormatter::LogHeader()
{
    // Header lines have level 0, so they pass at whatever level was chosen as long as the general
    // category is on.
    PrintMessage(CategoryGeneral, u"RUNTIME PROTOCOL STARTET");
    PrintMessage(CategoryGeneral, u"PROGRAM = %s, VERSION = %s", Qxmutil_ns::ProgramTitle,
                 Qxmutil_ns::ProgramVersionText);
    PrintMessage(CategoryGeneral, u"MessageLevel = <%08X>", FMsgFilter);
    PrintMessage(CategoryGeneral, u"QXMInfo timechanged-wnd(0x%08X)", FWindow);
    PrintMessage(CategoryGeneral, u"Current directory: \"%s\"", Platform::GetCurrentDirectory());
    if (!FLogBaseName.empty())
        PrintMessage(CategoryGeneral, u"Logging to file: %s", FLogBaseName);
    if ((FMsgFilter & CategoryTrace) == 0)
        return;
    PrintMessage(CategoryTrace, u"Trace calls enabled.");
    PrintMessage(CategoryTrace, u"Timer accuracy = %3.3f \u00B5s",
                 1'000'000.0 / static_cast<double>(FTicksPerMs));
    PrintMessage(CategoryTrace, u"Max. depth: %d", FMaxTracedDepth);
}

void TQXMInfoFormatter::PrintFormatted(std::uint32_t flags,
                                       UStringView format,
                                       std::span<const Platform::TFormatArg> args)
{
    UString text;
    // A format that does not fit its arguments must not break the caller over a log line; it
    // leaves a fixed notice in the debug output instead.
    try {
        text = Platform::FormatV(format, args);
    } catch (...) {
        Platform::OutputDebugString(FormatErrorText);
        return;
    }
    if (text.size() > MaxLineLength)
        text.resize(MaxLineLength);
    OutputLine(flags, text);
}

void TQXMInfoFormatter::PrintLongFormatted(int maxLength,
                                           std::uint32_t flags,
                                           UStringView format,
                                           std::span<const Platform::TFormatArg> args)
{
    // Unlike OutputLine, this path does not consult FMsgFilter, so the line is written whatever
    // was chosen on the command line.
    const std::int64_t counter = Platform::QueryPerformanceCounter();
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    try {
        UString line = HasOwnPrefix(format) ? UString() : LinePrefix(u' ', LevelWord(flags));
        UString text = Platform::FormatV(format, args);
        // The limit leaves room for a terminator: 100 allows 99 characters, and 1 or less leaves
        // only the prefix. The prefix itself is not counted.
        const std::size_t limit = maxLength > 1 ? static_cast<std::size_t>(maxLength - 1) : 0;
        if (text.size() > limit)
            text.resize(limit);
        line += text;
        WriteLine(counter, line);
    } catch (...) {
        Platform::OutputDebugString(FormatErrorText);
    }
}

void TQXMInfoFormatter::OutputLine(std::uint32_t flags, UStringView text)
{
    // Needs a shared category bit and a level no higher than the filter's. With the filter 0x104,
    // flags 0x103 pass, 0x105 fails on its level and 0x204 on its category.
    if ((flags & FMsgFilter & 0xFFFFFF00u) == 0 || (flags & 0xFFu) > (FMsgFilter & 0xFFu))
        return;
    // Read before waiting for the lock, so the stamp tells when the line was issued and not when
    // its turn came. Lines of several threads may therefore appear slightly out of time order.
    const std::int64_t counter = Platform::QueryPerformanceCounter();
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    try {
        if (HasOwnPrefix(text)) {
            WriteLine(counter, text);
            return;
        }
        UString line = LinePrefix(u' ', LevelWord(flags));
        line += text;
        WriteLine(counter, line);
    } catch (...) {
        Platform::OutputDebugString(FormatErrorText);
    }
}

UString TQXMInfoFormatter::LinePrefix(char16_t fill, UStringView word)
{
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    const std::uint32_t threadId = Platform::GetCurrentThreadId();
    // The subscript adds an empty stack for a thread seen for the first time, which is why even
    // this lookup needs the lock.
    const std::size_t items = FThreadStacks[threadId].Items.size();
    if (items == 0)
        return Platform::Format(u"<%04x> %s ", threadId & 0xFFFF, word);
    // Indents by one fill character per stack item: thread 0x1A2B4 with three items begins
    // "<a2b4>", then the word and three fill characters.
    return Platform::Format(u"<%04x> %s %s ", threadId & 0xFFFF, word, UString(items, fill));
}

void TQXMInfoFormatter::WriteLine(std::int64_t counter, UStringView line)
{
    // Made before FBufferLock is taken, since stamping needs the formatter lock and the reverse
    // order could deadlock with another thread.
    UString stamp = FormatTimeStamp(counter, true);
    if (FLogBaseName.empty()) {
        stamp += u' ';
        stamp += FModulePrefix;
        stamp += u' ';
        stamp += line;
        Platform::OutputDebugString(stamp);
        return;
    }
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    FLogBuffer += stamp;
    FLogBuffer += u' ';
    FLogBuffer += line;
    FLogBuffer += u'\n';
    if (FLogBuffer.size() > LogBufferFlushSize)
        Flush();
}

void TQXMInfoFormatter::Flush()
{
    if (FLogBaseName.empty())
        return;
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    // No log file writer is connected yet: the lines wait in the buffer, none is dropped.
}

UString TQXMInfoFormatter::LogBuffer()
{
    const TQXMInfoCS lock(FBufferLock, "BufferCS");
    // Returns a copy made under the lock, so the caller can read it while other threads go on
    // logging.
    return FLogBuffer;
}

void TQXMInfoFormatter::CalibrateTimer()
{
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    const std::int64_t frequency = Platform::QueryPerformanceFrequency();
    // Whole-number division: a counter of 10,000,000 ticks per second gives 10,000 per millisecond
    // and 10 per microsecond.
    FTicksPerMs = frequency / 1000;
    FTicksPerUs = frequency / 1'000'000;
    // Wall clock and counter are read back to back, because this pair is the fixed point from
    // which every later stamp is reckoned.
    FCalibrationWallUs = Platform::WallClockUs();
    FCalibrationCounter = Platform::QueryPerformanceCounter();
}

UString TQXMInfoFormatter::FormatTimeStamp(std::int64_t counter, bool microseconds)
{
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    // A counter of 0 asks for the present moment.
    if (counter == 0)
        counter = Platform::QueryPerformanceCounter();
    if (FTicksPerUs == 0)
        CalibrateTimer();
    // Adds the time elapsed since calibration: at 10 ticks per microsecond, a counter 20,000 ticks
    // later lies 2,000 microseconds after the calibrated wall time.
    const std::int64_t wallUs = FCalibrationWallUs + (counter - FCalibrationCounter) / FTicksPerUs;
    const Platform::TLocalTime local = Platform::LocalTimeFromUs(wallUs);
    std::int64_t fraction = wallUs % 1'000'000;
    // The remainder takes the sign of a negative time; -1 becomes 999999 here, so the fraction
    // never prints with a minus.
    if (fraction < 0)
        fraction += 1'000'000;
    UString stamp = Platform::Format(u"%04d-%02d-%02d %02d:%02d:%02d.", local.Year, local.Month,
                                     local.Day, local.Hour, local.Minute, local.Second);
    if (microseconds)
        return stamp + Platform::Format(u"%06lld", fraction);
    return stamp + Platform::Format(u"%03lld", fraction / 1000);
}

std::int64_t TQXMInfoFormatter::GetTimeMs() const
{
    // Counts from the counter's own zero and not from a date, so only differences between two
    // results are meaningful.
    return Platform::QueryPerformanceCounter() / FTicksPerMs;
}

std::int64_t TQXMInfoFormatter::GetTimeUs() const
{
    return Platform::QueryPerformanceCounter() / FTicksPerUs;
}

UString TQXMInfoFormatter::Win32ErrorText(std::uint32_t code)
{
    std::optional<UString> text = Platform::SystemErrorText(code);
    if (!text)
        text = Platform::Format(u"Win32 ErrMsg Format Failed. Orig. ErrCode: 0x%08X", code);
    // Sent out regardless of the filter, so the text appears there even if the caller's log line
    // is held back.
    Platform::OutputDebugString(*text);
    return *text;
}

void TQXMInfoFormatter::PrintLastError(std::uint32_t flags, std::uint32_t code)
{
    // The system's text is passed as an argument, not as the format, so a percent sign in it is
    // printed as it is.
    PrintMessage(flags, u"%s", Win32ErrorText(code));
}

void TQXMInfoFormatter::PrintWin32Error(std::uint32_t flags, UStringView prefix, std::uint32_t code)
{
    PrintMessage(flags, u"%s : Error(0x%08X): %s, ", prefix, code, Win32ErrorText(code));
    Flush();
}

void TQXMInfoFormatter::WndProc(Platform::TMessage& message)
{
    switch (message.Msg) {
    case Platform::WM_TIMECHANGE:
        // Stamps are derived from the counter and would keep showing the old time after the clock
        // is set; a new calibration makes them follow it.
        CalibrateTimer();
        return;
    case Platform::WM_GETTEXT: {
        const UString text =
            Platform::Format(u"TQXMInfoFormatter(0x%08x)", static_cast<const void*>(this));
        auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
        const std::size_t size = static_cast<std::size_t>(message.WParam);
        if (!buffer || size == 0) {
            message.Result = 0;
            return;
        }
        // One place is kept for the terminator, which the result does not count: a size of 10
        // gives at most nine characters. Size 0 was answered above, so the subtraction cannot
        // wrap.
        const std::size_t copied = std::min(text.size(), size - 1);
        text.copy(buffer, copied);
        buffer[copied] = u'\0';
        message.Result = static_cast<Platform::LRESULT>(copied);
        return;
    }
    default:
        Platform::DefWindowProc(message);
    }
}

void TQXMInfoFormatter::RegisterOwnMessages()
{
    // The counts are given by hand and must not exceed the tables' lengths, as the loop reads that
    // many entries.
    RegisterMessages(InfoFormatterMessages, 8);
    RegisterMessages(InfoFormatterMoreMessages, 3);
}

bool TQXMInfoFormatter::RegisterMessages(const TQXMMessageEntry* table, int count)
{
    if (!table || count <= 0) {
        ShowMessageByID(MsgIdEmptyMessageList, u"");
        return false;
    }
    struct TDuplicate
    {
        std::uint32_t Id;
        UString OldText;
        UString NewText;
    };
    std::vector<TDuplicate> duplicates;
    {
        const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
        for (int i = 0; i < count; ++i) {
            const TQXMMessageEntry& entry = table[i];
            // A missing text is stored as an empty one, so FormatMessage can take a null pointer
            // to mean an unknown number.
            const char16_t* text = entry.Text ? entry.Text : u"";
            const auto found = FMessages.find(entry.Id);
            // Registering the same text again is silent. A different text is reported, and the
            // newer one replaces the older below.
            if (found != FMessages.end() && UStringView(found->second) != UStringView(text))
                duplicates.push_back({entry.Id, found->second, text});
            FMessages[entry.Id] = text;
        }
    }
    // Shown once the lock is released: a dialog under it would block every logging thread.
    for (const TDuplicate& duplicate : duplicates)
        ShowMessageByID(MsgIdDuplicateMessage, u"", duplicate.Id, duplicate.OldText,
                        duplicate.NewText);
    return true;
}

UString TQXMInfoFormatter::FormatMessage(std::uint32_t id,
                                         const std::vector<Platform::TFormatArg>& args)
{
    const char16_t* text = nullptr;
    {
        const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
        if (const auto found = FMessages.find(id); found != FMessages.end())
            text = found->second;
    }
    if (!text)
        return u"Unknown error";
    // Formatted after the lock is released; a format error is not caught here and reaches the
    // caller.
    return Platform::FormatV(text, args);
}

void TQXMInfoFormatter::EnableMessageDialogs(bool enable)
{
    FDialogsSuppressed = !enable;
}

void TQXMInfoFormatter::LogDisplayed(UStringView text, std::int32_t result)
{
    // Level 4 in the category bit 0x20000, so it is logged only if the filter has that bit and a
    // level of at least 4.
    PrintMessage(0x20004, u"Displayed message: \"%s\" Result: %d", text, result);
}

std::int32_t TQXMInfoFormatter::AnswerSuppressedMessage(std::uint32_t /*id*/,
                                                        UStringView text,
                                                        UStringView letters)
{
    const std::int32_t answer = AutomaticAnswer(letters);
    LogDisplayed(text, answer);
    return answer;
}

std::int32_t TQXMInfoFormatter::ShowMessageText(std::uint32_t id, UStringView text, UStringView letters)
{
    // Decided before a presenter is looked up, so suppressed messages never wait for the main
    // thread.
    if (FDialogsSuppressed)
        return AnswerSuppressedMessage(id, text, letters);
    // The top three bits of the number become the request's first field: 0x40000005 gives 2.
    Platform::Ui::TMsgRequest request{static_cast<std::int32_t>(id >> 29), UString(text), id,
                                      UString(letters)};
    std::int32_t result = 0;
    try {
        // Stands in when no presenter is set. It and the request are locals used by reference, so
        // Synchronize has to finish the call before it returns.
        TAutoAnswerPresenter automatic;
        Platform::Ui::IMessagePresenter* presenter = Platform::Ui::GetMessagePresenter();
        if (!presenter)
            presenter = &automatic;
        Platform::MainThread::Synchronize([&] { result = presenter->Execute(request); });
    } catch (...) {
        Platform::OutputDebugString(GetMessageText(MsgIdUnknownErrorFormFailed));
        // A failed display answers 0 and skips the log entry below.
        return 0;
    }
    LogDisplayed(text, result);
    return result;
}

void InitInfoFormatter()
{
    // Only the first call builds the object; later ones just raise the count and need a matching
    // DoneInfoFormatter each.
    if (UseCount++ > 0)
        return;
    InfoFormatter = new TQXMInfoFormatter();
    InfoFormatterReady.store(true);
}

void DoneInfoFormatter()
{
    // A surplus call at count 0 does nothing, so the count cannot become negative.
    if (UseCount == 0 || --UseCount > 0)
        return;
    InfoFormatterReady.store(false);
    delete InfoFormatter;
    InfoFormatter = nullptr;
}

}  // namespace Qxminfo_ns
