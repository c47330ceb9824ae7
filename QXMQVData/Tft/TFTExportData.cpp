/*
 * Collects what a display export consists of, the hardware binding, files, palettes, views and
 * fonts, in one object that can be written to a file and read back. Export fills the parts from
 * the project and device, and SaveToFile writes them. LoadFromFile reads them, and InitDecisions
 * records a first import action for the elements found. A read is finished by UpgradeAfterLoad,
 * which DoIOObject queues on the project: LoadFromFile runs it after success and removes it after
 * failure.
 */
#include "TFTExportData.h"

#include "TFTExportDataScopes.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t TFTExportLogFlags = 0x2003;
constexpr std::uint32_t ExportBlockOption = 0x2;
constexpr std::int32_t ProgressSteps = 4;

IBlockObject* BlockOfObject(IQVObject* object)
{
    return object ? object->AsBO() : nullptr;
}

// The destination takes the source's content; either missing leaves the destination.
void CopyPart(IBlockObject* destination, IBlockObject* source)
{
    if (destination && source)
        CopyBlockObject(destination, source, &ProjectDataVersion());
}

std::int32_t ProgressTotal()
{
    // Without an active progress monitor the total is 0.
    return Qxminfo_ns::OPMIsActive() ? ProgressSteps : 0;
}

}  // namespace

TTFTExportData::TTFTExportData(IBaseDevice* device)
    : TQVObject(BlockOfObject(device ? device->AsQVO() : nullptr), 0, false, 0)
    , FDevice(device)
    , FFonts(std::make_unique<TFontList>(this, FontsID))
{
    SetElemName(u"TFTEXPORT");
    GetBlockOptionRef() |= ExportBlockOption;
    // These parts are created by class ID and held through the general block interface. The
    // getters therefore cast to the specific interface and return null if a part is missing or of
    // another kind. The fixed IDs passed here are the ones Export restores after copying.
    FHWInfoData = CreateBlockObject(ClassID_TQVDataHWInfo, this, HWInfoDataID);
    FFiles = CreateBlockObject(ClassID_TQVFileManager, this, FilesID);
    FScheme = CreateBlockObject(ClassID_TTFTScheme, this, SchemeID);
    FPalettes = CreateBlockObject(ClassID_TColorPalettes, this, PalettesID);
}

TTFTExportData::~TTFTExportData()
{
    // A read that failed leaves its upgrade queued: it must not run on a freed object.
    if (IQVProject* project = GetProject())
        project->RemoveAfterLoadProcs(this);
    // The parts were created with this object as their owner, so they are freed while its members
    // still exist.
    FFiles.reset();
    FScheme.reset();
    FPalettes.reset();
    FHWInfoData.reset();
    FFonts.reset();
}

IQVDataHWInfo* TTFTExportData::GetHWInfoData() const
{
    return dynamic_cast<IQVDataHWInfo*>(FHWInfoData.get());
}

IQVFileManager* TTFTExportData::GetFiles() const
{
    return dynamic_cast<IQVFileManager*>(FFiles.get());
}

ITFTScheme* TTFTExportData::GetScheme() const
{
    return dynamic_cast<ITFTScheme*>(FScheme.get());
}

IColorPalettes* TTFTExportData::GetPalettes() const
{
    return dynamic_cast<IColorPalettes*>(FPalettes.get());
}

