/*
 * Keeps a device's chain of functions together with its source, its stereo and save flags, its
 * signal ranges and its item id. The property callbacks receive the chain's address as an integer
 * and do their work in phase 2. The stereo flag in FFlags is the shared state: UpdateProviders
 * derives the format of both ranges from it, and ApplyStereoToSource fits the source's sub-channel
 * to it. Code that writes the flag directly must therefore call UpdateProviders itself, as
 * SetDefaults does.
 */
#include "FixedProc.h"

#include "FixedProcFct.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <array>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The chain's signals: a pair in and a pair out of the kind "FP".
constexpr std::uint32_t ChainKind = 13;
constexpr std::uint32_t ChainFormatMono = 0;
constexpr std::uint32_t ChainFormatStereo = 1;
constexpr std::uint32_t ChainSignalCount = 2;
constexpr std::uint32_t ChainScheme = 105;
constexpr std::int32_t ChainAudioValues = 2;
constexpr char16_t ChainSourceName[] = u"Source";
constexpr char16_t ChainStereoName[] = u"Stereo";
constexpr char16_t ChainSaveName[] = u"Save";

TBVarString2* ChainLabelOf(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

// The integer must come from a TFixedProc pointer, as in AddFixedProperties. The class has several
// bases, so the address of a base may differ and would be cast to the wrong object.
TFixedProc& ChainOf(std::uintptr_t self)
{
    return *reinterpret_cast<TFixedProc*>(self);
}

// Null when the owner is null or is no vector, for example for a chain created on its own.
IIDSpace* ChainIDSpace(IBlockObject* owner)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

// Each step may yield null, so a chain without a device, or on a device that provides no item ids,
// gets a null parent provider.
IItemIDProvider* ChainDeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

TAudioID* ChainAudioIDOf(const TQXMPropertyData& value)
{
    return dynamic_cast<TAudioID*>(value.AsObject());
}

}  // namespace

TFixedProc::TFixedProc(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
    , TSignalProvidingObject(this, {})
    , FFct(&ClassID_TFixedProcFct, this, FctsID, u"Fct", 0)
{
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, ChainDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(ChainScheme), ChainIDSpace(owner));
    SetClassID(&ClassID_TFixedProc, TQXMVarParam());
    SetElemName(u"FIXEDPROC");
    AddFixedProperties();
}

TFixedProc::~TFixedProc()
{
    // The provider was given this object as its owner, so it is destroyed while the functions and
    // the base classes still exist.
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TFixedProc::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TFixedProc>(parent, 0);
}

// Registers the properties in the fixed group. Stereo and Save live as single bits in FFlags,
// while Label uses the object's own label value, so this object must stay at its address as long
// as the properties exist.
void TFixedProc::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    auto* context = static_cast<TQVObject*>(this);
    IQVProject* project = GetProject();
    const ttyp sourceType(
        u"QV5_AUDIOID", context,
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(
                         project ? project->GetRegisteredValues(ChainAudioValues) : nullptr)),
                     TQXMPropertyData(ChainSourceName), TQXMPropertyData(0u)));
    const ttyp flagType(Platform::VT_UI1, static_cast<unsigned char>(0),
                        static_cast<unsigned char>(0), static_cast<unsigned char>(1));
    const ttyp stereoType(Platform::VT_UI1, static_cast<unsigned char>(1),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(1));
    const tacc sourceAccess(nullptr, 0, &TFixedProc::SourceChanged, self);
    const tacc stereoAccess(nullptr, 0, &TFixedProc::StereoChanged, self);

    TQXMPropertyInfoTypesEx label(u"Label", GetObjectLabelTypeOrPlain(),
                                  tstor(static_cast<IQXMClass*>(ChainLabelOf(*this))),
                                  taccReadWrite(), tpresDefault());
    (void)TQXMPropertyManager::AddProperty(label, FixedGroupName);
    // Without the project's value types (a class used alone) the source is left out.
    if (sourceType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx source(ChainSourceName, sourceType, tstorProperty(), sourceAccess,
                                       QVPresentationOrDefault(TQVPresentation::PresAudioID));
        (void)TQXMPropertyManager::AddProperty(source, FixedGroupName);
    }
    // Bit 7, one bit wide: 1 << 7 is 0x80, which is FlagStereo. The property and IsStereo thus
    // share one bit, and the shift and the constant must change together.
    TQXMPropertyInfoTypesEx stereo(ChainStereoName, stereoType, tstor(&FFlags, 7, 1), stereoAccess,
                                   tpresDefault());
    (void)TQXMPropertyManager::AddProperty(stereo, FixedGroupName);
    // Bit 6 is 0x40, FlagSave. It has no change callback, as nothing else in the chain is derived
    // from it.
    TQXMPropertyInfoTypesEx save(ChainSaveName, flagType, tstor(&FFlags, 6, 1), taccReadWrite(),
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(save, FixedGroupName);
}

