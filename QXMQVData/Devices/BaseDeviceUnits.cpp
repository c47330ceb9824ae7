#include <QXMData/Class/CachedCast.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t SortLogFlags = Qxminfo_ns::LogDataTypeCast | Qxminfo_ns::LogLevelError;
// The carrier category of a key panel; 2 is a fader carrier.
constexpr std::int32_t KeyPanelCategory = 1;

bool InMixer(const IIOUnit& unit, std::int32_t mixer)
{
    return mixer == IBaseDevice::AnyMixer || unit.GetMixerID() == mixer;
}

// Visits the units of the vector in its order.
void ForEachUnit(TQVObjectVec& units, const std::function<void(IIOUnit&)>& visit)
{
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        if (auto* unit = Bo_ns::CachedCast<IIOUnit>(units.GetByIndex(index)))
            visit(*unit);
    }
}

bool IsKeyPanelWithKeys(IKeyCarrier* carrier)
{
    return carrier && carrier->GetKeyLogicMode() == KeyPanelCategory && carrier->HasKeys();
}

// The label of a live block object; false, logged with the text, for a pointer that is none.
bool LabelOfUnit(const IBlockObject* object, const char16_t* text, Platform::UString& label)
{
    if (!object || !IBlockObject::IsBlockObject(object, "TBaseDevice::SortIOUnits")) {
        Qxminfo_ns::LogMessage(SortLogFlags, text, static_cast<const void*>(object));
        return false;
    }
    const auto* edit = Bo_ns::CachedCast<const IQXMEditObject>(object);
    label = edit ? edit->GetLabel() : Platform::UString();
    return true;
}

}  // namespace

std::int32_t TBaseDevice::CountUnitsOfType(std::uint32_t partType, std::int32_t mixer)
{
    std::int32_t count = 0;
    ForEachUnit(GetIOUnits(), [&](IIOUnit& unit) {
        if (unit.GetTypeID() == partType && InMixer(unit, mixer))
            ++count;
    });
    return count;
}

std::int32_t
TBaseDevice::CountUnitsOfPart(const IUnitPart& part, std::int32_t mixer, std::int32_t& count)
{
    count = 0;
    std::int32_t withinLimit = 0;
    ForEachUnit(GetIOUnits(), [&](IIOUnit& unit) {
        if (unit.IsExcluded(1) || unit.GetTypeID() != part.GetPartTypeID() || !InMixer(unit, mixer))
            return;
        ++count;
        if (UnitNumberOf(unit) <= part.GetUnitNumberLimit())
            ++withinLimit;
    });
    return withinLimit;
}

ITFTScheme* TBaseDevice::GetTFTScheme()
{
    return dynamic_cast<ITFTScheme*>(FTFTScheme.get());
}

IBlockObject* TBaseDevice::GetTFTView(std::uint32_t id)
{
    ITFTScheme* scheme = GetTFTScheme();
    return scheme ? scheme->GetViews().GetByID(id) : nullptr;
}

IBlockObject* TBaseDevice::AddTFTView()
{
    ITFTScheme* scheme = GetTFTScheme();
    ITFTView* view = scheme ? scheme->AddView() : nullptr;
    return view ? view->AsQVO()->AsBO() : nullptr;
}

// The walk of both mixer-item operations: the units, the mixer's own carrier, then for every
// mixer the TFT views; the visit answers false to stop.
void TBaseDevice::WalkMixerItems(std::uint8_t mixer, const std::function<bool(IKeyCarrier&)>& visit)
{
    TQVObjectVec& units = GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = Bo_ns::CachedCast<IIOUnit>(units.GetByIndex(index));
        if (!unit || (mixer != AllMixers && unit->GetMixerID() != mixer))
            continue;
        IKeyCarrier* carrier = unit->AsKeyCarrier();
        if (IsKeyPanelWithKeys(carrier) && !visit(*carrier))
            return;
    }
    IVirtualMixer* own = GetVirtualMixer(mixer == AllMixers ? 0 : mixer);
    IKeyCarrier* mixerCarrier = own ? own->GetKeyCarrier() : nullptr;
    if (mixerCarrier && mixerCarrier->HasKeys() && !visit(*mixerCarrier))
        return;
    ITFTScheme* scheme = GetTFTScheme();
    if (mixer != AllMixers || !scheme)
        return;
    TQVObjectVec& views = scheme->GetViews();
    for (std::uint32_t index = 0; index < views.Size(); ++index) {
        auto* view = dynamic_cast<IKeyCarrier*>(views.GetByIndex(index));
        if (view && view->GetKeyLogicMode() == KeyPanelCategory && !visit(*view))
            return;
    }
}

std::int32_t TBaseDevice::CountMixerItems(std::uint8_t mixer)
{
    std::int32_t count = 0;
    WalkMixerItems(mixer, [&count](IKeyCarrier& /*carrier*/) {
        ++count;
        return true;
    });
    return count;
}

IKeyCarrier* TBaseDevice::GetMixerItem(std::int32_t index, std::uint8_t mixer)
{
    IKeyCarrier* found = nullptr;
    std::int32_t position = 0;
    WalkMixerItems(mixer, [&](IKeyCarrier& carrier) {
        if (position++ != index)
            return true;
        found = &carrier;
        return false;
    });
    return found;
}

bool TBaseDevice::SortIOUnits(const IBlockObject* first, const IBlockObject* second)
{
    Platform::UString firstLabel;
    Platform::UString secondLabel;
    const bool firstLive = LabelOfUnit(first, u"SortIOUnits: Invalid Ptr: BO1(%p)", firstLabel);
    const bool secondLive = LabelOfUnit(second, u"SortIOUnits: Invalid Ptr: BO2(%p)", secondLabel);
    return firstLive && secondLive && firstLabel < secondLabel;
}

void TBaseDevice::SortIOUnits(std::vector<IBlockObject*>& units)
{
    // The labels are read once each rather than twice per comparison; the order is the one
    // the comparison gives.
    struct TSortKey
    {
        Platform::UString Label;
        bool Live = false;
    };
    std::vector<TSortKey> keys(units.size());
    for (std::size_t at = 0; at < units.size(); ++at)
        keys[at].Live =
            LabelOfUnit(units[at], u"SortIOUnits: Invalid Ptr: BO1(%p)", keys[at].Label);
    std::vector<std::size_t> order(units.size());
    for (std::size_t at = 0; at < order.size(); ++at)
        order[at] = at;
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t first, std::size_t second) {
        return keys[first].Live && keys[second].Live && keys[first].Label < keys[second].Label;
    });
    std::vector<IBlockObject*> sorted;
    sorted.reserve(units.size());
    for (const std::size_t at : order)
        sorted.push_back(units[at]);
    units = std::move(sorted);
}

bool TBaseDevice::SortByIDList(const TObjectsList& ids,
                               const IBlockObject* first,
                               const IBlockObject* second)
{
    if (!first || !second)
        return false;
    const auto positionOf = [&ids](const IBlockObject& object) {
        const std::int32_t index = ids.IndexOfId(static_cast<std::int32_t>(object.GetID()));
        return index < 0 ? ids.Count() : static_cast<std::uint32_t>(index);
    };
    return positionOf(*first) < positionOf(*second);
}

}  // namespace Qvd_ns
