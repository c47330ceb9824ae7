#pragma once

// A project with file types of the schema "RessourceFileType" in its item register and a
// file manager under it; files are made from bytes the tests write out.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qvd_ns {
class TQVFileRessourceInfo;
}

namespace Testing {

using TFileBytes = std::vector<std::uint8_t>;

/// The fixed clock the file tests run on, in microseconds and in the seconds a container
/// version counts.
inline constexpr std::int64_t ClockUs = 1'700'000'000'000'000;
inline constexpr std::uint32_t ClockSeconds = 1'700'000'000;

/// The bytes of the text.
inline TFileBytes Text(const std::string& text)
{
    return TFileBytes(text.begin(), text.end());
}

/// A memory stream holding the bytes, at position 0.
class TBytesStream : public Platform::TMemoryStream
{
public:
    explicit TBytesStream(const TFileBytes& bytes)
    {
        WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        SetPosition(0);
    }
};

/// The eight signature bytes, the length and "IHDR" at byte 12, width, height, depth 8,
/// colour 6, the three encoding bytes and a CRC of zeros.
TFileBytes PngBytes(std::uint32_t width,
                    std::uint32_t height,
                    std::uint8_t compression = 0,
                    std::uint8_t filter = 0,
                    std::uint8_t interlace = 0);

/// The CRC-32 of the bytes.
std::uint32_t Crc32Of(const TFileBytes& bytes);
/// The bytes of the item's content; none without content.
TFileBytes ContentOf(Qvd_ns::TQVFileRessourceInfo& item);

class FileTypesFixture : public IDProvidersFixture
{
protected:
    FileTypesFixture();
    ~FileTypesFixture() override;

    /// A type item of the id with its header text and extension, and the size limits when
    /// given.
    Qvd_ns::TQVIDProvider& AddType(std::uint32_t id,
                                   const char16_t* header,
                                   const char16_t* extension,
                                   std::optional<std::uint32_t> maxWidth = std::nullopt,
                                   std::optional<std::uint32_t> maxHeight = std::nullopt);
    /// Type 1 as PNG with limits 4096 × 4096 and type 2 as GIF.
    void AddStandardTypes();
    /// A data set of the fixture's "fileitems.xml", made the active one.
    void ImportFileItems();
    /// The type items of the database's list "FILEITEM_TYPES", with their static data.
    void AddDatabaseTypes();
    /// The picture of the fixture database, "img/dot.png".
    static TFileBytes DotPng();
    /// Writes the bytes into the file of the name in the test's folder; the name.
    static Platform::UString WriteFile(const std::string& name, const TFileBytes& bytes);

    std::vector<std::unique_ptr<Qvd_ns::TQVIDProvider>> Types;
    std::unique_ptr<Qvd_ns::TQVFileManager> Manager;
};

}  // namespace Testing
