#pragma once

// The tests the object filters of the project data share. A candidate is an item-id
// provider; its owner counts only while it is a live block object, so a provider whose owner
// is gone is never followed.

#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Core/BlockObject.h>

#include <cassert>
#include <cstdint>

// The filters load their lists inside a const Accept without a lock: a load runs on the main
// thread only.
#define QXM_ASSERT_MAIN_THREAD()                                                                   \
    assert(Platform::IsMainThread() && "the filters load their lists on the main thread only")

namespace Bo_ns {
class IBlockObject;
class IItemIDProvider;
class IQXMClass;
class TObjectsList;
struct TObjectIDSchema;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVObject;
class IVirtualMixer;
class IVirtualMixerVirtualChild;

/// The candidate's owner while it is a live block object; null otherwise.
Bo_ns::IBlockObject* OwnerOf(const Bo_ns::IItemIDProvider* candidate);

/// The context as the interface T; null for none and for any other object.
template <class T>
T* ContextAs(const Bo_ns::IQXMClass* context)
{
    return dynamic_cast<T*>(const_cast<Bo_ns::IQXMClass*>(context));
}

/// The candidate's live owner as the interface T; null otherwise.
template <class T>
T* OwnerAs(const Bo_ns::IItemIDProvider* candidate)
{
    return dynamic_cast<T*>(OwnerOf(candidate));
}

/// Whether the object's class id is the given one.
bool IsOfClass(const Bo_ns::IQXMClass* object, const Bo_ns::TQXMClassID& classID);

/// Both are project objects of one device; two objects without a device count as one.
bool IsSameDevice(const Bo_ns::IQXMClass* context, const Bo_ns::IItemIDProvider* candidate);
/// The default entry, or a candidate of the context's device.
bool IsDefaultOrSameDevice(const Bo_ns::IQXMClass* context,
                           const Bo_ns::IItemIDProvider* candidate,
                           const Bo_ns::TObjectIDSchema& schema);

/// What a parent walk meets first of the two mixer views.
struct TMixerSide
{
    const IVirtualMixerVirtualChild* Child = nullptr;
    const IVirtualMixer* Mixer = nullptr;
};
/// Walks up from the object until it met both views; a chain too long to be real is taken
/// as a loop and ends the walk.
TMixerSide WalkToMixer(const Bo_ns::IBlockObject* start);
/// Same device, and the mixers found on the two parent walks match.
bool IsSameMixer(const Bo_ns::IQXMClass* context, const Bo_ns::IItemIDProvider* candidate);
/// The next object of a parent walk; a project object's parent is its block parent. Null at
/// the root.
Bo_ns::IBlockObject* WalkParent(const Bo_ns::IBlockObject* object);

/// The named property's value; 0x7FFFFFFF when the object has no such property.
std::uint32_t PropertyValue(IQVObject* object, Platform::UStringView name);
/// The named property's display text; empty when the object has no such property.
Platform::UString PropertyText(IQVObject* object, Platform::UStringView name);
/// Whether the text holds the part; an empty part is in no text.
bool TextHolds(Platform::UStringView text, Platform::UStringView part);

/// Fills the list from the hardware database's list of that name; empty without a database.
/// Whether a database answered, so that a list read before there is one is read again.
bool LoadHWList(Platform::UStringView name, Bo_ns::TObjectsList& list);
/// Whether the hardware database's list of that name holds the id.
bool HWListContains(Platform::UStringView name, std::uint32_t id);

}  // namespace Qvd_ns