void TFixedProc::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces destroy this scope object before the function and range blocks are
        // handled, so that those don't fall inside the values.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    // Optional members by their ids: the filter leaves an empty one out.
    IBlockObject* functions = &FFct;
    (void)filter->DoIONamedBO(u"&Fcts", functions, FctsID);
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
}

bool TFixedProc::Assign(const IQXMClass& source)
{
    // The cast drops const because the getters used below aren't const. A source of another class
    // gives false before anything here has changed.
    auto* other = const_cast<TFixedProc*>(dynamic_cast<const TFixedProc*>(&source));
    if (!other)
        return false;
    const TAudioID* otherSource = other->GetSource();
    // Both chains must have a device, and the same one. Otherwise this chain keeps the source it
    // had, and the rest is still copied.
    if (otherSource && GetDevice() && GetDevice() == other->GetDevice())
        (void)SetPropertyValue(ChainSourceName, TQXMPropertyData(otherSource->GetValue()));
    // Stereo follows Source so that StereoChanged, when it runs, finds the new source and adjusts
    // its sub-channel.
    for (const char16_t* name : {ChainStereoName, ChainSaveName}) {
        TQXMPropertyData value;
        if (other->GetPropertyValue(name, value))
            (void)SetPropertyValue(name, value);
    }
    TBVarString2* label = ChainLabelOf(*this);
    const TBVarString2* otherLabel = ChainLabelOf(*other);
    if (label && otherLabel) {
        *label = *otherLabel;
        // Set after the copy, so the label belongs to this chain whatever owner the assignment
        // carried over.
        label->SetOwner(this);
    }
    FFct.Clear();
    for (std::uint32_t index = 0; index < other->FFct.Size(); ++index) {
        auto* from = dynamic_cast<TFixedProcFct*>(other->FFct.GetByIndex(index));
        // Appending keeps the chain order. An element that is no TFixedProcFct is skipped, so the
        // copy can be shorter than the original.
        auto* to = from ? dynamic_cast<TFixedProcFct*>(FFct.Insert(END)) : nullptr;
        if (!to)
            continue;
        (void)to->SetPropertyValue(TFixedProcFct::TypeName,
                                   TQXMPropertyData(static_cast<unsigned char>(from->GetType())));
        // The parameters must follow the type: setting the type makes TypeChanged refill them with
        // defaults, which would overwrite words copied earlier.
        to->GetParams()->CopyFrom(from->GetParams());
    }
    return true;
}

bool TFixedProc::GetSearchProperties(TObjectsList& list)
{
    list.Add(TListObject(0, ChainSourceName, 0));
    return true;
}

void TFixedProc::SetDefaults()
{
    // This writes the bit directly and so bypasses StereoChanged. The ranges are therefore made by
    // hand on the next line, after the flag, because UpdateProviders reads it.
    FFlags |= FlagStereo;
    UpdateProviders();
    FItemIDProvider->AllocateID();
}

// Gives up the signal ranges and the item id that SetDefaults obtained; functions, label and flags
// stay as they are.
void TFixedProc::Reset()
{
    GetProviderList().Clear();
    FItemIDProvider->Release();
}

