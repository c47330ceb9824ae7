#pragma once

#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Mixers/MixerMemberView.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
class TBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {

class IVirtualMixer;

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

/// The carriers of virtual keys in a vector of their owner (a device, a mixer), as one
/// carrier that holds no keys of its own: it adds and deletes whole carriers, each of which
/// holds one key. The vector is not owned; a device keeps one collection over its list of
/// virtual key carriers.
class TKeyCarrierCollector : public TKeyCarrier,
                             public IKeyCarrierCollector,
                             public TMixerMemberView
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TKeyCarrierCollector")

    /// flag: the block options of the carrier part, 0 for devices and mixers.
    TKeyCarrierCollector(Bo_ns::IBlockObject* parent,
                         Bo_ns::TBOBaseVector* target,
                         std::uint8_t flag);
    ~TKeyCarrierCollector() override;

    /// Nothing: the keys are stored with their carriers.
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    /// The carrier of the key, with the carrier's key, taken out of the vector and
    /// destroyed; the caller's pointer becomes null. False, changing nothing, for a key that
    /// no carrier of the vector holds.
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

    /// The owner when it is a mixer; null otherwise.
    IVirtualMixer* GetVirtualMixer() override;

    Bo_ns::IBlockObject* GetTarget() const override;
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    IQVRedirector* AsQVRedirector() override { return this; }

protected:
    Bo_ns::TBOBaseVector* GetShownVector() const override { return FTarget; }
    /// The carriers of the owning mixer; 0, as new carriers get, without one.
    std::uint8_t GetShownMixerID() const override;

private:
    /// Saves the vector in the open undo step of the project.
    void RecordEdit(const char16_t* text);
    /// The vector's element that holds the key; pointers are compared only. Null when none
    /// does.
    Bo_ns::IBlockObject* FindCarrierOf(const IKey* key) const;

    Bo_ns::TBOBaseVector* FTarget;
};

}  // namespace Qvd_ns
