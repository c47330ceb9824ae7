/*
 * Turns membership into a mixer object, from a child's id byte through its device or from any
 * block object by climbing its parents.
 */
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns {

IVirtualMixer* TVirtualMixerVirtualChild::GetVirtualMixer()
{
    auto* object = dynamic_cast<IQVObject*>(this);
    IBaseDevice* device = object ? object->GetDevice() : nullptr;
    return device ? device->GetVirtualMixer(GetMixerID()) : nullptr;
}

bool FindVirtualMixer(Bo_ns::IBlockObject* start, IVirtualMixer*& mixer)
{
    // A null start returns before mixer is written; a fruitless walk leaves it null.
    if (!start)
        return false;
    mixer = nullptr;
    // A child whose mixer cannot be resolved does not end the walk.
    for (Bo_ns::IBlockObject* object = start; object && !mixer; object = object->GetParent()) {
        if (auto* own = dynamic_cast<IVirtualMixer*>(object))
            mixer = own;
        else if (auto* child = dynamic_cast<IVirtualMixerVirtualChild*>(object))
            mixer = child->GetVirtualMixer();
    }
    return mixer != nullptr;
}

}  // namespace Qvd_ns