std::int32_t TFixedProc::CountFunctionsOfType(std::uint8_t type)
{
    std::int32_t count = 0;
    for (std::uint32_t index = 0; index < FFct.Size(); ++index) {
        // Elements of another class are passed over; an empty chain gives 0.
        const auto* function = dynamic_cast<const TFixedProcFct*>(FFct.GetByIndex(index));
        if (function && function->GetType() == type)
            ++count;
    }
    return count;
}

void TFixedProc::UpdateProviders()
{
    // The flag must be up to date here. With Stereo set both ranges get format 1, otherwise format
    // 0; the signal count stays 2 in either case, and the two entries differ only in their last
    // argument.
    const std::uint32_t format = IsStereo() ? ChainFormatStereo : ChainFormatMono;
    const std::array<TAudioIDCreationInfo, 2> infos = {
        TAudioIDCreationInfo(ChainKind, format, ChainSignalCount, false),
        TAudioIDCreationInfo(ChainKind, format, ChainSignalCount, true)};
    GetProviderList().Update(infos, nullptr);
}

// Also null when the stored value is no audio id. Callers change the returned object in place, so
// it must be the chain's stored id and not a copy.
TAudioID* TFixedProc::GetSource() const
{
    TQXMPropertyData value;
    if (!const_cast<TFixedProc*>(this)->GetPropertyValue(ChainSourceName, value))
        return nullptr;
    return ChainAudioIDOf(value);
}

// Both parameters are ignored. The name is the text of the first function's type; an empty chain,
// or a first element of another class, falls back to the label.
Platform::UString TFixedProc::GetFirstElementName(bool /*shortForm*/, bool /*withDevice*/)
{
    auto* first = FFct.Size() > 0 ? dynamic_cast<TFixedProcFct*>(FFct.GetByIndex(0)) : nullptr;
    if (!first) {
        const TBVarString2* label = ChainLabelOf(*this);
        return label ? label->GetText() : Platform::UString();
    }
    return first->GetPropertyText(TFixedProcFct::TypeName, nullptr, u"");
}

std::uint32_t TFixedProc::GetProcType() const
{
    const auto* first =
        FFct.Size() > 0 ? dynamic_cast<const TFixedProcFct*>(FFct.GetByIndex(0)) : nullptr;
    // 0 is ambiguous: it stands for an empty chain as well as for a first function whose type is
    // 0.
    return first ? first->GetType() : 0;
}

// A stereo chain is fed from the first signal of a stereo source; a mono chain takes the
// source's own sub-channel.
void TFixedProc::ApplyStereoToSource()
{
    TAudioID* source = GetSource();
    if (!source)
        return;
    (void)source->SetPreferredSubChannel(IsStereo() ? 0 : TAudioID::NoSubChannel);
    // A mono source is left alone even in a stereo chain. With Stereo off only the preference is
    // set above, and no sub-channel is chosen here.
    if (IsStereo() && source->GetFormat() == ChainFormatStereo)
        source->SetSubChannel(0);
}

void TFixedProc::SourceChanged(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& /*newValue*/,
                               std::int32_t phase)
{
    // The stored id, not the candidate: the candidate is only copied from.
    TFixedProc& chain = ChainOf(self);
    // Other phases leave the source null and do nothing. The stored id can also be null when the
    // source has been cleared.
    TAudioID* source = phase == 2 ? chain.GetSource() : nullptr;
    if (source && chain.IsStereo() && source->GetFormat() == ChainFormatStereo)
        source->SetSubChannel(0);
}

void TFixedProc::StereoChanged(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& /*newValue*/,
                               std::int32_t phase)
{
    if (phase != 2)
        return;
    // Both calls read the flag through IsStereo and not from the new value passed in, so they are
    // right only once the flag has been stored.
    TFixedProc& chain = ChainOf(self);
    chain.UpdateProviders();
    chain.ApplyStereoToSource();
}

}  // namespace Qvd_ns
