#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

/// An INI file held in memory: sections of "name=value" keys, read from a file or from lines
/// of text and written back whole by UpdateFile.
///
/// - Section and key names are matched without regard to case (UpperCase); listings keep the
///   spelling met first.
/// - Names and values lose their blanks and control characters at both ends. Lines that are
///   empty, begin with ";", stand before the first section, have no "=" or an empty name are
///   dropped, so UpdateFile writes no comments.
/// - A section named again continues the first one; a key named again in a section keeps the
///   first value, the later lines are dropped.
/// - A sub-section of "A" is a section named "A\..." (backslash, any depth).
class TMemIniFile
{
public:
    /// Loads the file when it exists (see DecodeIniBytes); a missing file gives an empty INI
    /// that UpdateFile creates. An empty name gives an INI without a file. A file that exists
    /// but cannot be read throws EStreamError.
    explicit TMemIniFile(const UString& fileName);
    virtual ~TMemIniFile();
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    const UString& FileName() const { return FFileName; }

    /// Replaces all sections and keys by those of the lines.
    void SetStrings(const std::vector<UString>& lines);
    /// The content as the lines UpdateFile writes: each section's "[name]" line, its keys, and
    /// an empty line between sections.
    std::vector<UString> GetStrings() const;
    void Clear();

    /// The key's value, or fallback when the section or key is missing.
    UString ReadString(UStringView section, UStringView key, UStringView fallback) const;
    /// The value as TryStrToInt reads it (decimal, or hexadecimal after "$", "x" or "0x");
    /// fallback when missing or no number.
    std::int32_t ReadInteger(UStringView section, UStringView key, std::int32_t fallback) const;
    /// A number other than 0 is true; fallback when missing or no number.
    bool ReadBool(UStringView section, UStringView key, bool fallback) const;

    /// Replaces list by the names of all sections, in file order.
    void ReadSections(std::vector<UString>& list) const;
    /// Replaces list by the full names of the sections below section ("section\..."), in file
    /// order; an empty section lists all sections.
    virtual void ReadSections(UStringView section, std::vector<UString>& list) const;
    /// Replaces list by the key names of the section; empty for a missing section.
    void ReadSection(UStringView section, std::vector<UString>& list) const;
    /// Replaces list by the "name=value" lines of the section.
    void ReadSectionValues(UStringView section, std::vector<UString>& list) const;
    bool SectionExists(UStringView section) const;
    bool ValueExists(UStringView section, UStringView key) const;

    /// Sets the key's value as given, adding the key at the end of its section and the section
    /// at the end of the file when they are missing. Names are trimmed.
    void WriteString(UStringView section, UStringView key, UStringView value);

    /// Writes the content to the file (UTF-8 without BOM, CRLF line ends) through an atomic
    /// replace; nothing for an INI without a file. Throws EStreamError when the file cannot be
    /// written, leaving the former file as it was.
    void UpdateFile() const;

private:
    struct TKey
    {
        UString Name;
        UString Match;
        UString Value;
    };
    struct TSection
    {
        UString Name;
        UString Match;
        std::vector<TKey> Keys;
    };

    const TSection* FindSection(UStringView section) const;
    const TKey* FindKey(UStringView section, UStringView key) const;
    TSection& ProvideSection(UStringView section);

    UString FFileName;
    std::vector<TSection> FSections;
};

/// The text of an INI file's bytes: UTF-8 after a UTF-8 BOM, UTF-16LE or UTF-16BE after
/// their BOMs (an odd last byte is dropped); without a BOM UTF-8 when the bytes are valid
/// UTF-8, else code page 1252.
UString DecodeIniBytes(std::span<const std::uint8_t> bytes);

/// The lines of a text split at CRLF, LF or CR; no empty last line for a final line break.
std::vector<UString> SplitIniLines(UStringView text);

/// The decoded lines of a file; throws EStreamError naming the file when it cannot be opened.
std::vector<UString> ReadIniFileLines(const UString& fileName);

}  // namespace Platform
