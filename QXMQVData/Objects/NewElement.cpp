#include "NewElement.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Objects/ItemIDsInit.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Qvd_ns {

namespace {

struct TListLimit
{
    std::u16string_view ElemName;
    const char16_t* Constant;
    /// What the list's editor shows at the limit; null where it only disables its Add.
    const char16_t* Message;
    /// Whether the limit is also the highest id, for a list that numbers its elements 1 to
    /// the limit without a scheme of its own.
    bool BoundsIDs = false;
};

// The named limit each list's editor reads on the list's container, with its message.
constexpr TListLimit ListLimits[] = {
    {u"LF", u"RESOURCE.MAX_LOGIC_FUNCTIONS", u"Maximum of Logic Functions count reached."},
    {u"LogicDelay", u"RESOURCE.MAX_LOGIC_DELAYS", u"Maximum of Logic Delays count reached."},
    {u"ClockLogic", u"RESOURCE.MAX_CLOCK_LOGICS", u"Maximum of Clock logics count reached."},
    {u"SelectorLogic", u"RESOURCE.MAX_SELECTOR_LOGICS",
     u"Maximum of Selector Logics count reached."},
    {u"PotControl", u"RESOURCE.MAX_POTCONTROLS_ENH", u"Maximum of Potentiometer Controls reached"},
    {u"ControlLink", u"RESOURCE.MAX_CONTROL_LINKS",
     u"Maximum of Control Link definitions reached."},
    {u"Script", u"RESOURCE.MAX_SCRIPTS", u"Maximum of Script count reached."},
    {u"LevelDetect", u"RESOURCE.MAX_LEVEL_DETECTS", u"Maximum of Level Detects count reached."},
    {u"OF", u"RESOURCE.MAX_OUTPUT_FCTS", u"Maximum of Output Functions count reached."},
    {u"SuperOutputFct", u"RESOURCE.MAX_SUPER_OUTPUT_FCTS_ENH", nullptr},
    {u"Selector", u"RESOURCE.MAX_ROTARY_SELECTORS", nullptr},
    {u"SelList", u"RESOURCE.MAX_SEL_SOURCE_LISTS",
     u"The maximum number of selector sources has already been reached. Source was not added."},
    {u"Downmix", u"RESOURCE.MAX_DOWNMIXES_ENH", nullptr},
    {u"FixedProc", u"RESOURCE.MAX_FIXED_PROCESSINGS", nullptr},
    {u"SwitchInsert", u"RESOURCE.MAX_SWITCHABLE_INSERTS", nullptr},
    {u"InputPool", u"RESOURCE.MAX_INPUTPOOLS", u"Maximum of Input Pool count reached."},
    {u"MuteLogic", u"RESOURCE.MAX_MUTE_LOGICS", nullptr},
    {u"PgmBus", u"RESOURCE.MAX_BUSES", u"The maximum number of buses has already been reached."},
    {u"CleanFeed", u"RESOURCE.MAX_CLEANFEEDS", u"Maximum of Clean Feed Buses count reached."},
    {u"FaderCh", u"RESOURCE.MAX_FADER_CHS", u"Maximum number of Fader channels reached."},
    {u"VMixer", u"RESOURCE.MAX_MIXERS", nullptr},
    {u"MXSnap", u"RESOURCE.MAX_MIXER_SNAPSHOTS", nullptr},
    {u"PGMRules", u"RESOURCE.MAX_PGM_ROUTINGRULES", nullptr},
    {u"SnapshotLogic", u"RESOURCE.MAX_SNAPSHOT_LOGICS",
     u"Maximum of Snapshot logics count reached for this mixer."},
    {u"ChannelSnapshotType", u"RESOURCE.MAX_CHANNEL_SETUP_TYPES",
     u"Maximum of Channel Setups Types count reached."},
    {u"TFTVIEW", u"RESOURCE.MAX_TFT_VIEWS", nullptr},
    {u"VIRTUALKEY", u"RESOURCE.MAX_VIRTUAL_KEYS", nullptr},
    {u"GlobalLogics", u"RESOURCE.MAX_GLOBAL_LOGICS", nullptr, true},
};

constexpr std::uint32_t UndefinedLimit = 0xFFFFFFFFU;

// Lists whose id 0 stands for none of their elements, though their labels count from 1: a
// snapshot position's id is its snapshot type, and key carriers are numbered from 1.
constexpr std::u16string_view ListsFromOne[] = {u"SnapshotChannelPos", u"VIRTUALKEY"};

Platform::UString ListName(const Bo_ns::TBOBaseVector& list)
{
    const char16_t* name = list.GetElemName();
    return name ? Platform::UString(name) : Platform::UString();
}

bool CountsFromOne(const Bo_ns::TBOBaseVector& list)
{
    const Platform::UString name = ListName(list);
    return std::find(std::begin(ListsFromOne), std::end(ListsFromOne), name)
           != std::end(ListsFromOne);
}

/// Why the list's owner cannot keep a new element; empty when it can.
Platform::UString StorageRefusal(Bo_ns::TBOBaseVector& list)
{
    auto* device = dynamic_cast<TBaseDevice*>(list.GetParent());
    if (!device)
        return {};
    // A unit is made of its part type; one without it cannot be read back from the file.
    if (&list == device->GetIOUnits().AsVector())
        return Platform::Format(u"%s (id %u): a unit is added with its part type",
                                device->GetLabel(), device->GetID());
    if (&list != device->GetThirdPartyUnits().AsVector() || device->StoresThirdPartyUnits())
        return {};
    return Platform::Format(u"%s (id %u) cannot store other makers' units: only the device with "
                            u"the id %u keeps them, so they would be lost at the next save",
                            device->GetLabel(), device->GetID(),
                            TBaseDevice::ThirdPartyUnitsDeviceID);
}

const TListLimit* FindLimit(const Bo_ns::TBOBaseVector& list)
{
    const Platform::UString name = ListName(list);
    for (const TListLimit& limit : ListLimits) {
        if (limit.ElemName == name)
            return &limit;
    }
    return nullptr;
}

/// The list's named limit read on its container; negative for a list without one and on a
/// device that does not define it: a limit that neither the device nor the program defines
/// reads as the default and bounds nothing but the ids.
std::int32_t ReadLimit(Bo_ns::TBOBaseVector& list, const TListLimit* limit)
{
    auto* container = dynamic_cast<TQVObject*>(list.GetParent());
    if (!container || !limit)
        return -1;
    return container->GetConst(limit->Constant, nullptr, UndefinedLimit);
}

/// The limit message when the list holds as many elements as its named limit allows; empty
/// for a list without one, below it, or on a device that does not define the limit.
Platform::UString LimitRefusal(Bo_ns::TBOBaseVector& list)
{
    const TListLimit* limit = FindLimit(list);
    const std::int32_t most = ReadLimit(list, limit);
    if (most < 0 || list.Size() < static_cast<std::uint32_t>(most))
        return {};
    if (limit->Message)
        return limit->Message;
    return Platform::Format(u"Maximum of %s count reached: %s is %d", ListName(list),
                            limit->Constant, most);
}

/// The provider that holds the element's block id as its number, else null.
Bo_ns::TItemIDProvider* BlockIDProvider(Bo_ns::IBlockObject& element)
{
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(&element);
    auto* provider =
        providing ? dynamic_cast<Bo_ns::TItemIDProvider*>(providing->GetItemIDProvider()) : nullptr;
    if (!provider || provider->GetOwner() != &element || provider->GetMode() != Bo_ns::ipmOwnerID
        || !provider->GetSchema())
        return nullptr;
    return provider;
}

bool HoldsFreeID(const Bo_ns::TBOBaseVector& list,
                 const Bo_ns::IBlockObject& element,
                 std::uint32_t lower,
                 std::uint32_t upper)
{
    // The element is in the list already: its id is free when no other holds it.
    const std::uint32_t id = element.GetID();
    return id >= lower && id <= upper && list.Count(id, false) == 1;
}

}  // namespace

