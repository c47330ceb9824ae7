/*
 * Answers where an id stands in the block-object tree and which texts belong to it, largely by
 * walking from an owner upwards through GetParent(). TLogicID uses these functions to find its
 * project, its device, its mixer and the object that decides what it accepts. They keep no state
 * of their own. A null owner is allowed wherever one is taken and gives null, false or the
 * fallback text. Inside a walk, the order of the tests decides which object answers.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>

namespace Qvd_ns {

Bo_ns::TQXMClassInfo* ClassInfoOrNew(Bo_ns::TQXMClassInfo* classInfo,
                                     const Bo_ns::TQXMClassID* classID)
{
    return classInfo ? classInfo : new Bo_ns::TQXMClassInfo(classID, Bo_ns::TQXMVarParam(), 0);
}

IQVProject* ProjectOfOwner(Bo_ns::IBlockObject* owner)
{
    return owner ? dynamic_cast<IQVProject*>(owner->GetRoot()) : nullptr;
}

Platform::UString
OwnerInfoText(Bo_ns::IBlockObject* owner, Platform::UStringView name, Platform::UStringView none)
{
    // The nearest project object answers even when its text is empty; the fallback stays only when
    // the walk finds none. The text "A" with the name "B" gives "A.B", and an empty fallback with
    // "B" gives ".B".
    Platform::UString text(none);
    for (Bo_ns::IBlockObject* object = owner; object; object = object->GetParent()) {
        if (const auto* projectObject = dynamic_cast<const IQVObject*>(object)) {
            text = projectObject->GetInfoText();
            break;
        }
    }
    if (!name.empty()) {
        text += u'.';
        text += name;
    }
    return text;
}

std::uint32_t DeviceNumberOf(IBaseDevice& device)
{
    IQVObject* object = device.AsQVO();
    const Bo_ns::IBlockObject* node = object ? object->AsBO() : nullptr;
    return node ? node->GetID() : 0;
}

Platform::UString DatabaseText(Platform::UStringView key)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return Platform::UString(key);
    return database->GetStringByID(database->GetStringHash(key));
}

Platform::UString LabelOf(Bo_ns::IBlockObject* object)
{
    // A dynamic_cast of null gives null, so a null object ends in the empty text too.
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(object);
    return edit ? edit->GetLabel() : Platform::UString();
}

Platform::UString LabelOf(IQVObject* object)
{
    return object ? LabelOf(object->AsBO()) : Platform::UString();
}

IBaseDevice* OwnerDeviceOf(Bo_ns::IBlockObject* owner)
{
    for (Bo_ns::IBlockObject* object = owner; object; object = object->GetParent()) {
        if (auto* device = dynamic_cast<IBaseDevice*>(object))
            return device;
        // The nearest object of either kind ends the walk: if a project object has no device, the
        // answer is null and its parents are not asked.
        if (const auto* projectObject = dynamic_cast<const IQVObject*>(object))
            return projectObject->GetDevice();
    }
    return nullptr;
}

TQVObject* AcceptingOwnerOf(Bo_ns::IBlockObject* owner)
{
    if (auto* ownerObject = dynamic_cast<TQVObject*>(owner))
        return ownerObject;
    // Only one level is climbed: a container inside another container finds an owner only if its
    // direct parent is itself a project object.
    if (owner && dynamic_cast<Bo_ns::IBBaseContainer*>(owner))
        return dynamic_cast<TQVObject*>(owner->GetParent());
    return nullptr;
}

bool InIDClipboard(const Bo_ns::IBlockObject* owner)
{
    return owner && dynamic_cast<const Bo_ns::IBVBaseVector*>(owner)
           && dynamic_cast<const IClipboard*>(owner->GetParent());
}

IVirtualMixer* MixerOfProviding(Bo_ns::IBlockObject* providing, IBaseDevice* device)
{
    for (Bo_ns::IBlockObject* object = providing; object; object = object->GetParent()) {
        if (auto* mixer = dynamic_cast<IVirtualMixer*>(object))
            return mixer;
        // A mixer child knows its mixer by number alone, so the device has to resolve it. Without
        // a device the walk ends here with null and does not go on to the parents.
        if (const auto* child = dynamic_cast<const IVirtualMixerVirtualChild*>(object))
            return device ? device->GetVirtualMixer(child->GetMixerID()) : nullptr;
    }
    return nullptr;
}

}  // namespace Qvd_ns
