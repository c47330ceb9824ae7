#pragma once

// A project of the manager with two family devices, the source of an export and the target
// of an import, whose views hold test controls; the database defines the TFT limits.

#include "../Project/ProjectFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class TFTExportFixture : public ProjectFixture
{
protected:
    static constexpr std::uint32_t ViewLimit = 16;
    static constexpr std::uint32_t PaletteLimit = 6;
    static constexpr std::uint32_t FontLimit = 8;

    TFTExportFixture();
    ~TFTExportFixture() override;

    /// Sets the named constant in both data sets.
    void Define(const char16_t* name, std::uint32_t value);
    static Qvd_ns::TTFTView& AddView(Qvd_ns::IBaseDevice& device, const char16_t* label);
    static Qvd_ns::TQVObjectVec& ViewsOf(Qvd_ns::IBaseDevice& device);
    /// The file's bytes; empty when it cannot be read.
    static TBytes FileBytes(const std::string& name);
    static void WriteFileBytes(const std::string& name, const TBytes& bytes);
    /// The source's export, written to the file.
    void ExportToFile(const std::string& name);
    /// Adds files (without content) to a file manager.
    static void AddFiles(Qvd_ns::IQVFileManager& files, std::uint32_t count);

    TTestTFTControlClass ControlClass;
    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager =
        std::make_unique<Qvd_ns::TQVProjectManager>(false);
    Qvd_ns::TQVProject* Project = nullptr;
    Qvd_ns::IBaseDevice* Source = nullptr;
    Qvd_ns::IBaseDevice* Target = nullptr;
    Qvd_ns::TTFTImportExportControl Control;
};

}  // namespace Testing
