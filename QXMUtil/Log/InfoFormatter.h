#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/CriticalSection.h>
#include <QXMUtil/Log/LineStamp.h>
#include <QXMUtil/Log/LogFileWriter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Log/LogSettings.h>
#include <QXMUtil/Log/ThreadStack.h>
#include <QXMUtil/Messages/MessageTable.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Platform {
class TEncoding;
}  // namespace Platform

namespace Qxminfo_ns {

/// The trace log of the process. Every line carries a flags word: category bits (8 to 31)
/// and a level (0 to 15 in bits 0 to 3). A line passes when it shares a category with the
/// message filter and its level is at most the filter's. Passing lines get a time stamp,
/// the thread id and a level word and go to the log buffer when a log file is named, else to
/// the debugger output. Settings come from the command line ("-debug:", "-csdepth:",
/// "-file:", "-debughelp"), each argument expanded with the environment first.
class TQXMInfoFormatter
{
public:
    /// Reads the command line and logs the header when the filter is not 0. "-debughelp" and
    /// "version" are only noted (GetEndSwitch): the program runs them with RunEndSwitch and
    /// then ends through its normal shut-down. Main thread only.
    TQXMInfoFormatter();
    ~TQXMInfoFormatter();
    TQXMInfoFormatter(const TQXMInfoFormatter&) = delete;
    TQXMInfoFormatter& operator=(const TQXMInfoFormatter&) = delete;

    TLogEndSwitch GetEndSwitch() const { return FSettings.EndSwitch; }
    /// Gives the output of the end switch: the usage text as a message, or the version data
    /// and the build table on the console. True when there was one: the caller then ends the
    /// program through its normal shut-down, so a log file keeps all it was given.
    bool RunEndSwitch();

    static constexpr bool LinePasses(std::uint32_t flags, std::uint32_t filter)
    {
        return (flags & filter & LogCategoryMask) != 0
               && (flags & LogLevelMask) <= (filter & LogLevelMask);
    }

    /// Formats (at most 4095 characters) and writes one line. A line the filter drops costs
    /// the test alone: nothing is formatted and no lock is taken.
    /// The format is taken as written (a literal, a view or a text) and measured only once
    /// the line passed, so a dropped line does not even count the format's characters.
    template <class TFormat, class... TArgs>
    void PrintMessage(std::uint32_t flags, const TFormat& format, const TArgs&... args)
    {
        if (LinePasses(flags, FSettings.MsgFilter)) [[unlikely]]
            PrintPassing(flags, Platform::UStringView(format), args...);
    }

    /// PrintMessage for long texts: the text is cut at maxLength - 1 characters.
    template <class... TArgs>
    void PrintLongMessage(int maxLength,
                          std::uint32_t flags,
                          Platform::UStringView format,
                          const TArgs&... args)
    {
        if (!LinePasses(flags, FSettings.MsgFilter))
            return;
        if constexpr (sizeof...(TArgs) == 0) {
            PrintLongFormatted(maxLength, flags, format, {});
        } else {
            const Platform::TFormatArg packed[] = {Platform::TFormatArg(args)...};
            PrintLongFormatted(maxLength, flags, format, packed);
        }
    }

    /// Adds a table of messages; false (with a message) for an empty one. An id registered
    /// again with another text is reported once and takes the new text.
    bool RegisterMessages(const TQXMMessageEntry* table, int count);

    /// Shows the registered text of the id filled with the arguments ("Unknown error" for an
    /// unknown id) with the buttons of the letters; answers the button's result.
    template <class... TArgs>
    std::int32_t
    ShowMessageByID(std::uint32_t id, Platform::UStringView letters, const TArgs&... args)
    {
        return ShowMessageText(id, FormatMessage(id, ToArgs(args...)), letters);
    }
    /// Shows a finished text under the id: on the main thread directly, from another thread
    /// through it; answered automatically while dialogs are off.
    std::int32_t
    ShowMessageText(std::uint32_t id, Platform::UStringView text, Platform::UStringView letters);
    /// "<id in 8 hex digits>: " and the formatted text.
    template <class... TArgs>
    Platform::UString GetMessageText(std::uint32_t id, const TArgs&... args)
    {
        return Platform::Format(u"%08X: ", id) + FormatMessage(id, ToArgs(args...));
    }
    void EnableMessageDialogs(bool enable);
    /// The answer while dialogs are off: Y, O, N, C, R, A by priority, else 0; logged.
    std::int32_t AnswerSuppressedMessage(std::uint32_t id,
                                         Platform::UStringView text,
                                         Platform::UStringView letters);

    /// The message filter; callers test it to skip building lines that would not pass.
    const std::uint32_t& GetMsgFilter() const { return FSettings.MsgFilter; }

    std::int64_t GetTimeMs() const;
    std::int64_t GetTimeUs() const;

