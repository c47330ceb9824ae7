#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/FolderHandle.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/WrittenLayout.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <exception>
#include <utility>

namespace Qvd_ns {

using Platform::UString;
using Platform::UStringView;
using Qxmutil_ns::TBAutoLock;

namespace {

constexpr std::uint16_t ProjectFilterFlags = 0x42;
constexpr std::uint16_t PVExportFilterFlags = 0x242;

// The block option's bit 0x02 lasts as long as the write and the IO word is 0 again after
// it, however the write ends.
class TWriteScope
{
public:
    TWriteScope(IQVProject& project, std::uint16_t ioWord)
        : FProject(project)
        , FOption(project.AsQVO()->AsBO()->GetBlockOptionRef())
    {
        project.AsQVO()->AsBO()->GetBlockOptionRef() = FOption | 0x02;
        project.StampLastEditor();
        project.GetIOWord() = ioWord;
    }
    ~TWriteScope()
    {
        FProject.AsQVO()->AsBO()->GetBlockOptionRef() = FOption;
        FProject.GetIOWord() = 0;
    }
    TWriteScope(const TWriteScope&) = delete;
    TWriteScope& operator=(const TWriteScope&) = delete;

private:
    IQVProject& FProject;
    std::uint32_t FOption;
};

}  // namespace

bool TQVProjectManager::SaveProject(const UString& fileName,
                                    bool asCopy,
                                    bool noRotation,
                                    bool /*fourth*/)
{
    FLastFilterResult = Bo_ns::frOk;
    try {
        switch (FProjectFileKind) {
        case FileKindQP8A:
            return DoSaveProject(fileName, asCopy, noRotation);
        case FileKindPV8:
            return DoSaveWizardModeProject(fileName, asCopy, noRotation, 4);
        case FileKindZJ8:
            return DoSaveWizardModeProject(fileName, asCopy, noRotation, 6);
        case FileKindYIM:
            return DoSaveWizardModeProject(fileName, asCopy, noRotation, 7);
        default:
            return false;
        }
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(0x2001, u"Could not save project: %s", error.Message());
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(0x2001, u"Could not save project: %s",
                               Platform::Utf8ToUString(error.what()));
    }
    return false;
}

UString TQVProjectManager::GetRecoverFileName(UStringView fileName) const
{
    const UString absolute = AbsoluteFileName(fileName);
    UString folder = BackupFolderOf(absolute, FBackupDir);
    // A link in the backup folder's place is passed over as a missing folder is: the
    // recovery file is neither written nor removed wherever the link leads.
    if (!IsBackupFolderInPlace(folder))
        folder = Platform::ExtractFilePath(absolute);
    return RecoverFileName(folder, FDataVersion, absolute);
}

void TQVProjectManager::DeleteRecoverFile(UStringView fileName)
{
    // Removed from the folder as it is entered now, without following a link in the backup
    // folder's place, as the recovery file was written.
    const UString absolute = AbsoluteFileName(fileName);
    Platform::TFolderHandle folder = PrepareBackupFolder(absolute, FBackupDir, false);
    if (!folder.IsOpen())
        folder = Platform::TFolderHandle(Platform::ExtractFilePath(absolute));
    (void)RemoveRecoveryFile(folder, GetRecoverFileName(fileName), fileName);
}

bool TQVProjectManager::CreateBackup(UString& fileName,
                                     bool asCopy,
                                     bool& noRotation,
                                     std::unique_ptr<TBackupRotation>& rotation,
                                     Platform::TFolderHandle& recoveryFolder)
{
    if (!FActiveProject)
        return false;
    const UString passed = fileName;
    // A never-saved project carries its title as its name; a title is not a path, also when
    // it holds a separator.
    if (Platform::ExtractFilePath(fileName).empty()
        || (!HasFileName() && fileName == ActiveTitle())) {
        fileName = TitleFileName(ActiveTitle());
        noRotation = true;
    }
    fileName = AbsoluteFileName(fileName);
    // The name is written with its extension: that file is the one this save replaces, and
    // its backups are named after it.
    if (Platform::ExtractFileName(fileName).find(u'.') == UString::npos)
        fileName += u".qp8";
    const UString oldFile = fileName;
    Platform::TFolderHandle folder = PrepareBackupFolder(fileName, FBackupDir);
    const bool oldFileExists = Platform::PathExists(oldFile);
    const bool rotates = !asCopy && !noRotation;
    const std::uint32_t previous = FActiveProject->GetPreviousHWInfoVersion();
    const bool crossing = (previous != 0 || FProjectFileVersion < FDataVersion) && oldFileExists;
    if (!folder.IsOpen()) {
        // A link in the backup folder's place: no backup is made through it, as none can be
        // made in a folder that cannot be written, and the save goes on with the warning.
        if (crossing || (rotates && FBackupCount > 0 && oldFileExists))
            (void)ShowMessage(QV_MSG_BACKUP_RENAME_FAILED, u"O");
        // The file the copy would have kept is overwritten now: a later copy under the old
        // versions' name would hold what this save writes, and the warning would come back
        // at every save.
        if (crossing)
            FActiveProject->ClearPreviousHWInfoVersion();
    } else {
        if (crossing) {
            const UString backup =
                VersionCrossingBackupName(u"", FProjectFileVersion, previous, oldFile);
            if (!MakeVersionCrossingCopy(oldFile, folder, backup,
                                         Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion],
                                         FDataVersion)) {
                (void)ShowMessage(QV_MSG_BACKUP_NOT_CREATED, u"O", passed, folder.Path() + backup);
                return false;
            }
            FActiveProject->ClearPreviousHWInfoVersion();
        }
        if (rotates)
            rotation = std::make_unique<TBackupRotation>(std::move(folder), oldFile, FBackupCount);
    }
    if (FSaveMode == 2) {
        // The recovery file is written into the folder entered above, so that a link put in
        // the backup folder's place since then leads it nowhere.
        fileName = AbsoluteFileName(GetRecoverFileName(fileName));
        recoveryFolder = folder.IsOpen()
                             ? std::move(folder)
                             : Platform::TFolderHandle(Platform::ExtractFilePath(oldFile));
    }
    return true;
}

