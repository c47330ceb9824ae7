// The unit's relatives, texts and label rules, the property views it keeps for its mixer and
// default unit, and the settings it takes from another unit.

#include "IOChannel.h"
#include "IOUnit.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/PropertyText.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <algorithm>
#include <array>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

// The two input modules whose inputs the fitting takes as one fixed block.
constexpr std::uint32_t FixedInputModuleTypes[] = {6402, 6403};
// The module whose inputs keep their headroom below the part's highest level.
constexpr std::uint32_t HeadroomLimitedModuleType = 6911;
// The part of a stream name that is the providing unit's label.
constexpr std::int32_t StreamNameUnitLevel = 2;

// What another unit's settings do not carry over.
constexpr std::array<const char16_t*, 6> NotAssigned = {
    u"DefaultView", u"AccessView", u"TFTGroup", u"LocationID", u"MaxLevelIn", u"MaxLevelOut"};

bool Holds(const TBVVector<std::uint32_t>& ids, std::uint32_t id)
{
    for (std::uint32_t index = 0; index < ids.Size(); ++index) {
        if (ids[index] == id)
            return true;
    }
    return false;
}

TIOUnit& UnitAt(std::uintptr_t self)
{
    return *reinterpret_cast<TIOUnit*>(self);
}

}  // namespace

// ---- Relatives ---------------------------------------------------------------------------

TIOUnit* TIOUnit::FindHolder(bool subunits) const
{
    IBaseDevice* device = GetDevice();
    if (!device)
        return nullptr;
    const TBOBaseVector& units = *device->GetIOUnits().AsVector();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<TIOUnit*>(units.GetByIndex(index));
        if (!unit || unit == this
            || !Holds(subunits ? unit->FSubunits : unit->FComponents, GetID()))
            continue;
        // A stale id in a holder's list, taken by a unit added later, makes no parent: the
        // console would take that unit for a part it carries and list it nowhere.
        if (!subunits || unit->OwnSubUnit(GetID()) == this)
            return unit;
    }
    return nullptr;
}

std::uint32_t TIOUnit::GetParentUnitID() const
{
    const TIOUnit* parent = FindHolder(true);
    return parent ? parent->GetID() : 0;
}

TIOUnit* TIOUnit::GetParentUnit() const
{
    return FindHolder(true);
}

std::uint32_t TIOUnit::GetComponentOwnerID() const
{
    const TIOUnit* owner = FindHolder(false);
    return owner ? owner->GetID() : 0;
}

TIOUnit* TIOUnit::GetComponentOwner() const
{
    return FindHolder(false);
}

const TIOUnit& TIOUnit::GetMasterUnit() const
{
    if (const TIOUnit* parent = FindHolder(true))
        return *parent;
    if (const TIOUnit* owner = FindHolder(false))
        return *owner;
    return *this;
}

std::uint32_t TIOUnit::CountObjects() const
{
    if (FChildId != 0)
        return 0;
    const TBlockObjectSet* children = GetChildMap();
    return 1 + (children ? static_cast<std::uint32_t>(children->size()) : 0);
}

std::int32_t TIOUnit::GetAudioDemand(std::uint32_t direction)
{
    const bool fixed =
        std::find(std::begin(FixedInputModuleTypes), std::end(FixedInputModuleTypes), FTypeID)
        != std::end(FixedInputModuleTypes);
    const std::int32_t count = GetAudioChannelCount(direction != 0);
    return fixed ? count : -count;
}

// ---- Texts -------------------------------------------------------------------------------

Platform::UString TIOUnit::GetTypeText() const
{
    return u"Module";
}

bool TIOUnit::GetSearchProperties(TObjectsList& list)
{
    if (IsDefaultUnit())
        return false;
    TObjectsList own;
    own.SetCommaText(u"Type, LocationID");
    for (const TListObject& entry : own)
        list.Add(entry);
    return true;
}