    /// Logs the system's text for the error code.
    void PrintLastError(std::uint32_t flags, std::uint32_t code);
    /// Logs "<prefix> : Error(0x<code>): <text>, " and flushes the log.
    void PrintWin32Error(std::uint32_t flags, Platform::UStringView prefix, std::uint32_t code);
    /// The system's text for an error code, or a text saying there is none; also sent to the
    /// debugger output.
    Platform::UString Win32ErrorText(std::uint32_t code);

    /// Hands the log buffer on towards the log file; nothing without a log base name. With
    /// a writer thread it only wakes the thread; without one the calling thread saves.
    void Flush();
    /// Appends the log buffer to the log file and empties the buffer. Saves never overlap,
    /// whichever threads call them. Without a usable file the lines are dropped; a file that
    /// cannot be written is reported to the debugger output and its lines are lost.
    void SaveStrings();
    /// The full path of the file to write next, or empty when none can be found within a
    /// second. Deletes the files of numbers n - 100 to n - 81 once the number n reaches 100;
    /// a file over MaxLogFileSize, or one whose size cannot be read, moves on to the next
    /// number.
    Platform::UString ChooseLogFile();
    /// "<base>-<yyyy-mm-dd>-<number>-<pid>.log" with today's date, without folder.
    Platform::UString MakeLogFileName(std::int32_t number) const;
    /// The number part of the current log file's name; it only grows during a run.
    std::int32_t LogNumber() const { return FWriter.LogNumber(); }

    /// Takes "debuglevel" and "debugfilename" from "Software\QXM\<name>" (HKEY_LOCAL_MACHINE
    /// when the key opens there, else HKEY_CURRENT_USER; the program's name when neither has
    /// it; a name with "SNMP" reads "QXMOS\SNMP"). The constructor calls it when no "-file:"
    /// was given. Errors go to the debugger output and leave the settings as they were.
    void InitByRegistry(Platform::UString name);

    /// Pushes a traced call of the calling thread (within the maximum traced depth) and,
    /// from level 5, writes its entry line; only with category 0x200. Name: a static text.
    void EnterFunction(const char16_t* name);
    /// Pops it again: the leave line with the elapsed milliseconds, a warning for a call
    /// above 199 ms. A leave without an item removes nothing.
    void LeaveFunction();
    /// Logs the traced calls of every thread that is inside one, lower thread id first.
    void DumpThreadStates();

    /// "yyyy-mm-dd hh:nn:ss." and six digits of microseconds (else three of milliseconds),
    /// all from the one instant of the performance counter value; 0 means now.
    Platform::UString FormatTimeStamp(std::int64_t counter, bool microseconds);

    /// The log base name; empty while there is no log file.
    Platform::UString LogBaseName() const;
    std::int32_t MaxTracedDepth() const { return FSettings.MaxTracedDepth; }
    const Platform::UString& ProgramFolder() const { return FProgramFolder; }
    const Platform::UString& ModulePrefix() const { return FModulePrefix; }
    Platform::HWND WindowHandle() const { return FWindow; }
    /// A copy of the lines not yet handed to the log file.
    Platform::UString LogBuffer();

    /// Makes sure standard output can be written to; true when it can.
    bool WriteLn();
    /// Lets go of the console; the destructor calls it.
    void ReleaseConsole();
    /// Writes the table of the program's build information records to the console.
    void PrintQXMArtifactInfos();
    /// Appends one report to the application-info report file, at most 16 per run, one at a
    /// time; the text goes to the debugger output when the file cannot be written. Any
    /// thread, also while no formatter exists.
    static void WriteApplicationInfo(Platform::UStringView text);

private:
    // The profile line is written as it stands, never as a format and never cut.
    friend class TFunctionProf;

    template <class... TArgs>
    static std::vector<Platform::TFormatArg> ToArgs(const TArgs&... args)
    {
        return {Platform::TFormatArg(args)...};
    }
    Platform::UString FormatMessage(std::uint32_t id,
                                    const std::vector<Platform::TFormatArg>& args);
    void RegisterOwnMessages();
    void LogDisplayed(Platform::UStringView text, std::int32_t result);

    // Kept out of line, so that the filter test is all a dropped line costs its caller.
    template <class... TArgs>
    [[gnu::noinline]] void
    PrintPassing(std::uint32_t flags, Platform::UStringView format, const TArgs&... args)
    {
        if constexpr (sizeof...(TArgs) == 0) {
            PrintFormatted(flags, format, {});
        } else {
            const Platform::TFormatArg packed[] = {Platform::TFormatArg(args)...};
            PrintFormatted(flags, format, packed);
        }
    }

