#pragma once

#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class TQVIDProvider;

/// The project's user administration: the authorisation groups, the device users and the
/// provider that stands for any user.
class IAdministration
{
public:
    virtual ~IAdministration() = default;

    virtual IQVObject* AsQVO() = 0;
    /// Every group present gets its default name.
    virtual void UpdateAuthGroupLabels() = 0;
    /// The group's label; "STR_NOT_LOGGEDIN" in the current language past the last group.
    virtual Platform::UString GetAuthGroupName(std::uint32_t index) = 0;
    virtual TQVObjectVec& GetDeviceUsers() = 0;
    virtual TQVObjectVec& GetAuthGroups() = 0;
    /// Sizes the groups to the project's limit and makes the "Any User" provider.
    virtual void CreateAnyUserProvider() = 0;
};

/// The administration, the global data's child 10. A user's properties (its PIN among them)
/// leave it only through the user's own IO: no text or trace line of it shows them.
class TAdministration : public TQVObject, public IAdministration
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAdministration")

    static constexpr std::uint32_t BID_AuthGroups = 2;
    static constexpr std::uint32_t BID_DeviceUsers = 3;
    static constexpr std::uint32_t AnyUserID = 15;
    static constexpr std::uint32_t AnyUserSchemeNumber = 99;
    /// The "Auth group" schema has the ids 0 to 7.
    static constexpr std::uint32_t MaxAuthGroups = 8;

    TAdministration(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TAdministration() override;

    IQVObject* AsQVO() override { return this; }
    void UpdateAuthGroupLabels() override;
    Platform::UString GetAuthGroupName(std::uint32_t index) override;
    TQVObjectVec& GetDeviceUsers() override { return FDeviceUsers; }
    TQVObjectVec& GetAuthGroups() override { return FAuthGroups; }
    void CreateAnyUserProvider() override;
    /// Null until CreateAnyUserProvider.
    TQVIDProvider* GetAnyUserProvider() const { return FAnyUser.get(); }

    /// An empty "Values", then "&AuthGroups" and "&DeviceUsers" unless the filter skips
    /// optional sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// A project read with fewer or more groups gets the limit's number again.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetInfoText() const override { return u"Administration"; }

private:
    /// "RESOURCE.MAX_AUTH_GROUPS", cut to the schema's eight ids with a log line.
    std::uint32_t AuthGroupCount();
    void ResizeAuthGroups();

    TQVObjectVec FAuthGroups;
    TQVObjectVec FDeviceUsers;
    std::unique_ptr<TQVIDProvider> FAnyUser;
};

}  // namespace Qvd_ns