bool TQVProjectManager::WriteProjectFile(const UString& fileName,
                                         UStringView magic,
                                         std::uint16_t flags,
                                         TBackupRotation* rotation,
                                         const Platform::TFolderHandle& folder)
{
    IQVProject& project = *FActiveProject;
    const TWriteScope scope(project, 2);
    Platform::TMemoryStream image;
    auto filter =
        Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, image, flags, &GetVersionRecord());
    // The blocks are walked again in what reached the disk before it replaces the file, so a
    // save never leaves a file behind that its own reader refuses. Only the 32-bit writer
    // notes its blocks; an image without them is not taken.
    Bo_ns::TWrittenLayout layout;
    if (auto* writer = dynamic_cast<Bo_ns::TBinaryFilter32*>(filter.get()))
        writer->SetWrittenLayout(&layout);
    if (!filter)
        return false;
    FLastFilterResult = filter->Write(magic, project.AsQVO()->AsBO());
    if (!Bo_ns::IsFilterSuccess(FLastFilterResult))
        return false;
    const auto readsBack = [&layout, flags](Platform::TStream& written) {
        return Bo_ns::CheckWrittenLayout32(written, layout, flags);
    };
    try {
        if (CommitFileImage(fileName, image.Bytes(), rotation, readsBack,
                            folder.IsOpen() ? &folder : nullptr)
            > 0)
            (void)ShowMessage(QV_MSG_BACKUP_RENAME_FAILED, u"O");
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(0x2003, u"%s", error.Message());
        return false;
    }
    const std::uint32_t written = filter->GetVersion().Values[Bo_ns::bfvDataVersion];
    FProjectFileVersion = written;
    project.SetLoadedFileVersion(written);
    return true;
}

bool TQVProjectManager::DoSaveProject(const UString& fileName, bool asCopy, bool& noRotation)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    UString target = fileName;
    std::unique_ptr<TBackupRotation> rotation;
    Platform::TFolderHandle recoveryFolder;
    if (!CreateBackup(target, asCopy, noRotation, rotation, recoveryFolder))
        return false;
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::DoSaveProject");
    if (!WriteProjectFile(target, u"QP8A", ProjectFilterFlags, rotation.get(), recoveryFolder)) {
        Qxminfo_ns::LogMessage(0x2003, u"Could not write project file \"%s\"!", FFileName);
        return false;
    }
    if (FSaveMode == 0)
        DeleteRecoverFile(FFileName);
    if (!asCopy) {
        FFileName = target;
        FModified = false;
    }
    return true;
}

bool TQVProjectManager::DoSaveWizardModeProject(const UString& fileName,
                                                bool asCopy,
                                                bool& noRotation,
                                                std::int32_t mode)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    const char16_t* magic = nullptr;
    const char16_t* configuration = nullptr;
    switch (mode) {
    case 4:
    case 5:
        magic = u"PV8";
        configuration = u"PVConfig";
        break;
    case 6:
        magic = u"ZJ8";
        configuration = u"ZJConfig";
        break;
    case 7:
        magic = u"YIM";
        configuration = u"ZJConfig";
        break;
    default:
        return false;
    }
    UString target = fileName;
    std::unique_ptr<TBackupRotation> rotation;
    Platform::TFolderHandle recoveryFolder;
    if (!CreateBackup(target, asCopy, noRotation, rotation, recoveryFolder))
        return false;
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::DoSaveProject");
    if (!WriteProjectFile(target, magic, ProjectFilterFlags, rotation.get(), recoveryFolder)) {
        Qxminfo_ns::LogMessage(0x2003, u"Could not write %s project file \"%s\"!",
                               UString(configuration), target);
        return false;
    }
    if (!asCopy) {
        FFileName = target;
        FModified = false;
    }
    return true;
}

