/*
 * Turns one detector's settings into properties, audio sources and logic outputs. Format, mode and
 * the old stereo bit share one flag byte, and the number of sources follows from the format.
 * Writes to Format and Mode pass through static hooks that get the object's address as a number:
 * one can refuse a format, the others rebuild the sources or bring Correlation and format in line
 * with the mode. The loudness mode therefore has to be set before a multichannel format. Copying
 * writes the flag byte directly and loading fills it through another property, so both rebuild the
 * sources themselves.
 */
#include "LevelDetect.h"

#include "LogicAddressObject.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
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
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <array>
#include <string>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t BaseProviderName[] = u"BaseLogicProviderID";
constexpr char16_t LevelProviderName[] = u"LevelProviderID";
constexpr char16_t CorrelationProviderName[] = u"CorrelDetectProviderID";
constexpr char16_t DetectorSearchProperties[] =
    u"Label, Level, Format, EBUMeter, Hold, Correlation, Attack, Release";
// The project's register of audio ids.
constexpr std::int32_t DetectorAudioValues = 2;
// Older data hold the values without their block.
constexpr std::int64_t DetectorValuesVersion = 0x07040000;
constexpr std::uint32_t DetectorMultichannelFormat = 2;
constexpr std::uint32_t DetectorStereoFormat = 1;
// In hundredths of a second, the unit of the property's presentation: 70 is 0.7 s.
constexpr std::uint32_t DetectorDefaultRelease = 70;

// The number of sources of each format; format 3 has none.
constexpr std::array<std::uint32_t, 4> SourcesOfFormat = {1, 2, 6, 0};

// The number must come from a TLevelDetect pointer, as in AddFixedProperties. The class has
// several bases, so the address of one of them could differ and the cast back would give a wrong
// object.
TLevelDetect& DetectorOf(std::uintptr_t self)
{
    return *reinterpret_cast<TLevelDetect*>(self);
}

// Null when the detector's parent is no vector; the item id provider is then made without an id
// space.
IIDSpace* DetectorIDSpace(IBlockObject* parent)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(parent);
    return vector ? vector->GetIDSpace() : nullptr;
}

IItemIDProvider* DetectorDeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

// Already called in the constructor's initializer list, so it may use only the TQVObject part,
// which is built by then. Without a project the result is null.
TValueRegister* DetectorAudioRegister(const TQVObject& object)
{
    IQVProject* project = object.GetProject();
    return project ? project->GetRegisteredValues(DetectorAudioValues) : nullptr;
}

// An empty value counts as 0, which is the mono format or mode 0, and is not converted.
std::uint32_t DetectorNumber(const TQXMPropertyData& value)
{
    return value.GetVarType() == Platform::VT_EMPTY ? 0u
                                                    : static_cast<std::uint32_t>(value.AsInt());
}

}  // namespace

// The level and correlation providers take the address word of FBaseProvider at offsets 0 and 1 of
// its range of two. Members are built in the order the class declares them, so FBaseProvider has
// to stay declared before the two; otherwise they would go through a pointer not yet set.
TLevelDetect::TLevelDetect(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TLevelDetect")
    , FBaseProvider(std::make_unique<TLogicProviderID>(this, LevelKind, 2, true, nullptr))
    , FLevelProvider(
          std::make_unique<TLogicProviderID>(this, LevelKind, FBaseProvider->GetAddrRef(), 0))
    , FCorrelationProvider(
          std::make_unique<TLogicProviderID>(this, CorrelationKind, FBaseProvider->GetAddrRef(), 1))
    , FMCSources(this, DetectorAudioRegister(*this), MCSourcesID, u"MCSource", 0)
{
    IQVProject* project = GetProject();
    // Device provider, register and id space may each be null here, for a detector without a
    // device, project or vector.
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, DetectorDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), DetectorIDSpace(parent));
    SetClassID(&ClassID_TLevelDetect, TQXMVarParam());
    SetElemName(u"LV");
    // Has to follow the making of the providers, since their properties store the raw pointers.
    AddFixedProperties();
    // FFlags is still 0 here, so a new detector starts with one mono source; SetDefaults turns it
    // into stereo.
    SetupMultichannelSources();
}

TLevelDetect::~TLevelDetect()
{
    // The level and correlation providers were built on the base's address word, so the base goes
    // last.
    FItemIDProvider.reset();
    FCorrelationProvider.reset();
    FLevelProvider.reset();
    FBaseProvider.reset();
}

