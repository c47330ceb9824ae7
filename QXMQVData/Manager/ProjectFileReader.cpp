/*
 * Loads project files into memory, recognises their kind and reads them into a project object
 * through the matching filter. The usual path runs from CheckProjectFile and LoadProjectFile,
 * which share one size cap, over GetProjectStreamKind to ReadProjectStream. For binary kinds the
 * project's own id is first written into the header inside the stream, so the loaded buffer is
 * changed; for XML the id is put back after the read. RunFilter is the common end of these paths
 * and returns result, messages and versions in a TProjectRead. Sub-projects take the same route,
 * with filter flags chosen by their data version.
 */
#include "ProjectFileReader.h"

#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlDocument.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t LogWarning = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;

constexpr const char16_t* MissingLine = u"Failed to open file: %s - Files does not exist!";
constexpr const char16_t* NotRegularLine = u"Failed to open file: %s - No regular file!";
constexpr const char16_t* TooLargeLine =
    u"Failed to open file: %s - File of %d bytes is larger than %d bytes!";
// This text and the next travel in exceptions from LoadProjectFile, while the three above are
// logged by CheckProjectFile, which answers by its result.
constexpr const char16_t* TooLargeError = u"Cannot open file \"%s\". Larger than %d bytes";
constexpr const char16_t* ShortReadError = u"Cannot read file \"%s\" whole";

// Kinds of project data and what they become once read.
constexpr int KindQP6 = 2;
constexpr int KindXP5 = 7;
constexpr int KindPVC = 24;
constexpr int KindZJC = 25;
constexpr int KindQP8 = 27;
constexpr int KindQP8A = 30;
constexpr int KindPV8 = 33;
constexpr int KindZJ8 = 34;
constexpr int KindYIM = 36;

// Files of kind 33 written in this span of data versions hold data of kind 34.
constexpr std::uint32_t PV8AsZJ8From = 0x08010300;
// The upper bound is exclusive: 0x08010FFF still falls in the span and 0x08011000 does not.
constexpr std::uint32_t PV8AsZJ8To = 0x08011000;

// Sub-projects and device files of these data versions were written with wide strings.
constexpr std::uint32_t WideStringsFrom = 0x07010F00;
constexpr std::uint32_t WideStringsTo = 0x07020000;
constexpr std::uint32_t WideStringsAgainFrom = 0x07020303;

// The flags of a device file without the string-encoding switch: CRC trailer, two blocks.
constexpr std::uint16_t DeviceFileBaseFlags = Bo_ns::bffCrcTrailer | Bo_ns::bffManyObjects;

bool HasWideStrings(std::uint32_t dataVersion)
{
    // Two ranges with a gap between them: 0x07010F00 is wide, 0x07020100 is not, and everything
    // from 0x07020303 on is wide again. Joining them into one comparison would misread the strings
    // of the versions in the gap.
    return (dataVersion >= WideStringsFrom && dataVersion < WideStringsTo)
           || dataVersion >= WideStringsAgainFrom;
}

std::int64_t& SizeCap()
{
    // One value for the whole program, handed out by reference so that TProjectFileSizeCap can
    // replace it and GetProjectFileSizeCap sees the replacement at once.
    static std::int64_t cap = ProjectFileSizeCap;
    return cap;
}

std::filesystem::path PathOf(const Platform::UString& fileName)
{
    return std::filesystem::path(Platform::UStringToUtf8(fileName));
}

bool LooksLikeXml(Platform::TStream& stream)
{
    std::uint8_t first[3] = {};
    // The position is restored after the look at the front, so the test leaves the caller's stream
    // where it was.
    const std::int64_t position = stream.GetPosition();
    stream.SetPosition(0);
    const std::int64_t got = stream.Read(first, sizeof(first));
    stream.SetPosition(position);
    // A UTF-16 byte order mark in either order needs two bytes, the UTF-8 mark all three. The
    // count read is tested each time, so a shorter stream is judged only by the bytes it has.
    if (got >= 2
        && ((first[0] == 0xFF && first[1] == 0xFE) || (first[0] == 0xFE && first[1] == 0xFF)))
        return true;
    if (got == 3 && first[0] == 0xEF && first[1] == 0xBB && first[2] == 0xBF)
        return true;
    // Without a mark, "<" has to be the very first byte; blanks before it are not skipped.
    return got >= 1 && first[0] == '<';
}

