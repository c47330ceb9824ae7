/*
 * Keeps the set of signals each slot is attached to, so a second connect attaches nothing and
 * destruction detaches whatever is left.
 */
#include <Components/QXMQVControls/QXMTFTGui/SignalSlot.h>

namespace Qxm::Signalslot {

TBaseSlot::TBaseSlot(const char* name)
    : FData(std::make_unique<TSlotData>(name))
{}

TBaseSlot::~TBaseSlot()
{
    // Disconnect erases the entry it is given, so the set shrinks each round and the loop ends.
    while (!FData->Signals.empty())
        Disconnect(*FData->Signals.begin());
}

std::int32_t TBaseSlot::Connect(ISignal* signal)
{
    if (!signal || !FData->Signals.insert(signal).second)
        return 0;
    return signal->Attach(this);
}

void TBaseSlot::Disconnect(ISignal* signal)
{
    if (!signal || FData->Signals.erase(signal) == 0)
        return;
    signal->Detach(this);
}

void TBaseSlot::Destroy()
{
    delete this;
}

}  // namespace Qxm::Signalslot
