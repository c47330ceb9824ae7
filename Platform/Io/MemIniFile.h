#pragma once

#include <Platform/Io/IniLines.h>
#include <Platform/Io/IniText.h>
#include <Platform/Io/PageArena.h>
#include <Platform/Io/PageBuffer.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class TMemoryStream;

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
/// - Loading takes time in proportion to the file: it finds the section lines only, and the
///   keys of a section are read at the first use of that section, as places in the file's
///   bytes (in their decoded text for lines that are not ASCII), not as strings of their own.
///   Sections and keys are found through hash tables on their upper-cased names. GetStrings
///   and UpdateFile read the sections not used yet for themselves only, one after the other,
///   and leave them unread. Reading from several threads at once is safe; changing is not.
class TMemIniFile
{
    struct TSection;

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
    TIniLines GetStrings() const;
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

    /// A section found once, with its keys read, for many reads of them: the reads below
    /// answer as those by the section's name do. Empty for a missing section. It stays valid
    /// until the INI is changed, loaded or cleared.
    class TSectionKeys
    {
    public:
        explicit operator bool() const { return FSection != nullptr; }

    private:
        friend class TMemIniFile;
        const TSection* FSection = nullptr;
    };
    TSectionKeys FindSectionKeys(UStringView section) const;
    UString ReadString(const TSectionKeys& section, UStringView key, UStringView fallback) const;
    std::int32_t
    ReadInteger(const TSectionKeys& section, UStringView key, std::int32_t fallback) const;
    bool ValueExists(const TSectionKeys& section, UStringView key) const;

    /// Sets the key's value as given, adding the key at the end of its section and the section
    /// at the end of the file when they are missing. Names are trimmed. Throws EStreamError,
    /// changing nothing, for what the file could not give back: a line break anywhere, a
    /// section name with "]", a key name that is empty, holds "=" or begins with ";" or "[",
    /// and a value with a blank or control character at either end, as the file's reader
    /// trims them (the format has no quoting).
    void WriteString(UStringView section, UStringView key, UStringView value);

    /// Writes the content to the file (UTF-8 without BOM, CRLF line ends) through an atomic
    /// replace; nothing for an INI without a file. Throws EStreamError when the file cannot be
    /// written, leaving the former file as it was.
    void UpdateFile() const;

protected:
    /// Replaces the content by that of a file's bytes (see DecodeIniBytes) that the INI keeps,
    /// for content that does not come from the INI's own file.
    void LoadFileBytes(std::unique_ptr<TMemoryStream> bytes);
    /// The same for bytes the INI reads in place: they stay as they are for the INI's life.
    void LoadLastingBytes(std::span<const std::uint8_t> bytes);

private:
    /// A name of a section; a large file holds many sections, whose names take its arena.
    using TArenaText = std::pmr::u16string;
    /// A slot of the section index: open addressing on the names' case-blind hash, compared
    /// before the names; Place is 1 + a place in FSections, 0 for a free slot. One array, not
    /// a node per section: a look-up of a large file's index then misses the cache once.
    struct TSectionSlot
    {
        std::uint32_t Hash;
        std::uint32_t Place;
    };

    /// Where a key's name and value are: places and sizes in units of one of the texts the
    /// key's source names. Offsets, not views, keep a key at 20 bytes: a large file holds
    /// millions of them.
    struct TKey
    {
        /// For a written key, the place in Written of its text, which holds the name and then
        /// the value.
        std::uint32_t NameAt;
        std::uint32_t NameSize;
        std::uint32_t ValueAt;
        std::uint32_t ValueSize;
        /// The name's case-blind hash of 30 bits, which the key table compares first, above
        /// the source (KeyInBytes, KeyInText, KeyInSection or KeyWritten).
        std::uint32_t HashAndSource;

