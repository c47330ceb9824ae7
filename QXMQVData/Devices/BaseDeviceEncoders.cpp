#include <Platform/Text/Format.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Keys/FaderEncoder.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t NoEncoderBus = 0;

// The value's own text setter reads the text form "id text"; a bus name is the text alone.
void SetBusNameText(TEncoderBusName& value, Platform::UStringView text)
{
    (void)value.TBString<TBaseDevice::EncoderBusNameLength>::SetText(text);
}

}  // namespace

Platform::UString TBaseDevice::GetEncoderBusName(std::uint32_t bus)
{
    if (bus == NoEncoderBus)
        return u"(not selected)";
    for (const TEncoderBusName& name : FEncoderBusNames) {
        if (name.GetIDValue() == bus)
            return name.GetText();
    }
    return Platform::Format(u"Encoder bus %u", bus);
}

bool TBaseDevice::SetEncoderBusName(std::uint32_t bus, Platform::UStringView name)
{
    auto found = FEncoderBusNames.begin();
    while (found != FEncoderBusNames.end() && found->GetIDValue() != bus)
        ++found;
    // Also a rename to the present name is a step of its own.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FEncoderBusNames, u"Edit Encoder Bus Name", u"", u"");
    if (name.empty()) {
        if (found != FEncoderBusNames.end())
            (void)FEncoderBusNames.Delete(found);
        return true;
    }
    if (found != FEncoderBusNames.end()) {
        SetBusNameText(*found, name);
        return true;
    }
    TEncoderBusName added;
    added.SetID(bus);
    SetBusNameText(added, name);
    (void)FEncoderBusNames.Insert(END, added);
    return true;
}

IFaderEncoder* TBaseDevice::GetFaderEncoder(std::int32_t id)
{
    if (id == 0)
        return nullptr;
    const auto blockID = static_cast<std::uint32_t>(id);
    if (auto* found = dynamic_cast<IFaderEncoder*>(FFaderEncoders.GetByID(blockID)))
        return found;
    IBlockObject* added = FFaderEncoders.Insert(END);
    if (!added)
        return nullptr;
    (void)added->SetID(blockID, 0);
    return dynamic_cast<IFaderEncoder*>(added);
}

}  // namespace Qvd_ns