TNewElement InsertNewElement(Bo_ns::TBOBaseVector& list)
{
    TNewElement result;
    result.Refusal = StorageRefusal(list);
    if (result.Refusal.empty())
        result.Refusal = LimitRefusal(list);
    if (!result.Refusal.empty())
        return result;
    Bo_ns::IBlockObject* element = list.Insert(Bo_ns::END);
    if (!element)
        return result;
    const Bo_ns::TItemIDProvider* provider = BlockIDProvider(*element);
    const Bo_ns::TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
    const auto* objects = dynamic_cast<const TQVObjectVec*>(&list);
    const bool rawIDs = objects && (objects->GetOptions() & TQVObjectVec::OptionRawIDs) != 0;
    const std::uint32_t lower =
        schema ? schema->Minimum : (rawIDs || CountsFromOne(list) ? 1U : 0U);
    std::uint32_t upper = schema ? schema->Maximum : 0xFFFFFFFFU;
    if (const TListLimit* limit = FindLimit(list); !schema && limit && limit->BoundsIDs) {
        if (const std::int32_t most = ReadLimit(list, limit); most > 0)
            upper = static_cast<std::uint32_t>(most);
    }
    if (auto* init = dynamic_cast<IItemIDsInit*>(element)) {
        // A provider that searches no number keeps the one its element is given.
        if (schema && schema->Kind == Bo_ns::oikNone)
            (void)Bo_ns::TakeLowestFreeID(*element, lower, upper);
        init->InitIDs();
    }
    if (!HoldsFreeID(list, *element, lower, upper)
        && !Bo_ns::TakeLowestFreeID(*element, lower, upper)) {
        DeleteElement(list, *element);
        result.Refusal = Platform::Format(u"%s is full: every id from %u to %u is taken",
                                          ListName(list), lower, upper);
        return result;
    }
    result.Element = element;
    return result;
}

void DeleteElement(Bo_ns::TBOBaseVector& list, Bo_ns::IBlockObject& element)
{
    if (auto* init = dynamic_cast<IItemIDsInit*>(&element))
        init->ReleaseIDs();
    list.DeleteElem(&element);
}

}  // namespace Qvd_ns