std::unique_ptr<IQXMClass> TLevelDetect::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TLevelDetect>(parent);
}

void TLevelDetect::FormatChanging(std::uintptr_t self,
                                  IQXMProperty* /*property*/,
                                  const TQXMPropertyData& oldValue,
                                  const TQXMPropertyData& newValue,
                                  std::int32_t /*phase*/)
{
    // The property hands over its own copy of the new value: the hook refuses a change by
    // putting the old value into it.
    DetectorOf(self).OnFormatChanging(oldValue, const_cast<TQXMPropertyData&>(newValue));
}

// Takes nothing from newValue: SetupMultichannelSources reads the format from the flag byte, which
// has to hold the new number by the time this runs.
void TLevelDetect::FormatChanged(std::uintptr_t self,
                                 IQXMProperty* /*property*/,
                                 const TQXMPropertyData& /*oldValue*/,
                                 const TQXMPropertyData& /*newValue*/,
                                 std::int32_t /*phase*/)
{
    DetectorOf(self).SetupMultichannelSources();
}

void TLevelDetect::ModeChanged(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& newValue,
                               std::int32_t /*phase*/)
{
    DetectorOf(self).OnModeChanged(DetectorNumber(newValue));
}

void TLevelDetect::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    auto* context = static_cast<TQVObject*>(this);
    IQXMPropertyManager* none = nullptr;
    const ttyp formatType(u"QV5_LV_FORMAT", context, none);
    const ttyp modeType(u"QV5_LV_MODE", context, none);
    const ttyp bitType(Platform::VT_UI1, static_cast<unsigned char>(0),
                       static_cast<unsigned char>(0), static_cast<unsigned char>(1));
    const ttyp_u providerType(&ClassID_TLogicProviderID, TQXMVarParam());
    const tacc& rw = taccReadWrite();
    const tacc readOnly(takDirect, takNone);
    // Format has a hook before and one after the change, Mode only one after it. So a format can
    // be refused, while a mode is accepted and the rest is adapted to it.
    const tacc formatAccess(&TLevelDetect::FormatChanging, self, &TLevelDetect::FormatChanged,
                            self);
    const tacc modeAccess(nullptr, 0, &TLevelDetect::ModeChanged, self);
    const tpres& plain = tpresDefault();

    AddLabelProperty(*this);
    // Type, Access and Presentation are references, so whatever a row names has to live until the
    // loop below is done.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    // Format, Mode and OldStereo are windows on FFlags: bits 0-1, 5-6 and 7. A byte of 0x42 reads
    // as format 2 in mode 2 with OldStereo 0. A new field must keep clear of these bits.
    const TRow rows[] = {
        {BaseProviderName, providerType, tstor(static_cast<IQXMClass*>(FBaseProvider.get())),
         readOnly, plain},
        {LevelProviderName, providerType, tstor(static_cast<IQXMClass*>(FLevelProvider.get())),
         readOnly, plain},
        {CorrelationProviderName, providerType,
         tstor(static_cast<IQXMClass*>(FCorrelationProvider.get())), readOnly, plain},
        {u"OldSource", ttypUInt32(), tstorProperty(), rw, plain},
        {u"Level", ttypUInt8(), tstorProperty(), rw,
         QVPresentationOrDefault(TQVPresentation::PresLevelDBInt)},
        {u"OldStereo", bitType, tstor(&FFlags, OldStereoShift, 1), rw, plain},
        {u"Format", formatType, tstor(&FFlags, FormatShift, FormatBits), formatAccess, plain},
        {u"Mode", modeType, tstor(&FFlags, ModeShift, ModeBits), modeAccess, plain},
        {u"Hold", ttypUInt16(), tstorProperty(), rw,
         QVPresentationOrDefault(TQVPresentation::PresTenthSeconds)},
        {u"Correlation", ttypInt8(), tstorProperty(), rw,
         QVPresentationOrDefault(TQVPresentation::PresTenth)},
        {u"Attack", ttypUInt8(), tstorProperty(), rw,
         QVPresentationOrDefault(TQVPresentation::PresMilliseconds)},
        {u"Release", ttypUInt8(), tstorProperty(), rw,
         QVPresentationOrDefault(TQVPresentation::PresHundredthSeconds)},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

// Grows and shrinks at the end only, so the sources at the lower indexes keep their values: going
// from 6 to 2 keeps the first two, going back adds four new ones.
void TLevelDetect::ResizeSources(std::uint32_t count)
{
    while (FMCSources.Size() > count)
        FMCSources.Delete(FMCSources.Size() - 1);
    while (FMCSources.Size() < count)
        (void)FMCSources.InsertNew(FMCSources.Size());
}

void TLevelDetect::SetupMultichannelSources()
{
    // GetFormat masks two bits, so the index stays within the table's four entries. Format 3
    // empties the list and leaves the group without properties.
    ResizeSources(SourcesOfFormat[GetFormat()]);
    for (std::uint32_t index = 0; index < FMCSources.Size(); ++index) {
        TAudioID& source = FMCSources[index];
        // A single source is named as mono on sub-channel 0. In a larger list the index picks both
        // the channel name and the preferred sub-channel, so a stereo pair gets 0 and 1.
        const bool mono = FMCSources.Size() == 1;
        source.SetDataName(mono ? u"Mono Source" : AudioChannelNames[index].Long);
        (void)source.SetPreferredSubChannel(static_cast<std::uint8_t>(mono ? 0 : index));
    }
    // Each property of the group stores the address of a source, and the resize may have removed
    // or added some. The group is therefore rebuilt as a whole, which also makes repeated calls
    // harmless to the property list.
    RemoveGroupProperties(MCSourcesGroupName);
    (void)SetGroupIndex(MCSourcesGroupName, MCSourcesGroupID);
    const ttyp_u type(&ClassID_TAudioID, TQXMVarParam());
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    for (std::uint32_t index = 0; index < FMCSources.Size(); ++index) {
        const std::u16string name = u"MCSOURCE_" + Platform::Utf8ToUString(std::to_string(index));
        TQXMPropertyInfoTypesEx info(name.c_str(), type, tstor(&FMCSources[index]), taccReadWrite(),
                                     audioText);
        (void)TQXMPropertyManager::AddProperty(info, MCSourcesGroupName);
    }
}

bool TLevelDetect::SetFormatNumber(std::uint32_t number)
{
    // Keeps numbers past the table out before they are cut down to a byte: 256 would otherwise
    // arrive as 0.
    if (number >= SourcesOfFormat.size())
        return false;
    // The hook may put the old value back, so success is read from the flag byte. Asking for
    // format 2 in mode 0 leaves the byte as it was and answers false.
    const std::uint8_t old = FFlags;
    (void)SetPropValue(u"Format", static_cast<unsigned char>(number));
    return FFlags != old;
}

void TLevelDetect::OnFormatChanging(const TQXMPropertyData& oldValue, TQXMPropertyData& newValue)
{
    // Formats 0 and 1 pass in each mode. With format 1 in mode 0, a request for 2 is overwritten
    // with 1; in mode 2 it goes through.
    if (DetectorNumber(newValue) >= DetectorMultichannelFormat && GetMode() != LoudnessMode)
        newValue = oldValue;
}

void TLevelDetect::OnModeChanged(std::uint32_t mode)
{
    IBaseDevice* device = GetDevice();
    // Entering the loudness mode leaves the format alone. Each other mode, also a change from 0 to
    // 1, clears Correlation and may reduce the format.
    if (mode == LoudnessMode) {
        // Only a family device is asked for its level. With another kind, or when the property
        // can't be read, Correlation keeps its value.
        if (device && device->DeviceKind() == IBaseDevice::KindFamily) {
            TQXMPropertyData level;
            if (device->AsQVO()->AsPropertyManager()->GetPropertyValue(u"LevelR128", level))
                (void)SetPropValue(u"Correlation", static_cast<char>(level.AsInt()));
        }
    } else {
        (void)SetPropValue(u"Correlation", static_cast<char>(0));
        // Mono stays mono; formats 2 and 3 become stereo. Format 1 is below the multichannel
        // limit, so the format hook lets it pass although the loudness mode is already left.
        if (GetFormat() != 0)
            (void)SetFormatNumber(DetectorStereoFormat);
    }
    // Comes last, so the register is told once Correlation and format fit the new mode.
    IQVProject* project = GetProject();
    if (IItemRegister* itemRegister = project ? project->AsIR() : nullptr)
        itemRegister->NotifyChange(FItemIDProvider.get());
}

// Stereo is open in each mode, so this works whatever mode is set. The format hook adds the second
// source on the way.
void TLevelDetect::SetDefaults()
{
    FItemIDProvider->AllocateID();
    (void)SetFormatNumber(DetectorStereoFormat);
    (void)SetPropValue(u"Release", static_cast<unsigned char>(DetectorDefaultRelease));
}

void TLevelDetect::Reset()
{
    // The correlation logic goes with the detector too, so no id keeps naming its address.
    for (TLogicProviderID* provider :
         {FBaseProvider.get(), FLevelProvider.get(), FCorrelationProvider.get()})
        provider->RemoveFromLogicIDs();
    FItemIDProvider->Release();
}

ILogicProviderID* TLevelDetect::GetLogicProvider(std::int32_t index, bool flag)
{
    // The index is ignored with the flag, as there is just the one range.
    if (flag)
        return FBaseProvider.get();
    if (index == 0)
        return FLevelProvider.get();
    if (index == 1)
        return FCorrelationProvider.get();
    return nullptr;
}

Platform::UString TLevelDetect::GetLogicSourceText(const ILogicProviderID& range)
{
    // Told apart by address: a range other than the correlation provider, the base range included,
    // is named as level.
    const bool correlation = &range == FCorrelationProvider.get();
    const auto* vector = dynamic_cast<const TBOBaseVector*>(GetParent());
    // The third detector labelled "Main" gives "LV 3: Main", its correlation "LC 3: Main". Outside
    // a vector the number is 0.
    const std::int32_t position = vector ? vector->GetIndexOf(this) + 1 : 0;
    Platform::UString text =
        Platform::Format(u"%s %d", correlation ? u"LC" : u"LV", static_cast<int>(position));
    const Platform::UString label =
        GetLabelValue() ? GetLabelValue()->GetText() : Platform::UString();
    if (!label.empty())
        text += Platform::Format(u": %s", label);
    return text;
}

bool TLevelDetect::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(DetectorSearchProperties);
    return true;
}

