#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Platform {

/// The name of the ELF section that carries the version resource of our own binaries.
inline constexpr const char* VersionSectionName = ".qxm_version";

/// One block of a version resource. On disk every block is
///
/// | bytes | field                                                        |
/// |-------|--------------------------------------------------------------|
/// | 2     | total length in bytes, children included                     |
/// | 2     | value length: UTF-16 units for text blocks, else bytes       |
/// | 2     | type: 1 text, 0 binary                                       |
/// | n     | key, UTF-16LE, zero-terminated, then padding to 4 bytes      |
/// | m     | value, then padding to 4 bytes                               |
/// | ...   | child blocks up to the total length, each on 4 bytes         |
///
/// (little-endian; alignment counts from the start of the resource).
struct TVersionBlock
{
    UString Key;
    std::uint16_t Type = 0;
    std::vector<std::uint8_t> Value;
    std::vector<TVersionBlock> Children;
};

/// The fixed file information at the root of a version resource, thirteen 32-bit words.
struct TFixedFileInfo
{
    static constexpr std::uint32_t SignatureValue = 0xFEEF04BD;

    std::uint32_t Signature = 0;
    std::uint32_t StrucVersion = 0;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FileFlagsMask = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint32_t FileDateMS = 0;
    std::uint32_t FileDateLS = 0;
};

/// Parses a whole version resource. Every length is checked against its enclosing block: a
/// length below the header, one past the end, a key without its terminator or a value longer
/// than its block makes the whole resource malformed (nullopt); nothing is read outside data.
std::optional<TVersionBlock> ParseVersionResource(std::span<const std::uint8_t> data);

/// The block a path such as "\StringFileInfo\040904b0\FileVersion" names, keys compared
/// without case; "\" or "" names the root. Null when any step is missing.
const TVersionBlock* VerQueryValue(const TVersionBlock& root, UStringView subBlock);

/// The text of a text block: its UTF-16 units up to the first zero.
UString VersionBlockText(const TVersionBlock& block);

/// The root's value as fixed file information; nullopt when it is shorter than 52 bytes or
/// lacks the signature.
std::optional<TFixedFileInfo> FixedFileInfo(const TVersionBlock& root);

/// The version resource of a file: the ".qxm_version" section of an ELF file (our own
/// binaries) or the version resource of a PE file (support files built for the other
/// platform). Nullopt when the file cannot be read, is neither or carries none; the last
/// error says why (2 missing file, 1813 no resource, 193 unknown format).
std::optional<std::vector<std::uint8_t>> GetFileVersionInfo(const UString& path);

}  // namespace Platform
