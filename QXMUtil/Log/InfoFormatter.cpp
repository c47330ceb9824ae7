#include "InfoFormatter.h"

#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Encoding.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Log/InfoCS.h>
#include <QXMUtil/Log/InfoFormatterTexts.h>
#include <QXMUtil/Log/LineStamp.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Messages/AutoAnswerPresenter.h>

#include <exception>
#include <thread>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

TQXMInfoFormatter* InfoFormatter = nullptr;
std::atomic<bool> InfoFormatterReady{false};
std::atomic<int> InfoFormatterUsers{0};

namespace {

constexpr std::size_t MaxLineLength = 4095;
// Strings kept between lines give back their memory beyond this.
constexpr std::size_t KeptLineCapacity = 2 * (MaxLineLength + 1);

constexpr UStringView UseRegistryVariable = u"QXM_INFOFMTR_USEREG";
constexpr UStringView FormatErrorText = u"InfoFormatter:: Error while formatting the message!";

// A stack line of the function trace carries its own prefix, marked at this position.
bool HasOwnPrefix(UStringView text)
{
    return text.size() > 13 && (text[13] == u'<' || text[13] == u'>');
}

int UseCount = 0;

}  // namespace

TQXMInfoFormatter::TQXMInfoFormatter()
    // Each line holds the formatter lock while it goes into the buffer anyway.
    : FWriter(Platform::TEncoding::UTF8(), &FFormatterLock)
{
    FWindow = Platform::AllocateHWnd([this](Platform::TMessage& message) { WndProc(message); });
    RegisterOwnMessages();
    ParseCommandLine();
    FWriter.SetBaseName(FSettings.LogBaseName);
    if (Platform::GetEnvironmentVariable(UseRegistryVariable)) {
        FModulePrefix = Platform::ExtractFileName(Platform::GetModuleFileName()) + u":";
        InitByRegistry(Platform::ExtractFileBaseName(Platform::GetModuleFileName()));
    } else {
        if (FSettings.LogBaseName.empty())
            InitByRegistry(UString(Qxmutil_ns::ProgramTitle));
        // Started once the settings are final, so its first pass finds the right file.
        if (!Platform::IsDebuggerPresent())
            FWriter.StartThread();
    }
    if (FSettings.MsgFilter != 0)
        LogHeader();
    RunConsoleSwitches();
}

TQXMInfoFormatter::~TQXMInfoFormatter()
{
    PrintMessage(LogGeneral, u"RUNTIME PROTOCOL STOPPED");
    Flush();
    ReleaseConsole();
    FMessageTable.Clear();
    FWriter.StopThread();
    Platform::DeallocateHWnd(FWindow);
}

void TQXMInfoFormatter::ParseCommandLine()
{
    FProgramFolder = Platform::GetProgramFolder();
    std::vector<UString> arguments;
    for (int i = 1; i <= Platform::ParamCount(); ++i)
        arguments.push_back(Platform::ParamStr(i));
    FSettings = ParseLogArguments(arguments, ExpandLogArgument);
}

void TQXMInfoFormatter::InitByRegistry(UString name)
{
    const std::optional<TLogRegistryValues> values = ReadLogRegistryValues(std::move(name));
    if (!values)
        return;
    ApplyLogRegistryValues(FSettings, *values);
    FWriter.SetBaseName(FSettings.LogBaseName);
}

void TQXMInfoFormatter::LogHeader()
{
    PrintMessage(LogGeneral, u"RUNTIME PROTOCOL STARTET");
    PrintMessage(LogGeneral, u"PROGRAM = %s, VERSION = %s", Qxmutil_ns::ProgramTitle,
                 Qxmutil_ns::ProgramVersionText);
    PrintMessage(LogGeneral, u"MessageLevel = <%08X>", FSettings.MsgFilter);
    PrintMessage(LogGeneral, u"QXMInfo timechanged-wnd(0x%08X)", FWindow);
    PrintMessage(LogGeneral, u"Current directory: \"%s\"", Platform::GetCurrentDirectory());
    if (const UString baseName = FWriter.BaseName(); !baseName.empty())
        PrintMessage(LogGeneral, u"Logging to file: %s", baseName);
    if ((FSettings.MsgFilter & LogCallStack) == 0)
        return;
    PrintMessage(LogCallStack, u"Trace calls enabled.");
    PrintMessage(LogCallStack, u"Timer accuracy = %3.3f \u00B5s",
                 1'000'000.0 / static_cast<double>(FClock.TicksPerMs()));
    PrintMessage(LogCallStack, u"Max. depth: %d", FSettings.MaxTracedDepth);
}

void TQXMInfoFormatter::PrintFormatted(std::uint32_t flags,
                                       UStringView format,
                                       std::span<const Platform::TFormatArg> args)
{
    // Formatted outside the lock into a string each thread keeps, so a line allocates nothing
    // once the thread has logged a line of its length.
    thread_local UString text;
    text.clear();
    try {
        Platform::AppendFormatV(text, format, args);
    } catch (...) {
        Platform::OutputDebugString(FormatErrorText);
        return;
    }
    if (text.size() > MaxLineLength)
        text.resize(MaxLineLength);
    OutputLine(flags, text);
    if (text.capacity() > KeptLineCapacity)
        UString().swap(text);
}