        std::uint32_t Hash() const { return HashAndSource >> 2; }
        std::uint32_t Source() const { return HashAndSource & 3; }
    };
    /// A line of the file read a byte per unit: an ASCII line views the file's bytes; a
    /// decoded line whose units all fit a byte views FNarrow, whose places follow the file's.
    static constexpr std::uint32_t KeyInBytes = 0;
    /// A decoded line of the file with wider units: the key views FText.
    static constexpr std::uint32_t KeyInText = 1;
    /// A line given to SetStrings: the key views the Text of its section.
    static constexpr std::uint32_t KeyInSection = 2;
    static constexpr std::uint32_t KeyWritten = 3;
    /// The lines of a section in the file, after its section line: FBytes[Begin, End).
    struct TBlock
    {
        std::size_t Begin;
        std::size_t End;
    };
    struct TSection
    {
        /// The spelling met first; the index holds the upper-cased name.
        TArenaText Name;
        /// What the first use of the section still has to read, in file order. The reading
        /// happens under FLoadLock, also from the const readers.
        mutable std::pmr::vector<TBlock> Unread;
        /// The lines given to SetStrings, each ended by LF; the keys of a file's lines view
        /// its bytes or FText instead.
        std::vector<char16_t> Text;
        /// Keys and their table take the file's arena: a file holds many sections.
        mutable std::pmr::vector<TKey> Keys;
        /// Open addressing on the names' case-blind hash: 1 + a place in Keys, 0 for free.
        /// Nearly every section has fewer keys than a 16-bit slot counts; one with more takes
        /// WideSlots instead.
        mutable std::pmr::vector<std::uint16_t> Slots;
        mutable std::pmr::vector<std::uint32_t> WideSlots;
        /// Texts of the keys set by WriteString, "name" then "value", one per key.
        mutable std::vector<std::unique_ptr<UString>> Written;
    };

    void LoadBytes(std::span<const std::uint8_t> bytes);
    /// Takes one line of the lines given to SetStrings; current is the place of the section
    /// the line is in.
    void AddLine(UStringView line, std::size_t& current);
    /// Makes the keys of lines of the section, each ended by LF.
    void ParseKeys(const TSection& section, UStringView lines) const;
    /// Takes one key line of a section; the line is at the place in the text source names.
    /// Ascii says that the line's bytes are ASCII.
    template <bool Ascii>
    void AddKeyLine(const TSection& section,
                    const TIniText& line,
                    std::uint32_t source,
                    std::size_t at) const;
    /// Adds the key of a line, unless its name is there, where the table must grow first or
    /// has wide slots.
    void AddLineKeyAnyWay(const TSection& section, TIniText name, const TKey& key) const;
    /// Takes a key line of the file that is not ASCII: decoded at the end of FNarrow or FText.
    void AddDecodedKeyLine(const TSection& section,
                           std::span<const std::uint8_t> line,
                           UString& scratch) const;
    /// The units of a key from the place, so many of them.
    TIniText
    KeyText(const TSection& section, const TKey& key, std::uint32_t at, std::uint32_t size) const;
    TIniText KeyName(const TSection& section, const TKey& key) const;
    TIniText KeyValue(const TSection& section, const TKey& key) const;
    /// The slot of the key's table that holds the key, else the free slot where the search
    /// ended; the table is not empty.
    template <class TSlot>
    std::size_t KeySlot(const TSection& section,
                        const std::pmr::vector<TSlot>& slots,
                        const TIniText& key,
                        std::uint32_t hash) const;
    /// The place in Keys of the key, or -1.
    std::size_t KeyPlace(const TSection& section, TIniText key, std::uint32_t hash) const;
    /// The slots of the section's key table, narrow or wide.
    static std::size_t SlotCount(const TSection& section);
    /// Room in Keys and the key table for so many keys more, at once rather than in steps.
    static void ReserveKeys(const TSection& section, std::size_t more);
    /// Makes the key table large enough for so many keys.
    static void SizeKeyTable(const TSection& section, std::size_t keys);
    /// Enters the key at the place in Keys into the key table, which has room.
    static void EnterKey(const TSection& section, std::size_t place);
    /// Adds the key at the end of Keys and to the key table.
    static void AddKey(const TSection& section, const TKey& key);
    /// Makes the key view a text of its own: its name, then value.
    static void SetKeyText(const TSection& section, TKey& key, TIniText name, UStringView value);
    /// The section with its keys read.
    const TSection& Loaded(const TSection& section) const;
    /// Adds the keys of the lines of the blocks to into; under FLoadLock.
    void ReadBlocks(const TSection& into, std::span<const TBlock> blocks) const;
    /// Calls visit(section, keys) for every section in file order; keys holds the section's
    /// keys and is the section their texts belong to: the section itself once read, else
    /// keys read for the visit only.
    template <class TVisit>
    void VisitAll(TVisit&& visit) const;
    const TSection* FindSection(UStringView section) const;
    /// The value of the key in a section whose keys are read; nothing when it is missing.
    std::optional<TIniText> FindValue(const TSection& loaded, UStringView key) const;
    /// The place of the section in FSections, added at the end when missing.
    std::size_t ProvideSection(UStringView section);
    /// The slot of FSectionSlots that holds the section of the trimmed name, else the free slot
    /// where the search ended; the index is not empty.
    std::size_t SectionSlot(UStringView name, std::uint32_t hash) const;
    /// Makes the section index large enough for so many sections.
    void SizeSectionIndex(std::size_t sections);