void TTFTExportData::DoIOObject(TBlockFilter*& filter)
{
    IQVProject* project = GetProject();
    {
        const TTFTDataIOScope io(project);
        {
            // The inner block ends the scope of the object's own values before the first part is
            // read or written.
            const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        }
        // A filter that handles values only stops here and leaves the parts untouched.
        if ((filter->GetFlags() & bffValuesOnly) == 0) {
            struct TPart
            {
                // The same name serves for writing and reading, so a renamed part would no longer
                // be found in files that already exist.
                const char16_t* Name;
                IBlockObject* Object;
            };
            // The palettes come before the views that use their colours.
            const TPart parts[] = {
                {u"HWInfoData", FHWInfoData.get()}, {u"ExportFiles", FFiles.get()},
                {u"ExportColors", FPalettes.get()}, {u"ExportViews", FScheme.get()},
                {u"ExportFonts", FFonts.get()},
            };
            for (const TPart& part : parts) {
                IBlockObject* object = part.Object;
                if (object)
                    (void)filter->DoIONamedBO(part.Name, object, 0);
            }
        }
    }
    // The upgrade is queued, not run, because the read is still going on at this point. The
    // procedure is bound to the bare object pointer, which is why the destructor and a failed load
    // both remove it.
    if (filter->GetIOState() == ioRead && project)
        project->AddAfterLoadProcOnce(
            UpgradeAfterLoadKey,
            TAfterLoadProc::Bind<TTFTExportData, &TTFTExportData::UpgradeAfterLoad>(this));
}

void TTFTExportData::UpgradeAfterLoad()
{
    IQVProject* project = GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    IQVDataHWInfo* own = global ? global->GetDataHWInfo() : nullptr;
    const IQVDataHWInfo* made = GetHWInfoData();
    // Without both bindings there are no two versions to compare.
    if (!own || !made)
        return;
    const std::uint32_t from = made->GetProjectHWInfoVersion();
    const std::uint32_t to = own->GetProjectHWInfoVersion();
    // The versions compare as plain numbers because the major part sits in the top bits:
    // 0x08010000 is above 0x0800FFFF. A version of 0, an equal one or a newer one leaves the data
    // as it was read.
    if (from == 0 || from >= to)
        return;
    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"TFT Import Data Update", Qxminfo_ns::OPMIsActive() ? SumChildItemCounts() : 0);
    // The project's version is selected before the tree is upgraded, and the value types are
    // reloaded only if that selection succeeds.
    if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB(); database && database->SelectDataSet(to))
        if (IIDProviderCollection* providers = project->GetIDProviders())
            providers->ReloadValueTypes();
    UpgradeTree(from, to);
    // Each version as bits 24-31, bits 16-23 and the low 16 bits.
    project->AddHistoryMessage(Platform::Format(u"Updated TFT Import Data HWDB from %d.%d.%d to "
                                                u"%d.%d.%d",
                                                from >> 24, (from >> 16) & 0xFF, from & 0xFFFF,
                                                to >> 24, (to >> 16) & 0xFF, to & 0xFFFF),
                               true);
    task.End(true);
}

void TTFTExportData::CopyFrom(const TTFTExportData& source)
{
    // The source's parts were made with the same fixed IDs, so none have to be restored here as in
    // Export. A part missing on either side is skipped and keeps its content.
    CopyPart(FHWInfoData.get(), source.FHWInfoData.get());
    CopyPart(FFiles.get(), source.FFiles.get());
    CopyPart(FScheme.get(), source.FScheme.get());
    CopyPart(FPalettes.get(), source.FPalettes.get());
    CopyPart(FFonts.get(), source.FFonts.get());
}

bool TTFTExportData::SaveToFile(const Platform::UString& fileName)
{
    // The export is built in memory first, so a filter that fails leaves an existing file of that
    // name unchanged.
    Platform::TMemoryStream image;
    // Starting as an error makes a filter that could not be created count as a failed write.
    TFilterResult result = frError;
    {
        // The trailer goes on when the filter ends.
        std::unique_ptr<TBlockFilter> filter = CreateBlockFilter(
            TFilterType::ftBinary32, image, FileFilterFlags, &ProjectDataVersion());
        if (filter)
            result = filter->Write(FileID, this);
    }
    if (!IsFilterSuccess(result)) {
        (void)ShowMessage(QV_MSG_WRITE_FAILED, u"", Platform::UString());
        return false;
    }
    // A warning leaves a file that reads: it is written and the export is done.
    if (result != frOk)
        Qxminfo_ns::LogMessage(TFTExportLogFlags, u"TFT export \"%s\" written with result %d",
                               fileName, ResultCode(result));
    try {
        // The atomic write replaces the target as a whole, so a failure here does not leave half
        // an export under the file's name.
        Platform::WriteFileAtomic(fileName, image.Bytes());
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(TFTExportLogFlags, u"%s", error.Message());
        (void)ShowMessage(QV_MSG_WRITE_FAILED, u"", Platform::UString());
        return false;
    }
    return true;
}

