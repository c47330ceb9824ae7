#include "VersionResource.h"

#include <Platform/Base/LastError.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Text/CaseMapping.h>

#include <cstring>
#include <filesystem>

namespace Platform {

namespace {

constexpr std::size_t VersionBlockHeaderSize = 6;
constexpr std::size_t FixedFileInfoSize = 52;
// Deeper than any real resource (root, file info, table, string): a guard against a
// hand-made chain of nested blocks.
constexpr int MaxVersionBlockDepth = 8;
// The root's total length is a 16-bit field, so a resource never needs more than this.
constexpr std::uint64_t MaxVersionResourceSize = 0xFFFF;

std::uint16_t ReadLE16(std::span<const std::uint8_t> data, std::size_t offset)
{
    return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::uint32_t ReadLE32(std::span<const std::uint8_t> data, std::size_t offset)
{
    return static_cast<std::uint32_t>(ReadLE16(data, offset))
           | static_cast<std::uint32_t>(ReadLE16(data, offset + 2)) << 16;
}

std::uint64_t ReadLE64(std::span<const std::uint8_t> data, std::size_t offset)
{
    return static_cast<std::uint64_t>(ReadLE32(data, offset))
           | static_cast<std::uint64_t>(ReadLE32(data, offset + 4)) << 32;
}

std::size_t AlignVersionOffset(std::size_t offset)
{
    return (offset + 3) & ~static_cast<std::size_t>(3);
}

// Reads the block at offset, which must end by limit; answers its total length or 0.
std::size_t ParseVersionBlockAt(std::span<const std::uint8_t> data,
                                std::size_t offset,
                                std::size_t limit,
                                int depth,
                                TVersionBlock& block)
{
    if (depth > MaxVersionBlockDepth || offset + VersionBlockHeaderSize > limit)
        return 0;
    const std::size_t length = ReadLE16(data, offset);
    const std::size_t valueLength = ReadLE16(data, offset + 2);
    block.Type = ReadLE16(data, offset + 4);
    if (length < VersionBlockHeaderSize || length > limit - offset)
        return 0;
    const std::size_t end = offset + length;
    std::size_t position = offset + VersionBlockHeaderSize;
    for (;;) {
        if (position + 2 > end)
            return 0;
        const char16_t unit = ReadLE16(data, position);
        position += 2;
        if (unit == 0)
            break;
        block.Key += unit;
    }
    position = AlignVersionOffset(position);
    const std::size_t valueBytes = block.Type == 1 ? valueLength * 2 : valueLength;
    if (valueBytes > 0) {
        if (position > end || valueBytes > end - position)
            return 0;
        block.Value.assign(data.begin() + static_cast<std::ptrdiff_t>(position),
                           data.begin() + static_cast<std::ptrdiff_t>(position + valueBytes));
        position += valueBytes;
    }
    for (position = AlignVersionOffset(position); position < end;) {
        TVersionBlock child;
        const std::size_t childLength = ParseVersionBlockAt(data, position, end, depth + 1, child);
        if (childLength == 0)
            return 0;
        block.Children.push_back(std::move(child));
        position = AlignVersionOffset(position + childLength);
    }
    return length;
}

bool VersionKeysEqual(UStringView a, UStringView b)
{
    return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}

// Random access to a file without reading all of it: executables with debug data are large.
class TVersionFileReader
{
public:
    explicit TVersionFileReader(const UString& path)
        : FStream(path, fmOpenRead | fmShareDenyNone)
        , FSize(static_cast<std::uint64_t>(FStream.GetSize()))
    {}

    std::uint64_t Size() const { return FSize; }

    std::optional<std::vector<std::uint8_t>> ReadAt(std::uint64_t offset, std::uint64_t count)
    {
        if (offset > FSize || count > FSize - offset)
            return std::nullopt;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
        if (FStream.Seek(static_cast<std::int64_t>(offset), TSeekOrigin::soBeginning) < 0)
            return std::nullopt;
        if (FStream.Read(bytes.data(), static_cast<std::int64_t>(count))
            != static_cast<std::int64_t>(count))
            return std::nullopt;
        return bytes;
    }

private:
    TFileStream FStream;
    std::uint64_t FSize;
};

// ELF64, little-endian: the section whose name is VersionSectionName.
std::optional<std::vector<std::uint8_t>> ElfVersionSection(TVersionFileReader& file)
{
    constexpr std::uint64_t HeaderSize = 64;
    constexpr std::uint64_t SectionHeaderSize = 64;
    constexpr std::uint32_t SectionTypeNoBits = 8;
    const auto header = file.ReadAt(0, HeaderSize);
    if (!header || (*header)[4] != 2 || (*header)[5] != 1)
        return std::nullopt;
    const std::uint64_t tableOffset = ReadLE64(*header, 0x28);
    const std::uint16_t entrySize = ReadLE16(*header, 0x3A);
    const std::uint16_t count = ReadLE16(*header, 0x3C);
    const std::uint16_t namesIndex = ReadLE16(*header, 0x3E);
    if (entrySize < SectionHeaderSize || namesIndex >= count)
        return std::nullopt;
    const auto table = file.ReadAt(tableOffset, static_cast<std::uint64_t>(entrySize) * count);
    if (!table)
        return std::nullopt;
    const std::size_t namesEntry = static_cast<std::size_t>(namesIndex) * entrySize;
    const auto names =
        file.ReadAt(ReadLE64(*table, namesEntry + 0x18), ReadLE64(*table, namesEntry + 0x20));
    if (!names)
        return std::nullopt;
    const std::string_view wanted = VersionSectionName;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = i * entrySize;
        const std::uint32_t nameOffset = ReadLE32(*table, entry);
        if (nameOffset + wanted.size() >= names->size()
            || std::memcmp(names->data() + nameOffset, wanted.data(), wanted.size() + 1) != 0)
            continue;
        const std::uint64_t size = ReadLE64(*table, entry + 0x20);
        if (ReadLE32(*table, entry + 4) == SectionTypeNoBits || size > MaxVersionResourceSize)
            return std::nullopt;
        return file.ReadAt(ReadLE64(*table, entry + 0x18), size);
    }
    return std::nullopt;
}

struct TPeSection
{
    std::uint32_t VirtualAddress;
    std::uint32_t VirtualSize;
    std::uint32_t RawOffset;
    std::uint32_t RawSize;
};

class TPeImage
{
public:
    TPeImage(TVersionFileReader& file, std::vector<TPeSection> sections)
        : FFile(file)
        , FSections(std::move(sections))
    {}

