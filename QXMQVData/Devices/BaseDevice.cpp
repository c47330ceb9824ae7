#include "BaseDevice.h"

#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Project/QVProject.h>

#include <vector>

namespace Qvd_ns {

namespace {

// A device's two allocators span its whole address space of each direction.
constexpr std::uint32_t AllocatorCount = 0x7FFF;
constexpr std::uint32_t InputAllocatorID = 64;
constexpr std::uint32_t OutputAllocatorID = 65;

TAudioIDCreationInfo AllocatorInfo(bool output)
{
    return TAudioIDCreationInfo(0, AudioFormatBaseAddrRange, AllocatorCount, output, 0, 0, false);
}

// Both name the same signal: device, address and direction, and neither range spans a base
// address.
bool SameSignal(const TAudioID& reference, const TAudioID& id)
{
    return reference.GetDeviceID() == id.GetDeviceID() && reference.GetAddress() == id.GetAddress()
           && reference.IsOutput() == id.IsOutput()
           && reference.GetFormat() != AudioFormatBaseAddrRange
           && id.GetFormat() != AudioFormatBaseAddrRange;
}

}  // namespace

TBaseDevice::TBaseDevice(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t options)
    : TAllocProvider(parent, id, options)
{
    const TAudioIDCreationInfo input = AllocatorInfo(false);
    const TAudioIDCreationInfo output = AllocatorInfo(true);
    FInputAllocator = std::make_unique<TAudioIDProvider>(this, &input, InputAllocatorID);
    FOutputAllocator = std::make_unique<TAudioIDProvider>(this, &output, OutputAllocatorID);
}

TBaseDevice::~TBaseDevice()
{
    FOutputAllocator.reset();
    FInputAllocator.reset();
}

IAudioIDProvider* TBaseDevice::GetOutputAllocator()
{
    return FOutputAllocator.get();
}

IAudioIDProvider* TBaseDevice::GetInputAllocator()
{
    return FInputAllocator.get();
}

std::int32_t TBaseDevice::RemoveAudioID(const TAudioID& id)
{
    IQVProject* project = GetProject();
    Bo_ns::TValueRegister* registered = project ? project->GetRegisteredValues(2) : nullptr;
    if (!registered)
        return 0;
    Bo_ns::IUndoManager* undo = project->GetUndoManager();
    // Clearing a reference may make the project's callbacks drop others.
    const std::vector<Bo_ns::IRegisteredValue*> values(registered->begin(), registered->end());
    std::int32_t removed = 0;
    for (Bo_ns::IRegisteredValue* value : values) {
        auto* reference = registered->contains(value) ? dynamic_cast<TAudioID*>(value) : nullptr;
        if (!reference || !reference->IsSet() || reference == &id)
            continue;
        const bool typed = reference->GetProviderKind() != 0 || !reference->GetDataName().empty();
        if (!(typed && SameSignal(*reference, id)) && reference->GetValue() != id.GetValue())
            continue;
        if (undo)
            undo->SaveObject(reference->GetOwner(), u"Remove AudioID", u"", u"");
        reference->Clear();
        ++removed;
    }
    return removed;
}

}  // namespace Qvd_ns
