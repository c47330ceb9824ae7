#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Manager/AnnounceOnExit.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <optional>

namespace Qvd_ns {

using Platform::UString;
using Platform::UStringView;
using Qxmutil_ns::TBAutoLock;

namespace {

constexpr std::uint32_t LogExchangeError = 0x2003;
constexpr std::uint32_t LogExchangeInfo = 0x2005;
/// The file kind of a device file: its first block, the global data, names it.
constexpr int FileKindDevice = 11;
constexpr Platform::UStringView GlobalDataElemName = u"QG6";
constexpr std::uint16_t IOWordDeviceExport = 4;
constexpr std::uint16_t IOWordDeviceCopy = 2;

Bo_ns::IBlockObject* BlockOf(IBaseDevice& device)
{
    return device.AsQVO()->AsBO();
}

TQVObject* ObjectOf(IQVProject& project)
{
    return dynamic_cast<TQVObject*>(project.AsQVO());
}

UString TextOf(IBaseDevice& device, UStringView name)
{
    return device.AsQVO()->AsPropertyManager()->GetPropertyText(name, nullptr, u"");
}

UString ProjectIDOf(IQVProject& project)
{
    return project.AsQVO()->AsPropertyManager()->GetPropertyText(u"ProjectID", nullptr, u"");
}

// A device added to the temporary project must leave nothing in the active project's open
// edit operation: the record would name the temporary project's vector by the id that the
// active project's own vector has once the temporary project is gone.
IBaseDevice* AddTempDevice(TQVProjectManager& manager, std::int32_t kind, IQVProject& temp)
{
    IQVProject* active = manager.GetActiveProject();
    Bo_ns::IUndoManager* undo = active ? active->GetUndoManager() : nullptr;
    const std::int32_t saved = undo ? undo->GetSavedCount(false) : 0;
    IBaseDevice* device = manager.AddDevice(kind, &temp);
    if (undo)
        DiscardSavedObjectsSince(*undo, saved);
    return device;
}

// The temporary project holds what an open in progress has read: it must not be replaced.
bool TempProjectInUse(const TQVProjectManager& manager, UStringView operation)
{
    if (!manager.GetTempProject())
        return false;
    Qxminfo_ns::LogMessage(LogExchangeError, u"%s refused: the temporary project is in use",
                           UString(operation));
    return true;
}

// The message each code of an import has; codes without one show nothing.
struct TImportMessage
{
    std::int32_t Code;
    std::uint32_t Message;
};

constexpr TImportMessage ImportMessages[] = {
    {2, QV_MSG_IMPORT_TOO_MANY_VIEWS},    {3, QV_MSG_IMPORT_TOO_MANY_BUTTONS},
    {4, QV_MSG_IMPORT_TOO_MANY_ENCODERS}, {5, QV_MSG_IMPORT_TOO_MANY_COLORS},
    {6, QV_MSG_IMPORT_TOO_MANY_PICTURES}, {7, QV_MSG_IMPORT_TOO_MUCH_PICTURE_DATA},
    {9, QV_MSG_IMPORT_TOO_MANY_PALETTES},
};

}  // namespace

bool TQVProjectManager::ExportDevice(IBaseDevice* device, const UString& fileName)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    Platform::TMemoryStream image;
    bool written = ExportDevice(device, image);
    if (written) {
        try {
            Platform::WriteFileAtomic(fileName, image.Bytes());
        } catch (const Platform::EStreamError& error) {
            Qxminfo_ns::LogMessage(LogExchangeError, u"%s", error.Message());
            written = false;
        }
    }
    if (!written)
        Qxminfo_ns::LogMessage(LogExchangeError, u"Export Device failed to: \"%s\"!", fileName);
    return written;
}

bool TQVProjectManager::ExportDevice(IBaseDevice* device, Platform::TStream& stream)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    const std::uint32_t kind = GetDeviceExportFileType(device);
    if (kind == 0) {
        Qxminfo_ns::LogMessage(LogExchangeError,
                               u"Export Device failed: could not determine target file type!");
        return false;
    }
    IQVProject* project = device->AsQVO()->GetProject();
    if (!project)
        project = FActiveProject.get();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    if (!FActiveProject || !global)
        return false;
    const TZeroOnExit<std::uint16_t> ioWord(FActiveProject->GetIOWord(), IOWordDeviceExport);
    Bo_ns::TFilterResult globalResult = Bo_ns::frError;
    Bo_ns::TFilterResult deviceResult = Bo_ns::frError;
    {
        // The trailer goes on when the filter ends.
        std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
            Bo_ns::TFilterType::ftBigBinary, stream, DeviceFileWriteFlags, &GetVersionRecord());
        if (!filter)
            return false;
        globalResult = filter->Write(GlobalDataElemName, global->AsQVO()->AsBO());
        deviceResult = filter->Write(ProjectElementName(static_cast<int>(kind)), BlockOf(*device));
    }
    // A file whose global data is missing would read back with broken references.
    return Bo_ns::IsFilterSuccess(globalResult) && Bo_ns::IsFilterSuccess(deviceResult);
}

