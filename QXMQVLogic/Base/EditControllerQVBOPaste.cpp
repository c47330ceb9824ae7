// Whether pasted objects find room for their item ids in the target's device.

#include "EditControllerQVBOBase.h"

#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <algorithm>
#include <cstdint>

namespace Qvlogic_ns {

namespace {

// The kinds of the entries the project objects list their id providers with.
constexpr std::int32_t PasteInputAudioIDs = 1;
constexpr std::int32_t PasteOutputAudioIDs = 2;
constexpr std::int32_t PasteLogicIDs = 3;
constexpr std::int32_t PastePotIDs = 4;

// Asks for the logic ranges that own their addresses; the views of a range, which the other
// selector gives, share its addresses and need no room of their own.
constexpr std::int32_t PasteAllocatingProviders = 1;

// A block is searched from the first usable id, as a fresh allocation would be.
constexpr std::uint32_t PasteFirstID = 1;

/// One of the device's two audio-id sets with its ranges in the order the search needs and
/// what this check reserved in it.
class TPasteAudioSpace
{
public:
    explicit TPasteAudioSpace(Qvd_ns::IAudioIDProvider* allocator)
        : FAllocator(allocator)
    {
        if (const Qvd_ns::TAudioSubRanges* ranges = allocator ? allocator->GetSubRanges() : nullptr)
            FRanges = *ranges;
        std::sort(FRanges.begin(), FRanges.end(),
                  [](const Qvd_ns::IAudioIDProvider* a, const Qvd_ns::IAudioIDProvider* b) {
                      return Qvd_ns::AudioRangeBefore(*a, *b);
                  });
    }

    /// A device without this set has no room in it.
    bool Reserve(std::uint32_t count)
    {
        if (!FAllocator)
            return false;
        const std::uint32_t first = FAllocator->GetFirstAddress();
        std::uint32_t start = std::max(first, PasteFirstID);
        if (!Qvd_ns::FindFreeRange(start, count, FRanges, first + FAllocator->GetCount(),
                                   &FReserved))
            return false;
        for (std::uint32_t id = start; id < start + count; ++id)
            FReserved.insert(id);
        return true;
    }

private:
    Qvd_ns::IAudioIDProvider* FAllocator;
    Qvd_ns::TAudioSubRanges FRanges;
    Qvd_ns::TReservedAudioIDs FReserved;
};

/// The device's logic and pot allocations in address order, as the searches walk them, and
/// what this check reserved in each. The lists are copies: the check changes nothing.
class TPasteAddressSpaces
{
public:
    explicit TPasteAddressSpaces(Qvd_ns::IAllocProvider* space)
    {
        if (!space)
            return;
        FLogicCapacity = static_cast<std::uint32_t>(space->GetLogicCapacity());
        FPotCapacity = static_cast<std::uint32_t>(space->GetPotCapacity());
        FLogic = space->GetAllocatedLogicProviders();
        FPots = space->GetAllocatedPotProviders();
        Qvd_ns::SortLogicProviderIDs(FLogic);
        Qvd_ns::SortPotProviders(FPots);
    }

    bool ReserveLogic(std::uint16_t count)
    {
        std::uint16_t start = PasteFirstID;
        return Qvd_ns::FindFreeLogicRange(start, count, FLogicCapacity, FLogic, &FLogicReserved)
               && Take(FLogicReserved, start, count);
    }

    bool ReservePot(std::uint16_t count)
    {
        std::uint16_t start = PasteFirstID;
        return Qvd_ns::FindFreePotRange(start, count, FPotCapacity, FPots, &FPotReserved)
               && Take(FPotReserved, start, count);
    }

private:
    static bool Take(Qvd_ns::TReservedAddresses& reserved, std::uint16_t start, std::uint16_t count)
    {
        for (std::uint32_t address = start; address < std::uint32_t{start} + count; ++address)
            reserved.insert(static_cast<std::uint16_t>(address));
        return true;
    }

    // Without an address space nothing fits.
    std::uint32_t FLogicCapacity = 0;
    std::uint32_t FPotCapacity = 0;
    Qvd_ns::TLogicProviderIDs FLogic;
    Qvd_ns::TPotProviderIDs FPots;
    Qvd_ns::TReservedAddresses FLogicReserved;
    Qvd_ns::TReservedAddresses FPotReserved;
};

/// The id spaces of the target device, each searched as if the blocks found so far were
/// taken.
class TPasteIDSpaces
{
public:
    explicit TPasteIDSpaces(Qvd_ns::IBaseDevice& device)
        : FInputs(device.GetInputIDProvider())
        , FOutputs(device.GetOutputIDProvider())
        , FAddresses(device.AsAllocProvider())
    {}

    /// Whether the entry's provider finds a block; a provider of another type than the kind
    /// names takes no room.
    bool Fits(const Bo_ns::TListObject& entry)
    {
        auto* provider = entry.GetObject<Bo_ns::IQXMClass>();
        switch (entry.GetID()) {
        case PasteInputAudioIDs:
        case PasteOutputAudioIDs: {
            auto* range = dynamic_cast<Qvd_ns::IAudioIDProvider*>(provider);
            TPasteAudioSpace& space = entry.GetID() == PasteInputAudioIDs ? FInputs : FOutputs;
            return !range || space.Reserve(range->GetCount());
        }
        case PasteLogicIDs: {
            auto* range = dynamic_cast<Qvd_ns::ILogicProviderID*>(provider);
            return !range || FAddresses.ReserveLogic(range->GetCount());
        }
        case PastePotIDs: {
            auto* range = dynamic_cast<Qvd_ns::IPotProviderID*>(provider);
            return !range || FAddresses.ReservePot(range->GetCount());
        }
        default:
            return true;
        }
    }

private:
    TPasteAudioSpace FInputs;
    TPasteAudioSpace FOutputs;
    TPasteAddressSpaces FAddresses;
};

}  // namespace

bool TEditControllerQVBOBase::CanAllocatePastedIDs(Bo_ns::IBlockObject* target)
{
    // Outside a device there is no id space to run out of.
    Qvd_ns::IBaseDevice* device = Qvd_ns::FindParentDevice(target);
    if (!FClipboard || !device)
        return true;
    Bo_ns::TObjectsList sources(u"PastSrcObjs", nullptr);
    FClipboard->CopyObjects(sources);
    Bo_ns::TObjectsList providers;
    for (const Bo_ns::TListObject& source : sources) {
        if (auto* object = dynamic_cast<Qvd_ns::TQVObject*>(source.GetEditObject()))
            object->CollectItemIDs(providers, PasteAllocatingProviders, true);
    }
    TPasteIDSpaces spaces(*device);
    return std::all_of(providers.begin(), providers.end(),
                       [&spaces](const Bo_ns::TListObject& entry) { return spaces.Fits(entry); });
}

}  // namespace Qvlogic_ns
