#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Threads/CriticalSection.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {
class TEncoding;
}  // namespace Platform

namespace Qxminfo_ns {

class TQXMInfoWatchDog;

/// A log file is appended to only while it holds at most this many bytes.
inline constexpr std::int64_t MaxLogFileSize = 52428800;

/// The trace log's way to its file: the buffer that logging threads append to, the choice of
/// the file with its number and rollover, the writer thread and the saves. Without a base
/// name there is no file, and lines go elsewhere.
class TLogFileWriter
{
public:
    /// With a buffer lock, the buffer is guarded by the caller's lock instead of one of its
    /// own: a caller that already holds that lock for each line then appends without taking
    /// a second one. A save is then never started inside AppendLine: it is due, and
    /// SaveWhenBehind makes it once the caller has let go of its lock, as a save takes the
    /// buffer lock while it holds its own and a wait the other way round would dead-lock.
    explicit TLogFileWriter(const Platform::TEncoding& encoding,
                            Platform::TCriticalSection* bufferLock = nullptr);
    ~TLogFileWriter();
    TLogFileWriter(const TLogFileWriter&) = delete;
    TLogFileWriter& operator=(const TLogFileWriter&) = delete;

    /// Empty: no log file. Cut to 200 bytes of UTF-8, so that the file names stay within
    /// what a file system takes. Any thread.
    void SetBaseName(Platform::UString baseName);
    Platform::UString BaseName() const;

    /// Whether lines go to a file: a base name is set.
    bool HasFile() const;
    /// Appends the line and a line break to the buffer and starts a save when the buffer
    /// passes its size. False, with nothing appended, while there is no base name.
    bool AppendLine(Platform::UStringView line);
    /// Hands the buffer on towards the file: wakes the writer thread, or saves on the calling
    /// thread when there is none. Nothing without a base name.
    void Flush();
    /// Saves on the calling thread when the writer thread has fallen behind (the buffer
    /// holds a few save sizes) or, with the caller's buffer lock, when a save is due;
    /// nothing while another save runs, unless the caller may wait for it and that save is
    /// behind too or one is due. Logging threads call it after each line, with no lock held
    /// when they may wait, so that the others go on meanwhile.
    void SaveWhenBehind(bool mayWait);
    /// Appends the buffer to the file and empties it. Saves never overlap, whichever threads
    /// call them. While the file cannot take all of it (a full disk), the whole lines that fit
    /// are appended and the rest stay in the buffer for the next save, the oldest dropped
    /// beyond the retained size; the first failure is reported to the debugger output, and
    /// the count of dropped lines once a save writes all it has again.
    void SaveStrings();
    /// The full path of the file to write next, or empty when none can be found within a
    /// second. Deletes the files of numbers n - 100 to n - 81 once the number n reaches 100;
    /// a file that the incoming bytes would carry over the size limit, or one whose size
    /// cannot be read, moves on to the next number.
    Platform::UString ChooseLogFile(std::uint64_t incomingBytes = 0);
    /// "<base>-<yyyy-mm-dd>-<number>-<pid>.log" with today's date, without folder.
    Platform::UString MakeLogFileName(std::int32_t number) const;
    /// The number part of the current file's name; it only grows during a run.
    std::int32_t LogNumber() const { return FLogNumber.load(); }
    /// A copy of the lines not yet handed to the file.
    Platform::UString Buffer() const;

    /// Starts the thread that saves once a second and when woken.
    void StartThread();
    /// Ends the thread after its last save; saves then run on the calling thread.
    void StopThread();

    /// Test hook: the size from which a file is full (MaxLogFileSize by default).
    void SetMaxFileSize(std::int64_t bytes) { FMaxFileSize = bytes; }
    /// Test hook: how many characters the buffer keeps while no save works.
    void SetMaxRetainedSize(std::size_t characters);

private:
    // Writes the bytes of content, the lines the save took, and keeps what did not go out.
    void SaveConverted(Platform::UString& content, const std::string& bytes);
    // Puts the lines of a failed save back before the newer ones, within the retained size.
    void Retain(Platform::UString content);
    // Appends bytes to the file; answers the length of what is in it now: all of bytes, or
    // the whole lines that fitted when the disk filled up.
    std::size_t Write(const Platform::UString& path, const std::string& bytes);

    const Platform::TEncoding& FEncoding;
    // False when the encoding is UTF-16LE: the buffer's units then go out as they are.
    const bool FConvert;
    // The bytes of a line break as the file holds them.
    const std::string FLineEnd;
    // Guards the buffer and the base name: the caller's lock or FOwnBufferLock.
    mutable Platform::TCriticalSection FOwnBufferLock;
    Platform::TCriticalSection& FBufferLock;
    const bool FSharedBufferLock;
    // Serialises whole saves: the choice of the file, the number and the append. Taken
    // before the buffer lock, never while holding it.
    Platform::TCriticalSection FSaveLock;
    Platform::UString FBuffer;
    Platform::UString FBaseName;
    // Written under FBufferLock with FBaseName, read without it: whether FBaseName is set.
    std::atomic<bool> FHasBaseName{false};
    enum class TBacklog : std::uint8_t
    {
        bNone,
        bBehind,
        bFarBehind,
        // The buffer passed its size without a writer thread, under the caller's lock.
        bSaveDue
    };
    // Set under FBufferLock as the buffer passes the sizes at which the writer thread is
    // behind, cleared by the save that takes the buffer; read without the lock.
    std::atomic<TBacklog> FBacklog{TBacklog::bNone};
    // Under FBufferLock: the characters at the buffer's start that a failed save put back.
    std::size_t FRetainedSize = 0;
    std::atomic<std::int32_t> FLogNumber{0};
    std::atomic<std::int64_t> FMaxFileSize{MaxLogFileSize};
    std::unique_ptr<TQXMInfoWatchDog> FWriterThread;
    // Under FSaveLock: the file written last and its size after that write.
    Platform::UString FKnownPath;
    std::int64_t FKnownSize = 0;
    // Under FSaveLock: the buffer of the last save, emptied, given to the loggers at the next
    // save so that they append into memory already there instead of growing a new string.
    Platform::UString FSpareBuffer;
    // Under FSaveLock: the bytes of the save that runs, kept between saves.
    std::string FSaveBytes;
    // Under FSaveLock: whether the last save failed, and the lines dropped since.
    bool FSaveFailing = false;
    std::uint64_t FDroppedLines = 0;
    // Under FBufferLock.
    std::size_t FMaxRetained;
};

/// The size of a file in bytes, or -1 when it cannot be opened for reading.
std::int64_t LogFileSize(const Platform::UString& path);

}  // namespace Qxminfo_ns