// Whether a document that parses carries the header an XML project begins with: the file id
// and the versions, direct children of the root. A document that does not parse is left to the
// filter, which reports the parse error.
bool HasXmlProjectHeader(Platform::TMemoryStream& stream)
{
    Platform::Xml::TXmlDocument document;
    // Views the stream's memory directly, without copying and whatever the current position, so
    // the later read by the filter is not disturbed.
    const std::string_view bytes(reinterpret_cast<const char*>(stream.Memory()),
                                 static_cast<std::size_t>(stream.GetSize()));
    if (!document.LoadXML(bytes, Platform::Xml::TLoadPolicy{}))
        return true;
    const Platform::Xml::TXmlNode root = document.DocumentElement();
    for (const char16_t* name :
         {Bo_ns::HeaderFileID, Bo_ns::HeaderFileVersion, Bo_ns::HeaderLowestSoftwareVersion,
          Bo_ns::HeaderLowestFirmwareVersion}) {
        // A missing root fails at the first name. All four elements must be there, but their
        // values are not examined.
        if (!root || !root.FirstChildElementByTag(name))
            return false;
    }
    return true;
}

TProjectRead Unreadable(std::uint32_t kind)
{
    // The answer for input that is refused before a filter runs. FilterRan is not set here, which
    // tells this case from an unreadable result that a filter reported.
    TProjectRead read;
    read.Result = frProjectUnreadable;
    read.FileKind = kind;
    read.Text = Platform::UString(ProjectCrcErrorText);
    return read;
}

// Puts the project's id into the header record in the stream, with a CRC over the change;
// the id the root was saved under is kept.
template <class THeader>
bool RetargetHeader(Platform::TStream& stream,
                    Bo_ns::IBlockObject& project,
                    THeader& header,
                    std::uint32_t& savedRootID)
{
    // A header that cannot be read leaves savedRootID and the stream's header as they were, and
    // the caller answers Unreadable without starting a filter.
    if (!Bo_ns::ReadStreamHeader(header, &stream))
        return false;
    savedRootID = header.BlockID;
    using TBlockID = decltype(header.BlockID);
    // The two header types each bring their own BlockID type, so the id is converted to whichever
    // width the record stores.
    header.BlockID = static_cast<TBlockID>(project.GetID());
    return Bo_ns::WriteStreamHeader(header, &stream);
}

// The words of a version record that a read fills.
constexpr int ReadVersionSlots[] = {Bo_ns::bfvFileVersionRead, Bo_ns::bfvSoftwareVersionRead,
                                    Bo_ns::bfvFirmwareVersionRead};

template <class TFilter>
TProjectRead RunFilter(Platform::TStream& stream,
                       int kind,
                       std::uint32_t keptKind,
                       Bo_ns::IBlockObject& project,
                       Bo_ns::TBlockFilterVersion& version,
                       const Bo_ns::TFilterProgress& progress,
                       std::uint16_t flags = ProjectOpenFilterFlags)
{
    // Reading and rewriting the header moves the stream, and the filter has to begin at the header
    // again.
    stream.SetPosition(0);
    TFilter filter(&stream, flags, &version);
    if (progress.Callback)
        filter.SetProgressCallback(progress.Callback, progress.UserData,
                                   ProjectOpenProgressIntervalMs);
    filter.SetShowProgress(true);
    TProjectRead read;
    read.FilterRan = true;
    read.FileKind = keptKind;
    // The element name comes from the kind found in the stream, while FileKind above reports the
    // kind the data has become. Passing keptKind here would ask for a different root element than
    // the stream holds.
    read.Result = filter.Read(ProjectElementName(kind), &project);
    filter.GetMessagesText(read.MessagesText);
    // Text is filled only when the filter has a message to offer; a read without any leaves it at
    // its default.
    if (Bo_ns::TBlockMsg* worst = filter.GetWorstMessage())
        read.Text = worst->GetText();
    const Bo_ns::TBlockFilterVersion& got = filter.GetVersion();
    // Only the three read slots are copied back, so this loop leaves the other words of the
    // caller's record alone.
    for (int slot : ReadVersionSlots)
        version.Values[slot] = got.Values[slot];
    read.FileVersion = got.Values[Bo_ns::bfvFileVersionRead];
    read.LowestSoftwareVersion = got.Values[Bo_ns::bfvSoftwareVersionRead];
    return read;
}

}  // namespace

TReadVersionsKeeper::TReadVersionsKeeper(Bo_ns::TBlockFilterVersion& version)
    : FVersion(version)
{
    // Stops the build when a slot is added to ReadVersionSlots, because FSaved is filled by the
    // same index and has to grow with it.
    static_assert(std::size(ReadVersionSlots) == 3);
    for (std::size_t index = 0; index < std::size(ReadVersionSlots); ++index)
        FSaved[index] = FVersion.Values[ReadVersionSlots[index]];
}

