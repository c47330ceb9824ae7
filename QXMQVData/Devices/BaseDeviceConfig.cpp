// The configuration stream that a transfer sends to the device.

#include <Platform/Io/Stream.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Filters/Walks/BlockFilterAutoLabel.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <memory>
#include <string_view>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t ConfigLogFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;
// Crc trailer, several objects in one stream.
constexpr std::uint16_t ConfigFilterFlags = 6;
// Tells the project's objects that a configuration is being written.
constexpr std::uint16_t ConfigWriteIOWord = 3;
constexpr std::uint32_t ConfigProgressIntervalMs = 100;
constexpr Platform::UStringView GlobalDataBlockName = u"QG6";

void EmptyStream(Platform::TStream& stream)
{
    stream.SetSize(0);
    stream.SetPosition(0);
}

}  // namespace

bool TBaseDevice::GenerateConfig(Platform::TStream& stream,
                                 const Bo_ns::TFilterProgressCallback& progress,
                                 void* userData)
{
    return PrepareDeviceConfig(stream, progress, userData);
}

bool TBaseDevice::PrepareDeviceConfig(Platform::TStream& stream,
                                      const Bo_ns::TFilterProgressCallback& progress,
                                      void* userData)
{
    const std::string_view magic = Qxmutil_ns::GetFileKindMagic(
        static_cast<int>(TQVProjectManager::GetDeviceExportFileType(this)));
    const Platform::UString blockName(magic.begin(), magic.end());

    IQVProject* project = GetProject();
    if (project) {
        Bo_ns::TBlockFilterAutoLabel labels(Bo_ns::ioWrite);
        (void)labels.Write(u"Project", project->AsQVO()->AsBO());
    }

    // Only the family device has a DSP fitter; every other device fails here as a failed
    // fitting does, which the transfer reports.
    if (!DoDSPFitting()) {
        (void)Qxminfo_ns::OPMAddError(u"DSP Fitting failed");
        Qxminfo_ns::LogMessage(ConfigLogFlags, u"DSP Fitting failed.");
        return false;
    }
    if (!UpdateRoutingTables(nullptr)) {
        EmptyStream(stream);
        return false;
    }

    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    // A stream without the global data would reach the device with its references broken.
    if (!global) {
        EmptyStream(stream);
        return false;
    }
    Bo_ns::TFilterResult deviceResult = Bo_ns::frError;
    {
        const TZeroOnExit<std::uint16_t> ioWord(project->GetIOWord(), ConfigWriteIOWord);
        // The trailer goes on when the filter ends.
        std::unique_ptr<Bo_ns::TBlockFilter> filter =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBigBinary, stream, ConfigFilterFlags,
                                     &Bo_ns::ProjectDataVersion());
        if (filter) {
            if (progress)
                filter->SetProgressCallback(progress, userData, ConfigProgressIntervalMs);
            (void)filter->Write(GlobalDataBlockName, global->AsQVO()->AsBO());
            deviceResult = filter->Write(blockName, this);
        }
    }
    if (deviceResult != Bo_ns::frOk) {
        EmptyStream(stream);
        return false;
    }
    return true;
}

}  // namespace Qvd_ns
