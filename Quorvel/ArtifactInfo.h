#pragma once

#include <cstdint>

/// The build information records of the program, for diagnostic tools and the "version"
/// table. index 0 to 3; size in/out; buffer null asks for the size. Answers 1 for no such
/// record, 2 with the size stored, 0 when the buffer is too small, 3 when filled (the layout
/// is TQXMArtifactInfo's, the texts right after the 40-byte header).
extern "C" [[gnu::visibility("default")]] std::int32_t
QXMGetArtifactInfo(std::uint32_t index, std::uint32_t* size, void* buffer);