bool TTFTExportData::LoadFromFile(const Platform::UString& fileName)
{
    Platform::TMemoryStream stream;
    try {
        // The whole file is loaded before a filter sees it. A stream error is logged and returned
        // as false without a message box, unlike the errors ReportReadError handles.
        LoadProjectFile(fileName, stream);
    } catch (const Platform::EStreamError& error) {
        Qxminfo_ns::LogMessage(TFTExportLogFlags, u"%s", error.Message());
        return false;
    }
    IQVProject* project = GetProject();
    TFilterResult result = frError;
    Platform::UString worst;
    std::uint32_t fileVersion = 0;
    std::uint32_t lowestSoftware = 0;
    {
        // Addresses read come out 8192 higher, clear of the device's own ranges.
        const TTFTShiftOnReadScope shift(FDevice ? FDevice->AsAllocProvider() : nullptr);
        // The scopes end with this block, before errors are reported and before the queued upgrade
        // runs. Those later steps therefore work with the address shift lifted and the project's
        // own data set back in place.
        const TTFTNoIDCheckScope checks(project);
        // Reading the exported binding selects its data set; the project keeps its own.
        const TTFTDataSetScope dataSet(project);
        std::unique_ptr<TBlockFilter> filter = CreateBlockFilter(
            TFilterType::ftBinary32, stream, FileFilterFlags, &ProjectDataVersion());
        if (filter) {
            result = filter->Read(FileID, this);
            // The text and both versions are copied out because the filter is destroyed at the end
            // of the block, while the error report needs them afterwards.
            if (TBlockMsg* message = filter->GetWorstMessage())
                worst = message->GetText();
            fileVersion = filter->GetVersion().Values[bfvFileVersionRead];
            lowestSoftware = filter->GetVersion().Values[bfvSoftwareVersionRead];
        }
    }
    if (!IsFilterSuccess(result)) {
        // DoIOObject may have queued the upgrade before the error turned up. Left in the queue, it
        // would later run on data that was not read completely.
        if (project)
            project->RemoveAfterLoadProcs(this);
        ReportReadError(ResultCode(result), fileVersion, lowestSoftware, worst);
        return false;
    }
    // The upgrade to the project's database version is the queued procedure's.
    if (project) {
        project->ReInitAllAudioIDs();
        // Runs what is queued on the project, including this object's UpgradeAfterLoad, so the
        // parts have the project's version by the time the caller sees true.
        project->RunAfterLoadProcs();
    }
    return true;
}

void TTFTExportData::ReportReadError(std::uint16_t result,
                                     std::uint32_t fileVersion,
                                     std::uint32_t lowestSoftwareVersion,
                                     Platform::UStringView text)
{
    Qxminfo_ns::LogMessage(TFTExportLogFlags, u"TFT import data not read (%d): %s", result,
                           Platform::UString(text));
    IQVProject* project = GetProject();
    // Only a manager of this class can show the error together with the file and software
    // versions. Without a project or such a manager, a plain message with the filter's text is
    // shown; the log entry is written either way.
    auto* manager =
        project ? dynamic_cast<TQVProjectManager*>(project->GetProjectManager()) : nullptr;
    if (manager)
        manager->ShowFilterError(result, fileVersion, lowestSoftwareVersion, text);
    else
        (void)ShowMessage(QV_MSG_DATA_FORMAT_ERROR, u"", Platform::UString(text));
}