Platform::UString TIOUnit::GetMixerText()
{
    if (IsDefaultUnit())
        return {};
    switch (GetUnitKind()) {
    case PanelClass: {
        if (GetMixerID() == IIOUnit::NoMixer)
            return u"(no mixer)";
        IHWPartInfo* part = GetPartInfo();
        const std::uint32_t faders = part ? part->GetStripCount() : 0;
        const auto first = static_cast<std::int32_t>(FPFader) + 1;
        Platform::UString text =
            faders < 2
                ? Platform::Format(u"#F%d", first)
                : Platform::Format(u"#F%d..%d", first, static_cast<std::int32_t>(FPFader + faders));
        if (!GetPropValue<bool>(u"HasFader", false))
            text += u"OB";
        return text;
    }
    case FaderClass:
        return u"#C";
    default:
        return {};
    }
}

Platform::UString TIOUnit::GetNameText()
{
    if (IsDefaultUnit())
        return {};
    return FLabel.GetText() + u" " + GetMixerText();
}

// ---- Label rules ---------------------------------------------------------------------------

bool TIOUnit::ProvidesStreams()
{
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        IAudioIDProvider* range =
            channel && channel->GetProviderCount() > 0 ? channel->GetProvider(0) : nullptr;
        if (range && range->IsOutput() && channel->AnnouncesStream())
            return true;
    }
    return false;
}

void TIOUnit::LabelChanging(std::uintptr_t self,
                            IQXMProperty* /*property*/,
                            const TQXMPropertyData& oldValue,
                            const TQXMPropertyData& newValue,
                            std::int32_t /*phase*/)
{
    TIOUnit& unit = UnitAt(self);
    const Platform::UString oldText = TextIn(oldValue);
    const Platform::UString newText = TextIn(newValue);
    bool unique = true;
    if (auto* siblings = dynamic_cast<TBOBaseVector*>(unit.GetParent());
        siblings && !newText.empty()) {
        for (std::uint32_t index = 0; index < siblings->Size() && unique; ++index) {
            auto* other = dynamic_cast<TIOUnit*>(siblings->GetByIndex(index));
            unique = !other || other == &unit || other->FLabel.GetText() != newText;
        }
    }
    bool keep = false;
    if (!unique) {
        (void)ShowProjectMessage(QV_MSG_LABEL_IN_USE, u"O");
        keep = true;
    } else if (!newText.empty() && newText != oldText && unit.ProvidesStreams()) {
        // Subscribers know the unit's streams by this label: they lose them unless the user
        // agrees.
        keep =
            ShowProjectMessage(QV_MSG_UNIT_NAME_STREAMS, u"YN") != Platform::Ui::MessageAnswerYes;
    }
    // Given the old value back, the setter finds nothing to store and tells nobody.
    if (keep)
        const_cast<TQXMPropertyData&>(newValue) = oldValue;
}

void TIOUnit::LabelChanged(std::uintptr_t self,
                           IQXMProperty* /*property*/,
                           const TQXMPropertyData& oldValue,
                           const TQXMPropertyData& newValue,
                           std::int32_t /*phase*/)
{
    if (IQVProject* project = UnitAt(self).GetProject())
        (void)project->RenameStreamNames(TextIn(oldValue), TextIn(newValue), StreamNameUnitLevel);
}

void TIOUnit::MaxLevelInChanged(std::uintptr_t self,
                                IQXMProperty* /*property*/,
                                const TQXMPropertyData& /*oldValue*/,
                                const TQXMPropertyData& newValue,
                                std::int32_t /*phase*/)
{
    TIOUnit& unit = UnitAt(self);
    if (unit.FTypeID != HeadroomLimitedModuleType)
        return;
    const std::int32_t highest = unit.GetPartConst(u"RESOURCE.MAX_DBU");
    if (highest == ConstNotDefined)
        return;
    const std::int32_t level = newValue.AsInt();
    for (std::uint32_t index = 0; index < unit.FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(unit.FChannels.GetByIndex(index));
        IAudioIDProvider* range =
            channel && channel->GetProviderCount() > 0 ? channel->GetProvider(0) : nullptr;
        if (!range || range->IsOutput())
            continue;
        if (channel->GetPropValue<std::int32_t>(u"Headroom", false) + level > highest)
            (void)channel->SetPropValue(u"Headroom", static_cast<char>(highest - level));
    }
}

// ---- The project and the mixer -----------------------------------------------------------

