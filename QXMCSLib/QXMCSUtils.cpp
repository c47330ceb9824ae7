#include "QXMCSUtils.h"

#include <Platform/Io/FileSystem.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <QXMUtil/Files/FileUtils.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <array>
#include <utility>

namespace QXMCC {

namespace {

constexpr std::uint32_t LocateLog = Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelWarning;

// The outside names of the programs the client puts in place, and the names they have here.
// Every location appends the name through this table, so the registered file's own name never
// decides where a new copy goes.
constexpr std::array<std::pair<Platform::UStringView, Platform::UStringView>, 1> ProgramNames{{
    {u"QXMCS.exe", u"qxmcs-standin"},
}};

Platform::UString MappedProgramName(Platform::UStringView outsideName)
{
    for (const auto& [outside, here] : ProgramNames)
        if (outside == outsideName)
            return Platform::UString(here);
    return Platform::UString(outsideName);
}

// Method 0. False when the registered folder cannot take the file (the caller's fallback);
// a missing or empty key leaves the path empty and lets the folder test decide.
bool PathFromLocalServerKey(Platform::UString& path)
{
    const Platform::UString key(LocalServerKey());
    Platform::TRegistry registry(Platform::KEY_READ);
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    Qxminfo_ns::LogMessage(
        LocateLog,
        u"QXMCC::GetCSPathToInstall -> try to read current install path from LocalServer-key(%s) "
        u"...",
        key);
    if (!registry.KeyExists(key)) {
        Qxminfo_ns::LogMessage(
            LocateLog,
            u"QXMCC::GetCSPathToInstall -> failed to access LocalServer-key(%s) in registry", key);
    } else if (!registry.OpenKeyReadOnly(key)) {
        Qxminfo_ns::LogMessage(
            LocateLog, u"QXMCC::GetCSPathToInstall -> failed to open LocalServer-key(%s) for read.",
            key);
    } else {
        Platform::UString value;
        try {
            if (registry.ValueExists(u""))
                value = registry.ReadString(u"");
        } catch (const Platform::ERegistryException&) {
            value.clear();
        }
        if (value.empty()) {
            Qxminfo_ns::LogMessage(LocateLog,
                                   u"QXMCC::GetCSPathToInstall -> got no valid current install "
                                   u"path from LocalServer-key(%s).",
                                   key);
        } else {
            Qxminfo_ns::LogMessage(LocateLog,
                                   u"QXMCC::GetCSPathToInstall -> prepare current install "
                                   u"path(%s) got from LocalServer-key(%s) ...",
                                   value, key);
            Platform::UString folder = Platform::ExtractFilePath(value);
            Platform::UString longFolder;
            if (!folder.empty() && Platform::GetLongPathName(folder, longFolder))
                folder = longFolder.ends_with(u'/') ? longFolder : longFolder + u'/';
            path = folder + ServerFileName();
        }
    }
    if (Qxmutil_ns::CanWriteDirectory(path))
        return true;
    Qxminfo_ns::LogMessage(
        LocateLog,
        u"GetCSPathToInstall -> got invalid directory(%s) from LocalServer-key value(%s)",
        Platform::ExtractFilePath(path), path);
    return false;
}

}  // namespace

Platform::UString CSPathToInstallTypeName(CSPathToInstallType method)
{
    switch (method) {
    case csi_RegLocalSeverV4:
        return u"csi_RegLocalSeverV4";
    case csi_AppDirectory:
        return u"csi_AppDirectory";
    case csi_EnvTempDir:
        return u"csi_EnvTempDir";
    default:
        return u"UNKOWN CSPathToInstallType";
    }
}

Platform::UStringView LocalServerKey()
{
    return u"CLSID\\{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}\\LocalServer32";
}

Platform::UString ServerFileName()
{
    return MappedProgramName(u"QXMCS.exe");
}

Platform::UString GetCSPathToInstall(CSPathToInstallType method, CSPathToInstallType fallback)
{
    Platform::UString path;
    CSPathToInstallType current = method;
    bool fallbackTried = false;
    for (;;) {
        path.clear();
        bool failed = false;
        switch (current) {
        case csi_RegLocalSeverV4:
            failed = !PathFromLocalServerKey(path);
            break;
        case csi_AppDirectory:
            path = Platform::ExtractFilePath(Platform::GetModuleFileName()) + ServerFileName();
            break;
        case csi_EnvTempDir: {
            // The support folder is private to the user; one that others could write is no
            // place for a program that will be started.
            const Platform::UString folder = Platform::SupportFolderPath();
            if (Platform::CreatePrivateFolder(folder) && Platform::IsPrivateFolder(folder))
                path = folder + ServerFileName();
            break;
        }
        default:
            break;
        }
        if (!failed)
            break;
        Qxminfo_ns::LogMessage(
            LocateLog, u"QXMCC::GetCSPathToInstall -> failed to calculate path through method(%s)",
            CSPathToInstallTypeName(current));
        if (fallbackTried || fallback == csi_None || fallback == current)
            break;
        fallbackTried = true;
        current = fallback;
        Qxminfo_ns::LogMessage(
            LocateLog,
            u"QXMCC::GetCSPathToInstall -> try calculate path through fallback method(%s)",
            CSPathToInstallTypeName(current));
    }
    if (!Qxmutil_ns::CanWriteDirectory(path))
        return Platform::UString();
    return path;
}

}  // namespace QXMCC
