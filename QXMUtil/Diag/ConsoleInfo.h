#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Qxminfo_ns {

/// The program's export "QXMGetArtifactInfo": (index, size, buffer) → 1 no such record,
/// 2 the size a record needs (null buffer), 0 buffer too small, 3 record filled.
using TQXMGetArtifactInfo = std::int32_t (*)(std::uint32_t index,
                                             std::uint32_t* size,
                                             void* buffer);

/// One build information record. Its bytes, little-endian:
/// | offset | size | field                                              |
/// |      0 |    4 | not read                                           |
/// |      4 |    4 | module version                                     |
/// |      8 |    4 | not read                                           |
/// |     12 |    4 | source-control change number                       |
/// |     16 |    4 | compiler version                                   |
/// |     20 |    1 | debug build (non-zero), 3 bytes padding            |
/// |     24 |    4 | byte length of the module name                     |
/// |     28 |    4 | byte length of the build time                      |
/// |     32 |    4 | byte length of the source-control path             |
/// |     36 |    4 | offset of the text area from the record's start    |
/// The text area holds the three UTF-16LE texts without terminators: the name at 0, the
/// build time at (name length & ~1), the path at ((name + build time length) & ~1).
struct TQXMArtifactInfo
{
    std::uint32_t Index = 0;
    std::uint32_t ModuleVersion = 0;
    std::uint32_t ScmChange = 0;
    std::uint32_t CompilerVersion = 0;
    bool IsDebug = false;
    Platform::UString ModuleName;
    Platform::UString BuildTime;
    Platform::UString ScmPath;
};

constexpr std::uint32_t ArtifactRecordHeaderSize = 40;

/// Asks the export for records 0, 1, ... until it has no more; a record whose lengths do
/// not fit its size is dropped.
std::vector<TQXMArtifactInfo> ReadArtifactInfos(TQXMGetArtifactInfo getInfo);

/// The build information table: two line breaks, the header row, a line of "-", then one
/// row per record between line breaks; columns left-aligned, two blanks wider than their
/// widest entry.
Platform::UString FormatArtifactTable(const std::vector<TQXMArtifactInfo>& records);

}  // namespace Qxminfo_ns
