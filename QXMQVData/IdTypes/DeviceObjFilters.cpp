/*
 * Keeps references within the right device, mixer or global resource, and picks devices by what
 * they are able to do. Except for the automix groups, the rules accept the default entry before
 * anything else, so a reference can be left at its default. The capability rules then ask the
 * candidate's owner and ignore the context, while the others compare the context with the
 * candidate.
 */
#include "DeviceObjFilters.h"

#include "ObjectFilterTests.h"

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/GlobalResource.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// The provider of the global resource a subscriber must belong to: the context itself when
/// it is one, the one a key's "GlobalResID" names; null otherwise.
const IItemIDProvider* ResourceProviderOf(const IQXMClass* context)
{
    // A resource used as context answers for itself; the key's property is read only when the
    // context is no resource.
    if (auto* resource = ContextAs<IGlobalResource>(context))
        return resource->GetItemIDProviding()->GetItemIDProvider();
    if (!ContextAs<IKey>(context))
        return nullptr;
    IQVObject* key = ContextAs<IQVObject>(context);
    TQXMPropertyManager* properties = key ? key->AsPropertyManager() : nullptr;
    // The property is looked for before it is read, as a key need not have "GlobalResID". A key
    // without it yields no provider, and TFilterSubscriberOwner then accepts the default entry
    // only.
    if (!properties || !properties->HasProperty(u"GlobalResID", false))
        return nullptr;
    auto* reference = properties->GetPropValue<IItemIDRefBase>(u"GlobalResID");
    return reference ? reference->GetProvider(nullptr) : nullptr;
}

}  // namespace

bool TDeviceObjFilter::Accept(const IQXMClass* context,
                              const IItemIDProvider* candidate,
                              const TObjectIDSchema& schema) const
{
    return IsDefaultOrSameDevice(context, candidate, schema);
}

bool TMixerObjFilter::Accept(const IQXMClass* context,
                             const IItemIDProvider* candidate,
                             const TObjectIDSchema& schema) const
{
    // The default entry needs no mixer in common with the context, hence the "or"; TAMXGroupFilter
    // below turns this part round.
    return IsDefaultID(context, candidate, schema) || IsSameMixer(context, candidate);
}

bool TAMXGroupFilter::Accept(const IQXMClass* context,
                             const IItemIDProvider* candidate,
                             const TObjectIDSchema& schema) const
{
    // The default entry is ruled out explicitly, so that it stays refused even if it would pass
    // the mixer test. A context using this filter must therefore name a real group.
    return !IsDefaultID(context, candidate, schema) && IsSameMixer(context, candidate);
}

bool TDevicesTalkMatrixCapable::Accept(const IQXMClass* context,
                                       const IItemIDProvider* candidate,
                                       const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    // A candidate whose owner is not a device gives null here and is refused; the other device
    // rules below work the same way.
    IBaseDevice* device = OwnerAs<IBaseDevice>(candidate);
    return device && device->IsTalkbackMatrixAllowed();
}

bool TDevicesGlobalResMasterCapable::Accept(const IQXMClass* context,
                                            const IItemIDProvider* candidate,
                                            const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    IBaseDevice* device = OwnerAs<IBaseDevice>(candidate);
    return device && device->IsResourceAllowed();
}

bool TDevicesGlobalLabelEmberSrc::Accept(const IQXMClass* context,
                                         const IItemIDProvider* candidate,
                                         const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    IBaseDevice* device = OwnerAs<IBaseDevice>(candidate);
    // -1: the units of every mixer, as the rule's "any mixer" says.
    return device && device->CountUnitsOfType(EmberSourcePartType, -1) > 0;
}

bool TDevicesCloneDraftCapable::Accept(const IQXMClass* context,
                                       const IItemIDProvider* candidate,
                                       const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    IBaseDevice* device = OwnerAs<IBaseDevice>(candidate);
    // Compares the kind for equality, so a device of any other kind is refused.
    return device && device->DeviceKind() == IBaseDevice::KindFamily;
}

bool TDevicesGlobalLabelCapable::Accept(const IQXMClass* context,
                                        const IItemIDProvider* candidate,
                                        const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    IBaseDevice* device = OwnerAs<IBaseDevice>(candidate);
    IQVObject* object = device ? device->AsQVO() : nullptr;
    // The constant is read through the device's object, so a device without one is refused before
    // its labels are counted.
    if (!object)
        return false;
    const std::int32_t limit = object->GetConst(u"Resource.MAX_DEVICE_GLOBAL_LABELS", nullptr, 0);
    // Strictly less, because the device must have room for one more label: with a limit of 4, a
    // device holding 3 passes and one holding 4 does not.
    return device->CountGlobalLabels() < limit;
}

bool TFilterSubscriberOwner::Accept(const IQXMClass* context,
                                    const IItemIDProvider* candidate,
                                    const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    const IItemIDProvider* resource = ResourceProviderOf(context);
    // Membership means that the candidate's parent is the same provider object, not one with an
    // equal ID. The resource is tested first, since a null resource would otherwise match a
    // candidate whose parent is null.
    return resource && candidate && candidate->GetParent() == resource;
}

bool TLevelDetectFilter::Accept(const IQXMClass* context,
                                const IItemIDProvider* candidate,
                                const TObjectIDSchema& schema) const
{
    // The context's device is the whole test; TLoudnessFilter makes the same call, so a change to
    // the shared helper affects both.
    return IsDefaultOrSameDevice(context, candidate, schema);
}

bool TLoudnessFilter::Accept(const IQXMClass* context,
                             const IItemIDProvider* candidate,
                             const TObjectIDSchema& schema) const
{
    return IsDefaultOrSameDevice(context, candidate, schema);
}

}  // namespace Qvd_ns
