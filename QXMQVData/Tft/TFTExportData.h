#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;
class IColorPalettes;
class IFontList;
class IQVDataHWInfo;
class IQVFileManager;
class ITFTImportExportControl;
class ITFTScheme;
class TFontList;

/// One device's TFT configuration held for one export or import.
class ITFTExportData
{
public:
    virtual ~ITFTExportData() = default;

    virtual IQVObject* AsQVO() = 0;
    /// Records the default decision of every element it holds: mode 0 imports the views,
    /// mode 1 keeps them; files, palettes and fonts are merged in both. Other modes record
    /// nothing.
    virtual void InitDecisions(std::int32_t mode, ITFTImportExportControl& control) = 0;
    /// Writes the ".qtx" file, replacing a former one only once the whole file is written;
    /// a write with a warning keeps the file and counts as written. False, with "Couldn't
    /// write file." shown, when it fails.
    virtual bool SaveToFile(const Platform::UString& fileName) = 0;
    /// Reads a ".qtx" file and brings it to the project's database version; false, with the
    /// read's message shown, for a file that is missing, no regular file, too large or damaged.
    virtual bool LoadFromFile(const Platform::UString& fileName) = 0;
    /// Takes copies of the device's TFT scheme and of all of the project's files, palettes,
    /// fonts and database binding; always true.
    virtual bool Export(ITFTImportExportControl& control) = 0;
    /// Merges what it holds into the device (Import statuses below). An import that is done
    /// releases the exported views, whose ids would otherwise stand beside the device's.
    virtual std::int32_t Import(ITFTImportExportControl& control) = 0;
};

/// The TFT configuration of one device: the device's TFT scheme with its views and their
/// controls, and copies of the project-wide parts they refer to (files, colour palettes,
/// fonts) with the hardware-database version they were made with. Its parent is the
/// device, but no container of the device holds it: it lives for one command.
class TTFTExportData : public TQVObject, public ITFTExportData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TTFTExportData")

    // Import statuses.
    static constexpr std::int32_t ImportDone = 0;
    static constexpr std::int32_t ImportNoDevice = 1;
    static constexpr std::int32_t ImportTooManyViews = 2;
    static constexpr std::int32_t ImportTooManyButtons = 3;
    static constexpr std::int32_t ImportTooManyEncoders = 4;
    static constexpr std::int32_t ImportTooManyColors = 5;
    static constexpr std::int32_t ImportTooManyFiles = 6;
    static constexpr std::int32_t ImportTooMuchFileData = 7;
    static constexpr std::int32_t ImportTooManyFonts = 8;
    static constexpr std::int32_t ImportTooManyPalettes = 9;

    // Block ids of the parts.
    static constexpr std::uint32_t HWInfoDataID = 2;
    static constexpr std::uint32_t FilesID = 3;
    static constexpr std::uint32_t SchemeID = 4;
    static constexpr std::uint32_t PalettesID = 5;
    static constexpr std::uint32_t FontsID = 6;

    /// File kind 32.
    static constexpr Platform::UStringView FileID = u"QTX";
    static constexpr std::uint16_t FileFilterFlags = 0x46;
    /// The most files a project holds, and the most bytes they take together.
    static constexpr std::uint32_t MaxProjectFiles = 50;
    static constexpr std::uint64_t MaxProjectFileBytes = 52428800;
    /// The order key of the upgrade after a read: before every other after-load procedure.
    static constexpr std::uint32_t UpgradeAfterLoadKey = 0x80000000;

    /// The device may be none; then the object exports and imports nothing.
    explicit TTFTExportData(IBaseDevice* device);
    ~TTFTExportData() override;

    IQVDataHWInfo* GetHWInfoData() const;
    IQVFileManager* GetFiles() const;
    ITFTScheme* GetScheme() const;
    IColorPalettes* GetPalettes() const;
    TFontList& GetFonts() const { return *FFonts; }

    /// "Values" (empty), then unless the filter writes values only "HWInfoData",
    /// "ExportFiles", "ExportColors", "ExportViews" and "ExportFonts". The project's IO word
    /// is 2 and its id checks are off meanwhile; a read queues the upgrade to the project's
    /// database version.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Upgrades the configuration read from the version it was made with to the project's
    /// when that is newer; a configuration without version is never upgraded.
    void UpgradeAfterLoad();
    using TQVObject::CopyFrom;
    /// Takes over what another export holds.
    void CopyFrom(const TTFTExportData& source);
    /// Repairs the references of the project that point at elements of the imported views:
    /// each takes the id of what now stands for the element, is cleared when the element was
    /// not imported, or stays for a kept one.
    void FixReferences(ITFTImportExportControl& control);

    // ITFTExportData
    IQVObject* AsQVO() override { return this; }
    void InitDecisions(std::int32_t mode, ITFTImportExportControl& control) override;
    bool SaveToFile(const Platform::UString& fileName) override;
    bool LoadFromFile(const Platform::UString& fileName) override;
    bool Export(ITFTImportExportControl& control) override;
    std::int32_t Import(ITFTImportExportControl& control) override;

private:
    /// The analysis and import passes of the four importers.
    void RunImporters(ITFTImportExportControl& control);
    /// The limit checks over the analysis; 0 when the configuration fits.
    std::int32_t CheckLimits(ITFTImportExportControl& control);
    /// Shows what a read that failed with the result says, through the project manager.
    void ReportReadError(std::uint16_t result,
                         std::uint32_t fileVersion,
                         std::uint32_t lowestSoftwareVersion,
                         Platform::UStringView text);

    IBaseDevice* FDevice;
    // Freed in this order: files, scheme, palettes, database binding, fonts.
    std::unique_ptr<TFontList> FFonts;
    std::unique_ptr<Bo_ns::IBlockObject> FHWInfoData;
    std::unique_ptr<Bo_ns::IBlockObject> FPalettes;
    std::unique_ptr<Bo_ns::IBlockObject> FScheme;
    std::unique_ptr<Bo_ns::IBlockObject> FFiles;
};

}  // namespace Qvd_ns
