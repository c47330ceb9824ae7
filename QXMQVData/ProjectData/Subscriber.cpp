/*
 * Implements a subscriber as an object with two ids held by separate providers: an item id tied to
 * the provider of its resource, and a logic address allocated in the resource's master device. The
 * resource is not stored but looked up through the parent on each use, so outside a resource the
 * device and the provider taken from it are null. SetDefaults obtains both ids for a new
 * subscriber; Reset withdraws the logic address and the item id before it resets the children.
 */
#include "Subscriber.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/ItemIDRelease.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// The resource whose subscriber vector is the parent; null outside one.
TGlobalResource* ResourceAbove(const IBlockObject* parent)
{
    // The parent is the vector, so the resource is one level further up; an object of another
    // class there fails the cast and gives null.
    return parent ? dynamic_cast<TGlobalResource*>(parent->GetParent()) : nullptr;
}

IItemIDProvider* ResourceProvider(const IBlockObject* parent)
{
    TGlobalResource* resource = ResourceAbove(parent);
    return resource ? resource->GetItemIDProvider() : nullptr;
}

}  // namespace

TSubscriber::TSubscriber(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TSubscriber, TQXMVarParam());
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, ResourceProvider(parent), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), dynamic_cast<IIDSpace*>(parent));
    // The address lies in the master device that GetDevice answers; none without a master.
    FLogicProvider = std::make_unique<TLogicProviderID>(this, LogicKind, 1, true, nullptr);
    FItemIDProvider->Activate();
}

TSubscriber::~TSubscriber()
{
    FLogicProvider.reset();
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TSubscriber::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TSubscriber>(parent);
}

TGlobalResource* TSubscriber::Resource() const
{
    return ResourceAbove(GetParent());
}

void TSubscriber::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIO(u"SubscriberProviderID->AsBV()", FLogicProvider->AsHexNum(), nullptr);
    (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*GetLabelValue()), nullptr);
}

IBaseDevice* TSubscriber::GetDevice() const
{
    TGlobalResource* resource = Resource();
    return resource ? resource->GetMasterDevice() : nullptr;
}

void TSubscriber::AssignEditObject(const IQXMEditObject& source)
{
    // Just the label is taken over; the item id and the logic address stay those of this object. A
    // source of another class, or this object itself, changes nothing.
    const auto* other = dynamic_cast<const TSubscriber*>(&source);
    if (other && other != this)
        (void)GetLabelValue()->SetText(other->GetLabelValue()->GetText());
}

Platform::UString TSubscriber::GetConfigPartName(bool qualified) const
{
    const Platform::UString own = GetLabel();
    TGlobalResource* resource = Resource();
    // For the label "B" in a resource named "A" the qualified name is "A.B"; without a resource it
    // stays "B".
    if (!qualified || !resource)
        return own;
    return resource->GetConfigPartName(false) + u"." + own;
}

void TSubscriber::AssignNewItemID()
{
    // The generator lists the active subscribers of the project: this one must not count
    // with the id its vector gave it.
    FItemIDProvider->Deactivate();
    FItemIDProvider->AllocateID();
}

void TSubscriber::ClearItemIDReferences()
{
    // A null undo manager drops the saving, not the release.
    ReleaseItemIDWithUndo(*FItemIDProvider, GetUndoManager());
}

void TSubscriber::SetDefaults()
{
    AssignNewItemID();
    // The master device is looked up now, not at construction; without one the allocation provider
    // is set to null.
    IBaseDevice* master = GetDevice();
    (void)FLogicProvider->SetAllocProvider(master ? master->AsAllocProvider() : nullptr);
}

void TSubscriber::Reset()
{
    FLogicProvider->RemoveFromLogicIDs();
    ClearItemIDReferences();
    ResetChildren();
}

IGlobalResource* TSubscriber::GetGlobalResource()
{
    return Resource();
}

ILogicProviderID* TSubscriber::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    return index == 0 ? FLogicProvider.get() : nullptr;
}

}  // namespace Qvd_ns
