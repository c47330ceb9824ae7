/*
 * Creates and checks text files by their byte-order mark, copies part of a stream into a file and
 * tests whether a folder accepts new files. CreateTextFile hands an existing file to
 * CheckFileEncoding, so both judge a mark by the same comparison. Those two throw on a null
 * encoding, whereas StreamToFile and CanWriteDirectory turn standard exceptions from their file
 * work into a log line and the answer false. Nothing is remembered between calls.
 */
#include "FileUtils.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Encoding.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr UStringView NullEncodingText =
    u"Got null reference for encoding, encoding could not be checked!";
constexpr UStringView BomNotWrittenText = u"Textfile creation failed, BOM couldn't be written!";
constexpr std::array<std::uint8_t, 8> ProbeBytes = {'a', 'b', 'c', 'd', 'T', 'E', 'S', 'T'};

std::filesystem::path FileUtilsPath(const UString& path)
{
    return std::filesystem::path(Platform::UStringToUtf8(path));
}

bool FileUtilsPathExists(const UString& path)
{
    // With an error code passed in, a failed query answers false instead of throwing, so
    // CreateTextFile then takes its creating branch.
    std::error_code error;
    return std::filesystem::exists(FileUtilsPath(path), error);
}

// The byte-order mark at the start of the bytes; the 8-bit code page has none.
std::span<const std::uint8_t> FoundMark(std::span<const std::uint8_t> bytes)
{
    for (const Platform::TEncoding* candidate :
         {&Platform::TEncoding::UTF8(), &Platform::TEncoding::Unicode(),
          &Platform::TEncoding::BigEndianUnicode()}) {
        const auto mark = candidate->GetPreamble();
        // The size test comes first, so a file shorter than the mark is never compared past its
        // end.
        if (bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin()))
            return mark;
    }
    // An empty result is equal only to an encoding whose own mark is empty.
    return {};
}

}  // namespace

bool CheckFileEncoding(Platform::TStream& stream, const Platform::TEncoding* encoding)
{
    if (!encoding)
        throw Platform::Exception(UString(NullEncodingText));
    // Four bytes are enough for the longest mark looked for, the three bytes of UTF-8.
    std::array<std::uint8_t, 4> bytes{};
    const std::int64_t position = stream.GetPosition();
    const std::int64_t read = stream.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(position);
    // Only the bytes really read are searched: a two-byte file can still match a UTF-16 mark, and
    // an empty one matches none.
    const auto found = FoundMark(std::span(bytes.data(), static_cast<std::size_t>(read)));
    const auto own = encoding->GetPreamble();
    // The four-iterator form compares lengths too. A file starting EF BB BF 41 yields a three-byte
    // mark: true for UTF-8, false for an encoding without a mark, whose range is empty.
    return std::equal(found.begin(), found.end(), own.begin(), own.end());
}

bool CreateTextFile(const UString& path, const Platform::TEncoding* encoding)
{
    // Tested before the disk is touched, so a null encoding leaves no new file behind.
    if (!encoding)
        throw Platform::Exception(UString(NullEncodingText));
    if (FileUtilsPathExists(path)) {
        // Opened for writing as well, although only read here: a file that cannot be written
        // raises now rather than when text is added later.
        Platform::TFileStream file(path, Platform::fmOpenReadWrite | Platform::fmShareDenyNone);
        return CheckFileEncoding(file, encoding);
    }
    Platform::TFileStream file(path, Platform::fmCreate | Platform::fmShareDenyNone);
    const auto mark = encoding->GetPreamble();
    const auto size = static_cast<std::int64_t>(mark.size());
    if (size > 0 && file.Write(mark.data(), size) != size) {
        // A file without its whole mark would take later text as another encoding's: it
        // goes, so that the next attempt makes it again.
        (void)Platform::DeleteFile(path);
        throw Platform::Exception(UString(BomNotWrittenText));
    }
    return true;
}

bool StreamToFile(Platform::TStream* stream,
                  const UString& path,
                  std::int64_t start,
                  std::int64_t count)
{
    if (!stream)
        return false;
    const std::int64_t position = stream->GetPosition();
    bool written = false;
    try {
        const std::int64_t size = stream->GetSize();
        // Brings the range inside the stream. With a size of 100, start 90 and count 50 become 90
        // and 10; start 200 becomes 100 with nothing left, which still creates an empty file.
        start = std::clamp<std::int64_t>(start, 0, size);
        const std::int64_t left = size - start;
        if (count < 0 || count > left)
            count = left;
        stream->SetPosition(start);
        Platform::TFileStream file(path, Platform::fmCreate);
        // CopyFrom takes a count of 0 as "everything", so an empty range copies nothing.
        if (count > 0)
            file.CopyFrom(*stream, count);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                               u"StreamToFile: done to file(%s), size(%i)", path, count);
        written = true;
    } catch (const std::exception&) {
        const UString message = ExceptionMessage(std::current_exception()).value_or(UString());
        if (message.empty())
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   u"StreamToFile: FAILED to file(%s)", path);
        else
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   u"StreamToFile: FAILED to create file(%s), err-msg(%s)", path,
                                   message);
    }
    // Reached after success and after a logged failure alike, so the caller's position is restored
    // in both cases.
    stream->SetPosition(position);
    return written;
}

bool CanWriteDirectory(const UString& path)
{
    const UString folder = Platform::ExtractFilePath(path);
    UString probe = folder;
    // An empty folder stays empty, which keeps the probe relative to the working directory; adding
    // a separator to it would point at the root.
    if (!probe.empty() && probe.back() != u'/' && probe.back() != u'\\')
        probe += u'/';
    probe += WriteTestFileName;
    bool written = false;
    try {
        // Created exclusively: an entry of the probe's name, a planted link above all, is
        // never written through, and what was not created here is not removed either.
        Platform::WriteNewFile(probe, ProbeBytes);
        written = true;
    } catch (const std::exception&) {
        const UString message = ExceptionMessage(std::current_exception()).value_or(UString());
        if (message.empty())
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   u"Could not write to directory %s!", folder);
        else
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   u"Could not write to directory %s, msg(%s)!", folder, message);
    }
    // Guarded by the flag because a failed exclusive creation may mean that the entry belongs to
    // someone else.
    if (written)
        Platform::DeleteFile(probe);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                           u"CanWriteDirectory(%s) %s", written ? u"YES" : u"NO", path);
    return written;
}

}  // namespace Qxmutil_ns
