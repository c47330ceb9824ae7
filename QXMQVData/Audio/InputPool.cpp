/*
 * Gives a pool its number and its label. The constructor builds an id provider from the device's
 * own provider, the project's register and the id space of the vector the pool lies in.
 * SetDefaults draws a number from that provider and Reset gives it back, so a new pool has to pass
 * through SetDefaults to be numbered. Streaming and Assign deal with the label alone and leave the
 * number untouched.
 */
#include "InputPool.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The block options of a pool: it is not listed by name.
constexpr std::uint8_t PoolBlockOptions = 2;

IIDSpace* IDSpaceOf(IBlockObject* owner)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

IItemIDProvider* DeviceProviderOf(const TQVObject& pool)
{
    // Each link may be missing, and the first missing one makes the answer null, so a pool outside
    // a device can still be built.
    IBaseDevice* device = pool.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

}  // namespace

TInputPool::TInputPool(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, PoolBlockOptions)
    , FPoolLabel(this, PoolLabelMaxLength, u"", LabelOptions, nullptr)
{
    IQVProject* project = GetProject();
    FProvider = std::make_unique<TItemIDProvider>(this, DeviceProviderOf(*this),
                                                  project ? project->AsIR() : nullptr,
                                                  GetIDScheme(PoolSchemeNumber), IDSpaceOf(owner));
    SetClassID(&ClassID_TInputPool, TQXMVarParam());
    SetElemName(u"POOL");
}

TInputPool::~TInputPool() = default;

std::unique_ptr<IQXMClass> TInputPool::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TInputPool>(parent, 0);
}

void TInputPool::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIO(u"Label", static_cast<IBlockValue&>(FPoolLabel), nullptr);
}

TBBaseStringIntf* TInputPool::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FPoolLabel);
}

bool TInputPool::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TInputPool*>(&source);
    if (!other)
        return false;
    FPoolLabel = other->FPoolLabel;
    // Set after the copy, so that the label belongs to this pool whatever owner the assignment
    // left in it.
    FPoolLabel.SetOwner(this);
    return true;
}

void TInputPool::SetDefaults()
{
    FProvider->AllocateID();
    // The next free number of a full scheme lies beyond it.
    const TObjectIDSchema* schema = FProvider->GetSchema();
    // With the numbers 1 to 15 taken, a sixteenth pool is given 16; that exceeds Maximum, so it
    // ends without a number.
    if (schema && GetID() > schema->Maximum)
        FProvider->SetNone();
}

void TInputPool::Reset()
{
    FProvider->Release();
}

}  // namespace Qvd_ns
