/*
 * Copies a file block by block between two file streams. The steps run in a fixed order: open the
 * source, remove the old destination, create the new one, then copy. Each step that fails logs its
 * own text and ends the copy with false.
 */
#include "FileCopy.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <memory>
#include <vector>

namespace Qxmutil_ns {

using Platform::UString;

namespace {

constexpr std::int64_t FileCopyBlockSize = 32768;

constexpr Platform::UStringView FileCopyNoSourceText =
    u"FileCopy Failed: Could not open source file %s";
constexpr Platform::UStringView FileCopyNoRemoveText =
    u"FileCopy Failed: Could not remove existing destination file %s";
constexpr Platform::UStringView FileCopyNoDestinationText =
    u"FileCopy Failed: Could not open destination file %s";
constexpr Platform::UStringView FileCopyExceptionText = u"FileCopy Failed: exception: %s";

std::unique_ptr<Platform::TFileStream> OpenForCopy(const UString& path, std::uint16_t mode)
{
    try {
        return std::make_unique<Platform::TFileStream>(path, mode);
    } catch (const Platform::EStreamError&) {
        return nullptr;
    }
}

}  // namespace

bool FileCopy(const UString& source, const UString& destination)
{
    std::unique_ptr<Platform::TFileStream> in;
    // The source is opened before the destination is touched, so a missing or unreadable source
    // leaves an existing destination as it was.
    if (Platform::PathExists(source))
        in = OpenForCopy(source, Platform::fmOpenRead | Platform::fmShareDenyWrite);
    if (!in) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               FileCopyNoSourceText, source);
        return false;
    }
    if (Platform::PathExists(destination) && !Platform::DeleteFile(destination)) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               FileCopyNoRemoveText, destination);
        return false;
    }
    std::unique_ptr<Platform::TFileStream> out = OpenForCopy(destination, Platform::fmCreate);
    if (!out) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               FileCopyNoDestinationText, destination);
        return false;
    }
    try {
        std::vector<std::uint8_t> block(FileCopyBlockSize);
        for (;;) {
            // Only the bytes just read are written, since a read may return less than a block.
            // With full reads 70000 bytes go over as 32768, 32768 and 4464, and the next read ends
            // the loop. An empty source leaves an empty destination.
            const std::int64_t got = in->Read(block.data(), FileCopyBlockSize);
            if (got <= 0)
                break;
            out->WriteBuffer(block.data(), got);
        }
    } catch (const Platform::Exception& e) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               FileCopyExceptionText, e.Message());
        // The stream is closed before the delete, because on Windows an open file can generally
        // not be removed.
        out.reset();
        Platform::DeleteFile(destination);
        return false;
    }
    return true;
}

}  // namespace Qxmutil_ns
