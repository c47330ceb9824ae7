#pragma once

// Reading a project file into a project: the loading of the file into memory, bounded and
// only from a regular file, and the read of its root block with the filter and header check
// that its file kind needs. The project manager opens projects through these; they know the
// project only as the block object it reads into.

#include <Platform/Text/UString.h>
#include <QXMData/Filters/FilterResult.h>

#include <cstdint>

namespace Platform {
class TMemoryStream;
class TStream;
}  // namespace Platform

namespace Bo_ns {
class IBlockObject;
struct TBlockFilterVersion;
struct TFilterProgress;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The result of a read that found no reader for the file kind, or a header it could not
/// read or whose CRC is wrong.
constexpr Bo_ns::TFilterResult frProjectUnreadable{1007};
constexpr Platform::UStringView ProjectCrcErrorText =
    u"Could not open project because of CRC error!";

/// The flags of every filter that opens a project: CRC trailer and the string-encoding switch.
constexpr std::uint16_t ProjectOpenFilterFlags = 0x42;
/// How often a filter that opens a project reports its progress.
constexpr std::uint32_t ProjectOpenProgressIntervalMs = 100;

/// The largest project file read: far above what a project's own limits allow (50 MiB of
/// embedded files and a data-set copy), so that only a file that is no project is refused.
constexpr std::int64_t ProjectFileSizeCap = std::int64_t{1} << 30;

/// Test hook: while one exists, the cap on project files is the given number of bytes, so
/// that tests need not write a file of a GiB.
class TProjectFileSizeCap
{
public:
    explicit TProjectFileSizeCap(std::int64_t bytes);
    ~TProjectFileSizeCap();
    TProjectFileSizeCap(const TProjectFileSizeCap&) = delete;
    TProjectFileSizeCap& operator=(const TProjectFileSizeCap&) = delete;

private:
    std::int64_t FSaved;
};

/// The cap in force.
std::int64_t GetProjectFileSizeCap();

enum class TProjectFileCheck : std::uint8_t
{
    pfcReadable,
    pfcMissing,
    pfcNotRegular,  // a folder, a pipe, a device
    pfcTooLarge
};

/// Whether the path names a project file that can be read: a regular file within the cap.
/// Each refusal is logged with its own line; nothing is read.
TProjectFileCheck CheckProjectFile(const Platform::UString& fileName);

/// Replaces the stream's contents by the whole file, position 0. Throws EStreamError naming
/// the file when it cannot be opened, is no regular file, passes the cap or cannot be read
/// whole; the stream is then left empty.
void LoadProjectFile(const Platform::UString& fileName, Platform::TMemoryStream& stream);

/// The magic of the file kind as text: the element name its root block is read under.
Platform::UString ProjectElementName(int kind);

/// The file kind of project data: the kind its magic names; a document that begins as XML
/// (a byte order mark or "<") is taken for the XML project kind 7, whose file carries no
/// magic in front, and its reader checks the document's own file id.
int GetProjectStreamKind(Platform::TStream& stream);

/// What reading a project's data gave.
struct TProjectRead
{
    Bo_ns::TFilterResult Result = Bo_ns::frOk;
    /// The project file kind the data is kept as from now on (a read of an older kind is
    /// saved in its successor).
    std::uint32_t FileKind = 0;
    /// False when the read ended before a filter ran: no reader for the kind, or a header
    /// that could not be read; the versions below are then 0.
    bool FilterRan = false;
    /// The filter's message list (GetMessagesText).
    Platform::UString MessagesText;
    /// The text of the most severe message, or the CRC text when no filter ran.
    Platform::UString Text;
    std::uint32_t FileVersion = 0;
    std::uint32_t LowestSoftwareVersion = 0;
    /// The block id the root was saved under, which the header named before the read put the
    /// project's id there; 0 when the data has no such header or it could not be read.
    std::uint32_t SavedRootID = 0;
};

/// Reads the root block of data of the file kind into the project, from the start of the
/// in-memory copy. The header's first block id is replaced by the project's block id in the
/// copy (with a new CRC), so that the root is read as the project it is read into. The
/// filter gets the version record, whose read version words it fills, and the progress
/// callback when that is set.
TProjectRead ReadProjectStream(Platform::TMemoryStream& stream,
                               int kind,
                               Bo_ns::IBlockObject& project,
                               Bo_ns::TBlockFilterVersion& version,
                               const Bo_ns::TFilterProgress& progress);

/// The flags of the filter that reads a sub-project whose stream has the data version: 0x42
/// for the versions written with wide strings, else the CRC trailer alone (0x02).
std::uint16_t SubProjectFilterFlags(std::uint32_t dataVersion);

/// The flags a device file is written with: CRC trailer, two top-level blocks (the global data
/// and the device) and wide strings.
constexpr std::uint16_t DeviceFileWriteFlags = 0x46;

/// The flags of the filter that reads a device file whose header has the data version: 0x46
/// for the versions written with wide strings, else 0x06; 0x06 also when the caller asks to
/// leave the string-encoding switch off.
std::uint16_t DeviceFileFilterFlags(std::uint32_t dataVersion, bool noEncodingSwitch);

/// Reads a whole project file of kind 30 held by the stream into the sub-project, as
/// ReadProjectStream does: the header's first block id becomes the sub-project's (in the
/// caller's stream), and the filter's flags follow the stream's data version. A header that
/// cannot be read or whose CRC is wrong gives 1007 without a filter; the stream's kind is the
/// caller's to check. The extra flags join those of the data version.
TProjectRead ReadSubProjectStream(Platform::TStream& stream,
                                  Bo_ns::IBlockObject& project,
                                  Bo_ns::TBlockFilterVersion& version,
                                  const Bo_ns::TFilterProgress& progress,
                                  std::uint16_t extraFlags = 0);

/// Puts back at its end the words a read leaves in the version record (the file, software and
/// firmware versions read): a base configuration read beside a project leaves the record
/// telling what the project itself was read from.
class TReadVersionsKeeper
{
public:
    explicit TReadVersionsKeeper(Bo_ns::TBlockFilterVersion& version);
    ~TReadVersionsKeeper();
    TReadVersionsKeeper(const TReadVersionsKeeper&) = delete;
    TReadVersionsKeeper& operator=(const TReadVersionsKeeper&) = delete;

private:
    Bo_ns::TBlockFilterVersion& FVersion;
    std::uint32_t FSaved[3] = {};
};

}  // namespace Qvd_ns