bool TTFTExportData::Export(ITFTImportExportControl& /*control*/)
{
    IQVProject* project = GetProject();
    const TTFTDataIOScope io(project);
    // Without a device or project nothing is copied, the parts keep what they hold and the call
    // still returns true.
    if (!FDevice || !project)
        return true;
    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"TFT Export", ProgressTotal());
    IGlobalData* global = project->GetGlobalData();
    IExtraData* extra = project->GetExtraData();
    // The sources lie in different places: views belong to the device, files to the extra data,
    // and the binding, palettes and fonts to the global data. A source that cannot be reached
    // becomes null in the table below, and CopyPart then leaves its part as it was.
    IQVDataHWInfo* binding = global ? global->GetDataHWInfo() : nullptr;
    ITFTScheme* scheme = FDevice->GetTFTScheme();
    IQVFileManager* files = extra ? extra->GetFileManager() : nullptr;
    IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    IFontList* fonts = global ? global->GetFontList() : nullptr;
    const std::pair<IBlockObject*, IBlockObject*> copies[] = {
        {FHWInfoData.get(), binding ? binding->AsQVO()->AsBO() : nullptr},
        {FScheme.get(), scheme ? scheme->AsQVO()->AsBO() : nullptr},
        {FFiles.get(), files ? files->AsQVO()->AsBO() : nullptr},
        {FPalettes.get(),
         palettes ? dynamic_cast<IBlockObject*>(palettes->AsBOBaseVector()) : nullptr},
        {FFonts.get(), fonts ? dynamic_cast<IBlockObject*>(fonts->AsBOBaseVector()) : nullptr},
    };
    for (const auto& [destination, source] : copies) {
        CopyPart(destination, source);
        // The step is counted for a skipped part as well, so progress does not depend on which
        // sources exist.
        task.Step(1);
    }
    // A copy takes the source's id: the parts get theirs back.
    const std::pair<IBlockObject*, std::uint32_t> ids[] = {
        {FHWInfoData.get(), HWInfoDataID}, {FFiles.get(), FilesID}, {FScheme.get(), SchemeID},
        {FPalettes.get(), PalettesID},     {FFonts.get(), FontsID},
    };
    for (const auto& [part, id] : ids)
        if (part)
            (void)part->SetID(id, 0);
    task.End(true);
    return true;
}

void TTFTExportData::InitDecisions(std::int32_t mode, ITFTImportExportControl& control)
{
    // Another mode records nothing and leaves the register as it is.
    if (mode != 0 && mode != 1)
        return;
    const auto record = [&control](IBOBaseVector* elements, std::int32_t kind,
                                   std::int32_t action) {
        // The null test sits in the loop condition, so a missing vector simply yields no entries.
        // Elements are recorded by the ID they have in this export data.
        for (std::uint32_t index = 0; elements && index < elements->Size(); ++index)
            if (const IBlockObject* element = elements->GetByIndex(index))
                (void)control.SetElem(kind, element->GetID(), action);
    };
    constexpr std::int32_t merge = ITFTImportExportControl::ActionMerge;
    IQVFileManager* files = GetFiles();
    Filedb::IQXMFileDBManager* database = files ? files->GetFileDBManager() : nullptr;
    // Files are reached through the database manager and not through a vector of this object, so
    // they have a loop of their own that records the same merge action.
    if (database) {
        auto& items = database->GetFiles();
        for (std::uint32_t index = 0; index < items.Size(); ++index)
            if (const IBlockObject* item = items.GetByIndex(index))
                (void)control.SetElem(ITFTImportExportControl::RefTypeFile, item->GetID(), merge);
    }
    IColorPalettes* palettes = GetPalettes();
    record(palettes ? palettes->AsBOBaseVector() : nullptr,
           ITFTImportExportControl::RefTypeColorPalette, merge);
    // The mode matters for views alone: mode 0 marks each one for import, mode 1 marks it to be
    // kept. Files, palettes and fonts start as merge in both modes, and the hardware binding gets
    // no entry.
    ITFTScheme* scheme = GetScheme();
    record(scheme ? &scheme->GetViews() : nullptr, ITFTImportExportControl::RefTypeView,
           mode == 0 ? ITFTImportExportControl::ActionImport : ITFTImportExportControl::ActionKeep);
    record(FFonts.get(), ITFTImportExportControl::RefTypeFont, merge);
}

}  // namespace Qvd_ns
