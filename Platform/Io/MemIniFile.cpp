#include "MemIniFile.h"

#include "AtomicFile.h"
#include "IniDecoding.h"
#include "IniNameHash.h"
#include "MemoryStream.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <type_traits>

namespace Platform {

using IniDetail::AsciiUpper;
using IniDetail::DecodeIniLatin1;
using IniDetail::FindAsciiLineEnd;
using IniDetail::FoldIniHash;
using IniDetail::IniHashSeed;
using IniDetail::IniKeyPlaces;
using IniDetail::IniNameHash;
using IniDetail::KeyTableFits;
using IniDetail::MixIniUnit;
using IniDetail::SameIniName;

namespace {

constexpr char16_t IniSubSectionSeparator = u'\\';
constexpr char16_t IniCommentStart = u';';
// The place of the section that lines before the first section line belong to: none.
constexpr std::size_t NoIniSection = static_cast<std::size_t>(-1);
constexpr UStringView IniLineEnd = u"\r\n";
constexpr UStringView IniSectionNameRefused =
    u"The INI section name \"%s\" cannot be written: it holds a line break or \"]\"";
constexpr UStringView IniKeyNameRefused =
    u"The INI key name \"%s\" of section \"%s\" cannot be written: it is empty, holds \"=\" "
    u"or a line break, or begins with \";\" or \"[\"";
constexpr UStringView IniValueRefused =
    u"The INI value of \"%s\" in section \"%s\" cannot be written: it holds a line break, "
    u"or a blank or control character at its start or end";

bool IsSubSectionOf(UStringView sectionMatch, UStringView parentMatch)
{
    return sectionMatch.size() > parentMatch.size()
           && sectionMatch.substr(0, parentMatch.size()) == parentMatch
           && sectionMatch[parentMatch.size()] == IniSubSectionSeparator;
}

bool FileExists(const UString& fileName)
{
    struct stat info
    {};
    return ::stat(UStringToUtf8(fileName).c_str(), &info) == 0;
}

bool HasLineBreak(UStringView text)
{
    return text.find_first_of(IniLineEnd) != UStringView::npos;
}

// Each of these would read back as something else: a section name cut at "]", a key split at
// its "=", taken for a comment or a section, or dropped for want of a name, a line break
// would start a line of its own that may even open a new section, and a value's blanks at its
// ends would be trimmed away by the next read without a word.
void RequireWritableIniNames(UStringView section, UStringView key, UStringView value)
{
    if (HasLineBreak(section) || section.find(u']') != UStringView::npos)
        throw EStreamError(Format(IniSectionNameRefused, section));
    const bool keyChangesTheLine = key.empty() || key.front() == IniCommentStart
                                   || key.front() == u'[' || key.find(u'=') != UStringView::npos
                                   || HasLineBreak(key);
    if (keyChangesTheLine)
        throw EStreamError(Format(IniKeyNameRefused, key, section));
    if (HasLineBreak(value) || TrimIniView(value).size() != value.size())
        throw EStreamError(Format(IniValueRefused, key, section));
}

constexpr std::size_t NoIniKey = static_cast<std::size_t>(-1);
// The most keys of a section whose table takes 16-bit slots.
constexpr std::size_t IniNarrowSlotKeys = 0xFFFF;
// Bytes a save gathers before each write to its file.
constexpr std::size_t IniWriteChunk = 64 * 1024;
// The bytes of a typical key line, for the room of lines not read yet; a longer guess only
// costs the buffers a step of growth.
constexpr std::size_t IniLineBytesGuess = 16;

// The parts of a key line, as places in the line.
struct TIniKeyLine
{
    std::size_t NameBegin = 0;
    std::size_t NameEnd = 0;
    std::size_t ValueBegin = 0;
    std::size_t ValueEnd = 0;
    std::uint32_t Hash = 0;
};

// One pass over the name trims it, finds the "=" and hashes the name as IniNameHash does; a
// file is mostly key lines, so this runs once per line. False for a line that holds no key.
// Ascii says that no unit is beyond ASCII, so that none needs the case mapping of UpperCase.
template <bool Ascii, class TUnit>
bool SplitIniKeyLine(const TUnit* line, std::size_t size, TIniKeyLine& parts)
{
    std::size_t pos = 0;
    while (pos < size && line[pos] <= 0x20)
        ++pos;
    if (pos == size || line[pos] == IniCommentStart)
        return false;
    parts.NameBegin = pos;
    parts.NameEnd = pos;
    std::uint64_t running = IniHashSeed;
    std::uint64_t hash = IniHashSeed;
    TUnit highest = 0;
    for (; pos < size && line[pos] != u'='; ++pos) {
        const TUnit unit = line[pos];
        if constexpr (!Ascii)
            highest = std::max(highest, unit);
        running = MixIniUnit(running, AsciiUpper(unit));
        if (unit > 0x20) {
            parts.NameEnd = pos + 1;
            hash = running;
        }
    }
    if (pos == size || parts.NameEnd == parts.NameBegin)
        return false;
    parts.Hash = FoldIniHash(hash);
    // A name beyond ASCII, rare, is hashed as UpperCase maps it.
    if (!Ascii && highest >= 0x80) {
        const std::size_t nameSize = parts.NameEnd - parts.NameBegin;
        if constexpr (std::is_same_v<TUnit, char16_t>)
            parts.Hash = IniNameHash(UStringView(line + parts.NameBegin, nameSize));
        else
            parts.Hash = IniNameHash(TIniText::Narrow(line + parts.NameBegin, nameSize));
    }
    parts.ValueBegin = pos + 1;
    parts.ValueEnd = size;
    while (parts.ValueBegin < parts.ValueEnd && line[parts.ValueBegin] <= 0x20)
        ++parts.ValueBegin;
    while (parts.ValueEnd > parts.ValueBegin && line[parts.ValueEnd - 1] <= 0x20)
        --parts.ValueEnd;
    return true;
}

std::uint32_t IniKeyPlace(std::size_t place)
{
    if (place > IniKeyPlaces)
        throw std::length_error("INI text too long");
    return static_cast<std::uint32_t>(place);
}

// Counted in runs of at most 255 bytes into a byte, which the compiler turns into vector
// code; std::count and a wide count are not.
std::size_t CountIniBytes(std::span<const std::uint8_t> bytes, std::uint8_t byte)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t run = std::min<std::size_t>(bytes.size() - pos, 255);
        std::uint8_t inRun = 0;
        for (std::size_t i = 0; i < run; ++i)
            inRun = static_cast<std::uint8_t>(inRun + (bytes[pos + i] == byte ? 1 : 0));
        count += inRun;
        pos += run;
    }
    return count;
}

