#pragma once

#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TItemIDProvider;
}

namespace Qvd_ns {

/// A person who may log on at the project's devices, as other objects reach it.
class IDeviceUser
{
public:
    virtual ~IDeviceUser() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// One user of the project's devices: a PIN, the authorisation groups, the automatic lock time
/// and whether the device shows the name. The user provides an id of the scheme "User" (its
/// object id, from 0x8001), so that other objects can refer to it. The PIN is kept as the
/// devices need it and is never offered to the search.
class TDeviceUser : public TQVObject, public IDeviceUser, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDeviceUser")

    /// Bit of the flags byte behind "DisplayUserName".
    static constexpr std::uint8_t DisplayUserNameBit = 0x80;
    /// Data older than this numbered its users from 1; they get bit 15 when read.
    static constexpr std::int64_t UserIDVersion = 0x08000800;

    /// The parent is the administration's user list inside a project: the id provider takes
    /// its id space from the list and its register from the project.
    explicit TDeviceUser(Bo_ns::IBlockObject* parent);
    /// Frees the provider first, which leaves the project's item register.
    ~TDeviceUser() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with "ObjectLabel" and the property list; users of older data are given
    /// bit 15 in their id.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"User"; }
    /// "(User n)" with the id less bit 15: user 0x8003 shows 3.
    Platform::UString GetName() const override;
    /// A user's default label is stored like a label of its own.
    std::uint32_t GetEditFlags() const override { return 1; }
    /// "AuthGroup" and "DisplayUserName" only; true.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    IQVObject* AsQVO() override { return this; }
    /// A new id by the scheme.
    void AssignNewItemID();
    /// The references of other objects to the user's id let go of it.
    void ClearItemIDReferences();
    Bo_ns::IItemIDProvider* GetItemIDProvider() override;

    std::uint8_t GetFlags() const { return FFlags; }

private:
    void AddFixedProperties();

    std::uint8_t FFlags = 0;
    std::unique_ptr<Bo_ns::TItemIDProvider> FUserIDProvider;
};

}  // namespace Qvd_ns
