#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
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
/// - Loading takes time in proportion to the file: sections and keys are found through hash
///   maps on their upper-cased names.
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
    /// at the end of the file when they are missing. Names are trimmed. Throws EStreamError,
    /// changing nothing, for what the file could not give back: a line break anywhere, a
    /// section name with "]", and a key name that is empty, holds "=" or begins with ";" or
    /// "[". Blanks at the ends of a value are kept here but trimmed when the file is read.
    void WriteString(UStringView section, UStringView key, UStringView value);

    /// Writes the content to the file (UTF-8 without BOM, CRLF line ends) through an atomic
    /// replace; nothing for an INI without a file. Throws EStreamError when the file cannot be
    /// written, leaving the former file as it was.
    void UpdateFile() const;

private:
    struct TKey
    {
        UString Name;
        UString Value;
    };
    struct TSection
    {
        UString Name;
        UString Match;
        std::vector<TKey> Keys;
        /// Upper-cased key name to its place in Keys.
        std::unordered_map<UString, std::size_t> KeyIndex;
    };

    /// Takes one line of the file; current is the place of the section the line is in.
    void AddLine(UStringView line, std::size_t& current);
    const TSection* FindSection(UStringView section) const;
    const TKey* FindKey(UStringView section, UStringView key) const;
    /// The place of the section in FSections, added at the end when missing.
    std::size_t ProvideSection(UStringView section);

    UString FFileName;
    std::vector<TSection> FSections;
    /// Upper-cased section name to its place in FSections.
    std::unordered_map<UString, std::size_t> FSectionIndex;
};

/// The text of an INI file's bytes: UTF-16LE or UTF-16BE after their BOMs (an odd last byte
/// is dropped); otherwise, after a UTF-8 BOM or without one, each line on its own is UTF-8
/// when its bytes are valid UTF-8, else code page 1252, so one line of another encoding never
/// spoils the others.
UString DecodeIniBytes(std::span<const std::uint8_t> bytes);

/// The lines of a file's bytes one after the other, decoded as DecodeIniBytes does and split
/// as SplitIniLines does, without holding the whole text.
class TIniLineReader
{
public:
    /// The bytes must outlive the reader.
    explicit TIniLineReader(std::span<const std::uint8_t> bytes);

    /// Moves to the next line; false after the last one.
    bool Next();
    /// The current line without its line break.
    const UString& Text() const { return FText; }
    /// The current line's bytes as the file holds them, without its line break: UTF-16 when
    /// IsUtf16, else UTF-8 or code page 1252.
    std::span<const std::uint8_t> Bytes() const { return FLineBytes; }
    bool IsUtf16() const { return FUtf16; }
    /// The current line's number, from 1.
    std::size_t LineNumber() const { return FLineNumber; }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FPos = 0;
    bool FUtf16 = false;
    UString FUtf16Text;
    std::size_t FUtf16Start = 0;
    UString FText;
    std::span<const std::uint8_t> FLineBytes;
    std::size_t FLineNumber = 0;
};

/// The lines of a text split at CRLF, LF or CR; no empty last line for a final line break.
std::vector<UString> SplitIniLines(UStringView text);

/// The decoded lines of a file; throws EStreamError naming the file when it cannot be opened.
std::vector<UString> ReadIniFileLines(const UString& fileName);

}  // namespace Platform