bool TLevelDetect::Assign(const IQXMClass& source)
{
    // A source of another class, or a null cast, ends here before anything is changed.
    auto* other = const_cast<TLevelDetect*>(dynamic_cast<const TLevelDetect*>(&source));
    if (!other)
        return false;
    CopyLabel(*this, *other);
    // Format and mode are taken as they are: the mode decides which formats are open.
    constexpr std::uint8_t formatAndMode = 0x03 | 0x60;
    // Written past the hooks, which could refuse the format or reset Correlation. OldStereo stays
    // the target's own: 0x81 taking over from 0x42 becomes 0xC2.
    FFlags = static_cast<std::uint8_t>((FFlags & ~formatAndMode) | (other->FFlags & formatAndMode));
    for (const char16_t* name : {u"Level", u"Hold", u"Correlation", u"Attack", u"Release"})
        CopyPropertyValue(*this, *other, name);
    // Resized before the values are copied, so each index below exists in both lists.
    ResizeSources(other->FMCSources.Size());
    // With different devices the sources match in number but keep the values they have here.
    if (GetDevice() == other->GetDevice()) {
        for (std::uint32_t index = 0; index < FMCSources.Size(); ++index)
            (void)FMCSources[index].SetValue(other->FMCSources[index].GetValue());
    }
    // FormatChanged did not run for the direct write above, so names and properties of the sources
    // are brought up to date here.
    SetupMultichannelSources();
    RefreshValues();
    return true;
}

void TLevelDetect::DoIOObject(TBlockFilter*& filter)
{
    // Data older than the block hold the values bare.
    const bool bare =
        filter->GetIOState() == ioRead && filter->IsFileVersionLess(DetectorValuesVersion);
    // Shared by both layouts, so the bare and the enclosed values can't drift apart in names or
    // order.
    const auto values = [this, &filter] {
        // The flag byte is stored once, under "OldStereo", with format and mode in it.
        StreamLogicProperties(*this, *filter,
                              {u"Label", BaseProviderName, u"OldSource", u"Level", u"OldStereo",
                               u"Hold", u"Correlation", u"Attack", u"Release"},
                              BaseProviderName, *FBaseProvider);
    };
    if (bare) {
        values();
    } else {
        // The scope lasts to the closing brace, so the sources that follow lie outside the values
        // block.
        const TBlockIOScope scope(*this, filter, ValuesElemName, 1, 0);
        values();
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* sources = &FMCSources;
    (void)filter->DoIONamedBO(u"&MCSources", sources, MCSourcesID);
}

void TLevelDetect::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    // Loading sets the format through "OldStereo", which has no hooks, so the sources get their
    // names and properties only here.
    SetupMultichannelSources();
}

}  // namespace Qvd_ns
