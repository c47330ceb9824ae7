// qxmcli-baseconfig MODEL FILE: writes the program's own base configuration of a wizard model
// (PV, ZJ or Vazeravire) as a project file whose device 64 is the configured device a new
// wizard device starts from. It lays the device out as the compiled-in database's wizard
// defines place its units, lets the wizard's unit search and validation check it (exit code
// 1 unless valid) and saves it with a fixed clock, so that every build writes the same bytes.

#include "CliSession.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using Qvd_ns::TIOUnit;

/// 2024-01-01 00:00:00 UTC: the save time of every base configuration.
constexpr std::int64_t SaveTimeUs = 1'704'067'200'000'000;
constexpr char16_t BaseProjectID[] = u"BASE";

/// A unit of the layout: its id, part type, and the unit, port and own port it is cabled to
/// (none for 0).
struct TUnit
{
    std::uint32_t ID;
    std::uint32_t PartType;
    std::uint32_t To = 0;
    std::uint32_t ToPort = 0;
    std::uint32_t OwnPort = 1;
    /// A unit of kind 2 in master mode, as the wizard takes a TFT.
    bool Master = false;
};

struct TModel
{
    std::string_view Name;
    std::uint8_t Mode;
    std::uint32_t Version;
    std::vector<TUnit> Units;
};

// The ids are those of the wizard defines: core 3, TFT 4, central 5, fader modules 6 and 7,
// box 8, power 10, console 11, desk 12.
const TModel Models[] = {
    {"PV",
     4,
     14021,
     {{3, 2486},
      {4, 2490, 3, 2, 1, true},
      {5, 5328, 3, 3},
      {6, 2481, 3, 11},
      {7, 2481, 3, 12},
      {8, 2495, 3, 21},
      {10, 2496, 3, 40},
      {12, 2497},
      {11, 5208, 12, 1, 255}}},
    // The ZJ central carries the fader modules and the central module; the console stands on
    // the TFT.
    {"ZJ",
     6,
     11,
     {{3, 2486},
      {5, 63124, 3, 25},
      {4, 2491, 3, 2, 1, true},
      {6, 2481, 5, 2},
      {7, 2481, 5, 3},
      {8, 5328, 5, 6, 1, true},
      {10, 2496, 3, 40},
      {11, 5204, 4, 255, 255}}},
    // The console at the core carries the fader modules; unit 7 has general-purpose outputs.
    {"Vazeravire",
     7,
     19,
     {{3, 2480},
      {8, 5328, 3, 3},
      {4, 5220, 3, 11},
      {5, 2481, 4, 100},
      {6, 2481, 4, 101},
      {7, 2482},
      {10, 2496, 3, 40}}},
};

/// The Vazeravire output functions the update steps read.
constexpr std::uint32_t VazeravireOutputFunctions[] = {4, 5, 8, 9};

bool Fail(const char* text)
{
    std::fprintf(stderr, "qxmcli-baseconfig: %s\n", text);
    return false;
}

bool AddUnits(Qvd_ns::IBaseDevice& device, const TModel& model)
{
    for (const TUnit& wanted : model.Units) {
        Qvd_ns::IIOUnit* made = device.InsertIOUnit(wanted.PartType, wanted.ID, 0, 0);
        TIOUnit* unit = made ? made->AsIOUnitObject() : nullptr;
        if (!unit || unit->GetID() != wanted.ID)
            return Fail("a unit could not be inserted");
        // A unit of no mixer would not be kept.
        (void)unit->SetMixerID(0);
        if (wanted.Master && unit->SetPropValue(u"PFader", 255u) < 0)
            return Fail("a unit refused the master mode");
        if (wanted.To == 0)
            continue;
        Qvd_ns::IIOUnit* far = device.GetIOUnit(wanted.To);
        TIOUnit* farUnit = far ? far->AsIOUnitObject() : nullptr;
        if (!farUnit || !farUnit->ConnectPart(wanted.ToPort, *unit, wanted.OwnPort, 0))
            return Fail("a unit could not be connected");
    }
    return true;
}