    void PrintFormatted(std::uint32_t flags,
                        Platform::UStringView format,
                        std::span<const Platform::TFormatArg> args);
    void PrintLongFormatted(int maxLength,
                            std::uint32_t flags,
                            Platform::UStringView format,
                            std::span<const Platform::TFormatArg> args);
    void ParseCommandLine();
    void LogHeader();
    /// "console" prints the version data.
    void RunConsoleSwitches();
    /// The prefix of a line of the calling thread; the caller holds the formatter lock.
    Platform::UString LinePrefix(char16_t fill, Platform::UStringView word);
    void OutputLine(std::uint32_t flags, Platform::UStringView text);
    /// The save a line made due, or the writer thread's when it is behind; after the lock.
    void SaveAfterLine();
    /// Writes a line with the time stamp of the counter, or of the line before when that is
    /// later; a thread prefix with the level word unless the word is empty (the text carries
    /// its own). The formatter lock is held.
    void WriteLine(std::int64_t counter, Platform::UStringView word, Platform::UStringView text);
    void AppendThreadPrefix(Platform::UString& out, char16_t fill, Platform::UStringView word);
    void ShrinkLine();
    void WndProc(Platform::TMessage& message);

    // Set at construction; InitByRegistry may change it later on the main thread. The base
    // name that other threads read lives in the writer.
    TLogSettings FSettings;
    bool FConsoleAttached = false;
    Platform::HWND FWindow = 0;
    TQXMMessageTable FMessageTable;
    std::map<std::uint32_t, TQXMThreadStack> FThreadStacks;
    Platform::UString FModulePrefix;
    Platform::UString FProgramFolder;
    Platform::TCriticalSection FFormatterLock;
    // The line being written; guarded by FFormatterLock.
    Platform::UString FLine;
    // The counter value of the last line written; guarded by FFormatterLock.
    std::int64_t FLastCounter = 0;
    TLogFileWriter FWriter;
    TLogClock FClock;
};

/// The one formatter of the process, null outside InitInfoFormatter/DoneInfoFormatter. Only
/// the main thread's start-up and shut-down code set it; InfoFormatterReady publishes it.
/// Threads that write through it from elsewhere hold a TInfoFormatterUse.
extern TQXMInfoFormatter* InfoFormatter;
/// Set (release) once InfoFormatter is complete, cleared as its destruction begins. A thread
/// that reads it true (acquire) sees the whole formatter; code late in shut-down tests it
/// before it logs.
extern std::atomic<bool> InfoFormatterReady;
/// The uses of InfoFormatter in flight; DoneInfoFormatter waits for them to end.
extern std::atomic<int> InfoFormatterUsers;

/// The formatter while it is ready, kept alive for the guard's lifetime: a worker thread still
/// logging while the main thread ends the formatter (a test ends its log capture while a render
/// thread writes a profile line) finishes its line before the formatter is destroyed. Counting
/// comes before the ready test and the destroyer clears ready before it reads the count, so
/// either the user sees it not ready or the destroyer sees the use.
class TInfoFormatterUse
{
public:
    TInfoFormatterUse() noexcept
    {
        InfoFormatterUsers.fetch_add(1);
        FFormatter = InfoFormatterReady.load() ? InfoFormatter : nullptr;
    }
    ~TInfoFormatterUse() { InfoFormatterUsers.fetch_sub(1); }
    TInfoFormatterUse(const TInfoFormatterUse&) = delete;
    TInfoFormatterUse& operator=(const TInfoFormatterUse&) = delete;

    explicit operator bool() const noexcept { return FFormatter != nullptr; }
    TQXMInfoFormatter* operator->() const noexcept { return FFormatter; }
    TQXMInfoFormatter* Get() const noexcept { return FFormatter; }

private:
    TQXMInfoFormatter* FFormatter = nullptr;
};

/// PrintMessage on InfoFormatter while it is ready; nothing before it starts or after it ends.
template <class TFormat, class... TArgs>
void LogMessage(std::uint32_t flags, const TFormat& format, const TArgs&... args)
{
    const TInfoFormatterUse formatter;
    if (formatter)
        formatter->PrintMessage(flags, format, args...);
}

/// Whether InfoFormatter is ready and its filter lets lines of the level through: lines that
/// cost to build are only built then.
bool LogLevelAtLeast(std::uint32_t level);

/// Whether InfoFormatter is ready and its whole message filter, flags included, is above the
/// value: the older test for lines that are only built when tracing.
bool MsgFilterAbove(std::uint32_t value);

/// Creates InfoFormatter on the first call; calls nest. Main thread only.
void InitInfoFormatter();
/// Destroys InfoFormatter when the last InitInfoFormatter is matched, once the uses in flight
/// on other threads have ended. Never called while the calling thread holds a use.
void DoneInfoFormatter();

}  // namespace Qxminfo_ns

// The logging bridge: library modules loaded into the program find these two by name in the
// program file and send their lines to its trace log.
extern "C" {
/// Logs "<tag> <text>" under the flags word, filtered like any line; null texts count as
/// empty, and nothing is written before the formatter starts or after it ends.
[[gnu::visibility("default")]] void
QIFF_Log(const char16_t* tag, std::uint32_t flags, const char16_t* text);
/// The trace log's message filter; 0 while there is no formatter.
[[gnu::visibility("default")]] std::uint32_t QIFF_GetMsgFilter();
}