bool TQVProjectManager::ImportDevice(IBaseDevice* device, const UString& fileName)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    Platform::TMemoryStream stream;
    try {
        LoadProjectFile(fileName, stream);
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(LogExchangeError, u"%s", error.Message());
        return false;
    }
    const UString text = Platform::Format(u"file %s", fileName);
    Announce(psChangeBegins);
    TAnnounceOnExit changeEnds([this](std::int32_t state) { Announce(state); }, psChangeEnds);
    if (!ReplaceDevice(stream, device, true, text, 0, false))
        return false;
    FActiveProject->AddHistoryMessage(text, true);
    return true;
}

bool TQVProjectManager::ReplaceDevice(Platform::TStream& stream,
                                      IBaseDevice* device,
                                      bool interactive,
                                      UStringView historyText,
                                      std::int32_t /*reserved*/,
                                      bool noEncodingSwitch)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::ReplaceDevice");
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (!device || !FActiveProject || TempProjectInUse(*this, u"ReplaceDevice"))
        return false;
    IQVProject& active = *FActiveProject;
    if (Qxmutil_ns::GetStreamFileKind(stream) != FileKindDevice)
        return false;
    const std::uint32_t exportKind = GetDeviceExportFileType(device);
    if (exportKind == 0) {
        (void)ShowMessage(QV_MSG_WRONG_FILE_TYPE, u"");
        return false;
    }
    Bo_ns::TBinStreamHeader header;
    Bo_ns::ReadStreamHeader(header, &stream);
    const std::uint16_t flags = DeviceFileFilterFlags(header.FileVersion, noEncodingSwitch);

    // Switched off for the copy into the active project, on again before its ids are set up;
    // the scope also ends it on every other way out.
    std::optional<TNoIDCheckScope> activeChecks;
    bool replaced = false;
    {
        // From here the active project carries id 3 until the scope ends.
        TTempScope temp(*this, FileKindDevice);
        IQVProject* tempProject = temp.Project();
        IBaseDevice* loaded =
            tempProject ? AddTempDevice(*this, device->DeviceKind(), *tempProject) : nullptr;
        IGlobalData* tempGlobal = tempProject ? tempProject->GetGlobalData() : nullptr;
        if (!loaded || !tempGlobal)
            return false;
        tempProject->AsIR()->SetNoIDCheck(true);

        Bo_ns::TFilterResult result = Bo_ns::frError;
        UString worst;
        std::uint32_t fileVersion = 0;
        std::uint32_t lowestSoftware = 0;
        {
            std::unique_ptr<Bo_ns::TBlockFilter> filter = Bo_ns::CreateBlockFilter(
                Bo_ns::TFilterType::ftBigBinary, stream, flags, &GetVersionRecord());
            if (!filter)
                return false;
            const Bo_ns::TFilterResult global =
                filter->Read(GlobalDataElemName, tempGlobal->AsQVO()->AsBO());
            result = std::max(global, filter->Read(ProjectElementName(static_cast<int>(exportKind)),
                                                   BlockOf(*loaded)));
            if (Bo_ns::TBlockMsg* message = filter->GetWorstMessage())
                worst = message->GetText();
            fileVersion = filter->GetVersion().Values[Bo_ns::bfvFileVersionRead];
            lowestSoftware = filter->GetVersion().Values[Bo_ns::bfvSoftwareVersionRead];
        }
        // What a read that failed left behind goes with the temporary project unlinked: its
        // procedures and repairs would work on half-read data.
        if (!Bo_ns::IsFilterSuccess(result)) {
            ShowFilterError(Bo_ns::ResultCode(result), fileVersion, lowestSoftware, worst);
            return false;
        }
        SettleReadProject(*tempProject);
        if (TQVObject* object = ObjectOf(*tempProject))
            QXM_GUARDED_SCOPE((void)object->FixData(nullptr), "ProjectTmp->AsQVO().FixData(NULL)",
                              fixScope);

        const std::uint8_t wizMode = WizModeOf(device);
        if (wizMode != 0 && WizModeOf(loaded) != wizMode) {
            (void)ShowMessage(QV_MSG_WIZARD_MODE_INCOMPATIBLE, u"");
            return false;
        }
        // The file carries no project root: a device holds its project's id as its own.
        const UString currentProjectID = ProjectIDOf(active);
        const UString loadedProjectID = TextOf(*loaded, u"ProjectID");
        const std::uint32_t currentNumber = BlockOf(*device)->GetID();
        const std::uint32_t loadedNumber = BlockOf(*loaded)->GetID();
        UString mismatch;
        if (loadedProjectID != currentProjectID)
            mismatch +=
                Platform::Format(u"Current project ID is %s, loaded device project ID is %s.\n",
                                 currentProjectID, loadedProjectID);
        if (loadedNumber != currentNumber)
            mismatch += Platform::Format(u"Current device ID is %d, loaded device ID is %d.\n",
                                         currentNumber, loadedNumber);
        std::int32_t answer = Platform::Ui::MessageAnswerYes;
        if (!mismatch.empty() && interactive) {
            mismatch += u"\nReplace device with loaded data?";
            answer = ShowMessage(QV_MSG_QUESTION_TEXT, u"YN", mismatch);
        }
        if (answer != Platform::Ui::MessageAnswerYes)
            return false;

        const TZeroOnExit<std::uint16_t> ioWord(active.GetIOWord(), IOWordDeviceCopy);
        const UString projectID = TextOf(*device, u"ProjectID");
        (void)loaded->GetIDOwner()->AsBO()->SetID(currentNumber, 0);
        activeChecks.emplace(active);
        Bo_ns::CopyBlockObject(BlockOf(*device), BlockOf(*loaded), &GetVersionRecord());
        (void)device->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID", projectID);
        if (!historyText.empty())
            active.AddHistoryMessage(Platform::Format(u"Device %s replaced from %s",
                                                      device->AsQVO()->AsEditObject()->GetLabel(),
                                                      UString(historyText)),
                                     true);
        replaced = true;
    }
    if (!replaced)
        return false;
    EnableReferences(active, u"Project");
    activeChecks.reset();
    active.ReInitAllAudioIDs();
    active.RunAfterLoadProcs();
    if (TQVObject* object = ObjectOf(active)) {
        IExtraData* extra = active.GetExtraData();
        (void)object->FixData(extra ? extra->GetResultInfos() : nullptr);
        object->LocalizeIDs();
    }
    return true;
}

