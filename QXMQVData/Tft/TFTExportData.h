#pragma once

#include <cstdint>

namespace Qvd_ns {

class IBaseDevice;
class ITFTImportExportControl;

/// The TFT configuration of one device (its scheme with views and controls, and the project
/// files, palettes and fonts they use), held for one export or import. Devices carry no TFT
/// scheme yet, so an export holds nothing and an import changes nothing.
class TTFTExportData
{
public:
    /// Import statuses.
    static constexpr std::int32_t ImportDone = 0;
    static constexpr std::int32_t ImportNoDevice = 1;

    explicit TTFTExportData(IBaseDevice* device);

    IBaseDevice* GetDevice() const { return FDevice; }
    /// Takes the device's TFT data; always true.
    bool Export(ITFTImportExportControl& control);
    /// Takes over what another export holds.
    void CopyFrom(const TTFTExportData& source);
    /// Merges what it holds into the device, recording in the control what became of each
    /// element.
    std::int32_t Import(ITFTImportExportControl& control);

private:
    IBaseDevice* FDevice;
};

}  // namespace Qvd_ns