bool TQVProjectManager::AutoSave(std::uint8_t mode)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    const TZeroOnExit<std::uint8_t> scope(FSaveMode, mode);
    if ((!HasFileName() && mode != 2) || !FAutoSavePending)
        return false;
    const bool saved = SaveProject(UString(FFileName), mode == 2, false);
    FAutoSavePending = !saved;
    return saved;
}

bool TQVProjectManager::Archive(const UString& fileName)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    TQVObject* files = nullptr;
    if (IExtraData* extra = FActiveProject ? FActiveProject->GetExtraData() : nullptr) {
        if (IQVFileManager* manager = extra->GetFileManager())
            files = dynamic_cast<TQVObject*>(manager->AsQVO());
    }
    const auto withContent = [files](unsigned char on) {
        if (files)
            (void)files->SetPropValue(u"WithContent", on);
    };
    withContent(1);
    bool saved = false;
    try {
        QXM_GUARDED_SCOPE(saved = SaveProject(fileName, false, false, true),
                          "SaveProject(Filename, false, false, true, ProgressProc)", archiveScope);
    } catch (...) {
        withContent(0);
        throw;
    }
    withContent(0);
    return saved;
}

bool TQVProjectManager::SaveProjectXML(const UString& fileName)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (!FActiveProject)
        return false;
    IQVProject& project = *FActiveProject;
    Platform::TMemoryStream image;
    Bo_ns::TFilterResult result = Bo_ns::frError;
    {
        const TZeroOnExit<std::uint16_t> ioWord(project.GetIOWord(), 5);
        project.StampLastEditor();
        auto filter =
            Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftXML, image, 0, &GetVersionRecord());
        if (filter)
            result = filter->Write(u"XP5", project.AsQVO()->AsBO());
    }
    if (!Bo_ns::IsFilterSuccess(result))
        return false;
    if (result != Bo_ns::frOk)
        Qxminfo_ns::LogMessage(0x2003, u"XML project file \"%s\" written with result %d", fileName,
                               Bo_ns::ResultCode(result));
    try {
        Platform::WriteFileAtomic(AbsoluteFileName(fileName), image.Bytes());
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(0x2003, u"%s", error.Message());
        return false;
    }
    return true;
}

bool TQVProjectManager::ExportPVConfig(Bo_ns::IBlockObject* /*device*/, const UString& fileName)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    UString target = fileName;
    bool noRotation = false;
    std::unique_ptr<TBackupRotation> rotation;
    Platform::TFolderHandle recoveryFolder;
    if (!CreateBackup(target, false, noRotation, rotation, recoveryFolder))
        return false;
    Announce(psChangeBegins);
    bool written = false;
    try {
        written =
            WriteProjectFile(target, u"QP8A", PVExportFilterFlags, rotation.get(), recoveryFolder);
    } catch (...) {
        Announce(psChangeEnds);
        throw;
    }
    Announce(psChangeEnds);
    if (!written)
        Qxminfo_ns::LogMessage(0x2003, u"Could not write PV BuildIn Config project file \"%s\"!",
                               FFileName);
    return written;
}

bool TQVProjectManager::ExportZJConfig(Bo_ns::IBlockObject* device, const UString& fileName)
{
    if (auto* object = dynamic_cast<TQVObject*>(device))
        (void)object->SetPropValue(u"WizMode", static_cast<unsigned char>(6));
    return ExportPVConfig(device, fileName);
}

bool TQVProjectManager::ConfirmSaveFileType()
{
    if (FProjectFileKind != FileKindPV8 && FProjectFileKind != FileKindZJ8
        && FProjectFileKind != FileKindYIM)
        return true;
    const bool expert = UserLevel() != 0;
    const std::int32_t answer =
        ShowMessage(expert ? QV_MSG_WIZARD_FILE_TYPE_CHANGE : QV_MSG_WIZARD_FILE_CONTINUE, u"YN");
    if (answer == Platform::Ui::MessageAnswerYes) {
        FProjectFileKind = FileKindQP8A;
        return true;
    }
    return expert;
}

}  // namespace Qvd_ns