    UString FFileName;
    /// The file's content, which the keys of its ASCII lines view.
    mutable std::unique_ptr<TMemoryStream> FFile;
    mutable std::span<const std::uint8_t> FBytes;
    /// The decoded lines of the file that are not ASCII, one after the other, made as their
    /// sections are first used: a byte per unit in FNarrow when every unit fits one, else in
    /// FText. Each has room for a unit per byte of the file, so that it never moves.
    mutable TPageBuffer FNarrow;
    mutable std::size_t FNarrowUsed = 0;
    mutable TPageBuffer FText;
    mutable std::size_t FTextUsed = 0;
    /// The memory of the sections' key tables; released with the sections.
    mutable TPageArena FArena;
    /// In the arena too: a large file's sections then take its large pages.
    std::pmr::vector<TSection> FSections{&FArena};
    /// The index of FSections by name.
    std::vector<TSectionSlot> FSectionSlots;
    mutable std::mutex FLoadLock;
};

/// The text of an INI file's bytes: UTF-16LE or UTF-16BE after their BOMs (an odd last byte
/// is dropped); otherwise, after a UTF-8 BOM or without one, each line on its own is UTF-8
/// when its bytes are valid UTF-8, else code page 1252, so one line of another encoding never
/// spoils the others.
UString DecodeIniBytes(std::span<const std::uint8_t> bytes);

/// The part of a file's bytes that holds its lines when they are read as bytes, one line
/// decoded at a time as DecodeIniBytes decodes it: the bytes after a UTF-8 BOM, or all of
/// them. Nothing for a UTF-16 file, which only DecodeIniBytes reads.
std::optional<std::span<const std::uint8_t>> IniLineBytes(std::span<const std::uint8_t> bytes);

/// Where the line that starts at from ends: at the first CR or LF from there, else at the end.
std::size_t FindIniLineEnd(std::span<const std::uint8_t> bytes, std::size_t from);

/// Where the next line starts after a line that ends at end; CRLF is one line break.
std::size_t NextIniLineStart(std::span<const std::uint8_t> bytes, std::size_t end);

/// Replaces text by one line's bytes decoded: UTF-8 when they are valid UTF-8, else code
/// page 1252.
void DecodeIniLine(std::span<const std::uint8_t> line, UString& text);
/// The same into out, which has room for a unit per byte; answers where the units end.
/// Scratch, not out's memory, serves the rare lines that need one.
char16_t* DecodeIniLineInto(std::span<const std::uint8_t> line, char16_t* out, UString& scratch);

/// The text without the blanks and control characters (up to U+0020) at its ends, as the
/// INI and registry readers compare names and lines; no copy is made.
UStringView TrimIniView(UStringView text);

/// The lines of a text split at CRLF, LF or CR; no empty last line for a final line break.
std::vector<UString> SplitIniLines(UStringView text);

/// The decoded lines of a file; throws EStreamError naming the file when it cannot be opened.
std::vector<UString> ReadIniFileLines(const UString& fileName);

}  // namespace Platform
