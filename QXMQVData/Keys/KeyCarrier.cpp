/*
 * Holds the keys of a carrier and tells them how they are addressed and named. One class serves
 * several kinds of carrier: it asks its own dynamic type whether it is a TFT view, a virtual key
 * carrier, a unit or a collection, and picks the logic mode, id base and texts from the answer.
 * The first matching kind wins, so the order of the tests matters. Names are put together from the
 * carrier's or key's id and, where the device has several mixers, the mixer's label.
 */
#include "KeyCarrier.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t KeyLogicKind = 1;
constexpr char16_t KeyElemName[] = u"Key";
constexpr std::uint8_t NoFaderStrip = 255;
constexpr std::uint8_t FollowsOtherUnit = 254;

// These casts look at the complete object, so they find a derived kind only once its constructor
// has begun; called from the TKeyCarrier constructor they would all answer null.
const ITFTView* AsTFTView(const TKeyCarrier& carrier)
{
    return dynamic_cast<const ITFTView*>(&carrier);
}

bool IsVirtualKeysCarrier(const TKeyCarrier& carrier)
{
    return dynamic_cast<const IVirtualKeysCarrier*>(&carrier) != nullptr;
}

const IIOUnit* AsIOUnit(const TKeyCarrier& carrier)
{
    return dynamic_cast<const IIOUnit*>(&carrier);
}

// A collection presents its carriers' keys as its own: they take logic addresses as the
// keys of its first carrier do.
bool CollectsVirtualKeys(const TKeyCarrier& carrier)
{
    const auto* collector = dynamic_cast<const TKeyCarrierCollector*>(&carrier);
    const IBOBaseVector* target = collector ? collector->GetTargetVector() : nullptr;
    // An empty collection counts as not virtual, which also keeps index 0 from being read out of
    // range. In a mixed collection the first carrier alone decides.
    if (!target || target->Size() == 0)
        return false;
    return dynamic_cast<const IVirtualKeysCarrier*>(target->GetByIndex(0)) != nullptr;
}

}  // namespace

TKeyCarrier::TKeyCarrier(IBlockObject* parent,
                         std::uint8_t id,
                         std::uint8_t options,
                         Platform::UStringView xmlClassName)
    : TQVXMLObject(parent, id, true, options, xmlClassName)
    , FKeys(&ClassID_TKey, this, KeysID, KeyElemName, 0)
    , FKeysProvider(std::make_unique<TLogicProviderID>(this, KeyLogicKind, 0, false, nullptr))
{
    SetClassID(&ClassID_TKeyCarrier, TQXMVarParam());
}

TKeyCarrier::~TKeyCarrier() = default;

// The carrier keeps ownership; the pointer is valid only while the carrier lives.
ILogicProviderID* TKeyCarrier::GetKeysProviderID()
{
    return FKeysProvider.get();
}