/// The main view with two controls and the TX view with the on-air and off-air elements side
/// by side; for Vazeravire view 32 with a button.
bool AddViews(Qvd_ns::IBaseDevice& device, const TModel& model)
{
    Qvd_ns::ITFTScheme* scheme = device.GetTFTScheme();
    if (!scheme)
        return Fail("the device has no TFT scheme");
    const auto addView = [scheme]() -> Qvd_ns::ITFTView* {
        Qvd_ns::ITFTView* view = scheme->AddView();
        if (!view || view->AsQVO()->AsPropertyManager()->SetPropValue(u"viewtype", 1u) < 0)
            return nullptr;
        return view;
    };
    for (int made = 0; made < 2; ++made) {
        Qvd_ns::ITFTView* view = addView();
        if (!view)
            return Fail("a TFT view could not be added");
        for (std::int32_t left : {0, 20}) {
            if (!view->AddControl(1, Qvd_ns::TTFTRect{left, 0, left + 10, 10}, -1))
                return Fail("a TFT control could not be added");
        }
    }
    if (model.Mode != Qvd_ns::VazeravireMode)
        return true;
    Qvd_ns::ITFTView* view = addView();
    if (!view || !view->AsQVO()->AsBO()->SetID(32, 0)
        || !view->AddControl(2, Qvd_ns::TTFTRect{0, 10, 20, 20}, -1))
        return Fail("view 32 could not be made");
    return true;
}

bool AddVazeravireData(Qvd_ns::TBaseDevice& device)
{
    (void)device.SetPropValue(u"InputMeterTimeRelease", std::uint8_t{20});
    Qvd_ns::IAudio* audio = device.GetAudio();
    Qvd_ns::IQVObjectVec* functions = audio ? audio->GetOutputFcts() : nullptr;
    if (!functions)
        return Fail("the device has no output functions");
    for (const std::uint32_t id : VazeravireOutputFunctions) {
        auto* function =
            dynamic_cast<Qvd_ns::TOutputFct*>(functions->AsVector()->Insert(Bo_ns::END));
        if (!function || !function->SetID(id, 0))
            return Fail("an output function could not be added");
        (void)function->SetLabel(Platform::Format(u"Output %u", id));
        if (function->GetConditions()->Size() == 0
            && !function->GetConditions()->Insert(Bo_ns::END))
            return Fail("an output function has no condition");
    }
    return true;
}

bool MakeModel(Qvd_ns::TQVProjectManager& manager, const TModel& model)
{
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(manager.AddDevice(7));
    if (!device)
        return Fail("no device");
    if (device->SetPropValue(u"ProjectID", Platform::UString(BaseProjectID)) < 0)
        return Fail("the device refused its project id");
    (void)device->SetPropValue(u"WizMode", model.Mode);
    device->SetWizardsConfigVersion(model.Version);
    if (!AddUnits(*device, model) || !AddViews(*device, model)
        || (model.Mode == Qvd_ns::VazeravireMode && !AddVazeravireData(*device)))
        return false;
    Qvd_ns::TWizardData* data = device->MakeWizardData();
    Qvd_ns::TWizardsConfigHelper* helper = device->GetWizardsConfigHelper();
    if (!data || !helper || !helper->InitWizardGlobalConfig(model.Version))
        return Fail("the unit search failed");
    // The boxes stand in 19-inch frames as the PV validation wants them.
    if (model.Mode != Qvd_ns::VazeravireMode && !helper->Reconnect19InchFrames())
        return Fail("the 19-inch frames could not be made");
    if (!helper->InitWizardGlobalConfig(model.Version)
        || !helper->ValidateWizardConfig(*data, model.Version))
        return Fail("the configuration is not valid");
    if (data->GetWizMode() != model.Mode)
        return Fail("the unit search gives another wizard mode");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view name = argc == 3 ? argv[1] : "";
    const TModel* model = nullptr;
    for (const TModel& candidate : Models)
        if (candidate.Name == name)
            model = &candidate;
    if (!model) {
        std::fputs("usage: qxmcli-baseconfig PV|ZJ|Vazeravire FILE\n", stderr);
        return 2;
    }
    Platform::TManualTimeSource clock(0, SaveTimeUs);
    const Platform::TTimeSourceScope fixedClock(clock);
    const auto err = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
    Qxmcli_ns::TCliOptions options;
    options.BackupCount = 0;
    Qxmcli_ns::TCliSession session(argv[0], options, err);
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager || !manager->NewProject(0))
        return 1;
    // The project id is drawn at random; a new device takes its own project's.
    Qvd_ns::IQVProject* project = manager->GetActiveProject();
    if (project->AsQVO()->AsPropertyManager()->SetPropValue(u"ProjectID",
                                                            Platform::UString(BaseProjectID))
        < 0)
        return 1;
    if (!MakeModel(*manager, *model))
        return 1;
    const Platform::UString fileName = Qvd_ns::AbsoluteFileName(Platform::Utf8ToUString(argv[2]));
    // An earlier file would be backed up beside it.
    (void)Platform::DeleteFile(fileName);
    return manager->SaveProject(fileName, false, true) ? 0 : 1;
}
