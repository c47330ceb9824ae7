#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassInfo.h>

#include <cstddef>
#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class IBaseDevice;
class IQVObject;
class IQVProject;
class IVirtualMixer;
class TQVObject;

/// The class info a registry factory was given, else a new one of the class id without
/// parameters, for the object to adopt.
Bo_ns::TQXMClassInfo* ClassInfoOrNew(Bo_ns::TQXMClassInfo* classInfo,
                                     const Bo_ns::TQXMClassID* classID);

/// The project an owner's tree belongs to; null without owner or outside a project.
IQVProject* ProjectOfOwner(Bo_ns::IBlockObject* owner);
/// The info text of the nearest project object among the owner and its parents (none when
/// there is no such object), then "." and the name unless the name is empty.
Platform::UString
OwnerInfoText(Bo_ns::IBlockObject* owner, Platform::UStringView name, Platform::UStringView none);
/// The number of the device: its block id; 0 without its project-object view.
std::uint32_t DeviceNumberOf(IBaseDevice& device);
/// The hardware database's string of the key; the key itself while there is no database.
Platform::UString DatabaseText(Platform::UStringView key);
/// The label, or the default label, of an object that has an edit face; empty otherwise.
Platform::UString LabelOf(Bo_ns::IBlockObject* object);
/// The label of the object's block object; empty without object.
Platform::UString LabelOf(IQVObject* object);
/// The first device among the owner and its parents; a project object on the way answers
/// with its own device.
IBaseDevice* OwnerDeviceOf(Bo_ns::IBlockObject* owner);
/// The project object whose rules decide what an id held by the owner accepts: the owner, or
/// the parent of an owner that is a container; null when there is none.
TQVObject* AcceptingOwnerOf(Bo_ns::IBlockObject* owner);
/// Whether the owner is a value vector of the id clipboard, whose ids take any value.
bool InIDClipboard(const Bo_ns::IBlockObject* owner);
/// The virtual mixer a providing object belongs to: the first mixer among it and its
/// parents, or the device's mixer of the first mixer child on the way; null when there is
/// none.
IVirtualMixer* MixerOfProviding(Bo_ns::IBlockObject* providing, IBaseDevice* device);

/// The class parameters a registry-made id reads: a missing parameter gives the default.
template <class T>
T* ClassParamPointer(const Bo_ns::TQXMClassInfo* classInfo, std::size_t index)
{
    if (!classInfo || classInfo->GetParamCount() <= index)
        return nullptr;
    return static_cast<T*>(const_cast<void*>(classInfo->GetParams()[index].AsPointer()));
}

inline Platform::UString ClassParamText(const Bo_ns::TQXMClassInfo* classInfo, std::size_t index)
{
    if (!classInfo || classInfo->GetParamCount() <= index)
        return {};
    return classInfo->GetParams()[index].ToString();
}

inline std::uint32_t
ClassParamUInt(const Bo_ns::TQXMClassInfo* classInfo, std::size_t index, std::uint32_t defaultValue)
{
    if (!classInfo || classInfo->GetParamCount() <= index)
        return defaultValue;
    return classInfo->GetParams()[index].AsUInt();
}

}  // namespace Qvd_ns
