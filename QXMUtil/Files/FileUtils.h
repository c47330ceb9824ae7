#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Platform {
class TEncoding;
class TStream;
}  // namespace Platform

namespace Qxmutil_ns {

/// The name of the probe file CanWriteDirectory writes and deletes.
inline constexpr Platform::UStringView WriteTestFileName = u"WriteTest.qtx";

/// Makes sure a text file starts with the byte-order mark of the encoding it will be written
/// in. An existing file is left as it is and the answer is CheckFileEncoding on it; a missing
/// one is created with the encoding's mark (empty for the 8-bit code page) and the answer is
/// true. Files that cannot be opened or created raise the stream layer's EStreamError; a null
/// encoding raises the exception of CheckFileEncoding.
bool CreateTextFile(const Platform::UString& path, const Platform::TEncoding* encoding);

/// Whether the stream starts, at its position, with exactly the encoding's byte-order mark:
/// no mark at all matches only the 8-bit code page. The position is kept. A null encoding
/// raises Platform::Exception "Got null reference for encoding, encoding could not be
/// checked!".
bool CheckFileEncoding(Platform::TStream& stream, const Platform::TEncoding* encoding);

/// Writes count bytes of the stream from start into a new file (an existing one is replaced);
/// a negative count, or one past the end, means up to the end. The stream keeps its position.
/// Never throws: a failure is logged, and the answer is whether the file was written. A null
/// stream does nothing and answers false.
bool StreamToFile(Platform::TStream* stream,
                  const Platform::UString& path,
                  std::int64_t start,
                  std::int64_t count);

/// Whether files can be written in the folder part of path (a file in the folder, or the
/// folder with a trailing separator): a probe file is created there, written and deleted
/// again. An entry of the probe's name already there (a link, a file left behind) is neither
/// written through nor removed, and the answer is false. A path without a folder part tests
/// the working directory. Never throws; the outcome is logged.
bool CanWriteDirectory(const Platform::UString& path);

}  // namespace Qxmutil_ns
