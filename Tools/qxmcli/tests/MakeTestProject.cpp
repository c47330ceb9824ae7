// qxmcli-test-project KIND FILE: writes a new project for the end-to-end tests with the
// manager's own save. KIND "invalid": its id clipboard holds a logic id of a device the
// project does not have. KIND "older-data-set": it is bound to a hardware-database data set
// older than the compiled-in one, whose copy it carries, so that an open offers the newer
// one. KIND "channels": a family device with a unit of the channel part and its four
// channels. KIND "logic-function": a family device with one logic function, whose logic id it
// prints as eight hexadecimal digits. KIND "fit": a family device with a frame, a supply and three
// cards of the hardware fitting's parts (units 3 to 7): the supply's two outputs feed the frame
// as a redundant pair, two cards sit in the frame's slots and the third finds none. A test tool
// only. KIND "keys": a family device with two virtual key carriers holding one key each. KIND
// "wizard": a family device outside wizard mode, whose wizard data the commands make on first
// use, with two full TFT views, the second holding the on-air and off-air elements. KIND
// "wizard-pv": a family device in wizard mode 4 laid out as the database's wizard defines place
// its units, each user-interface unit assigned to the device's mixer, so that an open keeps them.

#include "CliSession.h"

#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVBaseVector.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <cstdio>
#include <string_view>

namespace {

// Device 5, address 0x12: no device of a new project has that number.
constexpr std::uint32_t UnknownDeviceLogicID = 0x05000012;
constexpr std::uint32_t OlderDataSet = 0x08010000;
constexpr std::uint32_t ChannelPartType = 22;
constexpr std::uint32_t FitFrameType = 50;
constexpr std::uint32_t FitSupplyType = 51;
constexpr std::uint32_t FitCardType = 52;
// The wizard core's "AuxPowerIn" port, which no define names.
constexpr std::int32_t WizardPowerPort = 40;

bool AddInvalidValue(Qvd_ns::IQVProject& project)
{
    Qvd_ns::IExtraData* extra = project.GetExtraData();
    Qvd_ns::IClipboard* clipboard = extra ? extra->GetClipboard() : nullptr;
    if (!clipboard)
        return false;
    Qvd_ns::TLogicIDs& ids = clipboard->GetLogicIDs();
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(UnknownDeviceLogicID);
    return true;
}

// An empty data set of the older version, read from its image as the database reads a copy,
// so that it keeps the image a project file carries.
bool AddOlderDataSet(Hwinfo_ns::THWInfoDBImpl& database)
{
    auto* made = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(database.AddDataSet());
    if (!made)
        return false;
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = OlderDataSet;
    (void)made->SetRootInfo(info);
    Platform::TMemoryStream image;
    if (auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, image, 0,
                                               &Bo_ns::HWInfoDBVersion());
        !writer || writer->Write(u"BO", made) != Bo_ns::frOk)
        return false;
    image.SetPosition(0);
    (void)database.DeleteDataSet(OlderDataSet);
    Hwinfo_ns::IHWInfoRoot* read = database.AddDataSet();
    return read && database.ReadDataSetFromStream(&image, read, nullptr) < 999;
}

bool BindToOlderDataSet(Qvd_ns::IQVProject& project)
{
    auto* database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::GlobalHWInfoDB());
    Qvd_ns::IGlobalData* global = project.GetGlobalData();
    Qvd_ns::IQVDataHWInfo* binding = global ? global->GetDataHWInfo() : nullptr;
    if (!database || !binding || !AddOlderDataSet(*database))
        return false;
    (void)binding->SetProjectHWInfoVersion(OlderDataSet);
    // Never declined: the open is to ask.
    return binding->AsQVO()->AsPropertyManager()->SetPropValue(u"DeclinedHWInfoVersion", 0u) >= 0;
}