IBaseDevice* TQVProjectManager::DuplicateDevice(IBaseDevice* device)
{
    Qxminfo_ns::LogMessage(LogExchangeInfo, u"Duplicating Device %s",
                           device ? device->AsQVO()->AsEditObject()->GetLabel()
                                  : UString(u"(none)"));
    if (!device || !FActiveProject || TempProjectInUse(*this, u"DuplicateDevice"))
        return nullptr;
    IQVProject& active = *FActiveProject;
    const TNoIDCheckScope activeChecks(active);
    const std::int32_t kind = device->DeviceKind();
    // A copy that could not be filled goes again, with what its adding recorded.
    TDeviceAddition addition(active.GetUndoManager());
    IBaseDevice* copy = AddDevice(kind, &active);
    if (!copy)
        return nullptr;
    addition.Added(*copy);
    TTempScope temp(*this, 0);
    IQVProject* tempProject = temp.Project();
    IBaseDevice* image = tempProject ? AddTempDevice(*this, kind, *tempProject) : nullptr;
    auto* target = dynamic_cast<TQVObject*>(copy->AsQVO());
    if (!image || !target) {
        addition.Keep();
        return copy;
    }
    {
        const TNoIDCheckScope tempChecks(*tempProject);
        Bo_ns::CopyBlockObject(BlockOf(*image), BlockOf(*device), &GetVersionRecord());
        EnableReferences(*tempProject, u"TmpProject");
    }
    // The copy takes the image's number with its data: it must be its own, not the device's.
    (void)image->GetIDOwner()->AsBO()->SetID(BlockOf(*copy)->GetID(), 0);
    (void)target->CopyFrom(*image->AsQVO(), &GetVersionRecord());
    (void)target->FixData(nullptr);
    target->LocalizeIDs();
    active.RunAfterLoadProcs();
    addition.Keep();
    return copy;
}

bool TQVProjectManager::ImportIntoProject(void* argument, IProjectImporter& importer)
{
    if (!FActiveProject)
        return false;
    IQVProject& project = *FActiveProject;
    Announce(psChangeBegins);
    // However the import ends: the project is re-linked, state 6 is announced and the id
    // checks are on again, in this order.
    const TNoIDCheckScope checks(project);
    TAnnounceOnExit changeEnds([this](std::int32_t state) { Announce(state); }, psChangeEnds);
    std::int32_t code = 0;
    try {
        code = importer.Import(argument);
        const auto* entry =
            std::find_if(std::begin(ImportMessages), std::end(ImportMessages),
                         [code](const TImportMessage& m) { return m.Code == code; });
        if (entry != std::end(ImportMessages))
            (void)ShowMessage(entry->Message, u"O");
    } catch (...) {
        try {
            EnableReferences(project, u"Project");
        } catch (...) {
            // The import's exception is the one the caller hears of.
        }
        throw;
    }
    // A project left unlinked is no successful import: this exception goes on.
    EnableReferences(project, u"Project");
    changeEnds.Now();
    return code == 0;
}

bool TQVProjectManager::RunReferencedChange(const std::function<void(void*)>& change, void* data)
{
    if (!FActiveProject)
        return false;
    IQVProject& project = *FActiveProject;
    Announce(psChangeBegins);
    TAnnounceOnExit changeEnds([this](std::int32_t state) { Announce(state); }, psChangeEnds);
    try {
        if (change)
            change(data);
    } catch (...) {
        try {
            EnableReferences(project, u"Project");
        } catch (...) {
            // The change's exception is the one the caller hears of.
        }
        throw;
    }
    EnableReferences(project, u"Project");
    changeEnds.Now();
    return true;
}

}  // namespace Qvd_ns
