/*
 * Builds test input byte by byte: a version resource, a small PE file around it, and the file on
 * disk. The resource is appended from front to back, with its lengths written as constants that
 * must agree with the running offsets in the comments. The PE file is instead zeroed at its full
 * size and patched at fixed offsets. A change to any text or block in the resource moves what
 * follows it and calls for new lengths and new values in TSampleVersionOffsets.
 */
#include "VersionSamples.h"

#include <fstream>
#include <string>

namespace Testing {

namespace {

class TSampleBytes
{
public:
    void U16(std::uint16_t value)
    {
        FBytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        FBytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value)
    {
        // Low half first: 0x00010002 is stored as 02 00 01 00.
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    // A block header: total length, value length, type.
    void Header(std::uint16_t length, std::uint16_t valueLength, std::uint16_t type)
    {
        U16(length);
        U16(valueLength);
        U16(type);
    }
    // ASCII text as zero-terminated UTF-16LE.
    void Text(std::string_view text)
    {
        for (const char c : text)
            U16(static_cast<std::uint16_t>(c));
        U16(0);
    }
    void Zeros(std::size_t count) { FBytes.insert(FBytes.end(), count, 0); }
    void PutU32At(std::size_t offset, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            FBytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void PutU8At(std::size_t offset, std::uint8_t value) { FBytes.at(offset) = value; }
    void PutU16At(std::size_t offset, std::uint16_t value)
    {
        FBytes.at(offset) = static_cast<std::uint8_t>(value & 0xFF);
        FBytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    void Append(std::span<const std::uint8_t> bytes)
    {
        FBytes.insert(FBytes.end(), bytes.begin(), bytes.end());
    }
    // Moves the buffer out, so this must be the last call on the object.
    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    std::vector<std::uint8_t> FBytes;
};

}  // namespace

std::vector<std::uint8_t>
SampleVersionResource(std::string_view tableName, std::uint16_t language, std::uint16_t codePage)
{
    TSampleBytes b;
    // 0: root, 312 bytes, 52 bytes of fixed file information.
    b.Header(312, 52, 0);
    b.Text("VS_VERSION_INFO");  // 6 + 32 = 38
    // Pads to a multiple of four, here from 38 to 40, where the value must start; the later
    // two-byte pads do the same.
    b.Zeros(2);                 // 40
    for (const std::uint32_t word : {0xFEEF04BDu, 0x00010000u, 0x00010002u, 0x00030004u,
                                     0x00010002u, 0x00030004u, 0x3Fu, 0u, 0x40004u, 1u, 0u, 0u, 0u})
        b.U32(word);  // 92
    // 92: StringFileInfo, 150 bytes.
    b.Header(150, 0, 1);
    b.Text("StringFileInfo");  // 92 + 36 = 128
    // 128: the string table, 114 bytes.
    b.Header(114, 0, 1);
    // The name must have at least eight characters: longer ones are cut, but a shorter one would
    // shift all later offsets and break the fixed lengths.
    b.Text(tableName.substr(0, 8));  // 128 + 24 = 152
    // 152: "FileVersion", 48 bytes, 8 units of value.
    b.Header(48, 8, 1);
    b.Text("FileVersion");  // 182
    b.Zeros(2);             // 184
    b.Text("1.2.3.4");      // 200
    // 200: "ProductName", 42 bytes, 5 units of value.
    b.Header(42, 5, 1);
    b.Text("ProductName");  // 230
    b.Zeros(2);             // 232
    b.Text("Test");         // 242
    // No block counts this padding: ProductName (200 + 42), the string table (128 + 114) and
    // StringFileInfo (92 + 150) all end at 242.
    b.Zeros(2);             // 244
    // 244: VarFileInfo, 68 bytes.
    b.Header(68, 0, 1);
    b.Text("VarFileInfo");  // 274
    b.Zeros(2);             // 276
    // 276: Translation, 36 bytes, 4 bytes of value.
    b.Header(36, 4, 0);
    b.Text("Translation");  // 306
    b.Zeros(2);             // 308
    b.U16(language);
    b.U16(codePage);  // 312
    return b.Take();
}

std::vector<std::uint8_t> SamplePeFile(std::span<const std::uint8_t> resource)
{
    constexpr std::uint32_t PeOffset = 0x40;
    constexpr std::uint32_t OptionalHeaderSize = 0xE0;  // PE32: 96 + 16 directories
    // The 24 bytes are the 4-byte signature and the 20-byte file header, so the table starts at
    // 0x138 and its one 40-byte entry ends at 0x160, before RawOffset.
    constexpr std::uint32_t SectionTable = PeOffset + 24 + OptionalHeaderSize;
    constexpr std::uint32_t RawOffset = 0x200;
    constexpr std::uint32_t SectionRva = 0x1000;
    constexpr std::uint32_t ResourceAt = 0x58;  // inside the section
    // Rounds up to a multiple of 0x200: the 312-byte sample needs 88 + 312 = 400 bytes and gets
    // 512.
    const auto rawSize =
        static_cast<std::uint32_t>((ResourceAt + resource.size() + 0x1FF) & ~0x1FFu);

    TSampleBytes b;
    // Must come first, since the patches below need existing bytes; fields they do not touch stay
    // zero.
    b.Zeros(RawOffset + rawSize);
    b.PutU16At(0, 0x5A4D);  // "MZ"
    b.PutU32At(0x3C, PeOffset);
    b.PutU32At(PeOffset, 0x00004550);  // "PE\0\0"
    b.PutU16At(PeOffset + 4, 0x014C);  // i386
    b.PutU16At(PeOffset + 6, 1);       // one section
    b.PutU16At(PeOffset + 20, OptionalHeaderSize);
    const std::uint32_t optional = PeOffset + 24;
    b.PutU16At(optional, 0x010B);
    b.PutU32At(optional + 92, 16);  // number of data directories
    // Data directory 2 is the resource table; each entry is an address followed by a size, 8 bytes
    // together.
    b.PutU32At(optional + 96 + 2 * 8, SectionRva);
    b.PutU32At(optional + 96 + 2 * 8 + 4, rawSize);
    // The section header: name, virtual size, virtual address, raw size, raw offset.
    const std::uint8_t name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    for (std::uint32_t i = 0; i < 8; ++i)
        b.PutU8At(SectionTable + i, name[i]);
    b.PutU32At(SectionTable + 8, rawSize);
    b.PutU32At(SectionTable + 12, SectionRva);
    b.PutU32At(SectionTable + 16, rawSize);
    b.PutU32At(SectionTable + 20, RawOffset);
    // Resource directories: type 16 at 0x00, name 1 at 0x18, language 0x409 at 0x30; each is
    // a 16-byte header with one id entry; the data entry at 0x48 points at the resource.
    const std::uint32_t r = RawOffset;
    b.PutU16At(r + 0x0E, 1);
    b.PutU32At(r + 0x10, 16);
    // The high bit marks an offset to another directory, counted from the section's start. The
    // last level's 0x48 lacks it and so leads to a data entry.
    b.PutU32At(r + 0x14, 0x80000018u);
    b.PutU16At(r + 0x18 + 0x0E, 1);
    b.PutU32At(r + 0x28, 1);
    b.PutU32At(r + 0x2C, 0x80000030u);
    b.PutU16At(r + 0x30 + 0x0E, 1);
    b.PutU32At(r + 0x40, 0x0409);
    b.PutU32At(r + 0x44, 0x48);
    // Unlike the directory offsets, this is an address in the loaded image: 0x1000 + 0x58 =
    // 0x1058, which lies at 0x258 in the file.
    b.PutU32At(r + 0x48, SectionRva + ResourceAt);
    b.PutU32At(r + 0x4C, static_cast<std::uint32_t>(resource.size()));
    std::vector<std::uint8_t> bytes = b.Take();
    std::copy(resource.begin(), resource.end(), bytes.begin() + RawOffset + ResourceAt);
    return bytes;
}

// The parent folder must already exist, as the stream creates only the file.
void WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Testing
