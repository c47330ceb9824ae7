#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassInfo.h>

#include <cstddef>
#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class IQVProject;

/// The class info a registry factory was given, else a new one of the class id without
/// parameters, for the object to adopt.
Bo_ns::TQXMClassInfo* ClassInfoOrNew(Bo_ns::TQXMClassInfo* classInfo,
                                     const Bo_ns::TQXMClassID* classID);

/// The project an owner's tree belongs to; null without owner or outside a project.
IQVProject* ProjectOfOwner(Bo_ns::IBlockObject* owner);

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
