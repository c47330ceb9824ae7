#pragma once

#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
class TBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {

class IVirtualMixer;
template <class I>
class TQVRedirector;

/// A collection of key carriers that stand in a vector of their owner.
class IKeyCarrierCollector
{
public:
    virtual ~IKeyCarrierCollector() = default;

    virtual IKeyCarrier* AsKeyCarrier() = 0;
    virtual IQVRedirector* AsRedirector() = 0;
    /// Appends a new carrier to the vector; null at the limit of carriers.
    virtual IKeyCarrier* InsertCarrier() = 0;
    /// The vector of the carriers; null without one.
    virtual Bo_ns::IBOBaseVector* GetTargetVector() = 0;
    virtual const Bo_ns::IBOBaseVector* GetTargetVector() const = 0;
};

/// The carriers of virtual keys in a vector of their owner (a device, a mixer, a TFT view),
/// as one carrier that holds no keys of its own: it counts and finds the keys of the carriers
/// it takes, adds and deletes whole carriers (a virtual key carrier holds one key), and lists the
/// carriers to the editors through its redirector. Under a mixer only that mixer's carriers
/// are taken; elsewhere all of them. The vector is not owned.
class TKeyCarrierCollector : public TKeyCarrier, public IKeyCarrierCollector, public IQVRedirector
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TKeyCarrierCollector")

    /// flag: the block options of the carrier part, 0 for devices and mixers, 2 for TFT
    /// views. The target may still be under construction: it is only stored here.
    TKeyCarrierCollector(Bo_ns::IBlockObject* parent,
                         Bo_ns::TBOBaseVector* target,
                         std::uint8_t flag);
    ~TKeyCarrierCollector() override;

    /// Nothing: the keys are stored with their carriers.
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    /// "(unknown)"; a TFT view keeps the text of its kind, its label.
    Platform::UString GetInfoText() const override;

    /// The key at that position across the taken carriers; null from the total on (a
    /// negative index counts as a large one).
    IKey* GetKeyAt(std::int32_t index) override;
    /// The key's position across the taken carriers, as GetKeyAt counts; -1 for none.
    std::int32_t IndexOfKey(const IKey* key) override;
    std::int32_t GetKeyCount() override;
    /// Key 1 of the vector's carrier with that id, made when it has none; null without it.
    IKey* InsertKey(std::uint32_t id, bool flag) override;
    /// The carrier of the key, with the carrier's key, taken out of the vector and
    /// destroyed; the caller's pointer becomes null. False, changing nothing, for a pointer
    /// that is no live key or a key whose carrier is not in the vector; false with the pointer
    /// cleared for a key without carrier.
    bool DeleteCarrier(IKey*& key);
    bool DeleteKey(IKey*& key) override { return DeleteCarrier(key); }

    IKeyCarrier* AsKeyCarrier() override { return this; }
    IQVRedirector* AsRedirector() override { return this; }
    /// Null when the vector holds "RESOURCE.MAX_VIRTUAL_KEYS" carriers already (the
    /// carriers of every mixer count); else records "Insert VKey Carrier" on the vector and
    /// appends a carrier, which gets an unused id up to the limit and the collection's mixer
    /// (0 without one).
    IKeyCarrier* InsertCarrier() override;
    Bo_ns::IBOBaseVector* GetTargetVector() override;
    const Bo_ns::IBOBaseVector* GetTargetVector() const override;

    /// A collection belongs to no mixer.
    std::uint8_t GetMixerID() const override { return NoMixer; }
    /// The owner when it is a mixer; null otherwise.
    IVirtualMixer* GetVirtualMixer() override;

    // The list face, answered by the redirector.
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override;
    Bo_ns::IBlockObject* GetTarget() const override;
    std::uint32_t Count() const override;
    Bo_ns::IQXMEditObject* GetElement(std::uint32_t index) const override;
    std::uint32_t IndexOf(const Bo_ns::IQXMEditObject* object) const override;
    void FillList(Bo_ns::TObjectsList* list) const override;
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override;
    void Sort(int kind) override;
    std::uint32_t TargetIndex(std::uint32_t index) const override;
    Bo_ns::IBlockObject* AsBO() override { return this; }
    IQVRedirector* AsQVRedirector() override { return this; }

private:
    /// The vector's carriers this collection takes, in vector order.
    std::vector<IKeyCarrier*> TakenCarriers();
    /// Saves the vector in the open undo step of the project.
    void RecordEdit(const char16_t* text);

    Bo_ns::TBOBaseVector* FTarget;
    std::unique_ptr<TQVRedirector<IKeyCarrier>> FRedirector;
};

}  // namespace Qvd_ns
