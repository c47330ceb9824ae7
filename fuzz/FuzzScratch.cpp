/*
 * Turns a fuzz input into the bytes of a block file, and writes a target's seed on request.
 */
#include "FuzzScratch.h"

#include <Platform/Text/Crc32.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Fuzz {

namespace {

std::string WithRenewedTrailer(std::string bytes)
{
    // Without this, size() - 4 would wrap to a huge length.
    if (bytes.size() < 4)
        return bytes;
    const std::size_t covered = bytes.size() - 4;
    const std::uint32_t crc =
        Platform::Crc32({reinterpret_cast<const std::uint8_t*>(bytes.data()), covered});
    // Highest byte first: a CRC of 0x11223344 is stored as 11 22 33 44.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[covered + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
}

}  // namespace

std::string BlockFileOfInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    std::string bytes(AsText(data + 1, size - 1));
    // Other bits of the first byte are left to the caller.
    return (data[0] & 1) != 0 ? WithRenewedTrailer(std::move(bytes)) : bytes;
}

void WriteSeedIfAsked(std::string_view bytes)
{
    const char* path = std::getenv("QXM_FUZZ_SEED");
    if (!path)
        return;
    WriteFile(path, bytes);
    std::fprintf(stderr, "seed written to %s\n", path);
    std::exit(0);
}

}  // namespace Fuzz
