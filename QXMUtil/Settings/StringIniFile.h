#pragma once

#include <Platform/Io/MemIniFile.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Qxmutil_ns {

/// A read-only INI held in memory, filled from a table carried in the program or from a file
/// that replaces it; it has no file of its own, so UpdateFile writes nothing.
class TStringIniFile : public Platform::TMemIniFile
{
public:
    /// The first length characters of text (code page 1252) are the INI content itself, or,
    /// with fromFile, the name of the file to load (decoded as Platform::DecodeIniBytes
    /// says). A file that cannot be opened throws Platform::EStreamError.
    TStringIniFile(const char* text, int length, bool fromFile);
    /// The INI content as the bytes of a file (see Platform::DecodeIniBytes), read in place:
    /// they stay as they are for the object's life, as a text carried in the program does.
    explicit TStringIniFile(std::span<const std::uint8_t> lastingBytes);
    ~TStringIniFile() override;

    using Platform::TMemIniFile::ReadSections;
    void ReadSections(Platform::UStringView section,
                      std::vector<Platform::UString>& list) const override;
};

}  // namespace Qxmutil_ns
