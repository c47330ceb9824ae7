/*
 * Fills in the fakes and wires the fixture: the device becomes a child of the project, is entered
 * under its number, acts as its own allocation provider and gets the fake encoder list, which owns
 * the encoders it makes and hands out plain pointers.
 */
#include "PotFixture.h"

namespace PotTesting {

TFakeEncoder::TFakeEncoder(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
{}

bool TFakeEncoder::SetLabel(Platform::UStringView label)
{
    Label = Platform::UString(label);
    return true;
}

TFakeEncoders::TFakeEncoders(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, 30, false, 0)
{}

Qvd_ns::IEncoder* TFakeEncoders::GetByID(std::uint32_t id)
{
    const auto found = Encoders.find(id);
    return found == Encoders.end() ? nullptr : found->second.get();
}

Qvd_ns::IEncoder* TFakeEncoders::Add(std::uint32_t id)
{
    auto& slot = Encoders[id];
    // A second Add with the same id destroys the encoder held there, so earlier pointers to it
    // dangle.
    slot = std::make_unique<TFakeEncoder>(this, id);
    return slot.get();
}

std::int32_t TFakeEncoders::DeleteByID(std::uint32_t id)
{
    return Encoders.erase(id) != 0 ? 1 : 0;
}

PotFixture::PotFixture()
{
    (void)Device.SetParent(&Project);
    Project.Devices[DeviceNumber] = &Device;
    Device.AllocProvider = &Device;
    Device.Encoders = &Encoders;
}

}  // namespace PotTesting