// A unit of the channel part, which makes its channels and logic ports from the part.
bool AddChannelUnit(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IQVProject& project)
{
    Qvd_ns::IBaseDevice* device = manager.AddDevice(7, &project);
    Qvd_ns::IIOUnit* made = device ? device->InsertIOUnit(ChannelPartType, 0, 0, 0) : nullptr;
    return made && made->AsIOUnitObject() && made->GetChannels()->AsVector()->Size() > 0;
}

bool AddLogicFunction(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IQVProject& project)
{
    Qvd_ns::IBaseDevice* device = manager.AddDevice(7, &project);
    Qvd_ns::ILogic* logic = device ? device->GetLogic() : nullptr;
    Bo_ns::IBOBaseVector* functions = logic ? logic->GetLogicFcts() : nullptr;
    auto* function =
        functions ? dynamic_cast<Qvd_ns::TLogicFct*>(functions->Insert(Bo_ns::END)) : nullptr;
    if (!function)
        return false;
    std::printf("%08X\n", function->GetLogicProvider(0, false)->GetLogicID());
    return true;
}

Qvd_ns::TIOUnit* AddUnit(Qvd_ns::IBaseDevice& device, std::uint32_t partType)
{
    Qvd_ns::IIOUnit* made = device.InsertIOUnit(partType, 0, 0, 0);
    return made ? made->AsIOUnitObject() : nullptr;
}

bool AddFitUnits(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IQVProject& project)
{
    Qvd_ns::IBaseDevice* device = manager.AddDevice(7, &project);
    if (!device)
        return false;
    Qvd_ns::TIOUnit* frame = AddUnit(*device, FitFrameType);
    Qvd_ns::TIOUnit* supply = AddUnit(*device, FitSupplyType);
    Qvd_ns::TIOUnit* first = AddUnit(*device, FitCardType);
    Qvd_ns::TIOUnit* second = AddUnit(*device, FitCardType);
    // The third card has no slot left: it is short of one.
    Qvd_ns::TIOUnit* third = AddUnit(*device, FitCardType);
    if (!frame || !supply || !first || !second || !third)
        return false;
    // Out A and Out B feed Supply A and Supply B; the card's bus is its port 1, the slots are
    // the frame's ports 3 and 4.
    return supply->ConnectPart(1, *frame, 1, 0) && supply->ConnectPart(2, *frame, 2, 0)
           && frame->ConnectPart(3, *first, 1, 0) && frame->ConnectPart(4, *second, 1, 0);
}

bool AddKeys(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IQVProject& project)
{
    Qvd_ns::IBaseDevice* device = manager.AddDevice(7, &project);
    Qvd_ns::TKeyCarrierCollector* carriers = device ? device->GetKeyCarrierCollector() : nullptr;
    if (!carriers)
        return false;
    for (int made = 0; made < 2; ++made) {
        auto* carrier = dynamic_cast<Qvd_ns::TVirtualKeysCarrier*>(carriers->InsertCarrier());
        if (!carrier || !carrier->InsertKey())
            return false;
    }
    return true;
}

bool AddWizardDevice(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IQVProject& project)
{
    // The device's own "WizMode" stays 0, so that an open runs no wizard update.
    Qvd_ns::IBaseDevice* device = manager.AddDevice(7, &project);
    Qvd_ns::ITFTScheme* scheme = device ? device->GetTFTScheme() : nullptr;
    if (!scheme)
        return false;
    // The on-air switch's view (the second) and its two elements, side by side, where the
    // database's terms find them; full views, whose preview type suits them.
    Qvd_ns::ITFTView* view = nullptr;
    for (int made = 0; made < 2; ++made) {
        view = scheme->AddView();
        if (!view || view->AsQVO()->AsPropertyManager()->SetPropValue(u"viewtype", 1u) < 0)
            return false;
    }
    for (std::int32_t left : {0, 20}) {
        if (!view->AddControl(1, Qvd_ns::TTFTRect{left, 0, left + 10, 10}, -1))
            return false;
    }
    return true;
}