    // The bytes at a relative virtual address, when one section holds all of them.
    std::optional<std::vector<std::uint8_t>> ReadRva(std::uint32_t rva, std::uint32_t count)
    {
        for (const TPeSection& section : FSections) {
            const std::uint32_t extent = std::max(section.VirtualSize, section.RawSize);
            if (rva < section.VirtualAddress || rva - section.VirtualAddress >= extent)
                continue;
            const std::uint32_t inside = rva - section.VirtualAddress;
            if (count > section.RawSize || inside > section.RawSize - count)
                return std::nullopt;
            return FFile.ReadAt(static_cast<std::uint64_t>(section.RawOffset) + inside, count);
        }
        return std::nullopt;
    }

private:
    TVersionFileReader& FFile;
    std::vector<TPeSection> FSections;
};

// A resource directory entry: the id wanted, else (id 0) the first entry. Answers the
// entry's offset word, or nullopt.
std::optional<std::uint32_t>
PeResourceEntry(TPeImage& image, std::uint32_t directoryRva, std::uint32_t offset, std::uint32_t id)
{
    constexpr std::uint32_t DirectorySize = 16;
    const auto directory = image.ReadRva(directoryRva + offset, DirectorySize);
    if (!directory)
        return std::nullopt;
    const std::uint32_t entries = ReadLE16(*directory, 12) + ReadLE16(*directory, 14);
    const auto table = image.ReadRva(directoryRva + offset + DirectorySize, entries * 8);
    if (!table)
        return std::nullopt;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint32_t name = ReadLE32(*table, i * 8);
        if (id == 0 || name == id)
            return ReadLE32(*table, i * 8 + 4);
    }
    return std::nullopt;
}

// PE32 or PE32+: type RT_VERSION, the first name, the first language.
std::optional<std::vector<std::uint8_t>> PeVersionResource(TVersionFileReader& file)
{
    constexpr std::uint32_t ResourceTypeVersion = 16;
    constexpr std::uint32_t SubdirectoryFlag = 0x80000000u;
    const auto dos = file.ReadAt(0, 64);
    if (!dos || (*dos)[0] != 'M' || (*dos)[1] != 'Z')
        return std::nullopt;
    const std::uint32_t peOffset = ReadLE32(*dos, 0x3C);
    const auto coff = file.ReadAt(peOffset, 24);
    if (!coff || std::memcmp(coff->data(), "PE\0\0", 4) != 0)
        return std::nullopt;
    const std::uint16_t sectionCount = ReadLE16(*coff, 6);
    const std::uint16_t optionalSize = ReadLE16(*coff, 20);
    const auto optional = file.ReadAt(peOffset + 24, optionalSize);
    if (!optional || optionalSize < 2)
        return std::nullopt;
    const std::uint16_t magic = ReadLE16(*optional, 0);
    const std::size_t directories = magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0;
    if (directories == 0 || directories + 3 * 8 > optionalSize
        || ReadLE32(*optional, directories - 4) < 3)
        return std::nullopt;
    const std::uint32_t resourceRva = ReadLE32(*optional, directories + 2 * 8);
    const auto sectionTable = file.ReadAt(peOffset + 24 + optionalSize, sectionCount * 40ull);
    if (!sectionTable || resourceRva == 0)
        return std::nullopt;
    std::vector<TPeSection> sections;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t at = i * 40;
        sections.push_back({ReadLE32(*sectionTable, at + 12), ReadLE32(*sectionTable, at + 8),
                            ReadLE32(*sectionTable, at + 20), ReadLE32(*sectionTable, at + 16)});
    }
    TPeImage image(file, std::move(sections));
    // Three levels: type, name, language; the language entry points at the data entry.
    std::uint32_t offset = 0;
    for (const std::uint32_t id : {ResourceTypeVersion, 0u}) {
        const auto entry = PeResourceEntry(image, resourceRva, offset, id);
        if (!entry || (*entry & SubdirectoryFlag) == 0)
            return std::nullopt;
        offset = *entry & ~SubdirectoryFlag;
    }
    const auto language = PeResourceEntry(image, resourceRva, offset, 0);
    if (!language || (*language & SubdirectoryFlag) != 0)
        return std::nullopt;
    const auto dataEntry = image.ReadRva(resourceRva + *language, 16);
    if (!dataEntry || ReadLE32(*dataEntry, 4) > MaxVersionResourceSize)
        return std::nullopt;
    return image.ReadRva(ReadLE32(*dataEntry, 0), ReadLE32(*dataEntry, 4));
}

}  // namespace

