#pragma once

#include "Registry.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Platform {

/// INI-style access to one registry key: sections are its sub-keys, keys their values. The
/// key is a path below the root (HKEY_CURRENT_USER unless changed through RegIniFile), made
/// when it is missing and the access allows writing. Every change is saved when the next
/// section is opened or the object is destroyed.
class TRegistryIniFile
{
public:
    explicit TRegistryIniFile(UStringView fileName, REGSAM access = KEY_ALL_ACCESS);
    TRegistryIniFile(HKEY root, UStringView fileName, REGSAM access = KEY_ALL_ACCESS);

    const UString& FileName() const { return FFileName; }
    TRegistry& RegIniFile() { return FRegistry; }

    /// A text value, or an integer value as its decimal text; fallback when missing. A value of
    /// another type, or a dword that is not 4 bytes, gives the fallback and one warning on the
    /// debugger output (WarnUnreadableRegistryValue).
    UString ReadString(UStringView section, UStringView ident, UStringView fallback);
    /// An integer value, or a text value holding a number; fallback otherwise, with a warning
    /// as ReadString gives one.
    std::int32_t ReadInteger(UStringView section, UStringView ident, std::int32_t fallback);
    bool ReadBool(UStringView section, UStringView ident, bool fallback);
    /// The writers throw ERegistryException when the section cannot be made or written.
    void WriteString(UStringView section, UStringView ident, UStringView value);
    void WriteInteger(UStringView section, UStringView ident, std::int32_t value);
    void WriteBool(UStringView section, UStringView ident, bool value);

    /// Replaces names by the value names of the section; empty for a missing section.
    void ReadSection(UStringView section, std::vector<UString>& names);
    /// Replaces names by the names of all sections.
    void ReadSections(std::vector<UString>& names);
    /// Replaces lines by "name=value" for each value of the section that reads as text; a dword
    /// that is not 4 bytes is left out with a warning.
    void ReadSectionValues(UStringView section, std::vector<UString>& lines);
    bool SectionExists(UStringView section);
    bool ValueExists(UStringView section, UStringView ident);
    void EraseSection(UStringView section);
    void DeleteKey(UStringView section, UStringView ident);
    /// Saves the changes made so far.
    void UpdateFile();

private:
    UString SectionPath(UStringView section) const;
    bool OpenSection(UStringView section, bool create);
    void OpenBase();

    TRegistry FRegistry;
    UString FFileName;
};

}  // namespace Platform