// The ports the mode-4 wizard defines give the units at the core, in the order they are added.
struct TWizardUnit
{
    std::uint32_t PartType;
    const char16_t* PortDefine;
    bool UserInterface;
};

bool AddWizardPVDevice(Qvd_ns::TQVProjectManager& manager, Qvd_ns::IQVProject& project)
{
    Qvd_ns::IBaseDevice* device = manager.AddDevice(7, &project);
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!device || !database)
        return false;
    // A new device numbers these units 3 to 10, as the id defines name them.
    const TWizardUnit cabled[] = {{2490, u"WizMode4_TFT", true},
                                  {5328, u"WizMode4_ModCentral", true},
                                  {2481, u"WizMode4_ModFader_1", true},
                                  {2481, u"WizMode4_ModFader_2", true},
                                  {2495, u"WizMode4_ModIO_1", false},
                                  {2495, u"WizMode4_ModIO_2", false},
                                  {2496, nullptr, false}};
    Qvd_ns::TIOUnit* core = AddUnit(*device, 2486);
    if (!core)
        return false;
    for (const TWizardUnit& wanted : cabled) {
        Qvd_ns::TIOUnit* unit = AddUnit(*device, wanted.PartType);
        const std::int32_t port = wanted.PortDefine
                                      ? database->GetConstPort(wanted.PortDefine, u"WIZARDTYPE")
                                      : WizardPowerPort;
        if (!unit || port <= 0 || !core->ConnectPart(static_cast<std::uint32_t>(port), *unit, 1, 0)
            || (wanted.UserInterface && !unit->SetMixerID(0)))
            return false;
    }
    // The TFT is one of kind 2 in master mode; the consoles stand on the desk (11 to 13).
    Qvd_ns::TIOUnit* first = AddUnit(*device, 5208);
    Qvd_ns::TIOUnit* desk = AddUnit(*device, 2497);
    Qvd_ns::TIOUnit* second = AddUnit(*device, 5210);
    Qvd_ns::IIOUnit* tft = device->GetIOUnit(4);
    return first && desk && second && tft
           && tft->AsQVO()->AsPropertyManager()->SetPropValue(u"PFader", 255u) >= 0
           && first->ConnectPart(255, *desk, 1, 0) && second->ConnectPart(255, *desk, 2, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if (kind != "invalid" && kind != "older-data-set" && kind != "channels"
        && kind != "logic-function" && kind != "fit" && kind != "keys" && kind != "wizard"
        && kind != "wizard-pv") {
        std::fputs(
            "usage: qxmcli-test-project "
            "invalid|older-data-set|channels|logic-function|fit|keys|wizard|wizard-pv FILE\n",
            stderr);
        return 2;
    }
    const auto err = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
    Qxmcli_ns::TCliSession session(argv[0], {}, err);
    Qvd_ns::TQVProjectManager* manager = session.GetProjectManager();
    if (!manager || !manager->NewProject(0))
        return 1;
    Qvd_ns::IQVProject& project = *manager->GetActiveProject();
    const bool made = kind == "invalid"          ? AddInvalidValue(project)
                      : kind == "channels"       ? AddChannelUnit(*manager, project)
                      : kind == "logic-function" ? AddLogicFunction(*manager, project)
                      : kind == "fit"            ? AddFitUnits(*manager, project)
                      : kind == "keys"           ? AddKeys(*manager, project)
                      : kind == "wizard"         ? AddWizardDevice(*manager, project)
                      : kind == "wizard-pv"      ? AddWizardPVDevice(*manager, project)
                                                 : BindToOlderDataSet(project);
    if (!made)
        return 1;
    const Platform::UString fileName = Qvd_ns::AbsoluteFileName(Platform::Utf8ToUString(argv[2]));
    return manager->SaveProject(fileName, false, false) ? 0 : 1;
}
