#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Testing {

/// A small version resource laid out by hand: fixed file information of version 1.2.3.4,
/// one string table with "FileVersion" = "1.2.3.4" and "ProductName" = "Test", and one
/// translation. The table's name and the translation are parameters, so tests can make a
/// translation without its table.
std::vector<std::uint8_t> SampleVersionResource(std::string_view tableName = "040904b0",
                                                std::uint16_t language = 0x0409,
                                                std::uint16_t codePage = 0x04B0);

/// Offsets of the sample's blocks, for tests that break one of its lengths.
struct TSampleVersionOffsets
{
    static constexpr std::size_t Root = 0;
    static constexpr std::size_t StringFileInfo = 92;
    static constexpr std::size_t StringTable = 128;
    static constexpr std::size_t FileVersionString = 152;
    static constexpr std::size_t ProductNameString = 200;
    static constexpr std::size_t VarFileInfo = 244;
    static constexpr std::size_t Translation = 276;
    static constexpr std::size_t End = 312;
};

/// A minimal PE file (one ".rsrc" section) that carries the resource as its version
/// resource, laid out as the other platform's linker writes it.
std::vector<std::uint8_t> SamplePeFile(std::span<const std::uint8_t> resource);

/// Writes bytes to a file, replacing it.
void WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace Testing
