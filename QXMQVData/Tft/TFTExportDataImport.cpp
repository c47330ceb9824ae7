// The import of a TFT configuration into a device: the analysis, the limit checks and the
// import passes.

#include "TFTExportData.h"
#include "TFTExportDataScopes.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

namespace Qvd_ns {

namespace {

// Imports a TFT configuration by running the same importers twice over one control: first in the
// analysis phase, then in the import phase. Between the two passes the limit checks compare what
// the analysis marked for import with what the device and its project already hold. A status other
// than ImportDone ends the work there, before the import phase begins. After the second pass the
// references are repaired, the exported views released and the device relinked, in that order.
constexpr std::int32_t ImportProgressSteps = 4;

// What the limit checks compare, gathered from the device and its project.
struct TTFTImportTarget
{
    IQVFileManager* Files = nullptr;
    IColorPalettes* Palettes = nullptr;
    IFontList* Fonts = nullptr;
    ITFTScheme* Scheme = nullptr;
};

// Parts that can't be reached stay null, and the callers test each one. The scheme comes from the
// device itself, so it's set even when there is no project.
TTFTImportTarget TargetOf(IBaseDevice& device)
{
    TTFTImportTarget target;
    target.Scheme = device.GetTFTScheme();
    IQVProject* project = device.AsQVO()->GetProject();
    if (!project)
        return target;
    if (IExtraData* extra = project->GetExtraData())
        target.Files = extra->GetFileManager();
    if (IGlobalData* global = project->GetGlobalData()) {
        target.Palettes = global->GetColorPalettes();
        target.Fonts = global->GetFontList();
    }
    return target;
}

}  // namespace

std::int32_t TTFTExportData::Import(ITFTImportExportControl& control)
{
    if (!FDevice)
        return ImportNoDevice;
    // Lives until the return, so the id checks stay off through both passes, the repair and the
    // relink of the device.
    const TTFTNoIDCheckScope checks(GetProject());
    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"TFT Import", Qxminfo_ns::OPMIsActive() ? ImportProgressSteps : 0);
    control.SetPhase(ITFTImportExportControl::PhaseAnalyse);
    RunImporters(control);
    // Must follow the analysis pass, because the counts it compares are taken from the control.
    const std::int32_t status = CheckLimits(control);
    task.Step(1);
    if (status == ImportDone) {
        control.SetPhase(ITFTImportExportControl::PhaseImport);
        RunImporters(control);
        task.Step(1);
        // Has to run before the exported views are released below: it goes through those views to
        // find their results, and with an empty list it would repair nothing.
        FixReferences(control);
        // The exported views are providers of the project's view ids as long as they live:
        // the repair and the relink that follow must find the device's own views.
        if (ITFTScheme* exported = GetScheme())
            exported->GetViews().Resize(0);
        if (auto* device = dynamic_cast<TQVObject*>(FDevice->AsQVO()))
            (void)device->FixData(nullptr);
    }
    task.End(status == ImportDone);
    return status;
}

// What a pass does is decided by the phase set on the control beforehand. Views come last, after
// the files, palettes and fonts they refer to. A part missing on either side is skipped. FDevice
// is used unchecked here, so the caller must have tested it.
void TTFTExportData::RunImporters(ITFTImportExportControl& control)
{
    const TTFTImportTarget target = TargetOf(*FDevice);
    if (IQVFileManager* files = GetFiles(); files && target.Files)
        (void)target.Files->ImportFiles(*files, control);
    if (IColorPalettes* palettes = GetPalettes(); palettes && target.Palettes)
        (void)target.Palettes->ImportPalettes(*palettes, control);
    if (IQVProject* project = FDevice->AsQVO()->GetProject())
        if (IGlobalData* global = project->GetGlobalData())
            global->UpdateFontTypes(FFonts.get(), control);
    if (ITFTScheme* scheme = GetScheme(); scheme && target.Scheme)
        (void)target.Scheme->ImportViews(*scheme, control);
}

// Each limit may be reached but not passed: with 48 files in the project, importing 2 gives 50 and
// fits, while 3 gives 51 and returns ImportTooManyFiles.
std::int32_t TTFTExportData::CheckLimits(ITFTImportExportControl& control)
{
    // Counts only elements whose action is import; merged, kept or dropped ones take no new place.
    const auto imported = [&control](std::int32_t kind) {
        return control.CountElems(kind, ITFTImportExportControl::ActionImport);
    };
    // The limit is looked up by name on the object given: the device for views, this export for
    // palettes and fonts.
    const auto constant = [](IQVObject& object, const char16_t* name) {
        return static_cast<std::uint32_t>(object.GetConst(name, nullptr, 0));
    };
    const TTFTImportTarget target = TargetOf(*FDevice);
    IQVObject& device = *FDevice->AsQVO();
    std::int32_t status = ImportDone;
    // The first three checks all run: the last that fails decides.
    const std::uint32_t views = target.Scheme ? target.Scheme->GetViews().Size() : 0;
    // If both the views and the encoders exceed their limits, the later assignment wins and the
    // caller gets ImportTooManyEncoders.
    if (constant(device, u"RESOURCE.MAX_TFT_VIEWS")
        < imported(ITFTImportExportControl::RefTypeView) + views)
        status = ImportTooManyViews;
    IAllocProvider* space = FDevice->AsAllocProvider();
    // A device without allocation provider skips this check and the next one.
    if (space && !space->CanAllocateLogicRanges(1, imported(ITFTImportExportControl::RefTypeLogic)))
        status = ImportTooManyButtons;
    if (space && !space->CanAllocatePotRanges(1, imported(ITFTImportExportControl::RefTypeEncoder)))
        status = ImportTooManyEncoders;
    if (status != ImportDone)
        return status;

    IColorPalette* first = target.Palettes ? target.Palettes->GetDefaultPalette() : nullptr;
    // Without a default palette no colour is free, so a single colour to import already fails,
    // while an import without colours passes.
    const std::uint32_t freeColors = first ? first->GetFreeUserColorCount() : 0;
    if (freeColors < imported(ITFTImportExportControl::RefTypeColor))
        return ImportTooManyColors;
    const std::uint32_t palettes = target.Palettes ? target.Palettes->AsBOBaseVector()->Size() : 0;
    if (constant(*this, u"MAX_COLOR_PALETTES")
        < palettes + imported(ITFTImportExportControl::RefTypeColorPalette))
        return ImportTooManyPalettes;
    const std::uint32_t files = target.Files ? target.Files->GetFileCount() : 0;
    if (MaxProjectFiles < files + imported(ITFTImportExportControl::RefTypeFile))
        return ImportTooManyFiles;
    IQVFileManager* exportedFiles = GetFiles();
    // The whole content of the export is counted, whatever the action of its files, so files that
    // will be merged add to the sum too.
    const std::uint64_t bytes = (exportedFiles ? exportedFiles->GetContentSize() : 0)
                                + (target.Files ? target.Files->GetContentSize() : 0);
    if (MaxProjectFileBytes < bytes)
        return ImportTooMuchFileData;
    const std::uint32_t fonts = target.Fonts ? target.Fonts->GetFontCount() : 0;
    // From the palettes on, the first limit exceeded returns at once, so this status means that
    // all the checks before it passed.
    if (constant(*this, u"$MAX_FONT_TYPES")
        < fonts + imported(ITFTImportExportControl::RefTypeFont))
        return ImportTooManyFonts;
    return ImportDone;
}

}  // namespace Qvd_ns