TReadVersionsKeeper::~TReadVersionsKeeper()
{
    // Undoes what RunFilter copied into the record during this object's lifetime, also when the
    // scope is left by an exception. A caller that wants the versions read must take them from the
    // TProjectRead.
    for (std::size_t index = 0; index < std::size(ReadVersionSlots); ++index)
        FVersion.Values[ReadVersionSlots[index]] = FSaved[index];
}

TProjectFileSizeCap::TProjectFileSizeCap(std::int64_t bytes)
    : FSaved(SizeCap())
{
    // The former cap is saved before this line, so scopes nest: with a cap of 100, an outer 10 and
    // an inner 5, the end of the inner scope restores 10 and the end of the outer one 100.
    SizeCap() = bytes;
}

TProjectFileSizeCap::~TProjectFileSizeCap()
{
    SizeCap() = FSaved;
}

std::int64_t GetProjectFileSizeCap()
{
    return SizeCap();
}

TProjectFileCheck CheckProjectFile(const Platform::UString& fileName)
{
    std::error_code error;
    // This follows links, so a link to a regular file is accepted and a link whose target is gone
    // counts as missing.
    const std::filesystem::file_status status = std::filesystem::status(PathOf(fileName), error);
    if (!std::filesystem::exists(status)) {
        Qxminfo_ns::LogMessage(LogWarning, MissingLine, fileName);
        return TProjectFileCheck::pfcMissing;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Qxminfo_ns::LogMessage(LogWarning, NotRegularLine, fileName);
        return TProjectFileCheck::pfcNotRegular;
    }
    const std::uintmax_t size = std::filesystem::file_size(PathOf(fileName), error);
    // On failure file_size answers the largest value of its type, which would look too large
    // without the error test. An undetermined size is let through here, since LoadProjectFile
    // measures the open file again. A file of exactly the cap is accepted.
    if (!error && size > static_cast<std::uintmax_t>(GetProjectFileSizeCap())) {
        Qxminfo_ns::LogMessage(LogWarning, TooLargeLine, fileName, static_cast<std::int64_t>(size),
                               GetProjectFileSizeCap());
        return TProjectFileCheck::pfcTooLarge;
    }
    return TProjectFileCheck::pfcReadable;
}

