#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A named location of the installation.
class ILocationName
{
public:
    virtual ~ILocationName() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The face through which the location's provider, and so its id, is reached.
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
};

/// A named location of the installation, which units refer to by its id in the scheme
/// "Location": that id is the location's block id in the project's location vector.
class TLocationName : public TQVObject, public ILocationName, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLocationName")

    /// The number of the item-id scheme "Location".
    static constexpr std::uint32_t SchemeNumber = 98;

    /// Outside a project the provider has no register or id space.
    explicit TLocationName(Bo_ns::IBlockObject* parent);
    /// The provider leaves the project's item register before the base goes.
    ~TLocationName() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "Label" alone; the id is the block's.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"LOC"; }
    /// A free id of the project's location vector.
    void SetDefaults() override;
    /// The units that name the location name none afterwards.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
};

}  // namespace Qvd_ns
