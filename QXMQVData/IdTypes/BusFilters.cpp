/*
 * Decides which candidate ids suit a context object, mostly a sum bus: its signal type, bus type,
 * bus number and format. Each Accept first resolves the context to the bus, its device or a number
 * limit, then tests the candidate's id against that. Whatever cannot be resolved, a null candidate
 * included, is rejected.
 */
#include "BusFilters.h"

#include "ObjectFilterTests.h"

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t CleanFeedBusType = 3;
constexpr std::uint32_t NoBusType = 99;

/// The device of a sum bus context; null for any other context and a bus without device.
IBaseDevice* BusDeviceOf(const IQXMClass* context)
{
    // The sum bus test comes first because other objects can have a device too and would otherwise
    // pass.
    IQVObject* object = ContextAs<ISumBus>(context) ? ContextAs<IQVObject>(context) : nullptr;
    return object ? object->GetDevice() : nullptr;
}

/// The limit of bus numbers for the context; none for a context without one.
std::optional<std::uint32_t> BusNumberLimit(const IQXMClass* context)
{
    IQVObject* object = ContextAs<IQVObject>(context);
    if (!object)
        return std::nullopt;
    const auto constant = [object](const char16_t* name) {
        return static_cast<std::uint32_t>(object->GetConst(name, nullptr, 0));
    };
    const auto* xmlObject = ContextAs<TQVXMLObject>(context);
    // These contexts are settled before the sum bus test and get the general limit, since they
    // have no bus type to choose by.
    if (ContextAs<IKey>(context) || ContextAs<ITFTControl>(context)
        || (xmlObject && xmlObject->GetXMLClassName() == u"CLASS_QV5_ENCFCTNSET"))
        return constant(u"RESOURCE.MAX_BUSES");
    const auto* bus = ContextAs<ISumBus>(context);
    if (!bus)
        return std::nullopt;
    switch (bus->GetBusType()) {
    case 0:
    case 1:
        return constant(u"RESOURCE.MAX_BUSES");
    case 2:
        return constant(u"RESOURCE.MAX_PFL_BUSES");
    case CleanFeedBusType:
        return constant(u"RESOURCE.MAX_CLEANFEEDS");
    default:
        // No limit means that TFilterBusNr rejects every number, not that all are allowed.
        return std::nullopt;
    }
}

}  // namespace

bool TBusSignalTypesAllowed::Accept(const IQXMClass* context,
                                    const IItemIDProvider* candidate,
                                    const TObjectIDSchema& /*schema*/) const
{
    IBaseDevice* device = BusDeviceOf(context);
    if (!device || !candidate)
        return false;
    const std::uint32_t id = candidate->GetIDValue();
    // The second test keeps the signal type the bus already has acceptable, even where the device
    // does not allow it for a new choice.
    return device->IsBusTypeAllowed(static_cast<std::int32_t>(id))
           || PropertyValue(ContextAs<IQVObject>(context), u"SignalType") == id;
}

bool TFilterBusType::Accept(const IQXMClass* context,
                            const IItemIDProvider* candidate,
                            const TObjectIDSchema& /*schema*/) const
{
    const auto* bus = ContextAs<ISumBus>(context);
    if (!bus || !candidate)
        return false;
    const std::uint32_t id = candidate->GetIDValue();
    // Both sides must agree on being type 3. A bus of type 0 accepts 1 (false == false) but not 3,
    // and a bus of type 3 accepts only 3. Id 99 would pass the comparison for a bus of type 0,
    // hence the separate test.
    return (id == CleanFeedBusType) == (bus->GetBusType() == CleanFeedBusType) && id != NoBusType;
}

bool TFilterBusNr::Accept(const IQXMClass* context,
                          const IItemIDProvider* candidate,
                          const TObjectIDSchema& /*schema*/) const
{
    const std::optional<std::uint32_t> limit = BusNumberLimit(context);
    // Numbers count from 0, so a limit of 16 accepts 0 to 15 and a limit of 0 accepts none.
    return limit && candidate && candidate->GetIDValue() < *limit;
}

bool TFilterBusFormat::Accept(const IQXMClass* context,
                              const IItemIDProvider* candidate,
                              const TObjectIDSchema& /*schema*/) const
{
    IBaseDevice* device = BusDeviceOf(context);
    if (!device || !candidate)
        return false;
    // The bus needs no null test: BusDeviceOf returns a device only when the context is a sum bus.
    return device->IsBusFormatAllowed(static_cast<std::int32_t>(candidate->GetIDValue()),
                                      ContextAs<ISumBus>(context)->GetBusType());
}

}  // namespace Qvd_ns
