#pragma once

// The scratch folder of a fuzzing process: outside files are written there for every input,
// since the readers under test take file names, as the program gives them.

#include <Platform/System/ProcessInfo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace Fuzz {

/// The process's own folder under the temporary folder, made at its first use.
inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path()
            / ("qxm-fuzz-" + std::to_string(Platform::GetCurrentProcessId()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

/// Writes the bytes as the whole file; the fuzzer stops when its own folder is not writable.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        std::abort();
}

/// Empties the folder (made when missing), so one input's files never meet the next one's.
inline void EmptyFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
}

/// The block file an input of a binary-file target stands for: its first byte chooses how the
/// rest is given, and bit 0 set renews the big-endian CRC-32 trailer over what comes before it,
/// so that a mutation reaches the reader behind the check, as a file edited with care would.
/// Empty for an empty input.
std::string BlockFileOfInput(const std::uint8_t* data, std::size_t size);

/// With QXM_FUZZ_SEED set in the environment, writes the bytes to the file it names and ends
/// the process: the seeds of a target are made by the program itself.
void WriteSeedIfAsked(std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace Fuzz
