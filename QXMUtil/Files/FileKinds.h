#pragma once

#include <Platform/Text/UString.h>

#include <string_view>

namespace Platform {
class TStream;
}

namespace Qxmutil_ns {

/// Kinds run from 0 to FileKindCount - 1; 0 stands for every file no magic names, and also
/// for a file that could not be read.
constexpr int FileKindUnknown = 0;
constexpr int FileKindCount = 37;

/// The three or four 8-bit characters a file of the kind begins with; a three-letter magic is
/// followed by a zero byte in the file. A kind out of range answers the unknown kind's magic.
std::string_view GetFileKindMagic(int kind);
/// The default extension, dot included, of the kind's save dialog; out of range as above.
Platform::UStringView GetFileKindExtension(int kind);
/// The filter of the kind's file dialogs: description and pattern pairs separated by "|";
/// out of range as above.
Platform::UStringView GetFileKindFilter(int kind);

/// The kind named by the stream's first four bytes, taken from its start whatever its
/// position; the position is left as it was. A stream of fewer than four bytes, or one
/// whose bytes match no magic exactly (case counts), is of the unknown kind.
int GetStreamFileKind(Platform::TStream& stream);

/// The kind of the file at the path, read while other programs may read and write it. Any
/// failure (a missing, locked or unreadable file) answers the unknown kind, never throws;
/// so does, at once and without opening it, anything that is no regular file (a named
/// pipe, a device, a folder).
int GetFileKind(const Platform::UString& fileName);

}  // namespace Qxmutil_ns
