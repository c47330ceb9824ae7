#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A PGM routing rule of a virtual mixer.
class IPGMRoutingRule
{
public:
    virtual ~IPGMRoutingRule() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual IVirtualMixerVirtualChild* AsVirtualMixerChild() = 0;
    /// False, recording nothing, when both halves are the stored ones.
    virtual bool SetPGMDeny(std::uint32_t low, std::uint32_t high) = 0;
    /// One bit per PGM bus whose routing the rule denies.
    virtual std::uint64_t GetPGMDeny() const = 0;
};

/// The denied PGM bus routings of a mixer's rule, which fader channels, keys and logics name
/// by its rule id. The rule belongs to the mixer whose vector holds it.
class TPGMRoutingRule : public TQVObject,
                        public TVirtualMixerVirtualChild,
                        public IPGMRoutingRule,
                        public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TPGMRoutingRule")

    /// The number of the item-id scheme "PGMRouting".
    static constexpr std::uint32_t SchemeNumber = 79;
    static constexpr std::uint32_t DenyID = 2;

    explicit TPGMRoutingRule(Bo_ns::IBlockObject* parent);
    ~TPGMRoutingRule() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the label, then the mask as "&PGMDeny" unless the flags ask for the
    /// values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"PGM Rule"; }
    /// From another rule: the label and the mask; never the rule id.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A new rule id.
    void SetDefaults() override;
    /// Gives the rule id back.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    bool SetPGMDeny(std::uint32_t low, std::uint32_t high) override;
    std::uint64_t GetPGMDeny() const override;
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FRuleIDProvider.get(); }

    // The rule lies in its mixer's own vector: membership follows from the place.
    /// The block id of the mixer that holds the rule; 255 outside a mixer.
    std::uint8_t GetMixerID() const override;
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    IVirtualMixer* GetVirtualMixer() override;

private:
    /// The parent's parent, where a rule's mixer stands; null elsewhere.
    IVirtualMixer* ParentMixer() const;

    Bo_ns::TBVVector<std::uint32_t> FDeny;
    std::unique_ptr<Bo_ns::TItemIDProvider> FRuleIDProvider;
};

}  // namespace Qvd_ns
