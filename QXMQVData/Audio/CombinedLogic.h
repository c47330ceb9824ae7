#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A combined logic as other objects see it.
class ICombinedLogic
{
public:
    virtual ~ICombinedLogic() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// One of the eight numbered logic combinations (0 to 7) of a mixer, which fader channels
/// name in their "CombinedLogic".
class TCombinedLogic : public TQVObject,
                       public ICombinedLogic,
                       public TVirtualMixerVirtualChild,
                       public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCombinedLogic")

    static constexpr std::uint32_t SchemeNumber = 32;

    TCombinedLogic(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TCombinedLogic() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Label" by the property-list IO, without a "Values" block.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"CL"; }

    void SetDefaults() override;
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FProvider.get(); }

    std::uint8_t GetMixerID() const override;
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    IVirtualMixer* GetVirtualMixer() override;

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FProvider;
};

}  // namespace Qvd_ns
