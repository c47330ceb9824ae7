// The commands that export a device's TFT configuration to a file and import one into a
// device, in the sequences of the main window's commands.

#include "CliRunner.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTExportData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <memory>
#include <string>

namespace Qxmcli_ns {

using Platform::UString;
using Platform::Utf8ToUString;

namespace {

// The import step of the project manager runs this: the import, then the export data goes,
// so that the relink after it finds only the project's own objects.
class TCliTFTImporter : public Qvd_ns::IProjectImporter
{
public:
    TCliTFTImporter(std::unique_ptr<Qvd_ns::TTFTExportData> data,
                    Qvd_ns::ITFTImportExportControl& control)
        : FData(std::move(data))
        , FControl(control)
    {}
    std::int32_t Import(void* /*argument*/) override
    {
        Status = FData->Import(FControl);
        FData.reset();
        return Status;
    }

    std::int32_t Status = -1;

private:
    std::unique_ptr<Qvd_ns::TTFTExportData> FData;
    Qvd_ns::ITFTImportExportControl& FControl;
};

}  // namespace

Qvd_ns::IBaseDevice* TCliRunner::FindDeviceOf(std::string_view command, const std::string& uidText)
{
    Qvd_ns::IQVProject* project = Project(command);
    Bo_ns::IBlockObject* object = project ? FindObject(command, *project, uidText) : nullptr;
    // The object or the nearest of its parents that is a device, as for the selected object.
    for (Bo_ns::IBlockObject* at = object; at; at = at->GetParent()) {
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(at))
            return device;
    }
    if (object)
        (void)Fail(command, uidText + " is in no device");
    return nullptr;
}

bool TCliRunner::TFTExport(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDeviceOf(command.Name, command.Args[0]);
    if (!device)
        return false;
    Qvd_ns::TTFTImportExportControl control;
    Qvd_ns::TTFTExportData data(device);
    const UString fileName = Qvd_ns::AbsoluteFileName(Utf8ToUString(command.Args[1]));
    if (!data.Export(control) || !data.SaveToFile(fileName))
        return Fail(command.Name, "Couldn't write file.");
    return true;
}

bool TCliRunner::TFTImport(const TCliCommand& command)
{
    Qvd_ns::IBaseDevice* device = FindDeviceOf(command.Name, command.Args[0]);
    Qvd_ns::IQVProject* project = device ? FManager.GetActiveProject() : nullptr;
    if (!project)
        return false;
    const UString fileName = Qvd_ns::AbsoluteFileName(Utf8ToUString(command.Args[1]));
    // The checks resume when the command ends, however it ends.
    const Qvd_ns::TNoIDCheckScope checks(*project);
    Qvd_ns::TTFTImportExportControl control;
    auto data = std::make_unique<Qvd_ns::TTFTExportData>(device);
    if (!data->LoadFromFile(fileName)) {
        const std::string message = FPresenter ? FPresenter->TakeLastMessage() : std::string();
        return Fail(command.Name,
                    "could not read " + command.Args[1] + (message.empty() ? "" : ": " + message));
    }
    data->InitDecisions(0, control);
    TCliTFTImporter importer(std::move(data), control);
    if (!FManager.ImportIntoProject(nullptr, importer)) {
        const std::string message = FPresenter ? FPresenter->TakeLastMessage() : std::string();
        return Fail(command.Name, "not imported (status " + std::to_string(importer.Status) + ")"
                                      + (message.empty() ? "" : ": " + message));
    }
    FManager.SetModified();
    FOut("imported");
    return true;
}

}  // namespace Qxmcli_ns
