#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/App/AppService.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>

#include <cstdint>
#include <memory>
#include <span>

namespace Inst_ns {

class TQXMInstallerDB;
class TQXMInstallItem;

/// The application component (class id QXMInstallerClassID) that owns the support-file container
/// and writes support files into the per-user support folder on request.
class TQXMInstaller : public Qxmutil_ns::TQXMAppServiceBase, public Qxmutil_ns::IQXMInstaller
{
public:
    TQXMInstaller();
    ~TQXMInstaller() override;

    bool StartService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool StopService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;

    /// Creates the database and reads the program's container; false, logged, on failure.
    bool Init();
    /// Init with the container's bytes instead of the program's resource.
    bool InitFrom(std::span<const std::byte> container);

    // IQXMInstaller
    void* GetObject() override { return this; }
    IQXMInstallerDB* GetInstallerDB() override;
    void InstallSetup() override;
    Platform::TMemoryStream* GetFileData(std::uint32_t id) override;
    bool CopyFileData(std::uint32_t id, Platform::TStream* stream) override;
    bool GetItemVersion(std::uint32_t id, std::uint32_t& version) override;
    bool Install(std::uint32_t id) override;
    bool GetInstallPath(std::uint32_t id, Platform::UString& path) override;

    /// The database, for tests that fill it; null outside a start.
    TQXMInstallerDB* GetDB() { return FDB.get(); }

    /// Writes the bytes to the path unless an installed copy has the same size and CRC-32;
    /// throws EQXMInstallerErr, EQXMInstallerDllLoadedErr or EStreamError.
    static void InstallUpdateDll(Platform::TMemoryStream* data,
                                 const Platform::UString& path,
                                 std::uint32_t version,
                                 std::uint32_t crc,
                                 bool program);
    /// The support folder, created 0700 with its parents and checked to be this user's and
    /// writable.
    static Platform::UString GetQXMTempDir();

private:
    TQXMInstallItem* FindItem(std::uint32_t id) const;

    std::unique_ptr<TQXMInstallerDB> FDB;
};

/// The component list's functions: a new service (null, logged, when it cannot be made) and
/// its destruction.
TQXMInstaller* CreateInstallerService();
bool DestroyInstallerService(Qxmutil_ns::IQXMAppService* service);

}  // namespace Inst_ns