void AppendIniLine(std::vector<char16_t>& text, UStringView line)
{
    text.insert(text.end(), line.begin(), line.end());
    text.push_back(u'\n');
}

UString IniKeyLine(TIniText name, TIniText value)
{
    UString line = name.ToUString();
    line += u'=';
    line += value.ToUString();
    return line;
}

}  // namespace

// Beside the per-line readers of this file, which call it at every line.
std::size_t NextIniLineStart(std::span<const std::uint8_t> bytes, std::size_t end)
{
    if (end >= bytes.size())
        return bytes.size();
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

TMemIniFile::TMemIniFile(const UString& fileName)
    : FFileName(fileName)
{
    if (FFileName.empty() || !FileExists(FFileName))
        return;
    auto file = std::make_unique<TMemoryStream>();
    file->LoadFromFile(FFileName);
    LoadFileBytes(std::move(file));
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::LoadFileBytes(std::unique_ptr<TMemoryStream> bytes)
{
    Clear();
    FFile = std::move(bytes);
    LoadBytes(FFile->Bytes());
    // Nothing views the bytes when they were decoded whole.
    if (FSections.empty() || !FBytes.data()) {
        FBytes = {};
        FFile.reset();
    }
}

void TMemIniFile::LoadLastingBytes(std::span<const std::uint8_t> bytes)
{
    Clear();
    LoadBytes(bytes);
    if (FSections.empty())
        FBytes = {};
}

void TMemIniFile::LoadBytes(std::span<const std::uint8_t> bytes)
{
    const std::optional<std::span<const std::uint8_t>> lines = IniLineBytes(bytes);
    // The places of a key are 32 bits wide and those of decoded lines follow the file's
    // bytes; a file beyond half of them has its text split by section.
    if (!lines || lines->size() > IniKeyPlaces / 2) {
        SetStrings(SplitIniLines(DecodeIniBytes(bytes)));
        return;
    }
    // Only the section lines are read now; each section's own lines wait for its first use.
    // A section line is one whose first byte above blank is "[", so the search goes from
    // "[" to "[" and looks back to the line's start, instead of from line to line.
    FBytes = *lines;
    // The keys and their tables take about as many bytes as the file. Room for a section per
    // 256 bytes at once: growing the sections of a large file step by step would copy them
    // and touch fresh pages at every step, while room never used costs no pages.
    FArena.Expect(FBytes.size());
    FSections.reserve(FBytes.size() / 256 + 1);
    // Room in the index for a section per kilobyte at once spares most of its growth steps.
    SizeSectionIndex(FBytes.size() / 1024 + 1);
    TSection* current = nullptr;
    UString text;
    std::size_t pos = 0;
    while (pos < FBytes.size()) {
        const auto* found = static_cast<const std::uint8_t*>(
            std::memchr(FBytes.data() + pos, '[', FBytes.size() - pos));
        if (!found)
            break;
        const std::size_t open = static_cast<std::size_t>(found - FBytes.data());
        std::size_t start = open;
        while (start > 0 && FBytes[start - 1] <= 0x20 && FBytes[start - 1] != '\r'
               && FBytes[start - 1] != '\n')
            --start;
        if (start > 0 && FBytes[start - 1] != '\r' && FBytes[start - 1] != '\n') {
            pos = open + 1;
            continue;
        }
        if (current)
            current->Unread.back().End = start;
        const std::size_t end = FindIniLineEnd(FBytes, open);
        const std::size_t next = NextIniLineStart(FBytes, end);
        DecodeIniLine(FBytes.subspan(start, end - start), text);
        const UStringView trimmed = TrimIniView(text);
        const std::size_t close = trimmed.find(u']');
        const std::size_t length = close == UStringView::npos ? UStringView::npos : close - 1;
        current = &FSections[ProvideSection(trimmed.substr(1, length))];
        current->Unread.push_back({next, next});
        pos = next;
    }
    if (current)
        current->Unread.back().End = FBytes.size();
}

void TMemIniFile::SetStrings(const std::vector<UString>& lines)
{
    Clear();
    std::size_t current = NoIniSection;
    for (const UString& line : lines)
        AddLine(line, current);
    for (const TSection& section : FSections)
        ParseKeys(section, UStringView(section.Text.data(), section.Text.size()));
}

void TMemIniFile::AddLine(UStringView line, std::size_t& current)
{
    const UStringView trimmed = TrimIniView(line);
    if (!trimmed.empty() && trimmed.front() == u'[') {
        const std::size_t close = trimmed.find(u']');
        const std::size_t length = close == UStringView::npos ? UStringView::npos : close - 1;
        current = ProvideSection(trimmed.substr(1, length));
        return;
    }
    if (current < FSections.size())
        AppendIniLine(FSections[current].Text, line);
}

void TMemIniFile::ParseKeys(const TSection& section, UStringView text) const
{
    (void)IniKeyPlace(text.size());
    ReserveKeys(section, static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')));
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find(u'\n', pos);
        AddKeyLine<false>(section, text.substr(pos, end - pos), KeyInSection, pos);
        pos = end + 1;
    }
}

inline TIniText TMemIniFile::KeyText(const TSection& section,
                                     const TKey& key,
                                     std::uint32_t at,
                                     std::uint32_t size) const
{
    switch (key.Source()) {
    case KeyInBytes:
        if (at < FBytes.size())
            return TIniText::Narrow(FBytes.data() + at, size);
        return TIniText::Narrow(FNarrow.get() + (at - FBytes.size()), size);
    case KeyInText:
        return UStringView(reinterpret_cast<const char16_t*>(FText.get()) + at, size);
    case KeyInSection:
        return UStringView(section.Text.data() + at, size);
    default:
        return UStringView(section.Written[key.NameAt]->data() + at, size);
    }
}

inline TIniText TMemIniFile::KeyName(const TSection& section, const TKey& key) const
{
    // A written key's text begins with its name.
    return KeyText(section, key, key.Source() == KeyWritten ? 0 : key.NameAt, key.NameSize);
}

inline TIniText TMemIniFile::KeyValue(const TSection& section, const TKey& key) const
{
    return KeyText(section, key, key.ValueAt, key.ValueSize);
}

template <class TSlot>
inline std::size_t TMemIniFile::KeySlot(const TSection& section,
                                        const std::pmr::vector<TSlot>& slots,
                                        const TIniText& key,
                                        std::uint32_t hash) const
{
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots[slot] != 0; slot = (slot + 1) & mask) {
        const TKey& candidate = section.Keys[slots[slot] - 1];
        if (candidate.Hash() == hash && SameIniName(KeyName(section, candidate), key))
            break;
    }
    return slot;
}

template <bool Ascii>
void TMemIniFile::AddKeyLine(const TSection& section,
                             const TIniText& line,
                             std::uint32_t source,
                             std::size_t at) const
{
    TIniKeyLine parts;
    const bool isKey = line.IsWide()
                           ? SplitIniKeyLine<false>(line.WideUnits(), line.size(), parts)
                           : SplitIniKeyLine<Ascii>(line.NarrowUnits(), line.size(), parts);
    if (!isKey)
        return;
    const TIniText name = line.substr(parts.NameBegin, parts.NameEnd - parts.NameBegin);
    const TKey key{static_cast<std::uint32_t>(at + parts.NameBegin),
                   static_cast<std::uint32_t>(parts.NameEnd - parts.NameBegin),
                   static_cast<std::uint32_t>(at + parts.ValueBegin),
                   static_cast<std::uint32_t>(parts.ValueEnd - parts.ValueBegin),
                   parts.Hash << 2 | source};
    // The table has room for the lines counted before, unless their line ends were mixed, and
    // its slots are 16 bits wide unless the section is very large.
    if (!section.WideSlots.empty() || !KeyTableFits(section.Keys.size() + 1, section.Slots.size()))
        [[unlikely]] {
        AddLineKeyAnyWay(section, name, key);
        return;
    }
    // The first line of a name wins; later ones are dropped.
    const std::size_t slot = KeySlot(section, section.Slots, name, key.Hash());
    if (section.Slots[slot] != 0)
        return;
    section.Keys.push_back(key);
    section.Slots[slot] = static_cast<std::uint16_t>(section.Keys.size());
}

void TMemIniFile::AddLineKeyAnyWay(const TSection& section, TIniText name, const TKey& key) const
{
    SizeKeyTable(section, section.Keys.size() + 1);
    const auto add = [&](auto& slots) {
        const std::size_t slot = KeySlot(section, slots, name, key.Hash());
        if (slots[slot] != 0)
            return;
        section.Keys.push_back(key);
        slots[slot] = static_cast<std::remove_reference_t<decltype(slots[0])>>(section.Keys.size());
    };
    if (section.WideSlots.empty())
        add(section.Slots);
    else
        add(section.WideSlots);
}

std::size_t TMemIniFile::KeyPlace(const TSection& section, TIniText key, std::uint32_t hash) const
{
    const auto find = [&](const auto& slots) {
        if (slots.empty())
            return NoIniKey;
        const std::size_t slot = KeySlot(section, slots, key, hash);
        return slots[slot] == 0 ? NoIniKey : static_cast<std::size_t>(slots[slot]) - 1;
    };
    return section.WideSlots.empty() ? find(section.Slots) : find(section.WideSlots);
}

std::size_t TMemIniFile::SlotCount(const TSection& section)
{
    return section.WideSlots.empty() ? section.Slots.size() : section.WideSlots.size();
}

void TMemIniFile::ReserveKeys(const TSection& section, std::size_t more)
{
    const std::size_t keys = section.Keys.size() + more;
    section.Keys.reserve(keys);
    SizeKeyTable(section, keys);
}

void TMemIniFile::SizeKeyTable(const TSection& section, std::size_t keys)
{
    const std::size_t slots = SlotCount(section);
    // A table once wide stays so: its section was reserved or grown beyond 16-bit places.
    const bool wide = keys > IniNarrowSlotKeys || !section.WideSlots.empty();
    if (KeyTableFits(keys, slots) && wide == !section.WideSlots.empty())
        return;
    std::size_t size = std::max<std::size_t>(16, slots);
    while (!KeyTableFits(keys, size))
        size *= 2;
    if (wide) {
        section.Slots.clear();
        section.Slots.shrink_to_fit();
        section.WideSlots.assign(size, 0);
    } else {
        section.Slots.assign(size, 0);
    }
    for (std::size_t place = 0; place < section.Keys.size(); ++place)
        EnterKey(section, place);
}

void TMemIniFile::EnterKey(const TSection& section, std::size_t place)
{
    const auto enter = [&](auto& slots) {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = section.Keys[place].Hash() & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::remove_reference_t<decltype(slots[0])>>(place + 1);
    };
    if (section.WideSlots.empty())
        enter(section.Slots);
    else
        enter(section.WideSlots);
}

void TMemIniFile::AddKey(const TSection& section, const TKey& key)
{
    // Keys grows in its own steps; a reserve per key would copy it every time.
    SizeKeyTable(section, section.Keys.size() + 1);
    section.Keys.push_back(key);
    EnterKey(section, section.Keys.size() - 1);
}

void TMemIniFile::SetKeyText(const TSection& section, TKey& key, TIniText name, UStringView value)
{
    // Built before it replaces the former text, which name may view.
    UString text = name.ToUString();
    text.append(value);
    const std::uint32_t size = IniKeyPlace(text.size());
    if (key.Source() != KeyWritten) {
        section.Written.push_back(std::make_unique<UString>(std::move(text)));
        key.HashAndSource = (key.HashAndSource & ~std::uint32_t{3}) | KeyWritten;
        key.NameAt = IniKeyPlace(section.Written.size() - 1);
    } else {
        *section.Written[key.NameAt] = std::move(text);
    }
    key.NameSize = static_cast<std::uint32_t>(name.size());
    key.ValueAt = key.NameSize;
    key.ValueSize = size - key.NameSize;
}

const TMemIniFile::TSection& TMemIniFile::Loaded(const TSection& section) const
{
    const std::lock_guard lock(FLoadLock);
    if (section.Unread.empty())
        return section;
    ReadBlocks(section, section.Unread);
    section.Unread.clear();
    section.Unread.shrink_to_fit();
    return section;
}

void TMemIniFile::ReadBlocks(const TSection& into, std::span<const TBlock> blocks) const
{
    UString text;
    for (const TBlock& block : blocks) {
        // A file of CR line ends has no LF; the last line may have no line break.
        const std::span<const std::uint8_t> bytes =
            FBytes.subspan(block.Begin, block.End - block.Begin);
        std::size_t lines = CountIniBytes(bytes, '\n');
        if (lines == 0)
            lines = CountIniBytes(bytes, '\r');
        ReserveKeys(into, lines + 1);
        std::size_t pos = block.Begin;
        while (pos < block.End) {
            bool ascii = false;
            const std::size_t end = FindAsciiLineEnd(FBytes, pos, ascii);
            const std::span<const std::uint8_t> line = FBytes.subspan(pos, end - pos);
            if (ascii)
                AddKeyLine<true>(into, TIniText::Narrow(line.data(), line.size()), KeyInBytes, pos);
            else
                AddDecodedKeyLine(into, line, text);
            pos = NextIniLineStart(FBytes, end);
        }
    }
}

void TMemIniFile::AddDecodedKeyLine(const TSection& section,
                                    std::span<const std::uint8_t> line,
                                    UString& scratch) const
{
    // Nearly every decoded line fits a byte per unit (accents, not other scripts): it goes to
    // FNarrow, and FText keeps only the lines that need their two bytes a unit. Each has room
    // for one unit more than there are bytes: the last line may lack its line break.
    if (!FNarrow) {
        std::size_t size = FBytes.size() + 1;
        FNarrow = AllocatePages(size);
        if (!FNarrow)
            throw std::bad_alloc();
    }
    std::uint8_t* const narrow = FNarrow.get() + FNarrowUsed;
    const auto addNarrow = [&](const std::uint8_t* narrowEnd) {
        const auto size = static_cast<std::size_t>(narrowEnd - narrow);
        AddKeyLine<false>(section, TIniText::Narrow(narrow, size), KeyInBytes,
                          FBytes.size() + FNarrowUsed);
        FNarrowUsed += size;
    };
    if (std::uint8_t* out = narrow; DecodeIniLatin1(line, out)) {
        addNarrow(out);
        return;
    }
    if (!FText) {
        std::size_t size = (FBytes.size() + 1) * sizeof(char16_t);
        FText = AllocatePages(size);
        if (!FText)
            throw std::bad_alloc();
    }
    auto* const units = reinterpret_cast<char16_t*>(FText.get());
    char16_t* const start = units + FTextUsed;
    char16_t* const end = DecodeIniLineInto(line, start, scratch);
    if (std::all_of(start, end, [](char16_t unit) { return unit < 0x100; })) {
        addNarrow(std::transform(start, end, narrow,
                                 [](char16_t unit) { return static_cast<std::uint8_t>(unit); }));
        return;
    }
    AddKeyLine<false>(section, UStringView(start, end), KeyInText, FTextUsed);
    FTextUsed = static_cast<std::size_t>(end - units);
}

template <class TVisit>
void TMemIniFile::VisitAll(TVisit&& visit) const
{
    // A section not read yet is read into keys that the next such section reuses, so a pass
    // over the whole file takes no key table per section and leaves the sections as they
    // were. Its decoded lines are only needed until the section is visited: the room they
    // took is handed back after it.
    TSection scratch{{}, {}, {}, {}, {}, {}, {}};
    const std::lock_guard lock(FLoadLock);
    for (const TSection& section : FSections) {
        if (section.Unread.empty()) {
            visit(section, section);
            continue;
        }
        // Handed back also when the visit throws: the section's own first use decodes the
        // same lines again, and the room holds each line of the file once only.
        struct TRoomBack
        {
            std::size_t& NarrowUsed;
            std::size_t& TextUsed;
            const std::size_t Narrow = NarrowUsed;
            const std::size_t Text = TextUsed;
            ~TRoomBack()
            {
                NarrowUsed = Narrow;
                TextUsed = Text;
            }
        } const roomBack{FNarrowUsed, FTextUsed};
        scratch.Keys.clear();
        scratch.Slots.clear();
        scratch.WideSlots.clear();
        ReadBlocks(scratch, section.Unread);
        visit(section, scratch);
    }
}

TIniLines TMemIniFile::GetStrings() const
{
    // Room for what the lines will most likely take, so that they take two buffers of their
    // final size when they fit a byte per unit, as nearly all do: counted for the sections
    // read, from their bytes for the others. Room never used costs no pages, and the buffers
    // grow when a guess was short.
    std::size_t count = FSections.empty() ? 0 : FSections.size() - 1;
    std::size_t units = 0;
    {
        const std::lock_guard lock(FLoadLock);
        for (const TSection& section : FSections) {
            count += 1;
            units += section.Name.size() + 2;
            for (const TKey& key : section.Keys)
                units += key.NameSize + 1 + key.ValueSize;
            for (const TBlock& block : section.Unread) {
                units += block.End - block.Begin;
                count += (block.End - block.Begin) / IniLineBytesGuess + 1;
            }
            count += section.Keys.size();
        }
    }
    TIniLines lines(count, units);
    VisitAll([&](const TSection& section, const TSection& keys) {
        if (!lines.empty())
            lines.Add({});
        lines.Add({u"[", UStringView(section.Name), u"]"});
        for (const TKey& key : keys.Keys)
            lines.AddJoined(KeyName(keys, key), '=', KeyValue(keys, key));
    });
    return lines;
}

void TMemIniFile::Clear()
{
    FSections.clear();
    FSections.shrink_to_fit();
    FSectionSlots.clear();
    FSectionSlots.shrink_to_fit();
    FArena.Release();
    FBytes = {};
    FFile.reset();
    FNarrow.reset();
    FNarrowUsed = 0;
    FText.reset();
    FTextUsed = 0;
}

UString TMemIniFile::ReadString(UStringView section, UStringView key, UStringView fallback) const
{
    return ReadString(FindSectionKeys(section), key, fallback);
}

std::int32_t
TMemIniFile::ReadInteger(UStringView section, UStringView key, std::int32_t fallback) const
{
    return ReadInteger(FindSectionKeys(section), key, fallback);
}

bool TMemIniFile::ReadBool(UStringView section, UStringView key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TMemIniFile::ReadSections(std::vector<UString>& list) const
{
    list.clear();
    for (const TSection& section : FSections)
        list.emplace_back(UStringView(section.Name));
}

void TMemIniFile::ReadSections(UStringView section, std::vector<UString>& list) const
{
    const UString parent = UpperCase(Trim(section));
    if (parent.empty()) {
        ReadSections(list);
        return;
    }
    list.clear();
    for (const TSection& candidate : FSections) {
        if (IsSubSectionOf(UpperCase(UStringView(candidate.Name)), parent))
            list.emplace_back(UStringView(candidate.Name));
    }
}

void TMemIniFile::ReadSection(UStringView section, std::vector<UString>& list) const
{
    list.clear();
    if (const TSection* found = FindSection(section)) {
        for (const TKey& key : Loaded(*found).Keys)
            list.push_back(KeyName(*found, key).ToUString());
    }
}

void TMemIniFile::ReadSectionValues(UStringView section, std::vector<UString>& list) const
{
    list.clear();
    if (const TSection* found = FindSection(section)) {
        for (const TKey& key : Loaded(*found).Keys)
            list.push_back(IniKeyLine(KeyName(*found, key), KeyValue(*found, key)));
    }
}

bool TMemIniFile::SectionExists(UStringView section) const
{
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(UStringView section, UStringView key) const
{
    return ValueExists(FindSectionKeys(section), key);
}

TMemIniFile::TSectionKeys TMemIniFile::FindSectionKeys(UStringView section) const
{
    TSectionKeys keys;
    if (const TSection* found = FindSection(section))
        keys.FSection = &Loaded(*found);
    return keys;
}

UString
TMemIniFile::ReadString(const TSectionKeys& section, UStringView key, UStringView fallback) const
{
    const std::optional<TIniText> found =
        section.FSection ? FindValue(*section.FSection, key) : std::nullopt;
    return found ? found->ToUString() : UString(fallback);
}

std::int32_t
TMemIniFile::ReadInteger(const TSectionKeys& section, UStringView key, std::int32_t fallback) const
{
    const std::optional<TIniText> found =
        section.FSection ? FindValue(*section.FSection, key) : std::nullopt;
    return found ? StrToIntDef(found->ToUString(), fallback) : fallback;
}

bool TMemIniFile::ValueExists(const TSectionKeys& section, UStringView key) const
{
    return section.FSection && FindValue(*section.FSection, key).has_value();
}

void TMemIniFile::WriteString(UStringView section, UStringView key, UStringView value)
{
    const UStringView sectionName = TrimIniView(section);
    const UStringView name = TrimIniView(key);
    RequireWritableIniNames(sectionName, name, value);
    const TSection& target = Loaded(FSections[ProvideSection(sectionName)]);
    const std::uint32_t hash = IniNameHash(name);
    const std::size_t place = KeyPlace(target, name, hash);
    if (place != NoIniKey) {
        TKey& found = target.Keys[place];
        SetKeyText(target, found, KeyName(target, found), value);
        return;
    }
    TKey added{0, 0, 0, 0, hash << 2 | KeyInSection};
    SetKeyText(target, added, name, value);
    AddKey(target, added);
}

void TMemIniFile::UpdateFile() const
{
    if (FFileName.empty())
        return;
    TAtomicFileStream file(FFileName);
    std::string chunk;
    chunk.reserve(IniWriteChunk + 1024);
    // A failed write is remembered by the stream and fails the commit.
    const auto write = [&] {
        (void)file.Write(chunk.data(), static_cast<std::int64_t>(chunk.size()));
        chunk.clear();
    };
    bool first = true;
    VisitAll([&](const TSection& section, const TSection& keys) {
        if (!first)
            chunk += "\r\n";
        first = false;
        chunk += '[';
        AppendUStringAsUtf8(chunk, section.Name);
        chunk += "]\r\n";
        for (const TKey& key : keys.Keys) {
            KeyName(keys, key).AppendUtf8(chunk);
            chunk += '=';
            KeyValue(keys, key).AppendUtf8(chunk);
            chunk += "\r\n";
            if (chunk.size() >= IniWriteChunk)
                write();
        }
    });
    write();
    file.Commit();
}

std::optional<TIniText> TMemIniFile::FindValue(const TSection& loaded, UStringView key) const
{
    const UStringView name = TrimIniView(key);
    const std::size_t place = KeyPlace(loaded, name, IniNameHash(name));
    if (place == NoIniKey)
        return std::nullopt;
    return KeyValue(loaded, loaded.Keys[place]);
}

}  // namespace Platform
