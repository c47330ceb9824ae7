#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {

class IBaseDevice;
class IQVObject;
class IQVObjectVec;

/// What the process blocks look up in their device to name and size themselves. Every look-up
/// answers null or a neutral value when the device lacks the object.
namespace DSPBlockLookups {

/// The element of the vector with the id.
IQVObject* FindInVector(IQVObjectVec* vector, std::uint32_t id);
/// The label or default label of the element of the vector with the id; false when none.
bool LabelInVector(IQVObjectVec* vector, std::uint32_t id, Platform::UString& label);
/// The buses by the running bus index: the mixers in order, each with its PGM buses, then its
/// clean feeds. A bus that is no project object stands as null.
std::vector<IQVObject*> ListBusesByIndex(IBaseDevice& device);
/// The bus at the running bus index; null past the last.
IQVObject* FindBusByIndex(IBaseDevice& device, std::uint32_t index);
/// The logic's level detector with the id.
IQVObject* FindLevelDetector(IBaseDevice& device, std::uint32_t id);
/// The mixer with the number as a project object.
IQVObject* FindMixer(IBaseDevice& device, std::uint32_t number);
/// The mixer's fader channels with "MultiChannel" set.
std::int32_t CountMultiChannelFaderChs(IBaseDevice& device, std::uint32_t number);
/// The integer value of the object's property; 0 when it has none.
std::int32_t IntProperty(IQVObject& object, Platform::UStringView name);

}  // namespace DSPBlockLookups

}  // namespace Qvd_ns