std::optional<TVersionBlock> ParseVersionResource(std::span<const std::uint8_t> data)
{
    TVersionBlock root;
    if (ParseVersionBlockAt(data, 0, data.size(), 0, root) == 0)
        return std::nullopt;
    return root;
}

const TVersionBlock* VerQueryValue(const TVersionBlock& root, UStringView subBlock)
{
    const TVersionBlock* block = &root;
    while (!subBlock.empty()) {
        while (!subBlock.empty() && subBlock.front() == u'\\')
            subBlock.remove_prefix(1);
        if (subBlock.empty())
            break;
        const std::size_t separator = subBlock.find(u'\\');
        const UStringView key = subBlock.substr(0, separator);
        subBlock = separator == UStringView::npos ? UStringView() : subBlock.substr(separator);
        const TVersionBlock* found = nullptr;
        for (const TVersionBlock& child : block->Children) {
            if (VersionKeysEqual(child.Key, key)) {
                found = &child;
                break;
            }
        }
        if (!found)
            return nullptr;
        block = found;
    }
    return block;
}

UString VersionBlockText(const TVersionBlock& block)
{
    UString text;
    for (std::size_t i = 0; i + 1 < block.Value.size(); i += 2) {
        const char16_t unit = ReadLE16(block.Value, i);
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

std::optional<TFixedFileInfo> FixedFileInfo(const TVersionBlock& root)
{
    if (root.Value.size() < FixedFileInfoSize)
        return std::nullopt;
    std::uint32_t words[13];
    for (std::size_t i = 0; i < 13; ++i)
        words[i] = ReadLE32(root.Value, i * 4);
    if (words[0] != TFixedFileInfo::SignatureValue)
        return std::nullopt;
    return TFixedFileInfo{words[0], words[1], words[2], words[3],  words[4],  words[5], words[6],
                          words[7], words[8], words[9], words[10], words[11], words[12]};
}

std::optional<std::vector<std::uint8_t>> GetFileVersionInfo(const UString& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(UStringToUtf8(path), error)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return std::nullopt;
    }
    try {
        TVersionFileReader file(path);
        const auto magic = file.ReadAt(0, 4);
        if (!magic) {
            SetLastError(ERROR_BAD_EXE_FORMAT);
            return std::nullopt;
        }
        std::optional<std::vector<std::uint8_t>> data;
        if (std::memcmp(magic->data(),
                        "\x7F"
                        "ELF",
                        4)
            == 0)
            data = ElfVersionSection(file);
        else if ((*magic)[0] == 'M' && (*magic)[1] == 'Z')
            data = PeVersionResource(file);
        else {
            SetLastError(ERROR_BAD_EXE_FORMAT);
            return std::nullopt;
        }
        if (!data || data->empty()) {
            SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
            return std::nullopt;
        }
        return data;
    } catch (const EStreamError&) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
}

}  // namespace Platform