void LoadProjectFile(const Platform::UString& fileName, Platform::TMemoryStream& stream)
{
    // Emptied first, so a refusal further down never leaves the caller with the bytes of an
    // earlier file.
    stream.Clear();
    // The file stream refuses what is no regular file, and the size is taken from the open
    // file, so a file swapped or grown after the check is still bounded.
    Platform::TFileStream file(fileName, Platform::fmOpenRead);
    const std::int64_t size = file.GetSize();
    if (size > GetProjectFileSizeCap())
        throw Platform::EStreamError(
            Platform::Format(TooLargeError, fileName, GetProjectFileSizeCap()));
    stream.SetSize(size);
    file.SetPosition(0);
    std::int64_t done = 0;
    // A read may deliver less than asked, so it is repeated from where the last one ended. An
    // empty file skips the loop and gives an empty stream without an error.
    while (done < size) {
        const std::int64_t got = file.Read(stream.Memory() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    // The file shrank or could not be read to the end. The partly filled buffer is dropped so that
    // it cannot be taken for a project.
    if (done != size) {
        stream.Clear();
        throw Platform::EStreamError(Platform::Format(ShortReadError, fileName));
    }
    stream.SetPosition(0);
}

Platform::UString ProjectElementName(int kind)
{
    const std::string_view magic = Qxmutil_ns::GetFileKindMagic(kind);
    // Widens the magic character by character without decoding, which is right for plain ASCII.
    return Platform::UString(magic.begin(), magic.end());
}

int GetProjectStreamKind(Platform::TStream& stream)
{
    // The magic has precedence; the look for XML happens only when no known kind was found, and
    // whatever passes it is treated as KindXP5.
    const int kind = Qxmutil_ns::GetStreamFileKind(stream);
    if (kind == Qxmutil_ns::FileKindUnknown && LooksLikeXml(stream))
        return KindXP5;
    return kind;
}

TProjectRead ReadProjectStream(Platform::TMemoryStream& stream,
                               int kind,
                               Bo_ns::IBlockObject& project,
                               Bo_ns::TBlockFilterVersion& version,
                               const Bo_ns::TFilterProgress& progress)
{
    switch (kind) {
    case KindQP6:
    case KindQP8:
    case KindPVC:
    case KindZJC: {
        // These older kinds are reported as their successors: KindPVC as KindPV8, KindZJC as
        // KindZJ8, and both KindQP6 and KindQP8 as KindQP8A. The filter is still given the
        // original kind.
        const std::uint32_t kept = kind == KindPVC ? KindPV8 : kind == KindZJC ? KindZJ8 : KindQP8A;
        Bo_ns::TBigBinStreamHeader header;
        std::uint32_t savedRootID = 0;
        // A failure names the kind found in the stream, not the successor, because nothing has
        // been converted.
        if (!RetargetHeader(stream, project, header, savedRootID))
            return Unreadable(static_cast<std::uint32_t>(kind));
        TProjectRead read =
            RunFilter<Bo_ns::TBigBinaryFilter>(stream, kind, kept, project, version, progress);
        // The header now carries the project's id, so the id the file was saved under survives
        // only in this field.
        read.SavedRootID = savedRootID;
        return read;
    }
    case KindQP8A:
    case KindPV8:
    case KindZJ8:
    case KindYIM: {
        Bo_ns::TBigBinStreamHeader32 header;
        std::uint32_t savedRootID = 0;
        if (!RetargetHeader(stream, project, header, savedRootID))
            return Unreadable(static_cast<std::uint32_t>(kind));
        // Available only after RetargetHeader has filled the record. With KindPV8, version
        // 0x08010500 is reported as KindZJ8 and 0x08011000 stays KindPV8; the other kinds of this
        // group keep theirs whatever the version.
        const std::uint32_t v = header.Header.FileVersion;
        const bool zj8Data = kind == KindPV8 && v >= PV8AsZJ8From && v < PV8AsZJ8To;
        const std::uint32_t kept = zj8Data ? KindZJ8 : static_cast<std::uint32_t>(kind);
        TProjectRead read =
            RunFilter<Bo_ns::TBinaryFilter32>(stream, kind, kept, project, version, progress);
        read.SavedRootID = savedRootID;
        return read;
    }
    case KindXP5: {
        // The document has no header to retarget and its reader takes the root's id from the
        // document: the project keeps the id the manager gave it all the same.
        // The reader takes a missing header value for a warning; a document without the
        // header is no project, and reading it would give an empty one.
        if (!HasXmlProjectHeader(stream))
            return Unreadable(KindXP5);
        // Taken before the read, which may overwrite it. SavedRootID is not filled on this path.
        const std::uint32_t id = project.GetID();
        TProjectRead read =
            RunFilter<Bo_ns::TXMLFilter>(stream, kind, KindXP5, project, version, progress);
        if (project.GetID() != id)
            (void)project.SetID(id, Bo_ns::sidQuiet);
        return read;
    }
    default:
        return Unreadable(static_cast<std::uint32_t>(kind));
    }
}

std::uint16_t SubProjectFilterFlags(std::uint32_t dataVersion)
{
    // Versions outside the wide ranges, such as 0x07020100, are read with the CRC trailer flag
    // alone.
    return HasWideStrings(dataVersion) ? ProjectOpenFilterFlags : Bo_ns::bffCrcTrailer;
}

std::uint16_t DeviceFileFilterFlags(std::uint32_t dataVersion, bool noEncodingSwitch)
{
    // The caller's noEncodingSwitch outweighs the version: with it set, even 0x08010300 gets the
    // base flags.
    const bool wide = !noEncodingSwitch && HasWideStrings(dataVersion);
    return wide ? DeviceFileWriteFlags : DeviceFileBaseFlags;
}

TProjectRead ReadSubProjectStream(Platform::TStream& stream,
                                  Bo_ns::IBlockObject& project,
                                  Bo_ns::TBlockFilterVersion& version,
                                  const Bo_ns::TFilterProgress& progress,
                                  std::uint16_t extraFlags)
{
    // The file header is the front of the 32-byte record: its data version comes with it.
    Bo_ns::TBigBinStreamHeader32 header;
    // No kind is looked up here: the stream is taken for KindQP8A, and a header that cannot be
    // read is the only ground for refusal before the filter starts.
    std::uint32_t savedRootID = 0;
    if (!RetargetHeader(stream, project, header, savedRootID))
        return Unreadable(KindQP8A);
    // The flags depend on the version in the header, so this has to follow RetargetHeader. The
    // extra flags can add to the version's choice but not remove from it, and the cast is needed
    // because "|" on 16-bit values yields an int.
    TProjectRead read = RunFilter<Bo_ns::TBinaryFilter32>(
        stream, KindQP8A, KindQP8A, project, version, progress,
        static_cast<std::uint16_t>(SubProjectFilterFlags(header.Header.FileVersion) | extraFlags));
    read.SavedRootID = savedRootID;
    return read;
}

}  // namespace Qvd_ns
