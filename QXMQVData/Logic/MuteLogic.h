#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A mute logic of a device's audio system.
class IMuteLogic
{
public:
    virtual ~IMuteLogic() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// A numbered, labelled item of the audio system that channels name in their mute-logic bit
/// sets; it provides its id in the scheme "Mute Logic".
class TMuteLogic : public TQVObject, public IMuteLogic, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TMuteLogic")

    /// The number of the item-id scheme "Mute Logic".
    static constexpr std::uint32_t SchemeNumber = 31;

    /// Outside a project (a copy made through a stream) the provider has no parent, register
    /// or id space.
    explicit TMuteLogic(Bo_ns::IBlockObject* parent);
    /// The provider leaves the project's item register before the base goes.
    ~TMuteLogic() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The label as "ObjectLabel", nothing else: the id is the vector's child id.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"ML"; }
    /// A new id of the scheme.
    void SetDefaults() override;
    /// Clears every reference to the mute logic and its bit in every id bit set.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

}  // namespace Qvd_ns