void TQXMInfoFormatter::PrintLongFormatted(int maxLength,
                                           std::uint32_t flags,
                                           UStringView format,
                                           std::span<const Platform::TFormatArg> args)
{
    {
        const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
        // Stamped under the lock that orders the lines, so that no line shows an earlier time
        // than the one before it.
        const std::int64_t counter = Platform::QueryPerformanceCounter();
        try {
            UString text = Platform::FormatV(format, args);
            const std::size_t limit = maxLength > 1 ? static_cast<std::size_t>(maxLength - 1) : 0;
            if (text.size() > limit)
                text.resize(limit);
            WriteLine(counter, HasOwnPrefix(format) ? UStringView() : LevelWord(flags), text);
        } catch (...) {
            Platform::OutputDebugString(FormatErrorText);
        }
    }
    SaveAfterLine();
}

void TQXMInfoFormatter::OutputLine(std::uint32_t flags, UStringView text)
{
    // The same rule as every other path: with a wider mask here, a line with bits 4 to 7 set
    // would pass PrintLongMessage and be dropped by PrintMessage.
    if (!LinePasses(flags, FSettings.MsgFilter))
        return;
    // Read before the lock, so that the other threads do not wait for the clock; WriteLine
    // keeps the stamps in the order of the lines.
    const std::int64_t counter = Platform::QueryPerformanceCounter();
    {
        const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
        try {
            WriteLine(counter, HasOwnPrefix(text) ? UStringView() : LevelWord(flags), text);
        } catch (...) {
            Platform::OutputDebugString(FormatErrorText);
        }
    }
    SaveAfterLine();
}

void TQXMInfoFormatter::SaveAfterLine()
{
    // Outside the lock, so that the other threads go on logging while this one saves; a
    // line written under the lock held further out (a traced call) does not wait for a save.
    // A logging call never throws: its line is in the buffer already, for the next save.
    try {
        FWriter.SaveWhenBehind(FFormatterLock.OwnerThread() != Platform::GetCurrentThreadId());
    } catch (...) {
    }
}

void TQXMInfoFormatter::AppendThreadPrefix(UString& out, char16_t fill, UStringView word)
{
    const std::uint32_t threadId = Platform::GetCurrentThreadId();
    // Only threads that trace calls have a stack entry; the others are at depth 0.
    const auto stack = FThreadStacks.find(threadId);
    const std::size_t depth = stack == FThreadStacks.end() ? 0 : stack->second.Items.size();
    AppendLinePrefix(out, threadId, depth, fill, word);
}

UString TQXMInfoFormatter::LinePrefix(char16_t fill, UStringView word)
{
    UString prefix;
    AppendThreadPrefix(prefix, fill, word);
    return prefix;
}

void TQXMInfoFormatter::WriteLine(std::int64_t counter, UStringView word, UStringView text)
{
    // A line whose clock was read before that of the line ahead of it takes that line's time,
    // so that no line shows an earlier time than the one before it.
    if (counter < FLastCounter)
        counter = FLastCounter;
    FLastCounter = counter;
    // The whole line is built once in the file's form, in a string kept between lines; only
    // the debugger output adds the module prefix after the stamp.
    UString& line = FLine;
    line.clear();
    FClock.AppendTimeStamp(line, counter, true);
    line += u' ';
    const std::size_t afterStamp = line.size();
    if (!word.empty())
        AppendThreadPrefix(line, u' ', word);
    line += text;
    if (FWriter.AppendLine(line)) {
        ShrinkLine();
        return;
    }
    line.insert(afterStamp, FModulePrefix);
    line.insert(afterStamp + FModulePrefix.size(), 1, u' ');
    Platform::OutputDebugString(line);
    ShrinkLine();
}

void TQXMInfoFormatter::ShrinkLine()
{
    // One very long line must not keep its memory for the life of the process.
    if (FLine.capacity() > KeptLineCapacity)
        UString().swap(FLine);
}

void TQXMInfoFormatter::Flush()
{
    FWriter.Flush();
}

void TQXMInfoFormatter::SaveStrings()
{
    FWriter.SaveStrings();
}

UString TQXMInfoFormatter::ChooseLogFile()
{
    return FWriter.ChooseLogFile();
}

UString TQXMInfoFormatter::MakeLogFileName(std::int32_t number) const
{
    return FWriter.MakeLogFileName(number);
}

UString TQXMInfoFormatter::LogBaseName() const
{
    return FWriter.BaseName();
}

UString TQXMInfoFormatter::LogBuffer()
{
    return FWriter.Buffer();
}

UString TQXMInfoFormatter::FormatTimeStamp(std::int64_t counter, bool microseconds)
{
    const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
    return FClock.FormatTimeStamp(counter, microseconds);
}

