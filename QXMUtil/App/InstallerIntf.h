#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Platform {
class TMemoryStream;
class TStream;
}  // namespace Platform

namespace Inst_ns {
class IQXMInstallerDB;
}

namespace Qxmutil_ns {

/// The support-file installer service as the application object hands it out; the installer
/// component implements it. Support files are named by their ids in the container.
class IQXMInstaller
{
public:
    virtual ~IQXMInstaller() = default;

    /// The service object itself.
    virtual void* GetObject() = 0;
    /// The installer database; null before the start.
    virtual Inst_ns::IQXMInstallerDB* GetInstallerDB() = 0;
    /// Runs every setup program of the container silently, one after the other.
    virtual void InstallSetup() = 0;
    /// The file's bytes; null when there is no such item.
    virtual Platform::TMemoryStream* GetFileData(std::uint32_t id) = 0;
    /// Copies all of the file's bytes into the stream at its position; false without stream
    /// or bytes.
    virtual bool CopyFileData(std::uint32_t id, Platform::TStream* stream) = 0;
    virtual bool GetItemVersion(std::uint32_t id, std::uint32_t& version) = 0;
    /// True when the file is installed and current; false for an unknown id or a type that
    /// is not installed this way. Throws when the file cannot be installed.
    virtual bool Install(std::uint32_t id) = 0;
    /// The file's place in the support folder; false when there is no such item.
    virtual bool GetInstallPath(std::uint32_t id, Platform::UString& path) = 0;
};

}  // namespace Qxmutil_ns
