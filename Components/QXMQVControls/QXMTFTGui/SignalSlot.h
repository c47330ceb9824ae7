#pragma once

// The receiving end of the renderer's signals. ISlot and ISignal are declared with the renderer
// interface, so the program and the render library share one definition.

#include <StandIns/TFTRender/QxmTftApi.h>

#include <cstdint>
#include <memory>
#include <set>

namespace Qxm::Signalslot {

/// The signals a slot is attached to, each once, and the slot's name (a literal, not owned).
struct TSlotData
{
    explicit TSlotData(const char* name)
        : Name(name)
    {}

    std::set<ISignal*> Signals;
    const char* Name;
};

/// A slot that remembers its signals and detaches from all of them when it is destroyed, so a
/// signal never calls a slot that no longer exists.
class TBaseSlot : public ISlot
{
public:
    explicit TBaseSlot(const char* name);
    ~TBaseSlot() override;
    TBaseSlot(const TBaseSlot&) = delete;
    TBaseSlot& operator=(const TBaseSlot&) = delete;

    /// Null → 0; a signal already connected → 0; else the signal's attach result.
    std::int32_t Connect(ISignal* signal) override;
    /// Detaches from a connected signal; nothing for any other.
    void Disconnect(ISignal* signal) override;
    void Destroy() override;

    const char* GetName() const { return FData->Name; }
    bool IsConnected(ISignal* signal) const { return FData->Signals.count(signal) != 0; }

private:
    std::unique_ptr<TSlotData> FData;
};

/// A slot that calls a member function of its receiver with the signal's two numbers.
template <typename T>
class TSlot : public TBaseSlot
{
public:
    using THandler = std::int32_t (T::*)(std::int32_t a, std::int32_t b);

    TSlot(T* receiver, THandler handler, const char* name)
        : TBaseSlot(name)
        , FReceiver(receiver)
        , FHandler(handler)
    {}

    std::int32_t Invoke(std::int32_t a, std::int32_t b) override
    {
        return (FReceiver->*FHandler)(a, b);
    }

private:
    T* FReceiver;
    THandler FHandler;
};

}  // namespace Qxm::Signalslot
