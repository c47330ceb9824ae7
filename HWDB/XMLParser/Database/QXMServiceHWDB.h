#pragma once

#include <Platform/Base/Guid.h>
#include <QXMUtil/App/AppService.h>

#include <cstdint>

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Qxmutil_ns {
class IQXMApp;
}  // namespace Qxmutil_ns

namespace Hwinfo_ns {

/// The class id of the hardware-database service.
extern const Platform::TGUID ClassID_TQXMServiceHWDB;

/// The hardware-database component as the application's other parts see it.
class IQXMServiceHWDB
{
public:
    virtual ~IQXMServiceHWDB() = default;
    virtual Qxmutil_ns::IQXMAppService* AsService() = 0;
    /// The database; null until the service started.
    virtual Bo_ns::IHWInfoDB* GetHWInfoDB() = 0;
    /// Adds or removes a member of the source set the database starts from; members outside
    /// 0 to 4 are ignored.
    virtual void SetSource(std::uint8_t member, bool include) = 0;
};

/// The application component that owns the hardware database: its start creates the global
/// database from the source set and the file "HWInfo.qhi" of the working directory, its stop
/// destroys it.
class TQXMServiceHWDB : public Qxmutil_ns::TQXMAppServiceBase, public IQXMServiceHWDB
{
public:
    /// The default external database file, looked for in the working directory.
    static constexpr char16_t DefaultExternalFile[] = u"HWInfo.qhi";

    /// A new service with an empty source set; null, with the reason logged, when it cannot
    /// be built.
    static TQXMServiceHWDB* Create();
    /// Deletes the service; null counts as deleted. False, logged, when deletion failed.
    static bool Delete(TQXMServiceHWDB* service);

    TQXMServiceHWDB();
    ~TQXMServiceHWDB() override;

    /// Creates the database and answers to the service's class id from then on; true also
    /// when none of the sources loaded (the database logs that).
    bool StartService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    /// Destroys the database.
    bool StopService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;

    Qxmutil_ns::IQXMAppService* AsService() override { return this; }
    Bo_ns::IHWInfoDB* GetHWInfoDB() override { return FHWInfoDB; }
    void SetSource(std::uint8_t member, bool include) override;
    std::uint8_t GetSources() const { return FSources; }

private:
    Bo_ns::IHWInfoDB* FHWInfoDB = nullptr;
    std::uint8_t FSources = 0;
};

/// Sets the three sources the application's database service starts from; nothing happens
/// when the application has no such service.
void SetHWDBSources(Qxmutil_ns::IQXMApp& app, bool xml, bool compiledIn, bool externalFile);

}  // namespace Hwinfo_ns
