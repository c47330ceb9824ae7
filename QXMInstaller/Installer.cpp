#include "Installer.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/FolderHandle.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Resources/Resources.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMInstaller/InstallErrors.h>
#include <QXMInstaller/InstallFileType.h>
#include <QXMInstaller/InstallerDB.h>
#include <QXMInstaller/Services/LibraryNames.h>
#include <QXMUtil/Files/FileUtils.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <QXMUtil/Process/ShellExecuteThread.h>

namespace Inst_ns {

using Platform::UString;

namespace {

constexpr std::uint32_t CreateErrorFlags = 0x202;
constexpr std::uint32_t ErrorFlags = 0x2002;
constexpr std::uint32_t WarningFlags = 0x2003;
constexpr char16_t WriteTestName[] = u"TEST_QXM_INSTALLER.tmp";
constexpr std::uint16_t SetupTimeoutMs = 30000;

UString FolderOf(const UString& path)
{
    UString folder = Platform::ExtractFilePath(path);
    while (folder.size() > 1 && folder.back() == u'/')
        folder.pop_back();
    return folder;
}

UString FileNameWithoutExtension(const UString& name)
{
    const std::size_t dot = name.rfind(u'.');
    return dot == UString::npos ? name : name.substr(0, dot);
}

// The installed file's bytes when a regular file (not a link) is at the path.
bool ReadInstalledFile(const UString& path, Platform::TMemoryStream& installed)
{
    const Platform::TFolderHandle folder(FolderOf(path));
    if (folder.EntryKind(Platform::ExtractFileName(path)) != Platform::TEntryKind::ekFile)
        return false;
    try {
        installed.LoadFromFile(path);
    } catch (const Platform::EStreamError&) {
        return false;
    }
    return true;
}

void LogVersionDifference(const char16_t* which,
                          const UString& path,
                          std::uint32_t version,
                          std::uint32_t installed)
{
    Qxminfo_ns::LogMessage(WarningFlags, u"TQXMInstaller::InstallUpdateDll%s",
                           Platform::Format(u"Found different Version for %s Module(%s) -> Version "
                                            u"DB-Item/Installed(0x%08x/0x%08x)!",
                                            UString(which), path, version, installed));
}

}  // namespace

TQXMInstaller::TQXMInstaller() = default;

TQXMInstaller::~TQXMInstaller() = default;

TQXMInstaller* CreateInstallerService()
{
    try {
        return new TQXMInstaller();
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(CreateErrorFlags, u"Could not create TQXMInstaller: %s",
                               error.Message());
        return nullptr;
    }
}

bool DestroyInstallerService(Qxmutil_ns::IQXMAppService* service)
{
    delete dynamic_cast<TQXMInstaller*>(service);
    return true;
}

bool TQXMInstaller::StartService(Qxmutil_ns::IQXMApp* /*app*/, const Platform::TGUID& /*classID*/)
{
    return Init();
}

bool TQXMInstaller::StopService(Qxmutil_ns::IQXMApp* /*app*/, const Platform::TGUID& /*classID*/)
{
    if (FDB)
        FDB->Clear();
    FDB.reset();
    return true;
}

bool TQXMInstaller::Init()
{
    return InitFrom(Platform::Resources::Find("10", "256"));
}

bool TQXMInstaller::InitFrom(std::span<const std::byte> container)
{
    try {
        FDB = std::make_unique<TQXMInstallerDB>();
        FDB->LoadFromResourceBytes(container);
        (void)AddClassID(Qxmutil_ns::QXMInstallerClassID);
        return true;
    } catch (const EQXMInstallDataLoadErr& error) {
        Qxminfo_ns::LogMessage(ErrorFlags, u"TQXMInstaller::Init - %s", error.Message());
    } catch (...) {
        Qxminfo_ns::LogMessage(ErrorFlags, u"TQXMInstaller::Init - UNKNOWN ERROR(Exception)!");
    }
    return false;
}

IQXMInstallerDB* TQXMInstaller::GetInstallerDB()
{
    return FDB.get();
}

TQXMInstallItem* TQXMInstaller::FindItem(std::uint32_t id) const
{
    return FDB ? FDB->GetInstallerDataSet().FindItem(id) : nullptr;
}

Platform::TMemoryStream* TQXMInstaller::GetFileData(std::uint32_t id)
{
    TQXMInstallItem* item = FindItem(id);
    return item ? item->GetFileData() : nullptr;
}

bool TQXMInstaller::CopyFileData(std::uint32_t id, Platform::TStream* stream)
{
    Platform::TMemoryStream* data = GetFileData(id);
    if (!stream || !data)
        return false;
    const std::span<const std::uint8_t> bytes = data->Bytes();
    stream->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return true;
}

bool TQXMInstaller::GetItemVersion(std::uint32_t id, std::uint32_t& version)
{
    const TQXMInstallItem* item = FindItem(id);
    if (!item)
        return false;
    version = item->GetVersion();
    return true;
}

bool TQXMInstaller::GetInstallPath(std::uint32_t id, UString& path)
{
    TQXMInstallItem* item = FindItem(id);
    if (!item)
        return false;
    path = LinuxLibraryName(item->GetDestination(true));
    return true;
}

bool TQXMInstaller::Install(std::uint32_t id)
{
    TQXMInstallItem* item = FindItem(id);
    if (!item)
        return false;
    const std::int32_t type = item->GetFileType();
    if (type != dft_ProgrammDLL && type != dft_Exe) {
        Qxminfo_ns::LogMessage(WarningFlags,
                               u"TQXMInstaller::Install - FileType(%s/%i) NOT supported!",
                               UString(GetInstallFileTypeName(type)), type);
        return false;
    }
    // A library is written under the file name this platform loads it by.
    const UString path = LinuxLibraryName(item->GetDestination(true));
    (void)GetQXMTempDir();
    InstallUpdateDll(item->GetFileData(), path, item->GetVersion(), item->GetCRC(),
                     type == dft_Exe);
    return true;
}

void TQXMInstaller::InstallUpdateDll(Platform::TMemoryStream* data,
                                     const UString& path,
                                     std::uint32_t version,
                                     std::uint32_t crc,
                                     bool program)
{
    if (!data)
        throw EQXMInstallerErr(Platform::Format(u"Got no FileData to install for: %s", path));
    const UString folder = FolderOf(path);
    const bool exists = Platform::PathExists(path);
    bool write = true;
    if (exists) {
        // Only a copy of exactly the carried bytes stays: anything else at the place could
        // have been put there to be run or loaded in their stead.
        Platform::TMemoryStream installed;
        if (ReadInstalledFile(path, installed))
            write =
                installed.GetSize() != data->GetSize() || Platform::Crc32(installed.Bytes()) != crc;
    } else {
        try {
            (void)Platform::CreatePrivateFolder(folder);
        } catch (const Platform::Exception& error) {
            throw EQXMInstallerErr(error.Message());
        } catch (...) {
            throw EQXMInstallerErr(Platform::Format(
                u"Unkown Exception. Failed to create destination directory for: %s", path));
        }
        if (Platform::TFolderHandle(folder).IsOpen() == false)
            throw EQXMInstallerErr(
                Platform::Format(u"Failed to create destination directory for: %s", path));
    }
    if (exists) {
        const std::uint32_t installed = Qxmutil_ns::GetFileVersionNumber(path);
        // A newer copy used to be kept; the line still tells of it, though it is replaced.
        if (installed != version && (!write || installed > version))
            LogVersionDifference(u"still installed", path, version, installed);
    }
    if (!write)
        return;
    if (!Qxmutil_ns::CanWriteDirectory(folder + u"/"))
        throw EQXMInstallerErr(Platform::Format(u"Can NOT write directory to install : %s", path));
    if (exists) {
        std::vector<UString> processes;
        const int count = Qxmutil_ns::TQXMProcessInfo::CountModuleLoaded(path, &processes);
        if (count > 0) {
            UString list;
            for (std::size_t i = 0; i < processes.size(); ++i) {
                if (i > 0)
                    list.push_back(u'\n');
                list += processes[i];
            }
            throw EQXMInstallerDllLoadedErr(Platform::Format(
                u"Can NOT install. Module(%s) is loaded by a process:\n%s\nCount loaded Act/Thr: "
                u"%i/0",
                path, list, count));
        }
        if (!Platform::DeleteFile(path) && Platform::PathExists(path))
            throw EQXMInstallerErr(
                Platform::Format(u"Failed to delete old File - Version: %s", path));
    }
    Platform::TAtomicFileStream file(path);
    const std::span<const std::uint8_t> bytes = data->Bytes();
    file.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    file.SetMode(program ? 0755 : 0644);
    file.Commit();
    const std::uint32_t installed = Qxmutil_ns::GetFileVersionNumber(path);
    if (installed != version)
        LogVersionDifference(u"new installed", path, version, installed);
}

UString TQXMInstaller::GetQXMTempDir()
{
    const UString folder = Platform::SupportFolderPath();
    if (!Platform::PathExists(folder) && !Platform::CreatePrivateFolder(folder))
        throw EQXMInstallerErr(u"TQXMInstaller::GetQXMTempDir - Failed to create temporary "
                               u"directory, needed for expanding of installfiles!");
    if (!Platform::IsPrivateFolder(folder))
        throw EQXMInstallerErr(u"TQXMInstaller::GetQXMTempDir - NO access to temporary "
                               u"directory, needed for expanding of installfiles!");
    const UString probe = folder + WriteTestName;
    try {
        Platform::TFileStream file(probe, Platform::fmCreate);
        const std::string text = "WRITE TEST";
        file.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    } catch (...) {
        (void)Platform::DeleteFile(probe);
        throw;
    }
    (void)Platform::DeleteFile(probe);
    return folder;
}

void TQXMInstaller::InstallSetup()
{
    if (!FDB)
        return;
    const UString folder = GetQXMTempDir();
    TQXMInstallItems& items = FDB->GetInstallerDataSet().GetItems();
    for (std::uint32_t i = 0; i < items.Size(); ++i) {
        TQXMInstallItem* item = items[i];
        // Only setup programs are run; the other support files are installed on request.
        if (!item || item->GetFileType() != dft_InnoSetupExe)
            continue;
        UString path;
        try {
            path = item->GetDestination(true);
            const Qxminfo_ns::TFunctionProf profile(u"TQXMInstaller::Install");
            InstallUpdateDll(item->GetFileData(), path, item->GetVersion(), item->GetCRC(), true);
            Qxmutil_ns::TQxmShellExecute setup(
                0, u"open", path,
                Platform::Format(u"/VERYSILENT /NORESTART /DIR=\"%s\" /LOG=\"%s\".Log "
                                 u"/QXM_VERSION=0x%08x /QXMPID=0x%08x",
                                 folder, FileNameWithoutExtension(item->GetFileName()),
                                 item->GetVersion(), Platform::GetCurrentProcessId()));
            setup.TimeoutMs = SetupTimeoutMs;
            if (!setup.Call())
                Qxminfo_ns::LogMessage(
                    ErrorFlags, u"TQXMInstaller::Install - Failed to install file(%s)!", path);
        } catch (const Platform::Exception& error) {
            Qxminfo_ns::LogMessage(ErrorFlags, u"TQXMInstaller::Install - Failed! ErrMsg: %s",
                                   error.Message());
        }
        if (!path.empty())
            (void)Platform::DeleteFile(path);
    }
}

}  // namespace Inst_ns
