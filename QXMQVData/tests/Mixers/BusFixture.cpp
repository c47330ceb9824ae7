#include "BusFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <stdexcept>

namespace Testing {

bool BusFixture::UseCompiledInDatabase()
{
    (void)Hwinfo_ns::ReleaseHWDB();
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    if (!Database)
        throw std::runtime_error("no compiled-in database");
    return true;
}

Qvd_ns::TAudio& BusFixture::AddAudio(Qvd_ns::TQVProject& project)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(project.GetNetDevices()->Insert(Bo_ns::END));
    if (!device)
        throw std::runtime_error("no family device");
    (void)device->AsQVO()->AsBO()->SetID(DeviceNumber, 0);
    auto* audio = dynamic_cast<Qvd_ns::TAudio*>(device->GetAudio());
    if (!audio)
        throw std::runtime_error("a family device without audio system");
    return *audio;
}

Bo_ns::IBlockObject& BusFixture::Append(Qvd_ns::IQVObjectVec& list)
{
    Bo_ns::IBlockObject* element = list.AsVector()->Insert(Bo_ns::END);
    if (!element)
        throw std::runtime_error("the list made no element");
    return *element;
}

}  // namespace Testing
