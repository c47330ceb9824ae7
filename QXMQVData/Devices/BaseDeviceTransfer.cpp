// What a transfer of the device's configuration needs of the device beside the configuration
// itself: the resource container with its version, the modules a firmware cannot run and the
// controllers the configuration fits.

#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t TransferControllerUnit = 1;

TQVFileManager* FileManagerOf(const TBaseDevice& device)
{
    IQVProject* project = device.GetProject();
    IExtraData* extra = project ? project->GetExtraData() : nullptr;
    return extra ? dynamic_cast<TQVFileManager*>(extra->GetFileManager()) : nullptr;
}

}  // namespace

bool TBaseDevice::GenerateResourceContainer(Platform::TStream& stream)
{
    // A project without embedded files sends an empty container.
    TQVFileManager* files = FileManagerOf(*this);
    return !files || files->WriteContainer(&files->GetContainer(), &stream);
}

std::uint32_t TBaseDevice::GetContainerVersion()
{
    const TQVFileManager* files = FileManagerOf(*this);
    return files ? files->GetContainerVersion() : 0;
}

std::int32_t TBaseDevice::ListUnsptdMods(std::uint32_t /*firmware*/,
                                         std::vector<TUnsupportedModule>& modules)
{
    // The parts name no lowest firmware yet: every module runs on every firmware.
    modules.clear();
    return 0;
}

std::vector<std::int32_t> TBaseDevice::GetLoadableTo()
{
    std::vector<std::int32_t> types;
    IIOUnit* controller = GetIOUnit(TransferControllerUnit);
    IQVObject* object = controller ? controller->AsQVO() : nullptr;
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    if (!properties)
        return types;
    // A list of decimal numbers; anything else separates them.
    const Platform::UString text = properties->GetPropertyText(u"LoadableTo", nullptr, u"");
    std::int32_t value = 0;
    bool inNumber = false;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            value = value * 10 + (c - u'0');
            inNumber = true;
        } else if (inNumber) {
            types.push_back(value);
            value = 0;
            inNumber = false;
        }
    }
    if (inNumber)
        types.push_back(value);
    return types;
}

}  // namespace Qvd_ns