std::int32_t TKeyCarrier::IndexOfKey(const IKey* key)
{
    if (!key)
        return -1;
    // Each element is cast to IKey before comparing, so both pointers refer to the same base. An
    // element that is no key gives null, which would match a null key had that not been ruled out
    // above. The result is a list position, not the key's number.
    for (std::uint32_t index = 0; index < FKeys.Size(); ++index) {
        if (dynamic_cast<const IKey*>(FKeys.GetByIndex(index)) == key)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

std::int32_t TKeyCarrier::GetFaderLayerCount()
{
    IBaseDevice* device = GetDevice();
    IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->GetConst(u"RESOURCE.MAX_DEVICE_FADER_LAYERS", nullptr, 0) : 0;
}

// Yields 1, 2 or, for a carrier whose keys follow neither mode, 0.
std::int32_t TKeyCarrier::GetKeyLogicMode()
{
    if (const ITFTView* view = AsTFTView(*this))
        return view->GetViewType() ? 1 : 2;
    if (IsVirtualKeysCarrier(*this))
        return 1;
    if (const IIOUnit* unit = AsIOUnit(*this)) {
        // While its device changes units, a unit's fader strip is not settled yet.
        const IBaseDevice* device = GetDevice();
        if (unit->GetUnitKind() != UnitKindWithoutFaderMode
            && !(device && device->IsUnitUpdating())) {
            // 255 gives mode 1 and 254 leaves the choice to the collection test below, normally
            // ending in 0; any other value, such as 3, gives mode 2.
            const auto pfader = GetPropValue<std::uint8_t>(u"PFader", false);
            if (pfader == NoFaderStrip)
                return 1;
            if (pfader != FollowsOtherUnit)
                return 2;
        }
    }
    if (CollectsVirtualKeys(*this))
        return 1;
    return 0;
}

std::uint32_t TKeyCarrier::GetKeyIDBase()
{
    if (AsTFTView(*this))
        return TFTViewKeyIDBase;
    if (IsVirtualKeysCarrier(*this))
        return VirtualKeyIDBase;
    // The cast takes back only the const that AsIOUnit added, as this method is itself non-const.
    // A unit without port manager has base 0, like carriers of no listed kind.
    if (auto* unit = const_cast<IIOUnit*>(AsIOUnit(*this))) {
        Hwinfo_ns::IUnitPortManager* ports = unit->AsPortManager();
        return ports ? ports->GetTypeID() : 0;
    }
    return 0;
}

// The number comes from a different object for each kind: the key's parent on a TFT view, the
// carrier itself for virtual keys, the key on a unit. Key 12 of a unit ends in ".Key 12".
Platform::UString TKeyCarrier::GetKeyName(IKey& key, std::int32_t /*layer*/)
{
    const auto* keyObject = dynamic_cast<const IBlockObject*>(&key);
    if (AsTFTView(*this)) {
        const IBlockObject* parent = keyObject ? keyObject->GetParent() : nullptr;
        return GetLabel()
               + Platform::Format(u".%s %d", u"Key",
                                  static_cast<std::int32_t>(parent ? parent->GetID() : 0));
    }
    if (IsVirtualKeysCarrier(*this))
        return GetMixerPrefix() + Platform::Format(u"VKey %d", static_cast<std::int32_t>(GetID()));
    if (AsIOUnit(*this)) {
        const auto* part = dynamic_cast<const Bo_ns::IHWConfigPart*>(this);
        const Platform::UString own = part ? part->GetUnitName(true) : Platform::UString();
        return GetMixerPrefix() + own
               + Platform::Format(u".%s %d", u"Key",
                                  static_cast<std::int32_t>(keyObject ? keyObject->GetID() : 0));
    }
    return {};
}

Platform::UString TKeyCarrier::GetInfoText() const
{
    if (AsTFTView(*this))
        return GetLabel();
    if (IsVirtualKeysCarrier(*this) || AsIOUnit(*this))
        return TQVObject::GetInfoText();
    return {};
}

// True only when the write reports prChanged; every other result reads as false.
bool TKeyCarrier::SetMixerID(std::uint8_t mixer)
{
    return SetPropValue(u"MixerID", static_cast<unsigned char>(mixer)) == prChanged;
}

Platform::UString TKeyCarrier::GetMixerPrefix() const
{
    IBaseDevice* device = GetDevice();
    IVirtualMixer* mixer = device ? device->GetVirtualMixer(GetMixerID()) : nullptr;
    // A mixer can only come from a device, so device is not null once the first test has passed.
    // With a single mixer the prefix would distinguish nothing and stays empty.
    if (!mixer || device->GetVirtualMixers().Size() <= 1)
        return {};
    const auto* edit = dynamic_cast<const IQXMEditObject*>(mixer->AsBO());
    return edit ? edit->GetLabel() + u"." : Platform::UString();
}

// Searches as IndexOfKey does, but returns the list's own element as a block object, or null when
// the key is not in this carrier.
IBlockObject* TKeyCarrier::FindKeyElement(const IKey* key) const
{
    if (!key)
        return nullptr;
    for (std::uint32_t index = 0; index < FKeys.Size(); ++index) {
        IBlockObject* element = FKeys.GetByIndex(index);
        if (dynamic_cast<const IKey*>(element) == key)
            return element;
    }
    return nullptr;
}

}  // namespace Qvd_ns
