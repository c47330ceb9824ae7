/*
 * Builds, stores, copies and searches a numbered list of left and right signal pairs. The
 * constructor ties the list to the numbering of its device and of the vector it is placed in, but
 * a number is taken only in InitIDs and given back in ReleaseIDs. The entries live in FSources,
 * which Assign and both searches walk in index order. A search compares signals by value and hands
 * out the list's own entry, not a copy.
 */
#include "SelSourceList.h"

#include "SelSource.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t ListFormatStereo = 1;

IItemIDProvider* DeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

// Null when the parent is null or no TBOBaseVector, since the cast gives null in both cases.
IIDSpace* SpaceOf(IBlockObject* parent)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(parent);
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace

TSelSourceList::TSelSourceList(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FSources(&ClassID_TSelSource, this, SourcesID, u"SelSource", 0)
{
    SetClassID(&ClassID_TSelSourceList, TQXMVarParam());
    SetElemName(u"SELLIST");
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(this, DeviceProvider(*this),
                                                        project ? project->AsIR() : nullptr,
                                                        GetIDScheme(SchemeNumber), SpaceOf(parent));
}

TSelSourceList::~TSelSourceList()
{
    // Members are destroyed in reverse order of declaration, so without this reset the provider,
    // which was given this list, would outlast FSources.
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TSelSourceList::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSelSourceList>(parent);
}

void TSelSourceList::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces destroy this scope before the entries are handled, so "&SelSources" is
        // not processed inside the values element.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* sources = &FSources;
    (void)filter->DoIONamedBO(u"&SelSources", sources, SourcesID);
}

bool TSelSourceList::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSelSourceList*>(dynamic_cast<const TSelSourceList*>(&source));
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    if (const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
        label && otherLabel) {
        *label = *otherLabel;
        label->SetOwner(this);
    }
    // Without this stop a self-assignment would append to the vector being walked, and as Size()
    // is read on each pass the loop would chase its own insertions.
    if (other == this)
        return true;
    for (std::uint32_t index = 0; index < other->FSources.Size(); ++index) {
        auto* from = dynamic_cast<TSelSource*>(other->FSources.GetByIndex(index));
        if (!from)
            continue;
        // Entries already here stay in front: a list of 2 assigned from a list of 3 ends with 5 if
        // each insertion succeeds.
        if (auto* entry = dynamic_cast<TSelSource*>(FSources.Insert(END)))
            (void)entry->Assign(*from);
    }
    return true;
}

void TSelSourceList::InitIDs()
{
    FItemIDProvider->AllocateID();
}

void TSelSourceList::ReleaseIDs()
{
    FItemIDProvider->Release();
}

IQVObject* TSelSourceList::FindSource(const TAudioID& signal)
{
    // Only the copy is altered. For a stereo signal it moves to sub-channel 1 and becomes the
    // right side; for other formats the signal is sought on both sides.
    TAudioID right(signal);
    if (signal.GetFormat() == ListFormatStereo)
        right.SetSubChannel(1);
    for (std::uint32_t index = 0; index < FSources.Size(); ++index) {
        auto* entry = dynamic_cast<TSelSource*>(FSources.GetByIndex(index));
        if (!entry || !IBlockObject::IsBlockObject(entry))
            continue;
        // Both sides must match in the same entry, and with duplicates the lowest index wins.
        if (entry->GetSignal(u"SourceLeft") == signal.GetValue()
            && entry->GetSignal(u"SourceRight") == right.GetValue())
            return entry;
    }
    return nullptr;
}

// Takes both sides as given and derives nothing, so an entry holding (A, B) is not found by asking
// for (B, A).
IQVObject* TSelSourceList::FindSourcePair(const TAudioID& left, const TAudioID& right)
{
    for (std::uint32_t index = 0; index < FSources.Size(); ++index) {
        auto* entry = dynamic_cast<TSelSource*>(FSources.GetByIndex(index));
        if (!entry || !IBlockObject::IsBlockObject(entry))
            continue;
        if (entry->GetSignal(u"SourceLeft") == left.GetValue()
            && entry->GetSignal(u"SourceRight") == right.GetValue())
            return entry;
    }
    return nullptr;
}

}  // namespace Qvd_ns