void TIOUnit::ReleaseDeviceLinks()
{
    IQVProject* project = GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    if (IDeviceLinks* links = global ? global->GetDeviceLinks() : nullptr)
        (void)links->DeleteLinksOfUnit(this);
}

void TIOUnit::RegisterFaders()
{
    IVirtualMixer* mixer = GetVirtualMixer();
    IHWPartInfo* part = GetPartInfo();
    if (mixer && part && GetPropValue<bool>(u"HasFader", false) && !IsDefaultUnit()
        && FPFader == NoOwnFader)
        (void)mixer->InsertFaders(part->GetStripCount());
}

void TIOUnit::UnregisterFaders()
{
    IVirtualMixer* mixer = GetVirtualMixer();
    if (!mixer || !GetPropValue<bool>(u"HasFader", false) || FPFader >= NoOwnFader)
        return;
    (void)mixer->DeleteFaders(this);
    FPFader = NoOwnFader;
}

void TIOUnit::ReleaseDefaultUnit()
{
    IVirtualMixer* mixer = GetVirtualMixer();
    if (mixer && HasDefaultUnit())
        mixer->DeleteDefaultUnit(this);
}

// ---- Another unit's settings ---------------------------------------------------------------

void TIOUnit::CopyPropertiesFrom(TIOUnit& source, bool withPFader)
{
    TObjectsList names;
    for (IQXMProperty* property : source.GetProperties()) {
        const Platform::UString& name = property->GetInfo().GetName();
        const Platform::UString upper = Platform::UpperCase(name);
        const bool excluded = std::any_of(NotAssigned.begin(), NotAssigned.end(),
                                          [&upper](const char16_t* each) {
                                              return Platform::UpperCase(each) == upper;
                                          })
                              || (!withPFader && upper == u"PFADER");
        if (!excluded)
            names.Add(TListObject(0, name, 0));
    }
    for (const TListObject& name : names) {
        TQXMPropertyData value;
        if (source.GetPropertyValue(name.GetCaption(), value))
            (void)SetPropertyValue(name.GetCaption(), value);
    }
}

bool TIOUnit::AssignFrom(const IQXMEditObject& editObject)
{
    auto* source = dynamic_cast<TIOUnit*>(const_cast<IQXMEditObject*>(&editObject));
    if (!source)
        return false;
    if (source == this)
        return true;
    for (std::uint32_t index = Keys().Size(); index-- > 0;) {
        IKey* key = dynamic_cast<IKey*>(Keys().GetByIndex(index));
        if (key)
            (void)DeleteUnitKey(key);
    }
    std::vector<TKey*> sourceKeys;
    (void)source->ListKeys(sourceKeys);
    for (TKey* key : sourceKeys) {
        if (TKey* own = InsertUnitKey(key->GetID(), source->HasKey(key)); own && own != key)
            (void)own->AssignFrom(*key);
    }
    const std::pair<TQVObjectVec*, TQVObjectVec*> lists[] = {
        {&FChannels, &source->FChannels},
        {&FGPIs, &source->FGPIs},
        {&FGPOs, &source->FGPOs},
        {&FDisplays, &source->FDisplays},
        {&FFaderEncoders, &source->FFaderEncoders}};
    for (const auto& [own, theirs] : lists)
        own->CopyFrom(theirs, nullptr);
    FInterfaceNames.CopyFrom(&source->FInterfaceNames);
    CopyPropertiesFrom(*source, true);
    if (source->FPFader == MasterMode) {
        CopyPropertiesFrom(*source, false);
    } else {
        FPFader = NoOwnFader;
        if (IVirtualMixer* mixer = GetVirtualMixer())
            mixer->RecalcFaderModules(nullptr);
    }
    return true;
}

std::uint64_t TIOUnit::GetUnitItemIdent() const
{
    IBaseDevice* device = GetDevice();
    const auto number = device ? static_cast<std::uint8_t>(device->AsQVO()->AsBO()->GetID()) : 0;
    return TBUnitItemIdent::PackIdent(number, TBUnitItemIdent::KindUnit,
                                      static_cast<std::uint16_t>(GetID()), 0);
}

}  // namespace Qvd_ns
