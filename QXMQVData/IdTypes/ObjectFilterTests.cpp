/*
 * Decides for the object filters whether a candidate belongs with a context, and reads the
 * properties and hardware lists they compare. A candidate is first reduced to its live owner by
 * OwnerOf, then both sides are cast to the interface a test needs, so a null or foreign object
 * ends as a plain no. The mixer test builds on the device test and on one parent walk for each
 * side.
 */
#include "ObjectFilterTests.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// A mixer's number is its block id.
std::uint8_t MixerNumberOf(const IVirtualMixer& mixer)
{
    const auto* node = dynamic_cast<const IBlockObject*>(&mixer);
    return node ? static_cast<std::uint8_t>(node->GetID()) : IVirtualMixerVirtualChild::NoMixer;
}

// A parent chain longer than this is taken as a loop and ends the walk.
constexpr int LongestParentWalk = 256;

}  // namespace

TMixerSide WalkToMixer(const IBlockObject* start)
{
    TMixerSide side;
    int steps = 0;
    for (const IBlockObject* node = start; node && steps < LongestParentWalk;
         node = WalkParent(node), ++steps) {
        // The nearest hit is kept and later nodes do not replace it. One node can fill both views.
        if (!side.Child)
            side.Child = dynamic_cast<const IVirtualMixerVirtualChild*>(node);
        if (!side.Mixer)
            side.Mixer = dynamic_cast<const IVirtualMixer*>(node);
        if (side.Child && side.Mixer)
            break;
    }
    return side;
}

IBlockObject* OwnerOf(const IItemIDProvider* candidate)
{
    IBlockObject* owner = candidate ? candidate->GetOwner() : nullptr;
    return owner && IBlockObject::IsBlockObject(owner, "OwnerOf") ? owner : nullptr;
}

bool IsOfClass(const IQXMClass* object, const TQXMClassID& classID)
{
    const TQXMClassInfo* info = object ? object->GetClassInfo() : nullptr;
    return info && info->GetClassID() && *info->GetClassID() == classID;
}

bool IsSameDevice(const IQXMClass* context, const IItemIDProvider* candidate)
{
    const IQVObject* contextObject = ContextAs<IQVObject>(context);
    const auto* ownerObject = OwnerAs<IQVObject>(candidate);
    if (!contextObject || !ownerObject)
        return false;
    return contextObject->GetDevice() == ownerObject->GetDevice();
}

bool IsDefaultOrSameDevice(const IQXMClass* context,
                           const IItemIDProvider* candidate,
                           const TObjectIDSchema& schema)
{
    // The default entry is tested first, so it can pass without an owner or a device.
    return TObjectIDFilter::IsDefaultID(context, candidate, schema)
           || IsSameDevice(context, candidate);
}

bool IsSameMixer(const IQXMClass* context, const IItemIDProvider* candidate)
{
    // Must come first: the tests below compare bare mixer numbers, and mixers of two devices may
    // have equal ones.
    if (!IsSameDevice(context, candidate))
        return false;
    const TMixerSide own = WalkToMixer(OwnerOf(candidate));
    const TMixerSide other = WalkToMixer(ContextAs<IBlockObject>(context));
    // A walk may meet a child, a mixer or both, hence four comparisons. If the candidate's walk
    // finds only a mixer with block id 2 and the context's only a child naming mixer 2, the third
    // one matches.
    if (own.Child && other.Child && own.Child->GetMixerID() == other.Child->GetMixerID())
        return true;
    // The cast to void yields the address of the whole object, so the comparison does not depend
    // on which base each pointer refers to.
    if (own.Mixer && other.Mixer
        && dynamic_cast<const void*>(own.Mixer) == dynamic_cast<const void*>(other.Mixer))
        return true;
    if (own.Mixer && other.Child && MixerNumberOf(*own.Mixer) == other.Child->GetMixerID())
        return true;
    return other.Mixer && own.Child && MixerNumberOf(*other.Mixer) == own.Child->GetMixerID();
}

IBlockObject* WalkParent(const IBlockObject* object)
{
    return object ? object->GetParent() : nullptr;
}

std::uint32_t PropertyValue(IQVObject* object, Platform::UStringView name)
{
    TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropValue<unsigned int>(name, false) : 0x7FFFFFFF;
}

Platform::UString PropertyText(IQVObject* object, Platform::UStringView name)
{
    TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropertyText(name, nullptr, u"") : Platform::UString();
}

bool TextHolds(Platform::UStringView text, Platform::UStringView part)
{
    // A search for an empty part would succeed at position 0, so it is refused beforehand.
    return !part.empty() && text.find(part) != Platform::UStringView::npos;
}

bool LoadHWList(Platform::UStringView name, TObjectsList& list)
{
    // Cleared before the database is sought, so a failed load leaves no old entries.
    list.Clear();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return false;
    (void)database->ListDefines(name, list);
    // The result of ListDefines is dropped: true does not mean that the list has entries.
    return true;
}

bool HWListContains(Platform::UStringView name, std::uint32_t id)
{
    // Loaded afresh on each call; without a database it stays empty and the answer is no.
    TObjectsList list(u"OL_PROVFLTR_LIST", nullptr);
    (void)LoadHWList(name, list);
    return list.ContainsId(static_cast<std::int32_t>(id));
}

}  // namespace Qvd_ns
