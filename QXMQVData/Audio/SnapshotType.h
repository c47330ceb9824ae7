#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/ProjectData/GlobalChannel.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A channel snapshot type as other objects see it.
class ISnapshotType
{
public:
    virtual ~ISnapshotType() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() = 0;
};

/// A project-wide channel snapshot type (1 to 20, the scheme "Ch Snapshot type"): its label
/// and the authorisation groups it applies to. Each device says by a snapshot position of the
/// same id at which channel setups the type may be used, and lists the types per setup.
class TSnapshotType : public TQVObject,
                      public ISnapshotType,
                      public Bo_ns::IItemIDProviding,
                      public IGlobalChannel
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSnapshotType")

    static constexpr std::uint32_t SchemeNumber = 82;

    TSnapshotType(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TSnapshotType() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the property list: "Label" and "AuthGroup".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Ch Snap Type"; }
    /// From another type, its label and "AuthGroup".
    bool Assign(const Bo_ns::IQXMClass& source) override;

    /// A free id; none once the twenty are taken.
    void SetDefaults() override;
    /// Takes the type's position out of every device, which list their setups again, and
    /// gives the id back.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FProvider.get(); }

    // The setup lists of the devices see the types as channels of the project.
    Bo_ns::IBlockObject* AsBO() override { return this; }
    std::uint32_t GetChannelID() const override { return GetID(); }
    Platform::UString GetLabel() const override { return TQVObject::GetLabel(); }

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FProvider;
};

}  // namespace Qvd_ns