std::int64_t TQXMInfoFormatter::GetTimeMs() const
{
    return Platform::QueryPerformanceCounter() / FClock.TicksPerMs();
}

std::int64_t TQXMInfoFormatter::GetTimeUs() const
{
    return Platform::QueryPerformanceCounter() / FClock.TicksPerUs();
}

UString TQXMInfoFormatter::Win32ErrorText(std::uint32_t code)
{
    std::optional<UString> text = Platform::SystemErrorText(code);
    if (!text)
        text = Platform::Format(u"Win32 ErrMsg Format Failed. Orig. ErrCode: 0x%08X", code);
    Platform::OutputDebugString(*text);
    return *text;
}

void TQXMInfoFormatter::PrintLastError(std::uint32_t flags, std::uint32_t code)
{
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
    case Platform::WM_TIMECHANGE: {
        const TQXMInfoCS lock(FFormatterLock, "FormatterCS");
        FClock.Calibrate();
        return;
    }
    case Platform::WM_GETTEXT: {
        const UString text =
            Platform::Format(u"TQXMInfoFormatter(0x%08x)", static_cast<const void*>(this));
        auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
        const std::size_t size = static_cast<std::size_t>(message.WParam);
        if (!buffer || size == 0) {
            message.Result = 0;
            return;
        }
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
    RegisterMessages(InfoFormatterMessages, 8);
    RegisterMessages(InfoFormatterMoreMessages, 3);
}

bool TQXMInfoFormatter::RegisterMessages(const TQXMMessageEntry* table, int count)
{
    if (!table || count <= 0) {
        ShowMessageByID(MsgIdEmptyMessageList, u"");
        return false;
    }
    // Shown once the table's lock is released: a dialog under it would block every thread
    // that looks up a message.
    for (const TQXMMessageTable::TDuplicate& duplicate : FMessageTable.Register(table, count))
        ShowMessageByID(MsgIdDuplicateMessage, u"", duplicate.Id, duplicate.OldText,
                        duplicate.NewText);
    return true;
}

UString TQXMInfoFormatter::FormatMessage(std::uint32_t id,
                                         const std::vector<Platform::TFormatArg>& args)
{
    const char16_t* text = FMessageTable.Find(id);
    if (!text)
        return u"Unknown error";
    return Platform::FormatV(text, args);
}

void TQXMInfoFormatter::EnableMessageDialogs(bool enable)
{
    FMessageTable.EnableDialogs(enable);
}

void TQXMInfoFormatter::LogDisplayed(UStringView text, std::int32_t result)
{
    PrintMessage(LogGui | LogLevelInfo, u"Displayed message: \"%s\" Result: %d", text, result);
}

std::int32_t TQXMInfoFormatter::AnswerSuppressedMessage(std::uint32_t /*id*/,
                                                        UStringView text,
                                                        UStringView letters)
{
    const std::int32_t answer = AutomaticAnswer(letters);
    LogDisplayed(text, answer);
    return answer;
}

std::int32_t
TQXMInfoFormatter::ShowMessageText(std::uint32_t id, UStringView text, UStringView letters)
{
    if (!FMessageTable.DialogsEnabled())
        return AnswerSuppressedMessage(id, text, letters);
    const std::optional<std::int32_t> result = TQXMMessageTable::Present(id, text, letters);
    if (!result) {
        Platform::OutputDebugString(GetMessageText(MsgIdUnknownErrorFormFailed));
        return 0;
    }
    LogDisplayed(text, *result);
    return *result;
}

bool LogLevelAtLeast(std::uint32_t level)
{
    const TInfoFormatterUse formatter;
    return formatter && (formatter->GetMsgFilter() & LogLevelMask) >= level;
}

bool MsgFilterAbove(std::uint32_t value)
{
    const TInfoFormatterUse formatter;
    return formatter && formatter->GetMsgFilter() > value;
}

void InitInfoFormatter()
{
    if (UseCount++ > 0)
        return;
    InfoFormatter = new TQXMInfoFormatter();
    InfoFormatterReady.store(true, std::memory_order_release);
}

void DoneInfoFormatter()
{
    if (UseCount == 0 || --UseCount > 0)
        return;
    InfoFormatterReady.store(false);
    while (InfoFormatterUsers.load() != 0)
        std::this_thread::yield();
    delete InfoFormatter;
    InfoFormatter = nullptr;
}

}  // namespace Qxminfo_ns

extern "C" void QIFF_Log(const char16_t* tag, std::uint32_t flags, const char16_t* text)
{
    Qxminfo_ns::LogMessage(flags, u"%s %s", Platform::UStringView(tag ? tag : u""),
                           Platform::UStringView(text ? text : u""));
}

extern "C" std::uint32_t QIFF_GetMsgFilter()
{
    const Qxminfo_ns::TInfoFormatterUse formatter;
    return formatter ? formatter->GetMsgFilter() : 0;
}
